/*
 * Puts a page under its group: 11002 gives {11000, 11002}, while 12000 and 14500 stand alone.
 */
#include "app/base/PageIds.h"

CNavigatePath PathOfPage(int pageId)
{
    constexpr int groupSize = 1000;
    if (pageId > Page::StartGroup && pageId < Page::ControlBalance && pageId % groupSize != 0)
        return {pageId - pageId % groupSize, pageId};
    return {pageId};
}
