// The module of the page drawing, with cairo: the faces that the measurer reads its glyphs from, and the player that draws recorded
// pages on a picture and into a PDF file. Loaded by the page drawing when a text is first measured or a page first drawn (see
// drawing/DrawingModule.h).
#include "Util/PUtil/print/drawing/DrawingModule.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <numbers>
#include <vector>

// The player draws with the face itself; the scaled font is the same face at measuringSize, from
// which metrics and advances are read.
struct DrawingFace {
    cairo_font_face_t* face = nullptr;
    cairo_scaled_font_t* measuring = nullptr;
};

namespace {

// What is read at this size is divided by it again, giving fractions of the em that hold for any
// font height: an advance of 1024 becomes 0.5.
constexpr double measuringSize = 2048;
constexpr double hairlineWidth = 8;
constexpr double dotDistance = twipsPerInch / 32.0;
constexpr double pi = std::numbers::pi;
constexpr double pointsPerTwip = 1.0 / twipsPerPoint;

const cairo_font_options_t* UnhintedOptions()
{
    // Made on the first call and kept, since the scaled fonts and the drawing contexts share these
    // options.
    static const cairo_font_options_t* const options = [] {
        cairo_font_options_t* made = cairo_font_options_create();
        cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
        // Hinted metrics would round advances to whole units, and text measured at one size would
        // not fit at another.
        cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
        return made;
    }();
    return options;
}

// Stores the measures as fractions of the em. FreeType counts upward from the baseline and the
// page downward, hence the changed signs: with 2048 units to the em, a descender of -512 becomes
// 0.25, and a strikeout at 512 becomes -0.25. If the face can't be locked, the typeface keeps the
// values it came with.
void ReadMetrics(cairo_scaled_font_t* measuring, Typeface& typeface)
{
    const FT_Face face = cairo_ft_scaled_font_lock_face(measuring);
    if (!face)
        return;
    // Faces that aren't scalable can have no units per em, which would mean a division by zero.
    if (const double em = face->units_per_EM; em > 0) {
        typeface.ascent = face->ascender / em;
        typeface.descent = -face->descender / em;
        typeface.underlineOffset = -face->underline_position / em;
        typeface.strokeWidth = face->underline_thickness / em;
        if (const auto* table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
            typeface.strikeOutOffset = -table->yStrikeoutPosition / em;
    }
    // Each successful lock needs its unlock, and the FreeType face must not be used after it.
    cairo_ft_scaled_font_unlock_face(measuring);
}

// Faces live until the program ends, as cairo's own caches refer to them to the end.
DrawingFace* OpenFace(const QByteArray& family, FontStyles style, Typeface& typeface)
{
    auto* face = new DrawingFace;
    face->face = cairo_toy_font_face_create(family.constData(),
                                            style.testFlag(FontStyle::Italic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                            style.testFlag(FontStyle::Bold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, measuringSize, measuringSize);
    cairo_matrix_init_identity(&identity);
    face->measuring = cairo_scaled_font_create(face->face, &size, &identity, UnhintedOptions());
    ReadMetrics(face->measuring, typeface);
    return face;
}

Typeface::Glyph ReadGlyph(DrawingFace* face, char32_t character)
{
    Typeface::Glyph read;
    if (const FT_Face ftFace = cairo_ft_scaled_font_lock_face(face->measuring)) {
        // FreeType answers 0 for a character that the face lacks, which is the index of its
        // missing-glyph shape.
        read.index = FT_Get_Char_Index(ftFace, character);
        cairo_ft_scaled_font_unlock_face(face->measuring);
    }
    const cairo_glyph_t glyph{read.index, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(face->measuring, &glyph, 1, &extents);
    read.advance = extents.x_advance / measuringSize;
    return read;
}

// Draws the shapes of one page, one call for each. The shapes share the context's current path, so
// each has to leave it empty for the next. The context must have been saved once beforehand,
// because a clip shape restores that state.
class Player {
public:
    Player(cairo_t* context, double pixelSize, TypefaceLookup typefaceOf) : context(context), pixelSize(pixelSize), typefaceOf(typefaceOf)
    {}

    void operator()(const TextShape& shape)
    {
        Typeface& typeface = typefaceOf(*shape.font);
        if (!typeface.Face())
            return;
        const FontMetrics metrics = typeface.MetricsAt(shape.font->height);
        cairo_matrix_t upright;
        cairo_get_matrix(context, &upright);
        QPoint start = shape.topLeft;
        // Slanted text turns about its top left corner, so the origin moves there and the text
        // starts at zero. The escapement is in tenths of a degree, and as y grows downward the
        // minus sign turns counterclockwise: 900 gives -pi / 2, text running upward.
        if (shape.font->escapement != 0) {
            cairo_translate(context, start.x(), start.y());
            cairo_rotate(context, -shape.font->escapement * pi / 1800);
            start = {};
        }
        // Cairo places glyphs on the baseline, while the shape gives the top of the text.
        start.ry() += metrics.ascent;
        SetColor(shape.color);
        const double end = ShowGlyphs(typeface, shape, start);
        const auto strokeAt = [&](int offset) {
            // At least a pixel thick and centred on its offset: a width of 20 at offset 30 covers
            // 20 to 40 below the baseline.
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
            // Without a current point this acts as a move, so the first point starts the line,
            // provided that the path was empty.
            cairo_line_to(context, snapped.x(), snapped.y());
        }
        FillAndStroke({}, shape.pen);
    }

    void operator()(const RectShape& shape)
    {
        const QRectF rect(Snapped({shape.rect.left, shape.rect.top}), Snapped({shape.rect.right, shape.rect.bottom}));
        // The corner size is a diameter, limited by the shorter side: a size of 300 in a box of
        // 200 by 100 gives a radius of 50.
        const double radius = std::min({double(shape.cornerSize), rect.width(), rect.height()}) / 2;
        if (radius > 0) {
            // Cairo joins each arc to the end of the one before with a straight line, which makes
            // the top, right and bottom sides; closing the path makes the left one.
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
        // The path outlives the restore but the scaling does not, so the pen keeps an even width
        // around the ellipse.
        cairo_restore(context);
        FillAndStroke(shape.fill, shape.pen);
    }

    void operator()(const ImageShape& shape)
    {
        const QImage& image = shape.image;
        if (!EnterBox(shape.rect, image.size()))
            return;
        // Cairo reads the pixels in place, as premultiplied 32-bit values, so the image must have
        // that layout. The surface is only a source here, and the const pixels are not written to.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(const_cast<uchar*>(image.constBits()), CAIRO_FORMAT_ARGB32,
                                                                       image.width(), image.height(), int(image.bytesPerLine()));
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            // With the JPEG data attached, the PDF file can embed it as it is instead of the
            // decoded pixels.
            if (!shape.jpeg.isEmpty()) {
                // The copy lives as long as cairo keeps the surface's snapshot for the PDF file.
                auto* jpeg = new QByteArray(shape.jpeg);
                // Cairo takes over the copy only on success; otherwise it has to be deleted here.
                if (cairo_surface_set_mime_data(
                        surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(jpeg->constData()), jpeg->size(),
                        [](void* data) { delete static_cast<QByteArray*>(data); }, jpeg) != CAIRO_STATUS_SUCCESS)
                    delete jpeg;
            }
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
        // Saved again at once, so that there is always one state for the next clip shape, or for
        // the end of Play, to restore.
        cairo_save(context);
        if (shape.rect) {
            cairo_rectangle(context, shape.rect->left, shape.rect->top, shape.rect->Width(), shape.rect->Height());
            cairo_clip(context);
        }
    }

private:
    void SetColor(const QColor& color) { cairo_set_source_rgb(context, color.redF(), color.greenF(), color.blueF()); }

    // Hands cairo the text along with the glyphs, so that it can be searched and copied. Answers where the text ends.
    double ShowGlyphs(Typeface& typeface, const TextShape& shape, QPoint start)
    {
        characters.clear();
        glyphs.clear();
        clusters.clear();
        double x = start.x();
        typeface.ForEachGlyph(shape.text, [&](char32_t character, const Typeface::Glyph& glyph) {
            characters += character;
            glyphs.push_back({glyph.index, x, double(start.y())});
            // The UTF-8 bytes of the character and its one glyph. The bytes of the clusters must
            // add up to the length of the text, or cairo refuses it: U+00E9 counts 2 and U+20AC
            // counts 3.
            clusters.push_back({character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4, 1});
            // Summed without rounding: an advance of 0.5 at height 240 moves on by 120.
            x += glyph.advance * shape.font->height;
            return true;
        });
        const QByteArray utf8 = QString::fromStdU32String(characters).toUtf8();
        // Glyph indices mean something only in the face they were read from, so the same one is
        // set here.
        cairo_set_font_face(context, typeface.Face()->face);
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
        // With a pixel of 15 twips, 40 lies in pixel 2, whose middle is 2.5 * 15 = 37.5.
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
            // Keeps the path for the stroke, which is then drawn over the edge of the fill.
            cairo_fill_preserve(context);
        }
        if (pen.style != LineStyle::None) {
            // A pen of width 0 is a hairline of 8 twips, but where a pixel measures 15 it becomes
            // 15.
            const double width = std::max(pen.width > 0 ? pen.width : hairlineWidth, pixelSize);
            // Dashes of no length with square caps show as squares as wide as the line. A line of
            // width 20 sets them 60 apart, while thin ones keep to dotDistance.
            const double dots[] = {0, std::max(dotDistance, 3 * width)};
            SetColor(pen.color);
            cairo_set_line_width(context, width);
            cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE);
            cairo_set_dash(context, dots, pen.style == LineStyle::Solid ? 0 : std::size(dots), 0);
            cairo_stroke(context);
        }
        // Needed when there was no pen, as the fill leaves the path in place and the next shape
        // would be added to it.
        cairo_new_path(context);
    }

    cairo_t* context;
    double pixelSize;
    TypefaceLookup typefaceOf;
    std::u32string characters;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
};

// Draws into a context whose user unit is one twip. On a picture, `pixelSize` in twips makes lines sharp and at least a pixel wide.
void Play(cairo_t* context, const RecordedPage& page, double pixelSize, TypefaceLookup typefaceOf)
{
    // Unhinted, so that glyphs are shaped alike at every size.
    cairo_set_font_options(context, UnhintedOptions());
    // A path left over from the caller would otherwise join the first shape.
    cairo_new_path(context);
    cairo_save(context);
    Player player(context, pixelSize, typefaceOf);
    for (const PageShape& shape : page.shapes)
        std::visit(player, shape);
    cairo_restore(context);
}

void DrawPage(QImage& picture, QPoint origin, double scale, const RecordedPage& page, TypefaceLookup typefaceOf)
{
    cairo_surface_t* surface = cairo_image_surface_create_for_data(picture.bits(), CAIRO_FORMAT_ARGB32, picture.width(), picture.height(),
                                                                   int(picture.bytesPerLine()));
    cairo_t* context = cairo_create(surface);
    // The origin is in pixels of the picture, so it is applied outside the scaling: at scale 0.1
    // and origin 50, twip 1000 lands on pixel 100 - 50 = 50.
    cairo_translate(context, -origin.x(), -origin.y());
    cairo_scale(context, scale, scale);
    // The scale is in pixels per twip, so its inverse is the size of a pixel: 0.1 gives 10 twips.
    Play(context, page, 1 / scale, typefaceOf);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

class CairoPdf : public PdfPages {
public:
    CairoPdf(PdfOutput& output, const QByteArray& creator, TypefaceLookup typefaceOf) : typefaceOf(typefaceOf)
    {
        // The output is kept by address and written to later, so it must outlive this object. The
        // A4 size is only a start, as AddPage sets the size of each page.
        cairo_surface_t* surface =
            cairo_pdf_surface_create_for_stream(Append, &output, a4Size.width() * pointsPerTwip, a4Size.height() * pointsPerTwip);
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, creator.constData());
        context = cairo_create(surface);
        // The context holds its own reference, which keeps the surface until the context is
        // destroyed.
        cairo_surface_destroy(surface);
        cairo_scale(context, pointsPerTwip, pointsPerTwip);
    }
    // Drops the last reference to the surface, which can still write to the output if Finish was
    // not called.
    ~CairoPdf() override { cairo_destroy(context); }
    Q_DISABLE_COPY_MOVE(CairoPdf)

    void AddPage(const RecordedPage& page) override
    {
        // The size holds for the current page and must be set before anything is drawn on it. It
        // is in points, regardless of the context's scale.
        cairo_pdf_surface_set_size(cairo_get_target(context), page.size.width() * pointsPerTwip, page.size.height() * pointsPerTwip);
        // A pixel size of 0 turns off the snapping and the minimum line width.
        Play(context, page, 0, typefaceOf);
        cairo_show_page(context);
    }

    bool Finish() override
    {
        cairo_surface_t* surface = cairo_get_target(context);
        // Writes what is left of the file through Append, so the status is complete only
        // afterwards, and no page can be added any more.
        cairo_surface_finish(surface);
        // Cairo keeps the first error, so a failure on an earlier page shows here too.
        return cairo_status(context) == CAIRO_STATUS_SUCCESS && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    }

private:
    static cairo_status_t Append(void* output, const unsigned char* data, unsigned length)
    {
        return static_cast<PdfOutput*>(output)->Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    }

    TypefaceLookup typefaceOf;
    cairo_t* context = nullptr;
};

std::unique_ptr<PdfPages> OpenPdf(PdfOutput& output, const QByteArray& creator, TypefaceLookup typefaceOf)
{
    return std::make_unique<CairoPdf>(output, creator, typefaceOf);
}

// Filled by position, so the order must match the members of DrawingFunctions.
constexpr DrawingFunctions functions{OpenFace, ReadGlyph, DrawPage, OpenPdf};

} // namespace

// C linkage keeps the name unmangled, so that it can be looked up in the loaded module.
extern "C" Q_DECL_EXPORT const DrawingFunctions* VallkorDrawing()
{
    return &functions;
}
