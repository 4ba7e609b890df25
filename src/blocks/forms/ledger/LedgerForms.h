#pragma once

// The appendices that specify the balance of an account: line by line, or by a count of the cash.

void RegisterLedgerForms();
