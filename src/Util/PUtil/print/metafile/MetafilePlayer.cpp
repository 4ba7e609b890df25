/*
 * Translates a recorded page into the little-endian records of an enhanced metafile. The shapes
 * are visited in order and append to one byte buffer, while the pen, brush and font in use are
 * remembered, so that an object is created only when its description changes. The header stands
 * first in the file but states the total size and the record count, so Finish makes it last and
 * puts it before the records.
 */
#include "Util/PUtil/print/metafile/MetafilePlayer.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/Platform/Version.h"

#include <QPainter>
#include <QtEndian>

#include <bit>
#include <climits>

namespace {

// The values are the record numbers of the metafile format and are written as they stand, so they
// must not be renumbered.
enum class Record {
    Header = 1,
    Polyline = 4,
    SetWindowExtent = 9,
    SetViewportExtent = 11,
    EndOfFile = 14,
    SetMapMode = 17,
    SetBackgroundMode = 18,
    SetTextColor = 24,
    IntersectClipRect = 30,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrush = 39,
    DeleteObject = 40,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    SelectClipRegion = 75,
    StretchBitmap = 81,
    CreateFont = 82,
    TextOut = 84
};

// Places in the object table, each with the stock object that stands in while its own is replaced.
struct Slot {
    int index, stock;
};
// The top bit marks a stock object: INT_MIN | 7 is written as the word 0x80000007.
constexpr int stockObject = INT_MIN;
constexpr Slot penSlot{1, stockObject | 7}, brushSlot{2, stockObject | 5}, fontSlot{3, stockObject | 13};
// Index 0 is reserved for the metafile itself, so three slots need a table of four.
constexpr int objectTableSize = 4;

constexpr int anisotropicMapping = 8, transparentBackground = 1, copyRegion = 5, compatibleGraphics = 1, copySource = 0x00CC0020;
constexpr int solidBrush = 0, hollowBrush = 1;
constexpr int recordHeadSize = 8;

// Little-endian 32-bit words, of which records are made.
QByteArray Words(std::initializer_list<qint64> words)
{
    QByteArray bytes;
    for (const qint64 word : words) {
        // The cast keeps the low 32 bits, so negative numbers come out in two's complement.
        const quint32_le value(static_cast<quint32>(word));
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
}

QByteArray Words(const PageRect& rect)
{
    return Words({rect.left, rect.top, rect.right, rect.bottom});
}

// Filled with zeros to whole words.
QByteArray Utf16(QStringView text)
{
    // Three characters give (3 + 1) / 2 * 4 = 8 bytes, the last two of which stay zero.
    QByteArray bytes((text.size() + 1) / 2 * 4, '\0');
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QByteArray MakeRecord(Record type, const QByteArray& body)
{
    // The size counts the head as well: a body of 4 bytes makes a record of 12.
    return Words({static_cast<int>(type), recordHeadSize + body.size()}) + body;
}

int ColorWord(const QColor& color)
{
    // Red is the lowest byte: red 255, green 128 and blue 0 give 255 + 32768 = 33023.
    return color.red() | color.green() << 8 | color.blue() << 16;
}

// The reference device has one pixel to the twip.
class Player {
public:
    explicit Player(QSize size) : pageRect{0, 0, size.width(), size.height()}
    {
        // With equal window and viewport extents one logical unit is one device pixel, so the
        // shapes' twips can be written unchanged.
        Add(Record::SetMapMode, Words({anisotropicMapping}));
        Add(Record::SetWindowExtent, Words({twipsPerInch, twipsPerInch}));
        Add(Record::SetViewportExtent, Words({twipsPerInch, twipsPerInch}));
        Add(Record::SetBackgroundMode, Words({transparentBackground}));
    }

    void operator()(const TextShape& shape)
    {
        // The fixed part in bytes: 8 of head, 16 of bounds, 12 of mode and scales, 20 from the
        // position to the options, 16 of rectangle and 4 for the offset of the advances.
        constexpr int textOffset = 76;
        SelectFont(*shape.font);
        Add(Record::SetTextColor, Words({ColorWord(shape.color)}));
        const QByteArray text = Utf16(shape.text);
        QByteArray advances;
        // Each advance is the difference between the widths of two successive beginnings of the
        // text, so rounding does not add up. Widths of 100, 205 and 300 give 100, 105 and 95.
        for (int length = 1, x = 0; length <= shape.text.size(); ++length) {
            const int end = TextWidth(*shape.font, QStringView(shape.text).left(length));
            advances += Words({end - std::exchange(x, end)});
        }
        // The format wants a float here, so its bits travel in an integer word.
        const qint64 scale = std::bit_cast<quint32>(2540.0F / twipsPerInch);
        Add(Record::TextOut, Words(pageRect) + Words({compatibleGraphics, scale, scale}) +
                                 Words({shape.topLeft.x(), shape.topLeft.y(), shape.text.size(), textOffset, 0}) + Words(PageRect{}) +
                                 Words({textOffset + text.size()}) + text + advances);
    }

    void operator()(const PolylineShape& shape)
    {
        SelectPen(shape.pen);
        QByteArray body = Words(pageRect) + Words({std::ssize(shape.points)});
        for (const QPoint point : shape.points)
            body += Words({point.x(), point.y()});
        Add(Record::Polyline, body);
    }

    void operator()(const RectShape& shape)
    {
        SelectPen(shape.pen);
        SelectBrush(shape.fill);
        if (shape.cornerSize > 0)
            Add(Record::RoundRect, Words(shape.rect) + Words({shape.cornerSize, shape.cornerSize}));
        else
            Add(Record::Rectangle, Words(shape.rect));
    }

    void operator()(const EllipseShape& shape)
    {
        SelectPen(shape.pen);
        SelectBrush(shape.fill);
        Add(Record::Ellipse, Words(shape.rect));
    }

    void operator()(const ImageShape& shape)
    {
        // The bitmap's description starts after 8 bytes of head, 16 of bounds, 24 of places and
        // sizes and 32 of offsets and copy settings; the pixels follow it at 120.
        constexpr int infoOffset = 80, infoSize = 40, onePlaneOf32Bits = 1 | 32 << 16;
        // A plain source copy knows no transparency, so the image is blended with white first.
        QImage opaque(shape.image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(opaque.rect(), shape.image);
        // A bitmap with a positive height stores its bottom row first.
        const QImage bottomUp = opaque.mirrored();
        QByteArray bits(bottomUp.sizeInBytes(), '\0');
        qToLittleEndian<quint32>(bottomUp.constBits(), bits.size() / 4, bits.data());
        Add(Record::StretchBitmap,
            Words(shape.rect) + Words({shape.rect.left, shape.rect.top, 0, 0, opaque.width(), opaque.height()}) +
                Words({infoOffset, infoSize, infoOffset + infoSize, bits.size(), 0, copySource, shape.rect.Width(), shape.rect.Height()}) +
                Words({infoSize, opaque.width(), opaque.height(), onePlaneOf32Bits, 0, bits.size(), 0, 0, 0, 0}) + bits);
    }

    void operator()(const ClipShape& shape)
    {
        // Copy mode without a region drops the former clip, so that a new rectangle replaces the
        // old one instead of being intersected with it.
        Add(Record::SelectClipRegion, Words({0, copyRegion}));
        if (shape.rect)
            Add(Record::IntersectClipRect, Words(*shape.rect));
    }

    QByteArray Finish()
    {
        constexpr int paletteOffset = 16, endSize = 20, descriptionOffset = 88, signature = 0x464D4520, version = 0x10000;
        // Has to come before the header is made, which reads the records' size and count; the
        // header then adds 1 for itself.
        Add(Record::EndOfFile, Words({0, paletteOffset, endSize}));
        // The two null characters end the description and are counted in its length.
        const QString description = ApplicationTitle() + QString(2, QChar());
        const QByteArray text = Utf16(description);
        const auto hundredthsMm = [](int twips) { return twips * 2540 / twipsPerInch; };
        const PageRect frame{0, 0, hundredthsMm(pageRect.right), hundredthsMm(pageRect.bottom)};
        const QByteArray header = Words(pageRect) + Words(frame) +
                                  Words({signature, version, descriptionOffset + text.size() + records.size(), count + 1}) +
                                  Words({objectTableSize, description.size(), descriptionOffset, 0, pageRect.right, pageRect.bottom}) +
                                  Words({ScaleRounded(frame.right, 1, 100), ScaleRounded(frame.bottom, 1, 100)}) + text;
        return MakeRecord(Record::Header, header) + records;
    }

private:
    void Add(Record type, const QByteArray& body)
    {
        records += MakeRecord(type, body);
        ++count;
    }

    void Select(Slot slot, Record creation, const QByteArray& description)
    {
        QByteArray& current = selected[slot.index];
        if (current == description)
            return;
        // Descriptions are never empty, so an empty entry is a slot not used yet, with nothing to
        // delete.
        if (!current.isEmpty()) {
            // An object must not be deleted while it is selected, so the stock one is selected
            // first; that frees the index for the new object.
            Add(Record::SelectObject, Words({slot.stock}));
            Add(Record::DeleteObject, Words({slot.index}));
        }
        current = description;
        Add(creation, Words({slot.index}) + description);
        Add(Record::SelectObject, Words({slot.index}));
    }

    void SelectPen(const Pen& pen)
    {
        // The enum's value goes into the record as the pen style, and styles other than Solid and
        // None become dotted.
        const LineStyle style = pen.style == LineStyle::Solid || pen.style == LineStyle::None ? pen.style : LineStyle::Dotted;
        Select(penSlot, Record::CreatePen, Words({static_cast<int>(style), pen.width, 0, ColorWord(pen.color)}));
    }

    void SelectBrush(const QColor& fill)
    {
        // An invalid colour means no fill, which takes the hollow brush.
        Select(brushSlot, Record::CreateBrush, Words({fill.isValid() ? solidBrush : hollowBrush, ColorWord(fill), 0}));
    }

    void SelectFont(const PrintFont& font)
    {
        constexpr int normalWeight = 400, boldWeight = 700, longestFace = 31, descriptionSize = 320;
        const auto has = [&](FontStyle style) { return int(font.style.testFlag(style)); };
        const int attributes = has(FontStyle::Italic) | has(FontStyle::Underline) << 8 | has(FontStyle::StrikeOut) << 16;
        // The negative height asks for the height of the characters without the internal leading.
        // The face is cut to 31 characters because its field holds 32 with the closing null, which
        // the zero padding supplies.
        const QByteArray description =
            Words({-font.height, 0, font.escapement, font.escapement, has(FontStyle::Bold) ? boldWeight : normalWeight, attributes, 0}) +
            Utf16(font.face.left(longestFace));
        Select(fontSlot, Record::CreateFont, description.leftJustified(descriptionSize, '\0'));
    }

    const PageRect pageRect;
    QByteArray records;
    int count = 0;
    std::array<QByteArray, objectTableSize> selected;
};

} // namespace

QByteArray ToEnhancedMetafile(const RecordedPage& page)
{
    Player player(page.size);
    for (const PageShape& shape : page.shapes)
        std::visit(player, shape);
    return player.Finish();
}
