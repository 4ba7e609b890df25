#include "Util/PUtil/preview/AbortDlg2.h"

#include <QProgressBar>

CAbortDlg2::CAbortDlg2(ProgressRequest request, QWidget* owner) : CAbortDlg(std::move(request), owner)
{
    sinceUpdate.start();
}

bool CAbortDlg2::Start(bool percent)
{
    percentMode = percent;
    Open();
    started = true;
    if (auto* bar = findChild<QProgressBar*>()) {
        bar->setTextVisible(percentMode);
        bar->setFormat("%p%");
    }
    SetRange(minimum, maximum, step);
    SetPos(position);
    return true;
}

void CAbortDlg2::SetRange(int newMinimum, int newMaximum, int newStep)
{
    minimum = newMinimum;
    maximum = newMaximum;
    step = newStep;
    position = std::clamp(position, qMin(minimum, maximum), qMax(minimum, maximum));
    if (started)
        SetFraction(position - minimum, maximum - minimum);
}

int CAbortDlg2::SetPos(int newPosition)
{
    const int previous = std::exchange(position, newPosition);
    if (percentMode) {
        const int percent = minimum < maximum ? position * 100 / (maximum - minimum) : 100;
        lastPercent = percent;
    }
    if (started)
        SetFraction(position - minimum, maximum - minimum);
    return previous;
}

bool CAbortDlg2::TakeStep()
{
    if (updateInterval > 0) {
        if (!sinceUpdate.hasExpired(updateInterval)) {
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
    if (!TakeStep())
        return !Pump();
    return PumpMessages();
}
