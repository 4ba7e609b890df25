#pragma once

// The appendices that list the open customer invoices behind a receivables account, and the open supplier invoices behind a payables
// account.

void RegisterReceivablesForms();
