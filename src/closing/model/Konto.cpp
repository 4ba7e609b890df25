/*
 * Stores one account as a plain run of values and turns zero amounts into empty ones or back. The
 * values are written without names, so Write and Read must keep the same order. Neither touches
 * FGIBSALDO or IBSALDO.
 */
#include "closing/model/Konto.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "closing/model/AccountNumbers.h"

namespace {

// Earlier files also held the debit sum, the credit sum and the resulting balance.
constexpr int firstVersionWithoutSums = 80;
constexpr int droppedSums = 3;

} // namespace

CNum2 EmptyIfZero(const CNum& amount)
{
    // An invalid amount passes through unchanged, so that an error is not shown as an empty
    // balance.
    return amount.IsZero() && !amount.IsInvalid() ? CNum2::Empty() : CNum2(amount);
}

CNum2 ZeroIfEmpty(const CNum& amount)
{
    return amount.IsEmpty() ? CNum2() : CNum2(amount);
}

CNum2 CKonto::GetBookedBalanceOrEmpty() const
{
    return EmptyIfZero(BOKSALDO);
}

CNum2 CKonto::GetPreviousYearBalanceOrEmpty() const
{
    return EmptyIfZero(FGSALDO);
}

int CKonto::GetEffectiveBaseAccount() const
{
    // BASKONTOKR is not consulted, so an account with only a credit base account gives 0 unless
    // its number is self-based.
    return BASKONTO == 0 && IsSelfBasedAccount(KONTONR) ? KONTONR : BASKONTO;
}

void CKonto::Write(CPCacheFile& file) const
{
    file.WriteInt32(KONTONR);
    file.WriteString16(KONTONAMN);
    for (const int number : {BASKONTO, SRU1, SRU2})
        file.WriteInt32(number);
    for (const CNum2E* amount : {&BOKSALDO, &BUDGET, &FGSALDO})
        file.WriteNumber(*amount);
    file.WriteString16(BILAGA);
    for (const int number : {INGARBRRR ? 1 : 0, static_cast<int>(KLAR), BASKONTOKR, SRU1KREDIT, SRU2KREDIT})
        file.WriteInt32(number);
}

void CKonto::Read(CPCacheFile& file)
{
    KONTONR = file.ReadInt32();
    KONTONAMN = file.ReadString16();
    BASKONTO = file.ReadInt32();
    SRU1 = file.ReadInt32();
    SRU2 = file.ReadInt32();
    BOKSALDO = file.ReadNum2();
    // A version 79 file has three more numbers here; unless they are read past, BUDGET would take
    // the first of them and all later fields would shift.
    if (file.GetFormatVersion() < firstVersionWithoutSums) {
        for (int i = 0; i < droppedSums; ++i)
            file.ReadNum2();
    }
    BUDGET = file.ReadNum2();
    FGSALDO = file.ReadNum2();
    BILAGA = file.ReadString16();
    INGARBRRR = file.ReadInt32() == 1;
    KLAR = static_cast<ReadyState>(file.ReadInt32());
    BASKONTOKR = file.ReadInt32();
    SRU1KREDIT = file.ReadInt32();
    SRU2KREDIT = file.ReadInt32();
}
