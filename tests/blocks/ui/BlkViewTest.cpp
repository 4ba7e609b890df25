/*
 * Drives the on-screen view of a block with simulated keys, clicks and menus, and checks what the
 * block's cells hold afterwards. Open makes the block and hands back both it and its view; a test
 * then types into the view's edit field and reads the cells, so the path from field to stored
 * value and back to the shown text is covered. Message boxes are met by the scripted user, whose
 * answers are queued before the key that raises the question and whose record of boxes is read
 * after it. Some tests put changed templates in place, which must happen before the block is
 * opened and be undone at the end.
 */
#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/print/drawing/PageTypes.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/fixtures/ShownBlock.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Declared by hand here, so the parameter types must stay the same as in the definition, or the
// test does not link.
int ButtonFontIndex(int font, int zoomPercent, int screenWidth);

namespace {

// The summary's body, with its integer cell and its whole kronor placed after its text.
constexpr int summaryBody = 9003;

// Each test gets a fresh set of blocks whose context points at the fixture's own windows, which is
// how Open can reach the view of the block it has just opened. The summary's body gets two more
// cells for the lifetime of the fixture.
struct BlockView : testing::Test, SampleBlocks {
    BlockView()
    {
        blocks.context.windows = &windows;
        const BlkTemplate* body = FindTemplate(summaryBody);
        BlkTemplate withCells = *body;
        // Both added cells start as copies of the body's last element, so whatever is not set
        // below is taken over from it. The body must have at least one element for back() to be
        // valid.
        CBlkPageElement cell = withCells.elements.back();
        cell.rect = {5000, 0, 6000, 300};
        cell.cellId = SampleSummary::Count;
        withCells.elements.push_back(cell);
        // The same copy is used again after it was pushed, and its left edge is where the count
        // cell ends, so the two cells lie side by side without overlap.
        cell.rect = {6000, 0, 8000, 300};
        cell.cellId = SampleSummary::Kronor;
        withCells.elements.push_back(cell);
        ReplaceTemplate(summaryBody, withCells);
    }
    // An empty template takes the place of the changed one, so the two added cells do not reach
    // tests that run later.
    ~BlockView() override { ReplaceTemplate(summaryBody, {}); }

    template <class Block>
    std::pair<Block&, CBlkView&> Open()
    {
        Block& block = Create<Block>();
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void. The view is fetched after OpenDocument, and the references returned are
        // valid only as long as the fixture's blocks and windows are.
        EXPECT_TRUE(block.OpenDocument());
        return {block, *windows.view};
    }

    ShownBlocks windows;
};

TEST_F(BlockView, FillsAListByKeyboardWithItsTotalFollowingEachEntry)
{
    auto [list, view] = Open<SampleList>();
    view.GetDocument().GoToCell(SampleList::Texts);
    // The entries land by turns in the text and the amount cell of a row, as each one ends with a
    // move to the next cell. Texts leave the total alone: 0,00, then 1 234,50 after the first
    // amount, the same after "El", and 1 234,50 - 34,50 = 1 200,00 at the end. The thousands are
    // parted by a no-break space, so an ordinary space in the expected text would not match.
    const struct {
        const char* text;
        const char* total;
    } entries[] = {{"Hyra", "0,00"}, {"1234,50", "1\u00a0234,50"}, {"El", "1\u00a0234,50"}, {"-34,5", "1\u00a0200,00"}};
    for (const auto& [text, total] : entries) {
        TypeIntoCell(view, QString::fromUtf8(text));
        EXPECT_EQ(list.Cell(SampleList::Total).GetDisplayText(), QString::fromUtf8(total)) << text;
    }
    // The amount typed as -34,5 is shown with two decimals, and ShownCells joins the cells with a
    // bar.
    EXPECT_EQ(ShownCells(list, {SampleList::Texts, SampleList::Amounts, SampleList::Texts + 1, SampleList::Amounts + 1}),
              u"Hyra|1\u00a0234,50|El|-34,50");
    EXPECT_EQ(view.GetCurrentCell(), SampleList::Texts + 2);
    EXPECT_TRUE(list.IsModified());

    // Shift+Tab goes back, and Enter on an unchanged cell moves on as Tab does.
    QTest::keyClick(&view.GetEdit(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(view.GetCurrentCell(), SampleList::Amounts + 1);
    QTest::keyClick(&view.GetEdit(), Qt::Key_Return);
    EXPECT_EQ(view.GetCurrentCell(), SampleList::Texts + 2);

    TempFolder folder;
    CPWriteFile out;
    ASSERT_TRUE(out.Open(folder.Path(u"blocks.bin")) && blocks.WriteBlocks(out) && out.Close());
    list.CloseDocument();
    // The blocks are emptied before the file is read, so the values compared below can come only
    // from the file. The reference to the first list is not used after this; the loaded block is
    // looked up anew.
    blocks.RemoveAllBlocks();
    CPReadFile in;
    ASSERT_TRUE(in.Open(folder.Path(u"blocks.bin")));
    in.SetFormatVersion(197);
    ASSERT_TRUE(blocks.ReadBlocks(in));
    const CBlkData& loaded = *blocks.GetBlock(SampleList::blockKind, 0);
    EXPECT_EQ(
        ShownCells(loaded, {SampleList::Texts, SampleList::Amounts, SampleList::Texts + 1, SampleList::Amounts + 1, SampleList::Total}),
        u"Hyra|1\u00a0234,50|El|-34,50|1\u00a0200,00");
}

TEST_F(BlockView, WarnsOfABadValueAndNeverStoresAnIntegerThatTheClosingCannotHold)
{
    auto [summary, view] = Open<SampleSummary>();
    view.GetDocument().GoToCell(SampleSummary::Count);
    // The order of the cases matters, as the stored value is carried from one to the next: 40000
    // is refused and leaves the 32001 of the case before it. A null answer means that no question
    // is expected. 32001 raises the question but is stored when the user goes on, and so is 32767,
    // the largest signed 16-bit number, while 32768 is not stored even then.
    const struct {
        const char* typed;
        const char* answer;
        const char* stored;
        bool staysInCell;
    } cases[] = {
        {"120", nullptr, "120", false},      {"32001", "Fortsätt ändå", "32001", false}, {"40000", "Fortsätt ändå", "32001", false},
        {"-40000", "Avbryt", "32001", true}, {"32767", "Fortsätt ändå", "32767", false}, {"32768", "Fortsätt ändå", "32767", false}};
    for (const auto& [typed, answer, stored, staysInCell] : cases) {
        // Cleared in each round, so that Texts() below holds only the question of this case.
        User().boxes.clear();
        if (answer)
            User().Answer(QString::fromUtf8(answer));
        // The cell takes four characters by keyboard; a wider integer cell, or a value that the field was given, can hold more.
        view.GetDocument().GoToCell(SampleSummary::Count);
        view.GetEdit().SetTextValue(QString::fromUtf8(typed));
        // A QLineEdit takes a text set by code as unmodified, so the flag is set by hand to make
        // the value count as typed.
        view.GetEdit().setModified(true);
        QTest::keyClick(&view.GetEdit(), Qt::Key_Tab);
        EXPECT_EQ(User().Texts(), answer ? QStringList{"Felaktigt tal."} : QStringList{}) << typed;
        EXPECT_EQ(summary.Cell(SampleSummary::Count).GetDisplayText(), QString::fromUtf8(stored)) << typed;
        // After "Avbryt" the field keeps the refused text and its modified flag, while the cell
        // still holds the earlier 32001.
        if (staysInCell) {
            EXPECT_EQ(view.GetEdit().cellId, SampleSummary::Count);
            EXPECT_EQ(view.GetEdit().GetText(), QString::fromUtf8(typed));
            EXPECT_TRUE(view.GetEdit().isModified());
        }
    }
}

// An account number typed into an amount cell, as "1930 - ", is no number: the question whether to go on is left by Escape, by the
// window's close button and by the end of the session as by "Avbryt", and the typing stays in the cell. A box that only a click could
// leave held the program open at the end of the session.
TEST_F(BlockView, TheQuestionOfANumberThatDoesNotReadIsLeftByEscapeAsByAvbryt)
{
    auto [list, view] = Open<SampleList>();
    view.GetDocument().GoToCell(SampleList::Amounts);
    view.GetEdit().SetTextValue(QStringLiteral("1930 - "));
    view.GetEdit().setModified(true);
    // No answer is queued for this question, so what follows shows where a box that was left
    // without a choice takes the user.
    QTest::keyClick(&view.GetEdit(), Qt::Key_Tab);
    ASSERT_EQ(User().Texts(), QStringList{"Felaktigt tal."});
    // A reference into the recorded boxes, so the record must not be cleared while it is in use.
    const MessageRequest& question = User().boxes.back();
    // The cancel button is counted from 1, and so 1 is taken off to find its caption. The range is
    // asserted first, since the lookup on the next line would otherwise read outside the captions.
    ASSERT_TRUE(question.cancelButton >= 1 && question.cancelButton <= question.captions.size()) << "only a click leaves the box";
    EXPECT_EQ(question.captions[question.cancelButton - 1], u"Avbryt");
    EXPECT_EQ(view.GetEdit().cellId, SampleList::Amounts);
    EXPECT_EQ(view.GetEdit().GetText(), u"1930 - ");
}

TEST_F(BlockView, RoundsKronorTypedWithOreInsteadOfRunningTheDigitsOn)
{
    auto [summary, view] = Open<SampleSummary>();
    view.GetDocument().GoToCell(SampleSummary::Kronor);
    // The 6 after the first comma rounds 412000 up to 412001. Were the commas just dropped, the
    // cell would hold 41200060. The second comma raises no question either.
    TypeIntoCell(view, "412000,6,0");
    EXPECT_EQ(summary.Num(SampleSummary::Kronor), CNum2(412001));
    EXPECT_EQ(summary.Cell(SampleSummary::Kronor).GetDisplayText(), u"412\u00a0001");
    EXPECT_TRUE(User().boxes.empty());
}

TEST_F(BlockView, InsertsAndDeletesWholeRows)
{
    auto [list, view] = Open<SampleList>();
    // The text is 184 characters long and ends in a word of its own, so a row move that cut it
    // short would show in the comparison.
    const QString longText = QString(180, u'x') + "slut";
    EnterCell(list, SampleList::Texts, longText);
    EnterCell(list, SampleList::Amounts, "5");
    EnterCell(list, SampleList::Texts + 1, "B");
    EnterCell(list, SampleList::Amounts + 1, "7");
    // A zero amount in the third row counts as nothing there, so the first insert may push that
    // row out without asking. The first box recorded is therefore the one from the second insert.
    EnterCell(list, SampleList::Amounts + 2, "0,00");
    const std::vector<CellId> rows = {SampleList::Texts,       SampleList::Amounts,   SampleList::Texts + 1,
                                      SampleList::Amounts + 1, SampleList::Texts + 2, SampleList::Amounts + 2};

    view.GetDocument().GoToCell(SampleList::Texts);
    // The cursor is moved to the amount cell, which shows that the row command works on the whole
    // row and not only from its first cell.
    QTest::keyClick(&view.GetEdit(), Qt::Key_Tab);
    view.RunRowCommand(CBlkView::InsertRow);
    // The first row is now blank and the two filled rows have moved down one step, so the third
    // holds "B". The total stays 5 + 7 = 12,00, as moving rows changes no amounts.
    EXPECT_EQ(ShownCells(list, rows), "||" + longText + "|5,00|B|7,00");
    EXPECT_EQ(list.Cell(SampleList::Total).GetDisplayText(), "12,00");

    // A full last row: the list asks, and adds a page; the rows of the first page then move as before.
    User().Answer(u"OK").Answer(u"OK");
    view.RunRowCommand(CBlkView::InsertRow);
    EXPECT_EQ(list.GetPageCount(), 2);
    // value(0) gives an empty string when no box was shown, so a missing question fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(User().Texts().value(0), "Sista raden innehåller information. Ska en ny sida skapas?");
    // The first page has two blank rows and then the long text; "B" with its 7,00 is no longer
    // among the cells of this page.
    EXPECT_EQ(ShownCells(list, rows), "||||" + longText + "|5,00");

    // The standing answer is found by the beginning of the question, whose full text goes on with
    // "Ska den tas bort?". It serves however many of the two deletes below ask.
    User().AlwaysAnswer(u"Raden innehåller uppgifter.", u"Ja");
    view.GetDocument().GoToCell(SampleList::Texts + 2);
    view.RunRowCommand(CBlkView::DeleteRow);
    view.RunRowCommand(CBlkView::DeleteRow);
    EXPECT_EQ(ShownCells(list, rows), "|||||");
    EXPECT_EQ(User().beeps, 0);
}

// Esc gives back what the cell held, as Ctrl+Z does, and leaves the focus in it; a second Esc is the window's.
TEST_F(BlockView, EscapeGivesBackWhatTheCellHeld)
{
    auto [list, view] = Open<SampleList>();
    EnterCell(list, SampleList::Texts, "Hyra");
    // Covers a cell with a stored text, an empty text cell and an empty amount cell, since what is
    // given back may also be nothing.
    const struct {
        CellId cell;
        const char* typed;
        const char* held;
    } cases[] = {{SampleList::Texts, "El", "Hyra"}, {SampleList::Texts + 1, "Vatten", ""}, {SampleList::Amounts, "12", ""}};
    for (const auto& [cell, typed, held] : cases) {
        view.GetDocument().GoToCell(cell);
        TypeIntoCell(view, typed, Qt::Key_Escape);
        EXPECT_EQ(view.GetCurrentCell(), cell) << typed;
        // The qualified call reads the raw text of the line edit itself, whatever CPBlkEdit may
        // have under the same name.
        EXPECT_EQ(view.GetEdit().QLineEdit::text(), held) << typed;
        EXPECT_FALSE(view.GetEdit().isModified()) << typed;
        EXPECT_TRUE(view.GetEdit().hasFocus()) << typed;
        // Leaving the cell afterwards must not store the typing that was given up, so the cell is
        // read again after Tab.
        QTest::keyClick(&view.GetEdit(), Qt::Key_Tab);
        EXPECT_EQ(list.Cell(cell).GetDisplayText(), held) << typed;
    }
}

// Ctrl+A selects the text of the cell being typed into; with all of it selected, or none there, the key is the window's.
TEST_F(BlockView, CtrlAFirstSelectsTheCellsTextThenIsTheWindowsShortcut)
{
    auto [list, view] = Open<SampleList>();
    int shortcuts = 0;
    QAction accounts(&view);
    accounts.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    view.addAction(&accounts);
    // The action is declared after the counter and so is destroyed before it, which ends the
    // connection while the captured reference is still valid.
    QObject::connect(&accounts, &QAction::triggered, [&shortcuts] { ++shortcuts; });
    CPBlkEdit& edit = view.GetEdit();

    view.GetDocument().GoToCell(SampleList::Texts);
    QTest::keyClicks(&edit, "Hyra");
    // Putting the cursor inside the word leaves nothing selected, so the first Ctrl+A has
    // something to do.
    edit.setCursorPosition(2);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit.selectedText(), "Hyra");
    EXPECT_EQ(shortcuts, 0);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shortcuts, 1);

    // This cell is empty, so the very first Ctrl+A goes to the shortcut and the count rises from 1
    // to 2.
    view.GetDocument().GoToCell(SampleList::Texts + 1);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shortcuts, 2);

    // A text that was selected as the cursor came, as a click selects it, is selected by the first Ctrl+A all the same.
    view.GetDocument().GoToCell(SampleList::Texts);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    // The count is still 2: a selection made by other means does not let the first key through,
    // only the second one.
    EXPECT_EQ(shortcuts, 2);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shortcuts, 3);
}

// "Ta bort rad" takes a row that holds something, stored or being typed, only after a question whose default keeps it.
TEST_F(BlockView, AsksBeforeDeletingARowThatHoldsSomething)
{
    auto [list, view] = Open<SampleList>();
    EnterCell(list, SampleList::Texts, "Hyra");
    EnterCell(list, SampleList::Amounts, "5");
    EnterCell(list, SampleList::Amounts + 1, "0,00");
    const std::vector<CellId> rows = {SampleList::Texts, SampleList::Amounts, SampleList::Texts + 1, SampleList::Amounts + 1,
                                      SampleList::Texts + 2};

    view.GetDocument().GoToCell(SampleList::Texts);
    // No answer is queued, and the row is still there afterwards. The default button checked below
    // is number 2.
    view.RunRowCommand(CBlkView::DeleteRow);
    ASSERT_EQ(User().Texts(), QStringList{"Raden innehåller uppgifter. Ska den tas bort?"});
    EXPECT_EQ(User().boxes.back().defaultButton, 2);
    EXPECT_EQ(ShownCells(list, rows), "Hyra|5,00||0,00|");

    // A row of nothing but zeros goes without a word; one being typed into asks, and "Nej" leaves the text in the field.
    User().boxes.clear();
    view.GetDocument().GoToCell(SampleList::Texts + 1);
    view.RunRowCommand(CBlkView::DeleteRow);
    EXPECT_TRUE(User().boxes.empty());
    view.GetDocument().GoToCell(SampleList::Texts + 1);
    // The letters are only in the field and not yet in the cell, so the question that follows must
    // come from looking at the typing as well as at the stored row.
    QTest::keyClicks(&view.GetEdit(), "El");
    User().Answer(u"Nej");
    QTest::keyClick(&view.GetEdit(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(User().boxes.size(), 1u);
    EXPECT_EQ(view.GetEdit().QLineEdit::text(), "El");
    EXPECT_EQ(view.GetCurrentCell(), SampleList::Texts + 1);

    User().Answer(u"Ja");
    // Going to another cell stores the "El" left in the field. When the first row is then deleted,
    // "El" moves up from the second row to the first, and the 0,00 is gone since the earlier
    // delete.
    view.GetDocument().GoToCell(SampleList::Texts);
    view.RunRowCommand(CBlkView::DeleteRow);
    EXPECT_EQ(ShownCells(list, rows), "El||||");
}

// Ctrl or Shift with Delete and Insert are the row commands also while a field is being edited, where the field would cut or paste.
TEST_F(BlockView, TakesTheRowKeysFromTheFieldBeingEdited)
{
    auto [list, view] = Open<SampleList>();
    EnterCell(list, SampleList::Texts, "A");
    EnterCell(list, SampleList::Amounts, "5");
    EnterCell(list, SampleList::Texts + 1, "B");
    EnterCell(list, SampleList::Amounts + 1, "7");
    const std::vector<CellId> rows = {SampleList::Texts, SampleList::Amounts, SampleList::Texts + 1, SampleList::Amounts + 1};

    User().AlwaysAnswer(u"Raden innehåller uppgifter.", u"Ja");
    view.GetDocument().GoToCell(SampleList::Texts);
    QTest::keyClick(&view.GetEdit(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ShownCells(list, rows), "B|7,00||");
    EXPECT_EQ(list.Cell(SampleList::Total).GetDisplayText(), "7,00");
    QTest::keyClick(&view.GetEdit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(ShownCells(list, rows), "||B|7,00");
    // A second blank row goes in, so "B" is now two rows down, and the two deletes that follow
    // take the blank rows away again. Ctrl and Shift are thus both tried with Insert and with
    // Delete, with the cursor in the first row.
    QTest::keyClick(&view.GetEdit(), Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(&view.GetEdit(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(&view.GetEdit(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(ShownCells(list, rows), "B|7,00||");
    EXPECT_EQ(User().beeps, 0);
}

// A right click on the field being edited opens the view's menu, with the row commands, not the field's own.
TEST_F(BlockView, OffersTheRowCommandsOnTheFieldBeingEdited)
{
    auto [list, view] = Open<SampleList>();
    EnterCell(list, SampleList::Texts, "Hyra");
    view.GetDocument().GoToCell(SampleList::Texts);
    QStringList offered;
    // Opening the menu holds up sendEvent until the menu closes, so the reading and closing must
    // be queued beforehand and run from the menu's own event loop. If no menu comes up, the list
    // stays empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* item : menu->actions())
                offered << item->text();
            menu->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), view.GetEdit().mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&view.GetEdit(), &click);
    // Qt shows what follows the tab character as the shortcut column, but it is part of the
    // action's text and must be in the string compared.
    EXPECT_TRUE(offered.contains(u"Ta bort rad ...\tCtrl+Delete")) << offered.join(u'|').toStdString();
    EXPECT_TRUE(offered.contains(u"Skjut in rad ...\tCtrl+Ins"));
}

TEST_F(BlockView, TreatsZeroAndTheInvalidMarkAsEmptyRowValues)
{
    // The text is judged as written and not by its numeric value: "0", "0," and "0,00" are empty,
    // but "00" is content although it too is zero.
    const struct {
        const char* text;
        bool empty;
    } cases[] = {{"", true}, {"#", true}, {"0", true}, {"0,00", true}, {"0,", true}, {"0,01", false}, {"00", false}, {"x", false}};
    for (const auto& [text, empty] : cases)
        EXPECT_EQ(IsEmptyRowValue(QString::fromUtf8(text)), empty) << text;
}

TEST_F(BlockView, KeepsTheCheckBoxOfTheCellAndMapsThePageAtEveryZoom)
{
    auto [list, view] = Open<SampleList>();
    CBlkButton* box = view.FindCellControl(SampleList::Unlocked);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(list.Check(SampleList::Unlocked).GetValue());
    for (const int zoom : {50, 100, 175}) {
        view.SetZoom(zoom);
        const QPoint page(2000, 700);
        // Going to whole pixels and back loses more page units the smaller the zoom, so the
        // allowance follows it: 1440 * 100 / (96 * 50) + 1 = 31 at 50 percent, 16 at 100 and 9 at
        // 175. The length compared is the sum of the errors in x and y.
        EXPECT_LE((view.DeviceToPage(view.PageToDevice(page)) - page).manhattanLength(), 1440 * 100 / (96 * zoom) + 1) << zoom;
        // The box is looked up again at each zoom instead of using the earlier pointer, so the
        // test does not rely on SetZoom keeping the same control.
        ASSERT_NE(view.FindCellControl(SampleList::Unlocked), nullptr) << zoom;
        EXPECT_TRUE(view.FindCellControl(SampleList::Unlocked)->isChecked()) << zoom;
    }
}

TEST_F(BlockView, AddsAPageFromThePagesPushButton)
{
    constexpr int listBody = 9002;
    // A copy, not a reference, as it is needed unchanged at the end to put the template back.
    const BlkTemplate plain = *FindTemplate(listBody);
    BlkTemplate withButton = plain;
    withButton.elements.push_back({.rect = {1000, 1300, 3000, 1600},
                                   .elementClass = ElementClass::Button,
                                   .type = ElementType::Control,
                                   .cellId = addPageButton,
                                   .text = QStringLiteral("Lägg till sida")});
    // Must come before Open, so that the view is made from the template that has the button.
    ReplaceTemplate(listBody, withButton);
    auto [list, view] = Open<SampleList>();
    CBlkButton* button = view.FindCellControl(addPageButton);
    ASSERT_NE(button, nullptr);
    // Check boxes and push buttons share the class CBlkButton; this one must not stay pressed in
    // as a check box would.
    EXPECT_FALSE(button->isCheckable());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(list.GetPageCount(), 2);
    // The fixture's destructor deals only with the summary's body, so the list's body is put back
    // here.
    ReplaceTemplate(listBody, plain);
}

TEST_F(BlockView, DrawsTheFormOnAWholeSheetWithItsRightMargin)
{
    auto [list, view] = Open<SampleList>();
    view.SetZoom(50);
    const int extent = list.GetDescr().GetPageRecord(0).size.width();
    // The first point sampled lies 200 units inside the right edge of the sheet. The form must end
    // well before that, or the point would fall on the form and say nothing of the margin.
    ASSERT_LT(extent, a4Size.width() - 400);
    const QPoint beyondTheForm = view.PageToDevice(QPoint(a4Size.width() - 200, 200));
    const QPoint beyondTheSheet = view.PageToDevice(QPoint(a4Size.width() + 200, 200));
    // The picture reaches 10 pixels past the outer point to the right and past both points
    // downwards, so both pixels read below lie inside it.
    QImage picture(beyondTheSheet.x() + 10, beyondTheForm.y() + 10, QImage::Format_RGB32);
    QPainter painter(&picture);
    view.PaintPage(painter, picture.rect());
    painter.end();
    EXPECT_EQ(picture.pixelColor(beyondTheForm), list.GetBackColor());
    EXPECT_NE(picture.pixelColor(beyondTheSheet), list.GetBackColor());
}

TEST(ButtonFonts, FollowTheZoomAndTheScreen)
{
    // The steps lie right at 100 percent and at a width of 800: font 13 gives 4 at 99, 13 at 100
    // and 19 at 101, and on a screen 799 wide it gives 6, while 800 gives the same 13 as 1024.
    const struct {
        int font, zoom, screen, expected;
    } cases[] = {{13, 100, 1024, 13}, {13, 99, 1024, 4}, {13, 101, 1024, 19}, {19, 99, 1024, 0}, {19, 101, 1024, 3}, {18, 99, 1024, 6},
                 {18, 101, 1024, 22}, {4, 101, 1024, 5}, {4, 99, 1024, 4},    {13, 100, 799, 6}, {19, 150, 799, 6},  {13, 100, 800, 13}};
    for (const auto& [font, zoom, screen, expected] : cases)
        EXPECT_EQ(ButtonFontIndex(font, zoom, screen), expected) << font << " " << zoom << " " << screen;
}

} // namespace

// Ctrl+Z in the field being edited gives back what the field held, as in any text field.
TEST_F(BlockView, UndoesTypingInTheFieldBeingEdited)
{
    auto [list, view] = Open<SampleList>();
    EnterCell(list, SampleList::Texts, "Hyra");
    view.GetDocument().GoToCell(SampleList::Texts);
    ASSERT_EQ(view.GetEdit().QLineEdit::text(), "Hyra");
    // The first letter replaces the whole text that the cell held, which is why the field reads
    // "El" and not "HyraEl".
    QTest::keyClicks(&view.GetEdit(), "El");
    ASSERT_EQ(view.GetEdit().QLineEdit::text(), "El");
    // A single Ctrl+Z takes back both letters and the replacement.
    QTest::keyClick(&view.GetEdit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view.GetEdit().QLineEdit::text(), "Hyra");
}
