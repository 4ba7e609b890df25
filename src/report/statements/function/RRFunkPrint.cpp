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

// The room of an amount: the distance between the two year columns, of which the width of this text stays free.
constexpr int amountRoom = StatementColumn::lastAmount - StatementColumn::firstAmount;
constexpr QStringView amountGap = u"00";
// How far the amounts may shrink to fit, as a share of the body font.
constexpr int smallestAmountPercent = 60;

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
    // The user's typography and zero text are read once for the printout, as they are when it begins.
    printFonts.reset();
    zeroText = WorkZeroText();
    Recalculate(IsForAnnualReport(flags) ? FunctionMode::Rounded : FunctionMode::Exact);
    PrintRows(flags);
    return true;
}

void CRRFunkData::PrintPageHeader(int flags, int page)
{
    const QString swedishTitle = flags & titledAsReport ? "Resultatrapport" : "Resultaträkning";
    ::PrintPageHeader(*this, books.closing, language == Language::Swedish ? swedishTitle : "Income Statement", page, language);
    PrintStatementColumnHeading(*this, statements, GetFonts(), flags, PeriodTexts::WithExtraTexts, {}, unitChoice);
}

void CRRFunkData::PrintRows(int flags)
{
    // As a report of its own it starts on a page of its own, also after a printout in one print job that left room on its last page.
    if (!IsForAnnualReport(flags)) {
        RestartPageNumbering();
        EnsureLinesFit(wholePage);
    }
    if (statements.notes)
        statements.notes->Renumber();
    amountPoints = FitAmountPoints(flags);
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
    const StatementFonts& fonts = GetFonts();
    AddTextCell(markup, fonts.bodyFace, fonts.bodyPoints, 0, textEnd, style);
    SetPosition(top);
    MoveDown(extraHeight);
}

QString CRRFunkData::AmountText(const CNum2& amount, int flags) const
{
    return amount == 0 ? zeroText.Held(books.closing) : PrintedAmountText(amount, flags);
}

// The columns keep the places of their headings, so kronor and öre in a large font could run into the column to their left: then
// every amount of the printout takes the largest smaller size at which the widest of them leaves a clear gap.
int CRRFunkData::FitAmountPoints(int flags)
{
    const int bodyPoints = GetFonts().bodyPoints;
    if (IsRtf())
        return bodyPoints;
    QStringList texts;
    const auto add = [&](const YearAmounts& amounts) {
        for (const Year year : bothYears)
            texts << amountGap.toString() + AmountText(amounts[year], flags);
    };
    for (const auto& row : Cells)
        if (HasSomethingToShow(*row) && !row->IsHeader() && !row->IsSpacer())
            add({row->GetAmount(Year::Current), row->GetAmount(Year::Previous)});
    if (HasUndistributed())
        add(undistributed.shown);
    const int smallest = std::max(1, bodyPoints * smallestAmountPercent / 100);
    int points = bodyPoints;
    for (; points > smallest; --points) {
        SetFont(GetFonts().bodyFace, points);
        const auto fits = [&](const QString& text) {
            return FitText(text, StatementColumn::lastAmount - amountRoom, StatementColumn::lastAmount) == text;
        };
        if (std::ranges::all_of(texts, fits))
            break;
    }
    SetRowFont(FontStyle::Regular);
    return points;
}

void CRRFunkData::PrintAmounts(const YearAmounts& amounts, int flags)
{
    // Smaller amounts stand on the line of the row's text.
    const PrintPosition top = GetPosition();
    MoveDown(PointsToTwips(GetFonts().bodyPoints - amountPoints) * 9 / 10);
    SetFont(GetFonts().bodyFace, amountPoints);
    for (const AmountColumn& column : AmountColumns(books.closing))
        PrintTextRight(column.end, AmountText(amounts[column.year], flags));
    SetPosition(top);
    SetRowFont(FontStyle::Regular);
}

const StatementFonts& CRRFunkData::GetFonts()
{
    if (!printFonts)
        printFonts = statements.fonts();
    return *printFonts;
}

void CRRFunkData::SetRowFont(FontStyles style)
{
    const StatementFonts& fonts = GetFonts();
    SetFont(fonts.bodyFace, fonts.bodyPoints, style);
}
