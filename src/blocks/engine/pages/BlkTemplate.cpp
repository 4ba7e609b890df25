/*
 * Converts page templates to and from a compact binary form and keeps the loaded ones in memory by
 * number. The bytes are a header, a pool of texts that end in a zero byte, and a count followed by
 * one record of 21 bytes per element, which refers to its texts by their offsets in the pool.
 * FindTemplate reads a shipped file on first use and hands it through DecodeTemplate to
 * ReplaceTemplate, which owns the change of the shared map. EncodeTemplate and DecodeTemplate must
 * keep to the same order and widths.
 */
#include "blocks/engine/pages/BlkTemplate.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/SafeFile.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>

#include <map>
#include <utility>

namespace {

constexpr int reservedHeaderBytes = 8;

// A field within one of an element's three words.
struct Bits {
    // For the font, first is 10 and count is 5: Of turns 13 into 13 << 10 = 13312, and From shifts
    // it back and masks with 31 to get 13. The mask in Of keeps a value from spilling into the
    // neighbouring field.
    int first, count;

    constexpr int From(quint16 word) const { return (word >> first) & ((1 << count) - 1); }
    template <class Value>
    constexpr int Of(Value value) const
    {
        return (int(value) & ((1 << count) - 1)) << first;
    }
};

// One line for each word, in the order style, frame, options. The positions are part of the file
// format, so moving a field makes existing files read wrongly; bit 4 of the options is not used.
constexpr Bits classBits{0, 4}, subKindBits{4, 2}, typeBits{6, 4}, fontBits{10, 5};
constexpr Bits leftBits{0, 3}, topBits{3, 3}, rightBits{6, 3}, bottomBits{9, 3}, roundedBit{12, 1}, alignYBits{13, 3};
constexpr Bits alignXBits{0, 3}, wrapsBit{3, 1}, raisedBit{5, 1}, checkBoxBit{6, 1}, screenBit{7, 1}, printBit{8, 1};

// Writes fields, and remembers whether each value fitted.
class FieldWriter {
public:
    template <class Field>
    void Put(qsizetype value)
    {
        // One value that does not fit spoils the whole result, which EncodeTemplate checks at the
        // end. The low byte goes first, to match the byte order set in DecodeTemplate: 300 as two
        // bytes is 2C 01.
        fits = fits && std::in_range<Field>(value);
        for (size_t byte = 0; byte < sizeof(Field); ++byte)
            bytes += char(value >> (8 * byte));
    }

    QByteArray bytes;
    bool fits = true;
};

class TextPool {
public:
    // Equal texts share one entry, and the offset is the size of the pool before the text was
    // added. A text that the code page cannot hold is still added, but clears the flag that makes
    // EncodeTemplate give up.
    qsizetype Add(const QString& text)
    {
        if (!offsets.contains(text)) {
            encodable = encodable && CanEncodeText(text);
            offsets.insert(text, bytes.size());
            bytes += EncodeText(text) + '\0';
        }
        return offsets.value(text);
    }

    QByteArray bytes;
    bool encodable = true;

private:
    QHash<QString, qsizetype> offsets;
};

// ReadElement takes the fields in this very order and with these types. Left and right are signed
// while top and bottom are not, so an element with a negative top cannot be encoded.
void WriteElement(FieldWriter& out, TextPool& pool, const CBlkPageElement& element)
{
    const Borders& sides = element.borders;
    out.Put<qint16>(element.rect.left);
    out.Put<quint16>(element.rect.top);
    out.Put<qint16>(element.rect.right);
    out.Put<quint16>(element.rect.bottom);
    out.Put<quint8>(element.tag);
    out.Put<quint16>(classBits.Of(element.elementClass) | subKindBits.Of(element.subKind) | typeBits.Of(element.type) |
                     fontBits.Of(element.font));
    out.Put<qint16>(element.cellId);
    out.Put<quint16>(leftBits.Of(sides.left) | topBits.Of(sides.top) | rightBits.Of(sides.right) | bottomBits.Of(sides.bottom) |
                     roundedBit.Of(element.rounded) | alignYBits.Of(element.alignY));
    out.Put<quint16>(alignXBits.Of(element.alignX) | wrapsBit.Of(element.wraps) | raisedBit.Of(element.raisedBySecondText) |
                     checkBoxBit.Of(element.isCheckBox) | screenBit.Of(element.onScreen) | printBit.Of(element.inPrint));
    out.Put<qint16>(pool.Add(element.text));
    out.Put<qint16>(pool.Add(element.secondText));
}

template <class Field>
Field Take(QDataStream& in)
{
    // Past the end of the data the stream gives 0 and keeps an error status, so callers can read
    // on and test the status once.
    Field value = 0;
    in >> value;
    return value;
}

QString TakeText(QDataStream& in, const QByteArray& pool)
{
    const int offset = Take<qint16>(in);
    // An offset outside the pool marks the stream as corrupt, which stops the loop in
    // DecodeTemplate. A pool without a closing zero byte still ends, as QByteArray keeps one after
    // its data.
    if (offset >= 0 && offset < pool.size())
        return DecodeText(pool.constData() + offset);
    in.setStatus(QDataStream::ReadCorruptData);
    return {};
}

CBlkPageElement ReadElement(QDataStream& in, const QByteArray& pool)
{
    CBlkPageElement element;
    // The braces matter: they guarantee that the reads run from left to right, which function
    // arguments would not.
    element.rect = {Take<qint16>(in), Take<quint16>(in), Take<qint16>(in), Take<quint16>(in)};
    element.tag = Take<quint8>(in);

    const auto style = Take<quint16>(in);
    element.elementClass = ElementClass(classBits.From(style));
    element.subKind = subKindBits.From(style);
    element.type = ElementType(typeBits.From(style));
    element.font = fontBits.From(style);
    element.cellId = Take<qint16>(in);

    const auto frame = Take<quint16>(in);
    element.borders = {Border(leftBits.From(frame)), Border(topBits.From(frame)), Border(rightBits.From(frame)),
                       Border(bottomBits.From(frame))};
    element.rounded = roundedBit.From(frame);
    element.alignY = AlignY(alignYBits.From(frame));

    const auto options = Take<quint16>(in);
    element.alignX = AlignX(alignXBits.From(options));
    element.wraps = wrapsBit.From(options);
    element.raisedBySecondText = raisedBit.From(options);
    element.isCheckBox = checkBoxBit.From(options);
    element.onScreen = screenBit.From(options);
    element.inPrint = printBit.From(options);

    element.text = TakeText(in, pool);
    element.secondText = TakeText(in, pool);
    return element;
}

std::map<int, BlkTemplate>& LoadedTemplates()
{
    static std::map<int, BlkTemplate> templates;
    return templates;
}

} // namespace

std::optional<QByteArray> EncodeTemplate(const BlkTemplate& pageTemplate)
{
    TextPool pool;
    pool.Add({});
    FieldWriter records;
    records.Put<qint16>(std::ssize(pageTemplate.elements));
    for (const CBlkPageElement& element : pageTemplate.elements)
        WriteElement(records, pool, element);

    FieldWriter header;
    header.Put<qint16>(pageTemplate.newPage);
    header.Put<qint16>(pageTemplate.onCurrentPage);
    header.bytes.append(reservedHeaderBytes, '\0');
    // The size must fit a signed 16-bit number, so the pool holds at most 32767 bytes, the same
    // reach as the signed offsets in the records.
    header.Put<qint16>(pool.bytes.size());
    if (!header.fits || !records.fits || !pool.encodable)
        return {};
    return header.bytes + pool.bytes + records.bytes;
}

std::optional<BlkTemplate> DecodeTemplate(QByteArrayView bytes)
{
    QDataStream in(bytes.toByteArray());
    in.setByteOrder(QDataStream::LittleEndian);
    BlkTemplate result;
    result.newPage = Take<qint16>(in) != 0;
    result.onCurrentPage = Take<qint16>(in) != 0;
    in.skipRawData(reservedHeaderBytes);
    const QByteArray pool = in.device()->read(Take<quint16>(in));
    // A failed read ends the loop at once, so a false count cannot add thousands of empty
    // elements.
    for (int left = Take<qint16>(in); left > 0 && in.status() == QDataStream::Ok; --left)
        result.elements.push_back(ReadElement(in, pool));
    // Bytes left over are refused as well as missing ones, so a file must match its count of
    // elements exactly.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return result;
}

const BlkTemplate* FindTemplate(int id)
{
    // A failure is not remembered: a file that cannot be read or decoded leaves no entry, and the
    // next call tries again. A template set earlier by ReplaceTemplate is found first, and the
    // file is not read.
    if (!LoadedTemplates().contains(id))
        if (const auto bytes = ReadWholeFile(ShippedDataPath(QStringLiteral("forms/%1.bin").arg(id))))
            ReplaceTemplate(id, DecodeTemplate(*bytes));
    const auto found = LoadedTemplates().find(id);
    return found == LoadedTemplates().end() ? nullptr : &found->second;
}

// Without a template the entry is dropped, and the next FindTemplate reads the file again.
// Pointers from FindTemplate survive the loading of other templates, since a std::map does not
// move its entries, but dropping this one ends theirs, and replacing it changes what they show.
void ReplaceTemplate(int id, std::optional<BlkTemplate> pageTemplate)
{
    if (pageTemplate)
        LoadedTemplates()[id] = std::move(*pageTemplate);
    else
        LoadedTemplates().erase(id);
}
