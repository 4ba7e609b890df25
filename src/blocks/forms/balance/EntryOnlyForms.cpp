#include "blocks/forms/balance/EntryOnlyForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "closing/model/Books.h"

#include <map>
#include <ranges>

namespace {

constexpr int listRows = 35;
constexpr int largestEntry = 999'999'999;
constexpr int longestText = CBlkString::maxLength;
constexpr int largestVoucher = 99'999'999;

constexpr CellSpec bills[] = {cell::Text(1000).Rows(listRows),
                              cell::Date(1100).Rows(listRows),
                              cell::Amount(1200).Rows(listRows),
                              cell::Amount(1300).Rows(listRows),
                              cell::Amount(1400).Rows(listRows),
                              cell::Amount(1500),
                              cell::Amount(1510),
                              cell::Amount(1520)};
// Net amount, VAT and gross amount, each as typed: none is computed from another.
constexpr TypedSum billSums[] = {{1500, 1200, listRows}, {1510, 1300, listRows}, {1520, 1400, listRows}};

constexpr CellSpec subAppendices[] = {cell::Text(1000).Rows(listRows), cell::Text(1100, 20).Rows(listRows),
                                      cell::Amount(1200).Rows(listRows), cell::Amount(1300)};
constexpr TypedSum subAppendixSums[] = {{1300, 1200, listRows}};

// Basis, percentage and premium of each line, and the descriptions of the further fees, all stored as amounts.
constexpr CellSpec premiumStatement[] = {cell::Amount(1000).Rows(62, 10)};

constexpr CellSpec vouchersToAccrue[] = {cell::Long(1000, largestVoucher).Rows(listRows),
                                         cell::Text(1100).Rows(listRows),
                                         cell::Amount(1200).Rows(listRows),
                                         cell::Amount(1300).Rows(listRows),
                                         cell::Amount(1400).Rows(listRows),
                                         cell::Amount(1500).Rows(listRows),
                                         cell::Amount(1600).Rows(listRows),
                                         cell::Amount(1700).Rows(listRows),
                                         cell::Amount(1800)};
// The total stands under the sums per account.
constexpr TypedSum voucherSums[] = {{1800, 1700, listRows}};

constexpr CellSpec equipmentTrade[] = {cell::Text(1000).Rows(listRows), cell::Date(1100).Rows(listRows), cell::Text(1200).Rows(listRows),
                                       cell::Amount(1300).Rows(listRows), cell::Amount(1400).Rows(listRows)};

// The first column of each group holds numbers, although it is drawn as text.
constexpr CellSpec accruedWages[] = {
    cell::Amount(1000).Rows(12), cell::Text(1100).Rows(12),  cell::Amount(1200).Rows(12),
    cell::Amount(1300),          cell::Amount(1310).Rows(9), cell::Text(1410, 20).Rows(9),
    cell::Amount(1510).Rows(9),  cell::Amount(1610),         cell::Amount(1620).Limit(largestEntry).Rows(6),
    cell::Text(1720).Rows(6),    cell::Amount(1820).Rows(6), cell::Amount(1920),
    cell::Amount(1930)};
// Each group's amounts, then the three group sums, 310 apart, into the whole.
constexpr TypedSum accruedWageSums[] = {{1300, 1200, 12}, {1610, 1510, 9}, {1920, 1820, 6}, {1930, 1300, 3, 310}};

constexpr CellSpec holidayPay[] = {cell::Text(1000).Rows(listRows),  cell::Whole(1100).Rows(listRows),  cell::Whole(1200).Rows(listRows),
                                   cell::Whole(1300).Rows(listRows), cell::Amount(1400).Rows(listRows), cell::Amount(1500)};
constexpr TypedSum holidayPaySums[] = {{1500, 1400, listRows}};

constexpr CellSpec pledgeList[] = {cell::Text(1000).Rows(listRows),   cell::Text(1100, 20).Rows(listRows),
                                   cell::Amount(1200).Rows(listRows), cell::Amount(1300).Rows(listRows),
                                   cell::Amount(1400).Rows(listRows), cell::Amount(1500).Rows(listRows),
                                   cell::Amount(1600).Rows(4, 10)};
constexpr TypedSum pledgeSums[] = {{1600, 1200, listRows}, {1610, 1300, listRows}, {1620, 1400, listRows}, {1630, 1500, listRows}};

// Typed by hand: per group the ledger rows (account, text, balance), what the count or the statements say, and the difference.
constexpr CellSpec liquidFundsByHand[] = {cell::Amount(1000),
                                          cell::Int(1010, cell::largestAccount),
                                          cell::Text(1020, longestText),
                                          cell::Amount(1030),
                                          cell::Int(1040, cell::largestAccount),
                                          cell::Text(1050, longestText),
                                          cell::Amount(1060),
                                          cell::Amount(1070),
                                          cell::Amount(1080),
                                          cell::Int(1090, cell::largestAccount),
                                          cell::Text(1100, longestText),
                                          cell::Amount(1110),
                                          cell::Int(1120, cell::largestAccount),
                                          cell::Text(1130, longestText),
                                          cell::Amount(1140),
                                          cell::Amount(1150),
                                          cell::Text(1160, longestText),
                                          cell::Text(1170, longestText),
                                          cell::Amount(1180),
                                          cell::Text(1190, longestText),
                                          cell::Text(1200, longestText),
                                          cell::Amount(1210),
                                          cell::Int(1220, cell::largestAccount),
                                          cell::Text(1230, longestText),
                                          cell::Amount(1240),
                                          cell::Int(1250, cell::largestAccount),
                                          cell::Text(1260, longestText),
                                          cell::Amount(1270),
                                          cell::Amount(1280),
                                          cell::Text(1290, longestText),
                                          cell::Text(1300, longestText),
                                          cell::Amount(1310),
                                          cell::Text(1320, longestText),
                                          cell::Text(1330, longestText),
                                          cell::Amount(1340),
                                          cell::Int(1350, cell::largestAccount),
                                          cell::Text(1360, longestText),
                                          cell::Amount(1370),
                                          cell::Int(1380, cell::largestAccount),
                                          cell::Text(1390, longestText),
                                          cell::Amount(1400),
                                          cell::Amount(1410)};

constexpr CellSpec freeText[] = {cell::Text(1000)};

constexpr CellSpec oneAmountList[] = {cell::Text(900), cell::Text(902), cell::Text(1000).Rows(listRows), cell::Amount(1100).Rows(listRows),
                                      cell::Amount(1900)};
constexpr TypedSum oneAmountSums[] = {{1900, 1100, listRows}};

constexpr CellSpec twoAmountList[] = {cell::Text(900),
                                      cell::Text(902),
                                      cell::Text(904),
                                      cell::Text(1000).Rows(listRows),
                                      cell::Amount(1100).Rows(listRows),
                                      cell::Amount(1200).Rows(listRows),
                                      cell::Amount(1900).Rows(2)};
constexpr TypedSum twoAmountSums[] = {{1900, 1100, listRows}, {1901, 1200, listRows}};

// The sections of equity after the share capital: the first id of their first line, their count of lines and their sum row.
constexpr struct EquitySection {
    CellId first;
    int lines;
    CellId sum;
} equitySections[] = {{1220, 3, 1340}, {1360, 3, 1480}, {1500, 3, 1620}, {1640, 3, 1760}, {1780, 2, 1860}, {1880, 2, 1960}};
constexpr int equityLineStep = 40;

// Each section of equity: its entry lines 40 apart, each with account, description, amount and last year's amount, and its sum row.
// A number in an account cell stays a number: it is not looked up in the chart. At the new year last year's column takes the amount
// of the year closed, and the amount stays as the new year's first figure.
const std::vector<CellSpec>& EquityWithPreviousYear()
{
    static const std::vector<CellSpec> cells = [] {
        std::vector<CellSpec> specs;
        const auto line = [&](CellId first, int count, int step, int amounts) {
            specs.push_back(cell::Long(first, cell::largestAccount).Rows(count, step));
            specs.push_back(cell::Text(first + 10, longestText).Rows(count, step));
            for (int column = 0; column + 1 < amounts; ++column)
                specs.push_back(cell::Amount(first + 20 + 10 * column).Rows(count, step));
            const CellId lastYear = first + 10 + 10 * amounts;
            specs.push_back(cell::Amount(lastYear).Rows(count, step).AtNewYearTakes(lastYear - 10));
        };
        line(1000, 3, 60, 4); // shares, nominal value, amount, last year's
        specs.push_back(cell::Amount(1180).Rows(4, 10));
        for (const auto& [first, lines, sum] : equitySections) {
            line(first, lines, equityLineStep, 2);
            specs.push_back(cell::Amount(sum).Rows(2, 10));
        }
        specs.push_back(cell::Amount(1980).Rows(6, 10)); // restricted, free and all equity
        return specs;
    }();
    return cells;
}

// The share capital's counts of shares, amounts and last year's amounts (its nominal values, one a class of shares, add up to no
// figure of the company's), each section's amount and last year's, then for both columns the restricted equity of the first four
// section sums (140 apart), the free equity of the other three (100 apart) and the whole of those two.
const std::vector<TypedSum>& EquitySums()
{
    static const std::vector<TypedSum> sums = [] {
        std::vector<TypedSum> all{{1180, 1020, 3, 60}, {1200, 1040, 3, 60}, {1210, 1050, 3, 60}};
        for (const auto& [first, lines, sum] : equitySections)
            all.insert(all.end(), {{sum, first + 20, lines, equityLineStep}, {sum + 10, first + 30, lines, equityLineStep}});
        all.insert(all.end(), {{1980, 1200, 4, 140},
                               {1990, 1210, 4, 140},
                               {2000, 1760, 3, 100},
                               {2010, 1770, 3, 100},
                               {2020, 1980, 2, 20},
                               {2030, 1990, 2, 20}});
        return all;
    }();
    return sums;
}

const std::map<BlockKind, EntryOnlyLayout>& Layouts()
{
    static const std::map<BlockKind, EntryOnlyLayout> layouts{
        {BlockKind::Blk013443e, {premiumStatement}},
        {BlockKind::Blk014415, {vouchersToAccrue, voucherSums}},
        {BlockKind::Blk014425a, {}},
        {BlockKind::Blk014425d, {equipmentTrade}},
        {BlockKind::Blk014445b, {accruedWages, accruedWageSums}},
        {BlockKind::Blk014445c, {holidayPay, holidayPaySums}},
        {BlockKind::Blk029, {bills, billSums}},
        {BlockKind::Blk039, {subAppendices, subAppendixSums}},
        {BlockKind::Blk201, {pledgeList, pledgeSums}},
        {BlockKind::Blk202, {pledgeList, pledgeSums}},
        {BlockKind::Blk901, {freeText}},
        {BlockKind::Blk902, {oneAmountList, oneAmountSums}},
        {BlockKind::Blk903, {twoAmountList, twoAmountSums}},
        {BlockKind::Blk035B, {EquityWithPreviousYear(), EquitySums()}},
        {BlockKind::Blk050, {.cells = liquidFundsByHand, .followsAccounts = false}},
    };
    return layouts;
}

} // namespace

const EntryOnlyLayout& EntryOnlyLayoutOf(BlockKind kind)
{
    static const EntryOnlyLayout none{};
    const auto found = Layouts().find(kind);
    return found == Layouts().end() ? none : found->second;
}

EntryOnlyForm::EntryOnlyForm(const BlockSetup& setup, const EntryOnlyLayout& layout)
    : CBlkData2(setup), sums(layout.sums), followsAccounts(layout.followsAccounts)
{
    for (const CellSpec& spec : layout.cells)
        RegisterBlockCell(spec);
    for (const RowRange& range : layout.rowRanges)
        DeclareRowRange(range);
}

void EntryOnlyForm::OnCellFocused(CellId id)
{
    if (followsAccounts)
        CBlkData2::OnCellFocused(id);
}

void EntryOnlyForm::Recalculate(CellId /*changed*/)
{
    for (const auto& [total, first, rows, step] : sums) {
        const bool written = std::ranges::any_of(std::views::iota(0, rows), [&](int row) { return !Num(first + row * step).IsEmpty(); });
        if (written)
            Num(total) = SumRows(first, rows, step);
        else
            Num(total).SetEmpty();
    }
}

CBlk039::CBlk039(const BlockSetup& setup) : EntryOnlyForm(setup, EntryOnlyLayoutOf(BlockKind::Blk039)) {}

CNum2 CBlk039::GetBlockTotal() const
{
    return Num(1300);
}

LedgerDifferences CBlk039::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

void CBlkTest901::Recalculate(CellId changed)
{
    if (changed == wholeBlock || changed == HeaderCell::Account)
        CheckAccountCell(HeaderCell::Account);
}

std::vector<int> CBlk014425a::GetTemplateList(Medium /*medium*/) const
{
    return {pageHeaderTemplate, pageFooterTemplate};
}
