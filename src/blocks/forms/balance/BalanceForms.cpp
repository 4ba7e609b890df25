#include "blocks/forms/balance/BalanceForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/balance/EntryOnlyForms.h"
#include "blocks/forms/balance/NumberedForms.h"

void RegisterBalanceForms()
{
    RegisterBlockClass<CBlk003>(BlockKind::Blk003);
    RegisterBlockClass<CBlk004>(BlockKind::Blk004);
    RegisterBlockClass<CBlk005>(BlockKind::Blk005);
    RegisterBlockClass<CBlk011>(BlockKind::Blk011);
    RegisterBlockClass<CBlk012>(BlockKind::Blk012);
    RegisterBlockClass<CBlk030>(BlockKind::Blk030);
    RegisterBlockClass<CBlk042>(BlockKind::Blk042);
    RegisterBlockClass<CBlk013422>(BlockKind::Blk043);
    RegisterBlockClass<EntryOnly<BlockKind::Blk029>>(BlockKind::Blk029);
    RegisterBlockClass<CBlk039>(BlockKind::Blk039);
}
