#pragma once

// The appendices that reconcile a bank, cheque or giro account with the statement of the bank.

void RegisterBankForms();
