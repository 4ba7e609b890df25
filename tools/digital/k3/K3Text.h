#pragma once

// The text tests of the K3 generator. Ids, element names and placeholders are compared as the program compares texts without regard
// to case: in the Swedish order, in which V equals W, as the other template tools compare them.

#include "Util/PUtil/values/StrUtil.h"
#include "common/TabTable.h"

#include <algorithm>
#include <initializer_list>

namespace k3 {

using ::EndsWithNoCase;
using ::EqualsNoCase;
using ::IsOneOfNoCase;

inline bool IsOneOfExact(QStringView text, std::initializer_list<QStringView> candidates)
{
    return std::ranges::find(candidates, text) != candidates.end();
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
