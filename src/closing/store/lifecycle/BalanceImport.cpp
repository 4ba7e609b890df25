/*
 * Reads SIE files into import objects, checks them against the open closing, and lets them change
 * the books once the checks and questions are answered. UpdateFromSieFiles and UpdateFromBureau
 * pick the files and record their source, while UpdateBalancesFromSie does the shared work: read,
 * compare company, year and chart, compare the two files with each other, then take over balances
 * and vouchers. SieOrigin decides whether a mismatch is asked about or refused. Clearing the
 * chart, source texts and free exchange file names are helpers beside that path, and they work on
 * the same Books and settings.
 */
#include "closing/store/lifecycle/BalanceImport.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "closing/model/Books.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/SourceFiles.h"
#include "exchange/sie/ExpSIE.h"
#include "exchange/sie/ImportSIEKonto.h"

namespace {

constexpr QStringView exchangeFolderName = u"SIE-Lager";

bool SameText(const QString& first, const QString& second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

// Two invalid amounts count as equal, and an invalid one never equals a valid one. The validity
// test comes first, so == is reached only with two valid amounts.
bool SameAmount(const CNum& first, const CNum& second)
{
    return first.IsInvalid() == second.IsInvalid() && (first.IsInvalid() || first == second);
}

// Reads one file and checks that it fits the closing.
class SieSource {
public:
    // The source keeps a reference to the closing's data and builds its import on the same books,
    // so data must outlive it. Nothing is read until Read is called.
    SieSource(CBokfData& data, SieOrigin origin) : data(data), origin(origin), import(data.books, data.GetMappingTable()) {}

    bool Read(const QString& path, PreviousYearValues previousYear)
    {
        // A local copy goes to the reader by pointer, so whatever chart the reading leaves there
        // can be compared with the closing's own, which is not passed for writing.
        ChartType chart = data.books.closing.chartVersion;
        return import.ReadSieFile(path, &chart, previousYear) && FitsClosing(chart);
    }

    // The checks run in the order company, fiscal year, chart, and the first failure ends them, so
    // the user gets no further question about a file already turned down. It needs a file that has
    // been read, because all three use what the import found.
    bool FitsClosing(ChartType fileChart) const
    {
        const Books& books = data.books;
        if (!IsOfTheClosingsCompany())
            return false;
        if (!CheckSieFiscalYear(books, books.closing.ThisYear().start, import.GetFiscalYearText(), origin, &import))
            return false;
        // A chart mismatch needs two known charts: ChartType::None on either side says nothing and
        // passes. Unlike the company and the year, a real mismatch is refused for chosen files
        // too, and only the wording depends on the origin.
        if (fileChart == ChartType::None || fileChart == books.closing.chartVersion || books.closing.chartVersion == ChartType::None)
            return true;
        PMessageBoxWarning(origin == SieOrigin::AccountingProgram ? Format(u"Bokföringen från %s hade inte samma kontoplan som vallkoret.",
                                                                           GetAccountingProgramName(books.closing.accountingProgram))
                                                                  : QStringLiteral("Importfilen har inte samma kontoplan som vallkoret."));
        return false;
    }

    // Hands out the import inside this object, not a copy, so the reference is valid only as long
    // as the SieSource.
    CImportSIEKonto& Import() { return import; }

private:
    // A file that the user chose and that names another company would put that company's books into this closing: the user is told
    // both numbers, and nothing changes unless the user goes on. A file that names no number says nothing against the closing; one
    // whose number fails its check digit, as a mistyped or made-up one does, still names another company, as it wrote it.
    bool IsOfTheClosingsCompany() const
    {
        const CPOrgNo& ours = data.books.company.OrgNr;
        const CPOrgNo& parsed = import.GetOrgNumber();
        // The parsed number is preferred. When it has no value, the text as written in the file
        // stands in, so that a number that could not be parsed is still compared and shown.
        const QString theirs = parsed.HasValue() ? parsed.ToText() : import.GetOrgNumberText();
        // Files from the accounting program skip this check, and so does a closing without a
        // number of its own. Only digits are compared, so a hyphen or a space makes no difference.
        if (origin != SieOrigin::ChosenFile || !ours.HasValue() || DigitsOf(theirs).isEmpty() ||
            DigitsOf(theirs) == DigitsOf(ours.ToText()))
            return true;
        return PMessageBoxWarning(Format(u"SIE-filen du har valt gäller organisationsnummer %s, inte vallkorets %s. Vad vill du "
                                         u"göra?\r\nVälj Fortsätt för att ändå uppdatera saldona från filen. Välj Avbryt för att avbryta "
                                         u"uppdateringen utan att något ändras.",
                                         theirs, ours.ToText()),
                                  u"Fortsätt;Avbryt", 2, 2) == 1;
    }

    // Ten digits, so that a personal number with its century is the same number as without.
    static QString DigitsOf(QString number)
    {
        constexpr int digitsOfNumber = 10;
        // Digits are picked out first and the last ten kept: "16123456-7890" becomes
        // "161234567890" and then "1234567890". A text with fewer than ten digits keeps those it
        // has, and one without digits becomes empty, which the caller takes as no number.
        number.removeIf([](QChar c) { return !c.isDigit(); });
        return number.right(digitsOfNumber);
    }

    CBokfData& data;
    const SieOrigin origin;
    CImportSIEKonto import;
};

// The closing transactions are numbered after the imported vouchers of their series.
bool AcceptVoucherSeries(const Books& books, const CImportSIEKonto& vouchers)
{
    const QString series = books.closing.voucherSeries;
    // A negative last number stands for a series without vouchers. The question comes only when
    // both the file and the closing's transactions use the series, since only then can the
    // numbering be affected.
    if (vouchers.GetVouchers().GetLastNumberInSeries(series) < 0 || books.transactions.GetLastNumberInSeries(series) < 0)
        return true;
    return QuestionBox(u"Transaktionsnummerserien för vallkorstransaktioner som ska bokföras finns även i den importerade SIE4-filen. "
                       u"Detta kan påverka numreringen av vallkorstransaktionerna. \r\n\r\nFortsätt ändå?",
                       BoxButtons::OkCancel) == BoxAnswer::Ok;
}

// Both ways out of UpdateBalancesFromSie that may have changed the books pass here: vouchers
// alone, and balances with or without vouchers. Imports write accounts and vouchers directly, so
// results worked out before them no longer hold.
void RefreshAfterImport(Books& books)
{
    books.accounts.InvalidateResults();
    books.transactions.RecalculateAll();
}

} // namespace

QString SieFiles::GetSourceText() const
{
    // One file for both is written after the tab only. For "a.se" and "b.se" the text is "a.se", a
    // tab and "b.se"; for "a.se" twice it is a tab and "a.se". The tab is there even when a part
    // is empty, so the two halves can be told apart.
    if (!balances.isEmpty() && SameText(balances, vouchers))
        return "\t" + vouchers;
    return balances + "\t" + vouchers;
}

// The order matters: reading and checking both files comes before anything is taken over, so that
// a refusal on the second file finds the closing as it was. Work that changes the books belongs
// after the match check, not in the reading part.
bool UpdateBalancesFromSie(CBokfData& data, const SieFiles& files, SieOrigin origin, IChangedAccountsDialog* dialog)
{
    Books& books = data.books;
    SieSource balances(data, origin);
    SieSource vouchers(data, origin);
    // Two empty paths do not count as the same file, since that would make the voucher part rely
    // on a balance import that was never read.
    const bool sameFile = !files.balances.isEmpty() && files.balances == files.vouchers;
    PreviousYearValues previousYear = PreviousYearValues::Leave;

    const bool withBalances = !files.balances.isEmpty();
    if (withBalances) {
        // Asked before the reading because ReadSieFile is told whether to take the previous year's
        // values. Any answer but the first button leaves them alone.
        if (PMessageBoxQuestion(u"Ska även föregående års värden importeras?", u"&Ja;&Nej", 1) == 1)
            previousYear = PreviousYearValues::Import;
        if (!balances.Read(files.balances, previousYear) || !balances.Import().ConfirmUnbalanced(previousYear))
            return false;
    }
    // One file for both is read once, so that its questions and remarks come once.
    CImportSIEKonto& voucherImport = sameFile ? balances.Import() : vouchers.Import();
    const bool withVouchers = !files.vouchers.isEmpty();
    if (withVouchers) {
        ChartType chart = books.closing.chartVersion;
        // Has to be set before ReadSieFile. With one file for both, this second import stays
        // unread, and voucherImport points to the first, which was read in full.
        vouchers.Import().ReadForVouchersOnly();
        const bool read =
            sameFile || (vouchers.Import().ReadSieFile(files.vouchers, &chart, PreviousYearValues::Import) && vouchers.FitsClosing(chart));
        if (!read)
            return false;
        if (!AcceptVoucherSeries(books, voucherImport))
            return false;
    }
    if (!withBalances && !withVouchers)
        return false;

    // Held until the function returns, so that one batch spans the change of balances, the taking
    // over of vouchers and the recalculation.
    const BooksNotices::Batch batch(books.notices);
    // Vouchers alone leave the accounts' balances as they are, and there is no second file to
    // match them with.
    if (!withBalances) {
        voucherImport.TakeOverVouchers();
        RefreshAfterImport(books);
        return true;
    }
    bool takeVouchers = withVouchers;
    if (withVouchers) {
        // With one file for both, the import is compared with itself: company, year and accounts
        // agree, and the vouchers are taken.
        const SieFilesMatch match = CheckSieFilesMatch(balances.Import(), voucherImport);
        if (match == SieFilesMatch::Refused)
            return false;
        takeVouchers = match == SieFilesMatch::BalancesAndVouchers;
    }
    const bool updated = balances.Import().UpdateBalances(previousYear, dialog);
    // Vouchers follow only when the balances went in. If UpdateBalances returns false, for
    // instance, the earlier vouchers and their count are left in place.
    if (updated) {
        if (takeVouchers)
            voucherImport.TakeOverVouchers();
        else {
            // Reached when no voucher file was given, or when the files differed and the user
            // accepted balances only. Vouchers of an earlier import are removed and their count
            // reset, so that they do not stand beside balances from another file.
            books.importedVouchers.RemoveAll();
            books.closing.vouchersNotImported = 0;
        }
        books.closing.SetModified();
    }
    RefreshAfterImport(books);
    return updated;
}

bool UpdateFromSieFiles(CBokfData& data, const SieFiles& files, IChangedAccountsDialog* dialog)
{
    // Remembered before the update, so that the next choice opens in this folder even if the user
    // cancels. The balance file decides when both are given.
    RememberSieFolder(files.balances.isEmpty() ? files.vouchers : files.balances);
    if (!UpdateBalancesFromSie(data, files, SieOrigin::ChosenFile, dialog))
        return false;
    // Set only after success, since the text states where the balances now in the closing came
    // from.
    data.books.closing.sieSources = files.GetSourceText();
    return true;
}

bool UpdateFromBureau(CBokfData& data, IChangedAccountsDialog* dialog)
{
    Books& books = data.books;
    const FiscalYear& year = books.closing.ThisYear();
    const BureauSieFiles found = FindBureauSieFiles(books, year.start, year.periodEnd);
    const QString folder = books.settings.GetSieFolder(SieFolder::FromSetting);
    // Both files are required. A SIE file without its mapping file stops here, before any balance
    // is touched.
    if (found.sieFile.isEmpty() || found.mappingFile.isEmpty()) {
        PMessageBoxWarning(
            Format(u"Ingen data till räkenskapsår %D - %D hittades i %s.", year.start, year.end, books.company.Produktnamn.GetText()));
        return false;
    }
    QString balances = AppendPath(folder, found.sieFile);
    if (found.severalSieFiles) {
        // The dialog replaces the found file name with the user's choice, and an empty path means
        // that the dialog was cancelled. The mapping file is still the one that was found.
        balances = ChooseFileToOpen(u"Välj SIE-fil", u"SIE-filer (*.se)|*.se|Alla filer (*.*)|*.*", folder);
        if (balances.isEmpty())
            return false;
    }
    // The voucher path is empty, so this route brings balances only, and vouchers imported earlier
    // are removed when it succeeds.
    if (!UpdateBalancesFromSie(data, {balances, {}}, SieOrigin::ChosenFile, dialog))
        return false;
    const QString product = books.company.Produktnamn.GetText();
    // Two halves around a tab, as in SieFiles::GetSourceText. For a product "P" and a file "a.se"
    // it gives "P. a.se", a tab and "P. ".
    books.closing.sieSources = Format(u"%s. %s\t%s. ", product, GetFileNameOfPath(balances), product);
    // The mapping is applied last, when the accounts from the balance file are in the chart, and
    // its outcome becomes the result of the whole update.
    return ApplyMappingFile(data, AppendPath(folder, found.mappingFile));
}

bool AcceptUpdateAfterOrdersExport(const Books& books, SieOrigin origin)
{
    // Without an earlier export nothing can be counted twice, so the update goes on without a
    // question.
    if (!HasExportedClosingTransactions(books))
        return true;
    const QStringView counted = origin == SieOrigin::AccountingProgram ? u"saldona" : u"vallkorstransaktionerna";
    return PMessageBoxQuestion(Format(u"Export av bokföringsorder till bokföringen har tidigare skett.\nOm de saldon som nu importeras "
                                      u"innehåller dessa transaktioner bör\nkorrigering göras så att %s inte medräknas två gånger. "
                                      u"Fortsätt?",
                                      counted),
                               u"&Ja;&Nej", 1) == 1;
}

// Moves the closing's start by whole years until its year holds the first voucher, then requires
// the last voucher to lie there too. For a closing from 2019-01-01 and vouchers from 2018-02-03 to
// 2018-11-30, one step back gives "2018-01-01 - 2018-12-31". If the last voucher were dated
// 2019-01-05, the result would be empty.
QString ProposeFiscalYearOfVouchers(const FiscalYear& year, const CImportSIEKonto& import)
{
    const auto& [first, last] = import.GetVoucherDates();
    if (import.GetVouchersOutsidePeriods() == 0 || !first.HasDate() || !last.HasDate() || !year.start.HasDate())
        return {};
    constexpr int monthsOfYear = 12;
    // Bounds both loops, so that a wildly wrong voucher date ends the search. After the last step
    // the dates still lie outside the year, and the test below returns an empty text.
    constexpr int mostYearsAway = 100;
    CPDate start = year.start;
    for (int step = 0; step < mostYearsAway && first < start; ++step)
        start = start.AddMonths(DateDirection::Backward, monthsOfYear);
    // The first day of the next year already belongs to that year: with a start of 2019-01-01, a
    // first voucher on 2020-01-01 moves the start one step forward.
    for (int step = 0; step < mostYearsAway && !(first < start.AddMonths(DateDirection::Forward, monthsOfYear)); ++step)
        start = start.AddMonths(DateDirection::Forward, monthsOfYear);
    // The day before the next year's start, which gives the right last day for broken years and
    // leap years alike.
    const CPDate end = start.AddMonths(DateDirection::Forward, monthsOfYear) - 1;
    if (first < start || end < last || IsSameDate(start, year.start))
        return {};
    return start.ToString() + QStringLiteral(" - ") + end.ToString();
}

bool CheckSieFiscalYear(const Books& books, const CPDate& closingStart, const QString& fiscalYearText, SieOrigin origin,
                        const CImportSIEKonto* import)
{
    // A closing without a start date has nothing to compare with, so any file passes.
    if (!closingStart.HasDate())
        return true;
    const QString startText = fiscalYearText.section(u'-', 0, 0);
    const CPDate fileStart(startText);
    // The end is taken from the right with the same length as the start: "20190101-20191231" gives
    // "20190101" and "20191231". The two dates must therefore be written in the same length.
    const CPDate fileEnd(QStringView(fiscalYearText).right(startText.size()));
    // The closing must start within the file's year, both end days included; equal years are not
    // required. A closing from 2019-05-01 fits a file for 20190101-20191231. A file end that is no
    // date sets no upper limit, but a missing start never fits.
    const bool fits = fileStart.HasDate() && !(closingStart < fileStart) && !(fileEnd.HasDate() && fileEnd < closingStart);
    if (fits)
        return true;
    if (origin == SieOrigin::AccountingProgram) {
        PMessageBoxWarning(
            Format(u"Bokföringsåret fanns inte i %s.\nIngen import gjordes.", GetAccountingProgramName(books.closing.accountingProgram)));
        return false;
    }
    // A file that names no year does not disagree with the closing's: it says nothing, and the user is told so, and of the year
    // that its vouchers lie in where that is another.
    const QString proposed =
        fiscalYearText.isEmpty() && import ? ProposeFiscalYearOfVouchers(books.closing.ThisYear(), *import) : QString();
    if (!proposed.isEmpty())
        return PMessageBoxQuestion(Format(u"Importfilen anger inget räkenskapsår, och dess verifikationer ligger i räkenskapsåret %s, inte "
                                          u"i vallkorets. Välj Nej och ange räkenskapsåret %s för vallkoret, eller Ja för att ändå "
                                          u"importera utan verifikationerna utanför vallkorets period.",
                                          proposed, proposed),
                                   u"&Ja;&Nej", 1) == 1;
    return PMessageBoxQuestion(fiscalYearText.isEmpty() ? u"Importfilen anger inget räkenskapsår. Vill du trots detta importera?"
                                                        : u"Bokföringsåret stämmer inte med importfilens. Vill du trots detta importera?",
                               u"&Ja;&Nej", 1) == 1;
}

SieFilesMatch CheckSieFilesMatch(const CImportSIEKonto& balances, const CImportSIEKonto& vouchers)
{
    const CPOrgNo& first = balances.GetOrgNumber();
    const CPOrgNo& second = vouchers.GetOrgNumber();
    // Numbers are compared only when both files have one. A file without a number is accepted
    // beside any other.
    if (first.HasValue() && second.HasValue() && first.ToText() != second.ToText()) {
        Beep();
        WarningBox(u"Organisationsnumret skiljer sig mellan de båda sie-filerna. Kan inte fortsätta.");
        return SieFilesMatch::Refused;
    }
    // Compared as text, so a file that names its year and one that does not are refused together.
    if (balances.GetFiscalYearText() != vouchers.GetFiscalYearText()) {
        Beep();
        WarningBox(u"Räkenskapsåret skiljer sig mellan de båda sie-filerna. Kan inte fortsätta.");
        return SieFilesMatch::Refused;
    }
    const auto ours = balances.Accounts();
    const auto theirs = vouchers.Accounts();
    if (std::ranges::distance(ours) != std::ranges::distance(theirs) || std::ranges::empty(ours))
        return SieFilesMatch::BalancesAndVouchers;
    // Walks both lists in step, which needs equal counts: the check above keeps other within its
    // range. Accounts are paired by position, so number, closing balance and previous closing
    // balance must agree pair by pair.
    for (auto one = ours.begin(), other = theirs.begin(); one != ours.end(); ++one, ++other) {
        if ((*one).number == (*other).number && SameAmount((*one).closingBalance, (*other).closingBalance) &&
            SameAmount((*one).previousClosingBalance, (*other).previousClosingBalance))
            continue;
        // The first difference is enough for one question, and the loop ends with its answer: Ok
        // keeps the balances without the vouchers, anything else stops the import.
        if (QuestionBox(u"Kontoplan/saldo skiljer mellan filerna. SIE-filer som importeras samtidigt måste vara skapade vid samma "
                        u"tillfälle. Inga transaktioner kommer att läsas in från SIE4-filen.",
                        BoxButtons::OkCancel) != BoxAnswer::Ok)
            return SieFilesMatch::Refused;
        return SieFilesMatch::BalancesOnly;
    }
    return SieFilesMatch::BalancesAndVouchers;
}

ChartAnswer ClearChartForImport(Books& books, ChartQuestion question)
{
    // Returns before the question and the removal, so with no accounts the closing transactions
    // and imported vouchers are left as they are.
    if (books.accounts.GetCount() == 0)
        return ChartAnswer::Cleared;
    // Button one means removal, so ChartQuestion::None, which asks nothing, goes straight on to
    // clear the chart.
    int answer = 1;
    switch (question) {
    case ChartQuestion::None: break;
    case ChartQuestion::AnnounceRemoval:
        answer =
            PMessageBoxQuestion(u"Kontoplanen innehåller ett eller flera konton. Dessa kommer att tas bort. Fortsätta?", u"&Ja;&Nej", 2, 2);
        break;
    case ChartQuestion::Remove:
        answer =
            PMessageBoxQuestion(u"Kontoplanen innehåller redan ett eller flera konton. Vill du ta bort dessa konton?", u"&Ja;&Nej", 2, 2);
        break;
    case ChartQuestion::RemoveAndReimport:
        answer =
            PMessageBoxQuestion(u"Kontoplanen innehåller redan ett eller flera konton. Vill du ta bort dessa konton och importera på nytt?",
                                u"Ja;Nej;Avbryt", 2, 3);
        break;
    }
    // The second button is Nej in each of the questions and keeps the chart. The third, which only
    // RemoveAndReimport offers, cancels.
    if (answer != 1)
        return answer == 2 ? ChartAnswer::Kept : ChartAnswer::Cancelled;
    const BooksNotices::Batch batch(books.notices);
    books.accounts.RemoveAll();
    books.transactions.RemoveAll();
    books.importedVouchers.RemoveAll();
    // Belongs to the vouchers just removed and has to be reset with them.
    books.closing.vouchersNotImported = 0;
    books.accounts.InvalidateResults();
    books.closing.SetModified();
    return ChartAnswer::Cleared;
}

QString GetAccountingProgramName(AccountingProgram program)
{
    switch (program) {
    case AccountingProgram::Torvik: return QStringLiteral("Kelvo Torvik");
    case AccountingProgram::Pallas: return QStringLiteral("Kelvo Pallas");
    case AccountingProgram::SieFiles: break;
    }
    return {};
}

QString GetAccountingImportSourceText(AccountingProgram program)
{
    QString note;
    if (program == AccountingProgram::Torvik)
        note = QStringLiteral("Imp. från Kelvo Torv.");
    else if (program == AccountingProgram::Pallas)
        note = QStringLiteral("Imp. från Kelvo Pallas.");
    // The same note stands on both sides of the tab, for balances and for vouchers, as in
    // SieFiles::GetSourceText. An empty note gets no tab.
    return note.isEmpty() ? note : note + "\t" + note;
}

void RememberSieFolder(const QString& sieFile)
{
    // An empty path would overwrite the remembered folder with nothing, so it is ignored.
    if (!sieFile.isEmpty())
        WriteSettingString(u"SiePath", GetFolderOfPath(sieFile));
}

// Takes the lowest free number: with imp1.se and imp3.se present, the result is imp2.se. The name
// is not reserved, so a second call before the file is written returns the same path.
QString NextImportFileName(const QString& folder)
{
    for (int number = 1;; ++number) {
        const QString path = AppendPath(folder, Format(u"imp%d.se", number));
        if (!FileExists(path))
            return path;
    }
}

QString GetImportFilePath(const Books& books, const QString& folder)
{
    const QString exchange =
        folder.isEmpty() ? books.settings.GetSieFolder(SieFolder::FromSetting) : CreatedFolder(AppendPath(folder, exchangeFolderName));
    return NextImportFileName(exchange);
}

QString NewSieFileName(const Books& books)
{
    // A closing that has no folder yet gives an empty text here, and the path then falls back to
    // the SIE folder from the settings.
    return GetImportFilePath(books, books.closing.closingFolder);
}
