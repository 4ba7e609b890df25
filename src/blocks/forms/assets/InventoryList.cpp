/*
 * Values a stock list item by item and hands its totals to the block that links to it. In CBlk023
 * the list may run over several pages: a row's total comes from quantity and unit value, the lower
 * of total and fair value goes into its own column, and sums are carried from page to page, so the
 * last page holds those of the whole list. CBlk023Gml keeps a single page of 32 rows without the
 * lowest value. Both compare their totals before and after a recalculation and call
 * GetLinkedSourceBlock when they differ.
 */
#include "blocks/forms/assets/InventoryList.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"

namespace {

using Self = CBlk023;

// These numbers are the agreement with the asking block 024 or 024Gml, which names the figure it
// wants by them. They are not cell ids to be looked up here, even where they equal one.
constexpr CellId nameRequest = 1010, numberRequest = 1110;
constexpr int totalRequest = 1210, fairValueRequest = 1310, lowestRequest = 1350;
constexpr int missingValueCategory = 2, missingValueGroup = 8, missingValueAdvice = 61160;

// Quantity times unit value, held at four decimals; the total takes it rounded to öre.
CNum4 ItemProduct(const CNum& quantity, const CNum& unitValue)
{
    CNum4 product;
    quantity.Multiply(unitValue, product);
    return product;
}

bool Differs(const CNum& was, const CNum& now)
{
    // Compares the stored values, not the shown text. An invalid figure on either side counts as
    // no difference.
    return !was.IsInvalid() && !now.IsInvalid() && was.Millionths() != now.Millionths();
}

} // namespace

// A missing figure is not taken as 0, which would always win. Total 500 and fair value 450 give
// 450; an empty total and 450 also give 450. If neither is usable, the result is as unusable as
// the fair value.
void TakeLowest(CBlkNum& lowest, const CBlkNum& total, const CBlkNum& fair)
{
    const auto unusable = [](const CNum& number) { return number.IsEmpty() || number.IsInvalid(); };
    if (unusable(total))
        lowest = fair;
    else if (unusable(fair))
        lowest = total;
    else
        lowest = fair.Millionths() < total.Millionths() ? fair : total;
}

CBlk023::CBlk023(const BlockSetup& setup)
    : CarryOverList(
          setup,
          {.rows = rows,
           .columns = {cell::Text(Description), cell::Amount(Quantity).ClearedAtNewYear(), cell::Text(Unit, 20).ClearedAtNewYear(),
                       cell::Amount(UnitValue).ClearedAtNewYear(), cell::Amount(Total).ClearedAtNewYear(),
                       cell::Amount(FairValue).ClearedAtNewYear(), cell::Amount(Lowest).ReadOnly().ClearedAtNewYear()},
           .captionColumn = Description,
           .sumCaption = SumCaption,
           .sums = {{FairValue, cell::Amount(FairValueSum).ClearedAtNewYear()}, {Lowest, cell::Amount(LowestSum).ClearedAtNewYear()}},
           .total = TotalSum,
           // Not a row cell: a moved row recomputes no total, and every sum follows.
           .announced = {TotalSum}})
{
    DeclarePageCells({cell::Text(Basis).ClearedAtNewYear(), cell::Amount(TotalSum).ClearedAtNewYear()});
}

std::optional<CellId> CBlk023::FindItemWithoutAcquisitionValue() const
{
    // Looks for a row with a fair value but no total; a row with neither is simply unused. The
    // search starts at FirstOwnRow to leave out a row carried from the page before, and returns
    // the id on the page found, so that CheckClosing can point to the cell.
    for (const CBlkVariabler& page : GetPages())
        for (int row = FirstOwnRow(page); row < rows; ++row)
            if (!page.Num(FairValue + row).IsEmpty() && page.Num(Total + row).IsEmpty())
                return page.IdOf(Total + row);
    return std::nullopt;
}

// Every page is summed from the first, so that no total leaves out a page that was filled in meanwhile.
void CBlk023::Recalculate(CellId changed)
{
    // A new title changes no amount, but the linked block shows the name, so it is told and
    // nothing is summed.
    if (ToPageLocalId(changed) == HeaderCell::Title) {
        GetLinkedSourceBlock();
        return;
    }
    // The old totals must be read before the base recalculates, and lacksAcquisitionValue set
    // before it too, because RecalculatePageRows reads that flag.
    const std::vector<CNum> was = GetHandedTotals();
    lacksAcquisitionValue = FindItemWithoutAcquisitionValue().has_value();
    CarryOverList::Recalculate(changed);
    if (HandedTotalsDiffer(was, GetHandedTotals()))
        GetLinkedSourceBlock();
}

// What block 024 takes: the totals of the last page.
std::vector<CNum> CBlk023::GetHandedTotals() const
{
    const CBlkVariabler last = GetLastPage();
    return {last.Num(TotalSum), last.Num(FairValueSum), last.Num(LowestSum)};
}

void CBlk023::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    // Only these two columns compute a total, so a total typed by hand stays until one of them
    // changes in its row. A quantity of 1.25 at 3.33 gives 4.1625, stored as 4.16.
    if (changed.column != Quantity && changed.column != UnitValue)
        return;
    const CBlkNum& quantity = page.Num(Quantity + changed.row);
    const CBlkNum& unitValue = page.Num(UnitValue + changed.row);
    CBlkNum& total = page.Num(Total + changed.row);
    if (quantity.IsEmpty() || unitValue.IsEmpty())
        total.SetEmpty();
    else
        total.AssignRoundedToCents(ItemProduct(quantity, unitValue));
    // The row's total may just have been filled or emptied, so the flag set earlier in Recalculate
    // can be out of date.
    lacksAcquisitionValue = FindItemWithoutAcquisitionValue().has_value();
}

void CBlk023::RecalculatePageRows(const CBlkVariabler& page)
{
    for (int row = FirstOwnRow(page); row < rows; ++row)
        TakeLowest(page.Num(Lowest + row), page.Num(Total + row), page.Num(FairValue + row));
    // One item without an acquisition value, on whichever page, leaves this sum empty on every
    // page summed, instead of showing one that is too low. Otherwise the sum takes in the carried
    // first row: 1000 carried and 200 of the page's own give 1200.
    if (lacksAcquisitionValue)
        page.Num(TotalSum).SetEmpty();
    else
        page.Num(TotalSum) = page.SumRows(Total, rows);
}

void CBlk023::SetPreviousPage(const CBlkVariabler& page, const CBlkVariabler& previous)
{
    CarryOverList::SetPreviousPage(page, previous);
    // The first row of the Total column receives the previous page's sum, so that page must be
    // summed before this one.
    page.Num(Total) = previous.Num(TotalSum);
}

void CBlk023::GetLinkedText(BlockKind asker, int request, CBlkString& text) const
{
    if (asker == BlockKind::Blk024 && request == nameRequest)
        text = GetName();
    else if (asker == BlockKind::Blk024 && request == numberRequest)
        text = GetAppendixNumberText();
    else
        text = QString();
}

void CBlk023::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    // Another asker gets 0, while block 024 with an unknown request gets an empty amount.
    if (asker != BlockKind::Blk024) {
        amount = CNum2(0);
        return;
    }
    const CBlkVariabler last = GetLastPage();
    switch (request) {
    case totalRequest: amount = last.Num(TotalSum); break;
    case fairValueRequest: amount = last.Num(FairValueSum); break;
    case lowestRequest: amount = last.Num(LowestSum); break;
    default: amount = CNum2::Empty();
    }
}

void CBlk023::SetAppendixNumberText(const QString& text)
{
    CarryOverList::SetAppendixNumberText(text);
    // Only the number's text has changed and no amount, hence Keep, unlike the calls made after
    // changed totals.
    GetLinkedSourceBlock(TargetReadyMark::Keep);
}

void CBlk023::CheckClosing(CCheckList& findings)
{
    CarryOverList::CheckClosing(findings);
    // Reports the first such item only; the next one shows up once this has been given a value.
    const std::optional<CellId> missing = FindItemWithoutAcquisitionValue();
    if (!missing)
        return;
    findings.AddCheck(
        CBilageCheck(Severity::Error, missingValueCategory,
                     {QStringLiteral("\tAnskaffningsvärde saknas för delpost i varulager"), DescribeAppendix(*this), missingValueAdvice},
                     missingValueGroup, {GetRef(), *missing}));
}

// The descriptions stay for the next stock-take.
void CBlk023::ClearForNewYear()
{
    CarryOverList::ClearForNewYear();
    // Called after the clearing, so that the linked block meets the emptied totals.
    GetLinkedSourceBlock();
}

namespace older {
constexpr int rows = 32;
enum : CellId { Basis = 1000, Description = 1010, Quantity = 1110, Unit = 1210, UnitValue = 1310, Total = 1410, FairValue = 1510 };
enum : CellId { TotalSum = 1610, FairValueSum = 1620 };
} // namespace older

CBlk023Gml::CBlk023Gml(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace older;
    DeclareCells({cell::Text(Basis).ClearedAtNewYear(), cell::Text(Description).Rows(rows).ClearedAtNewYear(),
                  cell::Amount(Quantity).Rows(rows).ClearedAtNewYear(), cell::Text(Unit, 20).Rows(rows).ClearedAtNewYear(),
                  cell::Amount(UnitValue).Rows(rows).ClearedAtNewYear(), cell::Amount(Total).Rows(rows).ClearedAtNewYear(),
                  cell::Amount(FairValue).Rows(rows).ClearedAtNewYear(), cell::Amount(TotalSum).ReadOnly().ClearedAtNewYear(),
                  cell::Amount(FairValueSum).ReadOnly().ClearedAtNewYear()});
    // The range runs from 1010 to 1541, the last FairValue row, over six columns from Description
    // to FairValue.
    DeclareRowRange({Description, FairValue + rows - 1, 6, {TotalSum}});
}

// A total typed by hand changes no sum until another cell of the columns changes.
void CBlk023Gml::Recalculate(CellId changed)
{
    using namespace older;
    if (changed == HeaderCell::Title) {
        GetLinkedSourceBlock();
        return;
    }
    CheckAccountCells(changed);
    // Copies, not references: the cells are overwritten below and compared with these at the end.
    const CNum2 totalBefore = Num(TotalSum), fairBefore = Num(FairValueSum);
    const auto position = FindRowGroup(changed, {Quantity, UnitValue, TotalSum, FairValue}, rows);
    if (changed == TotalSum || changed == FairValueSum) {
        Num(TotalSum) = SumRows(Total, rows);
        Num(FairValueSum) = SumRows(FairValue, rows);
    } else if (position && (position->column == Quantity || position->column == UnitValue)) {
        Num(Total + position->row).AssignRoundedToCents(ItemProduct(Num(Quantity + position->row), Num(UnitValue + position->row)));
        Num(TotalSum) = SumRows(Total, rows);
    } else if (position && position->column == FairValue) {
        Num(FairValueSum) = SumRows(FairValue, rows);
    }
    if (Differs(totalBefore, Num(TotalSum)) || Differs(fairBefore, Num(FairValueSum)))
        GetLinkedSourceBlock();
}

// A moved row takes its total along, typed or computed; both sums follow.
void CBlk023Gml::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    // Passing TotalSum picks the branch that sums both columns without multiplying any row again,
    // so typed totals survive the move.
    Recalculate(older::TotalSum);
}

void CBlk023Gml::GetLinkedText(BlockKind asker, int request, CBlkString& text) const
{
    if (asker == BlockKind::Blk024Gml && request == nameRequest)
        text = GetName();
    else if (asker == BlockKind::Blk024Gml && request == numberRequest)
        text = GetAppendixNumberText();
    else
        text = QString();
}

void CBlk023Gml::GetLinkedNumberPair(BlockKind asker, int request, CNum& first, CNum& second) const
{
    if (asker != BlockKind::Blk024Gml) {
        first = CNum2(0);
        second = CNum2(0);
    } else if (request == totalRequest) {
        // One request answers with both sums at once, where CBlk023 is asked for each figure
        // separately.
        first = Num(older::TotalSum);
        second = Num(older::FairValueSum);
    } else {
        first = CNum2::Empty();
        second = CNum2::Empty();
    }
}

void CBlk023Gml::SetAppendixNumberText(const QString& text)
{
    CBlkData2::SetAppendixNumberText(text);
    GetLinkedSourceBlock(TargetReadyMark::Keep);
}

void CBlk023Gml::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    GetLinkedSourceBlock();
}
