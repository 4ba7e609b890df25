/*
 * Keeps two lists of a group's fixed assets on top of AssetList: one sums the purchases, the other
 * sums the disposals and splits them into sold and scrapped. BeforeSums saves the old figures, the
 * base sums the pages, and AfterSums compares the two and refreshes the linked block when valid
 * figures differ. That block then fetches what it needs by request number through GetLinkedNumber
 * or GetLinkedNumberPair. The new-year methods refresh it without any comparison.
 */
#include "blocks/forms/assets/AssetLists.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/arithmetic/Periods.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

namespace {

constexpr CellId sumCaption = 15000;

namespace purchases {
constexpr int rows = 35;
// Each column value is the cell of row 0, and row n is found by adding n: with 35 rows, Value runs
// from 1500 to 1534. The row count must stay below the distance to the next column, here 100.
// Total is a single cell.
enum : CellId { Acquired = 1000, Description = 1100, Voucher = 1200, Quantity = 1300, Disposed = 1400, Value = 1500, Total = 1600 };
// Asked for by block 016.
constexpr int purchasesRequest = 1030;
constexpr int dateOutsideYearAdvice = 61161;
} // namespace purchases

namespace disposals {
constexpr int rows = 27;
enum : CellId { Disposed = 1050, Description = 1150, Acquired = 1250, Value = 1350, Depreciation = 1450, Price = 1550 };
enum : CellId { ValueTotal = 1650, DepreciationTotal = 1660, PriceTotal = 1670, Gain = 1680, Loss = 1690 };
enum : CellId { ValueAccount = 1000, DepreciationAccount = 1010, SpareAccount = 1020, GainAccount = 1030, LossAccount = 1040 };
constexpr int valueSplitRequest = 1035, depreciationSplitRequest = 1070;
} // namespace disposals

// Valid and not invalid, as the states go.
bool BothValid(const CNum& before, const CNum& after)
{
    // Only the invalid state is ruled out here; an empty figure is not tested for.
    return !before.IsInvalid() && !after.IsInvalid();
}

// Both limits belong to the year: with a period from 1 January to 31 December, neither of those
// two dates is outside. A cell without a date is never outside, and without a period end only the
// start limits.
bool IsOutsideYear(const FiscalYear& year, const CBlkDate& date)
{
    return date.HasDate() && (date < year.start || (year.periodEnd.HasDate() && date > year.periodEnd));
}

} // namespace

// Every column and the total are emptied at the new year, as no purchase of one year belongs in
// the list of the next. Value is the one column that is summed.
CBlk017::CBlk017(const BlockSetup& setup)
    : AssetList(
          setup,
          {.list = {.rows = purchases::rows,
                    .columns = {cell::Date(purchases::Acquired).ClearedAtNewYear(), cell::Text(purchases::Description).ClearedAtNewYear(),
                                cell::Text(purchases::Voucher, 20).ClearedAtNewYear(), cell::Whole(purchases::Quantity).ClearedAtNewYear(),
                                cell::Date(purchases::Disposed).ClearedAtNewYear(), cell::Amount(purchases::Value).ClearedAtNewYear()},
                    .captionColumn = purchases::Description,
                    .sumCaption = sumCaption,
                    .sums = {{purchases::Value, cell::Amount(purchases::Total).ClearedAtNewYear()}},
                    .total = purchases::Total,
                    .announced = {purchases::Value}},
           .descriptionColumn = purchases::Description,
           .valueColumn = purchases::Value,
           .newPageTakesImportFlag = true,
           .importList = AssetImportData::Purchases})
{}

void CBlk017::PlaceImportedAsset(const CBlkVariabler& page, int row, const ImportedAsset& asset)
{
    using namespace purchases;
    // A header cell, not a cell of the row, so each asset placed writes it again and the account
    // of the last one stands.
    Int(HeaderCell::Account) = asset.accounts[ImportedAsset::Asset];
    page.Text(Description + row) = asset.RowText();
    page.Date(Acquired + row) = ImportedDate(asset.acquisitionDate);
    page.Text(Voucher + row) = asset.voucherNumber;
    page.Num(Value + row).Parse(asset.acquisitionPrice, u'.');
    page.Date(Disposed + row) = ImportedDate(asset.disposalDate);
}

// A date outside the year is kept, after a warning.
void CBlk017::Recalculate(CellId changed)
{
    // The base goes first, so the rows and sums are up to date before a message box can hold up
    // the user.
    AssetList::Recalculate(changed);
    const auto position = FindRow(changed);
    if (!position || (position->column != purchases::Acquired && position->column != purchases::Disposed))
        return;
    // No dialog while the context only computes. The date is still found later by CheckClosing,
    // which reports it as an error.
    if (!GetContext().computeOnly && IsOutsideYear(GetBooks().closing.ThisYear(), Date(changed)))
        PMessageBoxWarning(u"Felaktigt datum.\n\nDatum ska ligga inom räkenskapsåret/perioden");
}

void CBlk017::BeforeSums()
{
    // Has to be read before the pages are summed; afterwards the cell holds the new total and
    // AfterSums would never see a difference.
    totalBefore = GetLastPage().Num(purchases::Total);
}

void CBlk017::AfterSums()
{
    const CNum2 total = GetLastPage().Num(purchases::Total);
    // From 1000 to 1500 the linked block is refreshed; from 1000 to 1000, or to or from an invalid
    // total, it is not.
    if (BothValid(totalBefore, total) && totalBefore != total)
        GetLinkedSourceBlock();
}

std::vector<CNum> CBlk017::GetHandedTotals() const
{
    return {GetLastPage().Num(purchases::Total)};
}

void CBlk017::GetLinkedNumber(BlockKind asker, int request, CNum& amount) const
{
    // Any other asker or request gets an emptied amount, so a former figure cannot linger in the
    // caller's variable.
    if (asker == BlockKind::Blk016 && request == purchases::purchasesRequest)
        amount = GetLastPage().Num(purchases::Total);
    else
        amount.SetEmpty();
}

void CBlk017::CheckClosing(CCheckList& findings)
{
    const FiscalYear& year = GetBooks().closing.ThisYear();
    for (const CBlkVariabler& page : GetPages()) {
        for (int row = 0; row < purchases::rows; ++row) {
            // Each of the two dates is checked by itself, so one row can give two findings: code 0
            // for the acquisition and 1 for the disposal. IdOf gives the finding the cell on its
            // own page.
            for (const auto& [column, code] : {std::pair{purchases::Acquired, 0}, {purchases::Disposed, 1}}) {
                const CBlkDate& date = page.Date(column + row);
                if (!IsOutsideYear(year, date))
                    continue;
                findings.AddCheck(CBilageCheck(Severity::Error, code,
                                               {Format(u"%s\tDatumet måste ligga inom räkenskapsåret/perioden", GetName()),
                                                Format(u"Datumet %s måste ligga inom räkenskapsåret/perioden", date.ToString()),
                                                purchases::dateOutsideYearAdvice},
                                               noGroup, {GetRef(), page.IdOf(column + row)}));
            }
        }
    }
}

void CBlk017::ClearForNewYear()
{
    AssetList::ClearForNewYear();
    // Passed on without comparing totals, so that the linked block takes the emptied list whatever
    // AfterSums found.
    GetLinkedSourceBlock();
}

CBlk018::CBlk018(const BlockSetup& setup)
    : AssetList(
          setup,
          {.list = {.rows = disposals::rows,
                    .columns = {cell::Date(disposals::Disposed).ClearedAtNewYear(), cell::Text(disposals::Description).ClearedAtNewYear(),
                                cell::Date(disposals::Acquired).ClearedAtNewYear(), cell::Amount(disposals::Value).ClearedAtNewYear(),
                                cell::Amount(disposals::Depreciation).ClearedAtNewYear(),
                                cell::Amount(disposals::Price).ClearedAtNewYear()},
                    .captionColumn = disposals::Description,
                    .sumCaption = sumCaption,
                    .sums = {{disposals::Value, cell::Amount(disposals::ValueTotal).ClearedAtNewYear()},
                             {disposals::Depreciation, cell::Amount(disposals::DepreciationTotal).ClearedAtNewYear()},
                             {disposals::Price, cell::Amount(disposals::PriceTotal).ClearedAtNewYear()}},
                    .total = disposals::ValueTotal,
                    .announced = {disposals::Value}},
           .descriptionColumn = disposals::Description,
           .valueColumn = disposals::Value,
           .newPageTakesImportFlag = false,
           .importList = AssetImportData::Disposals})
{
    using namespace disposals;
    // Gain and loss are not sums of a column but follow from the three totals, so they are
    // declared apart from the list and filled by AfterSums.
    DeclarePageCells({cell::Amount(Gain).ClearedAtNewYear(), cell::Amount(Loss).ClearedAtNewYear()});
    // Declared the same on every page, which lets GetLedgerDifference read the accounts without
    // naming a page.
    for (const CellId account : {ValueAccount, DepreciationAccount, GainAccount, LossAccount})
        DeclarePageCells({cell::Account(account).SameOnEveryPage()});
    DeclarePageCells({cell::Long(SpareAccount, cell::largestAccount).Hidden()});
}

// The accumulated depreciation of a disposal is that before the year and the year's.
void CBlk018::PlaceImportedAsset(const CBlkVariabler& page, int row, const ImportedAsset& asset)
{
    using namespace disposals;
    page.Int(ValueAccount) = asset.accounts[ImportedAsset::Asset];
    page.Int(DepreciationAccount) = asset.accounts[ImportedAsset::AccumulatedDepreciation];
    page.Int(GainAccount) = asset.accounts[ImportedAsset::CapitalGain];
    page.Int(LossAccount) = asset.accounts[ImportedAsset::CapitalLoss];
    page.Text(Description + row) = asset.RowText();
    page.Date(Disposed + row) = ImportedDate(asset.disposalDate);
    page.Date(Acquired + row) = ImportedDate(asset.acquisitionDate);
    page.Num(Value + row).Parse(asset.acquisitionPrice, u'.');
    // Opening depreciation of 30 000 and 10 000 for the year put 40 000 in the row.
    CNum2 before, years;
    before.Parse(asset.openingDepreciation, u'.');
    years.Parse(asset.yearsDepreciation, u'.');
    page.Num(Depreciation + row) = years + before;
    page.Num(Price + row).Parse(asset.salesPrice, u'.');
}

void CBlk018::BeforeSums()
{
    // At this point split still holds the outcome of the previous recalculation; AfterSums
    // overwrites it.
    splitBefore = split;
}

CBlk018::Split CBlk018::SplitRows() const
{
    using namespace disposals;
    // All four parts start at 0, so a list without disposals hands over zeros.
    Split rowsBy{0, 0, 0, 0};
    for (const CBlkVariabler& page : GetPages()) {
        // Begins at the page's first own row, as a carried-over sum would otherwise be counted a
        // second time.
        for (int row = FirstOwnRow(page); row < rows; ++row) {
            const CBlkNum& price = page.Num(Price + row);
            // A zero, negative or invalid price makes the row scrapped. With one row of value 100
            // 000 sold for 20 000 and another of 50 000 priced at 0, soldValue is 100 000 and
            // scrappedValue 50 000.
            const bool sold = !price.IsInvalid() && price > 0;
            (sold ? rowsBy.soldValue : rowsBy.scrappedValue) += page.Sum({Value + row});
            (sold ? rowsBy.soldDepreciation : rowsBy.scrappedDepreciation) += page.Sum({Depreciation + row});
        }
    }
    return rowsBy;
}

// The gain or the loss of the disposals stands on every page. Block 016 is told of every change of the split, also one that moves a
// row between sale and scrapping and leaves the totals as they were.
void CBlk018::AfterSums()
{
    using namespace disposals;
    split = SplitRows();
    const CBlkVariabler last = GetLastPage();
    // Value 100 000 less depreciation 40 000 gives a book value of 60 000; a price of 70 000 is
    // then a gain of 10 000, and a price of 45 000 a loss of 15 000.
    const CNum2 bookValue = last.Num(ValueTotal) - last.Num(DepreciationTotal);
    const CNum2 price = last.Num(PriceTotal);
    // A price equal to the book value is no gain and gives a loss of 0. An invalid price or book
    // value also takes the loss branch.
    const bool gain = price > bookValue && !price.IsInvalid() && !bookValue.IsInvalid();
    // The cell of the opposite outcome is emptied each time, or a disposal that turns from gain to
    // loss would show both.
    for (const CBlkVariabler& page : GetPages()) {
        if (gain) {
            page.Num(Gain) = price - bookValue;
            page.Num(Loss).SetEmpty();
        } else {
            page.Num(Loss) = bookValue - price;
            page.Num(Gain).SetEmpty();
        }
    }
    // The parts are compared one by one, so that an invalid part does not hold back a change in
    // another.
    const auto changed = [](const CNum2& before, const CNum2& after) { return BothValid(before, after) && before != after; };
    if (changed(splitBefore.soldValue, split.soldValue) || changed(splitBefore.scrappedValue, split.scrappedValue) ||
        changed(splitBefore.soldDepreciation, split.soldDepreciation) ||
        changed(splitBefore.scrappedDepreciation, split.scrappedDepreciation))
        GetLinkedSourceBlock();
}

void CBlk018::GetLinkedNumberPair(BlockKind asker, int request, CNum& first, CNum& second) const
{
    // Other askers get their two numbers back untouched, while an unknown request from block 016
    // empties both. The first number is the sold part, the second the scrapped.
    if (asker != BlockKind::Blk016)
        return;
    if (request == disposals::valueSplitRequest) {
        first = split.soldValue;
        second = split.scrappedValue;
    } else if (request == disposals::depreciationSplitRequest) {
        first = split.soldDepreciation;
        second = split.scrappedDepreciation;
    } else {
        first.SetEmpty();
        second.SetEmpty();
    }
}

LedgerDifferences CBlk018::GetLedgerDifference()
{
    using namespace disposals;
    const CBlkVariabler last = GetLastPage();
    // The amounts are the grand totals on the last page. AfterSums fills only one of gain and
    // loss, so the other goes in empty.
    return MakeDisposalPostings(GetBooks().accounts, {Int(ValueAccount).GetValue(), last.Num(ValueTotal)},
                                {Int(DepreciationAccount).GetValue(), last.Num(DepreciationTotal)},
                                {Int(GainAccount).GetValue(), last.Num(Gain)}, {Int(LossAccount).GetValue(), last.Num(Loss)});
}

// Once for every page, as each page shows the accounts.
void CBlk018::CheckClosing(CCheckList& findings)
{
    using namespace disposals;
    for (const CBlkVariabler& page : GetPages())
        for (const CellId account : {ValueAccount, DepreciationAccount, GainAccount, LossAccount})
            CheckAppendixAccountNumber(findings, *this, page.Int(account).GetValue(), page.IdOf(account));
}

void CBlk018::ClearForNewYear()
{
    AssetList::ClearForNewYear();
    GetLinkedSourceBlock();
}

void CBlk018::OnCellFocused(CellId id)
{
    using namespace disposals;
    // The focused cell can be on any page, so its id is brought down to the page-local one before
    // it is compared with the account cells.
    const CellId local = ToPageLocalId(id);
    if (local == ValueAccount || local == DepreciationAccount || local == GainAccount || local == LossAccount)
        FollowAccount(Int(local).GetValue());
}
