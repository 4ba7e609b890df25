/*
 * Registers CBlk000 as the class for BlockKind::Blk000, the one kind registered here.
 */
#include "blocks/forms/specification/SpecificationForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/specification/LedgerSpecification.h"

void RegisterSpecificationForms()
{
    RegisterBlockClass<CBlk000>(BlockKind::Blk000);
}
