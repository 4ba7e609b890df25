#include "blocks/forms/tax/ExemptIncome.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/forms/tax/FieldCodeRows.h"
#include "closing/model/Books.h"

#include <array>

namespace {

using namespace fieldcoderows;

enum : CellId {
    SpecificationTypes = 1400,
    SpecificationBooked = 1450,
    SpecificationExempt = 1500,
    SpecificationTotal = 1550,
    GoToTaxCalculation = 1750,
    LabelCaption = 1760,
    TextCaption = 1770,
    SpecificationHeading = 1780,
    AccountCaption = 1800,
    BalanceCaption = 1810,
    CodeTotalCaption = 1820,
};
constexpr int specificationRows = 3;
constexpr int otherIncomeCode = 7754;

// The tax return of a limited company, and that of a partnership, which has no code for dividends.
constexpr std::array limitedCompanyCodes{FieldCodeRow{7752, u"Ackordsvinster"}, FieldCodeRow{7753, u"Utdelning"},
                                         FieldCodeRow{7754, u"Andra bokförda intäkter"}};
constexpr std::array partnershipCodes{FieldCodeRow{7752, u"Ackordsvinster"}, FieldCodeRow{7754, u"Andra bokförda intäkter"}};
constexpr std::array limitedCompanyLinks{7752, 7754, 7753}, limitedCompanyAccountLinks{7754, 7752, 7753};
constexpr std::array partnershipLinks{7752, 7754};

constexpr CellId taxCostTarget = 2000;         // of block 015
constexpr CellId reserveTarget = 10009;        // of block 060
constexpr CellId taxCalculationTarget = 12000; // of block 074, negated
constexpr CellId taxCalculationMarker = 10234;

std::span<const FieldCodeRow> CodesOf(bool partnership)
{
    if (partnership)
        return partnershipCodes;
    return limitedCompanyCodes;
}

} // namespace

CBlk072::CBlk072(const BlockSetup& setup) : CBlkData2(setup)
{
    constexpr int labelLength = 20, captionLength = 60, typeLength = 100;
    DeclareCells({cell::Text(Labels, labelLength).Rows(rows), cell::Long(Accounts, cell::largestAccount).Rows(rows),
                  cell::Text(Texts).Rows(rows), cell::Amount(Balances).Rows(rows), cell::Amount(CodeTotals).Rows(rows), cell::Amount(total),
                  cell::Text(SpecificationTypes, typeLength).Rows(specificationRows).ClearedAtNewYear(),
                  cell::Amount(SpecificationBooked).Rows(specificationRows).ClearedAtNewYear(),
                  cell::Amount(SpecificationExempt).Rows(specificationRows).ClearedAtNewYear(),
                  cell::Amount(SpecificationTotal).ClearedAtNewYear(), cell::Whole(GoToTaxCalculation).Limit(0)});
    for (const CellId caption : {LabelCaption, TextCaption, SpecificationHeading, AccountCaption, BalanceCaption, CodeTotalCaption})
        DeclareCells({cell::Text(caption, captionLength)});
    DeclareRowRange({SpecificationTypes, SpecificationExempt + specificationRows - 1, 3, {SpecificationExempt}});
    SetModified();
}

bool CBlk072::IsPartnership() const
{
    return GetBooks().company.KundTyp == CompanyType::Partnership;
}

void CBlk072::SetOwner(int indexInKind)
{
    CBlkData2::SetOwner(indexInKind);
    RebuildCodeRows();
}

// A new form prints its headings as one read back from the saved closing does: they are set as the rows are computed.
void CBlk072::OnCreated()
{
    SetCaptions();
}

bool CBlk072::OnCellButton(CellId id)
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    if (id == GoToTaxCalculation && GetBlocks().GetBlockCount(BlockKind::Blk074) > 0)
        GetBlocks().OpenBlock({BlockKind::Blk074, 0});
    return true;
}

void CBlk072::OnCellFocused(CellId id)
{
    if (const auto row = FindRowGroup(id, {Labels, Accounts, Texts, Balances, CodeTotals}, rows))
        if (const int account = Int(Accounts + row->row).GetValue(); account != 0)
            FollowAccount(account);
}

// What the block took from the income is given back to the tax forms; block 015 finds the block gone by itself.
void CBlk072::OnDeletedByUser()
{
    PassTotalOn(true, CNum0::Empty());
}

bool CBlk072::ReadExtraState(CPCacheFile& file)
{
    const bool read = CBlkData2::ReadExtraState(file);
    SetModified();
    return read;
}

void CBlk072::AfterLoad()
{
    RecalculateAll();
}

void CBlk072::SetCaptions()
{
    const bool partnership = IsPartnership();
    Text(BalanceCaption) = u"Saldo konto";
    Text(AccountCaption) = u"Konto";
    Text(TextCaption) = partnership ? u"Text på INK4 / Kontonamn" : u"Text på INK2 / Kontonamn";
    Text(LabelCaption) = u"Fältkod";
    Text(SpecificationHeading) =
        partnership ? u"Specifikation av andra intäkter (Fältkod 4.5.b)" : u"Specifikation av andra intäkter (Fältkod 4.5.c)";
    Text(CodeTotalCaption) = u"Saldo Fältkod";
}

// Other income that adds up to nothing shows nothing.
void CBlk072::Recalculate(CellId changed)
{
    if (changed >= SpecificationExempt && changed < SpecificationExempt + specificationRows) {
        CBlkNum& sum = Num(SpecificationTotal);
        sum = SumRows(SpecificationExempt, specificationRows);
        if (sum.GetState() == ValueState::Valid && sum == 0)
            sum.SetEmpty();
    }
    SetCaptions();
    RebuildCodeRows();
}

// A moved row of the specification takes its amount along; its total and the code rows follow.
void CBlk072::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    Recalculate(SpecificationExempt);
}

void CBlk072::RebuildCodeRows()
{
    if (GetIndex() < 0)
        return;
    if (!FillCodeRows(true))
        FillCodeRows(false);
    if (IsPartnership())
        LinkFieldCodes(*this, partnershipLinks, partnershipLinks);
    else
        LinkFieldCodes(*this, limitedCompanyLinks, limitedCompanyAccountLinks);
    Num(total) = SumCodeTotals(*this);
    // The forms that take the total compute with it at once, however the rows came to be rebuilt.
    PassTotalOn(true, GetPassedTotal());
}

bool CBlk072::FillCodeRows(bool withAccountRows)
{
    ClearFieldCodeRows(*this);
    int row = 0;
    for (const auto& [code, text] : CodesOf(IsPartnership()))
        if (!AddCodeRows(code, text, row, withAccountRows))
            return false;
    WriteTextRow(*this, row, u"Andra intäkter enligt spec nedan", Balances, Num(SpecificationTotal));
    return true;
}

// A code's group must leave the last row free. The accounts are counted only when they get rows of their own.
bool CBlk072::AddCodeRows(int code, QStringView text, int& row, bool withAccountRows)
{
    const FieldCodeAccounts accounts = GetBooks().accounts.ListAccountsOfFieldCode2(code);
    const int groupRows = 1 + (withAccountRows ? std::max<int>(accounts.numbers.size(), 1) : 0);
    if (row + groupRows > rows - 1)
        return false;
    CNum2 codeTotal = -accounts.sum;
    if (code == otherIncomeCode)
        codeTotal += Num(SpecificationTotal);
    WriteFieldCodeRow(*this, row++, FieldCodeLabel(*this, code), text, codeTotal);
    if (!withAccountRows)
        return true;
    if (accounts.numbers.isEmpty()) {
        WriteNoAccountsRow(*this, row++);
        return true;
    }
    for (const int account : accounts.numbers) {
        const CNum2 balance = GetBooks().accounts.GetBalance(account, ZeroBalance::AsEmpty);
        if (balance.IsEmpty())
            continue;
        WriteAccountRow(*this, row++, account, GetBooks().accounts.GetAccountName(account), -balance);
    }
    return true;
}

CNum0 CBlk072::LedgerTotal(const CKontoHanterare& accounts, CompanyType company)
{
    CNum2 total;
    for (const auto& [code, text] : CodesOf(company == CompanyType::Partnership))
        total -= accounts.SumBalanceByFieldCode2(code);
    return WholeKronorKeepingState(total);
}

CNum0 CBlk072::GetPassedTotal() const
{
    return WholeKronorKeepingState(Num(total));
}

void CBlk072::PassTotalOn(bool recalculate, const CNum& amount)
{
    const CNum0 negated = WholeKronorKeepingState(CNum2NegatedKeepEmpty(Num(total)));
    const CNum0& forTaxCalculation = amount.IsEmpty() ? CNum0::Empty() : negated;
    if (recalculate) {
        PassTotalToBlock074(true, forTaxCalculation);
        PassTotalToAll060(true, amount);
        PassTotalToAll015(true, amount);
    } else {
        PassTotalToAll015(false, amount);
        PassTotalToBlock074(false, forTaxCalculation);
        PassTotalToAll060(false, amount);
    }
}

void CBlk072::PassTotalToBlock074(bool recalculate, const CNum& amount) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk074, taxCalculationTarget, amount, recalculate ? taxCalculationMarker : noCell, true);
}

void CBlk072::PassTotalToAll060(bool recalculate, const CNum& amount) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk060, reserveTarget, amount, recalculate ? reserveTarget : noCell);
}

void CBlk072::PassTotalToAll015(bool recalculate, const CNum& amount) const
{
    HandToBlocks(GetBlocks(), BlockKind::Blk015, taxCostTarget, amount, recalculate ? taxCostTarget : noCell);
}

// The user's rows of other income are emptied, and the table is read from the new year's balances.
void CBlk072::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Recalculate(SpecificationExempt);
}

// The amounts come from the accounts when asked for, with the user's rows added to the other income.
std::vector<CBlkData2::TaxExportAmount> CBlk072::GetTaxExportAmounts() const
{
    std::vector<TaxExportAmount> amounts;
    for (const auto& [code, text] : CodesOf(IsPartnership())) {
        CNum2 amount = -GetBooks().accounts.SumBalanceByFieldCode2(code);
        if (code == otherIncomeCode)
            amount += Num(SpecificationTotal);
        amounts.push_back({QString::number(code), amount});
    }
    return amounts;
}
