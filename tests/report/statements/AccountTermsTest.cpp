#include "closing/model/fixtures/TestBooks.h"
#include "report/statements/IntervalText.h"
#include "report/statements/KontoBuf.h"
#include "report/statements/ReportUnit.h"

#include <gtest/gtest.h>

namespace {

class AccountTerms : public testing::Test {
protected:
    AccountTerms()
    {
        books.AddAccount(1511, -300_kr, 80_kr).BASKONTOKR = 2420;
        books.accounts.FindAccount(1511)->BASKONTO = 1510;
        books.AddAccount(1930, 100_kr, 7_kr);
        books.AddAccount(1940, 2.5_kr);
        books.AddAccount(19401, 20_kr);
        books.AddAccount(2440, -5000_kr);
        books.AddAccount(3010, -1000_kr);
        books.AddAccount(3740, 0.40_kr);
    }

    // An imported voucher of the accounts' movements, debits positive.
    void Book(std::initializer_list<std::pair<int, CNum2>> moves, RowKind kind = RowKind{})
    {
        CTrans& voucher = books.importedVouchers.AddTransaction();
        for (const auto& [account, amount] : moves) {
            CTransRad& row = voucher.rows.emplace_back();
            row.account = account;
            row.kind = kind;
            row.SetAmount(amount);
        }
    }

    TestBooks books;
    CKontoBuf buffer{books.accounts};
};

} // namespace

TEST_F(AccountTerms, FollowTheirSignRules)
{
    const struct {
        QStringView term, amount;
        bool accepted = true;
        SignFilter filter = SignFilter::All;
    } cases[] = {{u"K3000..3999", u"1000,40"},
                 {u"K!3000..3999", u"-999,60"},
                 {u"k-3000..3999,", u"999,60"},
                 {u"K1930, 2440", u"4900,00"},
                 {u"B1510", u""},
                 {u"B2420", u"300,00"},
                 {u"BF1510", u"80,00"},
                 {u"K1940", u"22,50"},
                 {u"K19401", u"20,00"},
                 {u"K5000", u""},
                 {u"B!3000..3999", u"0,40", true, SignFilter::DebitOnly},
                 {u"B!3000..3999", u"-1000,00", true, SignFilter::CreditOnly},
                 {u"=K5000", u"0,00"},
                 {u"=K1930-1940", u"97,50"},
                 {u"=K1930--K1940+KF1930", u"109,50"},
                 // A group counts while no base account after its bar has an amount.
                 {u"=K1930+{K1940|5000}", u"102,50"},
                 {u"={K1940+KF1930|5000..5999}-K1930", u"-90,50"},
                 {u"=K1930-{K1940+KF1930|3000..3999,5000}", u"100,00"},
                 {u"=K1930-{KF1930|5000}+K1940", u"95,50"},
                 // And only where the formula after its question mark adds up to other than zero, or takes an opening balance that
                 // the books do not know.
                 {u"=K1930+{K1940?K2440|5000}", u"102,50"},
                 {u"=K1930+{K1940?K1940-K1940}", u"100,00"},
                 {u"=K1930+{K1940?KF1930-KFI1930}", u"102,50"},
                 {u"=K1930+{K1940?K1930|3010}", u"100,00"},
                 {u"=K1930+{K1940|5000", u"#", false},
                 {u"=K1930+{K1940}", u"#", false},
                 {u"=K1930+{|5000}", u"#", false},
                 {u"=1930", u"#", false},
                 {u"=K1930,1940", u"#", false},
                 {u"K1930..", u"", false},
                 {u"K193", u"", false},
                 {u"K2440;", u"-5000,00", false},
                 {u"X1930", u"#", false}};
    for (const auto& [term, expected, accepted, filter] : cases) {
        CNum2 amount;
        EXPECT_EQ(buffer.GetAmount(term, amount, filter), accepted) << term;
        EXPECT_EQ(amount.ToText(), expected) << term;
    }
}

TEST_F(AccountTerms, AreRoundedTracedAndKeptFromLaterChanges)
{
    CNum0 whole;
    EXPECT_TRUE(buffer.GetAmountWhole(u"K-1940", whole));
    EXPECT_EQ(whole.ToText(), "-23");
    EXPECT_TRUE(buffer.HasBaseAccountAmounts(u" 1000,1510 "));
    EXPECT_FALSE(buffer.HasBaseAccountAmounts(u"4000..8999"));

    books.accounts.FindAccount(2440)->BOKSALDO = -1;
    CNum2 amount;
    AccountTermTrace trace;
    buffer.GetAmountRounded(u"B2400..2499", amount, SignFilter::All, &trace);
    EXPECT_EQ(amount.ToText(), "5300,00");
    ASSERT_EQ(trace.accounts.size(), 2);
    EXPECT_EQ(std::tuple(trace.accounts[0].account, trace.accounts[0].baseAccount, trace.accounts[0].amount.ToInt()),
              std::tuple(1511, 2420, 300));
}

// Last year's opening balance is known only from a file or a year before; until then a cell built on it stays empty.
TEST_F(AccountTerms, TakeLastYearsOpeningBalanceOnlyWhereTheBooksKnowIt)
{
    const auto amountOf = [this](QStringView term) {
        CKontoBuf terms(books.accounts);
        CNum2 amount;
        EXPECT_TRUE(terms.GetAmount(term, amount)) << term;
        return amount.ToText();
    };
    EXPECT_EQ(amountOf(u"KFI!1930"), "");
    EXPECT_EQ(amountOf(u"=KF1930-KFI1930"), "");
    EXPECT_EQ(amountOf(u"=KF1930"), "7,00");

    books.accounts.FindAccount(1930)->FGIBSALDO = 2_kr;
    books.accounts.FindAccount(1511)->FGIBSALDO = -50_kr;
    books.accounts.FindAccount(1940)->FGIBSALDO = 0;
    EXPECT_EQ(amountOf(u"KFI!1930..1940"), "2,00");
    EXPECT_EQ(amountOf(u"=KF1930-KFI1930"), "5,00");
    EXPECT_EQ(amountOf(u"=BF1900..1999-BFI1900..1999"), "5,00");
    EXPECT_EQ(amountOf(u"BFI!2420"), "-50,00");
    EXPECT_EQ(amountOf(u"=KF2440-KFI2440"), "0,00");
}

// A transfer takes, in each voucher that moves accounts of both its sides, the smaller of what it debits the first and credits the
// others, by accounts or by base accounts.
TEST_F(AccountTerms, TakeTransfersFromTheVouchersThatMoveBothSides)
{
    books.AddAccount(2082).BASKONTO = 2081;
    const auto book = [this](std::initializer_list<std::pair<int, CNum2>> moves, RowKind kind = RowKind{}) { Book(moves, kind); };
    for (const int account : {2081, 2091, 2098, 2099, 2640})
        books.AddAccount(account);
    book({{2091, 50'000_kr}, {2081, -50'000_kr}});
    book({{2440, -100_kr}, {2640, 100_kr}});
    book({{2091, 30_kr}, {2099, -10_kr}, {2082, -20_kr}});
    book({{2091, 5_kr}, {1930, -5_kr}});
    book({{2098, 7_kr}, {2091, -7_kr}});
    book({{2091, 4_kr}, {2081, -6_kr}, {1930, 2_kr}});
    book({{2091, 1'000_kr}, {2081, -1'000_kr}}, RowKind::Removed);
    const struct {
        QStringView formula, amount;
    } cases[] = {{u"=BT(2090..2099>2080..2084)", u"50024,00"},
                 {u"=KT(2090..2099>2080..2084)", u"50024,00"},
                 {u"=BT(2091>2081)", u"50024,00"},
                 {u"=KT(2091>2081)", u"50004,00"},
                 {u"=K2091-KT(2091>2081)", u"-50004,00"},
                 {u"=BT(2098>2091)", u"7,00"},
                 {u"=BT(2091>2098)", u"0,00"},
                 {u"=BT(2640>2440)", u"100,00"}};
    for (const auto& [formula, expected] : cases) {
        CKontoBuf terms(books.accounts);
        CNum2 amount;
        EXPECT_TRUE(terms.GetAmount(formula, amount)) << formula;
        EXPECT_EQ(amount.ToText(), expected) << formula;
    }
}

// A revaluation takes, in each voucher that credits the revaluation reserve, the whole of what it debits the buildings by, also where
// the same voucher credits part of it to the deferred tax, where a transfer takes only the reserve's part. A purchase and a
// revaluation reversed are no revaluation; a building on an account of five digits counts under its base account.
TEST_F(AccountTerms, TakeTheWholeDebitOfTheVouchersThatCreditTheOtherSide)
{
    for (const int account : {1110, 11115, 2085, 2240})
        books.AddAccount(account);
    Book({{11115, 3'000'000_kr}, {2085, -2'382'000_kr}, {2240, -618'000_kr}});
    Book({{1110, 500'000_kr}, {2085, -500'000_kr}});
    Book({{2085, 103'000_kr}, {2240, -103'000_kr}});
    Book({{1110, 800'000_kr}, {1930, -800'000_kr}});
    Book({{1110, -200'000_kr}, {2085, 200'000_kr}});
    Book({{1110, 9'000_kr}, {2085, -9'000_kr}}, RowKind::Removed);
    const struct {
        QStringView formula, amount;
    } cases[] = {{u"=BD(1110..1117>2085)", u"3500000,00"},
                 {u"=KD(11115>2085)", u"3000000,00"},
                 {u"=KD(1110>2085)", u"500000,00"},
                 {u"=BT(1110..1117>2085)", u"2882000,00"},
                 {u"=B1110..1117-BD(1110..1117>2085)", u"-3500000,00"},
                 {u"=BD(2085>1110..1117)", u"200000,00"}};
    for (const auto& [formula, expected] : cases) {
        CKontoBuf terms(books.accounts);
        CNum2 amount;
        EXPECT_TRUE(terms.GetAmount(formula, amount)) << formula;
        EXPECT_EQ(amount.ToText(), expected) << formula;
    }
}

// Last year's transfer takes each account's balance of last year in the share of this year's balance that this year's vouchers
// moved to the other side: depreciation on 7832 of 450, booked 300 against the machines' 1219 in one voucher with the buildings'
// 1 000 on 7821, and split 100 and 50 between the machines and the equipment in another, gives the machines 400 / 450 of last
// year's 360. Where a voucher moves several accounts of the first side, an account moves only what the other side's credit matches.
TEST_F(AccountTerms, TakeLastYearsTransfersInTheShareThatThisYearsVouchersMoved)
{
    books.AddAccount(7821, 1'000_kr, 900_kr);
    books.AddAccount(7832, 450_kr, 360_kr);
    for (const int account : {1119, 1219, 1229})
        books.AddAccount(account);
    const auto book = [this](std::initializer_list<std::pair<int, CNum2>> moves) {
        CTrans& voucher = books.importedVouchers.AddTransaction();
        for (const auto& [account, amount] : moves) {
            CTransRad& row = voucher.rows.emplace_back();
            row.account = account;
            row.SetAmount(amount);
        }
    };
    book({{7821, 1'000_kr}, {7832, 300_kr}, {1119, -1'000_kr}, {1219, -300_kr}});
    book({{7832, 150_kr}, {1219, -100_kr}, {1229, -50_kr}});
    const struct {
        QStringView formula, amount;
    } cases[] = {{u"=BT(7800..7899>1219)", u"400,00"},  {u"=BFT(7800..7899>1219)", u"320,00"},     {u"=BFT(7800..7899>1229)", u"40,00"},
                 {u"=BFT(7800..7899>1119)", u"900,00"}, {u"=BFT(7832>1119,1219,1229)", u"360,00"}, {u"=BF7832-KFT(7832>1219)", u"40,00"}};
    for (const auto& [formula, expected] : cases) {
        CKontoBuf terms(books.accounts);
        CNum2 amount;
        EXPECT_TRUE(terms.GetAmount(formula, amount)) << formula;
        EXPECT_EQ(amount.ToText(), expected) << formula;
    }
}

// A transfer that the imported vouchers keep is asked anew after an import replaces them, or after a year's start removes them.
TEST_F(AccountTerms, TakeTransfersAnewWhenTheVouchersAreReplaced)
{
    for (const int account : {2081, 2091})
        books.AddAccount(account);
    Book({{2091, 50'000_kr}, {2081, -50'000_kr}});
    const auto transfer = [this] {
        CKontoBuf terms(books.accounts);
        CNum2 amount;
        EXPECT_TRUE(terms.GetAmount(u"=BT(2091>2081)", amount));
        return amount.ToText();
    };
    EXPECT_EQ(transfer(), u"50000,00");
    CTransHanterare imported(books, TransKind::Imported);
    CTrans& voucher = imported.AddTransaction();
    for (const auto& [account, amount] : {std::pair{2091, 20'000_kr}, {2081, -20'000_kr}}) {
        CTransRad& row = voucher.rows.emplace_back();
        row.account = account;
        row.SetAmount(amount);
    }
    books.importedVouchers.MoveFrom(imported);
    EXPECT_EQ(transfer(), u"20000,00");
    books.importedVouchers.RemoveAll();
    EXPECT_EQ(transfer(), u"0,00");
}

TEST(RowIntervals, EndAtAnItemOfAnotherShapeButLoseNone)
{
    EXPECT_TRUE(IsAccountInIntervalText(u"1910..1939, 2440", 2440));
    EXPECT_FALSE(IsAccountInIntervalText(u"1910-1939,2440", 2440));
    EXPECT_EQ(RemoveAccountFromIntervalText("1510..1519", 1512), "1510..1511,1513..1519");
    EXPECT_EQ(RemoveAccountFromIntervalText("1510..1512,1930", 1511), "1510,1512,1930");
    EXPECT_EQ(RemoveAccountFromIntervalText("1510,19-20,1930", 1510), "19-20,1930");
    EXPECT_EQ(AddAccountToIntervalText("1510..1519,1930", 1600), "1510..1519,1600,1930");
    EXPECT_EQ(RemoveAccountsFromIntervalText("1900..1999", "1930"), "1900..1929,1931..1999");
    EXPECT_EQ(RemoveAccountsFromIntervalText("1500..1599,1930", "1510..1519,1930,2440"), "1500..1509,1520..1599");
}

TEST(ReportUnits, TakeTheirCurrencyFromTheFirstSetting)
{
    using enum AmountUnit;
    const struct {
        AmountUnit first, second;
        UnitChoice choice;
        int divisor;
        QStringView caption;
    } cases[] = {{Euro, Kkr, UnitChoice::Disposition, 1000, u"T Euro"},
                 {Kr, HundredEuro, UnitChoice::Disposition, 100, u"kr"},
                 {Tkr, Mkr, UnitChoice::Whole, 1, u"kr"},
                 {ThousandEuro, Kr, UnitChoice::Whole, 1, u"Euro"}};
    ClosingSettings closing;
    for (const auto& [first, second, choice, divisor, caption] : cases) {
        closing.amountUnit = first;
        closing.dispositionUnit = second;
        EXPECT_EQ(ReportUnit(closing, choice).GetAmountUnitDivisor(), divisor);
        EXPECT_EQ(ReportUnit(closing, choice).GetAmountUnitText(), caption);
    }
}

TEST(ReportUnits, ConvertAmountsAndTheirTexts)
{
    ClosingSettings closing;
    closing.amountUnit = AmountUnit::Tkr;
    const ReportUnit unit(closing);
    EXPECT_EQ(unit.RoundNum2ToReportUnit(-1235_kr).ToText(), "-1,24");
    EXPECT_TRUE(unit.RoundNum2ToReportUnit(CNum2::Empty()).IsEmpty());
    EXPECT_EQ(unit.FromReportUnit0(12).ToInt(), 12000);
    const std::pair<QString, QString> texts[] = {{"1234500", "1\u00a0235"}, {"0", "-"}, {"0,00", "0"}, {"499", "0"}, {"Text", "Text"}};
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(unit.FormatAmountText(text, AmountScale::WholeUnits), expected);
    closing.digitalSubmission = true;
    EXPECT_EQ(unit.FormatAmountText("0", AmountScale::ReportUnit), "0");
}
