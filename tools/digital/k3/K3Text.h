#pragma once

// The text tests of the K3 generator. Ids, element names and placeholders are compared as the program compares texts without regard
// to case: in the Swedish order, in which V equals W.

#include "Util/PUtil/values/StrUtil.h"

#include <algorithm>
#include <initializer_list>

// In a namespace of their own: the other template tools have functions of these names that fold case without the Swedish order.
namespace k3 {

inline bool EqualsNoCase(QStringView first, QStringView second)
{
    return CompareTextNoCase(first, second) == 0;
}

inline bool IsOneOfNoCase(QStringView text, std::initializer_list<QStringView> candidates)
{
    for (const QStringView candidate : candidates)
        if (EqualsNoCase(text, candidate))
            return true;
    return false;
}

inline bool IsOneOfExact(QStringView text, std::initializer_list<QStringView> candidates)
{
    return std::ranges::find(candidates, text) != candidates.end();
}

inline bool EndsWithNoCase(QStringView text, QStringView suffix)
{
    return EndsWith(text, suffix, Qt::CaseInsensitive);
}

inline QString RemoveNoCase(QStringView text, QStringView wanted)
{
    return ReplaceSubstring(text, wanted, u"", Qt::CaseInsensitive);
}

// The decimal number that a text begins with, after blanks and a sign; 0 without digits.
int ReadDecimal(QStringView text);

// The lines joined with CR LF; an empty text so far takes the line unchanged.
QString JoinLines(const QStringList& lines);
// The text, CR LF and the line; the line alone after an empty text.
void AppendK3Line(QString& text, const QString& line);

} // namespace k3
