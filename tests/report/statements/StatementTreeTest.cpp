/*
 * Checks how the trees of the balance sheet and the income statement get and round their amounts,
 * and how they follow changes in the chart of accounts, the layout and the number of shares. The
 * fixture builds Statements on a set of test books; a test adds accounts, loads a small outline
 * and then calculates or moves rows. Amounts are read back by row text and joined to one string,
 * so that a failure shows related rows side by side. The closing counts in thousands of kronor,
 * which shows where a test asks for AmountMode::ReportUnit.
 */
#include "closing/model/fixtures/TestBooks.h"
#include "report/statements/RowColumns.h"
#include "report/statements/RowDragging.h"
#include "report/statements/fixtures/TestStatements.h"

#include <gtest/gtest.h>

namespace {

// Starts with a bar because it is appended to a row's definition, whose parts are separated by
// bars.
const QString roundingMarks = "|AVRUNDNINGDIFF 0|AVRUNDNINGDIFF -1";

class StatementTrees : public testing::Test {
protected:
    StatementTrees() { books.closing.amountUnit = AmountUnit::Tkr; }

    // The digit before a text is the row's level; S makes it a sum row, R an ordinary one. The
    // order of the rows counts: without a mark the first of equally rounded posts takes the
    // rounding difference, and the drag test relies on positions.
    void LoadBalanceSheet(const QString& assetMark = {}, const QString& debtMark = {})
    {
        LoadOutline(balanceSheet,
                    {"0 R Tillgångar|TILLGÅNGSIDA", "1 R Kunder|INTERVALL 1510..1519", "1 R Upplupet|INTERVALL 1790" + assetMark,
                     "1 R Kassa|INTERVALL 1910", "1 R Bank|INTERVALL 1930..1940", "1 S Summa tillgångar", "0 R Skulder",
                     "1 R Lån|INTERVALL 2350,2420" + debtMark, "1 R Övrigt|INTERVALL 2890", "1 S Summa skulder"});
    }

    // A row with this text must be loaded in one of the statements, as the pointer is dereferenced
    // at once.
    StatementRow& Row(QStringView text) const { return *statements.FindRowByText(text); }
    // This year's amounts of the rows, joined by blanks.
    QString Amounts(std::initializer_list<QStringView> texts) const
    {
        QStringList amounts;
        for (const QStringView text : texts)
            amounts.append(Row(text).amount.current.ToText(NumberMode::Trimmed));
        return amounts.join(u' ');
    }

    TestBooks books;
    // Declared after books, which it is built on, and before balanceSheet, which refers into it:
    // members are constructed in this order.
    Statements statements{books};
    StatementTree& balanceSheet = statements.balanceSheet;
};

} // namespace

TEST_F(StatementTrees, PlaceRoundingDifferencesByTheMarkedRows)
{
    for (const int number : {1510, 1910, 1930})
        books.AddAccount(number, 1400_kr);
    books.AddAccount(2350, -1600_kr);
    books.AddAccount(2890, -2600_kr);
    // Upplupet, Summa tillgångar, Lån and Summa skulder: the rounded sides are 3 and 5, the exact ones 4,2. Without a chosen row each
    // side takes its difference on the first of its equally rounded posts: Kunder and Lån.
    const struct {
        QString assetMark, debtMark, amounts;
    } cases[] = {
        {"", "", "0 4 1 4"}, {"", roundingMarks, "0 3 0 3"}, {roundingMarks, "", "2 5 2 5"}, {roundingMarks, roundingMarks, "1 4 1 4"}};
    // If one side alone is marked, its row takes the whole gap to the other side. With the debt
    // mark the assets keep their rounded 3 and Lån goes from 2 to 0; with the asset mark Upplupet
    // takes 2 to reach 5. With both marks the sides meet at 4: Upplupet takes 1 and Lån becomes 2
    // - 1 = 1.
    for (const auto& [assetMark, debtMark, amounts] : cases) {
        LoadBalanceSheet(assetMark, debtMark);
        balanceSheet.CalculateAmounts(AmountMode::ReportUnit);
        EXPECT_EQ(Amounts({u"Upplupet", u"Summa tillgångar", u"Lån", u"Summa skulder"}), amounts);
        // It has no account, but must be printed when it takes a difference.
        EXPECT_EQ(Row(u"Upplupet").hidden, assetMark.isEmpty());
    }
    // Left by the last case: the rounded debts 2 + 3 make 5, and -1 brings them to 4.
    EXPECT_EQ(balanceSheet.GetBalanceRoundingTotals().equityAndLiabilities.difference.current.ToInt(), -1);

    // In whole kronor there is no difference to place, so Lån shows its own 1600 although it is
    // still marked.
    balanceSheet.CalculateAmounts(AmountMode::ReportUnit, UnitChoice::Whole);
    EXPECT_EQ(Amounts({u"Tillgångar", u"Lån", u"Summa skulder"}), "4200 1600 4200");
}

TEST_F(StatementTrees, RoundEachHeadingAsAWholeAndMeetTheYearsResult)
{
    // Rounded one by one, three accounts of 1,4 thousand would make 3; the heading's 4200 must
    // give 4.
    for (const int number : {3010, 3020, 3030})
        books.AddAccount(number, -1400_kr, -1400_kr);
    books.AddAccount(5010, 500_kr, 500_kr);
    // 8999 only carries the result over to the balance sheet: whether the books have booked it, and how, changes nothing.
    const struct {
        CNum2 booked, bookedLastYear;
    } bookings[] = {{3700_kr, 3700_kr}, {CNum2::Empty(), CNum2::Empty()}, {1000_kr, CNum2::Empty()}};
    for (const auto& [booked, bookedLastYear] : bookings) {
        books.accounts.DeleteAccount(8999);
        books.AddAccount(8999, booked, bookedLastYear);
        // Comes after the change of accounts, so that the result is not the one worked out in the
        // round before.
        books.accounts.InvalidateResults();
        LoadOutline(statements.incomeStatement,
                    {"0 R RR", "1 R Intäkter|INTERVALL 3000..3999", "1 R Kostnader|INTERVALL 5010" + roundingMarks, "1 S Resultat",
                     "1 R Årets resultat|INTERVALL 8990..8999", "0 S Utan rubrik"});
        // The first element gives the type: auto becomes an initializer_list of QStringView, and
        // the others can be braced texts.
        const auto rows = {QStringView(u"Intäkter"), {u"Kostnader"}, {u"Resultat"}, {u"Årets resultat"}, {u"Utan rubrik"}};

        statements.incomeStatement.CalculateAmounts();
        EXPECT_EQ(Amounts(rows), "4200 -500 3700 3700 #") << booked.ToText();
        statements.incomeStatement.CalculateAmounts(AmountMode::ReportUnit);
        // Sales of 4,2 give 4 and the result of 3,7 gives 4, so the marked cost row must show 0
        // for its -0,5 if the column is to add up.
        EXPECT_EQ(Amounts(rows), "4 0 4 4 #") << booked.ToText();
        EXPECT_EQ(Row(u"Årets resultat").amount.previous.ToInt(), 4) << booked.ToText();
        EXPECT_FALSE(Row(u"Årets resultat").hidden);
    }
}

TEST_F(StatementTrees, FollowTheChartWithARowForEachSideOfAnAccount)
{
    LoadBalanceSheet();
    // Taken before accounts are added and compared after the calculation: the rows of accounts
    // must not use up ids of the layout.
    const int freeId = balanceSheet.GetNextFreeId();
    // A credit balance goes by BASKONTOKR. This year's -300 lands on Lån through 2420, while last
    // year's 80 is a debit balance and stays on Kunder, so the account has a row under both.
    books.AddAccount(1510, -300_kr, 80_kr).BASKONTOKR = 2420;
    // BASKONTO goes before the account's own number: 3010 is counted in Kassa through 1910.
    books.AddAccount(3010, 5_kr).BASKONTO = 1910;
    books.accounts.InvalidateResults();

    statements.CalculateAmounts();
    EXPECT_EQ(Amounts({u"Kunder", u"Lån", u"Kassa"}), "0 300 5");
    EXPECT_EQ(Row(u"Kunder").amount.previous.ToInt(), 80);
    EXPECT_EQ(balanceSheet.GetNextFreeId(), freeId);
    const RowColumns credit = GetRowColumns(balanceSheet, *statements.FindAccountRow(1510, BalanceSide::Credit));
    EXPECT_EQ((QStringList{credit.amount.current, credit.amount.previous, credit.condition}), (QStringList{"300,00", "", "Kredit"}));
    EXPECT_TRUE(Row(u"Kunder").IsInUse(&balanceSheet, UseScope::Selection));
    EXPECT_FALSE(Row(u"Bank").IsInUse(&balanceSheet, UseScope::Selection));

    // Connected after the calculation, so that the list holds the signals of the deletion alone.
    QList<int> changed;
    QObject::connect(&statements, &Statements::LinkedRowChanged, [&](int id) { changed.append(id); });
    books.accounts.DeleteAccount(1510);
    statements.DeleteAccountRows(1510);
    EXPECT_EQ(changed, (QList<int>{Row(u"Kunder").id, Row(u"Lån").id}));
    EXPECT_FALSE(balanceSheet.HasChildren(&Row(u"Lån")));
}

TEST_F(StatementTrees, AddUpHeadingsAnewWithAnExtraRowOfEquity)
{
    LoadOutline(balanceSheet, {"0 R Topp", "1 R Eget kapital", "2 R Aktiekapital|INTERVALL 2081", "2 S Summa eget kapital",
                               "1 R Lån|INTERVALL 2350", "1 S Summa eget kapital och skulder"});
    Row(u"Aktiekapital").amount.current = 50;
    Row(u"Lån").amount.current = 20;
    // This row is not in the tree. Its 3 goes into the two sum rows, 50 + 3 = 53 and 50 + 20 + 3 =
    // 73, while the headings keep 50 and 70.
    StatementRow extra;
    extra.amount.current = 3;
    balanceSheet.RecalculateHeadingTotals(&extra);
    EXPECT_EQ(Amounts({u"Eget kapital", u"Summa eget kapital", u"Topp", u"Summa eget kapital och skulder"}), "50 53 70 73");
}

TEST_F(StatementTrees, LetRowsBeDraggedWithinTheirSide)
{
    books.AddAccount(1935, 10_kr);
    LoadBalanceSheet();
    const auto drop = [&](StatementRow& row, QStringView onto) {
        return DropRow(statements, StatementKind::BalanceSheet, row, &Row(onto));
    };

    // The account's row is looked up again for each drop, so no reference to it is kept across a
    // move.
    EXPECT_FALSE(drop(*statements.FindAccountRow(1935), u"Lån"));
    EXPECT_FALSE(drop(*statements.FindAccountRow(1935), u"Tillgångar"));
    // The move rewrites the intervals of both rows: Bank's 1930..1940 is split around 1935, which
    // is added to Kassa's.
    EXPECT_TRUE(drop(*statements.FindAccountRow(1935), u"Kassa"));
    EXPECT_EQ(Row(u"Kassa").intervals + u' ' + Row(u"Bank").intervals, "1910,1935 1930..1934,1936..1940");
    EXPECT_EQ(balanceSheet.FindParentRow(*statements.FindAccountRow(1935)), &Row(u"Kassa"));

    // A post is refused on another post, but dropped on its heading it becomes the first row below
    // it, at index 1.
    EXPECT_FALSE(drop(Row(u"Bank"), u"Kunder"));
    EXPECT_TRUE(drop(Row(u"Bank"), u"Tillgångar"));
    EXPECT_EQ(balanceSheet.GetAt(1), &Row(u"Bank"));
    EXPECT_TRUE(drop(Row(u"Skulder"), u"Kassa"));
    EXPECT_EQ(balanceSheet.GetFirst(), &Row(u"Skulder"));
    EXPECT_EQ(balanceSheet.GetPrev(balanceSheet.GetLast()), &Row(u"Summa tillgångar"));

    // The same kind of move that Bank just made is refused once the closing is meant for digital
    // submission.
    books.closing.digitalSubmission = true;
    EXPECT_FALSE(drop(Row(u"Kassa"), u"Tillgångar"));
}

TEST_F(StatementTrees, KeepTheNumberOfSharesUpToDate)
{
    books.closing.SetCompanyFieldByName("Antal A-aktier", "1000");
    QString text = "Aktiekapital, xx aktier";
    // The row's text is changed in place, and the returned text is stored before the next call: by
    // then xx is gone and the row reads 1000 aktier.
    books.closing.shareCountText = statements.UpdateShareCapitalText(text);
    EXPECT_EQ(text, "Aktiekapital, 1000 aktier");

    books.closing.SetCompanyFieldByName("Antal B-aktier", "50");
    statements.UpdateShareCapitalText(text);
    EXPECT_EQ(text, "Aktiekapital, 1000 A-aktier, 50 B-aktier");
    text = "Aktiekapital";
    EXPECT_EQ(statements.UpdateShareCapitalText(text), "");
}
