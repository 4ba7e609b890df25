#pragma once

// The page "Kontrollbalansräkning": the date it is drawn up, the balance sheet with an adjustment and a note number a row and the
// resulting control values, the notes, the board's place, date and signatories, the auditor's statement, the audit firm and the
// auditors. From here the user fetches the persons from the company's board, runs the checks and opens the preview.

#include "Util/PUtil/grid/PGridData.h"
#include "app/base/PageIds.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "app/base/views/DialogView.h"
#include "closing/checks/ControlBalance.h"
#include "closing/store/KontrollBalansData.h"

class CKontrollBalansDlg;

// The balance sheet: the rows that are in use (or all), each with its amount, adjustment, note number and control value.
class CKontrollBalansBRGridData : public CPGridData {
public:
    enum ColumnId { Caption, Balance, Adjustment, Note, Control };

    explicit CKontrollBalansBRGridData(CKontrollBalansDlg& page);

    // Takes the rows anew from the page's trees.
    void RebuildRows(bool allRows);
    int GetRowCount() const override { return int(positions.size()); }
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool IsCellReadOnly(int row, int col) const override;
    bool IsCellBold(int row, int col) const override;
    QColor GetCellBackColor(int row, int col) const override;
    // The position in the trees of the grid's row, or noRow.
    int PositionOf(int row) const;

private:
    bool IsUsed(const StatementTree& tree, int position, bool allRows, bool adjustments) const;

    CKontrollBalansDlg& page;
    std::vector<int> positions;
};

// Each note takes two rows: its number and heading, then its text.
class CKontrollBalansNoterGridData : public CPGridData {
public:
    explicit CKontrollBalansNoterGridData(CKontrollBalansData& data);
    int GetRowCount() const override { return 2 * int(data.notes.size()); }
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool IsCellBold(int row, int col) const override { return col == 1 && row % 2 == 0; }
    GridRange GetCoveredRange(int row, int col) const override;
    QColor GetCellBackColor(int row, int col) const override;
    bool FitsRowHeights() const override { return true; }

private:
    CKontrollBalansData& data;
};

// Who signs: the persons, and an empty row that takes a new one.
class CKontrollBalansUnderskrifterGridData : public CPGridData {
public:
    explicit CKontrollBalansUnderskrifterGridData(QList<CKontrollBalansStyrelseKontakt>& persons);
    int GetRowCount() const override { return int(persons.size()) + 1; }
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;

private:
    QList<CKontrollBalansStyrelseKontakt>& persons;
};

class CKontrollBalansDlg : public CVallkorBaseDialog {
public:
    enum Control {
        Date = 8191,
        BalanceGrid = 1164,
        AllRows = 2002,
        UsedRows = 2003,
        TotalAdjustment = 8192,
        ControlEquity = 8193,
        NotesGrid = 1165,
        Place = 8188,
        SignatureDate = 8189,
        ImportPersons = 2738,
        BoardGrid = 1166,
        Statement = 8190,
        FirmName = 8185,
        AuditorGrid = 1167,
        InfoText = 2852,
        CheckButton = 2748,
        PreviewButton = 9840,
        AssociationNotice = 8194,
    };
    static constexpr int pageTemplate = 119;

    explicit CKontrollBalansDlg(QWidget* parent = nullptr);
    ~CKontrollBalansDlg() override;

    // The balance sheet anew, after the balances have changed.
    void Refresh();
    void RefreshData() override { Refresh(); }
    void OnCtrlCommitted(int id) override;

    // Asks first when there are persons already.
    void ImportControlBalancePersons(bool ask = true);
    void CheckControlBalance();
    void ShowPreview();
    void SetAllRows(bool all);
    // After an adjustment of the row at the position has changed.
    void OnAdjustmentChanged(int position);

    CKBBRHandler& Trees() { return parts.balanceSheet; }
    CKontrollBalansData& ControlData();
    const CKHAppData& Company() const;
    CKontrollBalansBRGridData& BalanceRows() { return balanceRows; }
    HeaderButtons GetHeaderButtons() const override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void ShowEquityFigures(int position);

    ControlBalanceParts parts;
    CKontrollBalansBRGridData balanceRows;
    CKontrollBalansNoterGridData notes;
    CKontrollBalansUnderskrifterGridData board;
    CKontrollBalansUnderskrifterGridData auditors;
    int equityPosition = CKBBRHandler::noRow;
};

// The print preview of the four parts, from which they may also be printed.
void ShowControlBalancePreview(ControlBalanceParts& parts, QWidget* parent = nullptr);

// The view of page 14500, which shows the control balance sheet alone.
class CKontrollBalansDialogView : public CDialogView {
public:
    CKontrollBalansDialogView() : CDialogView(PageView::ControlBalance) {}
    QString GetDocumentTitle() const override { return QStringLiteral("KontrollBalansräkning"); }
};
