// What the column list and the tree list share: rows whose cells are fetched when drawn, a header, the selection and the column search.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/ListHeaderDlg.h"
#include "Util/PUtil/lists/PListHeader.h"

#include <QTableView>

class CPTitleTip;

constexpr int NoRow = -1;

/// How a row differs from the others. An invalid colour is the list's own.
struct RowLook {
    QColor back = {};
    QColor text = {};
    bool bold = false;
    bool underline = false;
};

/// A cell that is being drawn. The painter already has its font and text colour.
struct ListCell {
    int row = NoRow;
    int column = 0;
    QString text;
    QRect rect; ///< The room for the text.
    bool selected = false;
};

class CPBaseList : public QTableView, public CListSearchBase {
    Q_OBJECT
public:
    explicit CPBaseList(QWidget* parent = nullptr);

    // Columns. Without any, the list has one column and no header.
    CPListHeader& Header() const { return *header; }
    void SetColumns(const ColumnSpecs& columns);
    void SetColumnsAndCaptions(QStringView captions, const ColumnSpecs& columns);
    void SetHeaderCaptions(QStringView captions) { header->SetCaptions(captions); }
    int AddColumn(const ColumnSpec& column);
    bool RemoveColumn(int index);
    void RelayoutColumns() { header->ResetColumnWidths(); }
    QString GetHeaderState() const { return header->GetStateText(); }
    void SetHeaderState(QStringView text) { header->ApplyStateText(text); }
    ListStyles GetListStyle() const { return header->GetStyles(); }
    /// Answers the previous style.
    ListStyles SetListStyle(ListStyles styles);
    void SetBoldCaptions(bool bold);
    void SetShadedRows(bool shaded) { setAlternatingRowColors(shaded); }

    // Rows. What the program selects is not reported.
    int GetCount() const;
    virtual QString GetCellText(int row, int column) const = 0;
    void SetMultiSelect(bool multi);
    bool IsMultiSelect() const { return selectionMode() != SingleSelection; }
    /// The selected row; the first of several.
    int GetCurSel() const;
    /// Selects the row alone and scrolls to it. A row that does not exist selects none, and gives NoRow.
    virtual int SetCurSel(int row);
    bool GetSel(int row) const;
    void SetSel(int row, bool select) { SelectRange(select, row, row); }
    void SelectRange(bool select, int first, int last);
    QList<int> GetSelectedRows() const;
    int GetCaretIndex() const { return currentIndex().row(); }
    void SetCaretIndex(int row);
    int GetTopIndex() const;
    void SetTopIndex(int row);
    int GetVisibleRowCount() const;
    /// In the viewport.
    QRect GetItemRect(int row) const;
    int RowFromPoint(QPoint point) const { return indexAt(point).row(); }
    void InvalidateList() { viewport()->update(); }

    void SaveListPosition();
    void RestoreListPosition();
    /// Goes to the first row, from the current one on and round the end, whose cell begins with the text. Beeps when there is none.
    void SearchRow(int column, const QString& text);
    void OpenSearch(int column, QChar first = {});

    /// Aligned and shortened as the column asks.
    void DrawColumnText(QPainter& painter, int column, QRect rect, const QString& text) const;
    /// The cell's text as the list draws it at the column's width: shortened with "..." where the column cannot hold it.
    QString GetShownCellText(int row, int column) const;
    /// The width that the column needs to show the cells of every row whole.
    int GetWidestCellWidth(int column) const;
    QRect TextRectOf(QRect cellRect) const;

signals:
    /// By the user.
    void SelectionChanged();
    void RowDoubleClicked(int row);

protected:
    virtual RowLook GetRowLook(int /*row*/) const { return {}; }
    virtual void DrawCellText(QPainter& painter, const ListCell& cell) const;
    /// How much of a cell's width is taken by what stands before its text.
    virtual int GetCellIndent(int /*row*/, int /*column*/) const { return 0; }
    /// Whether the selection keeps its full colour while the focus is elsewhere.
    virtual bool AlwaysShowSelection() const { return false; }
    virtual bool CellTextEquals(int column, QStringView text, QStringView cellText) const;
    /// Asked before a key or a click moves the selection.
    virtual bool MaySelect() { return true; }
    virtual void OnUserSelection() { emit SelectionChanged(); }
    virtual void OnCharacterTyped(QKeyEvent& event);

    // The subclass has changed its rows.
    void RowsInserted(int first, int count);
    void RowsRemoved(int first, int count);
    /// Any row may be another one now. Nothing is selected afterwards; the scroll position stays.
    void RowsReplaced(int count);
    /// The selected row, or the caret's in a list with several selected.
    int CurrentRow() const { return IsMultiSelect() ? GetCaretIndex() : GetCurSel(); }
    void SetCurrentRow(int row);
    /// Runs a gesture of the user's, and reports it if it changed the selection.
    void AsUser(const std::function<void()>& gesture);

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    class Model;
    class Delegate;

    void BeginSearch() override { SaveListPosition(); }
    void CancelSearch() override;
    void SearchText(int column, const QString& text) override { SearchRow(column, text); }
    void FitRowHeight();
    QFont FontOf(const RowLook& look) const;
    QString Shortened(const QFontMetrics& metrics, int column, const QString& text, int width) const;
    void ShowCellTip(QPoint point);

    CPListHeader* header;
    Model* rowModel;
    CPTitleTip* titleTip;
    int savedRow = NoRow;
    int savedTopRow = 0;
    bool selectionTouched = false;
    bool pressAllowed = false;
};

namespace ui {

/// The options of every list.
template <class Class>
struct ListItem : ItemOf<ListItem<Class>, Class> {
    using ItemOf<ListItem, Class>::ItemOf;

    ListItem Columns(const ColumnSpecs& columns) const { return this->Get().SetColumns(columns), *this; }
    ListItem Style(ListStyles styles) const { return this->Get().SetListStyle(styles), *this; }
    ListItem MultiSelect() const { return this->Get().SetMultiSelect(true), *this; }
    ListItem OnSelect(std::function<void()> run) const { return On(&Class::SelectionChanged, std::move(run)); }
    ListItem OnDoubleClick(std::function<void()> run) const { return On(&Class::RowDoubleClicked, std::move(run)); }
    template <class Signal, class Function>
    ListItem On(Signal signal, Function run) const
    {
        QObject::connect(&this->Get(), signal, &this->Get(), std::move(run));
        return *this;
    }
};

/// A column list or a tree list of a class of one's own.
template <std::derived_from<CPBaseList> Class>
ListItem<Class> List(int id, Class* list)
{
    return {id, list};
}

} // namespace ui
