// A closing of many forms opened as the user opens it: the program started afresh with the closing's folder on its command line,
// until its main window is drawn with the closing's start page. The opening must grow with the forms, not with their square: the
// example company's closing with 20,000 cash counts against two of the same on one with 10,000, each in a process of its own. The
// yardstick starts the program and opens the example company twice, so that an opening that grows with the forms stays below 1, and
// one that grows faster goes above it once the growth outweighs a start.

#include "Ratio.h"

#include "Util/PUtil/controls/UserInterface.h"
#include "Util/Platform/Clock.h"
#include "app/base/FrameServices.h"
#include "app/main/VallkorApp.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/CommandInProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <iostream>
#include <map>

namespace {

constexpr int manyForms = 20'000, parts = 2;
// For the openings' growth timed by hand: the child "make" writes the closing of VALLKOR_BENCH_FORMS forms into the folder
// VALLKOR_BENCH_FORMS_FOLDER and prints the folder that "open" is given as the program's closing.
constexpr auto formsVariable = "VALLKOR_BENCH_FORMS", keptVariable = "VALLKOR_BENCH_FORMS_FOLDER";
constexpr long mostKilobytes = 400'000;

// Spread over the cash and bank accounts of the example chart.
constexpr int formAccounts[] = {1910, 1930};

// The example company's closing with the forms, saved as the program saves it, and the folder of its copy that the program opens.
QByteArray ClosingWithForms(int forms)
{
    static std::map<int, QByteArray> folders;
    if (const auto made = folders.find(forms); made != folders.end())
        return made->second;
    RegisterLedgerForms();
    auto* closing = new ExampleClosing;
    for (int form = 0; form < forms; ++form) {
        const int account = formAccounts[form % std::size(formAccounts)];
        CBlkData2& block = closing->AddAppendix(BlockKind::Blk010, account, QStringLiteral("Kassa %1").arg(form + 1));
        if (!block.SetCellText(HeaderCell::Account, QString::number(account), Edit::Modified))
            std::abort();
    }
    PrepareProgramOnClosing(*closing, QStringLiteral("unused"));
    // The copy goes to a folder of its own, as the next closing's copy takes the same place; one that is kept when it is named.
    static const QTemporaryDir copies;
    const QString company = QFileInfo(QDir(qEnvironmentVariable(program_command::closingVariable)).absolutePath()).path();
    const QString kept = qEnvironmentVariable(keptVariable);
    const QString copy = (kept.isEmpty() ? copies.path() : kept) + '/' + QString::number(forms);
    if (!QDir().mkpath(copy) || !QDir().rename(company, copy + '/' + QFileInfo(company).fileName()))
        std::abort();
    return folders[forms] = QFile::encodeName(copy + '/' + QFileInfo(company).fileName() + "/2025/");
}

// Ends the process once the main window is drawn with the closing open and no window over it.
class StartPageDrawn : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || drawing || !watched->isWidgetType() || QApplication::activeModalWidget())
            return false;
        const FrameServices* frame = FrameIfAny();
        if (!frame || !frame->IsDocumentOpen() || frame->opening.busy || static_cast<QWidget*>(watched)->window() != frame->MainWindow())
            return false;
        // The paint runs to its end first.
        drawing = true;
        QMetaObject::invokeMethod(
            this,
            [] {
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
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    // A box on the way ends the run as failed, with its text.
    CommandUser user(QStringLiteral("\x01"), QStringLiteral("unused"));
    SetUpUserInterfaceFor(user);
    StartPageDrawn drawn;
    application.installEventFilter(&drawn);
    CVallkorApp program({qEnvironmentVariable(program_command::closingVariable)});
    if (!program.InitInstance())
        return 1;
    QTimer::singleShot(ChildPatience(), [] {
        std::cerr << "The closing's start page was not drawn\n";
        std::_Exit(1);
    });
    QApplication::exec();
    return 1;
}

const ChildProcess child("open", OpenFromCommandLine);

int MakeClosing(int& argc, char** argv)
{
    QApplication application(argc, argv);
    const int forms = qEnvironmentVariableIntValue(formsVariable);
    if (forms < 1 || qEnvironmentVariable(keptVariable).isEmpty()) {
        std::cerr << formsVariable << " and " << keptVariable << " are needed\n";
        return 1;
    }
    std::cout << ClosingWithForms(forms).constData() << std::endl;
    return 0;
}

const ChildProcess make("make", MakeClosing);

// Opens the closing of the forms `times` times in a repetition, each in a process of its own.
void Open(benchmark::State& state, int forms, int times)
{
    const QByteArray folder = ClosingWithForms(forms);
    for (auto _ : state)
        for (int time = 0; time < times; ++time) {
            qputenv(program_command::closingVariable, folder);
            const QList<QByteArray> fields = RunChildProcess("open").trimmed().split(' ');
            if (fields.size() != 2)
                return state.SkipWithError("The program did not draw the closing's start page");
            ReportPeakMemory(fields[1].toLong());
        }
    if (forms == manyForms && ReportedPeakMemory() > mostKilobytes)
        ExceedsMemory("The closing took too much memory", ReportedPeakMemory());
}

template <int forms>
void OpenForms(benchmark::State& state)
{
    Open(state, forms, 1);
}

template <int forms>
void OpenPartsOfForms(benchmark::State& state)
{
    Open(state, forms / parts, parts);
}

const Ratio ratio("forms-open", 1, OpenForms<manyForms>, OpenPartsOfForms<manyForms>, 5);

} // namespace
