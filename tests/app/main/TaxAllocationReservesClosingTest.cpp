#include "app/main/Registration.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/store/fixtures/ExampleClosing.h"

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
    void BookProposal()
    {
        CTrans& transaction = closing.books.transactions.AddTransaction(closing.books.closing.voucherSeries);
        for (const LedgerDifference& difference : reserves->GetLedgerDifference()) {
            CTransRad row;
            row.account = difference.account;
            row.voucherNumber = transaction.number;
            row.SetAmount(difference.side == BalanceSide::Debit ? difference.amount : -difference.amount);
            transaction.rows.push_back(row);
        }
        closing.books.transactions.RecalculateAll();
        transaction.NotifyRowAccounts();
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
// carried into row 5, is not taken from it a second time.
TEST_F(ReservesOfTheExample, ReverseAllThatIsLeftOfAPartlyReversedReserve)
{
    CKonto& due = closing.books.accounts.FindOrAddAccount(2129);
    due.BOKSALDO = -60'000;
    due.FGSALDO = -60'000;
    closing.books.accounts.InvalidateResults();
    EnterCell(*reserves, 11085, "40000");
    EXPECT_EQ(ShownCells(*reserves, {11080, 10018}), Kronor("60 000|60 000"));
    EnterCell(*reserves, 10020, "60000");
    EXPECT_EQ(ShownCells(*reserves, {11086, 11026, 15080, 17000}), Kronor("60 000|0|0|2 400"));
    EXPECT_EQ(Errors().filter(u"46:"_s), QStringList());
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
