/*
 * Registers five block classes, each under its own block kind, so that one call makes the whole
 * group known to the block registry.
 */
#include "blocks/forms/receivables/ReceivablesForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/receivables/CustomerInvoices.h"
#include "blocks/forms/receivables/DoubtfulReceivables.h"

void RegisterReceivablesForms()
{
    RegisterBlockClass<CBlk006>(BlockKind::Blk006);
    RegisterBlockClass<CBlk007>(BlockKind::Blk007);
    RegisterBlockClass<CBlk031>(BlockKind::Blk031);
    RegisterBlockClass<CBlk032>(BlockKind::Blk032);
    RegisterBlockClass<CBlk012Gml>(BlockKind::Blk012Gml);
}
