/*
 * Two converters that eat their input from the front: each helper takes a view by reference,
 * shortens it by what it has read and returns the result. UnescapeXmlText reads one character or
 * entity at a time and filters control characters. MarkupToHtml tries a table of fixed codes
 * first, then the codes that need more reading, and last takes a single character as text.
 */
#include "Util/PUtil/files/XmlText.h"

#include <algorithm>

namespace {

constexpr char32_t deleteCharacter = 0x7F;
// The cap for numbers that grow too large; TakeNumericEntity also recognises them by it.
constexpr char32_t beyondUnicode = QChar::LastValidCodePoint + 1;

bool TakePrefix(QStringView& rest, QStringView prefix)
{
    const bool found = rest.startsWith(prefix);
    if (found)
        rest = rest.mid(prefix.size());
    return found;
}

// The view must not be empty.
QChar TakeChar(QStringView& rest)
{
    const QChar first = rest.front();
    rest = rest.mid(1);
    return first;
}

// Reads what follows "&#", up to and including the semicolon. A number that is no character gives the replacement character.
char32_t TakeNumericEntity(QStringView& rest)
{
    // The position of a digit in this string is its value, and the length of the string is the
    // base.
    const QStringView digits = TakePrefix(rest, u"x") || TakePrefix(rest, u"X") ? u"0123456789abcdef" : u"0123456789";
    char32_t code = 0;
    while (!rest.isEmpty() && !TakePrefix(rest, u";")) {
        // For "x41;" the code becomes 4 and then 4 * 16 + 1 = 65, an A. Once at the cap it stays
        // there, so a long number cannot overflow. Characters that are not digits are skipped.
        if (const qsizetype digit = digits.indexOf(TakeChar(rest).toLower()); digit >= 0)
            code = std::min(static_cast<char32_t>(code * digits.size() + digit), beyondUnicode);
    }
    return code == beyondUnicode || QChar::isSurrogate(code) ? char32_t(QChar::ReplacementCharacter) : code;
}

// Each entity is decoded once and its result is not read again: "&amp;lt;" gives the text "&lt;".
char32_t TakeXmlCharacter(QStringView& rest)
{
    if (TakePrefix(rest, u"&#"))
        return TakeNumericEntity(rest);
    if (TakePrefix(rest, u"&amp;"))
        return u'&';
    if (TakePrefix(rest, u"&gt;"))
        return u'>';
    if (TakePrefix(rest, u"&lt;"))
        return u'<';
    return TakeChar(rest).unicode();
}

struct MarkupCode {
    QStringView code;
    QStringView html;
    QStringView closingHtml = {}; // for a code that opens a group
};

// The first match wins, so "\r\n" must stand before "\r", or one line break would give two. "@@"
// is taken as a whole, which keeps its second @ from starting another code.
constexpr MarkupCode markupCodes[] = {
    {u"\r\n", u"<BR>"},
    {u"\r", u"<BR>"},
    {u"\n", u"<BR>"},
    {u"&", u"&amp;"},
    {u"'", u"&#x27;"},
    {u"<", u"&lt;"},
    {u">", u"&gt;"},
    {u"@R", u"<BR>"},
    {u"@@", u"@"},
    {u"@h", u" "},
    {u"@f", u"<B>", u"</B>"},
    {u"@k", u"<I>", u"</I>"},
    {u"@A", u"<FONT COLOR=\"#FF0000\">", u"<FONT COLOR=\"#000000\">"},
};

bool TakeCodeWithTwoDigits(QStringView& rest, QStringView code)
{
    const auto isDigitAt = [&](qsizetype index) { return index < rest.size() && rest[index] >= u'0' && rest[index] <= u'9'; };
    const bool found = rest.startsWith(code) && isDigitAt(code.size()) && isDigitAt(code.size() + 1);
    if (found)
        rest = rest.mid(code.size() + 2);
    return found;
}

// Reads what follows "@L": address@ltext@n, or address@n. Anything else is left to be read as ordinary text.
QString TakeLink(QStringView& rest)
{
    const qsizetype textCode = rest.indexOf(u"@l");
    const qsizetype end = rest.indexOf(u"@n");
    // Nothing is taken from the view in this case, so the caller goes on reading right after "@L".
    if (end < 0 || textCode > end)
        return {};
    const QStringView address = rest.left(textCode < 0 ? end : textCode);
    // Without "@l" the address also serves as the visible text.
    const QStringView text = textCode < 0 ? address : rest.left(end).mid(textCode + 2);
    rest = rest.mid(end + 2);
    return QStringLiteral("<A HREF=\"%1\" target=\"_blank\">%2</A>").arg(address, text);
}

} // namespace

QString UnescapeXmlText(QStringView text)
{
    QString plain;
    while (!text.isEmpty()) {
        const char32_t code = TakeXmlCharacter(text);
        if (code == u'\t')
            plain += u' ';
        else if (code == u'\n' || (code >= u' ' && code != deleteCharacter))
            plain += QStringView(QChar::fromUcs4(code));
    }
    return plain;
}

QString MarkupToHtml(QStringView markup)
{
    QString html;
    QString closingTags; // of all open groups, which one "@n" ends together
    while (!markup.isEmpty()) {
        const auto known = std::ranges::find_if(markupCodes, [&](const MarkupCode& entry) { return markup.startsWith(entry.code); });
        if (known != std::end(markupCodes)) {
            markup = markup.mid(known->code.size());
            html += known->html;
            // Prepending closes the inner group first: "@fA@kB@n" gives <B>A<I>B</I></B>. For
            // codes that open no group this adds nothing.
            closingTags.prepend(known->closingHtml);
        } else if (TakePrefix(markup, u"@n")) {
            html += std::exchange(closingTags, {});
        } else if (TakePrefix(markup, u"@L")) {
            html += TakeLink(markup);
        } else if (TakeCodeWithTwoDigits(markup, u"@v")) {
            html += u' ';
        } else if (!TakeCodeWithTwoDigits(markup, u"@")) {
            html += TakeChar(markup);
        }
    }
    // Groups still open at the end of the text are closed here.
    return html + closingTags;
}
