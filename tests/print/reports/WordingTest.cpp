// The terms that the law, BAS, the taxonomies and the tax forms fix are spelled as they spell them: in the shipped templates, charts
// and field codes, and in everything that the example prints.

#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "exchange/sie/fixtures/ImportedExample.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "print/reports/fixtures/DocumentChoices.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/statements/Statements.h"
#include "report/statements/fixtures/TestStatements.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The program's own word where the fixed term has "bokslut".
const QRegularExpression ownWordInFixedTerm(u"vallkorsdisp|årsvallkor|arvode för vallkor"_s, QRegularExpression::CaseInsensitiveOption);

// Reads one shipped file whole and decodes it by its extension. The function returns a value, so
// it cannot use ASSERT; a file that will not open is recorded as a failure with its path, and the
// caller goes on with an empty text, in which no pattern matches.
QString ShippedText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    const QByteArray bytes = file.readAll();
    // Templates and compiled appendix forms hold Windows-1252.
    return path.endsWith(u".mal") || path.endsWith(u".bin") ? DecodeText(bytes) : QString::fromUtf8(bytes);
}

} // namespace

TEST(FixedTerms, AreSpelledAsTheLawAndBasSpellThemInTheShippedTemplatesFormsChartsAndFieldCodes)
{
    // Counts the files read, because a loop over empty or misplaced folders would pass without
    // having looked at anything.
    int files = 0;
    for (const QString& folder : {u"mall"_s, u"charts"_s, u"forms"_s}) {
        // Without the Subdirectories flag the iterator stays in the folder itself; files in
        // folders below it are not checked.
        QDirIterator found(ShippedDataPath(folder), QDir::Files);
        while (found.hasNext()) {
            const QString path = found.next();
            const QString text = ShippedText(path);
            const QRegularExpressionMatch match = ownWordInFixedTerm.match(text);
            // The excerpt in the message starts 40 characters before the match and is 80 long. For
            // a match at offset 25 the start would be -15, which max() lifts to 0.
            EXPECT_FALSE(match.hasMatch()) << path.toStdString() << ": "
                                           << text.mid(std::max<qsizetype>(0, match.capturedStart() - 40), 80).toStdString();
            ++files;
        }
    }
    // A floor rather than an exact number, so that adding or removing a template does not break
    // the test.
    EXPECT_GT(files, 10);
    // The corrected terms are there.
    const QString chart = ShippedText(ShippedDataPath(u"charts/BaseChart.tsv"));
    // The tab ties the name to its account number in the column beside it, so the term has to
    // stand on the right account and not just somewhere in the chart.
    for (const char* term : {"2991\tBeräknat arvode för bokslut", "8890\tÖvriga bokslutsdispositioner"})
        EXPECT_TRUE(chart.contains(QString::fromUtf8(term))) << term;
    EXPECT_TRUE(ShippedText(ShippedDataPath(u"charts/FieldCodes.tsv")).contains(u"7427\t3.17\t+ Bokslutsdispositioner"));
}

namespace {

// One case of ExamplePrintouts. It is filled by position in the table below, so the order of the
// fields matters; the last two have the values of a limited company's annual report and are left
// out where they fit.
struct Printed {
    RuleSet rules;
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    CompanyType company = CompanyType::LimitedCompany;
    const char* title = "Årsredovisning"; // of the report's front page
};

// The example's closing of the parameter's company type and rule set, with its statements, ready to print.
template <class Param>
class PrintedExample : public testing::TestWithParam<Param> {
protected:
    // Puts the parameter's company type and rule set into the books before anything reads them.
    // The derived fixtures add the print list's choices in the test bodies.
    PrintedExample()
    {
        // The base class depends on Param, so an unqualified GetParam() would not be found; this->
        // delays the lookup until the template is instantiated.
        const Param& param = this->GetParam();
        books.closing.closingFolder = folder.Path(u"Bolag/2025/");
        books.company.KundTyp = param.company;
        books.closing.framework = param.rules;
        // The legal basis follows the rule set alone. A sole trader under K2 therefore gets
        // AnnualReportAct here, and ReportWords still expects that report to speak of the
        // bookkeeping law, so the company type has to count too.
        books.closing.legalBasis = param.rules == RuleSet::K2AnnualAccounts ? LegalBasis::BookkeepingAct : LegalBasis::AnnualReportAct;
        // Comes last, so that the statements load over a closing whose company type, rule set and
        // legal basis are already set.
        LoadStandardStatements(statements);
    }

    // Declared before statements, whose initialiser binds to it; members are constructed in the
    // order of declaration.
    ImportedExample books;
    FakePrintHost host;
    TempFolder folder;
    Statements statements{books};
    CPrintList list;
};

class ExamplePrintouts : public PrintedExample<Printed> {};

} // namespace

TEST_P(ExamplePrintouts, SpellTheAppropriationsAsTheLawDoes)
{
    CReportCtrl report(books);
    // The order is fixed: the report needs its template data before the standard documents are
    // created in it, and the selection below is made from those documents.
    ASSERT_TRUE(report.LoadTemplateWithNewData());
    ASSERT_TRUE(CreateDefaultReport(report));
    std::vector<DocumentChoice> documents = EveryDocumentChosen(report);
    // The list keeps a pointer to this local vector, so the vector must live until the run is
    // over.
    list.annualReport.documentSelection = &documents;
    // Ticks the kinds. What is printed within a kind is set by its own options, apart from the
    // tick.
    for (const PrintKind kind : {PrintKind::MappingTable, PrintKind::Reports, PrintKind::AnnualReport})
        list.Get(kind).Vald = true;
    ChooseEveryReportAndMapping(list);
    const QString target = folder.Path(u"Allt.pdf"_s);
    // The answers are queued before the run, which asks for the target file and then shows a
    // message to be answered with OK.
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, books, &statements);
    run.annualReport = &report;
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);

    // The text is read back from the finished PDF file, so the checks cover what reaches the
    // reader, whichever template, chart or piece of code it came from.
    const QString text = PdfPageTexts(target).join(u'\n');
    const QRegularExpressionMatch match = ownWordInFixedTerm.match(text);
    // An excerpt as in the test of the shipped files, here 120 characters from 60 before the
    // match.
    EXPECT_FALSE(match.hasMatch()) << text.mid(std::max<qsizetype>(0, match.capturedStart() - 60), 120).toStdString();
    // The example's periodisation fund and excess depreciation are appropriations.
    for (const char* term :
         {GetParam().title, "Bokslutsdispositioner", "Summa bokslutsdispositioner", "Resultat före bokslutsdisp och skatt"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(term), Qt::CaseInsensitive)) << term;
}

// With an empty prefix the tests are named after the fixture, the test and the case, as in
// SpellTheAppropriationsAsTheLawDoes/K2. The sole trader's case replaces the title, as its front
// page says "Årsbokslut" where the others say "Årsredovisning".
INSTANTIATE_TEST_SUITE_P(, ExamplePrintouts,
                         testing::Values(Printed{RuleSet::K2, "K2"}, Printed{RuleSet::K3, "K3"},
                                         Printed{RuleSet::K2AnnualAccounts, "SoleTrader", CompanyType::SoleTrader, "Årsbokslut"}),
                         [](const testing::TestParamInfo<Printed>& info) { return info.param.name; });

namespace {

// One case of ReportWords: what goes into the closing, and which of three kinds of report the
// print must call itself.
struct Worded {
    RuleSet rules;
    const char* name;
    CompanyType company;
    // Stated by hand, since neither company type nor rule set decides it alone: a partnership
    // under K2 makes an annual report, one under K2AnnualAccounts an årsbokslut, and a sole trader
    // an årsbokslut in every case of the table.
    bool annualAccounts; // else an annual report
    bool interim = false;
};

// A fixture of its own, because the base is a template on the parameter's type and each table of
// cases is bound to one fixture name.
class ReportWords : public PrintedExample<Worded> {};

} // namespace

// An årsbokslut, which sole traders make under every rule set and partnerships may, speaks of itself as one, under the bookkeeping
// law, and prints both sides of its balance sheet; an interim report states its rules and its dating as its own; an annual report
// never takes the others' words.
TEST_P(ReportWords, SpeakOfTheReportAsWhatItIs)
{
    const bool interim = GetParam().interim;
    // Set before the report is created below, so that the standard documents are those of an
    // interim report.
    if (interim)
        books.closing.reportKind = ReportKind::InterimReport;
    CReportCtrl report(books);
    ASSERT_TRUE(report.LoadTemplateWithNewData());
    ASSERT_TRUE(CreateDefaultReport(report));
    std::vector<DocumentChoice> documents = EveryDocumentChosen(report);
    // As in the test above, the list points to the local vector, which has to outlive the run.
    list.annualReport.documentSelection = &documents;
    list.Get(PrintKind::AnnualReport).Vald = true;
    const QString target = folder.Path(u"Rapport.pdf"_s);
    User().Pick(target).Answer(u"OK");
    PrintRun run(list, books, &statements);
    run.annualReport = &report;
    ASSERT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
    // simplified() turns each run of spaces and line breaks into one space. A sentence that wraps
    // in the PDF file, with "enligt" at the end of one line and "bokföringslagen" on the next, is
    // then found as one phrase.
    const QString text = PdfPageTexts(target).join(u' ').simplified();

    // The words fall into three groups, one for each kind of report, and each is compared with a
    // flag, so the test fails both on missing words and on another kind's words. For
    // InterimReportK2 the flags are false and true: the first two groups must be absent and the
    // third present.
    const bool annualAccounts = GetParam().annualAccounts;
    const char* accountsWords[] = {"Årsbokslutet är upprättat enligt bokföringslagen"};
    const char* reportWords[] = {"Årsredovisningen är upprättad enligt årsredovisningslagen", "Årsredovisningens innehåll blev klart"};
    const char* interimWords[] = {"Delårsrapporten är upprättad enligt årsredovisningslagen", "Delårsrapportens innehåll blev klart"};
    for (const char* words : accountsWords)
        EXPECT_EQ(text.contains(QString::fromUtf8(words)), annualAccounts) << words;
    // An interim report is not an årsbokslut either, so both flags are needed to single out the
    // annual report.
    for (const char* words : reportWords)
        EXPECT_EQ(text.contains(QString::fromUtf8(words)), !annualAccounts && !interim) << words;
    for (const char* words : interimWords)
        EXPECT_EQ(text.contains(QString::fromUtf8(words)), interim) << words;
    // The interim report counts with the annual report here: its cases also expect the heading.
    EXPECT_EQ(text.contains(u"Förvaltningsberättelse"), !annualAccounts);
    // Wider than the sentence checked above: the word may not occur anywhere in an annual or
    // interim report.
    EXPECT_EQ(text.contains(u"bokföringslagen"), annualAccounts);
    // Expected for the årsbokslut under K2 and K2AnnualAccounts but not under K3, so SoleTraderK3
    // must speak of the bookkeeping law without naming these rules.
    EXPECT_EQ(text.contains(u"BFNAR 2017:3"), annualAccounts && GetParam().rules != RuleSet::K3);
    // Both totals are required in every case, which shows that neither side of the balance sheet
    // has dropped out.
    for (const char* side : {"SUMMA TILLGÅNGAR", "SUMMA EGET KAPITAL OCH SKULDER"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(side))) << side;
}

// Sole traders appear under all three rule sets and always as årsbokslut; partnerships appear once
// as each kind, with the rule set making the difference.
INSTANTIATE_TEST_SUITE_P(, ReportWords,
                         testing::Values(Worded{RuleSet::K2, "LimitedCompanyK2", CompanyType::LimitedCompany, false},
                                         Worded{RuleSet::K3, "LimitedCompanyK3", CompanyType::LimitedCompany, false},
                                         Worded{RuleSet::K2, "PartnershipK2", CompanyType::Partnership, false},
                                         Worded{RuleSet::K2, "InterimReportK2", CompanyType::LimitedCompany, false, true},
                                         Worded{RuleSet::K3, "InterimReportK3", CompanyType::LimitedCompany, false, true},
                                         Worded{RuleSet::K2, "SoleTraderK2", CompanyType::SoleTrader, true},
                                         Worded{RuleSet::K3, "SoleTraderK3", CompanyType::SoleTrader, true},
                                         Worded{RuleSet::K2AnnualAccounts, "SoleTrader", CompanyType::SoleTrader, true},
                                         Worded{RuleSet::K2AnnualAccounts, "Partnership", CompanyType::Partnership, true}),
                         [](const testing::TestParamInfo<Worded>& info) { return info.param.name; });
