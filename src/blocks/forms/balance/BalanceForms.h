#pragma once

// The appendices that specify the balance-sheet items one by one: bank balances, securities, bills, doubtful receivables, ledger
// reconciliations, loans, and the forms that only hold what the accountant writes.

void RegisterBalanceForms();
