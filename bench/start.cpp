// Starting the program, from the start of its process to its first painted main window, against a process that shows an empty Qt
// window. Both are fresh processes of this program, each with a private home folder that nothing has been written to yet. Also
// checks the memory that the started program takes.
#include "Ratio.h"
#include "Util/PUtil/controls/UserInterface.h"
#include "app/main/MainFrame.h"
#include "app/main/VallkorApp.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>

#include <iostream>

namespace {

constexpr qint64 memoryLimitKb = 120 * 1024;

// Counts the paint events of a window.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
    bool painted = false;
};

void WaitForPaint(QWidget& window)
{
    PaintWatch watch(window);
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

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

// What the program's own start does, up to its first painted window, and then the peak memory on the standard output. The process
// ends at once: both children skip their teardown alike.
int StartProgramChild(int& argc, char** argv)
{
    QApplication application(argc, argv);
    SetUpLook();
    CVallkorApp app({});
    if (!app.InitInstance())
        return 1;
    WaitForPaint(*app.MainFrame());
    std::cout << PeakResidentKb() << std::endl;
    std::_Exit(0);
}

int ShowEmptyWindowChild(int& argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1000, 700);
    window.show();
    WaitForPaint(window);
    std::cout << PeakResidentKb() << std::endl;
    std::_Exit(0);
}

const ChildProcess program("start-program", StartProgramChild);
const ChildProcess empty("empty-window", ShowEmptyWindowChild);

void StartProgram(benchmark::State& state)
{
    qint64 most = 0;
    for (auto _ : state) {
        const QByteArray output = RunChildProcess("start-program");
        if (output.isEmpty()) {
            state.SkipWithError("The program did not start");
            return;
        }
        most = std::max(most, output.trimmed().toLongLong());
    }
    std::cerr << "start: at most " << most / 1024 << " MB resident at the first painted window\n";
    if (most > memoryLimitKb)
        state.SkipWithError("The program takes more than 120 MB");
}

void ShowEmptyWindow(benchmark::State& state)
{
    for (auto _ : state)
        if (RunChildProcess("empty-window").isEmpty()) {
            state.SkipWithError("The empty window did not show");
            return;
        }
}

const Ratio ratio("start", 3, StartProgram, ShowEmptyWindow);

} // namespace
