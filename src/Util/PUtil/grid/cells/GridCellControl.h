// A kind of cell: how it is drawn and measured, and how the user changes it. One object serves all such cells of a grid.
// The base is a text that cannot be edited.
#pragma once

#include "Util/PUtil/grid/GridTypes.h"

#include <QFont>
#include <QMargins>

#include <memory>

class CPGrid;
class QKeyEvent;
class QPainter;
class QWidget;

/// Between a cell's edges and its text.
constexpr QMargins cellPadding{5, 3, 5, 3};

class GridCellControl {
public:
    explicit GridCellControl(CPGrid& grid) : grid(grid) {}
    virtual ~GridCellControl() = default;
    Q_DISABLE_COPY_MOVE(GridCellControl)

    /// The background is already there.
    virtual void PaintContent(QPainter& painter, const QRect& rect, const CellStyle& style, GridCell cell) const;
    /// With the width AutoSize nothing wraps.
    virtual QSize MeasureContent(const CellStyle& style, int width) const;

    // For a control without an editor. True when it has used the click or the character.
    virtual bool OnCellClick(GridCell, QPoint) { return false; }
    virtual bool OnCellTyped(GridCell, QChar) { return false; }

    // For a control with an editor: a framework control that is a hidden child of the grid's viewport. The grid places and shows it.
    /// Puts the cell's text into the editor.
    virtual void LoadEditor(GridCell, const CellStyle&) {}
    virtual QWidget* EditorWidget() { return nullptr; }
    virtual QString EditorText() const { return {}; }
    /// Whether the editor needs a key that would otherwise move the current cell.
    virtual bool KeepsKey(const QKeyEvent&) { return false; }

protected:
    QFont FontOf(const CellStyle& style) const;

    CPGrid& grid;
};

/// An unknown id gives an edit cell.
std::unique_ptr<GridCellControl> MakeCellControl(CellControl id, CPGrid& grid);
