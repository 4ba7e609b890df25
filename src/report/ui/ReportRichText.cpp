/*
 * Turns stored report text into a rich-text document and back. Reading makes each line a block,
 * recognises list items by their marker and positions, and lets one TextWriter translate the
 * codes. Writing walks blocks and fragments and emits a code only where the effects change. Both
 * directions share effectCodes and rawCodeProperty, so a change to either must suit both.
 */
#include "report/ui/ReportRichText.h"

#include "Util/PUtil/print/drawing/MLDC.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <bitset>

namespace {

// The codes of the effects, in the order of the bits of an Effects.
constexpr QStringView effectCodes = u"fkUu";
using Effects = std::bitset<4>;
enum Effect { Bold, Italic, Underline, Super };

// A character that stands for a code which the editor does not show carries the code.
constexpr int rawCodeProperty = QTextFormat::UserProperty + 1;
constexpr int codeLength = 2;
constexpr int positionDigits = 2;
constexpr QStringView typedTab = u"     ";

QTextCharFormat FormatOf(Effects effects)
{
    QTextCharFormat format;
    format.setFontWeight(effects[Bold] ? QFont::Bold : QFont::Normal);
    format.setFontItalic(effects[Italic]);
    format.setFontUnderline(effects[Underline]);
    format.setVerticalAlignment(effects[Super] ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    return format;
}

// Any weight from bold upwards counts as bold, and a subscript counts as normal, since effectCodes
// has no code for it.
Effects EffectsOf(const QTextCharFormat& format)
{
    Effects effects;
    effects[Bold] = format.fontWeight() >= QFont::Bold;
    effects[Italic] = format.fontItalic();
    effects[Underline] = format.fontUnderline();
    effects[Super] = format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    return effects;
}

// The rest is a view into the parsed line and is valid only while that text lives.
struct ListLine {
    int level = 0; // 0: no list item
    bool numbered = false;
    QStringView rest;
};

ListLine ParseListLine(QStringView line)
{
    static const QRegularExpression item(QStringLiteral(R"(^(?:@v(\d\d))?(•|\d+\.)@v(\d\d))"));
    const QRegularExpressionMatch match = item.match(line);
    if (!match.hasMatch())
        return {};
    const int hang = match.capturedView(3).toInt();
    // The position of the text alone sets the level, rounded to the nearest step: 10 gives (10 +
    // 2) / 4 = 3, while 0 is raised to 1 and 40 lowered to 5.
    const int level = std::clamp((hang + listIndentPercent / 2) / listIndentPercent, 1, deepestListLevel);
    return {level, match.capturedView(2) != u"•", line.mid(match.capturedEnd())};
}

// One writer serves the whole text, because the effects must outlast a line that leaves them on.
class TextWriter {
public:
    explicit TextWriter(QTextCursor& cursor) : cursor(cursor) {}

    void WriteLine(QStringView line)
    {
        for (qsizetype at = 0; at < line.size(); ++at) {
            const QChar code = line[at] == u'@' && at + 1 < line.size() ? line[at + 1] : QChar();
            if (const qsizetype effect = effectCodes.indexOf(code); effect >= 0) {
                effects.set(size_t(effect));
                ++at;
            } else if (code == u'n') {
                effects.reset();
                ++at;
            } else if (code == u'@') {
                cursor.insertText(QStringLiteral("@"), FormatOf(effects));
                ++at;
            } else if (IsMarkupCode(code)) {
                const qsizetype length = code == u'v' ? codeLength + positionDigits : codeLength;
                InsertRaw(line.mid(at, length));
                // The loop adds the last step itself, so @v25 advances by three here and by one
                // there.
                at += length - 1;
            } else {
                cursor.insertText(line[at], FormatOf(effects));
            }
        }
    }

private:
    // Shown as a blank, written back as it was.
    void InsertRaw(QStringView code)
    {
        QTextCharFormat format = FormatOf(effects);
        format.setProperty(rawCodeProperty, code.toString());
        cursor.insertText(code.startsWith(u"@v") ? QStringLiteral("\t") : QStringLiteral(" "), format);
    }

    QTextCursor& cursor;
    Effects effects;
};

QTextListFormat ListFormat(int level, bool numbered)
{
    QTextListFormat format;
    format.setIndent(level);
    format.setStyle(numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    return format;
}

QString Position(int percent)
{
    return QString("@v%1").arg(percent, positionDigits, 10, QChar(u'0'));
}

QString ListPrefix(const QTextBlock& block)
{
    QTextList* list = block.textList();
    if (!list)
        return {};
    const int level = std::clamp(list->format().indent(), 1, deepestListLevel);
    const bool numbered = list->format().style() == QTextListFormat::ListDecimal;
    // The number follows the item's place in its list, not the stored text, so items renumber when
    // one is inserted or removed.
    const QString marker = numbered ? QString::number(list->itemNumber(block) + 1) + u'.' : QStringLiteral("•");
    // Level 1 gives "•@v04" and level 2 "@v04•@v08"; the first level hangs at the edge and needs
    // no position before its marker.
    return (level > 1 ? Position((level - 1) * listIndentPercent) : QString()) + marker + Position(level * listIndentPercent);
}

} // namespace

QTextCharFormat WithoutHiddenCode(QTextCharFormat format)
{
    format.clearProperty(rawCodeProperty);
    return format;
}

bool HoldsHiddenCode(const QTextCharFormat& format)
{
    return format.hasProperty(rawCodeProperty);
}

void ReportTextToDocument(QStringView text, QTextDocument& document)
{
    document.clear();
    QTextCursor cursor(&document);
    TextWriter writer(cursor);
    QList<QStringView> lines = text.split(u'\n');
    bool first = true;
    // Each level of a list is a list of its own, and continues until a line that is no item of it.
    QTextList* lists[deepestListLevel + 1] = {};
    for (QStringView line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Clearing left one empty block, which takes the first line; each later line makes its
        // own. The plain block format keeps the new block out of the list of the line before.
        if (!first)
            cursor.insertBlock(QTextBlockFormat());
        first = false;
        const ListLine item = ParseListLine(line);
        if (item.level > 0) {
            QTextList*& list = lists[item.level];
            // A change between bullets and numbers at the same level starts a new list, since the
            // style belongs to the whole list.
            if (list && list->format().style() == ListFormat(item.level, item.numbered).style())
                list->add(cursor.block());
            else
                list = cursor.createList(ListFormat(item.level, item.numbered));
            // A shallower item ends the lists below it, so the next sublist counts from 1, while
            // the list of its own level counts on.
            for (int deeper = item.level + 1; deeper <= deepestListLevel; ++deeper)
                lists[deeper] = nullptr;
            writer.WriteLine(item.rest);
        } else {
            std::ranges::fill(lists, nullptr);
            writer.WriteLine(line);
        }
    }
}

namespace {

Effects FirstEffectsOf(const QTextBlock& block)
{
    const auto first = block.begin();
    return first.atEnd() ? Effects() : EffectsOf(first.fragment().charFormat());
}

// Turns off what the next text does not have, before the line break, so that a list marker is not printed with the effects.
QString CloseEffects(Effects& shown, Effects wanted)
{
    // With bold and italic shown and only italic wanted the result is "@n@k", as @n turns off
    // everything. Effects that are wanted but not yet shown are left to the caller.
    if (!(shown & ~wanted).any())
        return {};
    QString codes = QStringLiteral("@n");
    shown &= wanted;
    for (size_t effect = 0; effect < shown.size(); ++effect)
        if (shown[effect])
            codes += QString(u'@') + effectCodes[qsizetype(effect)];
    return codes;
}

} // namespace

QString DocumentToReportText(const QTextDocument& document)
{
    QString text;
    Effects shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        text += ListPrefix(block);
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const Effects wanted = EffectsOf(piece.charFormat());
            text += CloseEffects(shown, wanted);
            for (size_t effect = 0; effect < wanted.size(); ++effect)
                if (wanted[effect] && !shown[effect])
                    text += QString(u'@') + effectCodes[qsizetype(effect)];
            shown = wanted;
            const QVariant raw = piece.charFormat().property(rawCodeProperty);
            if (raw.isValid()) {
                // Each character of the piece stood for one code.
                for (qsizetype count = 0; count < piece.length(); ++count)
                    text += raw.toString();
                // The blank or tab that stands for the code must not be written as well.
                continue;
            }
            QString plain = piece.text();
            // At signs are doubled so that reading takes them as text. A line break inside a block
            // ends the stored line, so reading makes two blocks of it.
            plain.replace(u'@', QStringLiteral("@@"))
                .replace(u'\t', typedTab.toString())
                .replace(QChar::LineSeparator, QStringLiteral("\r\n"));
            text += plain;
        }
        const QTextBlock next = block.next();
        // An empty next block, or the end of the document, wants no effects, so all that is still
        // on is closed there.
        text += CloseEffects(shown, next.isValid() ? FirstEffectsOf(next) : Effects());
        if (next.isValid())
            text += u"\r\n";
    }
    return text;
}
