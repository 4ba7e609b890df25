/*
 * Values a stock from 14 rows of parts and four adjustment lines, and takes the lower of two rule
 * values as the stock value. Figures are typed or come through OnLinkedBlockChanged, which fills
 * the row that CanLinkTo bound to the source, and both ways lead to the Recalculate of the
 * concrete form. CBlk024 recomputes nearly everything on each call, CBlk024Gml just the side that
 * changed. Each step reads cells that the one before it wrote, so the order subtotal, total, rule
 * value, choice and stock value must hold.
 */
#include "blocks/forms/assets/InventoryValuation.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/forms/assets/InventoryList.h"
#include "closing/model/Books.h"

using namespace Qt::StringLiterals;

namespace {

// Apart from Basis, each is the first cell of a column: row r lies at the id plus r, so the last
// acquisition value is 1210 + 13 = 1223.
enum : CellId { Basis = 1000, Description = 1010, Appendix = 1110, Acquisition = 1210, FairValue = 1310, Lowest = 1350 };
enum : CellId { AcquisitionSubtotal = 1410, FairValueSubtotal = 1420, LowestSubtotal = 1425 };
// The two added and the two deducted lines: text, acquisition value, fair value and, in 024, lowest value.
struct AdjustmentLine {
    CellId text, acquisition, fair, lowest;
    bool deducted;
};
// The fourth id of a line is declared as a cell only where the form takes lowest values.
constexpr AdjustmentLine adjustmentLines[] = {
    {1430, 1440, 1450, 1452, false}, {1460, 1470, 1480, 1482, false}, {1490, 1500, 1510, 1512, true}, {1520, 1530, 1540, 1542, true}};
enum : CellId { AcquisitionTotal = 1550, FairValueTotal = 1560, LowestTotal = 1562 };
enum : CellId { MainRuleValue = 10000, AlternativeBase = 10001, Percent = 1590, Obsolescence = 1600, AlternativeValue = 1610 };
enum : CellId { ChosenRule = 10002, ChosenValue = 10003, StockValue = 1620 };
enum : CellId { OlderFairValueTotal = 1570, OlderAcquisitionTotal = 1580 };

constexpr QStringView mainRule = u"Huv.", alternativeRule = u"Alt.";
// The alternative rule values the stock at no less than 97 % of its acquisition value (17 kap. 4 § inkomstskattelagen).
constexpr int largestObsolescencePercent = 3;
constexpr int obsolescenceCheckId = 93;
constexpr int missingValueCategory = 3, missingValueGroup = 8, missingValueAdvice = 61160;

bool Usable(const CNum& number)
{
    return !number.IsEmpty() && !number.IsInvalid();
}

// The total plus the added lines less the deducted ones, in one column.
CNum2 Adjusted(const CBlkData& block, CellId total, CellId AdjustmentLine::*column)
{
    CNum2 sum = block.Num(total);
    // The member pointer picks the column, so one loop serves all three. A subtotal of 1000 with
    // 200 added and 50 deducted gives 1150; a deducted line thus holds a positive amount.
    for (const AdjustmentLine& line : adjustmentLines)
        sum = line.deducted ? sum - CNum2(block.Num(line.*column)) : sum + CNum2(block.Num(line.*column));
    return sum;
}

// The flat deduction: the product held at four decimals, the quotient rounded to the decimals of the result.
template <class Result>
Result ObsolescenceOf(const CNum& base, const CNum& percent)
{
    CNum4 product;
    base.Multiply(percent, product);
    // 3 % of 100 001.50 is 3 000.045, which becomes 3 000 as the CNum0 of CBlk024 and 3 000.05 as
    // the CNum2 of CBlk024Gml.
    Result deduction;
    CNum::Divide(product, CNum(100), deduction, Rounding::HalfAwayFromZero);
    return deduction;
}

// The typed percentage, but no more than the law allows.
CNum2 AllowedPercent(const CNum& typed)
{
    // 5 becomes 3, while 2.5, an empty and an invalid percentage pass unchanged; callers detect an
    // excess by comparing the result with the typed figure.
    if (Usable(typed) && typed.Millionths() > CNum2(largestObsolescencePercent).Millionths())
        return CNum2(largestObsolescencePercent);
    return CNum2(typed);
}

std::vector<CellSpec> LineCells(bool withLowest)
{
    std::vector<CellSpec> specs;
    for (const AdjustmentLine& line : adjustmentLines) {
        specs.push_back(cell::Text(line.text).ClearedAtNewYear());
        for (const CellId amount : {line.acquisition, line.fair})
            specs.push_back(cell::Amount(amount).ClearedAtNewYear());
        if (withLowest)
            specs.push_back(cell::Amount(line.lowest).ClearedAtNewYear());
    }
    return specs;
}

} // namespace

InventoryValuation::InventoryValuation(const BlockSetup& setup, Parts partsOf) : CBlkData2(setup), parts(std::move(partsOf))
{
    DeclareCells({cell::Text(Basis).ClearedAtNewYear(), cell::Text(Description).Rows(rows).ClearedAtNewYear(),
                  cell::Text(Appendix, 20).Rows(rows).ClearedAtNewYear(), cell::Amount(Acquisition).Rows(rows).ClearedAtNewYear(),
                  cell::Amount(FairValue).Rows(rows).ClearedAtNewYear()});
    for (const CellSpec& spec : LineCells(parts.takesLowest))
        DeclareCells({spec});
    rowInfo.SetSize(rows);
    // The range ends in the last row of the last column: 1350 + 13 = 1363 in 024, 1310 + 13 = 1323
    // in 024GML. This is why rowColumns must keep the order of the template.
    DeclareRowRange({Description, parts.rowColumns.back() + rows - 1, int(parts.rowColumns.size()), {Acquisition}});
}

// A list or a project gets the first free row after the last bound one.
bool InventoryValuation::CanLinkTo(BlockRef source, int sourceNumber)
{
    if (source.kind != parts.list && source.kind != BlockKind::Blk009)
        return true;
    // A source that already has a row keeps it; a new row is sought only when none is found, and
    // without one the link is refused.
    return rowInfo.Find(source.kind, sourceNumber) >= 0 || rowInfo.AssignNextFreeRow(source.kind, sourceNumber);
}

// A source that cannot be found or has no appendix number fetches nothing but still leads to a
// recalculation, while a numbered source without a row ends the method.
void InventoryValuation::OnLinkedBlockChanged(BlockRef source)
{
    if (source.kind != parts.list && source.kind != BlockKind::Blk009)
        return;
    if (const CBlkData2* linked = GetBlocks().GetBlock(source); linked && linked->GetAppendixNumber() != noAppendixNumber) {
        const int row = rowInfo.Find(source.kind, linked->GetAppendixNumber());
        if (row < 0)
            return;
        FetchLinkedText(source, Text(Description + row), Description);
        FetchLinkedText(source, Text(Appendix + row), Appendix);
        // A project hands over an acquisition value alone, the older list a pair, and the newer
        // list all three amounts.
        if (source.kind == BlockKind::Blk009 || !parts.takesLowest) {
            if (source.kind == BlockKind::Blk009) {
                FetchLinkedNumber(source, Num(Acquisition + row), Acquisition);
                // Recalculate will not do this while takingLinkedFigures is set, so the lowest
                // value is taken here.
                TakeLowestOfPart(Acquisition + row);
            } else {
                FetchLinkedNumberPair(source, Num(Acquisition + row), Num(FairValue + row), Acquisition);
            }
        } else {
            for (const CellId column : {Acquisition, FairValue, Lowest})
                FetchLinkedNumber(source, Num(column + row), column);
        }
    }
    // Recalculate(Acquisition) names the first row's cell but stands for the whole column. Without
    // the flag CBlk024 would take the lowest value of that first part anew and overwrite one typed
    // over it. Both columns are passed, since 024GML sums only the one it is told of.
    takingLinkedFigures = true;
    Recalculate(Acquisition);
    Recalculate(FairValue);
    takingLinkedFigures = false;
}

// The part of a list or project that has gone.
void InventoryValuation::ClearLinkedRow(BlockRef /*source*/, int row)
{
    if (row < 0 || row >= rows)
        return;
    for (const CellId column : parts.rowColumns)
        Cell(column + row).Clear();
    Recalculate(Acquisition + row);
    Recalculate(FairValue + row);
}

// The bindings must follow the moved rows, or the next change in a linked block would be written
// over another part.
void InventoryValuation::OnRowInsertedOrDeleted(int row, RowChange change)
{
    rowInfo.ShiftRows(row, change);
}

// The typed percentage stays as it is, and the deduction is computed with the largest allowed.
void InventoryValuation::OnCellChanged(CellId id)
{
    CBlkData2::OnCellChanged(id);
    const CNum& typed = Num(Percent);
    // The two differ only when the percentage was cut to the limit, so 5 gives the warning and an
    // empty cell does not.
    if (id == Percent && AllowedPercent(typed).Millionths() != CNum2(typed).Millionths())
        PMessageBoxWarning(Format(u"Avgår: Inkurans (%%): alternativregeln medger ett inkuransavdrag på högst %d %% (97 %% av "
                                  u"anskaffningsvärdet, 17 kap. 4 § inkomstskattelagen). Avdraget beräknas med %d %%.",
                                  largestObsolescencePercent, largestObsolescencePercent));
}

QString InventoryValuation::SubstitutePlaceholders(const QString& placeholder) const
{
    if (placeholder != u"Valdregel")
        return CBlkData2::SubstitutePlaceholders(placeholder);
    const QString rule = Text(ChosenRule).GetText();
    if (rule == mainRule)
        return u"Huvudregeln"_s;
    return rule == alternativeRule ? u"Alternativregeln"_s : u"Den valda regeln"_s;
}

void InventoryValuation::ClaimTypedRow(CellId changed)
{
    // ClearLinkedRow also ends in Recalculate, with a cell of the row it has just emptied. While
    // deletingLinkedBlock is set that row is not claimed as typed.
    if (!deletingLinkedBlock)
        IsRowFreeForManualEntry(changed, {Description, Appendix, Acquisition, FairValue}, rows);
}

void InventoryValuation::TakeLowestOfPart(CellId changed)
{
    if (!parts.takesLowest)
        return;
    if (const auto position = FindRowGroup(changed, {Acquisition, FairValue}, rows)) {
        const int row = position->row;
        // A row bound to a list keeps the list's own figure, which is taken item by item. Items of
        // 100 and 50 with fair values 80 and 70 give 80 + 50 = 130 there, but the lower of the
        // totals here would be 150.
        if (const RowEntry* entry = rowInfo.GetUsedEntry(row); !entry || entry->sourceKind != parts.list)
            TakeLowest(Num(Lowest + row), Num(Acquisition + row), Num(FairValue + row));
        return;
    }
    for (const AdjustmentLine& line : adjustmentLines)
        if (changed == line.acquisition || changed == line.fair)
            TakeLowest(Num(line.lowest), Num(line.acquisition), Num(line.fair));
}

CNum2 InventoryValuation::GetBlockTotal() const
{
    return CNum2(Num(StockValue));
}

LedgerDifferences InventoryValuation::GetLedgerDifference()
{
    // The ledger is compared with the block totals summed for the account, not with this block's
    // stock value alone.
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

CBlk024::CBlk024(const BlockSetup& setup)
    : InventoryValuation(
          setup, {.list = BlockKind::Blk023, .takesLowest = true, .rowColumns = {Description, Appendix, Acquisition, FairValue, Lowest}})
{
    // Percent is the one cell here that is kept at the new year. Obsolescence is a whole number,
    // matching the CNum0 deduction in Recalculate.
    DeclareCells({cell::Amount(Lowest).Rows(rows).ClearedAtNewYear(), cell::Amount(AcquisitionSubtotal).ReadOnly().ClearedAtNewYear(),
                  cell::Amount(FairValueSubtotal).ReadOnly().ClearedAtNewYear(), cell::Amount(LowestSubtotal).ReadOnly().ClearedAtNewYear(),
                  cell::Amount(AcquisitionTotal).ReadOnly().ClearedAtNewYear(), cell::Amount(FairValueTotal).ReadOnly().ClearedAtNewYear(),
                  cell::Amount(LowestTotal).ReadOnly().ClearedAtNewYear(), cell::Amount(MainRuleValue).ReadOnly().ClearedAtNewYear(),
                  cell::Amount(AlternativeBase).ReadOnly().ClearedAtNewYear(), cell::Amount(Percent),
                  cell::Whole(Obsolescence).ReadOnly().ClearedAtNewYear(), cell::Amount(AlternativeValue).ReadOnly().ClearedAtNewYear(),
                  cell::Text(ChosenRule).ReadOnly().ClearedAtNewYear(), cell::Amount(ChosenValue).ReadOnly().ClearedAtNewYear(),
                  cell::Amount(StockValue).ReadOnly().ClearedAtNewYear()});
    Num(Percent) = 3;
}

// Only an empty cell counts as missing, so a typed 0 is accepted. The parts are searched before
// the adjustment lines; a gap in the third part gives 1212.
std::optional<CellId> CBlk024::FindItemWithoutAcquisitionValue() const
{
    for (int row = 0; row < rows; ++row)
        if (!Num(FairValue + row).IsEmpty() && Num(Acquisition + row).IsEmpty())
            return Acquisition + row;
    for (const AdjustmentLine& line : adjustmentLines)
        if (!Num(line.fair).IsEmpty() && Num(line.acquisition).IsEmpty())
            return line.acquisition;
    return std::nullopt;
}

// A full recalculation keeps the fair-value subtotal as it stands.
void CBlk024::Recalculate(CellId changed)
{
    CheckAccountCells(changed);
    if (changed != wholeBlock) {
        ClaimTypedRow(changed);
        if (!takingLinkedFigures)
            TakeLowestOfPart(changed);
    }
    if (FindRowGroup(changed, {Acquisition, FairValue}, rows))
        Num(FairValueSubtotal) = SumRows(FairValue, rows);
    Num(LowestSubtotal) = SumRows(Lowest, rows);
    // With an acquisition value missing, the sum would be too low and could make the alternative
    // rule win. Its cells are cleared instead, and the empty alternative value leaves the choice
    // to the main rule.
    if (!FindItemWithoutAcquisitionValue()) {
        Num(AcquisitionSubtotal) = SumRows(Acquisition, rows);
        Num(AcquisitionTotal) = Adjusted(*this, AcquisitionSubtotal, &AdjustmentLine::acquisition);
        Num(AlternativeBase) = Num(AcquisitionTotal);
        // A total of 120 000 at 3 % gives a deduction of 3 600 and an alternative value of 116
        // 400.
        Num(Obsolescence) = ObsolescenceOf<CNum0>(Num(AlternativeBase), AllowedPercent(Num(Percent)));
        Num(AlternativeValue) = CNum2(Num(AlternativeBase)) - CNum2(Num(Obsolescence));
    } else {
        ClearCells({AcquisitionSubtotal, AcquisitionTotal, AlternativeBase, Obsolescence, AlternativeValue});
    }
    Num(FairValueTotal) = Adjusted(*this, FairValueSubtotal, &AdjustmentLine::fair);
    Num(LowestTotal) = Adjusted(*this, LowestSubtotal, &AdjustmentLine::lowest);
    Num(MainRuleValue) = Num(LowestTotal);
    // On equal values the main rule applies.
    const CBlkNum& alternative = Num(AlternativeValue);
    const CBlkNum& main = Num(MainRuleValue);
    // The alternative rule must be strictly lower and have a usable value. Against 97 000 by the
    // alternative rule, a main rule value of 98 000 loses, while 97 000 or an invalid one is kept.
    const bool takesAlternative = Usable(alternative) && !main.IsInvalid() && alternative.Millionths() < main.Millionths();
    Text(ChosenRule) = takesAlternative ? alternativeRule : mainRule;
    Num(ChosenValue) = takesAlternative ? alternative : main;
    Num(StockValue) = Num(ChosenValue);
}

// An obsolescence percentage above the law's, kept as typed, is named for as long as it stands: the printed deduction is computed with
// the largest allowed and no longer follows from the percentage beside it.
void InventoryValuation::CheckClosing(CCheckList& findings)
{
    const CNum& typed = Num(Percent);
    // A percentage within the limit gives no finding, nor does an empty one.
    if (AllowedPercent(typed).Millionths() == CNum2(typed).Millionths())
        return;
    findings.AddCheck(CBilageCheck(
        Severity::Warning, obsolescenceCheckId,
        {u"\tInkuransavdraget är större än alternativregeln medger."_s,
         Format(u"%s: Avgår: Inkurans (%%): %s %% är angivet, högst %d %% medges och avdraget beräknas med %d %%.", DescribeAppendix(*this),
                Cell(Percent).GetDisplayText(), largestObsolescencePercent, largestObsolescencePercent),
         noAdvice},
        noGroup, {GetRef(), Percent}));
}

// A moved row takes its values along; the fair value's subtotal, which a full recalculation leaves, is summed anew.
void CBlk024::OnRowInsertedOrDeleted(int row, RowChange change)
{
    InventoryValuation::OnRowInsertedOrDeleted(row, change);
    Num(FairValueSubtotal) = SumRows(FairValue, rows);
    // Passing wholeBlock claims no row as typed and leaves the lowest values of the rows as they
    // stand.
    Recalculate(wholeBlock);
}

void CBlk024::CheckClosing(CCheckList& findings)
{
    InventoryValuation::CheckClosing(findings);
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
    // Only the first gap is reported, and the finding points to its cell; the next shows once that
    // is filled in.
    const std::optional<CellId> missing = FindItemWithoutAcquisitionValue();
    if (!missing)
        return;
    findings.AddCheck(CBilageCheck(Severity::Error, missingValueCategory,
                                   {u"\tAnskaffningsvärde saknas för delpost i varulager"_s, DescribeAppendix(*this), missingValueAdvice},
                                   missingValueGroup, {GetRef(), *missing}));
}

CBlk024Gml::CBlk024Gml(const BlockSetup& setup)
    : InventoryValuation(
          setup, {.list = BlockKind::Blk023Gml, .takesLowest = false, .rowColumns = {Description, Appendix, Acquisition, FairValue}})
{
    // Unlike in 024, StockValue is not read-only here, and Obsolescence keeps its decimals to
    // match the CNum2 deduction in TakeTotals.
    DeclareCells(
        {cell::Amount(AcquisitionSubtotal).ReadOnly().ClearedAtNewYear(), cell::Amount(FairValueSubtotal).ReadOnly().ClearedAtNewYear(),
         cell::Amount(AcquisitionTotal).ReadOnly().ClearedAtNewYear(), cell::Amount(FairValueTotal).ReadOnly().ClearedAtNewYear(),
         cell::Amount(OlderAcquisitionTotal).ReadOnly().ClearedAtNewYear(), cell::Amount(OlderFairValueTotal).ReadOnly().ClearedAtNewYear(),
         cell::Amount(MainRuleValue).ReadOnly().ClearedAtNewYear(), cell::Amount(AlternativeBase).ReadOnly().ClearedAtNewYear(),
         cell::Amount(Percent), cell::Amount(Obsolescence).ReadOnly().ClearedAtNewYear(),
         cell::Amount(AlternativeValue).ReadOnly().ClearedAtNewYear(), cell::Text(ChosenRule).ReadOnly().ClearedAtNewYear(),
         cell::Amount(ChosenValue).ReadOnly().ClearedAtNewYear(), cell::Amount(StockValue).ClearedAtNewYear()});
    Num(Percent) = 3;
}

// Works by the side that changed: the acquisition values, the fair values, or neither.
void CBlk024Gml::Recalculate(CellId changed)
{
    CheckAccountCells(changed);
    if (changed != wholeBlock)
        ClaimTypedRow(changed);
    const auto position = FindRowGroup(changed, {Acquisition, FairValue}, rows);
    // The percentage affects only the deduction from the acquisition total, so it counts as a
    // change on that side. A full recalculation counts as neither side.
    bool acquisitionChanged = changed == Percent, fairChanged = false;
    for (const AdjustmentLine& line : adjustmentLines) {
        acquisitionChanged = acquisitionChanged || changed == line.acquisition;
        fairChanged = fairChanged || changed == line.fair;
    }
    if (position && position->column == Acquisition) {
        Num(AcquisitionSubtotal) = SumRows(Acquisition, rows);
        acquisitionChanged = true;
    } else if (position && position->column == FairValue) {
        Num(FairValueSubtotal) = SumRows(FairValue, rows);
        fairChanged = true;
    }
    TakeTotals(acquisitionChanged, fairChanged);
}

void CBlk024Gml::TakeTotals(bool acquisitionChanged, bool fairChanged)
{
    if (acquisitionChanged) {
        Num(AcquisitionTotal) = Adjusted(*this, AcquisitionSubtotal, &AdjustmentLine::acquisition);
        Num(OlderAcquisitionTotal) = Num(AcquisitionTotal);
        Num(AlternativeBase) = Num(OlderAcquisitionTotal);
        Num(Obsolescence) = ObsolescenceOf<CNum2>(Num(OlderAcquisitionTotal), AllowedPercent(Num(Percent)));
        Num(AlternativeValue) = CNum2(Num(OlderAcquisitionTotal)) - CNum2(Num(Obsolescence));
    }
    if (fairChanged) {
        Num(FairValueTotal) = Adjusted(*this, FairValueSubtotal, &AdjustmentLine::fair);
        Num(OlderFairValueTotal) = Num(FairValueTotal);
    }
    const CBlkNum& acquisition = Num(AcquisitionTotal);
    const CBlkNum& fair = Num(FairValueTotal);
    // On equal totals, or when either is invalid, the fair value total is taken.
    Num(MainRuleValue) = !acquisition.IsInvalid() && !fair.IsInvalid() && acquisition.Millionths() < fair.Millionths() ? acquisition : fair;
    // With neither side changed the choice is left alone, so a stock value typed over stays until
    // an acquisition value, a fair value or the percentage changes.
    if (!acquisitionChanged && !fairChanged)
        return;
    const CBlkNum& fairTotal = Num(OlderFairValueTotal);
    // Without a positive fair value total there is nothing to compare with, and the alternative
    // value becomes the stock value.
    if (fairTotal.IsInvalid() || fairTotal.Millionths() <= 0) {
        Num(StockValue) = Num(AlternativeValue);
        return;
    }
    // With an alternative value of 97 000, a fair value total of 98 000 chooses the alternative
    // rule and one of 97 000 the main rule.
    const bool takesAlternative = Num(AlternativeValue).Millionths() < fairTotal.Millionths();
    Text(ChosenRule) = takesAlternative ? alternativeRule : mainRule;
    Num(ChosenValue) = takesAlternative ? Num(AlternativeValue) : fairTotal;
    Num(StockValue) = Num(ChosenValue);
}

// A moved row changes both columns, so both sides are summed again; no row is claimed as typed.
void CBlk024Gml::OnRowInsertedOrDeleted(int row, RowChange change)
{
    InventoryValuation::OnRowInsertedOrDeleted(row, change);
    Num(AcquisitionSubtotal) = SumRows(Acquisition, rows);
    Num(FairValueSubtotal) = SumRows(FairValue, rows);
    // Both flags are set because Recalculate(wholeBlock) would leave the totals as they were.
    TakeTotals(true, true);
}
