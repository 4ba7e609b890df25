#pragma once

// A line of the closing transaction that would make the ledger agree with an appendix.

#include "closing/model/KontoHanterare.h"

#include <vector>

struct LedgerDifference {
    int account = 0;
    CNum2 amount{}; // may be negative; its magnitude is booked
    BalanceSide side = BalanceSide::Any;
    int missingAccount = 0; // with the account 0: the account that the chart lacks, named to the user
};

using LedgerDifferences = std::vector<LedgerDifference>;
