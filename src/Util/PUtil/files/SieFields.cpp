#include "Util/PUtil/files/SieFields.h"

#include "Util/PUtil/values/NumBytes.h"
#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/CodePage.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>

// The rules are written once, as templates over the character type: QString lines and byte lines follow the same ones.
namespace {

template <class Char>
using View = std::basic_string_view<Char>;

std::u16string_view Units(QStringView text)
{
    return {text.utf16(), static_cast<size_t>(text.size())};
}

QString ToString(std::u16string_view text)
{
    return QStringView(text).toString();
}

QString ToString(std::string_view text)
{
    return text.empty() ? QString() : DecodeText(QByteArrayView(text.data(), std::ssize(text)));
}

char16_t ToUnicode(char16_t unit)
{
    return unit;
}

char16_t ToUnicode(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code < 0x80 ? code : DecodeChar(byte).unicode();
}

template <class Char>
bool IsWhiteSpace(Char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Tells, character by character from the left, what lies in quotes. The quotes themselves do.
class SieQuoteMask {
public:
    template <class Char>
    bool IsQuoted(Char c)
    {
        const bool wasInside = inside;
        if (c == '"' && !afterBackslash)
            inside = !inside;
        afterBackslash = c == '\\';
        return inside || wasInside;
    }

private:
    bool inside = false;
    bool afterBackslash = false;
};

// A line of bytes is looked through eight at a time. Bit 7 of each byte of the result is set where the word's byte is the one
// wanted, and nowhere else.
constexpr bool wordsOfBytes = std::endian::native == std::endian::little;
constexpr quint64 lowBits = 0x7f7f7f7f7f7f7f7full;

quint64 BytesEqual(quint64 word, unsigned char wanted)
{
    const quint64 differs = word ^ (0x0101010101010101ull * wanted);
    return ~(((differs & lowBits) + lowBits) | differs | lowBits);
}

quint64 WordAt(const char* bytes)
{
    quint64 word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether a line has a tab or two blanks in a row; the first byte is known not to be a blank.
template <class Char>
bool HasTabOrTwoBlanks(const Char* line, size_t size)
{
    size_t i = 0;
    if constexpr (sizeof(Char) == 1 && wordsOfBytes) {
        const auto hasOne = [](quint64 word, quint64 blankBefore) {
            const quint64 blanks = BytesEqual(word, ' ');
            return BytesEqual(word, '\t') || (blanks & (blanks << 8 | blankBefore));
        };
        quint64 lastWasBlank = 0; // at the place of the word's first byte
        for (; i + sizeof(quint64) <= size; i += sizeof(quint64)) {
            const quint64 word = WordAt(line + i);
            if (hasOne(word, lastWasBlank))
                return true;
            lastWasBlank = BytesEqual(word, ' ') >> 56;
        }
        // The last bytes as the end of a word that overlaps the one before, which holds the byte before them.
        if (i > 0 && i < size)
            return hasOne(WordAt(line + size - sizeof(quint64)), 0);
    }
    for (Char before = i > 0 ? line[i - 1] : Char(0); i < size; before = line[i++]) {
        if (line[i] == '\t' || (line[i] == ' ' && before == ' '))
            return true;
    }
    return false;
}

template <class Char>
View<Char> Normalize(Char* line, size_t size)
{
    // A line without a tab, without two blanks in a row and without a blank first, as programs write them, has no run of blanks to
    // make one, in quotes or out of them: only its end is trimmed. A million rows are read so much quicker.
    // One pass looks for both, where searching for a tab and then for two blanks would start a search at every blank.
    // The end is trimmed first: runs of blanks there go in any case.
    size_t length = size;
    while (length > 0 && IsWhiteSpace(line[length - 1]))
        --length;
    if (length > 0 && (line[0] == ' ' || HasTabOrTwoBlanks(line, length))) {
        const size_t trimmed = length;
        SieQuoteMask mask;
        length = 0;
        bool afterBlank = true;
        for (size_t i = 0; i < trimmed; ++i) {
            const Char c = line[i];
            const bool blank = !mask.IsQuoted(c) && (c == ' ' || c == '\t');
            if (!blank || !afterBlank)
                line[length++] = blank ? Char(' ') : c;
            afterBlank = blank;
        }
    }
    while (length > 0 && IsWhiteSpace(line[length - 1]))
        --length;
    return {line, length};
}

// The size of the text when there is none.
template <class Char>
size_t FindUnquoted(View<Char> text, Char wanted)
{
    // Before the first quote nothing is quoted.
    const Char* const begin = text.data();
    const size_t size = text.size();
    size_t i = 0;
    for (; i < size && begin[i] != '"'; ++i) {
        if (begin[i] == wanted)
            return i;
    }
    if (i == size)
        return size;
    SieQuoteMask mask;
    i = 0;
    while (i < size && (mask.IsQuoted(begin[i]) || begin[i] != wanted))
        ++i;
    return i;
}

// Takes the first field off a text that is not empty.
template <class Char>
View<Char> TakeToken(View<Char>& rest, Char separator)
{
    View<Char> token;
    if (rest.front() == '{') {
        const size_t close = FindUnquoted(rest, Char('}'));
        if (close < rest.size())
            token = rest.substr(1, close - 1);
        rest.remove_prefix(std::min(close + 1, rest.size()));
    } else {
        token = rest.substr(0, FindUnquoted(rest, separator));
        rest.remove_prefix(token.size());
    }
    if (rest.starts_with(separator))
        rest.remove_prefix(1);
    return token;
}

std::u16string_view TokenAt(QStringView line, int n, char16_t separator = u' ')
{
    auto rest = Units(line);
    for (int index = 0; !rest.empty(); ++index) {
        const auto token = TakeToken(rest, separator);
        if (index == n)
            return token;
    }
    return {};
}

template <class Char>
View<Char> Unquoted(View<Char> token)
{
    if (!token.starts_with('"') || !token.ends_with('"'))
        return token;
    return token.size() < 2 ? View<Char>() : token.substr(1, token.size() - 2);
}

template <class Char>
QString FieldText(View<Char> token)
{
    const auto inner = Unquoted(token);
    QString text = ToString(inner);
    if (inner.size() != token.size() && inner.find('\\') != inner.npos)
        text.replace(QLatin1String("\\\""), QLatin1String("\""));
    return text;
}

// As atol with a 32-bit long: the leading number, held within range.
template <class Char>
CLong ToLong(View<Char> field)
{
    CLong result;
    if (field.empty()) {
        result.SetInvalid();
        return result;
    }
    while (!field.empty() && IsWhiteSpace(field.front()))
        field.remove_prefix(1);
    const bool negative = field.starts_with('-');
    if (negative || field.starts_with('+'))
        field.remove_prefix(1);
    constexpr qint64 beyondRange = std::numeric_limits<quint32>::max();
    qint64 value = 0;
    for (const Char c : field) {
        if (c < '0' || c > '9')
            break;
        value = std::min(value * 10 + (c - '0'), beyondRange);
    }
    result.SetValue(ClampToInt32(negative ? -value : value));
    return result;
}

// An amount has a point for decimals and nothing between its digits: "1234,50", written by a program that took the comma for its
// decimals, is no amount, where skipping the comma as a thousands character would make it a hundred times too large unseen. Nor is a
// sign without digits, which would read as 0.
// The usual amount, [-]digits[.digits] with at most twelve whole digits and two decimals, as the parser reads it; none for another.
std::optional<CNum2> PlainAmount(std::string_view field)
{
    constexpr int mostWholeDigits = 12;
    constexpr int mostDecimals = 2;
    const char* at = field.data();
    const char* const end = at + field.size();
    const bool negative = at != end && *at == '-';
    at += negative ? 1 : 0;
    const auto isDigit = [&at, end] { return at != end && *at >= '0' && *at <= '9'; };
    qint64 whole = 0;
    int digits = 0;
    for (; isDigit() && digits < mostWholeDigits; ++at, ++digits)
        whole = whole * 10 + (*at - '0');
    qint64 cents = 0;
    int decimals = 0;
    if (at != end && *at == '.') {
        for (++at; isDigit() && decimals < mostDecimals; ++at, ++decimals)
            cents = cents * 10 + (*at - '0');
    }
    if (at != end || digits + decimals == 0)
        return std::nullopt;
    const qint64 millionths = whole * CNum::millionthsPerUnit + cents * (decimals == 1 ? 100'000 : 10'000);
    return CNum2::FromMillionths(negative ? -millionths : millionths);
}

template <class Char>
CNum2 ToNum2(View<Char> field)
{
    if constexpr (sizeof(Char) == 1) {
        if (const std::optional<CNum2> amount = PlainAmount(field))
            return *amount;
    }
    if (std::ranges::none_of(field, [](Char c) { return c >= '0' && c <= '9'; }))
        return CNum2::Invalid();
    CNum2 amount = [field] {
        if constexpr (sizeof(Char) == 1)
            return Num2FromBytes(field, '.');
        QVarLengthArray<char16_t, 32> units(std::ssize(field));
        std::ranges::transform(field, units.data(), [](Char c) { return ToUnicode(c); });
        return CNum2::FromText(QStringView(units.data(), units.size()), u'.', noSeparator);
    }();
    // A sign or an exponent that the format does not write, as some programs write them all the same.
    if (!amount.IsInvalid() || std::ranges::any_of(field, [](Char c) { return (c & ~Char(0x7F)) != 0; }))
        return amount;
    std::string bytes(field.size(), ' ');
    std::ranges::transform(field, bytes.begin(), [](Char c) { return char(c); });
    const std::optional<std::string> plain = SieAmountInPlainForm(bytes);
    return plain && *plain != bytes ? Num2FromBytes(*plain, '.') : amount;
}

template <class Char>
int FindKeyword(View<Char> line, View<Char> firstToken, View<Char> keywords)
{
    if (line.size() == 1 && (line[0] == '{' || line[0] == '}'))
        return line[0] == '{' ? SieBlockStart : SieBlockEnd;
    if (firstToken.size() < 2 || firstToken[0] != '#')
        return SieUnknownKeyword;
    const auto word = firstToken.substr(1, firstToken.find(' ') - 1);
    const auto isSame = [](Char written, Char listed) {
        return written == listed || QChar(ToUnicode(written)).toUpper() == ToUnicode(listed);
    };
    for (int index = 0; !keywords.empty(); ++index) {
        const auto listed = keywords.substr(0, keywords.find('\t'));
        if (std::ranges::equal(word, listed, isSame))
            return index;
        keywords.remove_prefix(std::min(listed.size() + 1, keywords.size()));
    }
    return SieUnknownKeyword;
}

} // namespace

QString SieNormalizeLine(QStringView line)
{
    std::u16string copy(Units(line));
    return ToString(Normalize(copy.data(), copy.size()));
}

std::string_view SieNormalizeLine(std::span<char> line)
{
    return Normalize(line.data(), line.size());
}

std::span<char> SieTrimLineEnd(std::span<char> line)
{
    size_t length = line.size();
    while (length > 0 && IsWhiteSpace(line[length - 1]))
        --length;
    return line.first(length);
}

QString SieGetToken(QStringView line, int n, QChar separator)
{
    return ToString(TokenAt(line, n, separator.unicode()));
}

QString SieGetField(QStringView line, int n)
{
    return FieldText(TokenAt(line, n));
}

CLong SieGetFieldLong(QStringView line, int n)
{
    return ToLong(Unquoted(TokenAt(line, n)));
}

CNum2 SieGetFieldNum2(QStringView line, int n)
{
    return ToNum2(Unquoted(TokenAt(line, n)));
}

std::optional<std::string> SieAmountInPlainForm(std::string_view field)
{
    size_t at = 0;
    const auto isDigit = [&] { return at < field.size() && field[at] >= '0' && field[at] <= '9'; };
    const bool negative = at < field.size() && field[at] == '-';
    if (at < field.size() && (field[at] == '-' || field[at] == '+'))
        ++at;
    std::string digits;
    qsizetype wholeDigits = 0;
    for (; isDigit(); ++at)
        digits += field[at];
    wholeDigits = std::ssize(digits);
    if (at < field.size() && field[at] == '.') {
        for (++at; isDigit(); ++at)
            digits += field[at];
    }
    if (digits.empty())
        return std::nullopt;
    if (at < field.size() && (field[at] == 'e' || field[at] == 'E')) {
        ++at;
        const bool down = at < field.size() && field[at] == '-';
        if (at < field.size() && (field[at] == '-' || field[at] == '+'))
            ++at;
        if (!isDigit())
            return std::nullopt;
        // Beyond this the amount is larger than any that is held, or rounds to 0 öre, however much further the point moves.
        constexpr int furthest = 40;
        int exponent = 0;
        for (; isDigit(); ++at)
            exponent = std::min(exponent * 10 + (field[at] - '0'), furthest);
        wholeDigits += down ? -exponent : exponent;
    }
    if (at != field.size())
        return std::nullopt;
    if (wholeDigits <= 0) {
        digits.insert(0, size_t(1 - wholeDigits), '0');
        wholeDigits = 1;
    } else if (wholeDigits > std::ssize(digits)) {
        digits.append(size_t(wholeDigits - std::ssize(digits)), '0');
    }
    if (wholeDigits < std::ssize(digits))
        digits.insert(size_t(wholeDigits), 1, '.');
    return negative ? '-' + digits : digits;
}

bool SieAmountTooLarge(std::string_view field)
{
    const std::optional<std::string> plain = SieAmountInPlainForm(field);
    return plain && Num2FromBytes(*plain, '.').IsInvalid();
}

int SieKeywordIndex(QStringView line, QStringView keywords)
{
    return FindKeyword(Units(line), TokenAt(line, 0), Units(keywords));
}

namespace {

// What SieOnOneLine turns into a blank.
bool BreaksTheLine(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QLatin1Char(SieEndOfFileMark) || c == u'\0';
}

} // namespace

QString SieOnOneLine(QString text)
{
    // Most texts hold none, and are given back as they are, unread by the replacements.
    if (std::ranges::none_of(text, BreaksTheLine))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // A NUL too: the reader takes one in a line of the program's own files for a damaged disk.
    for (const char breaking : {'\r', '\n', SieEndOfFileMark, '\0'})
        text.replace(QLatin1Char(breaking), u' ');
    return text;
}

QString SieQuoteText(const QString& text)
{
    // Most texts need nothing replaced: they are quoted as they stand, in one text made for them.
    if (std::ranges::none_of(text, [](QChar c) { return c == u'"' || BreaksTheLine(c); }) && !text.endsWith(u'\\')) {
        QString quoted;
        quoted.reserve(text.size() + 2);
        quoted += u'"';
        quoted += text;
        quoted += u'"';
        return quoted;
    }
    QString inner = SieOnOneLine(text).replace(u'"', QLatin1String("\\\""));
    // A last backslash would escape the closing quote.
    if (inner.endsWith(u'\\'))
        inner += u' ';
    return u'"' + inner + u'"';
}

QString SieQuoteUnlessWord(const QString& text)
{
    const bool isWord = !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c.isLetterOrNumber(); });
    return isWord ? text : SieQuoteText(text);
}

QString SieQuoteField(QStringView text)
{
    // A field that begins with a brace would be read as a group, and the reader trims control characters at the end of a line.
    const bool plain = !text.startsWith(u'{') && std::ranges::none_of(text, [](QChar c) { return c == u'"' || c <= u' '; });
    if (plain)
        return text.toString();
    return SieQuoteText(text.toString());
}

QString SieNumberText(const CNum& number)
{
    return number.ToText(NumberMode::Trimmed, u'.');
}

QString SieNumberTextFromText(const QString& typed)
{
    return SieNumberText(CNum6::FromText(typed));
}

QString SieDateText(const CPDate& date)
{
    return date.ToString(DateStyle::FullYear, QChar());
}

QString SieDateTextFromText(const QString& typed)
{
    return SieDateText(CPDate(typed));
}

namespace {

template <class Char>
bool EndsQuoted(View<Char> line)
{
    // As SieQuoteMask counts them: a quote after a backslash is part of the text.
    bool inside = false, afterBackslash = false;
    for (const Char c : line) {
        if (c == '"' && !afterBackslash)
            inside = !inside;
        afterBackslash = c == '\\';
    }
    return inside;
}

} // namespace

bool SieHasOpenQuote(QStringView line)
{
    return EndsQuoted(View<char16_t>(reinterpret_cast<const char16_t*>(line.utf16()), size_t(line.size())));
}

namespace {

// The first byte from `at` on that is `wanted` or a quote, or `end`, as a line's fields are looked through: eight bytes at a time,
// and the last few as the end of the word that ends the line, where the line from `line` on is as long as a word.
Q_ALWAYS_INLINE const char* FindByteOrQuote(const char* line, const char* at, const char* end, char wanted)
{
    if constexpr (wordsOfBytes) {
        const auto found = [wanted](quint64 word) { return BytesEqual(word, static_cast<unsigned char>(wanted)) | BytesEqual(word, '"'); };
        constexpr std::ptrdiff_t wordSize = sizeof(quint64);
        for (; end - at >= wordSize; at += wordSize) {
            if (const quint64 bits = found(WordAt(at)))
                return at + std::countr_zero(bits) / 8;
        }
        if (at != end && end - line >= wordSize) {
            const quint64 bits = found(WordAt(end - wordSize)) >> (8 * (wordSize - (end - at)));
            return bits ? at + std::countr_zero(bits) / 8 : end;
        }
    }
    while (at != end && *at != wanted && *at != '"')
        ++at;
    return at;
}

// Where the first `wanted` outside quotes lies from `from` on, or `end`, as FindUnquoted finds it in the field that begins at `from`
// in the line that begins at `line`; `quoted` tells whether a quote is open at `end`, when it is reached. A quote after a backslash is
// part of the text, and within quotes only the closing quote counts, which is looked for at once. Where `twoBlanks` is given, it is
// set at a blank outside quotes that follows one, which normalising would make one.
Q_ALWAYS_INLINE const char* FindUnquotedByte(const char* line, const char* from, const char* end, char wanted, bool& quoted,
                                             bool* twoBlanks = nullptr)
{
    for (const char* at = from; at != end; ++at) {
        // Without blanks to watch, only the byte wanted and a quote stop the search.
        if (!twoBlanks) {
            at = FindByteOrQuote(line, at, end, wanted);
            if (at == end)
                break;
        }
        if (*at == wanted)
            return at;
        if (twoBlanks && *at == ' ' && at != from && at[-1] == ' ')
            *twoBlanks = true;
        if (*at != '"' || (at != from && at[-1] == '\\'))
            continue;
        do {
            at = static_cast<const char*>(std::memchr(at + 1, '"', size_t(end - at - 1)));
            if (!at) {
                quoted = true;
                return end;
            }
        } while (at[-1] == '\\');
    }
    quoted = false;
    return end;
}

} // namespace

void SieLine::Assign(std::string_view line)
{
    Split(line, false);
}

void SieLine::AssignRead(std::span<char> line)
{
    // A tab, which programs seldom write, is made a blank first. Runs of blanks are found as the line is split.
    if ((!line.empty() && std::memchr(line.data(), '\t', line.size())) || !Split(std::string_view(line.data(), line.size()), true))
        Split(SieNormalizeLine(line), false);
}

bool SieLine::Split(std::string_view line, bool watch)
{
    // The fields as TakeToken takes them off one by one, in one pass. A field ends outside quotes, so a quote is open at the end of
    // the line only in the last field, which reaches it. A field other than a group that begins with a blank follows one, or begins
    // the line; within a group two blanks are looked for.
    text = line;
    tokens.clear();
    openQuote = false;
    bool irregular = false;
    const char* at = line.data();
    const char* const end = at + line.size();
    while (at != end) {
        if (*at == '{') {
            const char* const close = FindUnquotedByte(line.data(), at, end, '}', openQuote, watch ? &irregular : nullptr);
            tokens.push_back(close != end ? std::string_view(at + 1, size_t(close - at - 1)) : std::string_view());
            at = close != end ? close + 1 : end;
        } else {
            irregular = irregular || *at == ' ';
            const char* const stop = FindUnquotedByte(line.data(), at, end, ' ', openQuote);
            tokens.emplace_back(at, size_t(stop - at));
            at = stop;
        }
        if (at != end && *at == ' ')
            ++at;
    }
    return !watch || !irregular;
}

int SieLine::KeywordIndex(std::string_view keywords) const
{
    return FindKeyword(text, Token(0), keywords);
}

std::string_view SieLine::Bytes(int n) const
{
    return Unquoted(Token(n));
}

QString SieLine::Field(int n) const
{
    QString field = FieldText(Token(n));
    if (longestText >= 0 && field.size() > longestText)
        field.truncate(longestText);
    return field;
}

QString SieLine::ListField(int n) const
{
    return IsTooLong(n) ? QString() : ToString(Token(n));
}

bool SieLine::IsGroup(int n) const
{
    const std::string_view token = Token(n);
    return !token.empty() && token.data() > text.data() && token.data()[-1] == '{';
}

bool SieLine::IsList(int n) const
{
    const std::string_view token = Token(n);
    return token.data() > text.data() && token.data()[-1] == '{';
}

qsizetype SieLine::FieldLength(int n) const
{
    return IsGroup(n) ? std::ssize(Token(n)) : FieldText(Token(n)).size();
}

bool SieLine::IsTooLong(int n) const
{
    // A field is never longer than its bytes, so that the usual short line costs one comparison.
    return longestText >= 0 && std::ssize(Token(n)) > longestText && FieldLength(n) > longestText;
}

std::vector<int> SieLine::FindLongFields() const
{
    std::vector<int> found;
    for (int n = 0; n < FieldCount(); ++n) {
        if (IsTooLong(n))
            found.push_back(n);
    }
    return found;
}

CLong SieLine::FieldLong(int n) const
{
    return ToLong(Bytes(n));
}

CNum2 SieLine::FieldNum2(int n) const
{
    return ToNum2(Bytes(n));
}

CNum2 SieLine::FieldNum2(int n, bool& usual) const
{
    const std::string_view bytes = Bytes(n);
    if (const std::optional<CNum2> amount = PlainAmount(bytes)) {
        usual = true;
        return *amount;
    }
    usual = false;
    return ToNum2(bytes);
}
