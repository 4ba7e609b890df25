/*
 * Copies a CKonto into a mapping row; a credit base account above 0 makes it the debit row of a
 * pair, otherwise it is Single.
 */
#include "closing/mapping/KontoplanKontoInfo.h"

#include "closing/model/Konto.h"

CKontoplanKontoInfo MakeKontoplanKontoInfo(const CKonto& account)
{
    return {.number = account.KONTONR,
            .name = account.KONTONAMN,
            .debit = {account.BASKONTO, {account.SRU1, account.SRU2}},
            .credit = {account.BASKONTOKR, {account.SRU1KREDIT, account.SRU2KREDIT}},
            .kind = account.BASKONTOKR > 0 ? MappingRowKind::Debit : MappingRowKind::Single};
}
