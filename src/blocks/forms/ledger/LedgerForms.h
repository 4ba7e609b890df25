#pragma once

// The appendices that specify the balance of an account line by line.

void RegisterLedgerForms();
