/*
 * Forwards print operations to the attached line printer and builds title bands, headings and
 * framed tables on top of them. The pointer is checked before use, so an object can run without a
 * layout; queries then answer with neutral values, such as a size of 0 or the text unchanged.
 * SetPageTitle stores a title that the page header later prints through PrintHeaderTitle. A table
 * needs its columns set first, then PrintColumnHeadings, which closes the last column, and then
 * its cells.
 */
#include "Util/PUtil/print/PrintData.h"

#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/layout/LinePrint.h"

#include <QScopedValueRollback>

namespace {

constexpr int standardPoints = 10, titlePoints = 14;
constexpr QColor titleBandFill(0xC0, 0xC0, 0xC0);
constexpr int allRemainingLines = 10000, nextLines = 3, previousLines = 4;

} // namespace

PrintFont MakePrintFont(const QString& face, int points, FontStyles style)
{
    // The default face is looked up at each call, so a changed default reaches fonts made
    // afterwards and not those already made.
    return {face.isEmpty() ? GetPrintDefaults().face : face, PointsToTwips(points), style};
}

void CPrintData::PrintPageHeader(int, int)
{
    // While the band is being printed, a further call for the header does nothing; otherwise
    // printing the band could start the header again inside itself.
    if (!inHeader)
        PrintHeaderTitle();
}

void CPrintData::PrintPageHeaderAlt(CPrintInfoStruct*, int page)
{
    // The qualified call bypasses an override of PrintPageHeader. PrintHeaderTitle is still called
    // virtually from there, so a class that overrides that one has its own band printed here too.
    CPrintData::PrintPageHeader(0, page);
}

void CPrintData::PrintHeaderTitle()
{
    if (!linePrint)
        return;
    // The rollback puts back the earlier value when the method is left, so the flag needs no reset
    // at the end.
    const QScopedValueRollback guard(inHeader, true);
    if (!bandTitle.isEmpty()) {
        SetFont({}, titlePoints, FontStyle::Bold);
        PrintBoxedText(0, 100, FitText(bandTitle, 0, 100), {.fill = titleBandFill, .wrap = Wrap::No});
        LineFeed();
        SetStandardFont();
        LineFeed();
        // The first band reads "Title" and the next "Title, forts.". Emptying the continuation as
        // it is appended keeps it from being added again on the third page.
        bandTitle += std::exchange(bandContinuation, {});
    }
    // The mark is set even when there is no band title.
    linePrint->MarkTitleBand();
}

void CPrintData::SetPageTitle(const QString& title, const QString& continuation)
{
    // The break comes before the new title is stored, so a header printed during the break still
    // has the old title.
    EnsureLinesFit(wholePage);
    bandTitle = title;
    bandContinuation = continuation;
}

void CPrintData::ResetTitle()
{
    // Besides the texts, this lifts the block on headers, so a later page can print its header
    // again.
    inHeader = false;
    bandTitle.clear();
    bandContinuation.clear();
}

QPoint CPrintData::GetPrintOffset() const
{
    return GetPrintDefaults().offsetMm;
}

void CPrintData::AbortPrint()
{
    if (linePrint)
        linePrint->AbortLayout();
}

bool CPrintData::IsLayoutStopped() const
{
    return linePrint && linePrint->IsStopped();
}

QSize CPrintData::GetPrintableSize() const
{
    // The size of 0 without a layout is also what keeps GetTextStartColumn from using a null line
    // printer.
    return linePrint ? linePrint->GetGeometry().size.shrunkBy(linePrint->GetGeometry().margins) : QSize(0, 0);
}

bool CPrintData::IsAtTopOfPage() const
{
    return linePrint && linePrint->IsAtTopOfPage();
}

PrintPosition CPrintData::GetPosition()
{
    return linePrint ? linePrint->GetPosition() : PrintPosition();
}

void CPrintData::UpdateMaxPosition(PrintPosition& furthest)
{
    const PrintPosition now = GetPosition();
    // The page counts before y. A cursor further on replaces the whole position, even if its x is
    // smaller; otherwise only x can grow. From page 2, y 500, x 300, a cursor at page 2, y 400, x
    // 350 changes x to 350, while one at page 3, y 10, x 0 replaces all three.
    if (std::tie(now.page, now.y) > std::tie(furthest.page, furthest.y))
        furthest = now;
    else
        furthest.x = std::max(furthest.x, now.x);
}

const CPCBlock* CPrintData::BeginKeepTogether(int lines)
{
    // Null without a layout; EndKeepTogether then ignores it, so callers can pair the two calls
    // without a check.
    return linePrint ? linePrint->KeepTogether(lines) : nullptr;
}

const CPCBlock* CPrintData::KeepRestTogether()
{
    return BeginKeepTogether(allRemainingLines);
}

const CPCBlock* CPrintData::KeepNextLinesTogether()
{
    return BeginKeepTogether(nextLines);
}

const CPCBlock* CPrintData::KeepWithPrevious()
{
    // Two blocks are opened: one with a negative count for the lines before the cursor, and one
    // for what follows. The caller gets the second block, and that is the one to pass to
    // EndKeepTogether.
    BeginKeepTogether(-previousLines);
    return KeepRestTogether();
}

void CPrintData::SetFont(const QString& face, int points, FontStyles style)
{
    if (linePrint)
        linePrint->SetFont(MakePrintFont(face, points, style));
}

void CPrintData::SetStandardFont(StandardFont font)
{
    switch (font) {
    case StandardFont::Bold: return SetFont({}, standardPoints, FontStyle::Bold);
    case StandardFont::Italic: return SetFont({}, standardPoints, FontStyle::Italic);
    case StandardFont::Title: return SetFont({}, titlePoints, FontStyle::Bold);
    // Regular ends up here, as does a value outside the enumeration.
    default: return SetFont({}, standardPoints);
    }
}

void CPrintData::PrintTitleLine(const QString& text)
{
    // PrintHeading has already ended the title's line and gone back to the standard font, so the
    // feed that follows leaves space below the title.
    PrintHeading(titlePoints, text);
    LineFeed();
}

void CPrintData::PrintHeading(int points, const QString& text, int column)
{
    SetFont({}, points, FontStyle::Bold);
    // This is how SetHeading1Font and its siblings work: the heading font stays selected for the
    // caller's own text. Both conditions are needed, since an empty heading in an ordinary column
    // still takes up a line and restores the standard font.
    if (column == noColumn && text.isEmpty())
        return;
    PrintTextAt(column, text, NewLine::Yes);
    SetStandardFont();
}

void CPrintData::PrintFittedTextAt(int left, int right, const QString& text, NewLine newLine)
{
    PrintTextAt(left, FitText(text, left, right), newLine);
}

void CPrintData::PrintMultiLineText(const QString& text, const QString& face, int points, int left, int right, FontStyles style)
{
    if (linePrint)
        linePrint->PrintMultiLineText(text, MakePrintFont(face, points, style), left, right);
}

QString CPrintData::FitText(const QString& text, int left, int right, CutAt cut) const
{
    return linePrint ? linePrint->FitText(text, left, right, cut) : text;
}

QString CPrintData::FitTextMm(const QString& text, int leftMm, int rightMm, CutAt cut) const
{
    return linePrint ? linePrint->FitTextMm(text, leftMm, rightMm, cut) : text;
}

QStringList CPrintData::BreakText(const QString& text, int left, int right) const
{
    // Without a layout the whole text comes back as a single line, so a caller that loops over the
    // lines still runs once.
    return linePrint ? linePrint->BreakText(text, left, right) : QStringList{text};
}

QStringList CPrintData::BreakTextMm(const QString& text, int leftMm, int rightMm) const
{
    return linePrint ? linePrint->BreakTextMm(text, leftMm, rightMm) : QStringList{text};
}

int CPrintData::GetTextStartColumn(const QString& text, int right) const
{
    const int width = GetPrintableSize().width();
    // Turns the text's width into percent of the printable width, in the font now selected. A text
    // a fifth as wide as the page takes 20 columns, so with `right` at 100 it starts at 80. Set
    // the font before asking.
    return width > 0 ? right - ScaleRounded(TextWidth(linePrint->GetFont(), text), 100, width) : right;
}

void CPrintData::SetColumn(int index, int start, TextFormat format, const QString& caption)
{
    if (index < 0)
        return;
    // A column 0 that already has a start means a new table, so the old columns go first.
    // Otherwise a table with fewer columns would keep the last ones of the table before it.
    if (index == 0 && !columns.empty() && columns[0].start)
        ClearColumns();
    // The list grows but never shrinks here. A skipped index leaves a column without a start, at
    // which the headings stop and whose cells are not printed.
    columns.resize(std::max<std::size_t>(columns.size(), index + 1));
    // The old end is read before the column is overwritten, so moving a column in the middle keeps
    // the border to its right.
    columns[index] = {start, columns[index].end, format, caption};
    // Columns starting at 0 and 40 with headings closed at 100 give boxes from 0 to 40 and from 40
    // to 100.
    if (index > 0)
        columns[index - 1].end = start;
}

void CPrintData::PrintColumnHeadings(int end, int lines)
{
    SetStandardFont(StandardFont::Bold);
    if (lines > 1) {
        // The boxes reach up into these lines, which must therefore be on the same page.
        EnsureLinesFit(lines);
        GetPosition();
        // Moves down to the last line of the boxes: 3 lines give a feed of 200 percent, two lines.
        LineFeed((lines - 1) * 100);
    }
    for (int index = 0; index < std::ssize(columns) && columns[index].start; ++index) {
        // The end is stored and not just used, because PrintColumnCell reads it for the rows
        // below. An end that is already set wins over the argument, so repeating the headings with
        // another `end` does not move the last border.
        columns[index].end = columns[index].end.value_or(end);
        PrintColumnCell(index, columns[index].caption, {}, lines);
    }
    SetStandardFont();
    LineFeed();
}

void CPrintData::PrintColumnCell(int index, const QString& text, QColor fill, int lines)
{
    // A cell for an undefined column is dropped without notice, so a row may offer more cells than
    // the table has columns.
    if (index < 0 || index >= std::ssize(columns) || !columns[index].start)
        return;
    const Column& column = columns[index];
    // If no headings were printed, the last column has no end and runs to the right edge of the
    // printable width.
    PrintBoxedText(*column.start, column.end.value_or(100), text, {.format = column.format, .fill = fill, .lines = lines});
}

int CPrintData::PrintPicture(const QString& file, HorizontalAlign align, int scalePercent, int left, int right)
{
    return linePrint ? linePrint->PrintPicture(file, align, scalePercent, left, right) : 0;
}

void CPrintData::PrintObjectById(int id)
{
    if (linePrint)
        linePrint->PrintObject(*this, id, 0);
}

void CPrintData::PrintObjectByHandle(int handle)
{
    if (linePrint)
        linePrint->PrintObject(*this, 0, handle);
}

void CPrintData::PrintCalibrationPage()
{
    // The frame goes onto the current page, so it must be added before that page is left.
    if (linePrint)
        linePrint->AddCalibrationFrame();
    NewPage();
}

// The rest only pass the call on.

void CPrintData::SetDuplex(Duplex duplex)
{
    if (linePrint)
        linePrint->SetDuplex(duplex);
}

void CPrintData::SetOrientation(Orientation orientation)
{
    if (linePrint)
        linePrint->SetOrientation(orientation);
}

void CPrintData::SetMargins(QMargins millimetres)
{
    if (linePrint)
        linePrint->SetMargins(millimetres);
}

void CPrintData::SetScale(PageScale scale)
{
    if (linePrint)
        linePrint->SetScale(scale);
}

void CPrintData::SetPrinter(const std::optional<PrinterSettings>& printer)
{
    if (linePrint)
        linePrint->SetPrinter(printer);
}

void CPrintData::EnsureLinesFit(int lines)
{
    // Since this method is virtual, an override also sees the requests made by SetPageTitle and
    // PrintColumnHeadings.
    if (linePrint)
        linePrint->EnsureLinesFit(lines);
}

bool CPrintData::LinesFit(int lines)
{
    // Without a layout there is no page to fill, so a caller that breaks pages by this answer
    // never does so.
    return !linePrint || linePrint->LinesFit(lines);
}

void CPrintData::LineFeed(int percent)
{
    if (linePrint)
        linePrint->LineFeed(percent);
}

void CPrintData::MoveDown(int twips)
{
    if (linePrint)
        linePrint->MoveDown(twips);
}

void CPrintData::NewPage()
{
    if (linePrint)
        linePrint->NewPage();
}

void CPrintData::StartOnFrontPage()
{
    if (linePrint)
        linePrint->StartOnFrontPage();
}

void CPrintData::ForceNewPage()
{
    if (linePrint)
        linePrint->ForceNewPage();
}

void CPrintData::RestartPageNumbering()
{
    if (linePrint)
        linePrint->RestartPageNumbering();
}

void CPrintData::SetPosition(PrintPosition position)
{
    if (linePrint)
        linePrint->SetPosition(position);
}

void CPrintData::EndKeepTogether(const CPCBlock* block)
{
    if (linePrint)
        linePrint->EndKeepTogether(block);
}

void CPrintData::PrintText(const QString& text, NewLine newLine)
{
    if (linePrint)
        linePrint->PrintText(text, newLine);
}

void CPrintData::PrintTextAt(int column, const QString& text, NewLine newLine)
{
    if (linePrint)
        linePrint->PrintTextAt(column, text, newLine);
}

void CPrintData::PrintTextAtMm(int xMm, const QString& text, NewLine newLine)
{
    if (linePrint)
        linePrint->PrintTextAtMm(xMm, text, newLine);
}

void CPrintData::PrintTextCentered(int left, int right, const QString& text, NewLine newLine)
{
    if (linePrint)
        linePrint->PrintTextCentered(left, right, text, newLine);
}

void CPrintData::PrintTextRight(int right, const QString& text, NewLine newLine)
{
    if (linePrint)
        linePrint->PrintTextRight(right, text, newLine);
}

void CPrintData::PrintWrappedText(const QString& text, int left, int right, TextFormat format)
{
    if (linePrint)
        linePrint->PrintWrappedText(text, left, right, format);
}

void CPrintData::PrintBoxedText(int left, int right, const QString& text, const BoxStyle& style)
{
    if (linePrint)
        linePrint->PrintBoxedText(left, right, text, style);
}

void CPrintData::PrintCellText(int left, int right, int height, int textHeight, const QString& text, TextFormat format,
                               const BoxLines& frame)
{
    if (linePrint)
        linePrint->PrintCellText(left, right, height, textHeight, text, format, frame);
}

void CPrintData::PrintPageNumber(int right, int pageNumber, PositionUnit unit, PageNumberStyle style)
{
    if (linePrint)
        linePrint->PrintPageNumber(right, pageNumber, unit, style);
}

void CPrintData::PrintStringRef(int right, const QString* reference)
{
    if (linePrint)
        linePrint->PrintStringRef(right, reference);
}

void CPrintData::PrintHorizontalLine(int left, int right, NewLine newLine, QColor color)
{
    if (linePrint)
        linePrint->PrintHorizontalLine(left, right, newLine, color);
}

void CPrintData::PrintPictureOnPage(const QString& file, HorizontalAlign align, Advance advance, int scalePercent)
{
    if (linePrint)
        linePrint->PrintPictureOnPage(file, align, advance, scalePercent);
}

void CPrintData::AddBlockPage(CPrintData& block, int page, int value)
{
    // The block is passed by reference and its PrintPart runs when the page is played, so it has
    // to live until then.
    if (linePrint)
        linePrint->AddBlockPage(block, page, value);
}

void CPrintData::AddPageObject(std::unique_ptr<CPrintCommandEx> command)
{
    // Ownership goes to the line printer. Without one the command is simply destroyed with the
    // parameter, and the caller's pointer is empty in both cases if it was moved in.
    if (linePrint)
        linePrint->AddPageObject(std::move(command));
}

void CPrintData::AddPlaceHolder(std::unique_ptr<CPlaceHolderPrintCommand> command, const QString& text)
{
    if (linePrint)
        linePrint->AddPlaceHolder(std::move(command), text);
}
