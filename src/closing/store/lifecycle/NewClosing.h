#pragma once

// One run of creating a closing. It is built in a temporary folder, which Finish names and Abandon removes:
//
//     NewClosing run(data, company);
//     run.Begin();                  // then, optionally, CarryOver
//     run.StoreBasicDataPeriods(basics);
//     run.ImportChart(files, SieOrigin::ChosenFile); // or accounts entered by hand; then the mapping
//     run.Finish(basics);
//
// Whatever fails has been explained to the user.

#include "Util/PUtil/values/PDate.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "closing/mapping/MappingTable.h"
#include "closing/model/ClosingKinds.h"
#include "closing/model/CompanyFile.h"
#include "closing/store/lifecycle/BalanceImport.h"

#include <array>
#include <map>
#include <optional>

class CBokfData;
class CImportSIEKonto;

// Under the bureau product only the folder and the type count.
struct NewClosingCompany {
    QString folder{};
    QString orgNumber{};
    CompanyType type = CompanyType::None;
    bool createdInThisRun = false;
    bool typeChosenInThisRun = false;
};

struct YearDates {
    CPDate start = CPDate::Unset();
    CPDate periodEnd = CPDate::Unset(); // read for an interim report only
    CPDate end = CPDate::Unset();
};

// The guide's first step. The rule set, the submission and the appendix options go straight into the closing.
struct BasicData {
    QString name{};
    ClosingKind kind = ClosingKind::Annual;
    std::array<YearDates, 4> years{}; // the closing's own, then one, two and three years back
    // For a closing that is carried over.
    bool recreateAnnualReport = false;
    bool applyPreviousSettings = false;
    bool recreateStatements = false;
};

class CKHAppData;

// What the first step proposes from the start data's fiscal year ("0501-0430", and perhaps its exact dates) and today: this or last
// year's closing, named by its year and end, such as "2020-04-30". Each earlier year ends on the day before the next one starts.
BasicData DefaultBasicData(const CKHAppData& start);

// What the closing that was carried over was like. Its years are still in the open closing's settings.
struct PreviousClosing {
    QString folder{};
    QString name{};
    ClosingKind kind = ClosingKind::Annual;
    int months = 0;                     // 1 to 18, or 0
    QString periodStart{}, periodEnd{}; // what its figures covered, as YYYY-MM-DD
    RuleSet rules = RuleSet::K2;
    LegalBasis legalBasis = LegalBasis::AnnualReportAct;
    ChartType chartType = ChartType::None;
    bool digitalSubmission = false;
};

// Whether a new company's folder may be named so: not empty, no path separator, not "." or "..". Warns otherwise.
bool CheckCompanyFolderName(const QString& orgNumber);
// The company's folder, named by its number, with its company file. Warns and leaves nothing on failure.
std::optional<NewClosingCompany> CreateCompany(const QString& dataFolder, const QString& orgNumber, const CompanyFile& company);

class NewClosing {
public:
    NewClosing(CBokfData& data, NewClosingCompany company);
    // Abandons a run that was begun and not finished.
    ~NewClosing();
    Q_DISABLE_COPY_MOVE(NewClosing)

    // A mapping-table file that the run wrote and that was not there before.
    QString createdMappingFile;

    // Drops the open closing unsaved, and opens an empty one in the temporary folder.
    bool Begin();
    const QString& GetTemporaryFolder() const { return temporaryFolder; }

    // Replaces the new closing by a copy of that closing of the company, rolled over to the next year. After a failure it is empty again.
    bool CarryOver(const QString& previousName);
    const std::optional<PreviousClosing>& GetPrevious() const { return previous; }

    // False for a name that cannot be a folder's, or is taken.
    bool CheckName(const QString& name) const;
    void StoreBasicDataPeriods(const BasicData& basics);

    // The chart and balances of the files, for the fiscal year of the stored periods, with their vouchers, mapped by the saved mapping
    // table and by proposals. False, after a message, when the guide is to go back to the choice of source.
    bool ImportChart(const SieFiles& files, SieOrigin origin);
    // The whole years by which the last ImportChart moved the closing's fiscal years (and the years before it), to the year that holds
    // the vouchers of a file that names none, as the user chose. The guide's first step follows.
    int GetYearsMovedByImport() const { return yearsMovedByImport; }
    // How many imports of this run emptied the years before the closing's, as their files showed books that begin with the year. The
    // guide's first step follows each.
    int GetEarlierYearsLeftOut() const { return earlierYearsLeftOut; }
    // The SIE file and the mapping table that the bureau product stored for the fiscal year; the user picks among several files.
    bool ImportBureauFiles();
    // A chart entered by hand, in the chart type of the closing: the accounts of the base chart when they are to be suggested, mapped as
    // the saved mapping table says; otherwise none. False, after a message, when the base chart cannot be read.
    bool StartManualChart(bool suggestAccounts);
    // The company's mapping-table file of the year, unless the mapping page has written it in this run. A new file is remembered in
    // createdMappingFile. The file as it was before the run, which the mapping page may write next, is kept for Abandon.
    bool SaveMappingTableFile();
    // Whether the last step must ask before the guide is finished.
    bool HasUnmappedAccounts() const;

    // False when the folder could not get the name: the closing stays in the run's folder, and the user may give another.
    // Otherwise the closing is open, and complete; the caller refreshes the window.
    bool Finish(const BasicData& basics);
    // Whether Finish could also save it.
    bool IsSaved() const { return saved; }

    // Leaves no closing open, and nothing of the run on disk: a shared mapping-table file that the run wrote has its bytes of before
    // again, or is gone when it was not there. A finished run stays as it is.
    void Abandon();

private:
    enum class YearCheck { Ask, Skip };
    bool Import(const SieFiles& files, SieOrigin origin, YearCheck yearCheck);
    struct YearOfVouchers {
        bool asked = false;
        bool cancelled = false;
        int yearsToMove = 0;
    };
    // Asked of a file without a fiscal year whose vouchers lie in another year than the closing's; the default takes their year.
    YearOfVouchers AskForYearOfVouchers(const CImportSIEKonto& import) const;
    void MoveFiscalYears(int years);
    // A file whose opening balances are not last year's closing balances is imported only when the user goes on.
    bool ConfirmOpeningBalances(const CImportSIEKonto& import) const;
    void LeaveOutYearsBeforeTheBooks(const CImportSIEKonto& import);
    bool StartEmpty();
    void StartAgainEmpty();
    MappingOwner Owner() const;
    void UseCompany();
    bool MoveIntoFolder(const QString& name);
    void StoreCompany();
    // Tells whether the statements' account rows were built anew from the chart, which the appendices then bind to as they are.
    CBilageTreeNodePtrList::StatementRows StoreSettings(const BasicData& basics);
    void CarryOverStatements(const BasicData& basics);
    void CompleteAppendices(CBilageTreeNodePtrList::StatementRows statementRows);
    void KeepMappingFileAsFound(const QString& path);
    void PutBackMappingFiles();

    CBokfData& data;
    const NewClosingCompany company;
    QString temporaryFolder; // empty unless the run is under way
    std::optional<PreviousClosing> previous;
    bool saved = false;
    int yearsMovedByImport = 0;
    int earlierYearsLeftOut = 0;
    // The fiscal year whose years before were last left out.
    std::optional<std::pair<CPDate, CPDate>> yearLeftOutBefore;
    bool finished = false;
    // Each shared mapping-table file that the run may have written, as the run found it: its bytes, or none when it was not there.
    std::map<QString, std::optional<QByteArray>> mappingFilesAsFound;
};
