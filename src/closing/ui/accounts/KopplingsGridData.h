// The grid of the mapping table: one row an account, two for an account with a base account of its own for a credit balance, with its
// base account and two field codes. The rows are a working copy; nothing reaches the accounts before ApplyToAccounts.
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "closing/mapping/MappingTable.h"

class CKopplingDlg;

class CKopplingsGridData : public CPGridData {
public:
    CKopplingsGridData(Books& books, const CKopplingsTabell& chart);

    MappingTable table;

    /// Builds the rows and shows them; answers the record of the account, or -1.
    int LoadRows(CKopplingDlg* page, int accountToFind, ShownAccounts shown);
    void RebuildVisibleRows(ShownAccounts shown);
    /// The record of the current row, or -1.
    int CurrentRecord() const;
    void GoToRecord(int record, MappingColumn column);

    int GetRowCount() const override { return table.GetRowCount(); }
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool IsCellReadOnly(int row, int col) const override;
    CellControl GetCellControl(int row, int col) const override;
    QString GetChoiceList(int row, int col) const override;
    int GetDropDownMaxWidth(int row, int col) const override;
    QColor GetCellTextColor(int row, int col) const override;
    std::optional<SelectionColors> GetSelectionColors() const override { return SelectionColors::Standard(); }
    bool FilterKey(const QKeyEvent& event) override;

private:
    const CKopplingsTabell& chart;
    CKopplingDlg* page = nullptr;
    QString baseAccountChoices;
};
