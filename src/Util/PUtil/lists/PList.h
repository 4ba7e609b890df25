// The column list: each row is a text whose cells are separated by tabs, with a data string. It sorts by a click on a caption.
#pragma once

#include "Util/PUtil/lists/PBaseList.h"

/// A second base of a dialog that draws cells of its lists.
class ListCellDrawer {
public:
    virtual ~ListCellDrawer() = default;
    /// False leaves the cell to the list.
    virtual bool OnDrawListCell(int id, QPainter& painter, const ListCell& cell) = 0;
};

struct ListRow {
    QString text;
    QString data = {};
};

enum class SelectionNotice { Report, Quiet };

class CPList : public CPBaseList, public CPCtrl {
    Q_OBJECT
public:
    explicit CPList(QWidget* parent = nullptr);

    // These answer the new row. NoRow as a place is the end.
    int AddString(const QString& text) { return InsertItemWithString(NoRow, text, {}); }
    int AddItemWithString(const QString& text, const QString& data) { return InsertItemWithString(NoRow, text, data); }
    int AddItemWithNumber(const QString& text, int number) { return InsertItemWithNumber(NoRow, text, number); }
    int InsertItemWithString(int row, const QString& text, const QString& data);
    int InsertItemWithNumber(int row, const QString& text, int number) { return InsertItemWithString(row, text, QString::number(number)); }
    /// One row for each part between tabs that is not empty.
    void AddLines(QStringView lines);
    /// One row for each "text|data" between tabs.
    void AddRowsWithData(QStringView lines);
    /// Replaces all rows; the quick way to fill a long list.
    void SetRows(QList<ListRow> newRows);
    void SetRowText(int row, const QString& text);
    void DeleteString(int row);
    void ResetContent() { SetRows({}); }

    // Empty, or 0, for a row that does not exist.
    QString GetRowText(int row) const { return rows.value(row).text; }
    QString GetCellText(int row, int column) const override;
    QString GetItemString(int row) const { return rows.value(row).data; }
    int GetItemNumber(int row) const { return GetItemString(row).toInt(); }
    QString GetCurSelText() const { return GetRowText(GetCurSel()); }
    QString GetCurSelItemString() const { return GetItemString(GetCurSel()); }
    /// Selects the first row with that data, or none.
    int SelectByItemString(QStringView data);
    int SelectByItemNumber(int number) { return SelectByItemString(QString::number(number)); }

    /// Equal cells keep their order, or get it reversed when descending. The selection follows its rows.
    void SortByColumn(ColumnSort sort, SelectionNotice notice = SelectionNotice::Report);
    void ToggleSort(int column);
    void Resort();
    /// These set the mark without sorting.
    void MarkSortColumn(ColumnSort sort);
    void ResetSortMark() { MarkSortColumn({}); }
    int GetSortColumn() const { return Header().GetSortColumn(); }
    ColumnSort GetSortState() const { return Header().GetSortMark().value_or(ColumnSort{}); }
    /// Applies a header state, selects the first row and calls the dialog's OnListStateApplied.
    void ApplyListState(QStringView state, SelectionNotice notice);

    /// The list is then not valid without a selected row.
    void SetSelectionRequired(bool required) { selectionRequired = required; }
    bool IsContentValid() const override { return !selectionRequired || GetCurSel() != NoRow; }

protected:
    /// The Swedish order. A list with numbers or dates overrides it.
    virtual int CompareCells(int column, const QString& first, const QString& second) const;
    /// The user, or a header state, asks for an order.
    virtual void OnSortRequested(ColumnSort sort) { SortByColumn(sort); }

    bool MaySelect() override { return MayChange(); }
    void OnUserSelection() override;
    void DrawCellText(QPainter& painter, const ListCell& cell) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QList<int> SortedOrder(ColumnSort sort) const;

    QList<ListRow> rows;
    bool selectionRequired = false;
};

/// A strip to put under a list, with a text for each of its columns.
class CPListFooter : public QWidget {
    Q_OBJECT
public:
    explicit CPListFooter(CPBaseList& list);

    /// Separated by tabs.
    void SetFooterText(QStringView text);
    void SetFooterCell(int column, const QString& text);
    QString GetFooterText(int column) const { return cells.value(column); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPBaseList& list;
    QStringList cells;
};

namespace ui {

ListItem<CPList> List(int id, const ColumnSpecs& columns = {});

} // namespace ui
