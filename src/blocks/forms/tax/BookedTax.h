#pragma once

// The year's income tax as the tax forms (015 and 074) compute it against the tax that the ledger books: the chart's accounts for the
// tax cost (base account 8910), the computed tax liability (2512, else 2510) and the preliminary tax paid (2518), the error that names a
// difference, and the closing transaction that books it.

#include "Util/PUtil/values/Num.h"
#include "blocks/engine/LedgerDifference.h"

class CBlkData2;
class CCheckList;

struct TaxAccounts {
    int cost = 0;      // 0 where the chart has none
    int liability = 0; // the same
    int paid = 0;      // the same
};
TaxAccounts ChartTaxAccounts(const CKontoHanterare& accounts);

// The year's tax that the accounts of base account 8910 book, to the öre: a cost is positive.
CNum2 BookedYearTax(const CKontoHanterare& accounts);

// The tax cost against the liability for what the computed tax (positive) exceeds the booked; nothing when they agree or when the
// computed tax is not a valid amount. A row whose account the chart lacks has the account 0.
LedgerDifferences BookedTaxDifference(const CKontoHanterare& accounts, const CNum& computed);

// An error when the computed tax (positive) differs from the booked, or is not booked at all; a non-profit association or a foundation
// that books none gets a warning that asks the user to judge whether the tax is due.
void CheckBookedTax(CCheckList& findings, const CBlkData2& block, const CNum& computed);
