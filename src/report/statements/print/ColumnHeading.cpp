/*
 * Prints the heading above a statement: the title, the amount unit, and the dates or periods over
 * the amount columns, closed by a rule. The period texts are built from the closing's fiscal years
 * as strings with embedded line breaks, and PrintTwoTextColumns sets them side by side. That
 * function, SplitTextLines and PrintTextLines know nothing of closings and take other texts of
 * several lines as well.
 */
#include "report/statements/print/ColumnHeading.h"

#include "Util/PUtil/print/rtf/PrintDataRTF.h"
#include "closing/model/Books.h"
#include "report/statements/Statements.h"
#include "report/statements/print/RowFormat.h"
#include "report/statements/print/StatementPrintFlags.h"

namespace {

constexpr int gapBelowRule = 10;

QString DateText(const CPDate& date)
{
    return date.HasDate() ? date.ToStringFullYear() : QString();
}

struct Period {
    QString start;
    QString end; // with the extra text

    // periodEnd takes precedence over end when it has a date. The extra text goes on a line below
    // the date, or stands alone without a leading line break when there is no date.
    Period(const FiscalYear& year, const QString& extraText)
        : start(DateText(year.start)), end(DateText(year.periodEnd.HasDate() ? year.periodEnd : year.end))
    {
        if (!extraText.isEmpty())
            end += (end.isEmpty() ? "" : "\r\n") + extraText;
    }

    QString YearText() const { return start.left(4); }
    // An extra text is part of end and makes this false: 2023-01-01 to 2023-12-31 is a calendar
    // year, but not with a line added below. Shortening to the year therefore cannot drop an extra
    // text.
    bool IsCalendarYear() const { return start.endsWith(u"-01-01") && end == YearText() + "-12-31"; }
    // Without a start date the text still begins with a line break, which keeps the end date on
    // the second line, level with the one in the other column.
    QString InFull() const { return start.isEmpty() ? "\r\n" + end : start + "-\r\n" + end; }
};

void PrintPeriods(CPrintData& out, const ClosingSettings& closing, PeriodTexts texts, bool singleColumn, int firstAmount)
{
    const bool extras = texts == PeriodTexts::WithExtraTexts;
    const Period current(closing.ThisYear(), extras ? QString(closing.rrHeadingSuffix) : QString());
    const Period previous(closing.PreviousYear(), extras ? QString(closing.rrHeadingSuffixPrev) : QString());
    // Decided once for both columns, so that a bare year does not stand beside full dates. The
    // previous year has no say when it is not printed.
    const bool yearOnly =
        extras && UserSettings::UsesShortPeriodHeadings() && current.IsCalendarYear() && (singleColumn || previous.IsCalendarYear());
    const auto textOf = [=](const Period& period) {
        if (texts == PeriodTexts::BalanceDates)
            return period.end;
        return yearOnly ? period.YearText() : period.InFull();
    };
    if (singleColumn)
        PrintTwoTextColumns(out, {}, textOf(current), firstAmount, StatementColumn::lastAmount);
    else
        PrintTwoTextColumns(out, textOf(current), textOf(previous), firstAmount, StatementColumn::lastAmount);
}

QString UnitCaption(const ClosingSettings& closing, int flags, UnitChoice choice)
{
    const Language language = LanguageOf(flags);
    if (flags & StatementPrint::ReportUnits)
        return ReportUnit(closing, choice).GetAmountUnitText(language);
    return AmountUnitText(AmountUnit::Kr, closing.amountUnit, language);
}

} // namespace

void PrintStatementColumnHeading(CPrintDataRTF& out, const Statements& statements, const StatementFonts& fonts, int flags,
                                 PeriodTexts texts, const QString& title, UnitChoice unit, const ColumnEdges& edges)
{
    const ClosingSettings& closing = statements.books.closing;
    const bool english = flags & StatementPrint::English;

    out.SetFont(fonts.titleFace, fonts.titlePoints, MakeFontStyle(fonts.titleBold, fonts.titleItalic));
    out.PrintTextAt(0, title, NewLine::Yes);
    if (!IsDigitalK3(closing)) {
        out.DrawRuleLine(0, StatementColumn::page);
        out.LineFeed(gapBelowRule);
    }

    // No line feed follows until PrintTwoTextColumns has set its first texts, so the unit, the
    // note caption and the first period line share one line.
    out.SetFont(fonts.bodyFace, fonts.bodyPoints, MakeFontStyle(false, fonts.italicColumnHeading));
    out.PrintTextAt(0, (english ? "Amounts in " : "Belopp i ") + UnitCaption(closing, flags, unit));
    if (flags & StatementPrint::ReportUnits)
        out.PrintTextRight(edges.note, english ? "Note" : "Not");
    PrintPeriods(out, closing, texts, (flags & StatementPrint::SingleColumn) || closing.HasNoPreviousYear(), edges.firstAmount);
    out.DrawRuleLine(0, StatementColumn::page);
}

QStringList SplitTextLines(const QString& text)
{
    // CR LF becomes CR first, or an LF would be left at the start of the next line. The empty text
    // is tested apart because split would answer with one empty line.
    return text.isEmpty() ? QStringList() : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\r")).split(u'\r');
}

int PrintTextLines(CPrintData& out, int x, const QString& text, HorizontalAlign align, int rightEdge)
{
    const QStringList lines = SplitTextLines(text);
    // The last line is known by its address, not its text, so an equal line higher up is not taken
    // for it.
    for (const QString& line : lines) {
        // In an RTF document the caller ends the last line, which may get more cells.
        const bool leaveOpen = &line == &lines.last() && !out.GetLinePrint();
        if (align == HorizontalAlign::Left)
            out.PrintTextAt(x, line, NewLine::Yes);
        else if (align == HorizontalAlign::Right)
            out.PrintTextRight(x, line, leaveOpen ? NewLine::No : NewLine::Yes);
        else
            out.PrintTextCentered(x, rightEdge, line, NewLine::Yes);
    }
    return static_cast<int>(lines.size());
}

// Line by line, which works in an RTF document too, where the cursor cannot go back.
void PrintTwoTextColumns(CPrintData& out, const QString& left, const QString& right, int xLeft, int xRight)
{
    const QStringList leftLines = SplitTextLines(left);
    const QStringList rightLines = SplitTextLines(right);
    for (qsizetype line = 0; line < std::max(leftLines.size(), rightLines.size()); ++line) {
        if (line < leftLines.size())
            out.PrintTextRight(xLeft, leftLines[line]);
        if (line < rightLines.size())
            out.PrintTextRight(xRight, rightLines[line]);
        out.LineFeed();
    }
}
