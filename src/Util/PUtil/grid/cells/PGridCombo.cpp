#include "Util/PUtil/grid/cells/PGridCombo.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/PGridEdit.h"

#include <QRegularExpression>

CPGridCombo::CPGridCombo(CPGrid& grid, ComboKind kind) : CPCombo(kind, grid.viewport()), GridCellControl(grid)
{
    hide();
    // The grid gives the combo its cell's size; a combo that fits itself to its items would, a moment after they were filled in,
    // grow over the cells beside and below it.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::activated, &grid, &CPGrid::CommitCurrentEdit);
}

void CPGridCombo::LoadEditor(GridCell cell, const CellStyle& style)
{
    if (isEditable() || !style.choices.isEmpty()) {
        static const QRegularExpression lineEnd("[\r\n]");
        ResetContent();
        AddItems(style.choices.split(lineEnd, Qt::SkipEmptyParts));
    }
    FitDroppedWidth();
    const int widest = grid.GetData()->GetDropDownMaxWidth(cell.row, cell.col);
    view()->setMinimumWidth(widest == AutoSize ? 0 : qMin(view()->minimumWidth(), widest));
    if (isEditable())
        GetEdit()->LimitText(qMax(style.maxLength, 0));
    SelectText(style.text);
    if (currentIndex() != NoItem || style.text.isEmpty())
        return;
    if (!isEditable()) {
        setCurrentIndex(FindItemByPrefix(*this, style.text));
        return;
    }
    // A choice of a code and its caption, separated by a tab, shows the code in its cell: the list opens on that choice, so that
    // Enter in it keeps what the cell holds.
    for (int index = 0; index < count(); ++index)
        if (itemText(index).section(u'\t', 0, 0).compare(style.text, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(index);
            GetEdit()->SetText(style.text);
            return;
        }
}

bool CPGridCombo::KeepsKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down)
        return true;
    return isEditable() && LineEditKeepsKey(*GetEdit(), event, *grid.GetData());
}
