// The end of the user's session as the system tells it to a running program: SIGTERM at a logout or a shutdown, SIGHUP when the
// terminal that started the program goes. The signal only wakes the program's own thread, which calls the given function once
// an event loop waits again, where the program can save and close as its window's close does, never from inside a piece of work.
//
//     SessionEnd end([&frame] { return frame.EndSession(); });
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class SessionEnd : public QObject {
public:
    /// Takes over SIGTERM and SIGHUP until it is destroyed, when their earlier handling comes back. One at a time. The function
    /// answers false while it must wait (for a dialog to close), and is called again a little later.
    explicit SessionEnd(std::function<bool()> onEnd);
    ~SessionEnd() override;
    Q_DISABLE_COPY_MOVE(SessionEnd)

private:
    void OnSignal();
    void OnIdle();
    void Run();

    std::function<bool()> onEnd;
    QSocketNotifier* notifier = nullptr;
    bool pending = false; ///< A signal came, and waits for a loop that waits.
    int tries = 0;
};
