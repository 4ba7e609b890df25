// "Hämta grunduppgifter": lists every field that a report text can use (the report's fields, the board and auditors by role, the
// key figures) with its value, and answers the chosen field's name, which the editor inserts between "#" marks.
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"

class CReportCtrl;

class CArFieldDlg : public CVallkorBaseDialog {
public:
    enum Control { Fields = 9714, Close = 1000, Transfer = 9523, TransferAsAmount = 9524, Account = 1691, GoToBasicData = 1008 };
    /// DoModal answers this when a field was chosen.
    static constexpr int FieldChosen = Transfer;

    /// `readOnlyTarget`: where the field would go may not be changed. `textTarget`: it goes into a text, not a table cell.
    CArFieldDlg(CReportCtrl& report, bool readOnlyTarget, bool textTarget, QWidget* parent = nullptr);

    /// The key of the chosen field, with ".Belopp" after it when it is inserted as an amount.
    QString chosenName;

    /// Never offers to unlock.
    bool CheckLocked() const;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void FillList();
    void UpdateButtons();
    void OnTransfer(bool asAmount);
    void StoreAndEnd(int result);

    CReportCtrl& report;
    bool readOnlyTarget;
    bool textTarget;
};
