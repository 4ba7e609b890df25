#include "closing/ui/analysis/PrintTrack.h"

#include "closing/model/BaseBokfData.h"
#include "closing/model/KontoHanterare.h"
#include "closing/model/PageHeader.h"
#include "closing/model/Trans.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include "closing/ui/transactions/VerifikationsLista.h"

#include <algorithm>

namespace {

// A voucher's head is its number, its date and its text; each of its rows the account, the row's text and the amount. Each text is cut
// to its column, so that a long one never runs into the next.
enum Column { Start = 0, Date = 13, Text = 26, Info = 40, InfoEnd = 75, Debit = 90, Credit = 100, Whole = 100 };
// The room between a column's text and the next column.
constexpr int gap = 1;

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
    PrintFittedTextAt(Start, Whole, QString("Konto %1 %2").arg(account).arg(accounts.GetAccountName(account)), NewLine::Yes);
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
        PrintFittedTextAt(Start, Date - gap, transaction->FormatVoucherId());
        // The date stands whole: where the margins leave its column narrower than a date, the text begins after it.
        int textStart = Text;
        if (transaction->date.HasDate()) {
            const QString date = transaction->date.ToString();
            PrintTextAt(Date, date);
            textStart = std::max<int>(Text, Date + (Whole - GetTextStartColumn(date, Whole)) + 2 * gap);
        }
        PrintFittedTextAt(textStart, Whole, transaction->text, NewLine::Yes);
        for (const CTransRad& line : transaction->rows) {
            MarkVoucherRow(*this, line.kind, 0, Whole);
            PrintFittedTextAt(Start, Info - gap, QString("%1 %2").arg(line.account).arg(accounts.GetAccountName(line.account)));
            const QString debit = AmountText(line.GetDebit()), credit = AmountText(line.GetCredit());
            // An amount too wide for its room takes what it needs from the row's text.
            const int amountStart = std::min(GetTextStartColumn(debit, Debit), GetTextStartColumn(credit, Credit));
            PrintFittedTextAt(Info, std::min<int>(InfoEnd, amountStart - gap), line.GetText());
            PrintTextRight(Debit, debit);
            PrintTextRight(Credit, credit, NewLine::Yes);
        }
    }
    LineFeed();
    PrintHorizontalLine(0, Whole, NewLine::Yes);
    return true;
}
