#pragma once

// The values in which pages are described. Lengths are twips (1/1440 inch) from the paper's top-left corner, y growing downward.

#include <QColor>
#include <QFlags>
#include <QSize>
#include <QString>

#include <memory>

constexpr int twipsPerInch = 1440;
constexpr int twipsPerPoint = 20;
constexpr int twipsPerPixel = 15; // a screen pixel at 96 dots per inch
constexpr QSize a4Size{11906, 16838};

constexpr int PointsToTwips(int points)
{
    return points * twipsPerPoint;
}
// value * numerator / denominator, rounded half away from zero.
int ScaleRounded(int value, int numerator, int denominator);
int MmToTwips(int mm);
int TenthMmToTwips(int tenths);

// A rectangle by its edges; unlike QRect's, its width is right - left.
struct PageRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    PageRect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    PageRect Inset(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
    bool operator==(const PageRect&) const = default;
};

enum class FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

struct PrintFont {
    QString face = QStringLiteral("Arial");
    int height = PointsToTwips(10); // of the em square
    FontStyles style;
    int escapement = 0; // tenths of a degree, counter-clockwise about the text's top-left corner

    bool operator==(const PrintFont&) const = default;
};

// A page holds hundreds of texts in a few fonts, so its commands and its recorded texts share them: a long job stays small.
using SharedFont = std::shared_ptr<const PrintFont>;

// How a text lies in its rectangle. The numbers are those that stored templates and grids use.
enum class TextFlag { Left = 0, Center = 1, Right = 2, VCenter = 4, Bottom = 8, WordBreak = 0x10, SingleLine = 0x20, NoClip = 0x100 };
Q_DECLARE_FLAGS(TextFormat, TextFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TextFormat)

enum class HorizontalAlign { Left = 0, Center = 1, Right = 2 };

// Any stored number other than those of Solid and None is drawn dotted.
enum class LineStyle { Solid = 0, Dotted = 2, None = 5 };

struct Pen {
    LineStyle style = LineStyle::Solid;
    int width = 0; // 0 is a hairline
    QColor color = Qt::black;
};

// The lines on the four sides of a box.
struct BoxLines {
    LineStyle left = LineStyle::Solid, top = LineStyle::Solid, right = LineStyle::Solid, bottom = LineStyle::Solid;
};
constexpr BoxLines noBoxLines{LineStyle::None, LineStyle::None, LineStyle::None, LineStyle::None};
