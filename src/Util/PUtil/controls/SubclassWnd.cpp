/*
 * Moves an event filter from widget to widget, and switches a widget's updates off for a scope.
 */
#include "Util/PUtil/controls/SubclassWnd.h"

#include "Util/Platform/Settings.h"

void CSubclassWnd::HookWindow(QWidget* widget)
{
    if (hooked)
        hooked->removeEventFilter(this);
    hooked = widget;
    if (hooked)
        hooked->installEventFilter(this);
}

CNoRedraw::CNoRedraw(QWidget* target)
{
    static const bool disabled = ReadSettingInt(u"DisableNoRedraw", 0) != 0;
    // Where updates are already off nothing is covered, so a nested guard's end does not turn them
    // on early.
    if (disabled || !target || !target->updatesEnabled())
        return;
    covered = target;
    covered->setUpdatesEnabled(false);
}

CNoRedraw::~CNoRedraw()
{
    if (covered)
        covered->setUpdatesEnabled(true);
}
