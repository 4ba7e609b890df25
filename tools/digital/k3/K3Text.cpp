/*
 * Reads leading numbers without overflow and joins lines with CR LF.
 */
#include "digital/k3/K3Text.h"

namespace k3 {

int ReadDecimal(QStringView text)
{
    qsizetype position = 0;
    while (position < text.size() && (text[position] == u' ' || text[position] == u'\t'))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == u'-' || text[position] == u'+'))
        negative = text[position++] == u'-';
    qint64 value = 0;
    // Capping after each digit keeps value * 10 far inside qint64: "99999999999" gives 2147483647,
    // with a minus sign -2147483647.
    constexpr qint64 limit = std::numeric_limits<int>::max();
    for (; position < text.size() && IsAsciiDigit(text[position]); ++position)
        value = std::min(value * 10 + (text[position].unicode() - u'0'), limit);
    return int(negative ? -value : value);
}

QString JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        AppendK3Line(text, line);
    return text;
}

void AppendK3Line(QString& text, const QString& line)
{
    // Leading empty lines vanish: "" followed by "a" gives "a", without a line break.
    text = text.isEmpty() ? line : text + QStringLiteral("\r\n") + line;
}

} // namespace k3
