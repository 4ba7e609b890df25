/*
 * Ties six block kinds to their classes. Kinds 116 and 118 share StandardAccrualFees, and 124 and
 * 125 share PremiumAccrualFees; within each pair, only the form description given as template
 * argument differs.
 */
#include "blocks/forms/fees/FeesForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/fees/AccruedAgreedFees.h"
#include "blocks/forms/fees/AccruedForaFees.h"

void RegisterFeesForms()
{
    RegisterBlockClass<CBlkUpplupnaSocAvg>(BlockKind::Blk109);
    RegisterBlockClass<CBlkUpplupnaSocAvg_2>(BlockKind::Blk109_2);
    RegisterBlockVersion<StandardAccrualFees, fora::version116>(BlockKind::Blk116);
    RegisterBlockVersion<StandardAccrualFees, fora::version118>(BlockKind::Blk118);
    RegisterBlockVersion<PremiumAccrualFees, fora::version124>(BlockKind::Blk124);
    RegisterBlockVersion<PremiumAccrualFees, fora::version125>(BlockKind::Blk125);
}
