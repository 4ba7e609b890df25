// Makes the annual report that accepting every proposal gives for the balances of a SIE file, and saves it as PDF or RTF.
// The company is a limited company with an invented board. See docs/report-templates.md.

#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/Books.h"
#include "exchange/sie/ImportSIEKonto.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/control/StatementLink.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/print/RepVisitorPrint.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <iostream>

namespace {

// Tells what the program would have shown, and cancels every question.
class ConsolePrompter : public Prompter {
public:
    // Goes to stderr and returns at once, so the run does not wait for a user.
    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        std::cerr << request.text.toStdString() << "\n";
        return {request.CancelAnswer()};
    }
};

void AddPerson(Books& books, const QString& firstName, const QString& lastName, BoardRole role)
{
    CStyrelseKontakt person;
    person.firstName = firstName;
    person.lastName = lastName;
    person.role = role;
    // Comes after the role is set, as the call names the role as what has changed.
    person.AdjustSigning(CStyrelseKontakt::Changed::Role);
    books.company.Board.Add(person);
}

// Sets no organisation number: ImportBalances takes that from the SIE file.
void DescribeCompany(Books& books, const QCommandLineParser& options)
{
    books.company.FtgNamn = books.company.PrintedName = options.value("name");
    books.company.KundTyp = options.isSet("partnership") ? CompanyType::Partnership : CompanyType::LimitedCompany;
    books.company.Ort = books.company.StyrelseOrt = u"Uppsala";
    // The fields are addressed by their Swedish names, so these strings are keys and not labels to
    // translate; "fg år" is the previous year.
    const std::pair<QString, QString> employees[] = {
        {"Antal kvinnor", "2"}, {"Antal män", "4"}, {"Antal kvinnor fg år", "2"}, {"Antal män fg år", "3"}};
    for (const auto& [field, count] : employees)
        books.closing.SetCompanyFieldByName(field, count);
    AddPerson(books, "Karin", "Björk", BoardRole::Chairman);
    AddPerson(books, "Erik", "Ängström", BoardRole::Member);
    AddPerson(books, "Sara", "Lind", BoardRole::Member);
    // An auditor takes two steps: the flag on the closing, and a person on the same list as the
    // board.
    if (options.isSet("auditor")) {
        books.closing.hasAuditor = 1;
        AddPerson(books, "Nils", "Granqvist", BoardRole::AuthorisedAuditor);
    }
}

// Must run before ImportBalances, which hands the address of chartVersion to the SIE reader, and
// before the check for an English report, which takes the closing as set up here.
void DescribeClosing(CBaseBokfData& closing, const QCommandLineParser& options)
{
    const QString rules = options.value("rules").toUpper();
    closing.isOpen = true;
    closing.closingKind = ClosingKind::Annual;
    closing.chartVersion = ChartType::EuBas;
    // K3 and K2 are matched in upper or lower case; everything else, such as 0, gives
    // K2AnnualAccounts and with it the Bookkeeping Act as legal basis.
    closing.framework = rules == u"K3" ? RuleSet::K3 : rules == u"K2" ? RuleSet::K2 : RuleSet::K2AnnualAccounts;
    closing.legalBasis = closing.framework == RuleSet::K2AnnualAccounts ? LegalBasis::BookkeepingAct : LegalBasis::AnnualReportAct;
    closing.functionRows = DefaultFunctionRows();
    closing.amountUnit = closing.overviewUnit = ParseAmountUnit(options.value("unit"));
    closing.annualReportInEnglish = int(options.isSet("english"));
    closing.largerCompany = int(options.isSet("larger"));
    // With K2AnnualAccounts, --digital is passed over without a message.
    if (options.isSet("digital") && closing.framework != RuleSet::K2AnnualAccounts) {
        closing.SetDigitalClosing(true);
        closing.digitalSubmission = true;
    }
    const int year = options.value("year").toInt();
    // Index 0 is the year of the closing and index 1 the one before: given 2025, years[0] covers
    // 2025 and years[1] covers 2024, both as full calendar years.
    for (int back = 0; back < 2; ++back) { // a SIE file has two years
        closing.years[back].start = CPDate(year - back, 1, 1);
        closing.years[back].periodEnd = CPDate(year - back, 12, 31);
        closing.years[back].end = CPDate(year - back, 12, 31);
    }
}

// Reads the file, proposes accounts for what was read and applies the result to the chart, in that
// order. False comes from a failed read or from ApplyToChart.
bool ImportBalances(Books& books, CKopplingsTabell& mapping, const QString& path)
{
    CImportSIEKonto source(books, mapping);
    if (!source.ReadSieFile(path, &books.closing.chartVersion, PreviousYearValues::Import))
        return false;
    books.company.OrgNr = source.GetOrgNumber();
    source.ProposeBaseAccounts(ProposeFor::All);
    return source.ApplyToChart();
}

bool TickEverything(CReportCtrl& report)
{
    CArSTree documents(report, CArSTree::Ticks::Existing);
    // The rows and their number are fetched anew on each turn, so rows that a tick adds or checks
    // on the way are taken as they then stand.
    for (int row = 0; row < documents.GetRows().size(); ++row)
        if (!documents.GetRows()[row].checked)
            documents.SetChecked(row, true);
    return documents.CreateMarkedDocuments();
}

// A path that ends in .rtf is exported straight from the printout; every other path goes through a
// print job and becomes a PDF.
bool Save(CRepVisitorPrint& printout, const CBaseBokfData& closing, const QString& path)
{
    if (path.endsWith(u".rtf"))
        return printout.ExportRtf(path, closing.GetCompanyName(), closing.GetOrgNumber()) == CPrintDataRTF::RtfResult::Written;
    CPrintHandler job;
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    // Printing comes before saving, and && leaves out the saving if it fails.
    return job.Print() && job.SaveAsPdf(path);
}

bool MakeReport(const QCommandLineParser& options, const QString& siePath, const QString& outputPath)
{
    // Declared first and so destroyed last, since the objects below are built on it.
    Books books;
    DescribeCompany(books, options);
    DescribeClosing(books.closing, options);
    // The digital K3 template is written in Swedish alone, and the program offers no English report of it: printed in English, its
    // pages would have no labels.
    if (options.isSet("english") && !IsEnglishAnnualReportAvailable(books.closing)) {
        std::cerr << "A digital K3 report has no English version.\n";
        return false;
    }
    CKopplingsTabell mapping(books);
    books.baseChart = &mapping;
    Statements statements(books);
    CReportCtrl report(books);
    // Has a name though nothing refers to it, as a temporary would be destroyed at the end of this
    // statement, before the report is opened.
    const StatementLink link(report, statements);
    // The steps run in this order: balances, templates, opening the report, its default documents,
    // and last the ticks of --all. The first that fails stops the rest, and main tells that no
    // report was written.
    if (!ImportBalances(books, mapping, siePath) || !statements.LoadBrRrTemplates(TemplateSource::Standard) || !report.Open() ||
        !CreateDefaultReport(report) || (options.isSet("all") && !TickEverything(report)))
        return false;
    CRepVisitorPrint printout(report, statements);
    // DescribeClosing has told the closing of --english; the printout has a language of its own
    // that must agree with it.
    printout.language = options.isSet("english") ? Language::English : Language::Swedish;
    return Save(printout, books.closing, outputPath);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addPositionalArgument("sie", "The SIE file.");
    options.addPositionalArgument("output", "A .pdf or .rtf file.");
    // Entries with a value name and a default are read with value(); the others are switches, read
    // with isSet().
    options.addOptions({{"rules", "K2, K3, or 0 for an annual closing.", "rules", "K2"},
                        {"unit", "kr, Tkr, Mkr and so on.", "unit", "kr"},
                        {"year", "The calendar year of the file.", "year", "2025"},
                        {"name", "The company's name.", "name", "Björkängens Cykel AB"},
                        {"english", "Prints in English."},
                        {"auditor", "The company has an auditor."},
                        {"larger", "It is a larger company."},
                        {"partnership", "It is a partnership."},
                        {"all", "Takes every document that the template offers."},
                        {"digital", "On the templates of a report that is submitted digitally."}});
    options.process(application);
    const QStringList files = options.positionalArguments();
    // showHelp() ends the program, so files[0] and files[1] exist below.
    if (files.size() != 2)
        options.showHelp(EXIT_FAILURE);
    // Only its address is handed over, so it must outlive MakeReport.
    ConsolePrompter prompter;
    InstallPrompter(&prompter);
    if (MakeReport(options, QFileInfo(files[0]).absoluteFilePath(), QFileInfo(files[1]).absoluteFilePath()))
        return EXIT_SUCCESS;
    std::cerr << "No report was written.\n";
    return EXIT_FAILURE;
}
