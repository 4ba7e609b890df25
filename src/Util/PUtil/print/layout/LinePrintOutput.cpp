// The line printer's output: each operation measures, breaks the page when it must, appends commands and moves the cursor.

#include "Util/PUtil/print/layout/LinePrint.h"

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/job/PrintHost.h"
#include "Util/PUtil/values/StrUtil.h"

namespace {

// Clipping needs no flag here, since CPCDrawText adds NoClip when it plays.
constexpr TextFormat oneLine = TextFlag::SingleLine;
// Tested with testAnyFlags, so either flag is enough to send a text to the plain text command
// instead of CMLDC.
constexpr TextFormat notLeftAligned = TextFlag::Center | TextFlag::Right;
// At 100 percent a picture gets a place of 80.4 by 42 mm; at 50 percent, 40.2 by 21 mm.
constexpr QSize pictureSizeTenthMm{804, 420};
constexpr int largestPictureScale = 999;

// A text must measure less than the span between its columns; one that cannot be shortened enough stays whole.
QString Shortened(const PrintFont& font, const QString& text, int width, CutAt cut)
{
    const QString fitted = FitTextWithEllipsis(
        text, width - 1, [&](const QString& shown) { return TextWidth(font, shown); }, cut);
    return fitted.isEmpty() ? text : fitted;
}

} // namespace

// The font is recorded in the page as well as kept, because some commands draw without a font of
// their own. Text commands are given theirs through Shared.
void CLinePrint::SetFont(const PrintFont& newFont)
{
    font = newFont;
    CurrentPageList().Add<CPCFont>(Shared(font));
}

// Commands in the same font share one constant copy. Another font gets a new copy, so that
// commands already recorded keep the one they were given. The answer refers to the member itself,
// and a later call with another font changes it.
const SharedFont& CLinePrint::Shared(const PrintFont& wanted)
{
    if (!sharedFont || *sharedFont != wanted)
        sharedFont = std::make_shared<const PrintFont>(wanted);
    return sharedFont;
}

void CLinePrint::FeedIf(NewLine newLine)
{
    if (newLine == NewLine::Yes)
        LineFeed();
}

// One line high from the cursor down, so it must be asked for after the page break and the making
// of room, or it describes a place on the page before.
PageRect CLinePrint::LineRect(int left, int right) const
{
    return {left, flow.y, right, flow.y + MeasureFont(font).Height()};
}

// Starts a pending page, and one more when there is a text and its line does not fit. Answers whether there is a text.
bool CLinePrint::BeginLine(const QString& text)
{
    HandlePageBreak();
    if (!text.isEmpty())
        MakeRoom(MeasureFont(font).Height());
    return !text.isEmpty();
}

// Moves the cursor only sideways, to one twip past the rectangle. The line is left by FeedIf, so
// several texts can stand side by side.
void CLinePrint::AddLine(const QString& text, const PageRect& rect, TextFormat format)
{
    CurrentPageList().Add<CPCDrawText>(text, rect, format | oneLine, Shared(font));
    flow.x = rect.right + 1;
}

void CLinePrint::PrintTextFrom(int x, const QString& text, NewLine newLine)
{
    if (BeginLine(text))
        AddLine(text, LineRect(x, x + TextWidth(font, text)), {});
    FeedIf(newLine);
}

void CLinePrint::PrintText(const QString& text, NewLine newLine)
{
    // The argument flow.x is read before PrintTextFrom can start a pending page, so the page has
    // to be started here.
    HandlePageBreak();
    PrintTextFrom(flow.x, text, newLine);
}

void CLinePrint::PrintTextAt(int column, const QString& text, NewLine newLine)
{
    HandlePageBreak();
    PrintTextFrom(ColumnToX(column), text, newLine);
}

void CLinePrint::PrintTextAtMm(int xMm, const QString& text, NewLine newLine)
{
    // Millimetres convert without regard to the page, so the pending page can wait for BeginLine.
    PrintTextFrom(MmToTwips(xMm), text, newLine);
}

void CLinePrint::PrintTextCentered(int left, int right, const QString& text, NewLine newLine)
{
    if (BeginLine(text)) {
        const PageRect rect = LineRect(ColumnToX(left), ColumnToX(right));
        AddLine(text, rect, TextFlag::Center);
        flow.x = (rect.left + rect.right) / 2 + TextWidth(font, text) + 1;
    }
    FeedIf(newLine);
}

// The rectangle grows leftwards from the column: with the column at 5000 and a text 700 wide it
// spans 4300 to 5000, and the cursor ends at 5001. An empty text leaves x alone but can still feed
// a line.
void CLinePrint::PrintTextRight(int right, const QString& text, NewLine newLine)
{
    if (BeginLine(text))
        AddLine(text, LineRect(ColumnToX(right) - TextWidth(font, text), ColumnToX(right)), TextFlag::Right);
    FeedIf(newLine);
}

// The right column only guides the shortening. A text that cannot be shortened enough is printed
// whole and runs past it.
void CLinePrint::PrintFittedTextAt(int left, int right, const QString& text, NewLine newLine)
{
    PrintTextAt(left, FitText(text, left, right), newLine);
}

// Records the pointer, not the text: CPCStringRef reads it when the page is played, so the string
// must live until then. The width of "###" merely sizes the rectangle, as the final text is not
// known yet.
int CLinePrint::PrintStringRef(int right, const QString* reference)
{
    HandlePageBreak();
    const int x = ColumnToX(right);
    settling.lateContent = true;
    CurrentPageList().Add<CPCStringRef>(LineRect(x - TextWidth(font, u"###"), x), Shared(font), reference);
    return flow.x = x + 1;
}

// The command keeps the address of the section's total and reads it when played, so the elements
// of sectionTotals must stay where they are when sections are added.
void CLinePrint::PrintPageNumber(int right, int pageNumber, PositionUnit unit, PageNumberStyle style)
{
    HandlePageBreak();
    const int x = unit == PositionUnit::Column ? ColumnToX(right) : MmToTwips(right);
    // The minimum keeps the lowest page that carries a page number, in whatever order the numbers
    // are printed.
    settling.firstPageNumberPage = std::min(settling.firstPageNumberPage, flow.page);
    CurrentPageList().Add<CPCPrintPageNum>(pageNumber, LineRect(x - TextWidth(font, u"888(888)"), x), Shared(font), &sectionTotals.back(),
                                           style);
    flow.x = x + 1;
}

void CLinePrint::PrintWrappedText(const QString& text, int left, int right, TextFormat format, int inset)
{
    HandlePageBreak();
    // Set before the lines are counted, so that measuring and drawing break the text alike.
    format |= TextFlag::WordBreak;
    PageRect rect = LineRect(ColumnToX(left) + inset, ColumnToX(right) - inset);
    // The rectangle starts one line high and is multiplied by the line count: 240 twips and three
    // lines give 720. No room is made for the result; a text that may go on to another page
    // belongs in PrintMultiLineText.
    rect.bottom = rect.top + rect.Height() * static_cast<int>(BreakLines(font, text, rect.Width(), format).size());
    CurrentPageList().Add<CPCDrawText>(text, rect, format, Shared(font));
    flow.x = rect.right + 1;
    flow.y = rect.bottom;
}

// Each turn measures what fits above the limit, records that piece and goes on with the rest on a
// new page. An empty text still takes one turn, with no room asked for.
void CLinePrint::PrintMultiLineText(const QString& text, const PrintFont& textFont, int left, int right, int inset)
{
    CMLDC setter(textFont);
    QStringView rest = text;
    do {
        MakeRoom(rest.isEmpty() ? 0 : setter.GetLineHeight());
        // A header or a footer has no next page to go on to.
        const TextFormat format = flow.insidePageBreak ? TextFlag::NoClip : TextFormat();
        // Taken before DrawML runs, as codes in the text can change the setter's font. The piece
        // is played by a fresh CMLDC, which must start in the font that held where the piece
        // began.
        const PrintFont pieceFont = setter.GetFont();
        PageRect rect{ColumnToX(left) + inset, flow.y, ColumnToX(right) - inset, Limit()};
        // Without a canvas this only measures; the stop position then tells where the piece ends.
        rect.bottom = rect.top + setter.DrawML(nullptr, CMLDC::Mode::Printer, rest, rect, format);
        CurrentPageList().Add<CPCMLDrawText>(rest.left(setter.GetStopPosition()).toString(), rect, Shared(pieceFont));
        rest = rest.mid(setter.GetStopPosition());
        flow.y = rect.bottom;
        if (!rest.isEmpty() || flow.y >= Limit())
            NewPage();
    } while (!rest.isEmpty());
}

// Lays the text out in a column without a bottom: the rectangle has no height, and NoClip keeps
// that from ending the text. Nothing is recorded, the cursor stays, and an empty text measures 0.
int CLinePrint::MeasureTextHeight(const QString& text, const PrintFont& textFont, int left, int right, int inset) const
{
    CMLDC setter(textFont);
    const PageRect rect{ColumnToX(left) + inset, 0, ColumnToX(right) - inset, 0};
    int height = 0;
    for (QStringView rest = text; !rest.isEmpty(); rest = rest.mid(setter.GetStopPosition()))
        height += setter.DrawML(nullptr, CMLDC::Mode::Printer, rest, rect, TextFlag::NoClip);
    return height;
}

int CLinePrint::MeasureTextHeightInFont(const QString& text, int left, int right, FontStyles style) const
{
    return MeasureTextHeight(text, {font.face, font.height, style}, left, right);
}

int CLinePrint::CountTextLines(const QString& text, const PrintFont& textFont, int left, int right, int inset) const
{
    const int lineHeight = MeasureFont(textFont).Height();
    // The division rounds down, so a height of 700 with lines of 240 counts as 2. An empty text
    // counts as one line, and so does a font without height, which would otherwise divide by zero.
    return lineHeight > 0 ? std::max(1, MeasureTextHeight(text, textFont, left, right, inset) / lineHeight) : 1;
}

// Neither makes room nor moves the cursor, so cells of one row can be printed side by side from
// the same y; both are left to the caller.
void CLinePrint::PrintCellText(int left, int right, int height, int textHeight, const QString& text, TextFormat format,
                               const BoxLines& frame)
{
    HandlePageBreak();
    const PageRect cell{ColumnToX(left), flow.y, ColumnToX(right), flow.y + height};
    PageRect rect = cell.Inset(boxTextInset, boxTextInset);
    // Lowers the top by the unused height: a text of 400 in a cell of 1000 starts 600 further
    // down.
    if (format.testFlag(TextFlag::Bottom))
        rect.top += height - textHeight;
    // A centred or right-aligned text takes the plain command if it fits or has a space to break
    // at. A single word too wide for the cell goes to CMLDC instead, which is given no alignment.
    if (format.testAnyFlags(notLeftAligned) && (text.contains(u' ') || TextWidth(font, text) <= rect.Width()))
        CurrentPageList().Add<CPCDrawText>(text, rect, format | TextFlag::WordBreak, Shared(font));
    else
        CurrentPageList().Add<CPCMLDrawText>(text, rect, Shared(font));
    CurrentPageList().Add<CPCRect>(cell, frame);
}

void CLinePrint::PrintBoxedText(int left, int right, const QString& text, const BoxStyle& style)
{
    // Before anything is added, so that fill, text and frame land on one page.
    MakeRoom(GetLineHeight());
    const int lines = style.wrap == Wrap::No ? 1 : style.lines > 1 ? style.lines : CountTextLines(text, font, left, right);
    // The box stands on the bottom of the current line and grows upwards. With y at 2000, a line
    // height of 300, a font height of 240 and three lines asked for, the bottom is 2300 and the
    // top moves up to 1580.
    PageRect box{ColumnToX(left), flow.y, ColumnToX(right), flow.y + GetLineHeight()};
    const int textTop = box.bottom - lines * MeasureFont(font).Height();
    if (style.lines > 1)
        box.top = std::min(box.top, textTop);

    // Held from here on, so that the frame joins the fill in the same list even if printing the
    // text asks for a new page.
    CPrintCommandList& page = CurrentPageList();
    // Commands play in the order they are added, so the fill must come before the text that it
    // would otherwise cover.
    if (style.fill.isValid())
        page.Add<CPCFillRect>(box, style.fill);
    if (lines > 1)
        PrintBoxLines(left, right, text, style.format, textTop);
    else if (!text.isEmpty())
        AddLine(text, box.Inset(boxTextInset, 0), style.format | TextFlag::Bottom);
    page.Add<CPCRect>(box, style.frame);
}

void CLinePrint::PrintBoxLines(int left, int right, const QString& text, TextFormat format, int top)
{
    const int y = std::exchange(flow.y, top);
    if (format.testAnyFlags(notLeftAligned))
        PrintWrappedText(text, left, right, format, boxTextInset);
    else
        PrintMultiLineText(text, font, left, right, boxTextInset);
    // Takes the cursor back up to the line it came from: started at 2000 with the text ending at
    // 2300, it returns to 2000. A y already above that is kept.
    flow.y = std::min(flow.y, y);
}

QString CLinePrint::FitText(const QString& text, int left, int right, CutAt cut) const
{
    return Shortened(font, text, ColumnToX(right) - ColumnToX(left), cut);
}

QString CLinePrint::FitTextMm(const QString& text, int leftMm, int rightMm, CutAt cut) const
{
    return Shortened(font, text, MmToTwips(rightMm) - MmToTwips(leftMm), cut);
}

QStringList CLinePrint::BreakText(const QString& text, int left, int right) const
{
    return BreakBetween(text, ColumnToX(right) - ColumnToX(left));
}

QStringList CLinePrint::BreakTextMm(const QString& text, int leftMm, int rightMm) const
{
    return BreakBetween(text, MmToTwips(rightMm) - MmToTwips(leftMm));
}

// An empty text stays a line of its own, as a header's lines are paired with the lines beside them.
QStringList CLinePrint::BreakBetween(const QString& text, int width) const
{
    QStringList lines = BreakLines(font, text, width, TextFlag::WordBreak);
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

void CLinePrint::PrintHorizontalLine(int left, int right, NewLine newLine, QColor color)
{
    HandlePageBreak();
    // Rounds up to a whole point of 20 twips: 2001 becomes 2020, while 2000 stays. The cursor
    // itself moves, so what follows is placed from the rounded y.
    flow.y = (flow.y + twipsPerPoint - 1) / twipsPerPoint * twipsPerPoint;
    // Top and bottom are equal on purpose: CPCFillRect draws a rectangle without height as a rule.
    CurrentPageList().Add<CPCFillRect>(PageRect{ColumnToX(left), flow.y, ColumnToX(right), flow.y}, color);
    flow.x = ColumnToX(right) + 1;
    FeedIf(newLine);
}

// The picture's place at the top of the paper.
PageRect CLinePrint::PictureRect(HorizontalAlign align, int scalePercent, int left, int right) const
{
    // A scale outside 1 to 999, such as 0, means full size.
    const int percent = scalePercent >= 1 && scalePercent <= largestPictureScale ? scalePercent : 100;
    const int width = TenthMmToTwips(ScaleRounded(pictureSizeTenthMm.width(), percent, 100));
    // The alignment's number counts halves of the free space. With 5000 twips to spare, 0 adds
    // nothing, 1 adds 2500 and 2 adds all 5000.
    const int x = ColumnToX(left) + (ColumnToX(right) - ColumnToX(left) - width) * static_cast<int>(align) / 2;
    return {x, 0, x + width, TenthMmToTwips(ScaleRounded(pictureSizeTenthMm.height(), percent, 100))};
}

// The rectangle is moved to the cursor only after room is made, as that can change y. The height
// is returned and the cursor left alone, so the caller decides whether to advance.
int CLinePrint::PrintPicture(const QString& file, HorizontalAlign align, int scalePercent, int left, int right)
{
    HandlePageBreak();
    const PageRect rect = PictureRect(align, scalePercent, left, right);
    MakeRoom(rect.Height());
    CurrentPageList().Add<CPCPicture>(file, align, rect.Moved(0, flow.y));
    return rect.Height();
}

void CLinePrint::PrintPictureOnPage(const QString& file, HorizontalAlign align, Advance advance, int scalePercent)
{
    if (advance == Advance::Yes) {
        AddToY(PrintPicture(file, align, scalePercent, 0, 100));
        return;
    }
    HandlePageBreak();
    // Without an advance no room is made either: the picture is laid at the cursor, even where it
    // reaches past the page's limit.
    CurrentPageList().Add<CPCPicture>(file, align, PictureRect(align, scalePercent, 0, 100).Moved(0, flow.y));
}

// Gives each part of the object a page of its own until the next offset is no longer above 0. A
// part that cannot be measured ends the loop, and the pages already recorded remain. The commands
// copy the part but refer to the drawer, which must live until they are played.
void CLinePrint::PrintObject(CPrintData& drawer, int id, int handle)
{
    ObjectPart part{id, handle, geometry.PrintableArea()};
    do {
        const std::optional<int> nextOffset = drawer.MeasureObjectPart(part);
        if (!nextOffset)
            return;
        FreshPage();
        settling.lateContent = true;
        CurrentPageList().Add<CPCObject>(drawer, part);
        ++flow.y;
        NewPage();
        ++part.part;
        part.offset = *nextOffset;
    } while (part.offset > 0);
}

void CLinePrint::AddBlockPage(CPrintData& block, int page, int value)
{
    FreshPage();
    // Counts from the page where the printer last changed, or from 0 if that is negative: page 5
    // after a change at page 2 gives 3, which is odd and so a back side.
    const bool onBackSide = (flow.page - std::max(flow.printerChangePage, 0)) % 2 == 1;
    if (page == 1 && onBackSide && IsDuplexPrinter(block.GetPrinter())) {
        // NewPage leaves a page pending and HandlePageBreak starts it, so the back side is passed
        // over and the block begins on a front. Only its first page is treated so.
        NewPage();
        HandlePageBreak();
    }
    settling.lateContent = true;
    CurrentPageList().Add<CPCBlkPage>(block, page, value);
    NewPage();
}

// Takes over the command and replaces whatever rectangle it had. The object has the page to
// itself, as a fresh one is started before it and a new one asked for after it.
void CLinePrint::AddPageObject(std::unique_ptr<CPrintCommandEx> command)
{
    FreshPage();
    command->rect = PageRect{0, 0, geometry.size.width(), geometry.size.height()}.Moved(geometry.margins.left(), geometry.margins.top());
    settling.lateContent = true;
    CurrentPageList().Add(std::move(command));
    NewPage();
}

void CLinePrint::AddPlaceHolder(std::unique_ptr<CPlaceHolderPrintCommand> command, const QString& text)
{
    HandlePageBreak();
    // Read after the pending page has started, so that y belongs to the page that holds the
    // marker; MoveUp keeps it right if the content is moved later.
    command->y = flow.y;
    command->text = text;
    settling.lateContent = true;
    CurrentPageList().Add(std::move(command));
}

void CLinePrint::AddCalibrationFrame()
{
    HandlePageBreak();
    CurrentPageList().Add<CCalibrRect>();
}
