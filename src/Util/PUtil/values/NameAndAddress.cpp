/*
 * Splits texts at one position and trims the parts. For an address that is the first digit: what
 * precedes it must be a known country prefix, ParsePostalCode reads on from it, and the rest is
 * the city.
 */
#include "Util/PUtil/values/NameAndAddress.h"

#include "Util/PUtil/values/StrUtil.h"

namespace {

constexpr int postalCodeDigits = 5;
constexpr int postalCodeFirstGroup = 3;

bool IsSwedishCountryPrefix(QStringView prefix)
{
    constexpr QStringView prefixes[] = {u"", u"S", u"S-", u"SE", u"SE-"};
    return std::ranges::any_of(prefixes, [&](QStringView known) { return CompareTextNoCase(prefix, known) == 0; });
}

} // namespace

int ParsePostalCode(QStringView text, QString& postalCode)
{
    QString digits;
    int position = 0;
    // Blanks are skipped wherever they stand, also after the last digit, so for "123 45 Kista" the
    // reading stops at the K.
    for (; position < text.size() && (IsAsciiDigit(text[position]) || text[position] == u' '); ++position) {
        if (text[position] != u' ')
            digits += text[position];
    }
    postalCode = digits.size() == postalCodeDigits ? digits.insert(postalCodeFirstGroup, u' ') : QString();
    return position;
}

PostalAddress SplitPostalAddress(QStringView text)
{
    // Without a digit this is the length of the text; ParsePostalCode then reads nothing and the
    // whole text becomes the city.
    const qsizetype firstDigit = std::ranges::find_if(text, IsAsciiDigit) - text.begin();
    const QString prefix = text.first(firstDigit).toString().remove(u' ');
    QString code;
    const qsizetype end = firstDigit + ParsePostalCode(text.sliced(firstDigit), code);
    // "SE-123 45 Kista" gives "SE-123 45" and "Kista", but "Box 123 45" stays whole because "Box"
    // is no country prefix.
    if (code.isEmpty() || !IsSwedishCountryPrefix(prefix))
        return {.city = Trimmed(text)};
    return {.postalCode = prefix + code, .city = Trimmed(text.sliced(end))};
}

PersonName SplitPersonName(QStringView text, QChar separator, NameOrder order)
{
    text = TrimmedView(text);
    // "Anna Maria Berg" as written splits before "Berg"; swapped, "Berg Anna Maria" splits after
    // it and gives the same two parts.
    const bool atLastWord = separator == u' ' && order == NameOrder::AsWritten;
    const qsizetype position = atLastWord ? text.lastIndexOf(separator) : text.indexOf(separator);
    PersonName name;
    if (position >= 0)
        name = {.before = Trimmed(text.first(position)), .after = Trimmed(text.sliced(position + 1))};
    if (order == NameOrder::Swapped)
        std::swap(name.before, name.after);
    return name.after.isEmpty() ? PersonName{.after = text.toString()} : name;
}
