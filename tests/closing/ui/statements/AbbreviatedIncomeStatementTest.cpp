/*
 * Types an account interval into the dialog, commits it as a user would, and checks the rows it
 * lists and what OK stores in the closing.
 */
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/statements/ForkortadRRDlg.h"

#include <gtest/gtest.h>

TEST(AbbreviatedIncomeStatement, ListsTheRowsThatTheTypedIntervalsMerge)
{
    TestFrame frame;
    CForkortadRRDlg dialog;
    dialog.Create();
    dialog.intervals = QString("3000..3099");
    dialog.OnCtrlCommitted(CForkortadRRDlg::Intervals);
    const QStringList texts = dialog.AffectedTexts();
    // 3000..3099 takes in accounts 3011 and 3041: one line for the row and an indented one for
    // each account. Without showAccounts only the row's line remains.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith("Nettoomsättning (")) << texts[0];
    EXPECT_EQ(texts.mid(1), QStringList({"  3011 Försäljning cyklar och tillbehör, 25 % moms", "  3041 Service och montering, 25 % moms"}));

    dialog.showAccounts = 0;
    dialog.OnCtrlCommitted(CForkortadRRDlg::ShowAccounts);
    EXPECT_EQ(dialog.AffectedTexts().size(), 1);

    // Under K2 the line is always "Bruttoresultat"; only the intervals are stored.
    EXPECT_FALSE(dialog.GetDlgItem(CForkortadRRDlg::Profit)->isEnabled());
    dialog.EndWithOK();
    EXPECT_EQ(frame.GetBooks().closing.standardGroups.front().intervals, "3000..3099");
}
