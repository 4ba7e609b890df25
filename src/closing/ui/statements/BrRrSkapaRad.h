// The dialog in which the user adds a row to a statement template, or changes one: a heading with its base-account intervals, a sum,
// a line, an empty row or a page break, and the heading that it stands under. It works straight on the closing's tree.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "report/statements/Statements.h"

class CBrRrTreeList;
class CPCombo;

enum class RowDialogMode { Create, Change };

class CBrRrSkapaRad : public CPDialog2 {
public:
    enum Control {
        KindHeading = 1682,
        KindAccount = 1691,
        KindSum = 1696,
        KindLine = 9605,
        KindEmpty = 1703,
        KindPageBreak = 2864,
        Text = 1487,
        Placement = 2075,
        CreateSum = 1728,
        AssetSide = 2860,
        BaseAccounts = 1950,
        CreateAccount = 2742,
        PrintProperties = 2859,
        RenameAppendix = 8044,
    };

    // A new row takes its look from `row`, which stays the caller's.
    CBrRrSkapaRad(CBrRrTreeList& list, StatementRow* row, RowDialogMode mode, QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    void OnCtrlCommitted(int id) override;
    void OnCtrlChanged(int id) override;
    /// A digital closing takes its wording and its base accounts from its report: only a K3 heading's text may change there.
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void EndWithOK() override;
    /// The row that was made or changed.
    StatementRow* GetRow() const { return row; }

    CDInt kind{-1};
    CDString text;
    CDString baseAccounts;
    CDInt createSum{0};
    CDInt assetSide{0};
    /// The appendix of a changed heading takes its new text as well.
    CDInt renameAppendix{0};

private:
    StatementTree& Tree() const;
    StatementRow* ChosenPlacement() const;
    bool CreateOrUpdateRow();
    bool ConfirmIntervals();
    /// Offers to take the base accounts out of the other headings that hold them; false when the user declines.
    bool CheckDuplicateAccounts(int rowId, const QString& intervals);
    /// Takes this dialog's base accounts out of the other row's intervals. False when there is no such row.
    bool RemoveDuplicateAccounts(int rowId, int otherRowId);
    void UpdateControls();
    void OnCreateAccount();
    void OnRowPrintProperties();

    CBrRrTreeList& list;
    StatementRow* row;
    bool createMode;
    StatementRow* parentAtOpen = nullptr;
    CPCombo* placement = nullptr;
};
