// The print centre's run of everything that the example company's closing with a million voucher rows holds, the closing check and
// the annual report included, as the user prints it: the program started afresh on the closing, and from the click on the print
// centre's command in its main window, with every kind ticked in its window and "Spara PDF" clicked, through the choice of the file
// and the program's own progress windows, until the box that says that the one PDF file is made. Against cairo alone writing the
// same pages' texts. Fails when the file has another number of pages than the same kinds printed one at a time, or when the
// program's process has needed more than 400 MB. A second ratio, `print-growth`, sets the same run in this process, the closing
// opened from its files as the program opens it, against a hundred openings and runs of everything on the example closing with a
// hundredth of the vouchers, 10,000 rows. A repetition of either takes a minute and more, so both take three counted rounds rather
// than nine.

#include "Ratio.h"

#include "Util/PUtil/controls/UserInterface.h"
#include "Util/Platform/Desktop.h"
#include "app/base/CommandIds.h"
#include "app/base/FrameServices.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/main/Registration.h"
#include "app/main/VallkorApp.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/actions/ResAtgardsPrint.h"
#include "closing/ui/checks/CheckCommands.h"
#include "closing/ui/session/SessionCommands.h"
#include "closing/ui/transactions/VerifikationsLista.h"
#include "print/reports/AppendixPrint.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "print/ui/PrintCentralDlg.h"
#include "print/ui/PrintCommands.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/CommandInProgram.h"
#include "support/ScriptedUser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cairo-pdf.h>

#include <iostream>
#include <map>

namespace {

constexpr int vouchers = 200'000, parts = 100;
constexpr long mostKilobytes = 400'000;

// What the run prints, as the user ticks it: every Swedish kind, with every report of the reports and of the mapping table, and every
// appendix.
const std::vector<PrintKind>& Everything()
{
    static const std::vector<PrintKind> kinds = [] {
        std::vector<PrintKind> swedish;
        for (const PrintKindRow& row : PrintKindRows())
            if (!row.english)
                swedish.push_back(row.kind);
        return swedish;
    }();
    return kinds;
}

// The main window's services over the example closing, with every kind of appendix and the printouts that the pages above the print
// centre contribute.
TestFrame& Frame()
{
    static TestFrame* const frame = [] {
        RegisterBlockKinds();
        QueueVoucherPrintouts();
        QueueActionPrintouts();
        auto* made = new TestFrame;
        RegisterPrintCentre(*made);
        RegisterClosingChecks(*made);
        return made;
    }();
    return *frame;
}

// A closing with the vouchers and an annual report of every rubric, saved in its folder.
void AddAndSave(ExampleClosing& closing, int count)
{
    AddCompanyVouchers(closing.books, count);
    CompleteAnnualReport(closing);
    closing.books.closing.SetModified();
    if (!closing.SaveChanges())
        std::abort();
}

struct SavedClosing {
    QString closingFolder, companyFolder;
};

// The closing with the million rows lies in the frame's own folder; the one with a hundredth of them in a folder of its own, which the
// frame opens in its place.
template <int count = vouchers>
const SavedClosing& Saved()
{
    static const SavedClosing saved = [] {
        if constexpr (count == vouchers) {
            AddAndSave(Frame().example, count);
            return SavedClosing{Frame().example.ClosingFolder(), Frame().example.CompanyFolder()};
        } else {
            // Kept for its folder, and closed, so that the frame can open it.
            auto* small = new ExampleClosing;
            AddAndSave(*small, count);
            small->ResetData();
            return SavedClosing{small->ClosingFolder(), small->CompanyFolder()};
        }
    }();
    return saved;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

int PageCount(const QString& pdf)
{
    return QString::fromUtf8(RunAndWait(GetRegisteredProgramPath(u"qpdf"), {"--show-npages", pdf}, std::chrono::minutes(1)).output)
        .trimmed()
        .toInt();
}

// Every report of the reports and of the mapping table, and every appendix with the index, as the user ticks them on the pages of the
// print centre: of "utan åtgärder" and "med åtgärder", which the page lets the user tick only one of, the one that prints more.
void TickEveryOption(CPrintList& list)
{
    using R = CRapportPrintInfoData;
    for (const int option :
         {R::BalanceReport, R::IncomeReport, R::WithAccounts, R::ByFunction, R::ResultAnalysis, R::BalanceTemplate, R::IncomeTemplate})
        list.reports[option] = 1;
    using B = CBilagePrintInfoData;
    for (const int option : {B::Appendices, B::Index, B::IndexWithSubAppendices, B::WithActions, B::WithStatus})
        list.appendices[option] = 1;
    list.appendices[B::Selection] = B::AllAppendices;
    using M = CKopplingsTabellPrintInfoData;
    for (const int option : {M::ByAccount, M::ByBaseAccount, M::FieldCode1, M::FieldCode2})
        list.mappingTable[option] = 1;
}

// Opens the closing from its files as the user does, and prints the kinds to the file, as the print centre's window sets the run
// up: every document of the annual report marked.
RunOutcome OpenAndPrint(const SavedClosing& saved, const QString& target, std::span<const PrintKind> kinds)
{
    CBokfData& data = Frame().example;
    if (!OpenClosingFolder(saved.closingFolder, saved.companyFolder, data.books.startData.Signatur) || !data.GetReport().GetDataDoc())
        return RunOutcome::Failed;
    std::vector<DocumentChoice> documents;
    for (const CReportRub& document : data.GetReport().GetDataDoc()->Rubrics())
        documents.push_back({&document, true});
    CBlkSel appendices;
    appendices.Build(data.appendixTree, true);
    CPrintList list;
    list.appendices.selection = &appendices;
    list.annualReport.documentSelection = &documents;
    for (const PrintKindRow& row : PrintKindRows())
        list.Get(row.kind).Vald = std::ranges::find(kinds, row.kind) != kinds.end();
    TickEveryOption(list);
    // The user chooses the file, and is told that it is made.
    ScriptedUser user;
    user.Pick(target).Answer(u"OK");
    return PrintRun(list, data).Run(PrintOutput::SavedPdf);
}

// The pages of each kind printed alone in this process (the example closing has no closing transactions, which print nothing).
const std::map<PrintKind, int>& PagesOfEachKind()
{
    static const std::map<PrintKind, int> pages = [] {
        std::map<PrintKind, int> counts;
        for (const PrintKind kind : Everything()) {
            const QString pdf = Folder().filePath("kind.pdf");
            QFile::remove(pdf);
            const PrintKind alone[] = {kind};
            const RunOutcome outcome = OpenAndPrint(Saved(), pdf, alone);
            if (outcome != RunOutcome::Done && outcome != RunOutcome::NothingToPrint)
                std::abort();
            const int count = outcome == RunOutcome::Done ? PageCount(pdf) : 0;
            std::cerr << "print: " << GetPrintKindRow(kind).title.toString().toStdString() << " " << count << " pages\n";
            counts[kind] = count;
        }
        return counts;
    }();
    return pages;
}

// The pages that the run in this process must print: those of each kind printed alone.
int ExpectedPages()
{
    int sum = 0;
    for (const auto& [kind, count] : PagesOfEachKind())
        sum += count;
    return sum;
}

// The one kind that the program's run is to print, where the environment names it; else every kind.
constexpr auto kindVariable = "VALLKOR_BENCH_PRINT_KIND";

// In the print centre's window: every kind ticked as the user's click ticks it, every option of their pages, and "Spara PDF".
bool PrintEverythingFromTheCentre(QWidget& window)
{
    auto* centre = dynamic_cast<CPrintCentralDlg*>(&window);
    if (!centre)
        return false;
    if (qEnvironmentVariableIsSet(kindVariable))
        centre->SetKindChecked(PrintKind(qEnvironmentVariableIntValue(kindVariable)), true);
    else
        for (const PrintKind kind : Everything())
            centre->SetKindChecked(kind, true);
    TickEveryOption(centre->GetPrintList());
    for (int tab = 0; tab < centre->GetTabCount(); ++tab)
        centre->GetTab(tab).Refresh();
    centre->OnPrintListChanged();
    QTimer::singleShot(0, centre, [centre] { centre->OnCommand(CPrintCentralDlg::SavePdf); });
    return true;
}

// A run takes a minute and more.
constexpr std::chrono::seconds patience = std::chrono::minutes(8);

int PrintFromTheMenu(int& argc, char** argv)
{
    return RunCommandInProgram(argc, argv, Cmd::PrintCentre, QStringLiteral("är skapad."), PrintEverythingFromTheCentre, patience);
}

const ChildProcess child("print", PrintFromTheMenu);

// The file that the program's run writes, the closing's copy made for it once.
const QString& ProgramTarget()
{
    static const QString target = [] {
        Saved();
        return PrepareProgramOnClosing(Frame().example, QStringLiteral("run.pdf"));
    }();
    return target;
}

// The pages that the program's run must print: those of each kind that prints anything, printed alone in the program.
int ProgramPages()
{
    static const int pages = [] {
        int sum = 0;
        for (const auto& [kind, alone] : PagesOfEachKind()) {
            if (alone == 0)
                continue;
            qputenv(kindVariable, QByteArray::number(int(kind)));
            const bool printed = !RunChildProcess("print", patience).isEmpty();
            qunsetenv(kindVariable);
            if (!printed)
                std::abort();
            const int count = PageCount(ProgramTarget());
            std::cerr << "print: " << GetPrintKindRow(kind).title.toString().toStdString() << " " << count << " pages in the program, "
                      << alone << " in this process\n";
            sum += count;
        }
        return sum;
    }();
    return pages;
}

// The texts of the pages that the program's run prints, as lines, a form feed after each page.
const QString& ProgramPageTexts()
{
    static const QString path = [] {
        const QString& pdf = ProgramTarget();
        const QString texts = Folder().filePath("program.txt");
        if (RunChildProcess("print", patience).isEmpty() ||
            !RunAndWait(GetRegisteredProgramPath(u"pdftotext"), {"-layout", "-enc", "UTF-8", pdf, texts}, std::chrono::minutes(5))
                 .Succeeded())
            std::abort();
        std::cerr << "print: " << PageCount(pdf) << " pages of everything in the program, " << ProgramPages()
                  << " of the kinds one at a time\n";
        return texts;
    }();
    return path;
}

void PrintEverythingInTheProgram(benchmark::State& state)
{
    ProgramPageTexts();
    for (auto _ : state)
        if (!RunTimedCommand(state, "print", "The print run did not end with its box", patience))
            return;
    if (PageCount(ProgramTarget()) != ProgramPages())
        return state.SkipWithError("The file has another number of pages than the kinds printed one at a time");
    if (ReportedPeakMemory() > mostKilobytes)
        ExceedsMemory("The print run took too much memory", ReportedPeakMemory());
}

// The same run in this process, the closing opened as the program opens it, for the growth ratio.
void PrintEverythingToPdf(benchmark::State& state)
{
    const QString target = Folder().filePath("run.pdf");
    for (auto _ : state) {
        if (OpenAndPrint(Saved(), target, Everything()) != RunOutcome::Done)
            return state.SkipWithError("The print run failed");
    }
    if (PageCount(target) != ExpectedPages())
        return state.SkipWithError("The file has another number of pages than the kinds printed one at a time");
}

void WriteWithBareCairo(benchmark::State& state)
{
    const QString texts = ProgramPageTexts(), target = Folder().filePath("bare.pdf");
    constexpr double fontPoints = 8, lineHeight = 9.6;
    for (auto _ : state) {
        // Timed by hand, as the program's run is.
        QElapsedTimer clock;
        clock.start();
        QFile file(texts);
        if (!file.open(QIODevice::ReadOnly))
            return state.SkipWithError("The texts cannot be read");
        cairo_surface_t* surface = cairo_pdf_surface_create(QFile::encodeName(target).constData(), 595, 842);
        cairo_t* context = cairo_create(surface);
        cairo_select_font_face(context, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(context, fontPoints);
        int line = 0;
        while (!file.atEnd()) {
            QByteArray text = file.readLine();
            for (qsizetype feed = text.indexOf('\f'); feed >= 0; feed = text.indexOf('\f')) {
                cairo_show_page(context);
                line = 0;
                text.remove(0, feed + 1);
            }
            if (text.trimmed().isEmpty())
                continue;
            cairo_move_to(context, 40, 40 + line++ * lineHeight);
            cairo_show_text(context, text.trimmed().constData());
        }
        cairo_destroy(context);
        cairo_surface_destroy(surface);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

// A hundred openings and runs of everything on a closing of a hundredth of the rows.
void PrintEverythingOfHundredths(benchmark::State& state)
{
    const SavedClosing& small = Saved<vouchers / parts>();
    const QString target = Folder().filePath("part.pdf");
    for (auto _ : state) {
        for (int time = 0; time < parts; ++time) {
            if (OpenAndPrint(small, target, Everything()) != RunOutcome::Done)
                return state.SkipWithError("The print run failed");
        }
    }
}

constexpr int countedRounds = 3;
const Ratio ratio("print", 2.5, PrintEverythingInTheProgram, WriteWithBareCairo, countedRounds, Ratio::Timing::Manual);
// The growth ratio holds a second closing, which the process's peak would then count too: it checks no memory.
const Ratio growth("print-growth", 1.5, PrintEverythingToPdf, PrintEverythingOfHundredths, countedRounds);

} // namespace
