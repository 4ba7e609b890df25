// Numbers to text and back.
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/NumBytes.h"

#include "Util/PUtil/values/PowersOfTen.h"
#include "Util/PUtil/values/StrUtil.h"

#include <cstring>

namespace {

// At this limit the amount is just under 10^18 millionths, which a qint64 holds with room for the
// decimals and the rounding carry that ReadDecimals may add.
constexpr qint64 maxTypedWholeUnits = 999'999'999'999;
constexpr int digitsPerGroup = 3;
/// A sign, 13 whole digits in five groups, the decimal separator and six decimals.
constexpr int maxTextLength = 25;

bool IsKnownThousandsChar(char16_t c)
{
    return c == u' ' || c == u'.' || c == u',' || c == u'\'' || c == u'´' || c == u'`' || c == noBreakSpace;
}

char16_t DecimalCharOf(char16_t argument)
{
    return argument == usualSeparator ? GetDecimalSeparator() : argument;
}

char16_t ThousandsCharOf(char16_t argument)
{
    return argument == usualSeparator ? GetThousandsSeparator() : argument;
}

/// The decimal character that a conversion names directly after its '%', as in "%.hN".
char16_t NamedDecimalChar(QStringView spec)
{
    return spec[1] == u'.' || spec[1] == u',' ? spec[1].unicode() : usualSeparator;
}

QString FormatPlain(const CNum& number, const FormatSpec& spec)
{
    const bool trimmed = spec.sizePrefix == 'h';
    // The length tells whether a separator is named: "%hN" has three characters and "%.hN" four,
    // while without the h it is "%N" against "%.N".
    const bool namesDecimalChar = trimmed ? spec.text.size() == 4 : spec.text.size() == 3;
    return number.ToText(trimmed ? NumberMode::Trimmed : NumberMode::Plain,
                         namesDecimalChar ? NamedDecimalChar(spec.text) : usualSeparator);
}

QString FormatGrouped(const CNum& number, const FormatSpec& spec)
{
    if (spec.sizePrefix != 'h')
        return number.ToText(NumberMode::Grouped);
    const bool minTwo = spec.text.endsWith(u"2hE");
    const NumberMode mode = minTwo ? NumberMode::GroupedMinTwo : NumberMode::GroupedTrimmed;
    const bool namesSeparators = spec.text.size() == (minTwo ? 6 : 5); // "%,.2hE" or "%,.hE"
    if (!namesSeparators)
        return number.ToText(mode);
    // The decimal character stands first and the thousands character second, so "%,.hE" writes
    // 1234.5 as 1.234,5.
    const char16_t thousandsChar = spec.text[2].unicode();
    return number.ToText(mode, NamedDecimalChar(spec.text), IsKnownThousandsChar(thousandsChar) ? thousandsChar : usualSeparator);
}

template <class Char>
bool IsDigit(Char c)
{
    return c >= '0' && c <= '9';
}

/// Reads the magnitude of a typed number. A text may use any one thousands character, or both kinds of blank. Bytes are read as
/// ASCII, and without a thousands character.
template <class Char>
class MagnitudeParser {
public:
    // begin must lie past a minus sign, which the parser does not accept; Parse and Num2FromBytes
    // strip it and negate the result.
    MagnitudeParser(const Char* begin, const Char* end, char16_t decimalChar, char16_t thousandsChar)
        : begin(begin), end(end), next(begin), decimalChar(decimalChar), allowedThousandsChar(thousandsChar)
    {
        static_assert(std::is_same_v<Char, char16_t> || std::is_same_v<Char, char>);
    }

    /// In millionths; nothing when the text is no number.
    std::optional<qint64> Read(int decimals)
    {
        // ReadWholeUnits stops at the first character it cannot use, and ReadDecimals must then
        // accept that as the decimal character and consume the rest. With a decimal comma and two
        // decimals, "1 234,56" gives 1 234 000 000 and then adds 560 000.
        if (!ReadWholeUnits() || (next != end && !ReadDecimals(decimals)))
            return std::nullopt;
        return millionths;
    }

private:
    bool ReadWholeUnits()
    {
        qint64 whole = 0;
        int digitsInGroup = 0;
        for (; next != end; ++next) {
            if (IsDigit(*next)) {
                whole = whole * 10 + (*next - '0');
                ++digitsInGroup;
            } else if (SkipsAsThousandsChar(*next)) {
                // SkipsAsThousandsChar has just recorded the kind in usedThousandsChar, which
                // EndsGroup reads, so the two calls must keep this order.
                if (!EndsGroup(digitsInGroup))
                    return false;
                digitsInGroup = 0;
            } else {
                break;
            }
            // Tested after each digit, so whole stays below 10^13 and the multiplication by ten
            // cannot overflow, however long the text.
            if (whole > maxTypedWholeUnits)
                return false;
        }
        millionths = whole * CNum::millionthsPerUnit;
        // The last group has no separator after it to trigger EndsGroup, so it is checked here:
        // with a decimal comma "1.234" is 1234, while "100.25" fails on its two digits.
        return usedThousandsChar != u'.' || digitsInGroup == digitsPerGroup;
    }

    /// A point is also the decimal point of many a keyboard and file, so it groups only where it is plainly grouping: one to three
    /// digits before the first, and three after each. "100.25" read as 10 025 would be a wrong amount taken in silence.
    bool EndsGroup(int digitsInGroup)
    {
        if (usedThousandsChar != u'.')
            return true;
        const bool first = !pointSeen;
        pointSeen = true;
        return first ? digitsInGroup >= 1 && digitsInGroup <= digitsPerGroup : digitsInGroup == digitsPerGroup;
    }

    bool SkipsAsThousandsChar(Char byteOrUnit)
    {
        if constexpr (std::is_same_v<Char, char>)
            return false;
        const char16_t c = byteOrUnit;
        // The allowed character adds to the known ones and does not replace them; noSeparator is
        // what turns grouping off. The decimal character is excluded because it may itself be a
        // known one.
        const bool candidate = allowedThousandsChar != noSeparator && c != decimalChar &&
                               (IsKnownThousandsChar(c) || (c == allowedThousandsChar && c != usualSeparator));
        if (!candidate)
            return false;
        const char16_t kind = c == noBreakSpace ? u' ' : c;
        if (usedThousandsChar == noSeparator)
            usedThousandsChar = kind;
        // A second kind ends the whole part and then fails in ReadDecimals, so with a decimal
        // comma "1 234'567" is no number.
        return kind == usedThousandsChar;
    }

    bool ReadDecimals(int decimals)
    {
        if (decimalChar == noSeparator || char16_t(*next++) != decimalChar)
            return false;
        // A trailing decimal character is accepted after a digit, as in "12,", but a lone "," is
        // not.
        if (next == end)
            return IsDigit(*begin);
        for (qsizetype place = 1; next != end; ++next, ++place) {
            if (!IsDigit(*next))
                return false;
            // Digits past the wanted decimals are still checked, but just the first of them
            // rounds, by magnitude and so away from zero for negative amounts too. With two
            // decimals "0,995" gives 990 000 plus 10 000, a carry that plain addition takes into
            // the whole unit.
            if (place <= decimals)
                millionths += (*next - '0') * powersOfTen[CNum::maxDecimals - place];
            else if (place == decimals + 1 && *next >= '5')
                millionths += powersOfTen[CNum::maxDecimals - decimals];
        }
        return true;
    }

    const Char* const begin;
    const Char* const end;
    const Char* next;
    const char16_t decimalChar;
    const char16_t allowedThousandsChar;
    char16_t usedThousandsChar = noSeparator;
    bool pointSeen = false;
    qint64 millionths = 0;
};

} // namespace

QString CNum::ToDigits(char16_t decimalChar, char16_t thousandsChar) const
{
    const int decimals = GetDecimals();
    const char16_t groupChar = decimalChar == noSeparator ? noSeparator : ThousandsCharOf(thousandsChar);
    // Negating as unsigned also works for the smallest qint64, whose magnitude no qint64 holds.
    // The division drops the places below the number's decimals: 1 234 560 000 with two decimals
    // leaves 123456.
    quint64 rest = (value < 0 ? 0 - quint64(value) : quint64(value)) / powersOfTen[maxDecimals - decimals];

    char16_t buffer[maxTextLength];
    char16_t* first = std::end(buffer);
    // Writes from the last digit to the first, with place as the digit's power of ten; running at
    // least to 0 gives zero its "0,00". For 123456 with two decimals the comma goes in just before
    // the 4 is written and the blank just before the 1: 1 234,56.
    for (int place = -decimals; place <= 0 || rest != 0; ++place, rest /= 10) {
        if (place == 0 && decimals > 0 && decimalChar != noSeparator)
            *--first = DecimalCharOf(decimalChar);
        if (place > 0 && place % digitsPerGroup == 0 && groupChar != noSeparator)
            *--first = groupChar;
        *--first = char16_t(u'0' + rest % 10);
    }
    if (value < 0)
        *--first = u'-';
    return QStringView(first, std::end(buffer)).toString();
}

// A valid number's view points into room, so it lasts no longer than the array and changes when
// the room is written again.
std::string_view CNum::ToFileText(std::array<char, fileTextRoom>& room) const
{
    if (state != ValueState::Valid)
        return IsEmpty() ? std::string_view() : std::string_view("#");
    return {room.data(), size_t(WriteFileText(value, GetDecimals(), room.data()))};
}

namespace {

// Two digits at a time, from a table: a closing's save writes millions of numbers.
constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(i) * 2] = char('0' + i / 10);
        pairs[size_t(i) * 2 + 1] = char('0' + i % 10);
    }
    return pairs;
}();

// Writes exactly count digits ending just before end, leading zeros included, which the decimals
// need: 5 with count 2 becomes "05".
void WriteDigitsBackwards(char* end, quint64 rest, int count)
{
    for (; count >= 2; count -= 2, rest /= 100)
        std::memcpy(end -= 2, &digitPairs[size_t(2 * (rest % 100))], 2);
    if (count == 1)
        *--end = char('0' + rest % 10);
}

// With the decimals known when it is compiled, the divisions become multiplications.
template <int decimals>
int WriteFileTextOf(qint64 millionths, char* out)
{
    const quint64 rest =
        (millionths < 0 ? 0 - quint64(millionths) : quint64(millionths)) / quint64(powersOfTen[CNum::maxDecimals - decimals]);
    constexpr quint64 scale = quint64(powersOfTen[decimals]);
    const quint64 whole = rest / scale;
    int wholeDigits = 1;
    for (quint64 left = whole; left >= 10; left /= 10)
        ++wholeDigits;
    char* next = out;
    if (millionths < 0)
        *next++ = '-';
    // next first moves past the digits and the helper fills the gap backwards, so wholeDigits must
    // be exact: 1234.56 takes four digits here, and the remainder 56 follows the point.
    WriteDigitsBackwards(next += wholeDigits, whole, wholeDigits);
    if constexpr (decimals > 0) {
        *next++ = '.';
        WriteDigitsBackwards(next += decimals, rest % scale, decimals);
    }
    return int(next - out);
}

} // namespace

int CNum::WriteFileText(qint64 millionths, int decimals, char* out)
{
    static_assert(fileTextRoom >= maxTextLength);
    switch (decimals) {
    case 0: return WriteFileTextOf<0>(millionths, out);
    case 1: return WriteFileTextOf<1>(millionths, out);
    case 2: return WriteFileTextOf<2>(millionths, out);
    case 3: return WriteFileTextOf<3>(millionths, out);
    case 4: return WriteFileTextOf<4>(millionths, out);
    case 5: return WriteFileTextOf<5>(millionths, out);
    default: return WriteFileTextOf<maxDecimals>(millionths, out);
    }
}

QString CNum::ToText(NumberMode mode, char16_t decimalChar, char16_t thousandsChar) const
{
    using enum NumberMode;
    if (state != ValueState::Valid)
        return IsEmpty() ? QString() : QStringLiteral("#");
    if (mode == Digits || decimalChar == noSeparator)
        return ToDigits(noSeparator, noSeparator);

    const bool grouped = mode == Grouped || mode == GroupedTrimmed || mode == GroupedMinTwo;
    // The grouping modes put in the usual separator when the caller gives none; the others pass
    // the argument on, so a thousands character given with Plain still groups.
    QString text = ToDigits(decimalChar, grouped && thousandsChar == noSeparator ? usualSeparator : thousandsChar);
    if (mode != Trimmed && mode != GroupedTrimmed && mode != GroupedMinTwo)
        return text;

    const int minDecimals = mode == GroupedMinTwo ? 2 : 0;
    int decimals = GetDecimals();
    // A number without decimals gets its decimal character first, so that the steps below fit it
    // too: 12 becomes "12,", then "12,00" for GroupedMinTwo or "12" again for the other modes.
    if (decimals == 0)
        text += QChar(DecimalCharOf(decimalChar));
    for (; decimals > minDecimals && text.endsWith(u'0'); --decimals)
        text.chop(1);
    for (; decimals < minDecimals; ++decimals)
        text += u'0';
    if (decimals == 0)
        text.chop(1);
    return text;
}

QString CNum::Format(const FormatSpec& spec) const
{
    if (spec.sizePrefix == FormatSpec::machinePrefix) {
        if (spec.conversion != 'N')
            return FormatRefusal();
        // Machine text has a point whatever the separator settings are, and an empty or invalid
        // number is written as 0.
        return state == ValueState::Valid ? ToText(NumberMode::Trimmed, u'.') : QStringLiteral("0");
    }
    if (IsInvalid())
        return FormatRefusal();
    switch (spec.conversion) {
    case 'N': return FormatPlain(*this, spec);
    case 'E': return FormatGrouped(*this, spec);
    default: return FormatRefusal();
    }
}

bool CNum::Parse(QStringView text, char16_t decimalChar, char16_t thousandsChar)
{
    if (text.isEmpty()) {
        SetEmpty();
        return true;
    }
    const bool negative = text.front() == u'-';
    const char16_t* const begin = text.utf16() + (negative ? 1 : 0);
    const auto magnitude =
        MagnitudeParser(begin, text.utf16() + text.size(), DecimalCharOf(decimalChar), thousandsChar).Read(GetDecimals());
    if (magnitude)
        Store(negative ? -*magnitude : *magnitude);
    else
        SetInvalidNoNotify();
    OnChanged();
    return !IsInvalid();
}

CNum2 Num2FromBytes(std::string_view text, char decimalChar)
{
    if (text.empty())
        return CNum2::Empty();
    const bool negative = text.front() == '-';
    const char* const begin = text.data() + (negative ? 1 : 0);
    // Shares the parser with CNum::Parse, so both round alike: "-12.345" with a decimal point is
    // read as 12 350 000 and then negated.
    const auto magnitude = MagnitudeParser(begin, text.data() + text.size(), char16_t(decimalChar), noSeparator).Read(2);
    if (!magnitude)
        return CNum2::Invalid();
    return CNum2::FromMillionths(negative ? -*magnitude : *magnitude);
}

// A raw literal operator gets the digits as spelled in the source, so 0.10_kr is exact, with no
// floating-point value in between.
CNum2 operator""_kr(const char* digits)
{
    return CNum2::FromText(QString::fromLatin1(digits), u'.');
}

CNum6 operator""_num(const char* digits)
{
    return CNum6::FromText(QString::fromLatin1(digits), u'.');
}
