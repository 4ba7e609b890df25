#include "app/main/Registration.h"
#include "app/main/fixtures/NextYear.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/model/Trans.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// The example company, which books 200 000 on this year's reserve, with a reserve of 2019 of 100 000 that must go in 2025. Its
// reserves stand under their main appendix, where they show as positive amounts.
class ReservesOfTheExample : public ::testing::Test {
protected:
    ReservesOfTheExample()
    {
        CKonto& due = closing.books.accounts.FindOrAddAccount(2129);
        due.KONTONAMN = u"Periodiseringsfond 2019"_s;
        due.BASKONTO = 2129;
        due.BOKSALDO = -100'000;
        due.FGSALDO = -100'000;
        closing.books.accounts.FindOrAddAccount(8819).KONTONAMN = u"Återföring från periodiseringsfond"_s;
        closing.books.accounts.FindOrAddAccount(8819).BASKONTO = 8819;
        closing.books.accounts.InvalidateResults();
        closing.AddAppendix(Blk064, 2512, u"Övriga skattemässiga justeringar"_s);
        reserves = &closing.AddAppendix(Blk060, 2125, u"Periodiseringsfonder"_s);
    }

    // As the user books the proposal of "Föreslå transaktion" among the closing transactions.
    void BookProposal() { BookRows(reserves->GetLedgerDifference()); }

    // As the closing transactions' page books and keeps a transaction of these rows.
    void BookRows(const LedgerDifferences& rows)
    {
        CTrans& transaction = closing.books.transactions.AddTransaction(closing.books.closing.voucherSeries);
        for (const LedgerDifference& difference : rows) {
            CTransRad row;
            row.account = difference.account;
            row.voucherNumber = transaction.number;
            row.SetAmount(difference.side == BalanceSide::Debit ? difference.amount : -difference.amount);
            transaction.rows.push_back(row);
        }
        closing.books.transactions.RecalculateAll();
        NotifyAccountsChanged(closing.books, CollectTransactionAccounts(transaction));
        RefreshAfterTransactionChange(closing.books);
        closing.books.closing.SetModified();
    }

    QString Proposal()
    {
        QStringList rows;
        for (const LedgerDifference& difference : reserves->GetLedgerDifference())
            rows << u"%1 %2 %3"_s.arg(difference.account)
                        .arg(difference.side == BalanceSide::Debit ? u"D" : u"K")
                        .arg(difference.amount.ToDouble());
        return rows.join(u", ");
    }

    // As "Boka årets resultat" books it, so that the balances that the next year opens with balance.
    void BookTheResult()
    {
        CNum2 result = 0;
        for (const CKonto& account : closing.books.accounts.All())
            if (account.KONTONR < 3000)
                result += closing.books.accounts.GetBalance(account.KONTONR);
        BookRows({{8999, result, BalanceSide::Debit}, {2099, result, BalanceSide::Credit}});
    }

    // Next year's closing made from this one as the guide makes it "baserat på tidigare vallkor", with the year's file imported.
    void MakeTheNextYear(int year, const std::map<int, CNum2>& moves)
    {
        ASSERT_NO_FATAL_FAILURE(CarryIntoTheNextYear(closing, year, moves));
        reserves = closing.blocks.GetBlock(Blk060);
        ASSERT_TRUE(reserves);
    }
    void MakeTheNextYear(const YearDates& year, const std::array<YearDates, 3>& before, const std::map<int, CNum2>& moves)
    {
        ASSERT_NO_FATAL_FAILURE(CarryIntoTheNextYear(closing, {year, before[0], before[1], before[2]}, moves));
        reserves = closing.blocks.GetBlock(Blk060);
        ASSERT_TRUE(reserves);
    }

    QStringList Errors() { return FindingTexts(*reserves).filter(QRegularExpression(u"^4[56]:"_s)); }

    // The forms are known before the closing makes its main appendices.
    struct Forms {
        Forms() { RegisterBlockKinds(); }
    } forms;
    ExampleClosing closing;
    CBlkData2* reserves = nullptr;
};

const QString dueError = u"46: %s %s: Periodiseringsfond som måste återföras i år är inte återförd."_s;
const QString tooLarge = u"45: %s %s: Årets avsättning till periodiseringsfond är större än maximal avsättning."_s;

} // namespace

// The due reserve is an error until its reversal is booked; the form proposes that booking, and then shows the reversal in the
// reserve's column with its uplift of 4 %, which the other tax adjustments hand back to the basis.
TEST_F(ReservesOfTheExample, BookTheDueReserveAsProposed)
{
    const QString name = reserves->GetAppendixNumberText() + u' ' + reserves->GetName();
    // The year's column shows the 200 000 booked; 100 + 90 + 110 + 120 + 140 thousand can be reversed.
    EXPECT_EQ(ShownCells(*reserves, {10027, 15100, 11080, 10018, 14000, 15060, 10019}),
              Kronor("2019|2129|100 000|100 000|200 000|200 000|560 000"));
    // Left out, the due reserve leaves a largest allocation of 25 % of 790 629 and of what the ledger holds for the forms not yet
    // added, 12 374 of non-deductible costs less 313 of non-taxable income: 200 672, which the booked 200 000 does not pass.
    EXPECT_EQ(Errors(), (QStringList{dueError}).replaceInStrings(u"%s %s"_s, name));
    EXPECT_EQ(Proposal(), u"2129 D 100000, 8819 K 100000"_s);
    // One krona more, typed, is too large until the reversal is booked.
    EnterCell(*reserves, 10017, "200673");
    EXPECT_EQ(Errors(), (QStringList{tooLarge, dueError}).replaceInStrings(u"%s %s"_s, name));
    EXPECT_EQ(Proposal(), u"2129 D 100000, 8819 K 100000"_s) << "the allocation has no accounts of its own to book on";

    BookProposal();
    EXPECT_EQ(Errors().filter(u"46:"_s), QStringList()) << "the booked reversal counts before the form is computed again";
    reserves->UpdateHeaderFromClosing();
    // 790 628,53 booked before tax and allocation, 790 629 to the krona as the tax cost form takes it, with the reversal 890 629,
    // and 4 000 of uplift
    EXPECT_EQ(ShownCells(*reserves, {11080, 11086, 15080, 10020, 16000, 17000, 10030}),
              Kronor("100 000|100 000|0|100 000|4,00|4 000|4 000"));
    EXPECT_EQ(ShownCells(*reserves, {10007, 10031, 10013, 10014, 10016}), Kronor("890 629||4 000|894 629|223 657"));
    EXPECT_EQ(Proposal(), QString());
    EXPECT_EQ(Errors(), QStringList());
}

// Typed before it is booked, the reversal and its uplift are in the basis at once, so that the largest allocation raises no error in
// either order, also after the closing is read again.
TEST_F(ReservesOfTheExample, AllowTheLargestAllocationWithTheReversalTyped)
{
    EnterCell(*reserves, 10020, "100000");
    EXPECT_EQ(ShownCells(*reserves, {10007, 10031, 10013, 10014, 10016}), Kronor("790 629|100 000|4 000|894 629|223 657"));
    EnterCell(*reserves, 10017, "223657");
    EXPECT_EQ(Errors(), QStringList());

    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_EQ(closing.Reopen().status, ReadStatus::Opened);
    reserves = closing.blocks.GetBlock(Blk060);
    ASSERT_TRUE(reserves);
    EXPECT_EQ(ShownCells(*reserves, {10027, 11086, 10031, 10014, 10016, 10017}), Kronor("2019|100 000|100 000|894 629|223 657|223 657"));
    EXPECT_EQ(Errors(), QStringList());
    BookProposal();
    reserves->UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(*reserves, {10007, 10031, 10014, 10016, 11086, 10030}), Kronor("890 629||894 629|223 657|100 000|4 000"));
    EXPECT_EQ(Errors(), QStringList());
    EXPECT_EQ(Proposal(), QString()) << "the allocation has no accounts of its own to book on";
}

// Partly reversed last year, the reserve's account holds 60 000 when the year begins, and all of it must go: last year's reversal,
// carried into row 5, is not taken from it a second time. The column shows the allocation of 100 000 that the two reversals empty.
TEST_F(ReservesOfTheExample, ReverseAllThatIsLeftOfAPartlyReversedReserve)
{
    CKonto& due = closing.books.accounts.FindOrAddAccount(2129);
    due.BOKSALDO = -60'000;
    due.FGSALDO = -60'000;
    closing.books.accounts.InvalidateResults();
    EnterCell(*reserves, 11085, "40000");
    EXPECT_EQ(ShownCells(*reserves, {11080, 10018}), Kronor("100 000|60 000"));
    EnterCell(*reserves, 10020, "60000");
    EXPECT_EQ(ShownCells(*reserves, {11086, 11026, 15080, 17000}), Kronor("60 000|0|0|2 400"));
    EXPECT_EQ(Errors().filter(u"46:"_s), QStringList());
}

// A reversal of 150 000 typed in 2025 takes the reserve of 2019 whole and 50 000 of the reserve of 2021, which has no year of 2020
// before it. In 2026 the reserve of 2021 opens with the 40 000 left on its account, and its column reads as the allocation of 90 000
// less the 50 000 reversed in 2025; 40 000 + 110 000 + 120 000 + 140 000 + 200 000 can still be reversed.
TEST_F(ReservesOfTheExample, CarryAPartlyReversedReserveWithItsAllocation)
{
    EnterCell(*reserves, 10020, "150000");
    EXPECT_EQ(ShownCells(*reserves, {11086, 11036, 15080, 15010}), Kronor("100 000|50 000|0|40 000"));
    BookProposal();
    BookTheResult();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(2026, {{1930, 300'000}, {3011, -300'000}}));
    reserves->UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(*reserves, {10021, 15110, 11020, 11025, 11026, 15000}), Kronor("2021|2121|90 000|50 000||40 000"));
    EXPECT_EQ(ShownCells(*reserves, {10019}), Kronor("610 000"));
}

// A closing saved before the law's uplift was preset for every year holds 3 % on the reserves of 2019 to 2023, which the law gives no
// reversal in 2025. Read again, those columns take the law's: 4 % for the reserves of 2019 and 2020, none for the later ones, so the due
// reserve of 2019 is taken up with 4 000, not 3 000. A percentage typed on its own stays.
TEST_F(ReservesOfTheExample, ReadAgainReplaceTheOldPresetByTheLaw)
{
    for (const CellId percent : {16000, 16010, 16020, 16030, 16040})
        EnterCell(*reserves, percent, "3");
    EnterCell(*reserves, 10020, "100000");
    ASSERT_EQ(ShownCells(*reserves, {16000, 17000}), Kronor("3,00|3 000"));
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_EQ(closing.Reopen().status, ReadStatus::Opened);
    reserves = closing.blocks.GetBlock(Blk060);
    ASSERT_TRUE(reserves);
    EXPECT_EQ(ShownCells(*reserves, {16000, 16010, 16020, 16030, 16040, 16050, 16060, 17000, 10030}), Kronor("4,00|4,00||||||4 000|4 000"));

    EnterCell(*reserves, 16020, "3");
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_EQ(closing.Reopen().status, ReadStatus::Opened);
    reserves = closing.blocks.GetBlock(Blk060);
    ASSERT_TRUE(reserves);
    EXPECT_EQ(ShownCells(*reserves, {16000, 16010, 16020, 16030}), Kronor("4,00|4,00|3,00|"));
}

// Year by year from 2025 to 2030 the books sell for 400 000 and allocate a reserve on the chart's account of its year, 2126 to 2129 and
// then 2120 again, and the form books the reserve that is due. Each year's reserve stands in its year's column, and moves one column
// on at each turn; in 2030 the oldest column is the reserve of 2024, due that year, and the newest that of 2030 on 2120.
TEST_F(ReservesOfTheExample, FollowEachReserveToItsSixthYear)
{
    for (const int account : {2120, 2126, 2127, 2128}) {
        CKonto& reserve = closing.books.accounts.FindOrAddAccount(account);
        reserve.KONTONAMN = u"Periodiseringsfond"_s;
        reserve.BASKONTO = account;
    }
    closing.books.accounts.InvalidateResults();
    BookProposal();
    BookTheResult();
    ASSERT_TRUE(closing.SaveChanges());
    for (int year = 2026; year <= 2030; ++year) {
        const CNum2 allocation = (year - 2000) * 1000, sales = 400'000;
        const int account = 2120 + year % 10;
        ASSERT_NO_FATAL_FAILURE(MakeTheNextYear(year, {{1930, sales}, {3011, -sales}, {8811, allocation}, {account, -allocation}}));
        BookProposal();
        reserves->UpdateHeaderFromClosing();
        EXPECT_EQ(ShownCells(*reserves, {10026, 15160, 14000}), Kronor(u"%1|%2|%3 000"_s.arg(year).arg(account).arg(year - 2000)));
        EXPECT_EQ(Errors(), QStringList()) << year;
        BookTheResult();
        ASSERT_TRUE(closing.SaveChanges());
    }
    EXPECT_EQ(ShownCells(*reserves, {15100, 15110, 15120, 15130, 15140, 15150, 15160}), u"2124|2125|2126|2127|2128|2129|2120"_s);
    EXPECT_EQ(ShownCells(*reserves, {11080, 11020, 11030, 11040, 11050, 11060, 14000}),
              Kronor("140 000|200 000|26 000|27 000|28 000|29 000|30 000"));
    EXPECT_EQ(ShownCells(*reserves, {10018, 11086, 15080, 15060}), Kronor("140 000|140 000|0|30 000"));
    EXPECT_EQ(Proposal(), QString());
}

// A broken year from 1 September 2024 to 31 August 2025 is the tax year 2025. Its interim report of four months ends on 31 December
// 2024, and its form still shows the reserves of 2019 to 2025: the reserve of 2019 is due in the year, and the year's own goes to 2125.
TEST_F(ReservesOfTheExample, TakeTheTaxYearOfAnInterimReportFromTheFiscalYear)
{
    const QString file = closing.dataFolder.Path() + u"/delar.se"_s;
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("#SIETYP 4\r\n#FNAMN \"Björkängens Cykel AB\"\r\n#ORGNR 559999-0016\r\n#KPTYP BAS2024\r\n#RAR 0 20240901 20250831\r\n"
              "#RAR -1 20230901 20240831\r\n#KONTO 1930 Bank\r\n#KONTO 2081 Aktiekapital\r\n#KONTO 2125 \"Periodiseringsfond 2025\"\r\n"
              "#KONTO 2129 \"Periodiseringsfond 2019\"\r\n#KONTO 3001 Försäljning\r\n#KONTO 8999 \"Årets resultat\"\r\n"
              "#IB 0 1930 300000\r\n#IB 0 2081 -200000\r\n#IB 0 2129 -100000\r\n#UB 0 1930 350000\r\n#UB 0 2081 -200000\r\n"
              "#UB 0 2129 -100000\r\n#RES 0 3001 -50000\r\n#VER A 1 20241015 Kassa\r\n{\r\n#TRANS 1930 {} 50000\r\n"
              "#TRANS 3001 {} -50000\r\n}\r\n");
    out.close();
    ScriptedUser user;
    user.Answer(u"Fortsätt");
    NewClosing run(closing, {.folder = closing.CompanyFolder(), .orgNumber = "559999-0016", .type = CompanyType::LimitedCompany});
    ASSERT_TRUE(run.Begin());
    BasicData interim{.name = u"2024-12"_s, .kind = ClosingKind::Interim};
    for (int back = 0; back < 4; ++back)
        interim.years[back] = {CPDate(2024 - back, 9, 1), CPDate(2024 - back, 12, 31), CPDate(2025 - back, 8, 31)};
    run.StoreBasicDataPeriods(interim);
    ASSERT_TRUE(run.ImportChart({file, file}, SieOrigin::ChosenFile)) << user.Texts().join(u'\n').toStdString();
    ASSERT_TRUE(run.Finish(interim));
    ASSERT_EQ(closing.books.closing.ThisYear().periodEnd, CPDate(2024, 12, 31));
    reserves = &closing.AddAppendix(Blk060, 2125, u"Periodiseringsfonder"_s);
    // The first and the last column's years and accounts, the last year of the first column's reversal, and the reserve that must go.
    EXPECT_EQ(ShownCells(*reserves, {10027, 15100, 10026, 15160, 11006, 10018}), Kronor("2019|2129|2025|2125|2025|100 000"));
    EXPECT_EQ(Errors().filter(u"46:"_s).size(), 1);
}

// The company moves to a fiscal year from July: a short year to 30 June 2026, then one to 30 June 2027. The reserve of 2021, allocated
// in the calendar year 2021, is due in the second, and takes up no uplift there; the reserve of 2020 still carries its 4 % in the
// short year. The standard income counts the short year's days, and names that the rate of 2027 is missing.
TEST_F(ReservesOfTheExample, KeepTheUpliftOfEachReserveWhenTheFiscalYearMoves)
{
    closing.AddAppendix(Blk110, 2121, u"Schablonintäkt"_s);
    BookProposal();
    BookTheResult();
    ASSERT_TRUE(closing.SaveChanges());
    const YearDates shortYear{CPDate(2026, 1, 1), CPDate::Unset(), CPDate(2026, 6, 30)},
        brokenYear{CPDate(2026, 7, 1), CPDate::Unset(), CPDate(2027, 6, 30)};
    const auto standardIncome = [this] {
        CBlkData2* income = closing.blocks.GetBlock(Blk110);
        return income ? ShownCells(*income, {1220, 1250, 1300, 1310, 1120}) : QString();
    };

    ASSERT_NO_FATAL_FAILURE(
        MakeTheNextYear(shortYear, {CalendarYear(2025), CalendarYear(2024), CalendarYear(2023)}, {{1930, 200'000}, {3011, -200'000}}));
    reserves->UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(*reserves, {10027, 10026, 16000, 16010, 16020, 16030, 16040, 16050, 16060}), u"2020|2026|4,00||||||"_s);
    // 660 000 at 2,55 % is 16 830 a year, and 8 345 for 181 days.
    EXPECT_EQ(standardIncome(), Kronor("660 000|2,55|181|365|8 345"));
    BookTheResult();
    ASSERT_TRUE(closing.SaveChanges());

    ASSERT_NO_FATAL_FAILURE(
        MakeTheNextYear(brokenYear, {shortYear, CalendarYear(2025), CalendarYear(2024)}, {{1930, 300'000}, {3011, -300'000}}));
    EXPECT_EQ(ShownCells(*reserves, {10027, 15100, 11080, 10018}), Kronor("2021|2121|90 000|90 000"));
    BookProposal();
    reserves->UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(*reserves, {11086, 16000, 16010, 16020, 16030, 16040, 16050, 16060, 17000, 10030}), Kronor("90 000||||||||0|0"));
    EXPECT_EQ(Proposal(), QString());
    EXPECT_EQ(standardIncome(), Kronor("660 000|0,50|365|365|3 300"));
    CBlkData2* income = closing.blocks.GetBlock(Blk110);
    ASSERT_TRUE(income);
    EXPECT_EQ(FindingTexts(*income).filter(u"Statslåneränta 30 november föregående år (9) för 2027"_s).size(), 1);
}
