#pragma once

// What the pension-cost forms with later pages share: the page header copied onto those pages whenever it changes, posting accounts
// that the account analysis follows, no header account, the year values taken again whenever the closing's dates are, and rows 3 and 4
// of the risk premiums, which take no room on their page while they are hidden.

#include "blocks/engine/BlkData2.h"

#include <array>
#include <functional>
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
    // A box that names the rates that the form takes from the rate file and the file lacks; nothing for a form that names none.
    virtual void TellMissingRatesOfYear() const {}

protected:
    // The status is copied at once unless copiesStatus is false; then it follows with the next header refresh.
    PensionFormBase(const BlockSetup& setup, std::span<const CellId> accounts, bool copiesStatus = true);

    bool IsPostingAccount(CellId id) const;
    // The changed account, or every account that holds a number.
    void CheckPostingAccounts(CellId changed);

    // Calls show, which shows or hides rows 3 and 4 of the risk premiums, and lays the pages out anew when they came or went.
    void ShowRiskRowsAndLayOut(const std::function<void()>& show);
    // Leaves the hidden rows 3 and 4 out of the elements of their page and moves what follows them up into their place.
    void CloseUpHiddenRiskRows(std::vector<CBlkPageElement>& elements) const;

private:
    std::array<bool, 2> HiddenRiskRows() const;

    std::span<const CellId> accountCells;
    bool copiesStatus;
};
