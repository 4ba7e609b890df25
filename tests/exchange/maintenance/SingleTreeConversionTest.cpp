/*
 * Builds a statement in the old form, with balance sheet and income statement in one tree, and
 * checks how the conversion divides it in two. Rows are appended from top to bottom, with the
 * level giving the nesting. References to them are kept across the conversion, so the checks also
 * rely on the row objects being moved and not replaced. Messages for the user gather in the work
 * object.
 */
#include "exchange/maintenance/SingleTreeConversion.h"

#include "closing/store/fixtures/ExampleClosing.h"
#include "report/statements/IntervalText.h"

#include <gtest/gtest.h>

namespace {

// The tree takes ownership of the row and the returned reference points into it, so it is valid
// only while the row lives.
StatementRow& Add(StatementTree& tree, int level, const QString& text, NodeKind kind, const QString& code = {},
                  BalanceSide side = BalanceSide::Any)
{
    auto row = std::make_unique<StatementRow>(level, text, kind, tree.GetNextFreeId());
    row->intervals = code;
    row->balanceCondition = side;
    return *static_cast<StatementRow*>(tree.AddTail(std::move(row)));
}

} // namespace

TEST(SingleTreeConversion, SplitsTheOldTreeAndTakesTheIntervalsOfTheStandardHeadings)
{
    ExampleClosing data;
    for (const int account : {1930, 2440, 3011})
        ASSERT_TRUE(data.books.accounts.FindAccount(account)) << account;
    StatementTree& balanceSheet = data.statements.balanceSheet;
    StatementTree& incomeStatement = data.statements.incomeStatement;
    // Emptying both trees makes the rows added below the whole input; whatever ends up in
    // incomeStatement must come from balanceSheet.
    balanceSheet.DeleteAll();
    incomeStatement.DeleteAll();
    Add(balanceSheet, 0, "Balansräkning", NodeKind::Root);
    // The leading space here and the small letter in "c-" below must not matter: assets still ends
    // on the asset side and debts does not.
    StatementRow& assets = Add(balanceSheet, 1, "Tillgångar", NodeKind::Folder, " A+");
    StatementRow& bank = Add(balanceSheet, 2, "Kassa och bank", NodeKind::Folder, "A+");
    Add(balanceSheet, 3, "1930 Bank", NodeKind::Document);
    // No check above requires account 1799, unlike the other three. Its debit condition and the
    // folder above it both return in the expected message.
    Add(balanceSheet, 3, "1799 Okänt", NodeKind::Document, {}, BalanceSide::Debit);
    Add(balanceSheet, 1, {}, NodeKind::Line);
    StatementRow& debts = Add(balanceSheet, 1, "Skulder", NodeKind::Folder, "c-");
    StatementRow& suppliers = Add(balanceSheet, 2, "Leverantörsskulder", NodeKind::Folder, "C-");
    Add(balanceSheet, 3, "2440 Leverantörsskulder", NodeKind::Document);
    // This second level 0 heading is where the split falls; in the new tree the first row reads
    // "RESULTAT".
    Add(balanceSheet, 0, "RESULTATRÄKNING", NodeKind::Root);
    StatementRow& income = Add(balanceSheet, 1, "Rörelsens intäkter", NodeKind::Folder);
    StatementRow& sales = Add(balanceSheet, 2, "Nettoomsättning", NodeKind::Folder);
    Add(balanceSheet, 3, "3011 Försäljning", NodeKind::Document);
    Add(balanceSheet, 0, {}, NodeKind::End);

    CMallLista work(data);
    ConvertSingleTreeStatements(balanceSheet, incomeStatement, work);

    EXPECT_EQ(incomeStatement.GetFirst()->text, "RESULTAT");
    EXPECT_EQ(incomeStatement.GetLast()->kind, NodeKind::End);
    EXPECT_EQ(balanceSheet.GetLast()->kind, NodeKind::End);
    EXPECT_EQ(balanceSheet.GetFirst(), &assets) << "the old top heading is gone";
    EXPECT_EQ(assets.kind, NodeKind::Root);
    // With the old top heading gone, rows under it rise one level: assets from 1 to 0, bank from 2
    // to 1.
    EXPECT_EQ(assets.level, 0);
    EXPECT_EQ(bank.level, 1);
    EXPECT_TRUE(assets.assetSide);
    EXPECT_FALSE(debts.assetSide);
    EXPECT_TRUE(std::ranges::none_of(balanceSheet.Nodes(), [](const StatementRow& row) { return row.kind == NodeKind::Line; }));
    EXPECT_TRUE(IsAccountInIntervalText(bank.intervals, 1930)) << bank.intervals.toStdString();
    EXPECT_TRUE(IsAccountInIntervalText(suppliers.intervals, 2440)) << suppliers.intervals.toStdString();
    EXPECT_TRUE(IsAccountInIntervalText(sales.intervals, 3011)) << sales.intervals.toStdString();
    // income holds another folder and becomes a subheading, while sales holds an account row and
    // does not.
    EXPECT_TRUE(income.style.subHeading);
    EXPECT_FALSE(sales.style.subHeading);
    EXPECT_EQ(work.messages, QStringList{"'1799 Okänt' var placerad under 'Kassa och bank' vid debetsaldo."});
}
