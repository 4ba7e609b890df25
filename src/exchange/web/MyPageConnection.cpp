#include "exchange/web/MyPageConnection.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Settings.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/SvcLink.h"
#include "exchange/web/SvcLinkHelper.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace {

// However short the time-out, a service gets this long to answer.
constexpr int firstPauseMs = 50;
// Short, as the waiting thread goes on delivering its network events meanwhile, such as those of a service on this machine.
constexpr int pollMs = 10;
// How long a check that needs no network, as without a service, takes at most: so long the waiter waits before it first delivers
// its events, so that such a check does not draw the window in between.
constexpr int quickAnswerMs = 5;

// The checks of the process that have not yet ended.
struct RunningChecks {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningChecks& Running()
{
    static RunningChecks running;
    return running;
}

} // namespace

CCheckConnectionThread::CCheckConnectionThread() : state(std::make_shared<State>()), startTick(Clock::TickCount())
{
    // The start is taken here, before the thread runs, so that a wait that begins at once does not end at once.
    RunningChecks& running = Running();
    {
        const std::lock_guard lock(running.mutex);
        ++running.count;
    }
    try {
        std::thread([state = state, &running] {
            state->answered.store(!SvcLinkHelper::GetKelvoOnlineVersionString().isEmpty(), std::memory_order_relaxed);
            {
                const std::lock_guard lock(state->mutex);
                state->done.store(true, std::memory_order_release);
            }
            state->finished.notify_all();
            const std::lock_guard lock(running.mutex);
            --running.count;
            running.ended.notify_all();
        }).detach();
    } catch (...) {
        const std::lock_guard lock(running.mutex);
        --running.count;
        throw;
    }
}

bool CCheckConnectionThread::WaitForRunningChecks(int timeoutMs)
{
    RunningChecks& running = Running();
    std::unique_lock lock(running.mutex);
    return running.ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&running] { return running.count == 0; });
}

// The wait ends as soon as the thread is done: without a service the thread answers at once, and the offline page, which the start
// shows before its welcome dialog, then costs no pause, nor a drawing of the window before the dialog draws it with the page.
bool CCheckConnectionThread::WaitForResult(int timeoutMs)
{
    const int limitMs = std::max(timeoutMs, firstPauseMs);
    const auto isDone = [this] { return state->done.load(std::memory_order_acquire); };
    for (int waitMs = quickAnswerMs;; waitMs = pollMs) {
        {
            std::unique_lock lock(state->mutex);
            if (state->finished.wait_for(lock, std::chrono::milliseconds(waitMs), isDone))
                break;
        }
        if (Clock::TickCount() - startTick > limitMs) {
            state->timedOut = true;
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return state->answered.load(std::memory_order_relaxed);
}

namespace MyPage {

int ConnectionTimeoutMs()
{
    return ReadSettingInt(timeoutKey, 5) * 1000;
}

void VerboseLog(const QString& line)
{
    if (ReadSettingInt(verboseLogKey, 0) != 0)
        WriteDiagnosticLog(line);
}

QString PortalQuery(const PortalPage& page)
{
    return QString("min-sida?prod=%1&ver=%2&ccat=%3&flag=%4&coun=SE&lang=sv&bur=%5")
        .arg(SLCMiscFunc::UrlEncode(page.product), SLCMiscFunc::UrlEncode(page.version))
        .arg(page.customerCategory)
        .arg(page.customerFlags.isEmpty() ? QStringLiteral("0") : page.customerFlags)
        .arg(page.bureau ? 1 : 0);
}

QString GetMyPageUrl(const PortalPage& page)
{
    const QString query = PortalQuery(page);
    if (!page.user.isEmpty() && !page.companyId.isEmpty()) {
        const QString link = SvcLinkHelper::GetSingleUseLink(page.companyId, page.user, query, page.interactive);
        if (!link.isEmpty())
            return link;
    }
    return SvcLinkHelper::GetWebBaseUrl() + query;
}

std::unique_ptr<CCheckConnectionThread> StartConnectionCheck()
{
    VerboseLog(QStringLiteral("CInfoLineDlg::StartConnectionCheck"));
    try {
        auto check = std::make_unique<CCheckConnectionThread>();
        VerboseLog(QStringLiteral("CInfoLineDlg::StartConnectionCheck: Thread created"));
        return check;
    } catch (const std::system_error&) {
        VerboseLog(QStringLiteral("CInfoLineDlg::StartConnectionCheck: Thread creation failed"));
        return nullptr;
    }
}

Outcome PreparePortal(const PortalPage& page, QString& address)
{
    if (ReadSettingInt(navigationGuardKey, 0) != 0) {
        VerboseLog(QStringLiteral("CInfoLineDlg::ShowInfoLine: MyPageWebErr != 0"));
        return Outcome::Guarded;
    }
    if (!SvcLinkHelper::CanAskKelvoOnlineVersion()) {
        // Without a service's address the question fails at once, without the network: nothing can hang or end the program on
        // the way, so the guard has nothing to keep, and no thread is needed. It is still asked, for its line in the log.
        VerboseLog(QStringLiteral("CInfoLineDlg::ShowInfoLine"));
        SvcLinkHelper::GetKelvoOnlineVersionString();
        VerboseLog(QStringLiteral("CInfoLineDlg::IsConnected: returns false"));
        return Outcome::Offline;
    }
    WriteSettingInt(navigationGuardKey, 1);
    VerboseLog(QStringLiteral("CInfoLineDlg::ShowInfoLine"));
    const std::unique_ptr<CCheckConnectionThread> check = StartConnectionCheck();
    const bool connected = check && check->WaitForResult(ConnectionTimeoutMs());
    if (check && check->TimedOut())
        VerboseLog(QStringLiteral("CInfoLineDlg::IsConnected: Timed out"));
    VerboseLog(QString("CInfoLineDlg::IsConnected: returns %1").arg(connected ? u"true" : u"false"));
    if (!connected) {
        DeleteSetting(navigationGuardKey);
        return Outcome::Offline;
    }
    address = GetMyPageUrl(page);
    VerboseLog(QString("CInfoLineDlg::CallBrowserNavigate: Navigate, strUrl='%1'").arg(LoggableAddress(address)));
    DeleteSetting(navigationGuardKey);
    return Outcome::Portal;
}

} // namespace MyPage
