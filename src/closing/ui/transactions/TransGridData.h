// The rows of a closing transaction as a grid: one line a row, and a last line that offers what balances the voucher.
#pragma once

#include "Util/PUtil/grid/PGridData.h"

#include <QElapsedTimer>

#include <functional>
#include <optional>

class CTrans;

class CTransGridData : public CPGridData {
public:
    // The ids of the columns; the optional ones are shown by the closing's settings.
    enum Column {
        Account = 0,
        Name = 1,
        CostCentre = 2,
        Project = 3,
        SubAccount = 5,
        Before = 6,
        Debit = 7,
        Credit = 8,
        After = 9,
        Info = 10
    };

    // The command of the row menu's "Ta bort rad", which goes to the dialog.
    static constexpr int DeleteRowCommand = 33097;

    explicit CTransGridData(CTrans& transaction);

    // Chooses the columns anew from the closing's settings.
    void UpdateColumns();
    int ColumnIdAt(int col) const { return shown.value(col, -1); }
    int ColumnOf(int id) const { return static_cast<int>(shown.indexOf(id)); }

    int GetRowCount() const override;
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool IsCellReadOnly(int row, int col) const override;
    bool SortsOnHeaderClick() const override { return false; }
    bool FilterKey(const QKeyEvent& event) override;
    bool ComboTextEntered(GridCell cell, CPComboDialogList& list, const QString& filter, ComboFill fill) override;
    QString ComboQueryText(GridCell) const override { return QStringLiteral("Konto\tBenämning"); }
    std::optional<int> ComboQueryValue(GridCell) const override;
    QString ComboConvertText(GridCell, const QString& rowText) const override;
    void BuildContextMenu(CRButtonMenu& menu, int row, int col) override;
    void OnCellLeft(GridCell from, GridCell to) override;
    // An amount column holds a balance of millions with its öre and sign whole, whatever the font.
    int GetMinColumnWidth(int col) const override;

    // The balancing line.
    bool IsLastRow(int row) const { return row == static_cast<int>(RowCount()); }
    // Asked before an edit changes anything.
    std::function<bool()> mayChange;
    // After an edit of an account or an amount.
    std::function<void()> changed;
    // A row with an account has become the current one.
    std::function<void(int account)> accountReached;

private:
    qsizetype RowCount() const;
    void AppendBalancingRow();
    bool SetAccountText(int row, const QString& text);
    bool SetAmountText(int row, bool debit, const QString& text);

    CTrans& transaction;
    QList<int> shown;
    // The account cell whose entry was just refused, and when.
    std::optional<GridCell> refusedCell;
    QElapsedTimer refusedAt;
};
