#pragma once

// The export commands: the closing's chart with balances as SIE 1, with all vouchers as SIE 4, and the closing transactions that
// are still to be booked as bookkeeping orders, to a file or to the accounting program.

class CBokfData;

enum class SieExportCommand { Balances, BalancesAndVouchers, BookkeepingOrders };

// Asks for the file. True when it was written; the user has been told the outcome.
bool ExportSieFile(CBokfData& data, SieExportCommand command);
// Without an installed accounting program the orders cannot be handed over, and nothing is written.
bool ExportOrdersToAccountingProgram(CBokfData& data);
