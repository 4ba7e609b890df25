// "Saldo/kontoförändringar": the accounts that an update of the balances would add or change, with what differs in red. The user goes
// through them, confirming each new account, or accepts them all at once.
#pragma once

#include "Util/PUtil/lists/PList.h"
#include "app/base/dialogs/BaseDialog.h"
#include "closing/store/lifecycle/ChangedBalances.h"

class CUpdateChangedKontoDlg : public CBaseDialog, public ListCellDrawer, public IChangedAccountsDialog {
public:
    enum Control { ApproveAll = 2738 };

    explicit CUpdateChangedKontoDlg(Books& books, QWidget* parent = nullptr);

    /// Shows the rows; true once they were written. The dialog ends with IdOk also when the user gave up and the chart was put back,
    /// but the update is then not carried out: its vouchers and opening balances would stand beside the old balances.
    bool Run(CImportSIEKonto& source, const QList<ChangedAccount>& changes, PreviousYearValues previousYear) override;
    /// The rows, for a dialog that was opened by other means.
    void UseRows(ChangedBalances& rows) { model = &rows; }

    /// "&Kontrollera".
    void EndWithOK() override;
    void OnApproveAll();

protected:
    void Build() override;
    void OnInitDialog() override;
    bool OnDrawListCell(int id, QPainter& painter, const ListCell& cell) override;

private:
    void Apply(bool approveAll);

    Books& books;
    ChangedBalances* model = nullptr;
    CPList* list = nullptr;
    bool applied = false;
};

using CChangedAccountsDlg = CUpdateChangedKontoDlg;
