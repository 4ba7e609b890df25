/*
 * Matches texts against patterns by first compiling the pattern to a string of codes, in which
 * each wildcard is one control character and each escaped character stands plain. MatchWildcardAt
 * does the matching at one place; the search, the whole-text test, the column filter and the
 * replacement are built on it and differ in the extent they ask for and in how they treat an empty
 * match. EscapeWildcards and WildcardToSqlLike rewrite the text itself without compiling it.
 */
#include "Util/PUtil/values/Wildcard.h"

#include "Util/PUtil/values/StrUtil.h"

namespace {

// In the codes a wildcard must differ from a literal '*' or '?' that came from an escape, so it
// gets a character of its own.
constexpr QChar anyRun = u'\1';
constexpr QChar anyOne = u'\2';
constexpr QChar escape = u'\\';

bool IsWildcard(QChar character)
{
    return character == u'*' || character == u'?';
}

} // namespace

bool CharsEqual(QChar a, QChar b, Qt::CaseSensitivity sensitivity)
{
    return a == b || (sensitivity == Qt::CaseInsensitive && ToUpperChar(a) == ToUpperChar(b));
}

// A backslash at the very end has nothing to escape and stands for itself. Neighbouring stars
// become one run.
CompiledWildcard CompileWildcard(QStringView pattern)
{
    QString codes;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const bool afterRun = codes.endsWith(anyRun);
        if (pattern[i] == u'?')
            codes.insert(codes.size() - (afterRun ? 1 : 0), anyOne);
        else if (pattern[i] == escape && i + 1 < pattern.size())
            codes += pattern[++i];
        else if (pattern[i] != u'*')
            codes += pattern[i];
        else if (!afterRun)
            codes += anyRun;
    }
    return {codes};
}

// Only the latest run is ever widened, which is enough since an earlier run has already found its
// shortest fit. With "*ab" on "aab", the 'b' fails at position 1, the run grows to one character,
// and 'a' and 'b' then match up to 3. An empty pattern matches with length 0 as a prefix, but as a
// whole only an empty text.
std::optional<int> MatchWildcardAt(QStringView text, const CompiledWildcard& pattern, WildcardExtent extent,
                                   Qt::CaseSensitivity sensitivity)
{
    const QString& codes = pattern.codes;
    int code = 0;
    int position = 0;
    // After a mismatch the latest run takes one more character, and matching goes on from the code behind it.
    int codeAfterRun = -1;
    int runEnd = 0;
    while (code < codes.size() || (extent == WildcardExtent::WholeText && position < text.size())) {
        // With the whole text asked for, the loop also goes on when the codes are used up but text
        // is left; the run then has to grow, as for "*a" on "aba".
        const bool codesLeft = code < codes.size();
        if (codesLeft && codes[code] == anyRun) {
            codeAfterRun = ++code;
            runEnd = position;
            if (code == codes.size())
                return int(text.size());
        } else if (codesLeft && position < text.size() && (codes[code] == anyOne || CharsEqual(codes[code], text[position], sensitivity))) {
            ++code;
            ++position;
        } else if (codeAfterRun >= 0 && runEnd < text.size()) {
            code = codeAfterRun;
            position = ++runEnd;
        } else {
            return std::nullopt;
        }
    }
    return position;
}

// An empty match does not count, and neither does a missing one, as an empty optional compares
// less than 0. So an empty pattern is found nowhere, and a match is at least one character long.
std::optional<WildcardMatch> FindWildcardMatch(QStringView text, const CompiledWildcard& pattern, int start)
{
    for (int position = std::max(start, 0); position < text.size(); ++position) {
        const auto length = MatchWildcardAt(text.sliced(position), pattern, WildcardExtent::Prefix, Qt::CaseInsensitive);
        if (length > 0)
            return WildcardMatch{position, *length};
    }
    return std::nullopt;
}

int FindWildcard(QStringView text, QStringView pattern, int start)
{
    const auto match = FindWildcardMatch(text, CompileWildcard(pattern), start);
    return match ? match->start : -1;
}

bool MatchesWildcard(QStringView text, QStringView pattern, Qt::CaseSensitivity sensitivity)
{
    // The part before the first wildcard is compared as it stands and only the rest is compiled.
    // In "C:\*.txt" the head is the three characters "C:\", and the star after it remains a run.
    const qsizetype head = std::ranges::find_if(pattern, IsWildcard) - pattern.begin();
    if (!StartsWith(text, pattern.first(head), sensitivity))
        return false;
    return MatchWildcardAt(text.sliced(head), CompileWildcard(pattern.sliced(head)), WildcardExtent::WholeText, sensitivity).has_value();
}

// Letters compare as the column searches of the lists compare them, in the Swedish order's sense: "ecl" finds "Éclair", but "a" does
// not find "Åre".
bool ColumnTextMatchesPattern(QStringView rowText, QStringView pattern)
{
    // An empty pattern passes every row, and an empty row passes no other pattern.
    if (pattern.isEmpty() || rowText.isEmpty())
        return pattern.isEmpty();
    CompiledWildcard compiled = CompileWildcard(pattern);
    // Pattern and columns are folded alike beforehand, so the match itself can compare exactly.
    // The wildcard codes must stay out of the folding.
    for (QChar& code : compiled.codes)
        if (code != anyRun && code != anyOne)
            code = FoldTextNoCase(QStringView(&code, 1)).front();
    return std::ranges::any_of(rowText.split(u'\t'), [&compiled](QStringView column) {
        return MatchWildcardAt(FoldTextNoCase(column), compiled, WildcardExtent::Prefix, Qt::CaseSensitive).value_or(0) > 0;
    });
}

// The search goes on behind each match, so the replacement is never searched itself. The loop ends
// because each match shortens the source by at least one character. "x?" replaced by "-" in "xaxb"
// gives "--".
QString ReplaceWildcardMatches(QStringView source, QStringView pattern, QStringView replacement)
{
    const CompiledWildcard compiled = CompileWildcard(pattern);
    QString result;
    while (const auto match = FindWildcardMatch(source, compiled)) {
        result.append(source.first(match->start)).append(replacement);
        source = source.sliced(match->start + match->length);
    }
    return result.append(source);
}

// CompileWildcard turns the result back into the same characters, all literal: "3*4" becomes
// "3\*4".
QString EscapeWildcards(QStringView text)
{
    QString escaped;
    for (const QChar character : text) {
        if (IsWildcard(character) || character == escape)
            escaped += escape;
        escaped += character;
    }
    return escaped;
}

// The position counts codes, not pattern characters: in "a\*b?" it is 3, although the '?' stands
// at 4.
int FindFirstWildcard(QStringView pattern)
{
    const QString codes = CompileWildcard(pattern).codes;
    const auto first = std::ranges::find_if(codes, [](QChar code) { return code == anyRun || code == anyOne; });
    return first == codes.end() ? -1 : int(first - codes.begin());
}

// Characters that LIKE would take as special are put in brackets to stay literal: "50%*" becomes
// "50[%]%", and "\*" becomes a plain "*".
QString WildcardToSqlLike(QStringView pattern)
{
    QString like;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const bool escaped = pattern[i] == escape && i + 1 < pattern.size();
        const QChar character = pattern[escaped ? ++i : i];
        if (IsWildcard(character) && !escaped)
            like += character == u'*' ? u'%' : u'_';
        else if (QStringView(u"%_[").contains(character))
            like.append(u'[').append(character).append(u']');
        else
            like += character;
    }
    return like;
}
