/*
 * Settles the chart type of a new closing from its cash and bank accounts, then fills in missing
 * base accounts from that chart. The type check can change the type stored in the closing, and the
 * mapping does nothing for an unknown type, so the check belongs first.
 */
#include "closing/mapping/NewClosingMapping.h"

#include "Util/Platform/Progress.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/Books.h"

namespace {

constexpr AccountInterval bas95CashAndBank{1000, 1099};

// The number is judged by its first four digits. The name match is case-sensitive and finds parts
// of words, so "Bankkonto" counts but "kassa" does not.
bool IsBas95CashOrBank(const CKonto& account)
{
    return bas95CashAndBank.Contains(FourDigitAccountNumber(account.KONTONR)) &&
           (account.KONTONAMN.contains(u"Kassa") || account.KONTONAMN.contains(u"Bank"));
}

bool IsKnown(ChartType type)
{
    return type == ChartType::Bas95 || type == ChartType::EuBas || type == ChartType::Ne2007;
}

// A field code of 0 in the proposal means none, and the account then keeps the one it has.
void TakeProposal(const BaseAccountProposal& proposal, CKonto& account)
{
    account.BASKONTO = proposal.baseAccount;
    if (proposal.fieldCodes.first != 0)
        account.SRU1 = proposal.fieldCodes.first;
    if (proposal.fieldCodes.second != 0)
        account.SRU2 = proposal.fieldCodes.second;
}

} // namespace

bool CheckChartTypeAgainstAccounts(Books& books)
{
    ChartType& type = books.closing.chartVersion;
    // With account 1010 "Kassa", EuBas becomes None and the check fails, while None becomes Bas95
    // and passes.
    if (std::ranges::any_of(books.accounts.All(), IsBas95CashOrBank))
        type = type == ChartType::EuBas || type == ChartType::Ne2007 ? ChartType::None : ChartType::Bas95;
    return IsKnown(type);
}

bool MapUnmappedAccounts(Books& books, CKopplingsTabell& chart)
{
    if (!IsKnown(books.closing.chartVersion))
        return false;
    const WaitCursor wait;
    QList<int> unmapped;
    for (const CKonto& account : books.accounts.All()) {
        if (account.BASKONTO <= 0)
            unmapped.append(account.KONTONR);
    }
    chart.LoadKopplaKonto(unmapped);

    bool isComplete = true;
    for (const int number : unmapped) {
        if (const BaseAccountProposal proposal = chart.GetProposedBaseAccount(number); proposal.baseAccount > 0)
            TakeProposal(proposal, *books.accounts.FindAccount(number));
        else if (!IsSelfBasedAccount(number) || books.accounts.LacksBaseAccount(*books.accounts.FindAccount(number)))
            isComplete = false;
    }
    books.accounts.InvalidateResults();
    return isComplete;
}
