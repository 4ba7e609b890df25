#pragma once

// The appendices that list the open customer invoices behind a receivables account.

void RegisterReceivablesForms();
