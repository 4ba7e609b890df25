/*
 * Prints one number through asprintf with a format rebuilt from checked parts. CheckedHead accepts
 * the flags, width and precision or gives nothing, which the callers turn into a refusal; they
 * then append a length and conversion that match the argument really passed.
 */
#include "Util/PUtil/values/Printf.h"

#include "Util/PUtil/values/StrUtil.h"

namespace {

constexpr int maxWidthDigits = 4;

QStringView SkipWidth(QStringView text)
{
    // A fifth digit is left standing, and CheckedHead then refuses the format because something
    // remains.
    for (int digits = 0; digits < maxWidthDigits && !text.isEmpty() && IsAsciiDigit(text.front()); ++digits)
        text = text.sliced(1);
    return text;
}

/// The '%' with its flags, width and precision; empty when anything else stands there.
QByteArray CheckedHead(const FormatSpec& spec)
{
    const QStringView head = spec.text.chopped(spec.sizePrefix == FormatSpec::noPrefix ? 1 : 2);
    if (!head.startsWith(u'%'))
        return {};
    QStringView rest = head.sliced(1);
    while (!rest.isEmpty() && QStringView(u"-+ #0").contains(rest.front()))
        rest = rest.sliced(1);
    rest = SkipWidth(rest);
    if (rest.startsWith(u'.'))
        rest = SkipWidth(rest.sliced(1));
    return rest.isEmpty() ? head.toLatin1() : QByteArray();
}

} // namespace

bool IsIntegerConversion(char conversion)
{
    return std::string_view("diouxX").find(conversion) != std::string_view::npos;
}

QString PrintInteger(const FormatSpec& spec, qint64 value, int bits)
{
    if (spec.text == u"%d")
        return QString::number(value);
    QByteArray format = IsIntegerConversion(spec.conversion) ? CheckedHead(spec) : QByteArray();
    if (format.isEmpty())
        return FormatRefusal();
    // The argument is 64 bits wide whatever size prefix the format had, so the prefix is dropped
    // for "ll".
    format.append("ll").append(spec.conversion);
    if (spec.conversion == 'd' || spec.conversion == 'i')
        return QString::asprintf(format.constData(), value);
    // The mask takes off the sign extension: -1 with 32 bits prints as ffffffff under %x. The
    // shift needs bits from 1 to 64.
    return QString::asprintf(format.constData(), quint64(value) & (~quint64(0) >> (64 - bits)));
}

QString PrintDouble(const FormatSpec& spec, double value)
{
    QByteArray format = QStringView(u"EefgG").contains(QLatin1Char(spec.conversion)) ? CheckedHead(spec) : QByteArray();
    if (format.isEmpty())
        return FormatRefusal();
    return QString::asprintf(format.append(spec.conversion).constData(), value);
}
