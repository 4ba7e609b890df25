/*
 * Ties block kind Blk009 to CBlk009 in the block registry.
 */
#include "blocks/forms/projects/ProjectForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/projects/ProjectCalculation.h"

void RegisterProjectForms()
{
    RegisterBlockClass<CBlk009>(BlockKind::Blk009);
}
