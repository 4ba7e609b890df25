/*
 * Ties each block kind of the balance forms to the class that implements it, one registration per
 * kind. The template argument names the class and the function argument the kind.
 */
#include "blocks/forms/balance/BalanceForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/balance/AccruedInterest.h"
#include "blocks/forms/balance/EntryOnlyForms.h"
#include "blocks/forms/balance/Equity.h"
#include "blocks/forms/balance/LiquidFunds.h"
#include "blocks/forms/balance/NumberedForms.h"
#include "blocks/forms/balance/Pledges.h"

void RegisterBalanceForms()
{
    RegisterBlockClass<CBlk003>(BlockKind::Blk003);
    RegisterBlockClass<CBlk004>(BlockKind::Blk004);
    RegisterBlockClass<CBlk005>(BlockKind::Blk005);
    RegisterBlockClass<CBlk011>(BlockKind::Blk011);
    RegisterBlockClass<CBlk012>(BlockKind::Blk012);
    RegisterBlockClass<CBlk030>(BlockKind::Blk030);
    RegisterBlockClass<CBlk034>(BlockKind::Blk034);
    RegisterBlockClass<CBlk042>(BlockKind::Blk042);
    // Class and kind carry different numbers here, so a search for 043 among the class names does
    // not find this form.
    RegisterBlockClass<CBlk013422>(BlockKind::Blk043);
    // The kinds from here to Blk050 each have an entry in Layouts in EntryOnlyForms.cpp.
    // EntryOnlyLayoutOf answers a kind without an entry with an empty layout, not an error.
    RegisterBlockClass<CBlk029>(BlockKind::Blk029);
    RegisterBlockClass<CBlk039>(BlockKind::Blk039);
    RegisterBlockClass<CBlk013443e>(BlockKind::Blk013443e);
    RegisterBlockClass<CBlk014415>(BlockKind::Blk014415);
    RegisterBlockClass<CBlk014425a>(BlockKind::Blk014425a);
    RegisterBlockClass<CBlk014425d>(BlockKind::Blk014425d);
    RegisterBlockClass<CBlk014445b>(BlockKind::Blk014445b);
    RegisterBlockClass<CBlk014445c>(BlockKind::Blk014445c);
    // Kinds 201 and 202 share one list of cells and sums, so a change to pledgeList affects both.
    RegisterBlockClass<CBlkTest201>(BlockKind::Blk201);
    RegisterBlockClass<CBlkTest202>(BlockKind::Blk202);
    RegisterBlockClass<CBlkTest901>(BlockKind::Blk901);
    RegisterBlockClass<CBlkTest902>(BlockKind::Blk902);
    RegisterBlockClass<CBlkTest903>(BlockKind::Blk903);
    RegisterBlockClass<CBlk035B>(BlockKind::Blk035B);
    // The only layout that sets followsAccounts to false, so focusing a cell does not reach the
    // base class's handling.
    RegisterBlockClass<CBlk050>(BlockKind::Blk050);
    RegisterBlockClass<CBlk035>(BlockKind::Blk035);
    RegisterBlockClass<CBlk051>(BlockKind::Blk051);
    RegisterBlockClass<CBlk052>(BlockKind::Blk052);
    RegisterBlockClass<CBlk053>(BlockKind::Blk053);
    RegisterBlockClass<CBlk061>(BlockKind::Blk061);
    RegisterBlockClass<CBlk112>(BlockKind::Blk112);
    RegisterBlockClass<CBlk113>(BlockKind::Blk113);
}
