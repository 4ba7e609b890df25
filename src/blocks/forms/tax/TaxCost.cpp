#include "blocks/forms/tax/TaxCost.h"

#include "Util/PUtil/values/Format.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/arithmetic/RowRules.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/TaxReserveChecks.h"
#include "blocks/forms/tax/BookedTax.h"
#include "blocks/forms/tax/BookedTerms.h"
#include "blocks/forms/tax/ExemptIncome.h"
#include "blocks/forms/tax/NonDeductibleCosts.h"
#include "blocks/forms/tax/TaxAdjustments.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "report/statements/KontoBuf.h"

#include <QScopedValueRollback>

#include <span>

namespace {

using enum BlockKind;

namespace tax {
enum : CellId {
    PreviousYear = 1000,
    PreviousTax = 1010,
    PreviousTaxPaid = 1020,
    PreviousBalance = 1030,
    ThisYear = 1040,
    Unused = 1045,
    BookedResult = 1050,
    GoToExemptIncome = 1060,
    ExemptIncomeAppendix = 3107,
    ExemptIncome = 2000,
    GoToNonDeductible = 2075,
    NonDeductibleAppendix = 3108,
    NonDeductible = 2070,
    GoToAllocationReserve = 3500,
    AllocationReserveAppendix = 3501,
    AllocationReserveIncome = 2139,
    GoToAdjustments = 2076,
    AdjustmentsAppendix = 3109,
    Adjustments = 2140,
    ExtraText = 2150,
    ExtraAmount = 2160,
    TaxableResult = 2170,
    BasicDeductionText = 2175,
    BasicDeductionSign = 2176,
    BasicDeduction = 2177,
    Rate = 1510,
    Base = 1520,
    Tax = 1530,
    PaidTotal = 1540,
    OtherText = 1550,
    OtherAmount = 1555,
    OtherText2 = 1561,
    OtherAmount2 = 1565,
    Total = 1560,
};
} // namespace tax

// An account's name and balance; the income accounts are deducted and so show their credit balance as positive.
struct AccountRow {
    CellId account, name, amount;
    bool negated;
};
constexpr AccountRow accountRows[] = {{3101, 2010, 2020, true},  {3102, 2030, 2040, true},  {3103, 2060, 2050, true},
                                      {3104, 2080, 2090, false}, {3105, 2100, 2110, false}, {3106, 2120, 2130, false}};

// The account cell of the row that the cell is on, or else the account found so far.
CellId AccountCellOfRow(std::span<const AccountRow> rows, CellId id, CellId found)
{
    for (const auto& [row, name, amount, negated] : rows)
        if (id == row || id == name || id == amount)
            return row;
    return found;
}

struct Product {
    CellId left, right, result;
};
constexpr Product payments[] = {{1471, 1473, 1475}, {1481, 1483, 1485}, {1491, 1493, 1495}};
// The preliminary tax paid: an account's balance and three products, such as payments times amount. Both forms have it.
struct PaymentCells {
    CellId account, name, balance;
};
constexpr PaymentCells paid{1461, 1462, 1463};

constexpr int largestLoss = 999'999'999;
constexpr CellId sharedLossCell = 3510;        // of blocks 060 and 074
constexpr CellId linkedAdjustmentCell = 10193; // of blocks 064, 064HB and 064Stift
constexpr CellId allocationReserveCell = 1320; // of block 110
constexpr CellId reserveAdditionCell = 10030;  // of block 060
constexpr int firstYearOfReserveCheck = 2019;
constexpr int smallestTaxBase = 200;
constexpr QStringView basicDeductionLabel = u"Avgår: grundavdrag";

bool propagatingLoss = false;

// A whole-krona copy of another block's cell, or empty when there is none.
CNum0 FirstBlockAmount(const CBlkCollection& blocks, BlockKind kind, CellId id)
{
    const CBlkData2* block = blocks.GetBlock(kind);
    const CBlkCell* cell = block ? block->FindCell(id) : nullptr;
    if (!cell || !IsNumberType(cell->GetSpec().type))
        return CNum0::Empty();
    return CNum0Rounded(block->Num(id));
}

void SetProduct(const CellAccess& cells, const Product& product)
{
    const CBlkNum& left = cells.Num(product.left);
    const CBlkNum& right = cells.Num(product.right);
    if (left.IsInvalid() || right.IsInvalid())
        cells.Num(product.result).SetInvalid();
    else
        cells.Num(product.result) = CNum0Product(left, right);
}

CNum0 NegatedOrZero(const CNum& amount)
{
    if (amount.IsInvalid())
        return CNum0(amount);
    return CNum0(0) - CNum0(amount);
}

} // namespace

CBlk015::CBlk015(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace tax;
    constexpr int year = 2099, appendix = 10, shortText = 40;
    DeclareCells({cell::Int(PreviousYear, year).ClearedAtNewYear(),
                  cell::Whole(PreviousTax).ClearedAtNewYear(),
                  cell::Whole(PreviousTaxPaid).ClearedAtNewYear(),
                  cell::Whole(PreviousBalance).ClearedAtNewYear(),
                  cell::Int(ThisYear, year).ClearedAtNewYear(),
                  cell::Whole(Unused).Limit(0).Hidden().ClearedAtNewYear(),
                  cell::Whole(BookedResult).ClearedAtNewYear(),
                  cell::Text(ExemptIncomeAppendix, appendix).ClearedAtNewYear(),
                  cell::Whole(ExemptIncome).ClearedAtNewYear(),
                  cell::Text(NonDeductibleAppendix, appendix).ClearedAtNewYear(),
                  cell::Whole(NonDeductible).ClearedAtNewYear(),
                  cell::Text(AllocationReserveAppendix, appendix).ClearedAtNewYear(),
                  cell::Whole(AllocationReserveIncome).Limit(largestLoss).ClearedAtNewYear(),
                  cell::Text(AdjustmentsAppendix, appendix).ClearedAtNewYear(),
                  cell::Whole(Adjustments).ClearedAtNewYear(),
                  cell::Whole(lossCarriedForward).Limit(largestLoss).ClearedAtNewYear(),
                  cell::Text(ExtraText, shortText).ClearedAtNewYear(),
                  cell::Whole(ExtraAmount).ClearedAtNewYear(),
                  cell::Whole(TaxableResult).ClearedAtNewYear(),
                  cell::Text(BasicDeductionText).Computed(),
                  cell::Text(BasicDeductionSign, 1).Computed(),
                  cell::Whole(BasicDeduction).Computed(),
                  cell::Amount(Rate),
                  cell::Whole(Base).ClearedAtNewYear(),
                  cell::Whole(Tax).ClearedAtNewYear(),
                  cell::Whole(PaidTotal).ClearedAtNewYear(),
                  cell::Text(OtherText, shortText),
                  cell::Whole(OtherAmount),
                  cell::Text(OtherText2, shortText),
                  cell::Whole(OtherAmount2),
                  cell::Whole(Total).ClearedAtNewYear()});
    for (const CellId button : {GoToExemptIncome, GoToNonDeductible, GoToAllocationReserve, GoToAdjustments})
        DeclareCells({cell::Whole(button).Limit(0).ClearedAtNewYear()});
    for (const auto& [account, name, amount, negated] : accountRows)
        DeclareCells({cell::Account(account), cell::Text(name, shortText).ClearedAtNewYear(), cell::Whole(amount).ClearedAtNewYear()});
    DeclareCells({cell::Account(paid.account), cell::Text(paid.name).ClearedAtNewYear(), cell::Whole(paid.balance).ClearedAtNewYear()});
    for (const auto& [left, right, result] : payments)
        DeclareCells({cell::Whole(left).ClearedAtNewYear(), cell::Whole(right).ClearedAtNewYear(), cell::Whole(result).ClearedAtNewYear()});
}

// The booked result follows every booking.
void CBlk015::SetOwner(int indexInKind)
{
    CBlkData2::SetOwner(indexInKind);
    ListenToAccountChanges(*this);
}

void CBlk015::UpdateAccountBuffer(int /*account*/, const CNum2& /*balance*/)
{
    Recalculate(noCell);
}

// A new block starts with the loss already entered elsewhere, the year's rate, the chart's account of the computed tax, and its
// account of the preliminary tax paid, which the tax is settled against.
void CBlk015::OnCreated()
{
    if (GetContext().readingVersion < 0) {
        Num(lossCarriedForward) = FindSharedLossCarryForward(GetBlocks());
        const TaxAccounts chart = ChartTaxAccounts(GetBooks().accounts);
        if (chart.liability != 0 && GetAccount() == 0)
            Int(HeaderCell::Account) = chart.liability;
        if (chart.paid != 0 && Int(paid.account).IsEmpty())
            Int(paid.account) = chart.paid;
    }
    Num(tax::Rate) = IncomeTaxRateOf(GetBooks());
    Recalculate(wholeBlock);
}

void CBlk015::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    if (GetContext().readingVersion >= 0)
        return;
    if (GetBooks().closing.IsFiscalYearChanged())
        Num(tax::Rate) = IncomeTaxRateOf(GetBooks());
    Recalculate(wholeBlock);
}

// Last year's loss is the one that the block held when it was opened.
void CBlk015::AfterLoad()
{
    RecalculateAll();
    taxableResultAtLoad = Num(tax::TaxableResult);
}

void CBlk015::RefreshFromClosingData()
{
    Num(tax::Rate) = IncomeTaxRateOf(GetBooks());
    Recalculate(wholeBlock);
}

void CBlk015::OnLinkedBlockChanged(BlockRef /*source*/)
{
    Recalculate(wholeBlock);
}

// An appendix that feeds the tax came, went or moved in the tree.
void CBlk015::OnOtherBlockChanged(BlockRef changed)
{
    using enum BlockKind;
    constexpr std::array feeding{Blk060, Blk064, Blk064HB, Blk064Stift, Blk072, Blk073, Blk110};
    if (std::ranges::find(feeding, changed.kind) != feeding.end())
        Recalculate(noCell);
}

void CBlk015::TakeAccount(CellId account)
{
    CheckAccountCell(account);
    // A row whose account was emptied, or refused when missing, shows nothing rather than a balance of 0.
    const bool none = Int(account).GetValue() == 0;
    const NameAndBalance taken = GetBooks().accounts.GetNameAndDisplayedBalance(Int(account).GetValue());
    if (account == paid.account) {
        Text(paid.name) = taken.name;
        Num(paid.balance) = none ? CNum0::Empty() : CNum0Rounded(taken.balance);
        return;
    }
    for (const auto& [id, name, amount, negated] : accountRows) {
        if (id != account)
            continue;
        Text(name) = taken.name;
        Num(amount) = none ? CNum0::Empty() : negated ? NegatedOrZero(taken.balance) : CNum0Rounded(taken.balance);
    }
}

void CBlk015::Recalculate(CellId changed)
{
    if (changed == lossCarriedForward && !propagating) {
        PropagateToAll015Blocks(GetBlocks(), Num(lossCarriedForward));
        return;
    }
    const bool isAccountRow = std::ranges::any_of(accountRows, [changed](const AccountRow& row) { return row.account == changed; });
    if (changed == HeaderCell::Account)
        CheckAccountCell(changed);
    else if (changed == paid.account || isAccountRow)
        TakeAccount(changed);
    if (changed == wholeBlock) {
        if (GetAccount() != 0)
            CheckAccountCell(HeaderCell::Account);
        for (const CellId account : {paid.account, CellId(3101), CellId(3102), CellId(3103), CellId(3104), CellId(3105), CellId(3106)})
            if (Int(account).GetValue() != 0)
                TakeAccount(account);
    }
    FetchBookedResult();
    FetchLinkedAmounts();
    Compute(changed);
}

// The booked result before tax: the year's balances of the accounts 3000 to 8899, in their booked sign, negated.
void CBlk015::FetchBookedResult()
{
    CKontoBuf buffer(GetBooks().accounts);
    buffer.Load();
    CNum0 booked = CNum0::Empty();
    buffer.GetAmountWhole(u"B!3000..8899", booked);
    Num(tax::BookedResult) = NegatedOrZero(booked);
}

void CBlk015::FetchLinkedAmounts()
{
    using namespace tax;
    const CBlkCollection& blocks = GetBlocks();
    // The lists of income and costs count only where they stand in the appendix tree.
    const auto isLinked = [](const CBlkData2* block) {
        const BlockRef link = block ? block->GetLink() : BlockRef{};
        return block && link.kind != BlockKind::None && link.index >= 0;
    };
    const CBlkData2* exempt = blocks.GetBlock(Blk072);
    Num(ExemptIncome) = isLinked(exempt) ? static_cast<const CBlk072*>(exempt)->GetPassedTotal() : CNum0::Empty();
    const CBlkData2* nonDeductible = blocks.GetBlock(Blk073);
    Num(NonDeductible) = isLinked(nonDeductible) ? static_cast<const CBlk073*>(nonDeductible)->GetPassedTotal() : CNum0::Empty();

    const CompanyType company = GetBooks().company.KundTyp;
    bool fromPartnership = false;
    if (company == CompanyType::Partnership && blocks.GetBlockCount(Blk064HB) > 0) {
        fromPartnership = true;
        Num(Adjustments) = FirstBlockAmount(blocks, Blk064HB, linkedAdjustmentCell);
    }
    const BlockKind adjustments = company == CompanyType::NonProfit ? Blk064Stift : Blk064;
    if (blocks.GetBlockCount(adjustments) > 0)
        Num(Adjustments) = FirstBlockAmount(blocks, adjustments, linkedAdjustmentCell);
    else if (!fromPartnership)
        Num(Adjustments).SetEmpty();

    Num(AllocationReserveIncome) = FirstBlockAmount(blocks, Blk110, allocationReserveCell);
}

void CBlk015::Compute(CellId changed)
{
    using namespace tax;
    Num(PreviousBalance) = Sum({PreviousTax}) - Sum({PreviousTaxPaid});
    Num(TaxableResult) = Sum({BookedResult, NonDeductible, 2090, 2110, 2130, AllocationReserveIncome, Adjustments, ExtraAmount}) -
                         Sum({ExemptIncome, 2020, 2040, 2050, lossCarriedForward});

    // The base is the taxable result less the company's basic deduction, which goes no further than the surplus. A base below 200
    // kronor, and a loss, is no base; the tax is cut, not rounded. The deduction stands on its own line, so that the base follows
    // from what the form shows.
    const CBlkNum& taxable = Num(TaxableResult);
    const int deduction = BasicDeductionOf(GetBooks().company);
    CBlkNum& base = Num(Base);
    Text(BasicDeductionText) = deduction != 0 ? basicDeductionLabel : QStringView();
    Text(BasicDeductionSign) = deduction != 0 ? u"-" : QStringView();
    Num(BasicDeduction).SetEmpty();
    if (deduction != 0 && taxable.GetState() == ValueState::Valid && taxable > 0) {
        Num(BasicDeduction) = CNum0(SmallerAmount(CNum2(deduction), taxable));
        base = TruncateTaxableResult(taxable - Num(BasicDeduction));
    } else {
        base = TruncateTaxableResult(taxable);
    }
    if (!base.IsInvalid() && base < smallestTaxBase)
        base = 0;
    CBlkNum& tax = Num(Tax);
    tax.SetTruncatedToWhole(Num(Rate).ToDouble() * (base.IsInvalid() ? 0 : base.ToDouble()) / 100);
    if (tax < 0)
        tax = 0;

    for (const Product& product : payments)
        if (changed == product.left || changed == product.right)
            SetProduct(*this, product);
    Num(PaidTotal) = Sum({paid.balance, 1475, 1485, 1495});
    Num(Total) = Sum({PreviousTax, Tax, OtherAmount, OtherAmount2}) - Sum({PreviousTaxPaid, PaidTotal});
}

// The loss is deducted here and written without a sign; typed with a minus sign it would raise the taxable result by itself, here and
// in the tax calculation and the tax allocation reserves, which take the same loss.
std::optional<EditRefusal> CBlk015::CanEditCell(CellId id, const QString& text, Edit edit)
{
    if (id != lossCarriedForward)
        return std::nullopt;
    return RefuseNegativeLoss(text, edit, u"skattekostnaden", u"det skattemässiga resultatet");
}

std::optional<EditRefusal> CBlk015::RefuseNegativeLoss(const QString& text, Edit edit, QStringView form, QStringView deductedFrom)
{
    CNum2 amount;
    if (edit != Edit::Modified || !amount.Parse(text) || amount.GetState() != ValueState::Valid || amount >= 0)
        return std::nullopt;
    return EditRefusal{Format(u"Outnyttjat underskott från föregående år skrivs utan minustecken på %s, eftersom det dras av från %s "
                              u"(på skatteberäkningen skrivs det med). Skriv %E.",
                              form, deductedFrom, CNum0Rounded(CNum2(0) - amount))};
}

bool CBlk015::OnCellButton(CellId id)
{
    using namespace tax;
    CBlkCollection& blocks = GetBlocks();
    const CompanyType company = GetBooks().company.KundTyp;
    BlockKind target = BlockKind::None;
    if (id == GoToExemptIncome)
        target = Blk072;
    else if (id == GoToNonDeductible)
        target = Blk073;
    else if (id == GoToAllocationReserve)
        target = Blk110;
    else if (id == GoToAdjustments && company == CompanyType::Partnership && blocks.GetBlockCount(Blk064HB) > 0)
        target = Blk064HB;
    else if (id == GoToAdjustments && company == CompanyType::NonProfit && blocks.GetBlockCount(Blk064Stift) > 0)
        target = Blk064Stift;
    else if (id == GoToAdjustments)
        target = Blk064;
    if (target != BlockKind::None && blocks.GetBlockCount(target) > 0)
        blocks.OpenBlock({target, 0});
    return true;
}

void CBlk015::OnCellFocused(CellId id)
{
    CellId account = noCell;
    if (id == HeaderCell::Account || id == paid.account)
        account = id;
    else if (id == paid.name || id == paid.balance)
        account = paid.account;
    account = AccountCellOfRow(accountRows, id, account);
    if (account != noCell)
        FollowAccount(Int(account).GetValue());
}

CNum2 CBlk015::GetBlockTotal() const
{
    return Num(tax::Total);
}

// A computed tax that the ledger does not book is booked first, against the tax cost. The sum settles the tax against the preliminary
// tax paid; where that stands on an account of its own, such as 2518, the header account holds the tax without the payments.
LedgerDifferences CBlk015::GetLedgerDifference()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    if (LedgerDifferences tax = BookedTaxDifference(accounts, ComputedTax()); !tax.empty())
        return tax;
    CNum2 debt = SumBlockTotalsForAccount(GetAccount());
    if (const int paidAccount = Int(paid.account).GetValue(); paidAccount != 0 && paidAccount != GetAccount())
        debt += accounts.GetBalance(paidAccount);
    return GetLedgerDifferenceForAccountReversed(accounts, GetAccount(), debt);
}

// Block 060 adds to the result when a tax allocation reserve is reversed, and then the adjustments must show it.
void CBlk015::CheckClosing(CCheckList& findings)
{
    CheckTaxFormCompanyType(findings, *this);
    CheckAppendixAccountsAndLedger(findings, *this, {HeaderCell::Account});
    CheckBookedTax(findings, *this, ComputedTax());
    const CBlkCollection& blocks = GetBlocks();
    const CBlkData2* reserves = blocks.GetBlock(Blk060);
    const CBlkCell* addition = reserves ? reserves->FindCell(reserveAdditionCell) : nullptr;
    if (!Num(tax::Adjustments).IsEmpty() || !addition || !IsNumberType(addition->GetSpec().type))
        return;
    const CBlkNum& added = reserves->Num(reserveAdditionCell);
    const CPDate& start = GetBooks().closing.ThisYear().start;
    if (added.GetState() != ValueState::Valid || added == 0 || !start.HasDate() || start.GetYear() < firstYearOfReserveCheck)
        return;
    CheckMissingTaxAdjustmentBlock(findings, *this);
}

// Last year's tax loss becomes this year's loss carried forward; the accounts and the other rows stay.
void CBlk015::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    if (taxableResultAtLoad.GetState() == ValueState::Valid && taxableResultAtLoad < 0)
        Num(lossCarriedForward) = -taxableResultAtLoad;
    Num(tax::Rate) = IncomeTaxRateOf(GetBooks());
    Recalculate(wholeBlock);
}

// The loss carried forward reaches the tax calculation and the tax allocation reserve too, which clear theirs at the new year: each
// form that deducts it deducts the same amount.
void CBlk015::AfterNewYear()
{
    if (const CBlkNum& loss = Num(lossCarriedForward); loss.GetState() == ValueState::Valid && loss != 0 && !propagatingLoss)
        PropagateToAll015Blocks(GetBlocks(), loss);
}

// Without a rate the form computes no tax to compare.
CNum0 CBlk015::ComputedTax() const
{
    const CBlkNum& rate = Num(tax::Rate);
    if (rate.GetState() != ValueState::Valid || rate.IsZero())
        return CNum0::Invalid();
    return Num(tax::Tax).IsEmpty() ? CNum0(0) : CNum0(Num(tax::Tax));
}

bool CBlk015::IsPropagatingLoss()
{
    return propagatingLoss;
}

void CBlk015::PropagateToAll015Blocks(const CBlkCollection& blocks, const CNum& loss)
{
    const QScopedValueRollback guard(propagatingLoss, true);
    for (CBlkData2* block : blocks.BlocksOfKind(Blk015)) {
        auto& taxCost = static_cast<CBlk015&>(*block);
        const QScopedValueRollback own(taxCost.propagating, true);
        taxCost.Num(lossCarriedForward) = loss;
        taxCost.Recalculate(lossCarriedForward);
    }
    for (const auto& [kind, negated] : {std::pair{Blk060, false}, {Blk074, true}}) {
        for (CBlkData2* block : blocks.BlocksOfKind(kind)) {
            if (const CBlkCell* shared = block->FindCell(sharedLossCell); shared && IsNumberType(shared->GetSpec().type)) {
                block->Num(sharedLossCell) = negated && !loss.IsInvalid() ? CNum0(0) - CNum0(loss) : CNum0(loss);
                block->Recalculate(sharedLossCell);
            }
        }
    }
}

CNum0 CBlk015::FindSharedLossCarryForward(const CBlkCollection& blocks)
{
    for (const auto& [kind, id, negated] :
         {std::tuple{Blk015, lossCarriedForward, false}, {Blk060, sharedLossCell, false}, {Blk074, sharedLossCell, true}}) {
        for (const CBlkData2* block : blocks.BlocksOfKind(kind)) {
            const CBlkCell* shared = block->FindCell(id);
            if (!shared || !IsNumberType(shared->GetSpec().type))
                continue;
            const CBlkNum& loss = block->Num(id);
            if (loss.GetState() == ValueState::Valid && loss != 0)
                return negated ? CNum0(0) - CNum0(loss) : CNum0(loss);
        }
    }
    return CNum0::Empty();
}

namespace {

namespace old {
constexpr int rows = 9;
enum : CellId {
    PreviousYear = 1000,
    PreviousTax = 1010,
    PreviousTaxPaid = 1020,
    Overlapping = 1030,
    ThisYear = 1040,
    Profit = 1050,
    Accounts = 1060,
    Names = 1160,
    Amounts = 1260,
    NonDeductible = 1360,
    Exempt = 1490,
    LossDeduction = 1500,
    Rate = 1510,
    Base = 1520,
    Tax = 1530,
    PaidTotal = 1540,
    Total = 1560,
};
constexpr AccountRow exemptRows[] = {
    {1370, 1380, 1390, true}, {1400, 1410, 1420, true}, {1430, 1440, 1450, true}, {1460, 1470, 1480, true}};
} // namespace old

} // namespace

CBlk015Gml::CBlk015Gml(const BlockSetup& setup) : CBlkData2(setup)
{
    using namespace old;
    constexpr int year = 2099;
    DeclareCells({cell::Int(PreviousYear, year), cell::Amount(PreviousTax), cell::Amount(PreviousTaxPaid),
                  cell::Amount(Overlapping).Hidden(), cell::Int(ThisYear, year), cell::Amount(Profit), cell::Account(Accounts).Rows(rows),
                  cell::Text(Names).Rows(rows), cell::Amount(Amounts).Rows(rows), cell::Amount(NonDeductible), cell::Amount(Exempt),
                  cell::Amount(LossDeduction), cell::Amount(Rate), cell::Whole(Base), cell::Amount(Tax), cell::Amount(PaidTotal),
                  cell::Amount(Total)});
    for (const auto& [account, name, amount, negated] : exemptRows)
        DeclareCells({cell::Account(account), cell::Text(name), cell::Amount(amount)});
    DeclareCells({cell::Account(paid.account), cell::Text(paid.name), cell::Amount(paid.balance)});
    for (const auto& [left, right, result] : payments)
        DeclareCells({cell::Amount(left), cell::Amount(right), cell::Amount(result)});
    // Stored, and shown nowhere.
    DeclareCells({cell::Long(1464, cell::largestAccount).Hidden(), cell::Long(1467, cell::largestAccount).Hidden(),
                  cell::Text(1465).Hidden(), cell::Text(1468).Hidden(), cell::Amount(1466).Hidden(), cell::Amount(1469).Hidden()});
    DeclareRowRange({Accounts, Amounts + rows - 1, 3, {Amounts}});
}

// The income accounts are deducted, and so show a credit balance as positive.
void CBlk015Gml::TakeAccountRow(CellId account)
{
    CheckAccountCell(account);
    const NameAndBalance taken = GetAccountNameAndBalance(Int(account).GetValue());
    if (const auto row = FindRowGroup(account, {old::Accounts}, old::rows)) {
        Text(old::Names + row->row) = taken.name;
        Num(old::Amounts + row->row) = taken.balance;
        return;
    }
    const auto withRow = [account](const AccountRow& row) { return row.account == account; };
    if (account == paid.account) {
        Text(paid.name) = taken.name;
        Num(paid.balance) = taken.balance;
    } else if (const auto* row = std::ranges::find_if(old::exemptRows, withRow); row != std::end(old::exemptRows)) {
        Text(row->name) = taken.name;
        Num(row->amount) = taken.balance.GetState() == ValueState::Valid && taken.balance < 0 ? -taken.balance : taken.balance;
    }
}

void CBlk015Gml::SumAccountRows()
{
    Num(old::NonDeductible) = SumRows(old::Amounts, old::rows);
    Num(old::Exempt) = Sum({1390, 1420, 1450, 1480});
}

void CBlk015Gml::Recalculate(CellId changed)
{
    using namespace old;
    if (changed == wholeBlock) {
        RemoveAccountLinks();
        CheckAccountCells(wholeBlock);
    } else if (changed == HeaderCell::Account) {
        CheckAccountCell(changed);
    }
    const auto exempt = std::ranges::find(exemptRows, changed, &AccountRow::account);
    if (const auto row = FindRowGroup(changed, {Accounts, Names, Amounts}, rows)) {
        if (row->column == Accounts)
            TakeAccountRow(changed);
        Num(NonDeductible) = SumRows(Amounts, rows);
    } else if (exempt != std::end(exemptRows) || changed == paid.account) {
        TakeAccountRow(changed);
    }
    for (const Product& product : payments) {
        if (changed != product.left && changed != product.right)
            continue;
        const CBlkNum &left = Num(product.left), &right = Num(product.right);
        if (left.IsInvalid() || right.IsInvalid())
            Num(product.result).SetInvalid();
        else
            Num(product.result) = CNum2Product(left, right);
    }
    if (changed == paid.account || changed == paid.balance || std::ranges::any_of(payments, [changed](const Product& product) {
            return changed == product.left || changed == product.right || changed == product.result;
        }))
        Num(PaidTotal) = Sum({paid.balance, 1475, 1485, 1495});
    Num(Exempt) = Sum({1390, 1420, 1450, 1480});

    // Cut to whole kronor and then to hundreds; the tax is cut to öre, and there is no smallest base.
    const CNum2 base = Sum({Profit, NonDeductible}) - Sum({Exempt, LossDeduction});
    Num(Base) = TruncateTaxableResult(CNum0Truncated(base));
    CBlkNum& tax = Num(Tax);
    tax.SetTruncatedToCents(Num(Rate).ToDouble() * Num(Base).ToDouble() / 100);
    if (tax.GetState() == ValueState::Valid && tax < 0)
        tax = 0;
    Num(Total) = Sum({PreviousTax, Tax}) - Sum({PreviousTaxPaid, PaidTotal});
}

// A moved row takes its amount along, fetched or typed; the links are renewed and the costs not deductible summed anew.
void CBlk015Gml::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    Recalculate(wholeBlock);
    Recalculate(old::Amounts);
}

void CBlk015Gml::OnCellFocused(CellId id)
{
    CellId account = noCell;
    if (const auto row = FindRowGroup(id, {old::Accounts, old::Names, old::Amounts}, old::rows))
        account = old::Accounts + row->row;
    else if (id == HeaderCell::Account)
        account = id;
    account = AccountCellOfRow(old::exemptRows, id, account);
    if (account != noCell)
        FollowAccount(Int(account).GetValue());
}

CNum2 CBlk015Gml::GetBlockTotal() const
{
    return Num(old::Total);
}

LedgerDifferences CBlk015Gml::GetLedgerDifference()
{
    return GetLedgerDifferenceForAccount(GetBooks().accounts, GetAccount(), SumBlockTotalsForAccount(GetAccount()));
}

void CBlk015Gml::CheckClosing(CCheckList& findings)
{
    CheckTaxFormCompanyType(findings, *this);
}

// The accounts fetch this year's balances; what the user entered is emptied, and nothing is computed until the next entry.
void CBlk015Gml::ClearForNewYear()
{
    using namespace old;
    CBlkData2::ClearForNewYear();
    ClearCells({PreviousYear, PreviousTaxPaid, ThisYear, Profit});
    for (int row = 0; row < rows; ++row)
        TakeAccountRow(Accounts + row);
    for (const AccountRow& row : exemptRows)
        TakeAccountRow(row.account);
    SumAccountRows();
    TakeAccountRow(paid.account);
    ClearCells({LossDeduction, Rate, 1471, 1473, 1475, 1481, 1483, 1485, 1491, 1493, 1495, PaidTotal, Total, PreviousTax, Tax, Base});
}
