/*
 * Keeps the later pages of a pension form in line with its first page and with the closing.
 * Changes to the header come in through the overridden setters and update methods, which let
 * CBlkData2 store the new content first and then have the derived form copy it. The posting
 * accounts given at construction decide which cells are followed on focus and checked on change,
 * and the risk-row methods adjust the page when hidden rows come or go.
 */
#include "blocks/forms/pension/PensionFormBase.h"

#include "blocks/engine/pages/TemplateLayout.h"
#include "blocks/forms/pension/PensionShared.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

constexpr CellId headerCells[] = {HeaderCell::Company,
                                  HeaderCell::ClosingDate,
                                  HeaderCell::AppendixNumber,
                                  HeaderCell::Title,
                                  HeaderCell::PageNumber,
                                  HeaderCell::Account,
                                  70,
                                  80,
                                  HeaderCell::Status,
                                  HeaderCell::PreparedBy,
                                  HeaderCell::PreparedDate};

} // namespace

PensionFormBase::PensionFormBase(const BlockSetup& setup, std::span<const CellId> accounts, bool copyStatus)
    : CBlkData2(setup), accountCells(accounts), copiesStatus(copyStatus)
{}

bool PensionFormBase::SetCellText(CellId id, const QString& text, Edit edit)
{
    const bool stored = CBlkData2::SetCellText(id, text, edit);
    // Runs after the text is stored, so that the copy takes the new text; an edit of another kind
    // than Modified copies nothing here.
    if (edit == Edit::Modified && std::ranges::find(headerCells, id) != std::end(headerCells))
        CopyHeaderToExtraPages();
    return stored;
}

void PensionFormBase::SetAppendixNumberText(const QString& text)
{
    CBlkData2::SetAppendixNumberText(text);
    CopyHeaderToExtraPages();
}

void PensionFormBase::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    // A block about to be read gets its values from the file. A fiscal year changed in the basic data brings its rates, named as on a
    // new form where the rate file lacks them.
    if (GetContext().readingVersion < 0) {
        UpdateForFiscalYear();
        if (GetBooks().closing.IsFiscalYearChanged() && !GetBooks().closing.IsLocked(LockScope::Closing))
            TellMissingRatesOfYear();
    }
    // Stays outside the condition, so the later pages get the header also while a block is being
    // read.
    CopyHeaderToExtraPages();
}

void PensionFormBase::UpdateStatusText()
{
    CBlkData2::UpdateStatusText();
    if (copiesStatus)
        CopyHeaderToExtraPages();
}

void PensionFormBase::OnCellFocused(CellId id)
{
    if (IsPostingAccount(id))
        FollowAccount(Int(id).GetValue());
}

bool PensionFormBase::IsPostingAccount(CellId id) const
{
    return std::ranges::find(accountCells, id) != accountCells.end();
}

void PensionFormBase::CheckPostingAccounts(CellId changed)
{
    // A single change checks that account alone, even when it was set to zero; a whole-block run
    // passes over accounts at zero.
    if (changed != wholeBlock) {
        if (IsPostingAccount(changed))
            CheckAccountCell(changed);
        return;
    }
    for (const CellId id : accountCells)
        if (Int(id).GetValue() != 0)
            CheckAccountCell(id);
}

std::array<bool, 2> PensionFormBase::HiddenRiskRows() const
{
    return {IsGroupHidden(pension::firstRowsThreeAndFourGroup), IsGroupHidden(pension::secondRowsThreeAndFourGroup)};
}

void PensionFormBase::ShowRiskRowsAndLayOut(const std::function<void()>& show)
{
    // The state must be taken before show runs, since the layout is redone just when either group
    // differs afterwards.
    const std::array<bool, 2> wereHidden = HiddenRiskRows();
    show();
    if (HiddenRiskRows() != wereHidden)
        InvalidateLayout();
}

void PensionFormBase::CloseUpHiddenRiskRows(std::vector<CBlkPageElement>& elements) const
{
    // The second group is closed up on elements that the first may already have moved.
    for (const int group : {pension::firstRowsThreeAndFourGroup, pension::secondRowsThreeAndFourGroup})
        if (IsGroupHidden(group))
            CloseUpGroup(elements, group);
}
