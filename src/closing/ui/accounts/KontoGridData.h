// The rows of the chart-of-accounts page: one an account, with its number, name, booked balance, budget and the previous year's
// balance, edited straight into the accounts. In the step of a new closing an empty last row takes new accounts.
#pragma once

#include "Util/PUtil/grid/PGridData.h"

#include <QSet>

#include <vector>

class Books;
class CKontoDlg;
struct CKonto;

class CKontoGridData : public CPGridData {
public:
    enum Column { Number, Name, Balance, Budget, PreviousYear };

    explicit CKontoGridData(Books& books);

    void SetOwner(CKontoDlg* page) { owner = page; }
    void SetWizard(bool on) { wizard = on; }
    void SetSortColumn(int col) { sortColumn = col; }
    /// Keeps an account that was created while the page exists in sight, whatever its amounts.
    void AddNewAccount(int number) { newAccounts.insert(number); }
    bool IsShowingAll() const { return showAll; }

    /// Rebuilds the rows from the accounts, keeping the current account.
    void RebuildRows(bool showAllAccounts);
    /// Null for the wizard's empty row.
    CKonto* AccountOfRow(int row) const;
    /// -1 when no row shows it.
    int FindRowOfAccount(int number) const;
    /// Whether Enter stops in the column.
    bool IsEnterStop(int col) const;

    int GetRowCount() const override;
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    QString GetColumnTitle(int col) const override;
    bool IsCellReadOnly(int row, int col) const override;
    QColor GetCellTextColor(int row, int col) const override;
    bool CanEnterCell(Qt::Key key, GridCell from, GridCell to) const override;
    /// In the guide Esc gives back what a cell held before it was typed into, rather than closing the step.
    bool FilterKey(const QKeyEvent& event) override;
    bool SortByColumn(int col, int& row) override;
    bool AcceptsColumnSearch(int row, int col) const override;
    QString SearchColumn(const QString& text, int col) override;
    bool OnLeftDoubleClick(int row, int col) override;
    void BuildContextMenu(CRButtonMenu& menu, int row, int col) override;
    /// The account-analysis window follows the current row's account, or opens on it later.
    void RedrawRows(GridCell from, GridCell to) override;

private:
    bool IsEmptyRow(int row) const { return wizard && row >= static_cast<int>(rows.size()); }
    bool IsShown(const CKonto& account) const;
    bool Less(const CKonto& a, const CKonto& b) const;
    /// The user may give it, or has said that a short number is meant.
    bool MayTakeNumber(int number, const QString& typed) const;
    void ProposeName(CKonto& account) const;
    void AccountChanged(int number, int col);
    int RowOfText(const QString& numberText) const;

    Books& books;
    std::vector<int> rows; ///< Positions in the chart.
    QSet<int> newAccounts; ///< Created or typed into while the page is open: shown even without amounts.
    bool descending = false;
    int sortColumn = Number;
    bool showAll = true;
    bool wizard = false;
    CKontoDlg* owner = nullptr;
};
