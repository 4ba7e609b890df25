/*
 * Drives grids with key, mouse, wheel and clipboard input and checks what reaches the model. Typed
 * text stays in the editor of the current cell until the user confirms it, moves on or leaves;
 * then the model is asked to store it and may refuse, move the current cell or change its rows
 * meanwhile. The dialog around the grid logs events as strings, can lock changes and has a place
 * for the focus before and after the grid.
 */
#include "Util/PUtil/controls/PTitleTip.h"
#include "Util/PUtil/grid/cells/PGridCombo.h"
#include "Util/PUtil/grid/fixtures/TextGridData.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/lists/PDialogCombo.h"

#include <QClipboard>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// The order of the fields matters: the dialog is built on data and destroyed before it, and grid
// refers into the dialog.
struct Grid : testing::Test {
    Grid() { dialog.EnterGrid(); }

    AccountGridData data;
    GridDialog dialog{data};
    CPGrid& grid = dialog.Grid();
};

struct LongGridData : CPGridData {
    int GetRowCount() const override { return 100'000; }
    int GetColCount() const override { return 12; }
    QString GetCellText(int row, int col) const override { return ++asked, QString("Rad %1, kolumn %2").arg(row).arg(col); }
    bool FitsRowHeights() const override { return true; }
    int GetFrozenColumns() const override { return 1; }
    int GetFrozenRows() const override { return 1; }
    mutable int asked = 0;
};

} // namespace

TEST_F(Grid, TabPassesReadOnlyCellsAndLeavesAtBothEnds)
{
    data.rows.resize(2);
    for (const GridCell expected : {GridCell{0, 1}, {0, 2}, {1, 1}, {1, 2}}) {
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(dialog.Current(), expected);
        EXPECT_TRUE(grid.IsEditing());
    }
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.FocusedId(), GridDialog::After);
    EXPECT_FALSE(grid.IsEditing());

    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    // Coming back from behind also lands on the first editable cell, not on the last, so one more
    // Backtab leaves the grid.
    EXPECT_EQ(dialog.Current(), (GridCell{0, 1}));
    EXPECT_TRUE(grid.IsEditing());
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dialog.FocusedId(), GridDialog::Before);
}

TEST_F(Grid, ArrowsMoveAndStopAtTheEdges)
{
    // Each step starts where the one before it ended, read from left to right. Left from (2, 1)
    // skips the read-only column 0 and goes to the end of the row above, (1, 2). Ctrl+Home goes to
    // the first editable cell, (0, 1), although the arrows can reach (0, 0).
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        GridCell expected;
    } steps[] = {{Qt::Key_Up, {}, {0, 0}},     {Qt::Key_Down, {}, {1, 0}},
                 {Qt::Key_Right, {}, {1, 1}},  {Qt::Key_Down, {}, {2, 1}},
                 {Qt::Key_Left, {}, {1, 2}},   {Qt::Key_End, Qt::ControlModifier, {3, 2}},
                 {Qt::Key_Down, {}, {3, 2}},   {Qt::Key_End, Qt::ControlModifier, {3, 2}},
                 {Qt::Key_PageUp, {}, {0, 2}}, {Qt::Key_Home, Qt::ControlModifier, {0, 1}}};
    for (const auto& [key, modifiers, expected] : steps) {
        PressKey(key, modifiers);
        EXPECT_EQ(dialog.Current(), expected) << std::hex << key;
    }
    EXPECT_EQ(data.stores, 0);
}

TEST_F(Grid, DropsLettersInAnAmountAndStoresOnEnter)
{
    grid.SetCurrentCell(0, 2);
    TypeText(u"x");
    EXPECT_TRUE(dialog.events.isEmpty());
    TypeText(u"1a2");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(data.rows[0][2], "12");
    EXPECT_EQ(dialog.events, QStringList({"changed 1164", "changed 1164", "changed 1164", "committed 1164"}));
    EXPECT_EQ(dialog.Current(), (GridCell{1, 1}));
}

TEST_F(Grid, StoresOnceAlthoughTheModelAsksAndMoves)
{
    // Upsets a store in progress: it takes the focus away, asks for the same store again, adds a
    // row and sets the current cell. The store must still run once. Tab then goes from (3, 2) to
    // (4, 1), in a row that did not exist when the key was pressed.
    data.onStore = [&] {
        QDialog question(&dialog);
        ShowActive(question);
        data.ValidateCurrentCell();
        data.rows.push_back({"9999", "", ""});
        return data.SetCurrentCell(3, 2);
    };
    grid.SetCurrentCell(3, 2);
    TypeText(u"5");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(data.stores, 1);
    EXPECT_EQ(dialog.Current(), (GridCell{4, 1}));
}

TEST_F(Grid, StoresWhenTheFocusLeavesOrACommandRuns)
{
    grid.SetCurrentCell(0, 1);
    TypeText(u"Ett");
    CommitFocusedCtrl();
    EXPECT_EQ(data.rows[0][1], "Ett");
    TypeText(u"Två");
    // Refresh must keep the text that is still being typed; leaving the grid then stores it.
    grid.Refresh();
    dialog.GotoCtrl(GridDialog::After);
    EXPECT_EQ(data.rows[0][1], "Två");
    EXPECT_EQ(data.stores, 2);
    EXPECT_EQ(dialog.FocusedId(), GridDialog::After);
}

TEST_F(Grid, ShowsTheStoredTextAgainAfterARefusalOrUndo)
{
    data.onStore = [] { return false; };
    grid.SetCurrentCell(2, 1);
    // The cast to a reference throws if the focus is not in a text field, so a lost editor fails
    // the test.
    const auto shown = [] { return dynamic_cast<CPEdit&>(*QApplication::focusWidget()).GetText(); };
    TypeText(u"Nej");
    grid.ValidateCurrentCell();
    EXPECT_EQ(shown(), "Bank");
    EXPECT_FALSE(dialog.events.contains("committed 1164"));
    TypeText(u"Nej");
    // Undo puts back the whole stored text, after which Tab has nothing to store. The counter
    // includes the refused try and so stays at 1.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), "Bank");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(data.stores, 1);
}

TEST_F(Grid, ALockedDialogRefusesEveryChange)
{
    dialog.allowsChanges = false;
    grid.SetCurrentCell(2, 1);
    TypeText(u"x");
    PressKey(Qt::Key_Delete);
    EXPECT_FALSE(grid.SetCurrentText("y"));
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.events, QStringList(2, "denied 1164"));
    EXPECT_EQ(data.stores, 0);
}

TEST_F(Grid, PastesOneLineAndEscapeCancelsTheDialog)
{
    QGuiApplication::clipboard()->setText("a\r\nb\tc");
    grid.SetCurrentCell(0, 1);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    PressKey(Qt::Key_Down);
    // The cell holds one line: the two characters of the line break become two spaces, and the tab
    // becomes four.
    EXPECT_EQ(data.rows[0][1], "a  b    c");
    TypeText(u"x");
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(data.stores, 1);
}

TEST_F(Grid, SortsInSwedishOrderAndFollowsTheRow)
{
    grid.SetCurrentCell(0, 1);
    ClickTitle(grid, 1);
    // In Swedish, Å, Ä and Ö come after Z, in that order. Övrigt was current in row 0 and stays
    // current at its new place, row 3.
    EXPECT_EQ(ColumnTexts(data, 1), QStringList({"Bank", "Ånga", "Ägare", "Övrigt"}));
    EXPECT_EQ(dialog.Current(), (GridCell{3, 1}));
    ClickTitle(grid, 1);
    EXPECT_EQ(data.rows[0][1], "Övrigt");
    EXPECT_EQ(data.GetTitleSuffix(1), " (f)");
    ClickTitle(grid, 2);
    EXPECT_EQ(ColumnTexts(data, 0), QStringList({"2440", "1910", "1930", "1510"}));
}

TEST_F(Grid, SurvivesRowsThatGoWithoutNotice)
{
    grid.SetCurrentCell(3, 1);
    TypeText(u"x");
    data.rows.resize(2);
    // Nothing has told the grid that rows 2 and 3 are gone, so painting must cope with that on its
    // own. Refresh then moves the current cell to the last row left, and the typed x is dropped
    // with its row.
    grid.repaint();
    grid.Refresh();
    EXPECT_EQ(dialog.Current(), (GridCell{1, 1}));
    data.rows.clear();
    grid.repaint();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.FocusedId(), GridDialog::After);
    EXPECT_EQ(data.stores, 0);
}

TEST_F(Grid, LetsGoOfAModelThatIsReplacedOrDestroyed)
{
    EXPECT_FALSE(grid.Attach(nullptr));
    {
        AccountGridData other;
        grid.Attach(&other);
        EXPECT_FALSE(data.SetCurrentCell(0, 1));
        ClickCell(grid, 1, 1);
        TypeText(u"x");
    }
    // The other model was destroyed at the end of the block with an x still in the editor. The
    // grid must have let go of its pointer before it paints or takes a key.
    grid.repaint();
    PressKey(Qt::Key_Down);
    EXPECT_EQ(grid.GetData(), nullptr);
}

TEST_F(Grid, MarksErrorsButNotWarnings)
{
    CErrorWarningHandler errors;
    errors.AddErrorForCell(GridDialog::Table, 0, 1, u"Fel");
    errors.AddWarningForCell(GridDialog::Table, 1, 1, u"Varning");
    data.SetErrorList(&errors);
    grid.SetCurrentCell(0, 1);
    EXPECT_EQ(data.BuildCellStyle(0, 1).backColor, QColor(255, 192, 192));
    EXPECT_EQ(data.BuildCellStyle(1, 1).backColor, QColor(Qt::white));
    // The error list ends with this test while the model belongs to the fixture and lives longer,
    // so the pointer is taken back first.
    data.SetErrorList(nullptr);
}

TEST_F(Grid, ShowsATipOnlyOverATextThatIsCutOff)
{
    data.rows[1][1] = QString("Lång text\r\n").repeated(20);
    auto& tip = dynamic_cast<CPTitleTip&>(*grid.viewport()->findChild<QWidget*>());
    const auto hover = [&](int row) {
        const QPoint point = grid.CellRect({row, 1}).center();
        QMouseEvent move(QEvent::MouseMove, point, grid.viewport()->mapToGlobal(point), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(grid.viewport(), &move);
    };
    hover(1);
    EXPECT_TRUE(tip.isVisible());
    // The tip joins the lines of the cell with spaces.
    EXPECT_TRUE(tip.GetText().startsWith("Lång text Lång"));
    hover(2);
    EXPECT_FALSE(tip.isVisible());
}

TEST(GridSearch, TypingOpensTheBoxAndFindsRows)
{
    struct Searched : TextGridData {
        using TextGridData::TextGridData;
        bool AcceptsColumnSearch(int, int) const override { return true; }
    } data({{u"&Namn"}}, {{"  Abc"}, {"xyz"}, {"ABD"}, {"Wasa"}});
    GridDialog dialog(data);
    dialog.EnterGrid();
    TypeText(u"a");
    QPointer box = dialog.Grid().findChild<CPDialog*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), "Sök på kolumn: Namn");
    // Row 0 matches too, but the search goes on from the current row and finds ABD first. With abc
    // in the box it comes round to row 0, where case and leading blanks do not count.
    EXPECT_EQ(dialog.Current().row, 2);
    TypeText(u"b"); // before the box has got the focus
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }));
    TypeText(u"c");
    EXPECT_EQ(box->GetItemText(9009), "abc");
    EXPECT_EQ(dialog.Current().row, 0);
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box; }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FocusedId(), GridDialog::Table);
    // The search treats v and w as the same letter. One without a match gives an empty text and
    // leaves the current cell where it is.
    EXPECT_EQ(data.SearchColumn("va", 0), "Wasa");
    EXPECT_EQ(data.SearchColumn("q", 0), "");
    EXPECT_EQ(dialog.Current().row, 3);
}

TEST(GridCells, CheckButtonAndComboCellsReachTheModel)
{
    constexpr auto ownCombo = CellControl{59748};
    struct Mixed : TextGridData {
        using TextGridData::TextGridData;
        QString GetChoiceList(int, int col) const override { return col == 2 ? "Kassa\r\nBank" : ""; }
        // A mouse click arrives with a null character and is noted as an exclamation mark, a key
        // with its own character. The comma makes the whole expression true.
        bool OnCellButton(int, int, QChar typed) override { return pressed += typed.isNull() ? u'!' : typed, true; }
        QString pressed;
    } data({GridColumn(u"Klar", TypeId::Text, 20, GridColumn::Editable, CellControl::Check).Aligned(HorizontalAlign::Center),
            {u"Knapp", TypeId::Text, 20, GridColumn::Editable, CellControl::HiddenButton},
            {u"Val", TypeId::Text, 20, GridColumn::Editable, CellControl::Combo},
            {u"Lista", TypeId::Text, 20, GridColumn::Editable, ownCombo},
            GridColumn(u"Text", TypeId::Text, 20, GridColumn::Editable).MultiLine()},
           {{"0", "", "", "K2", ""}});
    GridDialog dialog(data);
    auto combo = std::make_unique<CPGridCombo>(dialog.Grid());
    combo->AddItemWithNumber("K2", 2);
    combo->AddItemWithNumber("K3", 3);
    dialog.Grid().RegisterControl(ownCombo, std::move(combo));

    dialog.EnterGrid();
    ClickCell(dialog.Grid(), 0, 0);
    EXPECT_EQ(data.rows[0][0], "1");
    dialog.allowsChanges = false;
    // While changes are locked, the space leaves the check alone and logs nothing. The next one,
    // after unlocking, turns 1 back to 0.
    TypeText(u" ");
    EXPECT_EQ(dialog.events, QStringList({"changed 1164", "committed 1164"}));
    dialog.allowsChanges = true;
    TypeText(u" ");
    ClickCell(dialog.Grid(), 0, 1);
    TypeText(u"k");
    EXPECT_EQ(data.pressed, "!k");
    PressKey(Qt::Key_Tab);
    // Ba is completed to Bank from the choice list. Down then steps the registered combo from K2
    // to K3, and Return in the multi-line cell starts a new line instead of moving on.
    TypeText(u"Ba");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Tab);
    TypeText(u"a");
    PressKey(Qt::Key_Return);
    TypeText(u"b");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(data.rows[0], QStringList({"0", "", "Bank", "K3", "a\r\nb"}));
}

TEST(GridCells, DropDownAndDateCellsStoreTheChoiceOnce)
{
    struct Voucher : TextGridData {
        using TextGridData::TextGridData;
        bool ComboTextEntered(GridCell, CPComboDialogList& list, const QString&, ComboFill) override
        {
            list.AddItemWithData("1910\tKassa", "k1");
            list.AddItemWithData("1930\tBank", "k2");
            return true;
        }
    } data({{u"Konto", TypeId::Text, 0, GridColumn::Editable, CellControl::DialogCombo},
            {u"Datum", TypeId::Date, 30, GridColumn::Editable, CellControl::Date}},
           {{"", ""}, {"1510", "2025-03-10"}});
    QStringList keys;
    data.onStore = [&] { return keys << data.GetDialogCombo()->GetKey(), true; };
    GridDialog dialog(data);
    dialog.EnterGrid();
    // Looks up the focus widget anew for each key, because Tab and Return hand the focus to the
    // field of another cell.
    const auto press = [&](std::initializer_list<Qt::Key> pressed) {
        for (const Qt::Key key : pressed)
            QTest::keyClick(dialog.focusWidget(), key);
    };
    TypeText(u"19");
    ASSERT_TRUE(data.GetDialogCombo()->GetDropDown());
    press({Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab});
    EXPECT_EQ(dialog.Current(), (GridCell{0, 1}));
    EXPECT_EQ(keys, QStringList{"k2"});
    TypeText(u"20251231");
    press({Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(data.rows, (std::vector<QStringList>{{"1930", "2025-12-31"}, {"1510", "2025-03-11"}}));
    // The three are the account and the date in row 0 and the date in row 1, which goes one day
    // forward from 2025-03-10. Passing 1510 without a change stores nothing.
    EXPECT_EQ(data.stores, 3);
}

// One drop-down field serves every cell of its kind: a cell's own drop-down holds there only, and what is typed is read for that cell.
TEST(GridCells, ADropDownCellMayHaveADropDownOfItsOwn)
{
    struct Accounts : TextGridData {
        using TextGridData::TextGridData;
        CPComboDialogData* GetDropDownDialog(int row, int) override { return row == 1 ? own : nullptr; }
        CPComboDialogData* own = nullptr;
    } data({{u"Konto", TypeId::Text, 0, GridColumn::Editable, CellControl::DialogCombo}}, {{""}, {""}, {""}});
    CPComboDialogData own;
    data.own = &own;
    GridDialog dialog(data);
    dialog.EnterGrid();
    TypeText(u"19");
    EXPECT_EQ(data.GetControlText(0, 0), "19");
    EXPECT_EQ(data.GetControlText(1, 0), "");
    EXPECT_EQ(data.GetDialogCombo()->GetComboData(), nullptr);

    // Going to rows 1, 2 and 1 again shows that the drop-down of row 1 is taken away and given
    // back. Leaving row 0 also stores the 19 typed there.
    for (const auto& [row, wanted] : {std::pair{1, &own}, {2, nullptr}, {1, &own}}) {
        ASSERT_TRUE(data.SetCurrentCell(row, 0));
        dialog.Grid().ActivateCurrentCell();
        EXPECT_EQ(data.GetDialogCombo()->GetComboData(), wanted) << row;
    }
    EXPECT_EQ(data.rows[0][0], "19");
}

TEST(LongGrid, AsksOnlyForCellsNearTheViewAndKeepsFrozenOnesInPlace)
{
    LongGridData data;
    GridDialog dialog(data);
    CPGrid& grid = dialog.Grid();
    data.SetCurrentCell(99'999, 11);
    grid.repaint();
    // The grid has 1.2 million cells, and its row heights depend on their text. Showing the last
    // cell must still take fewer than 50,000 questions, one for every 24 cells.
    EXPECT_LT(data.asked, 50'000);
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.CellRect({99'999, 11})));
    EXPECT_EQ(grid.CellAt({2, 2}), (GridCell{0, 0}));

    const int top = grid.verticalScrollBar()->value();
    // The delta of 360 is three notches of 120 upwards, and the bar is expected to go back by one.
    QWheelEvent wheel({9, 9}, {}, {}, {0, 360}, {}, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_EQ(grid.verticalScrollBar()->value(), top - 1);
}

// A long text in a narrow column, even a word longer than the column is wide, wraps in its editor as it does in the cell, without a
// scroll bar over its last line.
TEST(GridCells, AWrappingTextIsEditedWithoutAScrollBar)
{
    TextGridData data({GridColumn(u"Kontroll", TypeId::Text, 15, GridColumn::Editable).MultiLine(),
                       {u"Kommentar", TypeId::Text, 85, GridColumn::Editable}},
                      {{"Kontrollera att uppdragsbrevet är aktuellt: penningtvättsriskbedömningsdokumentationen.", ""}});
    GridDialog dialog(data);
    dialog.resize(500, 300);
    dialog.EnterGrid();
    ClickCell(dialog.Grid(), 0, 0);
    auto* editor = qobject_cast<QAbstractScrollArea*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "the editor of a text of several lines";
    // Pending layout work has to finish first, or the scroll bars may not yet be in their final
    // state.
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
}

TEST(GridCells, AComboCellShowsTheStartOfALongText)
{
    struct Mapping : TextGridData {
        using TextGridData::TextGridData;
        QString GetChoiceList(int, int col) const override { return col == 1 ? rows[0][1] + "\r\n1910 Kassa" : ""; }
    } data({{u"Konto", TypeId::Text, 8, GridColumn::Editable}, {u"Baskonto", TypeId::Text, 8, GridColumn::Editable, CellControl::Combo}},
           {{"1930", "1930 Företagskonto, checkräkningskonto, affärskonto i banken"}});
    GridDialog dialog(data);
    dialog.EnterGrid();
    ClickCell(dialog.Grid(), 0, 0);
    PressKey(Qt::Key_Tab);
    auto* combo = dialog.Grid().viewport()->findChild<CPGridCombo*>();
    ASSERT_TRUE(combo && combo->isVisible());
    // Selecting everything normally leaves the cursor at the end, which scrolls a long text to its
    // tail. A cursor at 0 with the whole text selected keeps the start in view, and typing still
    // replaces it all.
    EXPECT_EQ(combo->GetEdit()->cursorPosition(), 0);
    EXPECT_EQ(combo->GetEdit()->selectedText(), data.rows[0][1]);
}
