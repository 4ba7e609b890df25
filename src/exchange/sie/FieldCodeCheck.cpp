/*
 * Walks the accounts of the closing and holds their two field codes against those that the chart
 * gives for the base account. Each difference becomes a question through the caller's function,
 * and an accepted code is written into the account at once, before the walk goes on. The last
 * answer is carried from account to account, so that an answer for all needs to be given once.
 * Accounts changed before a cancel therefore keep their new codes.
 */
#include "exchange/sie/FieldCodeCheck.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"

#include <algorithm>

namespace {

constexpr QStringView explanation = u"Väljer du att svara 'Ja' uppdateras kopplingstabellen med baskontoplanens fältkoder.\n"
                                    u"Väljer du att svara 'Ja alla' kommer samtliga konto med avvikande fältkod att uppdateras.\n"
                                    u"Har du ändrat eller lagt till nya fältkoder i din kopplingstabell kommer de att skrivas över.\n"
                                    u"Vill du behålla dina ändringar i kopplingstabellen väljer du att svara, 'Nej'.";
// The account's code in the schedule of financial statements, then that of the tax form, against the base chart's.
constexpr QStringView firstCodeQuestion =
    u"Varning: Konto %d har en SRU-kod (%d) som avviker från baskontoplanen SRU-kod (%d).\n\n%s\n\nSka kopplingstabellens SRU-kod ändras?";
constexpr QStringView secondCodeQuestion =
    u"Varning: Konto %d har en SRU-kod (%d) som avviker från baskontoplanen (%d).\n\n%s\n\nSka kopplingstabellens SRU-kod ändras?";
// Has one number fewer than the two texts above, so its call passes no code of the chart.
constexpr QStringView noSecondCodeQuestion =
    u"Varning: Konto %d har en SRU-kod (%d) som avviker från baskontoplanen.\n\n%s\n\nSka kopplingstabellens SRU-kod ändras?";

// Ask accepts only the answers listed here: a new enumerator that is left out would be read as No.
constexpr FieldCodeAnswer answers[] = {FieldCodeAnswer::Yes, FieldCodeAnswer::YesToAll, FieldCodeAnswer::No, FieldCodeAnswer::NoToAll,
                                       FieldCodeAnswer::Cancel};

// An answer of no known button leaves the account as it is.
FieldCodeAnswer Ask(const FieldCodeQuestion& ask, const QString& text)
{
    if (IsAutomationMode())
        return FieldCodeAnswer::NoToAll;
    const int button = ask(text);
    // The enum is held as an int, so any button id can be cast and looked up, and an unknown one
    // is simply not found.
    const auto* known = std::ranges::find(answers, FieldCodeAnswer(button));
    return known == std::end(answers) ? FieldCodeAnswer::No : *known;
}

// Field code 2 as the account reports it: of a debit and credit pair, the one that its balance takes.
int ReportedFieldCode2(const Books& books, const CKonto& account)
{
    const auto pair = SplitFieldCodePair(account.SRU2);
    if (!pair)
        return account.SRU2;
    const CNum2 balance = books.accounts.GetBookedBalance(account.KONTONR);
    // A balance above 0 picks the debit code. A balance of 0, a negative, an empty or an invalid
    // one picks the credit code.
    return !balance.IsEmpty() && !balance.IsInvalid() && balance > CNum2(0) ? pair->debit : pair->credit;
}

bool TakesOver(FieldCodeAnswer answer)
{
    return answer == FieldCodeAnswer::Yes || answer == FieldCodeAnswer::YesToAll;
}

} // namespace

bool CheckFieldCodesAgainstBaseChart(Books& books, const CKopplingsTabell& chart, const FieldCodeQuestion& ask)
{
    FieldCodeAnswer answer = FieldCodeAnswer::Yes;
    for (CKonto& account : books.accounts.All()) {
        const int reported = ReportedFieldCode2(books, account);
        const auto codes = chart.GetBaseAccountFieldCodes(account.BASKONTO);
        // An account whose base account has no codes in the chart is passed over without a
        // question.
        if (!codes)
            continue;
        // Goods for resale where the base chart has raw materials is the file's choice, which the base chart leaves open.
        const bool firstDiffers = codes->first != account.SRU1 && !(codes->first == 7511 && account.SRU1 == 7512);
        // The exception runs one way: 7511 in the chart against 7512 in the account passes, the
        // reverse is asked about.
        if (!firstDiffers && codes->second == account.SRU2)
            continue;
        // An account with a pair is judged by the code it reports. When that one agrees, the pair
        // stays; when it differs and is accepted, the chart's single code replaces the whole pair.
        const bool secondDiffers = codes->second != reported;
        if (answer != FieldCodeAnswer::YesToAll) {
            if (firstDiffers)
                answer = Ask(ask, Format(firstCodeQuestion, account.KONTONR, account.SRU1, codes->first, explanation));
            // An answer for all, or a cancel, to the first question also decides the second code,
            // which is then not asked about.
            const bool settled = firstDiffers && (answer == FieldCodeAnswer::YesToAll || answer == FieldCodeAnswer::NoToAll ||
                                                  answer == FieldCodeAnswer::Cancel);
            if (secondDiffers && !settled) {
                // With 0 in the chart there is no number to show, and accepting sets the account's
                // second code to 0.
                if (codes->second != 0)
                    answer = Ask(ask, Format(secondCodeQuestion, account.KONTONR, reported, codes->second, explanation));
                else
                    answer = Ask(ask, Format(noSecondCodeQuestion, account.KONTONR, reported, explanation));
            }
        }
        if (answer == FieldCodeAnswer::Cancel)
            return false;
        if (answer == FieldCodeAnswer::NoToAll)
            return true;
        if (TakesOver(answer)) {
            if (firstDiffers)
                account.SRU1 = codes->first;
            if (secondDiffers)
                account.SRU2 = codes->second;
        }
    }
    return true;
}

void MarkClosingTransactionsExported(Books& books, bool startDataAsks)
{
    if (startDataAsks)
        books.transactions.MarkAllExported();
}
