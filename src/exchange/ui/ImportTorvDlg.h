#pragma once

// Which ledger appendices the import from the accounting program makes: the customer receivables, the supplier debts, or both. Both are
// ticked at first; the caller reads the two flags after OK.

#include "Util/PUtil/controls/PDialog2.h"

class QListWidget;

class CImportTorvDlg : public CPDialog2 {
public:
    static constexpr int templateId = 299;

    explicit CImportTorvDlg(QWidget* parent = nullptr);

    bool customers = true;
    bool suppliers = true;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlCommitted(int /*id*/) override {}

private:
    void ReadChecks();

    QListWidget* list = nullptr;
    int customerItem = -1;
    int supplierItem = -1;
};
