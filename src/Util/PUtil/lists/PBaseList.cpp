/*
 * Shows rows of text in columns, with selection, search and tooltips, on top of QTableView. The
 * model holds only row and column counts; texts and looks are asked of the list each time, so
 * whoever owns the rows must report changes through RowsInserted, RowsRemoved or RowsReplaced. The
 * header holds the column descriptions, and a change there resets the model. Key and mouse
 * gestures run inside AsUser, which calls OnUserSelection once if the selection changed, while
 * selections made by the program stay unreported.
 */
#include "Util/PUtil/lists/PBaseList.h"

#include "Util/PUtil/controls/PTitleTip.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int cellMargin = 5;
constexpr int rowPadding = 6;
constexpr QColor gridLineColor{0xDD, 0xE1, 0xE6};
// Behind selected rows while the list has no focus and does not always show its selection.
constexpr QColor restingSelectionBack{0xD5, 0xDE, 0xE9};

bool IsNavigationKey(const QKeyEvent& event)
{
    // Relies on Qt numbering Home, End, the four arrows, PageUp and PageDown in one unbroken run.
    return event.key() >= Qt::Key_Home && event.key() <= Qt::Key_PageDown;
}

// Enter, Escape and Tab can carry a text too, but not one that prints, so they do not count.
bool IsCharacter(const QKeyEvent& event)
{
    // Ctrl together with Alt is the AltGr key.
    return !event.text().isEmpty() && event.text().front().isPrint() &&
           event.modifiers().testFlag(Qt::ControlModifier) == event.modifiers().testFlag(Qt::AltModifier);
}

} // namespace

// Holds only the counts; the cells come from the list.
class CPBaseList::Model : public QAbstractTableModel {
public:
    explicit Model(CPBaseList& list) : QAbstractTableModel(&list), list(list) {}

    // Zero under a valid parent, as Qt asks for the children of cells too and a table has none.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? list.GetCellText(index.row(), index.column()) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return StripMnemonics(list.header->GetColumn(section).caption);
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return AlignmentOf(list.header->GetColumn(section).align).toInt();
        return {};
    }

    // Needs a count above zero, which RowsInserted ensures: three rows at 5 are announced as 5 to
    // 7. The count must change between the begin and end calls, or Qt's views get out of step.
    void Insert(int first, int count)
    {
        beginInsertRows({}, first, first + count - 1);
        rows += count;
        endInsertRows();
    }

    void Remove(int first, int count)
    {
        beginRemoveRows({}, first, first + count - 1);
        rows -= count;
        endRemoveRows();
    }

    // The reset drops the selection and the current row, which is why SetColumns puts the current
    // row back. At least one column remains, so that a list without column descriptions still
    // shows its rows.
    void FollowColumns()
    {
        beginResetModel();
        columns = qMax(1, static_cast<int>(list.header->Columns().size()));
        endResetModel();
    }

private:
    CPBaseList& list;
    int rows = 0;
    int columns = 1;
};

class CPBaseList::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CPBaseList& list) : QStyledItemDelegate(&list), list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ListCell cell{index.row(), index.column(), index.data().toString(), list.TextRectOf(option.rect),
                            option.state.testFlag(QStyle::State_Selected)};
        const RowLook look = LookOf(cell, option.palette);
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        // An invalid colour means that the row has none of its own, and what lies behind it stays
        // visible.
        if (look.back.isValid())
            painter->fillRect(option.rect, look.back);
        PaintLines(*painter, option, cell);
        painter->setPen(look.text.isValid() ? look.text : option.palette.color(QPalette::Text));
        painter->setFont(list.FontOf(look));
        list.DrawCellText(*painter, cell);
        painter->restore();
    }

private:
    // A selection in the focused list replaces both colours of the row. The resting one replaces
    // only the background, so the row's own text colour still shows; bold and underline survive
    // either way.
    RowLook LookOf(const ListCell& cell, const QPalette& palette) const
    {
        RowLook look = list.GetRowLook(cell.row);
        if (cell.selected && (list.hasFocus() || list.AlwaysShowSelection())) {
            look.back = palette.color(QPalette::Active, QPalette::Highlight);
            look.text = palette.color(QPalette::Active, QPalette::HighlightedText);
        } else if (cell.selected) {
            look.back = restingSelectionBack;
        }
        return look;
    }

    void PaintLines(QPainter& painter, const QStyleOptionViewItem& option, const ListCell& cell) const
    {
        const QRect rect = option.rect;
        // The last column gets no line at its right edge.
        if (list.GetListStyle().testFlag(ListStyle::GridLines) && cell.column + 1 < list.header->count()) {
            painter.setPen(gridLineColor);
            painter.drawLine(rect.topRight(), rect.bottomRight());
        }
        // The caret needs a mark of its own only where the selection does not show it.
        if (list.hasFocus() && cell.row == list.GetCaretIndex() && (list.IsMultiSelect() || !cell.selected)) {
            painter.setPen(QPen(option.palette.color(cell.selected ? QPalette::HighlightedText : QPalette::Highlight), 1, Qt::DotLine));
            // The frame is that of the whole row, but the painter is clipped to one cell: each
            // cell draws its piece, and together they close the frame.
            painter.drawRect(list.GetItemRect(cell.row).adjusted(0, 0, -1, -1));
        }
    }

    CPBaseList& list;
};

CPBaseList::CPBaseList(QWidget* parent)
    : QTableView(parent), header(new CPListHeader(this)), rowModel(new Model(*this)), titleTip(new CPTitleTip(*viewport()))
{
    setHorizontalHeader(header);
    setModel(rowModel);
    setItemDelegate(new Delegate(*this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setMouseTracking(true);
    // The columns fill the list; only columns that must show their widest text whole can make them wider than it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header->SetCellMargins(2 * cellMargin);
    // Makes the scroll bar count in rows, which SetTopIndex depends on.
    setVerticalScrollMode(ScrollPerItem);
    header->setHighlightSections(false);
    header->hide();
    verticalHeader()->hide();
    // Lets FitRowHeight set the height from the font alone, without the style's own minimum
    // getting in the way.
    verticalHeader()->setMinimumSectionSize(1);
    FitRowHeight();
    connect(header, &CPListHeader::ColumnsChanged, this, [this] { rowModel->FollowColumns(); });
    connect(header, &CPListHeader::SearchRequested, this, [this](int column) { OpenSearch(column); });
    // The tip belongs to one cell and would otherwise stay in place while another cell scrolls
    // under it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, titleTip, &CPTitleTip::Hide);
}

void CPBaseList::SetColumns(const ColumnSpecs& columns)
{
    // Read before the header changes, since the model's reset loses it. With multiple selection
    // only the caret is restored, not the selected rows.
    const int current = CurrentRow();
    header->SetColumns(columns);
    header->LayoutColumns(viewport()->width());
    if (current != NoRow)
        SetCurrentRow(current);
}

void CPBaseList::SetColumnsAndCaptions(QStringView captions, const ColumnSpecs& columns)
{
    SetColumns(columns);
    SetHeaderCaptions(captions);
}

int CPBaseList::AddColumn(const ColumnSpec& column)
{
    SetColumns(header->Columns() + ColumnSpecs{column});
    return header->count() - 1;
}

bool CPBaseList::RemoveColumn(int index)
{
    ColumnSpecs columns = header->Columns();
    if (index < 0 || index >= columns.size())
        return false;
    columns.removeAt(index);
    SetColumns(columns);
    return true;
}

ListStyles CPBaseList::SetListStyle(ListStyles styles)
{
    const ListStyles previous = GetListStyle();
    header->SetStyles(styles);
    InvalidateList();
    return previous;
}

void CPBaseList::SetBoldCaptions(bool bold)
{
    // Starts from the application's default font, so a font given to the header earlier is
    // replaced, not just made bold.
    QFont captionFont;
    captionFont.setBold(bold);
    header->setFont(captionFont);
}

int CPBaseList::GetCount() const
{
    return rowModel->rowCount();
}

void CPBaseList::SetMultiSelect(bool multi)
{
    setSelectionMode(multi ? ExtendedSelection : SingleSelection);
}

// The topmost selected row, in whatever order the ranges were made: with rows 7 to 9 and then 2 to
// 3 selected, the answer is 2.
int CPBaseList::GetCurSel() const
{
    const QItemSelection selection = selectionModel()->selection();
    return selection.isEmpty() ? NoRow : std::ranges::min(selection, {}, &QItemSelectionRange::top).top();
}

// A row outside the list gives an invalid index, so no row is selected by it and the answer is -1.
int CPBaseList::SetCurSel(int row)
{
    const QModelIndex index = rowModel->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    return index.row();
}

bool CPBaseList::GetSel(int row) const
{
    return selectionModel()->isSelected(rowModel->index(row, 0));
}

void CPBaseList::SelectRange(bool select, int first, int last)
{
    // Clamped to the list: -3 to 100 in a list of ten rows means 0 to 9.
    const QItemSelection range(rowModel->index(qMax(first, 0), 0), rowModel->index(qMin(last, GetCount() - 1), 0));
    selectionModel()->select(range, (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

QList<int> CPBaseList::GetSelectedRows() const
{
    QList<int> selected;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected << row;
    // Qt keeps the ranges in no promised order, while callers get the rows ascending.
    std::ranges::sort(selected);
    return selected;
}

void CPBaseList::SetCaretIndex(int row)
{
    // NoUpdate moves the caret and leaves the selection alone. As selectionChanged is then not
    // called, the repaint has to be asked for here.
    selectionModel()->setCurrentIndex(rowModel->index(row, 0), QItemSelectionModel::NoUpdate);
    InvalidateList();
}

void CPBaseList::SetCurrentRow(int row)
{
    if (IsMultiSelect())
        SetCaretIndex(row);
    else
        SetCurSel(row);
}

int CPBaseList::GetTopIndex() const
{
    // rowAt gives -1 in an empty list, which becomes 0.
    return qMax(rowAt(0), 0);
}

void CPBaseList::SetTopIndex(int row)
{
    // Qt puts off the layout after rows change. Without this the scroll bar would still have its
    // old range and could cut the value short.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(row);
}

int CPBaseList::GetVisibleRowCount() const
{
    // Counts whole rows only: a height of 100 with rows of 22 gives 4.
    return viewport()->height() / verticalHeader()->defaultSectionSize();
}

QRect CPBaseList::GetItemRect(int row) const
{
    return row < 0 || row >= GetCount() ? QRect() : QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
}

void CPBaseList::RowsInserted(int first, int count)
{
    if (count > 0)
        rowModel->Insert(first, count);
}

void CPBaseList::RowsRemoved(int first, int count)
{
    // Qt would select a neighbour in place of the current row.
    if (GetCaretIndex() >= first && GetCaretIndex() < first + count)
        selectionModel()->clearCurrentIndex();
    if (count > 0)
        rowModel->Remove(first, count);
}

// Only the difference is inserted or removed. From 10 rows to 4, RowsRemoved(4, 6) does the work
// and the insertion has a count of 0; from 4 to 10 the removal's count is -6 and is skipped, and 6
// rows are added at 4. The rows that remain may have new contents, hence the repaint of
// everything.
void CPBaseList::RowsReplaced(int count)
{
    selectionModel()->clear();
    RowsRemoved(count, GetCount() - count);
    RowsInserted(GetCount(), count - GetCount());
    titleTip->Hide();
    InvalidateList();
}

void CPBaseList::SaveListPosition()
{
    savedRow = CurrentRow();
    savedTopRow = GetTopIndex();
}

void CPBaseList::RestoreListPosition()
{
    SetCurrentRow(savedRow);
    // Comes last, because selecting the row may scroll the list.
    SetTopIndex(savedTopRow);
}

void CPBaseList::CancelSearch()
{
    // Going back counts as the user's doing, so the owner hears of it if the selection changes. It
    // returns to what SaveListPosition stored last.
    AsUser([this] { RestoreListPosition(); });
}

// SearchRow has already cut the cell's text to the length of the searched one, so equality here
// means that the cell begins with it.
bool CPBaseList::CellTextEquals(int, QStringView text, QStringView cellText) const
{
    return CompareTextNoCase(text, cellText) == 0;
}

void CPBaseList::SearchRow(int column, const QString& text)
{
    if (column < 0)
        return;
    // An emptied search text takes the selection away in a single-selection list, and is reported
    // in either kind.
    if (text.isEmpty()) {
        if (!IsMultiSelect())
            SetCurSel(NoRow);
        OnUserSelection();
        return;
    }
    // Begins at the current row itself, so a longer text stays on a row that still matches, and
    // wraps round at the end: from row 3 of 5 the order is 3, 4, 0, 1, 2.
    const int start = qMax(CurrentRow(), 0);
    for (int i = 0; i < GetCount(); ++i) {
        const int row = (start + i) % GetCount();
        if (CellTextEquals(column, text, GetCellText(row, column).left(text.size()))) {
            SetCurrentRow(row);
            OnUserSelection();
            return;
        }
    }
    Beep();
}

void CPBaseList::OpenSearch(int column, QChar first)
{
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    // The dialog opens over the middle of the column's header and receives the character that
    // called it up, so that this is not lost.
    CListHeaderDlg::Create(*this, *this, column, header->mapToGlobal(middle), StripMnemonics(header->GetColumn(column).caption), first);
}

void CPBaseList::OnCharacterTyped(QKeyEvent& event)
{
    // Without columns, or with the search switched off, Qt's own jump to a row by typed letters
    // takes over.
    if (header->Columns().isEmpty() || GetListStyle().testFlag(ListStyle::NoSearch))
        AsUser([&] { keyboardSearch(event.text()); });
    else
        OpenSearch(header->GetSortColumn(), event.text().front());
}

// The report comes when Qt is done with the gesture, as the receiver may refill the list.
void CPBaseList::AsUser(const std::function<void()>& gesture)
{
    // Cleared first, so that an earlier selection by the program is not reported as the user's. It
    // is cleared again before the report, as the receiver may select rows itself.
    selectionTouched = false;
    gesture();
    if (std::exchange(selectionTouched, false))
        OnUserSelection();
}

// Called for changes by the program too; the flag leads to a report only within AsUser.
void CPBaseList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    selectionTouched = true;
    QTableView::selectionChanged(selected, deselected);
    InvalidateList();
}

void CPBaseList::keyPressEvent(QKeyEvent* event)
{
    const bool marks = IsMultiSelect() && (event->key() == Qt::Key_Space || event->matches(QKeySequence::SelectAll));
    const bool navigates = IsNavigationKey(*event);
    // Keys that the list has no use for, such as Enter and Escape, are ignored so that they reach
    // the parent widget.
    if (!marks && !navigates && !IsCharacter(*event)) {
        event->ignore();
        return;
    }
    // When selecting is not allowed, the key is used up without effect and does not go on to the
    // parent.
    if (!MaySelect())
        return;
    if (!marks && !navigates) {
        OnCharacterTyped(*event);
        return;
    }
    // In a table the keys would move between the columns, too.
    const int key = event->key() == Qt::Key_Left ? Qt::Key_Up : event->key() == Qt::Key_Right ? Qt::Key_Down : event->key();
    const bool toEnd = key == Qt::Key_Home || key == Qt::Key_End;
    AsUser([&] {
        if (toEnd && !event->modifiers().testFlag(Qt::ShiftModifier)) {
            // In an empty list End asks for row -1 and Home for a row 0 that does not exist, so
            // neither selects anything.
            SetCurSel(key == Qt::Key_Home ? 0 : GetCount() - 1);
        } else if (navigates && !IsMultiSelect() && GetCurSel() == NoRow) {
            // With nothing selected, the first key selects the caret's row instead of stepping
            // past it.
            SetCurSel(qMax(GetCaretIndex(), 0));
        } else {
            const Qt::KeyboardModifiers kept = IsMultiSelect() ? event->modifiers() : Qt::NoModifier;
            // Home and End get Ctrl added, because alone they move between the columns in a
            // QTableView. A single-selection list drops the modifiers that the user holds, so they
            // cannot change how the row is selected.
            QKeyEvent inRows(QEvent::KeyPress, key, toEnd ? kept | Qt::ControlModifier : kept, event->text());
            QTableView::keyPressEvent(&inRows);
        }
    });
    InvalidateList();
}

void CPBaseList::mousePressEvent(QMouseEvent* event)
{
    // Remembered for the moves and the release that follow: Qt sees a gesture either from its
    // press on or not at all.
    pressAllowed = event->button() == Qt::LeftButton && RowFromPoint(event->pos()) != NoRow && MaySelect();
    if (pressAllowed)
        AsUser([&] { QTableView::mousePressEvent(event); });
}

void CPBaseList::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        ShowCellTip(event->pos());
    else if (pressAllowed)
        AsUser([&] { QTableView::mouseMoveEvent(event); });
}

void CPBaseList::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(pressAllowed, false))
        AsUser([&] { QTableView::mouseReleaseEvent(event); });
}

void CPBaseList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = RowFromPoint(event->pos());
    // The row must be selected, so a double click on a row whose selection was refused does not
    // count.
    if (event->button() == Qt::LeftButton && GetSel(row))
        emit RowDoubleClicked(row);
}

void CPBaseList::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // The base class has to settle the viewport's size first, as the columns are laid out to its
    // width.
    header->LayoutColumns(viewport()->width());
}

void CPBaseList::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A new font changes the row height and also the width of texts that columns must show whole.
    if (event->type() == QEvent::FontChange) {
        FitRowHeight();
        header->LayoutColumns(viewport()->width());
    }
}

void CPBaseList::FitRowHeight()
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + rowPadding);
}

QFont CPBaseList::FontOf(const RowLook& look) const
{
    QFont rowFont = font();
    rowFont.setBold(look.bold);
    rowFont.setUnderline(look.underline);
    return rowFont;
}

QRect CPBaseList::TextRectOf(QRect cellRect) const
{
    return cellRect.adjusted(cellMargin, 0, -cellMargin, 0);
}

void CPBaseList::DrawCellText(QPainter& painter, const ListCell& cell) const
{
    // GetShownCellText, GetWidestCellWidth and ShowCellTip use the same indent and must change
    // together with this.
    DrawColumnText(painter, cell.column, cell.rect.adjusted(GetCellIndent(cell.row, cell.column), 0, 0, 0), cell.text);
}

QString CPBaseList::Shortened(const QFontMetrics& metrics, int column, const QString& text, int width) const
{
    // The list's NoEllipsis style overrides the column's own setting; the text then comes back
    // whole and is cut only by the cell's clipping.
    const Qt::TextElideMode elision = GetListStyle().testFlag(ListStyle::NoEllipsis) ? Qt::ElideNone : header->GetColumn(column).elide;
    return elision == Qt::ElideRight ? FitTextWithEllipsis(text, width, metrics) : metrics.elidedText(text, elision, width);
}

void CPBaseList::DrawColumnText(QPainter& painter, int column, QRect rect, const QString& text) const
{
    const int format = AlignmentOf(header->GetColumn(column).align).toInt() | Qt::TextSingleLine;
    painter.drawText(rect, format, Shortened(painter.fontMetrics(), column, text, rect.width()));
}

// Repeats the font, margins and indent of painting, so that the result is the text as drawn, with
// its ellipsis.
QString CPBaseList::GetShownCellText(int row, int column) const
{
    const QRect rect = TextRectOf(visualRect(model()->index(row, column))).adjusted(GetCellIndent(row, column), 0, 0, 0);
    return Shortened(QFontMetrics(FontOf(GetRowLook(row))), column, GetCellText(row, column), rect.width());
}

// Asks for the text of every row, so the cost grows with the list. A text 43.2 pixels wide without
// indent gives 44 + 10 = 54.
int CPBaseList::GetWidestCellWidth(int column) const
{
    int widest = 0;
    for (int row = 0; row < GetCount(); ++row) {
        const int text = qCeil(QFontMetricsF(FontOf(GetRowLook(row))).horizontalAdvance(GetCellText(row, column)));
        widest = qMax(widest, GetCellIndent(row, column) + text);
    }
    return widest + 2 * cellMargin;
}

void CPBaseList::ShowCellTip(QPoint point)
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return;
    const bool right = header->GetColumn(index.column()).align == ColumnAlign::Right;
    const QRect cell = visualRect(index).adjusted(GetCellIndent(index.row(), index.column()), 0, 0, 0);
    // The indent is not part of the cell here, so no tip shows over it.
    if (!cell.contains(point))
        return;
    titleTip->setFont(FontOf(GetRowLook(index.row())));
    // The sign tells the tip which edge the text keeps to: negative for a right-aligned column.
    titleTip->Show(GetCellText(index.row(), index.column()), right ? -cellMargin : cellMargin, cell);
}
