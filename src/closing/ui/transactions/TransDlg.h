// One closing transaction with its rows: dialog 112 edits the stored transactions inside the transactions page, dialog 115 shows a
// proposal (the year's result, or what an appendix computes) that the user saves as a new transaction or adds to the last one.
#pragma once

#include "Util/PUtil/values/DDate.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/FrameHooks.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/model/Trans.h"
#include "closing/ui/transactions/TransGridData.h"

class CTransDialogView;

class CTransDlg : public CVallkorBaseDialog {
public:
    enum Template { PageTemplate = 112, ProposalTemplate = 115 };
    enum Control {
        Title = 1411,
        VoucherId = 2066,
        Date = 2048,
        Text = 1487,
        Comment = 1665,
        ToBeBooked = 2734,
        NotToBeBooked = 2737,
        Exported = 2735,
        ExportedDate = 2732,
        Rows = 1164,
        DebitSum = 1787,
        CreditSum = 1791,
        Difference = 1794,
        SaveButton = 1618,
        AddButton = 1415,
        EmptyButton = 1402
    };
    static constexpr int textLength = 50;

    explicit CTransDlg(int dialogId = PageTemplate, QWidget* parent = nullptr);
    ~CTransDlg() override;

    int GetTemplate() const { return dialogId; }
    CTrans& WorkingCopy() { return working; }
    const CTrans& WorkingCopy() const { return working; }
    CTransGridData& GridData() { return grid; }

    // Dialog 115: clears the working copy but for its text, fills it with the rows and runs modally.
    int RunProposal(const std::vector<ProposalRow>& rows);
    // False while the dialog must first save or ask.
    bool ShowTransaction(int position);
    // Asks about unsaved changes. False when the user stays.
    bool PrepareLeave();
    bool IsBeingEdited() const;
    // Reads the stored transaction anew (dialog 112) and updates grid and sums.
    void Refresh();
    // Keeps a transaction that is being edited, and shows its balances anew.
    void RefreshData() override;

    // The commands.
    bool SaveTransaction();
    /// A voucher needs its date, in the bookkeeping and in the exported file: true, after saying so, when the working copy has none.
    bool SaysWhenUndated() const;
    void UndoTransaction();
    void DeleteRow();
    // Dialog 115's buttons. True when the dialog ended with OK.
    bool SaveAsNew();
    bool AddToLast();
    void EmptyProposal();

    bool OnCommand(int id) override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    CTransDialogView* PageView() const;
    RecordState EditState() const;
    void SetEditState(RecordState state);
    bool MayChange();
    void ReadWorkingCopy();
    void ShowValues();
    void UpdateSums();
    void StatusClicked(int id);
    // Asks about an imbalance; false when the user stops.
    bool AcceptImbalance() const;
    void StampSaved(CTrans& transaction) const;
    // Dialog 115: the checks before a booking, and what follows one.
    bool MayBook();
    void EndBooking(const CTrans& booked);

    int dialogId;
    CTrans working;
    CTransGridData grid;
    CDString idText;
    CDDate date;
    CDString text;
    CDString comment;
    CDInt status;
    CDDate exportedDate;
    CDNum2 debitSum;
    CDNum2 creditSum;
    CDNum2 difference;
    int currentPosition = -1;
    bool editStarted = false;
    RecordState ownState = RecordFlag::Shown;
    int proposalResult = IdCancel;
};

// The two rows that book the year's result against equity; none when the result is zero or unknown.
std::vector<ProposalRow> BuildYearResultProposal(const Books& books);
// What the user must be told before the proposal: that nothing is left to book, or which account is missing. Empty when all is well.
QString YearResultProposalNotice(const Books& books, const std::vector<ProposalRow>& rows);
// "Boka årets resultat": the proposal dialog with those rows.
void ProposeYearResult(Books& books);
