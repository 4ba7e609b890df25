#include "blocks/forms/vat/VatForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/vat/VatMonthReconciliation.h"
#include "blocks/forms/vat/VatPeriodReconciliation.h"
#include "blocks/forms/vat/VatReturnForms.h"
#include "blocks/forms/vat/VatReturnNotes.h"
#include "blocks/forms/vat/VatWorksheet.h"

void RegisterVatForms()
{
    RegisterBlockClass<CBlk111_2>(BlockKind::Blk111_2);
    RegisterBlockClass<CBlk067>(BlockKind::Blk067);
    RegisterBlockClass<CBlk111>(BlockKind::Blk111);
    RegisterBlockClass<CBlkMomsArsvis>(BlockKind::Blk128);
    RegisterBlockClass<CBlkMomsRettelse>(BlockKind::Blk131);
    RegisterBlockClass<CBlkMomsSpec>(BlockKind::Blk132);
    RegisterBlockClass<CBlkTest101>(BlockKind::Blk101);
}
