// The string library: searching, replacing, the Swedish sort order and trimming. Names and addresses are split in NameAndAddress.h.
// Positions count from 0, and -1 means not found. Separated lists are in Tokens.h and patterns in Wildcard.h.
#pragma once

#include <QString>

#include <functional>

class QFontMetrics;

/// Negative, 0 or positive in the Swedish order, in which case does not count, V equals W, and Å, Ä, Ö follow Z. Not for file names.
int CompareTextNoCase(QStringView first, QStringView second);
/// The same order, but only texts that differ in nothing but case are equal.
int CompareTextLocaleNoCase(QStringView first, QStringView second);

/// The text with each character replaced by one that stands for every character CompareTextNoCase takes as equal to it ("É", "é"
/// and "e" become one, "Å" and "A" stay two), for matching character by character in that order's sense.
QString FoldTextNoCase(QStringView text);

/// CompareTextNoCase as the order of a sort or a map.
struct LessTextNoCase {
    using is_transparent = void;
    bool operator()(QStringView first, QStringView second) const { return CompareTextNoCase(first, second) < 0; }
};

/// An empty text is never found.
int FindSubstring(QStringView text, QStringView wanted, int start = 0, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
int FindNoCase(QStringView text, QStringView wanted);
bool ContainsNoCase(QStringView text, QStringView wanted);
bool StartsWith(QStringView text, QStringView prefix, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
bool EndsWith(QStringView text, QStringView suffix, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

inline constexpr int allOccurrences = -1;
inline constexpr int allButFirstOccurrence = 0;
/// An occurrence from 1 up replaces that one alone. Inserted text is not searched again.
QString ReplaceSubstring(QStringView source, QStringView wanted, QStringView replacement,
                         Qt::CaseSensitivity sensitivity = Qt::CaseSensitive, int occurrence = allOccurrences);
/// QString::replace in place, case-sensitive, but without its set-up where the text lacks the first character wanted, as most do.
QString& ReplaceAllIn(QString& text, QStringView wanted, QStringView replacement);
QString ReplaceFourCharsAt(QStringView source, int position, QStringView insertion = {});

/// These take off ASCII white space only. QString::trimmed would also take U+00A0, the thousands separator.
QStringView TrimmedView(QStringView text);
QString Trimmed(QStringView text);
QString TrimmedLeft(QStringView text);
QString TrimmedRight(QStringView text);
bool IsBlank(QStringView text);

constexpr bool IsAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}
/// True for no text, and for digits that do not begin with 0.
bool IsPlainNumber(QStringView text);

QChar ToUpperChar(QChar character);
/// These give false for an empty text.
bool MakeFirstUpper(QString& text);
bool MakeFirstLower(QString& text);
/// The text without its first, or last, count characters.
QString TextFrom(QStringView text, int count);
QString TextWithoutLast(QStringView text, int count);
/// Drops a single '&' and makes one of two.
QString StripMnemonics(QStringView text);
/// Doubles each '&', so that a caption that takes access keys shows a name of the user's, a file's or a register's as it stands
/// ("Lind & Berg AB") in place of hiding the '&' and underlining the letter after it.
QString EscapeMnemonics(QStringView text);

/// Where a text that does not fit loses its characters.
enum class CutAt { End, Start };
/// The mark that shows where a text was shortened to fit, on the screen and on paper alike.
inline constexpr QStringView ellipsisMark = u"...";
/// The text as it fits in a width, by the measure given: the whole text when it measures at most the width. Otherwise as much of it as
/// fits with the mark, cut between whole characters (never inside a surrogate pair nor before a combining mark), with the blanks at the
/// cut dropped: "Bok..." at the end, "...lut" at the start. The mark alone where not even one character fits with it; empty where not
/// even the mark fits.
QString FitTextWithEllipsis(const QString& text, int width, const std::function<int(const QString&)>& measure, CutAt cut = CutAt::End);
/// The same in a screen font, measured as it is drawn.
QString FitTextWithEllipsis(const QString& text, int width, const QFontMetrics& metrics, CutAt cut = CutAt::End);
