#include "support/TestRun.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "support/ScriptedUser.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

const QDateTime testMoment(QDate(2026, 3, 16), QTime(10, 0));

// Gives each test its own home folder and user, and takes back what the test before it changed.
class FreshSurroundings : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override
    {
        home.emplace();
        qputenv("HOME", QFile::encodeName(home->path()));
        user.emplace();
    }

    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        Clock::Fix(testMoment);
        SetFileFaultHook({});
        SetFolderFlushObserver({});
        SetAutomationMode(false);
        UseSettingsFile({}, {});
        ClearMessageCollection();
        ResetAppWaitCursorCount();
        user.reset();
        qputenv("HOME", processHome);
        home.reset();
    }

    const QByteArray processHome = qgetenv("HOME");
    std::optional<QTemporaryDir> home;
    std::optional<ScriptedUser> user;
};

} // namespace

void PrepareTestProcess()
{
    static const QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps the folder of its own settings, such as a file dialog's history, from their first use to the end of the process. Used
    // here first, they go to the process's home and not to that of the first test that opens a dialog, which they would make again
    // after the test.
    const QSettings qtSettings(QSettings::UserScope, QStringLiteral("QtProject"));
}

int RunTests(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    Clock::Fix(testMoment);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSurroundings);
    return RUN_ALL_TESTS();
}
