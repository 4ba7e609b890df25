#include "blocks/forms/pension/PensionForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/pension/BrokenYearForms.h"
#include "blocks/forms/pension/CalendarPensionCosts.h"
#include "blocks/forms/pension/PensionCosts2010.h"
#include "blocks/forms/pension/YieldTax.h"

void RegisterPensionForms()
{
    RegisterBrokenYearPensionForms();
    RegisterBlockClass<CBlk021NH_2010>(BlockKind::Blk117);
    RegisterBlockClass<CBlk121>(BlockKind::Blk121);
    RegisterBlockClass<CBlk021NH_2011>(BlockKind::Blk122);
}
