/*
 * Lists the costs that are not deductible by field code and account, over as many pages as the
 * accounts need, and adds the user's own specification from the first page. A change first renews
 * the sums of the specification, then rebuilds all code rows from the ledger, since the rows take
 * those sums in. After that come the links, the page totals and the hand-over to blocks 074, 060
 * and 015, in that order because the last page's total is what they receive. Two flags keep a
 * rebuild from starting inside another.
 */
#include "blocks/forms/tax/NonDeductibleCosts.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/forms/tax/FieldCodeRows.h"
#include "closing/model/Books.h"

#include <QScopedValueRollback>

#include <array>

namespace {

using namespace fieldcoderows;

enum : CellId {
    PageTotal = 1300,
    SpecificationTypes = 1400,
    SpecificationBooked = 1450,
    SpecificationCosts = 1500,
    VatRates = 1600,
    VatBases = 1650,
    NonDeductibleVat = 1700,
    VatTotal = 1550,
    CostTotal = 1560,
    GoToTaxCalculation = 1750,
    SumCaption = 1760,
    TextCaption = 1770,
    SpecificationHeading = 1780,
    LabelCaption = 1790,
    AccountCaption = 1800,
    BalanceCaption = 1810,
    CodeTotalCaption = 1820,
};
constexpr int specificationRows = 3;
constexpr int otherCostsCode = 7653;
constexpr std::array codes{FieldCodeRow{7653, u"Andra bokförda kostnader"}, FieldCodeRow{7652, u"Nedskrivning av finansiella tillgångar"}};
// Must hold the same codes as the table above: the rows and the export go by that one, the links
// and the ledger total by this one.
constexpr std::array codeNumbers{7653, 7652};

constexpr CellId taxCostTarget = 2070;         // of block 015
constexpr CellId reserveTarget = 10011;        // of block 060
constexpr CellId taxCalculationTarget = 12001; // of block 074
// Block 074 is recalculated for this id and not for the cell that receives the amount, unlike 060
// and 015.
constexpr CellId taxCalculationMarker = 10234;

// A nested rebuild, from a page that the rebuild adds, leaves the rows to the one that runs.
bool fillingAny = false;

bool IsIn(CellId id, CellId first, int count)
{
    return id >= first && id < first + count;
}

} // namespace

CBlk073::CBlk073(const BlockSetup& setup) : CBlkData2Multi(setup)
{
    constexpr int labelLength = 20, captionLength = 60, typeLength = 100;
    // What the user specifies is marked to be cleared at the new year; the code rows and the page
    // total are not, as each rebuild writes them from the books.
    DeclarePageCells({cell::Text(Labels, labelLength).Rows(rows), cell::Long(Accounts, cell::largestAccount).Rows(rows),
                      cell::Text(Texts).Rows(rows), cell::Amount(Balances).Rows(rows), cell::Amount(CodeTotals).Rows(rows),
                      cell::Amount(PageTotal), cell::Text(SpecificationTypes, typeLength).Rows(specificationRows).ClearedAtNewYear(),
                      cell::Amount(SpecificationBooked).Rows(specificationRows).ClearedAtNewYear(),
                      cell::Amount(SpecificationCosts).Rows(specificationRows).ClearedAtNewYear(),
                      cell::Amount(VatRates).Rows(specificationRows).ClearedAtNewYear(),
                      cell::Amount(VatBases).Rows(specificationRows).ClearedAtNewYear(),
                      cell::Amount(NonDeductibleVat).Rows(specificationRows).ClearedAtNewYear(), cell::Amount(VatTotal).ClearedAtNewYear(),
                      cell::Amount(CostTotal).ClearedAtNewYear(), cell::Whole(GoToTaxCalculation).Limit(0),
                      cell::Text(SumCaption).SumCaption()});
    for (const CellId caption : {TextCaption, SpecificationHeading, LabelCaption, AccountCaption, BalanceCaption, CodeTotalCaption})
        DeclarePageCells({cell::Text(caption, captionLength)});
    DeclareRowRange({Labels, CodeTotals + rows - 1, 5, {Balances}});
    DeclareRowRange({SpecificationTypes, NonDeductibleVat + specificationRows - 1, 6, {SpecificationBooked}});
    SetModified();
}

bool CBlk073::OnCellButton(CellId id)
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    // Other buttons, and this one when there is no block 074 to open, still count as handled.
    if (ToPageLocalId(id) == GoToTaxCalculation && GetBlocks().GetBlockCount(BlockKind::Blk074) > 0)
        GetBlocks().OpenBlock({BlockKind::Blk074, 0});
    return true;
}

void CBlk073::OnCellFocused(CellId id)
{
    const CBlkVariabler page = GetPage(PageOfCell(id));
    // Headings and text rows have no account, which reads as 0, so there is nothing to follow.
    if (const auto row = FindRowGroup(ToPageLocalId(id), {Labels, Accounts, Texts, Balances, CodeTotals}, rows))
        if (const int account = page.Int(Accounts + row->row).GetValue(); account != 0)
            FollowAccount(account);
}

void CBlk073::OnDeletedByUser()
{
    // Passes an empty amount and not 0, so the receiving cells end up without a value from this
    // appendix, and their forms compute anew.
    PassTotalOn(true, CNum0::Empty());
}

// A moved row of other costs changes both of their sums.
void CBlk073::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    // Renews the cost sum alone; the next call renews the VAT and rebuilds the rows once, with
    // both sums in place.
    RecalculatePage(SpecificationCosts, GetPage(0));
    Recalculate(VatRates);
}

bool CBlk073::ReadExtraState(CPCacheFile& file)
{
    const bool read = CBlkData2Multi::ReadExtraState(file);
    SetModified();
    return read;
}

void CBlk073::AfterLoad()
{
    RecalculateAll();
}

void CBlk073::RecalculatePages()
{
    // Adding or removing pages during a fill must not set off a rebuild of the rows being written.
    if (!filling)
        Recalculate(wholeBlock);
}

void CBlk073::Recalculate(CellId changed)
{
    // The sums come first because the rebuild reads them through GetSpecificationTotal.
    for (const CBlkVariabler& page : GetPages())
        RecalculatePage(changed, page);
    RebuildCodeRows();
}

// Only the first page has rows of other costs; a sum of costs that comes to nothing is a valid 0, unlike that of the income.
void CBlk073::RecalculatePage(CellId changed, const CBlkVariabler& page) const
{
    const bool partnership = GetBooks().company.KundTyp == CompanyType::Partnership;
    page.Text(BalanceCaption) = u"Saldo konto";
    page.Text(AccountCaption) = u"Konto";
    page.Text(TextCaption) = partnership ? u"Text på INK4 / Kontonamn" : u"Text på INK2 / Kontonamn";
    page.Text(LabelCaption) = u"Fältkod";
    page.Text(SpecificationHeading) =
        partnership ? u"Specifikation av andra kostnader (Fältkod 4.3.b)" : u"Specifikation av andra kostnader (Fältkod 4.3.c)";
    page.Text(CodeTotalCaption) = u"Saldo Fältkod";

    if (IsIn(changed, SpecificationCosts, specificationRows))
        page.Num(CostTotal) = page.SumRows(SpecificationCosts, specificationRows);
    // Rate is a percentage of the base: 50 and 300 give 150. A row that lacks either has its VAT
    // emptied, and with no VAT in any row the total stays empty and not 0.
    if (IsIn(changed, VatRates, specificationRows) || IsIn(changed, VatBases, specificationRows)) {
        CBlkNum& vatTotal = page.Num(VatTotal);
        vatTotal.SetEmpty();
        for (int row = 0; row < specificationRows; ++row) {
            const CBlkNum &rate = page.Num(VatRates + row), &base = page.Num(VatBases + row);
            CBlkNum& vat = page.Num(NonDeductibleVat + row);
            if (rate.IsEmpty() || base.IsEmpty())
                vat.SetEmpty();
            else
                vat.SetFromDouble(rate.ToDouble() / 100 * base.ToDouble());
            if (!vat.IsEmpty())
                vatTotal += vat;
        }
    }
}

// Costs of 1,000 and VAT of 150 give 1,150. An empty VAT total is left out, so the result is empty
// only when the cost total is empty and there is no VAT.
CNum2 CBlk073::GetSpecificationTotal() const
{
    const CBlkVariabler first = GetPage(0);
    CNum2 total = first.Num(CostTotal);
    if (const CBlkNum& vat = first.Num(VatTotal); !vat.IsEmpty())
        total += vat;
    return total;
}

// The last page holds the total of all pages, since each page starts with the sum carried from the
// one before: 5,000 carried and a code total of 800 give 5,800.
CNum2 CBlk073::GetTotal() const
{
    return GetLastPage().Num(PageTotal);
}

CNum0 CBlk073::GetPassedTotal() const
{
    return WholeKronorKeepingState(GetTotal());
}

// Goes straight to the accounts, so it needs no block and leaves out the user's specification.
CNum0 CBlk073::LedgerTotal(const CKontoHanterare& accounts)
{
    CNum2 total;
    for (const int code : codeNumbers)
        total += accounts.SumBalanceByFieldCode2(code);
    return WholeKronorKeepingState(total);
}

void CBlk073::RebuildCodeRows()
{
    if (GetIndex() < 0)
        return;
    // When the rows do not fit with their accounts, a second pass writes the codes alone. The code
    // totals are the same either way, as they do not build on the account rows.
    if (!FillCodeRows(true))
        FillCodeRows(false);
    // The pages that the accounts run on to are made anew, and only the first has rows of other costs.
    for (const CBlkVariabler& page : GetPages())
        if (!page.IsFirst())
            for (const CellId column : {SpecificationTypes, SpecificationBooked, SpecificationCosts, VatRates, VatBases})
                for (int row = 0; row < specificationRows; ++row)
                    page.EnableCell(column + row, false);
    // Links do not depend on which rows were written, so accounts left out of the table are linked
    // too.
    LinkFieldCodes(*this, codeNumbers, codeNumbers);
    for (const CBlkVariabler& page : GetPages())
        page.Num(PageTotal) = SumCodeTotals(page);
    // The forms that take the total compute with it at once, however the rows came to be rebuilt.
    PassTotalOn(true, GetPassedTotal());
}

// Returns false when the rows ran past the page. During another fill it returns true without
// touching anything, so that the caller does not start the second pass.
bool CBlk073::FillCodeRows(bool withAccountRows)
{
    if (fillingAny)
        return true;
    const QScopedValueRollback guard(fillingAny, true);
    const QScopedValueRollback own(filling, true);
    for (const CBlkVariabler& page : GetPages())
        ClearFieldCodeRows(page);
    while (GetPageCount() > 1)
        RemoveLastPage(Ask::No);
    // Shared by both codes: AddCodeRows moves it on, and sets it back to 1 after starting a new
    // page.
    int row = 0;
    for (const auto& [code, text] : codes)
        AddCodeRows(code, text, row, withAccountRows);
    // Up to 27 the last row is still free for the specification below.
    if (row > rows - 1)
        return false;
    // Goes into Balances because the amount is already part of the total of 7653; in CodeTotals it
    // would be counted twice.
    if (const CNum2 specification = GetSpecificationTotal(); !specification.IsEmpty())
        WriteTextRow(GetLastPage(), row, u"Andra kostnader enligt spec", Balances, specification);
    return true;
}

// Account rows leave the last row of a page free; a page that they fill carries its total to the next.
void CBlk073::AddCodeRows(int code, QStringView text, int& row, bool withAccountRows)
{
    const FieldCodeAccounts accounts = GetBooks().accounts.ListAccountsOfFieldCode2(code);
    CNum2 codeTotal = accounts.sum;
    if (code == otherCostsCode)
        codeTotal += GetSpecificationTotal();
    WriteFieldCodeRow(GetLastPage(), row++, FieldCodeLabel(*this, code), text, codeTotal);
    if (!withAccountRows)
        return;
    if (accounts.numbers.isEmpty()) {
        // The row is counted even when there is no room to write it, which lets FillCodeRows see
        // that the page overflowed.
        if (row < rows)
            WriteNoAccountsRow(GetLastPage(), row);
        ++row;
        return;
    }
    for (const int account : accounts.numbers) {
        // With the code on row 0 and accounts on rows 1 to 26, the next account finds row 27 and
        // opens a page, where row 0 takes the carried sum and the account row 1.
        if (row >= rows - 1 && AddPage(Ask::No)) {
            const CBlkVariabler previous = GetPage(GetPageCount() - 2);
            // The filled page must be summed before its total is carried; the totals set after the
            // fill come too late for this.
            previous.Num(PageTotal) = SumCodeTotals(previous);
            WriteTextRow(GetLastPage(), 0, carriedSumCaption, CodeTotals, previous.Num(PageTotal));
            row = 1;
        }
        const CNum2 balance = GetBooks().accounts.GetBalance(account, ZeroBalance::AsEmpty);
        // An account without a balance takes no row. If no page could be added, the row stays at
        // 27 and the account is left out as well.
        if (balance.IsEmpty() || row >= rows - 1)
            continue;
        WriteAccountRow(GetLastPage(), row++, account, GetBooks().accounts.GetAccountName(account), balance);
    }
}

void CBlk073::PassTotalOn(bool recalculate, const CNum& amount)
{
    PassTotalToBlock074(recalculate, amount);
    PassTotalToAll060(recalculate, amount);
    PassTotalToAll015(recalculate, amount);
}

void CBlk073::PassTotalToBlock074(bool recalculate, const CNum& amount) const
{
    // Reaches only the first block 074, while 060 and 015 get the amount in every block of their
    // kind.
    HandToBlocks(GetBlocks(), BlockKind::Blk074, taxCalculationTarget, amount, recalculate ? taxCalculationMarker : noCell, true);
}

void CBlk073::PassTotalToAll060(bool recalculate, const CNum& amount) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk060, reserveTarget, amount, recalculate ? reserveTarget : noCell);
}

void CBlk073::PassTotalToAll015(bool recalculate, const CNum& amount) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk015, taxCostTarget, amount, recalculate ? taxCostTarget : noCell);
}

// The other costs take in the user's rows; the signs are those of the accounts.
std::vector<CBlkData2::TaxExportAmount> CBlk073::GetTaxExportAmounts() const
{
    std::vector<TaxExportAmount> amounts;
    for (const auto& [code, text] : codes) {
        // Computed from the ledger and not from the table, and not rounded to whole kronor. The
        // specification is added to 7653 just as in AddCodeRows, and the two must stay alike for
        // the export to match the form: 5,000 booked and 1,150 specified give 6,150 in both.
        CNum2 amount = GetBooks().accounts.SumBalanceByFieldCode2(code);
        if (code == otherCostsCode)
            amount += GetSpecificationTotal();
        amounts.push_back({QString::number(code), amount});
    }
    return amounts;
}
