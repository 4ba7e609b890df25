/*
 * Drives the pages, dialogs, pickers and printouts for actions through their grids, with scripted
 * answers in place of a user. A page's grid writes straight into a list of the closing, while the
 * appendix dialog edits a working copy that reaches the closing on OK. The pickers tick standard
 * actions, and their OK turns the ticks into posts. Several tests change state that outlives them,
 * such as the chosen standard, the report font or the factory for a kind of block, and put it back
 * themselves. Layout is checked by measuring a cell's text against the column width and row height
 * that the grid gave it.
 */
#include "Util/PUtil/controls/PEditCtrl.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/Folders.h"
#include "app/base/fixtures/TestFrame.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "closing/model/UserSettings.h"
#include "closing/ui/actions/ActionsFile.h"
#include "closing/ui/actions/AtgardsDlg.h"
#include "closing/ui/actions/ResAtgardsDlg.h"
#include "closing/ui/actions/ResAtgardsPrint.h"
#include "closing/ui/actions/StandardActionDlg.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"
#include <QScopedValueRollback>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Grid = CAtgardsGridData;

// Reads the template when the list has no standard actions yet, so a second call does not read it
// again. The result is the closing's own list, and changes to it are changes to the closing.
CStandardAtgardHanterare& GeneralActionsWithTemplate(Books& books)
{
    CStandardAtgardHanterare& list = books.generalActions;
    if (list.GetStandardCount() == 0)
        list.ReadTemplate();
    return list;
}

// The general actions' page, on a list without actions.
CResAtgardsDlg& OpenEmptyGeneralActions(TestFrame& frame)
{
    // The page is opened by its identifier, so the pages are registered first.
    RegisterActionPages(frame);
    frame.GetBooks().generalActions.RemoveAllPosts();
    return frame.Open<CResAtgardsDlg>(Page::GeneralActions);
}

} // namespace

TEST(ActionsPage, TypingInTheLastRowStartsAnActionAfterTheOthers)
{
    TestFrame frame;
    auto& page = OpenEmptyGeneralActions(frame);
    Books& books = frame.GetBooks();
    Grid& grid = page.GridData();
    // The row without an action behind it, in which the user starts a new one.
    ASSERT_EQ(grid.GetRowCount(), 1);
    for (const QString& blank : {QString(" "), QString("\r\n")}) {
        EXPECT_FALSE(grid.SetCellText(0, Grid::Text, blank));
        EXPECT_FALSE(grid.SetCellText(0, Grid::Comment, blank));
    }
    EXPECT_EQ(books.generalActions.GetCount(), 0) << "no action of blanks alone";
    // The first action in an empty list gets number 10001 and sort order 10100. The next one lands
    // 100 higher in the order, at 10200.
    ASSERT_TRUE(grid.SetCellText(0, Grid::Text, "Stäm av skattekontot"));
    ASSERT_EQ(books.generalActions.GetCount(), 1);
    const CAtgardPost& first = *books.generalActions.GetPostAt(0);
    EXPECT_EQ(first.number.GetValue(), 10001);
    EXPECT_EQ(first.sortOrder.GetValue(), 10100);
    // Row 1 is the empty row that followed once row 0 became an action. A comment is enough to
    // start an action; a text is not required.
    ASSERT_TRUE(grid.SetCellText(1, Grid::Comment, "Nästa"));
    EXPECT_EQ(books.generalActions.GetPostAt(1)->sortOrder.GetValue(), 10200);
    EXPECT_TRUE(books.closing.IsModified());

    // Ticking an action as done also fills in a date and the company's signature.
    ASSERT_TRUE(grid.SetCellText(0, Grid::Done, "1"));
    EXPECT_TRUE(first.date.HasDate());
    EXPECT_EQ(QString(first.signature), books.company.Signatur);
    // Last year's comment is shown but cannot be edited.
    EXPECT_FALSE(grid.SetCellText(0, Grid::PreviousComment, "fg"));
    for (int col = 0; col < grid.GetColCount(); ++col) {
        EXPECT_FALSE(grid.ShowsTitleTip(0, col)) << col;
    }

    grid.SetCurrentCell(1, Grid::Text);
    // The answer is scripted before the call, because the question is asked inside it. Cancelling
    // leaves both actions, and OK removes the one in the current row.
    User().Answer(u"Avbryt");
    page.OnRemove();
    EXPECT_EQ(books.generalActions.GetCount(), 2);
    User().Answer(u"OK");
    page.OnRemove();
    EXPECT_EQ(books.generalActions.GetCount(), 1);
    EXPECT_EQ(User().LastText(), "Ska åtgärden tas bort?");
}

TEST(ActionsPage, ADateThatCannotBeReadIsRefusedAndKeepsTheOneThere)
{
    TestFrame frame;
    auto& page = OpenEmptyGeneralActions(frame);
    Books& books = frame.GetBooks();
    Grid& grid = page.GridData();

    // The refusal shows a message, which takes this answer. The same goes for the other dates
    // refused below.
    User().Answer(u"OK");
    EXPECT_FALSE(grid.SetCellText(0, Grid::Date, "Styrelsens protokoll"));
    EXPECT_EQ(User().LastText(), "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.");
    EXPECT_EQ(books.generalActions.GetCount(), 0) << "no empty action from the new row";

    ASSERT_TRUE(grid.SetCellText(0, Grid::Text, "Stäm av skattekontot"));
    // Blanks around a date are accepted and dropped, as the comparison below without them shows.
    ASSERT_TRUE(grid.SetCellText(0, Grid::Date, " 2025-12-20 "));
    User().Answer(u"OK");
    // There is no month 13, so the action keeps the date from before.
    EXPECT_FALSE(grid.SetCellText(0, Grid::Date, "2025-13-45"));
    EXPECT_EQ(grid.GetCellText(0, Grid::Date), "2025-12-20");
    // An empty text is not an unreadable date: it clears the one there.
    ASSERT_TRUE(grid.SetCellText(0, Grid::Date, ""));
    EXPECT_FALSE(books.generalActions.GetPostAt(0)->date.HasDate());

    // Typed in the page, the date that was refused stays in its cell, with the cursor, to be put right.
    ASSERT_TRUE(grid.SetCellText(0, Grid::Date, "2025-12-20"));
    grid.SetCurrentCell(0, Grid::Date);
    grid.GetGrid()->setFocus();
    // Selects the whole date, so that typing replaces it instead of adding to it. The key goes to
    // the widget with the focus, as the cell's editor may hold it in place of the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeText(u"2025-13-45");
    User().Answer(u"OK");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(User().LastText(), "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.");
    // The cell's text is what the action holds. It stays at the old date while the editor still
    // shows the refused one.
    EXPECT_EQ(grid.GetCellText(0, Grid::Date), "2025-12-20");
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{0, Grid::Date}));
    EXPECT_TRUE(grid.HoldsRefusedText()) << "the typed date stays in the cell's editor";
}

// Esc gives back the date that the action held before the edit, whether the typed one was refused or not yet stored.
TEST(ActionsPage, EscapeInACellGivesBackTheDateFromBeforeTheEdit)
{
    TestFrame frame;
    auto& page = OpenEmptyGeneralActions(frame);
    Grid& grid = page.GridData();
    ASSERT_TRUE(grid.SetCellText(0, Grid::Text, "Stäm av skattekontot"));
    ASSERT_TRUE(grid.SetCellText(0, Grid::Date, "2025-12-20"));
    CPGrid* window = grid.GetGrid();
    // The first round types an impossible date and tries to store it with Return before Esc. The
    // second types a valid date, 2025-11-30, and presses Esc while it is still unstored.
    for (const bool refused : {true, false}) {
        grid.SetCurrentCell(0, Grid::Date);
        window->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeText(refused ? u"2025-13-45" : u"2025-11-30");
        if (refused) {
            User().Answer(u"OK");
            PressKey(Qt::Key_Return);
            ASSERT_TRUE(grid.HoldsRefusedText());
        }
        PressKey(Qt::Key_Escape);
        // Both states must be cleared: text still held as refused or marked as modified could be
        // stored when the cell is left.
        EXPECT_FALSE(grid.HoldsRefusedText()) << refused;
        EXPECT_FALSE(window->IsEditorModified()) << refused;
        EXPECT_TRUE(window->IsEditing() && window->HasFocus()) << "the focus stays in the cell";
        // Leaving the cell stores nothing of what was typed.
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(grid.GetCellText(0, Grid::Date), u"2025-12-20") << refused;
    }
}

TEST(ActionsPage, TheAnnualReportPageEditsItsOwnListAndNote)
{
    TestFrame frame;
    RegisterActionPages(frame);
    Books& books = frame.GetBooks();
    // The page shows the second of the closing's two notes. The printout of the general actions
    // further down is given the first.
    books.closing.actionsNote2 = CDString(u"Anteckning");
    auto& page = frame.Open<CResAtgardsDlg>(Page::ReportActions);
    EXPECT_EQ(page.GetItemText(CResAtgardsDlg::Note), "Anteckning");
    const int before = books.generalActions.GetCount();
    // The last row is the empty one, so this adds an action whatever the list held before. The
    // count of general actions taken above shows that it did not end up there.
    page.GridData().SetCellText(page.GridData().GetRowCount() - 1, Grid::Text, "Årsredovisningens noter");
    EXPECT_EQ(books.generalActions.GetCount(), before);
    EXPECT_EQ(books.annualReportActions.GetPostAt(books.annualReportActions.GetCount() - 1)->text, "Årsredovisningens noter");
}

// A file of actions read into a short list brings a scroll bar that narrows the columns; the rows were left as high as the texts
// needed at the wider columns, and the last line of each long text was cut.
TEST(ActionsPage, FitsItsRowsToTheColumnsThatAScrollBarNarrows)
{
    TestFrame frame;
    auto& page = OpenEmptyGeneralActions(frame);
    Books& books = frame.GetBooks();
    CStandardAtgardHanterare& list = GeneralActionsWithTemplate(books);
    page.GridData().SetCellText(0, Grid::Text, "Stäm av skattekontot");
    auto& grid = *page.GetItem<CPGrid>(CResAtgardsDlg::Actions);
    // The premise of the test: with a single action there is no scroll bar, so the columns start
    // at their wider size.
    ASSERT_FALSE(grid.verticalScrollBar()->isVisible());

    // A second closing supplies the long list. Its standard actions are all chosen, turned into
    // posts and written to a file, which the first closing then reads.
    TestFrame firm;
    CStandardAtgardHanterare& standard = GeneralActionsWithTemplate(firm.GetBooks());
    for (int position = 0; position < standard.GetStandardCount(); ++position)
        standard.GetStandardPostAt(position)->choice = ActionChoice::Chosen;
    standard.AddChosenStandardPosts();
    ASSERT_TRUE(ReadActionsFile(books, WriteActionsFile(firm.GetBooks(), nullptr), nullptr));
    frame.pages.BroadcastRefresh();
    // Lets the pending layout run. Before that, the scroll bar and the row heights could still be
    // those of the short list.
    QCoreApplication::processEvents();

    ASSERT_TRUE(grid.verticalScrollBar()->isVisible());
    ASSERT_GT(list.GetCount(), 10);
    // Ends before the row at the bottom edge of the viewport, so the rows checked lie above it.
    // The scroll bar asserted above means that the rows reach that edge.
    for (int row = 0; row < grid.rowAt(grid.viewport()->height() - 1); ++row) {
        const CellStyle style = page.GridData().BuildCellStyle(row, Grid::Text);
        const int width = grid.horizontalHeader()->sectionSize(Grid::Text) - 1;
        // Measures the text at the width that the column has now, and the row must be at least
        // that high.
        EXPECT_LE(grid.GetControl(style.control).MeasureContent(style, width).height(), grid.rowHeight(row)) << style.text.toStdString();
    }
}

TEST(StandardActionPicker, FiltersByStandardAndTextAndKeepsHiddenTicks)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    CStandardAtgardHanterare& list = GeneralActionsWithTemplate(books);
    list.RemoveAllPosts();
    ASSERT_GT(list.GetStandardCount(), 0);
    // The choice of standard is a user setting, not part of the closing. It is set before the
    // picker opens, and set again at the end for the tests that follow.
    UserSettings::SetRekoStandard(ActionStandard::Reko);
    CResStandardAtgardsDlg picker(list, true);
    picker.Create();
    CStandardActionGridData& grid = picker.GridData();
    ASSERT_GT(grid.GetRowCount(), 0);
    for (int row = 0; row < grid.GetRowCount(); ++row)
        EXPECT_FALSE(grid.ActionOfRow(row)->rex);
    // Kept as a pointer to the action itself, because row 0 shows other actions once the filters
    // change.
    const StandardAction* ticked = grid.ActionOfRow(0);
    ASSERT_TRUE(grid.SetCellText(0, CStandardActionGridData::Included, "1"));

    const QString word = ticked->text.section(u' ', 0, 0);
    // Typed in capitals and with blanks around it, so the search has to ignore both.
    picker.SetSearchText("  " + word.toUpper() + " ");
    for (int row = 0; row < grid.GetRowCount(); ++row)
        EXPECT_TRUE(grid.ActionOfRow(row)->text.contains(word, Qt::CaseInsensitive));

    // The search is cleared first, which leaves the standard as the one filter. The ticked action
    // is not a Rex action, so switching to Rex hides it.
    picker.SetSearchText({});
    picker.ChooseStandard(ActionStandard::Rex);
    EXPECT_FALSE(UserSettings::IsRekoStandard()) << "stored at once";
    for (int row = 0; row < grid.GetRowCount(); ++row)
        EXPECT_TRUE(grid.ActionOfRow(row)->rex);
    picker.EndWithOK();
    // The hidden tick still becomes a post when the picker ends with OK.
    ASSERT_EQ(list.GetCount(), 1) << "the tick that the filter hides counts";
    EXPECT_EQ(list.GetPostAt(0)->number.GetValue(), ticked->number);

    // A picker opened anew on the same list shows the action as included. It cannot be unticked
    // here: the picker adds actions and does not take them away.
    CResStandardAtgardsDlg again(list, true);
    again.Create();
    again.ChooseStandard(ActionStandard::Reko);
    EXPECT_EQ(again.GridData().GetCellText(0, CStandardActionGridData::Included), "1");
    EXPECT_TRUE(again.GridData().IsCellReadOnly(0, CStandardActionGridData::Included)) << "already in the list";
    EXPECT_FALSE(again.GridData().SetCellText(0, CStandardActionGridData::Included, "0"));
    UserSettings::SetRekoStandard(ActionStandard::Reko);
}

TEST(StandardActionPicker, SaysSoWhenAnAppendixHasNoStandardActions)
{
    TestFrame frame;
    CBilageAtgardHanterare& list = frame.GetBooks().appendixActions;
    // No standard action belongs to an appendix 9999. The picker then gives a message and returns
    // as cancelled, without a choice by the user.
    CStandardAtgardsDlg picker(list, 9999);
    EXPECT_EQ(picker.Run(), IdCancel);
    EXPECT_EQ(User().LastText(),
              "Det är inte möjligt att välja åtgärder för huvudbilagan då det inte finns några konton kopplade till bilagan.");
}

TEST(AppendixActions, EditACopyThatOnlyOkWritesBack)
{
    TestFrame frame;
    CBilageAtgardHanterare& actions = frame.GetBooks().appendixActions;
    actions.RemoveAllPosts();
    CAtgardPost existing;
    // Belongs to appendix 7, but its number counts for the whole list: the next action gets 10005
    // although it is for appendix 3.
    existing.number = 10004;
    existing.code = 7;
    existing.text = CDString(u"Annan bilaga");
    actions.AddPost(existing);
    {
        CAtgardsDlg dialog(3);
        dialog.Create();
        ASSERT_TRUE(dialog.GridData().SetCellText(0, Grid::Text, "Stäm av kassan"));
        const CAtgardPost& added = *dialog.WorkingCopy().GetPost(3, 0);
        EXPECT_EQ(added.number.GetValue(), 10005);
        EXPECT_EQ(added.code.GetValue(), 3);
        EXPECT_EQ(actions.GetCount(), 1) << "not before OK";
    }
    EXPECT_EQ(actions.GetCount(), 1) << "dropped without OK";
    {
        CAtgardsDlg dialog(3);
        dialog.Create();
        dialog.GridData().SetCellText(0, Grid::Text, "Stäm av kassan");
        dialog.EndWithOK();
    }
    // Writing back must leave the other appendix alone: one action for appendix 7 as before and
    // one new for appendix 3.
    ASSERT_EQ(actions.GetCount(), 2);
    EXPECT_EQ(actions.GetCountForCode(3), 1);
    EXPECT_EQ(actions.GetCountForCode(7), 1);
}

namespace {

// A main appendix of the cash accounts.
class CashAppendix : public CBlkData2, public IMainAppendix {
public:
    using CBlkData2::CBlkData2;
    bool IsBound() const override { return true; }
    bool HasAccountRows() override { return true; }
    bool HasAccountRow(int account) const override { return account == 1910; }
    bool IsCreatedByUser() const override { return false; }
    void MarkCreatedByUser() override {}
    void MarkReadyIfAccountsAreReady() override {}
    // Gives the list the account 1910 together with the appendix number. This is how standard
    // actions whose intervals hold 1910 become those of this appendix.
    void MarkActionsForAccounts(CBilageAtgardHanterare& actions, int appendixNumber) const override
    {
        actions.AssignCodeByAccount(1910, appendixNumber);
    }
};

} // namespace

TEST(AppendixActions, OfferTheStandardActionsOfTheAccountsOfTheirMainAppendix)
{
    TestFrame frame;
    const QString file = UserTemplateFolder() + "BilAtgD.mal";
    // The interval 1910-1919 of action 7 holds the account 1910, and the 2440 of action 8 does
    // not. The dialog must therefore offer exactly one action, number 7.
    WriteTestFile(file, "#ATG\n#NR 7\n#TEXT Kassan\n#KONTOI 1910-1919\n#SLUT\n#ATG\n#NR 8\n#KONTOI 2440\n#SLUT\n");
    // Setting a factory returns the one before it, which is kept to be put back at the end. It
    // must be in place before the block is created, or the block would be of the usual kind.
    const BlockFactory earlier = SetBlockKind(
        BlockKind::Blk000, [](const BlockSetup& setup) -> std::unique_ptr<CBlkData2> { return std::make_unique<CashAppendix>(setup); });
    CBlkCollection& blocks = frame.Data().blocks;
    const BlockRef main = blocks.CreateBlock(BlockKind::Blk000)->GetRef();
    // A new block gets its appendix number here, so the number is read afterwards.
    blocks.AssignAppendixNumbers();
    const int number = blocks.GetBlock(main)->GetAppendixNumber();
    {
        CAtgardsDlg dialog(number);
        ASSERT_EQ(dialog.WorkingCopy().GetStandardCountForCode(number), 1);
        EXPECT_EQ(dialog.WorkingCopy().GetStandardPost(number, 0)->number, 7);
    }
    blocks.DeleteBlock(main);
    SetBlockKind(BlockKind::Blk000, earlier);
    QFile::remove(file);
}

// The note on the whole post is the main appendix's comment, which its printout and export carry: the dialog shows it, and OK alone
// stores what was typed.
TEST(AppendixActions, KeepTheNoteOnTheMainAppendixOnlyOnOk)
{
    TestFrame frame;
    const BlockFactory earlier = SetBlockKind(
        BlockKind::Blk000, [](const BlockSetup& setup) -> std::unique_ptr<CBlkData2> { return std::make_unique<CashAppendix>(setup); });
    CBlkCollection& blocks = frame.Data().blocks;
    CBlkData2& main = *blocks.CreateBlock(BlockKind::Blk000);
    blocks.AssignAppendixNumbers();
    main.extraText = QStringLiteral("Stämd mot kassaboken");
    // The round without OK comes first. Had it stored the note, the second dialog would open with
    // " 31/12" already there and the comparison of its text would fail.
    for (const bool ok : {false, true}) {
        CAtgardsDlg dialog(main.GetAppendixNumber());
        dialog.Create();
        EXPECT_EQ(dialog.GetItemText(CAtgardsDlg::Note), "Stämd mot kassaboken");
        QWidget* note = dialog.GetDlgItem(CAtgardsDlg::Note);
        note->setFocus();
        // Moves the cursor to the end of the note, so that the typed text is added after what is
        // there.
        QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(note, " 31/12");
        if (ok)
            dialog.EndWithOK();
    }
    EXPECT_EQ(main.extraText, "Stämd mot kassaboken 31/12");
    blocks.DeleteBlock(main.GetRef());
    SetBlockKind(BlockKind::Blk000, earlier);
}

// In a locked closing an action typed into the grid was dropped at OK without a word. It is refused with the word that "Fler ..." gives,
// the note cannot be typed into, and the closing stays locked and as it was.
TEST(AppendixActions, RefuseWhatIsTypedIntoALockedClosingWithAWord)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.appendixActions.RemoveAllPosts();
    books.closing.closingLocked = 1;
    // Cleared after the lock is set, so that the check below catches a change made by the dialog
    // and not one from the setup.
    books.closing.SetModified(false);
    {
        CAtgardsDlg dialog(3);
        dialog.Create();
        EXPECT_FALSE(dialog.GridData().SetCellText(0, Grid::Text, "Stäm av kassan"));
        EXPECT_EQ(User().LastText(), "Vallkoret är låst för ändringar.");
        const auto* note = dynamic_cast<const CPEditCtrl*>(dialog.GetDlgItem(CAtgardsDlg::Note));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->IsReadOnly());
        // OK is pressed even so: with the row refused, the working copy must have nothing to write
        // back.
        dialog.EndWithOK();
    }
    EXPECT_EQ(books.appendixActions.GetCount(), 0);
    EXPECT_TRUE(books.closing.IsLocked(LockScope::Closing));
    EXPECT_FALSE(books.closing.IsModified());
    // Unlocked again before the frame goes.
    books.closing.closingLocked = 0;
}

// A locked closing once took standard actions through the picker, which the dialog opens at once for an appendix without actions and
// at "Fler ...", and its OK wrote them into the closing. The shipped template offers the cash appendix its actions.
TEST(AppendixActions, TakeNoStandardActionsIntoALockedClosing)
{
    TestFrame frame;
    const BlockFactory earlier = SetBlockKind(
        BlockKind::Blk000, [](const BlockSetup& setup) -> std::unique_ptr<CBlkData2> { return std::make_unique<CashAppendix>(setup); });
    CBlkCollection& blocks = frame.Data().blocks;
    CBlkData2& main = *blocks.CreateBlock(BlockKind::Blk000);
    blocks.AssignAppendixNumbers();
    const int number = main.GetAppendixNumber();
    Books& books = frame.GetBooks();
    books.appendixActions.RemoveAllPosts();
    books.closing.closingLocked = 1;
    books.closing.SetModified(false);
    // Whatever picker opens ticks every action it offers and takes them; the dialog asks for more and ends with OK. A timer does not
    // fire again while its own handler waits in a picker, so a second one takes the picker that "Fler ..." opens.
    int pickers = 0;
    const auto pick = [&pickers] {
        // Looks at the modal window that is open at the moment. The cast gives null for another
        // kind of window, or when there is none, and the round then does nothing.
        if (auto* picker = dynamic_cast<CStandardAtgardsDlg*>(QApplication::activeModalWidget())) {
            ++pickers;
            for (int row = 0; row < picker->GridData().GetRowCount(); ++row)
                picker->GridData().SetCellText(row, CStandardActionGridData::Included, "1");
            picker->EndWithOK();
        }
    };
    QTimer driver, nestedPicker;
    QObject::connect(&driver, &QTimer::timeout, [&pick] {
        pick();
        if (auto* dialog = dynamic_cast<CAtgardsDlg*>(QApplication::activeModalWidget())) {
            dialog->OnMore();
            dialog->EndWithOK();
        }
    });
    QObject::connect(&nestedPicker, &QTimer::timeout, pick);
    // An interval of 0 fires whenever the event loop has nothing else to do. Nothing happens until
    // the dialog runs its own loop, and from there the handlers work it.
    driver.start(0);
    nestedPicker.start(0);
    CAtgardsDlg dialog(number);
    // The premise: there are standard actions to offer. Without them no picker would open in an
    // unlocked closing either, and a count of 0 would prove nothing.
    ASSERT_GT(dialog.WorkingCopy().GetStandardCountForCode(number), 0);
    // Returns when the timer's handler has asked for more and pressed OK. Neither the opening of
    // the dialog nor the request for more may bring up a picker.
    dialog.Run();
    EXPECT_EQ(pickers, 0);
    EXPECT_EQ(User().LastText(), "Vallkoret är låst för ändringar.");
    EXPECT_EQ(books.appendixActions.GetCountForCode(number), 0);
    EXPECT_FALSE(books.closing.IsModified());
    books.closing.closingLocked = 0;
    blocks.DeleteBlock(main.GetRef());
    SetBlockKind(BlockKind::Blk000, earlier);
}

TEST(ActionPrintout, PrintsTheChosenActionsWithTheirStatusAndTheNote)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // A list of its own that is not part of the closing, so the printout takes its actions from
    // the list it is given.
    CStandardAtgardHanterare list(ActionListKind::FreeStanding);
    CAtgardPost done;
    done.text = CDString(u"Stäm av skattekontot");
    done.done = 1;
    done.comment = CDString(u"Inga avvikelser");
    list.AddPost(done);
    CAtgardPost open;
    open.text = CDString(u"Inventera lagret");
    list.AddPost(open);
    UserSettings::SetRekoStandard(ActionStandard::Rex);
    // One action is done and one is open. Each selection is paired with which of the two must
    // appear, so a wrong filter shows both when it hides too much and when it lets too much
    // through.
    const struct {
        ActionSelection selection;
        bool doneShown, openShown;
    } cases[] = {{ActionSelection::All, true, true}, {ActionSelection::NotDone, false, true}, {ActionSelection::Done, true, false}};
    for (const auto& [selection, doneShown, openShown] : cases) {
        CResAtgardsPrint printout(selection, list, ActionPrintKind::General, books.closing);
        // The title names the standard chosen in the user settings, hence the change to Rex above.
        EXPECT_EQ(printout.GetTitle(), "Generella åtgärder, Rex");
        const QString text = PrintedLines(printout).at(0).join(u'\n');
        EXPECT_TRUE(text.contains(u"Kontroller | Status | Kommentar | Hänvisning")) << text.toStdString();
        EXPECT_EQ(text.contains(u"Stäm av skattekontot | Klar"), doneShown) << text.toStdString();
        EXPECT_EQ(text.contains(u"Inventera lagret"), openShown);
    }
    UserSettings::SetRekoStandard(ActionStandard::Reko);

    CResAtgardsPrint appendix(ActionSelection::All, list, ActionPrintKind::Appendix, books.closing);
    EXPECT_FALSE(PrintedLines(appendix).at(0).join(u'\n').contains(u"Notering")) << "no heading without a note";
    // The note is set on the printout that was just printed. Printing it again must pick the note
    // up, so the heading cannot be settled when the object is made.
    appendix.note = QStringLiteral("Se kassaboken");
    const QStringList lines = PrintedLines(appendix).at(0);
    EXPECT_TRUE(lines.contains("Notering till hela balans-/resultatposten"));
    EXPECT_TRUE(lines.contains("Se kassaboken"));
}

// The shipped general actions, half of them done with a long signature, comment and reference, in report fonts up to the largest that
// the settings keep, between the program's margins: each heading ends a blank before the next column, the last within the margin, and
// no text of a line runs into the next.
TEST(ActionPrintout, KeepsItsHeadingsApartInALargeReportFont)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    CStandardAtgardHanterare& list = GeneralActionsWithTemplate(books);
    for (int position = 0; position < list.GetStandardCount(); ++position)
        list.GetStandardPostAt(position)->choice = ActionChoice::Chosen;
    list.AddChosenStandardPosts();
    ASSERT_GT(list.Posts().size(), 10u);
    // Steps by two, so done actions with long texts alternate with open ones whose columns are
    // mostly empty.
    for (int position = 0; position < int(list.Posts().size()); position += 2) {
        CAtgardPost& post = *list.GetPostAt(position);
        post.done = 1;
        post.signature = CDString(u"Anna-Karin Lindqvist-Öberg");
        post.date = CPDateEx(2026, 3, 14);
        post.comment = CDString(u"Avstämt mot kontoutdrag och leverantörsreskontra per 2025-12-31, inga avvikelser");
        post.reference = CDString(u"Bilaga 12 Kontoutdrag Handelsbanken");
    }
    const ReportFont shippedFont = GetReportFont();
    // The margins are shared by all printouts. The rollback object puts the earlier ones back
    // however the test ends.
    const QScopedValueRollback wideMargins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    for (const int points : {14, 20, 32}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        SetReportFont({shippedFont.face, points});
        CResAtgardsPrint printout(ActionSelection::All, list, ActionPrintKind::General, books.closing);
        const std::vector<RecordedPage> pages = PrintedPages(printout);
        // Put back as soon as the pages are recorded and before the assertion below, which could
        // leave the test with the large font still set.
        SetReportFont(shippedFont);
        ASSERT_FALSE(pages.empty());
        SavePagePictures({pages[0]}, QString("general-actions-%1pt").arg(points));
        EXPECT_GT(ExpectGapsBetweenColumns(pages), 100);
        const TextShape last = FindText(pages[0], QStringLiteral("Hänvisning")), margin = FindText(pages[0], QStringLiteral("Sida: 1"));
        // Compares right edges, each the left edge plus the width of the text in its own font. The
        // page number stands at the right margin and serves as the measure for the last heading.
        EXPECT_LE(last.topLeft.x() + TextWidth(*last.font, last.text), margin.topLeft.x() + TextWidth(*margin.font, margin.text));
    }
}

// An at sign that the user typed, as in an e-mail address, prints as typed: it once read as a code of the print engine, where "@f"
// set the rest in bold without its "f" and "@p" ended the page, and the actions after it moved to a page of their own.
TEST(ActionPrintout, PrintsAnAtSignAsTyped)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    CStandardAtgardHanterare& list = GeneralActionsWithTemplate(books);
    // Removes the posts but not the standard actions, from which the first two are then chosen.
    list.RemoveAllPosts();
    for (const int position : {0, 1})
        list.GetStandardPostAt(position)->choice = ActionChoice::Chosen;
    list.AddChosenStandardPosts();
    ASSERT_EQ(list.GetCount(), 2);
    CAtgardPost& first = *list.GetPostAt(0);
    first.done = 1;
    first.signature = CDString(u"anna@byran");
    first.comment = CDString(u"Mejl från kund@foretag.se");
    first.reference = CDString(u"ekonomi@pelle.se");
    // The note is the fourth place where the user can type an at sign, after signature, comment
    // and reference.
    books.closing.actionsNote1 = CDString(u"Frågor till revisor@firma.se");
    CResAtgardsPrint printout(ActionSelection::All, list, ActionPrintKind::General, books.closing);
    const PageLines pages = PrintedLines(printout);
    ASSERT_EQ(pages.size(), 1u);
    const QString text = pages[0].join(u'\n');
    for (const QString& typed : QStringList{"anna@byran", "kund@foretag.se", "ekonomi@pelle.se", "revisor@firma.se"})
        EXPECT_TRUE(text.contains(typed)) << typed.toStdString() << "\n" << text.toStdString();
    // Looks for the first 20 characters only, since a longer text may be broken over several
    // lines.
    EXPECT_TRUE(text.contains(list.GetPostAt(1)->text.left(20))) << "the next action on the same page";
}

// The dialog opens narrower than the page, and its date column once cut a date to "2025-12-3".
TEST(AppendixActions, ShowTheDateWholeAtTheDialogsFirstSize)
{
    TestFrame frame;
    CBilageAtgardHanterare& actions = frame.GetBooks().appendixActions;
    actions.RemoveAllPosts();
    CAtgardPost done;
    // The same number as the dialog is opened for, so that the action shows up in it.
    done.code = 3;
    done.text = CDString(u"Stäm av varje konto mot kontoutdrag eller årsbesked och förklara avstämningsposterna.");
    done.done = 1;
    done.date = CPDateEx(2025, 12, 31);
    actions.AddPost(done);
    CAtgardsDlg dialog(3);
    dialog.Create();
    dialog.show();
    // Lets the dialog take its first size and lay out its columns before they are measured.
    QCoreApplication::processEvents();
    auto& grid = *dialog.GetItem<CPGrid>(CAtgardsDlg::Actions);
    CellStyle shown;
    shown.text = dialog.GridData().GetCellText(0, Grid::Date);
    // Measured without a given width, so the result is what the date needs on one line.
    const int needed = grid.GetControl(CellControl::Edit).MeasureContent(shown, AutoSize).width();
    const int dateWidth = grid.horizontalHeader()->sectionSize(Grid::Date);
    // Guards the measurement: an empty cell would need little room and pass at almost any width.
    ASSERT_EQ(shown.text, "2025-12-31");
    EXPECT_GE(dateWidth, needed) << "the date and the cell's padding";
}

// At the dialog's first size "avstämningsposterna." is wider than the column of the action's text, and was cut at the cell's edge.
TEST(AppendixActions, BreakAWordWiderThanTheColumnOfTheirText)
{
    TestFrame frame;
    CBilageAtgardHanterare& actions = frame.GetBooks().appendixActions;
    actions.RemoveAllPosts();
    CAtgardPost post;
    post.code = 3;
    post.text = CDString(u"Stäm av varje konto mot kontoutdrag eller årsbesked och förklara avstämningsposterna.");
    actions.AddPost(post);
    CAtgardsDlg dialog(3);
    dialog.Create();
    dialog.show();
    QCoreApplication::processEvents();
    auto& grid = *dialog.GetItem<CPGrid>(CAtgardsDlg::Actions);
    const CellStyle style = dialog.GridData().BuildCellStyle(0, Grid::Text);
    const int width = grid.horizontalHeader()->sectionSize(Grid::Text) - 1;
    const QSize needed = grid.GetControl(style.control).MeasureContent(style, width);
    // The premise: if fonts or sizes change so that the word fits, this assertion fails instead of
    // letting the test pass without testing the break.
    ASSERT_GT(QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("avstämningsposterna.")), width - 8)
        << "the word is as wide as the column";
    // Measured at the column's width, the text may not reach beyond it, so the long word has to be
    // broken. The row must then be high enough for the extra line.
    EXPECT_LE(needed.width(), width);
    EXPECT_LE(needed.height(), grid.rowHeight(0));
}
