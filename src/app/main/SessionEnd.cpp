#include "app/main/SessionEnd.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::array endSignals{SIGTERM, SIGHUP};

// The handler may only write to a descriptor; the rest is done on the program's thread.
int wakeUp[2] = {-1, -1};
struct sigaction earlier[endSignals.size()];

void OnEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
    errno = saved;
}

} // namespace

SessionEnd::SessionEnd(std::function<bool()> onEnd) : onEnd(std::move(onEnd))
{
    if (wakeUp[0] >= 0 || pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SessionEnd::OnSignal);
    // A piece of work that shows its progress lets the events through without waiting for more; only a loop that waits, the
    // window's or a dialog's, has come back from what it started.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &SessionEnd::OnIdle);
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < endSignals.size(); ++index)
        sigaction(endSignals[index], &action, &earlier[index]);
}

SessionEnd::~SessionEnd()
{
    if (!notifier)
        return;
    for (std::size_t index = 0; index < endSignals.size(); ++index)
        sigaction(endSignals[index], &earlier[index], nullptr);
    delete notifier;
    close(std::exchange(wakeUp[0], -1));
    close(std::exchange(wakeUp[1], -1));
}

void SessionEnd::OnSignal()
{
    char bytes[16];
    while (read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
    pending = true;
}

void SessionEnd::OnIdle()
{
    if (std::exchange(pending, false))
        QTimer::singleShot(0, this, &SessionEnd::Run);
}

void SessionEnd::Run()
{
    // What will not go (a question that a dialog's cancel asks) is left to the user after a few seconds.
    constexpr int mostTries = 50;
    constexpr int pauseMilliseconds = 100;
    if (onEnd && !onEnd() && ++tries < mostTries)
        QTimer::singleShot(pauseMilliseconds, this, [this] { pending = true; });
}
