/*
 * Registers one class for all three kinds of property list, which differ by category, and another
 * for the summary.
 */
#include "blocks/forms/realestate/RealEstateForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/realestate/PropertyList.h"
#include "blocks/forms/realestate/PropertySummary.h"

void RegisterRealEstateForms()
{
    for (const BlockKind kind : {BlockKind::Blk127, BlockKind::Blk129, BlockKind::Blk130})
        RegisterBlockClass<CBlkFastighetUB>(kind);
    RegisterBlockClass<CBlkFastighetSamling>(BlockKind::Blk126);
}
