/*
 * Draws and measures the text of grid cells and makes the control for each kind of cell.
 * PaintContent and MeasureContent use the same font, padding and breaking of wide words, so that
 * measured sizes match what is drawn. A change to one of them therefore needs the same change in
 * the other.
 */
#include "Util/PUtil/grid/cells/GridCellControl.h"

#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/cells/GridDialogCombo.h"
#include "Util/PUtil/grid/cells/PGridBtnStatic.h"
#include "Util/PUtil/grid/cells/PGridCheckButton.h"
#include "Util/PUtil/grid/cells/PGridCombo.h"
#include "Util/PUtil/grid/cells/PGridEdit.h"
#include "Util/PUtil/values/StrUtil.h"

namespace {

constexpr int mostLines = 32;

// Without the carriage returns a line end of two characters counts as one break.
QString ShownText(const CellStyle& style)
{
    return QString(style.text).remove(u'\r');
}

// Lines break between words; a word wider than the cell, which would be cut at its edge, breaks where the cell ends, as in the
// cell's editor.
QString BreakWideWords(const QFontMetrics& metrics, const QString& text, int width)
{
    const auto fits = [&](QStringView part) { return metrics.horizontalAdvance(part.toString()) <= width; };
    QString broken;
    qsizetype start = 0;
    // The round past the end handles the last word, which has no separator after it.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != u' ' && text[at] != u'\n')
            continue;
        QStringView word = QStringView(text).sliced(start, at - start);
        // A single character is kept even where it is too wide, so the loop ends at any width.
        // With room for four equal characters, "abcdefghij kl" becomes "abcd", "efgh" and "ij kl"
        // on three lines.
        while (word.size() > 1 && !fits(word)) {
            qsizetype length = 1;
            while (length + 1 < word.size() && fits(word.first(length + 1)))
                ++length;
            broken += word.first(length);
            broken += u'\n';
            word = word.sliced(length);
        }
        broken += word;
        if (at < text.size())
            broken += text[at];
        start = at + 1;
    }
    return broken;
}

} // namespace

QFont GridCellControl::FontOf(const CellStyle& style) const
{
    QFont font = grid.font();
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

void GridCellControl::PaintContent(QPainter& painter, const QRect& rect, const CellStyle& style, GridCell) const
{
    if (style.text.isEmpty())
        return;
    painter.setFont(FontOf(style));
    painter.setPen(style.textColor);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect area = rect - cellPadding;
    QString text = ShownText(style);
    // With room for less than two lines the text becomes one line, its breaks turned into spaces.
    if (area.height() < 2 * metrics.height()) {
        // The ellipsis keeps a cut-off amount from passing for a smaller one.
        const QString line = FitTextWithEllipsis(text.replace(u'\n', u' '), area.width(), metrics);
        // The line is centred in the full height of the cell, as the padding can leave a low row
        // less than a line needs.
        painter.drawText(QRect(area.left(), rect.top(), area.width(), rect.height()),
                         (ToQtAlignment(style.alignment) | Qt::AlignVCenter).toInt(), line);
    } else {
        painter.drawText(area, (ToQtAlignment(style.alignment) | style.verticalAlignment).toInt() | (style.wrap ? Qt::TextWordWrap : 0),
                         style.wrap ? BreakWideWords(metrics, text, area.width()) : text);
    }
}

QSize GridCellControl::MeasureContent(const CellStyle& style, int width) const
{
    const QFontMetrics metrics(FontOf(style));
    const bool wraps = style.wrap && width != AutoSize;
    const QRect room(0, 0, wraps ? qMax(1, width - cellPadding.left() - cellPadding.right()) : 0, 0);
    const QString text = wraps ? BreakWideWords(metrics, ShownText(style), room.width()) : ShownText(style);
    const QSize size = metrics.boundingRect(room, wraps ? Qt::TextWordWrap : 0, text).size();
    // Empty text still gets one line and an average character's width, and long text stops at 32
    // lines. In a font 16 high, a text of 40 by 16 gives 41 by 16, and 51 by 22 with the padding.
    return QSize(qMax(size.width() + 1, metrics.averageCharWidth()),
                 qBound(metrics.height(), size.height(), mostLines * metrics.lineSpacing()))
        .grownBy(cellPadding);
}

std::unique_ptr<GridCellControl> MakeCellControl(CellControl id, CPGrid& grid)
{
    using Image = CPGridBtnStatic::Image;
    // Kinds that share a class are told apart by the argument passed on. Header is the plain base
    // class, which has no editor.
    switch (id) {
    case CellControl::Combo: return std::make_unique<CPGridCombo>(grid, ComboKind::AutoComplete);
    case CellControl::ComboList: return std::make_unique<CPGridCombo>(grid, ComboKind::List);
    case CellControl::DialogCombo:
    case CellControl::Date:
    case CellControl::BigListCombo: return std::make_unique<CGridDialogCombo>(grid, id);
    case CellControl::Check: return std::make_unique<CPGridCheckButton>(grid);
    case CellControl::Header: return std::make_unique<GridCellControl>(grid);
    case CellControl::Button: return std::make_unique<CPGridBtnStatic>(grid, Image::Button);
    case CellControl::HiddenButton: return std::make_unique<CPGridBtnStatic>(grid, Image::None);
    case CellControl::ArrowButton: return std::make_unique<CPGridBtnStatic>(grid, Image::Arrow);
    case CellControl::HiddenArrowButton: return std::make_unique<CPGridBtnStatic>(grid, Image::BlankArrow);
    default: return std::make_unique<CPGridEdit>(grid);
    }
}
