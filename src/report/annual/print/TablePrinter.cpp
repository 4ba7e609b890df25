#include "report/annual/print/TablePrinter.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "closing/model/Books.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/TableComputation.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/Pictures.h"
#include "report/statements/print/ColumnHeading.h"

namespace {

constexpr int headingRow = CRepTabell::headingRow;
constexpr int halfLine = 50, gapBelowSumLine = 20;
// In points, and in per cent of the width on the left of an amount.
constexpr int smallestSize = 6, amountGap = 1;
constexpr int contingentLiabilitiesRowId = 1000;

// A cell of a sum row may show another amount until the year turns, what follows "//" taking its place then, as last year's closing
// cost that becomes the sum of its movements: the row is a sum row all the same, and the cell keeps its line.
bool HoldsColumnSum(QStringView text)
{
    const qsizetype comment = FindFormulaComment(text);
    return IsColumnSumMarker(text) || (comment >= 0 && IsColumnSumMarker(text.mid(comment + 2)));
}

// In points.
int GetFontReduction(const ReportPen& pen, size_t shownColumns)
{
    const bool wide = shownColumns > 7;
    if (!pen.IsDigitalK3())
        return 0;
    if (pen.IsAt({u"InnehavAndelarKoncernforetagInklusiveUppgiftForetagTuple"}))
        return 3;
    if (pen.IsAt({u"InnehavAndelarIntresseforetagGemensamtStyrdaForetagInklusiveUppgiftForetagTuple"}))
        return wide ? 2 : 3;
    if (pen.IsAt({u"UpplysningModerforetagTuple", u"LonerAndraErsattningarPubliktAktiebolagTuple"}))
        return 1;
    return wide || pen.IsAt({u"NotRattelseFel", u"FusionBolagTuple", u"StalldaSakerheterEgnaSkulderAvsattningarTuple"}) ? 2 : 0;
}

PeriodForm GetPeriodForm(QStringView tuple)
{
    const bool duration =
        IsOneOfIds(tuple, {u"RedovisningsprinciperImmateriellaAnlaggningstillgangarTuple",
                           u"RedovisningsprinciperMateriellaAnlaggningstillgangarTuple", u"ForandringEgetKapitalBFNTuple",
                           u"ForandringIngaendeEgetKapitalKorrigeringOvergangK2Abstract", u"UpplysningAktiekapitalTuple"});
    return duration ? PeriodForm::Duration : PeriodForm::LastDay;
}

QString JoinNumbers(const QList<int>& numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts.append(QString::number(number));
    return texts.join(u',');
}

} // namespace

QString FormatTablePeriod(PeriodForm form, const QString& period, const ClosingSettings& closing)
{
    const FiscalYear& year = period == u"0" ? closing.ThisYear() : closing.PreviousYear();
    if (!year.end.HasDate())
        return {};
    return (form == PeriodForm::Duration ? year.start.ToStringFullYear() + " - " : QString()) + year.end.ToStringFullYear();
}

TablePrinter::TablePrinter(ReportPen& reportPen, const CRepTabell& computed)
    : pen(reportPen), out(pen.out), table(computed), layout(table, pen.formulas),
      fontReduction(GetFontReduction(pen, layout.columns.size()))
{
    for (const Column& column : layout.columns) {
        captions[column.index] = GetCaptionLines(column.index);
        captionLineCount = std::max(captionLineCount, int(captions[column.index].size()));
    }
    fitReduction = FitColumns();
}

QStringList TablePrinter::GetCaptionLines(int column)
{
    QString caption = table.GetColumnHeading(column, pen.language);
    if (HasDeferredTaxDates())
        caption.remove("#AktÅrBR#\r\n").remove("#FgÅrBR#\r\n");
    if (pen.formulas.unit == UnitChoice::Disposition && SameId(caption, pen.Choose("Belopp", "Amounts")))
        caption = FormatAmountUnitCaption(caption, pen.closing.dispositionUnit, pen.closing.amountUnit, pen.language);
    return SplitTextLines(pen.formulas.ExpandFields(caption, TextUse::SeveralLines));
}

CArTextStyle TablePrinter::GetCellStyle(int column, int row) const
{
    CArTextStyle style = pen.GetRowStyle(table, row);
    style.ApplyCellProperties(table, row, column);
    style.size -= fontReduction + fitReduction;
    return style;
}

QString TablePrinter::GetPrintedText(int column, int row) const
{
    QString text = table.GetCellValue(column, row);
    if (row == 0 && StatesNone(column))
        return pen.Choose("Inga", "None");
    if (IsPictureCell(column, row))
        return {};
    if (pen.IsAt({u"NotErsattningRevisorer"}) && SameId(text, u"Revsionsverksamhet utöver revsionsuppdraget"))
        return text.replace(" ", "\r\n");
    if (IsSentZero(column, row, text))
        return pen.formulas.zeroText.Printed();
    return text;
}

bool TablePrinter::IsPictureCell(int column, int row) const
{
    const QString source = table.GetCellText(column, row);
    return ParseLogoMarker(source, pen.closing) || IsPictureReference(source);
}

// The columns of the template, as the multi-year overview's of 15 per cent, may be too narrow for a large company's amounts in the
// table's type, where its other columns have room to spare: the amounts take that room, as they stand in the statements, first from
// columns of amounts wider than theirs and from the texts' room beyond their widest line. A table that fits so a point smaller is set
// so, its labels on one line as before; beyond that the texts' lines break between their words, and only where even that is too
// little is the whole table set a point smaller at a time, its texts with its amounts, so that each row keeps one type. A table that
// fits stays as it is.
int TablePrinter::FitColumns()
{
    if (out.IsRtf() || !out.GetLinePrint() || IsEmpty())
        return 0;
    constexpr int reductionOnOneLine = 1;
    for (int reduction = 0; reduction <= reductionOnOneLine; ++reduction) {
        std::optional<std::vector<TableLayout::Need>> needed = GetNeededWidths(reduction);
        if (!needed)
            break;
        for (size_t at = 0; at < needed->size(); ++at)
            if (layout.columns[at].align == HorizontalAlign::Left)
                (*needed)[at].least = (*needed)[at].width;
        if (layout.Widen(*needed))
            return reduction;
    }
    for (int reduction = 0;; ++reduction) {
        const std::optional<std::vector<TableLayout::Need>> needed = GetNeededWidths(reduction);
        if (!needed)
            return 0;
        if (layout.Widen(*needed))
            return reduction;
    }
}

// A column of amounts needs its widest amount and a clear gap on its left, as FitAmount judges it, and gives up no room that its
// heading's lines need; a column of text its widest line and 3 mm of room before the amount that follows, or the gap of its column
// before more text, and at the least its widest word, as WrapToColumn breaks a longer label between its words, as the statements do;
// and all that it has where it holds a picture.
std::optional<std::vector<TableLayout::Need>> TablePrinter::GetNeededWidths(int reduction) const
{
    const int labelRoom = MmToTwips(3), printable = out.GetPrintableSize().width();
    if (printable <= 0)
        return std::nullopt;
    const auto percentOf = [printable](int twips) { return int((qint64(twips) * ReportPen::fullWidth + printable - 1) / printable); };
    std::vector<TableLayout::Need> needed;
    for (size_t at = 0; at < layout.columns.size(); ++at) {
        const Column& column = layout.columns[at];
        const int ownGap = layout.edges[at + 1] - column.right;
        const bool amounts = column.align == HorizontalAlign::Right;
        const bool last = at + 1 == layout.columns.size();
        const bool amountFollows = !last && layout.columns[at + 1].align == HorizontalAlign::Right;
        int widest = 0, widestWord = 0; // twips
        bool picture = false;
        const auto measure = [&](int row, const QStringList& lines) {
            CArTextStyle style = GetCellStyle(column.index, row);
            style.size -= reduction;
            if (style.size < smallestSize)
                return false;
            for (const QString& line : lines) {
                widest = std::max(widest, MeasureText(style, line));
                for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
                    widestWord = std::max(widestWord, MeasureText(style, word));
            }
            return true;
        };
        if (!measure(headingRow, captions.value(column.index)))
            return std::nullopt;
        const int heading = widest;
        if (amounts)
            widest = 0;
        for (const int row : layout.rows) {
            picture = picture || IsPictureCell(column.index, row);
            const QString text = GetPrintedText(column.index, row);
            if (amounts && text.contains(u'\r'))
                continue;
            if (!measure(row, amounts ? QStringList{text} : SplitTextLines(text)))
                return std::nullopt;
        }
        if (amounts) {
            const bool fitted = widest > 0 && column.right - column.left > amountGap;
            const int width = fitted ? ScaleRounded(widest, ReportPen::fullWidth, printable) + ownGap + amountGap : 0;
            needed.push_back({width, std::max(width, percentOf(heading) + ownGap)});
        } else if (picture) {
            needed.push_back({layout.edges[at + 1] - layout.edges[at], layout.edges[at + 1] - layout.edges[at]});
        } else {
            const int room = amountFollows ? labelRoom : 0;
            const auto width = [&](int twips) {
                return amountFollows ? percentOf(twips + room) - amountGap : percentOf(twips + room) + (last ? 0 : ownGap);
            };
            needed.push_back({width(widest), width(widestWord)});
        }
    }
    return needed;
}

int TablePrinter::MeasureText(const CArTextStyle& style, const QString& text) const
{
    out.SetFont(style.font, style.size, style.GetFontStyles());
    return TextWidth(out.GetLinePrint()->GetFont(), text);
}

bool TablePrinter::HasDeferredTaxDates() const
{
    return pen.IsDigitalK3() && pen.IsAt({u"UppskjutenSkattSkillnaderSkattefordranTuple", u"UppskjutenSkattSkillnaderSkatteskuldTuple"});
}

bool TablePrinter::IsContingentLiabilities() const
{
    return SameId(table.xbrlTuple, u"OvrigaAnsvarsforbindelserTuple");
}

// The digital report's notes on pledged assets and contingent liabilities hold no row that the taxonomy has no element for, so a note
// ticked with nothing to state would print its dates alone: it says "Inga" under each of them, as the paper note's alternative does.
bool TablePrinter::StatesNoCommitments() const
{
    return pen.closing.digitalSubmission && layout.rows.empty() && !layout.columns.empty() &&
           pen.IsAt({u"NotStalldaSakerheter", u"NotEventualforpliktelser"});
}

void TablePrinter::PrintNoCommitments()
{
    Line line;
    for (const Column& column : layout.columns)
        PrintCell(line, column, 0, column.align == HorizontalAlign::Right ? pen.Choose("Inga", "None") : QString());
    EndLine(line);
}

bool TablePrinter::StatesNone(int column) const
{
    constexpr int firstItemRow = 2;
    if (!IsContingentLiabilities() || (column != 1 && column != 2))
        return false;
    for (int row = firstItemRow; row < table.GetRowCount(); ++row)
        if (!table.GetCellValue(0, row).isEmpty() && !table.GetCellValue(column, row).isEmpty())
            return false;
    return true;
}

int TablePrinter::GetKeepLines(int headingLines) const
{
    constexpr int keptRows = 6, smallestRemainder = 3;
    const int whole = captionLineCount + 1 + int(layout.rows.size()) + int(StatesNoCommitments());
    const int kept = std::min(whole + !table.xbrlPeriod.isEmpty(), captionLineCount + keptRows);
    return (whole - kept < smallestRemainder ? std::max(kept, whole) : kept) + headingLines;
}

int TablePrinter::GetLineCount() const
{
    constexpr int linesOfPeriod = 2;
    return (table.xbrlPeriod.isEmpty() ? 0 : linesOfPeriod) + captionLineCount + 1 + int(layout.rows.size()) + int(StatesNoCommitments());
}

void TablePrinter::Print()
{
    PrintPeriod();
    if (HasDeferredTaxDates())
        PrintDeferredTaxDates();
    out.SetTableColumns(layout.edges);
    PrintColumnHeadings();
    printingRows = true;
    for (const int row : layout.rows) {
        PrintRow(row);
        if (row == 0 && StatesNone(1) && StatesNone(2))
            break;
    }
    printingRows = false;
    if (StatesNoCommitments())
        PrintNoCommitments();
    out.SetTableColumns({});
    pen.Space();
}

void TablePrinter::PrintContinuedHeadings()
{
    if (printingRows && !out.IsRtf())
        PrintColumnHeadings();
}

void TablePrinter::PrintPeriod()
{
    constexpr int points = 10;
    if (table.xbrlPeriod.isEmpty())
        return;
    out.SetFont(pen.typography.bodyFont, points, FontStyle::Italic);
    out.PrintTextAt(0, FormatTablePeriod(GetPeriodForm(table.xbrlTuple), table.xbrlPeriod, pen.closing), NewLine::Yes);
    pen.Space();
}

// Each date heads two columns.
void TablePrinter::PrintDeferredTaxDates()
{
    for (const auto& [index, date] : {std::pair{2, "#AktÅrBR#"}, {4, "#FgÅrBR#"}}) {
        const Column* first = layout.FindColumn(index);
        const Column* second = layout.FindColumn(index + 1);
        if (first)
            GetCellStyle(index, headingRow)
                .PrintText(out, pen.formulas.ExpandFields(date), first->left, (second ? second : first)->right, first->align);
    }
    out.LineFeed();
    if (!out.IsRtf())
        out.DrawRuleLine(0, ReportPen::fullWidth);
}

int TablePrinter::GetCaptionReduction() const
{
    int reduction = 0;
    for (const Column& column : layout.columns)
        for (const QString& text : captions.value(column.index)) {
            CArTextStyle style = GetCellStyle(column.index, headingRow);
            const int size = style.size;
            FitAmount(style, column, text);
            reduction = std::max(reduction, size - style.size);
        }
    return reduction;
}

// Captions of different heights end on the same line.
void TablePrinter::PrintColumnHeadings()
{
    captionReduction = GetCaptionReduction();
    for (int linesLeft = captionLineCount; linesLeft > 0; --linesLeft) {
        Line line;
        for (const Column& column : layout.columns) {
            if (column.index == 1 && IsContingentLiabilities())
                PrintNoteReferenceCaption(pen.Choose("Not", "Note"));
            const QStringList lines = captions.value(column.index);
            if (lines.size() >= linesLeft || out.IsRtf())
                PrintCell(line, column, headingRow, lines.value(lines.size() - linesLeft));
        }
        if (line.largest)
            EndLine(line);
    }
    if (table.lines && !out.IsRtf())
        out.DrawRuleLine(0, ReportPen::fullWidth);
    if (out.IsRtf())
        out.LineFeed(halfLine);
}

void TablePrinter::PrintNoteReferenceCaption(const QString& text)
{
    constexpr int smallestSize = 7;
    if (text.isEmpty())
        return;
    // A cell of its own would push the amounts out of their columns.
    if (out.IsRtf())
        return out.PrintText("  " + text);
    const int size = pen.typography.table.size;
    out.SetFont(pen.typography.tableFont, size > smallestSize ? size - 1 : size, FontStyle::Italic);
    out.PrintTextRight(StatementColumn::note, text);
}

// A digital submission's table holds a zero as the "0" that it sends, and prints it as paper does; the numbers employed are facts
// of the note that print as "0" on paper too.
bool TablePrinter::IsSentZero(int column, int row, const QString& text) const
{
    return pen.closing.digitalSubmission && text == pen.formulas.zeroText.Held(pen.closing) &&
           IsNumberKind(table.GetCellKind(column, row)) && !ShowsEmployeeCount(table.GetCellText(column, row));
}

bool TablePrinter::IsRuledAbove(const Column& column, int row) const
{
    const auto holdsSum = [&](const Column& each) { return HoldsColumnSum(table.GetCellText(each.index, row)); };
    // On a row of sums the row's own total, as the changes in equity's "Totalt", is the sum of its column too, and is ruled as they are.
    return !out.IsRtf() && std::ranges::any_of(layout.columns, holdsSum) &&
           (holdsSum(column) || IsRowSumMarker(table.GetCellText(column.index, row)));
}

bool TablePrinter::PrintSumLines(int row)
{
    const auto ruled = [&](const Column& column) { return IsRuledAbove(column, row); };
    if (std::ranges::none_of(layout.columns, ruled))
        return false;
    out.EnsureLinesFit(2);
    for (const Column& column : layout.columns | std::views::filter(ruled))
        out.DrawRuleLine(column.left, column.right);
    out.LineFeed(gapBelowSumLine);
    return true;
}

void TablePrinter::PrintRow(int row)
{
    const bool hasSumLine = PrintSumLines(row);
    Line line;
    for (const Column& column : layout.columns) {
        if (row == 0 && column.index == 1 && IsContingentLiabilities())
            PrintNoteReferenceCaption(
                JoinNumbers(pen.formulas.report.GetNoteManager().GetNoteNumbersReferencing(contingentLiabilitiesRowId)));
        if (row != 0 || !StatesNone(column.index))
            PrintPicture(line, column, row);
        PrintCell(line, column, row, GetPrintedText(column.index, row));
    }
    EndLine(line);
    if (hasSumLine && pen.IsDigitalK3())
        pen.Space(halfLine);
}

void TablePrinter::PrintPicture(Line& line, const Column& column, int row)
{
    const QString source = table.GetCellText(column.index, row);
    const std::optional<LogoMarker> logo = ParseLogoMarker(source, pen.closing);
    if (!logo && !IsPictureReference(source))
        return;
    const HorizontalAlign align = GetCellStyle(column.index, row).GetAlignment(column.align);
    if (const QString path = GetCompanyLogoPath(pen.books); logo && !path.isEmpty())
        out.PrintLogo(path, align, logo->background ? Advance::No : Advance::Yes, logo->scale);
    if (const std::optional<CellPicture> picture = ResolvePictureReference(source, pen.closing.closingFolder))
        line.pictureHeight =
            std::max(line.pictureHeight, out.PrintLogoInColumns(picture->path, align, picture->scale, column.left, column.right));
}

// An amount still too wide for its column where not even the table's smallest type fits it (FitColumns) is printed smaller rather
// than into its neighbour's figures, keeping a gap of a per cent of the width.
void TablePrinter::FitAmount(CArTextStyle& style, const Column& column, const QString& text) const
{
    if (out.IsRtf() || column.align != HorizontalAlign::Right || text.contains(u'\r') || column.right - column.left <= amountGap)
        return;
    for (;;) {
        out.SetFont(style.font, style.size, style.GetFontStyles());
        if (style.size <= smallestSize || out.GetTextStartColumn(text, column.right) >= column.left + amountGap)
            return;
        --style.size;
    }
}

// A text that would run into what the row prints beside it, or off the page, even where the table has been set as small as it may be
// (FitColumns), as a long row text that the user typed or pasted, breaks between its words within its own column, the amounts on its
// last line as beside a text of several lines.
QString TablePrinter::WrapToColumn(const CArTextStyle& style, const Column& column, int row, const QString& text) const
{
    const int printable = out.GetPrintableSize().width();
    const HorizontalAlign align = style.GetAlignment(column.align);
    if (out.IsRtf() || !out.GetLinePrint() || text.isEmpty() || printable <= 0 || align == HorizontalAlign::Right)
        return text;
    const auto toTwips = [&](int percent) { return ScaleRounded(percent, printable, ReportPen::fullWidth); };
    if (align == HorizontalAlign::Center)
        return WrapCentred(style, toTwips(column.right - column.left), text);
    const int gap = MmToTwips(1), left = toTwips(column.left), pageRoom = toTwips(layout.edges.back()) - left;
    // Where the next text of the row begins, from the column's left; or where the rule over a sum of the next row begins, which is
    // drawn right under this row's line and would strike through a text that ran on under it.
    const auto following = std::ranges::find(layout.rows, row);
    const bool rowBelow = following != layout.rows.end() && std::next(following) != layout.rows.end();
    const int below = rowBelow ? *std::next(following) : -1;
    int besideRoom = pageRoom;
    for (auto next = layout.columns.begin() + (&column - layout.columns.data()) + 1; next != layout.columns.end(); ++next) {
        const QString beside = GetPrintedText(next->index, row);
        if (beside.isEmpty() && rowBelow && IsRuledAbove(*next, below)) {
            besideRoom = toTwips(next->left) - gap - left;
            break;
        }
        if (beside.isEmpty())
            continue;
        const CArTextStyle besideStyle = GetCellStyle(next->index, row);
        const HorizontalAlign align = besideStyle.GetAlignment(next->align);
        const int width = align == HorizontalAlign::Left || beside.contains(u'\r') ? 0 : MeasureText(besideStyle, beside);
        besideRoom = (align == HorizontalAlign::Right ? toTwips(next->right) - width : toTwips(next->left)) - gap - left;
        break;
    }
    out.SetFont(style.font, style.size, style.GetFontStyles());
    const PrintFont& font = out.GetLinePrint()->GetFont();
    const QStringList lines = SplitTextLines(text);
    bool fits = true;
    for (qsizetype at = 0; at < lines.size(); ++at)
        fits = fits && TextWidth(font, lines[at]) <= (at + 1 == lines.size() ? besideRoom : pageRoom);
    const int room = std::min(toTwips(column.right - column.left), besideRoom);
    if (fits || room <= 0)
        return text;
    return BreakLines(font, lines.join(u'\n'), room, TextFlag::WordBreak).join(u"\r\n");
}

// A centred text wider than its column, as a long company name in the cover's large type, goes on over centred lines within it.
QString TablePrinter::WrapCentred(const CArTextStyle& style, int room, const QString& text) const
{
    out.SetFont(style.font, style.size, style.GetFontStyles());
    const PrintFont& font = out.GetLinePrint()->GetFont();
    const QStringList lines = SplitTextLines(text);
    if (room <= 0 || std::ranges::all_of(lines, [&](const QString& line) { return TextWidth(font, line) <= room; }))
        return text;
    return BreakLines(font, lines.join(u'\n'), room, TextFlag::WordBreak).join(u"\r\n");
}

void TablePrinter::PrintCell(Line& line, const Column& column, int row, const QString& text)
{
    CArTextStyle style = GetCellStyle(column.index, row);
    if (row == headingRow)
        style.size -= captionReduction;
    else
        FitAmount(style, column, text);
    if (!line.largest || style.size > line.largest->size)
        line.largest = style;
    const QString printed = row == headingRow ? text : WrapToColumn(style, column, row, text);
    style.PrintText(out, printed.isEmpty() && out.IsRtf() ? QStringLiteral(" ") : printed, column.left, column.right, column.align,
                    printed.contains(u'\r') ? CArTextStyle::Lines::Multiple : CArTextStyle::Lines::Single);
}

void TablePrinter::EndLine(const Line& line)
{
    if (line.pictureHeight > 0)
        return out.MoveDown(line.pictureHeight);
    if (!out.IsRtf())
        pen.SetFont(*line.largest);
    out.LineFeed(line.largest->spacing.value_or(100));
}
