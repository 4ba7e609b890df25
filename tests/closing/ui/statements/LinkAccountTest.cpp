/*
 * Drives the two dialogs that pick a statement row for an account, and the template page that
 * carries out the link. For an existing account the dialog yields a row id in chosenRowId, which
 * the test hands to LinkAccountToRow on the page. For a new base account the dialog writes the
 * number into the chosen heading's interval text itself on OK. The checks read the same statement
 * trees that the page and the dialogs work on, mostly through row ids.
 */
#include "Util/PUtil/controls/PCombo.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/BrRrTreeList.h"
#include "closing/ui/statements/KontoKopplaRadDlg.h"
#include "closing/ui/statements/MallDialogView.h"
#include "report/statements/IntervalText.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <QListWidget>

namespace {

struct LinkFrame : TestFrame {
    LinkFrame() { RegisterStatementPages(*this); }
};

// Gives the first account row in tree order, as a reference to the tree's own row, so a test can
// pass it on to be changed.
StatementRow& FirstAccountRow(const StatementTree& tree)
{
    for (StatementRow& row : tree.Nodes())
        if (row.IsAccountRow())
            return row;
    // The ASSERT macros of GoogleTest need a void function, so this helper throws instead; the
    // framework reports the exception as a failure of the calling test.
    throw std::runtime_error("no account row");
}

} // namespace

TEST(LinkAccount, MovesTheBaseAccountToTheChosenRow)
{
    LinkFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    StatementRow& account = FirstAccountRow(tree);
    const int number = account.GetAccountNumber();
    // Interval texts hold base accounts while rows carry the account's own number, so both are
    // kept: base to search the intervals, number to find the row again.
    const int base = frame.GetBooks().accounts.GetBaseAccount(number);
    StatementRow* old = tree.FindParentRow(account);
    ASSERT_TRUE(old);

    CKontoKopplaRadDlg dialog(tree, base);
    dialog.Create();
    dialog.EndWithOK();
    EXPECT_EQ(dialog.chosenRowId, old->id); // the row that holds it is chosen at first
    dialog.ChooseRow(tree.GetFirst()->id);
    EXPECT_FALSE(dialog.GetDlgItem(IdEndWithOk)->isEnabled()); // a top heading takes no accounts

    // Another heading on the same side that takes accounts.
    StatementRow* target = nullptr;
    // An interval text shows that the heading already takes accounts. Equal IsMarkedInPath values
    // put both rows on the same side of the balance sheet.
    for (StatementRow& row : tree.Nodes())
        if (row.kind == NodeKind::Folder && &row != old && !row.intervals.isEmpty() && !tree.HasSubheading(row) &&
            tree.IsMarkedInPath(row) == tree.IsMarkedInPath(*old)) {
            target = &row;
            break;
        }
    ASSERT_TRUE(target);
    // One row is checked at a time.
    dialog.ChooseRow(target->id);
    // Three rows have been chosen by now: the old one at the start, the top heading and the
    // target. A mark left behind would make the count 2 or more.
    int checked = 0;
    for (int index = 0; index < dialog.RowList().count(); ++index)
        checked += dialog.RowList().item(index)->checkState() == Qt::Checked;
    EXPECT_EQ(checked, 1);
    dialog.EndWithOK();
    EXPECT_EQ(dialog.chosenRowId, target->id);
    // The ids are read before the link; everything after it is looked up by id or number, so the
    // checks hold even if the link replaces row objects.
    const int oldId = old->id, targetId = target->id;
    ASSERT_TRUE(page.LinkAccountToRow(account, targetId));
    EXPECT_TRUE(IsAccountInIntervalText(tree.FindRowById(targetId)->intervals, base));
    EXPECT_FALSE(IsAccountInIntervalText(tree.FindRowById(oldId)->intervals, base));
    const StatementRow* moved = frame.Data().statements.FindAccountRow(number);
    ASSERT_TRUE(moved);
    EXPECT_EQ(tree.FindParentRow(*moved), tree.FindRowById(targetId));
    ASSERT_TRUE(page.GetList().GetCurrentRow());
    EXPECT_EQ(page.GetList().GetCurrentRow()->GetAccountNumber(), number);
    // A single undo must bring the base account back to the old heading.
    page.OnUndo();
    EXPECT_TRUE(IsAccountInIntervalText(tree.FindRowById(oldId)->intervals, base));
}

TEST(LinkAccount, PlacesABaseAccountUnderAChosenHeading)
{
    LinkFrame frame;
    StatementTree& tree = frame.Data().statements.incomeStatement;
    CPlaceraBasKontoDlg dialog(tree, "3999");
    dialog.Create();
    // OK without a chosen heading only brings up the request below, and the dialog can still be
    // completed afterwards.
    dialog.EndWithOK();
    EXPECT_EQ(User().LastText(), "Ange var baskonto '3999' ska ligga i Resultaträkningen");

    StatementRow* heading = nullptr;
    // The heading must already have an interval, since the last check expects the number behind a
    // comma: "3000..3099" would become "3000..3099, 3999".
    for (StatementRow& row : tree.Nodes())
        if (row.kind == NodeKind::Folder && !row.intervals.isEmpty()) {
            heading = &row;
            break;
        }
    ASSERT_TRUE(heading);
    const QString before = heading->intervals;
    dialog.Headings().SelectByCode(heading->id);
    dialog.EndWithOK();
    EXPECT_EQ(heading->intervals, before + ", 3999");
}

// A sum takes no accounts: an account linked to one would stand under no row and drop out of the statement.
TEST(LinkAccount, OffersTheSumsButLinksOnlyToAHeading)
{
    LinkFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::IncomeTemplate);
    StatementTree& tree = page.GetTree();
    StatementRow& account = FirstAccountRow(tree);
    const int number = account.GetAccountNumber();
    const int base = frame.GetBooks().accounts.GetBaseAccount(number);
    const int oldId = tree.FindParentRow(account)->id;
    const StatementRow* sum = nullptr;
    // Searches downwards from the account's row and stops at the first sum with a text.
    for (int index = tree.IndexOf(&account); index < tree.GetCount() && !sum; ++index)
        if (tree.GetAt(index)->IsSumRow() && !tree.GetAt(index)->text.isEmpty())
            sum = tree.GetAt(index);
    ASSERT_TRUE(sum);
    const int sumId = sum->id;

    CKontoKopplaRadDlg dialog(tree, base);
    dialog.Create();
    dialog.ChooseRow(sumId);
    EXPECT_FALSE(dialog.GetDlgItem(IdEndWithOk)->isEnabled());

    // The page is called directly, past the greyed OK button, so it has to refuse a sum by itself
    // and leave both rows as they were.
    EXPECT_FALSE(page.LinkAccountToRow(account, sumId));
    const StatementRow* row = frame.Data().statements.FindAccountRow(number);
    ASSERT_TRUE(row);
    EXPECT_EQ(tree.FindParentRow(*row)->id, oldId);
    EXPECT_TRUE(tree.FindRowById(sumId)->intervals.isEmpty());
}

// F1 in the choice of a row for an account, from an account row's "Koppla rad ...", opens the templates' topic, and in the choice of a
// heading for a new base account, which the account's dialog asks, the accounts' topic; each names the dialog's fields and buttons.
TEST(LinkAccount, BothChoicesHaveTheTopicsOfTheirPages)
{
    LinkFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    CKontoKopplaRadDlg row(tree, frame.GetBooks().accounts.GetBaseAccount(FirstAccountRow(tree).GetAccountNumber()));
    CPlaceraBasKontoDlg heading(tree, "1510");
    // The dialogs are of different classes, so the table holds them as pointers to their common
    // base; both objects outlive the loop.
    const std::pair<CPDialog*, const char*> cases[] = {{&row, "mallar.md"}, {&heading, "kontoplan.md"}};
    for (const auto& [dialog, topic] : cases) {
        dialog->Create();
        dialog->show();
        const HelpShown help = AskForHelp(*dialog);
        EXPECT_EQ(help.topic, QString(topic)) << dialog->GetTemplateId();
        // An empty list means that the topic leaves out none of the dialog's controls; the
        // template id tells which of the two dialogs failed.
        EXPECT_EQ(help.unnamed, QStringList()) << dialog->GetTemplateId();
        dialog->hide();
    }
}
