/*
 * Copies booked amounts from the account buffer into a tax form's cells with the sign turned, and
 * keeps the form listening for account changes.
 */
#include "blocks/forms/tax/BookedTerms.h"

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockContext.h"

void TakeBookedTerms(CBlkData2& block, CKontoBuf& buffer, std::span<const BookedTerm> terms, CellId id)
{
    for (const BookedTerm& term : terms) {
        if (id != noCell && id != term.cell)
            continue;
        CNum0 amount = CNum0::Empty();
        if (buffer.GetAmountWhole(term.term, amount, term.filter))
            block.Num(term.cell) = CNum0(0) - amount;
    }
}

void ListenToAccountChanges(CBlkData2& block)
{
    if (IAccountLinks* links = block.GetContext().accountLinks) {
        // Removing first keeps a second call from registering the block twice.
        links->RemoveAccountListener(block);
        links->AddAccountListener(block);
    }
}
