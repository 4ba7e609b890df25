#pragma once

// One account of the closing. A positive balance is a debit balance.

#include "Util/PUtil/values/Num.h"

#include <QString>

class CPCacheFile;

// The numbers are stored in the closing.
enum class ReadyState { NotReviewed = 0, Ready = 1, Changed = 2 };

// The fields are named after the columns of the account table.
struct CKonto {
    int KONTONR = 0;
    QString KONTONAMN{};
    int BASKONTO = 0;  // the base account; with a BASKONTOKR, that of a debit balance
    int SRU1 = 0;      // field code in the schedule of financial statements
    int SRU2 = 0;      // field code on the main tax form
    CNum2E BOKSALDO{}; // the booked balance, before closing transactions
    CNum2E BUDGET{};
    CNum2E FGSALDO{};       // the previous year's balance
    QString BILAGA{};       // appendix reference, only carried along
    bool INGARBRRR = false; // stands on a row of the balance sheet or the income statement
    ReadyState KLAR = ReadyState::NotReviewed;
    int BASKONTOKR = 0; // base account and field codes of a credit balance
    int SRU1KREDIT = 0;
    int SRU2KREDIT = 0;
    CNum2E FGIBSALDO{}; // the previous year's opening balance; empty when the books do not know it
    // This year's opening balance as the bookkeeping's file gave it, which may differ from last year's closing balance; empty when
    // the file gave none. Kept, as FGIBSALDO, beside the data file.
    CNum2E IBSALDO{};

    // A zero balance reads as empty. The balance with closing transactions comes from the account manager.
    CNum2 GetBookedBalanceOrEmpty() const;
    CNum2 GetPreviousYearBalanceOrEmpty() const;

    // BASKONTO, or else the number of a self-based account, or else 0.
    int GetEffectiveBaseAccount() const;

    void Write(CPCacheFile& file) const;
    void Read(CPCacheFile& file);
};

CNum2 EmptyIfZero(const CNum& amount);
CNum2 ZeroIfEmpty(const CNum& amount);
