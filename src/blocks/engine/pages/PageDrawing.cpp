/*
 * Draws one page of a laid-out form on screen or on paper. DrawPage picks the elements that touch
 * the visible area and are not hidden, then sends one ElementPainter over them in three passes:
 * backgrounds, lines and contents, so that what comes later lies on top. For a part other than the
 * whole page only the contents pass runs. The painter fixes medium, part and page number when it
 * is built, and its methods share the canvas, whose font and text colour carry over from one
 * element to the next unless set again.
 */
#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkData.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

namespace {

constexpr QColor highlightColor(255, 255, 192);
constexpr QColor pageBreakColor(160, 160, 160);
constexpr QStringView redPrefix = u"<röd>";
constexpr QStringView unknownCellText = u"---";

constexpr int thinPrintedLine = 10;
constexpr int thickLine = 25;
constexpr int cornerSize = 300;
constexpr int textInset = 25;
constexpr int screenValueInset = 4 * twipsPerPixel;
// The inset of a printed value is a tenth of an inch, 144 twips, at the most; DrawValue uses less
// where the cell is nearly full.
constexpr int widestPrintedValueInset = twipsPerInch / 10;
// Five points are 100 twips. DrawOverlongValue splits or cuts a left-aligned text on paper rather
// than set it smaller than this.
constexpr int smallestTextHeight = 5 * twipsPerPoint;

constexpr int checkBoxSize = 284;
constexpr int crossInset = 80;
const Pen crossPen{.width = 20};

// A button whose caption starts with "£a" or "£b" prints as a circle or an ellipse around the rest.
constexpr QChar markerPrefix = u'£';
// DrawMarker takes the length of this prefix off every marker's caption, so the other prefix must
// stay two characters long as well.
constexpr QStringView ellipsePrefix = u"£b";
constexpr int markerSize = 225;
constexpr int circleFont = 4;
constexpr int ellipseFont = 6;

// Borders are drawn along the edge and reach a little outside it, so the rectangle is widened
// first. With the area starting at 1025, an element ending at 1000 still counts, as 1000 + 25
// reaches it. The comparisons include equality, so elements without height, such as page breaks,
// are found too.
bool Touches(const PageRect& rect, const PageRect& area)
{
    const PageRect widened = rect.Inset(-thickLine, -thickLine);
    return widened.left <= area.right && widened.right >= area.left && widened.top <= area.bottom && widened.bottom >= area.top;
}

// Unset becomes left and bottom here. A caller with another default, such as DrawCaption, must
// replace Unset before the call.
TextFormat FormatOf(AlignX x, AlignY y)
{
    const TextFlag across = x == AlignX::Center ? TextFlag::Center : x == AlignX::Right ? TextFlag::Right : TextFlag::Left;
    const TextFormat down = y == AlignY::Top ? TextFormat() : y == AlignY::Center ? TextFlag::VCenter : TextFlag::Bottom;
    return down | across | TextFlag::SingleLine;
}

// Draws single elements of one page.
class ElementPainter {
public:
    // The record counts from 0 and the page number from 1. The canvas, the block and the fonts are
    // held by reference and must outlive the painter.
    ElementPainter(CCanvas& target, const CBlkData& shown, const CBlkDescr& descr, PagePart pagePart, int record)
        : canvas(target), block(shown), fonts(descr.GetFonts()), printing(descr.GetMedium() == Medium::Printer), part(pagePart),
          pageNumber(record + 1)
    {}

    // Both fills are for the screen only. An input cell is highlighted just while its state is
    // Normal, and only over the line that its value takes, so that the colour shows where the
    // value goes.
    void DrawBackground(const CBlkPageElement& element)
    {
        if (element.elementClass == ElementClass::Frame && !printing && element.type == ElementType::ReadOnlyCell)
            canvas.DrawRect(element.rect, {.style = LineStyle::None}, block.GetCellColor(element.type), element.rounded ? cornerSize : 0);
        else if (!printing && element.IsInput() && !element.isCheckBox && StateOf(element) == CellState::Normal)
            canvas.FillRect(ValueLine(element, element.rect.Inset(twipsPerPixel, twipsPerPixel)), highlightColor);
    }

    // A page break shows as a line on screen only, and a frame of the PageBreak type is left out
    // on paper. Buttons get nothing here unless they are printed and carry a marker.
    void DrawLines(const CBlkPageElement& element)
    {
        const PageRect& rect = element.rect;
        if (element.elementClass == ElementClass::PageBreak && !printing)
            canvas.DrawLine({rect.left, rect.top}, {rect.right, rect.top}, {.color = pageBreakColor});
        else if (element.elementClass == ElementClass::Frame && !(printing && element.type == ElementType::PageBreak))
            DrawFrame(element);
        else if (element.elementClass == ElementClass::Button && printing && element.text.startsWith(markerPrefix))
            DrawMarker(element);
    }

    void DrawContent(const CBlkPageElement& element)
    {
        if (element.elementClass != ElementClass::Text)
            return;
        canvas.SetFont(fonts.Get(element.font));
        // A check box with a cell id does not count as showing a value: its own text is drawn as a
        // static text, and the box follows separately below.
        const bool showsValue = element.cellId != 0 && !element.isCheckBox;
        if (showsValue && element.type != ElementType::Static)
            DrawValue(element);
        else if (part == PagePart::Whole && showsValue)
            DrawCaption(element);
        else if (part == PagePart::Whole)
            DrawStaticText(element);
        // The box itself is drawn on paper only, and for each part, since DrawCheckBox decides
        // what of it belongs to the part.
        if (printing && element.isCheckBox && element.cellId != 0)
            DrawCheckBox(element);
    }

    CellState StateOf(const CBlkPageElement& element) const
    {
        // An element without a cell, or whose cell the block does not have, counts as Normal, so
        // DrawPage does not drop it as hidden.
        const CBlkCell* found = element.cellId != 0 ? block.FindCell(element.cellId) : nullptr;
        return found ? found->GetCellState() : CellState::Normal;
    }

private:
    Pen PenOf(Border side) const
    {
        // Thin and dotted lines have width 0 on screen and 10 twips on paper; a thick line is 25
        // on both.
        const int thin = printing ? thinPrintedLine : 0;
        switch (side) {
        case Border::None: return {.style = LineStyle::None};
        case Border::Dotted: return {.style = LineStyle::Dotted, .width = thin};
        case Border::Thick: return {.width = thickLine};
        default: return {.width = thin};
        }
    }

    void DrawFrame(const CBlkPageElement& element)
    {
        const auto& [left, top, right, bottom] = element.rect;
        const Borders& sides = element.borders;
        // Four equal sides are drawn as one rectangle, the only case in which rounded corners are
        // applied. Mixed sides become four straight lines, each with its own pen.
        if (sides == Borders{sides.left, sides.left, sides.left, sides.left}) {
            canvas.DrawRect(element.rect, PenOf(sides.left), {}, element.rounded ? cornerSize : 0);
            return;
        }
        canvas.DrawLine({left, top}, {left, bottom}, PenOf(sides.left));
        canvas.DrawLine({left, top}, {right, top}, PenOf(sides.top));
        canvas.DrawLine({right, top}, {right, bottom}, PenOf(sides.right));
        canvas.DrawLine({left, bottom}, {right, bottom}, PenOf(sides.bottom));
    }

    void DrawMarker(const CBlkPageElement& element)
    {
        const bool ellipse = element.text.startsWith(ellipsePrefix);
        const PageRect& whole = element.rect;
        // A circle sits in the lower left corner of the button whatever the button's size: with
        // left 100 and bottom 600 it spans 100 to 325 across and 375 to 600 down. An ellipse fills
        // the whole rectangle.
        const PageRect rect = ellipse ? whole : PageRect{whole.left, whole.bottom - markerSize, whole.left + markerSize, whole.bottom};
        canvas.DrawEllipse(rect, PenOf(Border::Thin));
        canvas.SetFont(fonts.Get(ellipse ? ellipseFont : circleFont));
        canvas.DrawText(element.text.mid(ellipsePrefix.size()), rect, FormatOf(AlignX::Center, AlignY::Center));
    }

    // The part of the rectangle that a cell's value takes.
    PageRect ValueLine(const CBlkPageElement& element, PageRect rect) const
    {
        // A wrapping value may need every line, so it gets the whole rectangle.
        if (element.wraps)
            return rect;
        // One line is reckoned as the font height plus a tenth. In a cell 400 high, a font 200
        // high takes 220 and leaves a room of 180: all of it goes above for bottom, 90 above and
        // 90 below for centre. A cell lower than the line has room 0 and is used whole.
        const int room = std::max(0, rect.Height() - MeasureFont(fonts.Get(element.font)).Height() * 11 / 10);
        const int above = element.alignY == AlignY::Top ? 0 : element.alignY == AlignY::Center ? room / 2 : room;
        return {rect.left, rect.top + above, rect.right, rect.bottom - (room - above)};
    }

    void DrawStaticText(const CBlkPageElement& element)
    {
        const PageRect rect = element.rect.Inset(textInset, 0);
        // AppendTemplate puts a second text in an element of its own with an empty first text, and
        // that element ends up here.
        if (element.text.isEmpty()) {
            if (!element.secondText.isEmpty())
                canvas.DrawText(element.secondText, rect, FormatOf(AlignX::Left, AlignY::Top));
            return;
        }
        // A form's captions are an aktiebolag's; an association's form shows them in its own words.
        QString text = InCompanyFormWords(block.GetBooks().company, ResolvePlaceholders(element.text, block));
        // The prefix is looked for after the placeholders are filled in, and is removed so that it
        // is not shown.
        if (text.startsWith(redPrefix)) {
            text.remove(0, redPrefix.size());
            canvas.SetTextColor(Qt::red);
        }
        canvas.DrawText(text, rect, FormatOf(element.alignX, element.alignY) | TextFlag::NoClip);
        // The canvas is shared, so without this the texts after a red one would be red too.
        canvas.SetTextColor(Qt::black);
    }

    void DrawCaption(const CBlkPageElement& element)
    {
        const AlignX across = element.alignX == AlignX::Unset ? AlignX::Center : element.alignX;
        // A caption without a value is left blank, whereas DrawValue shows dashes for a cell
        // without one.
        if (const auto value = block.GetCellValue(element.cellId); value && !value->text.isEmpty())
            canvas.DrawText(value->text, element.rect.Inset(textInset, 0), FormatOf(across, element.alignY));
    }

    void DrawValue(const CBlkPageElement& element)
    {
        if (part == PagePart::BodyValues && element.type == ElementType::TitleCell)
            return;
        const std::optional<CellValue> value = block.GetCellValue(element.cellId);
        QString text = value ? value->text : unknownCellText.toString();
        // The title is stored as the form's list gives it, and shown in the company form's words, as the list shows it.
        if (element.type == ElementType::TitleCell)
            text = InCompanyFormWords(block.GetBooks().company, text);
        if (text.isEmpty())
            return;
        // A missing value counts as text, so the dashes standing in for it are not treated as a
        // number.
        const bool isText = !value || value->type == TypeId::Text;
        // A number that is too wide first loses its thousands separators, 12 345 678 becoming
        // 12345678, and keeps its full size if that is enough. The room below must therefore be
        // measured after this step.
        if (!isText && TextWidth(canvas.GetFont(), text) > element.rect.Width())
            text.remove(QChar(GetThousandsSeparator()));
        const int room = element.rect.Width() - TextWidth(canvas.GetFont(), text);
        if (room < 0 && !element.wraps) {
            DrawOverlongValue(element, text, isText);
            return;
        }
        const int usualInset = printing ? widestPrintedValueInset : screenValueInset;
        // The inset shrinks with the spare room, so that it cannot push a fitting value out of its
        // cell. On paper a room of 100 gives 50 on each side, and a room of 400 gives the usual
        // 144. For a wrapping value the room may be negative, so the usual inset is taken as it
        // is.
        const int inset = element.wraps ? usualInset : std::clamp(room / 2, 0, usualInset);
        const PageRect rect = ValueLine(element, element.rect.Inset(inset, printing ? 0 : twipsPerPixel));
        // Only Left goes to the left; centred and unset values are set to the right.
        const TextFormat across = element.alignX == AlignX::Left ? TextFormat(TextFlag::Left) : TextFlag::Right | TextFlag::NoClip;
        canvas.DrawText(text, rect, across | (element.wraps ? TextFlag::WordBreak : TextFlag::SingleLine));
    }

    // A value wider than its one-line cell would be cut at the cell's edge or run over its neighbour (a long "Bilaga nr" over
    // "Sida nr", an amount of eleven digits over the next column). A number, and a right-aligned text, is set smaller until it fits,
    // on the line of the others, as it must be read whole. A left-aligned text, such as a long company name or a customer's name in a
    // row, is set smaller on paper down to the smallest size that still reads there, then on two lines where the cell is tall enough
    // for them; otherwise, and on the screen, where so small a text cannot be read, it is cut with "..." so that the cut shows.
    void DrawOverlongValue(const CBlkPageElement& element, const QString& text, bool isText)
    {
        const PageRect cell = element.rect.Inset(textInset, printing ? 0 : twipsPerPixel);
        const TextFormat across = (element.alignX == AlignX::Left ? TextFormat(TextFlag::Left) : TextFormat(TextFlag::Right)) |
                                  TextFlag::Bottom | TextFlag::SingleLine;
        const PrintFont usual = canvas.GetFont();
        // The height is left unlimited, as only the width was exceeded.
        const PrintFont fitted = FontToFit(usual, {text}, cell.Width(), std::numeric_limits<int>::max());
        if (!isText || element.alignX != AlignX::Left || (printing && fitted.height >= smallestTextHeight)) {
            canvas.SetFont(fitted);
            canvas.DrawText(text, ValueLine(element, cell), across);
            return;
        }
        PrintFont cut = usual;
        if (printing) {
            // One string comes back when no blank gives two narrower halves, and then the text is
            // cut.
            if (const QStringList halves = InTwoLines(usual, text); halves.size() == 2) {
                // Each half must fit half the cell's height. That is how a low cell rules out two
                // lines: the size needed falls below the smallest allowed.
                const PrintFont twoLines = FontToFit(usual, halves, cell.Width(), cell.Height() / 2);
                if (twoLines.height >= smallestTextHeight) {
                    canvas.SetFont(twoLines);
                    const int lineHeight = cell.Height() / 2;
                    // The lines are stacked up from the bottom. In a cell 301 high each takes 150,
                    // and the odd twip stays at the top.
                    canvas.DrawText(halves[0], {cell.left, cell.bottom - 2 * lineHeight, cell.right, cell.bottom - lineHeight}, across);
                    canvas.DrawText(halves[1], {cell.left, cell.bottom - lineHeight, cell.right, cell.bottom}, across);
                    return;
                }
            }
            // Cutting at the smallest size keeps as much of the text as possible on paper. A font
            // that is already smaller is not enlarged, and on screen the usual size stays.
            cut.height = std::min(usual.height, smallestTextHeight);
        }
        canvas.SetFont(cut);
        canvas.DrawText(WithEllipsis(cut, text, cell.Width()), ValueLine(element, cell), across);
    }

    // The largest size up to the font's own at which every line is as narrow as the width and as low as the height.
    static PrintFont FontToFit(PrintFont font, const QStringList& lines, int width, int height)
    {
        const auto fits = [&] {
            return MeasureFont(font).Height() <= height &&
                   std::ranges::all_of(lines, [&](const QString& line) { return TextWidth(font, line) <= width; });
        };
        // The height goes down one unit at a time and stops at 1, so the result may still be too
        // wide in a very narrow cell.
        while (font.height > 1 && !fits())
            --font.height;
        return font;
    }

    // The text broken at the blank that makes its wider half the narrowest; the text alone where it has no blank.
    static QStringList InTwoLines(const PrintFont& font, const QString& text)
    {
        QStringList best{text};
        // Starting from the width of the whole text means that a break counts only if it makes the
        // text narrower. With letters of equal width, "Nya Bygg Konsult AB" breaks after "Bygg":
        // the wider half is then 10 characters, against 15 and 16 at the other blanks. On a tie
        // the earlier blank wins.
        int narrowest = TextWidth(font, text);
        for (qsizetype blank = text.indexOf(u' '); blank > 0; blank = text.indexOf(u' ', blank + 1)) {
            const QString first = text.first(blank).trimmed(), second = text.sliced(blank + 1).trimmed();
            const int wider = std::max(TextWidth(font, first), TextWidth(font, second));
            if (!first.isEmpty() && !second.isEmpty() && wider < narrowest) {
                narrowest = wider;
                best = {first, second};
            }
        }
        return best;
    }

    static QString WithEllipsis(const PrintFont& font, const QString& text, int width)
    {
        return FitTextWithEllipsis(text, width, [&](const QString& shown) { return TextWidth(font, shown); });
    }

    void DrawCheckBox(const CBlkPageElement& element)
    {
        if (!block.IsCellControlShown(element) || block.SkipCheckBoxInPrint(element.cellId, pageNumber))
            return;
        const PageRect box{element.rect.left, element.rect.bottom - checkBoxSize, element.rect.left + checkBoxSize, element.rect.bottom};
        // For other parts than the whole page the outline is left out and only the cross is drawn.
        if (part == PagePart::Whole)
            canvas.DrawRect(box, PenOf(Border::Thin));
        // A value that begins with J counts as ticked; a missing or different one leaves the box
        // empty.
        if (const auto value = block.GetCellValue(element.cellId); value && value->text.startsWith(u'J')) {
            const auto [left, top, right, bottom] = box.Inset(crossInset, crossInset);
            canvas.DrawLine({left, top}, {right, bottom}, crossPen);
            canvas.DrawLine({left, bottom}, {right, top}, crossPen);
        }
    }

    CCanvas& canvas;
    const CBlkData& block;
    const CBlkFontSet& fonts;
    bool printing;
    PagePart part;
    int pageNumber;
};

} // namespace

bool CBlkDescr::DrawPage(CCanvas& canvas, const CBlkData& block, int record, PagePart part, const std::optional<PageRect>& visible) const
{
    // A call made while a page of this description is being drawn is refused with a beep and
    // false. The guard below clears the flag again on every way out.
    if (drawing) {
        Beep();
        return false;
    }
    if (record < 0 || record >= std::ssize(pages))
        return false;
    const QScopedValueRollback guard(drawing, true);
    ElementPainter painter(canvas, block, *this, part, record);
    // The pointers lead into the page's own elements, so the pages must not change until the
    // passes are done.
    std::vector<const CBlkPageElement*> shown;
    for (const CBlkPageElement& element : pages[record].elements)
        if ((!visible || Touches(element.rect, *visible)) && !block.IsGroupHidden(element.tag) &&
            painter.StateOf(element) != CellState::Hidden)
            shown.push_back(&element);

    canvas.Save();
    // Each pass finishes for all elements before the next begins; drawn element by element, the
    // background of one could cover the lines or text of its neighbour.
    if (part == PagePart::Whole) {
        for (const CBlkPageElement* element : shown)
            painter.DrawBackground(*element);
        for (const CBlkPageElement* element : shown)
            painter.DrawLines(*element);
    }
    for (const CBlkPageElement* element : shown)
        painter.DrawContent(*element);
    canvas.Restore();
    return true;
}

void CBlkDescr::EraseBackground(CCanvas& canvas, const CBlkData& block, const PageRect& area) const
{
    canvas.FillRect(area, block.GetBackColor());
}

// Replaces what stands between a pair of # signs and goes on with the rest, so "a#b#c" gives "a",
// the substitute for "b", and "c". A # without a partner stays as it is, and a substitute is not
// searched for further placeholders.
QString ResolvePlaceholders(const QString& text, const CBlkData& block)
{
    const qsizetype open = text.indexOf(u'#');
    // The search starts two places on, so at least one character stands between the signs.
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'#', open + 2);
    if (close < 0)
        return text;
    return text.first(open) + block.SubstitutePlaceholders(text.sliced(open + 1, close - open - 1)) +
           ResolvePlaceholders(text.sliced(close + 1), block);
}
