#include "report/statements/print/StatementPen.h"

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "closing/model/Books.h"
#include "report/statements/print/ColumnHeading.h"
#include "report/statements/print/StatementPrintFlags.h"

namespace {

// Where the rules above the amounts begin.
constexpr int singleRuleStart = 85;
constexpr int secondRuleStart = 83;
constexpr int gapAtRule = 15;
constexpr int smallestNotePoints = 7;

} // namespace

QString GetBalanceSideText(BalanceSide side, Language language)
{
    if (language == Language::English)
        return side == BalanceSide::Credit ? "Credit balance" : "Debit balance";
    return side == BalanceSide::Credit ? "Kreditsaldo" : "Debetsaldo";
}

StatementPen::StatementPen(CPrintDataRTF& out, const Statements& statements, int flags)
    : out(out), fonts(statements.fonts()), zeroText(GetPrintedZeroText()), reportUnits(flags & StatementPrint::ReportUnits),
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

void StatementPen::PrintRowText(const QString& text)
{
    const QStringList lines = SplitTextLines(text);
    out.EnsureLinesFit(static_cast<int>(lines.size()));
    for (const QString& line : lines) {
        const QString fitted = out.FitText(line, 0, twoColumns ? StatementColumn::text : StatementColumn::page);
        out.PrintTextAt(0, fitted, &line == &lines.last() ? NewLine::No : NewLine::Yes);
    }
}

void StatementPen::PrintNoteReference(const QString& numbers)
{
    if (numbers.isEmpty())
        return;
    out.SetFont(fonts.bodyFace, fonts.bodyPoints - (fonts.bodyPoints > smallestNotePoints ? 1 : 0), FontStyle::Italic);
    out.PrintTextRight(StatementColumn::note, numbers);
}

void StatementPen::PrintInColumn(Year year, const QString& text)
{
    if (HasColumn(year))
        out.PrintTextRight(twoColumns && year == Year::Current ? StatementColumn::firstAmount : StatementColumn::lastAmount, text);
}

QString StatementAmountText(const CNum2& amount, bool inReportUnits)
{
    if (!inReportUnits || amount.IsEmpty() || amount.IsInvalid())
        return amount.ToText(NumberMode::Grouped);
    return CNum0Rounded(amount).ToText(NumberMode::GroupedTrimmed);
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
        out.DrawRuleLine(StatementColumn::text, StatementColumn::firstAmount);
    out.DrawRuleLine(twoColumns ? secondRuleStart : singleRuleStart, StatementColumn::lastAmount);
    out.LineFeed(gapAtRule);
}

void StatementPen::PrintSumLine(const QString& text, const YearAmounts& amounts, const QString& noteNumbers, const RowFormat& format)
{
    SelectFont(format);
    PrintSumRules();
    PrintRowText(text);
    PrintNoteReference(noteNumbers);
    PrintAmounts(amounts, format.own);
    if (!out.IsRtf())
        out.LineFeed(gapAtRule);
    out.LineFeed(format.look.lineHeight);
}
