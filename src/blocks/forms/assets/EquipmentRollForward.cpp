#include "blocks/forms/assets/EquipmentRollForward.h"

#include "blocks/forms/assets/DepreciationSchedule.h"

#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <QScopedValueRollback>

namespace {

bool HoldsAssets(const CBlkData2* block)
{
    const auto* schedule = dynamic_cast<const DepreciationSchedule*>(block);
    return schedule && schedule->HoldsAssets();
}

} // namespace

CBlk016::CBlk016(const BlockSetup& setup) : CBlkData2(setup)
{
    for (const CellId account : {AcquisitionAccount, DepreciationAccount, SpareAccount, CostAccount, OtherSpareAccount})
        DeclareCells({cell::Account(account)});
    for (const CellId amount : {OpeningAcquisition, ClosingAcquisition, OpeningDepreciation, ClosingDepreciation, BookValue})
        DeclareCells({cell::Amount(amount)});
    // The movements come from the linked appendices of each year.
    for (const CellId movement : {Purchases, SoldAcquisition, ScrappedAcquisition, LeavingAcquisition, SoldDepreciation,
                                  ScrappedDepreciation, LeavingDepreciation, YearsDepreciation})
        DeclareCells({cell::Amount(movement).ClearedAtNewYear()});
}

void CBlk016::TakeOpeningAcquisition()
{
    Num(OpeningAcquisition) = GetPreviousYearAccountBalance(Int(AcquisitionAccount).GetValue());
}

void CBlk016::TakeOpeningDepreciation()
{
    Num(OpeningDepreciation) = -GetPreviousYearAccountBalance(Int(DepreciationAccount).GetValue());
}

// As the closing is read, too, so that a change of their balances reaches the block. The opening values stay as they are, and an
// account that the chart no longer holds is asked for only as it is typed.
void CBlk016::LinkBalanceAccounts()
{
    const QScopedValueRollback quiet(GetContext().computeOnly, true);
    CheckAccountCell(AcquisitionAccount);
    CheckAccountCell(DepreciationAccount);
}

void CBlk016::Recalculate(CellId changed)
{
    switch (changed) {
    case wholeBlock:
        LinkBalanceAccounts();
        for (const CellId account : {SpareAccount, CostAccount, OtherSpareAccount})
            CheckAccountCell(account);
        break;
    case AcquisitionAccount:
        CheckAccountCell(changed);
        TakeOpeningAcquisition();
        break;
    case DepreciationAccount:
        CheckAccountCell(changed);
        TakeOpeningDepreciation();
        break;
    case SpareAccount:
    case CostAccount:
    case OtherSpareAccount: CheckAccountCell(changed); break;
    default: break;
    }
    Num(LeavingAcquisition) = Sum({SoldAcquisition, ScrappedAcquisition});
    Num(ClosingAcquisition) = Sum({OpeningAcquisition, Purchases}) - Num(LeavingAcquisition);
    Num(LeavingDepreciation) = Sum({SoldDepreciation, ScrappedDepreciation});
    Num(ClosingDepreciation) = Sum({OpeningDepreciation}) - Num(LeavingDepreciation) + Sum({YearsDepreciation});
    Num(BookValue) = Num(ClosingAcquisition) - Num(ClosingDepreciation);
}

// A balance of the acquisition or depreciation account that changed is no new account: the opening values are taken as an account is
// entered and at the new year, and one typed over stays.
void CBlk016::ClearReadyAndRecalculateCell(CellId id)
{
    CBlkData2::ClearReadyAndRecalculateCell(id == AcquisitionAccount || id == DepreciationAccount ? wholeBlock : id);
}

void CBlk016::OnLinkedBlockChanged(BlockRef source)
{
    switch (source.kind) {
    case BlockKind::Blk017: FetchLinkedNumber(source, Num(Purchases), Purchases); break;
    case BlockKind::Blk018:
        FetchLinkedNumberPair(source, Num(SoldAcquisition), Num(ScrappedAcquisition), SoldAcquisition);
        FetchLinkedNumberPair(source, Num(SoldDepreciation), Num(ScrappedDepreciation), SoldDepreciation);
        break;
    case BlockKind::Blk022:
    case BlockKind::Blk022Plan:
    case BlockKind::Blk022DPlan: {
        const BlockRef schedule = ScheduleToFollow(source);
        // A schedule that holds no asset knows nothing of the depreciation before the year: the account keeps it.
        if (source.index < 0 || HoldsAssets(GetBlocks().GetBlock(schedule)))
            FetchLinkedNumber(schedule, Num(OpeningDepreciation), OpeningDepreciation);
        else
            TakeOpeningDepreciation();
        FetchLinkedNumber(schedule, Num(YearsDepreciation), YearsDepreciation);
        break;
    }
    default: return;
    }
    Recalculate(wholeBlock);
}

// A schedule without assets that is linked here beside one with assets, as the plan's form that the appendix list offers beside the
// schedule, hands over nothing: at the new year each schedule tells of its figures, and the empty one would otherwise put zeros
// over those of the one that the user keeps.
BlockRef CBlk016::ScheduleToFollow(BlockRef source) const
{
    if (source.index < 0 || HoldsAssets(GetBlocks().GetBlock(source)))
        return source;
    for (const BlockKind kind : {BlockKind::Blk022, BlockKind::Blk022Plan, BlockKind::Blk022DPlan})
        for (const CBlkData2* other : GetLinkingBlocks(kind))
            if (HoldsAssets(other))
                return other->GetRef();
    return source;
}

LedgerDifferences CBlk016::GetLedgerDifference()
{
    return GetLedgerDifferenceForAssetAccounts(GetBooks().accounts, {Int(AcquisitionAccount).GetValue(), Num(ClosingAcquisition)},
                                               {Int(DepreciationAccount).GetValue(), Num(ClosingDepreciation)},
                                               {Int(CostAccount).GetValue(), Num(YearsDepreciation)});
}

void CBlk016::CheckClosing(CCheckList& findings)
{
    CheckAppendixAccountsAndLedger(findings, *this, {AcquisitionAccount, DepreciationAccount, CostAccount});
    CheckAppendixPreviousYearAgainstLedger(findings, *this, GetPreviousYearAccountBalance(Int(AcquisitionAccount).GetValue()),
                                           Num(OpeningAcquisition), OpeningAcquisition);
}

void CBlk016::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    TakeOpeningAcquisition();
    TakeOpeningDepreciation();
    Recalculate(wholeBlock);
}
