/*
 * Walks once through a text with "@" codes and sets it line by line, drawing each run or, without
 * a canvas, only measuring it. DrawML makes a TextSetter for each call; SetLines repeats SetLine
 * until the text, the page or the rectangle ends, and SetLine hands each piece to TakeLineBreak,
 * TakeCode or TakeRun. Codes change fields that later runs read, so the pieces must be taken in
 * order. Bold and the other styles are written into the CMLDC's own font and so last into the next
 * call, while size, colour, script and symbols start afresh.
 */
#include "Util/PUtil/print/drawing/MLDC.h"

#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/values/StrUtil.h"

namespace {

constexpr QChar codeMark = u'@';
constexpr int scriptPercent = 60, scriptShiftDivisor = 7;
constexpr int headingPoints = 13;
constexpr QColor headingFill(0xC0, 0xC0, 0xC0);

constexpr int Pixels(int pixels)
{
    return pixels * twipsPerPixel;
}

// What the Symbol face has in the places of the Latin letters. Any text face has these, which no installed Symbol face need have.
QString ToSymbols(QString text)
{
    // One letter for each of A to Z, so that a run keeps its length, on which Skip relies.
    constexpr QStringView capitals = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ", smalls = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    for (QChar& character : text) {
        if (character >= u'A' && character <= u'Z')
            character = capitals[character.unicode() - u'A'];
        else if (character >= u'a' && character <= u'z')
            character = smalls[character.unicode() - u'a'];
    }
    return text;
}

QString WithEllipsis(const PrintFont& font, const QString& text, int width)
{
    return FitTextWithEllipsis(text, width, [&](const QString& shown) { return TextWidth(font, shown); });
}

bool IsLineBreak(QChar character)
{
    return character == u'\r' || character == u'\n';
}

// One pass over a text.
class TextSetter {
public:
    TextSetter(CCanvas* canvas, CMLDC::Mode mode, QStringView text, const PageRect& rect, PrintFont& base, QColor normalColor)
        : canvas(canvas), onScreen(mode == CMLDC::Mode::Screen), text(text), rect(rect), base(base), normalColor(normalColor),
          color(normalColor), baseHeight(base.height), indent(rect.left), y(rect.top)
    {}

    void SetLines(TextFormat format)
    {
        while (position < text.size() && !pageEnded) {
            // The first line is set even where it does not fit, so that a call gets on in the
            // text. The height tested is that of the font in force before the line's own codes are
            // read.
            if (position > 0 && !format.testFlag(TextFlag::NoClip) && y + FontHeight() > rect.bottom)
                break;
            SetLine();
        }
    }

    int Height() const { return y - rect.top; }
    qsizetype Position() const { return position; }

private:
    enum class Script { None = 0, Super = -1, Sub = 1 };
    enum class RunKind { Wrapped, Cut, RightAligned };

    void SetLine()
    {
        x = indent;
        lineHeight = lineExtra = 0;
        advancePercent = 100;
        lineEnded = false;
        while (!lineEnded && position < text.size()) {
            if (IsLineBreak(text[position]))
                TakeLineBreak();
            else if (text[position] == codeMark && At(position + 1) != codeMark)
                TakeCode();
            else
                TakeRun();
        }
        // A line without text is as high as the font. After @r50 a line of 240 twips moves the
        // next one down by 120; a heading's extra is not scaled.
        y += ScaleRounded(lineHeight > 0 ? lineHeight : FontHeight(), advancePercent, 100) + lineExtra;
    }

    void TakeLineBreak()
    {
        const QChar first = text[position++];
        // CR LF is one break, but two equal characters are two, which keeps an empty line.
        if (IsLineBreak(At(position)) && At(position) != first)
            ++position;
        EndParagraph();
    }

    void EndParagraph()
    {
        indent = rect.left;
        lineEnded = true;
        runKind = RunKind::Wrapped;
    }

    void TakeCode()
    {
        const QChar code = At(position + 1);
        position = std::min(position + 2, text.size());
        switch (code.unicode()) {
        case u'F': sizePercent = TakeNumber(3).value_or(100); break;
        case u'f': base.style |= FontStyle::Bold; break;
        case u'k': base.style |= FontStyle::Italic; break;
        case u'U': base.style |= FontStyle::Underline; break;
        case u's': base.style |= FontStyle::StrikeOut; break;
        case u'S': symbols = true; break;
        case u'u': script = Script::Super; break;
        case u'd': script = Script::Sub; break;
        case u'n': SetNormal(); break;
        case u'A': color = onScreen ? Qt::red : color; break;
        case u'j': runKind = RunKind::Cut; [[fallthrough]];
        // Counted from the rectangle's left edge, not from the old indent: in a width of 10000
        // twips @v25 goes to 2500, and wrapped lines start there until the paragraph ends or @n.
        case u'v': x = indent = PercentToX(TakeNumber(2).value_or(0)); break;
        case u'h':
            runKind = RunKind::RightAligned;
            rightAlignedCode = position - 2;
            break;
        case u'l': TakeRule(); break;
        case u'H': BeginHeading(); break;
        case u'r': advancePercent = TakeNumber(2).value_or(100); [[fallthrough]];
        case u'R': EndParagraph(); break;
        case u'p': EndPage(); break;
        default: break;
        }
    }

    void SetNormal()
    {
        base.style = {};
        // Ends a heading's larger height; base.height itself is not changed by the codes.
        baseHeight = base.height;
        sizePercent = 100;
        script = Script::None;
        symbols = false;
        indent = rect.left;
        color = normalColor;
    }

    void EndPage()
    {
        if (onScreen)
            return;
        pageEnded = lineEnded = true;
        // A @p before any text on its line adds no height.
        if (lineHeight == 0)
            advancePercent = 0;
    }

    void TakeRule()
    {
        // The numbers are read without a canvas too, so that measuring and drawing stop at the
        // same position. x and lineHeight stay as they are: text can go on along the same line.
        const int from = PercentToX(TakeNumber(3).value_or(0));
        position = std::min(position + 1, text.size());
        const int to = PercentToX(TakeNumber(3).value_or(0));
        const int middle = y + FontHeight() / 2;
        if (canvas)
            canvas->DrawLine({from, middle}, {to, middle}, {.color = normalColor});
    }

    void BeginHeading()
    {
        if (!onScreen)
            return;
        baseHeight = PointsToTwips(headingPoints);
        base.style |= FontStyle::Bold;
        if (canvas)
            canvas->DrawRect({rect.left + Pixels(3), y + Pixels(3), rect.right - Pixels(3), y + FontHeight() + Pixels(13)}, {},
                             headingFill);
        // The line takes 6 + 10 pixels beyond the font's height and the box ends 13 beyond it,
        // which leaves 3 pixels free below the box.
        y += Pixels(6);
        lineExtra = Pixels(10);
        x = rect.left + Pixels(8);
    }

    void TakeRun()
    {
        // @j and @h hold for one run; the next is wrapped again.
        const RunKind kind = std::exchange(runKind, RunKind::Wrapped);
        if (kind == RunKind::Wrapped)
            return TakeWrappedRun();
        QString run = PeekRun(text.size());
        Skip(run);
        const std::optional<int> end = TakePercentMarker();
        if (kind == RunKind::RightAligned) {
            // In a width of 10000 twips @80 ends the run at 8000, so one that is 700 wide begins
            // at 7300. Without a marker it ends at the right edge.
            const int left = PercentToX(end.value_or(100)) - TextWidth(RunFont(), run);
            // A long text before it, as an account's name before its amount, would be drawn over: the run goes to the next line.
            if (left < x && x > indent) {
                // The next line reads the @h again, with x back at indent, where the run gets its
                // place.
                position = rightAlignedCode;
                lineEnded = true;
                return;
            }
            x = left;
        } else if (end)
            run = WithEllipsis(RunFont(), run, PercentToX(*end) - x);
        Draw(run);
    }

    void TakeWrappedRun()
    {
        // More than any line holds; it keeps a long paragraph from being copied again for each of its lines.
        constexpr qsizetype longestLine = 2000;
        QString run = PeekRun(longestLine);
        const qsizetype fitting = FittingLength(RunFont(), run, rect.right - x);
        bool atBlank = false;
        // When a word moves on whole, the run becomes empty and position stays. The next line
        // starts with lineHeight 0 and then takes at least one character, or a surrogate pair, so
        // the setting cannot stall on a narrow rectangle.
        if (fitting < run.size()) {
            lineEnded = true;
            // The search starts at the first character that does not fit: with room for two, "ab
            // cd" breaks at index 2, and that blank is dropped.
            const qsizetype blank = run.lastIndexOf(u' ', fitting);
            atBlank = blank >= 0;
            if (atBlank)
                run.truncate(blank);
            else // A word that has the line to itself is cut; any other moves to the next line.
                run.truncate(lineHeight > 0 ? 0 : std::max<qsizetype>(fitting, run[0].isHighSurrogate() ? 2 : 1));
        }
        Skip(run);
        position += atBlank;
        Draw(run);
        // The blank that broke the line may have been the paragraph's last. Its line break is
        // taken here, or an empty line would follow.
        if (lineEnded && IsLineBreak(At(position)))
            TakeLineBreak();
    }

    // The text up to the next code or line break, with each "@@" as one character.
    QString PeekRun(qsizetype maxLength) const
    {
        QString run;
        for (qsizetype i = position; i < text.size() && run.size() < maxLength && !IsLineBreak(text[i]); ++i) {
            // Steps onto the second "@" of a pair, which is added below; anything else after an
            // "@" ends the run.
            if (text[i] == codeMark && At(++i) != codeMark)
                break;
            run += text[i];
        }
        return symbols ? ToSymbols(run) : run;
    }

    // Each "@" in a run stood as "@@" in the text, so "a@b" moves on by 4. Call it before an
    // ellipsis is put in, as that would upset the count.
    void Skip(const QString& run) { position += run.size() + run.count(codeMark); }

    void Draw(const QString& run)
    {
        const PrintFont font = RunFont();
        // The full-size font gives the line's height, so a superscript or subscript does not
        // change the spacing.
        const FontMetrics line = MeasureFont(LineFont());
        if (canvas) {
            // A superscript is raised from the top of the line, a subscript lowered from the baseline.
            const int toBaseline = script == Script::Sub ? line.ascent - MeasureFont(font).ascent : 0;
            // At a base height of 200 this is 28 twips, upward for a superscript, whose enum value
            // is -1.
            const int shift = toBaseline + static_cast<int>(script) * baseHeight / scriptShiftDivisor;
            canvas->SetFont(font);
            canvas->SetTextColor(color);
            canvas->DrawRun({x, y + shift}, run);
        }
        // Done without a canvas too, so that measured lines break where drawn ones do.
        x += TextWidth(font, run);
        lineHeight = std::max(lineHeight, line.Height());
    }

    std::optional<int> TakePercentMarker()
    {
        // A marker needs two digits, as @05; otherwise nothing is consumed.
        if (At(position) != codeMark || !At(position + 1).isDigit() || !At(position + 2).isDigit())
            return {};
        ++position;
        return TakeNumber(2);
    }

    std::optional<int> TakeNumber(int places)
    {
        std::optional<int> number;
        for (; places > 0 && At(position).isDigit(); --places)
            number = number.value_or(0) * 10 + text[position++].digitValue();
        return number;
    }

    QChar At(qsizetype index) const { return index < text.size() ? text[index] : QChar(); }
    int PercentToX(int percent) const { return rect.left + ScaleRounded(rect.Width(), percent, 100); }
    int FontHeight() const { return MeasureFont(LineFont()).Height(); }
    PrintFont LineFont() const { return {base.face, ScaleRounded(baseHeight, sizePercent, 100), base.style}; }
    PrintFont RunFont() const
    {
        // @F has no effect on a script's size: a base height of 200 gives 120 at any sizePercent.
        return script == Script::None ? LineFont() : PrintFont{base.face, ScaleRounded(baseHeight, scriptPercent, 100), base.style};
    }

    CCanvas* const canvas;
    const bool onScreen;
    const QStringView text;
    const PageRect rect;
    PrintFont& base; // its style follows the codes
    const QColor normalColor;

    QColor color;
    int baseHeight, sizePercent = 100;
    Script script = Script::None;
    bool symbols = false;
    RunKind runKind = RunKind::Wrapped;

    qsizetype position = 0;
    int indent, x = 0, y;
    // Where the code of a right-aligned run begins, for the run that moves to the next line.
    qsizetype rightAlignedCode = 0;
    int lineHeight = 0; // of the tallest run on the line; 0 before the first
    int lineExtra = 0, advancePercent = 100;
    bool lineEnded = false, pageEnded = false;
};

} // namespace

CMLDC::CMLDC(PrintFont font, QColor normalColor) : font(std::move(font)), normalColor(normalColor) {}

int CMLDC::DrawML(CCanvas* canvas, Mode mode, QStringView text, const PageRect& rect, TextFormat format)
{
    if (canvas)
        canvas->Save();
    TextSetter setter(canvas, mode, text, rect, font, normalColor);
    setter.SetLines(format);
    if (canvas)
        canvas->Restore();
    // Counted from the start of this call's text, and equal to its size when all of it was set.
    stopPosition = setter.Position();
    return setter.Height();
}

int CMLDC::GetLineHeight() const
{
    return MeasureFont(font).Height();
}

int CMLDC::GetAveCharWidth() const
{
    return TextWidth(font, u"x");
}

int CMLDC::GetTextWidth(QStringView text) const
{
    return TextWidth(font, text);
}

QString CMLDC::FitWithEllipsis(QStringView text, int width) const
{
    return WithEllipsis(font, text.toString(), width);
}

bool IsMarkupCode(QChar letter)
{
    // Must hold the same letters, in the same case, as the switch in TakeCode.
    return QStringView(u"FfkUsSudnAjvhlHrRp").contains(letter);
}

QString EscapeMarkup(QString text)
{
    // PeekRun makes one "@" of the pair again, so escape a text only once.
    return text.replace(codeMark, QStringLiteral("@@"));
}
