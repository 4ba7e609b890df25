#pragma once

// Whether the bookkeeping's vouchers explain its balances: an account's opening balance and the rows of its vouchers make its closing
// balance, or its result.

#include "Util/PUtil/values/Num.h"

#include <vector>

class Books;

struct UnexplainedBalance {
    int account = 0;
    CNum2 fromVouchers; // the opening balance and the vouchers' rows
    CNum2 balance;      // as the bookkeeping's file gave it
};

// None when the closing holds no imported vouchers. An account opens with the file's opening balance where the file gave one, else
// with last year's closing balance, or at 0 where the file gave the opening balances of other accounts; an account of the income
// statement opens at 0. An account that rows name and the chart lacks has
// no balance. In the order of the accounts.
std::vector<UnexplainedBalance> FindBalancesNotExplainedByVouchers(const Books& books);
