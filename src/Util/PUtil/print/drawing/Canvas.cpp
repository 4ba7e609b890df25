/*
 * Records drawing calls as a list of shapes for one page. Lengths and points pass through Map,
 * which applies the current scale and offset as a shape is recorded, so later changes of state
 * leave earlier shapes as they are. Save and Restore stack font, colour, clip, scale and offset
 * together. Clips are entries in the same list, so the order of the shapes matters when the page
 * is played.
 */
#include "Util/PUtil/print/drawing/Canvas.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"

namespace {

int AlignedLeft(const PageRect& rect, int width, TextFormat format)
{
    if (format.testFlag(TextFlag::Center))
        return rect.left + (rect.Width() - width) / 2;
    return format.testFlag(TextFlag::Right) ? rect.right - width : rect.left;
}

// Only a single line is aligned vertically.
int AlignedTop(const PageRect& rect, int height, TextFormat format)
{
    if (!format.testFlag(TextFlag::SingleLine))
        return rect.top;
    if (format.testFlag(TextFlag::VCenter))
        return rect.top + (rect.Height() - height) / 2;
    return format.testFlag(TextFlag::Bottom) ? rect.bottom - height : rect.top;
}

PageRect Intersection(const PageRect& first, const PageRect& second)
{
    const int left = std::max(first.left, second.left), top = std::max(first.top, second.top);
    // Rectangles that do not meet give an empty one, never a negative size: 0 to 10 and 20 to 30
    // give 20 to 20.
    return {left, top, std::max(left, std::min(first.right, second.right)), std::max(top, std::min(first.bottom, second.bottom))};
}

} // namespace

CCanvas::CCanvas(QSize pageSize)
{
    page.size = pageSize;
}

void CCanvas::Save()
{
    saved.push_back(state);
}

void CCanvas::Restore()
{
    if (saved.empty())
        return;
    // The clip must be compared before the state is overwritten. A shape without a rectangle lifts
    // the clip, and an unchanged clip adds nothing.
    if (saved.back().clip != state.clip)
        page.shapes.emplace_back(ClipShape{saved.back().clip});
    state = std::move(saved.back());
    saved.pop_back();
}

void CCanvas::Translate(int dx, int dy)
{
    // The step is scaled but the offset is kept in page units: at scale 0.5 a step of 100 adds 50,
    // and a later Scale leaves that 50 alone.
    state.offset += QPoint(Map(dx), Map(dy));
}

void CCanvas::Scale(double factor)
{
    state.scale *= factor;
}

void CCanvas::ClipTo(const PageRect& rect)
{
    // The clip is stored in page units, so moving or scaling afterwards does not shift it. Nested
    // clips can only shrink.
    state.clip = Intersection(Map(rect), state.clip.value_or(Map(rect)));
    page.shapes.emplace_back(ClipShape{state.clip});
}

void CCanvas::DrawRun(QPoint topLeft, const QString& text)
{
    PrintFont font = state.font;
    font.height = Map(font.height);
    if (text.isEmpty() || font.height <= 0)
        return;
    // Successive runs in the same font share one font object; a new one is made when the scaled
    // font differs.
    if (!lastFont || *lastFont != font)
        lastFont = std::make_shared<const PrintFont>(std::move(font));
    page.shapes.emplace_back(TextShape{Map(topLeft), text, lastFont, state.textColor});
}

int CCanvas::DrawText(const QString& text, const PageRect& rect, TextFormat format)
{
    const QStringList lines = BreakLines(state.font, text, rect.Width(), format);
    const int lineHeight = MeasureFont(state.font).Height();
    const int height = static_cast<int>(lines.size()) * lineHeight;
    const auto tooWide = [&](const QString& line) { return TextWidth(state.font, line) > rect.Width(); };
    // Lines are measured unscaled, in the units of `rect`; scaling happens in DrawRun. A clip is
    // recorded only when the text really overflows.
    const bool clipped = !format.testFlag(TextFlag::NoClip) && (height > rect.Height() || std::ranges::any_of(lines, tooWide));
    if (clipped) {
        Save();
        ClipTo(rect);
    }
    int y = AlignedTop(rect, height, format);
    for (const QString& line : lines) {
        if (clipped && y >= rect.bottom)
            break;
        DrawRun({AlignedLeft(rect, TextWidth(state.font, line), format), y}, line);
        y += lineHeight;
    }
    if (clipped)
        Restore();
    // The full height of the text, including lines that were clipped or skipped.
    return height;
}

void CCanvas::DrawLine(QPoint from, QPoint to, const Pen& pen)
{
    DrawPolyline({from, to}, pen);
}

void CCanvas::DrawPolyline(std::vector<QPoint> points, const Pen& pen)
{
    // DrawSides relies on this to leave out the sides whose style is None.
    if (pen.style == LineStyle::None || points.size() < 2)
        return;
    for (QPoint& point : points)
        point = Map(point);
    page.shapes.emplace_back(PolylineShape{std::move(points), Map(pen)});
}

void CCanvas::DrawRect(const PageRect& rect, const Pen& pen, QColor fill, int cornerSize)
{
    page.shapes.emplace_back(RectShape{Map(rect), Map(pen), fill, Map(cornerSize)});
}

void CCanvas::FillRect(const PageRect& rect, QColor color)
{
    DrawRect(rect, {.style = LineStyle::None}, color);
}

void CCanvas::DrawSides(const PageRect& rect, const BoxLines& lines, int penWidth)
{
    DrawLine({rect.left, rect.top}, {rect.left, rect.bottom}, {lines.left, penWidth});
    DrawLine({rect.left, rect.top}, {rect.right, rect.top}, {lines.top, penWidth});
    DrawLine({rect.right, rect.top}, {rect.right, rect.bottom}, {lines.right, penWidth});
    DrawLine({rect.left, rect.bottom}, {rect.right, rect.bottom}, {lines.bottom, penWidth});
}

void CCanvas::DrawEllipse(const PageRect& rect, const Pen& pen, QColor fill)
{
    page.shapes.emplace_back(EllipseShape{Map(rect), Map(pen), fill});
}

void CCanvas::DrawImage(const PageRect& rect, const QImage& image, const QByteArray& jpeg)
{
    if (!image.isNull())
        page.shapes.emplace_back(ImageShape{Map(rect), image.convertToFormat(QImage::Format_ARGB32_Premultiplied), jpeg});
}

int CCanvas::Map(int length) const
{
    return qRound(length * state.scale);
}

QPoint CCanvas::Map(QPoint point) const
{
    return QPoint(Map(point.x()), Map(point.y())) + state.offset;
}

PageRect CCanvas::Map(const PageRect& rect) const
{
    // Each edge is rounded by itself, so neighbours still meet: at scale 0.5, 1 to 4 becomes 1 to
    // 2 and 4 to 7 becomes 2 to 4. Equal widths may thus differ by one.
    return PageRect{Map(rect.left), Map(rect.top), Map(rect.right), Map(rect.bottom)}.Moved(state.offset.x(), state.offset.y());
}

Pen CCanvas::Map(Pen pen) const
{
    pen.width = Map(pen.width);
    return pen;
}
