// Saving a closing with a million voucher rows as the user saves it, and opening it again as the user opens it. The save is the
// quit of a changed closing: the program started afresh with the closing's folder on its command line, the closing changed once its
// start page is drawn, and the program quit, which saves it, until its process has ended. The opening is the program started so,
// until its main window is drawn with the closing's start page. Each against mawk summing the same rows by account from the SIE file
// of the bookkeeping that they came from. The rows are those of a real company's books: each
// has objects, a date and a text, shared by the rows of its voucher. Two more ratios set the save and the opening itself
// (`OpenClosing`, with its safety copy) against a hundred of the same on a closing of a hundredth of the rows. Each fails when the
// process has needed more than 400 MB.

#include "Ratio.h"

#include "Util/PUtil/controls/UserInterface.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Desktop.h"
#include "app/base/FrameServices.h"
#include "app/main/FrameCommandIds.h"
#include "app/main/VallkorApp.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "support/CommandInProgram.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <iostream>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int vouchers = 200'000;
constexpr long mostKilobytes = 400'000;

// The example company's closing with the vouchers, saved once.
template <int count = vouchers>
ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        auto* data = new ExampleClosing;
        AddCompanyVouchers(data->books, count);
        data->books.closing.SetModified();
        if (!data->SaveChanges())
            std::abort();
        return data;
    }();
    return *closing;
}

// The SIE file of the bookkeeping that the rows came from, with their objects, dates and texts: the user's own file.
QString RowFile()
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath("bokforing.se");
    if (!QFile::exists(path) && !WriteCompanySieFile(Closing().books, path))
        std::abort();
    return path;
}

// A closing of a hundredth of the rows is saved and opened a hundred times, for the growth ratios.
constexpr int parts = 100;

// The growth ratios hold a second closing, which the peak of the process then counts too: only the others check the memory.
enum class Memory { Checked, Unchecked };

template <int count, Memory memory = Memory::Checked>
void Save(benchmark::State& state)
{
    ExampleClosing& closing = Closing<count>();
    for (auto _ : state) {
        for (int time = 0; time < vouchers / count; ++time) {
            closing.books.closing.SetModified();
            if (!closing.SaveChanges())
                return state.SkipWithError("The closing was not saved");
        }
    }
    if (memory == Memory::Checked)
        CheckPeakMemory(state, mostKilobytes, "The closing took too much memory");
}

template <int count, Memory memory = Memory::Checked>
void Reopen(benchmark::State& state)
{
    ExampleClosing& closing = Closing<count>();
    for (auto _ : state) {
        for (int time = 0; time < vouchers / count; ++time) {
            if (!OpenClosing(closing, closing.ClosingFolder(), {.read = {.companyFolder = closing.CompanyFolder()}}).IsOpened() ||
                closing.books.importedVouchers.GetCount() < count)
                return state.SkipWithError("The closing did not open");
        }
    }
    if (memory == Memory::Checked)
        CheckPeakMemory(state, mostKilobytes, "The closing took too much memory");
}

const QStringList& MawkArguments()
{
    static const QStringList arguments = {
        R"($1 == "#TRANS" { i = 3; while (substr($i, length($i)) != "}") i++; sum[$2] += $(i + 1) } END { for (a in sum) print a, sum[a] })",
        RowFile()};
    return arguments;
}

// The same sum timed by hand, for the ratio whose work is.
void SumWithMawkByHand(benchmark::State& state)
{
    for (auto _ : state)
        if (!RunTimedProgram(state, GetRegisteredProgramPath(u"mawk"), MawkArguments(), "mawk did not run"))
            return;
}

void SumWithMawk(benchmark::State& state)
{
    for (auto _ : state) {
        if (!RunAndWait(GetRegisteredProgramPath(u"mawk"), MawkArguments(), std::chrono::minutes(1)).Succeeded())
            return state.SkipWithError("mawk did not run");
    }
}

// The user's opening: the program started with the closing's folder on its command line, until its main window is drawn with the
// closing's start page. The folder comes through the environment.
using program_command::closingVariable;

class StartPageDrawn : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || QApplication::activeModalWidget())
            return false;
        const FrameServices* frame = FrameIfAny();
        if (!frame || !frame->IsDocumentOpen() || frame->opening.busy || static_cast<QWidget*>(watched)->window() != frame->MainWindow() ||
            drawing)
            return false;
        // The paint runs to its end first.
        drawing = true;
        QMetaObject::invokeMethod(
            this,
            [frame] {
                // The example company's own and the added.
                if (frame->GetBooks().importedVouchers.GetCount() < vouchers) {
                    std::cerr << "The closing holds " << frame->GetBooks().importedVouchers.GetCount() << " vouchers\n";
                    std::_Exit(1);
                }
                PrintTimedChildResult(0);
                std::_Exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool drawing = false;
};

int OpenFromCommandLine(int& argc, char** argv)
{
    QApplication application(argc, argv);
    // In the spring after the year of the books, as the user closes it.
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    // The program's own progress windows are shown; a box ends the run as failed, with its text, as the user would have to answer
    // it: the opening of a closing that the program saved shows none.
    CommandUser user(QStringLiteral("\x01"), QStringLiteral("unused"));
    SetUpUserInterfaceFor(user);
    StartPageDrawn drawn;
    application.installEventFilter(&drawn);
    // No window of the program's is expected on the way: one that comes is closed, and named if the page is never drawn.
    ModalScript script({});
    CVallkorApp program({qEnvironmentVariable(closingVariable)});
    if (!program.InitInstance())
        return 1;
    QTimer::singleShot(ChildPatience(), [&] {
        QStringList windows;
        for (const int window : script.shown)
            windows << QString::number(window);
        std::cerr << "The closing did not open: " << (windows.join(' ') + ": " + user.Texts().join(" | ")).toStdString() << '\n';
        std::_Exit(1);
    });
    QApplication::exec();
    return 1;
}

const ChildProcess child("open", OpenFromCommandLine);

// The user's save: once the main window is drawn with the closing's start page, the closing is changed and the program quit as the
// menu's "Avsluta" quits it. The moment of the quit goes to the output on the clock that the benchmark's process shares, so that it
// can time the rest of the wait, to the process's end.
void ChangeAndTellTheMoment(FrameServices& frame)
{
    frame.GetBooks().closing.SetModified();
    std::cout << std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()
              << std::endl;
}

int QuitWithSave(int& argc, char** argv)
{
    QApplication application(argc, argv);
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    // A box on the way, at the opening or the quit, ends the run as failed: the user would have to answer it.
    CommandUser user(QStringLiteral("\x01"), QStringLiteral("unused"));
    SetUpUserInterfaceFor(user);
    ClickWhenOpen quit(user, Cmd::Exit, ChangeAndTellTheMoment);
    application.installEventFilter(&quit);
    ModalScript script({});
    {
        CVallkorApp program({qEnvironmentVariable(closingVariable)});
        if (!program.InitInstance())
            return 1;
        QTimer::singleShot(ChildPatience(), [&] {
            std::cerr << "The program did not quit: " << user.Texts().join(" | ").toStdString() << '\n';
            std::_Exit(1);
        });
        QApplication::exec();
    }
    if (!quit.Clicked())
        return 1;
    std::cout << program_command::StatusKilobytes("VmHWM") << std::endl;
    return 0;
}

const ChildProcess quitChild("quit", QuitWithSave);

// Timed from the quit to the end of the child's process, on the clock that the two share.
void SaveAsTheUserQuits(benchmark::State& state)
{
    static const QString unused = PrepareProgramOnClosing(Closing(), QStringLiteral("unused"));
    const QString dataFile = qEnvironmentVariable(closingVariable) + QStringLiteral("/bin/BlkData.bin");
    for (auto _ : state) {
        const QDateTime before = QFileInfo(dataFile).lastModified();
        const QList<QByteArray> fields = RunChildProcess("quit").simplified().split(' ');
        const auto ended = std::chrono::steady_clock::now();
        bool timed = false, measured = false;
        const long long quit = fields.size() == 2 ? fields[0].toLongLong(&timed) : 0;
        const long peak = fields.size() == 2 ? fields[1].toLong(&measured) : 0;
        if (!timed || !measured)
            return state.SkipWithError("The program did not quit");
        if (QFileInfo(dataFile).lastModified() == before)
            return state.SkipWithError("The program quit without saving the closing");
        const auto waited = ended.time_since_epoch() - std::chrono::nanoseconds(quit);
        state.SetIterationTime(std::chrono::duration<double>(waited).count());
        ReportPeakMemory(peak);
    }
    if (ReportedPeakMemory() > mostKilobytes)
        ExceedsMemory("The closing took too much memory", ReportedPeakMemory());
}

void ReopenFromCommandLine(benchmark::State& state)
{
    // As the user leaves it: saved as the program saves it, the file of the embedded appendices with it, and closed. This process
    // holds its own open, so the program opens a copy of the company's folder.
    static const QString unused = PrepareProgramOnClosing(Closing(), QStringLiteral("unused"));
    for (auto _ : state) {
        const QList<QByteArray> fields = RunChildProcess("open").trimmed().split(' ');
        if (fields.size() != 2)
            return state.SkipWithError("The program did not draw the closing's start page");
        ReportPeakMemory(fields[1].toLong());
    }
    if (ReportedPeakMemory() > mostKilobytes)
        ExceedsMemory("The closing took too much memory", ReportedPeakMemory());
}

const Ratio save("save", 2, SaveAsTheUserQuits, SumWithMawkByHand, Ratio::usualCountedRounds, Ratio::Timing::Manual);
const Ratio reopen("reopen", 2, ReopenFromCommandLine, SumWithMawk);
const Ratio saveGrowth("save-growth", 1.5, Save<vouchers, Memory::Unchecked>, Save<vouchers / parts, Memory::Unchecked>);
const Ratio reopenGrowth("reopen-growth", 1.5, Reopen<vouchers, Memory::Unchecked>, Reopen<vouchers / parts, Memory::Unchecked>);

} // namespace
