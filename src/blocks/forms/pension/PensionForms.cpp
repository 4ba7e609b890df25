/*
 * Ties block kinds of the pension-tax appendices to the classes that implement them, after the
 * broken-year forms have registered theirs. Kind and class numbers need not agree: CBlk021NH_2010
 * serves Blk117 and CBlk021NH_2011 serves Blk122.
 */
#include "blocks/forms/pension/PensionForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/pension/BrokenYearForms.h"
#include "blocks/forms/pension/CalendarPensionCosts.h"
#include "blocks/forms/pension/EarlyPensionCosts.h"
#include "blocks/forms/pension/PensionCosts2010.h"
#include "blocks/forms/pension/YieldTax.h"

void RegisterPensionForms()
{
    RegisterBrokenYearPensionForms();
    RegisterBlockClass<CBlk021NH>(BlockKind::Blk021NH);
    RegisterBlockClass<CBlk021NH_2008>(BlockKind::Blk021NH_2008);
    RegisterBlockClass<CBlk021NH_2009>(BlockKind::Blk021NH_2009);
    RegisterBlockClass<CBlk021NH_2010>(BlockKind::Blk117);
    RegisterBlockClass<CBlk121>(BlockKind::Blk121);
    RegisterBlockClass<CBlk021NH_2011>(BlockKind::Blk122);
}
