#include "closing/store/lifecycle/NewClosing.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/mapping/MappingTable.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/CompanyFile.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/CarriedAppendices.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/SourceFiles.h"
#include "exchange/sie/ImportSIEKonto.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/Pictures.h"

#include <cstdlib>
#include <map>
#include <set>

namespace {

constexpr QStringView binFolder = u"bin";
constexpr QStringView linkedDocumentsFolder = u"LinkedDoc";
constexpr QStringView exchangeFolder = u"SIE-Lager";
constexpr QStringView annualReportFileName = u"ArDok.bin";
constexpr int longestInterim = 18;

// The closing's own files. Those of older program generations lie beside "bin"; they are copied when they are there. The opening
// balances ("FgIb") come along, as the new year's last year opened with them.
constexpr QStringView dataFiles[] = {u"ArDok", u"BlkData", u"TrBMall", u"BlkOLE", u"Br", u"Rr", u"Kb", u"Fn", u"FgIb"};
constexpr QStringView olderTables[] = {u"Konto", u"Bilatge", u"RrKommE", u"Verif", u"Verrad"};
constexpr QStringView olderTableExtensions[] = {u".dbf", u".mdx", u".dbt"};

// Missing files are no failure; one that is there and cannot be copied is named.
bool CopyIfPresent(const QString& source, const QString& target, QStringList& failed)
{
    if (GetPathStatus(source) != PathStatus::File)
        return true;
    if (CopyFileViaTemp(source, target) == 0)
        return true;
    failed.append(source);
    return false;
}

QStringList CopyPreviousClosingFiles(const QString& source, const QString& target)
{
    QStringList failed;
    for (QStringView table : olderTables) {
        for (QStringView extension : olderTableExtensions)
            CopyIfPresent(AppendPath(source, table.toString() + extension.toString()),
                          AppendPath(target, table.toString() + extension.toString()), failed);
    }
    const QString sourceBin = AppendPath(source, binFolder);
    const QString targetBin = AppendPath(target, binFolder);
    for (QStringView name : dataFiles) {
        const QString file = name.toString() + ".bin";
        CopyIfPresent(AppendPath(sourceBin, file), AppendPath(targetBin, file), failed);
    }
    const QString linked = AppendPath(sourceBin, linkedDocumentsFolder);
    if (IsExistingFolder(linked) && CopyFolderSafely(linked, AppendPath(targetBin, linkedDocumentsFolder)) != 0)
        failed.append(linked);
    return failed;
}

// From the fiscal-year start to the period end, when that is 1 to 18 months.
int MonthsOfPeriod(const FiscalYear& year)
{
    if (!year.start.HasDate() || !year.periodEnd.HasDate())
        return 0;
    const int months = year.periodEnd.GetMonth() + 12 * (year.periodEnd.GetYear() - year.start.GetYear()) - year.start.GetMonth() + 1;
    return months >= 1 && months <= longestInterim ? months : 0;
}

// The date that a year's figures run to: its balance date, or its end where a closing of an older version stored none.
QString BalanceDate(const FiscalYear& year)
{
    return (year.periodEnd.HasDate() ? year.periodEnd : year.end).ToString();
}

void StoreDate(CDDate& target, const CPDate& value)
{
    if (value.HasDate())
        target.CopyDateValue(value);
    else
        target.SetEmpty();
}

QString TrimmedAtEnd(QString name)
{
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    return name;
}

// The balance accounts whose opening balance in the file is not last year's closing balance in the closing that was carried over, as
// lines of a message; none when the file gives no opening balances. The carried amounts stay: they are those of last year's
// annual report.
QStringList OpeningBalanceDifferences(const Books& books, const CImportSIEKonto& import)
{
    constexpr int firstIncomeAccount = 3000;
    const auto isBalanceAccount = [](int number) { return FourDigitAccountNumber(number) < firstIncomeAccount; };
    // Each account's last closing balance as the closing carries it and as the file gives it; one that a side lacks has 0 there.
    std::map<int, std::pair<CNum2, CNum2>> openings;
    for (const CImpKonto& account : import.Accounts())
        if (account.previousYearSeen && isBalanceAccount(account.number))
            openings[account.number].second = ZeroIfEmpty(import.GetPreviousBalance(account));
    if (openings.empty())
        return {};
    for (const CKonto& account : books.accounts.All())
        if (isBalanceAccount(account.KONTONR))
            openings[account.KONTONR].first = ZeroIfEmpty(account.FGSALDO);
    QStringList lines;
    for (const int number : books.accounts.FindOpeningDifferences(openings))
        lines << Format(u"%d: %E kr i filen, %E kr i föregående års vallkor", number, openings[number].second, openings[number].first);
    return lines;
}

} // namespace

BasicData DefaultBasicData(const CKHAppData& start)
{
    const QString fiscalYear = start.Rakar;
    const QString exactDates = start.NuvRakarLong;
    QString startText = QStringLiteral("01-01");
    QString endText = QStringLiteral("12-31");
    CPDate first = CPDate::Unset();
    CPDate last = CPDate::Unset();
    if (fiscalYear.size() >= 9) {
        startText = fiscalYear.mid(0, 2) + "-" + fiscalYear.mid(2, 2);
        endText = fiscalYear.mid(5, 2) + "-" + fiscalYear.mid(7, 2);
        if (exactDates.size() >= 21) {
            first = CPDate(QStringView(exactDates).left(10));
            last = CPDate(QStringView(exactDates).right(10));
        }
    }
    const QDate today = Clock::Today();
    const int endMonth = endText.left(2).toInt();
    int year = today.year();
    const bool exact = last.HasDate() && first.HasDate();
    if (exact) {
        year = last.GetYear();
        if (today.month() < endMonth || today.year() < last.GetYear()) {
            --year;
            first = first.AddMonths(DateDirection::Backward, 12);
            // The year before ends the day before this one starts: 2028-02-29 before a year that ends 2029-02-28.
            last = (last + 1).AddMonths(DateDirection::Backward, 12) - 1;
        }
    } else {
        if (today.month() < endMonth)
            --year;
        first = CPDate(year, 1, 1);
        last = CPDate(year, 12, 31);
    }

    // A year's end that the dates give is named as it falls: 2027-02-28 where the company's year ends 2028-02-29.
    BasicData basics{.name = exact ? last.ToString() : QString::number(year) + "-" + endText};
    basics.years[0] = {first, CPDate::Unset(), last};
    for (size_t back = 1; back < basics.years.size(); ++back) {
        const CPDate& following = basics.years[back - 1].start;
        basics.years[back] = {following.AddMonths(DateDirection::Backward, 12), CPDate::Unset(), following - 1};
    }
    return basics;
}

bool CheckCompanyFolderName(const QString& orgNumber)
{
    if (orgNumber == u"." || orgNumber == u"..") {
        PMessageBoxWarning(u"Organisationsnummret får ej vara '.' eller '..'");
        return false;
    }
    // The number becomes a folder beside the other companies', and abandoning a run deletes in it.
    if (orgNumber.trimmed().isEmpty() || !IsPlainName(orgNumber) || orgNumber.contains(u'/') || orgNumber.contains(u'\\')) {
        PMessageBoxWarning(u"Organisationsnumret kan inte bli namnet på en katalog. Det får inte vara tomt eller innehålla / eller \\.");
        return false;
    }
    return true;
}

std::optional<NewClosingCompany> CreateCompany(const QString& dataFolder, const QString& orgNumber, const CompanyFile& company)
{
    if (!CheckCompanyFolderName(orgNumber))
        return std::nullopt;
    const QString folder = AppendPathWithSlash(dataFolder, orgNumber);
    // A folder of that name that holds nothing, as one that a copy or a removal left behind, is no company and becomes this one.
    const bool emptyFolder = GetPathStatus(folder) == PathStatus::Folder && ListFiles(folder).isEmpty() && ListFolders(folder).isEmpty();
    if (FileExists(folder) && !emptyFolder) {
        PMessageBoxWarning(Format(u"Det finns redan ett företag med organisationsnumret '%s'", orgNumber));
        return std::nullopt;
    }
    if (!emptyFolder && !CreateFolderPath(folder)) {
        PMessageBoxWarning(u"Kan inte skapa datakatalog.");
        return std::nullopt;
    }
    if (!WriteCompanyFile(folder, company)) {
        DeleteFolderFiles(folder);
        PMessageBoxWarning(Format(u"Kan inte skapa datafil i '%s'", orgNumber));
        return std::nullopt;
    }
    return NewClosingCompany{.folder = folder, .orgNumber = orgNumber, .type = company.type, .createdInThisRun = true};
}

NewClosing::NewClosing(CBokfData& data, NewClosingCompany company) : data(data), company(std::move(company)) {}

NewClosing::~NewClosing()
{
    if (!temporaryFolder.isEmpty())
        Abandon();
}

bool NewClosing::Begin()
{
    data.ResetData();
    // A mapping-table file written before, by the mapping page of a closing or by an earlier run, is not this run's.
    data.books.mappingTableSaved = false;
    RemoveAbandonedNewClosings(company.folder, newClosingFolderPrefix);
    const QString name = MakeUniqueName(newClosingFolderPrefix, company.folder);
    if (name.isEmpty() || !CreateFolder(AppendPath(company.folder, name))) {
        PMessageBoxWarning(u"Kan inte skapa temporär datakatalog.");
        return false;
    }
    temporaryFolder = AppendPathWithSlash(company.folder, name);
    if (!CreateFolder(AppendPath(temporaryFolder, binFolder))) {
        PMessageBoxWarning(u"Kan inte skapa temporär BIN-katalog.");
        DeleteFolderRecursive(temporaryFolder);
        temporaryFolder.clear();
        return false;
    }
    if (!StartEmpty()) {
        DeleteFolderRecursive(temporaryFolder);
        temporaryFolder.clear();
        return false;
    }
    return true;
}

bool NewClosing::StartEmpty()
{
    data.ResetData();
    UseCompany();
    if (!data.CreateIn(temporaryFolder))
        return false;
    // Under the bureau product the client's bookkeeping program is the closing's, for the fetch and every later update.
    if (!data.books.company.IsStandalone())
        data.books.closing.accountingProgram = data.books.settings.GetBookkeepingProductKind();
    return true;
}

// After a carry-over that failed, nothing of it stays.
void NewClosing::StartAgainEmpty()
{
    data.ResetData();
    DeleteFolderWithContents(temporaryFolder);
    CreateFolderPath(AppendPath(temporaryFolder, binFolder));
    StartEmpty();
}

void NewClosing::UseCompany()
{
    CKHAppData& record = data.books.company;
    record.DataFolder = company.folder;
    record.KundTyp = company.type;
    if (record.IsStandalone()) {
        record.OrgNr.SetText(company.orgNumber);
        const QString name = ReadCompanyName(company.folder);
        record.FtgNamn = name;
        record.PrintedName = name;
    }
}

bool NewClosing::CarryOver(const QString& previousName)
{
    if (temporaryFolder.isEmpty() || !IsPlainName(previousName))
        return false;
    const WaitCursor wait;
    const QString source = AppendPathWithSlash(company.folder, previousName);
    previous.reset();
    data.ResetData();
    // What an earlier choice copied must not mix with this one's files.
    if (!DeleteFolderWithContents(temporaryFolder) || !CreateFolderPath(AppendPath(temporaryFolder, binFolder))) {
        PMessageBoxWarning(u"Kan inte skapa temporär BIN-katalog.");
        CreateFolderPath(AppendPath(temporaryFolder, binFolder));
        StartEmpty();
        return false;
    }
    if (const QStringList failed = CopyPreviousClosingFiles(source, temporaryFolder); !failed.isEmpty()) {
        PMessageBoxWarning(Format(u"Det gick inte att kopiera filerna från vallkoret '%s':\n\n%s\n\nVälj ett annat vallkor eller skapa ett "
                                  u"nytt vallkor utan föregående år.",
                                  previousName, failed.join(u'\n')));
        StartAgainEmpty();
        return false;
    }
    UseCompany();
    if (!data.Open(temporaryFolder, {.companyFolder = company.folder}).IsOpened()) {
        StartAgainEmpty();
        return false;
    }

    Books& books = data.books;
    CBaseBokfData& closing = books.closing;
    previous = PreviousClosing{.folder = source,
                               .name = previousName,
                               .kind = closing.closingKind,
                               .months = MonthsOfPeriod(closing.ThisYear()),
                               .periodStart = closing.ThisYear().start.ToString(),
                               .periodEnd = BalanceDate(closing.ThisYear()),
                               .rules = closing.framework,
                               .legalBasis = closing.legalBasis,
                               .chartType = closing.chartVersion,
                               .digitalSubmission = closing.digitalSubmission};

    if (const QString logo = GetCompanyLogoPath(books); !logo.isEmpty()) {
        const QString previousLogo = AppendPath(source, GetFileNameOfPath(logo));
        // Without its file the front page would print no logo, with nothing said.
        if (GetPathStatus(previousLogo) == PathStatus::File && CopyFileViaTemp(previousLogo, logo) != 0)
            PMessageBoxWarning(Format(u"Företagets logotyp kunde inte kopieras från vallkoret '%s'. Hämta bilden på nytt under "
                                      u"Företagslogotyp på sidan Grunduppgifter årsredovisning.",
                                      previousName));
    }

    // The report's year columns move on while the balances are still last year's, which its formulas read.
    if (!data.RollAnnualReportToNextYear()) {
        StartAgainEmpty();
        return false;
    }

    const BooksNotices::Batch batch(books.notices);
    books.accounts.CarryForwardToNewYear();
    for (ActionList* actions :
         std::initializer_list<ActionList*>{&books.appendixActions, &books.generalActions, &books.annualReportActions})
        actions->StartNewYear(data.loadedVersion);
    books.transactions.RemoveAll();
    books.importedVouchers.RemoveAll();
    closing.vouchersNotImported = 0;
    data.controlBalance.ResetControlBalanceData(CKontrollBalansData::Lists::Keep);
    // The closing check's done marks are last year's sign-off: a finding of the new year with the same text is the new year's work.
    data.doneMarks.clear();
    data.PrepareNextYear();
    closing.sieSources.clear();
    closing.ClearLockState();
    UseCompany();
    closing.SetModified();
    return true;
}

bool NewClosing::CheckName(const QString& name) const
{
    if (name.trimmed().isEmpty()) {
        PMessageBoxWarning(u"Ange ett namn på vallkoret.");
        return false;
    }
    if (!IsValidClosingName(name)) {
        PMessageBoxWarning(u"Namnet får inte innehålla följande tecken /\\:*?\"<>|.");
        return false;
    }
    if (IsNewClosingFolder(name)) {
        PMessageBoxWarning(reservedClosingNameText);
        return false;
    }
    if (FileExists(company.folder + name)) {
        PMessageBoxWarning(u"Namnet som du angav är redan upptaget.");
        return false;
    }
    return true;
}

void NewClosing::StoreBasicDataPeriods(const BasicData& basics)
{
    CBaseBokfData& closing = data.books.closing;
    const bool interim = basics.kind == ClosingKind::Interim;
    for (size_t index = 0; index < closing.years.size(); ++index) {
        const YearDates& typed = basics.years[index];
        FiscalYear& year = closing.years[index];
        StoreDate(year.start, typed.start);
        StoreDate(year.end, typed.end);
        StoreDate(year.periodEnd, interim ? typed.periodEnd : typed.end);
    }
    closing.RememberFiscalYear();
    closing.SetModified();
    data.ReloadMappingTable();
}

bool NewClosing::ImportChart(const SieFiles& files, SieOrigin origin)
{
    yearsMovedByImport = 0;
    return Import(files, origin, YearCheck::Ask);
}

void NewClosing::MoveFiscalYears(int years)
{
    constexpr int monthsOfYear = 12;
    const DateDirection direction = years < 0 ? DateDirection::Backward : DateDirection::Forward;
    const int months = monthsOfYear * std::abs(years);
    // An end moves as the day after it, less a day, so that a year ending on 28 February may end on 29 February.
    const auto moved = [&](const CDDate& date, bool isEnd) {
        if (!date.HasDate())
            return CPDate::Unset();
        return isEnd ? (CPDate(date) + 1).AddMonths(direction, months) - 1 : CPDate(date).AddMonths(direction, months);
    };
    for (FiscalYear& year : data.books.closing.years) {
        StoreDate(year.start, moved(year.start, false));
        StoreDate(year.periodEnd, moved(year.periodEnd, true));
        StoreDate(year.end, moved(year.end, true));
    }
    data.books.closing.RememberFiscalYear();
    data.books.closing.SetModified();
    data.ReloadMappingTable();
    yearsMovedByImport += years;
}

NewClosing::YearOfVouchers NewClosing::AskForYearOfVouchers(const CImportSIEKonto& import) const
{
    const FiscalYear& year = data.books.closing.ThisYear();
    // A closing carried over keeps the year that follows last year's.
    const QString proposed = previous || !import.GetFiscalYearText().isEmpty() ? QString() : ProposeFiscalYearOfVouchers(year, import);
    if (proposed.isEmpty())
        return {};
    const int answer = PMessageBoxQuestion(
        Format(u"Importfilen anger inget räkenskapsår, och dess verifikationer ligger i räkenskapsåret %s, inte i vallkorets (%s - %s)."
               u"\r\n\r\nVälj Ja för att vallkoret ska gälla räkenskapsåret %s och verifikationerna importeras, Nej för att "
               u"importera utan verifikationerna utanför vallkorets period, eller Avbryt för att välja en annan fil.",
               proposed, year.start.ToString(), year.end.ToString(), proposed),
        u"&Ja;&Nej;&Avbryt", 1, 3);
    const CPDate start(QStringView(proposed).left(proposed.indexOf(u' ')));
    switch (answer) {
    case 1: return {.asked = true, .yearsToMove = start.GetYear() - year.start.GetYear()};
    case 2: return {.asked = true};
    default: return {.asked = true, .cancelled = true};
    }
}

bool NewClosing::ImportBureauFiles()
{
    Books& books = data.books;
    const FiscalYear& year = books.closing.ThisYear();
    const BureauSieFiles found = FindBureauSieFiles(books, year.start, year.end);
    if (found.sieFile.isEmpty() || (!previous && found.mappingFile.isEmpty())) {
        PMessageBoxWarning(Format(u"Ingen data till räkenskapsår %s - %s hittades i %s.", year.start.ToStringFullYear(),
                                  year.end.ToStringFullYear(), books.company.Produktnamn.GetText()));
        return false;
    }
    const QString folder = books.settings.GetSieFolder(SieFolder::FromSetting);
    QString sieFile = AppendPath(folder, found.sieFile);
    if (found.severalSieFiles) {
        sieFile = ChooseFileToOpen(u"Välj SIE-fil", u"SIE-filer (*.se)|*.se|Alla filer (*.*)|*.*", folder);
        if (sieFile.isEmpty())
            return false;
    }
    if (!Import({sieFile, {}}, SieOrigin::ChosenFile, YearCheck::Skip))
        return false;
    return previous || (ApplyMappingFile(data, AppendPath(folder, found.mappingFile)) && SaveMappingTableFile());
}

bool NewClosing::Import(const SieFiles& files, SieOrigin origin, YearCheck yearCheck)
{
    Books& books = data.books;
    CBaseBokfData& closing = books.closing;
    const ChartType chartBefore = closing.chartVersion;
    if (!previous)
        closing.chartVersion = ChartType::None;
    const QString programName = origin == SieOrigin::AccountingProgram ? GetAccountingProgramName(closing.accountingProgram) : QString();
    const auto failed = [&programName] {
        PMessageBoxWarning(programName.isEmpty() ? QString(QStringLiteral("Importen misslyckades"))
                                                 : Format(u"Importen från %s misslyckades", programName));
        return false;
    };
    // Declining the file's fiscal year stops the import as the user chose, with nothing changed and nothing more said.
    const auto declined = [&] {
        closing.chartVersion = chartBefore;
        return false;
    };
    // The closing carried over holds last year's figures only where it covered the period of this closing's last year: an interim
    // report carried into a full year, or into the same year, leaves last year to the file. Its balances open this year only where
    // it ran to last year's end.
    const auto lastYearCarried = [&] {
        const FiscalYear& lastYear = closing.years[1];
        return previous && previous->periodStart == lastYear.start.ToString() && previous->periodEnd == BalanceDate(lastYear);
    };
    // What the file says of last year is not told where the closing carried over gives last year's figures.
    std::optional<CImportSIEKonto> reading;
    const auto newReading = [&] {
        reading.emplace(books, data.GetMappingTable());
        if (lastYearCarried())
            reading->TakeLastYearFromClosing();
    };
    newReading();
    ChartType chart = closing.chartVersion;
    if (files.balances.isEmpty() || !reading->ReadSieFile(files.balances, &chart, PreviousYearValues::Import))
        return reading->WasDeclined() ? declined() : failed();
    if (yearCheck == YearCheck::Ask) {
        // A file that names no year, whose vouchers lie in another: the closing takes their year, and the file is read again for it,
        // with the base chart that the first reading chose.
        const YearOfVouchers answer = AskForYearOfVouchers(*reading);
        if (answer.cancelled)
            return declined();
        if (answer.yearsToMove != 0) {
            MoveFiscalYears(answer.yearsToMove);
            newReading();
            if (!reading->ReadSieFile(files.balances, &chart, PreviousYearValues::Import)) {
                MoveFiscalYears(-answer.yearsToMove);
                return reading->WasDeclined() ? declined() : failed();
            }
        } else if (!answer.asked && !CheckSieFiscalYear(books, closing.ThisYear().start, reading->GetFiscalYearText(), origin, &*reading)) {
            return declined();
        }
    }
    CImportSIEKonto& import = *reading;
    if (!import.ConfirmUnbalanced(PreviousYearValues::Import))
        return declined();
    const bool lastYearCarriedOver = lastYearCarried();
    if (lastYearCarriedOver && previous->periodEnd == closing.years[1].end.ToString() && !ConfirmOpeningBalances(import))
        return declined();

    const BooksNotices::Batch batch(books.notices);
    if (chart != closing.chartVersion || !books.baseChart) {
        closing.chartVersion = chart == ChartType::None ? ChartType::EuBas : chart;
        data.ReloadMappingTable();
    }
    const MappingOwner owner = Owner();
    if (!previous)
        ApplySavedMappingTable(data, owner, SavedMappingUse::ProposalsOnly, AccountNames::Keep);
    import.ProposeBaseAccounts(previous ? ProposeFor::Unmapped : ProposeFor::All);
    if (!import.ApplyToChart(previous ? std::optional(previous->chartType) : std::nullopt,
                             lastYearCarriedOver ? CopiedLastYear::FromClosing : CopiedLastYear::FromFile))
        return false;
    if (!previous)
        ApplySavedMappingTable(data, owner, SavedMappingUse::Accounts, AccountNames::Keep);

    if (!files.vouchers.isEmpty()) {
        if (files.vouchers == files.balances) {
            import.TakeOverVouchers();
        } else {
            CImportSIEKonto vouchers(books, data.GetMappingTable());
            ChartType voucherChart = closing.chartVersion;
            vouchers.ReadForVouchersOnly();
            if (!vouchers.ReadSieFile(files.vouchers, &voucherChart, PreviousYearValues::Import))
                return vouchers.WasDeclined() ? false : failed();
            const SieFilesMatch match = CheckSieFilesMatch(import, vouchers);
            if (match == SieFilesMatch::Refused) {
                ClearChartForImport(books, ChartQuestion::None);
                return false;
            }
            if (match == SieFilesMatch::BalancesAndVouchers)
                vouchers.TakeOverVouchers();
        }
    }
    // The file's company form tells an economic association from an aktiebolag, which share one company type, and a foundation from a
    // non-profit association, which share another.
    const CompanyType type = books.company.KundTyp;
    if (!import.GetCompanyForm().isEmpty() && (type == CompanyType::LimitedCompany || type == CompanyType::NonProfit))
        books.company.FtgTyp = import.GetCompanyForm();
    closing.sieSources =
        origin == SieOrigin::AccountingProgram ? GetAccountingImportSourceText(closing.accountingProgram) : files.GetSourceText();
    if (!previous)
        LeaveOutYearsBeforeTheBooks(import);
    closing.SetModified();
    return true;
}

// The years before were proposed from the start date alone. Books that begin with the year give no figures of a year before it, and
// the report would print a column for a year that the company never had: they go, once for each fiscal year of the run, so that years
// the user types back in stay, and the years proposed anew for another fiscal year go too.
void NewClosing::LeaveOutYearsBeforeTheBooks(const CImportSIEKonto& import)
{
    CBaseBokfData& closing = data.books.closing;
    const std::pair<CPDate, CPDate> fiscalYear{closing.ThisYear().start, closing.ThisYear().end};
    if (yearLeftOutBefore == fiscalYear || closing.HasNoPreviousYear() || !import.BeginsTheBooks())
        return;
    for (size_t index = 1; index < closing.years.size(); ++index) {
        FiscalYear& year = closing.years[index];
        for (CDDate* date : {&year.start, &year.periodEnd, &year.end})
            date->SetEmpty();
    }
    closing.RememberFiscalYear();
    yearLeftOutBefore = fiscalYear;
    ++earlierYearsLeftOut;
    const FiscalYear& year = closing.ThisYear();
    PMessageBoxInfo(Format(u"SIE-filen anger inget räkenskapsår före %s - %s och inga ingående balanser, som bokföringen av ett "
                           u"företags första räkenskapsår. Vallkoret får därför inget föregående år, och årsredovisningen inga "
                           u"jämförelsetal.\r\n\r\nHar företaget haft ett räkenskapsår före detta anger du det under "
                           u"Föregående år i steg 1, Grunduppgifter, eller senare på sidan Grunduppgifter.",
                           year.start.ToString(), year.end.ToString()));
}

bool NewClosing::ConfirmOpeningBalances(const CImportSIEKonto& import) const
{
    constexpr qsizetype linesShown = 12;
    QStringList lines = OpeningBalanceDifferences(data.books, import);
    if (lines.isEmpty())
        return true;
    const qsizetype count = lines.size();
    if (count > linesShown) {
        lines = lines.mid(0, linesShown);
        lines << Format(u"... och %d konton till", int(count - linesShown));
    }
    enum Button { GoOn = 1, Stop };
    return PMessageBoxWarning(Format(u"De ingående balanserna i SIE-filen stämmer inte med de utgående balanserna i vallkoret '%s' "
                                     u"på %d %s:\r\n\r\n%s\r\n\r\nFöregående års belopp tas från vallkoret '%s' och "
                                     u"ändras inte av importen. Kontrollera att föregående års vallkorstransaktioner är bokförda och "
                                     u"att filen gäller rätt företag. Vill du ändå fortsätta importen?",
                                     previous->name, int(count), count == 1 ? QStringLiteral("konto") : QStringLiteral("konton"),
                                     lines.join(u"\r\n"), previous->name),
                              u"&Fortsätt;&Avbryt", GoOn, Stop) == GoOn;
}

MappingOwner NewClosing::Owner() const
{
    const FiscalYear& year = data.books.closing.ThisYear();
    return {company.orgNumber, ReadCompanyName(company.folder), year.start, year.end};
}

bool NewClosing::StartManualChart(bool suggestAccounts)
{
    Books& books = data.books;
    const BooksNotices::Batch batch(books.notices);
    data.ReloadMappingTable();
    if (!previous)
        ApplySavedMappingTable(data, Owner(), SavedMappingUse::ProposalsOnly, AccountNames::FromRows);
    CImportSIEKonto import(books, data.GetMappingTable());
    if (data.GetMappingTable().KontoplanAccounts().empty() || !import.ReadStandardChart()) {
        PMessageBoxWarning(u"Kan ej läsa baskontoplan!");
        return false;
    }
    if (!previous) {
        import.ProposeBaseAccounts(ProposeFor::All);
        if (!import.ApplyToChart())
            return false;
        ApplySavedMappingTable(data, Owner(), SavedMappingUse::Accounts, AccountNames::FromRows);
    }
    if (!suggestAccounts)
        books.accounts.RemoveAll();
    books.accounts.InvalidateResults();
    books.closing.SetModified();
    return true;
}

bool NewClosing::SaveMappingTableFile()
{
    Books& books = data.books;
    MappingTable table(books, data.GetMappingTable());
    table.SetOwner(Owner());
    const QString path = AppendPath(books.settings.GetMappingTableFolder(), table.MakeMappingFileName());
    KeepMappingFileAsFound(path);
    if (books.mappingTableSaved)
        return true;
    table.LoadRows();
    const bool existed = FileExists(path);
    if (!table.SaveMappingTable())
        return false;
    if (!existed)
        createdMappingFile = path;
    return true;
}

void NewClosing::KeepMappingFileAsFound(const QString& path)
{
    if (!mappingFilesAsFound.contains(path))
        mappingFilesAsFound.emplace(path, FileExists(path) ? ReadWholeFile(path) : std::nullopt);
}

void NewClosing::PutBackMappingFiles()
{
    for (const auto& [path, bytes] : mappingFilesAsFound) {
        if (!bytes) {
            ClearReadOnly(path);
            DeleteFileChecked(path);
            continue;
        }
        if (ReadWholeFile(path) == bytes)
            continue;
        QString error;
        if (!WriteFileSafely(path, *bytes, &error))
            PMessageBoxWarning(Format(u"Kopplingstabellen '%s' kunde inte återställas.\n%s", path, error));
    }
    mappingFilesAsFound.clear();
}

bool NewClosing::HasUnmappedAccounts() const
{
    const CKontoHanterare& accounts = data.books.accounts;
    return std::ranges::any_of(accounts.All(), [&accounts](const CKonto& account) { return accounts.LacksBaseAccount(account); });
}

bool NewClosing::Finish(const BasicData& basics)
{
    const QString name = TrimmedAtEnd(basics.name);
    if (temporaryFolder.isEmpty() || !CheckName(name))
        return false;

    ClosingSettings& closing = data.books.closing;
    if (previous)
        CopyAnnualReportPictures(data, previous->folder);
    closing.closingName = basics.name;
    StoreCompany();
    StoreBasicDataPeriods(basics);
    // An interim report carried into a whole year, or a whole year into an interim report, is another kind of report: it is decided
    // anew from the new closing, as for a closing of its own.
    if (previous && previous->kind != ClosingKind::None && previous->kind != basics.kind)
        closing.reportKind = ReportKind::NotChosen;
    closing.closingKind = basics.kind;
    closing.legalBasis = LegalBasis::AnnualReportAct;
    CompleteAppendices(StoreSettings(basics));

    // Saved while the folder is still the run's own, and named only then: a closing under its name is whole, and a run killed before
    // leaves the temporary folder, which the next run removes.
    data.books.closing.SetModified();
    saved = data.SaveChanges();
    if (!MoveIntoFolder(name))
        return false;
    if (!saved)
        PMessageBoxWarning(u"Kan ej skapa vallkor!");
    return true;
}

bool NewClosing::MoveIntoFolder(const QString& name)
{
    CBaseBokfData& closing = data.books.closing;
    const QString target = AppendPathWithSlash(company.folder, name);
    closing.Unlock();
    if (!RenameFolderWithRetry(temporaryFolder, target)) {
        closing.Lock();
        return false;
    }
    temporaryFolder.clear();
    finished = true;
    closing.closingFolder = target;
    closing.Lock();
    return true;
}

void NewClosing::StoreCompany()
{
    CKHAppData& record = data.books.company;
    record.DataFolder = company.folder;
    record.KundTyp = company.type;
    if (!record.IsStandalone())
        return;
    const QString name = ReadCompanyName(company.folder);
    record.FtgNamn = name;
    record.PrintedName = name;
    record.OrgNr.SetText(company.orgNumber);
}

CBilageTreeNodePtrList::StatementRows NewClosing::StoreSettings(const BasicData& basics)
{
    using StatementRows = CBilageTreeNodePtrList::StatementRows;
    ClosingSettings& closing = data.books.closing;
    if (closing.framework != RuleSet::K3) {
        for (AmountUnit* unit : {&closing.amountUnit, &closing.dispositionUnit, &closing.overviewUnit}) {
            if (*unit == AmountUnit::ThousandEuro)
                *unit = AmountUnit::Euro;
        }
    }
    if (previous) {
        CarryOverStatements(basics);
        return StatementRows::Rebuild;
    }
    // The templates' loading builds the account rows from the chart, which nothing changes before the appendices are bound.
    const bool loaded = data.statements.LoadBrRrTemplates(TemplateSource::Standard);
    data.GetReport().Open();
    return loaded ? StatementRows::Current : StatementRows::Rebuild;
}

// New templates put the main appendices on the rows that have the same names, or drop the rows that are gone.
void NewClosing::CarryOverStatements(const BasicData& basics)
{
    ClosingSettings& closing = data.books.closing;
    CReportCtrl& report = data.GetReport();
    if (basics.recreateStatements) {
        if (closing.framework == RuleSet::K2 && previous->rules != RuleSet::K2 &&
            closing.incomeStatementType == IncomeStatementType::ByFunction)
            closing.incomeStatementType = IncomeStatementType::ByNature;
        data.statements.balanceSheet.CalculateAmounts();
        data.statements.incomeStatement.CalculateAmounts();
        const RowsWithAmounts rows = data.appendixTree.CollectRowsWithAmounts();
        bool byTitle = rows.standardLayout;
        if (!byTitle)
            byTitle = StatementRowsMoved(data);
        else if (closing.framework == RuleSet::K2 || closing.framework == RuleSet::K3)
            RenameAppendixRowsForRuleSet(data, closing.framework);
        data.statements.LoadBrRrTemplates(TemplateSource::Standard);
        data.appendixTree.RelinkMainAppendices(rows.ids, byTitle ? Relink::ByTitle : Relink::DropMissing);
        // With the other submission's templates the share-capital appendix finds its row again by its heading, whose share count
        // ("Aktiekapital (1 000 aktier)") a match by title does not see.
        if (closing.digitalClosing != previous->digitalSubmission)
            RelinkShareCapitalAppendices(data);
    }
    if (basics.recreateAnnualReport) {
        report.DeleteData();
        DeleteFileChecked(data.books.closing.MakeBinFolderPath(annualReportFileName.toString()));
        report.Open();
    } else if (basics.applyPreviousSettings) {
        // Saved, the document in memory is the file that is read again: nothing of it is lost, so the user is not asked.
        if (report.SaveIfModified())
            report.DeleteData();
        report.Open();
    }
}

void NewClosing::CompleteAppendices(CBilageTreeNodePtrList::StatementRows statementRows)
{
    CBilageTreeNodePtrList& tree = data.appendixTree;
    AppendixTreeFlags& flags = data.books.closing.appendixTreeFlags;
    if (previous) {
        if (flags.removeExternalAppendices)
            RemoveExternalAppendices(data);
        data.RemoveFlaggedAppendices();
        data.ClearAllForNewYear(CBokfData::NewYearStep::NotAskedFor);
        // They were read with last year's dates, and keep the closing date that their header holds when saved.
        data.blocks.UpdateAllHeaders();
    }
    tree.EnsureAppendixTree();
    if (flags.makeIncomeStatementAppendices && !flags.incomeStatementAppendicesMade)
        tree.BuildIncomeStatementAppendices();
    tree.RenumberAppendices();
    tree.RefreshAllAppendices(CBilageTreeNodePtrList::allRows, statementRows);
    data.books.accounts.SortAccounts();
    if (!previous)
        data.controlBalance.SetDefaultControlBalanceNotes();
}

void NewClosing::Abandon()
{
    if (finished)
        return;
    data.ResetData();
    if (!temporaryFolder.isEmpty())
        DeleteFolderRecursive(temporaryFolder);
    temporaryFolder.clear();
    previous.reset();
    PutBackMappingFiles();
    if (!createdMappingFile.isEmpty()) {
        ClearReadOnly(createdMappingFile);
        DeleteFileChecked(createdMappingFile);
        createdMappingFile.clear();
    }
    if (company.createdInThisRun) {
        DeleteFolderFiles(AppendPath(company.folder, exchangeFolder));
        // Whatever else has come into the folder meanwhile keeps it, and its company file.
        if (ListFolders(company.folder).isEmpty())
            DeleteFolderFiles(company.folder);
    } else if (company.typeChosenInThisRun) {
        WriteCompanyFile(company.folder, {ReadCompanyName(company.folder), CompanyType::None});
    }
}
