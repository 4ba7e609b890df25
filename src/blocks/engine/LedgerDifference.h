#pragma once

// A line of the closing transaction that would make the ledger agree with an appendix.

#include "closing/model/KontoHanterare.h"

#include <vector>

struct LedgerDifference {
    int account = 0;
    CNum2 amount{}; // may be negative; its magnitude is booked
    BalanceSide side = BalanceSide::Any;
};

using LedgerDifferences = std::vector<LedgerDifference>;
