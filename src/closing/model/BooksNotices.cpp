#include "closing/model/BooksNotices.h"

BooksNotices::Batch::Batch(BooksNotices& notices) : notices(notices)
{
    ++notices.openBatches;
}

BooksNotices::Batch::~Batch()
{
    --notices.openBatches;
    notices.SendPending();
}

void BooksNotices::PostAccountChange(int number)
{
    if (!pendingAccounts.contains(number))
        pendingAccounts.append(number);
    PostBalancesChange();
}

void BooksNotices::PostBalancesChange()
{
    ++balancesChanges;
    balancesPending = true;
    SendPending();
}

void BooksNotices::SendPending()
{
    if (openBatches > 0)
        return;
    // What a receiver changes in turn waits for the next round, so that no receiver is entered twice.
    ++openBatches;
    while (balancesPending) {
        while (!pendingAccounts.isEmpty())
            emit AccountsChanged(std::exchange(pendingAccounts, {}));
        balancesPending = false;
        emit BalancesChanged();
    }
    --openBatches;
}
