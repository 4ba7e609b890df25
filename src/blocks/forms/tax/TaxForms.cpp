#include "blocks/forms/tax/TaxForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/tax/AccountLists.h"
#include "blocks/forms/tax/DeferredTax.h"
#include "blocks/forms/tax/ExemptIncome.h"
#include "blocks/forms/tax/MaximumAllocation.h"
#include "blocks/forms/tax/NonDeductibleCosts.h"
#include "blocks/forms/tax/StandardIncome.h"
#include "blocks/forms/tax/SupersededTaxForms.h"
#include "blocks/forms/tax/TaxAdjustments.h"
#include "blocks/forms/tax/TaxAllocationReserves.h"
#include "blocks/forms/tax/TaxCalculation.h"
#include "blocks/forms/tax/TaxCost.h"
#include "blocks/forms/tax/TransitionReserve.h"

void RegisterTaxForms()
{
    RegisterBlockClass<CBlk015>(BlockKind::Blk015);
    RegisterBlockClass<CBlk015Gml>(BlockKind::Blk015Gml);
    RegisterBlockClass<C036>(BlockKind::Blk036);
    RegisterBlockClass<CBlk037>(BlockKind::Blk037);
    RegisterBlockClass<CBlk060>(BlockKind::Blk060);
    RegisterBlockClass<CBlk062>(BlockKind::Blk062);
    RegisterBlockClass<CBlk063>(BlockKind::Blk063);
    RegisterBlockClass<CBlk064>(BlockKind::Blk064);
    RegisterBlockClass<CBlk064HB>(BlockKind::Blk064HB);
    RegisterBlockClass<CBlk064Stift>(BlockKind::Blk064Stift);
    RegisterBlockClass<CBlk065>(BlockKind::Blk065);
    RegisterBlockClass<CBlk068>(BlockKind::Blk068);
    RegisterBlockClass<CBlk069>(BlockKind::Blk069);
    RegisterBlockClass<CBlk072>(BlockKind::Blk072);
    RegisterBlockClass<CBlk073>(BlockKind::Blk073);
    RegisterBlockClass<CBlk074>(BlockKind::Blk074);
    RegisterBlockClass<CBlk075>(BlockKind::Blk075);
    RegisterBlockClass<CBlkSchablonPFond>(BlockKind::Blk110);
}
