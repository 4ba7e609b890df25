#include "report/statements/print/StatementPen.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/statements/print/ColumnHeading.h"
#include "report/statements/print/StatementPrintFlags.h"

namespace {

// Where the rules above the amounts begin; the second, last year's, as far right of this year's column.
constexpr int singleRuleStart = 85;
constexpr int secondRuleGap = 2;
constexpr int gapAtRule = 15;
constexpr int smallestNotePoints = 7;
// What an amount keeps free of the column to its left, and how far the columns may move for it.
constexpr QStringView amountGap = u"0";
constexpr int leftmostText = 50;
constexpr int leftmostFirstAmount = 70;

} // namespace

QString GetBalanceSideText(BalanceSide side, Language language)
{
    if (language == Language::English)
        return side == BalanceSide::Credit ? "Credit balance" : "Debit balance";
    return side == BalanceSide::Credit ? "Kreditsaldo" : "Debetsaldo";
}

StatementPen::StatementPen(CPrintDataRTF& out, const Statements& statements, int flags, const ColumnEdges& edges)
    : out(out), fonts(statements.fonts()), zeroText(GetPrintedZeroText()), edges(edges), reportUnits(flags & StatementPrint::ReportUnits),
      twoColumns(!statements.books.closing.HasNoPreviousYear())
{}

void StatementPen::SelectFont(const RowFormat& format)
{
    out.SetFont(format.face, format.look.points, format.look.Style());
}

void StatementPen::SelectBodyFont(FontStyles style)
{
    out.SetFont(fonts.bodyFace, fonts.bodyPoints, style);
}

// A text that holds line breaks is meant to wrap, also where a line of it no longer fits, as when a sum puts "Summa " before its
// heading's text: that line breaks after its last word that fits, and the rest goes on in front of the next line. A text of one line
// is cut once, with "...", and so is a word wider than the column; but one that the usual column holds wraps as such a text does where
// a large company's amounts have moved the column left. The last line ends at lastRight, where the row's note numbers
// begin: what of it runs into them goes on to a line of its own, as "Andelar i intresseföretag och gemensamt styrda företag" does
// beside its note.
QStringList StatementPen::RowTextLines(const QString& text, int lastRight) const
{
    const int columnRight = twoColumns ? edges.text : StatementColumn::page;
    const int right = std::min(columnRight, lastRight);
    const QStringList parts = SplitTextLines(text);
    const auto fitsIn = [&](const QString& line, int edge) { return out.FitText(line, 0, edge) == line; };
    const auto fits = [&](const QString& line) { return fitsIn(line, columnRight); };
    QStringList lines;
    bool wraps = parts.size() >= 2;
    if (!wraps) {
        if (parts.isEmpty())
            return parts;
        wraps = !fits(parts.first()) && columnRight < StatementColumn::text && fitsIn(parts.first(), StatementColumn::text);
        if (!wraps && !fits(parts.first()))
            return {out.FitText(parts.first(), 0, right)};
        if (!wraps)
            lines = parts;
    }
    QString rest;
    for (qsizetype next = 0; wraps && (next < parts.size() || !rest.isEmpty());) {
        QString line = rest.isEmpty() ? parts[next++] : next < parts.size() ? TrimmedRight(rest) + u' ' + parts[next++] : rest;
        rest.clear();
        if (fits(line)) {
            lines.append(line);
            continue;
        }
        qsizetype blank = line.lastIndexOf(u' ');
        while (blank > 0 && !fits(line.left(blank)))
            blank = line.lastIndexOf(u' ', blank - 1);
        if (blank <= 0)
            blank = line.indexOf(u' ');
        lines.append(out.FitText(blank < 0 ? line : line.left(blank), 0, columnRight));
        if (blank >= 0)
            rest = TrimmedLeft(QStringView(line).sliced(blank));
    }
    // The last line keeps a blank of its own font before the note numbers.
    const auto clear = [&](const QString& line) { return fitsIn(line + u' ', right); };
    while (right < columnRight && !lines.isEmpty() && !clear(lines.last())) {
        const QString last = lines.takeLast();
        qsizetype blank = last.lastIndexOf(u' ');
        while (blank > 0 && !clear(last.left(blank)))
            blank = last.lastIndexOf(u' ', blank - 1);
        if (blank <= 0) {
            lines.append(out.FitText(last, 0, right));
            break;
        }
        lines.append(last.left(blank));
        lines.append(TrimmedLeft(QStringView(last).sliced(blank)));
    }
    return lines;
}

void StatementPen::PrintRowText(const QString& text, int lastRight)
{
    const QStringList lines = RowTextLines(text, lastRight);
    out.EnsureLinesFit(static_cast<int>(lines.size()));
    for (const QString& line : lines)
        out.PrintTextAt(0, line, &line == &lines.last() ? NewLine::No : NewLine::Yes);
}

void StatementPen::SelectNoteFont()
{
    out.SetFont(fonts.bodyFace, fonts.bodyPoints - (fonts.bodyPoints > smallestNotePoints ? 1 : 0), FontStyle::Italic);
}

// Where the note numbers, right-aligned at their column, begin, rounded to the left; the row's font stays.
int StatementPen::NoteNumbersLeft(const QString& numbers)
{
    CLinePrint* page = out.IsRtf() ? nullptr : out.GetLinePrint();
    const int printable = out.GetPrintableSize().width();
    if (numbers.isEmpty() || !page || printable <= 0)
        return StatementColumn::page;
    const PrintFont rowFont = page->GetFont();
    SelectNoteFont();
    const qint64 width = TextWidth(page->GetFont(), numbers);
    page->SetFont(rowFont);
    return std::max(0, edges.note - int((width * StatementColumn::page + printable - 1) / printable));
}

void StatementPen::PrintRowTextAndNotes(const QString& text, const QString& numbers)
{
    PrintRowText(text, NoteNumbersLeft(numbers));
    PrintNoteReference(numbers);
}

void StatementPen::PrintNoteReference(const QString& numbers)
{
    if (numbers.isEmpty())
        return;
    SelectNoteFont();
    out.PrintTextRight(edges.note, numbers);
}

void StatementPen::PrintInColumn(Year year, const QString& text)
{
    if (HasColumn(year))
        out.PrintTextRight(twoColumns && year == Year::Current ? edges.firstAmount : StatementColumn::lastAmount, text);
}

QString StatementAmountText(const CNum2& amount, bool inReportUnits)
{
    if (!inReportUnits || amount.IsEmpty() || amount.IsInvalid())
        return amount.ToText(NumberMode::Grouped);
    return CNum0Rounded(amount).ToText(NumberMode::GroupedTrimmed);
}

ColumnEdges FitColumnEdges(CPrintDataRTF& out, const StatementTree& tree, const StatementFonts& fonts, int flags)
{
    ColumnEdges edges;
    if (out.IsRtf() || tree.GetBooks().closing.HasNoPreviousYear())
        return edges;
    const bool reportUnits = flags & StatementPrint::ReportUnits;
    QStringList texts;
    for (const StatementRow& row : tree.Nodes()) {
        if (row.hidden)
            continue;
        for (const YearAmounts* amounts : {&row.amount, &row.unbookedResult})
            for (const Year year : bothYears) {
                const CNum2E& amount = (*amounts)[year];
                if (amount.IsEmpty() || amount.IsInvalid() || amount.IsZero())
                    continue;
                // An account row may print its amount negated: the year's result, or an account shown on the other side.
                QString text = StatementAmountText(amount, reportUnits);
                if (row.IsAccountRow() && !text.startsWith(u'-'))
                    text.prepend(u'-');
                texts << amountGap.toString() + text;
            }
    }
    out.SetFont(fonts.bodyFace, fonts.bodyPoints, FontStyle::Bold);
    const auto allFit = [&](int left, int right) {
        return std::ranges::all_of(texts, [&](const QString& text) { return out.FitText(text, left, right) == text; });
    };
    while (edges.firstAmount > leftmostFirstAmount && !allFit(edges.firstAmount, StatementColumn::lastAmount))
        --edges.firstAmount;
    edges.text = std::min(edges.text, edges.firstAmount - (StatementColumn::firstAmount - StatementColumn::text));
    while (edges.text > leftmostText && !allFit(edges.text, edges.firstAmount))
        --edges.text;
    edges.note = std::min(edges.note, edges.text - (StatementColumn::text - StatementColumn::note));
    return edges;
}

void StatementPen::PrintAmount(Year year, const CNum2& amount)
{
    const bool isWholeZero = reportUnits && !amount.IsEmpty() && !amount.IsInvalid() && CNum0Rounded(amount).IsZero();
    PrintInColumn(year, isWholeZero ? zeroText : StatementAmountText(amount, reportUnits));
}

void StatementPen::PrintAmounts(const YearAmounts& amounts, const RowStyle& style)
{
    SelectBodyFont(MakeFontStyle(style.boldSum, false));
    for (const Year year : bothYears)
        PrintAmount(year, amounts[year]);
}

void StatementPen::PrintSumRules()
{
    if (out.IsRtf())
        return;
    // The rules must not be left behind at the foot of a page.
    out.EnsureLinesFit(2);
    if (twoColumns)
        out.DrawRuleLine(edges.text, edges.firstAmount);
    out.DrawRuleLine(twoColumns ? edges.firstAmount + secondRuleGap : singleRuleStart, StatementColumn::lastAmount);
    out.LineFeed(gapAtRule);
}

void StatementPen::PrintSumLine(const QString& text, const YearAmounts& amounts, const QString& noteNumbers, const RowFormat& format)
{
    SelectFont(format);
    PrintSumRules();
    PrintRowTextAndNotes(text, noteNumbers);
    PrintAmounts(amounts, format.own);
    if (!out.IsRtf())
        out.LineFeed(gapAtRule);
    out.LineFeed(format.look.lineHeight);
}
