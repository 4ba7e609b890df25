// Starting the program as the user meets it, from the start of its process until its welcome dialog is drawn, against a program of
// its own that shows an empty Qt window. Both are fresh processes, each with a private home folder that nothing has been written to
// yet, on a screen of 1600 x 1000, on which the program shows its navigation. Also checks the memory that the started program takes,
// and measures beside it a program of Qt alone that shows the same screen, against the same empty window.
#include "Ratio.h"
#include "Util/PUtil/controls/UserInterface.h"
#include "app/main/MainFrame.h"
#include "app/main/VallkorApp.h"
#include "closing/ui/start/WelcomeDlg.h"
#include "support/Screen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

// Ends the process, with its peak memory on the standard output, once the welcome dialog's first paint has run and the screen has
// taken what it drew. The dialog runs its own event loop, so the end comes from within it. Both programs skip their teardown alike.
class WelcomeWatch : public QObject {
    bool drawing = false;

public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            dynamic_cast<CWelcomeDlg*>(static_cast<QWidget*>(watched)->window())) {
            // The paint runs to its end and the screen has taken it, as the user sees it: the end comes back through the queue.
            if (!drawing) {
                drawing = true;
                QMetaObject::invokeMethod(
                    this,
                    [] {
                        QGuiApplication::sync();
                        std::cout << PeakResidentKb() << std::endl;
                        std::_Exit(0);
                    },
                    Qt::QueuedConnection);
            }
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

// An empty window, ended once its first paint is drawn.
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
