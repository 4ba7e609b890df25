/*
 * Checks the key figures computed from the statements: their values under different rule sets and
 * forms, what happens when a year or a divisor is missing, and when changed figures are reported.
 * The fixture's books are small enough to work out by hand; Use picks a rule set and loads its
 * templates, and Figure asks for a figure by name. The fixture is also the user of the key
 * figures, so it receives the calls that mark rubrics and refresh fields, and records them.
 * Balances changed directly are followed by InvalidateResults before figures are asked for.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/model/fixtures/TestBooks.h"
#include "report/statements/Statements.h"
#include "report/statements/keyfigures/KeyFigureFormulas.h"
#include "report/statements/keyfigures/SaldoFromRadID.h"

using namespace Qt::StringLiterals;

namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Total assets 1 000 000, equity 300 000, operating profit 80 000 and profit after financial items 75 000. Last year it had only
// its share capital, in the bank.
class KeyFigures : public testing::Test, public IKeyFigureUser {
protected:
    KeyFigures()
    {
        const std::pair<int, int> balances[] = {{1220, 400'000}, {1460, 150'000},  {2091, -137'500}, {2099, -62'500},  {2120, -100'000},
                                                {2220, -50'000}, {2350, -250'000}, {2410, -60'000},  {2440, -240'000}, {3001, -500'000},
                                                {4000, 420'000}, {8310, -5'000},   {8410, 10'000},   {8910, 12'500},   {8999, 62'500}};
        for (const auto& [account, balance] : balances)
            books.AddAccount(account, balance);
        books.AddAccount(1930, 450'000, 100'000);
        books.AddAccount(2081, -100'000, -100'000);
        // The last two accounts were added out of number order.
        books.accounts.SortAccounts();
        books.company.AntalA = QString("600");
        books.company.AntalB = QString("400");
        books.closing.legalBasis = LegalBasis::AnnualReportAct;
        // The figures must come out in kronor although the closing counts in thousands.
        books.closing.amountUnit = AmountUnit::Tkr;
        statements.keyFigures.user = this;
    }

    // Rule set and company type must be set before the templates are loaded, so a test that
    // changes KundTyp does so before calling this.
    void Use(RuleSet rules)
    {
        books.closing.framework = rules;
        ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    }
    // Tells an unknown name, shown as "unknown", from a known figure without a value, which is an
    // empty text.
    QString Figure(const QString& name) { return CSaldoFromRadID(statements).GetKeyFigureText(name).value_or("unknown"); }

    void MarkRubricsUsingField(CSaldoFromRadID&, const QString& field) override
    {
        marked << field;
        Figure("Soliditet"); // a report that asks in its turn must not start another computation
    }
    void RefreshFields() override { ++refreshes; }

    TestBooks books;
    Statements statements{books};
    QStringList marked;
    int refreshes = 0;
};

TEST_F(KeyFigures, AreInKronorAndAgreeInEveryFormOfTheStatements)
{
    // Adjusted equity 300 000 + 79 400; employed capital 1 000 000 - 50 000 - 300 000 - 20 600 + 60 000 = 689 400.
    const std::pair<QString, QString> expected[] = {
        {"Vinstmarginal i %", "15,0"},
        {"Vinstmarginal i % fg år", ""},
        {"Vinst per aktie", "63"},
        {"Soliditet", "37,9"},
        {"Soliditet fg år", "100,0"},
        {"Rörelseresultat", "80000"},
        {"Resultat efter finansiella poster", "75000"},
        {"Balansomslutning", "1000000"},
        {"Nettoomsättning", "500000"},
        {"Rörelsemarginal", "16,0"},
        {"Rörelsemarginal fg år", "0,0"},
        {"Avkastning totalt kapital", "8,5"},
        {"Avkastning sysselsatt kapital", "12,3"},
        {"Avkastning på eget kapital", "19,8"},
        {"Kassalikviditet", "150,0"},
        {"Kassalikviditet fg år", ""},
        {"Aktiekapital fg år", "100000,00"},
        {"Årets resultat", "62500,00"},
        {"soliditet", "unknown"},
    };
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3})
        for (const bool digital : {false, true})
            for (const auto form : {IncomeStatementType::ByNature, IncomeStatementType::ByFunction, IncomeStatementType::Abbreviated}) {
                SCOPED_TRACE(testing::Message() << int(rules) << ' ' << digital << ' ' << int(form));
                books.closing.digitalClosing = books.closing.digitalSubmission = digital;
                books.closing.incomeStatementType = form;
                Use(rules);
                CSaldoFromRadID figures(statements);
                for (const auto& [name, text] : expected)
                    EXPECT_EQ(figures.GetKeyFigureText(name).value_or("unknown"), text) << name;
                // The figure with this name has a value under K3 alone; under K2 it is known but
                // blank.
                EXPECT_EQ(figures.GetKeyFigureText(GetKeyFigureName(3)), rules == RuleSet::K3 ? "12,3" : "");
            }
}

// The same books in a company 250 000 times as large, whose adjusted equity of 94 850 000 000 and total assets of 250 000 000 000
// reach eleven and twelve digits, give the same figures.
TEST_F(KeyFigures, AreTheSameForACompanyOfElevenDigitEquity)
{
    const CNum2 scale = 250'000_kr;
    for (CKonto& account : books.accounts.All()) {
        account.BOKSALDO = CNum2(account.BOKSALDO) * scale;
        // An empty balance stays empty instead of being turned into a number.
        if (!account.FGSALDO.IsEmpty())
            account.FGSALDO = CNum2(account.FGSALDO) * scale;
    }
    books.accounts.InvalidateResults();
    // Every balance grows by the same factor, so the ratios must hold. Earnings per share are left
    // out, since the number of shares is not scaled.
    const std::pair<QString, QString> expected[] = {
        {"Soliditet", "37,9"},
        {"Soliditet fg år", "100,0"},
        {"Rörelsemarginal", "16,0"},
        {"Avkastning totalt kapital", "8,5"},
        {"Avkastning på eget kapital", "19,8"},
        {"Kassalikviditet", "150,0"},
        {"Balansomslutning", "250000000000"},
    };
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        Use(rules);
        for (const auto& [name, text] : expected)
            EXPECT_EQ(Figure(name), text) << name << ' ' << int(rules);
    }
    EXPECT_EQ(KeyFigureFormulas(statements).ComputeAdjustedEquity().current, 94'850'000'000_kr);
}

// K3's return on employed capital counts the result from other companies of an ownership interest (8113, 10 000) among the
// financial income: (80 000 + 5 000 + 10 000) / 689 400 = 13,8 %.
TEST_F(KeyFigures, CountTheResultFromOwnershipInterestsAsFinancialIncome)
{
    books.AddAccount(8113, -10'000);
    books.accounts.SortAccounts();
    Use(RuleSet::K3);
    EXPECT_EQ(Figure(GetKeyFigureName(3)), "13,8");
}

TEST_F(KeyFigures, LeaveUntaxedReservesOutOfTheOwnersEquity)
{
    Use(RuleSet::K2AnnualAccounts);
    // Equity alone, 300 000 of 1 000 000; the 100 000 of untaxed reserves are not counted here.
    EXPECT_EQ(Figure("Soliditet"), "30,0");
    books.company.KundTyp = CompanyType::Partnership;
    Use(RuleSet::K2);
    EXPECT_EQ(KeyFigureFormulas(statements).ComputeAdjustedEquity().current, 300'000);
    // Under K3 the owners' untaxed reserves count whole: taxed through the owners, they hold no deferred tax.
    for (const CompanyType owners : {CompanyType::Partnership, CompanyType::SoleTrader}) {
        books.company.KundTyp = owners;
        Use(RuleSet::K3);
        EXPECT_EQ(KeyFigureFormulas(statements).ComputeAdjustedEquity().current, 400'000) << int(owners);
    }
}

TEST_F(KeyFigures, CountTheYearsResultInEquityBeforeTheBooksHaveMovedIt)
{
    // Takes the result out of both 8999 and 2099. The booked equity is then 237 500, and the
    // year's 62 500 must be added from the income statement: without it the equity ratio would be
    // 31,7 instead of 37,9.
    books.AddAccount(8999);
    books.AddAccount(2099, 0);
    const struct {
        RuleSet rules;
        QString equityRatio;
    } cases[] = {{RuleSet::K2, "37,9"}, {RuleSet::K3, "37,9"}, {RuleSet::K2AnnualAccounts, "30,0"}};
    for (const auto& [rules, equityRatio] : cases) {
        Use(rules);
        EXPECT_EQ(Figure("Soliditet"), equityRatio) << int(rules);
        EXPECT_EQ(Figure("Avkastning på eget kapital"), "19,8") << int(rules);
        EXPECT_EQ(Figure("Vinst per aktie"), "63") << int(rules);
        EXPECT_EQ(Figure("Soliditet fg år"), "100,0") << int(rules);
    }
}

// A year without figures, such as the one before a company's first, has no equity ratio rather than one of 0,0.
TEST_F(KeyFigures, LeaveTheEquityRatioOfAYearWithoutFiguresEmpty)
{
    // These two accounts are the ones with balances last year. Emptied, they leave no total to
    // divide by, and this year's figure must not change.
    for (const int account : {1930, 2081})
        books.accounts.FindAccount(account)->FGSALDO = CNum2::Empty();
    books.accounts.InvalidateResults();
    Use(RuleSet::K2);
    EXPECT_EQ(Figure("Soliditet"), "37,9");
    EXPECT_EQ(Figure("Soliditet fg år"), "");
}

TEST_F(KeyFigures, TakeARowOfFinancialIncomeWhenTheStatementHasOne)
{
    Use(RuleSet::K2);
    // The row is found by its text, so the renamed tax row with its -12 500 takes the place of the
    // 5 000 otherwise counted: 67 500 / 1 000 000 = 6,8 %, not 8,5 %.
    statements.incomeStatement.FindRowByText(u"Skatt på årets resultat")->text = "Finansiella intäkter";
    EXPECT_EQ(Figure("Avkastning totalt kapital"), "6,8"); // 80 000 - 12 500
}

// The year's result of 62 500 over the shares as the user types their count on the company page, thousands grouped or not.
TEST_F(KeyFigures, CountTheSharesAsTheUserWritesThem)
{
    Use(RuleSet::K2);
    const struct {
        // Both kinds of shares are added up, 600 + 400 as well as 1 000 alone. Without a count the
        // figure is blank, as there is nothing to divide by.
        QString a, b, earnings;
    } cases[] = {{"1 000", "", "63"}, {u"1\u00A0000"_s, "", "63"}, {" 600 ", "400", "63"}, {"500", "", "125"}, {"", "", ""}};
    for (const auto& [a, b, earnings] : cases) {
        books.company.AntalA = a;
        books.company.AntalB = b;
        EXPECT_EQ(Figure("Vinst per aktie"), earnings) << a << " " << b;
    }
}

TEST_F(KeyFigures, AreBlankWithoutStatements)
{
    // Use has not been called, so no template is loaded. Figures that are computed are blank,
    // while net sales, an amount, is 0.
    EXPECT_EQ(Figure("Soliditet"), "");
    EXPECT_EQ(Figure("Vinst per aktie"), "");
    EXPECT_EQ(Figure("Nettoomsättning"), "0");
}

TEST_F(KeyFigures, MarkTheRubricsOfChangedFiguresOnce)
{
    Use(RuleSet::K2);
    // The first computation is quiet, so that the figures it finds are not reported as changes.
    // Rounding the statements to thousands must not count as a change either.
    CNyckeltalsHandler(statements).ComputeKeyFigures(ChangeMarking::Quiet);
    statements.CalculateAmounts(AmountMode::ReportUnit);
    Figure("Soliditet");
    EXPECT_THAT(marked, IsEmpty());

    // Sales and costs both grow by 100 000, so the profits, the balance sheet and the figures
    // built on them stay the same. Only what depends on sales changes: 75 000 / 600 000 and 80 000
    // / 600 000 are new margins.
    books.accounts.FindAccount(3001)->BOKSALDO = -600'000;
    books.accounts.FindAccount(4000)->BOKSALDO = 520'000;
    books.accounts.InvalidateResults();
    // Counts from here, leaving out refreshes caused by the preparations.
    refreshes = 0;
    // Two figures are asked of the same object, which must lead to one refresh.
    CSaldoFromRadID figures(statements);
    figures.GetKeyFigureText("Soliditet");
    figures.GetKeyFigureText("Kassalikviditet");
    EXPECT_EQ(refreshes, 1);
    // A new object finds nothing changed since, so no rubric is marked a second time.
    Figure("Soliditet");
    EXPECT_THAT(marked, UnorderedElementsAre("Vinstmarginal i %", "Nettoomsättning", "Rörelsemarginal"));
}

TEST_F(KeyFigures, AreListedInPairsAndKnowNoRowIds)
{
    EXPECT_EQ(GetKeyFigureName(1), "Vinstmarginal i % fg år");
    EXPECT_EQ(GetKeyFigureName(3), "Räntabilitet på sysselsatt kapital i  %");
    EXPECT_EQ(GetKeyFigureName(23), "Kassalikviditet fg år");
    // The last name has index 23; beyond it the answer is an empty text.
    EXPECT_EQ(GetKeyFigureName(24), "");

    Use(RuleSet::K2);
    const CSaldoFromRadID values(statements);
    CNum2 amount = 5;
    // An unknown id leaves the amount as it was, whereas an empty id clears it. Both return false,
    // so a caller cannot tell them apart by the result.
    EXPECT_FALSE(values.GetRowBalance("402", amount));
    EXPECT_EQ(amount, 5);
    EXPECT_FALSE(values.GetRowBalance("", amount));
    EXPECT_TRUE(amount.IsEmpty());
    EXPECT_FALSE(values.HasNonzeroRowBalance("B.402, K.402"));
}

} // namespace

// The multi-year overview prints these figures beside the income statement: they carry its rounding difference, as its rows do.
TEST(ExampleKeyFigures, AreTheIncomeStatementsPrintedRows)
{
    ExampleBooks books;
    Statements statements{books};
    ASSERT_TRUE(statements.LoadBrRrTemplates(TemplateSource::Standard));
    CSaldoFromRadID figures(statements);
    // Rounded by itself the amount would be 7285556; the row carries one krona of rounding
    // difference, and the figure must show the same.
    EXPECT_EQ(figures.GetKeyFigureText("Nettoomsättning"), "7285557") << "7 285 556,45 took the year's difference";
    EXPECT_EQ(figures.GetKeyFigureText("Nettoomsättning fg år"), "6734662");
}
