/*
 * Supplies the cell texts, amounts and template records of the statement's rows. Account balances
 * are added to a row's Balance, ComputeDisplay derives Display from them together with the
 * distributions, and RoundDisplay then makes Display whole. Accumulate is called on the rows from
 * top to bottom with one running total, which ordinary rows add to and sum rows copy, so the order
 * of the rows decides what a sum contains. Edits of texts, distributions and flags go straight to
 * the slot that the row points to.
 */
#include "report/statements/function/CellContent.h"

#include "Util/PUtil/files/SieFile.h"
#include "closing/model/ClosingSettings.h"
#include "report/statements/ReportUnit.h"

namespace {

Year YearOf(FunctionColumn column)
{
    // Relies on the order of the enum: the three columns of the previous year come last, from
    // BalancePrev on. A column for this year must be added before them.
    return column >= FunctionColumn::BalancePrev ? Year::Previous : Year::Current;
}

bool IsBalanceColumn(FunctionColumn column)
{
    return column == FunctionColumn::Balance || column == FunctionColumn::BalancePrev;
}

bool IsDistributionColumn(FunctionColumn column)
{
    return column == FunctionColumn::Distribution || column == FunctionColumn::DistributionPrev;
}

bool IsDistributedColumn(FunctionColumn column)
{
    return column == FunctionColumn::Distributed || column == FunctionColumn::DistributedPrev;
}

bool IsValidZero(const CNum& amount)
{
    // The state is tested too, so that an empty or invalid amount is not taken for a true zero and
    // blanked.
    return amount.GetState() == ValueState::Valid && amount.IsZero();
}

CNum2 InUnit(const CNum2& amount, const ReportUnit* unit)
{
    // Without a unit the amount stays exact.
    return unit ? unit->RoundNum2ToReportUnit(amount) : amount;
}

QString FlagText(bool flag)
{
    return flag ? "1" : "0";
}

} // namespace

QString CCellContent::GetRawText() const
{
    return slot ? slot->Text : QString();
}

QString CCellContent::GetText(FunctionColumn column, const ReportUnit*) const
{
    return column == FunctionColumn::Text ? GetRawText() : QString();
}

bool CCellContent::SetText(FunctionColumn column, const QString& text)
{
    // A row without a slot has nowhere to keep a text, so the edit is refused.
    if (column != FunctionColumn::Text || !slot)
        return false;
    slot->Text = text;
    return true;
}

void CCellContent::Write(CSieFile& file, PerYear<bool>) const
{
    // Header rows do not override this and are written with the same keyword.
    WriteOpening(file, u"TOMRAD");
}

// Some keywords end in a blank: the programs that read the file expect two.
void CCellContent::WriteOpening(CSieFile& file, QStringView keyword) const
{
    file.WriteRecord(keyword, {GetRawText()});
    file.WriteRecord(u"NIVÅ ", {"1"});
}

QString CCellContentSumma::GetText(FunctionColumn column, const ReportUnit* rounded) const
{
    // The unit is not needed here, because Sum was copied from totals that were already in the
    // form being shown.
    return IsDistributedColumn(column) ? GetAmountText(YearOf(column)) : CCellContent::GetText(column, rounded);
}

void CCellContentSumma::Write(CSieFile& file, PerYear<bool>) const
{
    WriteOpening(file, u"SUMMA");
}

void CCellContentRad::SetIntervals(const QString& text, int id)
{
    // The base keeps only the id. The text is kept for the template and its parsed form for
    // looking up accounts, so both must be set together.
    CCellContent::SetIntervals(text, id);
    Intervals = text;
    Accounts = ParseAccountIntervals(text);
}

QString CCellContentRad::GetText(FunctionColumn column, const ReportUnit* rounded) const
{
    if (!IsBalanceColumn(column))
        return CCellContent::GetText(column, rounded);
    if (!rounded)
        return FormatAmountText(Balance[YearOf(column)]);
    // The row goes blank only when both years are zero. With 0 this year and 500 last year, this
    // year's cell still shows its zero. The test reads the exact Balance, the text comes from
    // Display.
    return IsValidZero(Balance.current) && IsValidZero(Balance.previous) ? QString() : GetAmountText(YearOf(column));
}

bool CCellContentRad::SetText(FunctionColumn column, const QString& text)
{
    if (column == FunctionColumn::Text)
        return CCellContent::SetText(column, text);
    // A balance set here lives in the row alone, and ClearAmounts overwrites it.
    if (IsBalanceColumn(column))
        Balance[YearOf(column)].Parse(text);
    return true;
}

void CCellContentRad::AddAmounts(const YearAmounts& amounts, RowAmounts which)
{
    for (const Year year : bothYears)
        Amounts(which)[year] += amounts[year];
}

void CCellContentRad::ComputeDisplay(const ReportUnit* rounded)
{
    for (const Year year : bothYears)
        Display[year] = InUnit(Balance[year], rounded);
}

void CCellContentRad::RoundDisplay()
{
    // Rounding a whole amount again changes nothing, so a row can be rounded before it takes a
    // rounding difference and once more with all the others.
    for (const Year year : bothYears)
        Display[year].Round(0);
}

void CCellContentRad::Accumulate(YearAmounts& totals, RowAmounts which, AmountSigns)
{
    for (const Year year : bothYears)
        totals[year] += Amounts(which)[year];
}

void CCellContentRad::Write(CSieFile& file, PerYear<bool>) const
{
    WriteOpening(file, u"RUBRIK");
    // A row without accounts gets no interval record.
    if (!Intervals.isEmpty())
        file.WriteRecord(u"INTERVALL ", {Intervals});
}

CNum2& CCellContentInmatningRad::Distribution(Year year) const
{
    // The reference leads into the slot, so even a const row can change the stored distribution
    // through it. The constructor takes the slot by reference, so there is one to read.
    return year == Year::Current ? slot->Distribution : slot->DistributionPrev;
}

bool CCellContentInmatningRad::GetShowZero() const
{
    return slot->ShowZero;
}

// A report has turned the signs of the balances, but never those of the distributions.
QString CCellContentInmatningRad::GetDistributedText(Year year, const ReportUnit* rounded) const
{
    // Here costs are positive on both sides: a balance of 500 and a distribution of 200 give 700.
    if (!rounded)
        return FormatAmountText(Balance[year] + Distribution(year));
    // Here the same cost is a balance of -500, and subtracting the distribution of 200 gives -700.
    // Adding would give -300.
    const CNum2 amount = Balance[year] - Distribution(year);
    // Zero is tested before the conversion to the unit, so only an amount that is exactly zero is
    // left blank.
    return IsValidZero(amount) ? QString() : FormatAmountText(InUnit(amount, rounded));
}

QString CCellContentInmatningRad::GetText(FunctionColumn column, const ReportUnit* rounded) const
{
    if (IsDistributedColumn(column))
        return GetDistributedText(YearOf(column), rounded);
    if (!rounded && column == FunctionColumn::ShowZero)
        return FlagText(slot->ShowZero);
    if (!rounded && IsDistributionColumn(column))
        return FormatAmountText(Distribution(YearOf(column)));
    return CCellContentRad::GetText(column, rounded);
}

bool CCellContentInmatningRad::IsEditable(FunctionColumn column) const
{
    return column == FunctionColumn::Text || column == FunctionColumn::ShowZero || IsDistributionColumn(column);
}

bool CCellContentInmatningRad::SetText(FunctionColumn column, const QString& text)
{
    // Only "1" turns the flag on; other text turns it off.
    if (column == FunctionColumn::ShowZero)
        slot->ShowZero = text == FlagText(true);
    else if (IsDistributionColumn(column))
        Distribution(YearOf(column)).Parse(text);
    else
        return !IsDistributedColumn(column) && CCellContentRad::SetText(column, text);
    return true;
}

void CCellContentInmatningRad::ClearDistribution()
{
    // Last year's distribution stays, since the keys spread only this year's balances. Without
    // this reset, each recalculation would add the parts to those of the one before.
    slot->Distribution.SetEmpty();
}

void CCellContentInmatningRad::AddDistribution(const CNum2& amount)
{
    // Spread gives an empty part to a function without a share. Skipping it keeps an untouched
    // distribution empty, which ComputeDisplay tells from a zero.
    if (!amount.IsEmpty())
        slot->Distribution += amount;
}

void CCellContentInmatningRad::ComputeDisplay(const ReportUnit* rounded)
{
    for (const Year year : bothYears) {
        // Only an exact printout leaves the amount empty, and only if nothing was distributed: a
        // distribution of 0 still shows as a zero.
        const bool isBlank = !rounded && IsValidZero(Balance[year]) && Distribution(year).IsEmpty();
        Display[year] = isBlank ? CNum2::Empty() : InUnit(Balance[year] - Distribution(year), rounded);
    }
}

void CCellContentInmatningRad::Accumulate(YearAmounts& totals, RowAmounts which, AmountSigns signs)
{
    CCellContentRad::Accumulate(totals, which, signs);
    // Display already contains the distribution, so adding it there would count it twice. For
    // Balance it follows the signs: 500 and 200 add 700 in the ledger's signs, -500 and 200 add
    // -700 in the statement's.
    if (which == RowAmounts::Balance)
        for (const Year year : bothYears)
            totals[year] += signs == AmountSigns::Statement ? -Distribution(year) : Distribution(year);
}

void CCellContentInmatningRad::Write(CSieFile& file, PerYear<bool> takesRounding) const
{
    CCellContentRad::Write(file, takesRounding);
    // The decimal sign is fixed to a point here, unlike in the grid texts. In the keywords, 0 is
    // this year and -1 the previous one.
    file.WriteRecord(u"TILLÄGG 0", {slot->Distribution.ToText(NumberMode::Plain, u'.')});
    file.WriteRecord(u"TILLÄGG -1", {slot->DistributionPrev.ToText(NumberMode::Plain, u'.')});
    file.WriteRecord(u"VISA0SALDO", {FlagText(slot->ShowZero)});
    // Each year has its own record, written only if the row takes that year's rounding difference.
    if (takesRounding.current)
        file.WriteRecord(u"AVRUNDNINGDIFF 0");
    if (takesRounding.previous)
        file.WriteRecord(u"AVRUNDNINGDIFF -1");
    file.WriteRecord(u"ID", {QString::number(int(Type))});
}
