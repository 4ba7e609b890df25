/*
 * Drives the appendix list, the dialog that creates and changes appendices, and the appendix
 * windows as a user would, on a sample closing opened in a frame. Appendices come either through
 * the dialog or straight from the tree; in the latter case the list's rows are rebuilt before the
 * new node is selected. Answers to questions are queued with User().Answer before the step that
 * asks, and the message shown is read afterwards with LastText. Modal dialogs and menus block
 * their caller, so a timer started beforehand operates them. Two tests, of a title's words and of
 * the message dialog, need no frame.
 */
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/print/pdf/OfficeApp.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/SafeFile.h"
#include "app/base/FrameHooks.h"
#include "app/base/fixtures/HelpShown.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/Check.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/ui/AppendixListView.h"
#include "blocks/ui/BilagaSkapa.h"
#include "blocks/ui/BilageView.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkVerdeHelpDlg.h"
#include "blocks/ui/DocumentAppendices.h"
#include "blocks/ui/MessageDlg.h"
#include "blocks/ui/fixtures/AppendixListFixture.h"
#include "blocks/ui/fixtures/ShownBlock.h"
#include "closing/model/AccountNumbers.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The dialog must have been created and the id must be that of a list in it, since the result is
// used without a test for null.
QListWidget& ListOf(CBilagaSkapa& dialog, int id)
{
    return *dialog.GetItem<QListWidget>(id);
}

// Matches on a part of the text, because entries of lower levels begin with an indent, and takes
// the first match. The check raises the list's change signal, from which the dialog fills in its
// heading. A failed assertion leaves only this helper, and the test goes on.
void CheckRow(QListWidget& list, QStringView text)
{
    const QList<QListWidgetItem*> found = list.findItems(text.toString(), Qt::MatchContains);
    ASSERT_FALSE(found.isEmpty()) << text.toString().toStdString();
    found.front()->setCheckState(Qt::Checked);
}

// Statement rows are found by the row id kept in Qt::UserRole, not by their text, which is made up
// from names of the template. A missing id fails the test instead of leaving the list silently
// unchecked.
void CheckRowId(QListWidget& list, int rowId)
{
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(Qt::UserRole).toInt() == rowId)
            return list.item(row)->setCheckState(Qt::Checked);
    ADD_FAILURE() << "no row " << rowId;
}

QStringList Texts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts.append(list.item(row)->text());
    return texts;
}

// Each test gets a new frame with the list already open. The helpers call the dialog directly
// instead of through the page's command, so they also do the renumbering and refreshing that the
// tests rely on afterwards.
class AppendixListPage : public testing::Test {
protected:
    AppendixListPage() : list(frame.OpenList()), tree(frame.Data().appendixTree) {}

    // Runs the creation dialog as the user would fill it in, and ends it with OK.
    CBilageNodeInfo* Create(const std::function<void(CBilagaSkapa&)>& fill)
    {
        // With no node and the first flag true the dialog creates; the tests that change an
        // appendix pass its node and false. A new sub-appendix goes under the row selected in the
        // list, so the selection must be made before this.
        CBilagaSkapa dialog(list.GetTreeList(), nullptr, true, false);
        dialog.Create();
        fill(dialog);
        dialog.EndWithOK();
        // Renumbering comes before the refresh, so that the rows are drawn with the new numbers.
        // Both are done after a refusal too, which lets a test see that a refused dialog left
        // nothing behind.
        tree.RenumberAppendices();
        list.GetTreeList().RefreshKeepSelection();
        // A refused OK leaves the result other than IdOk, so the caller gets null. When several
        // levels were created at once, the node is that of the lowest one.
        return dialog.result() == IdOk ? dialog.resultNode : nullptr;
    }
    CBilageNodeInfo* CreateFromList(CBilageNodeInfo& parent, QStringView entry)
    {
        list.SelectNode(parent);
        return Create([&](CBilagaSkapa& dialog) { CheckRow(ListOf(dialog, CBilagaSkapa::StandardEntries), entry); });
    }
    int RowOf(const CBilageNodeInfo& node) const { return list.GetTreeList().RowOfNode(&node); }

    // The frame must stay the first member: members are initialised in the order of their
    // declaration, and both references below are taken from it.
    AppendixListFrame frame;
    CVallKorBilDlg& list;
    CBilageTreeNodePtrList& tree;
};

// Follows one appendix through its whole life: chosen in the dialog, filled in by keyboard, marked
// ready in the list, saved, and read back from the reopened closing.
TEST_F(AppendixListPage, CreatesAStandardAppendixForAStatementRowAndShowsItWithItsReadyMark)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    list.SelectNode(receivables);
    CBilagaSkapa dialog(list.GetTreeList(), nullptr, true, false);
    dialog.Create();
    // The entries whose accounts the statement row takes, and not the cash.
    EXPECT_EQ(Texts(ListOf(dialog, CBilagaSkapa::StandardEntries)),
              (QStringList{"Fordringar spec", "\u00a0  Fordringar per kund", "Sammanställning"}));
    // OK stays disabled until an entry is checked, and the check also proposes the entry's name as
    // the heading.
    EXPECT_FALSE(dialog.GetDlgItem(IdEndWithOk)->isEnabled());
    CheckRow(ListOf(dialog, CBilagaSkapa::StandardEntries), u"Fordringar spec");
    EXPECT_EQ(dialog.GetItemText(CBilagaSkapa::Heading), "Fordringar spec");
    EXPECT_TRUE(dialog.GetDlgItem(IdEndWithOk)->isEnabled());
    dialog.EndWithOK();
    ASSERT_EQ(dialog.result(), IdOk);
    CBilageNodeInfo* created = dialog.resultNode;
    ASSERT_TRUE(created && created->GetBlock());
    EXPECT_EQ(tree.GetParent(created), &receivables);
    EXPECT_EQ(created->GetBlock()->GetKind(), SampleList::blockKind);

    // Filled in by keyboard in its window.
    ASSERT_TRUE(OpenAppendixNode(*created));
    auto* view = dynamic_cast<CBlkView*>(frame.GetActiveChildView());
    ASSERT_TRUE(view);
    // Typing goes on from cell to cell, so the four texts fill two rows, a text and an amount
    // each. The total is then 1 200 + 34,50 = 1 234,50.
    view->GetDocument().GoToCell(SampleList::Texts);
    for (const char* text : {"Hyra", "1200", "El", "34,50"})
        TypeIntoCell(*view, QString::fromUtf8(text));
    auto& form = static_cast<SampleList&>(*created->GetBlock());
    EXPECT_EQ(form.Cell(SampleList::Total).GetDisplayText(), u"1\u00a0234,50");

    // Back in the list it has its number, and the ready mark changes its status.
    ASSERT_TRUE(view->commands.Run(Cmd::ToggleList));
    EXPECT_EQ(frame.GetActiveChildView(), frame.pages.GetView(PageView::Appendices));
    tree.RenumberAppendices();
    list.GetTreeList().RefreshKeepSelection();
    list.SelectNode(*created);
    const int row = RowOf(*created);
    EXPECT_EQ(list.GetTreeList().GetCellText(row, 0), "Fordringar spec");
    EXPECT_EQ(list.GetTreeList().GetCellText(row, 3), receivables.GetBlock()->GetAppendixNumberText() + ".1");
    // The icon is noted before the mark, because the test asks only that it changes, not which one
    // it becomes.
    const int before = created->GetIcon(IconUse::Screen);
    ASSERT_TRUE(list.commands.Run(Cmd::MarkReady));
    EXPECT_TRUE(form.IsReady());
    EXPECT_NE(created->GetIcon(IconUse::Screen), before) << "the ready mark";
    // The main appendix shows its own block total in column 1, written with the same grouping and
    // separators as here.
    EXPECT_EQ(list.GetTreeList().GetCellText(RowOf(receivables), 1),
              receivables.GetBlock()->GetBlockTotal().ToText(NumberMode::Grouped, usualSeparator, usualSeparator));

    // The values survive saving and opening again.
    ASSERT_TRUE(frame.CloseChildWindowsExcept(frame.pages.GetView(PageView::Appendices)));
    ASSERT_TRUE(frame.Data().books.closing.IsModified());
    ASSERT_TRUE(frame.SaveOpenClosing());
    // Reopening loads the closing anew. The block is therefore looked up again through
    // frame.Data(), and the nodes and the form from before are not used any more.
    ASSERT_TRUE(frame.example.Reopen().IsOpened());
    const CBlkData2* reread = frame.Data().blocks.GetBlock(SampleList::blockKind);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->GetName(), "Fordringar spec");
    EXPECT_TRUE(reread->IsReady());
    EXPECT_EQ(ShownCells(*reread, {SampleList::Texts, SampleList::Amounts, SampleList::Texts + 1}), u"Hyra|1\u00a0200,00|El");
}

// "Hjälp" in "Skapa ny bilaga" opens the appendices' topic, which names the dialog's choices.
TEST_F(AppendixListPage, HelpOnANewAppendixIsTheAppendicesTopic)
{
    list.SelectNode(frame.MainOf(AppendixListFrame::receivablesRow));
    CBilagaSkapa dialog(list.GetTreeList(), nullptr, true, false);
    dialog.Create();
    dialog.show();
    const HelpShown help = AskForHelp(dialog);
    EXPECT_EQ(help.topic, QString("bilagor.md"));
    // An empty list here means that the topic leaves out none of the dialog's choices.
    EXPECT_EQ(help.unnamed, QStringList());
}

// Making a row current is enough to show its code; it need not be checked. The code must find room
// in the dialog without a scroll bar and without taking height from the list.
TEST_F(AppendixListPage, ShowsTheCodeOfTheChosenEntryWithoutMakingTheDialogScroll)
{
    list.SelectNode(frame.MainOf(AppendixListFrame::receivablesRow));
    CBilagaSkapa dialog(list.GetTreeList(), nullptr, true, false);
    dialog.Create();
    dialog.show();
    // The layout is settled only when the pending events have run. The size measured before that
    // would not be the one that the list has on screen.
    QCoreApplication::processEvents();
    const QScrollArea& content = *dialog.findChild<QScrollArea*>();
    const QSize listSize = ListOf(dialog, CBilagaSkapa::StandardEntries).size();
    ListOf(dialog, CBilagaSkapa::StandardEntries).setCurrentRow(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.GetItemText(CBilagaSkapa::Code), "Intern bilagekod 101");
    EXPECT_TRUE(dialog.GetDlgItem(CBilagaSkapa::Code)->isVisible());
    EXPECT_FALSE(content.verticalScrollBar()->isVisible());
    EXPECT_EQ(ListOf(dialog, CBilagaSkapa::StandardEntries).size(), listSize);
}

// By the keyboard alone: Space checks the entry in the list and Enter there makes the appendix, as OK does; before a check it makes
// nothing.
TEST_F(AppendixListPage, EnterInTheListOfEntriesMakesTheCheckedAppendix)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    list.SelectNode(receivables);
    CBilagaSkapa dialog(list.GetTreeList(), nullptr, true, false);
    dialog.Create();
    dialog.show();
    QListWidget& entries = ListOf(dialog, CBilagaSkapa::StandardEntries);
    entries.setFocus();
    entries.setCurrentRow(0);
    // Return with nothing checked must neither close the dialog nor give it a result, so it is
    // still visible with result 0.
    QTest::keyClick(&entries, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    // Space checks the current entry, and the same key as before now ends the dialog with OK.
    QTest::keyClick(&entries, Qt::Key_Space);
    ASSERT_EQ(entries.item(0)->checkState(), Qt::Checked);
    QTest::keyClick(&entries, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), IdOk);
    ASSERT_TRUE(dialog.resultNode);
    EXPECT_EQ(dialog.resultNode->text, "Fordringar spec");
    EXPECT_EQ(tree.GetParent(dialog.resultNode), &receivables);
}

// The shipped list indents an entry by its level, as "Kassainventering" under "Likvida medel": a typed letter finds it all the same, the
// same letter typed again goes on to the next entry with it, and letters typed in a run find the entry that begins with them.
TEST_F(AppendixListPage, LettersTypedInTheStandardListFindIndentedEntries)
{
    // A list of the user's own in the template folder would be another list than the shipped one
    // that this test is about, so it is removed before the dialog is created.
    QFile::remove(QDir(UserTemplateFolder()).filePath("bilagor.mal"));
    list.SelectNode(frame.MainOf(AppendixListFrame::cashRow));
    CBilagaSkapa dialog(list.GetTreeList(), nullptr, true, false);
    dialog.Create();
    dialog.show();
    QListWidget& entries = ListOf(dialog, CBilagaSkapa::StandardEntries);
    // The end of the text is compared, since the indent stands at its beginning. Words that fit no
    // entry, or more than one, give null, which the assertion below catches.
    const auto entry = [&entries](const QString& words) {
        const QList<QListWidgetItem*> found = entries.findItems(words, Qt::MatchEndsWith);
        return found.size() == 1 ? found.front() : nullptr;
    };
    QListWidgetItem* const cash = entry("Likvida medel");
    QListWidgetItem* const counted = entry("Kassainventering");
    QListWidgetItem* const checking = entry("Avstämning checkräkningskonto");
    QListWidgetItem* const bank = entry("Avstämning bankkonto");
    ASSERT_TRUE(cash && counted && checking && bank);
    ASSERT_NE(counted->text(), "Kassainventering") << "the entry is indented";
    // The order bank, cash, checking is what gives the two searches their meaning: from cash the
    // next entry with an a is checking, and the one after that is found only by going round to the
    // top.
    ASSERT_LT(entries.row(bank), entries.row(cash));
    ASSERT_LT(entries.row(cash), entries.row(checking));
    entries.setFocus();
    entries.setCurrentItem(cash);
    QTest::keyClick(&entries, 'a');
    EXPECT_EQ(entries.currentItem(), checking);
    QTest::keyClick(&entries, 'a');
    EXPECT_EQ(entries.currentItem(), bank) << "from the last entry with an a round to the first";
    // Letters typed within Qt's input interval are joined to one search text. Without the wait
    // "kas" would be added to the letters typed before and find nothing; the 50 ms are a margin.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(&entries, "kas");
    EXPECT_EQ(entries.currentItem(), counted);
}

TEST_F(AppendixListPage, NestsSubAppendicesByTheLevelsOfTheirEntriesAndRefusesWhereNothingIsChecked)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    // An OK without a checked entry gives no node, so the negation is true.
    EXPECT_FALSE(Create([](CBilagaSkapa&) {})) << "no entry is checked";
    list.SelectNode(receivables);
    // Checking "Fordringar per kund" also checks "Fordringar spec" above it, so one OK makes two
    // appendices, the second under the first. The node returned is the lower one, and its parent
    // is the one that hangs under the statement row.
    CBilageNodeInfo* child = Create([](CBilagaSkapa& dialog) {
        // Checking an entry of level 4 checks the one of level 3 above it.
        CheckRow(ListOf(dialog, CBilagaSkapa::StandardEntries), u"Fordringar per kund");
        EXPECT_EQ(ListOf(dialog, CBilagaSkapa::StandardEntries).item(0)->checkState(), Qt::Checked);
    });
    ASSERT_TRUE(child);
    EXPECT_EQ(child->text, "Fordringar per kund");
    CBilageNodeInfo* parent = tree.GetParent(child);
    EXPECT_EQ(parent->text, "Fordringar spec");
    EXPECT_EQ(tree.GetParent(parent), &receivables);
}

// Changes the receivables' main appendix so that it also takes the cash row, which has a main
// appendix already. The row moves only after a Ja, and a main appendix that loses its last row
// goes away.
TEST_F(AppendixListPage, MergesStatementRowsIntoOneMainAppendixAfterAsking)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    CBilageNodeInfo* cash = &frame.MainOf(AppendixListFrame::cashRow);
    // The name is copied now, because the node is gone after the merge and may not be read then.
    const QString cashName = cash->text;
    const auto merge = [&](QStringView answer) {
        // Each call opens a new dialog, so the row has to be checked anew after the Nej. A main
        // appendix cannot be turned into a sub-appendix, hence the disabled choice.
        CBilagaSkapa dialog(list.GetTreeList(), &receivables, false, false);
        dialog.Create();
        EXPECT_FALSE(dialog.GetDlgItem(CBilagaSkapa::SubAppendix)->isEnabled());
        CheckRowId(ListOf(dialog, CBilagaSkapa::BalanceRows), AppendixListFrame::cashRow);
        // The answer must be queued before OK, since the question is asked while EndWithOK runs.
        User().Answer(answer);
        dialog.EndWithOK();
        return dialog.result() == IdOk;
    };
    EXPECT_FALSE(merge(u"Nej"));
    // The row has the name of the group above it, which it is named after.
    EXPECT_EQ(User().LastText(), "Balansräkningsrad '" + cashName + " (" + cashName +
                                     ")' fanns redan på en annan huvudbilaga.\n\nSka raden flyttas till denna huvudbilaga?");
    // After Nej the row still belongs to its old main appendix.
    EXPECT_EQ(tree.FindAppendixNodeForTemplateLine(AppendixListFrame::cashRow), cash);

    EXPECT_TRUE(merge(u"Ja"));
    EXPECT_TRUE(receivables.HasRowId(AppendixListFrame::receivablesRow));
    EXPECT_TRUE(receivables.HasRowId(AppendixListFrame::cashRow));
    EXPECT_EQ(tree.FindAppendixNodeForTemplateLine(AppendixListFrame::cashRow), &receivables);
    for (const CBilageNodeInfo& node : tree.Nodes())
        EXPECT_NE(node.text, cashName) << "the main appendix left without rows is gone";
}

// The same question as when merging, but here the row goes to a main appendix that does not exist
// yet. On Nej none may be made, so the tree keeps its count.
TEST_F(AppendixListPage, AsksBeforeANewMainAppendixTakesARowThatAnotherHolds)
{
    const int count = tree.GetCount();
    const CBilageNodeInfo* cash = &frame.MainOf(AppendixListFrame::cashRow);
    const auto createCash = [&](QStringView answer) {
        User().Answer(answer);
        return Create([&](CBilagaSkapa& dialog) {
            // The choice is set from code, so the handler for a committed control is called as
            // well. Only as a balance sheet main appendix does the dialog work with the list of
            // statement rows.
            dialog.GetItem<CPRadio>(CBilagaSkapa::BalanceMain)->Select(CBilagaSkapa::BalanceMain);
            dialog.OnCtrlCommitted(CBilagaSkapa::BalanceMain);
            CheckRowId(ListOf(dialog, CBilagaSkapa::BalanceRows), AppendixListFrame::cashRow);
        });
    };
    EXPECT_FALSE(createCash(u"Nej"));
    EXPECT_EQ(tree.GetCount(), count);
    EXPECT_EQ(tree.FindAppendixNodeForTemplateLine(AppendixListFrame::cashRow), cash);

    CBilageNodeInfo* created = createCash(u"Ja");
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsMainAppendix());
    // Made by the user, it is in use before any of its rows holds an account, as one of a statement template is not.
    const auto* main = dynamic_cast<const IMainAppendix*>(created->GetBlock());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->IsCreatedByUser());
    EXPECT_EQ(tree.FindAppendixNodeForTemplateLine(AppendixListFrame::cashRow), created);
    // A main appendix hangs directly under the tree's first node, not under the row that happened
    // to be selected.
    EXPECT_EQ(tree.GetParent(created), tree.GetFirst());
}

TEST_F(AppendixListPage, MovesAndDeletesAppendices)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    CBilageNodeInfo* first = CreateFromList(receivables, u"Fordringar spec");
    CBilageNodeInfo* second = CreateFromList(receivables, u"Sammanställning");
    ASSERT_TRUE(first && second);
    // Both appendices must have a row of their own for their order to be compared.
    list.GetTreeList().ExpandAll();
    EXPECT_LT(RowOf(*first), RowOf(*second));
    // Numbers follow the order in the list and do not belong to the appendix. The second one takes
    // over this number when it moves up, and the first one gets it back when the second is
    // deleted.
    const QString firstNumber = first->GetBlock()->GetAppendixNumberText();

    list.SelectNode(*second);
    ASSERT_TRUE(list.commands.Run(CVallKorBilDlg::MoveUp));
    EXPECT_LT(RowOf(*second), RowOf(*first));
    EXPECT_EQ(second->GetBlock()->GetAppendixNumberText(), firstNumber);

    list.SelectNode(*second);
    // The number of blocks shows whether the form itself went away and not just its row. After Nej
    // the count, the row and the tree's link from block to node must all be as before.
    const int blocks = int(frame.Data().blocks.AllBlocks().size());
    User().Answer(u"Nej");
    ASSERT_TRUE(list.commands.Run(Cmd::Delete));
    EXPECT_EQ(User().LastText(), "Ska 'Sammanställning' tas bort?");
    EXPECT_GE(RowOf(*second), 0) << "kept on Nej";
    EXPECT_EQ(int(frame.Data().blocks.AllBlocks().size()), blocks);
    EXPECT_EQ(tree.FindNode(*second->GetBlock()), second);
    User().Answer(u"Ja");
    // From here the second node is deleted and may not be used; what is left to check is read from
    // the first.
    ASSERT_TRUE(list.commands.Run(Cmd::Delete));
    EXPECT_EQ(int(frame.Data().blocks.AllBlocks().size()), blocks - 1);
    EXPECT_EQ(first->GetBlock()->GetAppendixNumberText(), firstNumber);
}

// "Ändra bilaga" on a sub-appendix takes a new heading with OK: its form stays, so no entry of the standard list needs to be checked.
TEST_F(AppendixListPage, ChangesTheHeadingOfASubAppendix)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    CBilageNodeInfo* created = CreateFromList(receivables, u"Fordringar spec");
    ASSERT_TRUE(created);
    CBilagaSkapa dialog(list.GetTreeList(), created, false, false);
    dialog.Create();
    EXPECT_EQ(dialog.GetItemText(CBilagaSkapa::Heading), "Fordringar spec");
    EXPECT_TRUE(dialog.GetDlgItem(IdEndWithOk)->isEnabled());
    dialog.SetItemText(CBilagaSkapa::Heading, u"Kundfordringar per kund");
    dialog.EndWithOK();
    ASSERT_EQ(dialog.result(), IdOk);
    // The node's text can hold more fields after a tab, so only the first one is compared with the
    // heading.
    EXPECT_EQ(created->text.section(u'\t', 0, 0), "Kundfordringar per kund");
    EXPECT_EQ(tree.GetParent(created), &receivables);
    EXPECT_EQ(created->GetBlock()->GetKind(), SampleList::blockKind);
}

// The numbering hands a reserved number to no other appendix, so a second appendix may not reserve it too, nor several made at once.
// "Ändra bilaga" that would hang an appendix under its own sub-appendix is refused before anything changes: left without OK after the
// refusal, the appendix keeps its heading and its place.
TEST_F(AppendixListPage, AChangeRefusedForItsParentLeavesTheAppendixAsItWas)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    CBilageNodeInfo* spec = CreateFromList(receivables, u"Fordringar spec");
    ASSERT_TRUE(spec);
    CBilageNodeInfo* perCustomer = CreateFromList(*spec, u"Fordringar per kund");
    ASSERT_TRUE(perCustomer);
    ASSERT_EQ(tree.GetParent(perCustomer), spec);
    // Each way of leaving the dialog is tried, since each of them could save the changed heading
    // by mistake.
    for (const LeaveWay way : leaveWays) {
        // Both choices make a ring: an appendix under itself, and an appendix under its own child.
        for (CBilageNodeInfo* under : {spec, perCustomer}) {
            CBilagaSkapa dialog(list.GetTreeList(), spec, false, false);
            dialog.show();
            dialog.SetItemText(CBilagaSkapa::Heading, u"Kundfordringar");
            // The combo's codes are the nodes' positions in the tree. A negative answer means that
            // the parent was not in the combo, and the refusal below would then not be the one
            // meant.
            ASSERT_GE(dialog.GetItem<CPCombo>(CBilagaSkapa::Parent)->SelectByCode(tree.IndexOf(under)), 0);
            dialog.EndWithOK();
            EXPECT_EQ(User().LastText(), "Kan inte flytta rad så att den kopplas till sig själv.") << NameOf(way);
            // The refusal keeps the dialog open with the user's entries, so it still has to be
            // left without OK.
            ASSERT_TRUE(dialog.isVisible()) << NameOf(way);
            LeaveWithoutOk(dialog, way);
            EXPECT_EQ(dialog.result(), IdCancel) << NameOf(way);
            // The heading is kept both in the node's text and as the block's name, so both are
            // checked. The parents are compared too, as the heading and the place could be changed
            // separately.
            EXPECT_EQ(spec->text.section(u'\t', 0, 0), "Fordringar spec") << NameOf(way);
            EXPECT_EQ(spec->GetBlock()->GetName(), "Fordringar spec") << NameOf(way);
            EXPECT_EQ(tree.GetParent(spec), &receivables) << NameOf(way);
            EXPECT_EQ(tree.GetParent(perCustomer), spec) << NameOf(way);
        }
    }
}

// The dialog opens for a sub-appendix; the types that show a row more grow it, so that "Bilagenummer" stays in sight without a scroll.
TEST_F(AppendixListPage, ATypeWithAnotherRowMakesTheNewAppendixDialogTaller)
{
    // A new dialog for each type, because one that has already grown would not show whether the
    // next type makes it grow.
    for (const int kind : {CBilagaSkapa::BalanceMain, CBilagaSkapa::IncomeMain, CBilagaSkapa::ExternalDocument}) {
        CBilagaSkapa dialog(list.GetTreeList(), nullptr, true, false);
        dialog.show();
        // Whether a scroll bar shows is known only when the window is on screen and laid out, so
        // the test waits for that and checks that there is none to begin with.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto* area = dialog.findChild<QScrollArea*>();
        ASSERT_TRUE(area);
        ASSERT_FALSE(area->verticalScrollBar()->isVisible());
        // A real click sends the button's signals, so no handler needs to be called by hand here.
        dialog.GetItem<QAbstractButton>(kind)->click();
        QApplication::processEvents();
        // The extra row differs with the type: the path for an external document, the choice to
        // rename the row for the two main appendices.
        EXPECT_TRUE(dialog.GetDlgItem(kind == CBilagaSkapa::ExternalDocument ? CBilagaSkapa::Path : CBilagaSkapa::RenameRow)->isVisible())
            << kind;
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << kind;
    }
}

TEST_F(AppendixListPage, RefusesANumberThatAnotherAppendixHasReserved)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    CBilageNodeInfo* first = CreateFromList(receivables, u"Fordringar spec");
    CBilageNodeInfo* second = CreateFromList(receivables, u"Sammanställning");
    ASSERT_TRUE(first && second);
    // Changes the number of one appendix, marks it as reserved and tells whether the dialog
    // accepted it. The renumbering afterwards runs in both cases, so the checks below see the
    // numbers as they finally stand.
    const auto reserve = [&](CBilageNodeInfo& node, QStringView number) {
        list.SelectNode(node);
        CBilagaSkapa dialog(list.GetTreeList(), &node, false, false);
        dialog.Create();
        dialog.SetItemText(CBilagaSkapa::Number, number.toString());
        dialog.GetItem<CPCheckButton>(CBilagaSkapa::Reserved)->setChecked(true);
        dialog.EndWithOK();
        tree.RenumberAppendices();
        return dialog.result() == IdOk;
    };
    ASSERT_TRUE(reserve(*first, u"9.9"));
    EXPECT_FALSE(reserve(*second, u"9.9"));
    EXPECT_EQ(User().LastText(), "Bilagenummer 9.9 är redan reserverat för 'Fordringar spec'.");
    // A refusal may leave neither the mark nor the number on the second appendix.
    EXPECT_FALSE(second->GetBlock()->numberReserved);
    EXPECT_NE(second->GetBlock()->GetAppendixNumberText(), "9.9");
    // The search for another holder must leave out the appendix itself, or an OK without any
    // change would be refused.
    EXPECT_TRUE(reserve(*first, u"9.9")) << "its own number";
    EXPECT_TRUE(reserve(*second, u"9.8"));

    list.SelectNode(receivables);
    // Two checked entries would make two appendices with the same reserved number, so neither is
    // made and the list keeps its number of rows.
    const int rows = list.GetTreeList().GetCount();
    EXPECT_FALSE(Create([&](CBilagaSkapa& dialog) {
        CheckRow(ListOf(dialog, CBilagaSkapa::StandardEntries), u"Fordringar spec");
        CheckRow(ListOf(dialog, CBilagaSkapa::StandardEntries), u"Sammanställning");
        dialog.SetItemText(CBilagaSkapa::Number, u"9.7");
        dialog.GetItem<CPCheckButton>(CBilagaSkapa::Reserved)->setChecked(true);
    }));
    EXPECT_EQ(User().LastText(), "Ett reserverat bilagenummer kan bara ges en bilaga.");
    EXPECT_EQ(list.GetTreeList().GetCount(), rows);
}

TEST_F(AppendixListPage, RefusesToChangeAnEmbeddedAppendix)
{
    CBilageNodeInfo& ole = tree.AddSubAppendix(*tree.GetFirst(), "Gammal", BlockKind::OleAppendix);
    // The appendix was put straight into the tree, so the list has no row to select for it until
    // the rows are rebuilt.
    list.GetTreeList().RebuildRows();
    list.SelectNode(ole);
    // False asks for a change of the selected appendix. It is refused with a beep and a message,
    // before a dialog opens.
    EXPECT_FALSE(list.CreateOrEditAppendix(false));
    EXPECT_GE(User().beeps, 1);
    EXPECT_TRUE(User().LastText().startsWith("Ändring av OLE-bilagor stöds inte längre."));
}

TEST_F(AppendixListPage, APaperAppendixNeedsAHeadingAndADocumentTakesItsFileName)
{
    // Makes a paper appendix with the heading given. It has no entry in the standard list and no
    // file to take a name from, so the heading is the one thing the user must supply.
    const auto paper = [&](const QString& heading) {
        return Create([&](CBilagaSkapa& dialog) {
            dialog.GetItem<CPRadio>(CBilagaSkapa::PaperAppendix)->Select(CBilagaSkapa::PaperAppendix);
            dialog.OnCtrlCommitted(CBilagaSkapa::PaperAppendix);
            dialog.SetItemText(CBilagaSkapa::Heading, heading);
        });
    };
    const int rows = list.GetTreeList().GetCount();
    // A heading of spaces only counts as empty and gets the same message.
    for (const QString& heading : {QString(), QStringLiteral("   ")}) {
        EXPECT_FALSE(paper(heading)) << heading;
        EXPECT_EQ(User().LastText(), "Ange en rubrik för bilagan.");
    }
    EXPECT_EQ(list.GetTreeList().GetCount(), rows);
    const CBilageNodeInfo* created = paper(QStringLiteral("Hyresavtal"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->text.section(u'\t', 0, 0), "Hyresavtal");

    TempFolder source;
    const QString path = source.Write(u"Borgensförbindelse.pdf", "%PDF-1.4");
    // The heading is not filled in here: it becomes the file's name without its ending, so
    // "Borgensförbindelse.pdf" gives "Borgensförbindelse".
    const CBilageNodeInfo* document = Create([&](CBilagaSkapa& dialog) {
        dialog.GetItem<CPRadio>(CBilagaSkapa::ExternalDocument)->Select(CBilagaSkapa::ExternalDocument);
        dialog.OnCtrlCommitted(CBilagaSkapa::ExternalDocument);
        dialog.SetItemText(CBilagaSkapa::Path, path);
    });
    ASSERT_TRUE(document);
    EXPECT_EQ(document->text.section(u'\t', 0, 0), "Borgensförbindelse");
}

TEST_F(AppendixListPage, CopiesAnExternalDocumentUnderANameOfItsOwnAndOpensOnlyPlainNames)
{
    TempFolder source;
    const QString path = source.Write(u"Avtal.docx", "dokument");
    // Creates an appendix for a file chosen by its path, and gives null when the dialog refuses
    // the file.
    const auto link = [&](const QString& chosen) {
        return Create([&](CBilagaSkapa& dialog) {
            dialog.GetItem<CPRadio>(CBilagaSkapa::ExternalDocument)->Select(CBilagaSkapa::ExternalDocument);
            dialog.OnCtrlCommitted(CBilagaSkapa::ExternalDocument);
            dialog.SetItemText(CBilagaSkapa::Path, chosen);
        });
    };
    // A path without a file is refused by name. The script does exist, so it is refused for its
    // kind, and it must not have been copied to the closing's folder either.
    EXPECT_FALSE(link(source.Path(u"Saknas.pdf")));
    EXPECT_EQ(User().LastText(), "Filen " + source.Path(u"Saknas.pdf") + " finns inte.");
    EXPECT_FALSE(link(source.Write(u"skript.sh", "echo")));
    EXPECT_EQ(User().LastText(), "Det går endast att länka in Word-, Excel- och PDF-dokument.");
    EXPECT_FALSE(QFile::exists(frame.example.BinPath(u"LinkedDoc/skript.sh")));

    CBilageNodeInfo* first = link(path);
    // The same file linked twice gives two copies, of which the second gets "_1" before the
    // ending. Each appendix then has a file of its own, and changing or deleting one does not
    // touch the other.
    CBilageNodeInfo* second = link(path);
    ASSERT_TRUE(first && second);
    const auto* firstDocument = dynamic_cast<CBlkLinkBilaga*>(first->GetBlock());
    auto* secondDocument = dynamic_cast<CBlkLinkBilaga*>(second->GetBlock());
    ASSERT_TRUE(firstDocument && secondDocument);
    EXPECT_EQ(firstDocument->fileName, "Avtal.docx");
    EXPECT_EQ(secondDocument->fileName, "Avtal_1.docx");
    EXPECT_TRUE(QFile::exists(frame.example.BinPath(u"LinkedDoc/Avtal_1.docx")));
    // The PDF's name keeps the document's whole name, with ".pdf" added. "Avtal.docx" and
    // "Avtal.xlsx" would thus not share one PDF.
    EXPECT_TRUE(firstDocument->GetPdfPath().endsWith("/PdfLager/Avtal.docx.pdf"));

    ASSERT_TRUE(OpenAppendixNode(*first));
    ASSERT_EQ(User().opened.size(), 1);
    EXPECT_TRUE(User().opened.front().toLocalFile().endsWith("LinkedDoc/Avtal.docx"));

    // A name from a received closing that leaves the folder, or is no document, is not opened.
    for (const QString stored : {"../../Avtal.docx", "skript.sh", "LinkedDoc/Avtal.docx"}) {
        secondDocument->fileName = stored;
        EXPECT_FALSE(OpenAppendixNode(*second)) << stored.toStdString();
        EXPECT_TRUE(User().LastText().startsWith("Misslyckades med att öppna filen"));
    }
    // Still just the one file opened above, so none of the refused names was handed on to be
    // opened.
    EXPECT_EQ(User().opened.size(), 1);

    // Deleting the appendix takes its copy.
    list.SelectNode(*first);
    User().Answer(u"Ja");
    ASSERT_TRUE(list.commands.Run(Cmd::Delete));
    EXPECT_FALSE(QFile::exists(frame.example.BinPath(u"LinkedDoc/Avtal.docx")));
}

TEST(AppendixTransactionText, RemovesWholeWordsOnly)
{
    // Words such as "specifikation" and "avstämning" drop out together with the comma before or
    // after them, and the gap closes to one space. "Specifikationer" stays, as it is a longer
    // word. A title of such words alone gives an empty text.
    const struct {
        const char* title;
        const char* text;
    } cases[] = {{"Kundfordringar specifikation", "Kundfordringar"},
                 {"Avstämning specifikation", ""},
                 {"Inventarier spec, brutet år", "Inventarier"},
                 {"Specifikationer av lager", "Specifikationer av lager"},
                 {"Skatt avstämning 2025", "Skatt 2025"},
                 {"Fastighetsskatt och fastighetsavgift, sammanställning", "Fastighetsskatt och fastighetsavgift"}};
    for (const auto& [title, text] : cases)
        EXPECT_EQ(TransactionTextOfTitle(QString::fromUtf8(title)), QString::fromUtf8(text)) << title;
}

TEST_F(AppendixListPage, ShowsTheValueOfACellOfTheActiveAppendix)
{
    CBilageNodeInfo* created = CreateFromList(frame.MainOf(AppendixListFrame::receivablesRow), u"Fordringar spec");
    ASSERT_TRUE(created && OpenAppendixNode(*created));
    EnterCell(*created->GetBlock(), SampleList::Texts, "Hyra");
    CBlkVerdeHelpDlg dialog;
    dialog.Create();
    // The jump needs a cell id to go to, so it is disabled until one has been entered. After that
    // it is enabled for ids without a cell too.
    EXPECT_FALSE(dialog.GetDlgItem(CBlkVerdeHelpDlg::Jump)->isEnabled());
    const struct {
        QString id;
        // Zero, letters and an id that the form does not have all give an empty value and no
        // error.
        QString value;
    } cases[] = {{QString::number(SampleList::Texts), "Hyra"}, {"0", ""}, {"abc", ""}, {"99999", ""}};
    for (const auto& [id, value] : cases) {
        dialog.SetItemText(CBlkVerdeHelpDlg::Id, id);
        // Text set from code is not typed, so the test calls both handlers, first the one for a
        // change and then the one for a finished entry.
        dialog.OnCtrlChanged(CBlkVerdeHelpDlg::Id);
        dialog.OnCtrlCommitted(CBlkVerdeHelpDlg::Id);
        EXPECT_EQ(dialog.GetItemText(CBlkVerdeHelpDlg::Value), value) << id.toStdString();
        EXPECT_TRUE(dialog.GetDlgItem(CBlkVerdeHelpDlg::Jump)->isEnabled());
    }
}

} // namespace

namespace {

TEST_F(AppendixListPage, ChoosesAnAccountIntoTheCurrentAccountCell)
{
    CBilageNodeInfo& node = tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", SampleList::blockKind);
    ASSERT_TRUE(OpenAppendixNode(node));
    auto* view = dynamic_cast<CBlkView*>(frame.GetActiveChildView());
    ASSERT_TRUE(view);
    view->GetDocument().GoToCell(HeaderCell::Account);
    // The chart of accounts answers this command. As long as nobody has registered to take the
    // request, the command is disabled, even on an account cell.
    EXPECT_FALSE(frame.GetCommandState(Cmd::ChooseAccount).enabled) << "without the chart of accounts";

    QString chosen;
    // Takes the part of the chart of accounts. False stands for a choice that the user cancelled;
    // the text is captured by reference, so that the test can choose an account later without
    // registering again.
    frame.commands.AddRequest<QString>(Cmd::ChooseAccount, [&](QString& account) {
        account = chosen;
        return !chosen.isEmpty();
    });
    ASSERT_TRUE(frame.GetCommandState(Cmd::ChooseAccount).enabled);
    // Each command has its own request: one taker for the choice does not enable the creation of
    // an account.
    EXPECT_FALSE(frame.GetCommandState(Cmd::CreateAccount).enabled);
    // A cancelled choice still counts as a command that ran, but the cell must stay empty.
    ASSERT_TRUE(frame.RunCommand(Cmd::ChooseAccount)) << "cancelled";
    EXPECT_TRUE(node.GetBlock()->GetCellValue(HeaderCell::Account)->text.isEmpty());
    chosen = "1510";
    ASSERT_TRUE(frame.RunCommand(Cmd::ChooseAccount));
    EXPECT_EQ(node.GetBlock()->GetCellValue(HeaderCell::Account)->text, "1510");

    view->GetDocument().GoToCell(SampleList::Texts);
    EXPECT_FALSE(frame.GetCommandState(Cmd::ChooseAccount).enabled) << "not an account cell";
}

} // namespace

namespace {

TEST_F(AppendixListPage, StepsThroughTheListFromAnAppendixWindow)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    CBilageNodeInfo& form = tree.AddSubAppendix(receivables, "Fordringar", SampleList::blockKind);
    list.GetTreeList().RebuildRows();
    ASSERT_TRUE(OpenAppendixNode(form));
    auto* view = dynamic_cast<CBlkView*>(frame.GetActiveChildView());
    ASSERT_TRUE(view);
    EXPECT_TRUE(frame.GetCommandState(BlockCommand::AddPage).enabled);
    // The last page can be removed only when there is more than one, so the command follows the
    // number of pages.
    EXPECT_FALSE(frame.GetCommandState(BlockCommand::RemoveLastPage).enabled) << "one page";
    ASSERT_TRUE(frame.RunCommand(BlockCommand::AddPage));
    EXPECT_EQ(form.GetBlock()->GetLayoutPageCount(), 2);
    EXPECT_TRUE(frame.GetCommandState(BlockCommand::RemoveLastPage).enabled);

    // "Visa första" opens the appendix below the heading on row 0.
    list.SelectNode(form);
    ASSERT_TRUE(frame.RunCommand(Cmd::First));
    EXPECT_EQ(list.GetTreeList().GetCurSel(), 1);
    EXPECT_TRUE(list.GetTreeList().GetNodeAtRow(0)->kind == NodeKind::Root);

    // Back to the list, which stays.
    ASSERT_TRUE(frame.RunCommand(Cmd::ToggleList));
    // The windows may still have work in the event queue, and the first round can post more of it.
    // Two rounds let a late activation show itself before the active view is checked.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(frame.GetActiveChildView(), frame.pages.GetView(PageView::Appendices));
}

// The PDF copy is renewed when the linked document is newer than it. Whenever a new copy cannot be
// made, the call answers false and shows a message.
TEST_F(AppendixListPage, MakesThePdfCopyOfADocumentOnceAndAnewWhenTheDocumentChanges)
{
    TempFolder source;
    const QString path = source.Write(u"Intyg.pdf", "%PDF-1.4 första");
    CBilageNodeInfo* node = Create([&](CBilagaSkapa& dialog) {
        dialog.GetItem<CPRadio>(CBilagaSkapa::ExternalDocument)->Select(CBilagaSkapa::ExternalDocument);
        dialog.OnCtrlCommitted(CBilagaSkapa::ExternalDocument);
        dialog.SetItemText(CBilagaSkapa::Path, path);
    });
    ASSERT_TRUE(node);
    auto& document = dynamic_cast<CBlkLinkBilaga&>(*node->GetBlock());
    EXPECT_TRUE(document.IsPdf());
    // Both helpers are parameters of the call, but a linked PDF is just copied.
    CPWordApp word;
    CPExcelApp excel;
    ASSERT_TRUE(document.SaveToPdf(word, excel, nullptr, 0));
    EXPECT_EQ(ReadWholeFile(document.GetPdfPath()), "%PDF-1.4 första");

    const QString linked = document.GetLinkedFilePath();
    WriteFileSafely(linked, "%PDF-1.4 andra");
    // The file is written again so soon that its time could equal that of the copy. Setting it 60
    // seconds ahead makes it clearly newer; the next change uses 120 seconds, to be newer still.
    QFile(linked).setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    ASSERT_TRUE(document.SaveToPdf(word, excel, nullptr, 0));
    EXPECT_EQ(ReadWholeFile(document.GetPdfPath()), "%PDF-1.4 andra");

    // A full disk: the old copy stays until a new one is written whole.
    WriteFileSafely(linked, "%PDF-1.4 tredje");
    QFile(linked).setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime);
    // Makes the write steps fail. The hook is shared by all file writing, so it must be taken away
    // again before the test writes another file.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    EXPECT_FALSE(document.SaveToPdf(word, excel, nullptr, 0));
    SetFileFaultHook({});
    EXPECT_EQ(ReadWholeFile(document.GetPdfPath()), "%PDF-1.4 andra");
    EXPECT_TRUE(User().LastText().startsWith("Kopieringen av bilagan")) << User().LastText().toStdString();

    QFile::remove(linked);
    // With the linked document gone there is nothing to copy, and the PDF left from before does
    // not make the call succeed.
    EXPECT_FALSE(document.SaveToPdf(word, excel, nullptr, 0));
    EXPECT_TRUE(User().LastText().startsWith("Hittar inte bilagan som ska ligga i"));

    // The type comes from the ending alone, with capital and small letters alike; the files need
    // not exist.
    const struct {
        const char* name;
        LinkedDocumentType type;
    } cases[] = {{"a.DOCX", LinkedDocumentType::Word},
                 {"a.xls", LinkedDocumentType::Excel},
                 {"a.Pdf", LinkedDocumentType::Pdf},
                 {"a.txt", LinkedDocumentType::Unknown}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(GetLinkedDocumentType(QString::fromUtf8(name)), type) << name;
}

} // namespace

namespace {

TEST_F(AppendixListPage, FindsAnAppendixByItsNumberOrName)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    CBilageNodeInfo& form = tree.AddSubAppendix(receivables, "Fordringar per kund", SampleList::blockKind);
    // The number is shown in the rows and compared in the search, so it must be given before the
    // rows are built and the search runs.
    tree.RenumberAppendices();
    list.GetTreeList().RebuildRows();
    const QString number = form.GetBlock()->GetAppendixNumberText();

    CPComboDialogList found;
    // The search compares from the start of the name and without regard to capitals: "fordringar
    // p" finds "Fordringar per kund", while "per kund" does not.
    list.FillSearchList(found, "per kund", ComboFill::Filtered);
    EXPECT_EQ(found.GetCount(), 0) << "a name is matched from its start";
    list.FillSearchList(found, "fordringar p", ComboFill::Filtered);
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found.GetCellText(0, 0), number);
    // The entry chosen is the sub-appendix, whose number begins with its main appendix's.
    list.OnSearchChosen(LeadingNumber(number), found.GetItemString(0));
    EXPECT_EQ(list.GetSelectedNode(), &form);
    list.FillSearchList(found, number, ComboFill::Filtered);
    // Other numbers may begin with the same digits, so more than one hit is allowed.
    EXPECT_GE(found.GetCount(), 1);

    list.OnSearchChosen(LeadingNumber(receivables.GetBlock()->GetAppendixNumberText()), {});
    EXPECT_EQ(list.GetSelectedNode(), &receivables);

    // An account number finds the appendix that documents the account.
    const CBilageNodeInfo& cash = frame.MainOf(AppendixListFrame::cashRow);
    list.FillSearchList(found, "1930", ComboFill::Filtered);
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found.GetCellText(0, 0), cash.GetBlock()->GetAppendixNumberText());
    list.FillSearchList(found, "9999", ComboFill::Filtered);
    EXPECT_EQ(found.GetCount(), 0) << "no such account";
}

TEST_F(AppendixListPage, ClosesTheAppendixWindowsWithTheList)
{
    CBilageNodeInfo& form = tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", SampleList::blockKind);
    ASSERT_TRUE(OpenAppendixNode(form));
    // The list and the appendix. Both must be gone when the list's page is closed, since an
    // appendix window does not outlive it.
    ASSERT_EQ(frame.window.subWindowList().size(), 2);
    ASSERT_TRUE(frame.pages.ClosePageView(PageView::Appendices));
    QApplication::processEvents();
    EXPECT_TRUE(frame.window.subWindowList().isEmpty());
}

} // namespace

namespace {

// The window of an appendix is titled by its name, and one whose title the user has cleared by the code of its form.
TEST_F(AppendixListPage, AnAppendixWithoutATitleGoesByTheCodeOfItsForm)
{
    CBilageNodeInfo& form = tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", SampleList::blockKind);
    CBlkData2& block = *form.GetBlock();
    // Opens the window, reads its title and closes it again, so that the second call reads the
    // title of a newly opened window.
    const auto shownTitle = [&] {
        EXPECT_TRUE(block.OpenDocument());
        QApplication::processEvents();
        const QString title = frame.GetActiveChildWindow()->windowTitle();
        block.CloseDocument();
        QApplication::processEvents();
        return title;
    };
    EXPECT_EQ(shownTitle(), "Fordringar");
    ASSERT_TRUE(block.SetCellText(HeaderCell::Title, QString(), Edit::Modified));
    EXPECT_EQ(shownTitle(), "Bilaga 101");
}

// A block may open its window out of sight, for work that needs its view; the window shows itself only when the block is opened.
TEST_F(AppendixListPage, AnAppendixOpenedOutOfSightShowsOnlyWhenOpened)
{
    CBilageNodeInfo& form = tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", SampleList::blockKind);
    CBlkData2& block = *form.GetBlock();
    // Taken while the list is the only window, to tell the two apart later: the order of the
    // subwindows is not relied on.
    QMdiSubWindow* listWindow = frame.GetActiveChildWindow();
    ASSERT_TRUE(block.OpenDocument(Visibility::Hidden));
    QApplication::processEvents();
    const QList<QMdiSubWindow*> windows = frame.window.subWindowList();
    ASSERT_EQ(windows.size(), 2);
    QMdiSubWindow* appendix = windows.back() == listWindow ? windows.front() : windows.back();
    EXPECT_FALSE(appendix->isVisible());
    EXPECT_EQ(frame.GetActiveChildWindow(), listWindow);

    // Opening out of sight what is already open out of sight does not bring it forward.
    ASSERT_TRUE(block.OpenDocument(Visibility::Hidden)) << "open already";
    EXPECT_FALSE(appendix->isVisible());
    ASSERT_TRUE(block.OpenDocument());
    QApplication::processEvents();
    EXPECT_TRUE(appendix->isVisible());
    EXPECT_EQ(frame.GetActiveChildWindow(), appendix);
    // The hidden window was shown, and no second one was made for the same block.
    EXPECT_EQ(frame.window.subWindowList().size(), 2);
}

TEST_F(AppendixListPage, ComingBackToTheListReopensTheLatestAppendix)
{
    CBilageNodeInfo& form = tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", SampleList::blockKind);
    ASSERT_TRUE(OpenAppendixNode(form));
    CAppView* appendix = frame.GetActiveChildView();
    ASSERT_TRUE(appendix && appendix->GetShownBlock() == form.GetBlock());

    // Through the navigation, not "Visa lista": the appendix comes back.
    ASSERT_TRUE(frame.NavigateToPage(Page::Appendices));
    QApplication::processEvents();
    EXPECT_EQ(frame.GetActiveChildView(), appendix);

    // "Senaste bilagan" with one appendix in the list opens it without a menu.
    ASSERT_TRUE(appendix->commands.Run(Cmd::ToggleList));
    ASSERT_EQ(frame.Data().blocks.GetRecentAppendixCount(), 1);
    ASSERT_TRUE(list.commands.Run(SelectionRecentButton));
    EXPECT_EQ(frame.GetActiveChildView(), appendix);
}

// "Senaste bilagan" lists the appendices by the names that the user gave them, "&" and all.
TEST_F(AppendixListPage, TheRecentAppendicesMenuNamesEachAppendixAsItStands)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    // Opening is what puts an appendix among the recent ones, and going back to the list between
    // them makes the order clear: the one opened last comes first.
    for (const QString& name : {QStringLiteral("Fordringar"), QStringLiteral("Hyror & leasing")}) {
        ASSERT_TRUE(OpenAppendixNode(tree.AddSubAppendix(receivables, name, SampleList::blockKind))) << name;
        ASSERT_TRUE(frame.GetActiveChildView()->commands.Run(Cmd::ToggleList));
    }
    ASSERT_EQ(frame.Data().blocks.GetRecentAppendixCount(), 2);
    QStringList shown;
    // The menu runs its own event loop inside the command below, so whatever reads it must be
    // queued first. If no menu comes up, the texts stay empty and the comparison at the end fails.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Qt takes a lone "&" in a menu text as the mark of a shortcut letter. The marks are
        // therefore removed before comparing, and "Hyror & leasing" comes out whole only if its
        // "&" was written to be shown.
        for (const QAction* item : menu->actions())
            shown << StripMnemonics(item->text()).section(u'\t', 0, 0);
        // The command returns only when its menu has closed.
        menu->close();
    });
    ASSERT_TRUE(list.commands.Run(SelectionRecentButton));
    EXPECT_EQ(shown, QStringList({"Hyror & leasing", "Fordringar"}));
}

} // namespace

namespace {

TEST_F(AppendixListPage, TheNewCommandOfAnAppendixWindowCreatesAndOpensTheAppendix)
{
    CBilageNodeInfo& receivables = frame.MainOf(AppendixListFrame::receivablesRow);
    CBilageNodeInfo& form = tree.AddSubAppendix(receivables, "Fordringar", SampleList::blockKind);
    ASSERT_TRUE(OpenAppendixNode(form));
    CAppView* window = frame.GetActiveChildView();
    // The command is given in the window of "Fordringar", but the new appendix goes by the row
    // selected in the list.
    list.SelectNode(receivables);
    bool shown = false;
    // The command below opens the dialog modally and does not return before it has ended, so its
    // operation is queued first. The flag tells a dialog that did not come from one that was
    // filled in wrongly.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CBilagaSkapa*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        CheckRow(*dialog->GetItem<QListWidget>(CBilagaSkapa::StandardEntries), u"Sammanställning");
        dialog->EndWithOK();
    });
    ASSERT_TRUE(window->commands.Run(Cmd::New));
    EXPECT_TRUE(shown);
    // The window now in front is that of the new appendix, not the one where the command was
    // given.
    const CAppView* opened = frame.GetActiveChildView();
    ASSERT_TRUE(opened && opened->GetShownBlock());
    EXPECT_EQ(opened->GetShownBlock()->GetName(), "Sammanställning");
    EXPECT_EQ(opened->GetShownBlock()->GetKind(), SampleSummary::blockKind);
}

} // namespace

namespace {

TEST_F(AppendixListPage, ADoubleClickOpensTheAppendixOnce)
{
    CBilageNodeInfo& form = tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", SampleList::blockKind);
    CVallKorsBilTreeList& rows = list.GetTreeList();
    rows.RebuildRows();
    list.SelectNode(form);
    // The row must lie within the visible part, or its rectangle is no place to click. The click
    // goes to the viewport, which is where a Qt item view receives the mouse.
    rows.scrollTo(rows.model()->index(rows.GetCurSel(), 0));
    QTest::mouseDClick(rows.viewport(), Qt::LeftButton, {}, rows.GetItemRect(rows.GetCurSel()).center());
    QApplication::processEvents();
    QApplication::processEvents();
    // The list and one appendix: a double click also holds a single click, and the two together
    // may open just one window.
    EXPECT_EQ(frame.window.subWindowList().size(), 2);
    ASSERT_TRUE(frame.GetActiveChildView());
    EXPECT_EQ(frame.GetActiveChildView()->GetShownBlock(), form.GetBlock());
}

// Ctrl+PgDn and Ctrl+PgUp are the page's Nästa and Föregående, a row at a time, also while the list has the keyboard.
TEST_F(AppendixListPage, CtrlPageDownAndUpStepARow)
{
    CVallKorsBilTreeList& rows = list.GetTreeList();
    rows.ExpandAll();
    // Enough rows for the steps below to stay clear of both ends: from 5 down to 6, then up twice
    // to 4.
    ASSERT_GT(rows.GetCount(), 8);
    rows.SetCurSel(5);
    rows.setFocus();
    QTest::keyClick(&rows, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(rows.GetCurSel(), 6);
    QTest::keyClick(&rows, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(&rows, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(rows.GetCurSel(), 4);
}

// An economic association's list shows "Medlemsinsatser" where the template names the row "Aktiekapital": a typed letter finds the row
// by what it shows.
TEST_F(AppendixListPage, ATypedLetterFindsTheRowByTheNameThatItShows)
{
    constexpr int shareCapitalRow = 64;
    frame.Data().books.company.FtgTyp = QStringLiteral("Ekonomisk förening");
    CVallKorsBilTreeList& rows = list.GetTreeList();
    rows.ExpandAll();
    const CBilageNodeInfo* equity = tree.FindAppendixNodeForTemplateLine(shareCapitalRow);
    ASSERT_NE(equity, nullptr);
    const int row = RowOf(*equity);
    // The row above it is selected first, so the row may not be the topmost one.
    ASSERT_GT(row, 0);
    ASSERT_EQ(rows.GetCellText(row, 0), "Medlemsinsatser");
    rows.SetCurSel(row - 1);
    rows.setFocus();
    QTest::keyClick(&rows, 'm');
    EXPECT_EQ(rows.GetCurSel(), row);
    // The same start as for the m. If the search used the template's "Aktiekapital", this letter
    // would land on the row.
    rows.SetCurSel(row - 1);
    QTest::keyClick(&rows, 'a');
    EXPECT_NE(rows.GetCurSel(), row) << "the template's own word is not what the row shows";
}

// Enter on the list opens the appendix of the row, as a double click does.
TEST_F(AppendixListPage, EnterOpensTheAppendixOfTheRow)
{
    CBilageNodeInfo& form = tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", SampleList::blockKind);
    CVallKorsBilTreeList& rows = list.GetTreeList();
    rows.RebuildRows();
    list.SelectNode(form);
    rows.setFocus();
    QTest::keyClick(&rows, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(frame.GetActiveChildView());
    EXPECT_EQ(frame.GetActiveChildView()->GetShownBlock(), form.GetBlock());
}

} // namespace

namespace {

// The sample list as a count of an account: the ledger should hold its total.
class CountedAccount : public SampleList {
public:
    using SampleList::SampleList;

    LedgerDifferences GetLedgerDifference() override
    {
        return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), GetBlockTotal());
    }
};

// Makes the sample kind's blocks CountedAccount for as long as it lives. SetBlockKind hands back
// the factory that it replaces, and the destructor puts that one back, so that later tests get the
// plain form even when a test ends early. A copy would put it back too soon, so copying is turned
// off.
struct WithCountedAccounts {
    WithCountedAccounts()
        : earlier(SetBlockKind(SampleList::blockKind, [](const BlockSetup& setup) -> std::unique_ptr<CBlkData2> {
              return std::make_unique<CountedAccount>(setup);
          }))
    {}
    ~WithCountedAccounts() { SetBlockKind(SampleList::blockKind, earlier); }
    Q_DISABLE_COPY_MOVE(WithCountedAccounts)

    BlockFactory earlier;
};

TEST_F(AppendixListPage, ProposesTheLedgerDifferenceOfAnAppendixAsAClosingTransaction)
{
    // Must exist before the appendix is created, as the factory in force at that moment decides
    // the class of its block.
    const WithCountedAccounts counted;
    CBilageNodeInfo& cash = frame.MainOf(AppendixListFrame::cashRow);
    CBilageNodeInfo* node = CreateFromList(cash, u"Kassa");
    ASSERT_TRUE(node && node->GetBlock());
    CBlkData2& block = *node->GetBlock();
    EnterCell(block, HeaderCell::Account, "1930");
    EnterCell(block, SampleList::Amounts, "1234,50");
    // The amount counted less the ledger's balance. The check that it is not zero comes first,
    // because without a difference there would be nothing to propose.
    const CNum2 difference = CNum2::FromText(u"1234,50") - frame.GetBooks().accounts.GetBalance(1930);
    ASSERT_NE(difference, CNum2(0));

    list.SelectNode(*node);
    EXPECT_FALSE(list.commands.GetState(ProposeTransactionCommand).enabled) << "nobody takes a proposal";
    std::vector<TransactionProposal> asked;
    // Takes the part of the transactions' page: it notes what it is asked for and answers that the
    // proposal was booked.
    frame.commands.AddRequest<TransactionProposal>(Cmd::ProposeTransaction, [&](TransactionProposal& proposal) {
        proposal.booked = true;
        asked.push_back(proposal);
        return true;
    });
    // The main appendix has no difference of its own, so the command is disabled there although
    // somebody now takes proposals.
    list.SelectNode(cash);
    EXPECT_FALSE(list.commands.GetState(ProposeTransactionCommand).enabled) << "no difference";

    // From the list and from the appendix's window alike.
    list.SelectNode(*node);
    ASSERT_TRUE(list.commands.Run(ProposeTransactionCommand));
    ASSERT_TRUE(OpenAppendixNode(*node));
    ASSERT_TRUE(dynamic_cast<CBilageView*>(frame.GetActiveChildView()));
    ASSERT_TRUE(frame.GetCommandState(ProposeTransactionCommand).enabled);
    ASSERT_TRUE(frame.RunCommand(ProposeTransactionCommand));
    // Two commands, two proposals: that the first was booked does not stop the second.
    ASSERT_EQ(asked.size(), 2u);
    for (const TransactionProposal& proposal : asked) {
        EXPECT_EQ(proposal.text, "Kassa");
        ASSERT_EQ(proposal.rows.size(), 1u);
        EXPECT_EQ(proposal.rows[0].account.GetValue(), 1930);
        EXPECT_EQ(proposal.rows[0].amount, difference);
        // More counted than the ledger holds is a debit of the account, less is a credit.
        EXPECT_EQ(proposal.rows[0].side, difference > 0 ? ProposalSide::Debit : ProposalSide::Credit);
    }
    EXPECT_TRUE(block.transactionCreated) << "a booked proposal marks the appendix";
}

// The closing transactions' page, with an entry that is not saved.
class EditingTransactions : public CDialogView {
public:
    EditingTransactions() : CDialogView(PageView::Transactions) {}
    bool IsEditingRecord() const override { return true; }
};

TEST_F(AppendixListPage, ProposesNothingWhileATransactionIsBeingEntered)
{
    const WithCountedAccounts counted;
    CBilageNodeInfo* node = CreateFromList(frame.MainOf(AppendixListFrame::cashRow), u"Kassa");
    ASSERT_TRUE(node && node->GetBlock());
    EnterCells(*node->GetBlock(), {{HeaderCell::Account, "1930"}, {SampleList::Amounts, "1234,50"}});
    int asked = 0;
    // Counts the requests and accepts them, so that a proposal that slipped through would show as
    // asked above 0 and not merely fail.
    frame.commands.AddRequest<TransactionProposal>(Cmd::ProposeTransaction, [&](TransactionProposal&) { return ++asked > 0; });
    frame.pages.Register<EditingTransactions>(PageView::Transactions);
    frame.pages.AddPage<CBaseDialog2>(Page::Transactions, PageView::Transactions);
    // The page has to be open, because an entry in progress is looked for in the open window. The
    // proposal is then called directly, past the state of the command.
    frame.Open(Page::Transactions);
    ProposeClosingTransaction(*node->GetBlock());
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(
        User().LastText().startsWith("Inmatning eller ändring av en vallkorstransaktion pågår för närvarande i ett annat fönster."));
    EXPECT_FALSE(node->GetBlock()->transactionCreated);
}

TEST_F(AppendixListPage, ReadyMarksByItsKeyInTheAppendixWindowAndInTheList)
{
    CBilageNodeInfo* node = CreateFromList(frame.MainOf(AppendixListFrame::receivablesRow), u"Fordringar spec");
    ASSERT_TRUE(node && node->GetBlock());
    const CBlkData2& block = *node->GetBlock();
    ASSERT_TRUE(OpenAppendixNode(*node));
    auto* view = dynamic_cast<CBilageView*>(frame.GetActiveChildView());
    ASSERT_TRUE(view);
    view->GetDocument().GoToCell(SampleList::Texts);
    // Ends the typing with Ctrl+Shift+K in place of the usual key. The cell is still being edited
    // then, so the text has to be stored before the mark is set.
    TypeIntoCell(*view, QStringLiteral("Hyra"), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(block.Cell(SampleList::Texts).GetDisplayText(), "Hyra") << "what was typed goes in first";
    EXPECT_TRUE(block.IsReady());

    QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(frame.GetActiveChildView(), frame.pages.GetView(PageView::Appendices)) << "back to the list";
    list.SelectNode(*node);
    // The same key on the list switches the mark off: it toggles, and acts on the selected row.
    QTest::keyClick(&list.GetTreeList(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(block.IsReady()) << "and off again in the list";
}

} // namespace

namespace {

TEST_F(AppendixListPage, GoToOfTheClosingCheckOpensTheAppendixOnItsCell)
{
    CBilageNodeInfo& node = tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", SampleList::blockKind);
    CBlkData2& block = *node.GetBlock();
    // A jump names the block by its reference and the cell by its id. It opens the window if
    // needed and leaves the cursor on that cell.
    jump::Appendix place{block.GetRef(), SampleList::Amounts};
    ASSERT_TRUE(frame.commands.Request(Cmd::OpenCheckedAppendix, place));
    auto* view = dynamic_cast<CBlkView*>(frame.GetActiveChildView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetDocument().GetBlock(), &block);
    EXPECT_EQ(view->GetCurrentCell(), SampleList::Amounts);

    // No block of this kind has number 99, as when the appendix was deleted after the check. The
    // request answers false.
    jump::Appendix gone{{SampleList::blockKind, 99}, SampleList::Texts};
    EXPECT_FALSE(frame.commands.Request(Cmd::OpenCheckedAppendix, gone));
}

} // namespace

// "Avvikande fältkod" shows its message and answers the id of the button that the user presses, "Avbryt" as 2.
TEST(MessageDlg, AnswersThePressedButton)
{
    for (const int button : {int(CMessageDlg::Yes), int(CMessageDlg::YesToAll), int(CMessageDlg::No), int(CMessageDlg::NoToAll), 2}) {
        QString caption, text;
        // Ask returns only when the dialog has closed, so the press is queued before the call.
        // Caption and text are read before the click, while the dialog still exists.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CMessageDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            caption = dialog->windowTitle();
            text = dialog->GetItemText(CMessageDlg::messageId);
            dialog->GetItem<QAbstractButton>(button)->click();
        });
        EXPECT_EQ(CMessageDlg::Ask(QStringLiteral("Varning: Konto 1930 har en SRU-kod (7280).")), button);
        EXPECT_EQ(caption, "Avvikande fältkod");
        EXPECT_EQ(text, "Varning: Konto 1930 har en SRU-kod (7280).");
    }
}
