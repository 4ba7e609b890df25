/*
 * Ties each kind of fixed-asset block to the class that implements it, all in one call to
 * RegisterAssetsForms, which has to run before the registry can know any of these kinds.
 */
#include "blocks/forms/assets/AssetsForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/assets/AssetLists.h"
#include "blocks/forms/assets/DepreciationSchedule.h"
#include "blocks/forms/assets/EquipmentRollForward.h"
#include "blocks/forms/assets/ExcessDepreciation.h"
#include "blocks/forms/assets/InventoryCertificates.h"
#include "blocks/forms/assets/InventoryList.h"
#include "blocks/forms/assets/InventoryValuation.h"
#include "blocks/forms/assets/LowestTaxValue.h"
#include "blocks/forms/assets/WorkInProgress.h"
#include "blocks/forms/assets/YearlyDepreciationForms.h"

// A new block class of this group needs a line here and the header that declares it above. Each
// kind is registered once.
void RegisterAssetsForms()
{
    RegisterBlockClass<CBlk016>(BlockKind::Blk016);
    RegisterBlockClass<CBlk017>(BlockKind::Blk017);
    RegisterBlockClass<CBlk018>(BlockKind::Blk018);
    RegisterBlockClass<CBlk020>(BlockKind::Blk020);
    RegisterBlockClass<CBlk022>(BlockKind::Blk022);
    RegisterBlockClass<CBlk022Plan>(BlockKind::Blk022Plan);
    RegisterBlockClass<CBlk022DPlan>(BlockKind::Blk022DPlan);
    RegisterBlockClass<CBlk023>(BlockKind::Blk023);
    RegisterBlockClass<CBlk023Gml>(BlockKind::Blk023Gml);
    RegisterBlockClass<CBlk024>(BlockKind::Blk024);
    RegisterBlockClass<CBlk024Gml>(BlockKind::Blk024Gml);
    RegisterBlockClass<CBlk071>(BlockKind::Blk071);
    RegisterBlockClass<CBlk076>(BlockKind::Blk076);
    RegisterBlockClass<CBlk038>(BlockKind::Blk038);
    RegisterBlockClass<CBlk040>(BlockKind::Blk040);
    // The names do not match here: CBlkTestL006 serves the kind BlkL006.
    RegisterBlockClass<CBlkTestL006>(BlockKind::BlkL006);
    // The class CBlk022A serves Blk022Plan2, not a kind of its own name.
    RegisterBlockClass<CBlk022A>(BlockKind::Blk022Plan2);
}
