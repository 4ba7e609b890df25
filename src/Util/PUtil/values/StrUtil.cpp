/*
 * Searches, replaces, trims and shortens text. The searches meet in FindSubstring, which settles
 * what an empty search text and a negative start mean, and the trimming functions share two
 * helpers that return views into the caller's text. Functions that return a QString hand out a
 * copy, whereas TrimmedView's result lasts only as long as the text behind it.
 */
#include "Util/PUtil/values/StrUtil.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace {

bool IsAsciiSpace(QChar character)
{
    return character == u' ' || (character >= u'\t' && character <= u'\r');
}

QStringView WithoutLeadingSpace(QStringView text)
{
    return {std::find_if_not(text.begin(), text.end(), IsAsciiSpace), text.end()};
}

QStringView WithoutTrailingSpace(QStringView text)
{
    // The base of a reverse iterator is the position just after the character found, which is
    // where the kept text ends. For blanks alone that is the beginning, so the view is empty.
    return {text.begin(), std::find_if_not(text.rbegin(), text.rend(), IsAsciiSpace).base()};
}

} // namespace

int FindSubstring(QStringView text, QStringView wanted, int start, Qt::CaseSensitivity sensitivity)
{
    return wanted.isEmpty() ? -1 : int(text.indexOf(wanted, std::max(start, 0), sensitivity));
}

int FindNoCase(QStringView text, QStringView wanted)
{
    return FindSubstring(text, wanted, 0, Qt::CaseInsensitive);
}

bool ContainsNoCase(QStringView text, QStringView wanted)
{
    return FindNoCase(text, wanted) >= 0;
}

bool StartsWith(QStringView text, QStringView prefix, Qt::CaseSensitivity sensitivity)
{
    // The explicit test makes an empty prefix match a null text as well.
    return prefix.isEmpty() || text.startsWith(prefix, sensitivity);
}

bool EndsWith(QStringView text, QStringView suffix, Qt::CaseSensitivity sensitivity)
{
    return suffix.isEmpty() || text.endsWith(suffix, sensitivity);
}

QString ReplaceSubstring(QStringView source, QStringView wanted, QStringView replacement, Qt::CaseSensitivity sensitivity, int occurrence)
{
    QString result;
    for (int number = 1;; ++number) {
        // The search restarts in what remains of the source, so a replacement that contains the
        // wanted text cannot loop. An empty wanted text is not found, and the source comes back
        // whole.
        const int position = FindSubstring(source, wanted, 0, sensitivity);
        if (position < 0)
            return result.append(source);
        const bool chosen = occurrence == allOccurrences || occurrence == number || (occurrence == allButFirstOccurrence && number > 1);
        // An occurrence not chosen is copied from the source, not from wanted, which keeps its
        // letter case in a search that ignores case. Replacing occurrence 2 of X by - turns aXbXc
        // into aXb-c.
        result.append(source.first(position)).append(chosen ? replacement : source.sliced(position, wanted.size()));
        source = source.sliced(position + wanted.size());
    }
}

QString& ReplaceAllIn(QString& text, QStringView wanted, QStringView replacement)
{
    if (!wanted.isEmpty() && text.contains(wanted.front()))
        text.replace(wanted.data(), wanted.size(), replacement.data(), replacement.size());
    return text;
}

QString ReplaceFourCharsAt(QStringView source, int position, QStringView insertion)
{
    // With the default insertion the four characters are simply removed.
    return source.toString().replace(position, 4, insertion.toString());
}

QStringView TrimmedView(QStringView text)
{
    return WithoutTrailingSpace(WithoutLeadingSpace(text));
}

QString Trimmed(QStringView text)
{
    return TrimmedView(text).toString();
}

QString TrimmedLeft(QStringView text)
{
    return WithoutLeadingSpace(text).toString();
}

QString TrimmedRight(QStringView text)
{
    return WithoutTrailingSpace(text).toString();
}

bool IsBlank(QStringView text)
{
    return WithoutLeadingSpace(text).isEmpty();
}

bool IsPlainNumber(QStringView text)
{
    // A lone "0" is therefore not plain.
    return !text.startsWith(u'0') && std::ranges::all_of(text, IsAsciiDigit);
}

QChar ToUpperChar(QChar character)
{
    // The capital of the micro sign is a Greek letter, which a closing cannot store.
    return character == u'µ' ? character : character.toUpper();
}

bool MakeFirstUpper(QString& text)
{
    if (!text.isEmpty())
        text[0] = ToUpperChar(text[0]);
    return !text.isEmpty();
}

bool MakeFirstLower(QString& text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return !text.isEmpty();
}

QString TextFrom(QStringView text, int count)
{
    // sliced needs a count within the text. The clamp makes a negative count keep everything and
    // one that is too large keep nothing.
    return text.sliced(std::clamp<qsizetype>(count, 0, text.size())).toString();
}

QString TextWithoutLast(QStringView text, int count)
{
    return text.chopped(std::clamp<qsizetype>(count, 0, text.size())).toString();
}

QString StripMnemonics(QStringView text)
{
    QString result;
    bool afterMark = false;
    for (const QChar character : text) {
        // An '&' just after a mark is not itself a mark, so it is kept and ends the pair: "&File"
        // gives "File", "A && B" gives "A & B", and "&&&A" gives "&A".
        afterMark = character == u'&' && !afterMark;
        if (!afterMark)
            result += character;
    }
    return result;
}

QString EscapeMnemonics(QStringView text)
{
    // StripMnemonics undoes this exactly.
    return text.toString().replace(u'&', QStringLiteral("&&"));
}

QString FitTextWithEllipsis(const QString& text, int width, const std::function<int(const QString&)>& measure, CutAt cut)
{
    if (measure(text) <= width)
        return text;
    // The places between whole characters, from the shortest part kept to the longest.
    std::vector<qsizetype> kept;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // The loop leaves out both ends of the text: keeping nothing is the bare mark, handled below,
    // and keeping everything has already failed to fit.
    for (qsizetype at = graphemes.toNextBoundary(); at > 0 && at < text.size(); at = graphemes.toNextBoundary())
        kept.push_back(cut == CutAt::End ? at : text.size() - at);
    // Cutting at the start gives the lengths from longest to shortest, but the halving below needs
    // them rising.
    if (cut == CutAt::Start)
        std::ranges::reverse(kept);
    const auto part = [&](qsizetype length) {
        return cut == CutAt::End ? WithoutTrailingSpace(QStringView(text).first(length))
                                 : WithoutLeadingSpace(QStringView(text).last(length));
    };
    // A part of blanks alone is nothing kept.
    std::erase_if(kept, [&](qsizetype length) { return part(length).isEmpty(); });
    const auto candidate = [&](qsizetype length) {
        return cut == CutAt::End ? part(length).toString().append(ellipsisMark) : ellipsisMark.toString().append(part(length));
    };
    const auto fits = [&](size_t index) { return measure(candidate(kept[index])) <= width; };
    // The width grows with the part kept, so the longest part that fits is found by halving: a long text is measured a few dozen
    // times, not once for every character dropped.
    size_t fitting = 0, tooLong = kept.size();
    // Once this is passed, the shortest part is known to fit, which the halving takes for granted.
    // The test for an empty list must come first, as fits reads kept[0].
    if (kept.empty() || !fits(0))
        return measure(ellipsisMark.toString()) <= width ? ellipsisMark.toString() : QString();
    // The part at fitting fits; the one at tooLong does not, or lies past the end. With 5 parts,
    // middle is first 2; if that fits, 3 is tried next. The loop ends when the two are neighbours.
    while (tooLong - fitting > 1) {
        const size_t middle = fitting + (tooLong - fitting) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    return candidate(kept[fitting]);
}

QString FitTextWithEllipsis(const QString& text, int width, const QFontMetrics& metrics, CutAt cut)
{
    return FitTextWithEllipsis(
        text, width, [&](const QString& shown) { return metrics.horizontalAdvance(shown); }, cut);
}
