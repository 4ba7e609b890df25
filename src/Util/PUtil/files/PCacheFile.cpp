#include "Util/PUtil/files/PCacheFile.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <limits>
#include <tuple>
#include <utility>

namespace {

constexpr qint64 writeCacheSize = 1 << 20;
// A file that is read is held so much at a time: a closing's data file of a million voucher rows is over 100 MB.
constexpr qint64 readWindowSize = 1 << 20;
constexpr qint64 maxFileLength = std::numeric_limits<qint32>::max();

bool cachingAllowed = true;
// Of a text that cannot be written, so much is shown that the user finds it.
constexpr qsizetype textShownInReason = 40;

// Copies the ASCII characters from the text's start, four at a time while they last, and answers where it stopped in both: ASCII is
// itself in Windows-1252, and most of what a closing holds.
std::pair<const QChar*, char*> CopyAscii(const QChar* in, const QChar* end, char* out)
{
    // The same bits of each of the four units, in either byte order.
    constexpr quint64 highBits = 0xFF80'FF80'FF80'FF80;
    for (quint64 units = 0; end - in >= 4; in += 4, out += 4) {
        std::memcpy(&units, in, sizeof units);
        if (units & highBits)
            break;
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            // The low byte of each unit, the first in the lowest.
            const auto bytes =
                quint32((units & 0xFF) | ((units >> 8) & 0xFF00) | ((units >> 16) & 0xFF'0000) | ((units >> 24) & 0xFF00'0000));
            std::memcpy(out, &bytes, sizeof bytes);
        } else {
            for (int i = 0; i < 4; ++i)
                out[i] = static_cast<char>(in[i].unicode());
        }
    }
    for (; in != end && in->unicode() < 0x80; ++in)
        *out++ = static_cast<char>(in->unicode());
    return {in, out};
}

QString FormatCount(qint64 count)
{
    return CNum0(static_cast<int>(count)).ToText(NumberMode::Grouped);
}

} // namespace

CPCacheFile::CPCacheFile() = default;

CPCacheFile::~CPCacheFile()
{
    if (std::uncaught_exceptions() == 0)
        Close();
}

bool CPCacheFile::Open(const QString& filePath, FileAccess access)
{
    Close();
    path = filePath;
    errorReason.clear();
    failed = true;
    readPastEnd = false;
    if (access == FileAccess::Read) {
        input = std::make_unique<QFile>(ResolvePath(path));
        if (!QFileInfo(*input).isFile() || !input->open(QIODevice::ReadOnly) || input->size() > maxFileLength) {
            input.reset();
            return false;
        }
        length = input->size();
        contentBase = 0;
        keepsWritten = true;
        opened = true;
        failed = false;
        return true;
    }
    auto stored = access == FileAccess::Create ? QByteArray() : ReadWholeFile(path);
    if (!stored)
        return false;
    if (access != FileAccess::Read) {
        output = std::make_unique<SafeFile>(path);
        if (output->Failed()) {
            output.reset();
            return false;
        }
        pendingEnd = stored->size();
    }
    content = std::move(*stored);
    length = content.size();
    contentBase = 0;
    keepsWritten = access != FileAccess::Create;
    opened = true;
    failed = false;
    return true;
}

bool CPCacheFile::Close()
{
    WritePending();
    if (output && !failed && !output->Commit())
        Refuse(output->ErrorText(), output->ErrorText());
    Abort();
    return IsOk();
}

void CPCacheFile::Abort()
{
    output.reset();
    input.reset();
    content.clear();
    patch.clear();
    patchAt = -1;
    contentBase = length = 0;
    position = pendingBegin = pendingEnd = 0;
    opened = false;
}

QString CPCacheFile::GetFileName() const
{
    return GetFileNameOfPath(path);
}

void CPCacheFile::Refuse(QStringView reason, const QString& userReason)
{
    if (!failed) {
        WriteDiagnosticLog(QStringLiteral("Cannot write %1: %2").arg(path, reason));
        errorReason = userReason;
    }
    failed = true;
}

void CPCacheFile::AllowCaching(bool allowed)
{
    cachingAllowed = allowed;
}

void CPCacheFile::SetCacheMode(CacheMode mode)
{
    WritePending();
    cacheMode = cachingAllowed ? mode : CacheMode::None;
}

void CPCacheFile::WritePending()
{
    if (!output || pendingBegin == pendingEnd)
        return;
    const auto pending = QByteArrayView(content).sliced(pendingBegin - contentBase, pendingEnd - pendingBegin);
    if (!output->Seek(pendingBegin) || !output->Write(pending))
        Refuse(output->ErrorText(), output->ErrorText());
    pendingBegin = pendingEnd = 0;
    // Everything written is in the output now. The room stays allocated for what comes next.
    if (!keepsWritten) {
        contentBase = length;
        content.resize(0);
    }
}

void CPCacheFile::Flush()
{
    WritePending();
}

bool CPCacheFile::FlushWriteBuffer()
{
    if (IsWriteCache())
        WritePending();
    else
        failed = true;
    return IsOk();
}

qint64 CPCacheFile::Seek(qint64 offset, SeekOrigin origin)
{
    const qint64 base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position : GetLength();
    if (!opened || offset < -base || offset > maxFileLength - base) {
        failed = true;
        return -1;
    }
    position = base + offset;
    if (position < GetLength())
        readPastEnd = false;
    return position;
}

void CPCacheFile::SetLength(qint64 newLength)
{
    if (!output || newLength < 0 || newLength > maxFileLength || contentBase > 0)
        return Refuse(u"the length cannot be set");
    content.truncate(length);
    content.resize(newLength, '\0');
    length = newLength;
    // What has been written cannot be taken back, so the output starts over.
    output.reset();
    output = std::make_unique<SafeFile>(path);
    pendingBegin = 0;
    pendingEnd = newLength;
}

qint64 CPCacheFile::GetBytesLeft() const
{
    return std::max<qint64>(GetLength() - position, 0);
}

QByteArrayView CPCacheFile::TakeOutsideWindow(qint64 count)
{
    if (count < 0 || count > GetBytesLeft()) {
        readPastEnd = true;
        count = std::clamp<qint64>(count, 0, GetBytesLeft());
    }
    if (count == 0)
        return {};
    if (input && (position < contentBase || position + count > contentBase + content.size()) && !FillWindow(count)) {
        readPastEnd = true;
        return {};
    }
    if (position < contentBase) {
        // Bytes that a created file has given the output are not read back.
        Refuse(u"what was written is read back");
        readPastEnd = true;
        return {};
    }
    position += count;
    return QByteArrayView(content).sliced(position - count - contentBase, count);
}

bool CPCacheFile::FillWindow(qint64 count)
{
    const qint64 size = std::min(std::max(count, readWindowSize), length - position);
    content.resize(size);
    contentBase = position;
    if (!input->seek(position) || input->read(content.data(), size) != size) {
        WriteDiagnosticLog(QStringLiteral("Cannot read %1: %2").arg(path, input->errorString()));
        content.clear();
        failed = true;
        return false;
    }
    return true;
}

qint64 CPCacheFile::Read(void* buffer, qint64 count)
{
    const QByteArrayView bytes = Take(count);
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(buffer));
    return bytes.size();
}

QByteArray CPCacheFile::ReadBlock(qint64 count)
{
    return Take(count).toByteArray();
}

char* CPCacheFile::Reserve(qint64 count)
{
    if (!output || count <= 0 || count > maxFileLength - position) {
        if (count != 0)
            Refuse(u"it is not open for writing, or is too long");
        return nullptr;
    }
    const qint64 end = position + count;
    const qint64 begin = std::min(position, length);
    patchAt = -1;
    // A length put in before its section, while the section is still pending, is put in where it lies, and goes to the disk with
    // the rest: a closing's blocks each put in their own.
    const bool withinPending = pendingBegin < pendingEnd && begin >= pendingBegin && end <= pendingEnd && begin >= contentBase;
    if (begin != pendingEnd && !withinPending) {
        WritePending();
        pendingBegin = begin;
    }
    if (position < contentBase) {
        // Nothing is pending: what was lies in the content, after the position, and has just been given to the output.
        pendingBegin = pendingEnd = 0;
        patch.resize(count);
        patchAt = position;
        length = std::max(length, end);
        contentBase = length;
        position = end;
        return patch.data();
    }
    // The room beyond the length grows by doubling, so that millions of small writes cost no more than one large one.
    if (end - contentBase > content.size())
        content.resize(std::max(end - contentBase, 2 * content.size()));
    if (position > length)
        std::fill(content.data() + (length - contentBase), content.data() + (position - contentBase), '\0');
    char* const room = content.data() + (position - contentBase);
    length = std::max(length, end);
    position = end;
    if (!withinPending)
        pendingEnd = end;
    return room;
}

void CPCacheFile::Written()
{
    if (patchAt >= 0) {
        if (!output->Seek(patchAt) || !output->Write(patch))
            Refuse(output->ErrorText(), output->ErrorText());
        patchAt = -1;
        return;
    }
    if (!IsWriteCache() || pendingEnd - pendingBegin >= writeCacheSize)
        WritePending();
}

void CPCacheFile::Write(const void* buffer, qint64 count)
{
    if (char* const room = Reserve(count)) {
        std::memcpy(room, buffer, size_t(count));
        Written();
    }
}

template <class Integer>
Integer CPCacheFile::ReadInteger()
{
    const QByteArrayView bytes = Take(sizeof(Integer));
    return bytes.size() == sizeof(Integer) ? qFromLittleEndian<Integer>(bytes.data()) : 0;
}

template <class Integer>
void CPCacheFile::WriteInteger(Integer value)
{
    const Integer stored = qToLittleEndian(value);
    Write(&stored, sizeof stored);
}

template <class Length>
QString CPCacheFile::ReadString()
{
    const QByteArrayView bytes = Take(qint64(ReadInteger<Length>()) + 1);
    return DecodeText(bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin()));
}

template <class Length>
void CPCacheFile::WriteString(QStringView text)
{
    if (text.size() > std::numeric_limits<Length>::max())
        return Refuse(u"a text is too long",
                      QStringLiteral("En text på %1 tecken är längre än de %2 som kan sparas: \"%3...\"")
                          .arg(FormatCount(text.size()), FormatCount(std::numeric_limits<Length>::max()), text.first(textShownInReason)));
    // The length, the text and a NUL, encoded in place: a closing with many vouchers writes millions of texts. A character that the
    // code page lacks fails the whole file.
    char* out = Reserve(qint64(sizeof(Length)) + text.size() + 1);
    if (!out)
        return;
    qToLittleEndian(static_cast<Length>(text.size()), out);
    out += sizeof(Length);
    for (const QChar* in = text.begin(); in != text.end();) {
        std::tie(in, out) = CopyAscii(in, text.end(), out);
        if (in == text.end())
            break;
        const QChar character = *in++;
        const std::optional<char> byte = EncodeChar(character);
        if (!byte)
            return Refuse(u"a text holds a character outside Windows-1252",
                          QStringLiteral("Tecknet '%1' i texten \"%2\" kan inte sparas.")
                              .arg(character, text.first(std::min(text.size(), textShownInReason))));
        *out++ = *byte;
    }
    *out = '\0';
    Written();
}

QString CPCacheFile::ReadString16()
{
    return ReadString<quint16>();
}

QString CPCacheFile::ReadString32()
{
    return ReadString<quint32>();
}

QByteArrayView CPCacheFile::ReadStringBytes16()
{
    const QByteArrayView bytes = Take(qint64(ReadInteger<quint16>()) + 1);
    return bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin());
}

qint32 CPCacheFile::ReadInt32()
{
    return ReadInteger<qint32>();
}

qint16 CPCacheFile::ReadInt16()
{
    return ReadInteger<qint16>();
}

int CPCacheFile::ReadCount(int smallestRecordSize)
{
    const qint32 count = ReadInt32();
    if (count >= 0 && qint64(count) * smallestRecordSize <= GetBytesLeft())
        return count;
    failed = true;
    return 0;
}

void CPCacheFile::ReadNumberInto(CNum& number)
{
    // A number is a short text of plain characters: read without a string of its own, as a closing with many vouchers reads
    // millions of them.
    const QByteArrayView bytes = Take(qint64(ReadInteger<quint16>()) + 1);
    const QByteArrayView text = bytes.first(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin());
    std::array<char16_t, 40> units{};
    if (text.size() > qsizetype(units.size()) || std::any_of(text.begin(), text.end(), [](char byte) { return byte & 0x80; }))
        return void(number.Parse(DecodeText(text), u'.', noSeparator));
    std::copy(text.begin(), text.end(), units.begin());
    number.Parse(QStringView(units.data(), text.size()), u'.', noSeparator);
}

void CPCacheFile::WriteRecord(const CPRecordBytes& record)
{
    const QByteArrayView bytes = record.Bytes();
    // Most records go to the end of a file written through the cache, after what is pending and within the room: copied straight
    // in, as Reserve and Written would place them.
    const qint64 end = position + bytes.size();
    if (output && IsWriteCache() && !bytes.isEmpty() && position == length && position == pendingEnd && position >= contentBase &&
        end <= maxFileLength && end - contentBase <= content.size() && end - pendingBegin < writeCacheSize) {
        std::memcpy(content.data() + (position - contentBase), bytes.data(), size_t(bytes.size()));
        length = position = pendingEnd = end;
        return;
    }
    Write(bytes.data(), bytes.size());
}

void CPCacheFile::WriteRecords(QByteArrayView bytes, qsizetype first, std::span<const quint32> ends)
{
    qsizetype done = first;
    for (auto next = ends.begin(); next != ends.end();) {
        if (!output || !IsWriteCache() || position != length || position + (ends.back() - done) > maxFileLength) {
            for (; next != ends.end(); done = *next++)
                Write(bytes.data() + done, *next - done);
            return;
        }
        // Record by record, the cache hands what is pending to the output after the first record that ends a cache's size or more
        // past the pending bytes' start, which is the position when none are pending there. So the records up to that one are
        // written at once, and Written hands them on.
        const qint64 pendingFrom = pendingBegin < pendingEnd && pendingEnd == position ? pendingBegin : position;
        const qint64 reaching = done + writeCacheSize - (position - pendingFrom);
        auto last = std::lower_bound(next, ends.end(), reaching, [](quint32 end, qint64 value) { return end < value; });
        if (last == ends.end())
            --last;
        Write(bytes.data() + done, *last - done);
        done = *last;
        next = last + 1;
    }
}

void CPRecordBytes::TextString16(QStringView text)
{
    if (text.size() > std::numeric_limits<Length>::max()) {
        complete = false;
        return;
    }
    char* out = Room(qsizetype(sizeof(Length)) + text.size() + 1);
    if (!out)
        return;
    qToLittleEndian(static_cast<Length>(text.size()), out);
    out += sizeof(Length);
    for (const QChar* in = text.begin(); in != text.end();) {
        std::tie(in, out) = CopyAscii(in, text.end(), out);
        if (in == text.end())
            break;
        const std::optional<char> byte = EncodeChar(*in++);
        if (!byte) {
            complete = false;
            return;
        }
        *out++ = *byte;
    }
    *out = '\0';
}

void CPRecordBytes::EncodedText(QStringView text)
{
    char* out = Room(text.size() + 1);
    if (!out)
        return;
    for (const QChar character : text)
        *out++ = character.unicode() < 0x80 ? static_cast<char>(character.unicode()) : EncodeChar(character).value_or('?');
    *out = '\0';
}

void CPRecordBytes::EncodedText(std::string_view text)
{
    if (char* out = Room(qsizetype(text.size()) + 1)) {
        // An empty text has no bytes, and may have no address.
        if (!text.empty())
            std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
    }
}

void CPRecordBytes::AsciiString16(std::string_view text)
{
    if (char* out = Room(qsizetype(sizeof(Length)) + qsizetype(text.size()) + 1)) {
        qToLittleEndian(static_cast<Length>(text.size()), out);
        // An empty text has no bytes, and may have no address.
        if (!text.empty())
            std::memcpy(out + sizeof(Length), text.data(), text.size());
        out[sizeof(Length) + text.size()] = '\0';
    }
}

void CPRecordBytes::Number(const CNum& number)
{
    Number(number.GetState(), number.Millionths(), number.GetDecimals());
}

void CPRecordBytes::NumberText(ValueState state, qint64 millionths, int decimals)
{
    if (state != ValueState::Valid)
        return AsciiString16("#");
    // The text is written in place, and the room it did not take given back.
    constexpr qsizetype most = qsizetype(sizeof(Length)) + CNum::fileTextRoom + 1;
    if (!complete || most > capacity - size) {
        std::array<char, CNum::fileTextRoom> room;
        return AsciiString16({room.data(), size_t(CNum::WriteFileText(millionths, decimals, room.data()))});
    }
    char* const out = bytes.data() + size;
    const int count = CNum::WriteFileText(millionths, decimals, out + sizeof(Length));
    qToLittleEndian(static_cast<Length>(count), out);
    out[sizeof(Length) + size_t(count)] = '\0';
    size += qsizetype(sizeof(Length)) + count + 1;
}

void CPCacheFile::WriteString16(QStringView text)
{
    WriteString<quint16>(text);
}

void CPCacheFile::WriteString32(QStringView text)
{
    WriteString<quint32>(text);
}

void CPCacheFile::WriteInt32(qint32 value)
{
    WriteInteger(value);
}

void CPCacheFile::WriteInt16(qint16 value)
{
    WriteInteger(value);
}

void CPCacheFile::WriteNumber(const CNum& number)
{
    // As WriteString16 writes the number's text: its length, the ASCII and a NUL.
    std::array<char, CNum::fileTextRoom> room;
    const std::string_view text = number.ToFileText(room);
    using Length = quint16;
    if (char* out = Reserve(qint64(sizeof(Length)) + qint64(text.size()) + 1)) {
        qToLittleEndian(static_cast<Length>(text.size()), out);
        // An empty number's text has no bytes, and may have no address.
        if (!text.empty())
            std::memcpy(out + sizeof(Length), text.data(), text.size());
        out[sizeof(Length) + text.size()] = '\0';
        Written();
    }
}
