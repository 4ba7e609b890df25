// "Kontoplan och saldon": the chart of accounts with the booked balance, the budget and the previous year's balance of each account,
// which the user edits, and the accounts created, changed and deleted. It warns when the balance-sheet classes and the
// income-statement classes do not balance. As the step of a new closing it also takes new accounts in an empty last row.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/model/Konto.h"
#include "closing/ui/accounts/KontoGridData.h"

#include <vector>

class CKontoDlg : public CVallkorBaseDialog {
public:
    enum Control {
        AccountGrid = 1164,
        BalanceSum = 1831,
        BudgetSum = 1303,
        PreviousYearSum = 1776,
        All = 2002,
        UsedOnly = 1689,
        SkipName = 1951,
        SkipBudget = 1733,
        SkipPreviousYear = 1741,
        ProposeName = 1756,
        MappingTableButton = 8038,
        UpdateBalancesButton = 8039,
        Next = 1000,
        Previous = 2,
        NewButton = 1618,
        ChangeButton = 1666,
        DeleteButton = 1667,
    };
    enum Filter { ShowAll = 0, ShowUsed = 1 };

    explicit CKontoDlg(QWidget* parent = nullptr, bool wizard = false);

    /// The question about hand-made changes of booked balances against imported vouchers comes once a run.
    static bool voucherQuestionAnswered;

    CKontoGridData model;
    /// The start guide shows the used accounts first.
    bool startWithUsedOnly = false;

    /// The sums of the booked balance over the accounts whose first four digits lie in the interval.
    CNum2 SumBalancesInRange(int low, int high) const;
    /// Classes 1-2 against 3-8, when they do not cancel out; empty when they do or a sum is invalid.
    QString ClassSumWarning(QStringView lineBreak) const;
    void UpdateSums();

    void OnNewAccount();
    void OnChangeAccount();
    void OnDeleteAccount();
    void SelectRowOfAccount(int number);
    // The grid's cursor in the column of the account's row, shown; false where the grid shows no such row.
    bool FocusBalanceOfAccount(int number, int column);
    bool CanGoBack() const;
    bool CanGoForward() const;
    bool IsEnterSkipped(int col) const;
    bool ProposesNames() const;

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;
    void OnCancel() override;
    SaveResult SaveChanges() override;
    void OnRefresh() override;
    HeaderButtons GetHeaderButtons() const override;
    void FillSearchList(CPComboDialogList& list, const QString& typed, ComboFill fill) override;
    void OnSearchChosen(int number, const QString& key) override;

protected:
    void Build() override;
    void OnInitDialog() override;
    QWidget* GetFirstFocus() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsShowingAll() const { return filter.GetValue() == ShowAll; }
    void Rebuild();
    void PlaceSumFields();
    bool MayEditAccounts();
    void CreateAccountFromPage();
    void OnMappingTable();
    void OnUpdateBalances();

    bool wizard;
    bool busy = false;
    CDInt filter;
    // Enter goes down the balances typed in the guide: past the name, the budget and last year's balance.
    CDInt skipName{1}, skipBudget{1}, skipPreviousYear{1}, proposeNames;
    std::vector<CKonto> snapshot;
};

/// The page, the command that creates an account, and the dialog behind the books' account calls.
void RegisterAccounts(FrameServices& frame);
