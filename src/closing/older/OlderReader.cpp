/*
 * Brings an old data file up to the current closing by testing its format version at each stage of
 * the read that ClosingReader supplies. An override does its extra work around the base
 * implementation, or stands in for it where the old format is laid out differently. The stages
 * share state: ReadSideFiles records in templatesReplaced, templatesConverted and templateMessages
 * what became of the closing's own template, and ConvertOpenClosing later turns this into report
 * lines. The side files must therefore be read before the open closing is converted. Fields go
 * through a reader of their own, which picks up values that older formats kept among the settings.
 */
#include "closing/older/OlderReader.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkData2.h"
#include "closing/checks/MappingChecks.h"
#include "closing/checks/StatementChecks.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/LegacyTable.h"
#include "closing/older/ConversionReport.h"
#include "closing/older/OldPrograms.h"
#include "closing/older/OleConversion.h"
#include "closing/older/ReportVersionUpdates.h"
#include "closing/store/BokfData.h"
#include "closing/store/ClosingFields.h"
#include "exchange/maintenance/SingleTreeConversion.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/statements/StatementConversion.h"
#include "report/statements/StatementFile.h"

namespace {

// The numbers below are format versions: the first that holds something, or the last that lacks it.
constexpr int firstWithOwnTemplates = 33;
constexpr int firstWithAccountTable = 75;
constexpr int firstWithTransactionSection = 79;
constexpr int firstWithActionSections = 83;
// Forms a closed range with the next constant: both 26 and 76 count as having accounts after the
// blocks. Versions 26 to 74 fall under this range and under the separate account table as well.
constexpr int firstWithAccountsAfterBlocks = 26;
constexpr int lastWithAccountsAfterBlocks = 76;
constexpr int firstWithCompanySection = 40;
constexpr int firstWithCurrentFieldCodes = 119;
constexpr int firstWithCurrentBaseAccounts = 104;
constexpr int firstWithCurrentTemplates = 148;
// Runs the other way from its neighbours: versions below this one are those that have the OLE
// appendices to convert.
constexpr int firstWithoutOleAppendices = 139;
constexpr int firstWithRuleSetNumbers = 130;
constexpr int firstWithOwnProgramChoice = 102;
constexpr int firstWithEventStamps = 86;
constexpr int firstWithOwnNodeTexts = 91;
constexpr int firstWithIncomeStatementType = 76;
// Names the last version that lacks the texts, so it is compared with <= and 132 itself still gets
// them assigned.
constexpr int lastWithoutEnglishTexts = 132;

constexpr QStringView combinedTemplateFileName = u"TrBmall.bin";

// The base accounts whose field codes changed after the formats that lack firstWithCurrentBaseAccounts.
constexpr int changedBaseAccounts[] = {1688, 1689, 2253, 2514, 2741, 2749, 2943, 2944, 2951, 2959, 7532, 7550, 7570, 7571, 7572};

// Before the company record had a section of its own, three of its fields stood among the settings. Versions 112 and 113 kept the
// board there too, which the company section holds since.
class OlderFieldReader : public FieldReader {
public:
    OlderFieldReader(CPCacheFile& file, Books& books) : FieldReader(file), books(books) {}

    // Reading here moves the position in the file. Each branch must therefore consume exactly what
    // the versions it tests for stored at this point, or the fields read afterwards would be taken
    // from the wrong place.
    void At(OlderPart part) override
    {
        const int version = file.GetFormatVersion();
        if (part == OlderPart::Company && version < firstWithCompanySection) {
            CKHAppData& company = books.company;
            // The folder is where this closing's company lies, which the start data need not know.
            const QString folder = company.DataFolder;
            company.CopyFrom(books.startData);
            company.DataFolder = folder;
            // The three strings are read in the order in which they lie in the file, so these
            // statements cannot be rearranged. They come after CopyFrom, so that the closing's own
            // values replace those of the start data.
            company.KundNr = file.ReadString16();
            company.OrgNr.SetText(file.ReadString16());
            company.FtgNamn = file.ReadString16();
            company.PrintedName = company.FtgNamn.GetText();
        } else if (part == OlderPart::BoardContacts && (version == 112 || version == 113)) {
            // Read only to get past it: the array is a local that is thrown away, but without the
            // read the next field would start inside the board's data.
            CStyrelseKontaktArray dropped;
            dropped.Read(file);
        }
    }

private:
    Books& books;
};

// The accounts on the base accounts that are wanted take those base accounts' field codes anew.
void TakeFieldCodesOfBaseAccounts(CKontoHanterare& accounts, const CKopplingsTabell& chart, const std::function<bool(int)>& wanted)
{
    for (int position = 0; position < accounts.GetCount(); ++position) {
        CKonto& account = *accounts.GetAccount(position);
        // Codes stay as they are when the base account is not wanted or when the chart has no
        // codes for it. Both codes of a pair are replaced together, never one alone.
        const auto take = [&](int baseAccount, int& first, int& second) {
            if (!wanted(baseAccount))
                return;
            if (const std::optional<FieldCodes> codes = chart.GetBaseAccountFieldCodes(baseAccount))
                std::tie(first, second) = std::tuple(codes->first, codes->second);
        };
        // The two base accounts of an account are tested separately. If only 1688 is wanted, an
        // account with BASKONTO 1688 and another number in BASKONTOKR gets new SRU1 and SRU2,
        // while its KREDIT pair is left alone.
        take(account.BASKONTO, account.SRU1, account.SRU2);
        take(account.BASKONTOKR, account.SRU1KREDIT, account.SRU2KREDIT);
    }
}

// A year earlier, or no date when there is none such (29 February).
void SetYearBefore(CDDate& date, const CDDate& later)
{
    // An empty later date gives an empty result, so in a chain of years one gap empties all the
    // years before it. From 2012-02-29 the year before would be 2011-02-29, which SetDate refuses.
    if (!later.HasDate() || !date.SetDate(later.GetYear() - 1, later.GetMonth(), later.GetDay()))
        date.SetEmpty();
}

} // namespace

OlderReader::OlderReader(CBokfData& data, CPCacheFile& file, const ReadDataOptions& options) : ClosingReader(data, file, options) {}

// The order matters. Defaults go in first so that whatever the file holds overwrites them, and the
// derived values come last because they are worked out from the fields just read.
void OlderReader::ReadFields()
{
    SetDefaultsOfMissingFields();
    OlderFieldReader fields(file, data.books);
    ReadFieldsWith(fields);
    DeriveMissingFields();
}

// What a file lacks keeps the value of the reset closing, but for these.
void OlderReader::SetDefaultsOfMissingFields()
{
    ClosingSettings& closing = data.books.closing;
    if (version < 59) {
        closing.separateUnbookedSeries = 1;
        closing.unbookedSeries = QStringLiteral("BE");
        closing.unbookedStartNumber = 1;
    }
    if (version < 115)
        closing.usesEmployees = 0;
    if (version < 5)
        closing.mainAppendicesNumbered = 1;
    // No version is tested from here on: these values are set for every older format, and a field
    // that the file does hold replaces its default during the read that follows.
    closing.roundingRows = {};
    closing.roundingRowsPrev = {};
    closing.amountUnit = AmountUnit::Kr;
    closing.dispositionUnit = AmountUnit::Kr;
    closing.overviewUnit = AmountUnit::Kr;
    closing.overviewPlacement = OverviewPlacement::Standard;
    closing.reportKind = ReportKind::AnnualReport;
    closing.incomeStatementType = IncomeStatementType::ByNature;
    closing.balanceSheetType = BalanceSheetType::Full;
    closing.checkPageSelection = 0;
    closing.digitalClosing = false;
}

// The steps build on each other: the year before the current one is settled first, then the
// earlier years from it, and the end dates are copied only when the period ends are in place.
void OlderReader::DeriveMissingFields()
{
    ClosingSettings& closing = data.books.closing;
    auto& years = closing.years;
    if (version < 7) {
        SetYearBefore(years[1].start, years[0].start);
        SetYearBefore(years[1].periodEnd, years[0].periodEnd);
    }
    if (version < 161) {
        // Goes upwards because each year is derived from the one just filled in. If years[1]
        // starts 2007-01-01, years[2] gets 2006-01-01 and years[3] gets 2005-01-01.
        for (int back = 2; back < int(years.size()); ++back) {
            SetYearBefore(years[back].start, years[back - 1].start);
            SetYearBefore(years[back].periodEnd, years[back - 1].periodEnd);
        }
    }
    // Formats before 20 take the end of the two latest years from the period end. For the two
    // years before them this holds up to version 160, as those years are derived above and have no
    // end of their own.
    if (version < 20) {
        years[0].end.CopyDateValue(years[0].periodEnd);
        years[1].end.CopyDateValue(years[1].periodEnd);
    }
    if (version < 161) {
        years[2].end.CopyDateValue(years[2].periodEnd);
        years[3].end.CopyDateValue(years[3].periodEnd);
    }
    // Puts start and end dates that count as no date into the one empty form, whatever the file
    // held in them. The period ends are not touched here.
    for (FiscalYear& year : years) {
        for (CDDate* date : {&year.start, &year.end}) {
            if (!date->HasDate())
                date->SetEmpty();
        }
    }

    // The cast is there because the stored number is meant, not the current name for it: before
    // version 130 a 1 is taken as K2. Other numbers are left as read.
    if (version < firstWithRuleSetNumbers && int(closing.framework) == 1)
        closing.framework = RuleSet::K2;
    // Before version 35 last year's rounding rows for assets and income statement are simply this
    // year's. Later formats keep what they stored, and only a missing income statement row is
    // filled in from this year.
    if (version < 35) {
        closing.roundingRowsPrev.assets = closing.roundingRows.assets;
        closing.roundingRowsPrev.incomeStatement = closing.roundingRows.incomeStatement;
    } else if (closing.roundingRowsPrev.incomeStatement == RoundingRows::none) {
        closing.roundingRowsPrev.incomeStatement = closing.roundingRows.incomeStatement;
    }
    if (version < 73)
        closing.mappingTableDate.SetToday();
    // Files that lack the choice take 1, or 0 where the Pallas program is installed, which it never is here.
    if (version < firstWithOwnProgramChoice)
        closing.accountingProgram = AccountingProgram::Torvik;
    // The two extra texts serve both locks. If the closing and the annual report are both locked,
    // their stamps get the same pair; a lock that is not set leaves its stamp alone.
    if (version < firstWithEventStamps) {
        EventStamps& stamps = closing.eventStamps;
        if (closing.closingLocked.GetValue() != 0)
            stamps.closingLocked = {closing.extraText1, closing.extraText2};
        if (closing.annualReportLocked.GetValue() != 0)
            stamps.annualReportLocked = {closing.extraText1, closing.extraText2};
    }
    // Passes the value that the field already has, but through the setter, whereas
    // SetDefaultsOfMissingFields wrote the field directly.
    if (version < 164)
        closing.SetDigitalClosing(closing.digitalClosing);
}

// With electronic K2 filing chosen there are three outcomes: versions 107 to 110 are refused with
// a message, versions 92 to 106 go on to the question with electronicFilingBlocks set, and the
// others go on without it. The setting comes from the file, so the fields must have been read
// first.
bool OlderReader::ConfirmConversion()
{
    const ClosingSettings& closing = data.books.closing;
    if (closing.electronicK2Filing && version >= 107 && version <= 110) {
        PMessageBoxWarning(u"Du har valt att lämna in din årsredovisning elektroniskt via e-räkenskap.\n"
                           u"Från och med version 2011.1 stödjer vi endast Bolagsverkets nya inlämningsförfarande via avskriftslösning.\n"
                           u"För att du ska kunna lämna in din årsredovisning via fil som du påbörjat i version 2011.0 måste du "
                           u"avinstallera version 2011.1 och installera den äldre versionen 2011.0 igen.\nVänta med att installera "
                           u"version 2011.1 till årsredovisningen som lämnats in via e-räkenskaper är godkänd hos Bolagsverket.\n\n"
                           u"För mer information läs versionsnyheter som finns under hjälpmenyn i programmet.");
        return false;
    }
    electronicFilingBlocks = closing.electronicK2Filing && version >= 92 && version <= 106;
    const QString dataFile = CStandardGetBin(data.books.closing).GetBinPath(closingDataFileName.toString());
    return ConfirmOldClosingConversion(data, options, version, electronicFilingBlocks, dataFile);
}

void OlderReader::ReadSideFiles()
{
    // The statements of the oldest closings are converted by their accounts, which these kept in a table of their own.
    if (version < firstWithAccountTable)
        data.books.accounts.ReadKontoDbf();
    // From version 33 the base reads the templates. Below that the base is not called, and both
    // statements come from one combined file or from the standard templates.
    if (version >= firstWithOwnTemplates) {
        ClosingReader::ReadSideFiles();
    } else {
        data.statements.dataFormatVersion = version;
        const QString combined = CStandardGetBin(data.books.closing).GetBinPath(combinedTemplateFileName.toString());
        const bool hasOwn = FileExists(combined);
        // At most one of the flags becomes true. With no file both stay false, and the standard
        // templates are loaded without a word in the report. A file that cannot be converted sets
        // templatesReplaced, which later gives the user a line about it.
        templatesConverted = hasOwn && ConvertCombinedTemplate(combined);
        templatesReplaced = hasOwn && !templatesConverted;
        // The file stays where it was, also when it could not be read.
        if (!templatesConverted)
            data.statements.LoadBrRrTemplates(TemplateSource::Standard);
    }
    // Comes last because the statements must be in place, whichever way they were obtained.
    if (version <= lastWithoutEnglishTexts)
        AssignEnglishTexts(data.statements);
}

// Both statements from the one tree of the file. False, with the statements as they were, when it holds no rows to convert.
bool OlderReader::ConvertCombinedTemplate(const QString& path)
{
    Statements& statements = data.statements;
    // The file is read into a tree of its own, so that a failure can return before the closing's
    // statements are changed.
    StatementTree old(statements, StatementKind::BalanceSheet);
    if (!ReadRows(old, path, StatementFileForm::Single, version) ||
        std::ranges::none_of(old.Nodes(), [](const StatementRow& row) { return row.IsHeading(); }))
        return false;
    // The whole tree is first put in the balance sheet and the income statement is emptied; the
    // conversion then works on the two together. Rounding rows and account rows are set up after
    // it, since they must reflect the rows as finally divided.
    statements.balanceSheet.CopyFrom(old);
    statements.incomeStatement.DeleteAll();
    AssignMissingIds(statements.balanceSheet);
    CMallLista work(data);
    ConvertSingleTreeStatements(statements.balanceSheet, statements.incomeStatement, work);
    statements.StoreRoundingRowIds();
    statements.RebuildAccountRows();
    // The work list ends with this method, while the report is written at a later stage, so the
    // messages are kept in a member.
    templateMessages = work.messages;
    return true;
}

// The accounts that the conversion could not place, and what the user should look at in the statements that the closing got.
void OlderReader::ReportConvertedTemplates()
{
    if (templatesReplaced)
        report << QStringLiteral("Vallkorets egen mall för balans- och resultaträkningen (%1) kunde inte läsas och har inte förts "
                                 "över. Standardmallarna används; kontrollera dem under Balans-/Resultaträkningsmall.")
                      .arg(combinedTemplateFileName);
    // Empty when the template was replaced, as messages are stored only after a successful
    // conversion.
    report << templateMessages;
    // Both statements are collected before the search, so that it has the intervals of the two
    // together.
    RowIntervalCollector intervals;
    CollectRowIntervals(intervals, data.statements.balanceSheet);
    CollectRowIntervals(intervals, data.statements.incomeStatement);
    CCheckList overlaps;
    FindIntervalOverlaps(intervals, overlaps, data, noEditedRow);
    AppendFindingsAsText(report, overlaps, false);
    CCheckList missing;
    CheckAccountsMissingFromTemplate(missing, data);
    AppendFindingsAsText(report, missing, true);
}

// The old tables are imported before the base reads its part. The limits differ: version 78 takes
// both vouchers and actions from them, version 80 only the actions.
bool OlderReader::ReadBooks()
{
    Books& books = data.books;
    if (version < firstWithTransactionSection)
        books.transactions.ImportLegacyVoucherFiles();
    if (version < firstWithActionSections) {
        for (ActionList* list :
             std::initializer_list<ActionList*>{&books.appendixActions, &books.generalActions, &books.annualReportActions})
            list->ImportLegacyTable(books.closing);
    }
    return ClosingReader::ReadBooks();
}

// A table cut short holds less than the closing did, and the first save would remove what is left of it.
QStringList OlderReader::FindDamagedSideFiles()
{
    // The version limits here must stay the same as those that decide which tables are imported,
    // or a table could be read without being checked. Version 60 has all five checked, version 80
    // only BILATGE and RRKOMME, and from version 83 the list is empty.
    QStringList tables;
    if (version < firstWithAccountTable)
        tables << QStringLiteral("KONTO");
    if (version < firstWithTransactionSection)
        tables << QStringLiteral("VERIF") << QStringLiteral("VERRAD");
    if (version < firstWithActionSections)
        tables << QStringLiteral("BILATGE") << QStringLiteral("RRKOMME");
    return ClosingReader::FindDamagedSideFiles() << FindDamagedLegacyTables(data.books.closing, tables);
}

bool OlderReader::ReadAppendices()
{
    if (!ClosingReader::ReadAppendices())
        return false;
    // The accounts are read from the same file directly after the appendices, so this must follow
    // the base call. Outside versions 26 to 76 nothing is read here, and a failed read stops
    // before the tree is refreshed.
    if (version >= firstWithAccountsAfterBlocks && version <= lastWithAccountsAfterBlocks && !data.books.accounts.Read(file))
        return false;
    data.appendixTree.RefreshAllAppendices();
    return true;
}

bool OlderReader::OpenAnnualReport()
{
    CReportCtrl& report = data.GetReport();
    // The oldest closings tell the form of their income statement only by the report's name for it.
    const bool opened = report.Open(version < firstWithIncomeStatementType ? CReportCtrl::IncomeStatementForm::Pending
                                                                           : CReportCtrl::IncomeStatementForm::Stored);
    // Called whatever Open returned, while the conversion below it runs only for a report that did
    // open. That is why the result is kept in a variable and not tested at once.
    UpdateReportFromVersion(report, data.statements, version);
    return opened && ConvertReportFromVersion(report, version);
}

// The order of the calls is also the order of the lines in the report: templates first, then
// appendices with a new layout, then those with minor changes.
void OlderReader::ConvertOpenClosing()
{
    ClosingSettings& closing = data.books.closing;
    if (version < firstWithOwnNodeTexts)
        TakeNodeTextsFromBlocks();
    if (templatesReplaced || templatesConverted)
        ReportConvertedTemplates();
    ListAppendicesWithNewLayout(report, data, version);
    ListAppendicesWithMinorChanges(report, data, version);
    if (version < firstWithCurrentTemplates && (closing.framework == RuleSet::K2 || closing.framework == RuleSet::K3))
        InfoBox(u"Standardmallarna för balans- och resultaträkningen har uppdaterats enligt K2 och K3.\r\nFör att läsa in de nya mallarna "
                u"välj Arkiv - Import - Balans-/Resultaträkningsmall från fil - Import av standardmall.");
    if (version < firstWithoutOleAppendices)
        ConvertOleBilagor(data);
    // A version below 104 passes both this test and the next. For version 100, a partnership that
    // answers no here still gets new codes for the accounts on the changed base accounts, unless
    // its chart is Bas95.
    if (version < firstWithCurrentFieldCodes)
        UpdateFieldCodesIfAsked();
    if (version < firstWithCurrentBaseAccounts && closing.chartVersion != ChartType::Bas95)
        RefreshBaseAccounts();
}

// The tree showed the titles of the blocks, which it now keeps itself.
void OlderReader::TakeNodeTextsFromBlocks()
{
    // A node without a block, or whose block has an empty title, keeps the text it has.
    for (CBilageNodeInfo& node : data.appendixTree.Nodes()) {
        if (const CBlkData2* block = node.GetBlock(); block && !block->Text(HeaderCell::Title).GetText().isEmpty())
            node.text = block->Text(HeaderCell::Title).GetText();
    }
}

// Each account takes the field codes of its base accounts anew.
void OlderReader::UpdateFieldCodesIfAsked()
{
    const CompanyType type = data.books.company.KundTyp;
    // Serves both as the words put into the question and as the filter: other company types give
    // an empty string and are never asked.
    const QStringView kind = type == CompanyType::Partnership ? u"handelsbolaget"
                             : type == CompanyType::NonProfit ? u"ideell förening/stiftelse"
                                                              : QStringView();
    if (kind.isEmpty())
        return;
    const QString question = QStringLiteral("Fältkoderna (srukoder) för %1 behöver uppdateras för tax 2012. Vi rekommenderar att du gör "
                                            "detta nu. Du kan även göra det senare i Kopplingstabellen genom att klicka på knappen "
                                            "Fältkoder.\n\nVill du uppdatera nu?")
                                 .arg(kind);
    // Only the first button, Ja, goes on; any other answer leaves the accounts unchanged.
    if (PMessageBoxQuestion(question, u"Ja;Nej", 1, 2) != 1)
        return;
    // The condition accepts every base account, unlike in RefreshBaseAccounts, so hand-made
    // changes to the codes are also overwritten where the chart has codes.
    TakeFieldCodesOfBaseAccounts(data.books.accounts, data.GetMappingTable(), [](int) { return true; });
    data.books.closing.SetModified();
}

// The accounts on base accounts whose field codes have changed since take the new ones.
void OlderReader::RefreshBaseAccounts()
{
    // Done without asking the user. A base account outside the list makes find return the end, and
    // the codes that belong to it stay as they were.
    TakeFieldCodesOfBaseAccounts(data.books.accounts, data.GetMappingTable(), [](int baseAccount) {
        return std::ranges::find(changedBaseAccounts, baseAccount) != std::end(changedBaseAccounts);
    });
}
