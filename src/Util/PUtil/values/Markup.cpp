/*
 * Takes a brace for markup only when a known style letter follows it, and strips a text only after
 * finding such a group.
 */
#include "Util/PUtil/values/Markup.h"

#include "Util/PUtil/values/Wildcard.h"

namespace {

constexpr QStringView groupHeader = u"{*:";
constexpr QStringView styleLetters = u"BFHLPUbcfiqu";

} // namespace

bool HasMarkup(QStringView text)
{
    for (int brace = FindWildcard(text, groupHeader); brace >= 0; brace = FindWildcard(text, groupHeader, brace + 1)) {
        if (styleLetters.contains(text[brace + 1]))
            return true;
    }
    return false;
}

QString GroupTitleText(QStringView text)
{
    constexpr QStringView marker = u"#GRP";
    return (text.startsWith(marker, Qt::CaseInsensitive) ? text.mid(marker.size()) : text).toString();
}

void StripMarkup(QString& text)
{
    // One styled group is enough: then every '}' goes, also one outside a group, so "{b:bold} x}"
    // becomes "bold x".
    if (HasMarkup(text))
        text = ReplaceWildcardMatches(text, groupHeader, u"").remove(u'}');
}
