#pragma once

// How long work shows that it is running, and learns that the user has cancelled. Without an installed ProgressDisplay, and in
// automation mode, nothing is shown and the work goes on.

#include <QString>

#include <memory>
#include <optional>

struct ProgressRequest {
    QString text = QStringLiteral("Vänta ...");
    QString cancelQuestion;         // a yes/no question that confirms a cancel; empty cancels at once
    std::optional<QString> caption; // set when opened, as that of a message box
};

// One open progress window. Destroying it closes it.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void SetText(const QString& text) = 0;
    virtual void SetFraction(qint64 /*done*/, qint64 /*total*/) {}
    virtual void HideCancelButton() = 0;
    // Handles waiting events. False once the user has cancelled.
    virtual bool Pump() = 0;
};

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual std::unique_ptr<ProgressWindow> OpenProgress(const ProgressRequest& request) = 0;
    // Called only when the state changes.
    virtual void ShowWaitCursor(bool shown) = 0;
};

// Answers the one installed before. Not owned; null removes it.
ProgressDisplay* InstallProgressDisplay(ProgressDisplay* display);

// Shows a progress window for as long as it lives; the program's display opens it only once the work has gone on for half a second.
// They may be nested.
class Progress {
public:
    explicit Progress(const ProgressRequest& request = {});
    explicit Progress(QStringView text);
    ~Progress();
    Q_DISABLE_COPY_MOVE(Progress)

    void SetText(QStringView text);
    void SetFraction(qint64 done, qint64 total);
    void HideCancelButton();
    // To be called regularly. False once the user has cancelled.
    bool Continue();

private:
    std::unique_ptr<ProgressWindow> window;
};

// Continue() of the innermost Progress; true when there is none.
bool PumpAbortDlgMessages();

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    Q_DISABLE_COPY_MOVE(WaitCursor)
};

// The wait cursor shows while the count is above 0.
int GetAppWaitCursorCount();
void SetAppWaitCursorCount(int count);
void ResetAppWaitCursorCount();
