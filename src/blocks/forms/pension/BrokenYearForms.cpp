/*
 * Ties the block kinds of the pension-cost forms to the classes that implement them, and holds no
 * form logic itself.
 */
#include "blocks/forms/pension/BrokenYearForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/pension/BrokenYearEarlyPension.h"
#include "blocks/forms/pension/BrokenYearPension.h"
#include "blocks/forms/pension/BrokenYearPension2010.h"
#include "blocks/forms/pension/PensionTax021.h"

void RegisterBrokenYearPensionForms()
{
    RegisterBlockClass<CBlk021>(BlockKind::Blk021);
    RegisterBlockClass<CBlk021Gml>(BlockKind::Blk021Gml);
    RegisterBlockClass<CBlk021NB>(BlockKind::Blk021NB);
    RegisterBlockClass<CBlk021NB_2008>(BlockKind::Blk021NB_2008);
    RegisterBlockClass<CBlk021NB_2009>(BlockKind::Blk021NB_2009);
    RegisterBlockClass<CBlk021NB_2009_2>(BlockKind::Blk021NB_2009_2);
    // CBlk021NB_2011 looks up Blk119 and casts it to this class to fetch last year's declaration
    // item; under an unrelated class the cast gives null and the carried item is left as it was.
    RegisterBlockClass<CBlk021NB_2010>(BlockKind::Blk119);
    RegisterBlockClass<CBlk021NB_2011>(BlockKind::Blk123);
}
