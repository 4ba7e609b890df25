/*
 * Keeps the range, position and step of a job in plain fields and passes them to the progress bar
 * as a fraction. The fields can be set before the window opens; Start then applies them. Steps go
 * through TakeStep, which either moves the position or saves the step up while the update interval
 * runs.
 */
#include "Util/PUtil/preview/AbortDlg2.h"

#include <QProgressBar>

CAbortDlg2::CAbortDlg2(ProgressRequest request, QWidget* owner) : CAbortDlg(std::move(request), owner)
{
    // The interval runs from construction, so with an interval set even the first steps may be
    // held back.
    sinceUpdate.start();
}

bool CAbortDlg2::Start(bool percent)
{
    percentMode = percent;
    Open();
    started = true;
    if (auto* bar = findChild<QProgressBar*>())
        bar->setTextVisible(percentMode);
    SetRange(minimum, maximum, step);
    SetPos(position);
    return true;
}

void CAbortDlg2::SetRange(int newMinimum, int newMaximum, int newStep)
{
    minimum = newMinimum;
    maximum = newMaximum;
    step = newStep;
    // std::clamp needs its bounds in order, so a reversed range is sorted for it.
    position = std::clamp(position, qMin(minimum, maximum), qMax(minimum, maximum));
    ShowPosition();
}

int CAbortDlg2::SetPos(int newPosition)
{
    const int previous = std::exchange(position, newPosition);
    // The percentage is written anew only when its whole number changes.
    if (percentMode && started) {
        const int percent = minimum < maximum ? position * 100 / (maximum - minimum) : 100;
        if (percent != std::exchange(lastPercent, percent)) {
            if (auto* bar = findChild<QProgressBar*>())
                bar->setFormat(QString("%1%").arg(percent));
        }
    }
    ShowPosition();
    return previous;
}

// An empty range shows a full bar in percent mode, where it says 100 %; otherwise the bar only shows that work goes on.
void CAbortDlg2::ShowPosition()
{
    if (!started)
        return;
    if (percentMode && minimum >= maximum)
        SetFraction(1, 1);
    else
        SetFraction(position - minimum, maximum - minimum);
}

bool CAbortDlg2::TakeStep()
{
    if (updateInterval > 0) {
        if (!sinceUpdate.hasExpired(updateInterval)) {
            // With step 1, three steps held back and then one shown move the position by 4 at
            // once. Until then GetPos leaves them out.
            pendingSteps += step;
            return false;
        }
        sinceUpdate.start();
        position += std::exchange(pendingSteps, 0);
    }
    SetPos(position + step);
    return true;
}

void CAbortDlg2::StepIt()
{
    TakeStep();
}

bool CAbortDlg2::StepAndPump()
{
    // Messages are handled for held-back steps too, so the user can cancel between two updates.
    if (!TakeStep())
        return !Pump();
    return PumpMessages();
}
