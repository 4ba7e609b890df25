// The grid's keys, mouse and menus.
#include "Util/PUtil/controls/PTitleTip.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/PGridHeader.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"
#include "Util/PUtil/values/StrUtil.h"

#include <QClipboard>
#include <QScrollBar>

namespace {

constexpr int forward = 1;
constexpr int backward = -1;

// A null character for a key that types nothing.
QChar TypedCharacter(const QKeyEvent& event)
{
    // Ctrl together with Alt is the AltGr key.
    const bool isShortcut = event.modifiers().testFlag(Qt::ControlModifier) != event.modifiers().testFlag(Qt::AltModifier);
    return isShortcut || event.text().isEmpty() || !event.text().front().isPrint() ? QChar() : event.text().front();
}

bool StartsSearch(QChar typed)
{
    // The null character is neither a letter nor a digit, so a key that types nothing needs no
    // test of its own before this.
    return (typed.unicode() < 0x80 && typed.isLetterOrNumber()) || QStringView(u"ÄÅÖäåö").contains(typed);
}

bool IsUndoKey(const QKeyEvent& event)
{
    return event.matches(QKeySequence::Undo) || (event.key() == Qt::Key_Backspace && event.modifiers() == Qt::AltModifier);
}

bool IsTab(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

} // namespace

bool CPGrid::IsStop(Qt::Key key, GridCell cell) const
{
    // A cell covered by the current one is no stop, or an arrow key would stand still inside a
    // joined cell. Columns of width 0 are passed over just while the grid is visible.
    if (IsDisabled(cell) || FirstOfCovered(cell) == current || (columnWidth(cell.col) == 0 && isVisible()))
        return false;
    // From a read-only cell the arrows reach any other, or a grid without editable cells could not be read by keyboard.
    const bool browsing = key != Qt::Key_Tab && key != Qt::Key_Return && data->IsCellReadOnly(current.row, current.col);
    if (data->SkipsReadOnlyCells() && !browsing && data->IsCellReadOnly(cell.row, cell.col))
        return false;
    return data->CanEnterCell(key, current, cell);
}

std::optional<GridCell> CPGrid::FindStop(Qt::Key key, GridCell start, GridCell step) const
{
    // The step must not be zero in both directions, as the walk ends only at a stop or outside the
    // grid.
    for (GridCell cell = start; Contains(cell); cell = {cell.row + step.row, cell.col + step.col})
        if (IsStop(key, cell))
            return cell;
    return std::nullopt;
}

// For a key that names a place; nothing happens when the search comes back to the current cell.
void CPGrid::MoveToStop(Qt::Key key, GridCell start, GridCell step)
{
    const std::optional<GridCell> stop = FindStop(key, start, step);
    const auto distance = [&](GridCell cell) { return (cell.row - start.row) * step.row + (cell.col - start.col) * step.col; };
    // Distances count cells from the start of the search. IsStop rejects the current cell, so a
    // search that has passed it is recognised here: Home from column 2, with columns 0 and 1 no
    // stops, may find column 4, and as 2 is less than 4 the cell stays. For Up and Down the
    // current cell lies at -1, before the start.
    const bool currentOnTheWay = (step.row != 0 || current.row == start.row) && distance(current) >= 0;
    if (stop && !(currentOnTheWay && distance(current) < distance(*stop)))
        SetCurrentCell(stop->row, stop->col);
}

// In reading order, and out of the grid at either end.
void CPGrid::MoveAcross(Qt::Key key, int direction)
{
    const int rowStart = direction == forward ? 0 : data->GetColCount() - 1;
    for (int row = current.row; Contains({row, 0}); row += direction) {
        // The current row is searched from the cell beside the current one, other rows from their
        // near end. From the last column that start is already outside, so a forward search finds
        // nothing there and goes on with the next row.
        if (const auto stop = FindStop(key, {row, row == current.row ? current.col + direction : rowStart}, {0, direction})) {
            SetCurrentCell(stop->row, stop->col);
            return;
        }
    }
    Leave(direction);
}

// A table whose cells cannot become current is scrolled.
void CPGrid::MoveByPage(int direction)
{
    // One row less than fits, so that a row of the old page stays in view: 200 pixels with rows of
    // 20 give 10 - 1 = 9. A very low grid still moves by one row.
    const int rows = direction * qMax(1, viewport()->height() / StandardRowHeight() - 1);
    if (!SetCurrentCell(qMax(0, qMin(current.row + rows, data->GetRowCount() - 1)), current.col) && !data->PreventsScrolling())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
}

void CPGrid::Leave(int direction)
{
    CloseEditor();
    // The next visit starts at the first cell that can be edited. A grid that is only read keeps its row.
    if (Contains(current) && !data->IsCellReadOnly(current.row, current.col)) {
        // Just the top row is searched. The current cell is no stop itself, so a hit to its right
        // in the top row means that it is already the first and stays.
        const std::optional<GridCell> first = FindStop(Qt::Key_Tab, {0, 0}, {0, forward});
        if (first && (current.row > 0 || first->col < current.col))
            SetCurrentCell(first->row, first->col, CellMove::Quiet);
    }
    focusNextPrevChild(direction == forward);
    ActivateIfAutomatic();
}

bool CPGrid::MoveByKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    constexpr Qt::Key movingKeys[] = {Qt::Key_Tab,  Qt::Key_Return, Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                      Qt::Key_Down, Qt::Key_Home,   Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
    const bool toEdge = modifiers.testFlag(Qt::ControlModifier);
    if (std::ranges::count(movingKeys, key) == 0 || modifiers.testFlag(Qt::AltModifier) ||
        (toEdge && key != Qt::Key_Home && key != Qt::Key_End))
        return false;
    // Storing may add the row that the key then moves to. A refused text holds the cursor where it was typed.
    if (!StoreEdit())
        return true;
    // Storing runs the model's code, after which the grid may have no model; the key counts as
    // used all the same.
    if (!data)
        return true;
    SyncCounts();
    const int lastRow = data->GetRowCount() - 1;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Return: MoveAcross(key, modifiers.testFlag(Qt::ShiftModifier) ? backward : forward); break;
    case Qt::Key_Left: MoveAcross(key, backward); break;
    case Qt::Key_Right: MoveAcross(key, forward); break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (const int direction = key == Qt::Key_Down ? forward : backward; Contains(current))
            MoveToStop(key, {current.row + direction, current.col}, {direction, 0});
        else
            Leave(direction);
        break;
    case Qt::Key_PageUp: MoveByPage(backward); break;
    case Qt::Key_PageDown: MoveByPage(forward); break;
    case Qt::Key_Home:
        // MovesHomeUnchecked goes to the first cell without asking IsStop. Otherwise Ctrl+Home
        // looks for a stop in the top row, as plain Home does in the current one.
        if (toEdge && data->MovesHomeUnchecked())
            SetCurrentCell(0, 0);
        else
            MoveToStop(key, {toEdge ? 0 : current.row, 0}, {0, forward});
        break;
    default: MoveToStop(key, {toEdge ? lastRow : current.row, data->GetColCount() - 1}, {0, backward}); break;
    }
    return true;
}

bool CPGrid::ProcessKey(const QKeyEvent& event)
{
    if (!data)
        return false;
    // MoveByKey knows Tab with Shift and Return, so Backtab and the keypad's Enter are translated
    // to these.
    if (event.key() == Qt::Key_Backtab)
        return MoveByKey(Qt::Key_Tab, event.modifiers() | Qt::ShiftModifier);
    return MoveByKey(event.key() == Qt::Key_Enter ? Qt::Key_Return : static_cast<Qt::Key>(event.key()), event.modifiers());
}

bool CPGrid::FilterEditorKey(const QKeyEvent& event)
{
    // The order decides who gets a key: the model, the column search, undo, then the editor for
    // what it keeps, and last the grid's own movement. True takes the key from the editor, false
    // lets it through.
    if (data->FilterKey(event) || OpenColumnSearch(event))
        return true;
    if (IsUndoKey(event)) {
        Undo();
        return true;
    }
    return editor && !editor->KeepsKey(event) && ProcessKey(event);
}

void CPGrid::GoToFirstEditableCell()
{
    if (!data || (Contains(current) && !data->IsCellReadOnly(current.row, current.col)))
        return;
    for (int row = 0; row < data->GetRowCount(); ++row)
        if (const std::optional<GridCell> stop = FindStop(Qt::Key_Tab, {row, 0}, {0, forward})) {
            SetCurrentCell(stop->row, stop->col, CellMove::Quiet);
            return;
        }
}

bool CPGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (editor && event->type() == QEvent::KeyPress && watched == editor->EditorWidget())
        return FilterEditorKey(*static_cast<QKeyEvent*>(event));
    // A double click may land on a widget inside the editor, so its children count here as well.
    // The editor belongs to the current cell.
    if (editor && event->type() == QEvent::MouseButtonDblClick && editor->EditorWidget()->isAncestorOf(qobject_cast<QWidget*>(watched)))
        return OnCellDoubleClicked(current);
    return QTableView::eventFilter(watched, event);
}

bool CPGrid::event(QEvent* event)
{
    // Qt would move the focus before keyPressEvent sees the key.
    if (event->type() == QEvent::KeyPress && data && !editor) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (IsTab(key) && (data->FilterKey(key) || ProcessKey(key)))
            return true;
    }
    return QTableView::event(event);
}

// What an open editor has passed over, Esc among others, goes on to the dialog.
void CPGrid::keyPressEvent(QKeyEvent* event)
{
    // An open editor's keys have already been through eventFilter, so the model is not asked a
    // second time about the same key.
    const bool used = data && !editor && (data->FilterKey(*event) || ProcessKey(*event) || TypeIntoCell(*event));
    event->setAccepted(used);
}

bool CPGrid::TypeIntoCell(QKeyEvent& event)
{
    if (!Contains(current))
        return false;
    if (event.matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(GetCurrentText());
        return true;
    }
    const QChar typed = TypedCharacter(event);
    if (!typed.isNull() && (ControlAt(current).OnCellTyped(current, typed) || OpenColumnSearch(event)))
        return true;
    const bool changes =
        !typed.isNull() || event.matches(QKeySequence::Paste) || event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
    if (!changes && event.key() != Qt::Key_F4)
        return false;
    if (ActivateCurrentCell()) {
        // The key that opened the editor is sent on to it, or the first character would be lost.
        QKeyEvent again(event.type(), event.key(), event.modifiers(), event.text());
        QCoreApplication::sendEvent(editor->EditorWidget(), &again);
        return true;
    }
    // Delete is the dialog's, for removing the row.
    if (typed.isNull())
        return false;
    if (IsReadOnly())
        MayChange();
    // A printable character that opened no editor still counts as used and does not go on to the
    // dialog.
    return true;
}

bool CPGrid::OpenColumnSearch(const QKeyEvent& event)
{
    const QChar typed = TypedCharacter(event);
    if (!StartsSearch(typed) || !Contains(current) || !data->AcceptsColumnSearch(current.row, current.col))
        return false;
    // A quick typist is ahead of the window system.
    if (searchBox && searchBox->isVisible()) {
        // Until the box has the focus, keys still arrive at the grid. They are sent on to the box
        // instead of opening a second one.
        QKeyEvent again(event.type(), event.key(), event.modifiers(), event.text());
        return QCoreApplication::sendEvent(searchBox->focusWidget(), &again);
    }
    const QPoint anchor = mapToGlobal(QPoint(viewport()->x() + CellRect(current).left(), -fontMetrics().height() * 2));
    searchBox = CListHeaderDlg::Create(*this, *this, current.col, anchor, StripMnemonics(data->GetColumnTitle(current.col)), typed);
    return true;
}

void CPGrid::SearchText(int column, const QString& text)
{
    if (data)
        data->SearchColumn(text, column);
}

void CPGrid::OnTitleClicked(int col, QPoint point)
{
    if (col == NoColumn || !data->SortsOnHeaderClick()) {
        data->OnHeaderClick(col, point);
        if (col != NoColumn)
            data->OnColumnTitleClicked(col);
        return;
    }
    // The edit is committed while the row numbers still mean the same rows; after the sort they
    // may not.
    CommitCurrentEdit();
    if (int row = current.row; data->SortByColumn(col, row))
        SetCurrentCell(row, current.col);
    // The sort arrow narrows its title, which may then wrap to another line, so the header has to
    // be measured again.
    updateGeometries();
    Refresh();
}

void CPGrid::mousePressEvent(QMouseEvent* event)
{
    const GridCell cell = CellAt(event->pos());
    // Cleared at once, so that just a left press that reaches the end leaves a cell for
    // mouseReleaseEvent to act on.
    pressedCell = {};
    if (!Contains(cell))
        return;
    if (event->button() == Qt::RightButton) {
        SetCurrentCell(cell.row, cell.col);
    } else if (event->button() != Qt::LeftButton) {
        data->OnOtherMouseClick(cell.row, cell.col);
    } else if (event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier) &&
               data->OnSelectionHook({current.row, current.col, cell.row, cell.col}) != SelectionAnswer::Default) {
        Repaint();
    } else {
        SetCurrentCell(cell.row, cell.col);
        pressedCell = cell;
    }
}

void CPGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const GridCell cell = std::exchange(pressedCell, {});
    if (!Contains(cell) || cell != CellAt(event->pos()) || data->OnLeftClick(cell.row, cell.col, event->pos()))
        return;
    // OnLeftClick runs the model's code and may have removed rows, so the cell is checked again.
    // It must also be the current one, as the press may have failed to make it so.
    if (!Contains(cell) || FirstOfCovered(cell) != current || ControlAt(current).OnCellClick(current, event->pos()))
        return;
    if (data->GetCellActivation(current.row, current.col) != CellActivation::OnDoubleClick)
        ActivateCurrentCell();
}

void CPGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const GridCell cell = CellAt(event->pos());
    if (event->button() != Qt::LeftButton || !Contains(cell))
        return;
    // Two quick clicks in a check box are two toggles.
    if (data->GetCellControl(cell.row, cell.col) == CellControl::Check && !data->IsCellReadOnly(cell.row, cell.col))
        mousePressEvent(event);
    else if (!OnCellDoubleClicked(cell) && cell == current)
        ActivateCurrentCell();
}

bool CPGrid::OnCellDoubleClicked(GridCell cell)
{
    if (data->OnLeftDoubleClick(cell.row, cell.col))
        return true;
    // Sent when the event loop is reached again, so a receiver does not run in the middle of the
    // mouse event. If the grid is destroyed before that, Qt drops the call.
    QTimer::singleShot(0, this, [this, cell] { emit CellDoubleClicked(cell.row, cell.col); });
    return false;
}

void CPGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons())
        ShowTitleTip(event->pos());
}

void CPGrid::ShowTitleTip(QPoint point)
{
    if (!Contains(CellAt(point)))
        return;
    const GridCell cell = FirstOfCovered(CellAt(point));
    const CellStyle style = data->BuildCellStyle(cell.row, cell.col);
    if (!data->ShowsTitleTip(cell.row, cell.col) || style.control == CellControl::Check || (editor && cell == current))
        return;
    const TitleTipText tip = data->GetTitleTipText(cell.row, cell.col);
    const QRect rect = CellRect(cell);
    const QSize needed = GetControl(style.control).MeasureContent(style, rect.width() - 1);
    // Text is cut off if it needs more height or width than the cell has, or if part of the cell
    // is scrolled out of view.
    const bool cutOff = needed.height() > rect.height() || needed.width() > rect.width() || !viewport()->rect().contains(rect);
    if (tip.suppress || !(tip.force || cutOff))
        return;
    QFont tipFont = font();
    tipFont.setBold(style.bold);
    titleTip->setFont(tipFont);
    titleTip->Show(tip.text, style.alignment == HorizontalAlign::Right ? -cellPadding.right() : cellPadding.left(),
                   rect & viewport()->rect(), tip.force ? TipNeed::Always : TipNeed::WhenCutOff);
}

// One row a notch. What the grid cannot use scrolls the page around it.
void CPGrid::wheelEvent(QWheelEvent* event)
{
    const int turned = event->angleDelta().y();
    if (turned == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // A touch pad sends a notch in small parts.
    wheelTurn += qBound(-QWheelEvent::DefaultDeltasPerStep, turned, int{QWheelEvent::DefaultDeltasPerStep});
    // Parts add up until they make a notch: three turns of 50 reach 150, which moves one row and
    // keeps 30. The remainder keeps its sign, so turning back first uses it up.
    const int rows = wheelTurn / QWheelEvent::DefaultDeltasPerStep;
    wheelTurn %= QWheelEvent::DefaultDeltasPerStep;
    QScrollBar* bar = verticalScrollBar();
    // Decided by whether the table can scroll at all and not by its position, so the page does not
    // start to move when the last row is reached.
    event->setAccepted(bar->isEnabled() && bar->maximum() > 0);
    if (event->isAccepted())
        bar->setValue(bar->value() - rows);
}

void CPGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The menu key has no mouse position, so the menu opens at the middle of the current cell,
        // and OnRightClick is not asked.
        ShowContextMenu(GetCurrentCell().value_or(GridCell{}), viewport()->mapToGlobal(CellRect(current).center()));
        return;
    }
    const GridCell cell = CellAt(event->pos());
    if (!Contains(cell))
        ShowContextMenu({}, event->globalPos());
    else if (!data->OnRightClick(cell.row, cell.col, event->pos()))
        ShowContextMenu(cell, event->globalPos());
}

void CPGrid::ShowContextMenu(GridCell cell, QPoint screenPosition)
{
    if (!data)
        return;
    CRButtonMenu menu(*this, screenPosition);
    // A column title offers the width commands alone. A click beside the column titles, or on a
    // row title, takes the other branch.
    if (cell.row == TitleIndex && cell.col != NoColumn) {
        if (data->HasColumnWidthMenu())
            data->AddColumnWidthMenuItems(menu, cell.col);
    } else {
        AddCellMenuItems(menu, cell);
        menu.RequestParentMenuItems({cell.row, cell.col});
    }
    menu.Track();
}

// The items may remove or move rows, so nothing is left waiting for one.
void CPGrid::AddCellMenuItems(CRButtonMenu& menu, GridCell cell)
{
    CommitCurrentEdit();
    // The commit may have changed the row count or removed the model, so both are tested after it.
    if (data && cell.row >= 0 && cell.row < data->GetRowCount())
        data->BuildContextMenu(menu, cell.row, cell.col);
}

bool CPGrid::OnBuildContextMenu(CRButtonMenu& menu, MenuCell)
{
    AddCellMenuItems(menu, current);
    return Host() && Host()->OnBuildContextMenu(menu, {current.row, current.col});
}

// Any other command is the dialog's.
bool CPGrid::OnCommand(int id)
{
    const auto command = static_cast<GridCommand>(id);
    // The range test relies on ResetColumnWidths being the first and RowSecond the last of the
    // grid's commands.
    if (!data || command < GridCommand::ResetColumnWidths || command > GridCommand::RowSecond)
        return Host() && Host()->OnCommand(id);
    if (command == GridCommand::ResetColumnWidths)
        data->ResetColumnWidths();
    else if (command == GridCommand::Row && Contains(current))
        data->OnRowCommand(current.row);
    else if (Contains(current))
        data->OnRowCommandVariant(current.row, command == GridCommand::RowFirst ? 0 : 1);
    Refresh();
    return true;
}
