#pragma once

// What the tax calculations (074 and the older 065) share: the account terms of their booked column, each taken with its sign
// reversed so that a profit is positive, and the notice of changed accounts that refreshes the column.

#include "blocks/engine/cells/CellIds.h"
#include "report/statements/KontoBuf.h"

#include <QStringView>

#include <span>

class CBlkData2;

struct BookedTerm {
    CellId cell;
    QStringView term;
    SignFilter filter = SignFilter::All;
};

// The terms whose cell is the id, or all for noCell; a term that the buffer cannot evaluate leaves its cell as it was.
void TakeBookedTerms(CBlkData2& block, CKontoBuf& buffer, std::span<const BookedTerm> terms, CellId id);
// Registers the block, once, for the notice of a changed account.
void ListenToAccountChanges(CBlkData2& block);
