#include "blocks/forms/tax/TransitionReserve.h"

#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

constexpr int assessments = 7; // 1995 to 2001
constexpr int cellStep = 10;
constexpr CellId firstCell = 1010, lastCell = 1380;
constexpr CellId summaryReversed = 1240, summaryRemaining = 1320, totalReversed = 1310;
constexpr int largestAmount = 999'999'999;
constexpr qint64 wholeTaxableAt1995 = 4'000;
// What may still remain of the base after each assessment from 1996, in thirtieths.
constexpr int remainingThirtieths[assessments] = {0, 20, 16, 12, 8, 4, 0};
// The reversal of an assessment counts as made from the closing year before it.
constexpr int firstYearCounted[assessments] = {0, 0, 0, 0, 1998, 1999, 2000};
// Element group of the row that is left out of the printout, and that of the page footer's date.
constexpr char returnRowTag = 101, footerDate = 127;
constexpr char endOfRun = char(0xFF);

CNum0 InvalidWhole()
{
    CNum0 invalid;
    invalid.SetInvalidNoNotify();
    return invalid;
}

CNum0 Max0(const CNum0& value)
{
    return !value.IsInvalid() && value.Millionths() < 0 ? CNum0(0) : value;
}

// In floating point from the whole kronor, cut toward zero.
CNum0 Fraction(const CNum0& amount, double numerator, double denominator)
{
    if (amount.IsInvalid())
        return InvalidWhole();
    CNum0 part;
    part.SetTruncatedToWhole(double(amount.Millionths() / 1'000'000) * numerator / denominator);
    return part;
}

// The amount and a tenth of the base, cut toward zero as a whole.
CNum0 WithTenthOf(const CNum0& amount, const CNum0& base)
{
    if (amount.IsInvalid() || base.IsInvalid())
        return InvalidWhole();
    CNum0 sum;
    sum.SetTruncatedToWhole(double(amount.Millionths() / 1'000'000) + double(base.Millionths() / 1'000'000) * 0.1);
    return sum;
}

bool IsOneOf(CellId id, std::initializer_list<CellId> ids)
{
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

C036::C036(const BlockSetup& setup) : CBlkData2(setup)
{
    for (CellId id = firstCell; id <= lastCell; id += cellStep)
        DeclareCells({cell::Whole(id).Limit(largestAmount)});
}

// The return row is left out of the printout; the print centre's choice leaves out the footer's date too.
QByteArray C036::GetHeaderElementFlags(Medium medium) const
{
    if (medium == Medium::Printer && GetContext().hideFooterDate) {
        constexpr char oneRun[] = {returnRowTag, footerDate, endOfRun};
        return QByteArray(oneRun, sizeof oneRun);
    }
    constexpr char runPerTemplate[] = {endOfRun, returnRowTag, endOfRun, endOfRun};
    return QByteArray(runPerTemplate, sizeof runPerTemplate);
}

void C036::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    Recalculate(wholeBlock);
}

// A change of the reserves resets every reversal to its minimum; a change of one reversal resets those of the later years only.
void C036::Recalculate(CellId changed)
{
    if (changed == HeaderCell::Account || changed == wholeBlock)
        CheckAccountCell(HeaderCell::Account);
    const CNum0 reserve93 = Num(Reserve93), reserve94 = Num(Reserve94), deficit93 = Num(Deficit93);
    Num(Base) = reserve94;
    const CNum0 allowed = reserve93 - deficit93;
    const bool wholeSecondReserve = reserve94 <= allowed;
    const CNum0 base = Max0(wholeSecondReserve ? reserve94 : allowed);
    Num(TaxFree) = Fraction(base, 1, 10);
    Num(Taxable) = reserve94 - CNum0(Num(TaxFree));
    const bool reservesChanged = IsOneOf(changed, {Reserve93, Reserve94, Deficit93});
    if (reservesChanged)
        Num(TaxFreeReversed) = Num(TaxFree);

    const CBlkNum& taxable = Num(Taxable);
    CBlkNum& first = Num(Minimums);
    first = wholeSecondReserve ? Fraction(base, 1, 10) : WithTenthOf(reserve94 - base, base);
    if (taxable.GetState() == ValueState::Valid && taxable.Millionths() <= wholeTaxableAt1995 * 1'000'000)
        first = taxable;
    bool resetFromHere = reservesChanged || changed == TaxFreeReversed;
    if (resetFromHere)
        Num(Reversals) = first;

    CNum0 reversed = Num(Reversals);
    for (int assessment = 1; assessment < assessments; ++assessment) {
        resetFromHere = resetFromHere || changed == Reversals + (assessment - 1) * cellStep;
        const CNum0 remaining = CNum0(taxable) - reversed;
        CNum0 minimum;
        if (remainingThirtieths[assessment] == 0) {
            minimum = Max0(remaining);
        } else {
            const CNum0 kept = Fraction(base, remainingThirtieths[assessment], 30);
            minimum = remaining.IsInvalid() || kept.IsInvalid() || !(remaining > kept) ? CNum0(0) : Max0(remaining - kept);
        }
        Num(Minimums + assessment * cellStep) = minimum;
        if (resetFromHere)
            Num(Reversals + assessment * cellStep) = minimum;
        reversed = reversed + CNum0(Num(Reversals + assessment * cellStep));
    }
    SumUp();
}

// A reversal counts from the closing year before its assessment; until then its row is empty and what remains stays as it was.
void C036::SumUp()
{
    const CDDate& closingDate = GetBooks().closing.ThisYear().periodEnd;
    const int closingYear = closingDate.HasDate() ? closingDate.GetYear() : 0;
    Num(Summary) = Num(TaxFreeReversed);
    CNum0 reversed = 0;
    CNum0 total = CNum0(Num(Summary));
    for (int assessment = 0; assessment < assessments; ++assessment) {
        CBlkNum& made = Num(summaryReversed + assessment * cellStep);
        if (firstYearCounted[assessment] != 0 && closingYear < firstYearCounted[assessment]) {
            made.SetEmpty();
            continue;
        }
        made = Num(Reversals + assessment * cellStep);
        reversed = reversed + CNum0(made);
        total = total + CNum0(made);
        Num(summaryRemaining + assessment * cellStep) = Max0(CNum0(Num(Taxable)) - reversed);
    }
    Num(totalReversed) = total;
    Num(Remaining) = Max0(CNum0(Num(Base)) - total);
}

void C036::CheckClosing(CCheckList& findings)
{
    if (CheckAppendixAccountNumber(findings, *this, GetAccount(), HeaderCell::Account))
        CheckAppendixAgainstLedger(findings, *this);
}
