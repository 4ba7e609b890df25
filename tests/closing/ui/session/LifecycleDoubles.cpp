// Stand-ins for the closing store's functions that this test program is built without. Weak, so that the store's own take their place
// where they exist.

#include "LifecycleDoubles.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/ChangedBalances.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "closing/store/lifecycle/SourceFiles.h"
#include "closing/ui/start/fixtures/FolderDoubles.h"

// Answers the calls for opening, updating and creating a closing, many with a fixed value that
// leaves the arguments untouched. The rest do real work on a small scale: they read the head of a
// SIE file, build rows of changed accounts, and make and remove a run's temporary folder. Calls()
// hands out one record, built on first use and kept until the program ends, so a change to
// openSucceeds holds for later calls of OpenClosing until it is set back. A run goes from Begin to
// Abandon, and a filled temporaryFolder marks it as under way.
LifecycleCalls& Calls()
{
    static LifecycleCalls calls;
    return calls;
}

[[gnu::weak]] ReadResult OpenClosing(CBokfData& data, const QString& closingFolder, const OpenOptions& /*options*/)
{
    // Fails before data is touched, so what it held stays.
    if (!Calls().openSucceeds)
        return {ReadStatus::Failed};
    return data.Open(closingFolder);
}

[[gnu::weak]] void AutoSave(CBokfData& /*data*/) {}

[[gnu::weak]] bool AskAndDeleteFolder(const QString& /*folder*/, FolderKind /*kind*/)
{
    return false;
}

[[gnu::weak]] bool UpdateFromSieFiles(CBokfData& /*data*/, const SieFiles& /*files*/, IChangedAccountsDialog* /*dialog*/)
{
    return false;
}

[[gnu::weak]] bool AcceptUpdateAfterOrdersExport(const Books& /*books*/, SieOrigin /*origin*/)
{
    return true;
}

[[gnu::weak]] void RememberSieFolder(const QString& /*sieFile*/) {}

// Gives nullopt only when the file does not open; a file with none of the keywords gives a head
// with nothing filled in.
[[gnu::weak]] std::optional<SieIdentification> ReadSieIdentification(const QString& path)
{
    CSieFile file(SieEncoding::Oem);
    if (!file.OpenForRead(path))
        return std::nullopt;
    SieIdentification head;
    for (QString line; file.ReadLine(line);) {
        // Splitting at spaces also cuts quoted text: #FNAMN "Bygg AB" gives three fields, so the
        // name is taken from the whole line, between its first two quotes. value() gives an empty
        // string for a missing field, so short and blank lines do no harm.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        const QString keyword = fields.value(0);
        if (keyword == u"#KONTO") {
            // Head lines after the first account are not read.
            head.hasAccounts = true;
            break;
        }
        if (keyword == u"#FNAMN")
            head.companyName = line.section(u'"', 1, 1);
        else if (keyword == u"#ORGNR")
            head.orgNumber = fields.value(1);
        else if (keyword == u"#SIETYP")
            head.sieType = fields.value(1);
        else if (keyword == u"#KPTYP")
            head.chartType = fields.value(1);
        else if (keyword == u"#RAR")
            head.years.append({fields.value(1), CPDate(fields.value(2)), CPDate(fields.value(3))});
    }
    return head;
}

[[gnu::weak]] ChangedBalances::ChangedBalances(Books& books, CImportSIEKonto& source, QList<ChangedAccount> changes,
                                               PreviousYearValues previousYear)
    : books(books), source(source), changes(std::move(changes)), previousYear(previousYear)
{}

[[gnu::weak]] ChangedBalances::Row ChangedBalances::GetRow(int row) const
{
    // A row out of range gives an empty Row.
    if (row < 0 || row >= GetRowCount())
        return {};
    const CImpKonto* record = source.FindImportedAccount(changes[row].number);
    // Either lookup may find nothing: without a record the name and the last cell are empty, and
    // without an account the third cell reads "Nytt Konto".
    const CKonto* account = books.accounts.FindAccount(changes[row].number);
    const AccountDifferences differences = changes[row].differences;
    const bool isNew = differences.testFlag(AccountDifference::New);
    Row result;
    result.cells = {QString::number(changes[row].number), record ? record->name : QString(),
                    account ? CNum2(account->BOKSALDO).ToDigits(u',', u'\u00A0') : QString("Nytt Konto"),
                    record ? source.GetBalance(*record).ToDigits(u',', u'\u00A0') : QString()};
    // A new account sets the first three flags whatever else differs; the fourth follows
    // PreviousBalance alone.
    result.changed = {isNew, isNew || differences.testFlag(AccountDifference::Name),
                      isNew || differences.testFlag(AccountDifference::Balance), differences.testFlag(AccountDifference::PreviousBalance)};
    return result;
}

[[gnu::weak]] ChangedBalances::Outcome ChangedBalances::ApplyAll(bool approveAll)
{
    // Once given, the approval stays, also when a later call passes false.
    approvingAll = approvingAll || approveAll;
    return Outcome::Applied;
}

// The guide's run: without the closing store's own, a run can be begun in a temporary folder and abandoned, and nothing more.

[[gnu::weak]] std::optional<NewClosingCompany> CreateCompany(const QString& /*dataFolder*/, const QString& /*orgNumber*/,
                                                             const CompanyFile& /*company*/)
{
    return std::nullopt;
}

[[gnu::weak]] BasicData DefaultBasicData(const CKHAppData& /*start*/)
{
    return {};
}

[[gnu::weak]] bool SieFileMatchesOrgNo(const QString& /*path*/, const QString& /*orgNumber*/)
{
    return true;
}

[[gnu::weak]] ChartAnswer ClearChartForImport(Books& /*books*/, ChartQuestion /*question*/)
{
    return ChartAnswer::Cancelled;
}

[[gnu::weak]] NewClosing::NewClosing(CBokfData& data, NewClosingCompany company) : data(data), company(std::move(company)) {}
[[gnu::weak]] NewClosing::~NewClosing()
{
    // Empty after Abandon, so the folder is not removed twice. QDir also takes an empty path as
    // the current directory, which must not be removed.
    if (!temporaryFolder.isEmpty())
        Abandon();
}
[[gnu::weak]] bool NewClosing::Begin()
{
    data.ResetData();
    // Set before the folder is made, so that the destructor also clears up after a failed mkpath.
    temporaryFolder = AppendPathWithSlash(company.folder, u"~tmp #1");
    return QDir().mkpath(temporaryFolder + "bin");
}
[[gnu::weak]] bool NewClosing::CarryOver(const QString& /*previousName*/)
{
    return false;
}
[[gnu::weak]] bool NewClosing::CheckName(const QString& /*name*/) const
{
    return false;
}
[[gnu::weak]] void NewClosing::StoreBasicDataPeriods(const BasicData& /*basics*/) {}
[[gnu::weak]] bool NewClosing::ImportChart(const SieFiles& /*files*/, SieOrigin /*origin*/)
{
    return false;
}
[[gnu::weak]] bool NewClosing::StartManualChart(bool /*suggestAccounts*/)
{
    return false;
}
[[gnu::weak]] bool NewClosing::SaveMappingTableFile()
{
    return false;
}
[[gnu::weak]] bool NewClosing::HasUnmappedAccounts() const
{
    return false;
}
[[gnu::weak]] bool NewClosing::Finish(const BasicData& /*basics*/)
{
    // temporaryFolder stays set, so the destructor still discards the run.
    return false;
}
[[gnu::weak]] void NewClosing::Abandon()
{
    QDir(temporaryFolder).removeRecursively();
    temporaryFolder.clear();
    data.ResetData();
}
