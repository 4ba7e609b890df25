#include "closing/ui/analysis/PrintTrack.h"

#include "closing/model/BaseBokfData.h"
#include "closing/model/KontoHanterare.h"
#include "closing/model/PageHeader.h"
#include "closing/model/Trans.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include "closing/ui/transactions/VerifikationsLista.h"

namespace {

enum Column { Start = 0, Text = 15, Info = 40, Debit = 90, Credit = 100, Whole = 100 };

// "#" for an amount that did not read, nothing for none.
QString AmountText(const CNum2& amount)
{
    switch (amount.GetState()) {
    case ValueState::Valid: return amount.Format(u"%E");
    case ValueState::Invalid: return QStringLiteral("#");
    default: return {};
    }
}

} // namespace

void CPrintTrack::PrintPageHeader(int, int page)
{
    ::PrintPageHeader(*this, closing, QStringLiteral("Kontoanalys"), page);
}

bool CPrintTrack::Print(int)
{
    if (!accounts.AccountExists(account))
        return true;
    LineFeed();
    PrintTextAt(Start, QString("Konto %1 %2").arg(account).arg(accounts.GetAccountName(account)), NewLine::Yes);
    PrintTextAt(Start, "Utgående saldo:" + CTrackKontoDlg::BalanceText(accounts.GetBalance(account)));
    PrintTextAt(Info, "Utgående saldo fg :" + CTrackKontoDlg::BalanceText(accounts.GetPreviousYearBalance(account)), NewLine::Yes);
    const CPTransList& list = window.TransactionList();
    for (int row = 0; row < list.GetCount(); ++row) {
        const CTrans* transaction = window.TransactionOfRow(row);
        if (!transaction)
            continue;
        EnsureLinesFit(3 + static_cast<int>(transaction->rows.size()));
        LineFeed();
        PrintHorizontalLine(0, Whole, NewLine::Yes);
        PrintTextAt(Start, QString("%1 %2").arg(transaction->FormatVoucherId(),
                                                transaction->date.HasDate() ? transaction->date.ToString() : QString()));
        PrintTextAt(Text, transaction->text, NewLine::Yes);
        for (const CTransRad& line : transaction->rows) {
            MarkVoucherRow(*this, line.kind, 0, Whole);
            PrintTextAt(Start, QString("%1 %2").arg(line.account).arg(accounts.GetAccountName(line.account)));
            PrintTextAt(Info, line.GetText());
            PrintTextRight(Debit, AmountText(line.GetDebit()));
            PrintTextRight(Credit, AmountText(line.GetCredit()), NewLine::Yes);
        }
    }
    LineFeed();
    PrintHorizontalLine(0, Whole, NewLine::Yes);
    return true;
}
