/*
 * Links the kinds 013, 013Gml and 019 to their classes, so the earlier wage form stays registered
 * beside the others.
 */
#include "blocks/forms/periodisation/PeriodisationForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/periodisation/AccruedWages.h"
#include "blocks/forms/periodisation/VoucherPeriodisation.h"

void RegisterPeriodisationForms()
{
    RegisterBlockClass<CBlk013>(BlockKind::Blk013);
    RegisterBlockClass<CBlk013Gml>(BlockKind::Blk013Gml);
    RegisterBlockClass<CBlk019>(BlockKind::Blk019);
}
