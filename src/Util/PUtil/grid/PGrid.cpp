// The grid's model, its current cell and its editor.
#include "Util/PUtil/grid/PGrid.h"

#include "Util/PUtil/controls/PTitleTip.h"
#include "Util/PUtil/grid/PGridHeader.h"
#include "Util/PUtil/grid/cells/GridCellControl.h"

#include <QScopedValueRollback>
#include <QScrollBar>

// Gives Qt the counts that the grid last read, and the texts for screen readers.
class GridTableModel : public QAbstractTableModel {
public:
    explicit GridTableModel(CPGrid& grid) : QAbstractTableModel(&grid), grid(grid) {}

    // A valid parent would be a cell, and the cells of a table have no children. The counts are
    // those of the last Resize, not the data's present ones, so that Qt sees no change that was
    // not announced to it.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The data may have shrunk since the last Resize, so an index that Qt still holds for
        // valid is checked against the present counts before the text is fetched. A vanished cell
        // answers with an empty QVariant.
        const CPGridData* model = grid.GetData();
        const bool exists = model && index.row() < model->GetRowCount() && index.column() < model->GetColCount();
        return role == Qt::DisplayRole && exists ? model->GetCellText(index.row(), index.column()) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const CPGridData* model = grid.GetData();
        const bool exists = model && orientation == Qt::Horizontal && section < model->GetColCount();
        return role == Qt::DisplayRole && exists ? model->GetColumnTitle(section) : QVariant();
    }

    // Rows come and go at the end, so that the view keeps its place.
    void Resize(int newRows, int newColumns)
    {
        // A new column count resets everything, which covers a changed row count as well. With
        // equal columns, going from 5 to 8 rows inserts rows 5 to 7, and going back removes the
        // same three. Qt requires the count to change between the begin and end calls.
        if (newColumns != columns) {
            beginResetModel();
            rows = newRows;
            columns = newColumns;
            endResetModel();
        } else if (newRows > rows) {
            beginInsertRows({}, rows, newRows - 1);
            rows = newRows;
            endInsertRows();
        } else if (newRows < rows) {
            beginRemoveRows({}, newRows, rows - 1);
            rows = newRows;
            endRemoveRows();
        }
    }

private:
    CPGrid& grid;
    int rows = 0;
    int columns = 0;
};

namespace {

constexpr int idsPerTemplate = 65536;

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(CPGrid& grid) : QStyledItemDelegate(&grid), grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        grid.PaintCell(*painter, {index.row(), index.column()}, option.rect);
    }

private:
    CPGrid& grid;
};

// Hidden wins over automatic. A bar that is neither stays visible even when there is nothing to
// scroll.
Qt::ScrollBarPolicy PolicyOf(bool hidden, bool automatic)
{
    return hidden ? Qt::ScrollBarAlwaysOff : automatic ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
}

} // namespace

CPGrid::CPGrid(QWidget* parent)
    : QTableView(parent), CPCtrl(static_cast<QWidget&>(*this)), table(new GridTableModel(*this)),
      columnTitles(new CPGridHeader(Qt::Horizontal, *this)), corner(new QLabel(this)), titleTip(new CPTitleTip(*viewport()))
{
    setHorizontalHeader(columnTitles);
    setVerticalHeader(new CPGridHeader(Qt::Vertical, *this));
    setModel(table);
    setItemDelegate(new GridDelegate(*this));
    // Qt's own editing, selection and Tab handling are turned off, because the grid keeps its
    // place in `current` and opens its editors itself in ActivateCurrentCell.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    // Without tracking, move events would arrive only while a mouse button is held down.
    setMouseTracking(true);
    corner->setAutoFillBackground(true);
    corner->setTextFormat(Qt::PlainText);
    // The whole application's focus is watched, because it often sits in an editor inside the
    // viewport, and the grid's own focus events do not tell when it leaves from there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

CPGrid::~CPGrid()
{
    // The order matters. Detach closes the editor, which can move the focus, and OnFocusChanged
    // must not run for that any more. `editor` points into `controls`, so it has to be closed
    // before the map is cleared.
    qApp->disconnect(this);
    Detach();
    controls.clear();
    // An editor that loses the focus later would report to a grid that is gone.
    qDeleteAll(viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

bool CPGrid::Attach(CPGridData* newData, const CErrorWarningHandler* errors)
{
    if (!newData)
        return false;
    // A model is shown by one grid at a time, so it is first taken from the grid that has it,
    // which may be this one. Then this grid lets go of its own former model, and only after that
    // are both ends of the new link set.
    if (newData->grid)
        newData->grid->Detach();
    Detach();
    data = newData;
    data->grid = this;
    data->SetErrorList(errors);
    current = {0, 0};
    // Lets the next ApplySettings load the stored widths of the new model.
    widthsLoaded = false;
    // Until the grid is shown, the model may not be ready to answer.
    if (isVisible()) {
        ApplySettings();
        scrollToTop();
        horizontalScrollBar()->setValue(0);
    }
    return true;
}

bool CPGrid::Attach(QWidget& owner, int ctrlId, CPGridData* newData, const CErrorWarningHandler* errors)
{
    // A null model leaves the control unbound too, and the other Attach then returns false.
    if (newData)
        CPCtrl::Attach(owner, ctrlId);
    return Attach(newData, errors);
}

// Asks the model nothing, as it may be half destroyed.
void CPGrid::Detach()
{
    // The link is cleared before the editor closes, so that whatever the closing sets off finds no
    // model and Contains answers false.
    if (CPGridData* old = std::exchange(data, nullptr))
        old->grid = nullptr;
    CloseEditor();
    viewport()->update();
}

void CPGrid::LoadWidthsOnce()
{
    const CPDialog* dialog = data->GetParentDialog();
    // The exchange stands last, so a grid that has no dialog yet, or one with template id 0, does
    // not use up its single load and tries again at the next ApplySettings.
    if (!dialog || dialog->GetTemplateId() == 0 || std::exchange(widthsLoaded, true))
        return;
    // The key joins both ids in one number: template 3 and control 20 give 3 * 65536 + 20, hence
    // "CWidth196628". The product is formed in 64 bits, as it can exceed an int, and is then cut
    // to one; from template 32768 on, the number in the key can be negative.
    data->storageKey = QString("CWidth%1").arg(static_cast<int>(qint64{dialog->GetTemplateId()} * idsPerTemplate + GetCtrlId()));
    data->LoadColumnWidths();
}

void CPGrid::ApplySettings()
{
    if (!data)
        return;
    setVerticalScrollBarPolicy(PolicyOf(data->HideVertScrollBar(), data->AutoVertScrollBar()));
    setHorizontalScrollBarPolicy(PolicyOf(data->HideHorzScrollBar(), data->AutoHorzScrollBar()));
    verticalScrollBar()->setEnabled(!data->PreventsScrolling());
    columnTitles->setVisible(data->HasColumnHeaders());
    verticalHeader()->setVisible(data->HasRowHeaders());
    if (verticalHeader()->defaultSectionSize() != StandardRowHeight())
        verticalHeader()->setDefaultSectionSize(StandardRowHeight());
    // SyncCounts comes first, since it brings `current` into range and LeaveDisabledCell gives up
    // on a cell outside the model. The stored widths are loaded before the columns are fitted.
    SyncCounts();
    LeaveDisabledCell();
    LoadWidthsOnce();
    FitColumnWidths();
    Refresh();
}

// A cell that can never be current, such as one of a column of captions, does not hold the place that the grid starts in.
void CPGrid::LeaveDisabledCell()
{
    if (!Contains(current) || !IsDisabled(current))
        return;
    // The search starts at the current cell and not at the top: from (2, 3) it tries the rest of
    // row 2, then row 3 from column 0. If it finds nothing, the current cell stays where it is.
    for (int row = current.row; row < data->GetRowCount(); ++row)
        for (int col = row == current.row ? current.col : 0; col < data->GetColCount(); ++col)
            if (!IsDisabled({row, col})) {
                // Set directly, without OnCellLeft, the signal or a word to the dialog, as this is
                // a starting place and not a move by the user.
                current = {row, col};
                return;
            }
}

bool CPGrid::HasStaleCounts() const
{
    return data && (table->rowCount() != data->GetRowCount() || table->columnCount() != data->GetColCount());
}

void CPGrid::SyncCounts()
{
    if (!HasStaleCounts())
        return;
    // Read before Resize, after which the two counts are equal.
    const bool newColumns = table->columnCount() != data->GetColCount();
    const GridCell before = current;
    // Clamps the cell into the new counts: (9, 2) becomes (4, 2) when 5 rows are left. With no
    // rows the result is row 0, which does not exist, so Contains must still be asked.
    current = {qMax(0, qMin(current.row, data->GetRowCount() - 1)), qMax(0, qMin(current.col, data->GetColCount() - 1))};
    // An editor whose cell has moved or vanished is closed, and what was typed in it is lost. If
    // the cell is still in its place, the editor stays open through the change of counts.
    if (current != before || !Contains(current))
        CloseEditor();
    table->Resize(data->GetRowCount(), data->GetColCount());
    if (newColumns || data->UsesFittedColumnWidths())
        FitColumnWidths();
    updateGeometries();
}

void CPGrid::Refresh()
{
    if (!data)
        return;
    SyncCounts();
    FitRowHeights();
    // An editor with something typed is left alone. An untouched one is reopened when its cell has
    // become read-only, shows another text than at the opening, or is now served by a different
    // control.
    if (editor && !editorModified && (IsReadOnly() || GetCurrentText() != loadedText || &ControlAt(current) != editor))
        ReloadEditor();
    Repaint();
}

void CPGrid::Repaint()
{
    // The headers have viewports of their own, which an update of the grid's viewport does not
    // reach.
    viewport()->update();
    columnTitles->viewport()->update();
    verticalHeader()->viewport()->update();
}

void CPGrid::RegisterControl(CellControl id, std::unique_ptr<GridCellControl> control)
{
    // The open editor may be the very control that is replaced, and `editor` would then point to a
    // destroyed object.
    CloseEditor();
    controls[id] = std::move(control);
}

GridCellControl& CPGrid::GetControl(CellControl id)
{
    // A control is made when it is first asked for and then kept, so cells with the same id share
    // one editor widget.
    std::unique_ptr<GridCellControl>& control = controls[id];
    if (!control)
        control = MakeCellControl(id, *this);
    return *control;
}

GridCellControl& CPGrid::ControlAt(GridCell cell)
{
    return GetControl(data->BuildCellStyle(cell.row, cell.col).control);
}

bool CPGrid::Contains(GridCell cell) const
{
    return data && cell.row >= 0 && cell.col >= 0 && cell.row < data->GetRowCount() && cell.col < data->GetColCount();
}

bool CPGrid::IsDisabled(GridCell cell) const
{
    // An editable cell is never disabled, whatever the model's IsCellDisabled says; BuildCellStyle
    // keeps the same rule. The cell must exist, as `data` is used unchecked.
    return data->IsCellReadOnly(cell.row, cell.col) && data->IsCellDisabled(cell.row, cell.col);
}

GridCell CPGrid::FirstOfCovered(GridCell cell) const
{
    // A range of joined cells is represented by its top left cell, so each cell of the range leads
    // to the same current cell.
    const GridRange range = data->GetCoveredRange(cell.row, cell.col);
    return {range.top, range.left};
}

std::optional<GridCell> CPGrid::GetCurrentCell() const
{
    return Contains(current) ? std::optional(current) : std::nullopt;
}

bool CPGrid::SetCurrentCell(int row, int col, CellMove move)
{
    if (!Contains({row, col}) || IsDisabled({row, col}))
        return false;
    if (!StoreEdit())
        return false;
    // Storing runs the model's code, which may have removed rows or detached the model, so the
    // target is checked a second time.
    if (!Contains({row, col}))
        return false;
    titleTip->Hide();
    SyncCounts();
    const GridCell from = current;
    const GridCell to = FirstOfCovered({row, col});
    if (to != from) {
        // The editor closes and the model hears of the move while `current` is still the old cell.
        // A move to the cell that is already current skips this and the signal, but still scrolls
        // and repaints.
        CloseEditor();
        data->OnCellLeft(from, to);
        current = to;
    }
    // Keeps Qt's current index in step with `current`; NoUpdate leaves the selection alone.
    selectionModel()->setCurrentIndex(table->index(to.row, to.col), QItemSelectionModel::NoUpdate);
    ScrollToCell(to);
    Repaint();
    data->RedrawRows(from, to);
    if (to != from)
        emit CurrentCellChanged(to.row, to.col);
    if (move == CellMove::Normal) {
        ActivateIfAutomatic();
        AnnounceCurrentCell();
    }
    return true;
}

void CPGrid::AnnounceCurrentCell()
{
    NotifySetFocus();
    // A page that scrolls must show the cell, not just some part of a tall grid.
    if (CPDialog* dialog = data ? data->GetParentDialog() : nullptr; dialog && editor && isVisible())
        dialog->EnsureVisible(*editor->EditorWidget());
}

bool CPGrid::ValidateCurrentCell()
{
    const bool stored = StoreEdit();
    // A refused text survives this, because StoreCell has marked the editor as modified again.
    Refresh();
    return stored && Contains(current);
}

bool CPGrid::HasFocus() const
{
    const QWidget* focused = QApplication::focusWidget();
    // Unlike Qt's hasFocus, this is also true while an editor or another child has the focus.
    // isAncestorOf counts the widget itself, but not a child that is a window of its own.
    return focused && isAncestorOf(focused);
}

void CPGrid::ActivateIfAutomatic()
{
    if (hasFocus() && Contains(current) && data->GetCellActivation(current.row, current.col) == CellActivation::OnCurrent)
        ActivateCurrentCell();
}

bool CPGrid::ActivateCurrentCell()
{
    // With an editor already open, only the second half runs and brings it back into place and
    // focus. Installing the same event filter again does not double it.
    if (!editor) {
        if (!Contains(current))
            return false;
        CellStyle style = data->BuildCellStyle(current.row, current.col);
        if (style.readOnly)
            return false;
        // The text to edit may differ from the displayed one that BuildCellStyle has filled in.
        style.text = data->GetCellEditText(current.row, current.col);
        GridCellControl& control = GetControl(style.control);
        control.LoadEditor(current, style);
        if (!control.EditorWidget())
            return false;
        editor = &control;
        editorModified = false;
        // This is the displayed text, not the one for editing, because Refresh compares it with
        // GetCurrentText to notice a change from elsewhere.
        loadedText = GetCurrentText();
    }
    QWidget* field = editor->EditorWidget();
    field->installEventFilter(this);
    // In a scroll area the mouse events go to its viewport, so that needs the filter as well.
    if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(field))
        scrolling->viewport()->installEventFilter(this);
    PlaceEditor();
    field->show();
    field->setFocus();
    return true;
}

// Drops what is being typed.
void CPGrid::CloseEditor()
{
    if (!editor)
        return;
    // `editor` is cleared before the focus moves, so that a call which comes back here finds
    // nothing open.
    QWidget* field = std::exchange(editor, nullptr)->EditorWidget();
    editorModified = false;
    refusedText.reset();
    // Otherwise OnFocusChanged would see the focus arrive at the grid and might at once open the
    // editor again. The grid takes the focus before the field is hidden, as Qt would pass it on to
    // some other widget.
    const QScopedValueRollback whileMoving(movingFocus, true);
    if (field->isAncestorOf(window()->focusWidget()))
        setFocus();
    field->hide();
    // Qt does not hide children that are windows, such as an open drop-down list, along with their
    // parent.
    for (QWidget* list : field->findChildren<QWidget*>())
        if (list->isWindow())
            list->hide();
}

void CPGrid::ReloadEditor()
{
    if (!editor)
        return;
    CloseEditor();
    // CloseEditor has handed the editor's focus to the grid, so this holds if either of them had
    // it. The window's own focus widget is asked, which it remembers even while another window is
    // active.
    if (window()->focusWidget() == this)
        ActivateCurrentCell();
}

void CPGrid::Undo()
{
    ReloadEditor();
    Repaint();
}

bool CPGrid::UndoTypingOnEscape(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Escape || event.modifiers() != Qt::NoModifier || !IsEditorModified())
        return false;
    Undo();
    return true;
}

bool CPGrid::StoreEdit()
{
    // The model may ask a question while it stores, and the focus then leaves the editor a second time.
    if (!editor || !editorModified || !Contains(current))
        return true;
    // The model has said why it refused the text, and is not asked again until the user has changed it.
    if (refusedText && editor->EditorText() == *refusedText)
        return false;
    // Cleared before the store, so that a second call during it returns at the first check and
    // does not hand over the same text twice.
    editorModified = false;
    const QString typed = editor->EditorText();
    StoreCell(current, typed);
    // StoreCell returns nothing and reports a refusal through `refused`, which is taken and reset
    // here. When the model turns a text down without keeping it, the reload below drops it and the
    // result is still true.
    if (std::exchange(refused, false)) {
        refusedText = typed;
        return false;
    }
    ReloadEditor();
    return true;
}

void CPGrid::StoreCell(GridCell cell, const QString& text)
{
    if (storing || !Contains(cell))
        return;
    const QScopedValueRollback whileStoring(storing, true);
    // Reset so that only what the model sets during this one SetCellText counts.
    data->refusedTextKept = false;
    if (data->SetCellText(cell.row, cell.col, text)) {
        NotifyChanged();
        NotifyCommitted();
    } else if (std::exchange(data->refusedTextKept, false) && editor && cell == current && Contains(cell)) {
        // What was typed stays in the open editor, so that the user can correct it where it was refused.
        refused = editorModified = true;
        editor->EditorWidget()->setFocus();
    }
    Refresh();
}

QString CPGrid::GetCurrentText() const
{
    return Contains(current) ? data->GetCellText(current.row, current.col) : QString();
}

bool CPGrid::SetCurrentText(const QString& text)
{
    if (!QueryInsert())
        return false;
    StoreCell(current, text);
    Undo();
    return true;
}

bool CPGrid::IsReadOnly() const
{
    return !Contains(current) || data->BuildCellStyle(current.row, current.col).readOnly;
}

bool CPGrid::QueryChange(ChangeKind kind)
{
    titleTip->Hide();
    // IsReadOnly is also true when there is no current cell, and then there is none to report to
    // the model.
    if (Contains(current) && IsReadOnly()) {
        data->OnReadOnlyCellActivated(current.row, current.col);
        return false;
    }
    return CPCtrl::QueryChange(kind);
}

bool CPGrid::OnCtrlQueryChange(int, ChangeKind kind)
{
    // The dialog's question may lead to a refresh, which must not reload the editor under the key that is on its way.
    const GridCellControl* asking = editor;
    // While the question runs, the editor counts as modified, which keeps Refresh from reloading
    // it. Afterwards the old state returns, unless the flag was cleared in between, as by a close:
    // then it stays false.
    const bool wasModified = std::exchange(editorModified, true);
    const bool allowed = QueryChange(kind);
    editorModified = editorModified && wasModified;
    changeAllowed = allowed;
    // If the editor was closed or exchanged during the question, the key has lost its target and
    // is refused even though the change was allowed.
    return allowed && editor == asking;
}

void CPGrid::OnCtrlChangeDenied(int)
{
    NotifyChangeDenied();
}

// A character that only the cell's type refuses is dropped without a word.
bool CPGrid::OnCtrlRejectedChar(int, QChar)
{
    return changeAllowed;
}

void CPGrid::OnCtrlChanged(int)
{
    if (!editor)
        return;
    editorModified = true;
    refusedText.reset();
    if (data->FitsRowHeights())
        FitRowHeights();
    NotifyChanged();
    // The dialog may have changed or detached the model in answer, so the cell is checked again
    // before the model is told.
    if (Contains(current))
        data->OnCellEdited(current.row, current.col);
}

void CPGrid::focusInEvent(QFocusEvent* event)
{
    // The view's own handling would pick a current cell.
    QAbstractScrollArea::focusInEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

// A visit to another window (a question, a list, the calculator) is not leaving.
void CPGrid::OnFocusChanged(QWidget* now)
{
    if (!data || movingFocus)
        return;
    // The focus belongs in the open field, so the grid passes it on.
    if (now == this && editor)
        ActivateCurrentCell();
    else if (now == this && !QGuiApplication::mouseButtons()) // a click is about to choose the cell
        ActivateIfAutomatic();
    const bool inside = now && isAncestorOf(now);
    if (inside || active)
        Repaint();
    // `active` changes only when the focus moves within this window, because the exchange stands
    // last. Going from an editor to a message box and back leaves it true, so nothing is stored or
    // announced; going to the next field of the dialog does store.
    if (!now || now->window() != window() || std::exchange(active, inside) == inside)
        return;
    if (inside) {
        AnnounceCurrentCell();
    } else if (!StoreEdit()) {
        // The focus goes back to the text that was refused.
        ActivateCurrentCell();
    } else {
        CloseEditor();
        NotifyKillFocus();
    }
    // The notifications above may have detached the model.
    if (data)
        data->OnGridActivated(inside);
}

void CPGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // need no new reading of the settings.
    if (event->spontaneous())
        return;
    ApplySettings();
    if (Contains(current))
        ScrollToCell(current);
}

// A page that is put away keeps what was typed; a dialog that closes with something uncommitted has been cancelled.
void CPGrid::hideEvent(QHideEvent* event)
{
    QTableView::hideEvent(event);
    if (event->spontaneous())
        return;
    if (window()->isVisible())
        CommitCurrentEdit();
    CloseEditor();
}

namespace ui {

GridItem GridItem::Errors(const CErrorWarningHandler& errors) const
{
    // Needs an attached model, which Grid has seen to. A later Attach replaces this list with its
    // own argument, null by default.
    Get().GetData()->SetErrorList(&errors);
    return *this;
}

GridItem GridItem::OnDoubleClick(std::function<void()> run) const
{
    // The grid is also the context object, so the connection ends with it. The signal's row and
    // column are not passed to `run`.
    QObject::connect(&Get(), &CPGrid::CellDoubleClicked, &Get(), std::move(run));
    return *this;
}

GridItem GridItem::OnCurrentCell(std::function<void()> run) const
{
    QObject::connect(&Get(), &CPGrid::CurrentCellChanged, &Get(), std::move(run));
    return *this;
}

GridItem Grid(int id, CPGridData& data)
{
    GridItem grid(id, new CPGrid);
    grid.Get().Attach(&data);
    grid.grows = Qt::Horizontal | Qt::Vertical;
    return grid;
}

} // namespace ui
