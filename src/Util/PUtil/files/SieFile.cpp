#include "Util/PUtil/files/SieFile.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"

#include <array>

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

void OemToAnsi(QByteArray& bytes)
{
    static const auto table = [] {
        std::array<char, 256> ansi{};
        for (size_t code = 0; code < ansi.size(); ++code)
            ansi[code] = EncodeNearest(DecodeChar(static_cast<char>(code), CodePage::Oem437), CodePage::Windows1252);
        return ansi;
    }();
    for (char& byte : bytes)
        byte = table[static_cast<unsigned char>(byte)];
}

// Many programs write UTF-8 although the format asks for code page 437, whose Swedish letters are never valid UTF-8.
void SieToAnsi(QByteArray& bytes)
{
    if (!QByteArrayView(bytes).isValidUtf8()) {
        OemToAnsi(bytes);
        return;
    }
    const auto isAscii = [](char byte) { return (byte & 0x80) == 0; };
    if (std::all_of(bytes.cbegin(), bytes.cend(), isAscii))
        return;
    QString text = QString::fromUtf8(bytes).normalized(QString::NormalizationForm_C);
    bytes = EncodeAllNearest(text.remove(QChar::ByteOrderMark), CodePage::Windows1252);
}

// The Swedish letters åäöÅÄÖéü, as each of the two code pages places them.
bool HasWindows1252Letters(QByteArrayView bytes)
{
    constexpr std::string_view oemLetters = "\x86\x84\x94\x8F\x8E\x99\x82\x81";
    constexpr std::string_view ansiLetters = "\xE5\xE4\xF6\xC5\xC4\xD6\xE9\xFC";
    qsizetype oem = 0;
    qsizetype ansi = 0;
    for (const char byte : bytes) {
        oem += oemLetters.find(byte) != std::string_view::npos;
        ansi += ansiLetters.find(byte) != std::string_view::npos;
    }
    return ansi > oem;
}

} // namespace

bool CSieFile::OpenForRead(const QString& path)
{
    CloseFile();
    auto stored = ReadWholeFile(path);
    if (!stored)
        return false;
    content = std::move(*stored);
    if (const qsizetype end = content.indexOf(SieEndOfFileMark); end >= 0)
        content.truncate(end);
    looksLikeWindows1252 = false;
    if (encoding == SieEncoding::Oem) {
        looksLikeWindows1252 = !QByteArrayView(content).isValidUtf8() && HasWindows1252Letters(content);
        SieToAnsi(content);
    }
    return true;
}

bool CSieFile::OpenForWrite(const QString& path)
{
    CloseFile();
    return output.Open(path);
}

bool CSieFile::CloseFile()
{
    const bool written = !output.IsOpen() || output.Close();
    Abort();
    return written;
}

void CSieFile::Abort()
{
    output.Abort();
    content.clear();
    position = 0;
    lineNumber = 0;
}

std::string_view CSieFile::NextLine()
{
    while (position < content.size()) {
        const qsizetype lineFeed = content.indexOf('\n', position);
        const qsizetype end = lineFeed < 0 ? content.size() : lineFeed + 1;
        const auto line = SieNormalizeLine(std::span(content.data() + position, content.data() + end));
        position = end;
        ++lineNumber;
        if (!line.empty())
            return line;
    }
    return {};
}

bool CSieFile::ReadLine(QString& line)
{
    const auto bytes = NextLine();
    line = DecodeText(QByteArrayView(bytes.data(), std::ssize(bytes)));
    return !bytes.empty();
}

bool CSieFile::ReadLine(SieLine& line)
{
    const auto bytes = NextLine();
    line.Assign(bytes);
    return !bytes.empty();
}

bool CSieFile::WriteRecord(QStringView keyword, const QStringList& fields)
{
    QString line = u'#' + keyword.toString();
    for (const QString& field : fields)
        line += u' ' + SieQuoteField(SieOnOneLine(field));
    return WriteLine(line);
}

bool CSieFile::WriteLine(QStringView line)
{
    if (encoding == SieEncoding::Oem)
        output.Write(EncodeAllNearest(line, CodePage::Oem437));
    else if (CanEncodeText(line))
        output.Write(EncodeText(line));
    else
        output.SetError();
    output.Write("\r\n");
    return output.IsOk();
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
