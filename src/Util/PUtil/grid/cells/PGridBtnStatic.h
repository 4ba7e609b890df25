// A text cell that works as a button: a click anywhere in it, or a typed character, goes to the model's OnCellButton.
#pragma once

#include "Util/PUtil/grid/cells/GridCellControl.h"

class CPGridBtnStatic : public GridCellControl {
public:
    /// What stands at the right edge. BlankArrow only takes the arrow's room.
    enum class Image { None, Button, Arrow, BlankArrow };

    CPGridBtnStatic(CPGrid& grid, Image image) : GridCellControl(grid), image(image) {}

    void PaintContent(QPainter& painter, const QRect& rect, const CellStyle& style, GridCell cell) const override;
    QSize MeasureContent(const CellStyle& style, int width) const override;
    bool OnCellClick(GridCell cell, QPoint) override { return OnCellTyped(cell, {}); }
    bool OnCellTyped(GridCell cell, QChar typed) override;

private:
    int ImageWidth() const;

    Image image;
};
