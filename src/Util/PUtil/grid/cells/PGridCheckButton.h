// The cell with a check box. It stores "1" or "0" at each toggle.
#pragma once

#include "Util/PUtil/grid/cells/GridCellControl.h"

// A derived cell can change the mark's colour through the two virtual colour methods, of which
// GetCheckMarkColor is the one that painting asks.
class CPGridCheckButton : public GridCellControl {
public:
    using GridCellControl::GridCellControl;

    virtual QColor GetCheckMarkColor(GridCell cell) const;
    virtual bool UseBlackCheckMark() const { return false; }

    void PaintContent(QPainter& painter, const QRect& rect, const CellStyle& style, GridCell cell) const override;
    QSize MeasureContent(const CellStyle& style, int width) const override;
    bool OnCellClick(GridCell cell, QPoint point) override;
    bool OnCellTyped(GridCell cell, QChar typed) override;

private:
    QRect BoxIn(const QRect& rect, const CellStyle& style) const;
    // Does nothing unless the grid agrees to a change and the cell is its current one.
    void Toggle(GridCell cell);
};
