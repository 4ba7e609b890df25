/*
 * Talks to Kelvo Pallas through function pointers from its library: it reads the ledgers and the
 * client list, hands over closing transactions and fetches SIE files. The constructor loads the
 * library from the folder given in the registry, and without it Entries answers with an empty
 * table, which is why the entry points are tested before use. SelectCompany puts the company code
 * in database, OpenDatabase opens that company, and the work on it is done before CloseDatabase.
 * OpenDatabase shows its own message when the library refuses to open, so callers just return
 * false.
 */
#include "exchange/links/PallasAPI.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Registry.h"
#include "closing/model/Books.h"
#include "closing/store/lifecycle/BalanceImport.h"

#include <cmath>

namespace {

constexpr QStringView appPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pallas.exe";
// Handed unchanged to DueLedgerInit, so the numbers belong to the library's interface.
enum LedgerKind { CustomerLedger = 1, SupplierLedger = 2 };
constexpr int orgNumberBufferSize = 64;

// Has static lifetime because Entries returns a reference to it.
const PallasEntryPoints noEntries;

CNum2 Amount(double value)
{
    CNum2 amount;
    amount.AssignDouble(value);
    return amount;
}

// Without a currency text the rate is 1, whatever the record's rate field holds. Otherwise it is
// rounded to six decimals, so 11.2345678 becomes 11.234568.
CNum6 Rate(const DueLedgerRecord& record)
{
    CNum6 rate = 1;
    if (!record.currency.isEmpty())
        rate.AssignDoubleRounded(Rounding::HalfAwayFromZero, 6, record.rate);
    return rate;
}

QString OrgNumberText(const Books& books, OrgNoStyle style)
{
    return CPOrgNo(books.closing.GetOrgNumber()).ToText(style);
}

void Log(QStringView text)
{
    WriteDiagnosticLog(text);
}

// An empty path means that no file name had been made yet.
void DeleteFetchedFile(const QString& path)
{
    if (!path.isEmpty())
        DeleteFileChecked(path);
}

} // namespace

QString GetPallasProgramPath()
{
    return ReadRegistryString(RegistryRoot::LocalMachine, appPathsKey, u"Path").left(260);
}

// Tells only that the registry gives a path; loading the library from there can still fail.
bool IsPallasInstalled()
{
    return !GetPallasProgramPath().isEmpty();
}

CPallasAPI::CPallasAPI(const Books& closingBooks) : books(closingBooks)
{
    const QString folder = GetPallasProgramPath();
    // No registered folder means that Pallas is not installed, which passes without a message.
    // Only a library that is expected but fails to load gives a warning.
    if (folder.isEmpty())
        return;
    library = LoadPallasLibrary(folder);
    if (!library) {
        WarningBox(Format(u"Kan inte integrera med Kelvo Pallas. Misslyckades med att ladda Trindal5.dll. Kontrollera att filerna "
                          u"Trindal5.dll, Trindlex.dll och c4dll.dll inte finns på något annat ställe på din dator än i %s.",
                          folder));
        Log(Format(u"Error loading Trindal5.dll from %s. Can't use Pallas API.", folder));
        return;
    }
    SetBureauDataPath();
}

CPallasAPI::~CPallasAPI() = default;

const PallasEntryPoints& CPallasAPI::Entries() const
{
    return library ? library->entries : noEntries;
}

bool CPallasAPI::IsBureauMode() const
{
    return !books.startData.IsStandalone();
}

// Repeated before openings and client listings, so that the library works in the folder that
// startData names at that moment. In standalone mode the library's own path is left alone.
void CPallasAPI::SetBureauDataPath()
{
    // The encoded text is a temporary that lives until the call returns, so its pointer must not
    // be stored for later use.
    if (Entries().DatabaseSetPath && IsBureauMode())
        Entries().DatabaseSetPath(ToPallasText(books.startData.BokforingDir.GetText()).constData());
}

bool CPallasAPI::OpenDatabase()
{
    Log(u"Öppna DB Kelvo Pallas");
    const PallasEntryPoints& entries = Entries();
    // These refusals show no message, unlike the error codes below. ExportSieFile is required even
    // when only a ledger is to be read.
    if (database.isEmpty() || !entries.ExportSieFile || !entries.DatabaseOpen)
        return false;
    SetBureauDataPath();
    const int result = entries.DatabaseOpen(ToPallasText(database).constData());
    switch (result) {
    case 0: return true;
    case -5: PMessageBoxWarning(u"Databasen i Kelvo Pallas är redan öppen\r\n\r\nImporten från Kelvo Pallas misslyckades"); break;
    case -3:
        PMessageBoxWarning(Format(u"Kunde inte öppna databasen '%s' i Kelvo Pallas.\r\nFöretagets databas är inte uppdaterad. Öppna "
                                  u"databasen i Kelvo Pallas och välj konvertering och försök sen igen.\r\n\r\nImporten från Kelvo "
                                  u"Pallas misslyckades",
                                  database));
        break;
    case -2:
        PMessageBoxWarning(Format(u"Kunde inte öppna databasen '%s' i Kelvo Pallas.\r\nÖppna Kelvo Pallas och välj alternativet "
                                  u"frisläpp databas\r\n\r\nImporten från Kelvo Pallas misslyckades",
                                  database));
        break;
    default: PMessageBoxWarning(Format(u"Importen från Kelvo Pallas misslyckades.\r\n\r\nFelkod: %d", result)); break;
    }
    return false;
}

void CPallasAPI::CloseDatabase()
{
    Log(u"Stäng DB Kelvo Pallas");
    if (Entries().DatabaseClose)
        Entries().DatabaseClose();
}

bool CPallasAPI::SelectCompany()
{
    // Without the library there is no company to choose; its load has been reported.
    if (!library)
        return false;
    const WaitCursor waitCursor;
    Log(u"Välj företag Kelvo Pallas");
    if (IsBureauMode()) {
        CompanyList clients;
        GetClientList(clients);
        // A single client is taken without asking. With none or several, the user gets the same
        // choice as in standalone mode.
        if (clients.size() == 1) {
            database = clients.front().code;
            return !database.isEmpty();
        }
    }
    // Cleared before the question, so that a cancelled choice does not leave the previous company
    // selected. GetCustomerInvoices and GetSupplierInvoices ask again when the code is empty.
    database.clear();
    const std::optional<QString> chosen =
        ChooseAccountingCompany({.source = CompanyListSource::Pallas, .orgNumber = books.closing.GetOrgNumber()});
    if (!chosen)
        return false;
    database = *chosen;
    Log(Format(u"Företag '%s' valdes i SelectCompany", database));
    return !database.isEmpty();
}

void CPallasAPI::GetClientList(CompanyList& clients)
{
    const PallasEntryPoints& entries = Entries();
    if (!entries.ClientListInit || !entries.ClientListNext)
        return;
    SetBureauDataPath();
    QByteArray record(clientRecordSize, '\0');
    // Both calls fill the same buffer, so each client must be decoded before the next call. A
    // result of zero or below ends the list.
    for (int more = entries.ClientListInit(record.data()); more > 0; more = entries.ClientListNext(record.data())) {
        const ClientRecord client = ReadClientRecord(record);
        // GetOrgNr opens and closes the client's database, so listing twenty clients means twenty
        // openings.
        clients.append({.kind = 2, .code = client.code, .orgNumber = GetOrgNr(client.code), .name = client.name, .folder = client.code});
    }
}

// Opens and closes the named company by itself, so call it before OpenDatabase and not while a
// company is open. An empty answer may mean missing entry points, a failed opening or a company
// record that was not found; the last two are logged.
QString CPallasAPI::GetOrgNr(const QString& name)
{
    SetBureauDataPath();
    const PallasEntryPoints& e = Entries();
    if (!e.DatabaseOpen || !e.RecordKey || !e.KeyField || !e.RecordField || !e.FieldAssignString || !e.RecordFind || !e.FieldValueString ||
        !e.DatabaseClose)
        return {};
    const QByteArray encoded = ToPallasText(name);
    if (const int result = e.DatabaseOpen(encoded.constData()); result != 0) {
        Log(Format(u"GetOrgNr::Företag '%s' kunde inte öppnas.Felkod: % d", name, result));
        return {};
    }
    const int key = e.RecordKey(0, 1);
    const int keyField = e.KeyField(key, "ID");
    const int field = e.RecordField(0, "ORGNO");
    // The key field must hold the company code before RecordFind searches, and the number is read
    // only after a hit.
    e.FieldAssignString(keyField, encoded.constData());
    QString orgNumber;
    if (e.RecordFind(key)) {
        // The extra byte stays zero as long as the library keeps to the size it is given, so the
        // search for the terminator finds one even when the text fills the buffer.
        QByteArray buffer(orgNumberBufferSize + 1, '\0');
        e.FieldValueString(field, buffer.data(), orgNumberBufferSize);
        orgNumber = DecodeText(buffer.left(buffer.indexOf('\0')));
    } else {
        Log(Format(u"Gick inte att hämta orgnr för företag '%s'", name));
    }
    e.DatabaseClose();
    return orgNumber;
}

int CPallasAPI::ToPallasDate(const CPDate& date) const
{
    if (!Entries().YMDToDate || !date.HasDate())
        return 0;
    // Keeps the low 16 bits as an unsigned number: a day that arrives as -25536 becomes 40000.
    // Zero is left to mean no date, which FromPallasDate turns back into an unset date.
    return quint16(Entries().YMDToDate(date.GetYear(), date.GetMonth(), date.GetDay(), 1));
}

CPDate CPallasAPI::FromPallasDate(int dayNumber) const
{
    const PallasEntryPoints& e = Entries();
    if (dayNumber == 0 || !e.Year || !e.Month || !e.Day)
        return CPDate::Unset();
    CPDate date = CPDate::Unset();
    date.SetDate(e.Year(dayNumber), e.Month(dayNumber), e.Day(dayNumber));
    return date;
}

// The caller must have opened the database and checked DueLedgerInit and DueLedgerNext, since
// neither is tested here. The period end of this year's closing goes along as the day. Any result
// other than zero means another record, and take must finish with it before the buffer is filled
// again.
void CPallasAPI::ReadDueLedger(int kind, const std::function<void(const DueLedgerRecord&)>& take)
{
    const PallasEntryPoints& e = Entries();
    QByteArray bytes(dueLedgerRecordSize, '\0');
    for (int more = e.DueLedgerInit(kind, ToPallasDate(books.closing.ThisYear().periodEnd), bytes.data()); more;
         more = e.DueLedgerNext(bytes.data()))
        take(ReadDueLedgerRecord(bytes));
}

bool CPallasAPI::GetCustomerInvoices(QList<CCustomerInvoice>& invoices)
{
    Log(u"Hämta kund reskontra från Kelvo Pallas");
    // Emptied before anything can fail, so a false answer leaves no invoices from an earlier read.
    invoices.clear();
    if (database.isEmpty() && !SelectCompany())
        return false;
    if (!OpenDatabase())
        return false;
    const PallasEntryPoints& e = Entries();
    if (!e.DueLedgerInit || !e.DueLedgerNext)
        return false;
    ReadDueLedger(CustomerLedger, [&invoices, this](const DueLedgerRecord& record) {
        // The reference holds only until the next invoice is added, so the record is filled
        // completely within this call.
        CCustomerInvoice& invoice = invoices.emplace_back();
        // The type stays at its default 'F', so it is this flag together with a reference number
        // other than zero that gets the invoice past the type checks in EvaluateAtDate.
        invoice.ledgerInvoice = true;
        // No customer number is filled in, so CompareCustomerInvoices orders these invoices by
        // invoice number alone.
        invoice.customerName = record.name;
        invoice.invoiceNumber = record.invoiceNumber;
        invoice.referenceNumber = record.invoiceNumber;
        invoice.invoiceDate = FromPallasDate(record.invoiceDay);
        invoice.paidDate = FromPallasDate(record.paidDay);
        invoice.total = Amount(record.total);
        invoice.net = Amount(record.net);
        invoice.vat = Amount(record.vat);
        invoice.rounding = Amount(record.rounding);
        invoice.accountText = record.account;
        invoice.currencyRate = Rate(record);
    });
    CloseDatabase();
    return true;
}

bool CPallasAPI::GetSupplierInvoices(QList<CSupplierInvoice>& invoices)
{
    Log(u"Hämta lev. reskontra från Kelvo Pallas");
    invoices.clear();
    const PallasEntryPoints& e = Entries();
    if (!e.DueLedgerInit || !e.DueLedgerNext)
        return false;
    if (database.isEmpty() && !SelectCompany())
        return false;
    if (!OpenDatabase())
        return false;
    ReadDueLedger(SupplierLedger, [&invoices, this](const DueLedgerRecord& record) {
        CSupplierInvoice& invoice = invoices.emplace_back();
        invoice.ledgerInvoice = true;
        invoice.supplierName = record.name;
        invoice.invoiceNumber = record.invoiceNumber;
        invoice.referenceNumber = record.invoiceNumber;
        invoice.invoiceDate = FromPallasDate(record.invoiceDay);
        invoice.paidDate = FromPallasDate(record.paidDay);
        invoice.total = Amount(record.total);
        invoice.accountText = record.account;
        invoice.currencyRate = Rate(record);
        // A purchase of 1250 with 250 in VAT becomes a row of 1000 without a kind, which counts as
        // a cost, and an 'M' row of 250. No row is made for the supplier debt.
        invoice.rows = {{.amount = Amount(record.net), .accountText = record.account},
                        {.amount = Amount(record.vat), .kind = u'M', .accountText = record.account}};
    });
    CloseDatabase();
    return true;
}

// True means that transactions were taken in, or that there were none to send and the organisation
// numbers agree.
bool CPallasAPI::ExportClosingTransactions(const QString& sieFile, const QString& dateText, int expected)
{
    Log(u"Export bokföringsorder till Kelvo Pallas");
    if (!SelectCompany())
        return false;
    // Must come before OpenDatabase, because GetOrgNr opens and closes the same company.
    const QString pallasOrgNo = GetOrgNr(database);
    const QString closingOrgNo = OrgNumberText(books, OrgNoStyle::Digits);
    const PallasEntryPoints& e = Entries();
    if (!e.IsDateLocked || !e.ImportSieFile || !OpenDatabase())
        return false;
    // Every ending from here on closes the database and deletes the SIE file. The returns above
    // leave the file in place.
    const auto finish = [&] {
        CloseDatabase();
        DeleteFileChecked(sieFile);
    };
    const auto sameAsClosing = [&] { return CompareTextNoCase(pallasOrgNo, OrgNumberText(books, OrgNoStyle::Short)) == 0; };
    if (e.IsDateLocked(ToPallasDate(CPDate(dateText)))) {
        Log(Format(u"Räkenskapsåret med datum %s var låst i Pallas", dateText));
        PMessageBoxWarning(u"Räkenskapsåret är låst i Kelvo Pallas.\r\nExporten misslyckades.");
        finish();
        return false;
    }
    // The result is the number of transactions read, or a negative error code.
    const int read = e.ImportSieFile(ToPallasText(sieFile).constData());
    if (read == expected) {
        finish();
        // With 12 expected and 12 read the answer is true. With none expected and none read it
        // depends on whether both programs have the same organisation number.
        return read > 0 || sameAsClosing();
    }
    // Nothing was read although something was expected. If Pallas holds the number as bare digits,
    // the user is told about the hyphen instead of just seeing the counts.
    if (read == 0 && CompareTextNoCase(pallasOrgNo, closingOrgNo) == 0) {
        Log(Format(u"Vallkor och Kelvo Pallas har inte samma orgnr, det saknas troligen ett bindestreck i Kelvo Pallas (%s).",
                   pallasOrgNo));
        PMessageBoxWarning(u"Vallkor och Kelvo Pallas har inte samma organisationsnummer, det saknas troligen ett bindestreck i Kelvo "
                           u"Pallas.\r\n\r\nInga vallkorstransaktioner kommer överföras till Kelvo Pallas.\r\nJustera i Kelvo Pallas "
                           u"och försök igen.");
        finish();
        return sameAsClosing();
    }
    if (read < 0) {
        Log(Format(u"Vallkor försökte exportera %d vallkorstransaktioner.\r\nFelkod %d.", expected, read));
        QString message;
        switch (read) {
        case -17: message = QStringLiteral("Bokföringsdatum utanför räkenskapsår."); break;
        case -13: message = QStringLiteral("Räkenskapsåret överensstämmer inte med företagets."); break;
        case -9: message = QStringLiteral("Organisationsnumret i SIE-filen överensstämmer inte med företagets."); break;
        default:
            message = Format(u"Fel vid export till Kelvo Pallas. Felkod:%d.", read);
            Log(message);
            break;
        }
        PMessageBoxWarning(message);
        finish();
        return false;
    }
    // Reached when the counts differ without an error code. With 12 expected and 10 read, the user
    // sees both numbers and the answer is still true, because some transactions did arrive; with 0
    // read it is false.
    const QString message =
        Format(u"Vallkor försökte exportera %d vallkorstransaktioner.\r\nKelvo Pallas läste in %d stycken.", expected, read);
    Log(message);
    PMessageBoxWarning(message);
    finish();
    return read > 0;
}

// The two file names are handed out together or not at all: on failure the caller's strings stay
// as they were.
bool CPallasAPI::FetchSieFiles(QString& file2, QString& file4, const QString& dateText)
{
    Log(u"Hämta sifile från Kelvo Pallas");
    const PallasEntryPoints& e = Entries();
    if (!SelectCompany() || !OpenDatabase() || !e.ExportSieFile)
        return false;
    const int day = ToPallasDate(CPDate(dateText));
    const QString name2 = NewSieFileName(books);
    QString name4;
    int result = e.ExportSieFile(ToPallasText(name2).constData(), 2, day);
    // The second export runs, and gets its file name, only when the first has succeeded. Until
    // then name4 is empty and there is nothing of it to delete.
    if (result >= 0) {
        name4 = NewSieFileName(books);
        result = e.ExportSieFile(ToPallasText(name4).constData(), 4, day);
    }
    const bool fetched = result >= 0;
    if (fetched) {
        file2 = name2;
        file4 = name4;
    } else {
        // A failed export may have left part of a file. The files go first, so that the folder can
        // be empty when its removal is tried.
        DeleteFetchedFile(name2);
        DeleteFetchedFile(name4);
        RemoveEmptyFolderTree(GetFolderOfPath(name2));
        Log(Format(u"Hämta siefile från Kelvo Pallas misslyckades felkod:%d", result));
        switch (result) {
        case -9:
            PMessageBoxWarning(
                u"Det finns inget organisationsnummer angivet i Kelvo Pallas för aktuellt företag.\r\nImporten misslyckades.");
            break;
        case -3: PMessageBoxWarning(u"Räkenskapsåret är inte upplagt i Kelvo Pallas.\r\nImporten misslyckades."); break;
        default: PMessageBoxWarning(Format(u"Importen från Kelvo Pallas misslyckades.\r\n\r\nFelkod: %d", result)); break;
        }
    }
    // Reached after success and failure alike, so the database does not stay open after a failed
    // export.
    CloseDatabase();
    return fetched;
}
