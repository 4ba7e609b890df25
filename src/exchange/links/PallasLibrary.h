#pragma once

// The API library of Kelvo Pallas, "Trindal5.dll", as the program calls it: twenty entry points that take and give ANSI texts, the
// library's own 16-bit day numbers, and two fixed records. The library is looked for in the Pallas program folder and loaded at run
// time; where it is missing every entry stays null.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

extern "C" {
using PallasTextCall = void (*)(const char* text);
using PallasOpenCall = int (*)(const char* database);
using PallasVoidCall = void (*)();
using PallasExportSieCall = int (*)(const char* file, int sieType, int dayNumber);
using PallasImportSieCall = int (*)(const char* file);
using PallasDayCall = int (*)(int dayNumber);
using PallasYmdCall = int (*)(int year, int month, int day, int flag);
using PallasLedgerInitCall = int (*)(int kind, int dayNumber, void* record);
using PallasRecordCall = int (*)(void* record);
using PallasKeyCall = int (*)(int table, int keyNumber);
using PallasKeyFieldCall = int (*)(int key, const char* fieldName);
using PallasFieldCall = int (*)(int table, const char* fieldName);
using PallasAssignCall = void (*)(int keyField, const char* text);
using PallasFindCall = int (*)(int key);
using PallasValueCall = void (*)(int field, char* buffer, int bufferSize);
}

struct PallasEntryPoints {
    PallasOpenCall DatabaseOpen = nullptr;
    PallasExportSieCall ExportSieFile = nullptr;
    PallasImportSieCall ImportSieFile = nullptr;
    PallasDayCall IsDateLocked = nullptr;
    PallasYmdCall YMDToDate = nullptr;
    PallasDayCall Year = nullptr;
    PallasDayCall Month = nullptr;
    PallasDayCall Day = nullptr;
    PallasLedgerInitCall DueLedgerInit = nullptr;
    PallasRecordCall DueLedgerNext = nullptr;
    PallasVoidCall DatabaseClose = nullptr;
    PallasValueCall FieldValueString = nullptr;
    PallasFindCall RecordFind = nullptr;
    PallasAssignCall FieldAssignString = nullptr;
    PallasFieldCall RecordField = nullptr;
    PallasKeyFieldCall KeyField = nullptr;
    PallasKeyCall RecordKey = nullptr;
    PallasTextCall DatabaseSetPath = nullptr;
    PallasRecordCall ClientListInit = nullptr;
    PallasRecordCall ClientListNext = nullptr;
};

// The record of the due ledgers, 108 bytes, and that of the client list, 64 bytes, both little-endian and packed.
constexpr int dueLedgerRecordSize = 108, clientRecordSize = 64;

struct DueLedgerRecord {
    QString name;
    int invoiceNumber = 0;
    int invoiceDay = 0;
    int paidDay = 0;
    double total = 0, net = 0, vat = 0, rounding = 0;
    QString currency;
    double rate = 0;
    QString account;
};
DueLedgerRecord ReadDueLedgerRecord(const QByteArray& bytes);
QByteArray WriteDueLedgerRecord(const DueLedgerRecord& record);

struct ClientRecord {
    QString code;
    QString name;
};
ClientRecord ReadClientRecord(const QByteArray& bytes);
QByteArray WriteClientRecord(const ClientRecord& record);

// A loaded library; unloaded when destroyed.
class PallasLibrary {
public:
    virtual ~PallasLibrary() = default;
    PallasEntryPoints entries;
};

// Loads "Trindal5.dll" from the folder, or answers null. A test installs its own loader; an empty function restores the real one.
using PallasLoader = std::function<std::unique_ptr<PallasLibrary>(const QString& programFolder)>;
void InstallPallasLoader(PallasLoader loader);
std::unique_ptr<PallasLibrary> LoadPallasLibrary(const QString& programFolder);

// Texts cross to the library in the ANSI code page.
QByteArray ToPallasText(QStringView text);
