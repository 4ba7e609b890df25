// The end of the user's session as the system tells it to a running program: SIGTERM at a logout or a shutdown, SIGHUP when the
// terminal that started the program goes. The signal only wakes the program's own thread, which then calls the given function
// from its event loop, where the program can save and close as its window's close does.
//
//     SessionEnd end([&frame] { frame.EndSession(); });
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class SessionEnd : public QObject {
public:
    /// Takes over SIGTERM and SIGHUP until it is destroyed, when their earlier handling comes back. One at a time.
    explicit SessionEnd(std::function<void()> onEnd);
    ~SessionEnd() override;
    Q_DISABLE_COPY_MOVE(SessionEnd)

private:
    void OnSignal();

    std::function<void()> onEnd;
    QSocketNotifier* notifier = nullptr;
};
