// Carrying an import into the closing.

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/Books.h"
#include "closing/model/VoucherExplanation.h"
#include "exchange/sie/ImportSIEKonto.h"

using namespace Qt::StringLiterals;

namespace {

// The base chart takes purchases of goods for raw materials; the file's own field code may say goods for resale, and then chooses.
constexpr int rawMaterialsFieldCode = 7511, goodsForResaleFieldCode = 7512;

// True for one pair alone: the mapping proposes 7511 and the file says 7512. The reverse, 7512
// proposed against 7511 in the file, is not covered, so under ProposeFor::All the proposal then
// wins.
bool IsFilesChoiceOfGoods(int fromFile, int proposed)
{
    return proposed == rawMaterialsFieldCode && fromFile == goodsForResaleFieldCode;
}

// The base account is replaced in every case. The field codes are replaced under ProposeFor::All,
// and otherwise filled in where they are 0, so codes that the file gave survive a proposal for the
// unmapped accounts.
void TakeProposal(MappingSide& side, int baseAccount, const CKopplingsTabell& mapping, ProposeFor which)
{
    // A base account without codes in the mapping gives a default FieldCodes, and under
    // ProposeFor::All that replaces the file's codes too.
    const FieldCodes proposed = mapping.GetBaseAccountFieldCodes(baseAccount).value_or(FieldCodes());
    side.baseAccount = baseAccount;
    // With 7511 proposed under ProposeFor::All, a file code of 7512 stays, a file code of 0
    // becomes 7511, and any other code becomes 7511 as well.
    if ((which == ProposeFor::All && !IsFilesChoiceOfGoods(side.fieldCodes.first, proposed.first)) || side.fieldCodes.first == 0)
        side.fieldCodes.first = proposed.first;
    // The second code has no exception for goods: under ProposeFor::All it is replaced even where
    // the first one was kept.
    if (which == ProposeFor::All || side.fieldCodes.second == 0)
        side.fieldCodes.second = proposed.second;
}

// The account's number is brought to four digits to find a base account. If the mapping splits
// that base account in two, each side takes its own half; otherwise the debit side takes it whole
// and the credit side is not touched.
void Propose(CImpKonto& account, const CKopplingsTabell& mapping, ProposeFor which)
{
    const int base = mapping.GetProposedBaseAccount(FourDigitAccountNumber(account.number)).baseAccount;
    // A base account of 0 or less means that there is no proposal. The field codes stay as the
    // file gave them, and the 0 makes ProposeBaseAccounts choose the account again next time,
    // whichever accounts it is asked for.
    if (base <= 0) {
        account.debit.baseAccount = 0;
    } else if (const auto split = mapping.GetProposedBaseAccounts(base)) {
        TakeProposal(account.debit, split->debit, mapping, which);
        TakeProposal(account.credit, split->credit, mapping, which);
    } else {
        TakeProposal(account.debit, base, mapping, which);
    }
}

// The renumbered vouchers are counted within givenNumber, so the two are subtracted before they
// are told: 5 given a number, of which 2 renumbered, reads as 3 that lacked one and 2 that
// clashed.
QString NumberedVouchersText(const VouchersNumbered& numbered)
{
    QString text = u"\r\n\r\n"_s;
    const auto vouchers = [](int count) { return count == 1 ? u"En verifikation"_s : Format(u"%d verifikationer", count); };
    if (numbered.givenSeries > 0)
        text += Format(u"%s i filen saknade serie och har fått serien %s. ", vouchers(numbered.givenSeries), seriesOfUnnamedVouchers);
    // Each as many as it says: a file whose vouchers all lack a number is not told that they clashed, nor one with a single clash
    // that all were renumbered.
    if (const int lacking = numbered.givenNumber - numbered.renumbered; lacking > 0)
        text += Format(u"%s saknade nummer och har fått nästa lediga nummer i sin serie. ", vouchers(lacking));
    if (numbered.renumbered > 0)
        text += Format(u"%s hade ett nummer som serien redan hade och har fått nästa lediga nummer i sin serie.",
                       vouchers(numbered.renumbered));
    // The first two sentences end in a space for a next one that may not come. Trimming takes that
    // space and also the leading line breaks, which are therefore put back.
    return text.trimmed().prepend(u"\r\n\r\n"_s);
}

// Starts with its own paragraph break and is empty when there is nothing to tell, so the caller
// can append it without a test.
QString UnexplainedBalancesText(const std::vector<UnexplainedBalance>& unexplained)
{
    if (unexplained.empty())
        return {};
    // With 12 accounts the first nine are listed and the ninth ends in " ... m fl.", while the
    // count in the sentence still says 12.
    constexpr size_t mostShown = 9;
    QStringList numbers;
    // The early return above ensures at least one turn here, which the call of numbers.back()
    // below depends on.
    for (size_t index = 0; index < std::min(unexplained.size(), mostShown); ++index)
        numbers << QString::number(unexplained[index].account);
    // A list cut short ends in "m fl.", which ends the sentence as well.
    numbers.back() += unexplained.size() > mostShown ? u" ... m fl."_s : u"."_s;
    return Format(u"\r\n\r\nPå %d %s ger den ingående balansen och verifikationerna inte det utgående saldot eller resultatet i filen: %s "
                  u"Verifikationerna förklarar inte saldona, och vallkorskontrollen nämner kontona.",
                  int(unexplained.size()), unexplained.size() == 1 ? u"konto" : u"konton", numbers.join(u", "));
}

// Leaves a field of the dialog blank where there is no code, instead of showing 0.
QString TextOrNone(int number)
{
    return number > 0 ? QString::number(number) : QString();
}

} // namespace

// Writes the imported accounts into the closing's chart, asking about the new ones when the chart was copied from another closing.
class CImportSIEKonto::ChartWriter {
public:
    // For New, every account is written whole from the import. For Copied, accounts that the chart
    // has keep their name and mapping and get new balances, and the others go through the user's
    // choice.
    enum class Chart { New, Copied };

    // A new chart takes last year from the file whatever `lastYear` says; the argument counts for
    // a copied chart alone.
    ChartWriter(CImportSIEKonto& source, Chart origin, CopiedLastYear lastYear)
        : source(source), chart(source.books.accounts), copying(origin == Chart::Copied),
          lastYearFromFile(!copying || lastYear == CopiedLastYear::FromFile)
    {}

    // False when the user gives up.
    bool WriteAccounts()
    {
        // Giving up returns at once, with the accounts before it already written. ApplyToChart
        // puts the old chart back then.
        for (const CImpKonto& account : source.Accounts()) {
            if (!copying)
                WriteDirectly(account);
            else if (CKonto* existing = chart.FindAccount(account.number)) {
                existing->BOKSALDO = source.GetBalance(account);
                existing->IBSALDO = account.openingBalance;
            } else if (!AddToCopiedChart(account))
                return false;
        }
        // A pass of its own after the first, so that it also reaches accounts just added, by the
        // dialog or by approval. Accounts that the user skipped are not in the chart and are
        // passed by.
        if (copying && lastYearFromFile)
            for (const CImpKonto& imported : source.Accounts())
                if (CKonto* account = chart.FindAccount(imported.number)) {
                    account->FGSALDO = source.GetPreviousBalance(imported);
                    account->FGIBSALDO = source.GetPreviousOpeningBalance(imported);
                }
        return true;
    }

    // Runs after WriteAccounts has succeeded. It clears what the accounts missing from the file
    // brought with them from the copied closing, so that no old balance stands as this year's.
    void Finish()
    {
        chart.SortAccounts();
        chart.EnsureRequiredBaseChartAccounts();
        // The progress window exists only if accounts were added without being checked one by one,
        // so it also tells whether the reminder is due. It is closed before the message is shown.
        if (progress) {
            progress.reset();
            PMessageBoxWarning(
                Format(u"Tänk på att det kan finnas konton som saknar koppling till baskonto.\n\nNär vallkoret är skapat, gå "
                       u"in under %s och välj Gå till nästa okopplade.",
                       mappingTableMenuRoad));
        }
        // Goes over the whole chart, including any base chart accounts that were added just above.
        for (CKonto& account : chart.All()) {
            const bool imported = source.FindImportedAccount(account.KONTONR);
            if (!imported)
                account.BOKSALDO = account.BUDGET = account.IBSALDO = CNum2::Empty();
            // A last-year balance of 0 is stored as empty. For an account missing from the file, a
            // balance of 500 is emptied when last year comes from the file, but stays when last
            // year is the copied closing's own.
            if (account.FGSALDO == 0 || (!imported && lastYearFromFile))
                account.FGSALDO.SetEmpty();
            // A chart copied from last year's closing of the same company carried this year's opening balances over into last
            // year's: they stay, as last year's closing balances do.
            if (!imported && lastYearFromFile)
                account.FGIBSALDO.SetEmpty();
        }
    }

private:
    // Kept from one account to the next, so the question comes once, at the first new account.
    // Check can turn into ApproveAll in the dialog, but nothing turns ApproveAll back.
    enum class Mode { NotAsked, Check, ApproveAll };

    // Used for every account of a new chart, and in a copied one for new accounts that were
    // approved without a check.
    void WriteDirectly(const CImpKonto& imported)
    {
        CKonto& account = chart.FindOrAddAccount(imported.number);
        account.KONTONAMN = imported.name;
        account.BASKONTO = imported.debit.baseAccount;
        account.SRU1 = imported.debit.fieldCodes.first;
        account.SRU2 = imported.debit.fieldCodes.second;
        account.BOKSALDO = source.GetBalance(imported);
        account.IBSALDO = imported.openingBalance;
        // In a copied chart last year's values are left to the second pass of WriteAccounts, which
        // knows whether the file is to give them.
        if (!copying) {
            account.FGSALDO = source.GetPreviousBalance(imported);
            account.FGIBSALDO = source.GetPreviousOpeningBalance(imported);
        }
        account.BUDGET = imported.budget;
        account.BILAGA.clear();
        account.INGARBRRR = true;
        // A credit base account of 0 means that the account is not split; its credit fields are
        // then left as they are.
        if (imported.credit.baseAccount != 0) {
            account.BASKONTOKR = imported.credit.baseAccount;
            account.SRU1KREDIT = imported.credit.fieldCodes.first;
            account.SRU2KREDIT = imported.credit.fieldCodes.second;
        }
    }

    // False when the user gives up the whole import; a skipped account gives true.
    bool AddToCopiedChart(const CImpKonto& account)
    {
        if (mode == Mode::NotAsked) {
            enum Button { Check = 1, ApproveAll };
            const int button = PMessageBoxQuestion(
                u"Det finns ett eller flera nya konton. Vill du kontrollera föreslagen baskontokoppling?", u"&Kontrollera;&Godkänn alla");
            // Any answer but the first button counts as approving all.
            mode = button == Check ? Mode::Check : Mode::ApproveAll;
        }
        if (mode == Mode::Check && !LetUserCreate(account))
            return false;
        // Not an else: the dialog run just above may have changed the mode to ApproveAll, and the
        // account it was shown for must then be written here, as the ones after it will be.
        if (mode == Mode::ApproveAll) {
            ShowProgress(account);
            WriteDirectly(account);
        }
        return true;
    }

    void ShowProgress(const CImpKonto& account)
    {
        if (!progress)
            progress.emplace().HideCancelButton();
        progress->SetText(Format(u"Importerar konto: %d %s", account.number, account.name));
        progress->Continue();
    }

    // True means go on with the next account, whether this one was created, skipped or left to the
    // approval of all.
    bool LetUserCreate(const CImpKonto& account)
    {
        enum Button { GiveUp = 1, TryAgain, Skip };
        // Starts as TryAgain so that the dialog is run at least once. When it is not cancelled,
        // the value remains TryAgain, which is not GiveUp, and the import goes on.
        int button = TryAgain;
        while (button == TryAgain && !RunDialog(account)) {
            button = PMessageBoxQuestion(u"Är du säker på att du vill avbryta inläsningen av kontoplanen?",
                                         u"&Ja - avbryt;Nej - f&örsök igen;Nej - f&ortsätt med nästa", TryAgain);
        }
        return button != GiveUp;
    }

    // False when it was cancelled.
    bool RunDialog(const CImpKonto& imported)
    {
        const BaseAccountProposal proposal = source.mapping.GetProposedBaseAccount(imported.number);
        // The dialog takes texts and a base account of at least 0, so a negative proposal is
        // passed as 0 and missing codes as empty texts.
        const NewAccountAnswer answer = chart.RunCreateAccountDialog({.number = QString::number(imported.number),
                                                                      .name = imported.name,
                                                                      .baseAccount = std::max(proposal.baseAccount, 0),
                                                                      .fieldCode1 = TextOrNone(proposal.fieldCodes.first),
                                                                      .fieldCode2 = TextOrNone(proposal.fieldCodes.second),
                                                                      .offerApproveAll = true});
        if (answer.button == NewAccountAnswer::Button::ApproveAll)
            mode = Mode::ApproveAll;
        if (answer.IsConfirmed()) {
            // Looked up by the file's number, not by the one in the answer. If the chart has no
            // such account, the user is warned and the import goes on.
            if (CKonto* created = chart.FindAccount(imported.number))
                created->BOKSALDO = imported.closingBalance;
            else
                PMessageBoxWarning(QString("Kan ej spara nytt konto " + answer.number));
        }
        return answer.button != NewAccountAnswer::Button::Cancel;
    }

    CImportSIEKonto& source;
    CKontoHanterare& chart;
    // Must stay declared before lastYearFromFile, whose initializer reads it: members are
    // initialized in the order of their declaration.
    bool copying;
    bool lastYearFromFile;
    Mode mode = Mode::NotAsked;
    std::optional<Progress> progress;
};

// Works in two steps. Each chosen account first gets its proposal; then purchases that got 7511
// from the proposal alone may be changed to 7512, which can be judged only when all base accounts
// are in place.
void CImportSIEKonto::ProposeBaseAccounts(ProposeFor which)
{
    const WaitCursor wait;
    // Unless all are asked for, an account that already has a base account on its debit side is
    // left alone.
    const auto isChosen = [which](const CImpKonto& account) { return which == ProposeFor::All || account.debit.baseAccount == 0; };
    QList<int> numbers;
    // Collected in the same four-digit form that Propose looks the accounts up by.
    for (const CImpKonto& account : Accounts() | std::views::filter(isChosen))
        numbers.append(FourDigitAccountNumber(account.number));
    mapping.LoadKopplaKonto(numbers);
    // These point into the accounts themselves, so no account may be added or removed until the
    // last loop is done.
    std::vector<MappingSide*> purchasesWithoutCode;
    bool fileNamesPurchases = false;
    for (CImpKonto& account : std::views::values(accounts) | std::views::filter(isChosen)) {
        // Read before Propose, which may fill in the code and so hide that the file gave none.
        const bool fileNamesCode = account.debit.fieldCodes.first != 0;
        Propose(account, mapping, which);
        const int code = account.debit.fieldCodes.first;
        if (!fileNamesCode && code == rawMaterialsFieldCode)
            purchasesWithoutCode.push_back(&account.debit);
        fileNamesPurchases = fileNamesPurchases || (fileNamesCode && (code == rawMaterialsFieldCode || code == goodsForResaleFieldCode));
    }
    // Where the file's codes say which purchases are which, they choose alone.
    if (!fileNamesPurchases && KeepsGoodsForResaleAlone())
        for (MappingSide* purchase : purchasesWithoutCode)
            purchase->fieldCodes.first = goodsForResaleFieldCode;
}

// A stock of goods for resale that changed, beside no stock of raw materials, work in progress or finished goods: the purchases of
// goods are of the goods whose change that stock is, and stand on one row with it, where the file's field codes do not choose.
bool CImportSIEKonto::KeepsGoodsForResaleAlone() const
{
    // Judges by base accounts, so it must be called after they are proposed. A balance on 1465
    // alone gives true; one on 1430 beside it gives false.
    constexpr AccountInterval goodsStock{1460, 1469}, otherStock{1410, 1459};
    bool goods = false;
    for (const CImpKonto& account : Accounts()) {
        const int base = account.debit.baseAccount;
        // A stock counts if it has a balance in either year: one sold out during the year, 40 000
        // last year and 0 now, has changed too.
        const bool held = !ZeroIfEmpty(GetBalance(account)).IsZero() || !ZeroIfEmpty(GetPreviousBalance(account)).IsZero();
        if (held && otherStock.Contains(base))
            return false;
        goods = goods || (held && goodsStock.Contains(base));
    }
    return goods;
}

// Either the whole import reaches the chart, or the chart is left as it was: a false return has
// restored it or not yet touched it.
bool CImportSIEKonto::ApplyToChart(std::optional<ChartType> copiedFrom, CopiedLastYear lastYear)
{
    const WaitCursor wait;
    if (copiedFrom && *copiedFrom != books.closing.chartVersion) {
        PMessageBoxWarning(u"Kontoplanstypen i det vallkor du kopierar från stämmer inte med den nya kontoplanen.\n\nImporten avbryts.");
        return false;
    }
    // The writer changes the chart account by account, so this copy is what makes it possible to
    // give up halfway.
    std::vector<CKonto> before;
    books.accounts.CopyAccountsTo(before);
    const auto numbers = std::views::keys(accounts);
    // The numbers go in unchanged, as RunDialog asks for its proposals by the number as the file
    // has it.
    mapping.LoadKopplaKonto({numbers.begin(), numbers.end()});

    const BooksNotices::Batch batch(books.notices);
    ChartWriter writer(*this, copiedFrom ? ChartWriter::Chart::Copied : ChartWriter::Chart::New, lastYear);
    const bool written = writer.WriteAccounts();
    if (written) {
        writer.Finish();
        books.closing.SetModified();
    } else {
        PMessageBoxInfo(u"Återställer kontoplanen.");
        books.accounts.CopyAccountsFrom(before);
    }
    // Done after a restore as well, since the accounts have been replaced in both cases.
    books.accounts.InvalidateResults();
    return written;
}

// New stands alone, as there is nothing to compare with; the other differences can be combined. No
// flags at all means that the update changes nothing in the account.
AccountDifferences CImportSIEKonto::CompareWithClosing(const CImpKonto& account, PreviousYearValues previousYear) const
{
    const CKonto* existing = books.accounts.FindAccount(account.number);
    if (!existing)
        return AccountDifference::New;
    // Both == and != are false for an invalid amount.
    const auto differ = [this](const CNum& first, const CNum& second) {
        // The two forms part ways for an invalid amount: with period balances it counts as no
        // difference, without them as one.
        return UsesPeriodBalances() ? first != second : !(first == second);
    };
    const bool previousDiffers = !(existing->FGSALDO == GetPreviousBalance(account));
    // A file that gives an account's balances without its #KONTO line names nothing: the closing's name stays.
    return AccountDifferences()
        .setFlag(AccountDifference::Name, !account.name.isEmpty() && existing->KONTONAMN != account.name)
        .setFlag(AccountDifference::Balance, differ(existing->BOKSALDO, GetBalance(account)))
        .setFlag(AccountDifference::PreviousBalance, previousYear == PreviousYearValues::Import && previousDiffers)
        .setFlag(AccountDifference::Budget, differ(existing->BUDGET, account.budget));
}

// What the file lacks has no balance any more.
void CImportSIEKonto::AddAccountsOfClosing(PreviousYearValues previousYear)
{
    // Under PreviousYearValues::Leave the closing's own last-year balance goes along, so that the
    // added account does not appear to lose it.
    for (const CKonto& account : books.accounts.All()) {
        InsertSorted({.number = account.KONTONR,
                      .name = account.KONTONAMN,
                      .debit = {account.BASKONTO, {account.SRU1, account.SRU2}},
                      .credit = {account.BASKONTOKR, {account.SRU1KREDIT, account.SRU2KREDIT}},
                      .budget = account.BUDGET,
                      .previousYearSeen = true,
                      .previousClosingBalance = previousYear == PreviousYearValues::Leave ? account.FGSALDO : CNum2E(),
                      .periodBalance = 0,
                      .previousPeriodBalance = 0});
    }
}

// Fills in the closing's accounts, compares, lets the user decide in the dialog, and then writes
// the opening balances. True also when nothing differed; false leaves the opening balances
// untouched.
bool CImportSIEKonto::UpdateBalances(PreviousYearValues previousYear, IChangedAccountsDialog* dialog)
{
    // Must come before the comparison, which goes over the import's accounts: one that only the
    // closing has would otherwise keep its old balance without being listed.
    AddAccountsOfClosing(previousYear);
    QList<ChangedAccount> changes;
    for (const CImpKonto& account : Accounts()) {
        if (const AccountDifferences differences = CompareWithClosing(account, previousYear))
            changes.append({account.number, differences});
    }

    // The opening balances are written below without a row of their own in the list of changes, so the user is told whose changed.
    QStringList openings;
    // Gathered before the dialog and the writing below, after which the old opening balances can
    // no longer be compared.
    for (const CKonto& account : books.accounts.All()) {
        const CImpKonto* imported = FindImportedAccount(account.KONTONR);
        if (account.IBSALDO != (imported ? imported->openingBalance : CNum2E(CNum2::Empty())))
            openings.append(QString::number(account.KONTONR));
    }
    // With 23 changed accounts, twenty are named, followed by "och 3 till".
    constexpr qsizetype named = 20;
    const QString openingAccounts =
        openings.mid(0, named).join(u", ") + (openings.size() > named ? Format(u" och %d till", int(openings.size() - named)) : QString());

    const BooksNotices::Batch batch(books.notices);
    if (changes.isEmpty() && openings.isEmpty())
        PMessageBoxInfo(u"Importen/uppdateringen av saldon medförde inte någon förändring.");
    else if (changes.isEmpty())
        PMessageBoxInfo(Format(u"Importen/uppdateringen av saldon ändrade bara ingående balans för konto %s.", openingAccounts));
    // Without changes the dialog is not needed and the update goes ahead, so that opening balances
    // that differ are still written. With changes, a null dialog counts as a refusal.
    const bool updated = changes.isEmpty() || (dialog && dialog->Run(*this, changes, previousYear));
    // What the closing check holds the opening balances to is the file's that the balances now come from.
    if (updated) {
        for (CKonto& account : books.accounts.All()) {
            const CImpKonto* imported = FindImportedAccount(account.KONTONR);
            account.IBSALDO = imported ? imported->openingBalance : CNum2E(CNum2::Empty());
        }
        // Where the opening balances were all that changed, the user has been told above.
        if (!changes.isEmpty() && !openings.isEmpty())
            PMessageBoxInfo(Format(u"Uppdateringen ändrade också ingående balans för konto %s.", openingAccounts));
    }
    books.accounts.SortAccounts();
    books.accounts.InvalidateResults();
    return updated;
}

bool CImportSIEKonto::TakeOverVouchers()
{
    // The vouchers are moved out of the import, so everything below counts them in the books.
    books.importedVouchers.MoveFrom(vouchers);
    const int count = books.importedVouchers.GetCount();
    // A file that holds other years beside the closing's passes those over; one whose vouchers all lie outside is of another year.
    const int notImported = vouchersLeftOut + (count == 0 ? vouchersOutsidePeriods : 0);
    // Vouchers outside the periods count only if none was taken: 2 left out and 30 outside give 2
    // when 100 were read in, but 32 when there were none.
    books.closing.vouchersNotImported = notImported;
    books.transactions.RenumberTransactions();
    books.closing.SetModified();
    RefreshAfterTransactionChange(books);
    QString message =
        count == 1 ? QString("Saldon och en verifikation är inlästa.") : Format(u"Saldon och %d verifikationer är inlästa.", count);
    // Named by the first, which the user may look for in the other program's books.
    if (vouchersOutsidePeriods == 1)
        message +=
            Format(u" En verifikation i filen har ett datum utanför vallkorets period och är inte inläst: %s.", firstVoucherOutsidePeriods);
    else if (vouchersOutsidePeriods > 1)
        message += Format(u" %d verifikationer i filen har datum utanför vallkorets period och är inte inlästa, den första %s.",
                          vouchersOutsidePeriods, firstVoucherOutsidePeriods);
    if (vouchersNumbered.givenNumber > 0 || vouchersNumbered.givenSeries > 0)
        message += NumberedVouchersText(vouchersNumbered);
    if (notImported > 0 && count == 0)
        message += Format(u"\r\n\r\nIngen av filens %d verifikationer är inläst. Vallkorskontrollen tar upp det som ett fel.", notImported);
    if (balancesFromVouchers == BalancesFromVouchers::WithOpening)
        message += QStringView(u"\r\n\r\nFilen har inga utgående saldon. De är räknade fram ur de ingående balanserna och "
                               u"verifikationerna.");
    else if (balancesFromVouchers == BalancesFromVouchers::WithoutOpening)
        message += QStringView(u"\r\n\r\nFilen har varken ingående eller utgående saldon. Saldona är räknade fram ur verifikationerna "
                               u"ensamma, så balanskontona saknar ingående balans. Uppdatera saldona från en fil med årets saldon.");
    // Balances that were summed from the vouchers, as told above, follow from those rows and need
    // no such comparison. It reads the books, so the vouchers must have been moved there first.
    if (balancesFromVouchers == BalancesFromVouchers::No)
        message += UnexplainedBalancesText(FindBalancesNotExplainedByVouchers(books));
    PMessageBoxInfo(message);
    return true;
}

bool CImportSIEKonto::CopyVouchersToClosing()
{
    // Copied, not moved as in TakeOverVouchers, so the import still has its vouchers afterwards.
    books.importedVouchers.CopyFrom(vouchers);
    return true;
}
