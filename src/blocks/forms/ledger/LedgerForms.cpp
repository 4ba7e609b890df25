/*
 * Ties each ledger block kind to its class; a kind is registered here once, under the matching
 * class name.
 */
#include "blocks/forms/ledger/LedgerForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/ledger/CashCount.h"
#include "blocks/forms/ledger/Specifications.h"

void RegisterLedgerForms()
{
    RegisterBlockClass<CBlk001>(BlockKind::Blk001);
    RegisterBlockClass<CBlk002>(BlockKind::Blk002);
    RegisterBlockClass<CBlk002B>(BlockKind::Blk002B);
    RegisterBlockClass<CBlk010>(BlockKind::Blk010);
}
