/*
 * Runs the Pallas link against a fake library made of plain C functions, so no installed program
 * is needed. The functions take no context argument and therefore share one state object through a
 * global pointer, which the fixture sets before a test and clears after it. A test fills that
 * state with clients, ledger records and result codes, calls the API or the ledger import, then
 * checks the returned data, the texts shown to the user and the calls the fake noted. The later
 * tests go through the wider export path, from a booked transaction to the SIE lines the fake
 * received.
 */
#include "Util/Platform/Registry.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/receivables/CustomerInvoices.h"
#include "blocks/forms/receivables/ReceivablesForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/SieExport.h"
#include "exchange/links/LedgerSources.h"
#include "exchange/links/PallasAPI.h"
#include "exchange/links/ProgramLink.h"
#include "support/ScriptedUser.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The fixture writes the value Path under this key. Deleting that value is enough to make
// IsPallasInstalled answer false.
constexpr QStringView appPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pallas.exe";
// Ledger dates cross the library border as whole days counted from this date, so 1980-01-01 is 0
// and 1980-01-02 is 1.
const qint64 dayZero = QDate(1980, 1, 1).toJulianDay();

// What the stand-in library holds and what it was asked.
struct PallasState {
    QList<ClientRecord> clients;
    QList<DueLedgerRecord> customers, suppliers;
    QString orgNumber = QStringLiteral("559999-0016");
    // Handed back by StandInOpen. 0 lets the open succeed, and the negative codes in
    // DatabaseErrorsAreExplained each lead to a message.
    int openResult = 0;
    // A number from 0 up is taken as the count of transactions read, a negative one as an error
    // code.
    int importResult = 0;
    bool locked = false;
    QList<int> exportResults; // one a call; 0 when none is left
    QStringList calls;
    QStringList exportedFiles;
    QString importedFile;
    QStringList received; // the voucher and transaction records of the files handed over
    int ledgerKind = 0;
    int ledgerDay = 0;
    qsizetype next = 0;
    // Points at customers or suppliers above and is null until StandInLedgerInit has run, so
    // StandInLedgerNext must not be called before it.
    const QList<DueLedgerRecord>* ledger = nullptr;
};
PallasState* state = nullptr;

// Turns a calendar date into the library's day number. Day(2025, 1, 1) gives 16437: 45 years of
// 365 days plus 12 leap days.
int Day(int year, int month, int day)
{
    return int(QDate(year, month, day).toJulianDay() - dayZero);
}

extern "C" {
int StandInOpen(const char* database)
{
    state->calls << "open " + QString::fromLatin1(database);
    return state->openResult;
}
void StandInClose()
{
    state->calls << "close";
}
// Takes the next queued answer but writes the file whatever that answer is. A failed export thus
// leaves a file behind, which lets a test see that the caller removes it.
int StandInExportSie(const char* file, int type, int day)
{
    const int answer = state->exportResults.isEmpty() ? 0 : state->exportResults.takeFirst();
    state->calls << QStringLiteral("export %1 %2").arg(type).arg(day);
    QFile written(QString::fromLatin1(file));
    if (written.open(QIODevice::WriteOnly))
        written.write(QByteArray("#FLAGGA 0\r\n#SIETYP ") + QByteArray::number(type) + "\r\n");
    state->exportedFiles << QString::fromLatin1(file);
    return answer;
}
// Copies the voucher lines while the file still exists, because the caller deletes it after the
// import. Transaction lines may be indented and are trimmed before the comparison, whereas #VER
// has to stand at the start of its line.
int StandInImportSie(const char* file)
{
    state->importedFile = QString::fromLatin1(file);
    QFile sie(state->importedFile);
    if (sie.open(QIODevice::ReadOnly))
        for (const QByteArray& line : sie.readAll().split('\n'))
            if (line.trimmed().startsWith("#TRANS") || line.startsWith("#VER"))
                state->received << QString::fromLatin1(line.trimmed());
    return state->importResult;
}
int StandInLocked(int)
{
    return state->locked ? 1 : 0;
}
int StandInYmd(int year, int month, int day, int)
{
    return Day(year, month, day);
}
// The inverse of Day for the year part. Adding dayZero brings the number back to the Julian day
// that QDate expects, and the two functions below do the same for month and day.
int StandInYear(int day)
{
    return QDate::fromJulianDay(day + dayZero).year();
}
int StandInMonth(int day)
{
    return QDate::fromJulianDay(day + dayZero).month();
}
int StandInDayOfMonth(int day)
{
    return QDate::fromJulianDay(day + dayZero).day();
}
// Serialises one record and copies its bytes into the caller's buffer, which must have room for a
// whole record. At the end of the ledger it returns 0 and leaves the buffer as it was.
int StandInLedgerNext(void* record)
{
    if (state->next >= state->ledger->size())
        return 0;
    const QByteArray bytes = WriteDueLedgerRecord(state->ledger->at(state->next++));
    std::memcpy(record, bytes.constData(), size_t(bytes.size()));
    return 1;
}
// Kind 1 selects the customers and any other kind the suppliers. The first record is delivered by
// this call itself, so a return of 0 means an empty ledger and a caller that went straight to
// StandInLedgerNext would miss a record.
int StandInLedgerInit(int kind, int day, void* record)
{
    state->ledgerKind = kind;
    state->ledgerDay = day;
    state->ledger = kind == 1 ? &state->customers : &state->suppliers;
    state->next = 0;
    return StandInLedgerNext(record);
}
// Lives outside PallasState and so is not reset with the fixture. StandInClientInit sets it back
// to 0 before a listing starts.
qsizetype clientNext = 0;
int StandInClientNext(void* record)
{
    if (clientNext >= state->clients.size())
        return 0;
    const QByteArray bytes = WriteClientRecord(state->clients.at(clientNext++));
    std::memcpy(record, bytes.constData(), size_t(bytes.size()));
    return 1;
}
int StandInClientInit(void* record)
{
    clientNext = 0;
    return StandInClientNext(record);
}
// The numbers returned here and by the two functions below merely have to be handed back by the
// caller. StandInFind and StandInValue ignore them.
int StandInKey(int, int)
{
    return 7;
}
int StandInKeyField(int, const char*)
{
    return 8;
}
int StandInField(int, const char*)
{
    return 9;
}
void StandInAssign(int, const char*) {}
int StandInFind(int)
{
    return 1;
}
// Answers with the organisation number whatever client or field was asked for, so two clients in a
// list get the same one. qstrncpy cuts the text to size - 1 characters and ends it with a null.
void StandInValue(int, char* buffer, int size)
{
    qstrncpy(buffer, state->orgNumber.toLatin1().constData(), size_t(size));
}
void StandInSetPath(const char* folder)
{
    state->calls << "path " + QString::fromLatin1(folder);
}
}

// Sets up a registered, loadable Pallas with one client in bureau mode. Tests change pallas,
// libraryPresent or the start data before they create the API object.
class Pallas : public testing::Test {
protected:
    Pallas()
    {
        RegisterReceivablesForms();
        // Has to be set before a library function runs, since they all read their answers through
        // this pointer.
        state = &pallas;
        WriteRegistryString(RegistryRoot::LocalMachine, appPaths, u"Path", data.dataFolder.Path(u"Pallas"));
        InstallPallasLoader([this](const QString& folder) -> std::unique_ptr<PallasLibrary> {
            // Noted before the check on libraryPresent, so an empty loadedFrom proves that the
            // loader was not called at all, not just that it failed.
            loadedFrom = folder;
            if (!libraryPresent)
                return nullptr;
            auto library = std::make_unique<PallasLibrary>();
            // The functions are matched by position, not by name. Moving one would put it in
            // another entry's place.
            library->entries = {StandInOpen,     StandInExportSie, StandInImportSie,  StandInLocked,     StandInYmd,
                                StandInYear,     StandInMonth,     StandInDayOfMonth, StandInLedgerInit, StandInLedgerNext,
                                StandInClose,    StandInValue,     StandInFind,       StandInAssign,     StandInField,
                                StandInKeyField, StandInKey,       StandInSetPath,    StandInClientInit, StandInClientNext};
            return library;
        });
        // Started by the bureau product, whose one client is the company: no choice to make.
        data.books.startData.startMode = StartMode::Bureau;
        // Reaches the library as the call "path bokf", which the company choice test looks for.
        data.books.startData.BokforingDir = QStringLiteral("bokf");
        pallas.clients = {{"BJORK", "Björkängens Cykel AB"}};
    }
    ~Pallas() override
    {
        // The loader holds a pointer to this fixture and state points at one of its members, so
        // both are dropped before the members are destroyed.
        InstallPallasLoader({});
        state = nullptr;
    }

    ExampleClosing data;
    PallasState pallas;
    bool libraryPresent = true;
    QString loadedFrom;
};

// Counts the company choices that reach the user.
class StandInChooserBefore final : public ICompanyChooser {
public:
    StandInChooserBefore() { InstallCompanyChooser(this); }
    ~StandInChooserBefore() override { InstallCompanyChooser(nullptr); }
    // Returning no value means that the user chose nothing, so a caller gets no company even when
    // it does ask.
    std::optional<QString> ChooseCompany(const CompanyChoiceRequest&) override
    {
        ++asked;
        return std::nullopt;
    }
    int asked = 0;
};

} // namespace

// With the registry value gone, reading invoices and fetching SIE files both fail quietly: the
// loader is not tried and the user sees no text.
TEST_F(Pallas, WithoutItsRegistryEntryNothingIsLoadedOrShown)
{
    DeleteRegistryValue(RegistryRoot::LocalMachine, appPaths, u"Path");
    EXPECT_FALSE(IsPallasInstalled());
    CPallasAPI api(data.books);
    EXPECT_FALSE(api.IsLoaded());
    QList<CCustomerInvoice> invoices;
    EXPECT_FALSE(api.GetCustomerInvoices(invoices));
    QString file2, file4;
    EXPECT_FALSE(api.FetchSieFiles(file2, file4, QStringLiteral("2025-01-01")));
    EXPECT_TRUE(loadedFrom.isEmpty());
    EXPECT_TRUE(User().Texts().isEmpty());
}

TEST_F(Pallas, ALibraryThatDoesNotLoadIsReportedOnce)
{
    libraryPresent = false;
    // In this mode the company is picked through the chooser, so asked would rise if the API got
    // that far without a library.
    data.books.startData.startMode = StartMode::Standalone;
    StandInChooserBefore chooser;
    CPallasAPI api(data.books);
    EXPECT_FALSE(api.OpenDatabase());
    QString file2, file4;
    // A second failing call on the same object. The single text expected below shows that the load
    // error is not repeated.
    EXPECT_FALSE(api.FetchSieFiles(file2, file4, QStringLiteral("2025-01-01")));
    EXPECT_EQ(chooser.asked, 0) << "no company is offered from a library that did not load";
    ASSERT_EQ(User().Texts().size(), 1);
    EXPECT_TRUE(User().LastText().startsWith(u"Kan inte integrera med Kelvo Pallas. Misslyckades med att ladda Trindal5.dll."));
    EXPECT_TRUE(User().LastText().endsWith(data.dataFolder.Path(u"Pallas") + "."));
}

TEST_F(Pallas, DatabaseErrorsAreExplained)
{
    // Each code is paired with the start of its message. The first three have their own
    // explanation, while -4 falls through to the general text that ends with the code.
    const struct {
        int code;
        const char* start;
    } cases[] = {{-5, "Databasen i Kelvo Pallas är redan öppen"},
                 {-3, "Kunde inte öppna databasen 'BJORK' i Kelvo Pallas.\r\nFöretagets databas är inte uppdaterad."},
                 {-2, "Kunde inte öppna databasen 'BJORK' i Kelvo Pallas.\r\nÖppna Kelvo Pallas och välj alternativet frisläpp databas"},
                 {-4, "Importen från Kelvo Pallas misslyckades.\r\n\r\nFelkod: -4"}};
    for (const auto& [code, start] : cases) {
        pallas.openResult = code;
        CPallasAPI api(data.books);
        // Set by hand because two of the messages name the database.
        api.database = QStringLiteral("BJORK");
        EXPECT_FALSE(api.OpenDatabase());
        EXPECT_TRUE(User().LastText().startsWith(QString::fromUtf8(start))) << code;
    }
}

// A lone client is taken without asking. With two, the choice fails for lack of an answer, yet the
// list can still be read and carries an organisation number for each client.
TEST_F(Pallas, CompanyChoiceInBureauModeTakesTheOnlyClient)
{
    CPallasAPI api(data.books);
    EXPECT_TRUE(api.SelectCompany());
    EXPECT_EQ(api.database, "BJORK");
    EXPECT_TRUE(pallas.calls.contains("path bokf"));

    pallas.clients.append(ClientRecord{"ANNAN", "Annat AB"});
    CPallasAPI two(data.books);
    EXPECT_FALSE(two.SelectCompany()) << "two clients need the dialog, which nobody answers here";
    CompanyList clients;
    two.GetClientList(clients);
    ASSERT_EQ(clients.size(), 2);
    EXPECT_EQ(clients[1].kind, 2);
    EXPECT_EQ(clients[1].name, "Annat AB");
    EXPECT_EQ(clients[1].orgNumber, "559999-0016");
}

// Imports both ledgers at the closing date and reads the result back as shown table cells. The
// three invoices lie on two accounts, 1510 and 2440, and give one customer and one supplier
// appendix.
TEST_F(Pallas, LedgersBecomeAppendicesByAccount)
{
    pallas.customers = {{.name = "Cykelhuset AB",
                         .invoiceNumber = 1001,
                         .invoiceDay = Day(2025, 11, 20),
                         .total = 1250,
                         .net = 1000,
                         .vat = 250,
                         .account = "1510"},
                        {.name = "Hjulet HB",
                         .invoiceNumber = 1002,
                         .invoiceDay = Day(2025, 12, 5),
                         .paidDay = Day(2026, 1, 10),
                         .total = 625.5,
                         .net = 500,
                         .vat = 125,
                         .rounding = 0.5,
                         .currency = "EUR",
                         .rate = 11.2,
                         .account = "1510"}};
    pallas.suppliers = {{.name = "Ramverket AB",
                         .invoiceNumber = 77,
                         .invoiceDay = Day(2025, 12, 12),
                         .total = 2500,
                         .net = 2000,
                         .vat = 500,
                         .account = "2440"}};
    CGetInvoicesFromPallas fetcher(data, true, true);
    QString error;
    ASSERT_TRUE(fetcher.ImportLedgers(error)) << error;
    EXPECT_EQ(User().LastText(), "Import från Kelvo Pallas klar");
    EXPECT_EQ(pallas.ledgerDay, Day(2025, 12, 31)) << "the ledgers are read at the closing date";

    // Kept as lists so that a second appendix of the same kind would be noticed. The two customer
    // invoices share account 1510 and must end up in one block.
    std::vector<VatInvoiceList*> customers, suppliers;
    for (CBilageNodeInfo* node = data.appendixTree.GetFirst(); node; node = data.appendixTree.GetNext(node)) {
        if (node->blockKind == BlockKind::Blk006)
            customers.push_back(dynamic_cast<VatInvoiceList*>(node->GetBlock()));
        if (node->blockKind == BlockKind::Blk031)
            suppliers.push_back(dynamic_cast<VatInvoiceList*>(node->GetBlock()));
    }
    ASSERT_EQ(customers.size(), 1u);
    ASSERT_EQ(suppliers.size(), 1u);
    // A cell number is the column's base plus the row, so 1000 is the name in the first row and
    // 1001 the name in the second. Thousands are parted by a no-break space.
    EXPECT_EQ(ShownCells(*customers[0], {1000, 1100, 1200, 1250, 1300, 1400, 1450, 1500}),
              u"Cykelhuset AB|1001|2025-11-20||1\u00A0000,00|250,00|0,00|1\u00A0250,00");
    // This invoice was paid on 2026-01-10, after the closing date, and still belongs in the
    // appendix. Its rate of 11.2 is not applied: the total stays 625,50 and does not become
    // 7005,60.
    EXPECT_EQ(ShownCells(*customers[0], {1001, 1251, 1301, 1401, 1451, 1501}), "Hjulet HB|2026-01-10|500,00|125,00|0,50|625,50")
        << "the amounts as the library gives them, also in a currency";
    EXPECT_EQ(ShownCells(*suppliers[0], {1000, 1100, 1800, 1200, 1300, 1700, 1400}),
              u"Ramverket AB|77|2025-12-12|2\u00A0000,00|500,00||2\u00A0500,00");
    EXPECT_EQ(pallas.calls.filter(u"open").size(), 3) << "one to read the client's organisation number";
    // As many closes as opens, so no database is left open by the import.
    EXPECT_EQ(pallas.calls.filter(u"close").size(), 3);
}

TEST_F(Pallas, DueLedgerRecordsReadAsGiven)
{
    pallas.customers = {{.name = "A", .invoiceNumber = 5, .invoiceDay = Day(2025, 3, 1), .total = 100, .currency = "EUR", .rate = 11.2},
                        {.name = "B", .invoiceNumber = 6, .invoiceDay = Day(2025, 3, 2), .total = 200}};
    CPallasAPI api(data.books);
    QList<CCustomerInvoice> invoices;
    ASSERT_TRUE(api.GetCustomerInvoices(invoices));
    ASSERT_EQ(invoices.size(), 2);
    // The rate comes from the record with a currency. The second record gives none and gets 1, and
    // the total of the first stays 100,00 despite its rate.
    EXPECT_EQ(invoices[0].currencyRate.ToText(), "11,200000");
    EXPECT_EQ(invoices[1].currencyRate.ToText(), "1,000000");
    EXPECT_EQ(invoices[0].total.ToText(), "100,00");
    EXPECT_FALSE(invoices[1].paidDate.HasDate());
    EXPECT_TRUE(invoices[0].ledgerInvoice);
    EXPECT_EQ(invoices[0].referenceNumber.ToText(), "5");
}

TEST_F(Pallas, ClosingTransactionsAreHandedOverOnce)
{
    // The field read is what the import returns and 9 is the number of transactions announced.
    // Reading 7 of them still counts as success but gives a warning, while a lock, a differing
    // organisation number or a negative code makes the export fail.
    const struct {
        bool locked;
        int read;
        const char* orgNumber;
        bool result;
        const char* message;
    } cases[] = {
        {false, 9, "559999-0016", true, ""},
        {true, 9, "559999-0016", false, "Räkenskapsåret är låst i Kelvo Pallas.\r\nExporten misslyckades."},
        {false, 7, "559999-0016", true, "Vallkor försökte exportera 9 vallkorstransaktioner.\r\nKelvo Pallas läste in 7 stycken."},
        {false, 0, "5599990016", false, "Vallkor och Kelvo Pallas har inte samma organisationsnummer, det saknas troligen ett bindestreck"},
        {false, -13, "559999-0016", false, "Räkenskapsåret överensstämmer inte med företagets."},
        {false, -99, "559999-0016", false, "Fel vid export till Kelvo Pallas. Felkod:-99."},
    };
    for (const auto& [locked, read, orgNumber, result, message] : cases) {
        pallas.locked = locked;
        pallas.importResult = read;
        pallas.orgNumber = QString::fromLatin1(orgNumber);
        // Written anew in each round, because the export removes the file even when it fails.
        const QString file = data.dataFolder.Write(u"order.se", "#FLAGGA 0\r\n");
        // Without this the first case would not be the only one at risk: a text left from the
        // round before could be mistaken for this round's message.
        User().boxes.clear();
        CPallasAPI api(data.books);
        EXPECT_EQ(api.ExportClosingTransactions(file, QStringLiteral("2025-12-31"), 9), result) << read;
        const QString expected = QString::fromUtf8(message), shown = User().LastText();
        // Any text starts with an empty one, so a case without a message has to check that nothing
        // was shown.
        EXPECT_TRUE(expected.isEmpty() ? shown.isEmpty() : shown.startsWith(expected)) << read;
        EXPECT_FALSE(QFile::exists(file)) << "the file goes once Pallas has had it";
        // A locked year is found before the import, so the library never sees the file in that
        // case.
        EXPECT_EQ(pallas.importedFile, locked ? QString() : file);
        pallas.importedFile.clear();
    }
}

TEST_F(Pallas, SieFilesAreFetchedOrBothRemoved)
{
    CPallasAPI api(data.books);
    QString file2, file4;
    ASSERT_TRUE(api.FetchSieFiles(file2, file4, QStringLiteral("2025-01-01")));
    EXPECT_TRUE(QFile(file2).exists());
    EXPECT_TRUE(QFile(file4).exists());
    EXPECT_NE(file2, file4);
    // Both files are asked for with the same day, type 2 first: "export 2 16437,export 4 16437".
    EXPECT_EQ(pallas.calls.filter(u"export").join(u','), QStringLiteral("export 2 %1,export 4 %1").arg(Day(2025, 1, 1)));

    // The first export succeeds and the second fails. The file already fetched must then go too,
    // and its name must not be handed back.
    pallas.exportResults = {0, -3};
    CPallasAPI failing(data.books);
    QString second2, second4;
    EXPECT_FALSE(failing.FetchSieFiles(second2, second4, QStringLiteral("2025-01-01")));
    EXPECT_EQ(User().LastText(), "Räkenskapsåret är inte upplagt i Kelvo Pallas.\r\nImporten misslyckades.");
    // The first two entries come from the successful fetch above, whose files are meant to remain.
    for (const QString& fetched : pallas.exportedFiles.mid(2))
        EXPECT_FALSE(QFile::exists(fetched)) << fetched;
    EXPECT_TRUE(second2.isEmpty());
}

namespace {

class StandInChooser final : public ICompanyChooser {
public:
    StandInChooser() { InstallCompanyChooser(this); }
    ~StandInChooser() override { InstallCompanyChooser(nullptr); }
    // Picks BJORK and keeps a copy of the request, so that a test can see how often and for which
    // source the choice was asked.
    std::optional<QString> ChooseCompany(const CompanyChoiceRequest& request) override
    {
        requests.push_back(request);
        return QStringLiteral("BJORK");
    }
    std::vector<CompanyChoiceRequest> requests;
};

// Declines to choose a program. The test below has already set Pallas as the accounting program.
class TestLink final : public AccountingProgramLink {
public:
    using AccountingProgramLink::AccountingProgramLink;
    bool ChooseProgram(Offer) override { return false; }
};

} // namespace

// Follows one booked transaction through the whole export and compares the accounts and amounts in
// the file with those entered.
TEST_F(Pallas, ClosingTransactionsReachPallasAsTheyWereBooked)
{
    data.books.startData.startMode = StartMode::Standalone;
    data.books.closing.accountingProgram = AccountingProgram::Pallas;
    TestLink link(data);
    data.accountingLink = &link;
    StandInChooser chooser;
    CTrans& transaction = data.books.transactions.AddTransaction("A");
    CTransRad bank, sales, vat;
    bank.account = 1930;
    // The three rows sum to zero: 1250 - 1000 - 250.
    bank.SetAmount(1250);
    sales.account = 3010;
    sales.SetAmount(-1000);
    vat.account = 2611;
    vat.SetAmount(-250);
    transaction.rows = {bank, sales, vat};
    transaction.status = TransStatus::ToBeBooked;
    transaction.RecalculateBalances();
    // One transaction is booked, and the fake reports that one was read.
    pallas.importResult = 1;

    ASSERT_TRUE(ExportOrdersToAccountingProgram(data));
    EXPECT_EQ(User().LastText(), "Exporten till Kelvo Pallas är klar.");
    ASSERT_EQ(pallas.received.filter(u"#VER").size(), 1);
    QStringList rows;
    // Takes the account as the second word and the amount as the first word after the closing
    // brace, so "#TRANS 1930 {} 1250.00" becomes "1930 1250.00".
    for (const QString& line : pallas.received.filter(u"#TRANS"))
        rows << line.section(u' ', 1, 1) + u' ' + line.section(u'}', 1).trimmed().section(u' ', 0, 0);
    EXPECT_EQ(rows, (QStringList{"1930 1250.00", "3010 -1000.00", "2611 -250.00"}));
    EXPECT_FALSE(QFile::exists(pallas.importedFile));
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].source, CompanyListSource::Pallas);
}
