#include "Util/PUtil/files/DbfFile.h"

namespace {

constexpr int headerSize = 32;
constexpr int recordCountAt = 4;
constexpr int descriptorSize = 32;
constexpr int nameLength = 10;
constexpr int typeAt = 11;
constexpr int lengthAt = 16;
constexpr int decimalsAt = 17;
constexpr char endOfDescriptors = 0x0D;
constexpr char deletedMark = '*';

constexpr int smallMemoBlock = 512;
constexpr int largeMemoBlock = 1024;
constexpr int memoLengthAt = 4;

QByteArray UpToZero(const QByteArray& bytes)
{
    return bytes.constData();
}

QByteArray ReadMemoBlock(const QString& path, int block, int blockSize)
{
    CPReadFile file;
    if (!file.Open(path) || file.Seek(qint64(block) * blockSize + memoLengthAt) < 0)
        return {};
    const auto length = static_cast<quint32>(file.ReadInt32());
    return UpToZero(file.ReadBlock(length));
}

} // namespace

bool CDbfFile::Open(const QString& path)
{
    Close();
    if (file.Open(path) && ReadHeader())
        return true;
    Close();
    return false;
}

void CDbfFile::Close()
{
    file.Abort();
    fields.clear();
    record.clear();
}

bool CDbfFile::ReadHeader()
{
    file.Seek(recordCountAt);
    recordCount = static_cast<quint32>(file.ReadInt32());
    const bool hasRecords = recordCount != 0;
    headerLength = static_cast<quint16>(file.ReadInt16());
    recordLength = static_cast<quint16>(file.ReadInt16());
    if (headerLength < headerSize || headerLength > file.GetLength())
        return false;

    file.Seek(headerSize);
    int offset = sizeof deletedMark;
    while (file.GetPosition() + descriptorSize <= headerLength) {
        const QByteArray descriptor = file.ReadBlock(descriptorSize);
        if (descriptor.front() == endOfDescriptors)
            break;
        const int length = static_cast<quint8>(descriptor[lengthAt]);
        fields.push_back(
            {UpToZero(descriptor.left(nameLength)), descriptor[typeAt], offset, length, static_cast<quint8>(descriptor[decimalsAt])});
        offset += length;
    }
    file.Seek(headerLength);
    return offset <= recordLength && (!hasRecords || ReadNextRecord());
}

bool CDbfFile::ReadNextRecord()
{
    record = file.ReadBlock(recordLength);
    if (record.size() < recordLength)
        record.clear();
    return !record.isEmpty();
}

bool CDbfFile::HoldsAllRecords()
{
    return !fields.empty() && file.GetLength() >= headerLength + recordCount * recordLength;
}

bool CDbfFile::SkipDeletedRecords(int& recordNumber)
{
    while (record.startsWith(deletedMark) && ReadNextRecord()) {
        if (recordNumber != CurrentRecord)
            ++recordNumber;
    }
    return !record.isEmpty();
}

bool CDbfFile::GoToRecord(int& recordNumber)
{
    return recordNumber >= 0 && file.Seek(headerLength + qint64(recordNumber) * recordLength) >= 0 && ReadNextRecord() &&
           SkipDeletedRecords(recordNumber);
}

std::optional<DbfValue> CDbfFile::GetFieldValue(int& recordNumber, QByteArrayView name)
{
    if (!(recordNumber == CurrentRecord ? SkipDeletedRecords(recordNumber) : GoToRecord(recordNumber)))
        return {};
    for (const Field& field : fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return DbfValue{UpToZero(record.mid(field.offset, field.length)).trimmed(), field.type, field.decimals};
    }
    return {};
}

QByteArray ReadMemoText(const QString& path, int block)
{
    QByteArray text = ReadMemoBlock(path, block, smallMemoBlock);
    const QByteArray core = text.trimmed();
    text.truncate(text.indexOf(core) + core.size());
    return text;
}

QByteArray ReadMemoTextTrimmed(const QString& path, int block)
{
    return ReadMemoBlock(path, block, smallMemoBlock).trimmed();
}

QByteArray ReadMemoText1024(const QString& path, int block)
{
    return ReadMemoBlock(path, block, largeMemoBlock).trimmed();
}
