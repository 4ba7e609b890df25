// The printout of the income statement by function.

#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "closing/model/Books.h"
#include "closing/model/PageHeader.h"
#include "report/statements/StatementGroups.h"
#include "report/statements/Statements.h"
#include "report/statements/function/RRFunkData.h"
#include "report/statements/print/ColumnHeading.h"
#include "report/statements/print/StatementPen.h"
#include "report/statements/print/StatementPrintFlags.h"

#include <QScopedValueRollback>

namespace {

constexpr int textEnd = 59;
constexpr int halfLine = 50;
constexpr qsizetype longestRtfLine = 50;

struct AmountColumn {
    Year year;
    int ruleStart;
    int end;
};

std::vector<AmountColumn> AmountColumns(const ClosingSettings& closing)
{
    if (closing.HasNoPreviousYear())
        return {{Year::Current, 86, StatementColumn::lastAmount}};
    return {{Year::Current, 68, StatementColumn::firstAmount}, {Year::Previous, 85, StatementColumn::lastAmount}};
}

// Trailing zero decimals are left out, and the decimal comma with them: 1 234,50 is 1 234,5 and 5 000,00 is 5 000.
QString PrintedAmountText(const CNum2& amount, int flags)
{
    return flags & StatementPrint::ReportUnits ? StatementAmountText(amount, true) : amount.ToText(NumberMode::GroupedTrimmed);
}

bool HasSomethingToShow(const CCellContent& row)
{
    const auto hasAmount = [&](Year year) { return !row.GetAmount(year).IsZero() || row.GetAmount(year).IsInvalid(); };
    return row.IsHeader() || row.IsSum() || row.IsSpacer() || row.GetShowZero() || std::ranges::any_of(bothYears, hasAmount);
}

FontStyles TextStyle(const CCellContent& row)
{
    if (row.IsHeader())
        return FontStyle::Bold | FontStyle::Italic;
    return row.IsSum() ? FontStyle::Bold : FontStyle::Regular;
}

QString UndistributedText(Language language)
{
    return language == Language::Swedish ? QStringLiteral("Kvar att fördela på funktioner")
                                         : QStringLiteral("Not yet distributed to functions");
}

bool IsForAnnualReport(int flags)
{
    return flags & StatementPrint::ReportUnits;
}

} // namespace

bool CRRFunkData::Print(int flags)
{
    const QScopedValueRollback forStatement(signs, AmountSigns::Statement);
    Recalculate(IsForAnnualReport(flags) ? FunctionMode::Rounded : FunctionMode::Exact);
    PrintRows(flags);
    return true;
}

void CRRFunkData::PrintPageHeader(int flags, int page)
{
    const QString swedishTitle = flags & titledAsReport ? "Resultatrapport" : "Resultaträkning";
    ::PrintPageHeader(*this, books.closing, language == Language::Swedish ? swedishTitle : "Income Statement", page, language);
    PrintStatementColumnHeading(*this, statements, flags, PeriodTexts::WithExtraTexts, {}, unitChoice);
}

void CRRFunkData::PrintRows(int flags)
{
    if (!IsForAnnualReport(flags))
        RestartPageNumbering();
    if (statements.notes)
        statements.notes->Renumber();
    SetRowFont(FontStyle::Regular);
    for (const auto& row : Cells) {
        if (row->Type == undistributedBefore && HasUndistributed())
            PrintUndistributed(flags);
        if (HasSomethingToShow(*row))
            PrintRow(*row, flags);
    }
    if (!IsForAnnualReport(flags))
        NewPage();
}

void CRRFunkData::PrintRow(const CCellContent& row, int flags)
{
    if (row.IsSum())
        PrintSumRules();
    PrintRowText(SplitBilingualText(row.GetRawText()).In(language), TextStyle(row));
    if (const QString notes = IsForAnnualReport(flags) ? GetNoteText(statements, row.Id) : QString(); !notes.isEmpty()) {
        SetRowFont(FontStyle::Italic);
        PrintTextRight(StatementColumn::note, notes);
    }
    SetRowFont(FontStyle::Regular);
    if (!row.IsHeader() && !row.IsSpacer())
        PrintAmounts({row.GetAmount(Year::Current), row.GetAmount(Year::Previous)}, flags);
    LineFeed();
}

// So that the sums below add up to the year's result while costs are still waiting for their functions.
void CRRFunkData::PrintUndistributed(int flags)
{
    PrintRowText(UndistributedText(language), FontStyle::Regular);
    PrintAmounts(undistributed.shown, flags);
    LineFeed();
}

void CRRFunkData::PrintSumRules()
{
    for (const AmountColumn& column : AmountColumns(books.closing))
        DrawRuleLine(column.ruleStart, column.end);
    LineFeed(halfLine);
}

// Leaves the cursor on the text's last line, where the amounts go.
void CRRFunkData::PrintRowText(const QString& text, FontStyles style)
{
    SetRowFont(style);
    if (IsRtf()) {
        const bool isTooLong = text.size() > longestRtfLine && !text.contains(u'\r');
        const qsizetype blank = isTooLong ? text.lastIndexOf(u' ', longestRtfLine) : -1;
        if (blank >= 0)
            PrintTextAt(0, text.left(blank), NewLine::Yes);
        return PrintTextAt(0, text.mid(blank + 1));
    }
    CLinePrint* layout = GetLinePrint();
    const QString markup = EscapeMarkup(text);
    const auto heightOf = [&](const QString& measured) { return layout->MeasureTextHeight(measured, layout->GetFont(), 0, textEnd, 0); };
    const int extraHeight = layout ? heightOf(markup) - heightOf("x") : 0;
    if (extraHeight <= 0)
        return PrintTextAt(0, text);

    EnsureLinesFit(heightOf(markup) / heightOf("x") + 1);
    const PrintPosition top = GetPosition();
    const StatementFonts fonts = statements.fonts();
    AddTextCell(markup, fonts.bodyFace, fonts.bodyPoints, 0, textEnd, style);
    SetPosition(top);
    MoveDown(extraHeight);
}

void CRRFunkData::PrintAmounts(const YearAmounts& amounts, int flags)
{
    for (const AmountColumn& column : AmountColumns(books.closing)) {
        const CNum2& amount = amounts[column.year];
        PrintTextRight(column.end, amount == 0 ? GetZeroAmountText(books.closing) : PrintedAmountText(amount, flags));
    }
}

void CRRFunkData::SetRowFont(FontStyles style)
{
    const StatementFonts fonts = statements.fonts();
    SetFont(fonts.bodyFace, fonts.bodyPoints, style);
}
