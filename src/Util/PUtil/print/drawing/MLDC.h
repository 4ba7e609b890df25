#pragma once

// Sets a long text with inline codes in a rectangle, wraps its words, and remembers where it stopped so that the next page can go on.
//
//   @f bold   @k italic   @U underline   @s strike-out   @S symbol   @u superscript   @d subscript   @Fnnn size in percent   @n normal
//   @vnn go to nn % of the width, and hang the paragraph there      @jnn text @mm  the same, but cut the text at mm %
//   @h text @mm  right-aligned at mm %      @lnnn-nnn a rule      @R new line      @rnn new line, nn % high      @@ an at sign
//   On the screen only: @A red, @H heading.  In print only: @p ends the page.

#include "Util/PUtil/print/drawing/PageTypes.h"

class CCanvas;

class CMLDC {
public:
    enum class Mode { Screen, Printer };

    explicit CMLDC(PrintFont font = {}, QColor normalColor = Qt::black);

    // Answers the height used. Without a canvas it only measures. Lines below the rectangle are left out unless the format has NoClip.
    int DrawML(CCanvas* canvas, Mode mode, QStringView text, const PageRect& rect, TextFormat format = {});
    qsizetype GetStopPosition() const { return stopPosition; }

    // The base font with the attributes that the codes so far have left in force.
    const PrintFont& GetFont() const { return font; }
    int GetLineHeight() const;
    int GetAveCharWidth() const;
    int GetTextWidth(QStringView text) const;
    QString FitWithEllipsis(QStringView text, int width) const;

private:
    PrintFont font;
    QColor normalColor;
    qsizetype stopPosition = 0;
};

// Plain text as a text with codes that draws the same.
QString EscapeMarkup(QString text);
// The letter after an "@" makes it one of the codes above. An "@" before anything else is no code.
bool IsMarkupCode(QChar letter);
