/*
 * Shows the differences between an imported chart and the closing's accounts as rows, and writes
 * the imported values when the user accepts them. GetRow only reads, and ApplyAll goes through the
 * changes and hands each record to ApplyAccount, which asks about accounts that the closing lacks.
 * Once the user approves all, approvingAll stays set and the remaining accounts are written
 * without questions. Until then a copy of the accounts taken at the start lets an abort put the
 * chart back.
 */
#include "closing/store/lifecycle/ChangedBalances.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/Books.h"

#include <optional>

namespace {

// Applies to accounts written without the dialog: a name of 70 characters keeps its first 59.
constexpr int longestNewName = 59;

// Three states are kept apart: an invalid amount shows as "#", an empty one as nothing, and the
// rest as digits with a decimal comma and a space that does not break the line.
QString AmountText(const CNum2& amount)
{
    if (amount.IsInvalid())
        return QStringLiteral("#");
    return amount.IsEmpty() ? QString() : amount.ToDigits(u',', u'\u00A0');
}

// The values are the button numbers of the question in ApplyAll, whose answer is cast to this
// type. Reordering the buttons means reordering these.
enum class GiveUp { Abort = 1, Retry, Next };

} // namespace

// Books and source are kept by reference and must outlive this object. The list of changes is
// taken over by value.
ChangedBalances::ChangedBalances(Books& books, CImportSIEKonto& source, QList<ChangedAccount> changes, PreviousYearValues previousYear)
    : books(books), source(source), changes(std::move(changes)), previousYear(previousYear)
{}

ChangedBalances::Row ChangedBalances::GetRow(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return {};
    const ChangedAccount& change = changes[row];
    const CImpKonto* record = source.FindImportedAccount(change.number);
    // A row out of range and a change whose account the import does not hold both give an empty
    // row.
    if (!record)
        return {};
    const AccountDifferences differences = change.differences;
    const bool isNew = differences.testFlag(AccountDifference::New);
    const CKonto* account = books.accounts.FindAccount(change.number);
    CNum2 current = account ? CNum2(account->BOKSALDO) : CNum2();
    // An account that exists without a balance shows zero, so that it differs from a missing one,
    // which shows "Nytt Konto".
    if (account && current.IsEmpty())
        current = CNum2(0);
    Row result;
    // When the file gives no name, the closing's own is shown, which is also the name that
    // WriteExistingAccount keeps.
    const QString name = record->name.isEmpty() && account ? account->KONTONAMN : record->name;
    result.cells = {QString::number(record->number), name, account ? AmountText(current) : QStringLiteral("Nytt Konto"),
                    AmountText(source.GetBalance(*record))};
    result.changed = {isNew, isNew || differences.testFlag(AccountDifference::Name),
                      isNew || differences.testFlag(AccountDifference::Balance), differences.testFlag(AccountDifference::PreviousBalance)};
    return result;
}

ChangedBalances::Outcome ChangedBalances::ApplyAll(bool approveAll)
{
    approvingAll = approvingAll || approveAll;
    std::vector<CKonto> before;
    if (!approvingAll)
        books.accounts.CopyAccountsTo(before);
    // Fixed before the loop, because approvingAll may turn true in the middle of it. Once it has,
    // ApplyAccount no longer returns false, so an abort can only happen while the copy exists.
    const bool keptCopy = !approvingAll;
    // Comes before the loop because both the dialog and WriteNewAccount take the base account from
    // the record.
    source.ProposeBaseAccounts(ProposeFor::Unmapped);

    const BooksNotices::Batch batch(books.notices);
    bool aborted = false;
    // Accepting all asks nothing more, so the accounts go by in a progress window; it opens once they are accepted.
    std::optional<Progress> importing;
    for (const ChangedAccount& change : changes) {
        const CImpKonto* record = source.FindImportedAccount(change.number);
        if (!record)
            continue;
        if (approvingAll) {
            if (!importing) {
                importing.emplace();
                importing->HideCancelButton();
            }
            importing->SetText(Format(u"Importerar konto: %d %s", record->number, record->name));
        }
        // False means that the user cancelled the dialog for a new account. Retry opens it again
        // for the same account, Next leaves this account out and goes on, and any other answer
        // aborts the whole run.
        while (!ApplyAccount(*record)) {
            const auto answer =
                static_cast<GiveUp>(PMessageBoxQuestion(u"Är du säker på att du vill avbryta inläsningen av kontoplanen?",
                                                        u"&Ja - avbryt;Nej - f&örsök igen;Nej - f&ortsätt med nästa", 2, 1));
            if (answer == GiveUp::Retry)
                continue;
            aborted = answer != GiveUp::Next;
            break;
        }
        if (aborted)
            break;
    }
    // Closes the import window before the message and the next progress window appear.
    importing.reset();
    if (!aborted && approvingAll)
        PMessageBoxInfo(Format(u"Tänk på att det kan finnas konton som saknar koppling till baskonto.\n\nNär importen är klar, gå in under "
                               u"%s och välj Gå till nästa okopplade.",
                               mappingTableMenuRoad));

    Progress progress(aborted && keptCopy ? u"Återställer kontoplanen." : u"Uppdaterar kontoplanen.");
    progress.HideCancelButton();
    // A chart that is put back has changed nothing that the appendices and the ready marks follow.
    if (aborted && keptCopy)
        books.accounts.CopyAccountsFrom(before);
    else
        for (const ChangedAccount& change : changes)
            books.accounts.PropagateAccountChange(change.number);
    books.closing.SetModified();
    books.transactions.RecalculateAll();
    // Applied does not mean that each account was written: those passed over with Next are left
    // out without changing the outcome.
    return aborted && keptCopy ? Outcome::RolledBack : Outcome::Applied;
}

// Writes one imported account and returns false only when the dialog is cancelled, in which case
// no imported values have been written. An account that the closing already has is updated without
// a question.
bool ChangedBalances::ApplyAccount(const CImpKonto& record)
{
    int target = record.number;
    // An account that the user has just made in the dialog keeps the name confirmed there: the imported one may be longer than an
    // account's name can be, which the dialog refuses, and the user shortened it.
    bool madeInDialog = false;
    if (!books.accounts.FindAccount(target)) {
        if (approvingAll) {
            WriteNewAccount(record);
            books.accounts.SortAccounts();
            return true;
        }
        // The count shows whether the dialog added an account. If the file has 1931 and the user
        // enters an existing 1930, the count stays the same, the values go to 1930, and that
        // account takes the imported name.
        const int accountsBefore = books.accounts.GetCount();
        const NewAccountAnswer answer = books.accounts.RunCreateAccountDialog({.number = QString::number(record.number),
                                                                               .name = record.name,
                                                                               .baseAccount = record.debit.baseAccount,
                                                                               .offerApproveAll = true});
        switch (answer.button) {
        case NewAccountAnswer::Button::ApproveAll:
            approvingAll = true;
            WriteNewAccount(record);
            books.accounts.SortAccounts();
            return true;
        case NewAccountAnswer::Button::Ok:
            // The user may have changed the number in the dialog, so the values go to the number
            // confirmed there and not to the one in the file.
            target = answer.number.toInt();
            madeInDialog = books.accounts.GetCount() > accountsBefore;
            break;
        case NewAccountAnswer::Button::Cancel: return false;
        }
    }
    if (CKonto* account = books.accounts.FindAccount(target)) {
        // Copied before WriteExistingAccount, which overwrites the name with the imported one.
        const QString confirmedName = account->KONTONAMN;
        WriteExistingAccount(*account, record);
        if (madeInDialog)
            account->KONTONAMN = confirmedName;
    }
    books.accounts.SortAccounts();
    return true;
}

void ChangedBalances::WriteNewAccount(const CImpKonto& record)
{
    // The reference points into the chart, so the sorting is left to the caller, after the last
    // field has been set.
    CKonto& account = books.accounts.FindOrAddAccount(record.number);
    account.KONTONAMN = record.name.left(longestNewName);
    account.BOKSALDO = source.GetBalance(record);
    // With PreviousYearValues::Leave, the new account gets no previous year's values from the
    // file.
    if (previousYear == PreviousYearValues::Import) {
        account.FGSALDO = source.GetPreviousBalance(record);
        account.FGIBSALDO = source.GetPreviousOpeningBalance(record);
    }
    account.BUDGET = record.budget;
    account.BASKONTO = record.debit.baseAccount;
    account.SRU1 = record.debit.fieldCodes.first;
    account.SRU2 = record.debit.fieldCodes.second;
    // The credit side is filled in only when the record has a base account for it. A base account
    // of zero means none.
    if (record.credit.baseAccount != 0) {
        account.BASKONTOKR = record.credit.baseAccount;
        account.SRU1KREDIT = record.credit.fieldCodes.first;
        account.SRU2KREDIT = record.credit.fieldCodes.second;
    }
    account.BILAGA.clear();
    account.INGARBRRR = true;
}

// Updates name, balances and budget only. The base account and field codes that the closing has
// for the account stay, even if the record proposes others.
void ChangedBalances::WriteExistingAccount(CKonto& account, const CImpKonto& record) const
{
    // A file without the account's #KONTO line gives no name, and the one that the closing has stays.
    if (!record.name.isEmpty())
        account.KONTONAMN = record.name;
    account.BOKSALDO = source.GetBalance(record);
    if (previousYear == PreviousYearValues::Import) {
        account.FGSALDO = source.GetPreviousBalance(record);
        account.FGIBSALDO = source.GetPreviousOpeningBalance(record);
    }
    // A previous balance that is present but zero becomes empty. This runs after the optional
    // import above, so it applies both to a zero just read and to one that was there before.
    if (!account.FGSALDO.IsInvalid() && !account.FGSALDO.IsEmpty() && account.FGSALDO.IsZero())
        account.FGSALDO.SetEmpty();
    account.BUDGET = record.budget;
}
