// "Skriv ut utvalda bilagor": the user marks the appendices to print among those in use, in the order of the appendix tree, with
// buttons that mark whole groups. The marks go back into the rows only on OK.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

#include <vector>

class CBilageTreeNodePtrList;
class QListWidget;

// One appendix in use, as the selection shows it.
struct AppendixSelectionRow {
    enum class Statement { None, BalanceSheet, IncomeStatement }; // that of its main appendix
    QString number;
    QString name;
    int level = 1; // 1 for a main appendix
    bool hasContent = true;
    bool isMainAppendix = false;
    Statement statement = Statement::None;
    bool chosen = false;
    int blockKind = -1;
    int appendixNumber = -1;
};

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

// The appendices of the tree that are in use, in tree order, none chosen. With `allMarks`, a main appendix counts by its own use mark
// too; without, only by its content.
std::vector<AppendixSelectionRow> CollectAppendices(CBilageTreeNodePtrList& tree, bool allMarks);
