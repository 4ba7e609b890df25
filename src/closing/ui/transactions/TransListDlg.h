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

    CPList* list = nullptr;
};
