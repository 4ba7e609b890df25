// The shipped annual-report templates: their form, their English, what they propose and what their tables compute.

#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/pdf/PdfConverter.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/Folders.h"
#include "closing/model/CompanyForm.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/control/LinkReferenceExport.h"
#include "report/annual/control/MallTexts.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/control/StatementLink.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/annual/print/ReportPen.h"
#include "report/annual/print/Signatures.h"
#include "report/statements/Statements.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>

#include <span>

using namespace Qt::StringLiterals;

namespace {

// A row of a voucher: the account and its amount in kronor, debit positive.
CTransRad VoucherRow(int account, int amount)
{
    CTransRad made;
    made.account = account;
    made.SetAmount(CNum2(amount));
    return made;
}

struct Variant {
    const char* name;
    RuleSet rules;
    const char* file;
    int year = 2025;
    CompanyType company = CompanyType::LimitedCompany;
    bool digital = false;
};

const Variant k2{"K2", RuleSet::K2, "ardokk2from2016.mal"};
const Variant k3{"K3", RuleSet::K3, "ardokk3.mal"};
const Variant partnership{"Partnership", RuleSet::K2, "ardokk2from2016.mal", 2025, CompanyType::Partnership};
const Variant k3Partnership{"K3Partnership", RuleSet::K3, "ardokk3.mal", 2025, CompanyType::Partnership};
const Variant k3SoleTrader{"K3SoleTrader", RuleSet::K3, "ardokk3.mal", 2025, CompanyType::SoleTrader};
const Variant annualAccounts{"AnnualAccounts", RuleSet::K2AnnualAccounts, "ardokk2from2016.mal"};
const Variant oldK2{"OldK2", RuleSet::K2, "ardokk2.mal", 2015};
const Variant older{"Older", RuleSet(1), "ardokk.mal", 2012};
const Variant digitalK2{"DigitalK2", RuleSet::K2, "ardokk2digital.mal", 2025, CompanyType::LimitedCompany, true};
const Variant nonProfitK2{"NonProfitK2", RuleSet::K2, "ardokk2from2016.mal", 2025, CompanyType::NonProfit};
const Variant nonProfitK3{"NonProfitK3", RuleSet::K3, "ardokk3.mal", 2025, CompanyType::NonProfit};

void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

// Books with the statements and the report template of a variant.
template <class BooksType>
struct Closing {
    explicit Closing(const Variant& variant)
    {
        books.closing.SetDigitalClosing(variant.digital);
        books.closing.framework = variant.rules;
        books.closing.legalBasis = variant.rules == RuleSet::K2AnnualAccounts ? LegalBasis::BookkeepingAct : LegalBasis::AnnualReportAct;
        books.company.KundTyp = variant.company;
        for (const int back : {0, 1})
            books.SetYear(size_t(back), QString("%1-01-01").arg(variant.year - back), QString("%1-12-31").arg(variant.year - back));
        EXPECT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        EXPECT_EQ(GetTemplateFileName(books.closing, variant.rules), variant.file);
        EXPECT_TRUE(report.LoadTemplateWithNewData());
    }

    std::vector<CReportRub*> Rubrics() const { return report.GetTemplateDoc()->GetAllRubrics(); }

    BooksType books;
    Statements statements{books};
    CReportCtrl report{books};
    StatementLink link{report, statements};
};

std::vector<CRepTabell*> TablesOf(const CReportRub& rubric)
{
    std::vector<CRepTabell*> tables;
    for (CReportAlt& alt : rubric.Alternatives())
        for (CRepAltItem& item : alt.Items())
            if (item.IsTable())
                tables.push_back(item.AsTable());
    return tables;
}

// Each as the phrase list would hold it.
QStringList SwedishTextsOf(const CReportRub& rubric)
{
    QStringList texts{rubric.heading.swedish};
    for (CReportAlt& alt : rubric.Alternatives())
        for (CRepAltItem& item : alt.Items())
            if (const CRepText* text = item.AsText())
                texts << text->text.swedish.split("\r\n");
    for (const CRepTabell* table : TablesOf(rubric)) {
        for (const CRepTabellKol& column : table->Columns())
            texts << QString(column.heading.swedish).replace("\r\n", "@NyRad");
        for (const CRepTabellRad& row : table->Rows())
            for (const CRepTabellCell& cell : row.Cells())
                texts << cell.text.swedish;
    }
    return texts;
}

QStringList PlaceholdersIn(const QString& text)
{
    static const QRegularExpression placeholder("#[^#]*#");
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found << match.captured().replace("EnhetKrEng", "EnhetKr");
    return found;
}

class ReportTemplates : public testing::TestWithParam<Variant> {};

TEST_P(ReportTemplates, GiveEveryRubricItsOwnIdAndEveryLeafAnAlternative)
{
    const Closing<TestBooks> closing(GetParam());
    QSet<QString> ids;
    for (const CReportRub* rubric : closing.Rubrics()) {
        SCOPED_TRACE(rubric->name.toStdString());
        EXPECT_TRUE(rubric->docId.startsWith(u'S') && !ids.contains(rubric->docId));
        ids << rubric->docId;
        EXPECT_TRUE(rubric->GetAltCount() > 0 || rubric->GetRubricCount() > 0);
        for (const CReportRub& child : rubric->Rubrics())
            EXPECT_EQ(rubric->FindRubricByName(child.name), &child) << child.name;
        for (const CRepTabell* table : TablesOf(*rubric)) {
            EXPECT_EQ(table->GetTotalWidth(), 100);
            for (const CRepTabellKol& column : table->Columns())
                EXPECT_TRUE(column.kind != CellKind::Amount || column.GetYearsBack());
        }
    }
}

TEST_P(ReportTemplates, HaveAPhraseWithTheSamePlaceholdersForEveryLine)
{
    QHash<QString, QString> phrases;
    for (const QString& line : QString::fromLatin1(ReadTestFile(FindTemplateFile(u"ardoctexts.mal"))).split("\r\n"))
        phrases[line.section(u'\t', 0, 0)] = line.section(u'\t', 1);

    const QRegularExpression formula(R"(^(0?|#[^#]*#( // .*)?|#=?-?B.*)$)");
    const Closing<TestBooks> closing(GetParam());
    for (const CReportRub* rubric : closing.Rubrics())
        for (const QString& text : SwedishTextsOf(*rubric))
            if (!formula.match(text).hasMatch()) {
                EXPECT_FALSE(phrases.value(text).isEmpty()) << text;
                EXPECT_EQ(PlaceholdersIn(phrases.value(text)), PlaceholdersIn(text)) << text;
            }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReportTemplates, testing::Values(k2, k3, partnership, annualAccounts, oldK2, older),
                         testing::PrintToStringParamName());

TEST(ReportProposal, FollowsTheRuleSetTheKindOfCompanyAndTheBalances)
{
    const struct {
        Variant variant;
        QString documents, notes, principles;
    } cases[] = {
        {k2, "S0010 S0040 S1890 S0050 S0300 S0400 S0720 S1000 S2010 S1880", "S0740 S1091 S1410 S1700 S1720", "BFNAR 2016:10"},
        {partnership, "S0010 S0040 S0050 S0300 S0400 S0720 S1000 S2010 S1880", "S0740 S1091 S1410 S1700 S1720", "BFNAR 2016:10"},
        {annualAccounts, "S0011 S0040 S0300 S0400 S0720 S2010 S1880", "S0740 S2018", "bokföringslagen"},
        {oldK2, "S0010 S0040 S1890 S0050 S0300 S0400 S0500 S0720 S1000 S2010 S1880", "S0740 S1091 S1410 S1650 S1700 S1720", "BFNAR 2008:1"},
        {older, "S0010 S0040 S1890 S0050 S0300 S0400 S0500 S0720 S1000 S2010 S1880", "S0740 S1091 S1410 S1650 S1700 S1720",
         "allmänna råd."},
        // The appropriation stands in the management report, and its note is only offered.
        {k3, "S0010 S0040 S1890 S0050 S0300 S0400 S1000 S1880", "S0161 S1280 S1150 S1160 S1410 S1630 S1670 S1700 S1720 S1730",
         "BFNAR 2012:1"},
        // A partnership has neither a general meeting to adopt the report nor a board to propose an appropriation, under K3 as under K2.
        {k3Partnership, "S0010 S0040 S0050 S0300 S0400 S1000 S1880", "S0161 S1280 S1150 S1160 S1410 S1630 S1670 S1700 S1720 S1730",
         "BFNAR 2012:1"},
        // A sole trader's K3 closing is an årsbokslut, which explains no income tax: the owner is taxed on the result.
        {k3SoleTrader, "S0011 S0040 S0300 S0400 S1000 S1880", "S0161 S1410", "bokföringslagen"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.variant.name);
        Closing<ExampleBooks> closing(expected.variant);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        CReportDoc& doc = *closing.report.GetDataDoc();
        QStringList documents, notes;
        for (const CReportRub* rubric : doc.GetAllRubrics()) {
            if (rubric->level == 1)
                documents << rubric->docId;
            if (rubric->isNote)
                notes << rubric->docId;
        }
        EXPECT_EQ(documents.join(u' '), expected.documents);
        ASSERT_EQ(notes.join(u' '), expected.notes);
        EXPECT_TRUE(doc.FindRubricByDocId(notes.first())->GetCurrentAlt()->GetText(0)->text.swedish.contains(expected.principles));
        if (CReportRub* management = doc.FindRubricByDocId(u"S0050")) {
            EXPECT_EQ(management->GetCurrentAlt()->name,
                      expected.variant.company == CompanyType::Partnership ? "Handelsbolag" : "Styrelsen");
        }
        // The signing table is named for those who sign: a partnership has no board, and its partners sign its report.
        if (const CReportRub* signing = doc.FindRubricByDocId(u"S4308")) {
            EXPECT_EQ(signing->GetTitle(CReportRub::Title::Numbered), expected.variant.company == CompanyType::Partnership
                                                                          ? "Bolagsmännens och revisorernas underskrifter"
                                                                          : "Styrelsens och revisorernas underskrifter");
        }
        // The K3 principles explain income taxes, which neither a partnership nor a sole trader pays: the owners are taxed on the result.
        if (expected.variant.rules == RuleSet::K3) {
            EXPECT_EQ(doc.FindRubricByDocId(u"S0168") != nullptr, expected.variant.company == CompanyType::LimitedCompany);
        }
    }
}

// Each kind of report is offered its own front page and the interim report's, and only an annual report the note on the
// appropriation of its result: an interim report is offered neither the front page of an annual report nor that of an årsbokslut.
TEST(ReportProposal, OffersEachKindOfReportItsOwnFrontPage)
{
    // K2 has its appropriation in the management report alone.
    const struct {
        Variant variant;
        ReportKind kind;
        const char* offered;
    } cases[] = {{k2, ReportKind::AnnualReport, "S0010 S0012"},   {k2, ReportKind::AnnualAccounts, "S0011 S0012"},
                 {k2, ReportKind::InterimReport, "S0012"},        {k3, ReportKind::AnnualReport, "S0010 S0012 S3098"},
                 {k3, ReportKind::AnnualAccounts, "S0011 S0012"}, {k3, ReportKind::InterimReport, "S0012"}};
    for (const auto& [variant, kind, offered] : cases) {
        SCOPED_TRACE(testing::Message() << variant.name << " " << int(kind));
        Closing<ExampleBooks> closing(variant);
        closing.books.closing.reportKind = kind;
        const CArSTree documents(closing.report, CArSTree::Ticks::Proposed);
        QStringList found;
        for (const QStringView id : {u"S0010", u"S0011", u"S0012", u"S3098"})
            if (documents.FindRowByDocId(id) >= 0)
                found << id.toString();
        EXPECT_EQ(found.join(u' '), QString::fromLatin1(offered));
    }
}

// A non-profit association or a foundation sends no annual report to the registration office: its report is proposed without the
// certificate of adoption, which the user may still tick, and a limited company's keeps it.
TEST(ReportProposal, ProposesTheCertificateOfAdoptionOnlyWhereTheReportIsFiled)
{
    const struct {
        Variant variant;
        bool proposed;
    } cases[] = {{k2, true}, {k3, true}, {nonProfitK2, false}, {nonProfitK3, false}};
    for (const auto& [variant, proposed] : cases) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        EXPECT_EQ(closing.report.GetDataDoc()->FindRubricByDocId(u"S1890") != nullptr, proposed);
        CArSTree documents(closing.report, CArSTree::Ticks::Existing);
        const int certificate = documents.FindRowByDocId(u"S1890");
        ASSERT_GE(certificate, 0);
        EXPECT_EQ(documents.GetRows()[certificate].checked, proposed);
        if (!proposed) {
            ASSERT_TRUE(documents.SetChecked(certificate, true));
            ASSERT_TRUE(documents.CreateMarkedDocuments());
            EXPECT_TRUE(closing.report.GetDataDoc()->FindRubricByDocId(u"S1890"));
        }
    }
}

// Only a limited company has shares of its own, a board that states its view of a dividend under the companies act, and the duty to
// draw up a control balance sheet that its significant events may tell of: the shipped templates offer the others none of these.
TEST(ReportProposal, OffersOnlyALimitedCompanyItsOwnSharesItsDividendStatementAndItsControlBalanceSheet)
{
    const struct {
        Variant variant;
        QString form;
        bool limitedCompany;
    } cases[] = {
        {k2, "Aktiebolag", true},
        {k3, "", true},
        {k2, "Ekonomisk förening", false},
        {partnership, "Handelsbolag", false},
        {k3Partnership, "Kommanditbolag", false},
        {k3SoleTrader, "", false},
        {nonProfitK2, "Ideell förening", false},
        {nonProfitK3, "Stiftelse", false},
    };
    for (const auto& [variant, form, limitedCompany] : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(variant.name, form).toStdString());
        Closing<ExampleBooks> closing(variant);
        closing.books.company.FtgTyp = form;
        closing.report.DeleteData();
        ASSERT_TRUE(closing.report.LoadTemplateWithNewData());
        const CReportDoc& shipped = *closing.report.GetTemplateDoc();
        EXPECT_EQ(shipped.FindRubricByDocId(u"S0075") != nullptr, limitedCompany) << "Egna aktier";
        EXPECT_EQ(shipped.FindRubricByDocId(u"S0270") != nullptr, limitedCompany) << "Styrelsens yttrande om vinstutdelningen";
        const CReportRub* events = shipped.FindRubricByDocId(u"S0070");
        ASSERT_TRUE(events);
        const auto alternatives = events->Alternatives();
        EXPECT_EQ(std::ranges::any_of(alternatives, [](const CReportAlt& alt) { return alt.IsNamed(u"Kontrollbalansräkning"); }),
                  limitedCompany);
        EXPECT_GE(std::ranges::distance(alternatives), 2);
    }
}

// An årsbokslut under K2 or K3, of a sole trader or a partnership, explains its principles of depreciation and the movements of its
// fixed assets as an annual report does: the example's equipment (1220-1229) gives both.
TEST(ReportProposal, GivesAnArsbokslutUnderK2OrK3ItsPrinciplesAndFixedAssetNotes)
{
    const Variant k2SoleTrader{"K2SoleTrader", RuleSet::K2, "ardokk2from2016.mal", 2025, CompanyType::SoleTrader};
    const struct {
        Variant variant;
        const char* principles;
        const char* depreciation;
    } cases[] = {{k2SoleTrader, "S0740", "S0760"},
                 {k3SoleTrader, "S0161", "S0170"},
                 {partnership, "S0740", "S0760"},
                 {k3Partnership, "S0161", "S0170"}};
    for (const auto& [variant, principles, depreciation] : cases) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        closing.books.closing.reportKind = ReportKind::AnnualAccounts;
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        CReportDoc& doc = *closing.report.GetDataDoc();
        CReportRub* note = doc.FindRubricByDocId(QString::fromLatin1(principles));
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->GetCurrentAlt()->GetText(0)->text.swedish.startsWith(u"Årsbokslutet är upprättat enligt bokföringslagen"));
        EXPECT_TRUE(note->FindRubricByDocId(QString::fromLatin1(depreciation))) << depreciation;
        EXPECT_TRUE(doc.FindRubricByDocId(u"S1410"));
    }
}

// A partnership and a sole trader are taxed through their owners: the definition of their equity ratio deducts no deferred tax, and
// their income statement has no result before tax. K3 names the interest income as the law's layout does. A partnership's equity
// ratio under K2 leaves the untaxed reserves out of its equity, and so does its definition.
TEST(ReportProposal, GivesACompanyTaxedThroughItsOwnersNoDeferredTaxNorResultBeforeTax)
{
    const Variant k2SoleTrader{"K2SoleTrader", RuleSet::K2, "ardokk2from2016.mal", 2025, CompanyType::SoleTrader};
    const struct {
        Variant variant;
        bool owners, untaxedReserves;
    } cases[] = {{k2, false, true},           {k3, false, true},          {partnership, true, false},
                 {k3Partnership, true, true}, {k2SoleTrader, true, true}, {k3SoleTrader, true, true}};
    for (const auto& [variant, owners, untaxedReserves] : cases) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        const std::vector<CReportRub*> rubrics = closing.Rubrics();
        const auto definitions = std::ranges::find_if(rubrics, [](const CReportRub* rubric) { return rubric->docId == u"S0540"; });
        ASSERT_NE(definitions, rubrics.end());
        const CReportAlt* chosen = (*definitions)->GetAlternative((*definitions)->GetDefaultAltIndex());
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->GetText(0)->text.swedish.contains(u"uppskjuten skatt"), !owners) << chosen->GetText(0)->text.swedish;
        EXPECT_EQ(chosen->GetText(0)->text.swedish.contains(u"obeskattade reserver"), untaxedReserves) << chosen->GetText(0)->text.swedish;
        EXPECT_EQ(closing.statements.incomeStatement.FindRowByText(u"Resultat före skatt") == nullptr, owners);
        EXPECT_TRUE(closing.statements.incomeStatement.FindRowByText(u"Övriga ränteintäkter och liknande resultatposter"));
    }
}

} // namespace

namespace {

// The first table of a note of the closing's default report, computed as the report computes it.
template <class BooksType>
CRepTabell& ComputedNoteTable(Closing<BooksType>& closing, QStringView docId)
{
    CReportRub* note = closing.report.GetDataDoc()->FindRubricByDocId(docId);
    EXPECT_TRUE(note);
    FormulaContext formulas(closing.report, closing.statements);
    formulas.docId = note->docId;
    formulas.rubric = note;
    CRepTabell& table = *note->GetCurrentAlt()->GetTable(0);
    table.Recalculate(formulas);
    return table;
}

// The balance sheet rounds each row to kronor and puts the 1 kr by which the assets then fall short on the prepaid expenses,
// 34 000 + 10 400 = 44 400 in the ledger; the note must show the 44 401 of the statement.
TEST(ReportNotes, ShowTheRoundingDifferenceOfTheirStatementRow)
{
    Closing<ExampleBooks> closing(k3);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CRepTabell& table = ComputedNoteTable(closing, u"S1630");
    QStringList values;
    for (int row = 0; row < table.GetRowCount(); ++row)
        values << table.GetCellValue(1, row);
    // The balance sheet has put its rounding difference on a post whose öre it rounded away, not on this one, which holds whole kronor.
    EXPECT_EQ(values.join(u'|').remove(QChar(0xA0)), "34000|10400|-|-|44400");
    EXPECT_EQ(table.GetCellValue(2, table.GetRowCount() - 1).remove(QChar(0xA0)), "42800");
}

// The K3 tax note. This year the result before tax is 945 999,40 and the tax 201 240,80, so the year's result of 744 758,60 prints
// as 744 759 and the income statement prints 946 000 before tax, its salaries of 100 000,60 as 100 000: the reconciliation starts
// from 946 000. The rate's tax is 945 999,40 x 20,6 % = 194 875,88; the subsidiary's tax-free dividend of 50 000 lowers the tax by
// 10 300; the rest, -201 240,80 + 194 875,88 - 10 300 = -16 664,92, is the other effects, the fine among them. Last year the tax of
// 41 824,50 + 6 200 = 48 024,50 prints as 48 024, as the year's result of 2 551 975,50 prints as 2 551 976: the half krona is the
// current tax's, and the deferred tax, booked in whole kronor, keeps them. Each column adds up to the tax that the statement prints.
const struct {
    int number;
    CNum2 booked, previousYear;
} taxNoteAccounts[] = {{3001, -1000000_kr, -3000000_kr}, {7010, 100000.60_kr, 400000_kr},   {6992, 4000_kr, CNum2()},
                       {8012, -50000_kr, CNum2()},       {8910, 200000.80_kr, 41824.50_kr}, {8940, 1240_kr, 6200_kr}};

TEST(ReportNotes, ReconcileTheTaxFromTheIncomeStatementsFigures)
{
    const auto& accounts = taxNoteAccounts;
    Closing<TestBooks> closing(k3);
    for (const auto& [number, booked, previousYear] : accounts)
        closing.books.AddAccount(number, booked, previousYear);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CRepTabell& table = ComputedNoteTable(closing, u"S1160");
    QStringList rows;
    for (int row = 0; row < table.GetRowCount(); ++row)
        if (!table.GetCellValue(1, row).isEmpty() || !table.GetCellValue(2, row).isEmpty())
            rows << QString("%1 %2 %3")
                        .arg(table.GetCellValue(0, row), table.GetCellValue(1, row), table.GetCellValue(2, row))
                        .remove(QChar(0xA0));
    // A row of accounts that hold nothing is a nil in both years, which the printout leaves out.
    EXPECT_EQ(rows.join(u'|'), "Aktuell skatt -200001 -41824|Skatt för tidigare år - -|Uppskjuten skatt -1240 -6200|"
                               "Redovisad skatt -201241 -48024|Resultat före skatt 946000 2600000|"
                               "Skatt enligt gällande skattesats, 20,6 % -194876 -535600|Skatt för tidigare år - -|"
                               "Ej avdragsgilla kostnader och övriga skatteeffekter -16665 487576|Ej skattepliktiga intäkter 10300 -|"
                               "Redovisad skatt -201241 -48024");

    // The digital note states the reported tax and the result before tax, which are the income statement's facts, with the
    // statement's figures: last year's tax as 48 024, not as 48 025, its accounts' sum rounded alone.
    Closing<TestBooks> digital({"DigitalK3", RuleSet::K3, "ardokk3digital.mal", 2025, CompanyType::LimitedCompany, true});
    for (const auto& [number, booked, previousYear] : accounts)
        digital.books.AddAccount(number, booked, previousYear);
    ASSERT_TRUE(CreateDefaultReport(digital.report));
    CRepTabell& digitalTable = ComputedNoteTable(digital, u"NotSkattPeriodensResultat");
    const auto digitalRow = [&](int row) {
        return QString("%1 %2 %3")
            .arg(digitalTable.GetCellValue(0, row), digitalTable.GetCellValue(1, row), digitalTable.GetCellValue(2, row))
            .remove(QChar(0xA0));
    };
    EXPECT_EQ(digitalRow(0), "Redovisad skatt -201241 -48024");
    EXPECT_EQ(digitalRow(digitalTable.GetRowCount() - 1), "Resultat före skatt 946000 2600000");
}

// Each year's column takes its own year's rate: a closing of 2021 reconciles the 2 600 000 before tax of 2020 at that year's 21,4 %,
// 556 400, and the other effects close on the printed tax of 48 024: -48 024 + 556 400 = 508 376. This year is taxed at 20,6 % as
// above.
TEST(ReportNotes, ReconcileEachYearAtItsOwnRate)
{
    Closing<TestBooks> closing({"K3of2021", RuleSet::K3, "ardokk3.mal", 2021});
    for (const auto& [number, booked, previousYear] : taxNoteAccounts)
        closing.books.AddAccount(number, booked, previousYear);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CRepTabell& table = ComputedNoteTable(closing, u"S1160");
    QStringList rows;
    for (int row = 0; row < table.GetRowCount(); ++row)
        if (table.GetCellValue(0, row).startsWith(u"Skatt enligt") || table.GetCellValue(0, row).startsWith(u"Ej avdragsgilla"))
            rows << QString("%1 %2 %3")
                        .arg(table.GetCellValue(0, row), table.GetCellValue(1, row), table.GetCellValue(2, row))
                        .remove(QChar(0xA0));
    EXPECT_EQ(rows.join(u'|'), "Skatt enligt gällande skattesats, 20,6 % -194876 -556400|"
                               "Ej avdragsgilla kostnader och övriga skatteeffekter -16665 508376");
}

// Shares in a subsidiary are business-related: the return takes a gain on their sale out (INK2S 4.7 a) and does not deduct a loss.
// This year a gain of 1 350 000 on them and a write-down of other shares of 350 000 give a result before tax of 2 000 000 and a tax
// of 206 000 on the taxable 1 000 000: the gain lowers the tax by 278 100 as tax-free income, and the write-down raises it by 72 100
// on the other effects. Last year's loss of 200 000 on such shares, not deducted, is that income's negative: -41 200.
TEST(ReportNotes, ReconcileTheTaxOfASaleOfBusinessRelatedShares)
{
    const struct {
        int number;
        CNum2 booked, previousYear;
    } accounts[] = {
        {3001, -1000000_kr, -1000000_kr}, {8022, -1350000_kr, 200000_kr}, {8271, 350000_kr, CNum2()}, {8910, 206000_kr, 206000_kr}};
    Closing<TestBooks> closing(k3);
    for (const auto& [number, booked, previousYear] : accounts)
        closing.books.AddAccount(number, booked, previousYear);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CRepTabell& table = ComputedNoteTable(closing, u"S1160");
    QStringList rows;
    for (int row = 0; row < table.GetRowCount(); ++row)
        if (table.GetCellValue(0, row).startsWith(u"Ej "))
            rows << QString("%1 %2 %3")
                        .arg(table.GetCellValue(0, row), table.GetCellValue(1, row), table.GetCellValue(2, row))
                        .remove(QChar(0xA0));
    EXPECT_EQ(rows.join(u'|'), "Ej avdragsgilla kostnader och övriga skatteeffekter -72100 -|Ej skattepliktiga intäkter 278100 -41200");
}

// A note's rows rounded alone can leave its sum several units short, and no row may take them all. In thousands, salaries to the board
// of 1 450, to the others of 1 300, pensions of 1 400 and social costs of 1 420 each print as 1, where their sum of 5 570 prints as 6
// (the income statement's personnel costs too): the two rows that rounding moved furthest down, 0,45 and 0,42, take one thousand each
// (2, 1, 1, 2), and no row prints 3 for its 1,45.
TEST(ReportNotes, SpreadASumsDifferenceOfSeveralUnitsOverItsRows)
{
    Closing<TestBooks> closing(k3);
    closing.books.closing.amountUnit = AmountUnit::Tkr;
    closing.books.closing.largerCompany = 1;
    const std::pair<int, CNum2> accounts[] = {{3001, -10000_kr}, {7220, 1450_kr}, {7010, 1300_kr}, {7410, 1400_kr}, {7510, 1420_kr}};
    for (const auto& [number, balance] : accounts)
        closing.books.AddAccount(number, balance, balance);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CRepTabell& table = ComputedNoteTable(closing, u"S1285");
    QStringList rows;
    for (int row = 0; row < table.GetRowCount(); ++row)
        if (!table.GetCellValue(1, row).isEmpty())
            rows << QString("%1 %2 %3").arg(table.GetCellValue(0, row), table.GetCellValue(1, row), table.GetCellValue(2, row));
    EXPECT_EQ(rows.mid(0, 5).join(u'|'), "Löner och ersättningar till styrelse och vd 2 2|Löner och ersättningar till övriga anställda 1 1|"
                                         "Pensionskostnader 1 1|Övriga sociala kostnader 2 2|Summa 6 6");
}

// The notes that the tax, group and audit programs receive with the XML export are the printed ones: last year's tax of the note
// above goes as -41 824 and -48 024, the statement's figures, and not as -41 825 and -48 025, its rows each rounded alone.
TEST(ReportNotes, GoToTheOtherProgramsAsTheyPrint)
{
    Closing<TestBooks> closing(k3);
    for (const auto& [number, booked, previousYear] : taxNoteAccounts)
        closing.books.AddAccount(number, booked, previousYear);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const QString exported = ExportNoteRows(closing.report, closing.statements);
    const QString note = exported.section(u"Skatt på årets resultat'"_s, 1).section(u"</Not>"_s, 0, 0);
    ASSERT_FALSE(note.isEmpty()) << exported.toStdString();
    for (const char* row : {"RadNamn='Aktuell skatt' KopplingsRef='' Saldo='-200001' SaldoFG='-41824'",
                            "RadNamn='Redovisad skatt' KopplingsRef='' Saldo='-201241' SaldoFG='-48024'",
                            "RadNamn='Resultat före skatt' KopplingsRef='' Saldo='946000' SaldoFG='2600000'"})
        EXPECT_TRUE(note.contains(QString::fromUtf8(row))) << row << "\n" << note.toStdString();
}

// A company that has no depreciation accounts books the year's depreciation against the cost. Its cost then falls by the
// depreciation, which is neither a negative acquisition nor a sale: 60 000 - 12 000 = 48 000 is all depreciation. With a
// depreciation account the same year shows an acquisition of 10 000 and no sale. A zero prints as "-".
TEST(ReportNotes, TellDepreciationBookedAgainstTheCostFromASale)
{
    // Last year's column, without its opening balances, closes as this year's column will show it next year: depreciation booked
    // against the cost (60 000 left of 72 000 after 12 000) stands in the depreciation, so that the column adds up to the balance sheet.
    // This year opens where last year closed, at the cost of 72 000 and the depreciation of 12 000.
    const struct {
        const char* name;
        int cost, previousCost, depreciation, previousDepreciation;
        QString acquisitions, closingCost, depreciationRows, previousYear;
    } cases[] = {
        {"against the cost", 48000, 60000, 0, 0, "-", "72000", "-12000|-|-12000|-24000", "72000|-12000|-12000|60000"},
        {"on its own account", 70000, 60000, -24000, -12000, "10000", "70000", "-12000|-|-12000|-24000", "60000|-12000|-12000|48000"},
    };
    for (const Variant& variant : {k2, k3, partnership}) {
        for (const auto& expected : cases) {
            SCOPED_TRACE(std::string(variant.name) + ", " + expected.name);
            Closing<TestBooks> closing(variant);
            closing.books.AddAccount(1220, CNum2(expected.cost), CNum2(expected.previousCost));
            closing.books.AddAccount(1229, CNum2(expected.depreciation), CNum2(expected.previousDepreciation));
            closing.books.AddAccount(7832, 12000_kr, 12000_kr);
            closing.books.AddAccount(2010, CNum2(12000 - expected.cost - expected.depreciation));
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            CRepTabell& table = ComputedNoteTable(closing, u"S1410");
            QHash<QString, QString> values;
            for (int row = 0; row < table.GetRowCount(); ++row)
                values[table.GetCellValue(0, row)] = table.GetCellValue(1, row).remove(QChar(0xA0));
            EXPECT_EQ(values["Årets anskaffningar"], expected.acquisitions);
            EXPECT_EQ(values["Utgående anskaffningsvärden"], expected.closingCost);
            EXPECT_EQ(QStringList({values["Ingående avskrivningar"], values["Försäljningar och utrangeringar"],
                                   values["Årets avskrivningar"], values["Utgående avskrivningar"]})
                          .join(u'|'),
                      expected.depreciationRows);
            EXPECT_EQ(values["Redovisat värde"], QString::number(expected.cost + expected.depreciation));
            QHash<QString, QString> previous;
            for (int row = 0; row < table.GetRowCount(); ++row)
                previous[table.GetCellValue(0, row)] = table.GetCellValue(2, row).remove(QChar(0xA0));
            EXPECT_EQ(QStringList({previous["Utgående anskaffningsvärden"], previous["Årets avskrivningar"],
                                   previous["Utgående avskrivningar"], previous["Redovisat värde"]})
                          .join(u'|'),
                      expected.previousYear);
        }
    }
}

// A cost that did not move had neither depreciation booked against it nor anything sold: where the books' own figures disagree, the
// note shows them and does not add up, and the check names the difference, rather than an acquisition or a sale that never was.
// Equipment at 300 000 throughout whose 20 000 of depreciation went to an account that the chart does not map (119) shows no
// acquisition; last year's 17 000 of depreciation that the accumulated depreciation (-34 000 at both ends) did not receive shows
// no sale. Where the cost moved, the note is as before (see above).
TEST(ReportNotes, StateNoAcquisitionOrSaleThatTheBooksDoNotHold)
{
    const struct {
        const char* name;
        int cost, depreciationAccount, baseAccount, depreciation, previousDepreciation, expense, previousExpense;
        QString thisYear, previousYear;
    } cases[] = {
        {"depreciation on an account the chart does not map", 300000, 119, 0, -100000, -80000, 20000, 0,
         "300000|-|300000|-|-|-20000|-20000|280000", "300000|-|-|300000"},
        {"last year's depreciation that the accumulated depreciation did not receive", 85000, 1229, 1229, -51000, -34000, 17000, 17000,
         "85000|-|85000|-34000|-|-17000|-51000|34000", "85000|-|-17000|51000"},
    };
    for (const Variant& variant : {k2, k3}) {
        for (const auto& expected : cases) {
            SCOPED_TRACE(std::string(variant.name) + ", " + expected.name);
            Closing<TestBooks> closing(variant);
            closing.books.AddAccount(1220, CNum2(expected.cost), CNum2(expected.cost)).FGIBSALDO = CNum2(expected.cost);
            CKonto& depreciation =
                closing.books.AddAccount(expected.depreciationAccount, CNum2(expected.depreciation), CNum2(expected.previousDepreciation));
            depreciation.BASKONTO = expected.baseAccount;
            depreciation.FGIBSALDO = CNum2(expected.previousDepreciation);
            closing.books.AddAccount(7832, CNum2(expected.expense),
                                     expected.previousExpense ? CNum2(expected.previousExpense) : CNum2::Empty());
            closing.books.AddAccount(2010, CNum2(-expected.cost - expected.depreciation - expected.expense),
                                     CNum2(-expected.cost - expected.previousDepreciation - expected.previousExpense));
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            CRepTabell& table = ComputedNoteTable(closing, u"S1410");
            QHash<QString, QString> values, previous;
            for (int row = 0; row < table.GetRowCount(); ++row) {
                values[table.GetCellValue(0, row)] = table.GetCellValue(1, row).remove(QChar(0xA0));
                previous[table.GetCellValue(0, row)] = table.GetCellValue(2, row).remove(QChar(0xA0));
            }
            const auto shown = [](QHash<QString, QString>& column, std::initializer_list<const char*> captions) {
                QStringList cells;
                for (const char* caption : captions)
                    cells << (column[caption].isEmpty() ? u"-"_s : column[caption]);
                return cells.join(u'|');
            };
            EXPECT_EQ(shown(values,
                            {"Ingående anskaffningsvärden", "Årets anskaffningar", "Utgående anskaffningsvärden", "Ingående avskrivningar",
                             "Försäljningar och utrangeringar", "Årets avskrivningar", "Utgående avskrivningar", "Redovisat värde"}),
                      expected.thisYear);
            EXPECT_EQ(shown(previous,
                            {"Utgående anskaffningsvärden", "Försäljningar och utrangeringar", "Årets avskrivningar", "Redovisat värde"}),
                      expected.previousYear);
        }
    }
}

// A note's rows of a column, by caption: a zero or an empty cell is "-", and a caption that two rows share takes their cells in order.
QString ShownRows(const CRepTabell& table, int column, std::initializer_list<const char*> captions)
{
    QHash<QString, QStringList> cells;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const QString value = table.GetCellValue(column, row).remove(QChar(0xA0));
        cells[table.GetCellValue(0, row)] << (value.isEmpty() || value == u"0" ? u"-"_s : value);
    }
    QStringList shown;
    QHash<QString, int> taken;
    for (const char* caption : captions)
        shown << cells.value(caption).value(taken[caption]++, u"-"_s);
    return shown.join(u'|');
}

// A file without last year's opening balances gives last year's closing balances and its depreciation: last year's column then
// opens with their remainder, so that it adds up to what it prints. Equipment at a cost of 180 000 depreciated by 36 000 a year,
// -72 000 at last year's end, opened last year at -36 000; its acquisitions stay empty, so the opening cost is the closing cost. So
// in every fixed-asset note, on paper and in the digital report, and for an impairment of a financial asset: 20 000 at the end of
// last year, whose change is not known, opened at 20 000. The first year of a company, with nothing last year, leaves the openings
// empty for the user.
TEST(ReportNotes, OpenLastYearWithTheRemainderOfItsClosingWhereTheFileLacksItsOpening)
{
    const struct {
        const char* docId;
        const char* digitalDocId;
        int cost, depreciation, expense;
    } notes[] = {{"S1410", "NotInventarierVerktygInstallationer", 1220, 1229, 7832},
                 {"S1370", "NotByggnaderMark", 1110, 1119, 7820},
                 {"S1340", "NotKoncessionerPatentLicenserVarumarkenLiknandeRattigheter", 1030, 1039, 7812}};
    const std::initializer_list<const char*> rows = {"Ingående anskaffningsvärden", "Utgående anskaffningsvärden", "Ingående avskrivningar",
                                                     "Årets avskrivningar",         "Utgående avskrivningar",      "Redovisat värde"};
    for (const Variant& variant : {k2, k3, digitalK2}) {
        for (const auto& note : notes) {
            for (const bool firstYear : {false, true}) {
                const char* docId = variant.digital ? note.digitalDocId : note.docId;
                SCOPED_TRACE(std::string(variant.name) + ", " + docId + (firstYear ? ", first year" : ""));
                Closing<TestBooks> closing(variant);
                const auto lastYear = [firstYear](int amount) { return firstYear ? CNum2::Empty() : CNum2(amount); };
                closing.books.AddAccount(note.cost, 180'000_kr, lastYear(180'000));
                closing.books.AddAccount(note.depreciation, -108'000_kr, lastYear(-72'000));
                closing.books.AddAccount(note.expense, 36'000_kr, lastYear(36'000));
                closing.books.AddAccount(2010, -108'000_kr, lastYear(-108'000));
                ASSERT_TRUE(CreateDefaultReport(closing.report));
                const CRepTabell& table = ComputedNoteTable(closing, QString::fromLatin1(docId));
                if (!firstYear) {
                    EXPECT_EQ(ShownRows(table, 1, rows), "180000|180000|-72000|-36000|-108000|72000");
                    EXPECT_EQ(ShownRows(table, 2, rows), "180000|180000|-36000|-36000|-72000|108000");
                    continue;
                }
                for (int row = 0; row < table.GetRowCount(); ++row)
                    EXPECT_TRUE(!table.GetCellValue(0, row).startsWith(u"Ingående") || table.GetCellValue(2, row).isEmpty())
                        << table.GetCellValue(0, row).toStdString();
            }
        }
    }
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<TestBooks> closing(variant);
        closing.books.AddAccount(1350, 500'000_kr, 500'000_kr);
        closing.books.AddAccount(1358, -20'000_kr, -20'000_kr);
        closing.books.AddAccount(2010, -480'000_kr, -480'000_kr);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const CRepTabell& table = ComputedNoteTable(closing, u"S1500");
        EXPECT_EQ(ShownRows(table, 2,
                            {"Ingående anskaffningsvärden", "Utgående anskaffningsvärden", "Ingående nedskrivningar",
                             "Utgående nedskrivningar", "Redovisat värde"}),
                  "500000|500000|-20000|-20000|480000");
    }
}

// A year in which the vouchers bought a machine for 1 200 000 and sold two that cost 600 000 and 400 000 shows the purchase and
// the sales at cost, not their net of 200 000, in every fixed-asset note of both frameworks; the closing cost and the carrying amount
// are the balance sheet's, on paper and in the digital report. A removed row does not count. Without vouchers the acquisitions are the net
// change, as before. Last year's column, whose vouchers the books do not hold, gives its net change.
TEST(ReportNotes, TakeTheYearsAcquisitionsAndSalesAtCostFromTheVouchers)
{
    const struct {
        const char* docId;
        const char* digitalDocId;
        int cost, depreciation, expense;
    } notes[] = {{"S1390", "NotMaskinerAndraTekniskaAnlaggningar", 1210, 1219, 7831},
                 {"S1410", "NotInventarierVerktygInstallationer", 1220, 1229, 7832},
                 {"S1370", "NotByggnaderMark", 1110, 1119, 7820},
                 {"S1340", "NotKoncessionerPatentLicenserVarumarkenLiknandeRattigheter", 1030, 1039, 7812}};
    const auto row = [](int account, int amount, RowKind kind = RowKind::Ordinary) {
        CTransRad made;
        made.account = account;
        made.kind = kind;
        made.SetAmount(CNum2(amount));
        return made;
    };
    for (const Variant& variant : {k2, k3, digitalK2}) {
        for (const auto& note : notes) {
            for (const bool vouchers : {true, false}) {
                const char* docId = variant.digital ? note.digitalDocId : note.docId;
                SCOPED_TRACE(std::string(variant.name) + ", " + docId + (vouchers ? ", vouchers" : ", balances only"));
                Closing<TestBooks> closing(variant);
                closing.books.AddAccount(note.cost, 9'800'000_kr, 9'600'000_kr).FGIBSALDO = 8'750'000_kr;
                closing.books.AddAccount(note.depreciation, -5'110'000_kr, -4'900'000_kr).FGIBSALDO = -4'060'000_kr;
                closing.books.AddAccount(note.expense, 940'000_kr, 910'000_kr);
                closing.books.AddAccount(2010, -5'630'000_kr, -5'610'000_kr);
                if (vouchers) {
                    CTrans& bought = closing.books.importedVouchers.AddTransaction();
                    bought.rows = {row(note.cost, 1'200'000), row(1930, -1'200'000), row(note.cost, 1'200'000, RowKind::Removed)};
                    CTrans& sold = closing.books.importedVouchers.AddTransaction();
                    sold.rows = {row(note.cost, -600'000), row(note.depreciation, 480'000), row(1930, 120'000),
                                 row(note.cost, -400'000), row(note.depreciation, 250'000), row(1930, 150'000)};
                }
                ASSERT_TRUE(CreateDefaultReport(closing.report));
                const CRepTabell& table = ComputedNoteTable(closing, QString::fromLatin1(docId));
                const std::initializer_list<const char*> rows = {
                    "Ingående anskaffningsvärden", "Årets anskaffningar",    "Försäljningar och utrangeringar",
                    "Utgående anskaffningsvärden", "Ingående avskrivningar", "Försäljningar och utrangeringar",
                    "Årets avskrivningar",         "Utgående avskrivningar", "Redovisat värde"};
                EXPECT_EQ(ShownRows(table, 1, rows), vouchers ? "9600000|1200000|-1000000|9800000|-4900000|730000|-940000|-5110000|4690000"
                                                              : "9600000|200000|-|9800000|-4900000|730000|-940000|-5110000|4690000");
                EXPECT_EQ(ShownRows(table, 2, rows), "8750000|850000|-|9600000|-4060000|70000|-910000|-4900000|4700000");
            }
        }
    }
}

// A holding company's year in which the vouchers bought shares for 300 000 and sold others that cost 500 000, at a gain on 8022,
// shows the sale at cost on the note's row of sales and repayments, not an acquisition of -200 000, in each note of the financial
// fixed assets, on paper in both frameworks and in the digital reports; a loan or a receivable repaid is the same. Last year's
// column gives its net change. The next year's report, moved on from this one, gives them in last year's column as they were
// printed, and where that year's books hold no vouchers its own acquisitions are the net change.
TEST(ReportNotes, TakeTheYearsSalesAndRepaymentsOfFinancialAssetsFromTheVouchers)
{
    const struct {
        const char* docId;
        const char* digitalDocId; // nullptr where the digital report has no such note
        int cost;
    } notes[] = {{"S1450", "NotAndelarKoncernforetag", 1311},
                 {"S1460", "NotFordringarKoncernforetagLangfristiga", 1321},
                 {"S1470", "NotAndelarIntresseforetagGemensamtStyrdaForetag", 1331},
                 {"S1480", "NotFordringarIntresseforetagGemensamtStyrdaForetag", 1341},
                 {"S1490", "NotAgarintressenOvrigaForetag", 1336},
                 {"S1495", "NotFordringarOvrigaForetagAgarintresse", 1346},
                 {"S1500", "NotAndraLangfristigaVardepappersinnehav", 1350},
                 {"S1540", "NotLanDelagareNarstaende", 1360},
                 {"S1560", "NotAndraLangfristigaFordringar", 1385}};
    const Variant digitalK3{"DigitalK3", RuleSet::K3, "ardokk3digital.mal", 2025, CompanyType::LimitedCompany, true};
    const std::initializer_list<const char*> rows = {"Ingående anskaffningsvärden", "Årets anskaffningar",
                                                     "Försäljningar, utrangeringar och amorteringar", "Utgående anskaffningsvärden",
                                                     "Redovisat värde"};
    for (const Variant& variant : {k2, k3, digitalK2, digitalK3}) {
        for (const auto& note : notes) {
            const char* docId = variant.digital ? note.digitalDocId : note.docId;
            if (!docId)
                continue;
            SCOPED_TRACE(std::string(variant.name) + ", " + docId);
            Closing<TestBooks> closing(variant);
            closing.books.AddAccount(note.cost, 3'800'000_kr, 4'000'000_kr).FGIBSALDO = 3'600'000_kr;
            closing.books.AddAccount(2010, -3'800'000_kr, -4'000'000_kr);
            CTrans& bought = closing.books.importedVouchers.AddTransaction();
            bought.rows = {VoucherRow(note.cost, 300'000), VoucherRow(1930, -300'000)};
            CTrans& sold = closing.books.importedVouchers.AddTransaction();
            sold.rows = {VoucherRow(note.cost, -500'000), VoucherRow(1930, 1'850'000), VoucherRow(8022, -1'350'000)};
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            const CRepTabell& table = ComputedNoteTable(closing, QString::fromLatin1(docId));
            EXPECT_EQ(ShownRows(table, 1, rows), "4000000|300000|-500000|3800000|3800000");
            EXPECT_EQ(ShownRows(table, 2, rows), "3600000|400000|-|4000000|4000000");

            ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
            closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
            closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
            closing.books.importedVouchers.RemoveAll();
            closing.books.AddAccount(note.cost, 3'900'000_kr, 3'800'000_kr).FGIBSALDO = 4'000'000_kr;
            closing.books.AddAccount(2010, -3'900'000_kr, -3'800'000_kr);
            const CRepTabell& next = ComputedNoteTable(closing, QString::fromLatin1(docId));
            EXPECT_EQ(ShownRows(next, 1, rows), "3800000|100000|-|3900000|3900000");
            EXPECT_EQ(ShownRows(next, 2, rows), "4000000|300000|-500000|3800000|3800000");
        }
    }
}

// A company that lent 408 000 to a group company this year, and nothing before, notes the receivable in its digital K2 report as on
// paper, under the note's heading and with each row under the taxonomy's element of its fact.
TEST(ReportNotes, ADigitalK2ReportNotesTheReceivablesFromGroupCompanies)
{
    Closing<TestBooks> closing(digitalK2);
    closing.books.AddAccount(1321, 408'000_kr, 0_kr);
    closing.books.AddAccount(2010, -408'000_kr, 0_kr);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const CReportRub* note = closing.report.GetDataDoc()->FindRubricByDocId(u"NotFordringarKoncernforetagLangfristiga");
    ASSERT_TRUE(note) << "the digital report leaves out the note on 1320-1329";
    EXPECT_EQ(note->heading.swedish, u"Fordringar hos koncernföretag");
    const CRepTabell& table = ComputedNoteTable(closing, note->docId);
    EXPECT_EQ(ShownRows(table, 1, {"Ingående anskaffningsvärden", "Årets anskaffningar", "Utgående anskaffningsvärden", "Redovisat värde"}),
              "-|408000|408000|408000");
    QStringList elements;
    for (const CRepTabellRad& row : table.Rows())
        if (!row.elementName.isEmpty() && !elements.contains(row.elementName))
            elements << row.elementName;
    EXPECT_EQ(elements, QStringList({"FordringarKoncernforetagLangfristigaAnskaffningsvarden",
                                     "FordringarKoncernforetagLangfristigaForandringAnskaffningsvardenAretsLamnadeLan",
                                     "FordringarKoncernforetagLangfristigaForandringAnskaffningsvardenAretsAmorteringar",
                                     "FordringarKoncernforetagLangfristigaNedskrivningar",
                                     "FordringarKoncernforetagLangfristigaForandringNedskrivningarAretsNedskrivningar",
                                     "FordringarKoncernforetagLangfristiga"}));
}

// The rows of a note on fixed assets with depreciation accounts and revaluations.
const std::initializer_list<const char*> revaluedNoteRows = {"Ingående anskaffningsvärden",
                                                             "Årets anskaffningar",
                                                             "Utgående anskaffningsvärden",
                                                             "Ingående avskrivningar",
                                                             "Årets avskrivningar",
                                                             "Utgående avskrivningar",
                                                             "Ingående uppskrivningar",
                                                             "Årets förändring av uppskrivningar",
                                                             "Redovisat värde"};

// A property company's year in which the vouchers bought an extension for 800 000 and revalued a building by 3 000 000 on an account of
// five digits, against the revaluation reserve with the deferred tax in the same voucher, shows the revaluation on its own row and
// not among the acquisitions, in both frameworks; the cost closes at 10 800 000 and the carrying amount is the balance sheet's. The
// next year's report opens the cost at 10 800 000 and the revaluations at 3 000 000, and gives this year's movements in last
// year's column as they were printed.
TEST(ReportNotes, TakeTheYearsRevaluationApartFromTheAcquisitions)
{
    const auto rows = revaluedNoteRows;
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<TestBooks> closing(variant);
        closing.books.AddAccount(1110, 10'800'000_kr, 10'000'000_kr).FGIBSALDO = 10'000'000_kr;
        closing.books.AddAccount(11115, 3'000'000_kr);
        closing.books.AddAccount(1119, -2'400'000_kr, -2'200'000_kr).FGIBSALDO = -2'000'000_kr;
        closing.books.AddAccount(7820, 200'000_kr, 200'000_kr);
        closing.books.AddAccount(2085, -2'382'000_kr);
        closing.books.AddAccount(2240, -618'000_kr);
        closing.books.AddAccount(1930, -800'000_kr);
        closing.books.AddAccount(2010, -7'800'000_kr, -8'000'000_kr);
        closing.books.importedVouchers.AddTransaction().rows = {VoucherRow(1110, 800'000), VoucherRow(1930, -800'000)};
        closing.books.importedVouchers.AddTransaction().rows = {VoucherRow(11115, 3'000'000), VoucherRow(2085, -2'382'000),
                                                                VoucherRow(2240, -618'000)};
        closing.books.importedVouchers.AddTransaction().rows = {VoucherRow(7820, 200'000), VoucherRow(1119, -200'000)};
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const CRepTabell& table = ComputedNoteTable(closing, u"S1370");
        EXPECT_EQ(ShownRows(table, 1, rows), "10000000|800000|10800000|-2200000|-200000|-2400000|-|3000000|11400000");
        EXPECT_EQ(ShownRows(table, 2, rows), "10000000|-|10000000|-2000000|-200000|-2200000|-|-|7800000");

        ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
        closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
        closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
        closing.books.importedVouchers.RemoveAll();
        closing.books.AddAccount(1110, 10'800'000_kr, 10'800'000_kr).FGIBSALDO = 10'000'000_kr;
        closing.books.AddAccount(11115, 3'000'000_kr, 3'000'000_kr);
        closing.books.AddAccount(1119, -2'600'000_kr, -2'400'000_kr).FGIBSALDO = -2'200'000_kr;
        const CRepTabell& next = ComputedNoteTable(closing, u"S1370");
        EXPECT_EQ(ShownRows(next, 1, rows), "10800000|-|10800000|-2400000|-200000|-2600000|3000000|-|11200000");
        EXPECT_EQ(ShownRows(next, 2, rows), "10000000|800000|10800000|-2200000|-200000|-2400000|-|3000000|11400000");
    }
}

// The revaluation of a year goes on standing among the revaluations in each year after it: two years on, the note opens the
// revaluations at 3 000 000 in both columns, the cost without them, and the carrying amount is the balance sheet's in both years.
TEST(ReportNotes, CarryTheRevaluationsIntoEveryLaterYear)
{
    const std::initializer_list<const char*> rows = {
        "Ingående anskaffningsvärden", "Utgående anskaffningsvärden",        "Ingående avskrivningar", "Utgående avskrivningar",
        "Ingående uppskrivningar",     "Årets förändring av uppskrivningar", "Redovisat värde"};
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<TestBooks> closing(variant);
        closing.books.AddAccount(1110, 10'000'000_kr, 10'000'000_kr).FGIBSALDO = 10'000'000_kr;
        closing.books.AddAccount(11115, 3'000'000_kr);
        closing.books.AddAccount(1119, -2'000'000_kr, -2'000'000_kr).FGIBSALDO = -2'000'000_kr;
        closing.books.AddAccount(2085, -3'000'000_kr);
        closing.books.AddAccount(2010, -8'000'000_kr, -8'000'000_kr);
        closing.books.importedVouchers.AddTransaction().rows = {VoucherRow(11115, 3'000'000), VoucherRow(2085, -3'000'000)};
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        EXPECT_EQ(ShownRows(ComputedNoteTable(closing, u"S1370"), 1, rows), "10000000|10000000|-2000000|-2000000|-|3000000|11000000");

        for (int year = 2026; year <= 2028; ++year) {
            SCOPED_TRACE(year);
            ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
            closing.books.SetYear(0, QString("%1-01-01").arg(year), QString("%1-12-31").arg(year));
            closing.books.SetYear(1, QString("%1-01-01").arg(year - 1), QString("%1-12-31").arg(year - 1));
            closing.books.importedVouchers.RemoveAll();
            closing.books.AddAccount(1110, 10'000'000_kr, 10'000'000_kr).FGIBSALDO = 10'000'000_kr;
            closing.books.AddAccount(11115, 3'000'000_kr, 3'000'000_kr).FGIBSALDO = year == 2026 ? 0_kr : 3'000'000_kr;
            closing.books.AddAccount(1119, -2'000'000_kr, -2'000'000_kr).FGIBSALDO = -2'000'000_kr;
            const CRepTabell& next = ComputedNoteTable(closing, u"S1370");
            EXPECT_EQ(ShownRows(next, 1, rows), "10000000|10000000|-2000000|-2000000|3000000|-|11000000");
            EXPECT_EQ(ShownRows(next, 2, rows), year == 2026 ? "10000000|10000000|-2000000|-2000000|-|3000000|11000000"
                                                             : "10000000|10000000|-2000000|-2000000|3000000|-|11000000");
        }
    }
}

// In a first year the user types last year's revaluations, which the books hold in the cost accounts: last year's column, whether it
// opens with the books' opening balances or with the remainder, leaves them out of the cost as this year's does, so that the
// carrying amount is the balance sheet's in both years and this year's cost opens where last year's closed.
TEST(ReportNotes, LeaveTheTypedRevaluationsOfLastYearOutOfItsCost)
{
    const auto rows = revaluedNoteRows;
    const struct {
        bool openingsKnown;
        const char *opening, *change, *lastYear, *thisYear;
    } cases[] = {
        {true, "", "", "800000|60000|860000|-300000|-47000|-347000|-|-|513000", "860000|40000|900000|-347000|-53000|-400000|-|-|500000"},
        {true, "50000", "", "750000|60000|810000|-300000|-47000|-347000|50000|-|513000",
         "810000|40000|850000|-347000|-53000|-400000|50000|-|500000"},
        {true, "50000", "10000", "750000|50000|800000|-300000|-47000|-347000|50000|10000|513000",
         "800000|40000|840000|-347000|-53000|-400000|60000|-|500000"},
        {false, "50000", "", "810000|-|810000|-300000|-47000|-347000|50000|-|513000",
         "810000|40000|850000|-347000|-53000|-400000|50000|-|500000"},
        {false, "50000", "10000", "800000|-|800000|-300000|-47000|-347000|50000|10000|513000",
         "800000|40000|840000|-347000|-53000|-400000|60000|-|500000"},
    };
    for (const Variant& variant : {k2, k3})
        for (const auto& [openingsKnown, opening, change, lastYear, thisYear] : cases) {
            SCOPED_TRACE(testing::Message() << variant.name << " " << openingsKnown << " " << opening << " " << change);
            Closing<TestBooks> closing(variant);
            CKonto& cost = closing.books.AddAccount(1220, 900'000_kr, 860'000_kr);
            CKonto& depreciation = closing.books.AddAccount(1229, -400'000_kr, -347'000_kr);
            if (openingsKnown) {
                cost.FGIBSALDO = 800'000_kr;
                depreciation.FGIBSALDO = -300'000_kr;
            }
            closing.books.AddAccount(7832, 53'000_kr, 47'000_kr);
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            CRepTabell& table = ComputedNoteTable(closing, u"S1410");
            for (const auto& [caption, text] :
                 {std::pair{u"Ingående uppskrivningar", opening}, {u"Årets förändring av uppskrivningar", change}})
                ASSERT_TRUE(table.SetCellText(2, table.FindCaptionRow(caption), QString::fromUtf8(text), closing.books.closing));
            const CRepTabell& computed = ComputedNoteTable(closing, u"S1410");
            EXPECT_EQ(ShownRows(computed, 2, rows), QString::fromUtf8(lastYear));
            EXPECT_EQ(ShownRows(computed, 1, rows), QString::fromUtf8(thisYear));
        }
}

// What the vouchers moved is kept between computations of the report, and a change of the vouchers or of the chart shows in the note
// at once: another imported revaluation, a closing transaction that revalues, the same transaction edited, the imported vouchers
// removed, and the revalued account moved to the machines' base account.
TEST(ReportNotes, FollowTheVouchersAndTheChartAsTheyChange)
{
    Closing<TestBooks> closing(k3);
    closing.books.AddAccount(1110, 10'000'000_kr, 10'000'000_kr).FGIBSALDO = 10'000'000_kr;
    closing.books.AddAccount(11115, 3'000'000_kr);
    closing.books.AddAccount(1119, -2'400'000_kr, -2'200'000_kr).FGIBSALDO = -2'000'000_kr;
    closing.books.AddAccount(2085, -3'000'000_kr);
    closing.books.AddAccount(2010, -7'600'000_kr, -7'800'000_kr);
    closing.books.importedVouchers.AddTransaction().rows = {VoucherRow(11115, 3'000'000), VoucherRow(2085, -3'000'000)};
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const auto revaluation = [&] { return ShownRows(ComputedNoteTable(closing, u"S1370"), 1, {"Årets förändring av uppskrivningar"}); };
    EXPECT_EQ(revaluation(), "3000000");
    closing.books.importedVouchers.AddTransaction().rows = {VoucherRow(11115, 1'000'000), VoucherRow(2085, -1'000'000)};
    EXPECT_EQ(revaluation(), "4000000");
    CTrans& entry = closing.books.transactions.AddTransaction();
    entry.rows = {VoucherRow(11115, 500'000), VoucherRow(2085, -500'000)};
    EXPECT_EQ(revaluation(), "4500000");
    entry.rows[0].SetAmount(700'000_kr);
    entry.rows[1].SetAmount(-700'000_kr);
    EXPECT_EQ(revaluation(), "4700000");
    closing.books.importedVouchers.RemoveAll();
    EXPECT_EQ(revaluation(), "700000");
    closing.books.accounts.FindAccount(11115)->BASKONTO = 1210;
    EXPECT_EQ(revaluation(), "-");
}

// A company that this year lent 500 000 to an associate, bought an interest in another company for 500 000 or lent that company
// 500 000, and wrote it down by 50 000, notes it in its digital report as its paper report does, in K2 and K3 alike: under the paper
// note's heading, each row under the taxonomy's element of its fact, and the carrying amount under the balance sheet's element. K3
// sends the opening and closing balances under keys of their own, which end in "_Ingaende" and "_Utgaende".
TEST(ReportNotes, ADigitalReportNotesTheOtherFinancialFixedAssetsAsThePaperReportDoes)
{
    const struct {
        const char* paperDocId;
        const char* docId;
        int cost, impairment;
        QStringList elements;
    } notes[] = {
        {"S1480",
         "NotFordringarIntresseforetagGemensamtStyrdaForetag",
         1341,
         1342,
         {"FordringarIntresseforetagGemensamtStyrdaForetagAnskaffningsvarden",
          "FordringarIntresseforetagGemensamtStyrdaForetagForandringAnskaffningsvardenAretsLamnadeLan",
          "FordringarIntresseforetagGemensamtStyrdaForetagForandringAnskaffningsvardenAretsAmorteringar",
          "FordringarIntresseforetagGemensamtStyrdaForetagNedskrivningar",
          "FordringarIntresseforetagGemensamtStyrdaForetagForandringNedskrivningarAretsNedskrivningar",
          "FordringarIntresseforetagGemensamtStyrdaForetagLangfristiga"}},
        {"S1490",
         "NotAgarintressenOvrigaForetag",
         1336,
         1337,
         {"AgarintressenOvrigaForetagAnskaffningsvarden", "AgarintressenOvrigaForetagAnskaffningsvardenInkop",
          "AgarintressenOvrigaForetagAnskaffningsvardenForsaljningar", "AgarintressenOvrigaForetagNedskrivningar",
          "AgarintressenOvrigaForetagForandringNedskrivningarAretsNedskrivningar", "AgarintressenOvrigaForetag"}},
        {"S1495",
         "NotFordringarOvrigaForetagAgarintresse",
         1346,
         1347,
         {"FordringarOvrigaForetagAgarintresseAnskaffningsvarden",
          "FordringarOvrigaForetagAgarintresseForandringAnskaffningsvardenAretsLamnadeLan",
          "FordringarOvrigaForetagAgarintresseForandringAnskaffningsvardenAretsAmorteringar",
          "FordringarOvrigaForetagAgarintresseNedskrivningar",
          "FordringarOvrigaForetagAgarintresseForandringNedskrivningarAretsNedskrivningar",
          "FordringarOvrigaForetagAgarintresseLangfristiga"}},
    };
    const Variant digitalK3{"DigitalK3", RuleSet::K3, "ardokk3digital.mal", 2025, CompanyType::LimitedCompany, true};
    const std::pair<Variant, Variant> frameworks[] = {{digitalK2, k2}, {digitalK3, k3}};
    for (const auto& [variant, paperVariant] : frameworks) {
        for (const auto& note : notes) {
            SCOPED_TRACE(std::string(variant.name) + ", " + note.docId);
            const auto books = [&note](Closing<TestBooks>& closing) {
                closing.books.AddAccount(note.cost, 500'000_kr, 0_kr);
                closing.books.AddAccount(note.impairment, -50'000_kr, 0_kr);
                closing.books.AddAccount(2010, -450'000_kr, 0_kr);
                return CreateDefaultReport(closing.report);
            };
            Closing<TestBooks> paper(paperVariant);
            ASSERT_TRUE(books(paper));
            const CReportRub* onPaper = paper.report.GetDataDoc()->FindRubricByDocId(QString::fromLatin1(note.paperDocId));
            ASSERT_TRUE(onPaper);
            Closing<TestBooks> closing(variant);
            ASSERT_TRUE(books(closing));
            const CReportRub* digital = closing.report.GetDataDoc()->FindRubricByDocId(QString::fromLatin1(note.docId));
            ASSERT_TRUE(digital) << "the digital report leaves out the note that the paper report prints";
            EXPECT_EQ(digital->heading.swedish, onPaper->heading.swedish);
            const CRepTabell& table = ComputedNoteTable(closing, digital->docId);
            EXPECT_EQ(ShownRows(table, 1,
                                {"Ingående anskaffningsvärden", "Årets anskaffningar", "Utgående anskaffningsvärden",
                                 "Ingående nedskrivningar", "Årets nedskrivningar", "Utgående nedskrivningar", "Redovisat värde"}),
                      "-|500000|500000|-|-50000|-50000|450000");
            QStringList elements;
            for (const CRepTabellRad& row : table.Rows())
                if (!row.elementName.isEmpty() && !elements.contains(row.elementName))
                    elements << row.elementName;
            if (variant.rules == RuleSet::K3) {
                for (const QString& balance : {note.elements[0], note.elements[3]})
                    for (const QString& key : {balance + u"_Ingaende"_s, balance + u"_Utgaende"_s})
                        EXPECT_TRUE(elements.contains(key)) << key.toStdString();
                elements.replaceInStrings(QRegularExpression(u"_(Ingaende|Utgaende)$"_s), QString());
                elements.removeDuplicates();
            }
            EXPECT_EQ(elements, note.elements);
        }
    }
}

// Last year's provisions open with last year's opening balances, where the books know them, and move by what they changed by: a
// deferred tax of 55 800 that grew by 6 200 to 62 000 and then by 8 240. Without those balances last year's movements stay empty,
// and its opening is what remains of its closing balance, so that the column adds up.
TEST(ReportNotes, GiveLastYearsProvisionsFromItsOpeningBalances)
{
    for (const bool openingKnown : {true, false}) {
        SCOPED_TRACE(openingKnown ? "last year's opening known" : "last year's opening unknown");
        Closing<TestBooks> closing(k3);
        CKonto& deferredTax = closing.books.AddAccount(2240, -70'240_kr, -62'000_kr);
        if (openingKnown)
            deferredTax.FGIBSALDO = -55'800_kr;
        closing.books.AddAccount(1930, 70'240_kr, 62'000_kr);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const CRepTabell& table = ComputedNoteTable(closing, u"S1680");
        const std::initializer_list<const char*> rows = {"Belopp vid årets ingång", "Årets avsättningar", "Belopp vid årets utgång"};
        EXPECT_EQ(ShownRows(table, 1, rows), "62000|8240|70240");
        EXPECT_EQ(ShownRows(table, 2, rows), openingKnown ? "55800|6200|62000" : "62000|-|62000");
    }
}

// A revaluation reserve that stood already last year: last year's column opens with last year's opening balance and moves by what
// the reserve grew last year, or, where the file lacks that opening, opens with its closing, so that it adds up to the balance
// sheet's 2 000 000 in the first year as in the next, where it is this year's column moved on.
TEST(ReportNotes, GiveLastYearsRevaluationReserveFromItsOpeningBalances)
{
    const std::initializer_list<const char*> rows = {"Belopp vid årets ingång", "Årets förändring", "Belopp vid årets utgång"};
    for (const Variant& variant : {k2, k3})
        for (const bool openingKnown : {true, false}) {
            SCOPED_TRACE(QString("%1, last year's opening %2").arg(variant.name, openingKnown ? "known" : "unknown").toStdString());
            Closing<TestBooks> closing(variant);
            CKonto& reserve = closing.books.AddAccount(2085, -3'000'000_kr, -2'000'000_kr);
            if (openingKnown)
                reserve.FGIBSALDO = -1'500'000_kr;
            closing.books.AddAccount(11115, 3'000'000_kr, 2'000'000_kr);
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            const CRepTabell& table = ComputedNoteTable(closing, u"S1660");
            EXPECT_EQ(ShownRows(table, 1, rows), "2000000|1000000|3000000");
            EXPECT_EQ(ShownRows(table, 2, rows), openingKnown ? "1500000|500000|2000000" : "2000000|-|2000000");

            ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
            closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
            closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
            for (const CNum2E& lastOpening : {CNum2E(-2'000'000_kr), CNum2E()}) {
                closing.books.AddAccount(2085, -3'000'000_kr, -3'000'000_kr).FGIBSALDO = lastOpening;
                const CRepTabell& next = ComputedNoteTable(closing, u"S1660");
                EXPECT_EQ(ShownRows(next, 1, rows), "3000000|-|3000000");
                EXPECT_EQ(ShownRows(next, 2, rows), "2000000|1000000|3000000");
            }
        }
}

} // namespace

namespace {

// The example company's report as printed.
template <class BooksType>
std::vector<RecordedPage> PrintReportPages(Closing<BooksType>& closing, Language language)
{
    CRepVisitorPrint printout(closing.report, closing.statements);
    printout.language = language;
    CPrintHandler job;
    job.AddHeaderProvider(printout);
    job.AddPrintData(printout);
    EXPECT_TRUE(job.Print());
    std::vector<RecordedPage> pages;
    for (const CMetaPage* page : job.GetPages().SelectPages({}))
        pages.push_back(page->drawing);
    return pages;
}

// The same, page by page.
template <class BooksType>
PageLines PrintReport(Closing<BooksType>& closing, Language language)
{
    PageLines lines;
    for (const RecordedPage& page : PrintReportPages(closing, language))
        lines.push_back(TextLines(page));
    return lines;
}

// The same, every page's lines one after the other.
template <class BooksType>
QStringList PrintReportLines(Closing<BooksType>& closing, Language language = Language::Swedish)
{
    QStringList lines;
    for (const QStringList& page : PrintReport(closing, language))
        lines << page;
    return lines;
}

// A manufacturer's income statement with a row for each note to it: the notes are numbered as the statement prints their rows, the
// K3 notes on other operating income, the auditors' fees and the leases, the salaries and the group's dividend among the notes that
// every rule set has, and the other securities' result before the interest.
TEST(ReportNotes, AreNumberedInTheOrderOfTheIncomeStatementsRows)
{
    const struct {
        int number;
        CNum2 booked;
    } accounts[] = {{3001, -9000000_kr}, {3973, -55000_kr}, {6420, 80000_kr},  {5010, 300000_kr}, {7010, 4000000_kr}, {7832, 900000_kr},
                    {8012, -500000_kr},  {8260, -20000_kr}, {8310, -12400_kr}, {8460, 129625_kr}, {8811, 600000_kr},  {8910, 700000_kr}};
    const struct {
        Variant variant;
        bool larger;
        qsizetype rowsWithNotes;
    } cases[] = {{k2, false, 3}, {k3, false, 7}, {k3, true, 8}};
    for (const auto& [variant, larger, rowsWithNotes] : cases) {
        SCOPED_TRACE(testing::Message() << variant.name << (larger ? " larger" : ""));
        Closing<TestBooks> closing(variant);
        closing.books.closing.largerCompany = larger ? 1 : 0;
        for (const auto& [number, booked] : accounts)
            closing.books.AddAccount(number, booked, booked);
        closing.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        const qsizetype start = lines.indexOf("Resultaträkning");
        const qsizetype end = lines.indexOf("Balansräkning", start);
        ASSERT_TRUE(start >= 0 && end > start) << lines.join(u'\n').toStdString();
        static const QRegularExpression withNotes(R"(^([^|]+) \| ([\d,]+) \| -?[\d ]+ \| -?[\d ]+$)");
        QStringList rows;
        int last = 0;
        for (const QString& line : lines.mid(start, end - start))
            if (const QRegularExpressionMatch match = withNotes.match(line); match.hasMatch()) {
                rows << match.captured(1) + u' ' + match.captured(2);
                for (const QString& note : match.captured(2).split(u',')) {
                    EXPECT_GT(note.toInt(), last) << rows.join(u'\n').toStdString();
                    last = note.toInt();
                }
            }
        EXPECT_EQ(rows.size(), rowsWithNotes) << rows.join(u'\n').toStdString();
    }
}

// The accountant adds figures of her own to the multi-year overview: one that takes the net turnover from its row, and two that take
// each other's amount. The first prints the row's amount; the two in a circle have no amount, and print "#" at every print, where
// they printed a larger amount each time.
TEST(PrintedReport, ShowsFiguresOfTheOverviewThatTakeEachOthersAmountAsNotComputed)
{
    Closing<ExampleBooks> closing(k3);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* overview = closing.report.GetDataDoc()->FindRubricByDocId(u"S0110");
    ASSERT_TRUE(overview);
    CRepTabell& table = *overview->GetCurrentAlt()->GetTable(0);
    const std::pair<QString, QString> ownFigures[] = {
        {"Egen omsättning", "#=[Nettoomsättning]#"}, {"Cirkel A", "#=[Cirkel B]#+1"}, {"Cirkel B", "#=[Cirkel A]#+1"}};
    for (const auto& [caption, formula] : ownFigures) {
        const int row = table.GetRowCount();
        table.AppendRow();
        for (const auto& [column, text] : {std::pair{0, caption}, {1, formula}, {2, formula}})
            ASSERT_TRUE(table.SetCellText(column, row, text, closing.books.closing));
    }
    for (const int print : {1, 2}) {
        SCOPED_TRACE(print);
        const QStringList lines = PrintReportLines(closing);
        const auto lineOf = [&lines](const QString& caption) {
            return lines.value(lines.indexOf(QRegularExpression(QRegularExpression::escape(caption) + " \\|.*")));
        };
        EXPECT_EQ(lineOf("Egen omsättning").section(" | ", 1), lineOf("Nettoomsättning").section(" | ", 1));
        EXPECT_EQ(lineOf("Cirkel A"), "Cirkel A | # | #");
        EXPECT_EQ(lineOf("Cirkel B"), "Cirkel B | # | #");
    }
}

// The accountant renames the statements in the report's tree, as "Resultaträkning 2025": they still print their rows and sums, where
// each printed its heading alone and the report went out without its figures.
TEST(PrintedReport, PrintsTheStatementsThatTheUserRenamed)
{
    Closing<ExampleBooks> closing(k2);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const QStringList before = PrintReportLines(closing);
    for (const QStringView row : {u"Rörelseresultat", u"SUMMA TILLGÅNGAR"})
        ASSERT_EQ(before.filter(row.toString()).size(), 1) << row.toString().toStdString();
    for (const auto& [docId, name] : {std::pair(u"S0300"_s, u"Resultaträkning 2025"_s), {u"S0400"_s, u"Balansräkning 2025"_s}}) {
        CReportRub* statement = closing.report.GetDataDoc()->FindRubricByDocId(docId);
        ASSERT_TRUE(statement) << docId.toStdString();
        statement->name = name;
    }
    const QStringList after = PrintReportLines(closing);
    for (const QStringView row : {u"Rörelseresultat", u"SUMMA TILLGÅNGAR"})
        EXPECT_EQ(after.filter(row.toString()), before.filter(row.toString())) << row.toString().toStdString();
}

// A K3 company in its first year has no earlier principles: the note on them does not call them unchanged.
TEST(ReportNotes, CallThePrinciplesUnchangedOnlyWithAPreviousYear)
{
    for (const bool firstYear : {false, true}) {
        SCOPED_TRACE(firstYear);
        Closing<ExampleBooks> closing(k3);
        if (firstYear)
            closing.books.closing.PreviousYear() = FiscalYear();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        EXPECT_FALSE(lines.filter("BFNAR 2012:1").isEmpty());
        EXPECT_EQ(lines.filter("oförändrade jämfört med föregående år").isEmpty(), firstYear) << lines.join(u'\n').toStdString();
    }
}

// A note that explains a row of the statements is headed as its own rule set names the row, where K2 and K3 name it apart: the
// K3 report's note on 8260 reads "Resultat från övriga värdepapper och fordringar som är anläggningstillgångar" and the one on
// 1080 "Pågående utvecklingsarbeten och förskott avseende immateriella anläggningstillgångar", as the K3 statements do, while
// the K2 report keeps the K2 names. Such a heading is wider than the page, and goes on over the next line rather than past the
// margin, where the amounts of the note end. No note of either template takes the other rule set's name of its row.
TEST(ReportNotes, TakeTheNameThatTheirRuleSetGivesTheirStatementRow)
{
    const struct {
        const Variant& variant;
        QStringList headings;
    } cases[] = {{k2, {"Resultat från övriga finansiella anläggningstillgångar", "Förskott avseende immateriella anläggningstillgångar"}},
                 {k3,
                  {"Resultat från övriga värdepapper och fordringar som är anläggningstillgångar",
                   "Pågående utvecklingsarbeten och förskott avseende immateriella anläggningstillgångar"}}};
    const auto rightOf = [](const TextShape& shape) { return shape.topLeft.x() + TextWidth(*shape.font, shape.text); };
    for (const auto& [variant, headings] : cases) {
        SCOPED_TRACE(variant.name);
        Closing<TestBooks> closing(variant);
        closing.books.AddAccount(8260, -90'000_kr, -90'000_kr);
        closing.books.AddAccount(1080, 50'000_kr, 50'000_kr);
        closing.books.AddAccount(2010, 40'000_kr, 40'000_kr);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        QStringList lines;
        for (const RecordedPage& page : PrintReportPages(closing, Language::Swedish)) {
            lines << TextLines(page);
            int margin = 0;
            for (const PageShape& shape : page.shapes)
                if (const auto* text = std::get_if<TextShape>(&shape); text && QString(text->text).remove(QChar(0xA0)) == u"90000")
                    margin = std::max(margin, rightOf(*text));
            for (const PageShape& shape : page.shapes)
                if (const auto* text = std::get_if<TextShape>(&shape); text && margin > 0 && text->text.startsWith(u"Not ")) {
                    EXPECT_LE(rightOf(*text), margin) << text->text.toStdString();
                }
        }
        const QString text = lines.join(u' ');
        for (const QString& heading : headings)
            EXPECT_TRUE(QRegularExpression("Not \\d+  " + heading).match(text).hasMatch()) << heading.toStdString() << "\n"
                                                                                           << lines.join(u'\n').toStdString();

        const Closing<TestBooks> other(&variant == &k2 ? k3 : k2);
        for (const CReportRub* rubric : closing.Rubrics()) {
            if (!rubric->isNote)
                continue;
            for (const int id : rubric->noteDef.GetRowIds()) {
                const StatementRow* own = closing.statements.FindRowById(id);
                const StatementRow* others = other.statements.FindRowById(id);
                if (own && others && own->text != others->text) {
                    EXPECT_NE(rubric->heading.swedish, others->text) << rubric->docId.toStdString();
                }
            }
        }
    }
}

// The statements, the notes and the standard texts of the dialog that changes a row's text name a post as the rule set does, where
// K2 and K3 name it apart: K3's result of the other securities, its other untaxed reserves, and its short-term other debts to credit
// institutions, which take the name of the long-term ones and not that of K3's heading over both. The standard text of a K3 row is
// the K3 template's own text, so that resetting a row brings back no K2 name; no note row takes the other rule set's name of a post.
TEST(ReportStatements, NameTheirRowsAsTheirRuleSetDoes)
{
    const auto flat = [](const QString& text) { return QString(text).remove(u'\r').remove(u'\n'); };
    const struct {
        const Variant& variant;
        QString element;
        QString text;
    } named[] = {
        {k2, "ResultatOvrigaFinansiellaAnlaggningstillgangar", "Resultat från övriga finansiella anläggningstillgångar"},
        {k3, "ResultatOvrigaFinansiellaAnlaggningstillgangar",
         "Resultat från övriga värdepapper och fordringar som är anläggningstillgångar"},
        {k2, "OvrigaObeskattadeReserver", "Övriga obeskattade reserver"},
        {k3, "AndraObeskattadeReserver", "Andra obeskattade reserver"},
        {k2, "OvrigaKortfristigaSkulderKreditinstitut", "Övriga skulder till kreditinstitut"},
        {k3, "OvrigaKortfristigaSkulderKreditinstitut", "Övriga skulder till kreditinstitut"},
        {k3, "OvrigaLangfristigaSkulderKreditinstitut", "Övriga skulder till kreditinstitut"},
    };
    for (const auto& [variant, element, text] : named) {
        const Closing<TestBooks> closing(variant);
        const StatementRow* row = closing.statements.FindRowByElementName(element);
        ASSERT_TRUE(row) << variant.name << " " << element.toStdString();
        EXPECT_EQ(flat(row->text), text) << variant.name;
    }

    for (const Variant* variant : {&k2, &k3}) {
        SCOPED_TRACE(variant->name);
        const Closing<TestBooks> closing(*variant);
        const Closing<TestBooks> other(variant == &k2 ? k3 : k2);
        QSet<QString> own;
        for (const StatementTree* tree : {&closing.statements.balanceSheet, &closing.statements.incomeStatement})
            for (const StatementRow& row : tree->Nodes()) {
                own << flat(row.text);
                const StandardText standard = LookupStandardText(row.elementName, {});
                if (variant == &k3 && !row.elementName.isEmpty() && !standard.text.isEmpty()) {
                    EXPECT_EQ(standard.text, flat(row.text)) << row.elementName.toStdString();
                }
            }
        QSet<QString> othersNames;
        for (const StatementTree* tree : {&other.statements.balanceSheet, &other.statements.incomeStatement})
            for (const StatementRow& row : tree->Nodes())
                if (const StatementRow* mine = closing.statements.FindRowById(row.id); mine && !own.contains(flat(row.text)))
                    othersNames << flat(row.text);
        ASSERT_TRUE(othersNames.contains(variant == &k2 ? u"Andra obeskattade reserver"_s : u"Övriga obeskattade reserver"_s));
        for (const CReportRub* rubric : closing.Rubrics())
            if (rubric->isNote)
                for (const CRepTabell* table : TablesOf(*rubric))
                    for (const CRepTabellRad& row : table->Rows())
                        if (!row.Cells().empty()) {
                            EXPECT_FALSE(othersNames.contains(flat(row.Cells().front().text.swedish)))
                                << rubric->docId.toStdString() << ": " << row.Cells().front().text.swedish.toStdString();
                        }
    }
}

// The page number in a header such as "Björkängens Cykel AB | 3(7)".
int PageNumberOf(const QStringList& page)
{
    static const QRegularExpression number(R"(\| (\d+)\(\d+\)$)");
    const QRegularExpressionMatch match = page.isEmpty() ? QRegularExpressionMatch() : number.match(page.front());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Each document that the contents list begins on the page they give. Answers how many they list.
int CheckContents(const PageLines& pages)
{
    static const QRegularExpression contentsLine(R"(^(.+) \| (\d+)(-\d+)?$)");
    int documents = 0;
    for (const QString& line : pages.front())
        if (const QRegularExpressionMatch match = contentsLine.match(line); match.hasMatch()) {
            ++documents;
            const auto begins = std::ranges::find_if(pages, [&](const QStringList& page) { return page.contains(match.captured(1)); });
            EXPECT_NE(begins, pages.end()) << line;
            if (begins != pages.end()) {
                EXPECT_EQ(PageNumberOf(*begins), match.captured(2).toInt()) << line;
            }
        }
    return documents;
}

TEST(PrintedReport, ListsTheDocumentsWithTheirPages)
{
    for (const Variant& variant : {k2, annualAccounts, partnership}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        EXPECT_GE(CheckContents(PrintReport(closing, Language::Swedish)), 4);
    }
}

// Under K2 the contents list the notes once, "Noter", over the pages of both sections of notes, found by their headings whatever
// their document ids: here also those of a template that names the sections otherwise.
TEST(PrintedReport, ListsTheNotesOfK2OnceOverBothSections)
{
    for (const bool ownIds : {false, true}) {
        SCOPED_TRACE(ownIds);
        Closing<ExampleBooks> closing(k2);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        int sections = 0;
        for (CReportRub* rubric : closing.report.GetDataDoc()->GetAllRubrics())
            if (rubric->heading.swedish.startsWith(u"Noter till ")) {
                ++sections;
                if (ownIds)
                    rubric->docId = QString("EgnaNoter%1").arg(sections);
            }
        ASSERT_EQ(sections, 2);
        const PageLines pages = PrintReport(closing, Language::Swedish);
        const QStringList& contents = pages.front();
        const QStringList notes = contents.filter(QRegularExpression(R"(^Noter \| \d+(-\d+)?$)"));
        ASSERT_EQ(notes.size(), 1) << contents.join('\n').toStdString();
        EXPECT_TRUE(contents.filter(QRegularExpression(R"(^Noter till (resultat|balans)räkning \|)")).isEmpty())
            << contents.join('\n').toStdString();
        // The range ends where the notes to the balance sheet end: on the signatures' page or the one before it.
        const auto signatures = std::ranges::find_if(pages, [](const QStringList& page) { return page.contains("Underskrifter"); });
        ASSERT_TRUE(signatures != pages.end() && signatures != pages.begin());
        const int last = notes.front().section(u'-', -1).section(u' ', -1).toInt();
        EXPECT_TRUE(last == PageNumberOf(*signatures) || last == PageNumberOf(*(signatures - 1))) << notes.front().toStdString();
    }
}

// The cover carries no number and the first document after it is page 1, whether a certificate stands on the cover's page, as in an
// aktiebolag's report, or not, as in a sole trader's or a partnership's; the contents give the pages as printed.
TEST(PrintedReport, NumbersTheFirstDocumentAfterTheCoverAsPageOne)
{
    const Variant k2SoleTrader{"K2SoleTrader", RuleSet::K2, "ardokk2from2016.mal", 2025, CompanyType::SoleTrader};
    for (const Variant& variant : {k2, k3, k2SoleTrader, k3SoleTrader, partnership, k3Partnership, annualAccounts}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const PageLines pages = PrintReport(closing, Language::Swedish);
        ASSERT_GE(pages.size(), 2u);
        EXPECT_EQ(PageNumberOf(pages[0]), 0) << pages[0].join('\n').toStdString();
        EXPECT_EQ(PageNumberOf(pages[1]), 1) << pages[1].join('\n').toStdString();
        EXPECT_GE(CheckContents(pages), 3);
    }
}

// The cover of annual accounts, which sole traders keep under their personal identity number, gives the number without "Org.nr"; an
// annual report's cover names it.
TEST(PrintedReport, NamesTheNumberOnTheCoverOnlyForAnAnnualReport)
{
    const Variant soleTrader{"SoleTrader", RuleSet::K2AnnualAccounts, "ardokk2from2016.mal", 2025, CompanyType::SoleTrader};
    const struct {
        Variant variant;
        QString number, line;
        Language language;
    } cases[] = {{soleTrader, "811218-9876", "811218-9876", Language::Swedish},
                 {soleTrader, "811218-9876", "811218-9876", Language::English},
                 {k2, "559999-0016", "Org.nr 559999-0016", Language::Swedish},
                 {k2, "559999-0016", "Corporate identity number 559999-0016", Language::English}};
    for (const auto& [variant, number, line, language] : cases) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        closing.books.company.OrgNr.SetText(number, EmptyOrgNo::Allowed);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const PageLines pages = PrintReport(closing, language);
        ASSERT_FALSE(pages.empty());
        const QStringList numbered = pages.front().filter(number);
        EXPECT_EQ(numbered, QStringList{line}) << pages.front().join('\n').toStdString();
    }
}

// A company's name in the cover's large type goes on over centred lines within the page's margins where it is too long for one,
// broken between its words; a name that fits keeps its one line.
TEST(PrintedReport, BreaksALongNameOnTheCoverWithinItsMargins)
{
    const int margin = MmToTwips(25);
    const QString names[] = {"Björkängens Cykel AB", "Bostadsrättsföreningen Lönnkronan nummer två i Västra Frölunda"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        Closing<ExampleBooks> closing(k3);
        closing.books.company.FtgNamn = name;
        closing.books.company.PrintedName = name;
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
        ASSERT_FALSE(pages.empty());
        const RecordedPage& cover = pages.front();
        QStringList nameLines;
        for (const PageShape& shape : cover.shapes) {
            const auto* text = std::get_if<TextShape>(&shape);
            if (!text || text->text.trimmed().isEmpty() || !name.contains(text->text))
                continue;
            const int left = text->topLeft.x(), right = left + TextWidth(*text->font, text->text);
            EXPECT_GE(left, margin) << text->text.toStdString();
            EXPECT_LE(right, cover.size.width() - margin) << text->text.toStdString();
            nameLines << text->text;
        }
        EXPECT_EQ(nameLines.join(u' '), name);
        EXPECT_EQ(nameLines.size(), name.size() < 30 ? 1 : 2) << nameLines.join(u'|').toStdString();
    }
}

// A name too long for the line of each page's header breaks between its words short of the page number, "2(8)", and nothing of it
// runs over that or off the page.
TEST(PrintedReport, BreaksALongNameInThePageHeaderShortOfThePageNumber)
{
    const QString name = "Ekeskogs Mekaniska Verkstäder, Gjuteri och Fastighetsförvaltning i Södra Lidmårdens och Västra Ekeskogs "
                         "Härad Aktiebolag";
    static const QRegularExpression pageNumber(R"(^\d+\(\d+\)$)");
    Closing<ExampleBooks> closing(k3);
    closing.books.company.FtgNamn = name;
    closing.books.company.PrintedName = name;
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const QString orgNumber = closing.books.closing.GetOrgNumber();
    const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
    ASSERT_GT(pages.size(), 2U);
    int headers = 0;
    for (const RecordedPage& page : pages) {
        std::optional<TextShape> number;
        int orgNumberY = page.size.height();
        for (const PageShape& shape : page.shapes)
            if (const auto* text = std::get_if<TextShape>(&shape)) {
                if (pageNumber.match(text->text).hasMatch())
                    number = *text;
                if (text->text == orgNumber)
                    orgNumberY = std::min(orgNumberY, text->topLeft.y());
            }
        if (!number)
            continue;
        std::vector<TextShape> nameLines;
        for (const PageShape& shape : page.shapes)
            if (const auto* text = std::get_if<TextShape>(&shape);
                text && text->topLeft.y() < orgNumberY && !text->text.trimmed().isEmpty() && name.contains(text->text))
                nameLines.push_back(*text);
        ++headers;
        ASSERT_EQ(nameLines.size(), 2U) << TextLines(page).join(u'\n').toStdString();
        EXPECT_EQ(nameLines[0].text + u' ' + nameLines[1].text, name);
        for (const TextShape& line : nameLines)
            EXPECT_LT(line.topLeft.x() + TextWidth(*line.font, line.text), number->topLeft.x()) << line.text.toStdString();
        EXPECT_LE(number->topLeft.x() + TextWidth(*number->font, number->text), page.size.width());
    }
    EXPECT_GT(headers, 1);
}

// "Aktiebolag, ekonomisk förening" is one company type. An association, told by its form text or its organisation number's group
// digit, prints the members' contributions, its general meeting and its statutes; an aktiebolag its share capital, årsstämma and
// articles, and neither takes the other's words, under K2 or K3, nor in the certificate of adoption of a digital report.
TEST(PrintedReport, SpeaksOfAnAssociationAsTheLawDoesAndOfAnAktiebolagAsItsOwn)
{
    const QStringList companyWords{"Aktiekapital", "årsstämma", "Årsstämman", "bolagsordningen", "aktieägar", "Minskning av aktiekapital"};
    const QStringList associationWords{"Medlemsinsatser", "föreningsstämma", "Föreningsstämman",
                                       "stadgarna",       "medlemmarna",     "Återbetalning av insatser"};
    const struct {
        Variant variant;
        QString form, number;
        bool association;
        QStringList printed;
    } cases[] = {
        {k2, "", "559999-0016", false, {"Aktiekapital", "Till årsstämmans förfogande står:", "bolagsordningen"}},
        {k2, "Ekonomisk förening", "559999-0016", true, {"Medlemsinsatser", "Till föreningsstämmans förfogande står:", "stadgarna"}},
        {k2, "", "769999-0011", true, {"Medlemsinsatser", "föreningsstämma den", "Föreningsstämman beslutade"}},
        {k2, "AB", "769999-0011", false, {"Aktiekapital", "årsstämma den"}},
        {k3, "", "559999-0016", false, {"Aktiekapital", "Till årsstämmans förfogande står:"}},
        {k3, "EK", "559999-0016", true, {"Medlemsinsatser", "Till föreningsstämmans förfogande står:", "stadgarna"}},
        {digitalK2, "", "559999-0016", false, {"fastställts på årsstämma", "Årsstämman beslöt"}},
        {digitalK2, "BRF", "769638-4127", true, {"Medlemsinsatser", "fastställts på föreningsstämma", "Föreningsstämman beslöt"}},
    };
    for (const auto& [variant, form, number, association, printed] : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(variant.name, form, number).toStdString());
        Closing<ExampleBooks> closing(variant);
        closing.books.company.FtgTyp = form;
        closing.books.company.OrgNr.SetText(number, EmptyOrgNo::Allowed);
        closing.report.DeleteData();
        ASSERT_EQ(IsEconomicAssociation(closing.books.company), association);
        ASSERT_TRUE(closing.report.LoadTemplateWithNewData());
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        const QString text = lines.join('\n');
        for (const QString& wanted : printed)
            EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << "\n" << text.toStdString();
        for (const QString& foreign : association ? companyWords : associationWords)
            EXPECT_FALSE(text.contains(foreign)) << foreign.toStdString() << "\n" << text.toStdString();
    }
}

// An association's changes in equity, as the members pay in contributions of 4 000 and 5 000 go to the reserve fund, on the page of the
// program's margins: the heading "Medlems-", "insatser", too wide for its column there, stands in the size of its neighbours, and the
// movements of premium funds that an issue of shares would have show nothing, as do the other cells of a movement that the row does not
// have.
// A voucher of the bookkeeping, whose rows the balances take in.
void BookVoucher(Books& books, std::initializer_list<std::pair<int, CNum2>> rows)
{
    CTrans& voucher = books.importedVouchers.AddTransaction();
    for (const auto& [number, amount] : rows) {
        books.accounts.FindOrAddAccount(number).BOKSALDO += amount;
        CTransRad& row = voucher.rows.emplace_back();
        row.account = number;
        row.SetAmount(amount);
    }
}

// Members join and leave the example company as an association in one year: it had 50 000 of contributions, and 2 000 are paid in and
// 6 000 paid back, each a voucher of the bookkeeping.
void LetMembersJoinAndLeave(Closing<ExampleBooks>& closing)
{
    closing.books.company.FtgTyp = u"Ekonomisk förening"_s;
    closing.report.DeleteData();
    ASSERT_TRUE(closing.report.LoadTemplateWithNewData());
    CKonto& contributions = closing.books.accounts.FindOrAddAccount(2083);
    contributions.BASKONTO = 2083;
    contributions.FGSALDO = contributions.BOKSALDO = CNum2(-50'000);
    closing.books.accounts.FindOrAddAccount(1930).FGSALDO += CNum2(50'000);
    closing.books.accounts.FindOrAddAccount(1930).BOKSALDO += CNum2(50'000);
    for (const int paidIn : {2'000, -6'000})
        BookVoucher(closing.books, {{1930, CNum2(paidIn)}, {2083, CNum2(-paidIn)}});
    closing.books.accounts.InvalidateResults();
}

// Each of the contributions paid in and paid back stands on its own row and leaves equity, and the 200 000 that the example's meeting
// paid out stays the only dividend.
TEST(PrintedReport, AnAssociationsChangesInEquityShowContributionsPaidInAndPaidBack)
{
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        ASSERT_NO_FATAL_FAILURE(LetMembersJoinAndLeave(closing));
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        const auto table = std::ranges::find(lines, "Förändringar i eget kapital");
        ASSERT_NE(table, lines.end());
        const QStringList rows(table, std::ranges::find(table, lines.end(), "Resultatdisposition"));
        EXPECT_THAT(rows, testing::IsSupersetOf<QString>({"Belopp vid årets ingång | 150 000 | 548 700 | 326 004 | 1 024 704",
                                                          "Inbetalda insatser | 2 000 | 2 000",
                                                          "Återbetalning av insatser | -6 000 | -6 000", "Utdelning | -200 000 | -200 000",
                                                          "Belopp vid årets utgång | 146 000 | 674 704 | 464 619 | 1 285 323"}))
            << rows.join(u'\n').toStdString();
    }
}

// A larger company raises its share capital by 25 000 out of its retained earnings, a voucher of the bookkeeping: no money comes in nor
// goes out, so that its cash flow has no new issue beside the 200 000 that the example's meeting paid out, and ends where it did.
TEST(PrintedReport, ACashFlowShowsABonusIssueAsNoPayment)
{
    Closing<ExampleBooks> closing(k3);
    closing.books.closing.largerCompany = 1;
    BookVoucher(closing.books, {{2091, CNum2(25'000)}, {2081, CNum2(-25'000)}});
    closing.books.accounts.InvalidateResults();
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const QStringList lines = PrintReportLines(closing);
    const auto flow = std::ranges::find(lines, "Kassaflödesanalys");
    ASSERT_NE(flow, lines.end());
    const QStringList rows(flow, std::ranges::find(flow, lines.end(), "Likvida medel vid årets slut"));
    EXPECT_THAT(rows, testing::IsSupersetOf<QString>({"Utbetald utdelning | -200 000", "Årets kassaflöde | 341 093"}))
        << rows.join(u'\n').toStdString();
    EXPECT_FALSE(std::ranges::any_of(rows, [](const QString& row) { return row.startsWith(u"Nyemission"); }))
        << rows.join(u'\n').toStdString();
}

// A larger association's cash flow shows the same payments as its changes in equity: the 2 000 paid in and the 6 000 paid back, not
// the 4 000 that its contributions fell by as a repayment alone, and the 200 000 paid out as its dividend.
TEST(PrintedReport, AnAssociationsCashFlowShowsContributionsPaidInAndPaidBack)
{
    Closing<ExampleBooks> closing(k3);
    closing.books.closing.largerCompany = 1;
    ASSERT_NO_FATAL_FAILURE(LetMembersJoinAndLeave(closing));
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const QStringList lines = PrintReportLines(closing);
    const auto flow = std::ranges::find(lines, "Kassaflödesanalys");
    ASSERT_NE(flow, lines.end());
    const QStringList rows(flow, std::ranges::find(flow, lines.end(), "Likvida medel vid årets slut"));
    EXPECT_THAT(rows, testing::IsSupersetOf<QString>(
                          {"Inbetalda insatser | 2 000", "Återbetalning av insatser | -6 000", "Utbetald utdelning | -200 000"}))
        << rows.join(u'\n').toStdString();
}

TEST(PrintedReport, AnAssociationsChangesInEquityKeepOneHeadingSizeAndLeaveCellsWithoutAMovementEmpty)
{
    // The margins of the program's settings, which it starts with.
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        closing.books.company.FtgTyp = u"Ekonomisk förening"_s;
        closing.report.DeleteData();
        ASSERT_TRUE(closing.report.LoadTemplateWithNewData());
        for (const auto& [number, amount] :
             {std::pair{2083, -4'000.00_kr}, std::pair{1930, 4'000.00_kr}, std::pair{2086, -5'000.00_kr}, std::pair{2091, 5'000.00_kr}}) {
            CKonto& account = closing.books.accounts.FindOrAddAccount(number);
            if (account.BASKONTO == 0)
                account.BASKONTO = number;
            account.BOKSALDO = ZeroIfEmpty(account.BOKSALDO) + amount;
        }
        closing.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
        const auto page = std::ranges::find_if(
            pages, [](const RecordedPage& each) { return TextLines(each).contains(u"Förändringar i eget kapital"_s); });
        ASSERT_NE(page, pages.end());
        const QStringList lines = TextLines(*page);
        EXPECT_THAT(lines, testing::Contains(u"Inbetalda insatser | 4 000 | 4 000"_s)) << lines.join(u'\n').toStdString();
        const int size = FindText(*page, u"Bundna"_s).font->height;
        for (const QString& caption : {u"Medlems-"_s, u"insatser"_s, u"fonder"_s, u"Övrigt fritt"_s, u"Totalt"_s})
            EXPECT_EQ(FindText(*page, caption).font->height, size) << caption.toStdString();
    }
}

// The example's equity as a non-profit association keeps it, on 2067 and with the year's result on 2069, which has no share capital:
// 100 000 + 548 700 balanced at the opening and last year's 326 004,05 on 2069, which the annual meeting moved to 2067 (the example's
// dividend of 200 000 stays in the bank); the year's result of 464 618,53 is booked to 2069.
void KeepEquityAsANonProfitAssociation(ExampleBooks& books)
{
    for (const int number : {2081, 2091, 2098, 2099})
        books.accounts.DeleteAccount(number);
    books.AddAccount(2067, -974'704.05_kr, -648'700.00_kr).BASKONTO = 2067;
    books.AddAccount(2069, -464'618.53_kr, -326'004.05_kr).BASKONTO = 2069;
    CKonto& bank = books.accounts.FindOrAddAccount(1930);
    bank.BOKSALDO = bank.BOKSALDO + 200'000.00_kr;
    books.accounts.InvalidateResults();
}

// A non-profit association's members meet at an annual meeting and it carries on what its statutes say; it has no share capital. Its
// report takes neither the aktiebolag's words nor the economic association's, under K2 or K3. Its changes in equity open and close with
// the balance sheet's rows, and last year's result moves from the result's column to the balanced capital.
TEST(PrintedReport, SpeaksOfANonProfitAssociationsAnnualMeetingAndCarriesLastYearsResultFrom2069)
{
    const QStringList foreignWords{"Aktie", "aktie", "årsstämma", "Årsstämman", "bolagsordningen", "föreningsstämma", "Medlemsinsatser"};
    for (const Variant& variant : {nonProfitK2, nonProfitK3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        KeepEquityAsANonProfitAssociation(closing.books);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        // No certificate of adoption is proposed, as the association files its report with no one; one that the user ticks speaks of
        // its annual meeting too.
        CArSTree documents(closing.report, CArSTree::Ticks::Existing);
        ASSERT_TRUE(documents.SetChecked(documents.FindRowByDocId(u"S1890"), true));
        ASSERT_TRUE(documents.CreateMarkedDocuments());
        const QStringList lines = PrintReportLines(closing);
        const QString text = lines.join('\n');
        for (const QString& wanted : {u"fastställts på årsmöte den"_s, u"Årsmötet beslutade att godkänna styrelsens förslag"_s,
                                      u"Till årsmötets förfogande står:"_s, u"Föreningen bedriver den verksamhet som anges i stadgarna"_s})
            EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << "\n" << text.toStdString();
        for (const QString& foreign : foreignWords)
            EXPECT_FALSE(text.contains(foreign)) << foreign.toStdString() << "\n" << text.toStdString();

        EXPECT_THAT(lines,
                    testing::IsSupersetOf<QString>({"Balanserat resultat | 974 704 | 648 700", "Årets resultat | 464 619 | 326 004"}));
        const auto table = std::ranges::find(lines, "Förändringar i eget kapital");
        ASSERT_NE(table, lines.end());
        const QStringList rows(table, std::ranges::find(table, lines.end(), "Resultatdisposition"));
        EXPECT_THAT(rows, testing::IsSupersetOf<QString>({"Belopp vid årets ingång | 648 700 | 326 004 | 974 704",
                                                          "Balanseras i ny räkning | 326 004 | -326 004 | -",
                                                          "Belopp vid årets utgång | 974 704 | 464 619 | 1 439 323"}))
            << rows.join(u'\n').toStdString();
        EXPECT_TRUE(rows.filter("Utdelning").isEmpty()) << rows.join(u'\n').toStdString();
    }
}

// A foundation, of the same company type as a non-profit association, has neither members nor an annual meeting: its board has the
// result at its disposal and it pursues what its statutes say. No meeting adopts its report, so its template holds no certificate of
// adoption. Under K2 and K3 alike.
TEST(PrintedReport, SpeaksOfAFoundationsBoardAndHoldsNoCertificateOfAdoption)
{
    const QStringList foreignWords{"Aktie",    "årsstämma",  "Årsstämman",  "årsmöte",
                                   "Årsmötet", "Föreningen", "föreningens", "bolagsordningen"};
    for (const Variant& variant : {nonProfitK2, nonProfitK3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        closing.books.company.FtgTyp = u"Stiftelse"_s;
        KeepEquityAsANonProfitAssociation(closing.books);
        closing.report.DeleteData();
        ASSERT_TRUE(closing.report.LoadTemplateWithNewData());
        EXPECT_FALSE(closing.report.GetTemplateDoc()->FindRubricByDocId(u"S1890"));
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        const QString text = lines.join('\n');
        for (const QString& wanted : {u"Stiftelsen bedriver den verksamhet som anges i stadgarna"_s, u"Till styrelsens förfogande står:"_s,
                                      u"Styrelsen föreslår följande disposition:"_s})
            EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << "\n" << text.toStdString();
        for (const QString& foreign : foreignWords + QStringList{u"Fastställelseintyg"_s})
            EXPECT_FALSE(text.contains(foreign)) << foreign.toStdString() << "\n" << text.toStdString();
    }
}

// The rows of the note on the average number employed, as printed after the company details give the numbers.
QStringList PrintedEmployeesNote(Closing<ExampleBooks>& closing, std::initializer_list<std::pair<QString, QString>> employees)
{
    for (const auto& [field, count] : employees)
        EXPECT_TRUE(closing.books.closing.SetCompanyFieldByName(field, count)) << field.toStdString();
    EXPECT_TRUE(CreateDefaultReport(closing.report));
    const QStringList lines = PrintReportLines(closing);
    const qsizetype note = lines.indexOf(QRegularExpression("^Not \\d+  Medelantal anställda$"));
    EXPECT_GE(note, 0) << lines.join('\n').toStdString();
    return note < 0 ? QStringList() : lines.mid(note + 3);
}

// The note that the law asks of every report shows the numbers employed that the company details hold, for both years.
TEST(PrintedReport, ShowsTheNumbersEmployedOfBothYears)
{
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        const QStringList rows = PrintedEmployeesNote(
            closing, {{"Antal kvinnor", "2"}, {"Antal män", "4"}, {"Antal kvinnor fg år", "1"}, {"Antal män fg år", "2"}});
        EXPECT_EQ(rows.value(0), "Medelantal anställda | 6 | 3") << rows.join('\n').toStdString();
    }
}

// A larger K3 company gives women and men apart, and a count of none is 0 there as elsewhere in the note, its total too, as where
// the next year's numbers are not yet given.
TEST(PrintedReport, ShowsNoneEmployedAsZeroAlsoInTheTotalOfWomenAndMen)
{
    Closing<ExampleBooks> closing(k3);
    closing.books.closing.largerCompany = 1;
    const QStringList rows =
        PrintedEmployeesNote(closing, {{"Antal kvinnor", "0"}, {"Antal män", "0"}, {"Antal kvinnor fg år", "1"}, {"Antal män fg år", "2"}});
    EXPECT_EQ(rows.mid(0, 3), QStringList({"Kvinnor | 0 | 1", "Män | 0 | 2", "Totalt | 0 | 3"})) << rows.join('\n').toStdString();
}

// A company whose income is all rents has no net turnover, and its multi-year overview still gives it, as the overview must, each year
// as a zero balance prints. The example's sales (3011, 3041 and the öre of 3740) become rents on 3911, so the result stays as it was.
// In the years after, each older year's zero moves along as it printed, where it was left empty.
TEST(PrintedReport, GivesTheNetTurnoverInTheOverviewAlsoWhereItIsNone)
{
    const auto overviewOf = [](Closing<ExampleBooks>& closing) {
        const QStringList lines = PrintReportLines(closing);
        const qsizetype overview = lines.indexOf(QRegularExpression("Flerårsöversikt( .*)?"));
        EXPECT_GE(overview, 0) << lines.join('\n').toStdString();
        return lines.mid(overview, 6);
    };
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        for (const int sales : {3011, 3041, 3740})
            closing.books.accounts.DeleteAccount(sales);
        closing.books.AddAccount(3911, CNum2::FromText(u"-7285556,45"), CNum2::FromText(u"-6734661,63"));
        closing.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList table = overviewOf(closing);
        EXPECT_TRUE(table.contains("Nettoomsättning | - | -")) << table.join('\n').toStdString();

        ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
        closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
        closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
        closing.books.accounts.InvalidateResults();
        const QStringList next = overviewOf(closing);
        EXPECT_TRUE(next.contains("Nettoomsättning | - | - | -")) << next.join('\n').toStdString();

        ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
        closing.books.SetYear(0, u"2027-01-01", u"2027-12-31");
        closing.books.SetYear(1, u"2026-01-01", u"2026-12-31");
        const QStringList third = overviewOf(closing);
        EXPECT_TRUE(third.contains("Nettoomsättning | - | - | - | -")) << third.join('\n').toStdString();
    }
}

// A company's first year has no year before it, and its overview gives the one year. The next year's overview gives the two years
// that the company has had, with no column of dashes under no year for the year before the first, and the year after gives three.
// Each year the example's books are the same, and last year's balances this year's, as the carry-over leaves them: the net turnover
// is the income statement's 7 285 557 (5 897 571,76 + 1 387 985,33 - 0,64, with the krona that its rounding gives the row).
TEST(PrintedReport, GivesInTheOverviewTheYearsThatTheCompanyHasHad)
{
    const auto overviewOf = [](Closing<ExampleBooks>& closing) {
        const QStringList lines = PrintReportLines(closing);
        const qsizetype overview = lines.indexOf(QRegularExpression("Flerårsöversikt( .*)?"));
        EXPECT_GE(overview, 0) << lines.join('\n').toStdString();
        return lines.mid(overview, 6);
    };
    const auto netTurnover = [&](Closing<ExampleBooks>& closing) {
        const QStringList rows = overviewOf(closing).filter(QRegularExpression("^Nettoomsättning \\| "));
        return rows.isEmpty() ? QString() : rows.first();
    };
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        closing.books.closing.PreviousYear() = FiscalYear();
        for (CKonto& account : closing.books.accounts.All())
            account.FGSALDO = CNum2::Empty();
        closing.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        EXPECT_EQ(netTurnover(closing), "Nettoomsättning | 7 285 557");

        const auto carryOver = [&closing] {
            ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
            for (CKonto& account : closing.books.accounts.All())
                account.FGSALDO = account.BOKSALDO;
            closing.books.accounts.InvalidateResults();
        };
        carryOver();
        closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
        closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
        EXPECT_EQ(netTurnover(closing), "Nettoomsättning | 7 285 557 | 7 285 557");

        carryOver();
        closing.books.SetYear(0, u"2027-01-01", u"2027-12-31");
        closing.books.SetYear(1, u"2026-01-01", u"2026-12-31");
        closing.books.SetYear(2, u"2025-01-01", u"2025-12-31");
        EXPECT_EQ(netTurnover(closing), "Nettoomsättning | 7 285 557 | 7 285 557 | 7 285 557");
    }
}

// The income statement by function in whole kronor, with no row chosen for its rounding difference, as a new closing has it: öre of
// 0,40 on the net sales, other operating income and interest income make 1 000 000,40 + 0,40 + 0,40 - 600 000 = 400 001,20, which
// rounds to 400 001, where the rounded rows give 400 000. The krona goes to the row that rounding moved furthest, as in the statement
// by nature, so that the rows add up to the year's result, and the overview gives the result after financial items as printed.
TEST(PrintedReport, AddsUpTheIncomeStatementByFunctionWithoutAChosenRoundingRow)
{
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<TestBooks> closing(variant);
        closing.books.closing.incomeStatementType = IncomeStatementType::ByFunction;
        closing.books.AddAccount(1930, 400'001.20_kr, 0_kr);
        closing.books.AddAccount(3001, CNum2::FromText(u"-1000000,40"), 0_kr);
        closing.books.AddAccount(3990, -0.40_kr, 0_kr);
        closing.books.AddAccount(4010, 600'000_kr, 0_kr);
        closing.books.AddAccount(8310, -0.40_kr, 0_kr);
        ASSERT_EQ(closing.books.closing.roundingRows.incomeStatement, RoundingRows::none);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        const std::pair<QString, QString> expected[] = {{u"Nettoomsättning"_s, u"1 000 001"_s},
                                                        {u"Rörelseresultat"_s, u"400 001"_s},
                                                        {u"Resultat efter finansiella poster"_s, u"400 001"_s},
                                                        {u"Årets resultat"_s, u"400 001"_s}};
        for (const auto& [label, amount] : expected) {
            const QStringList rows = lines.filter(QRegularExpression("^" + QRegularExpression::escape(label) + " \\| "));
            EXPECT_FALSE(rows.isEmpty()) << label.toStdString();
            for (const QString& row : rows)
                EXPECT_TRUE(row.startsWith(label + " | " + amount)) << row.toStdString();
        }
    }
}

// The rows of the equipment note as printed.
template <class BooksType>
QStringList EquipmentNote(Closing<BooksType>& closing)
{
    const QStringList lines = PrintReportLines(closing);
    const qsizetype note = lines.indexOf(QRegularExpression("^Not \\d+  Inventarier, verktyg och installationer$"));
    EXPECT_GE(note, 0) << lines.join('\n').toStdString();
    const qsizetype end = lines.indexOf(QRegularExpression("^Redovisat värde"), note);
    return lines.mid(note + 2, end - note - 1);
}

// The example's file gives 2024's opening balances: cost 480 000 + 320 000, depreciation -168 000 - 64 000. With the closing
// balances of 2024 (540 000 + 320 000 and -219 000 - 128 000) and its depreciation (51 000 + 64 000) the year's movements follow.
// Without those opening balances last year's acquisitions stay empty, and its column opens with what remains of its closing balances
// and the depreciation: 860 000 and -347 000 + 115 000 = -232 000.
TEST(PrintedReport, GivesLastYearsMovementsOfFixedAssetsFromItsOpeningBalances)
{
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> unknown(variant);
        ASSERT_TRUE(CreateDefaultReport(unknown.report));
        const QStringList blank = EquipmentNote(unknown);
        EXPECT_TRUE(blank.contains("Ingående anskaffningsvärden | 860 000 | 860 000")) << blank.join('\n').toStdString();
        EXPECT_TRUE(blank.contains("Årets anskaffningar | 140 000")) << blank.join('\n').toStdString();
        // Not worked out as if nothing had been sold.
        EXPECT_TRUE(blank.contains("Ingående avskrivningar | -347 000 | -232 000")) << blank.join('\n').toStdString();

        Closing<ExampleBooks> known(variant);
        for (CKonto& account : known.books.accounts.All())
            account.FGIBSALDO = 0;
        const std::pair<int, CNum2> openings[] = {{1220, 480000_kr}, {1229, -168000_kr}, {1240, 320000_kr}, {1249, -64000_kr}};
        for (const auto& [number, opening] : openings)
            known.books.accounts.FindAccount(number)->FGIBSALDO = opening;
        known.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(known.report));
        const QStringList filled = EquipmentNote(known);
        for (const QString row : {"Ingående anskaffningsvärden | 860 000 | 800 000", "Årets anskaffningar | 140 000 | 60 000",
                                  "Utgående anskaffningsvärden | 1 000 000 | 860 000", "Ingående avskrivningar | -347 000 | -232 000",
                                  "Årets avskrivningar | -125 000 | -115 000", "Utgående avskrivningar | -472 000 | -347 000",
                                  "Redovisat värde | 528 000 | 513 000"})
            EXPECT_TRUE(filled.contains(row)) << row.toStdString() << "\n" << filled.join('\n').toStdString();
    }
}

// However far down its page a note's table begins, one that fits on a page is printed on one page with its heading and column heads:
// the first note grows by a line at a time, so that the page's foot falls on each line of the equipment note in turn, until the
// note has gone on to the next page. The contents still give the pages where the documents begin.
TEST(PrintedReport, KeepsANotesTableOnOnePageWithItsHeading)
{
    const QRegularExpression noteHeading("^Not \\d+  ");
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        std::optional<int> firstPage;
        int linesAfterMove = 3;
        for (int added = 0; added < 60 && linesAfterMove > 0; ++added) {
            SCOPED_TRACE(added);
            Closing<ExampleBooks> closing(variant);
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            const std::vector<CReportRub*> rubrics = closing.report.GetDataDoc()->GetAllRubrics();
            const auto principles = std::ranges::find_if(rubrics, [](const CReportRub* rubric) { return rubric->isNote; });
            ASSERT_NE(principles, rubrics.end());
            CRepText* text = (*principles)->GetCurrentAlt()->Items().front().AsText();
            ASSERT_TRUE(text);
            for (int line = 0; line < added; ++line)
                text->text.swedish += "\r\nTillagd rad.";
            const PageLines pages = PrintReport(closing, Language::Swedish);
            CheckContents(pages);
            for (const QStringList& page : pages)
                EXPECT_FALSE(page.back().contains(noteHeading)) << page.join('\n').toStdString();

            const QRegularExpression equipment("^Not \\d+  Inventarier, verktyg och installationer$");
            const auto page = std::ranges::find_if(pages, [&](const QStringList& each) { return each.contains(equipment); });
            ASSERT_NE(page, pages.end());
            const qsizetype heading = page->indexOf(equipment);
            const QStringList note = page->mid(heading);
            EXPECT_EQ(note.value(1), "2025-12-31 | 2024-12-31") << page->join('\n').toStdString();
            for (const QString row : {"Ingående anskaffningsvärden", "Utgående avskrivningar", "Redovisat värde"})
                EXPECT_EQ(note.filter(QRegularExpression("^" + row + " \\|")).size(), 1) << row.toStdString() << "\n"
                                                                                         << page->join('\n').toStdString();
            const int pageNumber = PageNumberOf(*page);
            if (!firstPage)
                firstPage = pageNumber;
            if (pageNumber != *firstPage)
                --linesAfterMove;
        }
        EXPECT_EQ(linesAfterMove, 0) << "the note never reached the next page";
    }
}

// A table longer than a page, as a multi-year overview that the accountant has given many figures of her own, prints its column heads
// again at the top of each page that it goes on to, so that every amount on it can be told by its year.
TEST(PrintedReport, RepeatsTheColumnHeadsOfATableOnEachPageThatItGoesOnTo)
{
    constexpr int ownRows = 90;
    Closing<ExampleBooks> closing(k3);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* overview = closing.report.GetDataDoc()->FindRubricByDocId(u"S0110");
    ASSERT_TRUE(overview);
    CRepTabell& table = *overview->GetCurrentAlt()->GetTable(0);
    for (int added = 0; added < ownRows; ++added) {
        const int row = table.GetRowCount();
        table.AppendRow();
        for (const auto& [column, text] : {std::pair{0, QString("Egen rad %1").arg(added + 1)}, {1, QString("100")}, {2, QString("200")}})
            ASSERT_TRUE(table.SetCellText(column, row, text, closing.books.closing));
    }
    const QRegularExpression own("^Egen rad \\d+ \\|.*");
    int pagesWithRows = 0, rowsPrinted = 0;
    for (const QStringList& page : PrintReport(closing, Language::Swedish)) {
        const qsizetype first = page.indexOf(own);
        if (first < 0)
            continue;
        ++pagesWithRows;
        rowsPrinted += int(page.filter(own).size());
        EXPECT_TRUE(page.mid(0, first).contains(u"2025 | 2024"_s)) << page.join('\n').toStdString();
    }
    EXPECT_GE(pagesWithRows, 2);
    EXPECT_EQ(rowsPrinted, ownRows);
}

// A document that begins with a table, as the pledges of a report before 2016 do, goes on to the next page with its table where that
// does not fit below the balance sheet, and the contents give the page where its heading is printed.
TEST(PrintedReport, ListsADocumentOnThePageThatItsTableMovedTo)
{
    const QString pledges = "Ställda säkerheter och ansvarsförbindelser";
    std::optional<int> firstPage;
    int linesAfterMove = 3;
    for (int added = 0; added < 60 && linesAfterMove > 0; ++added) {
        SCOPED_TRACE(added);
        Closing<ExampleBooks> closing(oldK2);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        CReportRub* balanceSheet = closing.report.GetDataDoc()->FindRubricByName(u"Balansräkning");
        ASSERT_TRUE(balanceSheet && balanceSheet->GetCurrentAlt());
        CRepText& comment = balanceSheet->GetCurrentAlt()->InsertNewText(0);
        for (int line = 0; line < added; ++line)
            comment.text.swedish += "Tillagd rad.\r\n";
        const PageLines pages = PrintReport(closing, Language::Swedish);
        CheckContents(pages);
        const auto page = std::ranges::find_if(pages, [&](const QStringList& each) { return each.contains(pledges); });
        ASSERT_NE(page, pages.end());
        const int pageNumber = PageNumberOf(*page);
        if (!firstPage)
            firstPage = pageNumber;
        if (pageNumber != *firstPage)
            --linesAfterMove;
    }
    EXPECT_EQ(linesAfterMove, 0) << "the document never reached the next page";
}

// A section of the balance sheet goes on to the next page only where it does not fit below the one before, wherever the page leaves
// it: the short-term debts, with the side's total, stay below the long-term ones where the page has room for them, as untaxed
// reserves, provisions and long-term debts of more kinds push them down. The annual report's body ends at the bottom margin.
TEST(PrintedReport, BreaksTheBalanceSheetOnlyWhereASectionDoesNotFit)
{
    const QString above = "Summa långfristiga skulder", section = "Kortfristiga skulder", total = "SUMMA EGET KAPITAL OCH SKULDER";
    const int bodyBottom = a4Size.height() - MmToTwips(GetPrintDefaults().portraitMarginsMm.bottom());
    const int debts[] = {2150, 2160, 2170, 2210, 2220, 2250, 2290, 2310, 2330, 2350, 2360, 2370, 2390, 2395};
    const auto pageOf = [](const std::vector<RecordedPage>& pages, const QString& text) {
        return std::ranges::find_if(pages, [&](const RecordedPage& page) {
            return std::ranges::any_of(page.shapes, [&](const PageShape& shape) {
                const auto* found = std::get_if<TextShape>(&shape);
                return found && found->text == text;
            });
        });
    };
    int kept = 0, moved = 0;
    for (size_t added = 0; added <= std::size(debts); ++added) {
        SCOPED_TRACE(added);
        Closing<ExampleBooks> closing(k3);
        for (const int number : std::span(debts).first(added)) {
            closing.books.AddAccount(number, -10'000.00_kr, -10'000.00_kr).BASKONTO = number;
            CKonto& bank = closing.books.accounts.FindOrAddAccount(1930);
            bank.BOKSALDO = bank.BOKSALDO + 10'000.00_kr;
            bank.FGSALDO = bank.FGSALDO + 10'000.00_kr;
        }
        closing.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
        const auto abovePage = pageOf(pages, above), sectionPage = pageOf(pages, section);
        ASSERT_NE(abovePage, pages.end());
        ASSERT_NE(sectionPage, pages.end());
        ASSERT_NE(pageOf(pages, total), pages.end());
        if (sectionPage == abovePage) {
            EXPECT_EQ(pageOf(pages, total), abovePage);
            ++kept;
            continue;
        }
        ++moved;
        EXPECT_EQ(sectionPage, abovePage + 1);
        EXPECT_EQ(pageOf(pages, total), sectionPage);
        // Where it stayed, the section would begin within three lines (of 120 % of the type) below the sum above it and be as tall as
        // on its own page.
        const TextShape sumAbove = FindText(*abovePage, above), heading = FindText(*sectionPage, section),
                        end = FindText(*sectionPage, total);
        const int wouldEnd =
            sumAbove.topLeft.y() + 3 * sumAbove.font->height * 12 / 10 + end.topLeft.y() + end.font->height - heading.topLeft.y();
        EXPECT_GT(wouldEnd, bodyBottom) << "room for " << bodyBottom - wouldEnd << " twips more below " << above.toStdString();
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(moved, 0);
}

// The sum rows of the equipment note end a column of movements in both years, also where last year's cell shows its closing balance
// until the year turns: each amount has its line above it.
TEST(PrintedReport, DrawsTheSumLinesOfTheFixedAssetNoteInBothYears)
{
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
        const auto page = std::ranges::find_if(pages, [](const RecordedPage& each) {
            return TextLines(each).contains(QRegularExpression("^Not \\d+  Inventarier, verktyg och installationer$"));
        });
        ASSERT_NE(page, pages.end());
        // The horizontal rules from the row above down to the row's own text.
        const auto rulesAbove = [&](const QString& above, const QString& row) {
            const int from = FindText(*page, above).topLeft.y(), to = FindText(*page, row).topLeft.y();
            int count = 0;
            for (const PageShape& shape : page->shapes)
                if (const auto* line = std::get_if<PolylineShape>(&shape); line && line->points.size() == 2 &&
                                                                           line->points[0].y() == line->points[1].y() &&
                                                                           line->points[0].y() > from && line->points[0].y() <= to)
                    ++count;
            return count;
        };
        EXPECT_EQ(rulesAbove("Årets anskaffningar", "Utgående anskaffningsvärden"), 2);
        EXPECT_EQ(rulesAbove("Årets avskrivningar", "Utgående avskrivningar"), 2);
        EXPECT_EQ(rulesAbove("Utgående avskrivningar", "Redovisat värde"), 2);
    }
}

// The note gives accumulated cost and depreciation, so each year opens where the year before closed, and last year's column next year
// is this year's as printed. Equipment bought for 84 000 and written off by 12 000 a year: a company without depreciation accounts
// books that against the cost (72 000 left at the start of 2024, then 60 000, 48 000 and 36 000), and holds no depreciation before
// 2024, so that its note counts from a nil there; one with depreciation accounts keeps the cost and its depreciation apart.
TEST(PrintedReport, CarriesTheFixedAssetsCostAndDepreciationIntoTheNextYear)
{
    struct Balances {
        int cost, previousCost, openingCost;
        std::optional<int> depreciation, previousDepreciation, openingDepreciation;
    };
    const struct {
        const char* name;
        Balances first, next;
        QStringList firstNote, nextNote;
    } cases[] = {
        {"against the cost",
         {48000, 60000, 72000, {}, {}, {}},
         {36000, 48000, 60000, {}, {}, {}},
         {"Ingående anskaffningsvärden | 72 000 | 72 000", "Utgående anskaffningsvärden | 72 000 | 72 000",
          "Ingående avskrivningar | -12 000 | -", "Årets avskrivningar | -12 000 | -12 000", "Utgående avskrivningar | -24 000 | -12 000",
          "Redovisat värde | 48 000 | 60 000"},
         {"Ingående anskaffningsvärden | 72 000 | 72 000", "Utgående anskaffningsvärden | 72 000 | 72 000",
          "Ingående avskrivningar | -24 000 | -12 000", "Årets avskrivningar | -12 000 | -12 000",
          "Utgående avskrivningar | -36 000 | -24 000", "Redovisat värde | 36 000 | 48 000"}},
        {"on its own account",
         {84000, 84000, 84000, -24000, -12000, 0},
         {84000, 84000, 84000, -36000, -24000, -12000},
         {"Ingående anskaffningsvärden | 84 000 | 84 000", "Utgående anskaffningsvärden | 84 000 | 84 000",
          "Ingående avskrivningar | -12 000 | -", "Årets avskrivningar | -12 000 | -12 000", "Utgående avskrivningar | -24 000 | -12 000",
          "Redovisat värde | 60 000 | 72 000"},
         {"Ingående anskaffningsvärden | 84 000 | 84 000", "Utgående anskaffningsvärden | 84 000 | 84 000",
          "Ingående avskrivningar | -24 000 | -12 000", "Årets avskrivningar | -12 000 | -12 000",
          "Utgående avskrivningar | -36 000 | -24 000", "Redovisat värde | 48 000 | 60 000"}},
    };
    const auto book = [](TestBooks& books, const Balances& balances) {
        books.AddAccount(1220, CNum2(balances.cost), CNum2(balances.previousCost)).FGIBSALDO = CNum2(balances.openingCost);
        if (balances.depreciation)
            books.AddAccount(1229, CNum2(*balances.depreciation), CNum2(*balances.previousDepreciation)).FGIBSALDO =
                CNum2(*balances.openingDepreciation);
        books.AddAccount(7832, 12000_kr, 12000_kr);
        const int assets = balances.cost + balances.depreciation.value_or(0);
        const int previousAssets = balances.previousCost + balances.previousDepreciation.value_or(0);
        books.AddAccount(2010, CNum2(12000 - assets), CNum2(12000 - previousAssets));
    };
    for (const Variant& variant : {k2, k3, partnership, digitalK2}) {
        for (const auto& expected : cases) {
            SCOPED_TRACE(std::string(variant.name) + ", " + expected.name);
            Closing<TestBooks> closing(variant);
            book(closing.books, expected.first);
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            const QStringList first = EquipmentNote(closing);
            EXPECT_EQ(first.filter(QRegularExpression("^(Ingående|Utgående|Årets avskr|Redovisat)")), expected.firstNote)
                << first.join('\n').toStdString();

            ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
            closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
            closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
            book(closing.books, expected.next);
            const QStringList next = EquipmentNote(closing);
            EXPECT_EQ(next.filter(QRegularExpression("^(Ingående|Utgående|Årets avskr|Redovisat)")), expected.nextNote)
                << next.join('\n').toStdString();
        }
    }
}

// Books kept elsewhere depreciate the machines on 7832, BAS's account of the equipment's depreciation, against the machines'
// accumulated depreciation 1219, and the buildings on 7821 against 1119, in a voucher each or in one voucher. The machines' note
// gives this year's 2 870 000 as the year's depreciation, and last year's 2 550 000, the result of the account that this year's
// vouchers book against 1219, with nothing sold, where it gave both as sales of depreciation; the buildings' note is unchanged.
// Next year, which depreciates only the buildings, last year's column of each takes what this year's printed.
TEST(ReportNotes, TakeTheYearsDepreciationFromWhatTheAccumulatedDepreciationReceives)
{
    const auto note = [](const PageLines& pages, const QString& heading) {
        QStringList lines;
        for (const QStringList& page : pages)
            lines << page;
        const qsizetype at = lines.indexOf(QRegularExpression("^Not \\d+  " + heading + "$"));
        EXPECT_GE(at, 0) << lines.join('\n').toStdString();
        const qsizetype end = lines.indexOf(QRegularExpression("^Redovisat värde .*"), at);
        return lines.mid(at + 2, end - at - 1).filter(QRegularExpression("^(Ingående|Utgående|Årets avskr|Försäljningar|Redovisat)"));
    };
    const QString machines = "Maskiner och andra tekniska anläggningar", buildings = "Byggnader och mark";
    const auto book = [](TestBooks& books, int previousCost, int openingCost, int machinesDepreciation, int buildingsDepreciation,
                         int lastMachines, int lastBuildings) {
        books.AddAccount(1210, 34'600'000_kr, CNum2(previousCost)).FGIBSALDO = CNum2(openingCost);
        books.AddAccount(1110, 48'200'000_kr, 48'200'000_kr).FGIBSALDO = 48'200'000_kr;
        books.AddAccount(7832, CNum2(machinesDepreciation), CNum2(lastMachines));
        books.AddAccount(7821, CNum2(buildingsDepreciation), CNum2(lastBuildings));
    };
    for (const Variant& variant : {k2, k3, digitalK2}) {
        for (const bool oneVoucher : {false, true}) {
            SCOPED_TRACE(std::string(variant.name) + (oneVoucher ? ", one voucher" : ", a voucher each"));
            Closing<TestBooks> closing(variant);
            book(closing.books, 30'400'000, 27'800'000, 2'870'000, 1'928'000, 2'550'000, 1'900'000);
            closing.books.AddAccount(1219, -19'020'000_kr, -16'150'000_kr).FGIBSALDO = -13'600'000_kr;
            closing.books.AddAccount(1119, -21'208'000_kr, -19'280'000_kr).FGIBSALDO = -17'380'000_kr;
            closing.books.importedVouchers.AddTransaction().rows = {VoucherRow(1210, 4'200'000), VoucherRow(1930, -4'200'000)};
            const std::vector<CTransRad> machineRows = {VoucherRow(7832, 2'870'000), VoucherRow(1219, -2'870'000)};
            const std::vector<CTransRad> buildingRows = {VoucherRow(7821, 1'928'000), VoucherRow(1119, -1'928'000)};
            if (oneVoucher) {
                closing.books.importedVouchers.AddTransaction().rows = {buildingRows[0], machineRows[0], buildingRows[1], machineRows[1]};
            } else {
                closing.books.importedVouchers.AddTransaction().rows = {buildingRows.begin(), buildingRows.end()};
                closing.books.importedVouchers.AddTransaction().rows = {machineRows.begin(), machineRows.end()};
            }
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            const PageLines first = PrintReport(closing, Language::Swedish);
            EXPECT_EQ(note(first, machines),
                      QStringList({"Ingående anskaffningsvärden | 30 400 000 | 27 800 000",
                                   "Utgående anskaffningsvärden | 34 600 000 | 30 400 000",
                                   "Ingående avskrivningar | -16 150 000 | -13 600 000", "Årets avskrivningar | -2 870 000 | -2 550 000",
                                   "Utgående avskrivningar | -19 020 000 | -16 150 000", "Redovisat värde | 15 580 000 | 14 250 000"}));
            EXPECT_EQ(note(first, buildings),
                      QStringList({"Ingående anskaffningsvärden | 48 200 000 | 48 200 000",
                                   "Utgående anskaffningsvärden | 48 200 000 | 48 200 000",
                                   "Ingående avskrivningar | -19 280 000 | -17 380 000", "Årets avskrivningar | -1 928 000 | -1 900 000",
                                   "Utgående avskrivningar | -21 208 000 | -19 280 000", "Redovisat värde | 26 992 000 | 28 920 000"}));

            ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
            closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
            closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
            closing.books.importedVouchers.RemoveAll();
            book(closing.books, 34'600'000, 30'400'000, 0, 964'000, 2'870'000, 1'928'000);
            closing.books.AddAccount(1219, -19'020'000_kr, -19'020'000_kr).FGIBSALDO = -16'150'000_kr;
            closing.books.AddAccount(1119, -22'172'000_kr, -21'208'000_kr).FGIBSALDO = -19'280'000_kr;
            closing.books.importedVouchers.AddTransaction().rows = {buildingRows[0], buildingRows[1]};
            const PageLines next = PrintReport(closing, Language::Swedish);
            EXPECT_EQ(note(next, machines),
                      QStringList({"Ingående anskaffningsvärden | 34 600 000 | 30 400 000",
                                   "Utgående anskaffningsvärden | 34 600 000 | 34 600 000",
                                   "Ingående avskrivningar | -19 020 000 | -16 150 000", "Årets avskrivningar | - | -2 870 000",
                                   "Utgående avskrivningar | -19 020 000 | -19 020 000", "Redovisat värde | 15 580 000 | 15 580 000"}));
        }
    }
}

// A note's amount that the books hold nothing of prints the zero text, in the year beside an amount and on the row beside a nil, as
// a formula over the same accounts does: equipment written off by 20 000 last year and not at all this year, a loan of 50 000 taken
// this year, and the typed zero of the loans due after five years, which stays this year's too when the year turns. Next year the
// equipment is written off by 10 000 and the loan stands.
TEST(ReportNotes, PrintTheZeroTextForAnAmountThatTheBooksHoldNothingOf)
{
    const auto noteRows = [](const PageLines& pages, const QString& heading, const QString& last) {
        QStringList lines;
        for (const QStringList& page : pages)
            lines << page;
        const qsizetype note = lines.indexOf(QRegularExpression("^Not \\d+  " + heading + "$"));
        EXPECT_GE(note, 0) << lines.join('\n').toStdString();
        const qsizetype end = lines.indexOf(QRegularExpression(QRegularExpression::escape(last) + " \\|.*"), note);
        EXPECT_GE(end, 0) << lines.join('\n').toStdString();
        return lines.mid(note + 2, end - note - 1);
    };
    const QString equipment = "Inventarier, verktyg och installationer", loans = "Långfristiga skulder";
    const QString due = "Varav förfaller senare än fem år efter balansdagen";
    for (const Variant& variant : {k2, k3, partnership}) {
        SCOPED_TRACE(variant.name);
        Closing<TestBooks> closing(variant);
        closing.books.AddAccount(1220, 100000_kr, 100000_kr);
        closing.books.AddAccount(1229, -20000_kr, -20000_kr);
        closing.books.AddAccount(7832, CNum2::Empty(), 20000_kr);
        closing.books.AddAccount(2350, -50000_kr);
        closing.books.AddAccount(2010, -30000_kr, -60000_kr);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const PageLines first = PrintReport(closing, Language::Swedish);
        EXPECT_EQ(noteRows(first, equipment, "Redovisat värde"),
                  QStringList({"Ingående anskaffningsvärden | 100 000 | 100 000", "Utgående anskaffningsvärden | 100 000 | 100 000",
                               "Ingående avskrivningar | -20 000 | -", "Årets avskrivningar | - | -20 000",
                               "Utgående avskrivningar | -20 000 | -20 000", "Redovisat värde | 80 000 | 80 000"}));
        EXPECT_EQ(noteRows(first, loans, due),
                  QStringList({"Skulder till kreditinstitut | 50 000 | -", "Summa | 50 000 | -", due + " | - | -"}));

        ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
        closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
        closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
        closing.books.AddAccount(1220, 100000_kr, 100000_kr);
        closing.books.AddAccount(1229, -30000_kr, -20000_kr);
        closing.books.AddAccount(7832, 10000_kr);
        closing.books.AddAccount(2350, -50000_kr, -50000_kr);
        closing.books.AddAccount(2010, -20000_kr, -30000_kr);
        const PageLines next = PrintReport(closing, Language::Swedish);
        EXPECT_TRUE(noteRows(next, equipment, "Redovisat värde").contains("Årets avskrivningar | -10 000 | -"))
            << noteRows(next, equipment, "Redovisat värde").join('\n').toStdString();
        EXPECT_EQ(noteRows(next, loans, due),
                  QStringList({"Skulder till kreditinstitut | 50 000 | 50 000", "Summa | 50 000 | 50 000", due + " | - | -"}));
    }
}

// A company's long-term debts to its parent, to an associated company and to a company that it has an ownership interest in stand in
// the note on their own rows, as the balance sheet has them, and not among the other liabilities.
TEST(ReportNotes, LongTermDebtsToGroupAndAssociatedCompaniesHaveTheirOwnRows)
{
    const QString due = "Varav förfaller senare än fem år efter balansdagen";
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<TestBooks> closing(variant);
        closing.books.AddAccount(2350, -2'000'000_kr, -2'400'000_kr);
        closing.books.AddAccount(2361, -1'000'000_kr);
        closing.books.AddAccount(2371, -150'000_kr);
        closing.books.AddAccount(2373, -40'000_kr, -40'000_kr);
        closing.books.AddAccount(2390, -5'000_kr);
        closing.books.AddAccount(1930, 3'195'000_kr, 2'440'000_kr);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        const qsizetype note = lines.indexOf(QRegularExpression("^Not \\d+  Långfristiga skulder$"));
        ASSERT_GE(note, 0) << lines.join('\n').toStdString();
        const qsizetype end = lines.indexOf(QRegularExpression(QRegularExpression::escape(due) + " \\|.*"), note);
        ASSERT_GE(end, 0) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.mid(note + 2, end - note - 2),
                  QStringList({"Skulder till kreditinstitut | 2 000 000 | 2 400 000", "Skulder till koncernföretag | 1 000 000 | -",
                               "Skulder till intresseföretag och gemensamt styrda företag | 150 000 | -",
                               "Skulder till övriga företag som det finns ett ägarintresse i | 40 000 | 40 000",
                               "Övriga skulder | 5 000 | -", "Summa | 3 195 000 | 2 440 000"}));
        EXPECT_TRUE(
            lines.mid(0, note).filter(QRegularExpression("^Summa långfristiga skulder \\| \\d+ \\| 3 195 000 \\| 2 440 000$")).size() == 1)
            << lines.mid(0, note).join('\n').toStdString();
    }
}

// Without a seat of the board the management report leaves its clause out, in both languages, rather than end in "säte i .".
TEST(PrintedReport, LeavesOutTheSeatOfTheBoardWhenItIsNotGiven)
{
    const struct {
        QString seat;
        Language language;
        QString expected, absent;
    } cases[] = {{"Umeå", Language::Swedish, "anges i bolagsordningen och har sitt säte i Umeå.", "säte i ."},
                 {"", Language::Swedish, "anges i bolagsordningen.", "säte i"},
                 {"", Language::English, "its articles of association.", "registered office in"}};
    for (const auto& [seat, language, expected, absent] : cases) {
        Closing<ExampleBooks> closing(k2);
        closing.books.company.StyrelseOrt = seat;
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        QStringList lines;
        for (const QStringList& page : PrintReport(closing, language))
            lines << page;
        const QString printed = lines.join(u' ');
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString();
        EXPECT_FALSE(printed.contains(absent)) << absent.toStdString();
    }
}

TEST(PrintedReport, LeavesOutOnlyTheClauseOrSentenceThatNamesTheField)
{
    const struct {
        QStringView text, expected;
    } cases[] = {
        {u"Bolaget säljer cyklar och har sitt säte i #Styrelsens säte#.", u"Bolaget säljer cyklar."},
        {u"Ingen verksamhet. Företaget har sitt säte i #Styrelsens säte#. Mer text.", u"Ingen verksamhet. Mer text."},
        {u"Its registered office is in #STYRELSENS SÄTE#.\r\nNext line", u"\r\nNext line"},
        {u"The firm sells bikes and has its office in #Styrelsens säte#.", u"The firm sells bikes."},
        {u"Säte: #Styrelsens säte# enligt bolagsordningen, och mer.", u""},
        {u"Text utan fältet.", u"Text utan fältet."},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LeaveOutClausesOfField(text.toString(), u"#Styrelsens säte#"), expected) << text.toString().toStdString();
}

// The bold closing line of the changes in equity is the widest label of its table: it keeps clear room before its first amount, not
// the width of one blank.
TEST(PrintedReport, KeepsTheLabelsOfTheChangesInEquityApartFromTheirAmounts)
{
    constexpr int room = 170; // 3 mm, in twips
    // The program's own margins, whose wide left edge leaves the table less room than the defaults of the print layer.
    PrintDefaults& defaults = GetPrintDefaults();
    const QMargins saved = defaults.portraitMarginsMm;
    defaults.portraitMarginsMm = {43, 40, 20, 12};
    const auto restore = qScopeGuard([&] { defaults.portraitMarginsMm = saved; });
    const struct {
        Language language;
        QString label;
    } cases[] = {{Language::Swedish, "Belopp vid årets utgång"}, {Language::English, "Closing balance"}};
    for (const auto& [language, label] : cases) {
        Closing<ExampleBooks> closing(k2);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        int gaps = 0;
        for (const RecordedPage& page : PrintReportPages(closing, language)) {
            std::vector<const TextShape*> texts;
            for (const PageShape& shape : page.shapes)
                if (const auto* text = std::get_if<TextShape>(&shape))
                    texts.push_back(text);
            for (const TextShape* text : texts) {
                if (text->text != label)
                    continue;
                const int end = text->topLeft.x() + TextWidth(*text->font, text->text);
                int next = std::numeric_limits<int>::max();
                for (const TextShape* other : texts)
                    if (other != text && std::abs(other->topLeft.y() - text->topLeft.y()) < 60 && other->topLeft.x() > text->topLeft.x())
                        next = std::min(next, other->topLeft.x());
                EXPECT_GE(next - end, room) << label.toStdString();
                ++gaps;
            }
        }
        EXPECT_EQ(gaps, 1) << label.toStdString();
    }
}

// The rules over the closing balance's sums stand right under the row above it. Where that row's label runs on across the columns that
// it leaves empty, as a translation longer than the Swedish does, it breaks within its column instead of being struck through by them.
TEST(PrintedReport, BreaksAChangeInEquitysLabelAboveTheRulesOfTheSums)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const QString label = u"Profit or loss for the financial year after appropriations and tax"_s;
    Closing<ExampleBooks> closing(k2);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* equity = closing.report.GetDataDoc()->FindRubricByDocId(u"S0120");
    ASSERT_TRUE(equity);
    CRepTabell& table = *equity->GetCurrentAlt()->GetTable(0);
    int resultRow = -1;
    for (int row = 0; row < table.GetRowCount(); ++row)
        if (table.GetCellText(0, row) == u"Årets resultat")
            resultRow = row;
    ASSERT_GE(resultRow, 0);
    ASSERT_TRUE(table.SetCellEnglishText(0, resultRow, label));

    const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::English);
    int parts = 0;
    for (const RecordedPage& page : pages) {
        std::vector<const TextShape*> texts;
        std::vector<PageRect> rules;
        for (const PageShape& shape : page.shapes) {
            if (const auto* text = std::get_if<TextShape>(&shape); text && label.contains(text->text.trimmed()) && text->text.size() > 3)
                texts.push_back(text);
            if (const auto* line = std::get_if<PolylineShape>(&shape);
                line && line->points.size() == 2 && line->points[0].y() == line->points[1].y())
                rules.push_back({line->points[0].x(), line->points[0].y(), line->points[1].x(), line->points[1].y()});
        }
        for (const TextShape* text : texts) {
            ++parts;
            const int right = text->topLeft.x() + TextWidth(*text->font, text->text);
            const int bottom = text->topLeft.y() + MeasureFont(*text->font).Height() * 3 / 2;
            for (const PageRect& rule : rules)
                EXPECT_FALSE(rule.top > text->topLeft.y() && rule.top < bottom && rule.left < right && rule.right > text->topLeft.x())
                    << text->text.toStdString() << " is struck through by the rule at " << rule.left;
        }
    }
    EXPECT_GE(parts, 2) << "the label broken in its column";
}

// The texts on each line that begins with the label, from left to right. A label broken over lines ends on the line of its row's
// amounts, below its beginning.
std::vector<std::vector<const TextShape*>> LinesOf(const RecordedPage& page, const QString& label)
{
    std::vector<const TextShape*> texts;
    for (const PageShape& shape : page.shapes)
        if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty())
            texts.push_back(text);
    const auto beginsAbove = [&texts](const TextShape* end, QStringView beginning) {
        return std::ranges::any_of(texts, [&](const TextShape* text) {
            return text->text == beginning && text->topLeft.x() == end->topLeft.x() && text->topLeft.y() < end->topLeft.y() &&
                   end->topLeft.y() - text->topLeft.y() <= 3 * MeasureFont(*end->font).Height();
        });
    };
    std::vector<std::vector<const TextShape*>> lines;
    for (const TextShape* found : texts) {
        const bool end = found->text.size() < label.size() && label.endsWith(u' ' + found->text) &&
                         beginsAbove(found, QStringView(label).first(label.size() - found->text.size() - 1));
        if (found->text != label && !end)
            continue;
        const int height = MeasureFont(*found->font).Height();
        std::vector<const TextShape*>& line = lines.emplace_back();
        std::ranges::copy_if(texts, std::back_inserter(line),
                             [&](const TextShape* text) { return std::abs(text->topLeft.y() - found->topLeft.y()) < height / 2; });
        std::ranges::sort(line, {}, [](const TextShape* text) { return text->topLeft.x(); });
    }
    return lines;
}

// A large company's amounts in the multi-year overview and the changes in equity, the nine figures of a food wholesaler's net turnover
// and twelve with a minus, stand in the type of their row and on its line, each clear of the next and inside the page, though the
// template's columns are too narrow for them. The overview's amounts take the room that its labels leave, as the statements' do, in
// the table's type of the program's settings (11 points). The paper report's changes in equity take the room of their narrower
// amounts and break their labels between words, so that the wholesaler's, whose last year's result of nine figures opens the table and
// moves across it, keep that type; only twelve figures, which five columns cannot hold in it even beside a label of one word a line,
// are set smaller, by two points and no more. The digital report splits its table in two, whose second half also has the room on its
// right.
TEST(PrintedReport, PrintsALargeCompanysAmountsInTheTypeAndOnTheLineOfTheirRows)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    constexpr int clear = 60; // twips, three points
    const int pageRight = a4Size.width() - MmToTwips(20);
    // The year's result adds the example's 464 618,53 to the sales less the costs, last year's result after financial items its 605 867
    // to last year's sales.
    const struct {
        const char* name;
        CNum2 sales, lastSales, costs, retained;
        QString result, lastResult;
        int equityPoints;
    } cases[] = {
        {"nine figures", -286'483'188.00_kr, -270'598'732.00_kr, 271'000'000.00_kr, -41'275'000.00_kr, "15 947 807", "271 204 599", 11},
        {"twelve figures and a minus", -100'000'000'000.00_kr, -800'000'000'000.00_kr, 950'000'000'000.00_kr, -500'000'000'000.00_kr,
         "-849 999 535 381", "800 000 605 867", 9},
    };
    for (const Variant& variant : {k2, k3, digitalK2}) {
        for (const auto& [name, sales, lastSales, costs, retained, result, lastResult, equityPoints] : cases) {
            SCOPED_TRACE(std::string(variant.name) + ", " + name);
            Closing<ExampleBooks> closing(variant);
            const auto add = [&](int number, const CNum2& amount, const CNum2& lastYear) {
                CKonto& account = closing.books.accounts.FindOrAddAccount(number);
                account.BOKSALDO = ZeroIfEmpty(account.BOKSALDO) + amount;
                account.FGSALDO = ZeroIfEmpty(account.FGSALDO) + lastYear;
            };
            add(3011, sales, lastSales);
            add(4010, costs, CNum2());
            // Last year's sales are last year's result, left unbooked there and carried into this year's retained earnings.
            add(2091, retained + lastSales, retained);
            add(1930, CNum2() - sales - costs - retained - lastSales, CNum2() - lastSales - retained);
            closing.books.accounts.InvalidateResults();
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
            const auto pageWith = [&](const QString& heading) {
                return std::ranges::find_if(pages, [&](const RecordedPage& page) {
                    return std::ranges::any_of(TextLines(page), [&](const QString& line) { return line.startsWith(heading); });
                });
            };
            const auto overview = pageWith(u"Flerårsöversikt"_s), equity = pageWith(u"Förändringar i eget kapital"_s);
            ASSERT_NE(overview, pages.end());
            ASSERT_NE(equity, pages.end());
            SavePagePictures({*equity},
                             u"large-equity-%1-%2"_s.arg(QString::fromUtf8(variant.name), QString::fromUtf8(name).replace(u' ', u'-')));
            // Answers with the texts of the lines.
            const auto expectOneType = [&](const RecordedPage& page, const QString& label, std::optional<int> points) {
                QStringList printed;
                for (const std::vector<const TextShape*>& line : LinesOf(page, label)) {
                    QStringList texts;
                    for (const TextShape* text : line)
                        texts << QString(text->text).replace(QChar::Nbsp, u' ');
                    SCOPED_TRACE(texts.join(u" | ").toStdString());
                    printed << texts;
                    EXPECT_GE(line.size(), 2U);
                    if (points) {
                        EXPECT_EQ(line.front()->font->height, PointsToTwips(*points));
                    }
                    const int baseline = line.front()->topLeft.y() + MeasureFont(*line.front()->font).ascent;
                    for (size_t at = 0; at < line.size(); ++at) {
                        const TextShape& text = *line[at];
                        EXPECT_EQ(text.font->height, line.front()->font->height) << text.text.toStdString();
                        EXPECT_EQ(text.topLeft.y() + MeasureFont(*text.font).ascent, baseline) << text.text.toStdString();
                        const int end = text.topLeft.x() + TextWidth(*text.font, text.text);
                        EXPECT_LE(end + clear, at + 1 < line.size() ? line[at + 1]->topLeft.x() : pageRight) << text.text.toStdString();
                    }
                }
                return printed;
            };
            std::optional<int> paperEquity;
            if (!variant.digital)
                paperEquity = equityPoints;
            expectOneType(*overview, u"Nettoomsättning"_s, 11);
            EXPECT_THAT(expectOneType(*overview, u"Resultat efter finansiella poster"_s, 11), testing::Contains(lastResult));
            expectOneType(*equity, u"Belopp vid årets ingång"_s, paperEquity);
            EXPECT_THAT(expectOneType(*equity, u"Belopp vid årets utgång"_s, paperEquity), testing::Contains(result));
        }
    }
}

// Bookkeeping programs write their files before the year-end entry on 8999, or roll last year over without one. The report reads the
// same as after "Boka årets resultat", the balance sheet too, whose row of the year's result holds the result not yet booked; it is
// headed by its balance dates.
TEST(PrintedReport, TakesTheYearsResultFromTheIncomeStatementWhetherOrNotItIsBooked)
{
    const auto printWithout = [](const Variant& variant, bool unbooked) {
        Closing<ExampleBooks> closing(variant);
        if (unbooked) {
            // Last year's booking stays: this year's alone is left undone.
            closing.books.accounts.FindOrAddAccount(8999).BOKSALDO = CNum2::Empty();
            closing.books.accounts.FindOrAddAccount(2099).BOKSALDO = CNum2::Empty();
            closing.books.accounts.InvalidateResults();
        }
        EXPECT_TRUE(CreateDefaultReport(closing.report));
        QStringList lines, balanceSheet;
        for (const QStringList& page : PrintReport(closing, Language::Swedish))
            (page.contains("Balansräkning") ? balanceSheet : lines) << page;
        EXPECT_THAT(balanceSheet, testing::Contains("Belopp i kr | Not | 2025-12-31 | 2024-12-31"));
        EXPECT_THAT(lines + balanceSheet, testing::IsSupersetOf<QString>({"SUMMA TILLGÅNGAR | 3 136 370 | 2 687 122",
                                                                          "SUMMA EGET KAPITAL OCH SKULDER | 3 136 370 | 2 687 122"}));
        return lines + balanceSheet;
    };
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        const QStringList booked = printWithout(variant, false);
        EXPECT_THAT(booked, testing::IsSupersetOf<QString>({"Årets resultat | 464 619 | 326 004", "Årets resultat | 464 619",
                                                            "Balanseras i ny räkning | 1 139 323", "Soliditet (%) | 59,5 | 52,5"}));
        EXPECT_EQ(printWithout(variant, true), booked);
    }
}

// Invoicing programs often leave last year's result on 2099 into the next year, where it still is last year's result and no
// dividend. The example moved it to 2091 and paid 200 000; its equity ends at 100 000 + 674 704 + 464 619. Left on 2099, it is
// opening equity as on the balance sheet, booked or not: it moves to the retained earnings (548 700 + 326 004), and the result column
// ends with the year's result alone.
TEST(PrintedReport, ChangesInEquityEndAtTheEquityOfTheBalanceSheet)
{
    enum class Left { Moved, OnAccount2099, OnAccount2099Unbooked, OnAccount2099WithDividend };
    const struct {
        Left left;
        bool dividend;
        QString closingLine;
    } cases[] = {
        {Left::Moved, true, "Belopp vid årets utgång | 100 000 | 674 704 | 464 619 | 1 239 323"},
        {Left::OnAccount2099, false, "Belopp vid årets utgång | 100 000 | 874 704 | 464 619 | 1 439 323"},
        {Left::OnAccount2099Unbooked, false, "Belopp vid årets utgång | 100 000 | 874 704 | 464 619 | 1 439 323"},
        {Left::OnAccount2099WithDividend, true, "Belopp vid årets utgång | 100 000 | 674 704 | 464 619 | 1 239 323"},
    };
    for (const auto& [left, dividend, closingLine] : cases) {
        SCOPED_TRACE(int(left));
        Closing<ExampleBooks> closing(k2);
        CKonto& retained = closing.books.accounts.FindOrAddAccount(2091);
        CKonto& result = closing.books.accounts.FindOrAddAccount(2099);
        CKonto& booked = closing.books.accounts.FindOrAddAccount(8999);
        if (left != Left::Moved) {
            retained.BOKSALDO = retained.FGSALDO + CNum2(dividend ? 200'000 : 0);
            result.BOKSALDO = result.FGSALDO + result.BOKSALDO;
        }
        if (left == Left::OnAccount2099Unbooked) {
            result.BOKSALDO = result.FGSALDO;
            booked.BOKSALDO = CNum2::Empty();
        }
        closing.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        const auto table = std::ranges::find(lines, "Förändringar i eget kapital");
        ASSERT_NE(table, lines.end());
        const QStringList rows(table, std::ranges::find(table, lines.end(), "Resultatdisposition"));
        EXPECT_THAT(rows, testing::Contains(closingLine)) << rows.join(u'\n').toStdString();
        EXPECT_EQ(rows.contains("Utdelning | -200 000 | -200 000"), dividend) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(rows.contains("Balanseras i ny räkning | 326 004 | -326 004 | -")) << rows.join(u'\n').toStdString();
    }
}

// Each movement of equity stands on its own row and adds up across; the closing row is the balance sheet's equity as printed, and what
// the meeting disposes of its free equity, also where the amounts carry öre and the sheet's rounding puts a krona elsewhere. Figures
// by hand from the example: 100 000 of share capital, 548 700 retained and 326 004,05 of last year's result at the opening, moved to
// 2091 and 200 000 paid out; the year's result is 464 618,53. A krona that the rows' rounding leaves goes to the movement whose exact
// amount lies nearest a half krona, never to the opening row nor to the year's result, which repeat the statements.
TEST(PrintedReport, ChangesInEquityNameEachMovementAndRepeatTheBalanceSheet)
{
    struct Booking {
        int account;
        CNum2 amount;
    };
    const struct {
        const char* name;
        QList<Booking> bookings;
        QStringList movements;
        QStringList absent;
        QList<Booking> opening = {};
        // This year's result left unbooked, and last year's still on 2099.
        bool unbooked = false;
        // The bookings are one voucher of the bookkeeping, as a SIE file gives it beside the balances, which carry the opening ones.
        bool voucher = false;
    } cases[] = {
        {"new issue",
         {{2081, -50'000.00_kr}, {2097, -25'000.00_kr}, {1930, 75'000.00_kr}},
         {"Nyemission | 50 000 | 25 000 | 75 000"},
         {"Minskning av aktiekapital"}},
        {"reduction of the share capital to free equity",
         {{2081, 50'000.00_kr}, {2091, -50'000.00_kr}},
         {"Minskning av aktiekapital | -50 000 | 50 000 | -", "Utdelning | -200 000 | -200 000"},
         {"Nyemission"}},
        // Raised out of retained earnings or a fund with no money in, the share capital is a bonus issue, and the dividend stays the
        // 200 000 that the meeting decided; paid in, it is a new issue.
        {"bonus issue out of retained earnings",
         {{2081, -50'000.00_kr}, {2091, 50'000.00_kr}},
         {"Fondemission | 50 000 | -50 000 | -", "Utdelning | -200 000 | -200 000"},
         {"Nyemission", "Minskning"},
         {},
         false,
         true},
        {"bonus issue out of the reserve fund",
         {{2081, -20'000.00_kr}, {2086, 20'000.00_kr}},
         {"Fondemission | 20 000 | -20 000 | -", "Utdelning | -200 000 | -200 000"},
         {"Nyemission", "Minskning", "reservfond"},
         {{2086, -20'000.00_kr}, {2091, 20'000.00_kr}},
         false,
         true},
        // Paid back to the owners, the share capital leaves equity, and no dividend arises beside the 200 000 that the meeting decided.
        {"share capital paid back in a voucher",
         {{2081, 50'000.00_kr}, {1930, -50'000.00_kr}},
         {"Minskning av aktiekapital | -50 000 | -50 000", "Utdelning | -200 000 | -200 000"},
         {"Nyemission"},
         {{2081, -50'000.00_kr}, {1930, 50'000.00_kr}},
         false,
         true},
        {"new issue in a voucher",
         {{2081, -50'000.00_kr}, {2097, -25'000.00_kr}, {1930, 75'000.00_kr}},
         {"Nyemission | 50 000 | 25 000 | 75 000", "Utdelning | -200 000 | -200 000"},
         {"Fondemission", "Minskning"},
         {},
         false,
         true},
        {"reserve fund",
         {{2086, -20'000.40_kr}, {2091, 20'000.40_kr}},
         {"Avsättning till reservfond | 20 000 | -20 000 | -"},
         {"Omföring"}},
        {"shareholder contribution", {{2093, -30'000.00_kr}, {1930, 30'000.00_kr}}, {"Aktieägartillskott | 30 000 | 30 000"}, {}},
        // Retained earnings that end 1 000 above what last year's result and the meeting explain, as a file opening above last year's
        // closing leaves them, rose by no dividend; a dividend beside such a rise is still a dividend, net of it.
        {"retained earnings raised by no movement of their own",
         {{2091, -201'000.00_kr}, {1930, 201'000.00_kr}},
         {"Övriga förändringar | 1 000 | 1 000", "Belopp vid årets utgång | 100 000 | 875 704 | 464 619 | 1 440 323"},
         {"Utdelning"}},
        {"a dividend beside a rise", {{2091, -1'000.00_kr}, {1930, 1'000.00_kr}}, {"Utdelning | -199 000 | -199 000"}, {"Övriga"}},
        // Paid back, last year's contribution leaves equity on a row of its own, and is neither a contribution nor a dividend.
        {"shareholder contribution repaid",
         {{2093, 0.00_kr}},
         {"Återbetalt aktieägartillskott | -30 000 | -30 000", "Utdelning | -200 000 | -200 000"},
         {"Aktieägartillskott |"},
         {{2093, -30'000.00_kr}, {1930, 30'000.00_kr}}},
        // Last year's closing balances hold last year's result in 2091 already: the table opens on last year's balance sheet, which
        // shows it on its own row, and moves it as the books of the example do.
        {"last year's result in last year's retained earnings",
         {},
         {"Belopp vid årets ingång | 100 000 | 548 700 | 326 004 | 974 704", "Balanseras i ny räkning | 326 004 | -326 004 | -",
          "Utdelning | -200 000 | -200 000"},
         {},
         {{2099, 326'004.05_kr}, {2091, -326'004.05_kr}}},
        // Last year's closing was carried over before its result was booked: its balances leave the result out, which last year's
        // balance sheet shows on its own row. The table opens there and moves it, as when it was booked; it is no dividend.
        {"last year's result left unbooked by last year's closing",
         {},
         {"Belopp vid årets ingång | 100 000 | 548 700 | 326 004 | 974 704", "Balanseras i ny räkning | 326 004 | -326 004 | -",
          "Utdelning | -200 000 | -200 000"},
         {},
         {{2099, 326'004.05_kr}, {8999, -326'004.05_kr}}},
        // A file taken after the bookkeeping's year-end entry: 2099 holds the result, and nothing stands on 8999.
        {"this year's result in the balances without 8999",
         {{8999, -464'618.53_kr}},
         {"Balanseras i ny räkning | 326 004 | -326 004 | -", "Utdelning | -200 000 | -200 000", "Årets resultat | 464 619 | 464 619",
          "Belopp vid årets utgång | 100 000 | 674 704 | 464 619 | 1 239 323"},
         {}},
        {"öre that the balance sheet rounds its own way",
         {{2086, -10'000.45_kr}, {2091, 10'000.45_kr}, {2097, -0.45_kr}, {2440, 0.45_kr}, {2093, -0.45_kr}, {2440, 0.45_kr}},
         {"Balanseras i ny räkning | 326 004 | -326 004 | -", "Årets resultat | 464 619 | 464 619"},
         {}},
        // Last year 548 700,40 retained and 326 004,35 on 2099, of which last year's income statement earned 326 004,05: the ,30 is an
        // earlier year's, which last year's column shows with the retained earnings (548 700,70 as 548 701), as this year's does. This
        // year 674 704,75 retained prints 674 705, and the rows add up to it without a krona moved.
        {"a krona left by moving last year's result",
         {{2091, -0.70_kr}, {2440, 0.70_kr}},
         {"Belopp vid årets ingång | 100 000 | 548 701 | 326 004 | 974 705", "Balanseras i ny räkning | 326 004 | -326 004 | -",
          "Utdelning | -200 000 | -200 000", "Årets resultat | 464 619 | 464 619",
          "Belopp vid årets utgång | 100 000 | 674 705 | 464 619 | 1 239 324"},
         {},
         {{2091, -0.40_kr}, {2099, -0.30_kr}, {2440, 0.70_kr}}},
        // A reserve fund of 20 000 dissolved into retained earnings is a reduction, not an allocation.
        {"reserve fund dissolved",
         {{2086, 0.00_kr}},
         {"Minskning av reservfond | -20 000 | 20 000 | -"},
         {"Avsättning till reservfond"},
         {{2086, -20'000.00_kr}, {2091, 20'000.00_kr}}},
        // Unbooked, 2099 holds 326 004,90, which is opening equity: the balance sheet prints it with the retained earnings
        // (548 700,40 + 326 004,90 as 874 705) and the year's result as the income statement's 464 619, and the table moves it. Last
        // year's column shows last year's income statement's 326 004,05 as its result and the ,85 beside it as retained (548 701).
        // The appropriation splits free equity as the balance sheet does.
        {"a krona left by last year's result still on 2099",
         {},
         {"Belopp vid årets ingång | 100 000 | 548 701 | 326 004 | 974 705", "Balanseras i ny räkning | 326 004 | -326 004 | -",
          "Årets resultat | 464 619 | 464 619", "Belopp vid årets utgång | 100 000 | 874 705 | 464 619 | 1 439 324"},
         {"Utdelning"},
         {{2099, -0.85_kr}, {1930, 0.85_kr}},
         true},
    };
    const auto amounts = [](const QString& line) {
        QList<qint64> found;
        for (const QString& cell : line.split(" | ").mid(1))
            found << (cell == "-" ? 0 : QString(cell).remove(u' ').toLongLong());
        return found;
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        Closing<ExampleBooks> closing(k2);
        for (const Booking& booking : example.opening) {
            CKonto& account = closing.books.accounts.FindOrAddAccount(booking.account);
            account.FGSALDO += booking.amount;
            if (example.voucher)
                account.BOKSALDO = ZeroIfEmpty(account.BOKSALDO) + booking.amount;
        }
        if (example.unbooked) {
            CKonto& retained = closing.books.accounts.FindOrAddAccount(2091);
            retained.BOKSALDO = retained.FGSALDO;
            closing.books.accounts.FindOrAddAccount(2099).BOKSALDO = closing.books.accounts.FindOrAddAccount(2099).FGSALDO;
            closing.books.accounts.FindOrAddAccount(8999).BOKSALDO = CNum2::Empty();
            // Neither the move nor the dividend took place: the bank keeps what they took.
            closing.books.accounts.FindOrAddAccount(1930).BOKSALDO += CNum2(-200'000);
        }
        CTrans* voucher = example.voucher ? &closing.books.importedVouchers.AddTransaction() : nullptr;
        for (const Booking& booking : example.bookings) {
            CKonto& account = closing.books.accounts.FindOrAddAccount(booking.account);
            if (account.BASKONTO == 0)
                account.BASKONTO = booking.account;
            account.BOKSALDO = ZeroIfEmpty(account.BOKSALDO) + booking.amount;
            if (voucher) {
                CTransRad& row = voucher->rows.emplace_back();
                row.account = booking.account;
                row.SetAmount(booking.amount);
            }
        }
        closing.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        const auto table = std::ranges::find(lines, "Förändringar i eget kapital");
        const auto disposition = std::ranges::find(lines, "Resultatdisposition | Belopp i kr");
        const auto equity = std::ranges::find(lines, "EGET KAPITAL OCH SKULDER");
        ASSERT_TRUE(table < disposition && disposition < equity && equity != lines.end());
        // The table's rows, and a note under it.
        const QStringList printed(table + 3, disposition);
        const QStringList rows = printed.filter(u" | "_s);
        const QStringList sheet(equity, lines.end());
        for (const QString& movement : example.movements)
            if (movement.contains(u" | "))
                EXPECT_THAT(rows, testing::Contains(movement)) << rows.join(u'\n').toStdString();
            else
                EXPECT_TRUE(printed.join(u' ').contains(movement)) << printed.join(u'\n').toStdString();
        for (const QString& label : example.absent)
            EXPECT_FALSE(rows.join(u'\n').contains(label)) << rows.join(u'\n').toStdString();
        for (const QString& row : rows) {
            const QList<qint64> cells = amounts(row);
            EXPECT_EQ(std::accumulate(cells.begin(), cells.end() - 1, qint64(0)), cells.last()) << row.toStdString();
        }

        // The opening row is last year's column of the balance sheet, the closing row this year's.
        for (const int yearsBack : {1, 0}) {
            const auto sheetRow = [&](const QString& text) {
                const auto row = std::ranges::find_if(sheet, [&](const QString& line) { return line.startsWith(text + " | "); });
                return row == sheet.end() ? qint64(0) : amounts(*row).value(amounts(*row).size() - 2 + yearsBack);
            };
            const qint64 shares = sheetRow("Aktiekapital"), restricted = sheetRow("Summa bundet eget kapital");
            const qint64 result = sheetRow("Årets resultat"), free = sheetRow("Summa fritt eget kapital");
            // A column without amounts prints as "-" or not at all.
            const auto nonzero = [](QList<qint64> cells) {
                cells.removeAll(0);
                return cells;
            };
            EXPECT_EQ(nonzero(amounts(yearsBack == 1 ? rows.first() : rows.last())),
                      nonzero({shares, restricted - shares, free - result, result, restricted + free}))
                << rows.join(u'\n').toStdString() << "\n"
                << sheet.join(u'\n').toStdString();
        }
        const auto freeRow =
            std::ranges::find_if(sheet, [](const QString& line) { return line.startsWith("Summa fritt eget kapital | "); });
        ASSERT_NE(freeRow, sheet.end());
        const qint64 free = amounts(*freeRow).value(0);
        const QStringList appropriation(disposition, equity);
        const QStringList available = appropriation.filter(QRegularExpression("^(Summa|Balanseras i ny räkning) \\| "));
        EXPECT_EQ(available.size(), 3) << appropriation.join(u'\n').toStdString();
        for (const QString& line : available)
            EXPECT_EQ(amounts(line), QList<qint64>{free}) << line.toStdString();
        // Its split is the balance sheet's; the table's result is the income statement's.
        for (const QString label : {"Balanserat resultat", "Årets resultat"}) {
            const auto row = [&](const QStringList& from) {
                const auto found = std::ranges::find_if(from, [&](const QString& line) { return line.startsWith(label + " | "); });
                return found == from.end() ? qint64(0) : amounts(*found).value(0);
            };
            EXPECT_EQ(row(appropriation), row(sheet)) << label.toStdString();
        }
        const auto incomeStatement = std::ranges::find(lines, "Resultaträkning");
        const auto result = std::find_if(incomeStatement, equity, [](const QString& line) { return line.startsWith("Årets resultat | "); });
        ASSERT_NE(result, equity);
        EXPECT_THAT(rows, testing::Contains("Årets resultat | " + result->split(" | ").value(1) + " | " + result->split(" | ").value(1)));
    }
}

// The contents tell where each document begins; the statements refer to notes that exist, and the prepaid expenses agree with theirs.
TEST(PrintedReport, IsReadyToSignInBothLanguages)
{
    const struct {
        Language language;
        QString notesTitle, notePrefix, prepaid;
    } cases[] = {{Language::Swedish, "Noter", "Not ", "Förutbetalda kostnader och upplupna intäkter"},
                 {Language::English, "Notes", "Note ", "Prepaid expenses and accrued income"}};
    for (const auto& [language, notesTitle, notePrefix, prepaid] : cases) {
        Closing<ExampleBooks> closing(k3);
        closing.books.closing.amountUnit = AmountUnit::Tkr;
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const PageLines pages = PrintReport(closing, language);
        ASSERT_GT(pages.size(), 4u);

        EXPECT_GE(CheckContents(pages), 5);

        QSet<QString> notes, referred;
        for (const QStringList& page : pages)
            for (const QString& line : page) {
                EXPECT_FALSE(line.contains(u'#') || line.contains(u'@')) << line;
                if (line.startsWith(notePrefix) && line.contains("  "))
                    notes << line.section(u' ', 1, 1);
            }
        static const QRegularExpression withNote(R"(^[^|]+ \| (\d+) \| -?[\d ]+ \| -?[\d ]+$)");
        for (size_t page = 2; page < 5; ++page)
            for (const QString& line : pages[page])
                if (const QRegularExpressionMatch match = withNote.match(line); match.hasMatch())
                    referred << match.captured(1);
        EXPECT_FALSE(referred.isEmpty());
        EXPECT_TRUE(notes.contains(referred)) << QStringList(referred.values()).join(',').toStdString();

        const QString statementLine = prepaid + " | 6 | 44 | 43";
        EXPECT_TRUE(std::ranges::any_of(pages, [&](const QStringList& page) { return page.contains(statementLine); }));
        const auto notePage =
            std::ranges::find_if(pages, [&](const QStringList& page) { return page.contains(notePrefix + "6  " + prepaid); });
        ASSERT_NE(notePage, pages.end());
        const qsizetype heading = notePage->indexOf(notePrefix + "6  " + prepaid);
        EXPECT_TRUE(notePage->mid(heading).contains((language == Language::Swedish ? "Summa" : "Total") + QString(" | 44 | 43")))
            << notePage->mid(heading).join('\n').toStdString();
        EXPECT_TRUE(std::ranges::any_of(pages, [&](const QStringList& page) { return page.contains(notesTitle); }));
    }
}

// The books of a report in euro are in euro: the multi-year overview and the appropriation of profit name euro also where they keep
// whole units or thousands of their own, as the user leaves them beside the report's "T Euro"; a report in kronor keeps its captions.
TEST(PrintedReport, NamesTheCurrencyOfTheReportAboveTheOverviewAndTheAppropriation)
{
    using enum AmountUnit;
    const struct {
        const Variant& variant;
        AmountUnit report, disposition, overview;
        const char *dispositionCaption, *overviewCaption;
    } cases[] = {{k3, ThousandEuro, Kr, Kr, "Euro", "Euro"},
                 {k2, HundredEuro, Sek, Tkr, "Euro", "T Euro"},
                 {k2, Euro, Euro, Kkr, "Euro", "T Euro"},
                 {k3, Tkr, Kr, HundredEuro, "kr", "H Euro"}};
    for (const auto& [variant, report, disposition, overview, dispositionCaption, overviewCaption] : cases) {
        SCOPED_TRACE(testing::Message() << variant.name << ' ' << int(report) << ' ' << int(disposition) << ' ' << int(overview));
        Closing<ExampleBooks> closing(variant);
        closing.books.closing.amountUnit = report;
        closing.books.closing.dispositionUnit = disposition;
        closing.books.closing.overviewUnit = overview;
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing);
        EXPECT_THAT(lines, testing::Contains(QString("Resultatdisposition | Belopp i ") + dispositionCaption));
        EXPECT_THAT(lines, testing::Contains(QString("Flerårsöversikt | Belopp i ") + overviewCaption));
    }
}

// Exported as RTF, the amount caption of the multi-year overview and of the appropriation of profits stands at the right end of its
// heading's line: one right-aligned tab stop and one tab between them, which a word processor shows as the printout does.
TEST(PrintedReport, KeepsTheAmountCaptionOnTheHeadingsLineInRtf)
{
    for (const Variant& variant : {k2, k3}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const TempFolder folder;
        const QString path = folder.Path(u"Årsredovisning.rtf");
        CRepVisitorPrint printout(closing.report, closing.statements);
        ASSERT_EQ(printout.ExportRtf(path, closing.books.closing.GetCompanyNameLines(), closing.books.closing.GetOrgNumber()),
                  CPrintDataRTF::RtfResult::Written);
        const QList<QByteArray> lines = ReadTestFile(path).split('\n');
        for (const QByteArray& heading : {QByteArray(R"({\b Fler\'e5rs\'f6versikt})"), QByteArray(R"({\b Resultatdisposition})")}) {
            const auto line = std::ranges::find_if(lines, [&](const QByteArray& text) { return text.contains(heading); });
            ASSERT_NE(line, lines.end()) << heading.toStdString();
            EXPECT_TRUE(line->startsWith(R"({\tqr\tx8845 {)")) << line->toStdString();
            EXPECT_EQ(line->count(R"(\tx)"), 1) << line->toStdString();
            EXPECT_EQ(line->count(R"(\tab )"), 1) << line->toStdString();
            const qsizetype tab = line->indexOf(R"(\tab )");
            EXPECT_LT(line->indexOf(heading), tab);
            EXPECT_LT(tab, line->indexOf(R"({\i Belopp i kr})")) << line->toStdString();
        }
    }
}

// The whole report as printed, line after line.
QString PrintedReportText(Closing<ExampleBooks>& closing)
{
    const QStringList lines = PrintReportLines(closing);
    return lines.join(u'\n');
}

// A report submitted digitally, made anew from its template.
void MakeDigital(Closing<ExampleBooks>& closing)
{
    closing.books.closing.SetDigitalClosing(true);
    closing.books.closing.digitalSubmission = true;
    closing.report.DeleteData();
    ASSERT_TRUE(closing.report.LoadTemplateWithNewData());
    ASSERT_TRUE(CreateDefaultReport(closing.report));
}

// The multi-year overview of a digital K3 report keeps the unit chosen for it, and names it, beside amounts in thousands elsewhere, as
// the overview of a K2 report and of a report on paper do. The example's net sales are 7 285 556,45 and 6 734 661,63 (examples/README.md):
// in kronor, whatever the rounding of the statements in whole kronor does with the öre, where the digital report printed 7 286 and 6 735.
TEST(PrintedReport, KeepsTheOverviewsOwnUnitInADigitalK3Report)
{
    for (const bool digital : {false, true}) {
        SCOPED_TRACE(digital ? "digital" : "on paper");
        Closing<ExampleBooks> closing(k3);
        closing.books.closing.amountUnit = closing.books.closing.dispositionUnit = AmountUnit::Tkr;
        closing.books.closing.overviewUnit = AmountUnit::Kr;
        if (digital)
            MakeDigital(closing);
        else
            ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing).replaceInStrings(u"\u00A0"_s, u" "_s);
        EXPECT_THAT(lines, testing::Contains(u"Flerårsöversikt | Belopp i kr"_s));
        const QRegularExpression inKronor(u"^Nettoomsättning \\| 7 285 55[67] \\| 6 734 66[12]$"_s);
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString& line) { return inKronor.match(line).hasMatch(); })) << "the overview";
        EXPECT_THAT(lines, testing::Contains(testing::Eq(u"Nettoomsättning | 7 286 | 6 735"_s))) << "the income statement";
    }
}

// An årsbokslut (bokföringslagen 6 kap.) is the statements and their notes, signed: no management report, no cash flow statement, no
// appropriation or dividend, and, for owners taxed on the result, no result before tax. A larger company's årsbokslut too.
TEST(PrintedReport, GivesAnArsbokslutTheStatementsTheirNotesAndTheSignaturesAlone)
{
    const Variant cases[] = {
        {"PartnershipK2", RuleSet::K2, "ardokk2from2016.mal", 2025, CompanyType::Partnership},
        {"PartnershipK3", RuleSet::K3, "ardokk3.mal", 2025, CompanyType::Partnership},
        {"SoleTraderK2", RuleSet::K2, "ardokk2from2016.mal", 2025, CompanyType::SoleTrader},
        {"SoleTraderK3", RuleSet::K3, "ardokk3.mal", 2025, CompanyType::SoleTrader},
        {"PartnershipAnnualAccounts", RuleSet::K2AnnualAccounts, "ardokk2from2016.mal", 2025, CompanyType::Partnership},
        {"SoleTraderAnnualAccounts", RuleSet::K2AnnualAccounts, "ardokk2from2016.mal", 2025, CompanyType::SoleTrader}};
    for (const Variant& variant : cases) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        closing.books.closing.reportKind = ReportKind::AnnualAccounts;
        closing.books.closing.largerCompany = 1;
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QString text = PrintedReportText(closing);
        for (const QString& heading :
             {u"Årsbokslut\n"_s, u"\nResultaträkning\n"_s, u"\nBalansräkning\n"_s, u"\nNoter\n"_s, u"\nUnderskrifter\n"_s})
            EXPECT_TRUE(text.contains(heading)) << heading.toStdString() << text.toStdString();
        for (const QString& word :
             {u"Förvaltningsberättelse"_s, u"Kassaflöde"_s, u"Resultatdisposition"_s, u"Utdelning |"_s, u"Utdelas till"_s, u"årsstämma"_s,
              u"Förändringar i eget kapital"_s, u"Resultat före skatt"_s, u"årsredovisning för"_s})
            EXPECT_FALSE(text.contains(word, Qt::CaseInsensitive)) << word.toStdString() << "\n" << text.toStdString();
    }
}

// The changes in equity close each column with a line over its amount, "Totalt" too, whose amount is the row's sum and its column's, on
// paper and in the digital report alike.
TEST(PrintedReport, RulesEveryClosingAmountOfTheChangesInEquity)
{
    for (const Variant& variant : {k2, k3, digitalK2}) {
        SCOPED_TRACE(variant.name);
        Closing<ExampleBooks> closing(variant);
        if (variant.digital)
            MakeDigital(closing);
        else
            ASSERT_TRUE(CreateDefaultReport(closing.report));
        const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
        const auto page = std::ranges::find_if(
            pages, [](const RecordedPage& each) { return TextLines(each).contains(QRegularExpression("^Belopp vid årets utgång \\|.*")); });
        ASSERT_NE(page, pages.end());
        const TextShape label = FindText(*page, u"Belopp vid årets utgång"_s);
        const int top = label.topLeft.y() - 2 * label.font->height, bottom = label.topLeft.y();
        std::vector<std::pair<int, int>> rules;
        for (const PageShape& shape : page->shapes)
            if (const auto* line = std::get_if<PolylineShape>(&shape); line && line->points.size() == 2 &&
                                                                       line->points[0].y() == line->points[1].y() &&
                                                                       line->points[0].y() > top && line->points[0].y() <= bottom)
                rules.emplace_back(line->points[0].x(), line->points[1].x());
        int amounts = 0;
        for (const PageShape& shape : page->shapes) {
            const auto* text = std::get_if<TextShape>(&shape);
            if (!text || text->topLeft.y() != label.topLeft.y() || text->topLeft.x() <= label.topLeft.x())
                continue;
            ++amounts;
            EXPECT_TRUE(std::ranges::any_of(
                rules, [&](const auto& rule) { return rule.first <= text->topLeft.x() && text->topLeft.x() < rule.second; }))
                << text->text.toStdString() << " has no line above it";
        }
        EXPECT_GE(amounts, 4);
    }
}

// The board states that a dividend is justifiable only where the appropriation proposes one: not where everything is carried forward,
// nor with the dividend alternative at 0.
TEST(PrintedReport, StatesTheBoardsViewOnADividendOnlyWhereOneIsProposed)
{
    const QString statement = u"Styrelsen bedömer att den föreslagna utdelningen är försvarlig"_s;
    Closing<ExampleBooks> closing(k3);
    MakeDigital(closing);
    CReportDoc& doc = *closing.report.GetDataDoc();
    ASSERT_TRUE(doc.FindRubricByDocId(u"StyrelsensYttrandeVinstutdelning")) << "the digital K3 report proposes the statement";
    EXPECT_FALSE(PrintedReportText(closing).contains(statement)) << "everything carried forward";
    CReportRub* proposal = doc.FindRubricByDocId(u"ForslagDispositionAbstract");
    ASSERT_TRUE(proposal);
    ASSERT_TRUE(proposal->SelectAlternativeByName(u"Med utdelning"));
    EXPECT_FALSE(PrintedReportText(closing).contains(statement)) << "a dividend of 0";
    CRepTabell& table = *proposal->GetCurrentAlt()->GetTable(0);
    ASSERT_EQ(table.GetRow(0)->elementName, u"ForslagDispositionUtdelning");
    ASSERT_TRUE(table.GetRow(0)->SetCellText(1, u"100000"_s, closing.books.closing));
    const QString text = PrintedReportText(closing);
    EXPECT_TRUE(text.contains(statement)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Utdelas till aktieägarna | 100 000"_s)) << text.toStdString();
}

// The board's statement on a dividend under the companies act is an aktiebolag's, whose chapters it cites. An economic association that
// proposes a dividend in its digital report gets none, as on paper, where the statement spoke of "17 kap. 3 § ... lagen om ekonomiska
// föreningar", a section that the companies act has and the association's law does not; an aktiebolag's keeps it.
TEST(PrintedReport, GivesOnlyAnAktiebolagTheCompaniesActsStatementOnADividend)
{
    const Variant digitalK3{"DigitalK3", RuleSet::K3, "ardokk3digital.mal", 2025, CompanyType::LimitedCompany, true};
    for (const bool association : {false, true}) {
        SCOPED_TRACE(association ? "economic association" : "aktiebolag");
        Closing<ExampleBooks> closing(digitalK3);
        closing.books.company.FtgTyp = association ? u"Ekonomisk förening"_s : u"Aktiebolag"_s;
        MakeDigital(closing);
        CReportRub* proposal = closing.report.GetDataDoc()->FindRubricByDocId(u"ForslagDispositionAbstract");
        ASSERT_TRUE(proposal);
        ASSERT_TRUE(proposal->SelectAlternativeByName(u"Med utdelning"));
        CRepTabell& table = *proposal->GetCurrentAlt()->GetTable(0);
        ASSERT_EQ(table.GetRow(0)->elementName, u"ForslagDispositionUtdelning");
        ASSERT_TRUE(table.GetRow(0)->SetCellText(1, u"100000"_s, closing.books.closing));
        const QString text = PrintedReportText(closing);
        EXPECT_TRUE(text.contains(association ? u"Utdelas till medlemmarna | 100 000"_s : u"Utdelas till aktieägarna | 100 000"_s))
            << text.toStdString();
        EXPECT_EQ(text.contains(u"17 kap. 3 §"_s), !association) << text.toStdString();
        EXPECT_EQ(text.contains(u"Styrelsens yttrande om vinstutdelningen"_s), !association);
    }
}

// A key figure of the multi-year overview with the start of the sentence that defines it, in both languages.
struct KeyFigureLabel {
    QString row, definition;
};

const KeyFigureLabel keyFigureLabels[][2] = {
    {{"Soliditet (%)", "Soliditet är "}, {"Equity ratio (%)", "The equity ratio is "}},
    {{"Rörelsemarginal (%)", "Rörelsemarginal är "}, {"Operating margin (%)", "The operating margin is "}},
    {{"Avkastning på eget kapital (%)", "Avkastning på eget kapital är "}, {"Return on equity (%)", "Return on equity is "}},
    {{"Avkastning på totalt kapital (%)", "Avkastning på totalt kapital är "},
     {"Return on total capital (%)", "Return on total capital is "}},
    {{"Kassalikviditet (%)", "Kassalikviditet är "}, {"Quick ratio (%)", "The quick ratio is "}},
};

// The key figures that a printed report shows in its overview, and those whose definition it prints, by their Swedish row label.
std::pair<QStringList, QStringList> PrintedAndDefinedKeyFigures(Closing<ExampleBooks>& closing, Language language)
{
    const QStringList lines = PrintReportLines(closing, language);
    QStringList printed, defined;
    for (const auto& labels : keyFigureLabels) {
        const KeyFigureLabel& label = labels[language == Language::Swedish ? 0 : 1];
        if (std::ranges::any_of(lines, [&](const QString& line) { return line.startsWith(label.row + " | "); }))
            printed << labels[0].row;
        if (std::ranges::any_of(lines, [&](const QString& line) { return line.startsWith(label.definition); }))
            defined << labels[0].row;
    }
    return {printed, defined};
}

// The board signs a report that defines each key figure that its multi-year overview prints, and no other: with the overview's
// further key figures chosen too, while the note on the principles keeps its usual definitions, for each kind of company, on paper
// and in the digital report, in Swedish and in English.
TEST(PrintedReport, DefinesEachKeyFigureThatTheOverviewPrints)
{
    const Variant digitalK3{"DigitalK3", RuleSet::K3, "ardokk3digital.mal", 2025, CompanyType::LimitedCompany, true};
    const QStringList usual{"Soliditet (%)"};
    QStringList further;
    for (const auto& labels : keyFigureLabels)
        further << labels[0].row;
    const struct {
        Variant variant;
        bool furtherFigures;
    } cases[] = {{k2, false},           {k2, true},          {k3, false},          {k3, true},         {partnership, true},
                 {k3Partnership, true}, {nonProfitK2, true}, {nonProfitK3, false}, {digitalK2, false}, {digitalK3, false}};
    for (const auto& [variant, furtherFigures] : cases) {
        SCOPED_TRACE(testing::Message() << variant.name << (furtherFigures ? " with further key figures" : ""));
        Closing<ExampleBooks> closing(variant);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        if (furtherFigures) {
            CReportRub* overview = closing.report.GetDataDoc()->FindRubricByDocId(variant.rules == RuleSet::K3 ? u"S0110" : u"S1997");
            ASSERT_TRUE(overview);
            ASSERT_TRUE(overview->SelectAlternativeByName(u"Med fler nyckeltal"));
        }
        for (const Language language : {Language::Swedish, Language::English}) {
            // A digital K3 report has no English: its template is Swedish alone, and no English report of it is offered.
            if (language == Language::English && variant.digital && variant.rules == RuleSet::K3)
                continue;
            SCOPED_TRACE(language == Language::Swedish ? "Swedish" : "English");
            const auto [printed, defined] = PrintedAndDefinedKeyFigures(closing, language);
            EXPECT_EQ(printed, furtherFigures ? further : usual);
            EXPECT_EQ(defined, printed);
        }
    }
}

// A member of the closing's list, who signs or does not.
void AddSigner(CStyrelseKontaktArray& board, const QString& firstName, const QString& lastName, bool signs)
{
    CStyrelseKontakt person;
    person.firstName = firstName;
    person.lastName = lastName;
    person.role = BoardRole::Member;
    person.signsAnnualReport = signs ? 1 : 0;
    board.Add(person);
}

// Each signer stands with the role, on paper as in the digital report.
TEST(PrintedReport, NamesEachSignersRole)
{
    for (const bool digital : {false, true}) {
        SCOPED_TRACE(digital);
        Closing<ExampleBooks> closing(k2);
        CStyrelseKontaktArray& board = closing.books.company.Board;
        board.RemoveAll();
        const std::tuple<const char*, BoardRole, bool> people[] = {{"Anna", BoardRole::Chairman, false}, {"Bo", BoardRole::Member, true}};
        for (const auto& [name, role, managing] : people) {
            CStyrelseKontakt person;
            person.firstName = QString::fromUtf8(name);
            person.lastName = u"Ek"_s;
            person.role = role;
            person.managingDirector = managing ? 1 : 0;
            person.signsAnnualReport = 1;
            board.Add(person);
        }
        if (digital)
            MakeDigital(closing);
        else
            ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QString text = PrintedReportText(closing);
        const qsizetype names = text.indexOf(u"Anna Ek | Bo Ek"_s);
        ASSERT_GE(names, 0) << text.toStdString();
        EXPECT_TRUE(text.mid(names).startsWith(u"Anna Ek | Bo Ek\nStyrelseordförande | Verkställande direktör"_s))
            << text.mid(names, 200).toStdString();
    }
}

// An årsbokslut is signed by the one who keeps the books, a partnership's by each partner: its signatures page names each signer of the
// closing's list with the role, under the place and date typed in its table, and keeps one line without a name only while nobody is
// entered. Who does not sign stands nowhere.
TEST(PrintedReport, SignsAnArsbokslutByEachSignerEntered)
{
    const Variant partnership{"PartnershipAnnualAccounts", RuleSet::K2AnnualAccounts, "ardokk2from2016.mal", 2025,
                              CompanyType::Partnership};
    const Variant soleTrader{"SoleTraderAnnualAccounts", RuleSet::K2AnnualAccounts, "ardokk2from2016.mal", 2025, CompanyType::SoleTrader};
    const QString blank = u"Underskrift och namnförtydligande"_s;
    for (const Variant& variant : {partnership, soleTrader}) {
        for (const bool entered : {false, true}) {
            SCOPED_TRACE(variant.name + std::string(entered ? " with signers" : " without"));
            Closing<ExampleBooks> closing(variant);
            closing.books.closing.reportKind = ReportKind::AnnualAccounts;
            CStyrelseKontaktArray& board = closing.books.company.Board;
            board.RemoveAll();
            if (entered) {
                AddSigner(board, u"Per"_s, u"Lindholm"_s, true);
                AddSigner(board, u"Olle"_s, u"Ovan"_s, false);
                if (variant.company == CompanyType::Partnership)
                    AddSigner(board, u"Karin"_s, u"Storå"_s, true);
            }
            ASSERT_TRUE(CreateDefaultReport(closing.report));
            CRepTabell* table = nullptr;
            if (CReportRub* signing = closing.report.GetDataDoc()->FindRubricByDocId(u"S4308"))
                table = signing->GetCurrentAlt()->GetTable(0);
            ASSERT_NE(table, nullptr) << "the årsbokslut proposes the table of place and date";
            EXPECT_EQ(closing.report.GetDataDoc()->FindRubricByDocId(u"S4308")->GetTitle(CReportRub::Title::Numbered),
                      variant.company == CompanyType::Partnership ? "Bolagsmännens och revisorernas underskrifter"
                                                                  : "Styrelsens och revisorernas underskrifter");
            for (CRepTabellRad& row : table->Rows()) {
                if (entered && row.GetKey() == u"UndertecknandeAvArsredovisningOrt"_s) {
                    ASSERT_TRUE(row.SetCellText(1, u"Arboga"_s, closing.books.closing));
                }
            }
            const PageLines pages = PrintReport(closing, Language::Swedish);
            const auto page = std::ranges::find_if(pages, [](const QStringList& each) { return each.contains("Underskrifter"); });
            ASSERT_NE(page, pages.end());
            const QStringList lines = page->mid(page->indexOf("Underskrifter"));
            EXPECT_EQ(lines.count(blank), entered ? 0 : 1) << lines.join(u'\n').toStdString();
            EXPECT_FALSE(lines.join(u'\n').contains(u"Olle"_s));
            if (!entered) {
                EXPECT_TRUE(lines.contains(u"Ort och datum: ____________________"_s)) << lines.join(u'\n').toStdString();
                continue;
            }
            EXPECT_TRUE(lines.contains(u"Arboga ____________________"_s)) << lines.join(u'\n').toStdString();
            const QString names = variant.company == CompanyType::Partnership ? u"Per Lindholm | Karin Storå"_s : u"Per Lindholm"_s;
            const qsizetype at = lines.indexOf(names);
            ASSERT_GE(at, 1) << lines.join(u'\n').toStdString();
            EXPECT_EQ(lines.value(at + 1),
                      variant.company == CompanyType::Partnership ? u"Styrelseledamot | Styrelseledamot"_s : u"Styrelseledamot"_s);
        }
    }
}

// Every economic association has an auditor: the digital report prints the auditor's line for one also while "Föreningen har revisor"
// is not ticked, and the management report says what the association carries on.
TEST(PrintedReport, GivesAnAssociationItsAuditorAndItsOwnWords)
{
    for (const bool association : {false, true}) {
        SCOPED_TRACE(association);
        Closing<ExampleBooks> closing(k2);
        closing.books.company.FtgTyp = association ? u"Ekonomisk förening"_s : u"Aktiebolag"_s;
        closing.books.closing.hasAuditor = 0;
        CStyrelseKontakt auditor;
        auditor.firstName = u"Rut"_s;
        auditor.lastName = u"Revisor"_s;
        auditor.role = BoardRole::AuthorisedAuditor;
        auditor.signsAnnualReport = 1;
        closing.books.company.Board.Add(auditor);
        MakeDigital(closing);
        const QString text = PrintedReportText(closing);
        EXPECT_EQ(text.contains(u"revisionsberättelse har lämnats"_s), association) << text.toStdString();
        EXPECT_EQ(text.contains(u"Rut Revisor"_s), association);
        EXPECT_EQ(text.contains(u"Föreningen bedriver"_s), association);
        EXPECT_EQ(text.contains(u"Företaget bedriver"_s), !association);
    }
}

// The page and the top of the first text that starts so, at or after a place; -1 for none.
std::pair<int, int> PlaceOf(const std::vector<RecordedPage>& pages, const QString& start, std::pair<int, int> from = {0, 0})
{
    for (size_t page = size_t(from.first); page < pages.size(); ++page)
        for (const PageShape& shape : pages[page].shapes)
            if (const auto* text = std::get_if<TextShape>(&shape);
                text && text->text.startsWith(start) && (int(page) > from.first || text->topLeft.y() >= from.second))
                return {int(page), text->topLeft.y()};
    return {-1, 0};
}

void AddPerson(CStyrelseKontaktArray& board, const QString& firstName, BoardRole role)
{
    CStyrelseKontakt person;
    person.firstName = firstName;
    person.lastName = u"Ek"_s;
    person.role = role;
    person.signsAnnualReport = 1;
    board.Add(person);
}

// The digital report's signers stand two by two, five lines apart: a name, its title and three lines to sign in. The auditor's line
// follows four lines under the last name when it stands alone and six under a pair, where the pair's own room comes first.
TEST(PrintedReport, SpacesTheDigitalSignersInPairsAndTheAuditorsLineAfterThem)
{
    for (const int signers : {2, 3}) {
        SCOPED_TRACE(signers);
        Closing<ExampleBooks> closing(k2);
        CStyrelseKontaktArray& board = closing.books.company.Board;
        board.RemoveAll();
        const QString names[] = {u"Anna"_s, u"Bo"_s, u"Cilla"_s};
        for (int person = 0; person < signers; ++person)
            AddPerson(board, names[person], person == 0 ? BoardRole::Chairman : BoardRole::Member);
        AddPerson(board, u"Rut"_s, BoardRole::AuthorisedAuditor);
        closing.books.closing.hasAuditor = 1;
        MakeDigital(closing);
        CReportRub* signing = closing.report.GetDataDoc()->FindRubricByDocId(GetSigningSectionDocId(closing.books.closing));
        ASSERT_TRUE(signing && !TablesOf(*signing).empty());
        Printable<CPrintDataRTF> section([&](CPrintDataRTF& out) {
            ReportPen pen(out, closing.report, closing.statements, Language::Swedish);
            PrintSigningSection(pen, *TablesOf(*signing).front(), signing->GetCurrentAlt());
        });
        const std::vector<RecordedPage> pages = PrintedPages(section);

        const auto [page, first] = PlaceOf(pages, u"Anna Ek"_s);
        ASSERT_GE(page, 0);
        const int line = PlaceOf(pages, u"Styrelseordförande"_s).second - first;
        ASSERT_GT(line, 0);
        const auto linesBelowFirst = [&](const QString& text) {
            const auto [at, top] = PlaceOf(pages, text, {page, first});
            EXPECT_EQ(at, page) << text.toStdString();
            return double(top - first) / line;
        };
        EXPECT_DOUBLE_EQ(linesBelowFirst(u"Bo Ek"_s), 0);
        if (signers == 3) {
            EXPECT_DOUBLE_EQ(linesBelowFirst(u"Cilla Ek"_s), 5);
        }
        EXPECT_DOUBLE_EQ(linesBelowFirst(u"Min revisionsberättelse har lämnats"_s), signers == 3 ? 9 : 6);
    }
}

// A company with an auditor is not signed without the endorsement's reference to the auditor's report: before its date is typed, the
// sentence stands on the signatures page with a line to date by hand, in the singular or plural of the auditors entered. A company
// without an auditor has no endorsement, whoever its contact list still holds. The next year waits for its own auditor's report, also
// where a date was typed in the year before, standard or deviating.
TEST(PrintedReport, EndorsesTheReportWithTheAuditorsReportAlsoBeforeItsDate)
{
    const char* const standard = "RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning";
    const char* const deviating = "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning";
    const struct {
        int auditors;
        bool hasAuditor;
        const char* date;
        const char* key;
        Language language;
        const char* sentence;
    } cases[] = {
        {1, true, "", standard, Language::Swedish, "Min revisionsberättelse har lämnats ____________________"},
        {2, true, "2026-03-09", standard, Language::Swedish, "Vår revisionsberättelse har lämnats 2026-03-09"},
        {1, true, "2026-03-10", deviating, Language::Swedish, "Min revisionsberättelse avviker från standardutformningen 2026-03-10"},
        {1, true, "", standard, Language::English, "My auditor's report was submitted ____________________"},
        {1, false, "", standard, Language::Swedish, nullptr}};
    for (auto [count, hasAuditor, date, key, language, sentence] : cases) {
        SCOPED_TRACE(testing::Message() << count << hasAuditor << date);
        Closing<ExampleBooks> closing(k2);
        CStyrelseKontaktArray& board = closing.books.company.Board;
        board.RemoveAll();
        AddPerson(board, u"Anna"_s, BoardRole::Chairman);
        for (const QString& name : QStringList{u"Rut"_s, u"Sten"_s}.mid(0, count))
            AddPerson(board, name, BoardRole::AuthorisedAuditor);
        closing.books.closing.hasAuditor = hasAuditor ? 1 : 0;
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        CReportRub* rubric = closing.report.GetDataDoc()->FindRubricByDocId(u"S4308");
        ASSERT_TRUE(rubric && TablesOf(*rubric).size() == 1u);
        CRepTabell& table = *TablesOf(*rubric).front();
        for (int index = 0; index < table.GetRowCount(); ++index) {
            if (table.GetRow(index)->GetKey() == QString::fromUtf8(key)) {
                ASSERT_TRUE(table.GetRow(index)->SetCellText(1, QString::fromUtf8(date), closing.books.closing));
            }
        }

        QStringList lines = PrintReportLines(closing, language);
        if (*date) {
            EXPECT_THAT(lines, testing::Contains(QString::fromUtf8(sentence)));
            ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
            closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
            closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
            lines = PrintReportLines(closing, language);
            EXPECT_THAT(lines.filter(QString::fromUtf8(date)), testing::IsEmpty());
            sentence = count == 1 ? "Min revisionsberättelse har lämnats ____________________"
                                  : "Vår revisionsberättelse har lämnats ____________________";
        }
        const QString label = language == Language::Swedish ? u"Påtecknad av:"_s : u"Endorsed by:"_s;
        const auto endorsedAt = std::ranges::find_if(lines, [&](const QString& line) { return line.startsWith(label); });
        const qsizetype endorsed = endorsedAt == lines.end() ? -1 : endorsedAt - lines.begin();
        const QStringList notes = lines.filter(language == Language::Swedish ? u"revisionsberättelse"_s : u"auditor's report"_s);
        if (!sentence) {
            EXPECT_EQ(endorsed, -1);
            EXPECT_THAT(notes, testing::IsEmpty());
            continue;
        }
        EXPECT_EQ(notes, QStringList{QString::fromUtf8(sentence)});
        const qsizetype note = lines.indexOf(QString::fromUtf8(sentence));
        EXPECT_GT(note, lines.indexOf(u"Anna Ek"_s));
        EXPECT_LT(note, endorsed);
    }
}

// An auditor's dissent takes the pronoun of the number of auditors; in English the standard statements are translated, and any
// other text keeps its words.
TEST(PrintedReport, PrintsTheAuditorsDissentInTheReportsLanguage)
{
    const struct {
        const char* dissent;
        Language language;
        const char* printed;
    } cases[] = {
        {"Jag (Vi) har i denna avstyrkt att balansräkningen fastställs.", Language::Swedish,
         "Vi har i denna avstyrkt att balansräkningen fastställs."},
        {"Jag (Vi) har i denna avstyrkt att balansräkningen fastställs.", Language::English,
         "We do not recommend that the balance sheet is adopted."},
        {"jag (vi) har i denna varken till- eller avstyrkt att resultaträkningen fastställs", Language::English,
         "We neither recommend nor not recommend that the income statement is adopted."},
        {"Jag (Vi) anser att värderingen av lagret är osäker.", Language::English, "We anser att värderingen av lagret är osäker."},
    };
    for (const auto& [dissent, language, printed] : cases) {
        SCOPED_TRACE(dissent);
        Closing<ExampleBooks> closing(k2);
        CStyrelseKontaktArray& board = closing.books.company.Board;
        board.RemoveAll();
        AddPerson(board, u"Anna"_s, BoardRole::Chairman);
        AddPerson(board, u"Rut"_s, BoardRole::AuthorisedAuditor);
        AddPerson(board, u"Sten"_s, BoardRole::ApprovedAuditor);
        closing.books.closing.hasAuditor = 1;
        closing.books.closing.auditNoteDeviationText = QString::fromUtf8(dissent);
        MakeDigital(closing);
        CReportRub* signing = closing.report.GetDataDoc()->FindRubricByDocId(GetSigningSectionDocId(closing.books.closing));
        ASSERT_TRUE(signing);
        ASSERT_TRUE(signing->SelectAlternativeByName(u"Underskrifter, årsredovisning vid avvikelse revisorspåteckning"));
        EXPECT_GE(PlaceOf(PrintReportPages(closing, language), QString::fromUtf8(printed)).first, 0) << printed;
    }
}

// On paper the board signs two by two under "Underskriven av:", a label for each who signs; of several auditors the principal one is
// named as such, also where another was entered before, of one alone never.
TEST(PrintedReport, LabelsThePaperSignaturesAndNamesThePrincipalAuditorOfSeveral)
{
    const struct {
        int auditors;
        bool principalSecond;
    } cases[] = {{1, false}, {2, false}, {2, true}};
    for (const auto& [auditors, principalSecond] : cases) {
        SCOPED_TRACE(testing::Message() << auditors << (principalSecond ? ", the principal second" : ""));
        Closing<ExampleBooks> closing(k2);
        CStyrelseKontaktArray& board = closing.books.company.Board;
        board.RemoveAll();
        for (const QString& name : {u"Anna"_s, u"Bo"_s, u"Cilla"_s})
            AddPerson(board, name, name == u"Anna" ? BoardRole::Chairman : BoardRole::Member);
        if (principalSecond)
            AddPerson(board, u"Sten"_s, BoardRole::AuthorisedAuditor);
        AddPerson(board, u"Rut"_s, BoardRole::AuthorisedAuditor);
        board.GetAt(board.GetCount() - 1)->principalAuditor = 1;
        if (auditors == 2 && !principalSecond)
            AddPerson(board, u"Sten"_s, BoardRole::AuthorisedAuditor);
        closing.books.closing.hasAuditor = 1;
        closing.books.closing.auditorChoice = 1; // an audit firm, of which Rut is the principal auditor
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintedReportText(closing).split(u'\n');
        const qsizetype first = lines.indexOf(u"Underskriven av: | Underskriven av:"_s);
        ASSERT_GE(first, 0) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.mid(first).indexOf(u"Underskriven av:"_s), lines.mid(first).indexOf(u"Cilla Ek"_s) - 1)
            << "the third signs alone, under a label of its own";
        EXPECT_EQ(lines.filter(u"Huvudansvarig revisor"_s).size(), auditors == 2 ? 1 : 0);
        EXPECT_TRUE(lines.contains(auditors == 2 ? u"Påtecknad av: | Påtecknad av:"_s : u"Påtecknad av:"_s));
    }
}

// A chairman who is also the managing director has a title too long for the column beside the next signer: it goes on to a line of
// its own, broken after its comma, on paper and digitally, in both languages, and never runs into the title beside it.
TEST(PrintedReport, BreaksASignersLongTitleWithinItsColumn)
{
    const struct {
        bool digital;
        Language language;
        QStringView pair, rest;
    } cases[] = {{false, Language::English, u"Chairman of the Board, | Board member", u"Managing Director"},
                 {true, Language::English, u"Chairman of the Board, | Board member", u"Managing Director"},
                 {false, Language::Swedish, u"Styrelseordförande, | Styrelseledamot", u"verkställande direktör"}};
    // The program's own margins, whose wide left edge leaves the signers less room than the defaults of the print layer.
    PrintDefaults& defaults = GetPrintDefaults();
    const QMargins saved = defaults.portraitMarginsMm;
    defaults.portraitMarginsMm = {43, 40, 20, 12};
    const auto restore = qScopeGuard([&] { defaults.portraitMarginsMm = saved; });
    for (const auto& [digital, language, pair, rest] : cases) {
        SCOPED_TRACE(testing::Message() << (digital ? "digital, " : "on paper, ") << pair.toString().toStdString());
        Closing<ExampleBooks> closing(k2);
        CStyrelseKontaktArray& board = closing.books.company.Board;
        board.RemoveAll();
        AddPerson(board, u"Jörgen"_s, BoardRole::Chairman);
        board.GetAt(0)->managingDirector = 1;
        AddPerson(board, u"Märta"_s, BoardRole::Member);
        if (digital)
            MakeDigital(closing);
        else
            ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QStringList lines = PrintReportLines(closing, language);
        const qsizetype names = lines.indexOf(u"Jörgen Ek | Märta Ek"_s);
        ASSERT_GE(names, 0) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.value(names + 1), pair);
        EXPECT_EQ(lines.value(names + 2), rest);
    }
}

// A company that has left its audit behind keeps its auditors among the contacts; the paper report has no one endorse it.
TEST(PrintedReport, NamesNoAuditorOnPaperWhereTheCompanyHasNone)
{
    Closing<ExampleBooks> closing(k2);
    CStyrelseKontaktArray& board = closing.books.company.Board;
    board.RemoveAll();
    AddPerson(board, u"Anna"_s, BoardRole::Chairman);
    AddPerson(board, u"Rut"_s, BoardRole::AuthorisedAuditor);
    closing.books.closing.hasAuditor = 0;
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const QString text = PrintedReportText(closing);
    EXPECT_TRUE(text.contains(u"Underskriven av:"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Påtecknad av:"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Rut Ek"_s)) << text.toStdString();
}

TEST(PrintedReport, TranslatesEachStandardStatementOfAnAuditor)
{
    const struct {
        const char *swedish, *english;
    } cases[] = {{"Jag har i denna avstyrkt att resultaträkningen och balansräkningen fastställs.",
                  "I do not recommend that the income statement and balance sheet are adopted."},
                 {"Vi har i denna avstyrkt att resultaträkningen och balansräkningen fastställs.",
                  "We do not recommend that the income statement and balance sheet are adopted."},
                 {"Jag har i denna avstyrkt att resultaträkningen fastställs.", "I do not recommend that the income statement is adopted."},
                 {"Vi har i denna avstyrkt att resultaträkningen fastställs.", "We do not recommend that the income statement is adopted."},
                 {"Jag har i denna varken till- eller avstyrkt att resultaträkningen fastställs.",
                  "I neither recommend nor not recommend that the income statement is adopted."},
                 {"Vi har i denna varken till- eller avstyrkt att resultaträkningen fastställs",
                  "We neither recommend nor not recommend that the income statement is adopted."},
                 {"Jag har i denna varken till- eller avstyrkt att resultaträkningen och balansräkningen fastställs.",
                  "I neither recommend nor not recommend that the income statement and balance sheet are adopted."},
                 {"Vi har i denna varken till- eller avstyrkt att balansräkningen fastställs.",
                  "We neither recommend nor not recommend that the balance sheet is adopted."},
                 {"VI HAR I DENNA AVSTYRKT ATT BALANSRÄKNINGEN FASTSTÄLLS.", "We do not recommend that the balance sheet is adopted."},
                 {"Vi har i denna avstyrkt att förvaltningsberättelsen fastställs.",
                  "Vi har i denna avstyrkt att förvaltningsberättelsen fastställs."}};
    for (const auto& [swedish, english] : cases)
        EXPECT_EQ(TranslateAuditorStatement(QString::fromUtf8(swedish)), QString::fromUtf8(english)) << swedish;
}

// A number that fails its checks, kept as typed (the guide says so), prints as typed on the cover and in the management report.
TEST(PrintedReport, PrintsAnInvalidOrganisationNumberAsTyped)
{
    for (const char* typed : {"559999-0017", "165599990017", "19850312-1234"}) {
        SCOPED_TRACE(typed);
        Closing<ExampleBooks> closing(k2);
        closing.books.company.OrgNr.SetText(QString::fromUtf8(typed), EmptyOrgNo::Allowed);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        const QString text = PrintedReportText(closing);
        EXPECT_TRUE(text.contains(u"Org.nr "_s + QString::fromUtf8(typed))) << text.left(600).toStdString();
        EXPECT_TRUE(text.contains(u"Björkängens Cykel AB, "_s + QString::fromUtf8(typed) + u", avger"_s)) << text.toStdString();
    }
}

// The signatures' table shows a caption on each row and is read by the row's own key, so that a caption may change; a row of a report
// stored before rows had keys, whose first cell is the key, is read as before.
TEST(PrintedReport, ReadsTheSignaturesByTheirKeysBehindSwedishCaptions)
{
    Closing<ExampleBooks> closing(k2);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* rubric = closing.report.GetDataDoc()->FindRubricByDocId(u"S4308");
    ASSERT_TRUE(rubric);
    ASSERT_EQ(TablesOf(*rubric).size(), 1u);
    CRepTabell& table = *TablesOf(*rubric).front();
    const struct {
        const char* key;
        const char* caption;
        const char* value;
    } rows[] = {
        {"UndertecknandeAvArsredovisningOrt", "Ort för undertecknande av årsredovisning", "Umeå"},
        {"UndertecknandeAvArsredovisningDatum", "Datum för undertecknande av årsredovisning", "2026-03-02"},
        {"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning",
         "Min (Vår) revisionsberättelse enligt standardutformningen har lämnats", "2026-03-09"},
        {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning",
         "Min (Vår) revisionsberättelse som avviker från standardutformningen har lämnats", ""},
        {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning", "Avvikelse från standardutformningen", ""},
        {"ValtRevisionsbolagsnamn", "Valt revisionsbolag", "Revision AB"}};
    ASSERT_EQ(table.GetRowCount(), int(std::size(rows)));
    for (int index = 0; index < table.GetRowCount(); ++index) {
        CRepTabellRad& row = *table.GetRow(index);
        EXPECT_EQ(row.GetKey(), rows[index].key);
        EXPECT_EQ(row.GetCellText(0), QString::fromUtf8(rows[index].caption));
        EXPECT_FALSE(row.GetCellEnglishText(0).isEmpty() || row.GetCellEnglishText(0) == rows[index].key) << rows[index].key;
        ASSERT_TRUE(row.SetCellText(1, QString::fromUtf8(rows[index].value), closing.books.closing));
    }
    const SigningValues read = ReadSigningValues(table, SignatureBlock::BoardAndAuditors);
    EXPECT_EQ(QStringList({read.place, read.date, read.reportText, read.auditFirm}),
              QStringList({"Umeå", "2026-03-02", "2026-03-09", "Revision AB"}));
    EXPECT_EQ(read.wording, SigningValues::Wording::Standard);

    CRepTabellRad& place = *table.GetRow(0);
    place.elementName.clear();
    ASSERT_TRUE(place.SetCellText(0, QStringLiteral("UndertecknandeAvArsredovisningOrt"), closing.books.closing));
    ASSERT_TRUE(place.SetCellText(1, QStringLiteral("Lund"), closing.books.closing));
    EXPECT_EQ(ReadSigningValues(table, SignatureBlock::BoardAndAuditors).place, "Lund");
}

// An English page signs with the English that the translation gave the place and the auditor's deviation, which the translation check
// asks for, and keeps the Swedish where none is given, a date or a place whose name stays, or where the English side still holds the
// template's blank line.
TEST(PrintedReport, SignsWithTheEnglishGivenToThePlaceAndTheDeviation)
{
    Closing<ExampleBooks> closing(k2);
    closing.books.closing.annualReportInEnglish = 1;
    closing.books.closing.hasAuditor = 1;
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* rubric = closing.report.GetDataDoc()->FindRubricByDocId(u"S4308");
    ASSERT_TRUE(rubric && TablesOf(*rubric).size() == 1u);
    CRepTabell& table = *TablesOf(*rubric).front();
    const struct {
        const char *key, *swedish, *english;
    } values[] = {{"UndertecknandeAvArsredovisningOrt", "Göteborg", "Gothenburg"},
                  {"UndertecknandeAvArsredovisningDatum", "2026-03-02", "____________________"},
                  {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning", "2026-03-09", ""},
                  {"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning", "Lagret är övervärderat.",
                   "The inventory is overstated."}};
    for (const auto& [key, swedish, english] : values) {
        CRepTabellRad* row = nullptr;
        for (int index = 0; index < table.GetRowCount(); ++index)
            if (table.GetRow(index)->GetKey() == QString::fromUtf8(key))
                row = table.GetRow(index);
        ASSERT_TRUE(row) << key;
        ASSERT_TRUE(row->SetCellText(1, QString::fromUtf8(swedish), closing.books.closing));
        row->SetCellEnglishText(1, QString::fromUtf8(english));
    }
    const QStringList english = PrintReportLines(closing, Language::English);
    EXPECT_THAT(english, testing::Contains(u"Gothenburg 2026-03-02"_s));
    EXPECT_THAT(english, testing::Contains(u"My (our) auditor's report deviates from the standard wording 2026-03-09"_s));
    EXPECT_THAT(english, testing::Contains(u"The inventory is overstated."_s));
    EXPECT_THAT(english.filter(u"Göteborg"_s) + english.filter(u"Lagret"_s), testing::IsEmpty());
    const QStringList swedish = PrintReportLines(closing, Language::Swedish);
    EXPECT_THAT(swedish, testing::Contains(u"Göteborg 2026-03-02"_s));
    EXPECT_THAT(swedish, testing::Contains(u"Lagret är övervärderat."_s));

    // The digital report's place and date stand on the second row of its table.
    MakeDigital(closing);
    CReportRub* signing = closing.report.GetDataDoc()->FindRubricByDocId(GetSigningSectionDocId(closing.books.closing));
    ASSERT_TRUE(signing && !TablesOf(*signing).empty());
    CRepTabellRad& placeAndDate = *TablesOf(*signing).front()->GetRow(1);
    ASSERT_TRUE(placeAndDate.SetCellText(0, u"Göteborg"_s, closing.books.closing));
    placeAndDate.SetCellEnglishText(0, u"Gothenburg"_s);
    ASSERT_TRUE(placeAndDate.SetCellText(1, u"2026-03-02"_s, closing.books.closing));
    EXPECT_THAT(PrintReportLines(closing, Language::English), testing::Contains(u"Gothenburg 2026-03-02"_s));
    EXPECT_THAT(PrintReportLines(closing, Language::Swedish), testing::Contains(u"Göteborg 2026-03-02"_s));
}

} // namespace

namespace {

// Every account from 1000 to 8999 has a balance of its own number, debit or credit as is usual for it, this year and twice that last year.
class EveryAccountBooks : public TestBooks {
public:
    EveryAccountBooks()
    {
        for (int number = 1000; number <= 8999; ++number) {
            const bool credit = (number >= 2000 && number < 4000) || (number >= 8300 && number < 8400);
            const int balance = credit ? -number : number;
            AddAccount(number, CNum2(balance), CNum2(2 * balance)).INGARBRRR = true;
        }
    }
};

class NoteTotals : public testing::TestWithParam<Variant> {};

// A note that checks its total against its statement rows must cover the same accounts, as must a row that repeats a result.
TEST_P(NoteTotals, AgreeWithTheirStatementRows)
{
    Closing<EveryAccountBooks> closing(GetParam());
    CArSTree documents(closing.report, CArSTree::Ticks::Existing);
    for (int row = 0; row < documents.GetRows().size(); ++row)
        if (!documents.GetRows()[row].checked)
            documents.SetChecked(row, true);
    ASSERT_TRUE(documents.CreateMarkedDocuments());
    int checked = 0;
    for (CReportRub* note : closing.report.GetDataDoc()->GetAllRubrics()) {
        if (!note->isNote || !note->GetCurrentAlt())
            continue;
        FormulaContext formulas(closing.report, closing.statements);
        formulas.docId = note->docId;
        for (CRepAltItem& item : note->GetCurrentAlt()->Items()) {
            CRepTabell* table = item.AsTable();
            if (!table)
                continue;
            table->Recalculate(formulas); // without the rubric, so that no rounding gap is taken from the statements
            formulas.rubric = note;
            for (int row = 0; row < table->GetRowCount(); ++row)
                for (int column = 1; column < table->GetColumnCount(); ++column) {
                    const CRepTabellCell* cell = table->GetCell(column, row);
                    const bool current = cell && cell->checkAgainstNote, previous = cell && cell->checkPreviousYearAgainstNote;
                    if (!current && !previous)
                        continue;
                    // A cell that names a row of the income statement, as the tax note's result before tax, repeats that row.
                    const Year year = current ? Year::Current : Year::Previous;
                    const std::optional<CNum6> rows = cell->elementName.isEmpty()
                                                          ? formulas.GetNoteRowsAsPrinted(year)
                                                          : formulas.GetIncomeRowsAsPrinted(cell->elementName, year);
                    if (!rows)
                        continue;
                    ++checked;
                    EXPECT_EQ(EvaluateExpression(table->GetCellValue(column, row)), *rows)
                        << note->name.toStdString() << " row " << row << " column " << column;
                }
            formulas.rubric = nullptr;
        }
    }
    EXPECT_GT(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Shipped, NoteTotals, testing::Values(k2, k3, partnership, annualAccounts), testing::PrintToStringParamName());

} // namespace

namespace {

// The bank and cash of the example company were 1 330 689,87 and are 1 671 783,36 (see examples/README.md).
TEST(CashFlowStatement, EndsAtTheCashOfTheLedger)
{
    Closing<ExampleBooks> closing(k3);
    closing.books.closing.largerCompany = 1;
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* cashFlow = closing.report.GetDataDoc()->FindRubricByDocId(u"S0600");
    ASSERT_NE(cashFlow, nullptr);
    FormulaContext formulas(closing.report, closing.statements);
    CRepTabell& table = *cashFlow->GetCurrentAlt()->GetTable(0);
    table.Recalculate(formulas);
    const auto valueOf = [&](const QString& caption) {
        for (int row = 0; row < table.GetRowCount(); ++row)
            if (table.GetCellText(0, row) == caption)
                return table.GetCellValue(1, row).remove(QChar(0xA0));
        return QString("no row");
    };
    EXPECT_EQ(valueOf("Likvida medel vid årets början"), "1330690");
    EXPECT_EQ(valueOf("Årets kassaflöde"), "341093");
    EXPECT_EQ(valueOf("Likvida medel vid årets slut"), "1671783");
    // The books do not know last year's opening balances: last year's column stays blank, not half filled.
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const CNum6 lastYear = EvaluateExpression(table.GetCellValue(2, row));
        EXPECT_TRUE(lastYear.IsEmpty() || lastYear.IsZero()) << table.GetCellText(0, row).toStdString();
    }
}

struct CashFlowAccount {
    int account;
    CNum2 opening, previous, current; // last year's opening, last year's and this year's closing balance
};

// A paper row by its caption, a digital one by its element; a name left empty is not looked for in that kind.
struct CashFlowRow {
    QString paper, digital, amounts;
};

// A larger company's K3 report on the accounts, on paper and in the digital report, whose statement has the taxonomy's rows; each
// row's this year and last year, where a nil reads "-" as on paper and the digital report shows 0.
void ExpectCashFlowRows(std::span<const CashFlowAccount> accounts, std::span<const CashFlowRow> expected)
{
    for (const bool digital : {false, true}) {
        SCOPED_TRACE(digital ? "digital" : "paper");
        Closing<TestBooks> closing(k3);
        closing.books.closing.largerCompany = 1;
        if (digital) {
            closing.books.closing.SetDigitalClosing(true);
            ASSERT_TRUE(closing.statements.LoadBrRrTemplates(TemplateSource::Standard));
            ASSERT_TRUE(closing.report.LoadTemplateWithNewData());
        }
        for (const auto& [number, opening, previous, current] : accounts)
            closing.books.AddAccount(number, current, previous).FGIBSALDO = opening;
        closing.books.accounts.InvalidateResults();
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        CReportRub* cashFlow = closing.report.GetDataDoc()->FindRubricByDocId(digital ? u"KassaflodesanalysAbstract" : u"S0600");
        ASSERT_NE(cashFlow, nullptr);
        FormulaContext formulas(closing.report, closing.statements);
        CRepTabell& table = *cashFlow->GetCurrentAlt()->GetTable(0);
        table.Recalculate(formulas);
        const auto rowOf = [&](const QString& name) {
            const auto cell = [&](int column, int row) {
                const QString value = table.GetCellValue(column, row).remove(QChar(0xA0));
                return value == u"0" || value.isEmpty() ? QString("-") : value;
            };
            for (int row = 0; row < table.GetRowCount(); ++row)
                if ((digital ? table.GetRow(row)->elementName : table.GetCellText(0, row)) == name)
                    return cell(1, row) + u'|' + cell(2, row);
            return QString("no row");
        };
        for (const CashFlowRow& row : expected) {
            if (const QString& name = digital ? row.digital : row.paper; !name.isEmpty()) {
                EXPECT_EQ(rowOf(name), row.amounts) << name.toStdString();
            }
        }
    }
}

// A larger company under K3 gives a group contribution of 300 000 in 2024 and pays it in 2025; it owes 10 000 of special payroll tax at
// the end of 2024 and 12 000 at the end of 2025, and in 2025 books 8 302 of income tax against 12 000 of preliminary tax paid. Worked
// by hand: 2024 has an operating profit of 500 000 - 300 000 - 10 000 = 190 000 and 10 000 more of other current liabilities, 200 000
// in all, from 1 000 000 to 1 200 000 in the bank; the contribution is no payment yet. 2025 has 400 000 - 250 000 - 12 000 = 138 000,
// 12 000 of income tax paid and 2 000 more of the payroll tax owed, 128 000 from the operations, and pays the contribution: -172 000,
// to 1 028 000. The digital statement parts the paper's contribution into paid and received: one paid is none received.
TEST(CashFlowStatement, ShowsAGroupContributionWhenItIsPaidAndTiesBothYearsToTheBalanceSheet)
{
    const CashFlowAccount accounts[] = {
        {1930, 1'000'000_kr, 1'200'000_kr, 1'028'000_kr},
        {2081, -100'000_kr, -100'000_kr, -100'000_kr},
        {2091, -900'000_kr, -900'000_kr, -790'000_kr},
        {2099, 0_kr, 110'000_kr, 0_kr},
        {2512, 0_kr, 0_kr, -8'302_kr},
        {2514, 0_kr, -10'000_kr, -12'000_kr},
        {2518, 0_kr, 0_kr, 12'000_kr},
        {2860, 0_kr, -300'000_kr, 0_kr},
        {3010, {}, -500'000_kr, -400'000_kr},
        {4010, {}, 300'000_kr, 250'000_kr},
        {7533, {}, 10'000_kr, 12'000_kr},
        {8830, {}, 300'000_kr, 0_kr},
        {8910, {}, 0_kr, 8'302_kr},
    };
    const CashFlowRow expected[] = {
        {"Rörelseresultat", "Rorelseresultat", "138000|190000"},
        {"Betald inkomstskatt", "BetaldSkatt", "-12000|-"},
        {"Förändring av övriga kortfristiga skulder", "ForandringKassaflodeRorelseskulder", "2000|10000"},
        {"Kassaflöde från den löpande verksamheten", "KassaflodeLopandeVerksamheten", "128000|200000"},
        {"Koncernbidrag", "ForandringKassaflodeLamnadeKoncernbidragFinansieringsverksamheten", "-300000|-"},
        {"", "ForandringKassaflodeErhallnaKoncernbidragFinansieringsverksamheten", "-|-"},
        {"Utbetald utdelning", "UtbetaldUtdelningKassaflode", "-|-"},
        {"Årets kassaflöde", "AretsKassaflode", "-172000|200000"},
        {"Likvida medel vid årets början", "LikvidaMedel_Ingaende", "1200000|1000000"},
        {"Likvida medel vid årets slut", "LikvidaMedel_Utgaende", "1028000|1200000"},
    };
    ExpectCashFlowRows(accounts, expected);
}

// A subsidiary under K3 receives a group contribution of 300 000 for 2024 and of 1 800 000 for 2025, each booked against a claim on
// its parent (1661) and paid by the parent the year after. Worked by hand: each year takes in 100 000 from the operations; 2024 goes
// from 1 000 000 to 1 100 000 in the bank, as the contribution is not received yet, and 2025 receives the 300 000 of 2024, to
// 1 500 000. The claim that a contribution leaves is no working capital.
TEST(CashFlowStatement, ShowsAGroupContributionReceivedWhenTheMoneyComes)
{
    const CashFlowAccount accounts[] = {
        {1661, 0_kr, 300'000_kr, 1'800'000_kr},
        {1930, 1'000'000_kr, 1'100'000_kr, 1'500'000_kr},
        {2081, -100'000_kr, -100'000_kr, -100'000_kr},
        {2091, -900'000_kr, -900'000_kr, -1'300'000_kr},
        {2099, 0_kr, -400'000_kr, 0_kr},
        {3010, {}, -100'000_kr, -100'000_kr},
        {8820, {}, -300'000_kr, -1'800'000_kr},
    };
    const CashFlowRow expected[] = {
        {"Förändring av övriga kortfristiga fordringar", "ForandringKassaflodeRorelsefodringar", "-|-"},
        {"Kassaflöde från den löpande verksamheten", "KassaflodeLopandeVerksamheten", "100000|100000"},
        {"Koncernbidrag", "ForandringKassaflodeErhallnaKoncernbidragFinansieringsverksamheten", "300000|-"},
        {"", "ForandringKassaflodeLamnadeKoncernbidragFinansieringsverksamheten", "-|-"},
        {"Årets kassaflöde", "AretsKassaflode", "400000|100000"},
        {"Likvida medel vid årets slut", "LikvidaMedel_Utgaende", "1500000|1100000"},
    };
    ExpectCashFlowRows(accounts, expected);
}

// The meeting of 2024 decides a dividend of 60 000, which the company pays in 2025. Worked by hand: 2024 takes in 100 000 from the
// operations, from 500 000 to 600 000 in the bank, and owes the dividend; 2025 takes in 30 000 and pays it, to 570 000. The debt is no
// working capital, and the dividend is paid in the year that the money leaves.
TEST(CashFlowStatement, ShowsADecidedDividendWhenItIsPaid)
{
    const CashFlowAccount accounts[] = {
        {1930, 500'000_kr, 600'000_kr, 570'000_kr},
        {2081, -100'000_kr, -100'000_kr, -100'000_kr},
        {2091, -400'000_kr, -340'000_kr, -440'000_kr},
        {2099, 0_kr, -100'000_kr, 0_kr},
        {2898, 0_kr, -60'000_kr, 0_kr},
        {3010, {}, -100'000_kr, -30'000_kr},
    };
    const CashFlowRow expected[] = {
        {"Förändring av övriga kortfristiga skulder", "ForandringKassaflodeRorelseskulder", "-|-"},
        {"Kassaflöde från den löpande verksamheten", "KassaflodeLopandeVerksamheten", "30000|100000"},
        {"Utbetald utdelning", "UtbetaldUtdelningKassaflode", "-60000|-"},
        {"Årets kassaflöde", "AretsKassaflode", "-30000|100000"},
        {"Likvida medel vid årets slut", "LikvidaMedel_Utgaende", "570000|600000"},
    };
    ExpectCashFlowRows(accounts, expected);
}

// In 2024 a company issues shares for 40 000 and pays a dividend of 60 000; in 2025 it reduces its share capital by 50 000 to free
// equity and sets 20 000 of that aside to the reserve fund. Worked by hand: 2024 takes in 100 000 from the operations, 40 000 from the
// issue and pays 60 000, from 500 000 to 580 000 in the bank; 2025 moves no money within the equity, and ends at 610 000.
TEST(CashFlowStatement, ShowsAReductionOfTheShareCapitalToFreeEquityAsNoPayment)
{
    const CashFlowAccount accounts[] = {
        {1930, 500'000_kr, 580'000_kr, 610'000_kr},
        {2081, -60'000_kr, -100'000_kr, -50'000_kr},
        {2086, 0_kr, 0_kr, -20'000_kr},
        {2091, -440'000_kr, -380'000_kr, -510'000_kr},
        {2099, 0_kr, -100'000_kr, 0_kr},
        {3010, {}, -100'000_kr, -30'000_kr},
    };
    const CashFlowRow expected[] = {
        {"Nyemission", "NyemissionKassaflode", "-|40000"},
        {"Utbetald utdelning", "UtbetaldUtdelningKassaflode", "-|-60000"},
        {"Årets kassaflöde", "AretsKassaflode", "30000|80000"},
        {"Likvida medel vid årets slut", "LikvidaMedel_Utgaende", "610000|580000"},
    };
    ExpectCashFlowRows(accounts, expected);
}

// A file with last year's closing balances but not its opening ones: in 2025 a company loses 44 015 and borrows 20 800 more, from
// 42 118 to 18 903 in the bank. Last year's column has nothing to start from, so every cell of it stays blank, the year's cash flow
// too, which would otherwise read as a year in which no money moved.
TEST(CashFlowStatement, LeavesLastYearBlankWhereTheBooksLackItsOpeningBalances)
{
    Closing<TestBooks> closing(k3);
    closing.books.closing.largerCompany = 1;
    closing.books.AddAccount(1930, 18'903_kr, 42'118_kr);
    closing.books.AddAccount(2350, -90'800_kr, -70'000_kr);
    closing.books.AddAccount(6110, 44'015_kr, 28'716_kr);
    closing.books.accounts.InvalidateResults();
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* cashFlow = closing.report.GetDataDoc()->FindRubricByDocId(u"S0600");
    ASSERT_NE(cashFlow, nullptr);
    FormulaContext formulas(closing.report, closing.statements);
    CRepTabell& table = *cashFlow->GetCurrentAlt()->GetTable(0);
    table.Recalculate(formulas);
    bool flowFound = false;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        const QString caption = table.GetCellText(0, row);
        EXPECT_EQ(table.GetCellValue(2, row), QString()) << caption.toStdString();
        if (caption == u"Årets kassaflöde") {
            flowFound = true;
            EXPECT_EQ(table.GetCellValue(1, row).remove(QChar(0xA0)), "-23215");
        }
    }
    EXPECT_TRUE(flowFound);
}

// As above, but in 2025 the 50 000 of the reduction are paid back to the owners. Worked by hand: 2025 takes in 30 000 from the
// operations and pays 50 000, from 580 000 to 560 000 in the bank. On paper the payment is a reduction of the share capital, not a
// new issue of less than nothing.
TEST(CashFlowStatement, ShowsAReductionOfTheShareCapitalPaidBackAsAReduction)
{
    const CashFlowAccount accounts[] = {
        {1930, 500'000_kr, 580'000_kr, 560'000_kr},    {2081, -60'000_kr, -100'000_kr, -50'000_kr},
        {2091, -440'000_kr, -380'000_kr, -480'000_kr}, {2099, 0_kr, -100'000_kr, 0_kr},
        {3010, {}, -100'000_kr, -30'000_kr},
    };
    const CashFlowRow expected[] = {
        {"Nyemission", "", "-|40000"},
        {"Minskning av aktiekapital", "", "-50000|-"},
        {"Utbetald utdelning", "UtbetaldUtdelningKassaflode", "-|-60000"},
        {"Årets kassaflöde", "AretsKassaflode", "-20000|80000"},
        {"Likvida medel vid årets slut", "LikvidaMedel_Utgaende", "560000|580000"},
    };
    ExpectCashFlowRows(accounts, expected);
}

// A partnership's owner books the year's result to 2019 and takes out 50 000 in 2024 and 70 000 in 2025 (2013), and moves last year's
// result and withdrawals to the capital (2010) in 2025. Worked by hand: 2024 earns 100 000, from 100 000 to 150 000 in the bank; 2025
// earns 120 000, to 200 000.
std::span<const CashFlowAccount> PartnersAccounts()
{
    static const CashFlowAccount accounts[] = {
        {1930, 100'000_kr, 150'000_kr, 200'000_kr}, {2010, -100'000_kr, -100'000_kr, -150'000_kr}, {2013, 0_kr, 50'000_kr, 70'000_kr},
        {2019, 0_kr, -100'000_kr, -120'000_kr},     {3010, {}, -100'000_kr, -120'000_kr},
    };
    return accounts;
}

// The result that 2019 holds is the operating result's, no payment beside it.
TEST(CashFlowStatement, ShowsThePartnersWithdrawalsBesideTheResultBookedToTheirAccounts)
{
    const CashFlowRow expected[] = {
        {"Kassaflöde från den löpande verksamheten", "KassaflodeLopandeVerksamheten", "120000|100000"},
        {"Utbetald utdelning", "UtbetaldUtdelningKassaflode", "-70000|-50000"},
        {"Årets kassaflöde", "AretsKassaflode", "50000|50000"},
        {"Likvida medel vid årets slut", "LikvidaMedel_Utgaende", "200000|150000"},
    };
    ExpectCashFlowRows(PartnersAccounts(), expected);
}

// A partnership pays no dividend: its owners' money out and in has their own row.
TEST(CashFlowStatement, NamesAPartnershipsWithdrawalsAsTheOwners)
{
    Closing<TestBooks> closing(k3);
    closing.books.closing.largerCompany = 1;
    closing.books.company.KundTyp = CompanyType::Partnership;
    closing.report.DeleteData();
    ASSERT_TRUE(closing.report.LoadTemplateWithNewData());
    for (const auto& [number, opening, previous, current] : PartnersAccounts())
        closing.books.AddAccount(number, current, previous).FGIBSALDO = opening;
    closing.books.accounts.InvalidateResults();
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const QStringList lines = PrintReportLines(closing);
    EXPECT_THAT(lines, testing::Contains(u"Insättningar och uttag | -70 000 | -50 000"_s)) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(std::ranges::any_of(lines, [](const QString& line) { return line.startsWith(u"Utbetald utdelning"); }));
}

// A company sells a machine with a gain of 35 000 in 2024 and sells nothing in 2025, when it writes off 50 000 of what it had not
// written off in 2024. A row with an amount in one year shows nothing of the other as "-", as the other rows do, not as a blank.
TEST(CashFlowStatement, ShowsAYearWithoutAnAdjustmentAsADash)
{
    Closing<TestBooks> closing(k3);
    closing.books.closing.largerCompany = 1;
    const CashFlowAccount accounts[] = {
        {1220, 500'000_kr, 400'000_kr, 350'000_kr},
        {1930, 100'000_kr, 335'000_kr, 385'000_kr},
        {2081, -100'000_kr, -100'000_kr, -100'000_kr},
        {2091, -500'000_kr, -500'000_kr, -635'000_kr},
        {2099, 0_kr, -135'000_kr, 0_kr},
        {3010, {}, -100'000_kr, -50'000_kr},
        {3973, {}, -35'000_kr, 0_kr},
        {7832, {}, 0_kr, 50'000_kr},
    };
    for (const auto& [number, opening, previous, current] : accounts)
        closing.books.AddAccount(number, current, previous).FGIBSALDO = opening;
    closing.books.accounts.InvalidateResults();
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const QStringList lines = PrintReportLines(closing);
    EXPECT_THAT(lines, testing::IsSupersetOf<QString>({"Av- och nedskrivningar | 50 000 | -",
                                                       "Resultat vid försäljning av anläggningstillgångar | - | -35 000",
                                                       "Årets kassaflöde | 50 000 | 235 000"}))
        << lines.join(u'\n').toStdString();
}

} // namespace

// Each who signs a paper report has a line to sign on, above the name.
TEST(PrintedReport, GivesEachSignerOfThePaperReportALineToSignOn)
{
    Closing<ExampleBooks> closing(k2);
    for (const auto& [first, last, role] :
         {std::tuple{u"Anna", u"Berg", BoardRole::Chairman}, std::tuple{u"Bo", u"Ek", BoardRole::Member}}) {
        CStyrelseKontakt person;
        person.firstName = first;
        person.lastName = last;
        person.role = role;
        person.signsAnnualReport = 1;
        closing.books.company.Board.Add(person);
    }
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
    const auto page =
        std::ranges::find_if(pages, [](const RecordedPage& each) { return TextLines(each).join(u'\n').contains(u"Underskriven av:"); });
    ASSERT_NE(page, pages.end());
    const int from = FindText(*page, u"Underskriven av:"_s).topLeft.y(), to = FindText(*page, u"Anna Berg"_s).topLeft.y();
    int rules = 0;
    for (const PageShape& shape : page->shapes)
        if (const auto* line = std::get_if<PolylineShape>(&shape); line && line->points.size() == 2 &&
                                                                   line->points[0].y() == line->points[1].y() &&
                                                                   line->points[0].y() > from && line->points[0].y() <= to)
            ++rules;
    EXPECT_EQ(rules, 2);
}

namespace {

// A table of the closing's report computed in one language, as the preview and the printout of that language compute it.
QStringList ComputedColumn(Closing<TestBooks>& closing, QStringView docId, int column, Language language)
{
    CReportRub* rubric = closing.report.GetDataDoc()->FindRubricByDocId(docId);
    EXPECT_TRUE(rubric);
    FormulaContext formulas(closing.report, closing.statements);
    formulas.docId = rubric->docId;
    formulas.rubric = rubric;
    formulas.language = language;
    CRepTabell& table = *rubric->GetCurrentAlt()->GetTable(0);
    table.Recalculate(formulas);
    QStringList values;
    for (int row = 0; row < table.GetRowCount(); ++row)
        values << table.GetCellValue(column, row).remove(QChar(0xA0));
    return values;
}

// The English report prints the amounts of the Swedish one also once the report has moved to the next year: a key figure typed
// over in the multi-year overview, and a row that the user added to a note, move on in both languages alike, and neither brings
// back last year's formula that the Swedish side no longer has.
TEST(ReportNextYear, PrintsTheSameAmountsInEnglishAsInSwedish)
{
    Closing<TestBooks> closing(k3);
    closing.books.closing.annualReportInEnglish = 1;
    closing.books.AddAccount(1321, 408'000_kr, 0_kr).FGIBSALDO = 0_kr;
    closing.books.AddAccount(1930, 592'000_kr, 400'000_kr);
    closing.books.AddAccount(2081, -100'000_kr, -100'000_kr);
    closing.books.AddAccount(2091, -300'000_kr, -200'000_kr);
    closing.books.AddAccount(2440, -600'000_kr, -100'000_kr);
    closing.books.AddAccount(3010, -1'000'000_kr, -900'000_kr);
    closing.books.AddAccount(4010, 1'000'000_kr, 900'000_kr);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const ClosingSettings& settings = closing.books.closing;

    CReportRub* overview = closing.report.GetDataDoc()->FindRubricByDocId(u"S0110");
    ASSERT_TRUE(overview);
    CRepTabell& keyFigures = *overview->GetCurrentAlt()->GetTable(0);
    int equityRatio = -1;
    for (int row = 0; row < keyFigures.GetRowCount(); ++row)
        if (keyFigures.GetCellText(0, row).startsWith(u"Soliditet"))
            equityRatio = row;
    ASSERT_GE(equityRatio, 0);
    ASSERT_TRUE(keyFigures.SetCellText(1, equityRatio, u"45"_s, settings));

    CRepTabell& receivables = *closing.report.GetDataDoc()->FindRubricByDocId(u"S1460")->GetCurrentAlt()->GetTable(0);
    const int carrying = receivables.GetRowCount() - 1;
    ASSERT_EQ(receivables.GetCellText(0, carrying), u"Redovisat värde");
    receivables.InsertRow(carrying);
    for (const auto& [column, text] : {std::pair{0, u"Egen rad"_s}, {1, u"12345"_s}, {2, u"6789"_s}})
        ASSERT_TRUE(receivables.SetCellText(column, carrying, text, settings));
    ASSERT_EQ(ComputedColumn(closing, u"S1460", 1, Language::Swedish).mid(carrying), QStringList({"12345", "420345"}));

    ASSERT_TRUE(ShiftReportToNextYear(closing.report, closing.statements));
    closing.books.SetYear(0, u"2026-01-01", u"2026-12-31");
    closing.books.SetYear(1, u"2025-01-01", u"2025-12-31");
    closing.books.AddAccount(1321, 408'000_kr, 408'000_kr).FGIBSALDO = 0_kr;
    closing.books.AddAccount(1930, 792'000_kr, 592'000_kr);
    closing.books.AddAccount(2091, -400'000_kr, -300'000_kr);
    closing.books.AddAccount(2440, -700'000_kr, -600'000_kr);

    for (const auto& [docId, column] : {std::pair{u"S0110", 1}, {u"S0110", 2}, {u"S1460", 1}, {u"S1460", 2}}) {
        SCOPED_TRACE(QString("%1, column %2").arg(docId).arg(column).toStdString());
        EXPECT_EQ(ComputedColumn(closing, docId, column, Language::English), ComputedColumn(closing, docId, column, Language::Swedish));
    }
    EXPECT_EQ(ComputedColumn(closing, u"S0110", 2, Language::English).value(equityRatio), "45");
    EXPECT_EQ(ComputedColumn(closing, u"S0110", 1, Language::English).value(equityRatio), "") << "the typed figure was last year's";
    EXPECT_EQ(ComputedColumn(closing, u"S1460", 2, Language::English).mid(carrying), QStringList({"12345", "420345"}));
}

} // namespace

namespace {

// Every document that the template offers, ticked.
template <class BooksType>
void TickEveryDocument(Closing<BooksType>& closing)
{
    CArSTree documents(closing.report, CArSTree::Ticks::Existing);
    for (int row = 0; row < documents.GetRows().size(); ++row)
        if (!documents.GetRows()[row].checked)
            documents.SetChecked(row, true);
    ASSERT_TRUE(documents.CreateMarkedDocuments());
}

// The texts of a page that run into the next text on their line, as "text > next", or past the right margin, as "text > edge".
QStringList TextsRunningOver(const RecordedPage& page, int pageRight)
{
    std::vector<const TextShape*> texts;
    for (const PageShape& shape : page.shapes)
        if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty())
            texts.push_back(text);
    const auto baseline = [](const TextShape& text) { return text.topLeft.y() + MeasureFont(*text.font).ascent; };
    QStringList running;
    for (const TextShape* text : texts) {
        const int end = text->topLeft.x() + TextWidth(*text->font, text->text.trimmed());
        for (const TextShape* other : texts)
            if (std::abs(baseline(*other) - baseline(*text)) < MeasureFont(*text->font).Height() / 2 &&
                other->topLeft.x() > text->topLeft.x() && other->topLeft.x() < end)
                running << text->text.trimmed() + u" > "_s + other->text.trimmed();
        if (end > pageRight)
            running << text->text.trimmed() + u" > edge"_s;
    }
    return running;
}

} // namespace

// Every document of each template, in both languages and on the program's margins, prints each text of a line clear of the next and
// inside the page: the English subsidiaries' "Corporate identity number" ran into "Registered office", and the digital K3 cash flow's
// "Kassaflöde från den löpande verksamheten före förändringar av rörelsekapital" into its amounts.
TEST(PrintedReport, KeepsEachTextOfALineClearOfTheNextAndInsideThePage)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const int pageRight = a4Size.width() - MmToTwips(20);
    const Variant digitalK3{"DigitalK3", RuleSet::K3, "ardokk3digital.mal", 2025, CompanyType::LimitedCompany, true};
    for (const Variant& variant : {k2, k3, digitalK2, digitalK3, partnership, k3Partnership, nonProfitK2, nonProfitK3, annualAccounts}) {
        for (const Language language : {Language::Swedish, Language::English}) {
            if (variant.digital && variant.rules == RuleSet::K3 && language == Language::English)
                continue; // a digital K3 report has no English
            SCOPED_TRACE(std::string(variant.name) + (language == Language::English ? ", English" : ", Swedish"));
            Closing<ExampleBooks> closing(variant);
            closing.books.closing.annualReportInEnglish = 1;
            TickEveryDocument(closing);
            QStringList running;
            for (const RecordedPage& page : PrintReportPages(closing, language))
                running << TextsRunningOver(page, pageRight);
            EXPECT_THAT(running, testing::IsEmpty()) << running.join(u'\n').toStdString();
        }
    }
}

// A row text typed or pasted into a note's table, longer than the page is wide, breaks between its words within its column, with its
// amount on its last line, as a text of several lines does: it ran over the amount and off the page, and its end was never printed.
TEST(PrintedReport, BreaksARowTextWiderThanThePageWithinItsColumn)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const int pageRight = a4Size.width() - MmToTwips(20);
    Closing<ExampleBooks> closing(k3);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* note = closing.report.GetDataDoc()->FindRubricByDocId(u"S1630");
    ASSERT_TRUE(note);
    CRepTabell& table = *note->GetCurrentAlt()->GetTable(0);
    const QString text = u"Avstämning av skattekontot mot myndighetens kontoutdrag per den 31 december, inklusive räntor och avgifter "
                         u"som bokförts efter årets slut men hänför sig till räkenskapsåret"_s;
    const int row = table.GetRowCount() - 1;
    table.InsertRow(row);
    ASSERT_TRUE(table.SetCellText(0, row, text, closing.books.closing));
    ASSERT_TRUE(table.SetCellText(1, row, u"25000"_s, closing.books.closing));

    int found = 0;
    for (const RecordedPage& page : PrintReportPages(closing, Language::Swedish)) {
        EXPECT_THAT(TextsRunningOver(page, pageRight), testing::IsEmpty());
        std::vector<const TextShape*> texts;
        for (const PageShape& shape : page.shapes)
            if (const auto* shown = std::get_if<TextShape>(&shape); shown && !shown->text.trimmed().isEmpty())
                texts.push_back(shown);
        const auto first =
            std::ranges::find_if(texts, [](const TextShape* shown) { return shown->text.startsWith(u"Avstämning av skattekontot"); });
        if (first == texts.end())
            continue;
        ++found;
        const auto amount = std::find_if(first, texts.end(), [](const TextShape* shown) { return shown->text == u"25\u00a0000"; });
        ASSERT_NE(amount, texts.end());
        QStringList lines;
        for (auto at = first; at != amount; ++at)
            lines << (*at)->text.trimmed();
        EXPECT_GE(lines.size(), 2);
        EXPECT_EQ(lines.join(u' '), text);
        EXPECT_EQ((*amount)->topLeft.y(), (*std::prev(amount))->topLeft.y()) << "the amount stands on the text's last line";
    }
    EXPECT_EQ(found, 1);
}

// A group's parent with twelve-digit amounts in whole kronor, at the program's margins: in the printed report's statements, of K2 and
// of K3, this year's heading stands over this year's amounts, which have moved left for their width, no amount runs into last year's, a
// note number or a row's text, and K3's "Summa rörelsens intäkter, lagerförändringar m.m.", which the narrowed column no longer holds,
// wraps whole rather than being cut.
TEST(PrintedReport, SetsAGroupsTwelveDigitAmountsUnderTheirHeadingsAndApart)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    const auto rightOf = [](const TextShape& shape) { return shape.topLeft.x() + TextWidth(*shape.font, shape.text); };
    for (const Variant* variant : {&k2, &k3}) {
        SCOPED_TRACE(variant->name);
        QString printed;
        Closing<TestBooks> closing(*variant);
        closing.books.AddAccount(1510, 286'769'671'458.27_kr, 270'869'330'992.00_kr);
        closing.books.AddAccount(2091, -44'836'624'442.61_kr, -41'316'275'000.00_kr);
        closing.books.AddAccount(2440, -241'933'047'015.66_kr, -229'553'055'992.00_kr);
        closing.books.AddAccount(3002, -237'363'323'377.18_kr, -222'934'699'357.37_kr);
        closing.books.AddAccount(4010, 205'472'840'253.29_kr, 195'945'859'730.81_kr);
        closing.books.AddAccount(7010, 31'890'483'123.89_kr, 26'988'839'626.56_kr);
        ASSERT_TRUE(CreateDefaultReport(closing.report));
        int statementPages = 0;
        for (const RecordedPage& page : PrintReportPages(closing, Language::Swedish)) {
            std::vector<const TextShape*> texts;
            for (const PageShape& shape : page.shapes)
                if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty())
                    texts.push_back(text);
            const auto heading = std::ranges::find_if(texts, [](const TextShape* text) { return text->text == u"2025-12-31"; });
            const auto amount = std::ranges::find_if(texts, [](const TextShape* text) {
                const QString digits = QString(text->text).remove(QChar::Nbsp);
                return digits == u"237363323377" || digits == u"286769671458";
            });
            if (heading == texts.end() || amount == texts.end())
                continue;
            ++statementPages;
            printed += TextLines(page).join(u'\n') + u'\n';
            EXPECT_NEAR(rightOf(**heading), rightOf(**amount), 15) << (*amount)->text.toStdString();
            for (const TextShape* left : texts)
                for (const TextShape* right : texts) {
                    const bool sameLine = std::abs(left->topLeft.y() - right->topLeft.y()) < MeasureFont(*left->font).Height() / 2;
                    if (left != right && sameLine && left->topLeft.x() <= right->topLeft.x()) {
                        EXPECT_LT(rightOf(*left) + TextWidth(*left->font, u" "), right->topLeft.x())
                            << left->text.toStdString() << " | " << right->text.toStdString();
                    }
                }
        }
        EXPECT_GE(statementPages, 2);
        const QString sum = variant == &k3 ? u"Summa rörelsens intäkter, lagerförändringar\nm.m. | 237 363 323 377"_s
                                           : u"Summa rörelseintäkter, lagerförändringar m.m. | 237 363 323 377"_s;
        EXPECT_TRUE(printed.contains(sum) && !printed.contains(u"...")) << printed.toStdString();
    }
}

namespace {

// A photograph in the multi-year overview's table, 5000 by 2000 pixels, goes into the PDF file as the JPEG that it is: the
// file grows by little more than the photograph, where its pixels made it twenty times as large.
TEST(PrintedReport, CarriesAPhotographIntoThePdfFileAsItsJpeg)
{
    Closing<ExampleBooks> closing(k2);
    const TempFolder folder;
    closing.books.closing.closingFolder = folder.Path();
    QImage photo(5000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x / 20 + (x ^ y) % 17) & 255, y / 8 & 255, (x + y) / 30 * 7 & 255));
    ASSERT_TRUE(photo.save(folder.Path(u"Bild1j.jpg"), "JPG", 85));
    const qint64 photoSize = QFileInfo(folder.Path(u"Bild1j.jpg")).size();
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* overview = closing.report.GetDataDoc()->FindRubricByDocId(u"S1997");
    ASSERT_TRUE(overview && overview->GetCurrentAlt()->GetTable(0));
    CRepTabell& table = *overview->GetCurrentAlt()->GetTable(0);
    ASSERT_TRUE(table.GetRow(table.GetRowCount() - 1)->SetCellText(0, u"#Bild1j#,100"_s, closing.books.closing));

    const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
    const auto isImage = [](const PageShape& shape) { return std::holds_alternative<ImageShape>(shape); };
    ASSERT_EQ(std::ranges::count_if(pages, [&](const RecordedPage& page) { return std::ranges::any_of(page.shapes, isImage); }), 1);
    const QString pdf = folder.Path(u"Årsredovisning.pdf");
    CPdfConverter converter;
    ASSERT_TRUE(converter.Open(pdf));
    for (const RecordedPage& page : pages)
        converter.ConvertPage(page);
    ASSERT_TRUE(converter.Close());
    const qint64 pdfSize = QFileInfo(pdf).size();
    EXPECT_GT(pdfSize, photoSize);
    EXPECT_LT(pdfSize, photoSize + 500'000) << pdfSize;
}

// A photograph that its camera took turned, 400 by 200 pixels with the mark that stands it up, prints upright, as every viewer shows it.
TEST(PrintedReport, StandsAPhotographUpAsItsCameraHeldIt)
{
    Closing<ExampleBooks> closing(k2);
    const TempFolder folder;
    closing.books.closing.closingFolder = folder.Path();
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImage(400, 200, QImage::Format_RGB32).save(&buffer, "JPG"));
    }
    // An Exif block whose one entry, orientation 6, says that the picture is to be turned a quarter clockwise.
    const QByteArray exif = QByteArray("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    jpeg.insert(2, QByteArray("\xFF\xE1\0\x22", 4) + exif);
    folder.Write(u"Bild1j.jpg", jpeg);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* overview = closing.report.GetDataDoc()->FindRubricByDocId(u"S1997");
    ASSERT_TRUE(overview && overview->GetCurrentAlt()->GetTable(0));
    CRepTabell& table = *overview->GetCurrentAlt()->GetTable(0);
    ASSERT_TRUE(table.GetRow(table.GetRowCount() - 1)->SetCellText(0, u"#Bild1j#,100"_s, closing.books.closing));

    std::vector<ImageShape> pictures;
    for (const RecordedPage& page : PrintReportPages(closing, Language::Swedish))
        for (const PageShape& shape : page.shapes)
            if (const auto* picture = std::get_if<ImageShape>(&shape))
                pictures.push_back(*picture);
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_EQ(pictures[0].image.size(), QSize(200, 400));
    EXPECT_GT(pictures[0].rect.Height(), pictures[0].rect.Width());
    EXPECT_TRUE(pictures[0].jpeg.isEmpty());
}

// A picture in the four colours of print, red as a print shop saves it with its colours inverted, is red in the PDF file.
TEST(PrintedReport, KeepsTheColoursOfAPictureForPrintInThePdfFile)
{
    Closing<ExampleBooks> closing(k2);
    const TempFolder folder;
    closing.books.closing.closingFolder = folder.Path();
    folder.Write(u"Bild1j.jpg",
                 QByteArray::fromBase64(
                     "/9j/7gAOQWRvYmUAZAAAAAAC/9sAQwADAgIDAgIDAwMDBAMDBAUIBQUEBAUKBwcGCAwKDAwLCgsLDQ4SEA0OEQ4LCxAWEBETFBUVFQwPF"
                     "xgWFBgSFBUU/9sAQwEDBAQFBAUJBQUJFA0LDRQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQU/8AAF"
                     "AgACAAQBAERAAIRAQMRAQQRAP/EABYAAQEBAAAAAAAAAAAAAAAAAAAICf/EABQQAQAAAAAAAAAAAAAAAAAAAAD/xAAWAQEBAQAAAAAAAAAAA"
                     "AAAAAAABwn/xAAUEQEAAAAAAAAAAAAAAAAAAAAA/9oADgQBAAIRAxEEAAA/AKIXNlU1TAH/2Q=="));
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    CReportRub* overview = closing.report.GetDataDoc()->FindRubricByDocId(u"S1997");
    ASSERT_TRUE(overview && overview->GetCurrentAlt()->GetTable(0));
    CRepTabell& table = *overview->GetCurrentAlt()->GetTable(0);
    ASSERT_TRUE(table.GetRow(table.GetRowCount() - 1)->SetCellText(0, u"#Bild1j#,100"_s, closing.books.closing));

    const std::vector<RecordedPage> pages = PrintReportPages(closing, Language::Swedish);
    const auto isImage = [](const PageShape& shape) { return std::holds_alternative<ImageShape>(shape); };
    const auto page = std::ranges::find_if(pages, [&](const RecordedPage& each) { return std::ranges::any_of(each.shapes, isImage); });
    ASSERT_NE(page, pages.end());
    CPdfConverter converter;
    ASSERT_TRUE(converter.Open(folder.Path(u"sida.pdf")));
    converter.ConvertPage(*page);
    ASSERT_TRUE(converter.Close());
    ToolOutput("pdftoppm", {"-r", "30", "-png", folder.Path(u"sida.pdf"), folder.Path(u"sida")});
    const QImage printed(folder.Path(u"sida-1.png"));
    ASSERT_FALSE(printed.isNull());
    int red = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            if (const QColor colour = printed.pixelColor(x, y); colour.red() > 200 && colour.green() < 80 && colour.blue() < 80)
                ++red;
    EXPECT_GT(red, 20);
}

} // namespace

// A note whose table has no rows is still numbered, and the statements print its number at their row: the notes print its heading,
// so that the number leads somewhere and the notes after it follow without a gap.
TEST(ReportNotes, PrintTheHeadingOfANumberedNoteThatHasNothingElse)
{
    Closing<ExampleBooks> closing(k2);
    ASSERT_TRUE(CreateDefaultReport(closing.report));
    const std::vector<CReportRub*> rubrics = closing.report.GetDataDoc()->GetAllRubrics();
    const auto found = std::ranges::find_if(rubrics, [](const CReportRub* rubric) { return rubric->name == u"Medelantal anställda"; });
    ASSERT_NE(found, rubrics.end());
    CReportRub* employees = *found;
    ASSERT_TRUE(employees->isNote);
    CRepTabell& table = *employees->GetCurrentAlt()->GetTable(0);
    while (table.GetRowCount() > 0)
        table.DeleteRow(0);
    const QStringList lines = PrintReportLines(closing);
    const QStringList headings = lines.filter(QRegularExpression("^Not \\d+ "));
    ASSERT_GE(headings.size(), 3) << lines.join(u'\n').toStdString();
    for (int at = 0; at < headings.size(); ++at)
        EXPECT_TRUE(headings[at].startsWith(u"Not %1 "_s.arg(at + 1))) << headings[at].toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression("^Not \\d+ +Medelantal anställda$")).size(), 1) << headings.join(u'\n').toStdString();
}
