// The header of a column list. It owns the columns: their widths, which always fill the list (and go past it only where columns with a
// widest text need more), and the sort mark.
#pragma once

#include "Util/PUtil/lists/ColumnSpec.h"

#include <QHeaderView>
#include <QMap>

#include <optional>

class QMenu;
class QStyleOptionHeader;

enum class ListStyle {
    NoSearch = 0x200,
    GridLines = 0x400,
    NoEllipsis = 0x800,
    SmallSortCaption = 0x2000, ///< The sort column's caption is 2 pixels lower than the others.
    FlatHeader = 0x4000,       ///< The column borders cannot be dragged.
};
using ListStyles = QFlags<ListStyle>;
Q_DECLARE_OPERATORS_FOR_FLAGS(ListStyles)

class CPListHeader : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int MinColumnWidth = 5;

    explicit CPListHeader(QWidget* parent);

    const ColumnSpecs& Columns() const { return columns; }
    /// A default column for an index outside them.
    ColumnSpec GetColumn(int index) const { return columns.value(index); }
    /// Forgets the widths and the sort mark.
    void SetColumns(const ColumnSpecs& newColumns);
    /// Separated by tabs.
    void SetCaptions(QStringView captions);
    ListStyles GetStyles() const { return styles; }
    void SetStyles(ListStyles newStyles);
    /// A header that is not interactive has no context menu.
    void SetInteractive(bool on) { interactive = on; }
    /// What a cell adds to the width of its text, on both sides together.
    void SetCellMargins(int margins) { cellMargins = margins; }
    /// The least width of a column: its widest text in the list's font with the cell margins, else the smallest width there is.
    int LeastWidth(int column) const;
    /// What a column that gives room to a widest cell keeps.
    int DonorKeeps(int donor) const;

    /// Fits the columns to a new width: by their percentages or, once the user has set them, by spreading the difference.
    void LayoutColumns(int width);
    /// The widest text that the column holds now. Laid out by its percentages, the column is widened to show it whole, taking the
    /// room from the last column as long as the last stays at least as wide as the column. With another column to take the room from,
    /// that one keeps room for its caption and for the widest text named for it; a column that is its own donor takes no room.
    void SetWidestCell(int column, const QString& text, int donor = -1);
    void ResetColumnWidths();

    std::optional<ColumnSort> GetSortMark() const { return sortMark; }
    int GetSortColumn() const { return sortMark ? sortMark->column : 0; }
    void SetSortMark(std::optional<ColumnSort> mark);
    /// Asks the list to sort; beeps for a column that cannot be sorted.
    void SortBy(ColumnSort sort);

    /// "columns;sort column;direction", followed by the widths when the user has set them.
    QString GetStateText() const;
    /// A text for another number of columns is ignored.
    void ApplyStateText(QStringView text);
    void FillContextMenu(QMenu& menu, int column);
    QFont GetCaptionFont(int column) const;
    /// The caption as the section shows it at its width: each of its lines shortened alone where it is too wide.
    QString ShownCaption(int column) const;

signals:
    /// Before the new columns are laid out, so that the model can follow.
    void ColumnsChanged();
    void SortRequested(ColumnSort sort);
    void SearchRequested(int column);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QString ElidedCaption(const QStyleOptionHeader& option, const QFontMetrics& metrics) const;
    bool IsSortable(int column) const;
    QList<int> Widths() const;
    QList<int> LeastWidths() const;
    void WidenToWidestCells(QList<int>& widths) const;
    void ApplyWidths(QList<int> widths);
    void OnBorderDragged(int column, int oldWidth, int newWidth);
    void OnCaptionClicked(int column);

    ColumnSpecs columns;
    ListStyles styles;
    std::optional<ColumnSort> sortMark;
    QList<int> userWidths; ///< Empty while the percentages hold.
    QMap<int, QString> widestCells;
    QMap<int, int> widthDonors; ///< Of the widest cells that take their room from a column other than the last.
    int totalWidth = 0;
    int cellMargins = 0;
    bool interactive = true;
    bool layingOut = false;
};
