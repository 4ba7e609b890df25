/*
 * Registers three bank reconciliation classes, each under the block kind that the block registry
 * knows it by.
 */
#include "blocks/forms/bank/BankForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/bank/Reconciliations.h"

void RegisterBankForms()
{
    RegisterBlockClass<CBlk013416>(BlockKind::Blk046);
    RegisterBlockClass<CBlk013413>(BlockKind::Blk047);
    RegisterBlockClass<CBlk013410>(BlockKind::Blk048);
}
