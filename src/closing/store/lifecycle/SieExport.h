#pragma once

// The export commands: the closing's chart with balances as SIE 1, with all vouchers as SIE 4, and the closing transactions that
// are still to be booked as bookkeeping orders, to a file or to the accounting program.

#include <functional>

class CBokfData;

enum class SieExportCommand { Balances, BalancesAndVouchers, BookkeepingOrders };

// What an export asks of the windows; without them, nothing is being edited and the closing check is not offered.
struct SieExportWindows {
    // Whether the closing-transactions page holds an edit that it has not saved, which an export would leave out.
    std::function<bool()> isClosingTransactionBeingEdited{};
    std::function<void()> showClosingCheck{};
    // After an export has been tried, every open page shows the new export marks and stamps.
    std::function<void()> refreshPages{};
};

class Books;

// With a closing transaction that does not balance, asks whether to export all the same; the third answer opens the closing check.
bool ConfirmUnbalancedTransactions(const Books& books, const SieExportWindows& windows);

// Asks for the file. True when it was written; the user has been told the outcome.
bool ExportSieFile(CBokfData& data, SieExportCommand command, const SieExportWindows& windows = {});
// "<title> är klar.", the file's path and the number of vouchers it holds; a count below 0 for a file of balances alone.
QString ExportDoneText(QStringView title, const QString& path, int voucherCount);
// Without an installed accounting program the orders cannot be handed over, and nothing is written.
bool ExportOrdersToAccountingProgram(CBokfData& data, const SieExportWindows& windows = {});
