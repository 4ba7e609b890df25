// The column titles or the row titles of a grid: draws them with the sort arrow, and lets the user drag a column's border.
#pragma once

#include "Util/PUtil/grid/GridTypes.h"

#include <QHeaderView>

class CPGrid;

class CPGridHeader : public QHeaderView {
public:
    CPGridHeader(Qt::Orientation orientation, CPGrid& grid);

    QSize sizeHint() const override;
    /// The width that a column's title needs on one line.
    int TitleWidth(int col) const;
    bool IsTracking() const { return trackedColumn != NoColumn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool IsOfColumns() const { return orientation() == Qt::Horizontal; }
    GridCell CellOf(int index) const;
    QRect RectOf(int index) const;
    CellStyle StyleOf(int index) const;
    int ArrowRoom(int index) const;
    void PaintTitle(QPainter& painter, int index) const;
    int BorderAt(int x) const;

    CPGrid& grid;
    int trackedColumn = NoColumn;
    int widthBeforeTracking = 0;
    int pressedX = 0;
};
