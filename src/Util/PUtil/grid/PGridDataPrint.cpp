// The model as a printed table.
#include "Util/PUtil/grid/PGridData.h"
#include "Util/PUtil/print/layout/LinePrint.h"

namespace {

// Multiplies a row height given in percent: a height of 100 becomes a line spacing of 150.
constexpr double usualLineSpacing = 1.5;
constexpr int usualPoints = 7;
constexpr int spacingPerExtraLine = 110;
constexpr int notePoints = 4;
constexpr QPoint noteOffset{25, 10};

QString OrBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// The number is cast unchanged, so each HorizontalAlign value must equal the TextFlag that means
// the same.
TextFormat FormatOf(HorizontalAlign alignment)
{
    return static_cast<TextFlag>(alignment);
}

// Prints one table, and leaves the line spacing as it found it.
class GridPrinter {
public:
    // Dereferences the model's line printer, so HasSomethingToPrint must have held before.
    // savedSpacing is read through printer and has to stay declared after it.
    explicit GridPrinter(CPGridData& data) : data(data), printer(*data.GetLinePrint()), savedSpacing(printer.GetLineSpacing())
    {
        const int fill = data.GetFillColumn();
        int others = 0;
        for (int col = 0; col < data.GetColCount(); ++col)
            others += col == fill ? 0 : data.GetEffectivePercent(col);
        // Column n spans edges[n] to edges[n + 1]. The fill column takes what the others leave:
        // with 20, fill and 30 the edges are 0, 20, 70, 100. Columns past 100 percent get no
        // width.
        for (int col = 0; col < data.GetColCount(); ++col)
            edges.push_back(qMin(100, edges.back() + (col == fill ? qMax(0, 100 - others) : data.GetEffectivePercent(col))));
        printer.SetLineSpacing(SpacingOf(data.GetRowHeightPercent()));
        SetFont({});
    }
    // Only the spacing is put back; the font set last stays in force.
    ~GridPrinter() { printer.SetLineSpacing(savedSpacing); }
    Q_DISABLE_COPY_MOVE(GridPrinter)

    void PrintFramedTitles()
    {
        for (int col = 0; col < data.GetColCount(); ++col)
            data.PrintBoxedText(edges[col], edges[col + 1], data.GetColumnTitle(col));
        data.LineFeed();
    }

    void PrintUnderlinedTitles()
    {
        const FontStyles style = data.AreTitlesBold() ? FontStyle::Bold : FontStyle::Regular;
        SetFont(style);
        int lines = 1;
        for (int col = 0; col < data.GetColCount(); ++col)
            lines = qMax(lines, CountLines(data.GetColumnTitle(col), style, edges[col], edges[col + 1]));
        // The fit is checked at the spacing of a single title line, because the spacing set after
        // it already covers them all. Three lines at height 100 give 150 + 2 * 100 = 350.
        if (const int height = data.GetRowHeightPercent(); lines > 1) {
            printer.SetLineSpacing(height);
            data.EnsureLinesFit(lines);
            printer.SetLineSpacing(SpacingOf(height) + (lines - 1) * height);
        }
        BoxStyle box;
        box.frame = {LineStyle::None, LineStyle::None, LineStyle::None, LineStyle::Solid};
        for (int col = 0; col < data.GetColCount(); ++col) {
            box.format = FormatOf(data.GetColumnTitleAlignment(col)) | TextFlag::Bottom;
            data.PrintBoxedText(edges[col], edges[col + 1], OrBlank(data.GetColumnTitle(col)), box);
        }
        data.LineFeed();
    }

    // Works in two passes: the tallest box decides the line spacing of the whole row, which must
    // be set before the first box is printed.
    void PrintRow(int row)
    {
        std::vector<Box> boxes;
        int lines = 1;
        for (int col = 0; col < data.GetColCount(); ++col) {
            // A merged range gives one box, made at its leftmost column; its other columns are
            // passed over.
            if (const GridRange range = data.GetCoveredRange(row, col); range.left == col) {
                boxes.push_back(MakeBox(row, range));
                lines = qMax(lines, FitLines(boxes.back()));
            }
        }
        const int height = data.GetRowHeight(row);
        // Three lines at height 100 give 150 + 2 * 110 = 370.
        printer.SetLineSpacing(SpacingOf(height == AutoSize ? data.GetRowHeightPercent() : height) + (lines - 1) * spacingPerExtraLine);
        // One line at the new spacing is the whole row, hence 1 and not the number of lines.
        if (lines > 1)
            data.EnsureLinesFit(1);
        for (const Box& box : boxes) {
            PrintNote(box);
            // Must follow PrintNote, which leaves its small font set.
            SetFont(box.font);
            data.PrintBoxedText(box.left, box.right, OrBlank(box.text), box.style);
        }
        data.LineFeed();
    }

private:
    struct Box {
        int left = 0, right = 0;
        QString text, note;
        FontStyles font;
        BoxStyle style;
    };

    int SpacingOf(int height) const { return static_cast<int>(height * data.GetPrintLineSpacing()); }
    void SetFont(FontStyles style) { data.SetFont(data.GetPrintFontName(), data.GetPrintFontSize(), style); }

    int CountLines(const QString& text, FontStyles style, int left, int right) const
    {
        return printer.CountTextLines(text, MakePrintFont(data.GetPrintFontName(), data.GetPrintFontSize(), style), left, right);
    }

    QString PrintedText(int row, int col) const
    {
        QString text = data.GetCellText(row, col);
        if (data.GetCellControl(row, col) != CellControl::Check)
            return text;
        // A check cell prints "1" as X and "0" as nothing; other text, such as that of a third
        // state, is printed as it stands.
        return text == "1" ? "X" : text == "0" ? "" : text;
    }

    Box MakeBox(int row, const GridRange& range) const
    {
        const int col = range.left;
        CellStyle style;
        data.AdjustCellStyle(style, row, col);
        Box box;
        box.left = edges[col];
        // A range may reach past the last column: with 5 columns, a right of 9 is taken as 4, and
        // the box ends at edges[5].
        box.right = edges[qBound(col, range.right, data.GetColCount() - 1) + 1];
        box.text = PrintedText(row, col);
        box.note = data.GetCellNote(row, col);
        box.font.setFlag(FontStyle::Bold, data.IsCellBold(row, col)).setFlag(FontStyle::Italic, data.IsCellItalic(row, col));
        box.style.frame = style.borders;
        // A range over several rows is printed row by row, so the borders between its rows are
        // left out.
        if (range.top < row)
            box.style.frame.top = LineStyle::None;
        if (range.bottom > row)
            box.style.frame.bottom = LineStyle::None;
        const HorizontalAlign byType = data.GetColumnValueType(row, col) == TypeId::Text ? HorizontalAlign::Left : HorizontalAlign::Right;
        box.style.format = FormatOf(data.GetCellAlignment(row, col).value_or(byType)) | FormatOf(style.alignment);
        box.style.wrap = style.wrap ? Wrap::Yes : Wrap::No;
        return box;
    }

    // Answers how many lines the box needs, with its line breaks taken out where they would pass the limit.
    int FitLines(Box& box) const
    {
        // A column squeezed to no width counts as one line, so that it cannot stretch the row.
        if (box.style.wrap == Wrap::No || box.right <= box.left)
            return 1;
        const int lines = CountLines(box.text, box.font, box.left, box.right);
        if (data.GetPrintLineLimit() == AutoSize || lines <= data.GetPrintLineLimit())
            return lines;
        // Changes the box itself, so the joined text is also what gets printed. With a limit of 2,
        // three short lines become one; a long text may still wrap past the limit, and that real
        // count is answered.
        return CountLines(box.text.replace("\r\n", " "), box.font, box.left, box.right);
    }

    void PrintNote(const Box& box)
    {
        if (box.note.isEmpty())
            return;
        // The empty text starts the page that the row needs, and takes the cursor to the cell.
        data.PrintTextAt(box.left, {});
        const PrintPosition corner = data.GetPosition();
        data.SetPosition({corner.x + noteOffset.x(), corner.y + noteOffset.y()});
        data.SetFont(data.GetPrintFontFace(), notePoints);
        data.PrintText(box.note);
        // Back to the corner, so that the note's offset does not shift the cell's own text.
        data.SetPosition(corner);
    }

    CPGridData& data;
    CLinePrint& printer;
    int savedSpacing;
    // Starts with the left edge 0, which the constructor's edges.back() relies on.
    std::vector<int> edges{0}; ///< In percent of the printable width.
};

bool HasSomethingToPrint(const CPGridData& data)
{
    return data.GetLinePrint() && data.GetRowCount() > 0 && data.GetColCount() > 0;
}

} // namespace

bool CPGridData::Print(int)
{
    // Having nothing to print counts as success.
    if (!HasSomethingToPrint(*this))
        return true;
    GridPrinter printer(*this);
    if (PrintsColumnTitles())
        printer.PrintFramedTitles();
    for (int row = 0; row < GetRowCount(); ++row)
        printer.PrintRow(row);
    return true;
}

bool CPGridData::PrintColumnTitleRow()
{
    if (HasSomethingToPrint(*this))
        GridPrinter(*this).PrintUnderlinedTitles();
    return true;
}

double CPGridData::GetPrintLineSpacing() const
{
    return usualLineSpacing;
}

// Notes use this face directly; overriding GetPrintFontName alone changes titles and cells but not
// notes.
QString CPGridData::GetPrintFontFace() const
{
    return "Arial";
}

int CPGridData::GetPrintFontPoints() const
{
    return usualPoints;
}
