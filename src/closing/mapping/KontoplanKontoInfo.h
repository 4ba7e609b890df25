#pragma once

// The mapping of one account, as a row of the mapping table and as the account dialog takes it.
// An account with a base account of its own for a credit balance has two rows with the same values, the debit row first.

#include "closing/mapping/KopplingsTabell.h"

struct CKonto;

struct MappingSide {
    int baseAccount = 0; // none unless above 0
    FieldCodes fieldCodes{};

    bool operator==(const MappingSide&) const = default;
};

enum class MappingRowKind { Single, Debit, Credit };

struct CKontoplanKontoInfo {
    int number = -1;
    QString name{};
    MappingSide debit{};
    MappingSide credit{};
    MappingRowKind kind = MappingRowKind::Single;
    bool used = false; // has a balance this year or the year before

    bool IsSplit() const { return kind != MappingRowKind::Single; }
    bool IsCreditRow() const { return kind == MappingRowKind::Credit; }
    MappingSide& ShownSide() { return IsCreditRow() ? credit : debit; }
    const MappingSide& ShownSide() const { return IsCreditRow() ? credit : debit; }
};

// The account's only row, or its debit row.
CKontoplanKontoInfo MakeKontoplanKontoInfo(const CKonto& account);
