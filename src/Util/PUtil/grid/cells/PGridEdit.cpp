/*
 * Paints a typed-in cell with its note and corner marks, and supplies the widget that edits it.
 * LoadEditor picks a one-line or a several-line field for each cell, makes it at first use and
 * keeps it for later cells, so every property that differs between cells has to be set anew there.
 * KeepsKey then decides, for the field in use, whether a key stays in the editor or goes to the
 * grid.
 */
#include "Util/PUtil/grid/cells/PGridEdit.h"

#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "Util/PUtil/grid/PGrid.h"

namespace {

constexpr int notePixels = 9;
constexpr int noteHeight = 10;
constexpr int markSize = 6;

void PaintNote(QPainter& painter, const QRect& rect, const QString& note, QColor color)
{
    QFont font = painter.font();
    font.setPixelSize(notePixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(rect.left() + 1, rect.top(), rect.width(), noteHeight), Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     note);
}

// The sign of the width gives the direction: a positive one draws the mark to the right of the
// corner, a negative one to the left.
void PaintCornerMark(QPainter& painter, QPoint corner, int width)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::blue);
    painter.drawPolygon(QPolygon({corner, corner + QPoint(width, 0), corner + QPoint(0, markSize)}));
}

// For the keys that any editor treats alike.
bool KeepsOtherKey(const QKeyEvent& event)
{
    // Only Ctrl alone gives Home and End up to the grid; with Shift, or Ctrl and Shift together,
    // they stay and select text.
    return (event.key() == Qt::Key_Home || event.key() == Qt::Key_End) && event.modifiers() != Qt::ControlModifier;
}

bool IsPlain(const QKeyEvent& event)
{
    // The keypad flag is left out because it says where a key sits, not that a modifier is held.
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool LineEditKeepsKey(const CPEdit& edit, const QKeyEvent& event, const CPGridData& data)
{
    // Also true for an empty text, so an arrow key can leave an empty field in either direction.
    const bool allSelected = edit.selectionLength() == edit.QLineEdit::text().size();
    // With "120" and the caret behind the 0, Right leaves and Left moves the caret. A partial
    // selection keeps both keys, as the arrow must first undo it.
    const auto leavesAt = [&](qsizetype end) {
        return IsPlain(event) && data.ArrowLeftRightLeavesEditor() &&
               (allSelected || (!edit.hasSelectedText() && edit.cursorPosition() == end));
    };
    switch (event.key()) {
    case Qt::Key_Up:
    // One line gives a plain Up or Down nothing to do, so the model alone decides about them.
    case Qt::Key_Down: return !IsPlain(event) || !data.ArrowUpDownLeavesEditor();
    case Qt::Key_Left: return !leavesAt(0);
    case Qt::Key_Right: return !leavesAt(edit.QLineEdit::text().size());
    default: return KeepsOtherKey(event);
    }
}

// The editor of a cell whose text takes several lines.
class CPGridEdit::Lines : public CPMultiLineEdit {
public:
    explicit Lines(QWidget* parent) : CPMultiLineEdit(parent)
    {
        setFrameShape(NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The text wraps within the cell, so a scroll bar would only cover its last line.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(cellPadding.top());
    }

    bool WantsReturn() const override { return allowsEnter; }

    bool KeepsKey(const QKeyEvent& event, const CPGridData& model) const
    {
        // textCursor() returns a copy, so the move is only a trial: it fails where the caret can
        // go no further, and then the key may leave.
        const auto keeps = [&](bool mayLeave, QTextCursor::MoveOperation move) {
            return !IsPlain(event) || !mayLeave || textCursor().movePosition(move);
        };
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return allowsEnter;
        case Qt::Key_Up: return keeps(model.ArrowUpDownLeavesEditor(), QTextCursor::Up);
        case Qt::Key_Down: return keeps(model.ArrowUpDownLeavesEditor(), QTextCursor::Down);
        case Qt::Key_Left: return keeps(model.ArrowLeftRightLeavesEditor(), QTextCursor::Left);
        case Qt::Key_Right: return keeps(model.ArrowLeftRightLeavesEditor(), QTextCursor::Right);
        default: return KeepsOtherKey(event);
        }
    }

    // Set at each LoadEditor, since the same widget serves cells with and without Enter.
    bool allowsEnter = false;
};

void CPGridEdit::PaintContent(QPainter& painter, const QRect& rect, const CellStyle& style, GridCell cell) const
{
    const CPGridData& data = *grid.GetData();
    // The indent moves only the text; the note and the corner marks keep to the cell's own edges.
    GridCellControl::PaintContent(painter, rect.adjusted(data.GetCellIndent(cell.row, cell.col), 0, 0, 0), style, cell);
    if (const QString note = data.GetCellNote(cell.row, cell.col); !note.isEmpty())
        PaintNote(painter, rect, note, style.textColor);
    const CornerMarks marks = data.GetCellCornerMarks(cell.row, cell.col);
    // QRect's right edge is its last pixel, so one is added to start the mark at the true corner.
    if (marks.right)
        PaintCornerMark(painter, rect.topRight() + QPoint(1, 0), -markSize);
    if (marks.left && cell.col == 0)
        PaintCornerMark(painter, rect.topLeft(), markSize);
}

void CPGridEdit::LoadEditor(GridCell cell, const CellStyle& style)
{
    const CPGridData& data = *grid.GetData();
    const TypeId type = data.GetColumnValueType(cell.row, cell.col);
    // Several lines are used where Enter is allowed, where the text already has a line break, or
    // where a wrapping text column fits its row heights.
    if (style.allowsEnter || style.text.contains(u'\n') || (type == TypeId::Text && style.wrap && data.FitsRowHeights())) {
        if (!lines)
            lines = new Lines(grid.viewport());
        lines->allowsEnter = style.allowsEnter;
        field = lines;
    } else {
        if (!line)
            line = new CPEdit(grid.viewport());
        line->setFrame(false);
        line->setTextMargins(1, 0, 1, 0);
        field = line;
    }
    EditorWidget()->setFont(FontOf(style));
    field->SetEditFlags({.type = type, .options = data.PastesOneNumber(cell.row, cell.col) ? EditOption::PastesOneNumber : EditOptions()});
    field->LimitText(qMax(style.maxLength, 0));
    field->SetText(style.text);
    // The mark is cleared as well as set, or the field would carry it over from the cell edited
    // before.
    if (data.IsCellMarkedError(cell.row, cell.col))
        field->SetErrorMark({});
    else
        field->ClearErrorMark();
}

// Null until the first LoadEditor. EditorText and KeepsKey have no such check and must not be
// called earlier.
QWidget* CPGridEdit::EditorWidget()
{
    return field ? field->GetCtrlWnd() : nullptr;
}

QString CPGridEdit::EditorText() const
{
    return field->GetText();
}

bool CPGridEdit::KeepsKey(const QKeyEvent& event)
{
    return field == line ? LineEditKeepsKey(*line, event, *grid.GetData()) : lines->KeepsKey(event, *grid.GetData());
}
