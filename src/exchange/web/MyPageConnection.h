#pragma once

// What "Min sida" needs before it shows the maker's portal: whether the online service answers within the time-out (asked on a
// worker thread, so that a service that hangs costs no more than the time-out), the guard that keeps a page from loading again after
// the program ended during a navigation, and the portal page's address, a single-use login link when user and company are known.
// Without a service's address the check needs no network and answers at once, and neither the thread nor the guard is made.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// One ask of the online service's version on a thread of its own. The thread owns what it writes; a waiter that gives up leaves it
// to end by itself.
class CCheckConnectionThread {
public:
    CCheckConnectionThread();
    // Whether the service answered; false when it did not within the time-out.
    bool WaitForResult(int timeoutMs);
    bool TimedOut() const { return state->timedOut; }
    // A check that timed out goes on until the service's own time-out ends it: waits at most so long until none of this process runs,
    // so that nothing that it reads is taken down under it; true when none runs.
    static bool WaitForRunningChecks(int timeoutMs);

private:
    struct State {
        std::atomic<bool> timedOut{false};
        std::atomic<bool> done{false};
        std::atomic<bool> answered{false};
        // Wakes the waiter as soon as the thread is done, rather than at its next poll.
        std::mutex mutex;
        std::condition_variable finished;
    };
    std::shared_ptr<State> state;
    qint64 startTick = 0;
};

namespace MyPage {

inline constexpr QStringView timeoutKey = u"ConnectionTimeOut";
inline constexpr QStringView verboseLogKey = u"InfolineVerboseLog";
inline constexpr QStringView navigationGuardKey = u"MyPageWebErr";

// ConnectionTimeOut, in seconds, as milliseconds.
int ConnectionTimeoutMs();
// Logged only with InfolineVerboseLog; addresses only up to their query.
void VerboseLog(const QString& line);

struct PortalPage {
    QString product = QStringLiteral("VALK");
    QString version;
    QString user;
    QString companyId;
    int customerCategory = 0;
    QString customerFlags; // codes joined by ","; empty gives "0"
    bool bureau = false;
    bool interactive = true;
};

// "min-sida?prod=...&ver=...&ccat=...&flag=...&coun=SE&lang=sv&bur=...".
QString PortalQuery(const PortalPage& page);
// The single-use login link when user and company are known and the service gives one, else the portal's address and the query.
QString GetMyPageUrl(const PortalPage& page);

// The worker that asks the online service, or null when no thread could be made (then the page is offline).
std::unique_ptr<CCheckConnectionThread> StartConnectionCheck();

enum class Outcome { Portal, Offline, Guarded };
// The guard, the connection check and the address: what the page is to show, and the address of the portal when it is the portal.
Outcome PreparePortal(const PortalPage& page, QString& address);

} // namespace MyPage
