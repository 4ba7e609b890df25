// "Skriv ut utvalda bilagor": the user marks the appendices to print among those in use, in the order of the appendix tree, with
// buttons that mark whole groups. The marks go back into the rows only on OK.
#pragma once

#include "app/base/dialogs/BaseDialog.h"
#include "print/reports/AppendixPrint.h"

#include <vector>

class QListWidget;

class CPrDeklSel : public CBaseDialog {
public:
    enum Control {
        Appendices = 9525,
        Count = 9526,
        Marked = 9527,
        All = 9528,
        Used = 7986,
        MainAppendices = 1845,
        BalanceSheet = 2847,
        IncomeStatement = 2848,
        Branch = 2666,
        None = 9529,
        Ok = 1000
    };

    // The rows are not owned, and must outlive the dialog.
    explicit CPrDeklSel(std::vector<AppendixSelectionRow>& rows, QWidget* parent = nullptr);

    QListWidget& List() const { return *list; }
    bool OnCommand(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void SelectWhere(const std::function<bool(const AppendixSelectionRow&)>& wanted);
    void UpdateCounts();

    std::vector<AppendixSelectionRow>& rows;
    QListWidget* list = nullptr;
};
