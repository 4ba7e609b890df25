#pragma once

// A command of the main window run as the user runs it: the program started afresh in a process of its own with a saved closing's
// folder on its command line, and once its main window is drawn with the closing open, the command's action triggered as the menu
// triggers it. The span from the click until the box that tells the user that the work is done is timed, or the whole process from
// its start to that box (CommandSpan); the file that the work made must be there by then. The boxes on the way are the script's, the
// program's own progress windows are shown.
//
//     In the parent: PrepareProgramOnClosing(closing, file name) once, then RunTimedCommand(state, "name", failure) for each
//                    repetition.
//     The child:     const ChildProcess child("name", [](int& argc, char** argv) { return RunCommandInProgram(argc, argv, command); });
//
// The including file includes what this one uses from the program ("app/main/VallkorApp.h", "app/base/FrameServices.h",
// "Util/PUtil/controls/UserInterface.h"), so that the benchmark links those libraries.

#include "Ratio.h"

#include "Util/PUtil/controls/PageWindow.h"
#include "Util/PUtil/controls/UserInterface.h"
#include "Util/Platform/Clock.h"
#include "app/base/FrameServices.h"
#include "app/main/VallkorApp.h"
#include "blocks/ui/OleAppendices.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <iostream>
#include <optional>

namespace program_command {

inline constexpr auto closingVariable = "VALLKOR_BENCH_CLOSING";
inline constexpr auto targetVariable = "VALLKOR_BENCH_TARGET";

// A field of /proc/self/status in kilobytes: "VmRSS" what the process holds now, "VmHWM" its peak.
inline long StatusKilobytes(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toLong();
    return 0;
}

} // namespace program_command

// What the child saw: the seconds from the click to the box, the process's peak, and the memory that it held with the closing open at
// the click and the most from then on to the box.
struct CommandRunResult {
    double seconds = 0;
    long peakKilobytes = 0, closingKilobytes = 0, commandPeakKilobytes = 0;
};

// The closing saved as the user leaves it, and copied, company folder and all, to where the program is to open it, as this process
// holds its own open; the program's screen is Qt's offscreen one of the size of a user's, and the file that the command is to make
// lies beside the copy. Answers that file's path. The save writes the file of the embedded appendices, as the program's does: without
// it the program's opening warns that the file is missing, and the first run would open another closing than the later ones, which
// open the closing as the program saved it.
inline QString PrepareProgramOnClosing(ExampleClosing& closing, const QString& targetName)
{
    using namespace program_command;
    if (!closing.oleAppendices)
        InstallOleHandler(closing);
    closing.books.closing.SetModified();
    if (!closing.SaveChanges())
        std::abort();
    static const QTemporaryDir copies;
    const QDir company(closing.CompanyFolder());
    const QString copy = copies.filePath(company.dirName());
    QDir(copy).removeRecursively();
    for (QDirIterator files(company.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString from = files.next();
        const QString to = copy + '/' + company.relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).path());
        if (!QFile::copy(from, to))
            std::abort();
    }
    qputenv(closingVariable, (copy + '/' + company.relativeFilePath(closing.ClosingFolder())).toLocal8Bit());
    const QString target = copies.filePath(targetName);
    qputenv(targetVariable, target.toLocal8Bit());
    const QString screen = copies.filePath("screen.json");
    QFile setting(screen);
    if (!setting.exists() && setting.open(QIODevice::WriteOnly))
        setting.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96}]})");
    setting.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toLocal8Bit());
    return target;
}

// The user: picks the target wherever a file is asked for, and ends the run at the box whose text holds `doneText`. Any other box,
// also one before the click, ends it as failed, with its text.
class CommandUser : public ScriptedUser {
public:
    CommandUser(QString doneText, QString target) : doneText(std::move(doneText)), target(std::move(target)) {}

    // The click: from here the time runs, and the memory's peak from what the process holds now.
    void Clicked()
    {
        result.closingKilobytes = program_command::StatusKilobytes("VmRSS");
        QFile clear("/proc/self/clear_refs");
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clock.start();
    }

    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        // The opening of a closing that the program saved shows no box.
        if (!clock.isValid()) {
            std::cerr << "A box at the opening: " << request.text.toStdString() << '\n';
            std::_Exit(1);
        }
        if (!request.text.contains(doneText)) {
            std::cerr << "A box that the run does not expect: " << request.text.toStdString() << '\n';
            std::_Exit(1);
        }
        result.seconds = double(clock.nsecsElapsed()) / 1e9;
        result.commandPeakKilobytes = program_command::StatusKilobytes("VmHWM");
        if (!QFile::exists(target)) {
            std::cerr << "The box came, but the file is not there: " << target.toStdString() << '\n';
            std::_Exit(1);
        }
        std::cout << QByteArray::number(result.seconds, 'f', 6).constData() << ' ' << program_command::StatusKilobytes("VmHWM") << ' '
                  << result.closingKilobytes << ' ' << result.commandPeakKilobytes << std::endl;
        std::_Exit(0);
    }

    QStringList Choose(const FileRequest& request) override
    {
        ScriptedUser::Choose(request);
        QFile::remove(target);
        return {target};
    }

    CommandRunResult result;

private:
    QString doneText, target;
    QElapsedTimer clock;
};

// The program's own windows, with USER answering its boxes and choosing its files, as the user would.
inline void SetUpUserInterfaceFor(CommandUser& user)
{
    SetUpUserInterface();
    InstallPrompter(&user);
    InstallFileChooser(&user);
}

// Triggers the command's action once the main window is first drawn with the closing open and no window over it, after BEFORE, if
// given, has done what the user did first.
class ClickWhenOpen : public QObject {
public:
    ClickWhenOpen(CommandUser& user, int command, std::function<void(FrameServices&)> before = {})
        : user(user), command(command), before(std::move(before))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || clicked || !watched->isWidgetType() || QApplication::activeModalWidget())
            return false;
        FrameServices* frame = FrameIfAny();
        if (!frame || !frame->IsDocumentOpen() || frame->opening.busy || static_cast<QWidget*>(watched)->window() != frame->MainWindow())
            return false;
        clicked = true;
        // The paint runs to its end first.
        QMetaObject::invokeMethod(
            this,
            [this, frame] {
                for (QAction* action : frame->MainWindow()->findChildren<QAction*>()) {
                    if (action->data().toInt() != command)
                        continue;
                    if (!action->isEnabled())
                        break;
                    if (before)
                        before(*frame);
                    user.Clicked();
                    action->trigger();
                    return;
                }
                std::cerr << "The main window has no enabled action for the command " << command << '\n';
                std::_Exit(1);
            },
            Qt::QueuedConnection);
        return false;
    }

    bool Clicked() const { return clicked; }

private:
    CommandUser& user;
    int command;
    std::function<void(FrameServices&)> before;
    bool clicked = false;
};

// What a repetition times: the span from the click to the box, as a user of the window waits once the closing is open; or the
// child's whole process, from its start through the opening of the closing to the box, as a caller that starts the program for the
// command waits.
enum class CommandSpan { FromClick, WholeProcess };

// Runs the child and states its seconds as the iteration's time and reports its peak. Empty, with the benchmark skipped with the
// failure, when the child failed.
inline std::optional<CommandRunResult> RunTimedCommand(benchmark::State& state, const char* name, const char* failure,
                                                       std::chrono::seconds patience = std::chrono::minutes(1),
                                                       CommandSpan span = CommandSpan::FromClick,
                                                       ChildProcessors processors = ChildProcessors::This)
{
    // The child gives up a little before, and says where it stood.
    const auto begun = std::chrono::steady_clock::now();
    const QList<QByteArray> fields = RunChildProcess(name, patience + std::chrono::seconds(10), processors).trimmed().split(' ');
    const double wholeProcess = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    CommandRunResult result;
    bool timed = false, peak = false, closing = false, most = false;
    if (fields.size() == 4) {
        result.seconds = fields[0].toDouble(&timed);
        result.peakKilobytes = fields[1].toLong(&peak);
        result.closingKilobytes = fields[2].toLong(&closing);
        result.commandPeakKilobytes = fields[3].toLong(&most);
    }
    if (!(timed && peak && closing && most && result.seconds > 0)) {
        state.SkipWithError(failure);
        return std::nullopt;
    }
    state.SetIterationTime(span == CommandSpan::WholeProcess ? wholeProcess : result.seconds);
    ReportPeakMemory(result.peakKilobytes);
    return result;
}

// What the user does in a window of the program's that the command opens: true when it was the one meant, which is then done with.
using WindowScript = std::function<bool(QWidget& window)>;

// The child's whole run; ends the process itself.
inline int RunCommandInProgram(int& argc, char** argv, int command, const QString& doneText, const WindowScript& inWindow = {},
                               std::chrono::seconds patience = std::chrono::minutes(1))
{
    using namespace program_command;
    if (qEnvironmentVariable(closingVariable).isEmpty() || qEnvironmentVariable(targetVariable).isEmpty()) {
        std::cerr << "No closing to open: PrepareProgramOnClosing comes first\n";
        return 1;
    }
    QApplication application(argc, argv);
    // In the spring after the year of the books, as the user closes it.
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    CommandUser user(doneText, qEnvironmentVariable(targetVariable));
    SetUpUserInterfaceFor(user);
    ClickWhenOpen click(user, command);
    application.installEventFilter(&click);
    // The window is worked from the event loop, once it is shown and has its own loop running.
    QTimer windows;
    if (inWindow) {
        QObject::connect(&windows, &QTimer::timeout, [&] {
            QWidget* window = ActiveModalPage();
            if (window && window->isVisible() && inWindow(*window))
                windows.stop();
        });
        windows.start(5);
    }
    CVallkorApp program({qEnvironmentVariable(closingVariable)});
    if (!program.InitInstance())
        return 1;
    QTimer::singleShot(patience, [&] {
        const QWidget* window = ActiveModalPage();
        std::cerr << "The command did not end with its box: " << (window ? window->windowTitle() + ": " : QString()).toStdString()
                  << user.Texts().join(" | ").toStdString() << '\n';
        std::_Exit(1);
    });
    QApplication::exec();
    return 1;
}
