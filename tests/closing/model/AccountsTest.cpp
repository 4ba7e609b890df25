#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "closing/model/fixtures/TestBooks.h"

namespace {

struct Postings : ITransactionSums {
    std::map<int, DebitCredit> sums;

    DebitCredit GetAccountDebitCredit(int account) const override { return sums.contains(account) ? sums.at(account) : DebitCredit{}; }
};

struct Chart : IBaseChart {
    std::optional<BaseChartAccount> FindBaseAccount(int number) const override
    {
        return number / 1000 == 2 ? std::optional(BaseChartAccount{number, "Ur kontoplanen", 7368, 7654}) : std::nullopt;
    }
};

struct Dialog : IAccountDialog {
    std::function<void()> edit = [] {};

    NewAccountAnswer Create(const NewAccountPresets& presets) override
    {
        edit();
        return {NewAccountAnswer::Button::Ok, presets.number, presets.name};
    }
    bool Change(int) override
    {
        edit();
        return true;
    }
};

class Accounts : public testing::Test {
protected:
    Accounts() { accounts.UseClosingTransactions(&postings); }

    QList<int> Numbers() const
    {
        QList<int> numbers;
        for (const CKonto& account : accounts.All())
            numbers.append(account.KONTONR);
        return numbers;
    }

    Postings postings;
    TestBooks books;
    CKontoHanterare& accounts = books.accounts;
};

} // namespace

TEST(AccountIntervals, HoldTheFourDigitNumbersOfAText)
{
    const std::pair<QString, QList<int>> cases[] = {{"1910, 1920-1922, 3000..3001", {1910, 1920, 1921, 1922, 3000, 3001}},
                                                    {"2000-1000,1500-1500,-5", {}},
                                                    {"19101-19105", {}},
                                                    {"9998-99999999999", {9998, 9999}},
                                                    {"1910-0", {1910}},
                                                    {"1910,,1920", {1910}}};
    for (const auto& [text, numbers] : cases)
        EXPECT_EQ(ParseAccountIntervals(text).Numbers(), numbers) << text;
    EXPECT_TRUE(ParseAccountIntervals("0-10").Contains(10));
    EXPECT_FALSE(ParseAccountIntervals("0-10").Contains(0));
}

TEST(AccountNumbers, LeadingNumberReadsBlanksASignAndDigitsAndHoldsAtTheEndsOfTheRange)
{
    const std::pair<QString, int> cases[] = {{"1910 Kassa", 1910},
                                             {" \t\r\n\v\f-42x", -42},
                                             {"+7", 7},
                                             {"- 7", 0},
                                             {"\u00a07", 0},
                                             {"\u0661", 0},
                                             {"", 0},
                                             {"Kassa 1910", 0},
                                             {"99999999999999999999999", std::numeric_limits<int>::max()},
                                             {"-2147483649", std::numeric_limits<int>::min()},
                                             {"2147483647", std::numeric_limits<int>::max()}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(LeadingNumber(text), number) << text.toStdString();
}

TEST_F(Accounts, SortByTheirFirstFourDigitsAndDropDoubles)
{
    for (const int number : {1930, 19101, 1910, 19102, 1931})
        books.AddAccount(number);
    const CKonto* bank = accounts.FindAccount(1930);
    accounts.FindAccount(1931)->KONTONR = 1930;
    accounts.SortAccounts();
    EXPECT_EQ(Numbers(), QList({19101, 1910, 19102, 1930}));
    EXPECT_EQ(accounts.FindAccount(1930), bank);
}

TEST_F(Accounts, AreFoundAfterDeletingRenumberingAndRestoring)
{
    for (const int number : {0, 1910, 1930, 2440})
        books.AddAccount(number);
    EXPECT_EQ(accounts.FindAccount(0), nullptr);
    EXPECT_TRUE(accounts.AccountExists(0));

    std::vector<CKonto> snapshot;
    accounts.CopyAccountsTo(snapshot);
    accounts.FindAccount(2440)->KONTONR = 2441;
    EXPECT_EQ(accounts.FindAccount(2440), nullptr);
    EXPECT_EQ(accounts.GetAccountIndex(2441), 3);
    accounts.DeleteAccount(1910);
    EXPECT_EQ(accounts.GetAccountName(2441), "Konto 2440");

    accounts.CopyAccountsFrom(snapshot);
    EXPECT_EQ(Numbers(), QList({0, 1910, 1930, 2440}));
}

TEST_F(Accounts, BalanceIncludesTheClosingTransactions)
{
    books.AddAccount(1910, 100_kr);
    books.AddAccount(1930, 100_kr);
    postings.sums = {{1910, {.credit = 100_kr}}, {1930, {30_kr, 5.50_kr}}};
    EXPECT_EQ(accounts.GetBalance(1930), 124.50_kr);
    EXPECT_EQ(accounts.GetBookedBalance(1930), 100_kr);
    EXPECT_EQ(accounts.GetBalance(1910).ToText(), "0,00");
    EXPECT_TRUE(accounts.GetBalance(1910, ZeroBalance::AsEmpty).IsEmpty());
    EXPECT_EQ(accounts.GetBalance(4711, ZeroBalance::AsEmpty).ToText(), "0,00");

    accounts.MarkAccountReady(1930);
    accounts.FindAccount(1930)->FGSALDO = 80_kr;
    books.AddAccount(3010, -40_kr).FGSALDO = -30_kr;
    accounts.CarryForwardToNewYear();
    EXPECT_EQ(accounts.GetPreviousYearBalance(1930), 124.50_kr);
    // This year's opening balances become last year's: the closing ones of last year, and none on a result account.
    const std::pair<int, QStringView> openings[] = {{1930, u"80,00"}, {1910, u"0,00"}, {3010, u"0,00"}};
    for (const auto& [number, opening] : openings)
        EXPECT_EQ(accounts.FindAccount(number)->FGIBSALDO.ToText(), opening) << number;
    EXPECT_TRUE(accounts.FindAccount(1930)->BOKSALDO.IsEmpty());
    EXPECT_FALSE(accounts.IsAccountReady(1930));
}

TEST_F(Accounts, PreviousYearStaysBlankInTheFirstYear)
{
    books.AddAccount(1910);
    EXPECT_EQ(accounts.GetPreviousYearBalance(1910).ToText(), "0,00");
    books.closing.PreviousYear() = FiscalYear();
    EXPECT_TRUE(accounts.GetPreviousYearBalance(1910).IsEmpty());
}

TEST_F(Accounts, YearResultGoesByBaseAccount)
{
    books.AddAccount(3010, -1000_kr);
    books.AddAccount(1510, 300_kr).BASKONTO = 4010;
    books.AddAccount(5010, 77_kr).BASKONTO = 0;
    books.AddAccount(6010, CNum2::Invalid());
    books.AddAccount(9100, 40_kr).BASKONTO = 0;
    books.AddAccount(91000, 2_kr).BASKONTO = 0;
    EXPECT_EQ(accounts.GetYearResult(), 700_kr);
    EXPECT_EQ(accounts.GetClass9Sum(), 40_kr);
    EXPECT_TRUE(accounts.GetBookedResult(Year::Current).IsInvalid());
    EXPECT_EQ(accounts.GetBaseAccount(9100, BalanceSide::Credit), 9100);
    EXPECT_EQ(accounts.GetBaseAccountOfRow("1510 Kunder", BalanceSide::Debit), 4010);
    EXPECT_EQ(accounts.GetBaseAccount(1510, BalanceSide::Credit), 0);

    postings.sums[8999] = {.debit = 700_kr};
    books.AddAccount(8999, {}, 55_kr);
    EXPECT_EQ(accounts.GetYearResult(), 0_kr);
    EXPECT_EQ(accounts.GetBookedResult(Year::Current), 700_kr);
    EXPECT_EQ(accounts.GetBookedResult(Year::Previous), 55_kr);
}

TEST_F(Accounts, ResultAccountsFollowTheChartsWidthAndTheCompany)
{
    EXPECT_TRUE(accounts.GetResultAccount().IsEmpty());
    for (const int number : {8999, 2099, 20990, 2019, 2999})
        books.AddAccount(number);
    EXPECT_EQ(accounts.GetResultAccount().GetValue(), 8999);
    EXPECT_EQ(accounts.GetEquityResultAccount().GetValue(), 20990);
    books.company.KundTyp = CompanyType::SoleTrader;
    EXPECT_EQ(accounts.GetEquityResultAccount().GetValue(), 2019);
    books.company.KundTyp = CompanyType::None;
    EXPECT_TRUE(accounts.GetEquityResultAccount().IsEmpty());
    books.closing.chartVersion = ChartType::Bas95;
    EXPECT_EQ(accounts.GetEquityResultAccount().GetValue(), 2999);
}

TEST_F(Accounts, APairOfFieldCodesIsChosenByTheSign)
{
    books.AddAccount(8010, 10_kr).SRU2 = 72017202;
    books.AddAccount(8020, -3_kr).SRU2 = 72017202;
    books.AddAccount(8030).SRU2 = 72017202;
    books.AddAccount(8040, -1_kr).SRU2 = 7201;
    EXPECT_EQ(accounts.ListAccountsOfFieldCode2(7201).numbers, QList({8010, 8030, 8040}));
    EXPECT_EQ(accounts.SumBalanceByFieldCode2(7201), 9_kr);
    EXPECT_EQ(accounts.SumBalanceByFieldCode2(7202), -3_kr);
    EXPECT_EQ(accounts.ListFieldCodes2(), QList({72017202, 7201}));

    accounts.FindAccount(8030)->BOKSALDO.SetInvalid();
    EXPECT_TRUE(accounts.SumBalanceByFieldCode2(7202).IsInvalid());
}

TEST_F(Accounts, ABatchSendsEachNoticeOnceAtItsEnd)
{
    books.AddAccount(1910).KLAR = ReadyState::Ready;
    QList<QList<int>> heard;
    QObject::connect(&books.notices, &BooksNotices::AccountsChanged, [&](const QList<int>& numbers) { heard.append(numbers); });
    QObject::connect(&books.notices, &BooksNotices::BalancesChanged, [&] { heard.append(QList<int>()); });
    {
        const BooksNotices::Batch outer(books.notices);
        for (const int number : {1910, 2440, 1910}) {
            const BooksNotices::Batch inner(books.notices);
            accounts.PropagateAccountChange(number);
        }
        EXPECT_TRUE(heard.isEmpty());
    }
    EXPECT_EQ(heard, (QList<QList<int>>{{1910, 2440}, {}}));
    EXPECT_EQ(accounts.FindAccount(1910)->KLAR, ReadyState::Changed);
}

TEST_F(Accounts, MissingOnesComeFromTheBaseChart)
{
    const Chart chart;
    EXPECT_FALSE(accounts.EnsureBaseChartAccount(2514));
    books.baseChart = &chart;
    books.closing.chartVersion = ChartType::Bas95;
    accounts.EnsureRequiredBaseChartAccounts();
    EXPECT_EQ(accounts.GetCount(), 0);

    books.closing.chartVersion = ChartType::EuBas;
    books.AddAccount(29430);
    books.AddAccount(2741).KONTONAMN = QString(60, u'x');
    books.AddAccount(2749).KONTONAMN = QString(61, u'x');
    accounts.EnsureRequiredBaseChartAccounts();
    EXPECT_EQ(Numbers(), QList({2253, 2514, 2741, 2749, 29430, 2944, 2951, 2959}));
    EXPECT_EQ(accounts.GetAccountName(2741).size(), 60);
    EXPECT_EQ(accounts.GetAccountName(2749), "Ur kontoplanen");
    const CKonto& added = *accounts.FindAccount(2514);
    EXPECT_EQ(std::tie(added.KONTONAMN, added.BASKONTO, added.SRU1, added.SRU2), std::tuple("Ur kontoplanen", 2514, 7368, 7654));
}

TEST_F(Accounts, AnAccountThatIsMappedElsewhereIsNotTakenOver)
{
    const Chart chart;
    books.baseChart = &chart;
    books.AddAccount(2514, -500_kr).BASKONTO = 2510;
    EXPECT_FALSE(accounts.EnsureBaseChartAccount(2514));
    EXPECT_EQ(accounts.GetBaseAccount(2514), 2510);
    EXPECT_EQ(accounts.GetAccountName(2514), "Konto 2514");
}

TEST_F(Accounts, TheDialogReportsWhatChanged)
{
    CKonto& bank = books.AddAccount(1930);
    EXPECT_FALSE(accounts.RunNewAccountDialog());

    Dialog dialog;
    books.accountDialog = &dialog;
    EXPECT_FALSE(accounts.RunChangeAccountDialog(1930));
    dialog.edit = [&] { bank.KONTONAMN = "Bank"; };
    EXPECT_TRUE(accounts.RunChangeAccountDialog(1930));
    dialog.edit = [&] { bank.KONTONR = 1940; };
    EXPECT_FALSE(accounts.RunChangeAccountDialog(1930));

    dialog.edit = [&] { accounts.FindOrAddAccount(1910); };
    EXPECT_EQ(accounts.RunCreateAccountDialog({.number = "1910"}).number, "1910");
    EXPECT_EQ(Numbers(), QList({1910, 1940}));
}
