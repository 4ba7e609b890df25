/*
 * Tests the Torvik wrapper against an in-memory kit. The kit keeps tables of records by numeric
 * field id and gives out handles, each with a cursor that remembers its position and the values
 * set through it; moves, finds, reads and stores all work on that cursor. The wrapper gets the
 * functions by their exported names from a fake library, and they share one state through a global
 * pointer that the fixture sets and clears. The tests fill the tables or set result codes, then
 * check converted invoices, appendices, saved customers and the texts shown to the user.
 */
#include "Util/PUtil/values/DOrgNo.h"
#include "Util/PUtil/values/DString.h"
#include "Util/Platform/Registry.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/receivables/CustomerInvoices.h"
#include "blocks/forms/receivables/ReceivablesForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/links/LedgerSources.h"
#include "exchange/links/TorvRegisters.h"
#include "exchange/links/VallkorTorvAPI.h"
#include "support/ScriptedUser.h"

#include <QDate>
#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>

namespace {

// The fixture writes TdkDll and CommonFiles under this key, and one test adds Path.
constexpr QStringView appPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\QeltTvk.exe";
// The kit's own table ids.
enum KitTable { CustomerInvoices = 6, CustomerPayments = 62, SupplierInvoices = 8, SupplierPayments = 64, FiscalYears = 67 };

// A record of a kit table: its fields by kit field id, and the rows of a supplier invoice.
struct KitRecord {
    // A field left out of the map is not the same as an empty one: reading it gives an error,
    // while an empty text is read as it stands.
    std::map<int, QVariant> fields;
    QList<KitRecord> rows;
};

// What the kit remembers for one handle. It stands either on a position in a table or, when item
// is set, on a nested row, and the row takes precedence.
struct Cursor {
    int table = 0;
    // Before the first record, so that a KitNext on a fresh cursor lands on record 0.
    qsizetype position = -1;
    const KitRecord* item = nullptr; // a nested row
    // Values wait here until KitStore copies them to the table. Setting a field alone does not
    // change a record.
    std::map<int, QVariant> written; // the fields set since the record was made
    int key = 0;                     // the field last set, which a find looks for
};

// Everything the kit functions read or note. Tests fill it directly, and the table and field ids
// are the kit's own, not the index numbers that the wrapper's methods take.
struct KitState {
    std::map<int, QList<KitRecord>> tables;
    int variant = 1;
    int openResult = 0;
    // When false, reading a currency field of an invoice gives error 901 even if the record holds
    // a value.
    bool currencyFields = true;
    std::map<int, Cursor> cursors;
    // Starts at 1 because KitGetData uses 0 to say that there is no row.
    int nextHandle = 1;
    int opens = 0, closes = 0;
    QStringList sieFiles;
    TdkResult saveResult{};
    std::map<int, int> lengths; // by kit field id; 30 otherwise
    QStringList saves;
};
KitState* kit = nullptr;

// Finds the record a handle stands on, or null when the cursor is before the first or past the
// last record. The pointer leads into the stored list, so it must not be kept across a store that
// appends to the table.
const KitRecord* Current(int handle)
{
    const Cursor& cursor = kit->cursors[handle];
    if (cursor.item)
        return cursor.item;
    const QList<KitRecord>& table = kit->tables[cursor.table];
    return cursor.position >= 0 && cursor.position < table.size() ? &table[cursor.position] : nullptr;
}

// A field that the record lacks is an error with a text, as the kit reports a missing field.
const QVariant* Field(TdkResult* result, int handle, int field)
{
    *result = {};
    const KitRecord* record = Current(handle);
    const auto found = record ? record->fields.find(field) : decltype(record->fields.end()){};
    // The null check has to come first. Without a record, found is just a default iterator that
    // must not be compared with anything.
    if (!record || found == record->fields.end()) {
        (*result)[0] = 900;
        return nullptr;
    }
    return &found->second;
}

extern "C" {
void KitGetVariant(TdkResult* result, int* variant, int, int, int, char*)
{
    *result = {};
    *variant = kit->variant;
}
// Code 486 gives a text with the Latin-1 byte for å, which checks that the wrapper decodes the
// kit's texts as Latin-1. Other codes give "Fel" and the number, such as "Fel 500".
void KitGetErrorText(const TdkResult* result, int, char* buffer, int size)
{
    qstrncpy(buffer, (result->at(0) == 486 ? QByteArray("l\xe5st") : "Fel " + QByteArray::number(result->at(0))).constData(), size_t(size));
}
void KitCompanyName(TdkResult* result, char*, char, char*, char* name, int size, int* variant, int*, int*)
{
    *result = {};
    qstrncpy(name, "Björkängen", size_t(size));
    *variant = kit->variant;
}
// Gives a new handle before the first record of the table. Handles are not reused, since
// nextHandle only grows.
int KitCreateData(int table)
{
    const int handle = kit->nextHandle++;
    kit->cursors[handle] = {table, -1, nullptr};
    return handle;
}
// Moves even when the target lies past the end, and then reports 79. Current answers null from
// there on, so an empty table ends a reading loop at the first step.
void KitMove(TdkResult* result, int handle, qsizetype position)
{
    *result = {};
    Cursor& cursor = kit->cursors[handle];
    cursor.position = position;
    if (position >= kit->tables[cursor.table].size())
        (*result)[0] = 79;
}
void KitFirst(TdkResult* result, int handle)
{
    KitMove(result, handle, 0);
}
void KitNext(TdkResult* result, int handle)
{
    KitMove(result, handle, kit->cursors[handle].position + 1);
}
// Serves both delete entries and simply reports success. The cursor stays in the map, which does
// no harm because its handle is not given out again.
void KitOk(TdkResult* result, int)
{
    *result = {};
}
void KitClose()
{
    ++kit->closes;
}
// Counts the attempt also when openResult makes it fail.
void KitOpen(TdkResult* result, char*, char*, int)
{
    *result = {};
    (*result)[0] = kit->openResult;
    ++kit->opens;
}
// Makes a handle for one nested row of the current record. An index past the last row gives handle
// 0 with no error, so a caller has to look at the item and not just at the result.
void KitGetData(TdkResult* result, int handle, int, int index, int* item)
{
    *result = {};
    const KitRecord* record = Current(handle);
    *item = 0;
    if (!record || index >= record->rows.size())
        return;
    *item = kit->nextHandle++;
    // Table 0 keeps rows out of the currency check in KitGetDouble. Field 11 is a currency field
    // on a supplier invoice but the account on a row, and the two must not be confused.
    kit->cursors[*item] = {0, -1, &record->rows[index]};
}
// The length leaves out the ending null, hence the + 1, and the buffer must hold length + 1 bytes.
// When the field is missing the buffer is left untouched.
void KitGetStr(TdkResult* result, int handle, int field, char** buffer, int length)
{
    if (const QVariant* value = Field(result, handle, field))
        qstrncpy(*buffer, value->toString().toLatin1().constData(), size_t(length) + 1);
}
void KitGetBool(TdkResult* result, int handle, int field, int* value)
{
    if (const QVariant* found = Field(result, handle, field))
        *value = found->toBool() ? 1 : 0;
}
void KitGetDouble(TdkResult* result, int handle, int field, double* value)
{
    const Cursor& cursor = kit->cursors[handle];
    // The same field id means different things in different tables, so the table is tested
    // together with the field.
    const bool currency = (cursor.table == CustomerInvoices && (field == 35 || field == 36)) ||
                          (cursor.table == SupplierInvoices && (field == 11 || field == 27));
    // Comes before the lookup, so the error is given although the invoice helpers below fill in
    // these fields.
    if (currency && !kit->currencyFields) {
        *result = {};
        (*result)[0] = 901;
        return;
    }
    if (const QVariant* found = Field(result, handle, field))
        *value = found->toDouble();
}
// Dates are plain Julian days here, with no offset of their own.
void KitGetDate(TdkResult* result, int handle, int field, int* julian)
{
    if (const QVariant* found = Field(result, handle, field))
        *julian = int(found->toDate().toJulianDay());
}
// Besides holding the value for a later store, this makes the field the key that a following
// KitFind searches by.
void KitSetDouble(TdkResult* result, int handle, int field, double value)
{
    *result = {};
    kit->cursors[handle].written[field] = value;
    kit->cursors[handle].key = field;
}
// Searches from the first record for the value of the field last set and stops at the first match.
// If there is none, it reports 115 and leaves the position where it was.
void KitFind(TdkResult* result, int handle)
{
    *result = {};
    Cursor& cursor = kit->cursors[handle];
    const QVariant wanted = cursor.written[cursor.key];
    const QList<KitRecord>& table = kit->tables[cursor.table];
    for (qsizetype position = 0; position < table.size(); ++position) {
        const auto found = table[position].fields.find(cursor.key);
        // Records that lack the field are passed over and do not count as an error.
        if (found == table[position].fields.end())
            continue;
        // The way the value was set decides the comparison. Texts are compared without outer
        // blanks and case, so "k10" finds "K10  ", and other values as numbers.
        const bool same = wanted.typeId() == QMetaType::QString
                              ? found->second.toString().trimmed().compare(wanted.toString().trimmed(), Qt::CaseInsensitive) == 0
                              : found->second.toDouble() == wanted.toDouble();
        if (same) {
            cursor.position = position;
            return;
        }
    }
    (*result)[0] = 115;
}
// Does the work for both add and update. An add first appends an empty record and moves the cursor
// to it, after which both copy the written fields, so an update leaves the other fields of the
// record as they were.
void KitStore(TdkResult* result, int handle, bool add)
{
    *result = kit->saveResult;
    // A refused save returns before anything changes, so neither the table nor the list of saves
    // shows it.
    if ((*result)[0] != 0)
        return;
    Cursor& cursor = kit->cursors[handle];
    QList<KitRecord>& table = kit->tables[cursor.table];
    if (add) {
        table.append(KitRecord{});
        cursor.position = table.size() - 1;
    }
    // An update with no current record stores nothing and is not noted in saves.
    if (cursor.position < 0 || cursor.position >= table.size())
        return;
    // The written values are not cleared afterwards, so a later store through the same handle
    // sends them again.
    for (const auto& [field, value] : cursor.written)
        table[cursor.position].fields[field] = value;
    kit->saves << (add ? QStringLiteral("add") : QStringLiteral("update"));
}
void KitAdd(TdkResult* result, int handle)
{
    KitStore(result, handle, true);
}
void KitUpdate(TdkResult* result, int handle)
{
    KitStore(result, handle, false);
}
// The order asked for is ignored. Records are read in the order in which the test listed them.
void KitSetSort(TdkResult* result, int, int)
{
    *result = {};
}
// Puts the type and the year letter into the file, so that a test can read from its content what
// the wrapper asked for.
void KitGetSie(TdkResult* result, int type, char year, const char* folder, const char* file)
{
    *result = {};
    const QString path = QString::fromLatin1(folder) + "/" + QString::fromLatin1(file);
    QFile written(path);
    if (written.open(QIODevice::WriteOnly))
        written.write("#SIETYP " + QByteArray::number(type) + "\r\n#RAR 0 " + QByteArray(1, year) + "\r\n");
    kit->sieFiles << path;
}
void KitSetStr(TdkResult* result, int handle, int field, char* text)
{
    *result = {};
    kit->cursors[handle].written[field] = QString::fromLatin1(text);
    kit->cursors[handle].key = field;
}
// Leaves the search key alone, as does KitSetDate, so setting a flag or a date does not change
// what KitFind looks for.
void KitSetBool(TdkResult* result, int handle, int field, char value)
{
    *result = {};
    kit->cursors[handle].written[field] = value != 0;
}
void KitSetDate(TdkResult* result, int handle, int field, int julian)
{
    *result = {};
    kit->cursors[handle].written[field] = julian;
}
// Answers 30 for a field unless the test has given it another limit.
void KitLength(TdkResult* result, int, int field, int* length)
{
    *result = {};
    const auto found = kit->lengths.find(field);
    *length = found == kit->lengths.end() ? 30 : found->second;
}
}

// Looks the functions up by name, as a real library would, and returns null for a name it does not
// have.
class StandInKit final : public TdkLibrary {
public:
    void* Resolve(const char* name) override
    {
        // The names follow the stdcall pattern with the size of the parameters in bytes at the
        // end. Setting a double takes 4 + 4 + 8 = 16 and reading one through a pointer 4 + 4 + 4 =
        // 12; the result pointer is not counted in these. The casts to void* drop the signatures,
        // so a function here must keep the form that the wrapper calls it with, which the compiler
        // cannot check.
        static const std::map<QByteArray, void*> entries = {
            {"_TdkGetVariant@20", reinterpret_cast<void*>(KitGetVariant)},
            {"_TdkGetErrorText@16", reinterpret_cast<void*>(KitGetErrorText)},
            {"_TdkGetCompanyNameEx@32", reinterpret_cast<void*>(KitCompanyName)},
            {"_TdkAdd@4", reinterpret_cast<void*>(KitAdd)},
            {"_TdkClose@0", reinterpret_cast<void*>(KitClose)},
            {"_TdkCreateData@4", reinterpret_cast<void*>(KitCreateData)},
            {"_TdkGetData@16", reinterpret_cast<void*>(KitGetData)},
            {"_TdkDelete@4", reinterpret_cast<void*>(KitOk)},
            {"_TdkFind@4", reinterpret_cast<void*>(KitFind)},
            {"_TdkFirst@4", reinterpret_cast<void*>(KitFirst)},
            {"_TdkNext@4", reinterpret_cast<void*>(KitNext)},
            {"_TdkOpenEx@12", reinterpret_cast<void*>(KitOpen)},
            {"_TdkGetStr@16", reinterpret_cast<void*>(KitGetStr)},
            {"_TdkGetBool@12", reinterpret_cast<void*>(KitGetBool)},
            {"_TdkGetDouble@12", reinterpret_cast<void*>(KitGetDouble)},
            {"_TdkGetDate@12", reinterpret_cast<void*>(KitGetDate)},
            {"_TdkSetStr@12", reinterpret_cast<void*>(KitSetStr)},
            {"_TdkSetBool@12", reinterpret_cast<void*>(KitSetBool)},
            {"_TdkSetDouble@16", reinterpret_cast<void*>(KitSetDouble)},
            {"_TdkSetDate@12", reinterpret_cast<void*>(KitSetDate)},
            {"_TdkGetLength@12", reinterpret_cast<void*>(KitLength)},
            {"_TdkUpdate@4", reinterpret_cast<void*>(KitUpdate)},
            {"_TdkSetSortOrder@8", reinterpret_cast<void*>(KitSetSort)},
            {"_TdkDeleteStruct@4", reinterpret_cast<void*>(KitOk)},
            {"_TdkGetSie@16", reinterpret_cast<void*>(KitGetSie)},
        };
        const auto found = entries.find(QByteArray(name));
        return found == entries.end() ? nullptr : found->second;
    }
};

// Builds an invoice whose total is one fifth VAT: 500 gives 100 in field 99 and 400 in field 98.
// Type k makes it a credit invoice, which the wrapper negates although the amounts here are
// positive. Fields 35 and 36 are the two parts of the rate, and 1 over 1 leaves the amounts
// unchanged.
KitRecord CustomerInvoice(int number, const char* customer, double total, QChar type = u'f')
{
    return {.fields = {{15, QString::fromUtf8(customer)},
                       {14, QStringLiteral("K%1").arg(number)},
                       {0, number},
                       {8, QDate(2025, 11, 1)},
                       {6, true},
                       {3, number},
                       {7, false},
                       {99, total * 0.2},
                       {98, total * 0.8},
                       {60, 0.0},
                       {96, 0.0},
                       {61, total},
                       {13, QString(type)},
                       {35, 1.0},
                       {36, 1.0}}};
}

// With the defaults the payment counts. Setting skip to true or check to 0 makes the wrapper leave
// it out.
KitRecord CustomerPayment(int invoice, QDate date, double amount, bool skip = false, double check = 1)
{
    return {.fields = {{1, invoice}, {2, date}, {8, amount}, {24, skip}, {15, check}}};
}

// Builds a supplier invoice with its rows nested. The rate is field 11 divided by field 27, and
// field 37 tells how many rows there are.
KitRecord SupplierInvoice(int number, double total, QChar type = u'f', QList<KitRecord> rows = {})
{
    // Counted before rows is moved into the record, since a list that has been moved from need not
    // keep its size.
    const double rowCount = double(rows.size());
    return {.fields = {{2, QStringLiteral("Leverantör %1").arg(number)},
                       {1, QStringLiteral("L%1").arg(number)},
                       {6, QString()},
                       {0, number},
                       {8, QDate(2025, 12, 1)},
                       {19, true},
                       {12, QString(type)},
                       {23, number},
                       {20, false},
                       {13, total},
                       {11, 1.0},
                       {27, 1.0},
                       {37, rowCount}},
            .rows = std::move(rows)};
}

// The kind tells what the amount is. In the appendix test K gives the net amount and M the VAT,
// and a K row with the text "Öresutjämning" is shown as rounding.
KitRecord SupplierRow(double amount, QChar kind, const char* text = "")
{
    return {.fields = {{10, amount},
                       {0, QString()},
                       {13, QString()},
                       {2, 0.0},
                       {12, QString()},
                       {14, QString::fromUtf8(text)},
                       {19, QString(kind)},
                       {11, QStringLiteral("2440")}}};
}

// A payment of kind BG is attached to its invoice and one of kind PL is not.
KitRecord SupplierPayment(int invoice, double amount, const char* kind = "BG")
{
    return {.fields = {{5, invoice},
                       {6, QDate(2025, 12, 20)},
                       {9, amount},
                       {18, false},
                       {3, QString::fromLatin1(kind)},
                       {4, QString()},
                       {17, false},
                       {15, 1.0}}};
}

// Gives each test an available kit of edition 1 with empty tables. Tests fill state before they
// call the wrapper, and the edition before they create it.
class TorvikKit : public testing::Test {
protected:
    TorvikKit()
    {
        RegisterReceivablesForms();
        kit = &state;
        // An empty file will do. The wrapper checks that the library is there, while the loader
        // installed below ignores the path and returns the fake.
        folder.Write(u"tdk.dll", "");
        folder.Write(u"tvk_info.ini", "");
        WriteRegistryString(RegistryRoot::LocalMachine, appPaths, u"TdkDll", folder.Path());
        WriteRegistryString(RegistryRoot::LocalMachine, appPaths, u"CommonFiles", folder.Path());
        InstallTdkLoader([](const QString&) { return std::make_unique<StandInKit>(); });
    }
    ~TorvikKit() override
    {
        // Both the loader and the pointer are global, so they are reset here to keep the next test
        // from reaching a state that no longer exists.
        InstallTdkLoader({});
        kit = nullptr;
    }

    ExampleClosing data;
    TempFolder folder;
    KitState state;
};

} // namespace

// With both folders unknown, Open throws and a read returns false, but the user is told nothing.
TEST_F(TorvikKit, WithoutTheKitNothingLoadsAndOpeningFailsSilently)
{
    DeleteRegistryValue(RegistryRoot::LocalMachine, appPaths, u"TdkDll");
    DeleteRegistryValue(RegistryRoot::LocalMachine, appPaths, u"CommonFiles");
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    EXPECT_FALSE(api.IsTdkAvailable());
    EXPECT_THROW(api.Open(TorvTable::CustomerInvoices, true), CTorvAPIConnectionException);
    QList<CCustomerInvoice> invoices;
    EXPECT_FALSE(api.ReadCustomerInvoices(invoices));
    EXPECT_TRUE(User().Texts().isEmpty());
}

// The library is looked for under the kit's own registry name, then under the program's path, then in the kit's common folder.
TEST_F(TorvikKit, TheLibraryIsSoughtUnderBothRegistryNamesThenInTheCommonFolder)
{
    // The folder called elsewhere has no library and the one in the common folder is removed, so
    // the first check can succeed by way of Path alone. Once Path is deleted nothing is found,
    // until the file is put back in the common folder.
    TempFolder elsewhere, program;
    program.Write(u"tdk.dll", "");
    ASSERT_TRUE(QFile::remove(folder.Path(u"tdk.dll")));
    WriteRegistryString(RegistryRoot::LocalMachine, appPaths, u"TdkDll", elsewhere.Path());
    WriteRegistryString(RegistryRoot::LocalMachine, appPaths, u"Path", program.Path());
    EXPECT_TRUE(CVallkorTorvAPI(data.books, folder.Path(u"ftg"), false).IsTdkAvailable()) << "by Path";
    DeleteRegistryValue(RegistryRoot::LocalMachine, appPaths, u"Path");
    // A new object is made after each change to the registry, so that the search starts afresh.
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    EXPECT_FALSE(api.IsTdkAvailable());
    EXPECT_THROW(api.Open(TorvTable::CustomerInvoices, true), CTorvAPIConnectionException);
    EXPECT_TRUE(User().Texts().isEmpty());
    folder.Write(u"tdk.dll", "");
    EXPECT_TRUE(CVallkorTorvAPI(data.books, folder.Path(u"ftg"), false).IsTdkAvailable()) << "in the common folder";
}

// 0 and 6 lie just outside the accepted range at either end, and 3 inside it shows that the
// edition is also passed on.
TEST_F(TorvikKit, AnEditionOutsideOneToFiveLeavesTheKitUnusable)
{
    for (const int variant : {0, 6}) {
        state.variant = variant;
        CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
        EXPECT_FALSE(api.IsTdkAvailable()) << variant;
    }
    state.variant = 3;
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    EXPECT_TRUE(api.IsTdkAvailable());
    EXPECT_TRUE(api.IsVariant3());
}

TEST_F(TorvikKit, CustomerInvoicesAreConvertedNegatedAndPaid)
{
    KitRecord credit = CustomerInvoice(2, "Hjulet HB", 500, u'k');
    KitRecord foreign = CustomerInvoice(3, "Pedal GmbH", 100);
    // The rate is 1120 / 100 = 11.2. The total of 100 becomes 1120,00 and the net of 80 becomes
    // 896,00.
    foreign.fields[35] = 1120.0;
    foreign.fields[36] = 100.0;
    // The first and the last invoice have the same number, to show which of them a payment is
    // attached to.
    state.tables[CustomerInvoices] = {CustomerInvoice(1, "Cykelhuset AB", 1000), credit, foreign, CustomerInvoice(1, "Dubblett AB", 10)};
    // Of the four payments the first alone counts: the second is marked to be skipped, the third
    // has check 0 and the fourth names invoice 9, which is not in the table.
    state.tables[CustomerPayments] = {CustomerPayment(1, QDate(2025, 12, 1), 400), CustomerPayment(1, QDate(2025, 12, 2), 50, true),
                                      CustomerPayment(1, QDate(2025, 12, 3), 60, false, 0), CustomerPayment(9, QDate(2025, 12, 4), 70)};
    // With true as the last argument the company stays open after the read, which the count of
    // closes below confirms.
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), true);
    QList<CCustomerInvoice> invoices;
    ASSERT_TRUE(api.ReadCustomerInvoices(invoices));
    ASSERT_EQ(invoices.size(), 4);
    EXPECT_EQ(invoices[1].total.ToText(), "-500,00");
    EXPECT_EQ(invoices[1].net.ToText(), "-400,00");
    EXPECT_EQ(invoices[1].vat.ToText(), "-100,00");
    EXPECT_EQ(invoices[2].currencyRate.ToText(), "11,200000");
    EXPECT_EQ(invoices[2].total.ToText(), "1120,00");
    EXPECT_EQ(invoices[2].net.ToText(), "896,00");
    EXPECT_TRUE(invoices[0].payments.isEmpty()) << "payments go to the later invoice of the same number";
    ASSERT_EQ(invoices[3].payments.size(), 1) << "skipped, unchecked and unknown payments are left out";
    EXPECT_EQ(invoices[3].payments[0].amount.ToText(), "400,00");
    EXPECT_EQ(state.closes, 0) << "kept open until the wrapper goes";
}

TEST_F(TorvikKit, WithoutCurrencyFieldsEveryRateIsOne)
{
    state.currencyFields = false;
    state.tables[CustomerInvoices] = {CustomerInvoice(1, "A", 100), CustomerInvoice(2, "B", 200)};
    // Would change the rate to 50 if it were read. As the fields give an error instead, the rate
    // falls back to 1, the total stays 200,00 and no message is shown.
    state.tables[CustomerInvoices][1].fields[35] = 50.0;
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    QList<CCustomerInvoice> invoices;
    ASSERT_TRUE(api.ReadCustomerInvoices(invoices));
    EXPECT_EQ(invoices[1].currencyRate.ToText(), "1,000000");
    EXPECT_EQ(invoices[1].total.ToText(), "200,00");
    EXPECT_TRUE(User().Texts().isEmpty());
}

// Checks the sign, the rate and the payments of supplier invoices. For a credit invoice the rows
// are negated together with the total.
TEST_F(TorvikKit, SupplierInvoicesWithRowsRatesAndPayments)
{
    KitRecord credit = SupplierInvoice(2, 500, u'K', {SupplierRow(400, u'K'), SupplierRow(100, u'M')});
    KitRecord foreign = SupplierInvoice(3, 100);
    // 105 / 10 gives the rate 10.5, so the total of 100 becomes 1050,00.
    foreign.fields[11] = 105.0;
    foreign.fields[27] = 10.0;
    state.tables[SupplierInvoices] = {SupplierInvoice(1, 125, u'f', {SupplierRow(100, u'K'), SupplierRow(25, u'M')}), credit, foreign};
    state.tables[SupplierPayments] = {SupplierPayment(1, 25), SupplierPayment(1, 30, "PL")};
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    QList<CSupplierInvoice> invoices;
    ASSERT_TRUE(api.ReadSupplierInvoices(invoices));
    ASSERT_EQ(invoices.size(), 3);
    EXPECT_EQ(invoices[1].total.ToText(), "-500,00");
    ASSERT_EQ(invoices[1].rows.size(), 2);
    EXPECT_EQ(invoices[1].rows[0].amount.ToText(), "-400,00");
    EXPECT_EQ(invoices[1].rows[1].kind, u'M');
    EXPECT_EQ(invoices[2].total.ToText(), "1050,00") << "converted at 10,5";
    ASSERT_EQ(invoices[0].payments.size(), 1) << "a payment of kind PL is not attached";
    EXPECT_EQ(invoices[0].payments[0].amount.ToText(), "25,00");
}

TEST_F(TorvikKit, LedgersBecomeOneAppendixEach)
{
    state.tables[CustomerInvoices] = {CustomerInvoice(1, "Cykelhuset AB", 1000), CustomerInvoice(2, "Hjulet HB", 250)};
    state.tables[CustomerPayments] = {CustomerPayment(1, QDate(2025, 12, 10), 400)};
    // The rows balance: 100 + 25 + 0.4 - 125.4 = 0. The K and M rows end up in separate columns,
    // and the S row carries the whole sum with the opposite sign.
    state.tables[SupplierInvoices] = {SupplierInvoice(
        7, 125.4, u'f',
        {SupplierRow(100, u'K'), SupplierRow(25, u'M'), SupplierRow(0.4, u'K', "Öresutjämning"), SupplierRow(-125.4, u'S')})};
    CGetInvoicesFromTorv fetcher(data, true, true, folder.Path(u"ftg"));
    QString error;
    ASSERT_TRUE(fetcher.ImportLedgers(error)) << error;
    EXPECT_EQ(User().LastText(), "Import från Kelvo Torvik klar");
    const VatInvoiceList* customers = nullptr;
    const VatInvoiceList* suppliers = nullptr;
    // Walks the whole appendix tree, since the new blocks are recognised by their kind and not by
    // a known place.
    for (CBilageNodeInfo* node = data.appendixTree.GetFirst(); node; node = data.appendixTree.GetNext(node)) {
        if (node->blockKind == BlockKind::Blk006)
            customers = dynamic_cast<VatInvoiceList*>(node->GetBlock());
        if (node->blockKind == BlockKind::Blk031)
            suppliers = dynamic_cast<VatInvoiceList*>(node->GetBlock());
    }
    ASSERT_TRUE(customers && suppliers);
    // 1000 less the payment of 400 leaves 600. Net and VAT are left blank, because they no longer
    // add up to what remains.
    EXPECT_EQ(ShownCells(*customers, {1000, 1300, 1400, 1500}), "Cykelhuset AB|||600,00") << "paid in part";
    EXPECT_EQ(ShownCells(*customers, {1001, 1301, 1401, 1501}), "Hjulet HB|200,00|50,00|250,00");
    EXPECT_EQ(ShownCells(*suppliers, {1000, 1200, 1300, 1700, 1400}), "Leverantör 7|100,00|25,00|0,40|125,40");
    // The sum of the column: 600 + 250.
    EXPECT_EQ(ShownCells(*customers, {1620}), u"850,00");
}

TEST_F(TorvikKit, SieFileOfTheFiscalYearThatHoldsTheDate)
{
    // The year asked for comes second and has the letter A, so taking the first record or the
    // wrong letter would show in the file.
    state.tables[FiscalYears] = {{.fields = {{0, QStringLiteral("B")}, {1, QDate(2024, 1, 1)}, {2, QDate(2024, 12, 31)}}},
                                 {.fields = {{0, QStringLiteral("A")}, {1, QDate(2025, 1, 1)}, {2, QDate(2025, 12, 31)}}}};
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    const QString path = folder.Path(u"imp1.se");
    // The date is the first day of the year, so the lower limit counts as part of it.
    ASSERT_TRUE(api.FetchSieFile(path, CPDate(2025, 1, 1), 4));
    EXPECT_EQ(folder.Read(u"imp1.se"), "#SIETYP 4\r\n#RAR 0 A\r\n");
    // No year holds this date. The user is told so, and the call returns false.
    EXPECT_FALSE(api.FetchSieFile(path, CPDate(2026, 1, 1), 2));
    EXPECT_EQ(User().LastText(), "Räkenskapsåret är inte upplagt i Kelvo Torvik.\r\nHämtningen misslyckades.");
    // The date is fine here, but without a path there is nowhere to put the file.
    EXPECT_FALSE(api.FetchSieFile({}, CPDate(2025, 1, 1), 2));
}

TEST_F(TorvikKit, ResultCodesBecomeMessages)
{
    state.openResult = 486;
    CVallkorTorvAPI locked(data.books, folder.Path(u"ftg"), false);
    // Caught by hand, not with EXPECT_THROW, because the error it carries is needed to show the
    // message.
    try {
        locked.Open(TorvTable::CustomerInvoices, true);
        FAIL() << "the open should fail";
    } catch (const CTorvAPIConnectionException& failure) {
        EXPECT_EQ(failure.error.code, 486);
        ShowTorvError(failure.error);
    }
    EXPECT_EQ(User().LastText(), "Fel uppstod vid överföring via Kelvo Torvik.\nMeddelande:  låst \nFelkod:  486");
    // For this code Open shows the text itself before it throws, and the object then stops
    // reporting connection errors.
    state.openResult = 116;
    CVallkorTorvAPI wrongPath(data.books, folder.Path(u"ftg"), false);
    EXPECT_THROW(wrongPath.Open(TorvTable::CustomerInvoices, true), CTorvAPIConnectionException);
    EXPECT_EQ(User().LastText(), "Posten gick inte att spara i Kelvo Torvik eftersom sökvägen till företaget är felaktigt angiven.");
    EXPECT_FALSE(wrongPath.IsReportingConnectionErrors());
}

namespace {

// A customer as the register holds it, by kit field id. The organisation number is field 25 here.
KitRecord Customer(const char* number, const char* name, const char* orgNumber)
{
    return {.fields = {{0, QString::fromLatin1(number)}, {1, QString::fromUtf8(name)}, {25, QString::fromLatin1(orgNumber)}}};
}

// Makes the test fail when a save is refused, with the code in the failure text.
class NoRefusal final : public ITorvSaveRefusal {
public:
    void ReportRefusal(int code) override { ADD_FAILURE() << "refused with " << code; }
};

// A customer as the program hands it over. These are the wrapper's own index numbers, where the
// organisation number is 12 and not the kit's 25.
TorvCustomer Written(const char* number, const char* name, const char* orgNumber)
{
    TorvCustomer customer;
    customer.texts[0] = {QString::fromLatin1(number), true};
    customer.texts[1] = {QString::fromUtf8(name), true};
    customer.texts[12] = {QString::fromLatin1(orgNumber), true};
    return customer;
}

} // namespace

TEST_F(TorvikKit, RecordsAreFoundWithoutRegardToCaseOrTrailingBlanks)
{
    // The blanks after the number stand for a padded text in the register. The search below uses
    // neither the blanks nor the capital letter.
    state.tables[0] = {Customer("K10  ", "Cykelhuset AB", "556000-0001")};
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    api.Open(0, true);
    EXPECT_TRUE(api.FindString(0, QStringLiteral("k10")));
    EXPECT_FALSE(api.FindString(0, QStringLiteral("K11")));
    EXPECT_TRUE(User().Texts().isEmpty());
    // SetDate accepts a default date but turns down one that is explicitly unset.
    EXPECT_TRUE(api.SetDate(8, CPDateEx()));
    EXPECT_FALSE(api.SetDate(8, CPDateEx(CPDate::Unset())));
}

TEST_F(TorvikKit, CustomersAreUpdatedAddedOrLeftAlone)
{
    state.tables[0] = {Customer("K10", "Cykelhuset AB", "556000-0001")};
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    // The name differs from the stored one in case alone, which does not count as another name, so
    // the record is updated.
    TorvCustomer same = Written("K10", "CYKELHUSET AB", "556000-0001");
    EXPECT_TRUE(WriteCustomer(api, same, false).all());
    // K11 is not in the register, so this customer is added as a second record.
    TorvCustomer added = Written("K11", "Hjulet HB", "969000-0001");
    EXPECT_TRUE(WriteCustomer(api, added, false).all());
    EXPECT_EQ(state.saves, (QStringList{"update", "add"}));
    EXPECT_EQ(state.tables[0].size(), 2);

    // The same number with another name may be a different customer. The write is held back and
    // the status says why.
    TorvCustomer renamed = Written("K10", "Annat AB", "556000-0001");
    const TorvSaveStatus status = WriteCustomer(api, renamed, false);
    EXPECT_FALSE(status[torvstatus::NameOrOrgNumberDiffers]);
    EXPECT_EQ(state.saves.size(), 2) << "nothing is written";
    // Queued before the question is put. Answering yes tells the caller to write again, this time
    // without being stopped by the difference.
    User().Answer(u"&Ja");
    EXPECT_EQ(ReportCustomerStatus(status, renamed, {}, QStringLiteral("Kelvo Vallkor")), ReportAnswer::WriteAgainForced);
}

// The writes without the store: the status tells what was refused, and nothing reaches the register.
TEST_F(TorvikKit, CustomerFieldsAreWrittenWithoutStoring)
{
    state.tables[0] = {Customer("K10", "Cykelhuset AB", "556000-0001")};
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    TorvCustomer customer = Written("K10", "Cykelhuset AB", "556000-0001");
    customer.texts[31] = {QStringLiteral("123-456"), true};
    // A bad bankgiro number clears its own bit in the status, while the bit for storing remains
    // set. Status bits are true when all is well, which is why a clean write is tested with all().
    customer.bankgiroValid = false;
    const TorvSaveStatus status = WriteCustomerFields(api, customer, false);
    EXPECT_FALSE(status[torvstatus::Bankgiro]);
    EXPECT_TRUE(status[torvstatus::Stored]);
    TorvCustomer added = Written("K11", "Hjulet HB", "969000-0001");
    EXPECT_TRUE(WriteCustomerFields(api, added, false).all());
    EXPECT_TRUE(state.saves.isEmpty());
    EXPECT_EQ(state.tables[0].size(), 1);
}

// An article read by its number: three texts and a flag, from the kit's fields 0, 1, 7 and 6.
TEST_F(TorvikKit, AnArticleIsReadByItsNumber)
{
    constexpr int articles = 1;
    state.tables[articles] = {
        {.fields = {{0, QStringLiteral("A1")}, {1, QStringLiteral("Cykelpump")}, {6, true}, {7, QStringLiteral("st")}}}};
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    TorvArticle article;
    // Found although the number is given in lower case. The wrapper's text 3 comes from the kit's
    // field 7, so index and field id differ here too.
    ASSERT_TRUE(ReadArticle(api, QStringLiteral("a1"), article));
    EXPECT_EQ(article.texts[0].text, "A1");
    EXPECT_EQ(article.texts[1].text, "Cykelpump");
    EXPECT_EQ(article.texts[3].text, "st");
    EXPECT_EQ(article.flag, true);
    TorvArticle missing;
    EXPECT_FALSE(ReadArticle(api, QStringLiteral("A2"), missing));
    // A failed read leaves the article as it was made, without texts.
    EXPECT_TRUE(missing.texts.empty());
}

// An organisation number goes to the kit formatted where it is valid and as it was typed where not, and a read empties it first.
TEST_F(TorvikKit, OrganisationNumbersAreWrittenAndReadAsTheyStand)
{
    state.tables[0] = {Customer("K10", "Cykelhuset AB", "5599990016"), Customer("K11", "Hjulet HB", "")};
    // Read below as flag 42 in the wrapper's own numbering.
    state.tables[0][0].fields[78] = true;
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    api.Open(0, true);
    ASSERT_TRUE(api.FindString(0, QStringLiteral("K10")));
    CDOrgNo number;
    CDString name;
    std::optional<bool> flag;
    EXPECT_TRUE(api.GetOrgNo(12, number) && api.GetString(1, name) && api.GetBool(42, flag));
    // Stored without a hyphen and shown with one, since the number is valid.
    EXPECT_EQ(number.ToText(), "559999-0016");
    EXPECT_EQ(name, "Cykelhuset AB");
    EXPECT_EQ(flag, true);
    ASSERT_TRUE(api.FindString(0, QStringLiteral("K11")));
    // The same object still holds the number of K10. It has to be emptied, or K11 would seem to
    // have that number as well.
    EXPECT_TRUE(api.GetOrgNo(12, number));
    EXPECT_TRUE(number.IsEmpty());

    // A valid number is stored with its hyphen added, and one that is not valid is stored
    // unchanged.
    for (const auto& [typed, written] : {std::pair{"5599990016", "559999-0016"}, {"55-1", "55-1"}}) {
        ASSERT_TRUE(api.FindString(0, QStringLiteral("K10")));
        CDOrgNo entered;
        entered.SetText(QString::fromLatin1(typed));
        // Set after the record is found, so that Save changes that record and does not append a
        // new one.
        api.SetUpdateMode();
        ASSERT_TRUE(api.SetString(12, entered));
        NoRefusal accepted;
        ASSERT_TRUE(api.Save(accepted));
        EXPECT_EQ(state.tables[0][0].fields[25].toString(), written) << typed;
    }
}

TEST_F(TorvikKit, ARefusedDeliveryCountryIsToldAndTheStoredOneKept)
{
    state.tables[0] = {Customer("K10", "Cykelhuset AB", "556000-0001")};
    // The kit refuses the save with 279 and has 71 in the third place of the result, which the
    // wrapper turns into a cleared delivery country bit.
    state.saveResult = {279, 0, 71, 0, 0};
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    TorvCustomer customer = Written("K10", "Cykelhuset AB", "556000-0001");
    customer.texts[22] = {QStringLiteral("Atlantis"), true};
    const TorvSaveStatus status = WriteCustomer(api, customer, false);
    EXPECT_FALSE(status[torvstatus::DeliveryCountry]);
    TorvCustomer stored;
    stored.texts[22] = {QStringLiteral("Sverige"), true};
    // Reporting also changes customer: the refused country is replaced by the one in stored, so a
    // new attempt does not send Atlantis again.
    ReportCustomerStatus(status, customer, stored, QStringLiteral("Kelvo Vallkor"));
    EXPECT_EQ(User().Texts().value(0),
              "Angivet leveransland kan inte sparas i Kelvo Torvik eftersom det inte finns upplagt i listan. Övriga "
              "uppgifter kommer dock att sparas.");
    EXPECT_EQ(customer.texts[22].text, "Sverige");
}

TEST_F(TorvikKit, TooLongTextsAreListedInOneMessage)
{
    // The name has 20 characters against a limit of 10, and the e-mail address 21 against 12. The
    // other texts stay below the default of 30 and are not listed.
    state.lengths = {{1, 10}, {62, 12}};
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    TorvCustomer customer = Written("K10", "Cykelhuset i Mora AB", "556000-0001");
    customer.texts[15] = {QStringLiteral("ekonomi@cykelhuset.se"), true};
    // Both fields are gathered into one box, each with its limit in parentheses.
    ShowLengthMessage(CheckCustomerLengths(api, customer), QStringLiteral("Kelvo Vallkor"));
    ASSERT_EQ(User().Texts().size(), 1);
    EXPECT_TRUE(User().LastText().endsWith(u"inom parentes.\r\nNamn(10)\r\nE-post(12)\r\n")) << User().LastText().toStdString();
}

TEST_F(TorvikKit, PricesAfterTheDiscount)
{
    // 12,5 percent is 0,125, which becomes 0,13 with two decimals, so 87,00 remains and not 87,50.
    EXPECT_EQ(DiscountedPrice(100, CNum4::FromText(u"12,5")).ToText(), "87,00") << "the discount is kept with two decimals";
    // Without a discount the price is still rounded to two decimals.
    EXPECT_EQ(DiscountedPrice(99.999, CNum4::Empty()).ToText(), "100,00");
    state.openResult = 500;
    CVallkorTorvAPI api(data.books, folder.Path(u"ftg"), false);
    PriceLine line{.customer = QStringLiteral("K10"), .article = QStringLiteral("A1")};
    QList<PriceLine*> lines{&line};
    // A failed open does not throw out of GetPrices. The error comes back in the result, and
    // ReportPriceResult turns it into the message.
    const PriceResult result = GetPrices(api, lines);
    EXPECT_FALSE(result.ok);
    ReportPriceResult(result);
    EXPECT_EQ(User().LastText(), "Kontakt saknas med Kelvo Torvik, priser och kostnader kan därför inte hämtas. Kontrollera "
                                 "företagsinställningar för integration och att datorn med Torvik är påslagen.\r\nMeddelande: Fel "
                                 "500\nFelkod: 500\r\n\r\nTryck F1 för ytterligare hjälp.");
}
