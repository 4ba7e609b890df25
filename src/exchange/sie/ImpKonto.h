#pragma once

// One account as a file gave it, before it is applied to the closing.

#include "Util/PUtil/values/Num.h"
#include "closing/mapping/KontoplanKontoInfo.h"

struct CImpKonto {
    int number = 0;
    QString name{};
    // A file gives the first field code; the rest is proposed.
    MappingSide debit{};
    MappingSide credit{};
    CNum2E closingBalance{};
    CNum2E budget{};
    bool previousYearSeen = false;
    // Last year's own closing record (#UB -1 or #RES -1) gave the previous closing balance, not this year's opening balance.
    bool closedLastYear = false;
    bool lastYearsResult = false; // #RES -1 gave it
    CNum2E previousClosingBalance{};
    // The opening balance and the periods' changes, which files of types 2 and 3 are read by.
    CNum2E periodBalance{};
    // The file gave a period of the closing's months for the account itself, not for its objects alone.
    bool hasOwnPeriods = false;
    CNum2E previousPeriodBalance{};
    CNum2E previousOpeningBalance{}; // #IB -1
    CNum2E openingBalance{};         // #IB 0, which need not be last year's closing balance
};
