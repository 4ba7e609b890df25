#include "closing/store/ClosingReader.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkData2.h"
#include "closing/model/CompanyFile.h"
#include "closing/store/BokfData.h"
#include "closing/store/ClosingFields.h"
#include "closing/store/PreviousOpeningFile.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/statements/StatementFile.h"
#include "report/statements/keyfigures/SaldoFromRadID.h"

namespace {

constexpr int firstVersionWithOwnStatements = 33;
constexpr int firstVersionWithCompany = 40;
constexpr int firstVersionWithDoneMarks = 84;
constexpr int firstVersionWithDistributionKeys = 142;
constexpr int firstVersionWithControlBalance = 184;

bool IsKnown(ClosingKind kind)
{
    return kind == ClosingKind::None || kind == ClosingKind::Annual || kind == ClosingKind::Interim;
}

bool IsChosen(CompanyType type)
{
    return type > CompanyType::None;
}

// The report has the notes of a paper report, and not those of a digital one.
bool HasOnlyClassicNotes(const CReportDoc& report)
{
    const auto has = [&](QStringView name, QStringView docId) {
        return std::ranges::any_of(report.GetAllRubrics(),
                                   [&](const CReportRub* rubric) { return SameId(rubric->name, name) && SameId(rubric->docId, docId); });
    };
    return (has(u"Noter till balansräkning", u"s2010") || has(u"Upplysningar till balansräkning", u"s2010")) &&
           !has(u"Noter", u"NoterAbstract");
}

} // namespace

ClosingReader::ClosingReader(CBokfData& data, CPCacheFile& file, const ReadDataOptions& options)
    : data(data), file(file), options(options), version(file.GetFormatVersion())
{}

ReadStatus ClosingReader::Read()
{
    CBaseBokfData& closing = data.books.closing;
    ReadFields();
    if (!IsFileWhole())
        return Fail();
    if (!IsKnown(closing.closingKind)) {
        PMessageBoxWarning(u"Felaktig datafil.");
        return ReadStatus::Failed;
    }
    if (!ConfirmConversion())
        return ReadStatus::Stopped;

    TakeCompanyTypeFromFolder();
    ReadSideFiles();
    // The report comes last: it is read by the company's details, and may be set aside, which a damaged closing must not cause.
    if (!ReadBooks())
        return Fail();
    // It belongs to the accounts, which must be there first.
    unplacedRecords[previousOpeningFileName.toString()] =
        ReadPreviousOpeningBalances(data.books, CStandardGetBin(closing).GetBinPath(previousOpeningFileName.toString()));
    if (!ReadAppendices() || !ReadCompanyAndDoneMarks() || !IsFileWhole() || !OpenAnnualReport())
        return Fail();
    // Before anything can write one of them again. Not to go on is to restore, as with a data file that cannot be read.
    if (!KeepDamagedSideFiles())
        return ReadStatus::Failed;

    closing.isOpen = true;
    const bool seriesRepaired = !data.IsKeepingDamagedFiles() && RepairVoucherSeries();
    const bool submissionDropped = !data.IsKeepingDamagedFiles() && DropImpossibleDigitalSubmission();
    RefreshAfterReading();
    if (!EnsureCompanyType())
        return ReadStatus::Stopped;
    data.ReloadMappingTable();
    ConvertOpenClosing();
    data.blocks.RecalculateAllBlocks();
    if (!data.books.company.IsStandalone())
        closing.accountingProgram = data.books.settings.GetBookkeepingProductKind();
    closing.SetModified(version < currentFormatVersion || seriesRepaired || submissionDropped);
    return ReadStatus::Opened;
}

QStringList ClosingReader::FindDamagedSideFiles()
{
    const CStandardGetBin bin(data.books.closing);
    QStringList damaged;
    // An appendix of which only a part could be read would go without the rest at the next save.
    if (data.blocks.KeptPartOfABlock())
        damaged.append(closingDataFileName.toString());
    std::vector<std::pair<QString, const SieFileLayout*>> files{{QStringLiteral("Br.bin"), &StatementFileLayout()},
                                                                {QStringLiteral("Rr.bin"), &StatementFileLayout()}};
    if (version >= firstVersionWithDistributionKeys)
        files.emplace_back(distributionKeysFileName.toString(), &CFordelningsNyckelArray::FileLayout());
    if (version >= firstVersionWithControlBalance)
        files.emplace_back(controlBalanceFileName.toString(), &CKontrollBalansData::FileLayout());
    // Every save of a closing of this version writes these, so one that is gone was lost, and what the closing holds without it
    // (empty statements, the standard keys) must not take its place. Last year's opening balances came later in the same version.
    const bool allWritten = version >= firstVersionWithOwnStatements;
    files.emplace_back(previousOpeningFileName.toString(), &PreviousOpeningFileLayout());
    for (const auto& [name, layout] : files) {
        const QString path = bin.GetBinPath(name);
        const bool written = allWritten && name != previousOpeningFileName;
        const auto unplaced = unplacedRecords.find(name);
        const SieLayoutFault fault = FileExists(path) ? FindSieLayoutFault(path, *layout) : SieLayoutFault{};
        if (!fault.IsIntact())
            layoutFaults[name] = fault;
        if (!fault.IsIntact() || (written && !FileExists(path)) || (unplaced != unplacedRecords.end() && !unplaced->second.isEmpty()))
            damaged.append(name);
    }
    if (data.books.company.IsStandalone() && !options.companyFolder.isEmpty()) {
        if (const SieLayoutFault fault = FindCompanyFileFault(options.companyFolder); !fault.IsIntact()) {
            layoutFaults[companyFileName.toString()] = fault;
            damaged.append(companyFileName.toString());
        }
    }
    return damaged;
}

bool ClosingReader::KeepDamagedSideFiles()
{
    data.damagedSideFiles = FindDamagedSideFiles();
    if (data.damagedSideFiles.isEmpty())
        return true;
    // What was read of them is not all there was: the closing is only shown, so that a save cannot make the loss permanent.
    data.books.company.LasSkriv = false;
    if (options.quiet)
        return true;
    // A record that a reader could not place is named by its line, so that it can be mended by hand.
    QString lines;
    for (const QString& name : data.damagedSideFiles) {
        // Where the file leaves the order its writer keeps, reading stopped making sense of it.
        if (const auto fault = layoutFaults.find(name); fault != layoutFaults.end() && fault->second.line >= 0) {
            const auto [line, cutShort] = fault->second;
            lines += !cutShort  ? Format(u"\n\nRad %d i %s kunde inte läsas.", line, name)
                     : line > 0 ? Format(u"\n\n%s tar slut efter rad %d; resten av filen saknas.", name, line)
                                : Format(u"\n\n%s är tom.", name);
            continue;
        }
        const auto unplaced = unplacedRecords.find(name);
        if (unplaced == unplacedRecords.end() || unplaced->second.isEmpty())
            continue;
        QStringList numbers;
        for (const int line : unplaced->second.first(std::min<qsizetype>(unplaced->second.size(), 5)))
            numbers.append(QString::number(line));
        lines += Format(u"\n\n%s %s%s i %s kunde inte läsas.", unplaced->second.size() == 1 ? u"Rad"_qs : u"Raderna"_qs,
                        numbers.join(u", "), unplaced->second.size() > 5 ? u" med flera"_qs : QString(), name);
    }
    const QString names = data.damagedSideFiles.join(u", ");
    constexpr int readOnlyButton = 1;
    constexpr int cancelButton = 2;
    return PMessageBoxWarning(
               Format(u"Filerna %s i vallkoret saknas eller kunde inte läsas hela och kan vara skadade.%s\n\nVallkoret kan öppnas "
                      u"skrivskyddat; filerna lämnas då som de är. Vill du i stället återställa vallkoret, välj Avbryt: "
                      u"från kopian som togs när det senast öppnades, eller med Arkiv - Återställ säkerhetskopia.",
                      names, lines),
               u"Öppna &skrivskyddat;Avbryt", readOnlyButton, cancelButton) == readOnlyButton;
}

ReadStatus ClosingReader::Fail() const
{
    if (!options.quiet && !failureReported)
        PMessageBoxWarning(u"Kan inte läsa datafilen.");
    return ReadStatus::Failed;
}

bool ClosingReader::IsFileWhole() const
{
    return file.IsOk() && !file.HasReadPastEnd();
}

void ClosingReader::ReadFields()
{
    FieldReader fields(file);
    ReadFieldsWith(fields);
}

void ClosingReader::ReadFieldsWith(FieldReader& fields)
{
    ClosingSettings& closing = data.books.closing;
    closing.functionTemplateIndex = 0; // for files that lack it
    TransferFields(fields, closing);

    for (FiscalYear& year : closing.years) {
        for (CDDate* date : {&year.start, &year.end}) {
            if (!date->HasDate())
                date->SetEmpty();
        }
    }
    if (closing.sieSources.startsWith('('))
        closing.sieSources.clear();
    closing.reportTypeChosen = true;
    // A digital closing has the full statements; whether it is also submitted digitally has a field of its own.
    const bool submission = closing.digitalSubmission;
    closing.SetDigitalClosing(closing.digitalClosing);
    closing.digitalSubmission = submission;
}

void ClosingReader::TakeCompanyTypeFromFolder()
{
    CKHAppData& company = data.books.company;
    if (!company.IsStandalone())
        return;
    const std::optional<CompanyFile> stored = ReadCompanyFile(options.companyFolder);
    if (stored && IsCompanyFileWhole(options.companyFolder))
        company.KundTyp = stored->type;
}

void ClosingReader::ReadSideFiles()
{
    const CStandardGetBin bin(data.books.closing);
    if (version >= firstVersionWithDistributionKeys)
        data.books.distributionKeys.Read(bin.GetBinPath(distributionKeysFileName.toString()),
                                         &unplacedRecords[distributionKeysFileName.toString()]);
    if (version >= firstVersionWithControlBalance)
        unplacedRecords[controlBalanceFileName.toString()] =
            data.controlBalance.ReadControlBalanceData(bin.GetBinPath(controlBalanceFileName.toString()));
    data.statements.dataFormatVersion = version;
    data.statements.LoadBrRrTemplates(TemplateSource::Closing);
    for (const StatementTree* statement : {&data.statements.balanceSheet, &data.statements.incomeStatement})
        unplacedRecords[GetFileNameOfPath(data.statements.GetClosingFilePath(statement->GetKind()))] = statement->unplacedLines;
}

bool ClosingReader::ReadBooks()
{
    Books& books = data.books;
    const auto read = [this](int firstVersion, auto& section) { return version < firstVersion || section.Read(file); };
    return read(77, books.accounts) && read(79, books.transactions) && read(121, books.importedVouchers) &&
           read(83, books.appendixActions) && read(83, books.generalActions) && read(109, books.annualReportActions);
}

bool ClosingReader::ReadAppendices()
{
    // Blocks compute as they are read.
    data.books.accounts.InvalidateResults();
    data.statements.FollowChart();

    const bool treeRead = data.appendixTree.ReadNodes(file);
    file.SetFormatVersion(version); // the tree's stream names one of its own
    if (!treeRead)
        return false;
    if (!data.blocks.ReadBlocks(file)) {
        failureReported = true; // the appendices tell what they could not read
        return false;
    }
    for (CBlkData2* block : data.blocks.AllBlocks()) {
        block->ConvertOldVersion();
        block->UpdateStatusText();
    }
    return true;
}

bool ClosingReader::ReadCompanyAndDoneMarks()
{
    return (version < firstVersionWithCompany || data.books.company.Load(file)) &&
           (version < firstVersionWithDoneMarks || ReadDoneMarks(file, data.doneMarks));
}

bool ClosingReader::OpenAnnualReport()
{
    // A report that cannot be opened fails the read; one written by an older version is brought up to date as it opens. A damaged
    // report that the user would not have emptied keeps the closing closed: the user has answered, and nothing more is to be told.
    if (!data.GetReport().Open()) {
        failureReported = true;
        return false;
    }
    return ConvertReportFromVersion(data.GetReport(), version);
}

bool ClosingReader::RepairVoucherSeries()
{
    const auto series = [&closing = data.books.closing] { return QStringList{closing.voucherSeries, closing.unbookedSeries}; };
    const QStringList stored = series();
    data.books.transactions.CheckSeriesAfterReading(version);
    return series() != stored;
}

bool ClosingReader::DropImpossibleDigitalSubmission()
{
    ClosingSettings& closing = data.books.closing;
    CReportCtrl& report = data.GetReport();
    if (closing.digitalClosing || !closing.digitalSubmission || closing.framework != RuleSet::K2 || !report.GetDataDoc() ||
        !HasOnlyClassicNotes(*report.GetDataDoc()))
        return false;
    closing.digitalSubmission = false;
    if (report.SaveIfModified()) {
        report.DeleteData();
        report.Open();
    }
    return true;
}

void ClosingReader::RefreshAfterReading()
{
    data.books.accounts.SortAccounts();
    data.appendixTree.RefreshAllAppendices();
    data.blocks.RefreshAllBlockHeaders();
    CNyckeltalsHandler(data.statements).ComputeKeyFigures(ChangeMarking::Quiet);
    data.GetReport().RefreshFields();
    data.GetReport().StoreFields();
}

bool ClosingReader::EnsureCompanyType()
{
    const CKHAppData& company = data.books.company;
    // A closing that only is shown is not asked for what would be written.
    if (IsChosen(company.KundTyp) || IsAutomationMode() || data.IsKeepingDamagedFiles())
        return true;
    if (!company.IsStandalone()) {
        PMessageBoxWarning(Format(u"Man måste ange företagsform i %s för att kunna öppna ett vallkor.", company.Produktnamn.GetText()));
        return false;
    }
    if (options.companyFolder.isEmpty() || !data.windows)
        return true;
    QString companyName = ReadCompanyFile(options.companyFolder).value_or(CompanyFile()).name;
    // The dialog writes the company file: one that is gone takes the name that the closing holds, which the lists of companies show.
    if (companyName.isEmpty())
        companyName = company.FtgNamn.GetText();
    const std::optional<CompanyType> chosen = data.windows->SelectCompanyType(options.companyFolder, options.closingNameText, companyName);
    if (!chosen)
        return false;
    TakeCompanyTypeFromFolder();
    // A company file that could not be written, as in a folder only to be read, leaves the choice to this opening.
    if (!IsChosen(company.KundTyp))
        data.books.company.KundTyp = *chosen;
    return true;
}
