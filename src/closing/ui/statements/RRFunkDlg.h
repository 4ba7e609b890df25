// The worksheet of the income statement by function: the statement in a grid, where the user spreads the costs that have no function
// of their own over the functions, with what there is to spread and what is left.
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "Util/PUtil/values/DNum.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "report/statements/function/RRFunkData.h"

class CPGrid;
class CRRFunkDlg;

class CRRFunkGridData : public CPGridData {
public:
    CRRFunkGridData(CRRFunkData& statement, CRRFunkDlg& page);

    int GetRowCount() const override { return statement.GetRowCount(); }
    QString GetCellText(int row, int col) const override { return statement.GetCellText(row, static_cast<FunctionColumn>(col)); }
    bool SetCellText(int row, int col, const QString& text) override;
    bool IsCellReadOnly(int row, int col) const override;
    bool PastesOneNumber(int row, int col) const override;
    int GetMinColumnWidth(int col) const override;

private:
    CRRFunkData& statement;
    CRRFunkDlg& page;
};

class CRRFunkDlg : public CVallkorBaseDialog {
public:
    enum Control {
        StatementGrid = 1164,
        ToSpread = 2052,
        ToSpreadPrev = 1301,
        Left = 1266,
        LeftPrev = 1767,
        SwitchTemplate = 8115,
        DistributionKeys = 8114,
        Preview = 8110,
        PreviewEnglish = 8111,
        RoundingDifferences = 32815,
        TranslateRow = 45023,
    };

    explicit CRRFunkDlg(QWidget* parent = nullptr);

    void Build() override;
    void OnInitDialog() override;
    void RefreshData() override;
    SaveResult SaveChanges() override;

    CRRFunkData& Statement() { return statement; }
    CRRFunkGridData& GridData() { return gridData; }
    /// Recalculates and shows the statement and what is left to spread.
    void RefreshStatement();
    /// The costs of accounts 7000 to 7899, which are there to spread over the functions.
    void ShowAmountsToSpread();
    /// What is there to spread less what the distribution columns move.
    void ShowRemaining(const YearAmounts& distributed);
    void OnSwitchTemplate();
    void OnPreview(Language language);
    /// The Swedish and English texts of the current cell's row, in the translation dialog.
    void OnTranslateRow();
    void MarkGridChanged() { gridChanged = true; }
    bool MayChange() const;
    /// This year's distribution is the distribution keys'.
    bool KeysSpread() const;

    CDNum2 toSpread, toSpreadPrev, left, leftPrev;

private:
    QString SwitchCaption() const;
    /// The row of the current cell, or -1.
    int CurrentRow() const;

    CRRFunkData statement;
    CRRFunkGridData gridData{statement, *this};
    CPGrid* grid = nullptr;
    bool gridChanged = false;
};
