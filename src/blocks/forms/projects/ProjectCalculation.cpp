/*
 * Calculates what a project costs and hands the result to the appendices that ask for it. An
 * edited quantity, price or amount flows from its line to the table's sum, from there into the
 * base of an overhead, and on to the indirect and total cost. Invoiced amounts have a sum of their
 * own outside that chain. The steps in Recalculate must keep their order, since the later ones
 * read cells that the earlier ones have just written. Other blocks fetch text and figures through
 * the GetLinked methods.
 */
#include "blocks/forms/projects/ProjectCalculation.h"

#include "blocks/engine/checks/AppendixChecks.h"

#include <algorithm>

namespace {

constexpr int materialRows = 8, workRows = 7, advanceRows = 5;
constexpr int largeAmount = 999'999'999;
constexpr double percent = 0.01;

// Rows take consecutive ids from the column's first, so materials run from 1040 to 1047. The
// columns of a table lie 10 apart, and a table of more than ten rows would run into the next
// column.
enum : CellId {
    ProjectNumber = 1000,
    Description = 1010,
    SalesPrice = 1020,
    CalculatedPrice = 1030,
    Materials = 1040,
    Quantities = 1050,
    UnitPrices = 1060,
    MaterialAmounts = 1070,
    MaterialSum = 1080,
    Work = 1090,
    Hours = 1100,
    HourPrices = 1110,
    WorkAmounts = 1120,
    HourSum = 1130,
    HourPriceEntered = 1140,
    WorkSum = 1150,
    DirectCosts = 1155,
    MaterialBase = 1160,
    MaterialMarkup = 1170,
    MaterialOverhead = 1180,
    WorkBase = 1190,
    WorkMarkup = 1200,
    WorkOverhead = 1210,
    OverheadHours = 1220,
    OverheadPerHour = 1230,
    HourlyOverhead = 1240,
    IndirectCosts = 1250,
    TotalCost = 1255,
    Advances = 1260,
    OfferAmounts = 1270,
    InvoiceDates = 1280,
    InvoicedAmounts = 1290,
    InvoicedSum = 1300,
};

// The cells of the appendices above that ask for the project's text and cost.
struct Request {
    BlockKind asker;
    int cell;
};
constexpr Request textRequests[] = {
    {BlockKind::Blk017, 1100}, {BlockKind::Blk018, 1150}, {BlockKind::Blk038, 1020}, {BlockKind::Blk024, 1010}};
constexpr Request costRequests[] = {{BlockKind::Blk017, 1500}, {BlockKind::Blk018, 1350}, {BlockKind::Blk024, 1210}};
constexpr Request numberTextRequest{BlockKind::Blk024, 1110};
constexpr int directCostsRequest = 1120, indirectCostsRequest = 1320;

// Both the asking kind and the cell must match: among the text requests, 1100 is answered for
// Blk017 but not for Blk018.
bool IsAsked(std::span<const Request> requests, BlockKind asker, int cell)
{
    return std::ranges::any_of(requests, [&](const Request& r) { return r.asker == asker && r.cell == cell; });
}

// A value that is not valid gives 0 in its state.
void SetRoundedToCents(CBlkNum& target, const CNum& value)
{
    if (value.IsEmpty() || value.IsInvalid()) {
        CNum2 zero = 0;
        zero.SetState(value.GetState());
        target = zero;
    } else {
        // Rounding comes last, on the finished product: 3.33 times 1.55 is 5.1615 and is stored as
        // 5.16.
        target = CNum2Rounded(value);
    }
}

// Reads an empty or invalid number as 0, so that a percentage overhead with a missing factor
// becomes 0.
double Held(const CNum& number)
{
    return number.IsEmpty() || number.IsInvalid() ? 0.0 : number.ToDouble();
}

// A sum left empty stands as 0.
bool Stale(const CNum& sum, const CNum& rows)
{
    // Comparing millionths as whole numbers makes the test exact. An empty sum matches rows that
    // add up to 0, while a difference in validity alone is enough to make the sum stale.
    const auto held = [](const CNum& number) { return number.IsEmpty() ? 0 : number.Millionths(); };
    return sum.IsInvalid() != rows.IsInvalid() || held(sum) != held(rows);
}

} // namespace

CBlk009::CBlk009(const BlockSetup& setup) : CBlkData2(setup)
{
    const auto amount = [](CellId id) { return cell::Amount(id).ClearedAtNewYear(); };
    const auto large = [](CellId id) { return cell::Amount(id).Limit(largeAmount).ClearedAtNewYear(); };
    const auto kronor = [](CellId id) { return cell::Whole(id).Limit(largeAmount).ClearedAtNewYear(); };
    const auto column = [](CellSpec spec, int rows) { return spec.Rows(rows).ClearedAtNewYear(); };
    DeclareCells({cell::Text(ProjectNumber, 20).ClearedAtNewYear(), cell::Text(Description).ClearedAtNewYear(), kronor(SalesPrice),
                  kronor(CalculatedPrice)});
    DeclareCells({column(cell::Text(Materials), materialRows), column(cell::Amount(Quantities), materialRows),
                  column(cell::Amount(UnitPrices), materialRows), column(cell::Amount(MaterialAmounts), materialRows),
                  amount(MaterialSum).ReadOnly()});
    DeclareCells({column(cell::Text(Work), workRows), column(cell::Amount(Hours), workRows), column(cell::Amount(HourPrices), workRows),
                  column(cell::Amount(WorkAmounts), workRows), amount(HourSum).ReadOnly(), cell::Amount(HourPriceEntered),
                  amount(WorkSum).ReadOnly(), amount(DirectCosts).ReadOnly()});
    DeclareCells({large(MaterialBase), amount(MaterialMarkup), large(MaterialOverhead).ReadOnly(), large(WorkBase), amount(WorkMarkup),
                  large(WorkOverhead).ReadOnly(), large(OverheadHours), amount(OverheadPerHour), large(HourlyOverhead).ReadOnly(),
                  amount(IndirectCosts).ReadOnly(), amount(TotalCost).ReadOnly()});
    DeclareCells({column(cell::Text(Advances), advanceRows), column(cell::Amount(OfferAmounts), advanceRows),
                  column(cell::Date(InvoiceDates), advanceRows), column(cell::Amount(InvoicedAmounts), advanceRows),
                  amount(InvoicedSum).ReadOnly()});
    DeclareRowRange({Materials, MaterialAmounts + materialRows - 1, 4, {UnitPrices}});
    DeclareRowRange({Work, WorkAmounts + workRows - 1, 4, {HourPrices}});
    DeclareRowRange({Advances, InvoicedAmounts + advanceRows - 1, 4, {InvoicedAmounts}});
}

// A full recalculation refreshes the three overheads only, and tells nobody.
void CBlk009::Recalculate(CellId changed)
{
    // In a full recalculation the header account is checked only if one is filled in; otherwise
    // only when that cell itself was edited, which includes emptying it.
    if (changed == wholeBlock ? GetAccount() != 0 : changed == HeaderCell::Account)
        CheckAccountCell(HeaderCell::Account);
    // These texts enter no figure, so the block above is told and the calculation is skipped.
    if (changed == ProjectNumber || changed == Description) {
        NotifyLinkedBlock();
        return;
    }
    if (const auto material = FindRowGroup(changed, {Quantities, UnitPrices, MaterialAmounts}, materialRows)) {
        const int row = material->row;
        // An amount typed directly is kept, and holds until the quantity or unit price of its row
        // is edited. With 3 at 12.50 the row gives 37.50.
        if (changed != MaterialAmounts + row)
            SetRoundedToCents(Num(MaterialAmounts + row), Num(Quantities + row) * CNum4(Num(UnitPrices + row)));
        Num(MaterialSum) = SumRows(MaterialAmounts, materialRows);
        // The new sum replaces any base typed by hand. A base typed afterwards changes the
        // overhead only, because the direct costs are taken from MaterialSum.
        Num(MaterialBase) = Num(MaterialSum);
        Num(DirectCosts) = Num(MaterialSum) + Num(WorkSum);
    } else if (const auto work = FindRowGroup(changed, {Hours, HourPrices, WorkAmounts}, workRows)) {
        const int row = work->row;
        if (changed != WorkAmounts + row)
            SetRoundedToCents(Num(WorkAmounts + row), Num(Hours + row) * CNum4(Num(HourPrices + row)));
        // Hours and amounts are both summed whichever column was edited; OnRowInsertedOrDeleted
        // relies on this when it passes an amount cell although only the hours may be out of step.
        Num(HourSum) = SumRows(Hours, workRows);
        Num(WorkSum) = SumRows(WorkAmounts, workRows);
        Num(OverheadHours) = Num(HourSum);
        Num(WorkBase) = Num(WorkSum);
        Num(DirectCosts) = Num(MaterialSum) + Num(WorkSum);
    } else if (FindRowGroup(changed, {InvoicedAmounts}, advanceRows)) {
        Num(InvoicedSum) = SumRows(InvoicedAmounts, advanceRows);
        // The call is made for its effect on the ready mark, and its result is not used. Invoiced
        // amounts are no part of the cost, so the overheads and totals are left alone.
        GetLinkedSourceBlock(TargetReadyMark::Change);
        return;
    }
    ComputeIndirectCosts(changed);
    if (changed == wholeBlock)
        return;
    // With materials of 10 000 at 15 percent, work of 20 000 at 10 percent and 40 hours at 50, the
    // overheads are 1 500, 2 000 and 2 000. The indirect costs are then 5 500 and the total cost
    // 35 500.
    CNum2 indirect = Num(MaterialOverhead) + Num(WorkOverhead) + Num(HourlyOverhead);
    SetRoundedToCents(Num(IndirectCosts), indirect);
    Num(TotalCost) = Num(DirectCosts) + Num(IndirectCosts);
    GetLinkedSourceBlock(TargetReadyMark::Change);
}

// Each line when one of its factors changed, or when both are filled in.
void CBlk009::ComputeIndirectCosts(CellId changed)
{
    // An edited cell counts even when it was emptied, so clearing a markup brings its overhead
    // down to 0. When neither factor was the edited cell and one of them is empty, the overhead
    // keeps the value it holds, which may come from an older file or calculation.
    const auto applies = [&](CellId base, CellId factor) {
        return changed == base || changed == factor || (!Num(base).IsEmpty() && !Num(factor).IsEmpty());
    };
    if (applies(MaterialBase, MaterialMarkup))
        Num(MaterialOverhead).SetFromDouble(Held(Num(MaterialBase)) * Held(Num(MaterialMarkup)) * percent);
    if (applies(WorkBase, WorkMarkup))
        Num(WorkOverhead).SetFromDouble(Held(Num(WorkBase)) * Held(Num(WorkMarkup)) * percent);
    if (applies(OverheadHours, OverheadPerHour))
        SetRoundedToCents(Num(HourlyOverhead), Num(OverheadPerHour) * CNum4(Num(OverheadHours)));
}

void CBlk009::GetLinkedText(BlockKind asker, int request, CBlkString& text) const
{
    // Number and description are joined by a space: "P12" and "Garage" give "P12 Garage".
    if (IsAsked(textRequests, asker, request))
        text = Text(ProjectNumber).GetText() + u' ' + Text(Description).GetText();
    else if (asker == numberTextRequest.asker && request == numberTextRequest.cell)
        text = GetAppendixNumberText();
    else
        text.Clear();
}

void CBlk009::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    // The cost is added up from the same three parts that make up TotalCost. A request outside the
    // table leaves the amount as the caller passed it, unlike the text and pair requests, which
    // always write their results.
    if (IsAsked(costRequests, asker, request))
        amount = Num(MaterialSum) + Num(IndirectCosts) + Num(WorkSum);
}

void CBlk009::GetLinkedNumberPair(BlockKind asker, int request, CNum& first, CNum& second) const
{
    // Another kind of block gets two zeros, whereas Blk038 gets two empty numbers for a cell that
    // is not known here. Its two known cells give materials with work, and indirect costs with the
    // invoiced sum.
    if (asker != BlockKind::Blk038) {
        first = 0;
        second = 0;
    } else if (request == directCostsRequest) {
        first = Num(MaterialSum);
        second = Num(WorkSum);
    } else if (request == indirectCostsRequest) {
        first = Num(IndirectCosts);
        second = Num(InvoicedSum);
    } else {
        first.SetEmpty();
        second.SetEmpty();
    }
}

// The appendix above shows this one's number.
void CBlk009::SetAppendixNumberText(const QString& text)
{
    // The base takes the new number before the block above is told, because that block may ask for
    // it through GetLinkedText in response.
    CBlkData2::SetAppendixNumberText(text);
    NotifyLinkedBlock();
}

void CBlk009::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
}

// A moved line takes its amount along, typed or computed; each table whose sum no longer matches its lines is summed anew, as when
// one of its amounts is typed.
void CBlk009::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    // The test protects typed bases: summing a table again overwrites its base, which must not
    // happen when a row change left the sum as it was. The first amount cell is passed because an
    // amount edit recomputes no line.
    if (Stale(Num(MaterialSum), SumRows(MaterialAmounts, materialRows)))
        Recalculate(MaterialAmounts);
    if (Stale(Num(HourSum), SumRows(Hours, workRows)) || Stale(Num(WorkSum), SumRows(WorkAmounts, workRows)))
        Recalculate(WorkAmounts);
    if (Stale(Num(InvoicedSum), SumRows(InvoicedAmounts, advanceRows)))
        Recalculate(InvoicedAmounts);
}

// The project is emptied completely, and the appendix above loses its ready mark.
void CBlk009::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    GetLinkedSourceBlock(TargetReadyMark::Change);
}
