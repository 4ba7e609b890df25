#include "blocks/forms/periodisation/VoucherPeriodisation.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/BlockContext.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/arithmetic/RowRules.h"
#include "closing/model/Books.h"

namespace {

constexpr int rows = 35;

ListLayout LayoutOf(const VoucherPeriodisation::Columns& ids)
{
    return {.rows = rows,
            .columns = {cell::Text(ids.voucher, ids.voucherLength).ClearedAtNewYear(), cell::Text(ids.text),
                        cell::Date(ids.from).ClearedAtNewYear(), cell::Date(ids.till).ClearedAtNewYear(), cell::Account(ids.contraAccount),
                        cell::Amount(ids.amount).Limit(ids.largestAmount).ClearedAtNewYear(),
                        cell::Whole(ids.periodised).Limit(ids.largestAmount).ClearedAtNewYear()},
            .captionColumn = ids.text,
            .sumCaption = ids.sumCaption,
            .sums = {{ids.periodised, cell::Whole(ids.pageSum).Limit(ids.largestAmount).ClearedAtNewYear()}},
            .total = ids.pageSum,
            .announced = {ids.amount}};
}

} // namespace

VoucherPeriodisation::VoucherPeriodisation(const BlockSetup& setup, const Columns& columns)
    : CarryOverList(setup, LayoutOf(columns)), ids(columns)
{}

// The header account, or a full recalculation, relinks the accounts of every page.
void VoucherPeriodisation::Recalculate(CellId changed)
{
    if (changed == wholeBlock || changed == HeaderCell::Account) {
        RemoveAccountLinks();
        CheckAccountCells(wholeBlock);
    }
    CarryOverList::Recalculate(changed);
}

// A changed share is only summed.
void VoucherPeriodisation::RecalculateRow(const CBlkVariabler& page, RowPosition changed)
{
    const std::optional<Share> share = GetShare();
    if (!share || (changed.column != ids.from && changed.column != ids.till && changed.column != ids.amount))
        return;
    const PeriodColumns columns{ids.from, ids.till, ids.amount, ids.periodised, ids.pageSum, rows};
    const CellId cell = changed.column + changed.row;
    const CPDate& closingDate = GetBooks().closing.ThisYear().periodEnd;
    if (*share == Share::AfterClosing)
        RecalculateRemainingShareRow(page, cell, columns, closingDate);
    else
        RecalculateElapsedShareRow(page, cell, columns, closingDate,
                                   *share == Share::UpToClosing ? FuturePeriod::WholeAmount : FuturePeriod::Nothing);
}

void VoucherPeriodisation::OnRowInsertedOrDeleted(int /*row*/, RowChange /*change*/)
{
    Recalculate(wholeBlock);
}

// A difference books each share against its contra account; once the closing transaction is made, only the difference remains,
// unless the user holds Shift down.
LedgerDifferences VoucherPeriodisation::GetLedgerDifference()
{
    const CKontoHanterare& accounts = GetBooks().accounts;
    const AccountAmount total{GetAccount(), CNum0Rounded(SumBlockTotalsForAccount(GetAccount()))};
    const IBlockWindows* windows = GetContext().windows;
    if (transactionCreated && !(windows && windows->AsksForAllDifferences()))
        return GetLedgerDifferenceForAccountRounded(accounts, total.account, total.amount);
    LedgerDifferences all;
    for (const CBlkVariabler& page : GetPages()) {
        std::vector<AccountAmount> shares;
        for (int row = 0; row < rows; ++row)
            shares.push_back({page.Int(ids.contraAccount + row).GetValue(), page.Num(ids.periodised + row)});
        const LedgerDifferences found = GetLedgerDifferenceWithRowPostings(accounts, total, shares, GetRowSide(),
                                                                           page.IsFirst() ? MainLine::Include : MainLine::SkipWithFirstRow);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

// The row's contra account on the page of the cell, or else the header account.
void VoucherPeriodisation::OnCellFocused(CellId id)
{
    int account = 0;
    if (const auto position = FindRow(id))
        account = GetPage(PageOfCell(id)).Int(ids.contraAccount + position->row).GetValue();
    FollowAccount(account != 0 ? account : GetAccount());
}

CBlk013::CBlk013(const BlockSetup& setup)
    : VoucherPeriodisation(setup, {.voucher = 1500,
                                   .text = 1600,
                                   .from = 1700,
                                   .till = 1800,
                                   .contraAccount = 1900,
                                   .amount = 2000,
                                   .periodised = 2100,
                                   .pageSum = 2200,
                                   .largestAmount = 999'999'999})
{
    // Kept with each page from earlier forms, and used by nothing.
    DeclarePageCells({cell::Long(1000, cell::largestAccount).Rows(rows).Hidden(), cell::Text(1100).Rows(rows).Hidden(),
                      cell::Text(1200).Rows(rows).Hidden()});
}

// The other side than the account's own, so that a share booked on an empty account balances against its contra account: a prepaid
// cost or accrued income on 1710-1799 credits the cost or the income, a liability's row is debited.
BalanceSide CBlk013::GetRowSide() const
{
    const int account = GetAccount();
    return ToBlockSign(GetBooks().accounts, account, CNum2(1)) < 0 ? BalanceSide::Debit : BalanceSide::Credit;
}

CBlk019::CBlk019(const BlockSetup& setup)
    : VoucherPeriodisation(setup, {.voucher = 1000,
                                   .text = 1100,
                                   .from = 1200,
                                   .till = 1300,
                                   .contraAccount = 1400,
                                   .amount = 1500,
                                   .periodised = 1600,
                                   .pageSum = 1800,
                                   .sumCaption = 1700,
                                   .voucherLength = 20})
{}

void CBlk019::Recalculate(CellId changed)
{
    if (variant != Variant::None)
        VoucherPeriodisation::Recalculate(changed);
}

// Once only: "019.B" and "x.bxyz" give B; a text without a point, or another letter, leaves the block without a variant.
void CBlk019::SetVariantFromText(const QString& code)
{
    if (variant != Variant::None)
        return;
    const QString field = code.section(u'.', 1, 1);
    if (field.isEmpty())
        return;
    if (const int letter = QStringView(u"ABCD").indexOf(field.front().toUpper()); letter >= 0)
        variant = Variant(letter);
}

QString CBlk019::GetBlockCode() const
{
    const QString code = CarryOverList::GetBlockCode();
    return variant == Variant::None ? code : code + u'.' + QChar(u'A' + int(variant));
}

int CBlk019::GetHelpContextId(CellId id) const
{
    constexpr int sections[] = {100, 300, 200, 400}; // A, B, C, D
    return CarryOverList::GetHelpContextId(id) + (variant == Variant::None ? sections[0] : sections[int(variant)]);
}

bool CBlk019::WriteExtraState(CPCacheFile& file) const
{
    if (!CarryOverList::WriteExtraState(file))
        return false;
    file.WriteInt32(int(variant));
    return true;
}

// An unknown number leaves the block without a variant.
bool CBlk019::ReadExtraState(CPCacheFile& file)
{
    if (!CarryOverList::ReadExtraState(file))
        return false;
    const qint32 stored = file.ReadInt32();
    variant = stored >= int(Variant::A) && stored <= int(Variant::D) ? Variant(stored) : Variant::None;
    return true;
}

std::optional<VoucherPeriodisation::Share> CBlk019::GetShare() const
{
    switch (variant) {
    case Variant::A:
    case Variant::C: return Share::AfterClosing;
    // Income accrues no more than a cost for a period that has not begun.
    case Variant::B:
    case Variant::D: return Share::UpToClosingUnlessLater;
    case Variant::None: break;
    }
    return std::nullopt;
}

BalanceSide CBlk019::GetRowSide() const
{
    return variant == Variant::A || variant == Variant::B ? BalanceSide::Credit : BalanceSide::Debit;
}
