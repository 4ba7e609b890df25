// The shipped templates: against the base chart, and with the example company's books.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/Folders.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "report/statements/Statements.h"
#include "report/statements/print/StatementPrinter.h"
#include "support/SourceFolder.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>

namespace {

struct Variant {
    const char* name;
    RuleSet rules;
    const char* twin;
    bool digital = false;
    CompanyType company = CompanyType::LimitedCompany;
    LegalBasis law = LegalBasis::AnnualReportAct;
};

const Variant variants[] = {
    {"K2", RuleSet::K2, "k2br_rr_ori.mal"},
    {"DigitalK2", RuleSet::K2, "k2br_rr_oridigital.mal", true},
    {"Partnership", RuleSet::K2, "k2hbbr_rr_ori.mal", false, CompanyType::Partnership},
    {"SoleTrader", RuleSet::K2, "k2efbr_rr_ori.mal", false, CompanyType::SoleTrader},
    {"AnnualAccounts", RuleSet::K2AnnualAccounts, "k2br_rr_oriarsvallkor.mal"},
    {"BookkeepingAct", RuleSet::K2AnnualAccounts, "k2br_rr_oriarsvallkor.mal", false, CompanyType::SoleTrader, LegalBasis::BookkeepingAct},
    {"PartnershipAnnualAccounts", RuleSet::K2AnnualAccounts, "k2br_rr_oriarsvallkor.mal", false, CompanyType::Partnership},
    {"SoleTraderAnnualAccounts", RuleSet::K2AnnualAccounts, "k2br_rr_oriarsvallkor.mal", false, CompanyType::SoleTrader},
    {"K3", RuleSet::K3, "br_rr_ori.mal"},
    {"K3Partnership", RuleSet::K3, "k3hbbr_rr_ori.mal", false, CompanyType::Partnership},
    {"K3SoleTrader", RuleSet::K3, "k3efbr_rr_ori.mal", false, CompanyType::SoleTrader},
    {"DigitalK3", RuleSet::K3, "k3br_rr_oridigital.mal", true},
};

void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

std::vector<const StatementRow*> StoredRows(const StatementTree& tree)
{
    std::vector<const StatementRow*> rows;
    for (const StatementRow& row : tree.Nodes())
        if (row.IsHeading() || row.IsSumRow())
            rows.push_back(&row);
    return rows;
}

// The amounts of a printed line such as "Kundfordringar | 1 200 | -"; nothing for a line without any.
std::optional<PerYear<qint64>> PrintedAmounts(const QString& line)
{
    const QStringList cells = QString(line).remove(u' ').split(u'|');
    if (cells.size() < 3)
        return {};
    return PerYear<qint64>{cells[cells.size() - 2].toLongLong(), cells.last().toLongLong()};
}

class StandardTemplates : public testing::TestWithParam<Variant> {
protected:
    StandardTemplates()
    {
        books.closing.framework = GetParam().rules;
        books.closing.legalBasis = GetParam().law;
        books.closing.digitalClosing = books.closing.digitalSubmission = GetParam().digital;
        books.company.KundTyp = GetParam().company;
        EXPECT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    }

    std::vector<const StatementRow*> AllRows() const
    {
        auto rows = StoredRows(statements.balanceSheet);
        std::ranges::copy(StoredRows(statements.incomeStatement), std::back_inserter(rows));
        return rows;
    }

    // Follows the print through the outline: a sum is that of the posts printed since its heading.
    void ExpectPrintedSumsToAddUp(StatementTree& tree, const QString& pictureName)
    {
        StatementPrinter printer(tree);
        printer.printTitle = tree.IsBalanceSheet() ? "Balansräkning" : "Resultaträkning";
        const auto pages = PrintedPages(printer, StatementPrint::AnnualReport);
        SavePagePictures(pages, pictureName);
        EXPECT_EQ(pages.size(), tree.IsBalanceSheet() ? 2u : 1u);
        QStringList lines;
        for (const RecordedPage& page : pages)
            lines << TextLines(page);

        QHash<const StatementRow*, PerYear<qint64>> sums;
        int checkedSums = 0;
        for (const StatementRow* row : StoredRows(tree)) {
            const bool isTotal = row->IsSumRow() || row->elementName == "AretsResultat";
            if ((!isTotal && row->intervals.isEmpty()) || (row->amount.current.IsZero() && row->amount.previous.IsZero()))
                continue;
            const QString start = row->text.section(u'\n', -1) + " | ";
            while (!lines.isEmpty() && !lines.first().startsWith(start))
                lines.removeFirst();
            ASSERT_FALSE(lines.isEmpty()) << row->text;
            const PerYear<qint64> printed = PrintedAmounts(lines.takeFirst()).value();
            const StatementRow* parent = tree.FindParentRow(*row);
            checkedSums += isTotal;
            for (const Year year : bothYears) {
                if (isTotal)
                    EXPECT_EQ(printed[year], sums[parent][year]) << row->text;
                else
                    for (const StatementRow* above = parent; above; above = tree.FindParentRow(*above))
                        sums[above][year] += printed[year];
            }
        }
        EXPECT_GE(checkedSums, 7);
    }

    ExampleBooks books;
    Statements statements{books};
};

TEST_P(StandardTemplates, HoldEveryBaseAccountInExactlyOneRow)
{
    QHash<int, int> rowsOfAccount;
    for (const StatementTree* tree : {&statements.balanceSheet, &statements.incomeStatement})
        for (const StatementRow* row : StoredRows(*tree))
            for (const int account : ParseAccountIntervals(row->intervals).Numbers()) {
                ++rowsOfAccount[account];
                EXPECT_EQ(account < 3000, tree->IsBalanceSheet()) << account;
            }

    const QString chart = QString::fromUtf8(ReadTestFile(SourceFolder() + "/resources/charts/BaseChart.tsv"));
    for (const QString& line : chart.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(u'#') || rowsOfAccount.value(LeadingNumber(line)) == 1) << line;
    EXPECT_THAT(rowsOfAccount.values(), testing::Each(1));
}

TEST_P(StandardTemplates, HaveUniqueIdsBothLanguagesAndRoundingRows)
{
    QSet<int> ids;
    for (const StatementRow* row : AllRows()) {
        EXPECT_TRUE(row->id > 0 && row->id < 10000 && !ids.contains(row->id)) << row->text;
        ids << row->id;
        EXPECT_FALSE(row->englishText.isEmpty()) << row->text;
        EXPECT_FALSE(GetParam().digital && row->elementName.isEmpty()) << row->text;
        EXPECT_TRUE(row->intervals.isEmpty() || !statements.FindTreeOf(row)->HasSubheading(*row)) << row->text;
    }
    // No post is chosen for the rounding differences: each goes where the rounding of the year's amounts puts it best.
    for (const RoundingRows& rows : {books.closing.roundingRows, books.closing.roundingRowsPrev})
        EXPECT_EQ((QList{rows.assets, rows.equityAndLiabilities, rows.incomeStatement}), (QList{-1, -1, -1}));
    EXPECT_EQ(statements.balanceSheet.FindEquityAndLiabilitiesTotalRow(), statements.FindRowById(113));
}

// Every template's totals read as the taxonomy labels them, under K2 and K3 each its own, the two sides' totals in capitals as their
// headings are.
TEST_P(StandardTemplates, NameTheirTotalsAsTheTaxonomyDoes)
{
    const bool k3 = GetParam().rules == RuleSet::K3;
    const struct {
        const char* element;
        const char* label;
    } totals[] = {{"ImmateriellaAnlaggningstillgangar", "Summa immateriella anläggningstillgångar"},
                  {"MateriellaAnlaggningstillgangar", "Summa materiella anläggningstillgångar"},
                  {"FinansiellaAnlaggningstillgangar", "Summa finansiella anläggningstillgångar"},
                  {"Anlaggningstillgangar", "Summa anläggningstillgångar"},
                  {"VarulagerMm", "Summa varulager m.m."},
                  {"KortfristigaFordringar", "Summa kortfristiga fordringar"},
                  {"KortfristigaPlaceringar", "Summa kortfristiga placeringar"},
                  {"KassaBank", "Summa kassa och bank"},
                  {"Omsattningstillgangar", "Summa omsättningstillgångar"},
                  {"Tillgangar", "SUMMA TILLGÅNGAR"},
                  {"ObeskattadeReserver", "Summa obeskattade reserver"},
                  {"Avsattningar", "Summa avsättningar"},
                  {"LangfristigaSkulder", "Summa långfristiga skulder"},
                  {"KortfristigaSkulder", "Summa kortfristiga skulder"},
                  {"EgetKapitalSkulder", "SUMMA EGET KAPITAL OCH SKULDER"},
                  {"RorelseintakterLagerforandringarMm",
                   k3 ? "Summa rörelsens intäkter, lagerförändringar m.m." : "Summa rörelseintäkter, lagerförändringar m.m."},
                  {"Rorelsekostnader", k3 ? "Summa rörelsens kostnader" : "Summa rörelsekostnader"},
                  {"Rorelseresultat", "Rörelseresultat"},
                  {"FinansiellaPoster", k3 ? "Summa resultat från finansiella poster" : "Summa finansiella poster"},
                  {"ResultatEfterFinansiellaPoster", "Resultat efter finansiella poster"},
                  {"Bokslutsdispositioner", "Summa bokslutsdispositioner"}};
    for (const auto& [element, label] : totals) {
        const StatementRow* row = statements.FindRowByElementName(QString(element));
        ASSERT_TRUE(row && row->IsSumRow()) << element;
        EXPECT_EQ(QString(row->text).remove(u'\r').remove(u'\n'), QString(label));
    }
}

// A partnership's equity is its partners', under K3 as under K2, as are a sole trader's and the owners' of annual accounts: no
// retained earnings or restricted equity of a company.
TEST_P(StandardTemplates, GiveAPartnershipThePartnersEquity)
{
    const CompanyType company = GetParam().company;
    const bool owners =
        company == CompanyType::Partnership || company == CompanyType::SoleTrader || GetParam().rules == RuleSet::K2AnnualAccounts;
    EXPECT_EQ(statements.balanceSheet.FindRowByText(u"Eget kapital vid räkenskapsårets slut") != nullptr, owners);
    EXPECT_EQ(statements.balanceSheet.FindRowByText(u"Fritt eget kapital") == nullptr, owners);
}

// A partnership and a sole trader pay no income tax of their own, in an årsbokslut as in an annual report: no result before tax.
TEST_P(StandardTemplates, GiveACompanyTaxedThroughItsOwnersNoResultBeforeTax)
{
    const CompanyType company = GetParam().company;
    const bool owners = company == CompanyType::Partnership || company == CompanyType::SoleTrader;
    EXPECT_EQ(statements.incomeStatement.FindRowByText(u"Resultat före skatt") == nullptr, owners);
    statements.CalculateAmounts(AmountMode::ReportUnit);
    StatementPrinter printer(statements.incomeStatement);
    const QString printed = PrintedLines(printer, StatementPrint::AnnualReport).at(0).join(u'\n');
    EXPECT_EQ(printed.contains(u"Resultat före skatt"), !owners) << printed;
    EXPECT_TRUE(printed.contains(u"Årets resultat")) << printed;
}

TEST_P(StandardTemplates, HaveATwinWithBothStatements)
{
    const auto describe = [this] {
        QStringList rows;
        for (const StatementRow* row : AllRows())
            rows << row->text + row->intervals;
        return rows;
    };
    const QStringList single = describe();
    statements.Reset();
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::ExportedFile, StatementSet::Both, FindTemplateFile(QString(GetParam().twin))));
    EXPECT_EQ(describe(), single);
}

TEST_P(StandardTemplates, GiveTheExampleCompanyStatementsThatAddUp)
{
    const struct {
        AmountUnit unit;
        PerYear<int> assets, result;
    } cases[] = {{AmountUnit::Kr, {3'136'370, 2'687'122}, {464'619, 326'004}}, {AmountUnit::Tkr, {3136, 2687}, {465, 326}}};
    for (const auto& [unit, assets, result] : cases) {
        books.closing.amountUnit = unit;
        statements.CalculateAmounts(AmountMode::ReportUnit);
        for (const Year year : bothYears) {
            EXPECT_EQ(statements.balanceSheet.FindAssetTotalRow()->amount[year], assets[year]);
            EXPECT_EQ(statements.balanceSheet.FindEquityAndLiabilitiesTotalRow()->amount[year], assets[year]);
            EXPECT_EQ(statements.balanceSheet.FindRowByText(u"Årets resultat")->amount[year], result[year]);
            EXPECT_EQ(statements.incomeStatement.FindRowByText(u"Årets resultat")->amount[year], result[year]);
        }
        const QString name = QString("%1-%2-").arg(GetParam().name).arg(UnitDivisor(unit));
        ExpectPrintedSumsToAddUp(statements.balanceSheet, name + "balance");
        ExpectPrintedSumsToAddUp(statements.incomeStatement, name + "income");
    }
}

// As the template pages show them, a heading has the total of its section: the sides of the balance sheet their sums, a heading its
// own closing sum. The sums under the income statement's top row are results so far, and none of them is its total.
TEST_P(StandardTemplates, ShowOnEachHeadingTheTotalOfItsSection)
{
    constexpr int incomeStatementTop = 400, operatingIncome = 401, operatingIncomeTotal = 406, operatingResult = 418;
    statements.CalculateAmounts(AmountMode::Plain);
    const StatementTree& income = statements.incomeStatement;
    const StatementTree& sheet = statements.balanceSheet;
    const StatementRow& equityAndLiabilities = *sheet.FindEquityAndLiabilitiesTotalRow();
    for (const Year year : bothYears) {
        SCOPED_TRACE(year == Year::Current ? "this year" : "last year");
        ASSERT_NE(income.FindRowById(operatingResult)->amount[year], 0);
        EXPECT_EQ(income.FindRowById(incomeStatementTop)->amount[year], 0);
        EXPECT_EQ(income.FindRowById(operatingIncome)->amount[year], income.FindRowById(operatingIncomeTotal)->amount[year]);
        EXPECT_EQ(sheet.FindAssetHeading()->amount[year], sheet.FindAssetTotalRow()->amount[year]);
        EXPECT_EQ(sheet.FindParentRow(equityAndLiabilities)->amount[year], equityAndLiabilities.amount[year]);
    }
}

// A sole trader books the year's result on 2019 and the owner's withdrawals on 2013: under K2 and K3 they are the owner's equity, on
// rows of their own, and the sheet balances. Figures of a painter's broken year, by hand: 110 000 at the start, 250 000 taken out and
// 20 000 put in, 299 750 earned.
class SoleTrader : public testing::TestWithParam<RuleSet> {};

TEST_P(SoleTrader, ShowsTheOwnersEquityAndBalances)
{
    TestBooks books;
    books.closing.framework = GetParam();
    books.company.KundTyp = CompanyType::SoleTrader;
    const std::pair<int, int> balances[] = {{1220, 40'000},  {1910, 4'950},    {1930, 159'800}, {2010, -110'000}, {2013, 250'000},
                                            {2018, -20'000}, {2019, -299'750}, {2440, -25'000}, {3041, -400'000}, {5010, 48'250},
                                            {5410, 30'000},  {6991, 22'000},   {8999, 299'750}};
    for (const auto& [account, balance] : balances)
        books.AddAccount(account, CNum2(balance));
    Statements statements{books};
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    statements.CalculateAmounts(AmountMode::ReportUnit);

    const StatementTree& sheet = statements.balanceSheet;
    EXPECT_EQ(sheet.FindAssetTotalRow()->amount.current, 204'750);
    EXPECT_EQ(sheet.FindEquityAndLiabilitiesTotalRow()->amount.current, 204'750);
    const std::pair<QStringView, int> equity[] = {{u"Eget kapital vid räkenskapsårets början", 110'000},
                                                  {u"Insättningar och uttag under året", -230'000},
                                                  {u"Årets resultat", 299'750},
                                                  {u"Eget kapital vid räkenskapsårets slut", 179'750}};
    for (const auto& [text, amount] : equity) {
        const StatementRow* row = sheet.FindRowByText(text);
        ASSERT_NE(row, nullptr) << text;
        EXPECT_EQ(row->amount.current, amount) << text;
    }
    EXPECT_EQ(sheet.FindRowByText(u"Balanserat resultat"), nullptr);
    EXPECT_EQ(statements.incomeStatement.FindRowByText(u"Årets resultat")->amount.current, 299'750);
}

INSTANTIATE_TEST_SUITE_P(RuleSets, SoleTrader, testing::Values(RuleSet::K2, RuleSet::K3));

// The årsbokslut shows equity as the year's opening, its changes and the result. The opening row takes the equity accounts' opening
// balances, and what they gained or lost beside the result stands among the changes; last year's column does the same where the books
// know last year's opening balances, and keeps last year's closing balances where they do not. By hand, each year closing at opening
// + changes + result:
// - an association: 340 000 of insatser, reserve and retained earnings at the start; 6 000 paid in and 2 000 paid back on 2083, a
//   dividend of 8 000 and 5 000 to the reserve from 2091, 60 000 earned. Last year opened at 295 040, took 10 000 of insatser and
//   earned 34 960, which its closing balances hold in 2091;
// - an association whose meeting moved last year's 30 000 from 2099 to 2091 and paid a dividend of 8 000 from there, 50 000 earned;
// - a sole trader: 100 000 at the start, 10 000 taken out straight from 2010 and 20 000 on 2013, 50 000 earned; last year opened at
//   80 000 and 20 000 was put in on 2010;
// - a partnership: 50 000 for each partner, 10 000 put in by the second straight on 2020, 5 000 taken out on 2013, 30 000 earned.
TEST(AnnualAccountsEquity, OpensWithTheOpeningBalancesAndShowsTheYearsChanges)
{
    // An account that the books hold no balance of when the year opened, neither last year's closing nor this year's opening.
    constexpr int noOpening = std::numeric_limits<int>::min();
    const struct {
        const char* name;
        CompanyType company;
        // Account, last year's opening (0 when the books do not know it), last year's closing (this year's opening) and this year's
        // closing balance.
        QList<std::tuple<int, int, int, int>> balances;
        PerYear<int> opening, changes, result, closing;
        // This year's opening balances where they are not last year's closing ones (noOpening: the year's opening has none).
        QList<std::pair<int, int>> opened = {};
    } cases[] = {
        {"an association",
         CompanyType::LimitedCompany,
         {{1930, 295'040, 340'000, 396'000},
          {2083, -170'000, -180'000, -184'000},
          {2086, -40'000, -40'000, -45'000},
          {2091, -85'040, -120'000, -107'000},
          {3010, 0, -34'960, -60'000}},
         {340'000, 295'040},
         {-4'000, 10'000},
         {60'000, 34'960},
         {396'000, 340'000}},
        {"an association after its result is booked, on an account that the year did not open with",
         CompanyType::LimitedCompany,
         {{1930, 295'040, 340'000, 396'000},
          {2083, -170'000, -180'000, -184'000},
          {2086, -40'000, -40'000, -45'000},
          {2091, -85'040, -120'000, -107'000},
          {2099, 0, noOpening, -60'000},
          {3010, 0, -34'960, -60'000},
          {8999, 0, 0, 60'000}},
         {340'000, 295'040},
         {-4'000, 10'000},
         {60'000, 34'960},
         {396'000, 340'000}},
        {"an association that moved last year's result",
         CompanyType::LimitedCompany,
         {{1930, 0, 300'000, 342'000},
          {2083, 0, -200'000, -200'000},
          {2091, 0, -70'000, -92'000},
          {2099, 0, -30'000, 0},
          {3010, 0, 0, -50'000}},
         {300'000, 270'000},
         {-8'000, 0},
         {50'000, 30'000},
         {342'000, 300'000}},
        {"a sole trader",
         CompanyType::SoleTrader,
         {{1930, 80'000, 100'000, 120'000}, {2010, -80'000, -100'000, -90'000}, {2013, 0, 0, 20'000}, {3041, 0, 0, -50'000}},
         {100'000, 80'000},
         {-30'000, 20'000},
         {50'000, 0},
         {120'000, 100'000}},
        {"a sole trader whose year opened with last year's withdrawals and result moved to the owner's equity",
         CompanyType::SoleTrader,
         {{1930, 80'000, 110'000, 180'000},
          {2010, -80'000, -80'000, -110'000},
          {2013, 0, 180'000, 250'000},
          {2440, 0, 0, -20'000},
          {3041, 0, -210'000, -300'000}},
         {110'000, 80'000},
         {-250'000, -180'000},
         {300'000, 210'000},
         {160'000, 110'000},
         {{2010, -110'000}, {2013, noOpening}}},
        {"a partnership",
         CompanyType::Partnership,
         {{1930, 0, 100'000, 135'000},
          {2010, 0, -50'000, -50'000},
          {2013, 0, 0, 5'000},
          {2020, 0, -50'000, -60'000},
          {3041, 0, 0, -30'000}},
         {100'000, 100'000},
         {5'000, 0},
         {30'000, 0},
         {135'000, 100'000}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        TestBooks books;
        books.closing.framework = RuleSet::K2AnnualAccounts;
        books.company.KundTyp = example.company;
        for (const auto& [number, previousOpening, previousClosing, closing] : example.balances) {
            CKonto& account = books.AddAccount(number, CNum2(closing), CNum2(previousClosing == noOpening ? 0 : previousClosing));
            if (previousClosing == noOpening)
                account.FGSALDO = CNum2E();
            else if (number < 3000)
                account.IBSALDO = CNum2(previousClosing);
            for (const auto& [opened, opening] : example.opened)
                if (opened == number)
                    account.IBSALDO = opening == noOpening ? CNum2E() : CNum2E(CNum2(opening));
            if (previousOpening != 0)
                account.FGIBSALDO = CNum2(previousOpening);
        }
        Statements statements{books};
        ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        statements.CalculateAmounts(AmountMode::ReportUnit);
        const StatementTree& sheet = statements.balanceSheet;
        const std::pair<QStringView, PerYear<int>> rows[] = {{u"Eget kapital vid räkenskapsårets början", example.opening},
                                                             {u"Insättningar och uttag under året", example.changes},
                                                             {u"Årets resultat", example.result},
                                                             {u"Eget kapital vid räkenskapsårets slut", example.closing}};
        for (const auto& [text, amounts] : rows) {
            const StatementRow* row = sheet.FindRowByText(text);
            ASSERT_NE(row, nullptr) << text;
            for (const Year year : bothYears)
                EXPECT_EQ(row->amount[year], amounts[year]) << text << (year == Year::Current ? " this year" : " last year");
        }
        for (const Year year : bothYears)
            EXPECT_EQ(sheet.FindAssetTotalRow()->amount[year], sheet.FindEquityAndLiabilitiesTotalRow()->amount[year]);
    }
}

// This year's opening equity prints what last year's column closed with, and a side's rounding difference goes to another post; where
// equity and liabilities hold no other post that may take it, the opening takes it all the same, so that the sheet balances. A
// partnership by hand: 90 000 and 10 000,40 earned close 2024 at 100 000 (100 000,40 exactly), which the bank holds; 20 000,30 earned
// in 2025 close it at 120 000,70: 120 001 on both sides, of which the opening 100 001 and the result 20 000.
TEST(OwnersEquity, TakesTheSidesDifferenceOnTheOpeningWhereNoOtherPostCan)
{
    TestBooks books;
    books.closing.framework = RuleSet::K2;
    books.company.KundTyp = CompanyType::Partnership;
    // This year's and last year's closing balances, and the opening balances of both years.
    const struct {
        int account;
        CNum2 closing, previousClosing;
        CNum2E opening, previousOpening;
    } balances[] = {{1930, 120000.70_kr, 100000.40_kr, 100000.40_kr, 90000_kr},
                    {2010, -100000.40_kr, -90000_kr, -90000_kr, -90000_kr},
                    {2019, -20000.30_kr, -10000.40_kr, -10000.40_kr, {}},
                    {3041, -20000.30_kr, -10000.40_kr, {}, {}},
                    {8999, 20000.30_kr, 10000.40_kr, {}, {}}};
    for (const auto& [account, closing, previousClosing, opening, previousOpening] : balances) {
        CKonto& added = books.AddAccount(account, closing, previousClosing);
        added.IBSALDO = opening;
        added.FGIBSALDO = previousOpening;
    }
    Statements statements{books};
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    statements.CalculateAmounts(AmountMode::ReportUnit);
    const StatementTree& sheet = statements.balanceSheet;
    const std::pair<QStringView, PerYear<int>> rows[] = {{u"Eget kapital vid räkenskapsårets början", {100'001, 90'000}},
                                                         {u"Årets resultat", {20'000, 10'000}},
                                                         {u"Eget kapital vid räkenskapsårets slut", {120'001, 100'000}}};
    for (const auto& [text, amounts] : rows) {
        const StatementRow* row = sheet.FindRowByText(text);
        ASSERT_NE(row, nullptr) << text;
        for (const Year year : bothYears)
            EXPECT_EQ(row->amount[year], amounts[year]) << text << (year == Year::Current ? " this year" : " last year");
    }
    EXPECT_EQ(sheet.FindAssetTotalRow()->amount.current, 120'001);
    EXPECT_EQ(sheet.FindEquityAndLiabilitiesTotalRow()->amount.current, 120'001);
}

// In thousands, five posts that each lose 0,4 the same way leave the year's result 2 short: 10,4 - 4 x 1,6 = 4,0, where the rounded posts
// give 10 - 4 x 2 = 2. Without a chosen row the two posts that lost most take one thousand each, so that every post still prints its
// amount rounded up or down (11 and -1, not 12 on one post), and the posts give the result.
TEST(IncomeStatementRounding, SpreadsADifferenceOfSeveralThousandsOverThePosts)
{
    TestBooks books;
    books.closing.framework = RuleSet::K3;
    books.closing.amountUnit = AmountUnit::Tkr;
    const std::pair<int, CNum2> balances[] = {{3010, -10400_kr}, {4010, 1600_kr}, {5010, 1600_kr}, {7010, 1600_kr}, {7832, 1600_kr}};
    for (const auto& [account, balance] : balances)
        books.AddAccount(account, balance, balance);
    Statements statements{books};
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    statements.CalculateAmounts(AmountMode::ReportUnit);
    const StatementTree& income = statements.incomeStatement;
    const std::pair<QStringView, double> posts[] = {{u"Nettoomsättning", 10.4},
                                                    {u"Råvaror och förnödenheter", -1.6},
                                                    {u"Övriga externa kostnader", -1.6},
                                                    {u"Personalkostnader", -1.6},
                                                    {u"Av- och nedskrivningar av materiella och immateriella anläggningstillgångar", -1.6}};
    for (const Year year : bothYears) {
        qint64 printed = 0;
        for (const auto& [text, exact] : posts) {
            const StatementRow* row = income.FindRowByText(text);
            ASSERT_NE(row, nullptr) << text;
            EXPECT_LT(std::abs(row->amount[year].ToDouble() - exact), 1.0) << text << " prints " << row->amount[year].ToInt();
            printed += row->amount[year].ToInt();
        }
        EXPECT_EQ(printed, 4);
        EXPECT_EQ(income.FindRowByText(u"Årets resultat")->amount[year], 4);
    }
}

// A liability in debit is shown as a receivable, and a receivable in credit as a liability, where the template has such a post on the
// other side: the tax that the payments exceed as a tax receivable (under K2 among the other receivables), a supplier paid too much
// among the other receivables, the other receivables' credit among the other liabilities. Both sides grow alike. By hand: assets
// 150 000 + 356 500 + 33 625 + 2 500, equity 50 000 + 250 000 + 198 846, liabilities 40 000 + 1 221 + 5 000 (1680 in credit).
class WrongSide : public testing::TestWithParam<RuleSet> {};

TEST_P(WrongSide, BalancesAreShownOnTheOtherSide)
{
    TestBooks books;
    books.closing.framework = GetParam();
    books.closing.legalBasis = LegalBasis::AnnualReportAct;
    books.company.KundTyp = CompanyType::LimitedCompany;
    const std::pair<int, int> balances[] = {{1510, 150'000},  {1680, -5'000}, {1930, 356'500}, {2081, -50'000}, {2091, -250'000},
                                            {2099, -198'846}, {2440, 2'500},  {2510, 33'625},  {2650, -40'000}, {2890, 1'221}};
    for (const auto& [account, balance] : balances)
        books.AddAccount(account, CNum2(balance));
    Statements statements{books};
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    // The posts by their ids, which every layout shares: the tax receivable (K3) or the other receivables (K2), the tax liabilities,
    // the other current liabilities and the trade payables.
    const bool k3 = GetParam() == RuleSet::K3;
    const int taxReceivable = 43, otherReceivables = 45, taxLiabilities = 125, otherLiabilities = 110, tradePayables = 121;
    for (const AmountMode mode : {AmountMode::Plain, AmountMode::ReportUnit}) {
        statements.CalculateAmounts(mode);
        const StatementTree& sheet = statements.balanceSheet;
        EXPECT_EQ(sheet.FindAssetTotalRow()->amount.current, 542'625);
        EXPECT_EQ(sheet.FindEquityAndLiabilitiesTotalRow()->amount.current, 542'625);
        std::vector<std::pair<int, int>> posts = {
            {otherReceivables, k3 ? 2'500 : 33'625 + 2'500}, {taxLiabilities, 0}, {otherLiabilities, 38'779 + 5'000}, {tradePayables, 0}};
        if (k3)
            posts.emplace_back(taxReceivable, 33'625);
        for (const auto& [id, amount] : posts) {
            const StatementRow* row = sheet.FindRowById(id);
            ASSERT_NE(row, nullptr) << id;
            EXPECT_EQ(row->amount.current, amount) << row->text.toStdString();
        }
        EXPECT_EQ(sheet.FindRowByText(u"Summa kortfristiga fordringar")->amount.current, 150'000 + 33'625 + 2'500);
    }
}

// Accrued expenses in debit are a prepaid expense and the reverse, an overdrawn bank account a credit facility among the current
// liabilities. Each case: the account, its balance (2081 takes the other side), the post that shows it and its amount, and both totals.
// By hand, beside 1510's 10 000 and 2440's -10 000: 2990 in debit 57 180 adds that much to both sides; 1790 in credit 4 000 and 1930
// in credit 3 490 691 add to the liabilities what equity loses, and the totals stay 10 000.
TEST_P(WrongSide, AccrualsAndAnOverdrawnBankMoveToTheirOtherPost)
{
    const struct {
        int account, balance, post, shown, total;
    } cases[] = {{2990, 57'180, 49, 57'180, 67'180}, {1790, -4'000, 126, 4'000, 10'000}, {1930, -3'490'691, 112, 3'490'691, 10'000}};
    for (const auto& [account, balance, post, shown, total] : cases) {
        SCOPED_TRACE(account);
        TestBooks books;
        books.closing.framework = GetParam();
        books.closing.legalBasis = LegalBasis::AnnualReportAct;
        for (const auto& [number, amount] : {std::pair{1510, 10'000}, {2440, -10'000}, {account, balance}, {2081, -balance}})
            books.AddAccount(number, CNum2(amount));
        Statements statements{books};
        ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        for (const AmountMode mode : {AmountMode::Plain, AmountMode::ReportUnit}) {
            statements.CalculateAmounts(mode);
            const StatementTree& sheet = statements.balanceSheet;
            ASSERT_NE(sheet.FindRowById(post), nullptr);
            EXPECT_EQ(sheet.FindRowById(post)->amount.current, shown) << sheet.FindRowById(post)->text.toStdString();
            EXPECT_EQ(sheet.FindAssetTotalRow()->amount.current, total);
            EXPECT_EQ(sheet.FindEquityAndLiabilitiesTotalRow()->amount.current, total);
        }
        // The post that the other side shows prints no row of dashes.
        StatementPrinter printer(statements.balanceSheet);
        QStringList lines;
        for (const RecordedPage& page : PrintedPages(printer, StatementPrint::AnnualReport))
            lines << TextLines(page);
        EXPECT_EQ(lines.filter(QRegularExpression(" \\| - \\| -$")), QStringList()) << lines.join(u'\n').toStdString();
    }
}

// An overdrawn bank account is a debt to the bank on its own: it is not netted against the cash and the other bank accounts, which
// stay on their row, while a cash account in credit is an error of the books and stays netted there (the check names it). By hand,
// this year: 500 + 1 000 in cash and bank, 101 overdrawn on 1920; last year 500 + 1 000 and 50 overdrawn; and a cash account 50 in
// credit beside 1 000 in the bank.
TEST_P(WrongSide, AnOverdrawnBankAccountMovesOnItsOwn)
{
    const struct {
        std::vector<std::tuple<int, int, int>> balances; // account, this year, last year
        PerYear<int> cash, facility, total;
    } cases[] = {{{{1910, 500, 500}, {1920, -101, -50}, {1930, 1'000, 1'000}, {2081, -1'000, -1'000}, {2440, -399, -450}},
                  {1'500, 1'500},
                  {101, 50},
                  {1'500, 1'500}},
                 {{{1910, -50, 0}, {1930, 1'000, 0}, {2081, -950, 0}}, {950, 0}, {0, 0}, {950, 0}}};
    for (const auto& [balances, cash, facility, total] : cases) {
        TestBooks books;
        books.closing.framework = GetParam();
        books.closing.legalBasis = LegalBasis::AnnualReportAct;
        for (const auto& [number, current, previous] : balances)
            books.AddAccount(number, CNum2(current), CNum2(previous));
        Statements statements{books};
        ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        for (const AmountMode mode : {AmountMode::Plain, AmountMode::ReportUnit}) {
            statements.CalculateAmounts(mode);
            const StatementTree& sheet = statements.balanceSheet;
            for (const Year year : bothYears) {
                SCOPED_TRACE(testing::Message() << cash[year] << " " << int(year));
                EXPECT_EQ(sheet.FindRowById(55)->amount[year], cash[year]);
                EXPECT_EQ(sheet.FindRowById(112)->amount[year], facility[year]);
                EXPECT_EQ(sheet.FindAssetTotalRow()->amount[year], total[year]);
                EXPECT_EQ(sheet.FindEquityAndLiabilitiesTotalRow()->amount[year], total[year]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, WrongSide, testing::Values(RuleSet::K2, RuleSet::K3));

// Files are mostly taken before the bookkeeping's year-end entry: classes 3 to 8 still hold the result, and 2099 at most last year's.
// Until the result is booked the row of the year's result shows both, so that the sheet balances before the booking as after it.
// Figures by hand: a loss of 4 813 (this year) and 2 100 (last year), and a 2099 that still holds last year's profit of 355 937.
TEST(UnbookedResult, BalancesTheSheetBeforeAndAfterTheBooking)
{
    const struct {
        const char* name;
        CompanyType company;
        int equityAccount;
        QList<std::tuple<int, int, int>> balances; // account, this year, last year
        PerYear<int> total, shownResult;
    } cases[] = {
        {"a small company",
         CompanyType::LimitedCompany,
         2099,
         {{1930, 859, 5'472},
          {2081, -25'000, -25'000},
          {2091, 24'428, 22'328},
          {2440, -5'100, -4'900},
          {3001, -1'200, -900},
          {6570, 6'013, 3'000}},
         {859, 5'472},
         {-4'813, -2'100}},
        {"a company whose 2099 holds last year's result",
         CompanyType::LimitedCompany,
         2099,
         {{1930, 440'286, 520'000},
          {2081, -50'000, -50'000},
          {2091, -94'063, -94'063},
          {2099, -355'937, -355'937},
          {2440, -20'000, -20'000},
          {3001, -120'000, -900'000},
          {5010, 199'714, 544'063},
          {8999, 0, 355'937}},
         {440'286, 520'000},
         {-79'714, 355'937}},
        {"a file whose last year's closing balances hold the result without a booking on 8999",
         CompanyType::LimitedCompany,
         2099,
         {{1930, 440'286, 520'000},
          {2081, -50'000, -50'000},
          {2091, -94'063, -94'063},
          {2099, -355'937, -355'937},
          {2440, -20'000, -20'000},
          {3001, -120'000, -900'000},
          {5010, 199'714, 544'063}},
         {440'286, 520'000},
         {-79'714, 355'937}},
        // Last year's result left on 2099 is opening equity, and the row of the year's result is the income statement's.
        {"a sole trader whose 2099 holds last year's result",
         CompanyType::SoleTrader,
         2019,
         {{1930, 1'500'000, 1'088'803}, {2099, -1'088'803, -1'088'803}, {3041, -600'000, -1'088'803}, {5010, 188'803, 0}},
         {1'500'000, 1'088'803},
         {411'197, 1'088'803}},
        {"a sole trader",
         CompanyType::SoleTrader,
         2019,
         {{1930, 60'000, 0}, {2010, -10'000, 0}, {3041, -80'000, 0}, {5010, 30'000, 0}},
         {60'000, 0},
         {50'000, 0}},
        {"a partnership",
         CompanyType::Partnership,
         2019,
         {{1930, 35'000, 0}, {2010, -5'000, 0}, {2440, -6'000, 0}, {3041, -24'000, 0}},
         {35'000, 0},
         {24'000, 0}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        TestBooks books;
        books.company.KundTyp = example.company;
        for (const auto& [account, current, previous] : example.balances)
            books.AddAccount(account, CNum2(current), CNum2(previous));
        for (const int account : {example.equityAccount, 8999})
            if (!books.accounts.FindAccount(account))
                books.AddAccount(account);
        Statements statements{books};
        ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        const StatementTree& sheet = statements.balanceSheet;
        const auto expectBalanced = [&](PerYear<int> result) {
            statements.CalculateAmounts(AmountMode::ReportUnit);
            for (const Year year : bothYears) {
                EXPECT_EQ(sheet.FindAssetTotalRow()->amount[year], example.total[year]);
                EXPECT_EQ(sheet.FindEquityAndLiabilitiesTotalRow()->amount[year], example.total[year]);
                EXPECT_EQ(sheet.FindRowByText(u"Årets resultat")->amount[year], result[year]);
            }
            // Also where the equity account under the row has no balance of its own.
            StatementPrinter printer(statements.balanceSheet);
            QStringList lines;
            for (const RecordedPage& page : PrintedPages(printer, StatementPrint::AnnualReport))
                lines << TextLines(page);
            EXPECT_EQ(lines.filter(QRegularExpression("^Årets resultat \\| ")).size(), 1) << lines.join(u'\n').toStdString();
        };
        expectBalanced(example.shownResult);

        // "Boka årets resultat": 8999 against the equity account; last year's 2099 stays where the books left it.
        const CNum2 result = books.accounts.GetYearResult();
        CKonto& booking = *books.accounts.FindAccount(8999);
        CKonto& equity = *books.accounts.FindAccount(example.equityAccount);
        booking.BOKSALDO = ZeroIfEmpty(booking.BOKSALDO) + result;
        equity.BOKSALDO = ZeroIfEmpty(equity.BOKSALDO) - result;
        books.accounts.InvalidateResults();
        ASSERT_EQ(books.accounts.GetYearResult(), 0);
        expectBalanced(example.shownResult);
    }
}

// Last year's closing balances often hold last year's result in the retained earnings already, with nothing on 2099. Where the file
// gives last year's result accounts, last year's column shows the result on its own row and the rest as retained; where it gives none,
// both rows show what the accounts hold. Figures by hand: last year's profit 500 000 - 400 000 = 100 000 inside 2091's 250 000, and
// the sole trader's 120 000 - 41 700 = 78 300 inside 2010's 92 450.
TEST(LastYearsResult, StandsOnItsOwnRowWhereTheFileGivesIt)
{
    const struct {
        const char* name;
        CompanyType company;
        QList<std::tuple<int, int, int>> balances; // account, this year, last year
        const char16_t* retainedRow;
        int retained, result;
    } cases[] = {
        {"in 2091",
         CompanyType::LimitedCompany,
         {{1930, 350'000, 300'000},
          {2081, -50'000, -50'000},
          {2091, -250'000, -250'000},
          {3001, -150'000, -500'000},
          {4010, 100'000, 400'000}},
         u"Balanserat resultat",
         150'000,
         100'000},
        {"in 2091, booked on 8999 before it was moved",
         CompanyType::LimitedCompany,
         {{1930, 350'000, 300'000},
          {2081, -50'000, -50'000},
          {2091, -250'000, -250'000},
          {3001, -150'000, -500'000},
          {4010, 100'000, 400'000},
          {8999, 0, 100'000}},
         u"Balanserat resultat",
         150'000,
         100'000},
        {"without last year's result accounts",
         CompanyType::LimitedCompany,
         {{1930, 350'000, 300'000}, {2081, -50'000, -50'000}, {2091, -250'000, -250'000}, {3001, -150'000, 0}, {4010, 100'000, 0}},
         u"Balanserat resultat",
         250'000,
         0},
        {"in the owner's 2010",
         CompanyType::SoleTrader,
         {{1930, 142'450, 92'450}, {2010, -92'450, -92'450}, {3041, -80'000, -120'000}, {5010, 30'000, 41'700}},
         u"Eget kapital vid räkenskapsårets början",
         14'150,
         78'300},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        TestBooks books;
        books.closing.framework = RuleSet::K2;
        books.closing.legalBasis = LegalBasis::AnnualReportAct;
        books.company.KundTyp = example.company;
        for (const auto& [account, current, previous] : example.balances)
            books.AddAccount(account, CNum2(current), CNum2(previous));
        Statements statements{books};
        ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        statements.CalculateAmounts(AmountMode::ReportUnit);
        const StatementTree& sheet = statements.balanceSheet;
        const StatementRow* retained = sheet.FindRowByText(example.retainedRow);
        ASSERT_TRUE(retained);
        EXPECT_EQ(retained->amount.previous, example.retained);
        EXPECT_EQ(sheet.FindRowByText(u"Årets resultat")->amount.previous, example.result);
        EXPECT_EQ(sheet.FindAssetTotalRow()->amount.previous, sheet.FindEquityAndLiabilitiesTotalRow()->amount.previous);
        EXPECT_EQ(sheet.FindEquityAndLiabilitiesTotalRow()->amount.previous, books.accounts.GetPreviousYearBalance(1930));
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, StandardTemplates, testing::ValuesIn(variants), testing::PrintToStringParamName());

} // namespace

// Last year's column, as this year's: the row of the year's result is last year's income statement's, and what 2099 held beside it
// at last year's end (300 of the year before, never moved) is retained earnings. By hand: 1 000 in the bank, 100 of share capital,
// 200 retained and 700 on 2099; 1 000 sold and 600 spent, a result of 400, booked on 8999 or not yet (2099 then holds 300 alone).
TEST(LastYearsColumn, ShowsLastYearsResultAndTheEarlierOneAsRetained)
{
    for (const bool booked : {true, false}) {
        SCOPED_TRACE(booked);
        TestBooks books;
        books.closing.framework = RuleSet::K2;
        books.closing.legalBasis = LegalBasis::AnnualReportAct;
        const std::pair<int, int> balances[] = {
            {1930, 1'000}, {2081, -100}, {2091, -200}, {2099, booked ? -700 : -300}, {3010, -1'000}, {5010, 600}, {8999, booked ? 400 : 0}};
        for (const auto& [account, balance] : balances)
            books.AddAccount(account, CNum2(balance), CNum2(balance));
        Statements statements{books};
        ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
        statements.CalculateAmounts(AmountMode::ReportUnit);
        const StatementTree& sheet = statements.balanceSheet;
        const StatementRow* retained = sheet.FindRowByText(u"Balanserat resultat");
        const StatementRow* yearResult = sheet.FindRowByText(u"Årets resultat");
        ASSERT_TRUE(retained && yearResult && statements.incomeStatement.FindRowByText(u"Årets resultat"));
        for (const Year year : bothYears) {
            EXPECT_EQ(yearResult->amount[year], 400) << int(year);
            EXPECT_EQ(retained->amount[year], 500) << int(year);
            EXPECT_EQ(sheet.FindEquityAndLiabilitiesTotalRow()->amount[year], 1'000) << int(year);
            EXPECT_EQ(statements.incomeStatement.FindRowByText(u"Årets resultat")->amount[year], 400) << int(year);
        }
    }
}
