/*
 * Connects running work to the installed display through a list of living Progress objects and a
 * counter for the wait cursor. A Progress gets its window, if any, when it is made, and without
 * one its calls do nothing and the work continues. Changes to the cursor count all pass through
 * one function, which tells the display only when the cursor appears or disappears.
 */
#include "Util/Platform/Progress.h"

#include "Util/Platform/Prompt.h"
#include "Util/Platform/Version.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

ProgressDisplay* installedDisplay = nullptr;
std::vector<Progress*> running;
int waitCursorCount = 0;

ProgressDisplay* ActiveDisplay()
{
    return IsAutomationMode() ? nullptr : installedDisplay;
}

} // namespace

ProgressDisplay* InstallProgressDisplay(ProgressDisplay* display)
{
    return std::exchange(installedDisplay, display);
}

Progress::Progress(const ProgressRequest& request)
{
    if (ProgressDisplay* display = ActiveDisplay()) {
        ProgressRequest captioned = request;
        if (!captioned.caption)
            captioned.caption = WindowCaption();
        window = display->OpenProgress(captioned);
    }
    // Listed even without a window, so that the innermost Progress is the one asked whether to go
    // on.
    running.push_back(this);
}

Progress::Progress(QStringView text) : Progress(ProgressRequest{.text = text.toString()}) {}

Progress::~Progress()
{
    // Removed by value, so objects may end in another order than they began.
    std::erase(running, this);
}

void Progress::SetText(QStringView text)
{
    if (window)
        window->SetText(text.toString());
}

void Progress::SetFraction(qint64 done, qint64 total)
{
    if (window)
        window->SetFraction(done, total);
}

void Progress::HideCancelButton()
{
    if (window)
        window->HideCancelButton();
}

bool Progress::Continue()
{
    return !window || window->Pump();
}

bool PumpAbortDlgMessages()
{
    return running.empty() || running.back()->Continue();
}

WaitCursor::WaitCursor()
{
    SetAppWaitCursorCount(waitCursorCount + 1);
}

WaitCursor::~WaitCursor()
{
    SetAppWaitCursorCount(waitCursorCount - 1);
}

int GetAppWaitCursorCount()
{
    return waitCursorCount;
}

void SetAppWaitCursorCount(int count)
{
    // Going from 0 to 1 shows the cursor, 1 to 2 tells the display nothing, and 1 to 0 hides it. A
    // negative count is stored as 0, so a WaitCursor that ends after a reset does not leave the
    // count at -1.
    const bool wasShown = std::exchange(waitCursorCount, std::max(count, 0)) > 0;
    if (ProgressDisplay* display = ActiveDisplay(); display && wasShown != (count > 0))
        display->ShowWaitCursor(count > 0);
}

void ResetAppWaitCursorCount()
{
    SetAppWaitCursorCount(0);
}
