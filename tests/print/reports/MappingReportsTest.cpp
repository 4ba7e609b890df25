#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/forms/tax/TaxForms.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/fixtures/TestBooks.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "print/reports/KopplingPr.h"
#include "print/reports/SRUPr.h"
#include "report/statements/Statements.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>

using testing::ElementsAre;

namespace {

// The lines below the column headings.
QStringList Body(const QStringList& page, const QString& lastHeading)
{
    const qsizetype at = page.indexOf(page.filter(lastHeading).value(0));
    return page.mid(at + 1);
}

class Mapped : public TestBooks {
public:
    Mapped()
    {
        company.KundTyp = CompanyType::LimitedCompany;
        Add(1510, 1510, 0, CNum2(100)).SRU1 = 7251;
        Add(1630, 1630, 2510, CNum2(-50)).SRU1 = 7261;
        Add(1931, 1930, 0, CNum2(30));
        Add(1932, 1930, 0, CNum2(70));
        Add(2099, 2099, 0, CNum2::Empty());
        accounts.InvalidateResults();
    }

    CKonto& Add(int number, int base, int creditBase, const CNum2& balance)
    {
        CKonto& account = AddAccount(number, balance);
        account.BASKONTO = base;
        account.BASKONTOKR = creditBase;
        return account;
    }
};

// Books of one company type whose accounts are added from the shipped chart, with its field codes.
class ShippedChartBooks : public TestBooks {
public:
    explicit ShippedChartBooks(CompanyType type)
    {
        company.KundTyp = type;
        closing.chartVersion = ChartType::EuBas;
        chart.emplace(*this);
        baseChart = &*chart;
    }

private:
    std::optional<CKopplingsTabell> chart;
};

} // namespace

TEST(MappingReports, ByBaseAccountListsEachAccountUnderTheBaseOfItsBalance)
{
    Mapped books;
    books.accounts.FindAccount(1630)->SRU1KREDIT = 7368;
    CKopplingPrBasNummer report(books);
    const PageLines pages = PrintedLines(report);
    ASSERT_EQ(pages.size(), 1u);
    // 1630 has a credit balance and a credit base account: it stands under 2510 with the credit side's field code 1, as the field-code
    // report takes it; 2099 has no balances.
    EXPECT_EQ(Body(pages[0], "Saldo fg år"),
              (QStringList{"1510 | 1510 Konto 1510 | 2.19 | 100,00", "1930 | 1931 Konto 1931 | 30,00", "1932 Konto 1932 | 70,00",
                           "100,00 | 0,00", "2510 | 1630 Konto 1630 | 2.49 | -50,00"}));
}

TEST(MappingReports, ByAccountShowsTheCreditSideOnASecondLine)
{
    Mapped books;
    CKopplingPr report(books);
    const PageLines pages = PrintedLines(report);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Body(pages[0], "Fältkod 2"),
              (QStringList{"1510 Konto 1510 | 1510 | 2.19 | 100,00", "1630 Konto 1630 | Debet | 1630 | 2.21 | -50,00", "Kredit | 2510",
                           "1931 Konto 1931 | 1930 | 30,00", "1932 Konto 1932 | 1930 | 70,00", "2099 Konto 2099 | 2099"}));
}

// A name too long for its column is cut short, also before "Debet" on an account with a credit side.
TEST(MappingReports, ByAccountEndsALongNameBeforeTheLabelOfItsSide)
{
    Mapped books;
    books.accounts.FindAccount(1630)->KONTONAMN = "Avräkning för skatter och avgifter (skattekonto) med en lång förklaring";
    CKopplingPr report(books);
    const std::vector<RecordedPage> pages = PrintedPages(report);
    ASSERT_EQ(pages.size(), 1u);
    const TextShape side = FindText(pages[0], "Debet");
    const TextShape* name = nullptr;
    for (const PageShape& shape : pages[0].shapes)
        if (const auto* text = std::get_if<TextShape>(&shape); text && text->text.startsWith("1630 "))
            name = text;
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text.endsWith("...")) << name->text.toStdString();
    EXPECT_LT(name->topLeft.x() + TextWidth(*name->font, name->text), side.topLeft.x()) << name->text.toStdString();
}

// The example's chart, whose base accounts have long names and whose accounts take both field codes: each column's text ends a blank
// before the next one begins.
TEST(MappingReports, ByAccountLeavesAGapBetweenItsColumns)
{
    ExampleClosing data;
    data.books.company.KundTyp = CompanyType::LimitedCompany;
    // The widest field code 2, two codes of a pair, beside a field code 1 and a long base account.
    for (const int number : {2943, 8853})
        data.books.accounts.FindAccount(number)->SRU2 = 76537754;
    CKopplingPr report(data.books);
    const std::vector<RecordedPage> pages = PrintedPages(report);
    ASSERT_FALSE(pages.empty());
    SavePagePictures(pages, "mapping-by-account");
    EXPECT_GT(ExpectGapsBetweenColumns(pages), 100);
}

// The shipped chart's longest field codes, of 8022 and of 7532, beside the widest balances that the printout takes, each whole, a blank
// and more from the next, and right-aligned under its heading, where the base account's long name is cut. The codes are the shipped field
// codes' labels: a limited company's 7414 is "3.12" and 76567755 "4.7.b/4.7.a", a partnership's 7414 "3.11" and 76437768 "4.11.b/4.11.a",
// and both take 7514 as "3.8" and 76537754 as "4.3.c/4.5.c".
TEST(MappingReports, ByAccountHoldsTheLongestFieldCodesAndBalancesInTheirColumns)
{
    const struct {
        CompanyType type;
        QStringList codes; // 8022's field codes 1 and 2, then 7532's
    } cases[] = {{CompanyType::LimitedCompany, {"3.12", "4.7.b/4.7.a", "3.8", "4.3.c/4.5.c"}},
                 {CompanyType::Partnership, {"3.11", "4.11.b/4.11.a", "3.8", "4.3.b/4.5.b"}}};
    for (const auto& [type, codes] : cases) {
        ShippedChartBooks books(type);
        for (const auto& [number, balance] : {std::pair(8022, u"-999999999,99"), {7532, u"999999999,99"}}) {
            ASSERT_TRUE(books.accounts.EnsureBaseChartAccount(number)) << number;
            books.accounts.FindAccount(number)->BOKSALDO = CNum2::FromText(balance, u',');
        }
        books.accounts.InvalidateResults();
        CKopplingPr report(books);
        const std::vector<RecordedPage> pages = PrintedPages(report);
        ASSERT_EQ(pages.size(), 1u);
        SavePagePictures(pages, "mapping-by-account-longest");
        EXPECT_GT(ExpectGapsBetweenColumns(pages), 8);

        const auto right = [&](const QString& text) {
            const TextShape shape = FindText(pages[0], text);
            return shape.topLeft.x() + TextWidth(*shape.font, shape.text);
        };
        for (const QString& code : {codes[0], codes[2]})
            EXPECT_EQ(right(code), right("Fältkod 1")) << code;
        for (const QString& code : {codes[1], codes[3]})
            EXPECT_EQ(right(code), right("Fältkod 2")) << code;
        const QString biggest = "-999 999 999,99";
        EXPECT_EQ(right(QString(biggest).replace(u' ', QChar::Nbsp)), right("saldo"));
        // Each line: the account, the base account with its name cut, then the codes and the balance whole.
        const QStringList lines = Body(PrintedLines(report).at(0), "Fältkod 2");
        for (const auto& [number, whole] :
             {std::pair(8022, QStringList{codes[0], codes[1], biggest}), {7532, QStringList{codes[2], codes[3], biggest.mid(1)}}}) {
            const QStringList columns = lines.filter(QString::number(number) + u' ').value(0).split(" | ");
            ASSERT_EQ(columns.size(), 5) << columns.join(" | ").toStdString();
            EXPECT_TRUE(columns[1].endsWith("...")) << columns[1].toStdString();
            EXPECT_EQ(columns.mid(2), whole);
        }
    }
}

// By base account too, where each account's name is cut short before its field code: the names as long as a file's can be.
TEST(MappingReports, ByBaseAccountLeavesAGapBetweenItsColumns)
{
    ExampleClosing data;
    data.books.company.KundTyp = CompanyType::LimitedCompany;
    for (CKonto& account : data.books.accounts.All())
        account.KONTONAMN = QStringLiteral("Förändring av överavskrivningar, maskiner och inventarier och andra tekniska anläggningar");
    CKopplingPrBasNummer report(data.books);
    const std::vector<RecordedPage> pages = PrintedPages(report);
    ASSERT_FALSE(pages.empty());
    SavePagePictures(pages, "mapping-by-base-account");
    EXPECT_GT(ExpectGapsBetweenColumns(pages), 100);
}

// A group's accumulated depreciation of tens of billions, on an account of the chart's longest names: the name is cut a blank before the
// balance, where its end ran into the minus.
TEST(FieldCodeReport, EndsAnAccountsNameBeforeABalanceOfTensOfBillions)
{
    // The program's margins, as a new user has them.
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    Mapped books;
    CKonto& account = *books.accounts.FindAccount(1931);
    account.KONTONAMN = QStringLiteral("Ackumulerade avskrivningar på inventarier och verktyg");
    account.BOKSALDO = CNum2::FromText(u"-44 836 624 442,61");
    books.accounts.InvalidateResults();
    CSRUPr report(books, nullptr);
    const std::vector<RecordedPage> pages = PrintedPages(report, 1);
    ASSERT_FALSE(pages.empty());
    EXPECT_GT(ExpectGapsBetweenColumns(pages), 0);
    const QStringList lines = PrintedLines(report, 1).at(0).filter(u"-44 836 624 442,61");
    ASSERT_EQ(lines.size(), 1) << PrintedLines(report, 1).at(0).join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"1931 Ackumulerade") && lines[0].endsWith(u" | -44 836 624 442,61")) << lines[0].toStdString();
}

// However far down the page a group's rows end, its total follows its last row: the base-account groups' sums, which name nothing,
// and a field's total never open a page, and a page that a base account's group runs on to names the base account again.
TEST(MappingReports, KeepAGroupsTotalWithItsLastRow)
{
    for (int filler = 40; filler <= 110; filler += 2) {
        Mapped books;
        for (int number = 0; number < filler; ++number)
            books.Add(1400 + number, 1400, 0, CNum2(1)).SRU1 = 7243;
        for (int number = 0; number < 12; ++number)
            books.Add(1960 + number, 1930, 0, CNum2(1)).SRU1 = 7281;
        books.accounts.InvalidateResults();
        CKopplingPrBasNummer byBaseAccount(books);
        for (const QStringList& page : PrintedLines(byBaseAccount)) {
            const QString first = Body(page, "Saldo fg år").value(0);
            EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("^\\d{4} \\| \\d{4} Konto"))))
                << filler << ": " << first.toStdString();
        }
        CSRUPr fieldCodes(books, nullptr);
        for (const QStringList& page : PrintedLines(fieldCodes, 1)) {
            const QString first = Body(page, "Utgående saldo").value(0);
            EXPECT_FALSE(first.contains(u"Summa")) << filler << ": " << first.toStdString();
        }
    }
}

TEST(FieldCodeReport, GroupsTheAccountsByTheFieldOfTheirBalance)
{
    Mapped books;
    books.accounts.FindAccount(1931)->SRU2 = 72017202;
    books.accounts.FindAccount(1932)->SRU2 = 72017202;
    books.accounts.FindAccount(1932)->BOKSALDO = CNum2(-70);
    books.accounts.InvalidateResults();
    CSRUPr report(books, nullptr);
    // The pair 7201/7202 takes the first code for a debit balance and the second for a credit one.
    EXPECT_EQ(Body(PrintedLines(report, 0).at(0), "Utgående saldo"),
              (QStringList{"ENLIGT KOPPLINGSTABELL:", "2.1", "1931 Konto 1931 | 30,00", "2.1 Summa | 30,00", "2.2",
                           "1932 Konto 1932 | -70,00", "2.2 Summa | -70,00"}));
    // 1630's credit side has no field code 1, so it is in no group; the accounts without a debit-side code are listed last.
    EXPECT_EQ(Body(PrintedLines(report, 1).at(0), "Utgående saldo"),
              (QStringList{"ENLIGT KOPPLINGSTABELL:", "2.19", "1510 Konto 1510 | 100,00", "2.19 Summa | 100,00", "SRU-kod saknas",
                           "1931 Konto 1931 | 30,00", "1932 Konto 1932 | -70,00", "2099 Konto 2099"}));
}

// The shipped chart gives the tax accounts the tax liability field 2.49 (7368) and the tax account its receivable field 2.21 (7261).
// 8 302 of computed tax against 12 000 of F-tax paid leave a net receivable of 3 698, which the tax return reports among the other
// receivables, as the balance sheet does; while the tax accounts are a liability they stay under 2.49.
TEST(FieldCodeReport, ListsANetTaxReceivableAmongTheReceivables)
{
    const struct {
        int paid;
        QStringList lines;
    } cases[] = {
        {12'000,
         {"ENLIGT KOPPLINGSTABELL:", "2.21", "1630 Avräkning för skatter och avgifter (skattekonto) | 500,00",
          "2512 Beräknad inkomstskatt | -8 302,00", "2518 Betald F-skatt | 12 000,00", "2.21 Summa | 4 198,00"}},
        {5'000,
         {"ENLIGT KOPPLINGSTABELL:", "2.21", "1630 Avräkning för skatter och avgifter (skattekonto) | 500,00", "2.21 Summa | 500,00",
          "2.49", "2512 Beräknad inkomstskatt | -8 302,00", "2518 Betald F-skatt | 5 000,00", "2.49 Summa | -3 302,00"}},
    };
    for (const auto& [paid, lines] : cases) {
        TestBooks books;
        books.company.KundTyp = CompanyType::LimitedCompany;
        books.closing.chartVersion = ChartType::EuBas;
        const CKopplingsTabell chart(books);
        books.baseChart = &chart;
        for (const auto& [number, balance] : {std::pair(1630, 500), {2512, -8'302}, {2518, paid}}) {
            ASSERT_TRUE(books.accounts.EnsureBaseChartAccount(number)) << number;
            books.accounts.FindAccount(number)->BOKSALDO = CNum2(balance);
        }
        books.accounts.InvalidateResults();
        CSRUPr report(books, nullptr);
        const QStringList listed = Body(PrintedLines(report, 1).at(0), "Utgående saldo");
        EXPECT_EQ(listed.mid(0, listed.indexOf("SRU-kod saknas")), lines) << paid;
    }
}

// The shipped chart gives the trade payables 2440 and 2441 the field 2.45 (7365). A supplier paid 3 200 beyond what is owed leaves
// them together a receivable while the other supplier is owed less: the balance sheet shows the post among the other receivables,
// beside the tax account's 500, and so does the tax return. By hand: 500 + 3 200 - 1 000 = 2 700 under 2.21; with 5 000 owed the
// post is a liability of 1 800 and stays under 2.45, and the other receivables hold the 500 alone.
TEST(FieldCodeReport, ListsASupplierPaidTooMuchAmongTheReceivables)
{
    const struct {
        int owed, receivables;
        QStringList lines;
    } cases[] = {
        {1'000,
         2'700,
         {"ENLIGT KOPPLINGSTABELL:", "2.21", "1630 Avräkning för skatter och avgifter (skattekonto) | 500,00",
          "2440 Leverantörsskulder | 3 200,00", "2441 Leverantörsskulder | -1 000,00", "2.21 Summa | 2 700,00"}},
        {5'000,
         500,
         {"ENLIGT KOPPLINGSTABELL:", "2.21", "1630 Avräkning för skatter och avgifter (skattekonto) | 500,00", "2.21 Summa | 500,00",
          "2.45", "2440 Leverantörsskulder | 3 200,00", "2441 Leverantörsskulder | -5 000,00", "2.45 Summa | -1 800,00"}},
    };
    for (const auto& [owed, receivables, lines] : cases) {
        TestBooks books;
        books.company.KundTyp = CompanyType::LimitedCompany;
        books.closing.chartVersion = ChartType::EuBas;
        books.closing.framework = RuleSet::K2;
        books.closing.legalBasis = LegalBasis::AnnualReportAct;
        const CKopplingsTabell chart(books);
        books.baseChart = &chart;
        for (const auto& [number, balance] : {std::pair(1630, 500), {2440, 3'200}, {2441, -owed}}) {
            ASSERT_TRUE(books.accounts.EnsureBaseChartAccount(number)) << number;
            books.accounts.FindAccount(number)->BOKSALDO = CNum2(balance);
        }
        books.accounts.InvalidateResults();
        CSRUPr report(books, nullptr);
        const QStringList listed = Body(PrintedLines(report, 1).at(0), "Utgående saldo");
        EXPECT_EQ(listed.mid(0, listed.indexOf("SRU-kod saknas")), lines) << owed;

        Statements statements{books};
        ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        statements.CalculateAmounts(AmountMode::Plain);
        const int otherReceivables = 45;
        ASSERT_NE(statements.balanceSheet.FindRowById(otherReceivables), nullptr);
        EXPECT_EQ(statements.balanceSheet.FindRowById(otherReceivables)->amount.current, receivables) << owed;
    }
}

// Each post that the shipped balance sheet shows on the other side goes, by field code 1, to the field of the post where it is shown,
// for each company type's form (INK2, INK3, INK4, NE), while the post's accounts are together on that side; a post that its other
// accounts keep on its own side keeps its fields. A bank account in credit is a credit facility by itself. The balances are 2 000
// on the other side, which the balance sheet shows on the post of that side (by row id); the fields are the shipped chart's and those
// of the forms' posts of other liabilities (2.48, 5.20, 2.35, B16), other receivables (2.21, 5.9, 2.15, B8), accrued expenses (2.50,
// 5.21, 2.36, B16), prepaid expenses (2.23, 5.10, 2.16, B8), cash and bank (2.26, 5.11, 2.18, B9) and the credit facility (2.40,
// 5.17 and B13 Låneskulder, 2.35).
TEST(FieldCodeReport, PutsAPostWhereTheBalanceSheetShowsIt)
{
    constexpr CompanyType forms[] = {CompanyType::LimitedCompany, CompanyType::NonProfit, CompanyType::Partnership,
                                     CompanyType::SoleTrader};
    constexpr int otherLiabilities = 110, otherReceivables = 45, accruedExpenses = 126, prepaidExpenses = 49, cashAndBank = 55,
                  creditFacility = 112;
    const struct {
        const char* what;
        RuleSet framework;
        QList<std::pair<int, int>> balances; // the first is the account asked about
        int shownOn, shown;
        std::array<int, 4> codes;
    } cases[] = {
        {"a customer's credit", RuleSet::K2, {{1510, -2'000}}, otherLiabilities, 2'000, {7369, 8743, 7371, 7383}},
        {"netted against another customer", RuleSet::K2, {{1510, -2'000}, {1511, 5'000}}, otherLiabilities, 0, {7251, 8727, 7253, 7250}},
        {"another receivable in credit", RuleSet::K2, {{1680, -2'000}}, otherLiabilities, 2'000, {7369, 8743, 7371, 7383}},
        {"netted under K2 against the tax asset",
         RuleSet::K2,
         {{1680, -2'000}, {1640, 5'000}},
         otherLiabilities,
         0,
         {7261, 8728, 7264, 7260}},
        {"not netted under K3, whose tax asset is a post",
         RuleSet::K3,
         {{1680, -2'000}, {1640, 5'000}},
         otherLiabilities,
         2'000,
         {7369, 8743, 7371, 7383}},
        {"a prepaid expense in credit", RuleSet::K2, {{1710, -2'000}}, accruedExpenses, 2'000, {7370, 8744, 7370, 7383}},
        {"netted against another prepaid expense",
         RuleSet::K2,
         {{1710, -2'000}, {1790, 5'000}},
         accruedExpenses,
         0,
         {7263, 8729, 7263, 7260}},
        {"a credit facility in debit", RuleSet::K2, {{2480, 2'000}}, cashAndBank, 2'000, {7281, 8730, 7281, 7280}},
        {"a supplier paid too much", RuleSet::K3, {{2440, 2'000}}, otherReceivables, 2'000, {7261, 8728, 7264, 7260}},
        {"a tax paid too much", RuleSet::K2, {{2518, 7'000}, {2512, -5'000}}, otherReceivables, 2'000, {7261, 8728, 7264, 7260}},
        {"a VAT receivable", RuleSet::K2, {{2650, 2'000}}, otherReceivables, 2'000, {7261, 8728, 7264, 7260}},
        {"netted against the VAT owed", RuleSet::K2, {{2650, 2'000}, {2890, -5'000}}, otherReceivables, 0, {7369, 8743, 7371, 7381}},
        {"VAT apart from the tax owed", RuleSet::K2, {{2650, 2'000}, {2512, -5'000}}, otherReceivables, 2'000, {7261, 8728, 7264, 7260}},
        {"an accrued expense in debit", RuleSet::K2, {{2990, 2'000}}, prepaidExpenses, 2'000, {7263, 8729, 7263, 7260}},
        {"netted against accrued wages", RuleSet::K2, {{2990, 2'000}, {2910, -5'000}}, prepaidExpenses, 0, {7370, 8744, 7370, 7383}},
        {"an overdrawn bank account", RuleSet::K2, {{1930, -2'000}, {1940, 5'000}}, creditFacility, 2'000, {7360, 8740, 7371, 7380}},
        {"cash in credit", RuleSet::K2, {{1910, -2'000}, {1940, 5'000}}, creditFacility, 0, {7281, 8730, 7281, 7280}},
    };
    for (const auto& [what, framework, balances, shownOn, shown, codes] : cases)
        for (size_t form = 0; form < std::size(forms); ++form) {
            TestBooks books;
            books.company.KundTyp = forms[form];
            books.closing.chartVersion = ChartType::EuBas;
            books.closing.framework = framework;
            books.closing.legalBasis = LegalBasis::AnnualReportAct;
            const CKopplingsTabell chart(books);
            books.baseChart = &chart;
            for (const auto& [number, balance] : balances) {
                ASSERT_TRUE(books.accounts.EnsureBaseChartAccount(number)) << number;
                books.accounts.FindAccount(number)->BOKSALDO = CNum2(balance);
            }
            books.accounts.InvalidateResults();
            const CKonto& asked = *books.accounts.FindAccount(balances.first().first);
            EXPECT_EQ(books.accounts.GetFieldCode1(asked, books.accounts.GetFieldCode1Moves()), codes[form]) << what << ' ' << form;

            Statements statements{books};
            ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
            statements.CalculateAmounts(AmountMode::Plain);
            const StatementRow* row = statements.balanceSheet.FindRowById(shownOn);
            ASSERT_NE(row, nullptr) << what << ' ' << form;
            EXPECT_EQ(ZeroIfEmpty(row->amount.current), shown) << what << ' ' << form;
        }
}

// The listing of field code 2 shows what the export to the tax program sends of every appendix: of the tax adjustments also the uplift
// on reversed reserves (4.6 d) and of the tax cost form the loss carried forward from earlier years (4.14 a), with their headings.
TEST(FieldCodeReport, ListsWhatTheExportSendsOfEveryAppendix)
{
    RegisterTaxForms();
    ExampleClosing data;
    data.books.company.KundTyp = CompanyType::LimitedCompany;
    CBlkData2& adjustments = data.AddAppendix(BlockKind::Blk064, 2510, "Skattemässiga justeringar");
    adjustments.SetCellText(10211, "1200");
    CBlkData2& cost = data.AddAppendix(BlockKind::Blk015, 2510, "Skattekostnad");
    EnterCells(cost, {{2141, "50000"}});
    CSRUPr report(data.books, &data.blocks);
    const QStringList lines = PrintedLines(report, 0).at(0);
    const auto at = [&lines](const QString& line) { return lines.indexOf(line); };
    const QString adjustmentsHeading = "Skattemässiga justeringar " + adjustments.GetAppendixNumberText();
    const QString costHeading = "Skattekostnad " + cost.GetAppendixNumberText();
    ASSERT_GE(at("ENLIGT BILAGA:"), 0) << lines.join('\n').toStdString();
    EXPECT_GT(at("4.6.d | 1 200,00"), at(adjustmentsHeading)) << lines.join('\n').toStdString();
    EXPECT_GT(at("4.14.a | 50 000,00"), at(costHeading)) << lines.join('\n').toStdString();
    EXPECT_GT(at(adjustmentsHeading), at("ENLIGT BILAGA:"));
}

// A field's total names the appendices that send an amount to the same field: the non-deductible costs send the accounts of field
// 4.3.c, under the field's code, and the total of 4.3.c refers to them.
TEST(FieldCodeReport, RefersFromAFieldsTotalToTheAppendicesOfTheSameField)
{
    RegisterTaxForms();
    ExampleClosing data;
    data.books.company.KundTyp = CompanyType::LimitedCompany;
    CBlkData2& nonDeductible = data.AddAppendix(BlockKind::Blk073, 2512, "Ej avdragsgilla kostnader");
    nonDeductible.SetAppendixNumberText("16.3");
    CSRUPr report(data.books, &data.blocks);
    const QStringList lines = PrintedLines(report, 0).at(0);
    const QString text = lines.join('\n');
    // 6072, 6982, 7632 and 8423 of the example: 5 911 + 1 800 + 4 446 + 217.
    const qsizetype total = lines.indexOf("4.3.c Summa | 12 374,00");
    ASSERT_GE(total, 0) << text.toStdString();
    EXPECT_EQ(lines.value(total + 1), "Se även bilaga:16.3") << text.toStdString();
    EXPECT_EQ(lines.filter("Se även").size(), 1) << text.toStdString();
}

TEST(FieldCodeReport, SortsLabelsAsTheFormNumbersThem)
{
    EXPECT_EQ(MakeFieldLabelSortKey(QStringLiteral("7.3a")), "0007.003a");
    EXPECT_EQ(MakeFieldLabelSortKey(QStringLiteral("B1")), "B0001");
    EXPECT_EQ(MakeFieldLabelSortKey(QStringLiteral("R8/R4")), "R0008/R4");
}

// A sole trader's accounts by the shipped chart's fields of the business form: its balance sheet B1-B16 and then its income
// statement R1-R11, each in the form's order, where B10 and B15 came after R6.
TEST(FieldCodeReport, ListsASoleTradersFieldsInTheFormsOrder)
{
    ShippedChartBooks books(CompanyType::SoleTrader);
    for (const auto& [number, balance] :
         {std::pair(1220, 40'000), {1930, 165'000}, {2010, -110'000}, {2440, -25'000}, {3001, -400'000}, {5010, 48'000}, {7832, 8'000}}) {
        ASSERT_TRUE(books.accounts.EnsureBaseChartAccount(number)) << number;
        books.accounts.FindAccount(number)->BOKSALDO = CNum2(balance);
    }
    books.accounts.InvalidateResults();
    CSRUPr report(books, nullptr);
    const QStringList headings =
        Body(PrintedLines(report, 1).at(0), "Utgående saldo").filter(QRegularExpression(QStringLiteral("^[BR]\\d+$")));
    EXPECT_EQ(headings, (QStringList{"B4", "B9", "B10", "B15", "R1", "R6", "R10"}));
}

// The shipped chart gives a write-down of shares and a gift the limited company's fields of booked costs that are not deductible, with
// which the tax is computed. An association's or foundation's return has no such field, so the report names the form whose field it
// is; a company whose own return has the field sees its label alone.
TEST(FieldCodeReport, NamesTheFormOfAFieldThatTheCompanysReturnLacks)
{
    const struct {
        CompanyType type;
        QStringList headings;
    } cases[] = {{CompanyType::NonProfit,
                  {"4.3.b (INK2S)", "4.3.b (INK2S) Summa | 180 000,00", "4.3.c (INK2S)", "4.3.c (INK2S) Summa | 260 000,00"}},
                 {CompanyType::LimitedCompany, {"4.3.b", "4.3.b Summa | 180 000,00", "4.3.c", "4.3.c Summa | 260 000,00"}},
                 {CompanyType::Partnership, {"4.3.a", "4.3.a Summa | 180 000,00", "4.3.b", "4.3.b Summa | 260 000,00"}}};
    for (const auto& [type, headings] : cases) {
        ShippedChartBooks books(type);
        for (const auto& [number, balance] : {std::pair(8271, 180'000), {6993, 260'000}}) {
            ASSERT_TRUE(books.accounts.EnsureBaseChartAccount(number)) << number;
            books.accounts.FindAccount(number)->BOKSALDO = CNum2(balance);
        }
        books.accounts.InvalidateResults();
        CSRUPr report(books, nullptr);
        const QStringList body = Body(PrintedLines(report, 0).at(0), "Utgående saldo");
        EXPECT_EQ(body.filter(QRegularExpression(QStringLiteral("^4\\.3"))), headings) << body.join('\n').toStdString();
    }
}

// A large company's balance of tens of billions and the widest field codes, in larger report fonts between the program's margins: each
// column of both printouts, their headings too, ends a blank before the next one begins.
TEST(MappingReports, KeepTheirColumnsApartInALargerReportFont)
{
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    ExampleClosing data;
    data.books.company.KundTyp = CompanyType::LimitedCompany;
    for (const int number : {2943, 8853})
        data.books.accounts.FindAccount(number)->SRU2 = 76537754;
    data.books.accounts.FindAccount(1930)->BOKSALDO = CNum2::FromText(u"-44 836 624 442,61");
    // A long name beside "Debet" and "Kredit", whose base accounts stand after them.
    CKonto& taxAccount = data.books.accounts.FindOrAddAccount(1630);
    taxAccount.KONTONAMN = QStringLiteral("Avräkning för skatter och avgifter (skattekonto) hos Skatteverket");
    taxAccount.BASKONTO = 1630;
    taxAccount.BASKONTOKR = 2510;
    data.books.accounts.InvalidateResults();
    const ReportFont shippedFont = GetReportFont();
    for (const int points : {12, 14}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        SetReportFont({shippedFont.face, points});
        CKopplingPr byAccount(data.books);
        const std::vector<RecordedPage> byAccountPages = PrintedPages(byAccount);
        CKopplingPrBasNummer byBaseAccount(data.books);
        const std::vector<RecordedPage> byBaseAccountPages = PrintedPages(byBaseAccount);
        SetReportFont(shippedFont);
        SavePagePictures(byAccountPages, QStringLiteral("mapping-by-account-%1pt").arg(points));
        EXPECT_GT(ExpectGapsBetweenColumns(byAccountPages), 100);
        EXPECT_GT(ExpectGapsBetweenColumns(byBaseAccountPages), 100);
    }
}
