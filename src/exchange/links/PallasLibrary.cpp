#include "exchange/links/PallasLibrary.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"

#include <QLibrary>
#include <QtEndian>

#include <cstring>

namespace {

PallasLoader& InstalledLoader()
{
    static PallasLoader loader;
    return loader;
}

QString TextAt(const QByteArray& bytes, int offset, int size)
{
    const QByteArray field = bytes.mid(offset, size);
    const qsizetype end = field.indexOf('\0');
    return DecodeText(end < 0 ? field : field.left(end));
}

void PutText(QByteArray& bytes, int offset, int size, QStringView text)
{
    const QByteArray encoded = ToPallasText(text).left(size - 1);
    std::memcpy(bytes.data() + offset, encoded.constData(), size_t(encoded.size()));
}

template <class T>
T NumberAt(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

template <class T>
void PutNumber(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian<T>(value, bytes.data() + offset);
}

class LoadedPallasLibrary final : public PallasLibrary {
public:
    explicit LoadedPallasLibrary(const QString& path) : library(path) {}
    ~LoadedPallasLibrary() override { library.unload(); }

    bool Load()
    {
        if (!library.load())
            return false;
        const auto bind = [this](auto& entry, const char* name) {
            entry = reinterpret_cast<std::decay_t<decltype(entry)>>(library.resolve(name));
        };
        bind(entries.DatabaseOpen, "DatabaseOpen");
        bind(entries.ImportSieFile, "ImportSieFile");
        bind(entries.IsDateLocked, "IsDateLocked");
        bind(entries.ExportSieFile, "ExportSieFile");
        bind(entries.YMDToDate, "YMDToDate");
        bind(entries.Year, "Year");
        bind(entries.Month, "Month");
        bind(entries.Day, "Day");
        bind(entries.DueLedgerInit, "DueLedgerInit");
        bind(entries.DueLedgerNext, "DueLedgerNext");
        bind(entries.DatabaseClose, "DatabaseClose");
        bind(entries.FieldValueString, "FieldValueString");
        bind(entries.RecordFind, "RecordFind");
        bind(entries.FieldAssignString, "FieldAssignString");
        bind(entries.RecordField, "RecordField");
        bind(entries.KeyField, "KeyField");
        bind(entries.RecordKey, "RecordKey");
        bind(entries.DatabaseSetPath, "DatabaseSetPath");
        bind(entries.ClientListInit, "ClientListInit");
        bind(entries.ClientListNext, "ClientListNext");
        return true;
    }

private:
    QLibrary library;
};

} // namespace

QByteArray ToPallasText(QStringView text)
{
    return EncodeText(text);
}

DueLedgerRecord ReadDueLedgerRecord(const QByteArray& source)
{
    QByteArray bytes = source.leftJustified(dueLedgerRecordSize, '\0', true);
    return {.name = TextAt(bytes, 0, 48),
            .invoiceNumber = NumberAt<qint32>(bytes, 48),
            .invoiceDay = NumberAt<quint16>(bytes, 52),
            .paidDay = NumberAt<quint16>(bytes, 54),
            .total = NumberAt<double>(bytes, 56),
            .net = NumberAt<double>(bytes, 64),
            .vat = NumberAt<double>(bytes, 72),
            .rounding = NumberAt<double>(bytes, 80),
            .currency = TextAt(bytes, 88, 4),
            .rate = NumberAt<double>(bytes, 92),
            .account = TextAt(bytes, 100, 8)};
}

QByteArray WriteDueLedgerRecord(const DueLedgerRecord& record)
{
    QByteArray bytes(dueLedgerRecordSize, '\0');
    PutText(bytes, 0, 48, record.name);
    PutNumber<qint32>(bytes, 48, record.invoiceNumber);
    PutNumber<quint16>(bytes, 52, quint16(record.invoiceDay));
    PutNumber<quint16>(bytes, 54, quint16(record.paidDay));
    PutNumber<double>(bytes, 56, record.total);
    PutNumber<double>(bytes, 64, record.net);
    PutNumber<double>(bytes, 72, record.vat);
    PutNumber<double>(bytes, 80, record.rounding);
    PutText(bytes, 88, 4, record.currency);
    PutNumber<double>(bytes, 92, record.rate);
    PutText(bytes, 100, 8, record.account);
    return bytes;
}

ClientRecord ReadClientRecord(const QByteArray& source)
{
    const QByteArray bytes = source.leftJustified(clientRecordSize, '\0', true);
    return {TextAt(bytes, 0, 16), TextAt(bytes, 16, 48)};
}

QByteArray WriteClientRecord(const ClientRecord& record)
{
    QByteArray bytes(clientRecordSize, '\0');
    PutText(bytes, 0, 16, record.code);
    PutText(bytes, 16, 48, record.name);
    return bytes;
}

void InstallPallasLoader(PallasLoader loader)
{
    InstalledLoader() = std::move(loader);
}

std::unique_ptr<PallasLibrary> LoadPallasLibrary(const QString& programFolder)
{
    if (const PallasLoader& loader = InstalledLoader())
        return loader(programFolder);
    // The library's own libraries lie beside it, where the loader finds them by the full path.
    const QString path = ResolvePath(AppendPath(programFolder, u"Trindal5.dll"));
    if (!FileExists(path))
        return nullptr;
    auto library = std::make_unique<LoadedPallasLibrary>(path);
    return library->Load() ? std::move(library) : nullptr;
}
