#pragma once

// One import of accounts, balances and vouchers. Reading fills this object alone; only the operations that apply it change the closing.
// Use a fresh object for each file.

#include "Util/PUtil/values/POrgNo.h"
#include "closing/model/TransHanterare.h"
#include "exchange/sie/ImpKonto.h"
#include "exchange/sie/ImportProblems.h"
#include "exchange/sie/VoucherReader.h"

class CImportSIEKonto;

enum class PreviousYearValues { Leave, Import };
// Where a chart copied from another closing takes last year's balances: from that closing, or from the file, where the closing
// copied covers another period than this one's last year.
enum class CopiedLastYear { FromClosing, FromFile };

// Date texts, of which year and month count. An empty one stands for the closing's own date.
struct ImportPeriods {
    QString start{};
    QString end{};
    QString previousStart{};
    QString previousEnd{};
};

enum class ProposeFor { Unmapped, All };

enum class AccountDifference { New = 1, Name = 2, Balance = 4, PreviousBalance = 8, Budget = 16 };
using AccountDifferences = QFlags<AccountDifference>;

struct ChangedAccount {
    int number = 0;
    AccountDifferences differences{};

    bool operator==(const ChangedAccount&) const = default;
};

// Shows what an update of the balances would change, and writes what the user accepts into the closing.
class IChangedAccountsDialog {
public:
    virtual ~IChangedAccountsDialog() = default;
    // False when the user cancelled, or gave up and the chart was put back.
    virtual bool Run(CImportSIEKonto& source, const QList<ChangedAccount>& changes, PreviousYearValues previousYear) = 0;
};

struct AccountLinesRead {
    int count = 0;
    bool hasUnknownBaseAccount = false;
    ImportProblems problems{};
};

// A large file's vouchers are read in parts on several processors, each part from a voucher's start: the least bytes of a part, as a
// thread of its own costs more than fewer bytes spare it; the bytes handed over at a time for each processor, while the parts of the
// bytes before them are read; and the processors, 0 for those that the program may use. Tests make them small.
struct SieVoucherParts {
    qsizetype smallest = 256 << 10;
    qsizetype handedOver = 4 << 20;
    int threads = 0;
};

class CImportSIEKonto {
public:
    static constexpr int unknownSieType = -1;

    static inline SieVoucherParts voucherParts;

    // The mapping must be loaded for the closing's company and chart type by the time it is asked for proposals.
    CImportSIEKonto(Books& books, CKopplingsTabell& mapping);

    // False, after a message, when the file cannot be read or is refused. The chart type may be null; it gets that of the file, and
    // when neither it nor the file names one, the user is asked.
    bool ReadSieFile(const QString& path, ChartType* chartType, PreviousYearValues previousYear, const ImportPeriods& periods = {});
    // The file is read for its vouchers beside a file of balances, whose balances the closing takes: what its own balances cannot give
    // is not told.
    void ReadForVouchersOnly() { forVouchersOnly = true; }
    // Last year's figures come from the closing carried over, not from the file: what the file lacks for last year is not told.
    void TakeLastYearFromClosing() { lastYearFromClosing = true; }
    // Whether the last read stopped because the user declined the file's fiscal year, its encoding or its remarks: a choice, not a
    // failure.
    bool WasDeclined() const { return declined; }
    bool ReadStandardChart();
    // The tab-separated answers of the data component. Account lines replace the list.
    AccountLinesRead ReadAccountLines(const QString& lines);
    void ReadBalanceLines(const QString& lines, Year year);

    // Before balances are taken over: asks whether to go on when the opening balances (with last year's values), or the closing
    // balances with the year's result, do not sum to 0. False when the user stops.
    bool ConfirmUnbalanced(PreviousYearValues previousYear) const;

    int GetSieType() const { return sieType; }
    // The file names its own year and nothing earlier: no year before it, no balance of one, and no opening balance but 0, as the
    // books of a company in its first year are. A file for import into books (".si") holds no balances, and tells nothing of it.
    bool BeginsTheBooks() const;
    // "20250101-20251231", as the file wrote the dates.
    const QString& GetFiscalYearText() const { return fiscalYearText; }
    const CPOrgNo& GetOrgNumber() const { return orgNumber; }
    // The #ORGNR field as the file wrote it, also where it fails the checks and the number above is none.
    const QString& GetOrgNumberText() const { return orgNumberText; }
    // The company form that the file's #FTYP names (CompanyFormOfSieType), or empty.
    const QString& GetCompanyForm() const { return companyForm; }
    const CTransHanterare& GetVouchers() const { return vouchers; }
    // Of every voucher of the file, those outside the closing's months too; without a date when it has none.
    const std::pair<CPDate, CPDate>& GetVoucherDates() const { return voucherDates; }
    int GetVouchersOutsidePeriods() const { return vouchersOutsidePeriods; }
    // The first of them, as the note of the import names it; empty where none was.
    const QString& GetFirstVoucherOutsidePeriods() const { return firstVoucherOutsidePeriods; }

    // In order of number.
    auto Accounts() const { return std::views::values(accounts); }
    CImpKonto* FindImportedAccount(int number);
    bool HasLongAccountNumbers() const;
    // False when the number is too long or taken.
    bool AddAccount(const CImpKonto& account, NumberList& notImportable);
    // What the closing is to get, by the type of the file.
    CNum2 GetBalance(const CImpKonto& account) const;
    CNum2 GetPreviousBalance(const CImpKonto& account) const;
    // Empty when the file gives no opening balance of last year: an account that it leaves out then had none.
    CNum2 GetPreviousOpeningBalance(const CImpKonto& account) const;

    // The base chart's accounts and field codes. Purchases of goods whose field code the file leaves out take the code of goods for
    // resale where the file keeps a stock of those goods alone.
    void ProposeBaseAccounts(ProposeFor which);
    // Makes the list the chart of a new closing. When its accounts were copied from another closing, give that one's chart type: they
    // then keep all but their balances, and the user may check the new ones. False when nothing was changed after all.
    bool ApplyToChart(std::optional<ChartType> copiedFrom = {}, CopiedLastYear lastYear = CopiedLastYear::FromClosing);
    AccountDifferences CompareWithClosing(const CImpKonto& account, PreviousYearValues previousYear) const;
    // False when there are differences and the dialog is absent or cancelled.
    bool UpdateBalances(PreviousYearValues previousYear, IChangedAccountsDialog* dialog);
    // Both replace the closing's imported vouchers. The first also renumbers the closing transactions and tells the user, also of the
    // vouchers of the file that lay outside the closing's months.
    bool TakeOverVouchers();
    bool CopyVouchersToClosing();

private:
    bool KeepsGoodsForResaleAlone() const;
    class FileReader;
    class ChartWriter;

    bool UsesPeriodBalances() const;
    bool InsertSorted(const CImpKonto& account);
    void NameAccount(int number, const QString& name, ImportProblems& problems);
    void ListNameless(NumberList& nameless) const;
    void NameOpeningsLeftOut(NumberList& differing) const;
    void AddAccountsOfClosing(PreviousYearValues previousYear);

    Books& books;
    CKopplingsTabell& mapping;
    int sieType = unknownSieType;
    std::map<int, CImpKonto> accounts;
    // Whether the file gives this year's period balances at all: a period file without them is read by its closing balances.
    bool hasPeriods = false;
    // Last year's periods (#PSALDO -1), beside last year's opening balances (#IB -1), which alone are no closing balance of last year.
    bool hasPreviousPeriods = false;
    // Last year's periods end before last year does, as an interim report's do: last year's own closing records are then those of the
    // whole year, and its column is its periods'.
    bool previousPeriodsEndBeforeYear = false;
    // The same of this year's periods: the balances are then those at the periods' end, whatever the file's type.
    bool periodsEndBeforeYear = false;
    bool forVouchersOnly = false;
    bool lastYearFromClosing = false;
    // The file gave no closing balances, and they were taken from the vouchers and the opening balances, if it gave any.
    enum class BalancesFromVouchers { No, WithOpening, WithoutOpening };
    BalancesFromVouchers balancesFromVouchers = BalancesFromVouchers::No;
    bool hasPreviousOpening = false;
    // Passed over, and named when the vouchers are taken over.
    int vouchersOutsidePeriods = 0;
    QString firstVoucherOutsidePeriods; // VoucherReader::GetFirstPassedOver
    // Left out for what they lacked or were, and named at reading already.
    int vouchersLeftOut = 0;
    VouchersNumbered vouchersNumbered;
    // The earliest and the latest date of the file's vouchers, those outside the periods too.
    std::pair<CPDate, CPDate> voucherDates{CPDate::Unset(), CPDate::Unset()};
    QString fiscalYearText;
    // The file named a year before its own (#RAR -1) or gave a balance of one.
    bool earlierYearGiven = false;
    bool importFile = false;
    bool declined = false;
    CPOrgNo orgNumber;
    QString orgNumberText;
    QString companyForm;
    CTransHanterare vouchers;
};
