#pragma once

// What the dialog "Saldo/kontoförändringar" shows and does: a row for each account that an update of the balances adds or changes,
// and the writing of the rows into the chart. The dialog asks for new accounts through the account dialog of the books.

#include "exchange/sie/ImportSIEKonto.h"

#include <array>

class ChangedBalances {
public:
    enum Column { Number, Name, PreviousBalance, NewBalance, columnCount };
    struct Row {
        std::array<QString, columnCount> cells;
        // The cells that show a difference, in red.
        std::array<bool, columnCount> changed{};
    };

    ChangedBalances(Books& books, CImportSIEKonto& source, QList<ChangedAccount> changes, PreviousYearValues previousYear);

    int GetRowCount() const { return static_cast<int>(changes.size()); }
    // An empty row outside the list.
    Row GetRow(int row) const;

    // Writes every row: with approve-all, new accounts without asking; otherwise the user confirms each in the account dialog, and
    // may give up, which puts the chart back as it was.
    enum class Outcome { Applied, RolledBack };
    Outcome ApplyAll(bool approveAll);
    bool IsApprovingAll() const { return approvingAll; }

private:
    // False when the user cancelled the account dialog.
    bool ApplyAccount(const CImpKonto& record);
    void WriteNewAccount(const CImpKonto& record);
    void WriteExistingAccount(CKonto& account, const CImpKonto& record) const;

    Books& books;
    CImportSIEKonto& source;
    const QList<ChangedAccount> changes;
    const PreviousYearValues previousYear;
    bool approvingAll = false;
};
