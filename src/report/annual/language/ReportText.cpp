/*
 * Converts report text, in which an at sign and a letter form a code, to and from RTF and to plain
 * text. An at sign that is meant as text stands double. Both RTF directions keep the effects that
 * are on in a bitset, since report text has one code, @n, that ends them all, while RTF ends each
 * by itself.
 */
#include "report/annual/language/ReportText.h"

#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/Platform/CodePage.h"

#include <bitset>

namespace {

// The place of a letter here is the index of its effect in effectOn, effectOff, rtfWords and the
// bitsets, so they must change together. The k at index 1, for instance, belongs to \i and \i0.
constexpr QStringView effectCodes = u"fkUu";
constexpr const char* effectOn[] = {"\\b ", "\\i ", "\\ul ", "\\super "};
constexpr const char* effectOff[] = {"\\b0 ", "\\i0 ", "\\ul0 ", "\\nosupersub "};
constexpr int tabPositionDigits = 2;

// What a control word of RTF does to the text.
enum class RtfAction { None, On, Off, Tab };
struct RtfWord {
    QStringView word;
    RtfAction action;
    int effect; // the index in effectCodes
};
constexpr RtfWord rtfWords[] = {{u"b", RtfAction::On, 0},     {u"i", RtfAction::On, 1},       {u"ul", RtfAction::On, 2},
                                {u"super", RtfAction::On, 3}, {u"b0", RtfAction::Off, 0},     {u"i0", RtfAction::Off, 1},
                                {u"ul0", RtfAction::Off, 2},  {u"ulnone", RtfAction::Off, 2}, {u"nosupersub", RtfAction::Off, 3},
                                {u"tab", RtfAction::Tab, 0}};

bool IsLowerLetter(QChar character)
{
    return character >= u'a' && character <= u'z';
}

bool IsHexDigit(QChar character)
{
    return (character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f');
}

class RtfReader {
public:
    // Starts at 1 to pass the brace that opens the whole RTF. For an empty input the loop in Read
    // never runs, and the text is empty.
    explicit RtfReader(QStringView rtf) : rtf(rtf), at(1) {}

    QString Read()
    {
        while (at < rtf.size()) {
            const QChar next = rtf[at];
            if (next == u'}')
                break;
            if (next == u'{')
                SkipGroup();
            else if (next == u'\\' && at + 1 < rtf.size() && IsLowerLetter(rtf[at + 1]))
                ReadControlWord();
            else if (IsHexEscape(at))
                AppendText(ReadHexEscape());
            else
                AppendText(ReadRun());
        }
        return text;
    }

private:
    bool IsHexEscape(qsizetype position) const
    {
        return position + 3 < rtf.size() && rtf[position] == u'\\' && rtf[position + 1] == u'\'' && IsHexDigit(rtf[position + 2]) &&
               IsHexDigit(rtf[position + 3]);
    }

    void SkipGroup()
    {
        // Drops a nested group with all its text; open counts the braces not yet closed. The
        // character after a backslash is passed over, so that an escaped brace such as \} does not
        // end the group early.
        for (int open = 0; at < rtf.size(); ++at) {
            open += (rtf[at] == u'{') - (rtf[at] == u'}');
            if (rtf[at] == u'\\')
                ++at;
            else if (open == 0)
                break;
        }
        ++at;
        if (rtf.mid(at).startsWith(u"\r\n"))
            at += 2;
    }

    void ReadControlWord()
    {
        // Digits and the minus sign count as part of the word, so \b0 is looked up as b0 and not
        // as b. One blank after the word only ends it and is not text. A word that is not in the
        // table, such as \rtf1, leaves nothing.
        const qsizetype start = ++at;
        while (at < rtf.size() && (IsLowerLetter(rtf[at]) || rtf[at].isDigit() || rtf[at] == u'-'))
            ++at;
        const QStringView word = rtf.mid(start, at - start);
        if (at < rtf.size() && rtf[at] == u' ')
            ++at;
        const auto found = std::ranges::find(rtfWords, word, &RtfWord::word);
        if (found == std::end(rtfWords))
            return;
        switch (found->action) {
        case RtfAction::On:
            text += QString(u'@') + effectCodes[found->effect];
            effects.set(size_t(found->effect));
            break;
        case RtfAction::Off:
            // Since @n ends every effect, those that are still on must be started again: \b \i
            // x\b0 y becomes @f@kx@n@ky.
            text += u"@n";
            effects.reset(size_t(found->effect));
            for (size_t effect = 0; effect < effects.size(); ++effect)
                if (effects[effect])
                    text += QString(u'@') + effectCodes[qsizetype(effect)];
            break;
        case RtfAction::Tab: text += u"     "; break;
        case RtfAction::None: break;
        }
    }

    QString ReadHexEscape()
    {
        // The two hex digits are one byte of a code page: \'e5 gives the byte 229, which
        // DecodeText turns into a character.
        const char byte = char(rtf.mid(at + 2, 2).toString().toInt(nullptr, 16));
        at += 4;
        return DecodeText(QByteArrayView(&byte, 1));
    }

    QString ReadRun()
    {
        QString run;
        for (; at < rtf.size(); ++at) {
            const QChar next = rtf[at];
            if (next == u'{' || next == u'}' || IsHexEscape(at))
                break;
            // A backslash that starts no control word is dropped and the character after it kept,
            // even a brace: \{ gives {. Read comes here only when no other branch fits, so at
            // least one character is taken and its loop moves on.
            if (next == u'\\' && at + 1 < rtf.size()) {
                if (IsLowerLetter(rtf[at + 1]))
                    break;
                ++at;
            }
            run += rtf[at];
        }
        return run;
    }

    // Without the doubling, a@n in the RTF would turn into a code. The codes that ReadControlWord
    // adds must not pass through here.
    void AppendText(const QString& run) { text += QString(run).replace(QStringLiteral("@"), QStringLiteral("@@")); }

    QStringView rtf;
    qsizetype at;
    QString text;
    std::bitset<std::size(effectOn)> effects;
};

} // namespace

QString ReportTextToRtfBody(QStringView text)
{
    QString rtf;
    std::bitset<std::size(effectOn)> effects;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // The null character stands for no code, also when an at sign is the last character.
        const QChar code = text[at] == u'@' && at + 1 < text.size() ? text[at + 1] : QChar();
        if (const qsizetype effect = effectCodes.indexOf(code); effect >= 0) {
            rtf += effectOn[effect];
            effects.set(effect);
            ++at;
        } else if (code == u'n') {
            // Only effects that are on get their off word, so @fA@n gives \b0 after the A and
            // nothing for italics.
            for (size_t index = 0; index < effects.size(); ++index)
                rtf += effects[index] ? effectOff[index] : "";
            effects.reset();
            ++at;
        } else if (code == u'v') {
            rtf += "\\tab ";
            // With the step of the loop this passes four characters, @v and its two digits.
            at += 1 + tabPositionDigits;
        } else {
            if (QStringView(u"\\{}").contains(text[at]))
                rtf += u'\\';
            rtf += text[at];
            // Passes the second sign of a pair, so that @@ gives a single at sign.
            at += code == u'@';
        }
    }
    return rtf.replace("\r\n", R"(\r\n\par )");
}

QString ReportTextToRtf(QStringView text)
{
    return "{\\rtf1 " + ReportTextToRtfBody(text) + u'}';
}

QString RtfToReportText(QStringView rtf)
{
    return RtfReader(rtf).Read();
}

QString KeepLoneAtSigns(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        kept += text[at];
        if (text[at] != u'@')
            continue;
        const QChar next = at + 1 < text.size() ? text[at + 1] : QChar();
        // Takes the pair in one go; the second sign could otherwise be doubled once more.
        if (next == u'@')
            kept += text[++at];
        else if (!IsMarkupCode(next))
            kept += u'@';
    }
    return kept;
}

QString StripReportTextCodes(QString text)
{
    // Only the effect codes and their end are removed. Codes with digits after them, such as @v,
    // stay.
    for (const QStringView code : {u"@n", u"@U", u"@u", u"@f", u"@k"})
        text.remove(code.toString());
    return text;
}

QString ReportTextToPlainText(QStringView text)
{
    // The codes that take digits after them, and how many.
    const auto digitsAfter = [](QChar code) {
        switch (code.unicode()) {
        case u'F':
        case u'l': return 3;
        case u'v':
        case u'r':
        case u'j': return 2;
        default: return 0;
        }
    };
    QString plain;
    // Lets @v become one blank between words, but none at the start of a line or after another
    // blank.
    const auto atLineStart = [&plain] { return plain.isEmpty() || plain.endsWith(u'\n'); };
    for (qsizetype at = 0; at < text.size();) {
        if (text[at] != u'@' || at + 1 >= text.size()) {
            plain += text[at++];
            continue;
        }
        const QChar code = text[at + 1];
        if (code == u'@') {
            plain += u'@';
            at += 2;
            continue;
        }
        // An at sign that starts no code prints as it stands, as in an address; of a code the printout shows nothing.
        if (!IsMarkupCode(code)) {
            plain += u'@';
            ++at;
            continue;
        }
        at += 2;
        const auto skipDigits = [&](int count) {
            // Stops at the given count even if more digits follow, as those are text: Netto@v35120
            // loses 35 and gives Netto 120. With fewer digits it stops at the first other
            // character.
            for (int digit = 0; digit < count && at < text.size() && text[at].isDigit(); ++digit)
                ++at;
        };
        skipDigits(digitsAfter(code));
        // A rule runs from one position to another: "@l010-090".
        if (code == u'l' && at < text.size() && text[at] == u'-') {
            ++at;
            skipDigits(3);
        }
        if (code == u'R' || code == u'r')
            plain += QStringLiteral("\r\n");
        else if (code == u'v' && !atLineStart() && !plain.endsWith(u' '))
            plain += u' ';
    }
    return plain;
}
