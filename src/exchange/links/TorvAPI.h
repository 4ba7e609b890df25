#pragma once

// The wrapper of Kelvo Torvik's development kit (TdkLibrary.h): it finds and binds the kit, opens a company's data, selects one of the
// kit's tables, moves through its records, reads and writes fields by the wrapper's own numbers, and turns the kit's result codes into
// messages and CTorvAPIConnectionException. A caller makes one object for one operation.

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"
#include "exchange/links/LedgerInvoices.h"
#include "exchange/links/TdkLibrary.h"

#include <QHash>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

class CDOrgNo;
class CDString;
class CPOrgNoEx;

// A text read from or written to a record, and whether it was.
struct OptionalText {
    QString text;
    bool set = false;
};

struct CTorvError {
    QString text;
    int code = 0;
};

// Raised by Open. An empty text shows nothing.
class CTorvAPIConnectionException : public std::exception {
public:
    explicit CTorvAPIConnectionException(CTorvError error = {}) : error(std::move(error)) {}
    const char* what() const noexcept override { return "Kelvo Torvik"; }
    CTorvError error;
};

// What the caller does with a record that the kit refused to store; the codes are those of Save.
class ITorvSaveRefusal {
public:
    virtual ~ITorvSaveRefusal() = default;
    virtual void ReportRefusal(int code) = 0;
};

// The wrapper's table numbers of the tables that the program's own reads use.
namespace TorvTable {
enum : int { SupplierInvoices = 9, CustomerInvoices = 12, FiscalYears = 13, SupplierPayments = 14, CustomerPayments = 15 };
}

class CTorvAPI {
public:
    static constexpr int endOfTable = 79, notFound = 115, wrongPath = 116, acceptedWithText = 379, exclusiveLock = 486;

    CTorvAPI(const QString& programName, const QString& systemFolder, const QString& companyPath, bool keepOpen);
    virtual ~CTorvAPI();
    Q_DISABLE_COPY_MOVE(CTorvAPI)

    virtual bool UseExtendedOpen() const = 0;
    virtual bool LoadTdk();
    virtual int GetFirstListId(int index) const;
    virtual int GetSecondListId(int index) const;

    QString FindTdkFolder(const QString& fallback) const;
    bool IsTdkAvailable() const;
    void SetSystemFolder(const QString& folder) { systemFolder = folder; }
    void SetCompanyPath(const QString& path) { companyPath = path; }
    int GetTdkVariant();
    bool IsVariant5() { return GetTdkVariant() == 5; }
    bool IsVariant3() { return GetTdkVariant() == 3; }
    bool IsVariant2() { return GetTdkVariant() == 2; }
    bool IsVariant1() { return GetTdkVariant() == 1; }
    bool IsVariant4() { return GetTdkVariant() == 4; }

    // Opens the company data unless it is open, and selects the table. Throws CTorvAPIConnectionException.
    void Open(int table, bool wrongPathMessage);
    void SelectTable(int table);
    void Close();
    bool First();
    bool Next();

    bool GetString(int field, QString& text);
    // Typed reads: the text marked as read even where the read fails; a data-bound text, which redisplays; an organisation
    // number, emptied first and set only from a text; a boolean that is there only where it was read.
    bool GetString(int field, OptionalText& text);
    bool GetString(int field, CDString& text);
    bool GetOrgNo(int field, CPOrgNoEx& number);
    bool GetBool(int field, std::optional<bool>& value);
    bool GetFlagChar(int field, QChar& flag);
    bool GetBool(int field, bool& value);
    bool GetDate(int field, CPDate& date);
    bool GetDateEx(int field, CPDateEx& date);
    bool GetDouble(int field, double& value);
    bool GetNum(int field, CNum& number);
    bool GetNum2(int field, CNum2& number);
    bool GetNumExact(int field, CNum& number);
    bool FindNumber(double number);
    bool SetSortOrder(int order);
    bool CheckResult();
    CTorvError GetLastError() const;
    void ReportErrors(bool on) { reportErrors = on; }
    bool IsReportingErrors() const { return reportErrors; }
    bool IsReportingConnectionErrors() const { return reportConnectionErrors; }

    // Record writes and searches.
    void SetAddMode() { saveMode = 0; }
    void SetUpdateMode() { saveMode = 1; }
    bool SetString(int field, const QString& text);
    // Formatted where the number is valid or empty, else as it was typed.
    bool SetString(int field, const CDOrgNo& number);
    bool SetDate(int field, const CPDateEx& date);
    bool SetDouble(int field, double value);
    bool SetBool(int field, bool value);
    bool GetFieldLength(int field, int& length);
    int GetFieldLength(int field);
    bool FindString(int field, const QString& key);
    bool FindAmount(int field, const CNum& amount);
    bool FindStringPair(int firstField, const QString& firstKey, int secondField, const QString& secondKey);
    bool FindStringAndBool(int firstField, const QString& firstKey, int boolField, bool value);
    bool FieldEquals(int kitField, const QString& key);
    bool DoubleEquals(int field, double value);
    bool BoolEquals(int field, bool value);
    bool Save(ITorvSaveRefusal& refusal);
    bool DeleteByString(int field, const QString& key);
    bool DeleteByString(const QString& key) { return DeleteByString(0, key); }
    bool FreeRecord();
    void ClearResult() { result = {}; }
    // Closes also while the data is kept open, and keeps it open from then on.
    void ForceClose();
    int GetNestedItem(int index);

    // The rate of an invoice in a currency: currency amount over home amount. A kit that lacks the fields is noted, and its rates are 1.
    double ReadCurrencyRate(int currencyField, int homeField, bool& noCurrencyFields);

    // Company data and SIE files.
    bool GetCompanyNameEx(const QString& companyFolder, char flag, QString& name, int& first, int& second);
    bool GetCompanyInfo(const QString& companyFolder, QString& name, QString& orgNumber, bool kitFirst);
    bool FetchSieForDate(int sieType, const CPDate& date, const QString& folder, const QString& fileName);
    bool FetchSieForPeriod(int sieType, const CPDate& first, const CPDate& last, const QString& folder, const QString& fileName);

    // The supplier ledger between two invoice numbers, with its rows and payments.
    bool GetSupplierInvoices(const CNum0& lower, const CNum0& upper, QList<CSupplierInvoice>& invoices);
    void ReadSupplierPayments(QList<CSupplierInvoice>& invoices, const QHash<QString, int>& indexes);

    // Versions of the kit with the extended open read bookkeeping orders only from the program's own import.
    bool HasExtendedOpen() const { return entries.TdkOpenEx2 != nullptr; }

protected:
    const TdkEntryPoints& Kit() const { return entries; }
    int Record() const { return record; }
    // Reads of a nested item use it in place of the table's record.
    void UseRecord(int handle) { record = handle; }
    static void SetProgramName(const QString& name);
    static QString ProgramName();

private:
    template <class Fetch>
    bool ReadField(int field, Fetch fetch);
    void BindEntries();
    bool FindCurrent(int kitField, const QString& key);
    bool ReadJulianDay(int field, int& julian);
    // Finds the first key, then walks on while it holds, until the second condition does.
    bool FindFirstKeyWith(int firstField, const QString& firstKey, const std::function<bool()>& setSecond,
                          const std::function<bool()>& secondMatches);

    bool reportErrors = false;
    int record = 0;
    int secondRecord = 0;
    TdkResult result{};
    std::vector<int> fieldIds;
    std::vector<int> tableIds;
    QString systemFolder;
    QString companyPath;
    int tableId = -1;
    int saveMode = -1;
    std::unique_ptr<TdkLibrary> library;
    TdkEntryPoints entries;
    bool reportConnectionErrors = true;
    bool keepOpen = false;
    bool open = false;
    int variant = -1;
};

void ShowTorvError(const CTorvError& error);

// The amount with its sign turned; the most negative count has no opposite and becomes invalid.
void NegateAmount(CNum2& amount);

// The access value that the kit expects at opening, from the day's Julian number and the key in the setting "TdkAccessKey".
int GetTdkAccessValue(const CPDate& today);

// From the accounting program's registry entry; empty when the value or its folder is missing.
QString GetTorvCommonFilesFolder();
QString GetTorvDefaultCompanyPath();
bool IsTorvDataFolder(const QString& folder);
// The name and organisation number from the company's "prm.dbf".
bool ReadPrmDbfCompany(const QString& companyFolder, QString& name, QString& orgNumber);
