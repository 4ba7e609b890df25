#include "blocks/forms/tax/TaxForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/tax/TaxCost.h"

void RegisterTaxForms()
{
    RegisterBlockClass<CBlk015>(BlockKind::Blk015);
    RegisterBlockClass<CBlk015Gml>(BlockKind::Blk015Gml);
}
