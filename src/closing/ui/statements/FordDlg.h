// The distribution keys of the closing, which spread the costs of the income statement by function: a grid of keys with their
// percentages and the balances that fall to each. Nothing reaches the closing before OK; one key is edited in CFordelningsNyckelDlg.
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "report/statements/function/FordData.h"

class CFordDlg;
class CPGrid;

class CFordGridData : public CPGridData {
public:
    CFordGridData(CFordData& rows, CFordDlg& dialog);

    int GetRowCount() const override { return static_cast<int>(rows.rows.size()) + 1; }
    QString GetCellText(int row, int col) const override { return rows.GetCellText(row, static_cast<KeyColumn>(col)); }
    /// The editor opens with the bare number, so that nothing typed lands beside the "%".
    QString GetCellEditText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool IsCellReadOnly(int row, int col) const override;
    /// A percent is text to the editor but read as a number: copied cells would run into one, 5 and 3 into 53.
    bool PastesOneNumber(int /*row*/, int col) const override { return IsPercentColumn(static_cast<KeyColumn>(col)); }
    /// Esc in a percent being typed gives back what the cell held; only an Esc with nothing typed cancels the dialog.
    bool FilterKey(const QKeyEvent& event) override;
    // The printed grid's pages have the head of the accounts that follow them.
    void PrintPageHeader(int parameter, int page) override;
    bool Print(int parameter) override;

private:
    CFordData& rows;
    CFordDlg& dialog;
};

class CFordDlg : public CVallkorBaseDialog {
public:
    enum Control {
        KeyGrid = 1164,
        SaveAsMall = 1002,
        LoadMall = 1006,
        PrintKeys = 1004,
        NewKey = 1618,
        ChangeKey = 1666,
        DeleteKey = 1667,
        MoveDown = 9831,
        MoveUp = 9832,
        UseKeys = 8164,
    };

    CFordDlg(QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;

    /// The box is ticked, and the closing is open, not read-only and not locked.
    bool MayEdit() const;
    CFordData& Rows() { return rows; }
    CFordGridData& GridData() { return gridData; }
    void OnNewKey();
    void OnChangeKey();
    void OnDeleteKey();
    void OnMoveKey(int step);
    /// The key grid, then the accounts of each key.
    void PrintKeysAndAccounts();
    bool SaveAsTemplate(const QString& path);
    bool LoadTemplate(const QString& path);

    CDInt useKeys{0};

private:
    int CurrentRow() const;
    void Recalculate();

    CFordData rows;
    CFordGridData gridData{rows, *this};
    CPGrid* grid = nullptr;
};
