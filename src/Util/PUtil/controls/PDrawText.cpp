/*
 * Turns a string with brace markup into runs, each in one style, and a list of active stretches
 * that the runs refer to by index. Parsing happens in the constructor, with a stack of styles on
 * which a group starts as a copy of the style around it. Measuring and drawing both lay out the
 * same HTML in a temporary QTextDocument, so they break lines alike for the same width and format.
 * The setters rewrite the runs but leave the list of actions as parsed, so the action numbers stay
 * valid.
 */
#include "Util/PUtil/controls/PDrawText.h"

#include "Util/PUtil/controls/PColor.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace {

using Kind = CTextAction::Kind;

constexpr QColor darkBlue{0, 0, 192};
constexpr QColor darkGrey{64, 64, 64};
constexpr QColor helpGreen{0, 164, 0};
constexpr QColor blue{0, 0, 255};
constexpr QColor markedSymbol{255, 0, 0};
constexpr int defaultPoints = 8;
constexpr int largestPoints = 200;

constexpr std::pair<char16_t, QColor> colorLetters[] = {
    {u'A', darkBlue},  {u'B', blue},          {u'C', {0, 255, 255}}, {u'D', darkGrey},        {u'E', {0, 128, 0}},    {u'G', {0, 255, 0}},
    {u'K', {0, 0, 0}}, {u'M', {255, 0, 255}}, {u'R', {255, 0, 0}},   {u'W', {255, 255, 255}}, {u'Y', {255, 255, 128}}};

struct Family {
    QStringView code;
    const char* face;
};
constexpr QStringView symbolCode = u"m";
// The whole code has to match, in either case, so s and ss cannot be mistaken for each other
// whatever their order.
constexpr Family families[] = {
    {u"s", "Liberation Serif"}, {u"ss", "Liberation Sans"}, {u"vd", "Verdana"}, {u"c", "Liberation Mono"}, {symbolCode, "Liberation Sans"}};

struct CPTextStyle {
    QFont font;
    QColor color = {};
    bool symbols = false;
    int action = -1;
};

// The symbol family's fold marks and tick.
QChar SymbolFor(QChar character)
{
    // The position in the first string picks the sign at the same position in the second: 5
    // becomes ▲ and a becomes ✓. The two strings must keep the same length and order. Other
    // characters pass through.
    const qsizetype at = QStringView(u"3456a").indexOf(character);
    return at < 0 ? character : u"◄►▲▼✓"[at];
}

// Applies the codes of a group's header, from left to right.
class GroupHeader {
public:
    GroupHeader(QStringView codes, const CPTextStyle& around, bool markSymbols) : style(around), rest(codes), markSymbols(markSymbols)
    {
        // Apply may take further characters as the argument of a code, so the loop goes on with
        // whatever is left.
        while (!rest.isEmpty())
            Apply(Take());
        if (action.kind == Kind::Command && action.target.isEmpty())
            action.target = "0";
        // Copied once the header is read through, so that the record has the final look of the
        // stretch.
        action.font = style.font;
        action.color = style.color;
    }

    CPTextStyle style;
    CTextAction action;

private:
    // Zero stands for the end of the codes. It matches no code and no colour letter, so callers
    // need no test of their own.
    char16_t Next() const { return rest.isEmpty() ? u'\0' : rest.front().unicode(); }
    QStringView Take(qsizetype count)
    {
        // The view is cut short when fewer characters are left, so taking from an empty rest is
        // harmless.
        const QStringView taken = rest.left(count);
        rest = rest.sliced(taken.size());
        return taken;
    }
    char16_t Take()
    {
        const char16_t next = Next();
        Take(1);
        return next;
    }

    void Apply(char16_t code)
    {
        switch (code) {
        case u'b': style.font.setBold(true); break;
        case u'i': style.font.setItalic(true); break;
        case u'u': style.font.setUnderline(true); break;
        case u'U': action.underlineWhenHot = true; break;
        case u'c': ReadColor(); break;
        // The letter after q is taken whatever it is, but only h changes the colour.
        case u'q': style.color = Take() == u'h' ? darkGrey : style.color; break;
        case u'f': ReadFont(); break;
        case u'P': Present(Next()); break;
        case u'A':
        case u'B': ReadTarget(Kind::Command); break;
        case u'H': ReadTarget(Kind::Help); break;
        case u'L': ReadTarget(Kind::Link); break;
        default: break;
        }
    }

    void ReadColor()
    {
        // A letter that is not in the table is not taken: cRb gives red and bold, while cb gives
        // no colour and b is still read as bold.
        for (const auto& [letter, color] : colorLetters) {
            if (letter == Next()) {
                style.color = color;
                Take();
                return;
            }
        }
    }

    void ReadFont()
    {
        if (Next() == u'H' || Next() == u'h')
            GetStyleFont(Take());
        else
            ParseFontTag();
    }

    void GetStyleFont(char16_t letter)
    {
        const bool heading = letter == u'H';
        // The whole font is replaced, so a style read earlier is lost: fHb is bold, bfH is not.
        style.font = heading ? QFont("Liberation Sans", 20, QFont::Normal) : QFont("Liberation Mono", 5, QFont::Normal);
        style.color = heading ? CurrentColorProvider().GetColor(ColorId::WindowText) : blue;
    }

    void ParseFontTag()
    {
        const auto isDigit = [](QChar character) { return character.isDigit(); };
        // The code is everything up to the next digit. In fs12b that is s, and b is read
        // afterwards; in fsb it is sb, which is no family, so nothing is taken and the letters are
        // read as codes.
        const QStringView code = rest.first(std::ranges::find_if(rest, isDigit) - rest.begin());
        const auto* family =
            std::ranges::find_if(families, [&](const Family& f) { return f.code.compare(code, Qt::CaseInsensitive) == 0; });
        if (family == std::end(families))
            return;
        Take(code.size());
        const int points = Take(std::ranges::find_if_not(rest, isDigit) - rest.begin()).toInt();
        style.font.setFamilies({family->face});
        // A missing size, a zero or a number too large for an int comes out as 0 and gives 8
        // points; 300 gives 200.
        style.font.setPointSize(points > 0 ? qMin(points, largestPoints) : defaultPoints);
        style.color = CurrentColorProvider().GetColor(ColorId::WindowText);
        style.symbols = family->code == symbolCode;
        // Drops an underline that comes from an outer group or an earlier code. A u after the tag
        // sets it again.
        if (style.symbols)
            style.font.setUnderline(false);
        if (style.symbols && markSymbols)
            style.color = markedSymbol;
    }

    // Only the look is set here. The letter is not taken, so the loop reads it next as a code: PB7
    // gives dark blue underlined text, and then B makes it a command with target 7.
    void Present(char16_t kind)
    {
        if (kind == u'H') {
            style.color = helpGreen;
        } else if (kind == u'A' || kind == u'B' || kind == u'L') {
            style.color = kind == u'L' ? blue : darkBlue;
            style.font.setUnderline(true);
        }
    }

    void ReadTarget(Kind kind)
    {
        // The bracketed part has to go before the target takes the rest: H(abc)12 gives hint abc
        // and target 12. Without a closing bracket everything ends up in the target.
        if (const qsizetype close = rest.indexOf(u')'); kind == Kind::Help && Next() == u'(' && close > 0)
            action.hint = Take(close + 1).sliced(1).chopped(1).toString();
        action.kind = kind;
        // The target takes all that is left, so this code must be the last one in its header.
        action.target = Take(rest.size()).toString();
    }

    QStringView rest;
    bool markSymbols;
};

QString CssOf(const CPDrawText::Run& run, const QFont& base)
{
    // These are written even when they are off, because rich text underlines an anchor by default
    // and the base font may itself be bold.
    QString css =
        QStringLiteral("font-weight:%1;font-style:%2;text-decoration:%3;")
            .arg(run.font.bold() ? "bold" : "normal", run.font.italic() ? "italic" : "normal", run.font.underline() ? "underline" : "none");
    if (run.font.family() != base.family() || run.font.pointSize() != base.pointSize())
        css += QStringLiteral("font-family:'%1';font-size:%2pt;").arg(run.font.family()).arg(run.font.pointSize());
    if (run.color.isValid())
        css += QStringLiteral("color:%1;").arg(run.color.name());
    return css;
}

} // namespace

CPDrawText::CPDrawText(QStringView markup, const QFont& font, MarkupOptions options) : baseFont(font)
{
    Parse(markup, options);
}

void CPDrawText::Parse(QStringView markup, MarkupOptions options)
{
    // The base style lies at the bottom and is never removed, so styles.back() is valid
    // throughout.
    QList<CPTextStyle> styles{{baseFont}};
    bool styleChanged = true;
    const auto openGroup = [&](QStringView codes) {
        GroupHeader header(codes, styles.back(), options.testFlag(MarkupOption::MarkSymbols));
        if (header.action.kind != Kind::None && options.testFlag(MarkupOption::NoActions)) {
            // The look goes together with the action: {PB7:x} becomes an x in the style around it.
            header.style = styles.back();
        } else if (header.action.kind != Kind::None) {
            // The size before the append is the index of the new record. Groups nested in the
            // stretch copy it with the style, so {B7:a{b:c}} gives two runs of one action.
            header.style.action = static_cast<int>(actions.size());
            actions << header.action;
        }
        styles << header.style;
    };
    // The action's own text gets each character first and is then searched for a line break. From
    // the first break on, characters go to that text only and to no run.
    const auto add = [&](QChar character) {
        const CPTextStyle& style = styles.back();
        // The second line of an active stretch is its tooltip.
        if (style.action >= 0 && actions[style.action].text.append(character).contains(u'\n'))
            return;
        // A run is made with its first visible character, so empty groups leave no empty runs. The
        // flag starts as true, so runs.back() exists below.
        if (std::exchange(styleChanged, false))
            runs << Run{{}, style.font, style.color, style.action};
        runs.back().text += style.symbols ? SymbolFor(character) : character;
    };

    for (qsizetype at = 0; at < markup.size(); ++at) {
        const QChar character = markup[at];
        if (character == u'{') {
            const QStringView group = markup.sliced(at + 1);
            const auto end = std::ranges::find_if(group, [](QChar next) { return next == u':' || next == u'}'; });
            openGroup(QStringView(group.begin(), end));
            // A colon is skipped, but a closing brace is left for the loop, which then closes the
            // group. In {b:x} the index moves from 0 to 2, and the loop's own step brings it to x.
            at += end - group.begin() + (end != group.end() && *end == u':' ? 1 : 0);
            styleChanged = true;
        } else if (character == u'}' && styles.size() > 1) {
            // A closing brace with no group open fails the test above and is shown as text.
            styles.removeLast();
            styleChanged = true;
        } else if (character == u'&' && !options.testFlag(MarkupOption::NoPrefix) && !markup.sliced(at + 1).startsWith(u' ')) {
            // A single & vanishes and && gives one: &Open becomes Open. One before a blank stays,
            // as in R & D.
            if (markup.sliced(at + 1).startsWith(u'&'))
                add(markup[++at]);
        } else if (character != u'\r') {
            // Dropping carriage returns makes a CR LF pair count as one line break.
            add(character);
        }
    }
}

QString CPDrawText::GetPlainText() const
{
    QString plain;
    for (const Run& run : runs)
        plain += run.text;
    return plain;
}

void CPDrawText::SetActionText(int action, const QString& text)
{
    QString rest = text;
    // The first run of the stretch gets the whole text in its own style; the others become empty
    // and are removed below. Once a stretch has no runs, a later call has nothing to fill.
    for (Run& run : runs)
        if (run.action == action && action >= 0)
            run.text = std::exchange(rest, {});
    runs.removeIf([](const Run& run) { return run.text.isEmpty(); });
}

void CPDrawText::SetActionMarkup(int action, QStringView markup)
{
    // Ordinary runs carry -1, so a negative number would find one of them; the test below rules
    // that out.
    const auto first = std::ranges::find_if(runs, [action](const Run& run) { return run.action == action; });
    if (action < 0 || first == runs.end())
        return;
    // What makes it a link, its colour and underline, stays; its other styles are those of the markup.
    const QColor color = first->color;
    QFont linkFont = baseFont;
    linkFont.setUnderline(first->font.underline());
    // Worked out before the removal, which makes the iterator invalid. No run of the stretch lies
    // before this place, so it still holds afterwards.
    const qsizetype at = first - runs.begin();
    runs.removeIf([action](const Run& run) { return run.action == action; });
    // The temporary text numbers its actions from 0, which would point at wrong records here.
    // Hence no actions are made, and the runs get this action's number below.
    QList<Run> replacement = CPDrawText(markup, linkFont, MarkupOption::NoActions).runs;
    for (Run& run : replacement) {
        run.action = action;
        if (!run.color.isValid())
            run.color = color;
    }
    runs.insert(at, replacement.size(), Run{});
    std::ranges::copy(replacement, runs.begin() + at);
}

void CPDrawText::DisableAction(int action)
{
    // The three values leave the action at its default of -1, so the run is no longer an anchor
    // and yields no piece. Its font stays.
    for (Run& run : runs)
        if (run.action == action && action >= 0)
            run = {run.text, run.font, CurrentColorProvider().GetColor(ColorId::GrayText)};
}

QString CPDrawText::ToHtml() const
{
    QString html = "<span style=\"white-space:pre-wrap\">";
    for (const Run& run : runs) {
        // Escaping comes first, or the inserted break tags would be escaped too.
        const QString text = run.text.toHtmlEscaped().replace(u'\n', "<br>");
        // The arguments go in with a single arg call, so a %1 within the text is not taken for a
        // place to fill.
        if (run.action < 0)
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(CssOf(run, baseFont), text);
        else
            html += QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>").arg(QString::number(run.action), CssOf(run, baseFont), text);
    }
    return html + "</span>";
}

void CPDrawText::LayOut(QTextDocument& document, int width, int format) const
{
    QTextOption option(Qt::Alignment(format & Qt::AlignHorizontal_Mask));
    option.setWrapMode(format & Qt::TextWordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    // CssOf leaves out a family and size equal to those of the base font, so the document must
    // have that font as its default.
    document.setDefaultFont(baseFont);
    document.setDocumentMargin(0);
    document.setHtml(ToHtml());
    document.setTextWidth(width);
}

QSize CPDrawText::Measure(int width, int format) const
{
    QTextDocument document;
    LayOut(document, width, format);
    // Rounded up, so that a width of 41.2 gives 42 and the text still fits.
    return {static_cast<int>(std::ceil(document.idealWidth())), static_cast<int>(std::ceil(document.size().height()))};
}

int CPDrawText::DrawFormatted(QPainter& painter, QRect rect, int format, QList<CTextAction>* pieces) const
{
    QTextDocument document;
    LayOut(document, rect.width(), format);
    const int height = static_cast<int>(std::ceil(document.size().height()));
    // Text of height 20 in a rectangle of 30 starts 5 down. Taller text gets a negative offset and
    // is clipped at both ends.
    const QPoint origin = rect.topLeft() + QPoint(0, format & Qt::AlignVCenter ? (rect.height() - height) / 2 : 0);
    QAbstractTextDocumentLayout::PaintContext context;
    // Runs without a colour of their own are drawn in this one.
    context.palette.setColor(QPalette::Text, painter.pen().color());
    painter.save();
    // The rectangle is in the painter's untranslated coordinates, so the clip is set before the
    // translation.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.translate(origin);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    if (pieces)
        *pieces = PiecesOf(document, origin);
    return height;
}

// The document is one paragraph, in which a run keeps its length.
QList<CTextAction> CPDrawText::PiecesOf(const QTextDocument& document, QPoint origin) const
{
    QList<CTextAction> pieces;
    const QTextLayout& layout = *document.firstBlock().layout();
    int start = 0;
    for (const Run& run : runs) {
        const int end = start + static_cast<int>(run.text.size());
        for (int index = 0; run.action >= 0 && index < layout.lineCount(); ++index) {
            const QTextLine line = layout.lineAt(index);
            const int first = qMax(start, line.textStart());
            const int last = qMin(end, line.textStart() + line.textLength());
            if (first >= last)
                continue;
            pieces << actions[run.action];
            const QRectF place(QPointF(line.cursorToX(first), line.y()), QPointF(line.cursorToX(last), line.y() + line.height()));
            pieces.back().rect = place.toAlignedRect().translated(origin);
        }
        start = end;
    }
    return pieces;
}
