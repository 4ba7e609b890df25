#include "Util/PUtil/print/drawing/PagePlayer.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/drawing/Typeface.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double hairlineWidth = 8;
constexpr double dotDistance = twipsPerInch / 32.0;
constexpr double pi = std::numbers::pi;

class Player {
public:
    Player(cairo_t* context, double pixelSize) : context(context), pixelSize(pixelSize) {}

    void operator()(const TextShape& shape)
    {
        const FontMetrics metrics = MeasureFont(*shape.font);
        cairo_matrix_t upright;
        cairo_get_matrix(context, &upright);
        QPoint start = shape.topLeft;
        if (shape.font->escapement != 0) {
            cairo_translate(context, start.x(), start.y());
            cairo_rotate(context, -shape.font->escapement * pi / 1800);
            start = {};
        }
        start.ry() += metrics.ascent;
        SetColor(shape.color);
        const double end = ShowGlyphs(shape, start);
        const auto strokeAt = [&](int offset) {
            const double width = std::max<double>(metrics.strokeWidth, pixelSize);
            cairo_rectangle(context, start.x(), start.y() + offset - width / 2, end - start.x(), width);
            cairo_fill(context);
        };
        if (shape.font->style.testFlag(FontStyle::Underline))
            strokeAt(metrics.underlineOffset);
        if (shape.font->style.testFlag(FontStyle::StrikeOut))
            strokeAt(metrics.strikeOutOffset);
        if (shape.font->escapement != 0)
            cairo_set_matrix(context, &upright);
    }

    void operator()(const PolylineShape& shape)
    {
        for (const QPoint point : shape.points) {
            const QPointF snapped = Snapped(point);
            cairo_line_to(context, snapped.x(), snapped.y());
        }
        FillAndStroke({}, shape.pen);
    }

    void operator()(const RectShape& shape)
    {
        const QRectF rect(Snapped({shape.rect.left, shape.rect.top}), Snapped({shape.rect.right, shape.rect.bottom}));
        const double radius = std::min({double(shape.cornerSize), rect.width(), rect.height()}) / 2;
        if (radius > 0) {
            cairo_arc(context, rect.left() + radius, rect.top() + radius, radius, pi, 1.5 * pi);
            cairo_arc(context, rect.right() - radius, rect.top() + radius, radius, -pi / 2, 0);
            cairo_arc(context, rect.right() - radius, rect.bottom() - radius, radius, 0, pi / 2);
            cairo_arc(context, rect.left() + radius, rect.bottom() - radius, radius, pi / 2, pi);
            cairo_close_path(context);
        } else {
            cairo_rectangle(context, rect.x(), rect.y(), rect.width(), rect.height());
        }
        FillAndStroke(shape.fill, shape.pen);
    }

    void operator()(const EllipseShape& shape)
    {
        if (!EnterBox(shape.rect, {2, 2}))
            return;
        cairo_arc(context, 1, 1, 1, 0, 2 * pi);
        cairo_restore(context);
        FillAndStroke(shape.fill, shape.pen);
    }

    void operator()(const ImageShape& shape)
    {
        const QImage& image = shape.image;
        if (!EnterBox(shape.rect, image.size()))
            return;
        cairo_surface_t* surface = cairo_image_surface_create_for_data(const_cast<uchar*>(image.constBits()), CAIRO_FORMAT_ARGB32,
                                                                       image.width(), image.height(), int(image.bytesPerLine()));
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            cairo_set_source_surface(context, surface, 0, 0);
            cairo_paint(context);
        }
        cairo_restore(context);
        // Makes cairo copy the pixels if it still needs them.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }

    void operator()(const ClipShape& shape)
    {
        // Back to the state that the page began with, which keeps a clip of the caller's.
        cairo_restore(context);
        cairo_save(context);
        if (shape.rect) {
            cairo_rectangle(context, shape.rect->left, shape.rect->top, shape.rect->Width(), shape.rect->Height());
            cairo_clip(context);
        }
    }

private:
    void SetColor(const QColor& color) { cairo_set_source_rgb(context, color.redF(), color.greenF(), color.blueF()); }

    // Hands cairo the text along with the glyphs, so that it can be searched and copied. Answers where the text ends.
    double ShowGlyphs(const TextShape& shape, QPoint start)
    {
        Typeface& typeface = Typeface::Of(*shape.font);
        characters.clear();
        glyphs.clear();
        clusters.clear();
        double x = start.x();
        typeface.ForEachGlyph(shape.text, [&](char32_t character, const Typeface::Glyph& glyph) {
            characters += character;
            glyphs.push_back({glyph.index, x, double(start.y())});
            clusters.push_back({character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4, 1});
            x += glyph.advance * shape.font->height;
            return true;
        });
        const QByteArray utf8 = QString::fromStdU32String(characters).toUtf8();
        cairo_set_font_face(context, typeface.CairoFace());
        cairo_set_font_size(context, shape.font->height);
        cairo_show_text_glyphs(context, utf8.constData(), int(utf8.size()), glyphs.data(), int(glyphs.size()), clusters.data(),
                               int(clusters.size()), {});
        return x;
    }

    // On pixels, the middle of the nearest one, so that thin lines are sharp.
    QPointF Snapped(QPoint point) const
    {
        if (pixelSize <= 0)
            return point;
        const auto snap = [&](int twips) { return (std::floor(twips / pixelSize) + 0.5) * pixelSize; };
        return {snap(point.x()), snap(point.y())};
    }

    // Saves the context and lays a box of that size over the rectangle. An empty rectangle answers false, and does neither.
    bool EnterBox(const PageRect& rect, QSize size)
    {
        if (rect.Width() <= 0 || rect.Height() <= 0 || size.isEmpty())
            return false;
        cairo_save(context);
        cairo_translate(context, rect.left, rect.top);
        cairo_scale(context, double(rect.Width()) / size.width(), double(rect.Height()) / size.height());
        return true;
    }

    void FillAndStroke(const QColor& fill, const Pen& pen)
    {
        if (fill.isValid()) {
            SetColor(fill);
            cairo_fill_preserve(context);
        }
        if (pen.style != LineStyle::None) {
            const double width = std::max(pen.width > 0 ? pen.width : hairlineWidth, pixelSize);
            const double dots[] = {0, std::max(dotDistance, 3 * width)};
            SetColor(pen.color);
            cairo_set_line_width(context, width);
            cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE);
            cairo_set_dash(context, dots, pen.style == LineStyle::Solid ? 0 : std::size(dots), 0);
            cairo_stroke(context);
        }
        cairo_new_path(context);
    }

    cairo_t* context;
    double pixelSize;
    std::u32string characters;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
};

} // namespace

void PlayRecordedPage(cairo_t* context, const RecordedPage& page, double pixelSize)
{
    UseUnhintedText(context);
    cairo_new_path(context);
    cairo_save(context);
    Player player(context, pixelSize);
    for (const PageShape& shape : page.shapes)
        std::visit(player, shape);
    cairo_restore(context);
}

QImage RenderPage(const RecordedPage& page, double pixelsPerInch, QRect area, QColor paper)
{
    const double scale = pixelsPerInch / twipsPerInch;
    if (area.isNull())
        area = QRect({}, page.size * scale);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(paper);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(), image.height(), int(image.bytesPerLine()));
    cairo_t* context = cairo_create(surface);
    cairo_translate(context, -area.x(), -area.y());
    cairo_scale(context, scale, scale);
    PlayRecordedPage(context, page, 1 / scale);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    return image;
}
