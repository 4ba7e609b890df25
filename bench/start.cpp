// Starting the program as the user meets it, from the start of its process until its welcome dialog is drawn, against a program of
// its own that shows an empty Qt window. Both are fresh processes, each with a private home folder that nothing has been written to
// yet, on a screen of 1600 x 1000, on which the program shows its navigation. Also checks the memory that the started program takes,
// and measures beside it a program of Qt alone that shows the same screen, against the same empty window.
#include "Ratio.h"
#include "Util/PUtil/controls/UserInterface.h"
#include "app/main/MainFrame.h"
#include "app/main/VallkorApp.h"
#include "closing/ui/start/WelcomeDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>

#include <iostream>

namespace {

constexpr qint64 memoryLimitKb = 120 * 1024;
constexpr int childTimeoutMs = 60'000;

// The most resident memory that the process has had, from the system's account of it.
qint64 PeakResidentKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return 0;
}

// Ends the process, with its peak memory on the standard output, when the welcome dialog is first drawn. The dialog runs its own
// event loop, so the end comes from within it. Both programs skip their teardown alike.
class WelcomeWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            dynamic_cast<CWelcomeDlg*>(static_cast<QWidget*>(watched)->window())) {
            std::cout << PeakResidentKb() << std::endl;
            std::_Exit(0);
        }
        return false;
    }
};

// What the program's own start does, up to its welcome dialog.
int StartProgramChild(int& argc, char** argv)
{
    QApplication application(argc, argv);
    WelcomeWatch watch;
    application.installEventFilter(&watch);
    SetUpLook();
    CVallkorApp app({});
    if (!app.InitInstance())
        return 1;
    for (;;)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

const ChildProcess program("start-program", StartProgramChild);

// The screen of both processes, 1600 x 1000 at the usual resolution. Where this machine can start an X server of its own (Xvfb, with
// openbox to maximise windows as a user's window manager does), that is the screen, as the user starts the program on one; else, or
// with VALLKOR_BENCH_SCREEN=offscreen, Qt's offscreen screen of the same size, which spares the empty window the work of talking to a
// server and so sets a lower floor.
class Screen {
public:
    Screen()
    {
        const QString server = QStandardPaths::findExecutable("Xvfb");
        const QString manager = QStandardPaths::findExecutable("openbox");
        if (qgetenv("VALLKOR_BENCH_SCREEN") == "offscreen" || server.isEmpty() || manager.isEmpty() || !StartX(server, manager)) {
            Stop();
            offscreen = OffscreenSetting();
        }
        std::cerr << "start: on " << (offscreen.isEmpty() ? "an X screen of its own (Xvfb, openbox)" : "the offscreen screen") << '\n';
    }
    ~Screen() { Stop(); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void Apply(QProcessEnvironment& environment) const
    {
        if (offscreen.isEmpty()) {
            environment.insert("QT_QPA_PLATFORM", "xcb");
            environment.insert("DISPLAY", display);
        } else {
            environment.insert("QT_QPA_PLATFORM", offscreen);
        }
    }

private:
    bool StartX(const QString& server, const QString& manager)
    {
        int number = 90;
        while (number < 200 &&
               (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(number)) || QFile::exists(QString("/tmp/.X%1-lock").arg(number))))
            ++number;
        display = QString(":%1").arg(number);
        if (!StartDetached(server, {display, "-screen", "0", "1600x1000x24", "-dpi", "96", "-nolisten", "tcp"}, serverId))
            return false;
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
        if (!WaitFor([&socket] { return QFile::exists(socket); }))
            return false;
        if (!StartDetached(manager, {}, managerId))
            return false;
        // The manager is ready once it names itself on the root window.
        const QString property = QStandardPaths::findExecutable("xprop");
        if (property.isEmpty()) {
            QThread::msleep(1000);
            return true;
        }
        return WaitFor([&] {
            QProcess query;
            query.setProcessEnvironment(Environment());
            query.start(property, {"-root", "_NET_SUPPORTING_WM_CHECK"});
            return query.waitForFinished(2000) && query.readAllStandardOutput().contains("window id");
        });
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        return environment;
    }

    bool StartDetached(const QString& program, const QStringList& arguments, qint64& id) const
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setProcessEnvironment(Environment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        return process.startDetached(&id);
    }

    static bool WaitFor(const std::function<bool()>& ready)
    {
        for (int tries = 0; tries < 100; ++tries) {
            if (ready())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    void Stop()
    {
        for (qint64* id : {&managerId, &serverId})
            if (*id > 0) {
                ::kill(static_cast<pid_t>(*id), SIGTERM);
                *id = 0;
            }
    }

    static QString OffscreenSetting()
    {
        static const QTemporaryDir folder;
        const QString path = folder.filePath("screen.json");
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96}]})");
        return "offscreen:configfile=" + path;
    }

    QString display;
    QString offscreen;
    qint64 serverId = 0;
    qint64 managerId = 0;
};

const Screen& TheScreen()
{
    static const Screen screen;
    return screen;
}

// Starts a program with the screen and a fresh home folder, and answers its standard output; empty when it failed.
QByteArray RunWithScreen(const QString& program, const QStringList& arguments)
{
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    TheScreen().Apply(environment);
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", home.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(childTimeoutMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return child.readAllStandardOutput();
}

void StartProgram(benchmark::State& state)
{
    qint64 most = 0;
    for (auto _ : state) {
        const QByteArray output = RunWithScreen(QCoreApplication::applicationFilePath(), {"--child", "start-program"});
        if (output.isEmpty()) {
            state.SkipWithError("The program did not show its welcome dialog");
            return;
        }
        most = std::max(most, output.trimmed().toLongLong());
    }
    std::cerr << "start: at most " << most / 1024 << " MB resident at the welcome dialog\n";
    ReportPeakMemory(most);
    if (most > memoryLimitKb)
        ExceedsMemory("The program takes more than 120 MB", most);
}

// Runs a program beside this one, on the same screen and in a fresh home, until it has shown what it shows and ended.
void RunBeside(benchmark::State& state, const char* name, const char* failure)
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    for (auto _ : state)
        if (RunWithScreen(program, {}).isEmpty()) {
            state.SkipWithError(failure);
            return;
        }
}

// An empty window, ended at its first paint.
void ShowEmptyWindow(benchmark::State& state)
{
    RunBeside(state, "bench_empty_window", "The empty window did not show");
}

// The program's start screen shown with Qt alone, ended when its welcome dialog is drawn.
void ShowScreenMockup(benchmark::State& state)
{
    RunBeside(state, "bench_screen_mockup", "The mock-up of the start screen did not show");
}

const Ratio ratio("start", 3, StartProgram, ShowEmptyWindow);
// How much of the start's ratio is Qt's own for the same screen.
const Ratio qtAlone("start-qt-alone", Ratio::noLimit, ShowScreenMockup, ShowEmptyWindow);

} // namespace
