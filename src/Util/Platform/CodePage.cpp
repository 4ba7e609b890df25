/*
 * Converts between bytes and UTF-16 through one table of 256 units for each code page. Decoding
 * indexes that table directly; encoding uses a reverse table that EncodeChar derives from it on
 * the first call. Because one byte always corresponds to one unit, lengths stay equal in both
 * directions, and both the buffers and DecodesTo rely on that.
 */
#include "Util/Platform/CodePage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace {

// Bytes below this are ASCII in both code pages, which lets the encoders skip the reverse table
// for them.
constexpr int firstHighByte = 0x80;
using Table = std::array<char16_t, 256>;

// The characters from byte 0x80 on. The five bytes that Windows-1252 leaves undefined stand for themselves, as do 0xA0-0xFF.
constexpr char16_t windows1252High[] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr char16_t oem437High[] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Every byte first stands for itself, and the list then overwrites from 0x80 on. A list shorter
// than 128 entries leaves the bytes behind it as they are: 32 entries cover 0x80 to 0x9F.
constexpr Table MakeTable(std::span<const char16_t> high)
{
    Table table{};
    for (size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = static_cast<char16_t>(byte);
    std::ranges::copy(high, table.begin() + firstHighByte);
    return table;
}

const Table& TableOf(CodePage page)
{
    // Built at compile time, so that the references given out stay valid for the whole run.
    static constexpr Table windows1252 = MakeTable(windows1252High);
    static constexpr Table oem437 = MakeTable(oem437High);
    return page == CodePage::Oem437 ? oem437 : windows1252;
}

} // namespace

QChar DecodeChar(char byte, CodePage page)
{
    // Where char is signed, a byte from 0x80 on is negative and would index before the table
    // without this cast.
    return TableOf(page)[static_cast<uchar>(byte)];
}

std::optional<char> EncodeChar(QChar character, CodePage page)
{
    // Each UTF-16 unit's byte, or -1: a unit that stands for itself first, then the first byte from 0x80 on that stands for it.
    using Reverse = std::array<qint16, 0x10000>;
    // Entries are 16 bits wide so that -1 can mark a unit without a byte beside the values 0 to
    // 255. Each table takes 128 KB and therefore lives on the heap.
    static const auto reverseOf = [](CodePage of) {
        const Table& table = TableOf(of);
        auto reverse = std::make_unique<Reverse>();
        reverse->fill(-1);
        // Counts down from 255 to 0x80, so that of several bytes for one unit the lowest is
        // written last and stays.
        for (size_t byte = table.size(); byte-- > firstHighByte;)
            (*reverse)[table[byte]] = static_cast<qint16>(byte);
        // Comes second so that a unit standing for itself wins over any other byte. It also fills
        // in ASCII, which the loop above does not reach.
        for (size_t unit = 0; unit < table.size(); ++unit) {
            if (table[unit] == unit)
                (*reverse)[unit] = static_cast<qint16>(unit);
        }
        return reverse;
    };
    // Both tables are made at the first call, whichever page is asked for; the initialisation of
    // statics lets threads meet here.
    static const std::unique_ptr<Reverse> windows1252 = reverseOf(CodePage::Windows1252), oem437 = reverseOf(CodePage::Oem437);
    const qint16 byte = (*(page == CodePage::Oem437 ? oem437 : windows1252))[character.unicode()];
    if (byte < 0)
        return std::nullopt;
    return static_cast<char>(byte);
}

QString DecodeText(QByteArrayView bytes, CodePage page)
{
    const char16_t* table = TableOf(page).data();
    // The units start uninitialised, and the loop below must write every one of them.
    QString text(bytes.size(), Qt::Uninitialized);
    // An empty text has no block, and data() would allocate one: a closing file holds millions of empty texts.
    if (bytes.isEmpty())
        return text;
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = table[static_cast<uchar>(byte)];
    return text;
}

// Stops at the first difference and allocates nothing. Two empty inputs are equal.
bool DecodesTo(QByteArrayView bytes, QStringView text, CodePage page)
{
    if (bytes.size() != text.size())
        return false;
    const char16_t* table = TableOf(page).data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (table[static_cast<uchar>(bytes[i])] != text[i].unicode())
            return false;
    }
    return true;
}

QByteArray EncodeText(QStringView text, CodePage page)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text) {
        // Both code pages keep ASCII as it is.
        const char16_t unit = character.unicode();
        *out++ = unit < firstHighByte ? static_cast<char>(unit) : EncodeChar(character, page).value_or('?');
    }
    return bytes;
}

// False exactly where EncodeText would put in a '?' for something else; a real '?' passes, and so
// does an empty text.
bool CanEncodeText(QStringView text, CodePage page)
{
    // Both code pages keep ASCII as it is.
    return std::ranges::all_of(
        text, [page](QChar character) { return character.unicode() < firstHighByte || EncodeChar(character, page).has_value(); });
}
