#pragma once

#include "Util/PUtil/values/Num.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

class QFile;
class SafeFile;

enum class FileAccess {
    Read,   // an existing file
    Create, // a new file, which takes the place of the old one when Close succeeds
    Update, // an existing file, read and written, and replaced in the same way
};

enum class CacheMode { None, Read, Write };
enum class SeekOrigin { Begin, Current, End };

// The record file: the binary file through which the data files are written and read, field by field.
// Integers are little-endian and texts Windows-1252. Nothing throws: a failure sets the error flag, which stays set until the next
// successful Open. The end of the file is no error; it reads as 0 or the empty text, and HasReadPastEnd tells of it.
class CPRecordBytes;

class CPCacheFile {
public:
    // The longest text that most fields of a data file can hold (their length is 16 bits). Whatever comes from outside, a file or a
    // paste, is measured against it before the closing takes it over, so that no later save is refused.
    static constexpr qsizetype longestStoredText = 65535;

    CPCacheFile();
    // Closes the file, unless an exception has cut the writing short.
    ~CPCacheFile();
    CPCacheFile(const CPCacheFile&) = delete;
    CPCacheFile& operator=(const CPCacheFile&) = delete;

    bool Open(const QString& path, FileAccess access);
    // True when nothing has failed since Open. Otherwise a created file is dropped and the old one stays.
    bool Close();
    // Closes, and drops a created file.
    void Abort();
    bool IsOpen() const { return opened; }
    QString GetFilePath() const { return path; }
    QString GetFileName() const;

    bool IsOk() const { return !failed; }
    // Why writing failed, in Swedish, for the user: a text that the file cannot hold, or the system's reason. Empty when nothing
    // failed, or when the failure has no reason of its own.
    const QString& GetErrorReason() const { return errorReason; }
    // For a reader that finds the content damaged.
    void SetError() { failed = true; }
    // Whether a read since Open, or since a Seek back into the file, got fewer bytes than it asked for.
    bool HasReadPastEnd() const { return readPastEnd; }

    // The version of the format being read or written, kept here for the readers and writers of the sections; -1 at first.
    int GetFormatVersion() const { return formatVersion; }
    void SetFormatVersion(int version) { formatVersion = version; }

    // The program-wide switch. While it is off, every request for a cache is taken as CacheMode::None.
    static void AllowCaching(bool allowed);
    // Without the write cache, each write reaches the system at once; reading always goes through memory, a window of the file at a
    // time. The mode outlasts Close.
    void SetCacheMode(CacheMode mode);
    void SetReadCache() { SetCacheMode(CacheMode::Read); }
    void SetWriteCache() { SetCacheMode(CacheMode::Write); }
    bool IsReadCache() const { return cacheMode == CacheMode::Read; }
    bool IsWriteCache() const { return cacheMode == CacheMode::Write; }
    void Flush();
    // As Flush, but refused without the write cache.
    bool FlushWriteBuffer();

    // The new position, or -1.
    qint64 Seek(qint64 offset, SeekOrigin origin = SeekOrigin::Begin);
    qint64 GetPosition() const { return position; }
    qint64 GetLength() const { return length; }
    void SetLength(qint64 newLength);
    qint64 GetBytesLeft() const;

    // The number of bytes delivered.
    qint64 Read(void* buffer, qint64 count);
    // Never reserves more than the bytes left, whatever the count.
    QByteArray ReadBlock(qint64 count);
    // The bytes that ReadBlock would copy: good until the next read.
    QByteArrayView ReadBytes(qint64 count) { return Take(count); }
    void Write(const void* buffer, qint64 count);
    void Write(QByteArrayView bytes) { Write(bytes.data(), bytes.size()); }

    QString ReadString16();
    QString ReadString32();
    // The bytes of the text that ReadString16 would decode, without its NUL: good until the next read, and no text made of them.
    QByteArrayView ReadStringBytes16();
    qint32 ReadInt32();
    qint16 ReadInt16();
    // An int32 that counts the records to come. One that is negative or cannot fit in the bytes left sets the error flag and gives 0.
    int ReadCount(int smallestRecordSize);
    template <class Number>
    Number ReadNumber()
    {
        Number number;
        ReadNumberInto(number);
        return number;
    }
    CNum0 ReadNum0() { return ReadNumber<CNum0>(); }
    CNum1 ReadNum1() { return ReadNumber<CNum1>(); }
    CNum2 ReadNum2() { return ReadNumber<CNum2>(); }
    CNum3 ReadNum3() { return ReadNumber<CNum3>(); }
    CNum4 ReadNum4() { return ReadNumber<CNum4>(); }
    CNum5 ReadNum5() { return ReadNumber<CNum5>(); }
    CNum6 ReadNum6() { return ReadNumber<CNum6>(); }

    // A text that is too long for its length field, or that Windows-1252 cannot hold, sets the error flag.
    void WriteString16(QStringView text);
    void WriteString32(QStringView text);
    void WriteInt32(qint32 value);
    void WriteInt16(qint16 value);
    void WriteNumber(const CNum& number);
    // The bytes of a record put together in memory, as its fields' own writes would write them.
    void WriteRecord(const CPRecordBytes& record);
    // Records put together elsewhere, which lie in the bytes one after the other from the first on, each ending where its end
    // says: written as WriteRecord of each in turn writes them, so that the output is given the same pieces at the same records.
    void WriteRecords(QByteArrayView bytes, qsizetype first, std::span<const quint32> ends);

private:
    // The next bytes; those that lie in the window are taken here, as a closing's rows read millions of fields, the rest where the
    // window moves or the file ends.
    QByteArrayView Take(qint64 count)
    {
        if (count > 0 && count <= length - position && position >= contentBase && position + count <= contentBase + content.size()) {
            position += count;
            return QByteArrayView(content).sliced(position - count - contentBase, count);
        }
        return TakeOutsideWindow(count);
    }
    QByteArrayView TakeOutsideWindow(qint64 count);
    // Brings the bytes from the position on into the window of a file that is read. False, with the error flag set, when the system
    // does not deliver them.
    bool FillWindow(qint64 count);
    // The room for the next bytes at the position, to be filled before Written(). Null, with nothing changed, for no bytes; null after
    // a refusal.
    char* Reserve(qint64 count);
    void Written();
    void WritePending();
    void Refuse(QStringView reason, const QString& userReason = {});
    void ReadNumberInto(CNum& number);
    template <class Integer>
    Integer ReadInteger();
    template <class Integer>
    void WriteInteger(Integer value);
    template <class Length>
    QString ReadString();
    template <class Length>
    void WriteString(QStringView text);

    // A file that is read is held a window at a time, from `contentBase` on, read from `input` as the reading goes past it or seeks
    // outside it. A file that is updated is held whole in memory; the pending range is what the output has not yet been given.
    // A created file holds only what it has not yet given the output: the content then starts at the file's byte `contentBase`, and
    // a write before it, such as a length put in when its section is done, goes to the output at once, from `patch`.
    // The file's bytes up to `length` lie in the content from `contentBase` on; the rest is room for writing.
    QByteArray content;
    qint64 contentBase = 0;
    QByteArray patch;
    qint64 patchAt = -1;
    bool keepsWritten = true;
    qint64 length = 0;
    qint64 position = 0;
    qint64 pendingBegin = 0;
    qint64 pendingEnd = 0;
    std::unique_ptr<SafeFile> output;
    std::unique_ptr<QFile> input;
    QString path;
    QString errorReason;
    int formatVersion = -1;
    CacheMode cacheMode = CacheMode::None;
    bool opened = false;
    bool failed = true;
    bool readPastEnd = false;
};

// A record's fields put together in memory, byte for byte as CPCacheFile's writes of the same fields give them, to be written at once:
// a closing of many vouchers writes millions of small fields, each of which would otherwise be a call into the file. A text that the
// file's own write would refuse, for its length or for a character outside Windows-1252, or a record too large, leaves it incomplete:
// its fields are then written one by one, so that the file refuses as ever.
class CPRecordBytes {
public:
    void Int32(qint32 value)
    {
        if (char* out = Room(sizeof value))
            qToLittleEndian(value, out);
    }
    void Int16(qint16 value)
    {
        if (char* out = Room(sizeof value))
            qToLittleEndian(value, out);
    }
    void Byte(char value)
    {
        if (char* out = Room(1))
            *out = value;
    }
    // The text's bytes as EncodeText gives them, with '?' for a character that Windows-1252 lacks, and a NUL; no length.
    void EncodedText(QStringView text);
    // The same of a text of ASCII alone.
    void EncodedText(std::string_view text);
    void String16(QStringView text)
    {
        if (text.isEmpty())
            EmptyString16s(1);
        else
            TextString16(text);
    }
    // As String16 of so many empty texts, which are also the texts of empty numbers: most of a voucher row's fields.
    void EmptyString16s(int count)
    {
        if (char* out = Room(count * qsizetype(sizeof(Length) + 1)))
            std::memset(out, 0, size_t(count) * (sizeof(Length) + 1));
    }
    // As String16 of a text of ASCII alone, such as a date's.
    void AsciiString16(std::string_view text);
    // The bytes that the same fields gave another record.
    void Copied(std::string_view written)
    {
        if (char* out = Room(qsizetype(written.size())); out && !written.empty())
            std::memcpy(out, written.data(), written.size());
    }
    void Number(const CNum& number);
    // As Number of a number in that state, with those millionths and decimals: for numbers held packed. An empty one is an empty
    // text, as most of a voucher row's amounts are.
    void Number(ValueState state, qint64 millionths, int decimals)
    {
        if (state == ValueState::Empty)
            EmptyString16s(1);
        else
            NumberText(state, millionths, decimals);
    }
    bool IsComplete() const { return complete; }
    QByteArrayView Bytes() const { return {bytes.data(), size}; }

private:
    using Length = quint16;

    char* Room(qsizetype count)
    {
        if (!complete || count > capacity - size) {
            complete = false;
            return nullptr;
        }
        return bytes.data() + std::exchange(size, size + count);
    }
    void TextString16(QStringView text);
    // The text of a number that is not empty.
    void NumberText(ValueState state, qint64 millionths, int decimals);

    static constexpr qsizetype capacity = 2048;
    std::array<char, capacity> bytes;
    qsizetype size = 0;
    bool complete = true;
};

// A record file for reading.
class CPReadFile : public CPCacheFile {
public:
    CPReadFile() { SetReadCache(); }
    bool Open(const QString& filePath) { return CPCacheFile::Open(filePath, FileAccess::Read); }
    qint64 GetReadPosition() const { return GetPosition(); }
};

// A record file for writing.
class CPWriteFile : public CPCacheFile {
public:
    CPWriteFile() { SetWriteCache(); }
    bool Open(const QString& filePath) { return CPCacheFile::Open(filePath, FileAccess::Create); }
    qint64 GetWritePosition() const { return GetPosition(); }
};
