#include "blocks/forms/assets/AssetsForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/assets/EquipmentRollForward.h"

void RegisterAssetsForms()
{
    RegisterBlockClass<CBlk016>(BlockKind::Blk016);
}
