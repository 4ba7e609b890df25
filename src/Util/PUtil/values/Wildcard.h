// Text patterns, in which '*' is any run of characters, '?' any one character, and '\' makes the next character literal.
#pragma once

#include <QString>

#include <optional>

/// The position of the first match from start on, in any letter case, or -1.
int FindWildcard(QStringView text, QStringView pattern, int start = 0);
/// Whether the whole text matches. Before the first '*' or '?' a backslash is an ordinary character.
bool MatchesWildcard(QStringView text, QStringView pattern, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);
/// The filter of a drop-down list: whether a tab-separated column begins with a match, in any letter case and with accents as the
/// Swedish order takes them ("ecl" finds "Éclair", "a" not "Åre"). An empty pattern matches all.
bool ColumnTextMatchesPattern(QStringView rowText, QStringView pattern);
QString ReplaceWildcardMatches(QStringView source, QStringView pattern, QStringView replacement);
QString EscapeWildcards(QStringView text);
/// The position of the first '*' or '?' that is not escaped, counting an escaped pair as one, or -1.
int FindFirstWildcard(QStringView pattern);
QString WildcardToSqlLike(QStringView pattern);
bool CharsEqual(QChar a, QChar b, Qt::CaseSensitivity sensitivity);

/// A pattern with its escapes resolved, for repeated use.
struct CompiledWildcard {
    QString codes;
};
struct WildcardMatch {
    int start = 0;
    int length = 0;
};
enum class WildcardExtent { Prefix, WholeText };

CompiledWildcard CompileWildcard(QStringView pattern);
/// The length of the match at the start of the text. A '*' takes as little as it can, except at the end of the pattern.
std::optional<int> MatchWildcardAt(QStringView text, const CompiledWildcard& pattern, WildcardExtent extent,
                                   Qt::CaseSensitivity sensitivity);
/// The leftmost match from start on, in any letter case.
std::optional<WildcardMatch> FindWildcardMatch(QStringView text, const CompiledWildcard& pattern, int start = 0);
