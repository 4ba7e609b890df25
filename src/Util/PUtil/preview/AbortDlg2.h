// The progress window of long jobs that count their own steps: a range, a position, steps that may be shown less often than they are
// taken, and a percentage. Otherwise it is the framework's progress window, and is cancelled in the same way.
#pragma once

#include "Util/PUtil/controls/AbortDlg.h"

class CAbortDlg2 : public CAbortDlg {
    Q_OBJECT
public:
    explicit CAbortDlg2(ProgressRequest request = {}, QWidget* owner = nullptr);

    // Opens the window; with `percentMode` the bar shows the percentage.
    bool Start(bool percentMode = false);
    void SetRange(int minimum, int maximum, int newStep = 1);
    // Answers the previous position.
    int SetPos(int newPosition);
    void OffsetPos(int amount) { SetPos(position + amount); }
    int SetStep(int newStep) { return std::exchange(step, newStep); }
    // Steps taken within the interval after the last shown one are shown with the next.
    void SetUpdateInterval(qint64 milliseconds) { updateInterval = milliseconds; }
    void StepIt();
    // Answers whether the user has cancelled.
    bool StepAndPump();
    bool PumpMessages() { return !Pump(); }

    int GetPos() const { return position; }
    // -1 before the first position was shown in percent mode.
    int GetLastPercent() const { return lastPercent; }

private:
    // False when the step waits for the next one that is shown.
    bool TakeStep();
    void ShowPosition();

    bool percentMode = false, started = false; // the bar exists once started
    int position = 0, lastPercent = -1, step = 1, minimum = 0, maximum = 100, pendingSteps = 0;
    qint64 updateInterval = 0;
    QElapsedTimer sinceUpdate;
};
