#include "blocks/forms/fees/FeesForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/fees/AccruedAgreedFees.h"
#include "blocks/forms/fees/AccruedForaFees.h"

void RegisterFeesForms()
{
    RegisterBlockClass<CBlkUpplupnaSocAvg>(BlockKind::Blk109);
    RegisterBlockClass<CBlkUpplupnaSocAvg_2>(BlockKind::Blk109_2);
    RegisterBlockClass<CBlkUpplupnaSocAvg_2010>(BlockKind::Blk116);
    RegisterBlockClass<CBlkUpplupnaSocAvg_2010b>(BlockKind::Blk118);
    RegisterBlockClass<CBlkUpplupnaSocAvg_2011>(BlockKind::Blk124);
    RegisterBlockClass<CBlkUpplupnaSocAvg_2011b>(BlockKind::Blk125);
}
