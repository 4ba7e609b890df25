/*
 * Holds the rows of a column list as tabbed texts and sorts by putting the rows themselves in a
 * new order. Methods that add, remove or replace rows also tell the base class, which shows them.
 * A request from the header arrives in OnSortRequested and goes on to SortByColumn, which sets the
 * mark, replaces the rows and then moves the selection to their new places. The footer is a widget
 * of its own that takes its column positions from the list.
 */
#include "Util/PUtil/lists/PList.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Tokens.h"

#include <QPainter>

#include <numeric>

CPList::CPList(QWidget* parent) : CPBaseList(parent), CPCtrl(static_cast<QWidget&>(*this))
{
    SetShadedRows(true);
    connect(&Header(), &CPListHeader::SortRequested, this, &CPList::OnSortRequested);
}

int CPList::InsertItemWithString(int row, const QString& text, const QString& data)
{
    if (row < 0 || row > GetCount())
        row = GetCount();
    rows.insert(row, {text, data});
    RowsInserted(row, 1);
    return row;
}

void CPList::AddLines(QStringView lines)
{
    for (const QStringView line : lines.split(u'\t', Qt::SkipEmptyParts))
        AddString(line.toString());
}

// "A|1", a tab and "B|2" give row A with data 1 and row B with data 2.
void CPList::AddRowsWithData(QStringView lines)
{
    for (const QStringView line : lines.split(u'\t', Qt::SkipEmptyParts))
        AddItemWithString(GetTokenByChar(line, 0, u'|'), GetTokenByChar(line, 1, u'|'));
}

void CPList::SetRows(QList<ListRow> newRows)
{
    rows = std::move(newRows);
    RowsReplaced(static_cast<int>(rows.size()));
    SetTopIndex(0);
}

void CPList::SetRowText(int row, const QString& text)
{
    if (row >= 0 && row < GetCount())
        rows[row].text = text;
    InvalidateList();
}

void CPList::DeleteString(int row)
{
    if (row < 0 || row >= GetCount())
        return;
    // RowsRemoved runs while `rows` still holds the row, so whatever it reads by row number
    // follows the old numbering. Insertion does it the other way round.
    RowsRemoved(row, 1);
    rows.removeAt(row);
}

QString CPList::GetCellText(int row, int column) const
{
    return GetTokenByChar(GetRowText(row), column);
}

int CPList::SelectByItemString(QStringView data)
{
    // The data is compared without regard to case. With no match the index below is the row count,
    // one past the last row.
    const auto found =
        std::ranges::find_if(std::as_const(rows), [&](const ListRow& row) { return CompareTextNoCase(row.data, data) == 0; });
    return SetCurSel(static_cast<int>(found - rows.cbegin()));
}

int CPList::CompareCells(int, const QString& first, const QString& second) const
{
    return CompareTextNoCase(first, second);
}

// Answers the old row for each new place. The cells are fetched once, ahead of the sort, and not
// at each comparison. For the cells B, A, B the ascending order is 1, 0, 2 and the descending one
// 2, 0, 1.
QList<int> CPList::SortedOrder(ColumnSort sort) const
{
    QStringList keys;
    for (int row = 0; row < GetCount(); ++row)
        keys << GetCellText(row, sort.column);
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](int a, int b) { return CompareCells(sort.column, keys.at(a), keys.at(b)) < 0; });
    if (sort.order == Qt::DescendingOrder)
        std::ranges::reverse(order);
    return order;
}

void CPList::SortByColumn(ColumnSort sort, SelectionNotice notice)
{
    if (sort.column < 0 || sort.column >= Header().Columns().size() || !Header().GetColumn(sort.column).sortable)
        return;
    Header().SetSortMark(sort);
    // Selection, current row and scroll position are read before SetRows, which replaces the rows
    // and scrolls to the top.
    const QList<int> selected = GetSelectedRows();
    const int current = CurrentRow();
    const int distanceFromTop = current - GetTopIndex();

    QList<ListRow> sorted;
    // The inverse of the sorted order: old row to new place. The order 2, 0, 1 gives row 0 place
    // 1, row 1 place 2 and row 2 place 0.
    QList<int> newPlaces(rows.size());
    for (const int row : SortedOrder(sort)) {
        newPlaces[row] = static_cast<int>(sorted.size());
        sorted << rows.at(row);
    }
    SetRows(std::move(sorted));
    // With nothing selected the list stays at its top, and nothing is reported.
    if (selected.isEmpty())
        return;

    // A QItemSelection holds ranges of cells, so a row is added from its first column to its last.
    QItemSelection selection;
    for (const int row : selected)
        selection.select(model()->index(newPlaces[row], 0), model()->index(newPlaces[row], Header().count() - 1));
    selectionModel()->select(selection, QItemSelectionModel::Select);
    SetCurrentRow(newPlaces.value(current));
    // Keeps the current row at the same height in the view: with row 10 current and 7 on top, a
    // move to row 25 puts 22 on top.
    SetTopIndex(newPlaces.value(current) - distanceFromTop);
    if (notice == SelectionNotice::Report)
        OnUserSelection();
}

void CPList::ToggleSort(int column)
{
    SortByColumn({column, Header().GetSortMark() == ColumnSort{column} ? Qt::DescendingOrder : Qt::AscendingOrder});
}

void CPList::Resort()
{
    SortByColumn(GetSortState());
}

void CPList::MarkSortColumn(ColumnSort sort)
{
    if (Header().GetColumn(sort.column).sortable)
        Header().SetSortMark(sort);
}

void CPList::ApplyListState(QStringView state, SelectionNotice notice)
{
    // Cleared first, so that a sort set off by the header state finds no selection to move or
    // report. The report below then concerns the first row.
    SetCurSel(NoRow);
    SetHeaderState(state);
    SetCurSel(0);
    if (notice == SelectionNotice::Report)
        OnUserSelection();
    if (auto* dialog = dynamic_cast<CPDialog*>(Host()))
        dialog->OnListStateApplied(GetCtrlId());
}

void CPList::OnUserSelection()
{
    NotifyChanged();
    NotifyCommitted();
    CPBaseList::OnUserSelection();
}

void CPList::DrawCellText(QPainter& painter, const ListCell& cell) const
{
    auto* drawer = dynamic_cast<ListCellDrawer*>(Host());
    if (!drawer || !drawer->OnDrawListCell(GetCtrlId(), painter, cell))
        CPBaseList::DrawCellText(painter, cell);
}

void CPList::focusInEvent(QFocusEvent* event)
{
    CPBaseList::focusInEvent(event);
    if (IsRealFocusChange(*event))
        NotifySetFocus();
}

void CPList::focusOutEvent(QFocusEvent* event)
{
    CPBaseList::focusOutEvent(event);
    if (IsRealFocusChange(*event))
        NotifyKillFocus();
}

CPListFooter::CPListFooter(CPBaseList& list) : list(list)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&list.Header(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
}

void CPListFooter::SetFooterText(QStringView text)
{
    cells = SplitString(text, u'\t');
    update();
}

void CPListFooter::SetFooterCell(int column, const QString& text)
{
    // Grows the list when needed and does not shrink it: column 3 in a footer of one cell leaves
    // columns 1 and 2 empty.
    cells.resize(qMax<qsizetype>(cells.size(), column + 1));
    cells[column] = text;
    update();
}

QSize CPListFooter::sizeHint() const
{
    return {0, list.verticalHeader()->defaultSectionSize()};
}

void CPListFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Column positions count from the list's viewport, which may start at another x than the
    // footer. Going through screen coordinates gives the difference.
    const int left = mapFromGlobal(list.viewport()->mapToGlobal(QPoint())).x();
    for (int column = 0; column < list.Header().count(); ++column) {
        const QRect cell(left + list.columnViewportPosition(column), 0, list.columnWidth(column), height());
        list.DrawColumnText(painter, column, list.TextRectOf(cell), GetFooterText(column));
    }
}

ui::ListItem<CPList> ui::List(int id, const ColumnSpecs& columns)
{
    return List(id, new CPList).Columns(columns);
}
