// The cell that is typed into, under the rules of the framework's text field. It also draws the cell's note and corner marks.
#pragma once

#include "Util/PUtil/grid/cells/GridCellControl.h"

class CPEdit;
class CPEditCtrl;
class CPGridData;

class CPGridEdit : public GridCellControl {
public:
    using GridCellControl::GridCellControl;

    void PaintContent(QPainter& painter, const QRect& rect, const CellStyle& style, GridCell cell) const override;
    void LoadEditor(GridCell cell, const CellStyle& style) override;
    QWidget* EditorWidget() override;
    QString EditorText() const override;
    bool KeepsKey(const QKeyEvent& event) override;

private:
    class Lines;

    // Both are made when first needed, and belong to the grid's viewport.
    CPEdit* line = nullptr;
    Lines* lines = nullptr;
    CPEditCtrl* field = nullptr; ///< The one in use.
};

/// Whether a one-line editor needs the key to move its caret.
bool LineEditKeepsKey(const CPEdit& edit, const QKeyEvent& event, const CPGridData& data);
