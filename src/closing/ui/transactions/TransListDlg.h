// The list of all closing transactions, in number order, inside the transactions page.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"

class CPList;
class CTrans;
class CTransDialogView;

class CTransListDlg : public CVallkorBaseDialog {
public:
    enum Control { Title = 1411, Transactions = 9714 };

    CTransListDlg();

    // Refills the list and selects the page's current transaction.
    void Refresh();
    void RefreshData() override { Refresh(); }
    // Positions in the transactions' number order, whatever column the user has sorted the list by.
    void SelectRow(int position);
    int GetSelectedRow() const;
    // One tab-separated line of the list.
    static QString RowText(const CTrans& transaction);

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlChanged(int id) override;
    // Enter on a row opens it, as a double click does.
    void OnEnterKey() override;

protected:
    void Build() override;
    void OnInitDialog() override { Refresh(); }

private:
    CTransDialogView* PageView() const;
    // A row of the list and the position of its transaction, told apart by the voucher id (the n-th row of an id is the n-th
    // transaction of it); -1 for none.
    int PositionOfRow(int row) const;
    int RowOfPosition(int position) const;

    CPList* list = nullptr;
};
