// The print centre's run of everything that the example company's closing with a million voucher rows holds, to one PDF file,
// against cairo alone writing the same pages' texts. The closing check and the annual report are not in it: the one is queued by the
// print centre's window, and the example closing has no report. Fails when the file lacks a page of the voucher list or the ledger,
// or when the process has needed more than 400 MB. A second ratio, `print-growth`, sets the same run against a hundred runs of everything
// on the example closing with a hundredth of the vouchers, 10,000 rows. A repetition of either takes a minute and more, so both take
// three counted rounds rather than nine.

#include "Ratio.h"

#include "Util/Platform/Desktop.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/actions/ResAtgardsPrint.h"
#include "closing/ui/transactions/VerifikationsLista.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "support/ScriptedUser.h"

#include <QFile>
#include <QTemporaryDir>
#include <cairo-pdf.h>

#include <iostream>

namespace {

constexpr int vouchers = 200'000, parts = 100;
constexpr long mostKilobytes = 400'000;
// The voucher list and the ledger each take a line or more for every one of the million rows.
constexpr int fewestPages = 2 * 1'000'000 / 80;

template <int count = vouchers>
ExampleClosing& Closing()
{
    static ExampleClosing* const closing = [] {
        RegisterLedgerForms();
        QueueVoucherPrintouts();
        QueueActionPrintouts();
        auto* data = new ExampleClosing;
        AddCompanyVouchers(data->books, count);
        return data;
    }();
    return *closing;
}

void ChooseEverything(CPrintList& list)
{
    for (CPrintInfoData* record : std::initializer_list<CPrintInfoData*>{
             &list.closingTransactions, &list.voucherList, &list.generalLedger, &list.reports, &list.controlBalanceSheet, &list.appendices,
             &list.generalActions, &list.annualReportActions, &list.mappingTable, &list.accountSummary})
        record->Vald = true;
    using R = CRapportPrintInfoData;
    for (const int option :
         {R::BalanceReport, R::IncomeReport, R::WithAccounts, R::ByFunction, R::ResultAnalysis, R::BalanceTemplate, R::IncomeTemplate})
        list.reports[option] = 1;
    using B = CBilagePrintInfoData;
    for (const int option : {B::Appendices, B::Index, B::IndexWithSubAppendices, B::WithoutActions, B::WithActions, B::WithStatus})
        list.appendices[option] = 1;
    list.appendices[B::Selection] = B::AllAppendices;
    using M = CKopplingsTabellPrintInfoData;
    for (const int option : {M::ByAccount, M::ByBaseAccount, M::FieldCode1, M::FieldCode2})
        list.mappingTable[option] = 1;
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

bool PrintEverything(const QString& target, ExampleClosing& closing = Closing<>())
{
    CPrintList list;
    ChooseEverything(list);
    // The user chooses the file, and is told that it is made.
    ScriptedUser user;
    user.Pick(target).Answer(u"OK");
    return PrintRun(list, closing).Run(PrintOutput::SavedPdf) == RunOutcome::Done;
}

// The texts of the pages that the run prints, as lines, a form feed after each page.
const QString& PageTexts()
{
    static const QString path = [] {
        const QString pdf = Folder().filePath("everything.pdf"), texts = Folder().filePath("everything.txt");
        if (!PrintEverything(pdf) ||
            !RunAndWait(GetRegisteredProgramPath(u"pdftotext"), {"-layout", "-enc", "UTF-8", pdf, texts}, std::chrono::minutes(5))
                 .Succeeded())
            std::abort();
        std::cerr << "print: " << PageCount(pdf) << " pages\n";
        return texts;
    }();
    return path;
}

// The growth ratio holds a second closing, which the peak of the process would then count too: only `print` checks the memory.
enum class Memory { Checked, Unchecked };

template <Memory memory = Memory::Checked>
void PrintEverythingToPdf(benchmark::State& state)
{
    PageTexts();
    const QString target = Folder().filePath("run.pdf");
    for (auto _ : state) {
        if (!PrintEverything(target))
            return state.SkipWithError("The print run failed");
    }
    if (PageCount(target) < fewestPages)
        return state.SkipWithError("Pages are missing");
    if (memory == Memory::Checked)
        CheckPeakMemory(state, mostKilobytes, "The print run took too much memory");
}

void WriteWithBareCairo(benchmark::State& state)
{
    const QString texts = PageTexts(), target = Folder().filePath("bare.pdf");
    constexpr double fontPoints = 8, lineHeight = 9.6;
    for (auto _ : state) {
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
    }
}

// A hundred runs of everything on a closing of a hundredth of the rows.
void PrintEverythingOfHundredths(benchmark::State& state)
{
    ExampleClosing& closing = Closing<vouchers / parts>();
    const QString target = Folder().filePath("part.pdf");
    for (auto _ : state) {
        for (int time = 0; time < parts; ++time) {
            if (!PrintEverything(target, closing))
                return state.SkipWithError("The print run failed");
        }
    }
}

constexpr int countedRounds = 3;
const Ratio ratio("print", 2.5, PrintEverythingToPdf<>, WriteWithBareCairo, countedRounds);
const Ratio growth("print-growth", 1.5, PrintEverythingToPdf<Memory::Unchecked>, PrintEverythingOfHundredths, countedRounds);

} // namespace
