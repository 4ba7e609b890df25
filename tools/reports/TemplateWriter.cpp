/*
 * Turns source lines into template lines in one pass, telling report language from two kinds of
 * text block by the first character. English after "^^" is cut out of block text and quoted
 * strings alike and gathered in the writer's phrase map. That map is kept from one call of Write
 * to the next, so the phrase list is complete only after the last of them.
 */
#include "TemplateWriter.h"

#include <QRegularExpression>

namespace {

const QString languageSeparator = "^^";

// The word of the text block that the line belongs to; empty for a line of the report language.
QString BlockWordOf(const SourceLine& line)
{
    return line.text.startsWith(u'>') ? "\\BRÖDTEXT" : line.text.startsWith(u'?') ? "\\HJÄLPTEXT" : "";
}

// An account formula takes one interval for each term: "-B(1220,1240)" becomes "-B1220-B1240", also at the start of a group
// ("{B(7832,7838)|1229}", "{>BF(2081)-B(2081)}"), and of a group's condition ("{B(7832)?B(1220,1240)|1229}"); so do the year's
// credits ("-BC(1220,1240)").
QString SpreadAccountGroups(QString text)
{
    // Each round replaces one group with terms that hold no parenthesis, so the loop ends. A group
    // without a sign gets "+": "#=B(1220,1240)" becomes "#=+B1220+B1240", and the last line drops
    // the plus that then stands first.
    static const QRegularExpression group(R"((?:(?<=#=)|(?<=\{)|(?<=\{[<>])|(?<=\?)|([+-]))(BFI|BF?|BC)\(([\d.,]*)\))");
    for (auto match = group.match(text); match.hasMatch(); match = group.match(text)) {
        const QString sign = match.captured(1) == "-" ? "-" : "+";
        QString terms;
        for (const QString& interval : match.captured(3).split(u',', Qt::SkipEmptyParts))
            terms += sign + match.captured(2) + interval;
        text.replace(match.capturedStart(), match.capturedLength(), terms);
    }
    return text.replace("#=+", "#=").replace("{+", "{").replace("{>+", "{>").replace("{<+", "{<").replace("?+", "?");
}

} // namespace

QStringList TemplateWriter::Write(const std::vector<SourceLine>& source)
{
    QStringList lines;
    QString openBlock;
    for (const SourceLine& line : source) {
        if (QString::fromLatin1(line.text.toLatin1()) != line.text || line.text.contains(u'\t'))
            line.Fail("A character that a template cannot hold");
        const QString block = BlockWordOf(line);
        // The old block is closed before the next is opened, so a ">" line followed by a "?" line
        // gives "\TEXTSLUT" and then "\HJÄLPTEXT".
        if (block != openBlock && !openBlock.isEmpty())
            lines << "\\TEXTSLUT";
        if (block != openBlock && !block.isEmpty())
            lines << block;
        openBlock = block;
        lines << (block.isEmpty() ? SpreadAccountGroups(TakeEnglishFromStrings(line)) : TakeEnglish(line.text.mid(1), line));
    }
    if (!openBlock.isEmpty())
        lines << "\\TEXTSLUT";
    return lines;
}

QStringList TemplateWriter::PhraseList() const
{
    QStringList lines;
    for (const auto& [swedish, english] : phrases.asKeyValueRange())
        lines << swedish + u'\t' + english;
    return lines;
}

QString TemplateWriter::TakeEnglish(const QString& text, const SourceLine& line)
{
    const QString swedish = text.section(languageSeparator, 0, 0).trimmed();
    const QString english = text.section(languageSeparator, 1).trimmed();
    if (english.isEmpty())
        return swedish;
    // A phrase not met before gets the new English as its default and passes; a repeated one must
    // have the same translation.
    if (phrases.value(swedish, english) != english)
        line.Fail(QString("\"%1\" is already translated as \"%2\"").arg(swedish, phrases[swedish]));
    phrases[swedish] = english;
    return swedish;
}

QString TemplateWriter::TakeEnglishFromStrings(const SourceLine& line)
{
    // The odd parts lie between quotes: \RUB1 "Noter^^Notes" gives three parts, and part 1 becomes
    // Noter. An even number of parts means an odd number of quotes.
    QStringList parts = line.text.split(u'"');
    if (parts.size() % 2 == 0)
        line.Fail("A string is not closed");
    for (qsizetype index = 1; index < parts.size(); index += 2)
        parts[index] = TakeEnglish(parts[index], line);
    return parts.join(u'"');
}
