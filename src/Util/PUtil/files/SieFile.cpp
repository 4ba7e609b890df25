#include "Util/PUtil/files/SieFile.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

// Characters that only one of the two code pages has, each above a look-alike that both have.
constexpr QStringView unshared = u"αΓπΣστΦΘΩδ∞φε∩≡≥≤≈∙√ⁿ₧⌐─═‐–—‘’‚´“”„…•×ØøÐðÞþ€§©®¦‹›";
constexpr QStringView lookAlikes = u"aGpSstFTOd8fen=><~·vnP¬-----''''\"\"\".·xOoDdTtESCR|<>";
static_assert(unshared.size() == lookAlikes.size());

char EncodeNearest(QChar character, CodePage page)
{
    if (const auto exact = EncodeChar(character, page))
        return *exact;
    if (const qsizetype index = unshared.indexOf(character); index >= 0)
        return EncodeChar(lookAlikes[index], page).value_or('?');
    const QString letterAndAccent = character.decomposition();
    return letterAndAccent.isEmpty() ? '?' : EncodeChar(letterAndAccent.front(), page).value_or('?');
}

QByteArray EncodeAllNearest(QStringView text, CodePage page)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), bytes.begin(), [page](QChar c) { return EncodeNearest(c, page); });
    return bytes;
}

// Where the text has characters that the code page lacks, each with its position, which is that of its byte in the encoded text.
void NoteUnencodable(QStringView text, CodePage page, std::vector<std::pair<qsizetype, QString>>& found)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (EncodeChar(text[i], page))
            continue;
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        found.emplace_back(i, text.mid(i, pair ? 2 : 1).toString());
        i += pair ? 1 : 0;
    }
}

constexpr qint64 pieceSize = 1 << 20;
// The first piece of a file that is read is small: the list of the SIE folder's files reads only the heads of the files.
constexpr qint64 headPieceSize = 1 << 16;

// Where the first byte above ASCII lies from `from` on, or the size: eight bytes are weighed at a time, as a file of millions of rows
// holds few such bytes.
qsizetype FindHighByte(QByteArrayView bytes, qsizetype from = 0)
{
    constexpr quint64 highBits = 0x8080808080808080;
    qsizetype i = from;
    // Four words at a time, where none has such a byte.
    for (quint64 words[4]; i + qsizetype(sizeof words) <= bytes.size(); i += sizeof words) {
        std::memcpy(words, bytes.data() + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & highBits)
            break;
    }
    for (quint64 word = 0; i + qsizetype(sizeof word) <= bytes.size(); i += sizeof word) {
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if (word & highBits)
            break;
    }
    while (i < bytes.size() && (bytes[i] & 0x80) == 0)
        ++i;
    return i;
}

// Where the first byte from `from` on lies that may begin a sequence of UTF-8, 0xC0 or above, or the size: eight bytes at a time, as the
// letters of both code pages lie below.
qsizetype FindLeadByte(QByteArrayView bytes, qsizetype from)
{
    constexpr quint64 highBits = 0x8080808080808080;
    qsizetype i = from;
    // A byte's second bit is shifted onto its first; the first's moves into the next byte's last, which the mask leaves out.
    for (quint64 word = 0; i + qsizetype(sizeof word) <= bytes.size(); i += sizeof word) {
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if (word & (word << 1) & highBits)
            break;
    }
    while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0xC0)
        ++i;
    return i;
}

// The code page letters, as each of the two code pages places them: åäöÅÄÖéü.
constexpr std::string_view oemLetters = "\x86\x84\x94\x8F\x8E\x99\x82\x81";
constexpr std::string_view ansiLetters = "\xE5\xE4\xF6\xC5\xC4\xD6\xE9\xFC";

// A piece of whole lines of a file that is valid UTF-8, as Windows-1252: a line break is never part of a longer sequence, and
// composes with nothing, so that a file so converted piece by piece reads as one converted whole.
void Utf8ToAnsi(QByteArray& bytes, std::vector<std::pair<qsizetype, QString>>& replaced)
{
    replaced.clear();
    if (FindHighByte(bytes) == bytes.size())
        return;
    QString text = QString::fromUtf8(bytes).normalized(QString::NormalizationForm_C);
    text.remove(QChar::ByteOrderMark);
    NoteUnencodable(text, CodePage::Windows1252, replaced);
    bytes = EncodeAllNearest(text, CodePage::Windows1252);
}

// Code page 437 as Windows-1252: a character that the closing cannot store is taken as its look-alike, and noted with its place, as
// from UTF-8.
void OemToAnsi(QByteArray& bytes, std::vector<std::pair<qsizetype, QString>>* replaced = nullptr)
{
    static const auto table = [] {
        std::array<char, 256> ansi{};
        for (size_t code = 0; code < ansi.size(); ++code)
            ansi[code] = EncodeNearest(DecodeChar(static_cast<char>(code), CodePage::Oem437), CodePage::Windows1252);
        return ansi;
    }();
    static const auto kept = [] {
        std::array<bool, 256> same{};
        for (size_t code = 0; code < same.size(); ++code)
            same[code] = EncodeChar(DecodeChar(static_cast<char>(code), CodePage::Oem437), CodePage::Windows1252).has_value();
        return same;
    }();
    if (replaced)
        replaced->clear();
    // ASCII is the same in both, and most of a file: only the bytes above it are looked up.
    char* const data = bytes.data();
    for (qsizetype at = FindHighByte(bytes); at < bytes.size(); at = FindHighByte(bytes, at + 1)) {
        const auto code = static_cast<unsigned char>(data[at]);
        if (replaced && !kept[code])
            replaced->emplace_back(at, QString(DecodeChar(data[at], CodePage::Oem437)));
        data[at] = table[code];
    }
}

// A NUL, which no text may hold, is read as a blank inside quotes, and as '?' elsewhere, so that it neither splits a field nor makes an
// amount or a number of its neighbours.
void ReplaceNuls(std::span<char> line)
{
    bool quoted = false;
    for (size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\\' && quoted && at + 1 < line.size() && line[at + 1] != '\0')
            ++at;
        else if (line[at] == '"')
            quoted = !quoted;
        else if (line[at] == '\0')
            line[at] = quoted ? ' ' : '?';
    }
}

// More than blanks, line breaks and end marks.
bool HasText(QByteArrayView bytes)
{
    return std::ranges::any_of(bytes,
                               [](char byte) { return byte != SieEndOfFileMark && !std::isspace(static_cast<unsigned char>(byte)); });
}

// Where the last whole line of bytes that go on ends. A line ends at a line feed, a carriage return followed by one, or a carriage
// return alone, as files from older programs and some editors end their lines: one that ends the bytes may be followed by a line
// feed that is yet to be read.
qsizetype EndOfLastLine(QByteArrayView bytes)
{
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < bytes.size()))
            return i + 1;
    }
    return 0;
}

} // namespace

namespace {

// Whether lines are UTF-8, and where some are not, whether the rest are: the letters of code page 437 are never valid UTF-8, so that a
// file whose other lines hold UTF-8 letters is one of UTF-8 with a few lines in another code page, as a program that added them wrote,
// and one whose lines are mostly in another code page has the lines of UTF-8 that a program added to it.
class Utf8Survey {
public:
    // Whole lines, of which those before `firstHigh` are known to be ASCII.
    void Take(QByteArrayView lines, qsizetype firstHigh = 0)
    {
        // A file of code page 437 has many letters that are not UTF-8 long before it has one that is: from then on only the lines
        // that may be UTF-8 are looked at, those with a byte that begins a sequence, and the file is no more one of mostly UTF-8.
        constexpr qsizetype settlingBytes = 4096;
        if (letters == 0 && strayBytes >= settlingBytes)
            settled = true;
        // ASCII is UTF-8, and holds no letters of it.
        firstHigh = FindHighByte(lines, std::min(firstHigh, lines.size()));
        if (firstHigh == lines.size())
            return;
        if (settled) {
            for (qsizetype at = FindLeadByte(lines, firstHigh); at < lines.size(); at = FindLeadByte(lines, at)) {
                const auto [start, end] = LineAround(lines, at);
                if (const QByteArrayView line = lines.sliced(start, end - start); line.isValidUtf8())
                    letters += std::ranges::count_if(line, IsLeadByte);
                at = end;
            }
            return;
        }
        if (lines.isValidUtf8()) {
            letters += std::ranges::count_if(lines, IsLeadByte);
            return;
        }
        whole = false;
        // A line of ASCII alone is UTF-8 without letters: only the lines that hold a byte above it count. A line whose first such
        // byte begins no sequence is not UTF-8, and is passed a byte at a time: the letters of code page 437 and Windows-1252 are
        // such bytes, and most of their lines are looked at no further.
        for (qsizetype at = firstHigh; at < lines.size(); at = FindHighByte(lines, at)) {
            if (!IsLeadByte(lines[at])) {
                ++strayBytes;
                ++at;
                continue;
            }
            const auto [start, end] = LineAround(lines, at);
            const QByteArrayView line = lines.sliced(start, end - start);
            // The bytes before `at` were ASCII, or stray ones of a line that is not UTF-8 and was counted.
            if (line.isValidUtf8())
                letters += std::ranges::count_if(line, IsLeadByte);
            else
                strayBytes += std::ranges::count_if(lines.sliced(at, end - at), [](char byte) { return (byte & 0x80) != 0; });
            at = end;
        }
    }

    bool IsWhole() const { return whole; }
    bool IsMostly() const { return !whole && !settled && letters > strayBytes; }
    bool HasSome() const { return letters > 0; }

private:
    static bool IsLeadByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0xC0; }
    // Where the line that holds the byte at `at` starts, and where it ends, its line feed included.
    static std::pair<qsizetype, qsizetype> LineAround(QByteArrayView lines, qsizetype at)
    {
        const qsizetype lineFeed = lines.indexOf('\n', at);
        return {lines.lastIndexOf('\n', at) + 1, lineFeed < 0 ? lines.size() : lineFeed + 1};
    }

    bool whole = true;
    bool settled = false;
    qsizetype letters = 0;    // in lines that are UTF-8
    qsizetype strayBytes = 0; // above ASCII, in lines that are not
};

} // namespace

struct CSieFile::Look {
    qint64 length = 0;
    bool textAfterEndMark = false;
    Conversion fromOem = Conversion::FromOem; // how a file read as code page 437 is converted
    bool moreAnsiLetters = false;
};

namespace {

// A file as the system describes it when it is looked through.
struct FileState {
    qint64 size = -1;
    qint64 changed = 0; // milliseconds since the epoch
    qint64 seen = 0;

    static FileState Of(const QFileInfo& info)
    {
        return {info.size(), info.lastModified().toMSecsSinceEpoch(), QDateTime::currentMSecsSinceEpoch()};
    }
    bool IsSettled() const
    {
        constexpr qint64 coarsestTimeMs = 2000;
        return seen - changed >= coarsestTimeMs;
    }
};

struct RememberedLooks {
    std::mutex mutex;
    int holders = 0;
    std::map<QString, std::pair<FileState, CSieFile::Look>> looks;
};

RememberedLooks& Remembered()
{
    static RememberedLooks remembered;
    return remembered;
}

} // namespace

CSieFileLooks::CSieFileLooks()
{
    const std::scoped_lock lock(Remembered().mutex);
    ++Remembered().holders;
}

CSieFileLooks::~CSieFileLooks()
{
    RememberedLooks& remembered = Remembered();
    const std::scoped_lock lock(remembered.mutex);
    if (--remembered.holders == 0)
        remembered.looks.clear();
}

void CSieFile::TakeLook(const Look& look)
{
    length = look.length;
    textAfterEndMark = look.textAfterEndMark;
    switch (encoding) {
    case SieEncoding::Oem: conversion = look.fromOem; break;
    case SieEncoding::Ansi: conversion = Conversion::None; break;
    case SieEncoding::AnsiUnderOemMark:
        conversion = look.fromOem == Conversion::Utf8LinesInOem ? Conversion::Utf8LinesInAnsi : Conversion::None;
        break;
    case SieEncoding::AnsiOrUtf8:
        conversion = look.fromOem == Conversion::FromUtf8  ? Conversion::FromUtf8
                     : look.fromOem == Conversion::FromOem ? Conversion::None
                                                           : Conversion::Utf8LinesInAnsi;
        break;
    }
    looksLikeWindows1252 = (conversion == Conversion::FromOem || conversion == Conversion::Utf8LinesInOem) && look.moreAnsiLetters;
}

// Many programs write UTF-8 although the format asks for code page 437, whose Swedish letters are never valid UTF-8: the whole file
// is looked at, up to its end mark, before a line of it is read.
bool CSieFile::LookThrough()
{
    const QString key = QFileInfo(input).absoluteFilePath();
    const FileState state = FileState::Of(QFileInfo(key));
    RememberedLooks& remembered = Remembered();
    {
        const std::scoped_lock lock(remembered.mutex);
        if (remembered.holders == 0) {
            // nothing is remembered
        } else if (const auto found = remembered.looks.find(key); found != remembered.looks.end()) {
            const FileState& then = found->second.first;
            if (then.IsSettled() && then.size == state.size && then.changed == state.changed) {
                TakeLook(found->second.second);
                return true;
            }
        }
    }

    Utf8Survey utf8;
    qsizetype oem = 0, ansi = 0;
    // What was read, after what is left of the last piece's last line; the room is used again for each piece.
    QByteArray bytes;
    qsizetype carried = 0;
    length = 0;
    textAfterEndMark = false;
    while (!input.atEnd()) {
        bytes.resize(carried + pieceSize);
        const qint64 read = input.read(bytes.data() + carried, pieceSize);
        if (read <= 0 && input.error() != QFileDevice::NoError)
            return false;
        bytes.resize(carried + std::max<qint64>(read, 0));
        QByteArrayView fresh = QByteArrayView(bytes).sliced(carried);
        const qsizetype mark = fresh.indexOf(SieEndOfFileMark);
        if (mark >= 0) {
            textAfterEndMark = HasText(fresh.sliced(mark + 1));
            while (!textAfterEndMark && !input.atEnd()) {
                const QByteArray after = input.read(pieceSize);
                if (after.isEmpty())
                    break;
                textAfterEndMark = HasText(after);
            }
            bytes.truncate(carried + mark);
            fresh = QByteArrayView(bytes).sliced(carried);
        }
        length += fresh.size();
        // Both code pages place the letters above ASCII, where few bytes of a file lie.
        const qsizetype firstHigh = FindHighByte(fresh);
        for (qsizetype at = firstHigh; at < fresh.size(); at = FindHighByte(fresh, at + 1)) {
            oem += oemLetters.find(fresh[at]) != std::string_view::npos;
            ansi += ansiLetters.find(fresh[at]) != std::string_view::npos;
        }
        // Checked up to the last line break, which no longer sequence holds.
        const qsizetype lineEnd = QByteArrayView(bytes).lastIndexOf('\n') + 1;
        const qsizetype highInCarried = FindHighByte(QByteArrayView(bytes).first(carried));
        utf8.Take(QByteArrayView(bytes).first(lineEnd), highInCarried < carried ? highInCarried : carried + firstHigh);
        carried = bytes.size() - lineEnd;
        std::memmove(bytes.data(), bytes.constData() + lineEnd, carried);
        if (mark >= 0)
            break;
    }
    utf8.Take(QByteArrayView(bytes).first(carried));
    const Look look{length, textAfterEndMark,
                    utf8.IsWhole()    ? Conversion::FromUtf8
                    : utf8.IsMostly() ? Conversion::LineByLine
                    : utf8.HasSome()  ? Conversion::Utf8LinesInOem
                                      : Conversion::FromOem,
                    ansi > oem};
    TakeLook(look);
    if (!input.seek(0))
        return false;
    if (state.IsSettled()) {
        const std::scoped_lock lock(remembered.mutex);
        if (remembered.holders > 0)
            remembered.looks.insert_or_assign(key, std::pair(state, look));
    }
    return true;
}

bool CSieFile::ReadPiece()
{
    // The room of the last piece is used again, where a new one would be new memory, piece after piece, for the system to give.
    QByteArray bytes = std::exchange(piece, {});
    bytes.resize(0);
    bytes.append(rest);
    rest.resize(0);
    pieceStart = 0;
    while (piece.isEmpty()) {
        const qint64 wanted = std::min(position == 0 ? headPieceSize : pieceSize, length - position - bytes.size());
        if (wanted <= 0 && bytes.isEmpty())
            return false;
        const qsizetype had = bytes.size();
        qint64 read = 0;
        if (wanted > 0) {
            bytes.resize(had + wanted);
            read = std::max<qint64>(input.read(bytes.data() + had, wanted), 0);
            bytes.resize(had + read);
        }
        // Shorter than when it was looked through, or unreadable: what was read of the last line is its end.
        const bool atEnd = (wanted > 0 && read == 0) || position + bytes.size() >= length;
        const qsizetype lineEnd = atEnd ? bytes.size() : EndOfLastLine(bytes);
        if (lineEnd == 0) {
            // A line longer than the piece is read on.
            if (bytes.isEmpty())
                return false;
            continue;
        }
        rest.append(QByteArrayView(bytes).sliced(lineEnd));
        bytes.truncate(lineEnd);
        position += lineEnd;
        piece = std::move(bytes);
        break;
    }
    if (conversion == Conversion::FromOem)
        OemToAnsi(piece, &pieceReplaced);
    else if (conversion == Conversion::FromUtf8)
        Utf8ToAnsi(piece, pieceReplaced);
    else
        pieceReplaced.clear();
    return true;
}

bool CSieFile::OpenForRead(const QString& path)
{
    CloseFile();
    // Found as every file of the program is, whatever the case of its name.
    input.setFileName(ResolvePath(path));
    if (!QFileInfo(input).isFile() || !input.open(QIODevice::ReadOnly) || !LookThrough()) {
        Abort();
        return false;
    }
    return true;
}

bool CSieFile::OpenForWrite(const QString& path)
{
    CloseFile();
    output = std::make_unique<SafeFile>(path);
    writeFailed = false;
    if (output->Failed())
        output.reset();
    return output != nullptr;
}

bool CSieFile::CloseFile()
{
    const bool written = !output || (!writeFailed && output->Write(pending) && output->Commit());
    Abort();
    return written;
}

void CSieFile::Abort()
{
    output.reset();
    pending.clear();
    input.close();
    piece.clear();
    pieceReplaced.clear();
    rest.clear();
    pieceStart = 0;
    position = length = 0;
    lastLine = {};
}

namespace {

// Where the line that starts at `start` ends, its line break included: at a line feed, or at a carriage return that none follows.
qsizetype LineEnd(const char* begin, qsizetype start, qsizetype size)
{
    const char* lineFeed = static_cast<const char*>(std::memchr(begin + start, '\n', size - start));
    const char* const stop = lineFeed ? lineFeed : begin + size;
    qsizetype end = stop == lineFeed ? lineFeed - begin + 1 : size;
    // A carriage return alone ends a line too; one before the line feed is part of it.
    if (const auto* carriageReturn = static_cast<const char*>(std::memchr(begin + start, '\r', stop - begin - start));
        carriageReturn && carriageReturn + 1 != lineFeed)
        end = carriageReturn - begin + 1;
    return end;
}

// The characters that the converted bytes from `start` to `end` lacked, each once.
void NoteReplaced(const std::vector<std::pair<qsizetype, QString>>& replaced, qsizetype start, qsizetype end, QString& characters)
{
    const auto first = std::ranges::lower_bound(replaced, start, {}, &std::pair<qsizetype, QString>::first);
    for (auto at = first; at != replaced.end() && at->first < end; ++at)
        if (!characters.contains(at->second))
            characters += at->second;
}

} // namespace

std::span<char> CSieFile::TakeLine(bool normalise)
{
    const qsizetype end = LineEnd(piece.constData(), pieceStart, piece.size());
    std::span<char> bytes(piece.data() + pieceStart, piece.data() + end);
    lastLine.windows1252 = false;
    lastLine.utf8In.reset();
    lastLine.replaced.clear();
    if (!CanHandOverLines()) {
        lineCopy = QByteArray(bytes.data(), std::ssize(bytes));
        const bool utf8 = lineCopy.isValidUtf8();
        if (conversion == Conversion::LineByLine)
            lastLine.windows1252 = !utf8;
        else if (utf8 && FindHighByte(lineCopy) < lineCopy.size())
            lastLine.utf8In = conversion == Conversion::Utf8LinesInOem ? CodePage::Oem437 : CodePage::Windows1252;
        std::vector<std::pair<qsizetype, QString>> replaced;
        if (utf8)
            Utf8ToAnsi(lineCopy, replaced);
        else if (conversion == Conversion::Utf8LinesInOem)
            OemToAnsi(lineCopy, &replaced);
        for (const auto& [at, character] : replaced)
            if (!lastLine.replaced.contains(character))
                lastLine.replaced += character;
        bytes = std::span(lineCopy.data(), lineCopy.size());
    } else if (!pieceReplaced.empty()) {
        NoteReplaced(pieceReplaced, pieceStart, end, lastLine.replaced);
    }
    lastLine.hadNul = std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
    if (lastLine.hadNul)
        ReplaceNuls(bytes);
    const std::string_view normal = normalise ? SieNormalizeLine(bytes) : std::string_view();
    pieceStart = end;
    ++lastLine.number;
    return normalise ? bytes.first(normal.size()) : SieTrimLineEnd(bytes);
}

bool CSieFile::HandOverLines(SieLinePiece& into)
{
    if (pieceStart >= piece.size() && !ReadPiece())
        return false;
    if (pieceStart == 0) {
        // The whole piece changes hands, and its room becomes that of the next.
        std::swap(piece, into.bytes);
        std::swap(pieceReplaced, into.replaced);
        piece.resize(0);
    } else {
        into.bytes.resize(0);
        into.bytes.append(QByteArrayView(piece).sliced(pieceStart));
        into.replaced.clear();
        const auto first = std::ranges::lower_bound(pieceReplaced, pieceStart, {}, &std::pair<qsizetype, QString>::first);
        for (auto at = first; at != pieceReplaced.end(); ++at)
            into.replaced.emplace_back(at->first - pieceStart, at->second);
    }
    pieceStart = piece.size();
    return true;
}

bool SiePieceLines::ReadLine(SieLine& line)
{
    while (at < to) {
        const qsizetype end = LineEnd(piece.bytes.constData(), at, to);
        std::span<char> bytes(piece.bytes.data() + at, piece.bytes.data() + end);
        replaced.clear();
        if (!piece.replaced.empty())
            NoteReplaced(piece.replaced, at, end, replaced);
        hadNul = std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
        if (hadNul)
            ReplaceNuls(bytes);
        at = end;
        ++number;
        if (const std::span<char> trimmed = SieTrimLineEnd(bytes); !trimmed.empty()) {
            line.AssignRead(trimmed);
            return true;
        }
    }
    line.AssignRead({});
    return false;
}

int SieCountLines(QByteArrayView bytes)
{
    // A line feed ends a line, and so does a carriage return that none follows, the last byte's too.
    auto lines = std::count(bytes.begin(), bytes.end(), '\n');
    for (qsizetype at = bytes.indexOf('\r'); at >= 0; at = bytes.indexOf('\r', at + 1))
        lines += at + 1 == bytes.size() || bytes[at + 1] != '\n';
    return int(lines);
}

std::span<char> CSieFile::NextLine(bool normalise)
{
    while (pieceStart < piece.size() || ReadPiece()) {
        if (const std::span<char> line = TakeLine(normalise); !line.empty())
            return line;
    }
    return {};
}

bool CSieFile::ReadLine(QString& line)
{
    const auto bytes = NextLine(true);
    line = DecodeText(QByteArrayView(bytes.data(), std::ssize(bytes)));
    return !bytes.empty();
}

bool CSieFile::ReadLine(SieLine& line)
{
    const auto bytes = NextLine(false);
    line.AssignRead(bytes);
    return !bytes.empty();
}

bool CSieFile::WriteRecord(QStringView keyword, const QStringList& fields)
{
    QString line = u'#' + keyword.toString();
    for (const QString& field : fields)
        line += u' ' + SieQuoteField(SieOnOneLine(field));
    return WriteLine(line);
}

namespace {

// Copies the characters from the text's start that are ASCII and no NUL, four at a time while they last, and answers where it
// stopped; the output moves on by as many.
const QChar* CopyAsciiWithoutNul(const QChar* in, const QChar* end, char*& out)
{
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        constexpr quint64 highBits = 0xFF80'FF80'FF80'FF80, lowest = 0x0001'0001'0001'0001, highest = 0x8000'8000'8000'8000;
        for (quint64 units = 0; end - in >= 4; in += 4, out += 4) {
            std::memcpy(&units, in, sizeof units);
            // A unit of 0 sets its top bit here, and so may a unit above it, where the look stops all the same.
            if ((units & highBits) || ((units - lowest) & ~units & highest))
                break;
            const auto bytes =
                quint32((units & 0xFF) | ((units >> 8) & 0xFF00) | ((units >> 16) & 0xFF'0000) | ((units >> 24) & 0xFF00'0000));
            std::memcpy(out, &bytes, sizeof bytes);
        }
    }
    return in;
}

} // namespace

bool CSieFile::WriteLine(QStringView line)
{
    if (!output || writeFailed)
        return false;
    if (encoding == SieEncoding::Ansi && !CanEncodeText(line)) {
        writeFailed = true;
        return false;
    }
    const qsizetype start = pending.size();
    pending.resize(start + line.size() + 2);
    char* out = Encode(line, pending.data() + start);
    *out++ = '\r';
    *out = '\n';
    return WritePendingWhenFull();
}

bool CSieFile::EncodeForLine(QStringView text, std::string& bytes)
{
    if (encoding == SieEncoding::Ansi && !CanEncodeText(text)) {
        writeFailed = true;
        return false;
    }
    const size_t start = bytes.size();
    bytes.resize(start + size_t(text.size()));
    Encode(text, bytes.data() + start);
    return true;
}

bool CSieFile::WriteEncodedLine(std::string_view bytes)
{
    if (!output || writeFailed)
        return false;
    const qsizetype start = pending.size();
    pending.resize(start + qsizetype(bytes.size()) + 2);
    char* const out = pending.data() + start;
    std::memcpy(out, bytes.data(), bytes.size());
    out[bytes.size()] = '\r';
    out[bytes.size() + 1] = '\n';
    return WritePendingWhenFull();
}

char* CSieFile::Encode(QStringView text, char* out) const
{
    // A NUL, which a pasted text may bring, is written as a blank: the reader takes one in a line for a damaged disk.
    for (const QChar* in = text.begin(); in != text.end(); ++in) {
        in = CopyAsciiWithoutNul(in, text.end(), out);
        if (in == text.end())
            break;
        const QChar character = *in;
        if (character == u'\0')
            *out++ = ' ';
        else if (character.unicode() < 0x80)
            *out++ = static_cast<char>(character.unicode());
        else if (encoding == SieEncoding::Oem)
            *out++ = EncodeNearest(character, CodePage::Oem437);
        else
            *out++ = EncodeChar(character).value_or('?');
    }
    return out;
}

bool CSieFile::WritePendingWhenFull()
{
    constexpr qsizetype pendingSize = 1 << 20;
    if (pending.size() >= pendingSize) {
        writeFailed = !output->Write(pending);
        pending.resize(0);
    }
    return !writeFailed;
}

QString ToStoredCharacters(QStringView text, QString* replaced)
{
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QString result;
    result.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar character = composed[i];
        if (EncodeChar(character, CodePage::Windows1252)) {
            result += character;
            continue;
        }
        // A character beyond the first plane is one, in two halves.
        const bool pair = character.isHighSurrogate() && i + 1 < composed.size() && composed[i + 1].isLowSurrogate();
        const QString whole = pair ? composed.mid(i, 2) : QString(character);
        if (replaced && !replaced->contains(whole))
            *replaced += whole;
        result += pair ? QChar(u'?') : DecodeChar(EncodeNearest(character, CodePage::Windows1252), CodePage::Windows1252);
        i += pair ? 1 : 0;
    }
    return result;
}

QString SieTextFromOem(QByteArrayView bytes)
{
    QByteArray converted = bytes.toByteArray();
    OemToAnsi(converted);
    return DecodeText(converted);
}

bool SieFileHasKeyword(const QString& path, QStringView keyword)
{
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return false;
    const std::string wanted = EncodeText(keyword).toStdString();
    for (SieLine line; file.ReadLine(line);) {
        if (line.KeywordIndex(wanted) == 0)
            return true;
    }
    return false;
}

namespace {

// The records of a tagged file of the program's own, each without blanks around it and with its line (from 1), and the file's count
// of lines; `fault` is the first line that holds a NUL (which no text of the program holds, and which a block of zeros from a damaged
// disk is) or is no record, 0 when there is none, and -1 when the file cannot be read.
struct NumberedRecords {
    std::vector<std::pair<QByteArray, int>> records;
    int lines = 0;
    int fault = 0;
};

NumberedRecords ReadNumberedRecords(const QString& path)
{
    NumberedRecords read;
    const std::optional<QByteArray> whole = ReadWholeFile(path);
    if (!whole) {
        read.fault = -1;
        return read;
    }
    QByteArrayView bytes(*whole);
    if (const qsizetype mark = bytes.indexOf(SieEndOfFileMark); mark >= 0)
        bytes = bytes.first(mark);
    for (qsizetype start = 0; start < bytes.size();) {
        // Lines end where the reader ends them: at a line feed, and at a carriage return that no line feed follows. The writer puts
        // neither inside a field, so a line break changed by the disk splits a line here as it does for the reader, and the record
        // that it ran into the line before shows as no record.
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && (bytes[end] != '\r' || (end + 1 < bytes.size() && bytes[end + 1] == '\n')))
            ++end;
        QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        ++read.lines;
        // The reader drops only blanks before a record's mark, and any white space after its end.
        while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
            line = line.sliced(1);
        while (!line.isEmpty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (line.contains('\0') || line.front() != '#') {
            read.fault = read.lines;
            return read;
        }
        read.records.emplace_back(line.toByteArray(), read.lines);
    }
    return read;
}

std::optional<std::vector<QByteArray>> IntactRecords(const QString& path)
{
    NumberedRecords read = ReadNumberedRecords(path);
    if (read.fault != 0)
        return std::nullopt;
    std::vector<QByteArray> records;
    records.reserve(read.records.size());
    for (auto& [record, line] : read.records)
        records.push_back(std::move(record));
    return records;
}

bool HasKeyword(const QByteArray& record, QStringView keyword)
{
    const QByteArray wanted = '#' + EncodeText(keyword);
    return record.startsWith(wanted) && (record.size() == wanted.size() || record[wanted.size()] == ' ' || record[wanted.size()] == '\t');
}

// The record's keyword without its '#', in upper case.
QString KeywordOf(const QByteArray& record)
{
    qsizetype end = 1;
    while (end < record.size() && record[end] != ' ' && record[end] != '\t')
        ++end;
    return DecodeText(QByteArrayView(record).sliced(1, end - 1)).toUpper();
}

// Whether the record holds the mark and keyword of another record of the layout outside its quotes, as when a changed line break ran
// two records into one line: the reader takes the second for fields of the first, and it is gone.
bool HoldsAnotherRecord(const QByteArray& record, const SieFileLayout& layout)
{
    bool quoted = false;
    for (qsizetype at = 1; at < record.size(); ++at) {
        if (record[at] == '"' && record[at - 1] != '\\')
            quoted = !quoted;
        if (quoted || record[at] != '#')
            continue;
        const QString keyword = KeywordOf(record.sliced(at));
        if (keyword.isEmpty())
            continue;
        for (const QStringList* keywords : {&layout.head, &layout.groupStarts, &layout.groupRecords})
            if (keywords->contains(keyword))
                return true;
        if (keyword == layout.groupEnd || keyword == layout.last)
            return true;
    }
    return false;
}

} // namespace

bool SieFileIsIntact(const QString& path, QStringView lastKeyword)
{
    const std::optional<std::vector<QByteArray>> records = IntactRecords(path);
    if (!records)
        return false;
    return lastKeyword.isEmpty() || (!records->empty() && HasKeyword(records->back(), lastKeyword));
}

SieLayoutFault FindSieLayoutFault(const QString& path, const SieFileLayout& layout)
{
    const NumberedRecords read = ReadNumberedRecords(path);
    if (read.fault != 0)
        return {.line = read.fault};
    bool inGroup = false, pastHead = false;
    int ended = 0;
    for (const auto& [record, line] : read.records) {
        // Nothing of the writer's follows its last record.
        if (ended != 0)
            return {.line = line};
        const QString keyword = KeywordOf(record);
        if (HoldsAnotherRecord(record, layout))
            return {.line = line};
        if (inGroup) {
            if (keyword == layout.groupEnd)
                inGroup = false;
            else if (!layout.groupRecords.contains(keyword))
                return {.line = line};
        } else if (layout.groupStarts.contains(keyword)) {
            inGroup = pastHead = true;
        } else if (!layout.last.isEmpty() && keyword == layout.last) {
            ended = line;
        } else if (pastHead || !layout.head.contains(keyword)) {
            return {.line = line};
        }
    }
    if (inGroup || (!layout.last.isEmpty() && ended == 0))
        return {.line = read.lines, .cutShort = true};
    return {};
}

bool SieFileIsIntact(const QString& path, const SieFileLayout& layout)
{
    const SieLayoutFault fault = FindSieLayoutFault(path, layout);
    return fault.line == 0 && !fault.cutShort;
}
