#pragma once

// What the pension-cost forms with later pages share: the page header copied onto those pages whenever it changes, posting accounts
// that the account analysis follows, no header account, and the year values taken again whenever the closing's dates are.

#include "blocks/engine/BlkData2.h"

#include <span>

class PensionFormBase : public CBlkData2 {
public:
    bool SetCellText(CellId id, const QString& text, Edit edit = Edit::Modified) override;
    void SetAppendixNumberText(const QString& text) override;
    void UpdateHeaderFromClosing() override;
    void UpdateStatusText() override;
    void OnCellFocused(CellId id) override;
    bool PrepareOpen() const override { return false; }

    // The periods, rates and factors of the closing's dates, and a recalculation.
    virtual void UpdateForFiscalYear() = 0;
    virtual void CopyHeaderToExtraPages() = 0;

protected:
    // The status is copied at once unless copiesStatus is false; then it follows with the next header refresh.
    PensionFormBase(const BlockSetup& setup, std::span<const CellId> accounts, bool copiesStatus = true);

    bool IsPostingAccount(CellId id) const;
    // The changed account, or every account that holds a number.
    void CheckPostingAccounts(CellId changed);

private:
    std::span<const CellId> accountCells;
    bool copiesStatus;
};
