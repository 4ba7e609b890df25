/*
 * Plays the recorded commands of a page onto a canvas. The layout has fixed their rectangles by
 * then, but what may change until the end, such as section totals, referenced strings, picture
 * files and the page geometry, is read only in Play. The references and pointers that commands
 * hold must therefore stay valid until the last play. Commands share the canvas and its state, so
 * those that hand it to other code, and the page header, save and restore it around their drawing.
 */
#include "Util/PUtil/print/layout/PrintCommand.h"

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/SafeFile.h"

#include <QBuffer>
#include <QImageReader>

namespace {

constexpr TextFormat oneLine = TextFlag::SingleLine | TextFlag::NoClip;
constexpr int headerPoints = 8;
// Eight points are 160 twips, which makes the gap 40.
constexpr int headerHeight = PointsToTwips(headerPoints);
constexpr int headerGap = headerHeight / 4;

// The size that the picture says it has, in twips.
QSize NaturalSize(const QImage& image)
{
    // A metre holds 1440 / 0.0254 twips, rounded. A picture 1000 pixels wide at 3937 dots per
    // metre, about 100 per inch, becomes 14400 twips wide.
    constexpr int twipsPerMetre = 56693;
    if (image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0)
        return image.size() * twipsPerPixel;
    return {ScaleRounded(image.width(), twipsPerMetre, image.dotsPerMeterX()),
            ScaleRounded(image.height(), twipsPerMetre, image.dotsPerMeterY())};
}

// Whether a PDF file can carry the file as it stands: a JPEG of grey or RGB colour. The four colours of print are left to the
// decoder, since such a file often stores them inverted, which a PDF file does not say.
bool IsPlainJpeg(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return false;
    // Walks the segments after the two opening bytes. The bound covers the furthest byte read
    // below, so a file cut short ends the walk and counts as not plain.
    for (qsizetype at = 2; at + 9 < bytes.size() && quint8(bytes[at]) == 0xFF;) {
        const auto marker = quint8(bytes[at + 1]);
        // The frame headers lie in this range; C4, C8 and CC are other segments within it.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // Marker and length take four bytes, precision one, height and width two each, so the
            // component count is at offset 9.
            const auto components = quint8(bytes[at + 9]);
            return components == 1 || components == 3;
        }
        // The length is stored high byte first and includes its own two bytes but not the marker:
        // 00 10 means a step of 18.
        at += 2 + (quint8(bytes[at + 2]) << 8 | quint8(bytes[at + 3]));
    }
    return false;
}

} // namespace

CPCDrawText::CPCDrawText(QString text, const PageRect& rect, TextFormat format, SharedFont font)
    : CPrintCommandEx(rect), text(std::move(text)), format(format), font(std::move(font))
{}

void CPCDrawText::Play(CCanvas& canvas, PlayMode) const
{
    canvas.SetFont(*font);
    // Text() is virtual, so page numbers and string references get their final text here. NoClip
    // lets a text wider than the rectangle estimated for it show whole.
    canvas.DrawText(Text(), rect, format | TextFlag::NoClip);
}

CPCMLDrawText::CPCMLDrawText(QString text, const PageRect& rect, SharedFont font)
    : CPrintCommandEx(rect), text(std::move(text)), font(std::move(font))
{}

void CPCMLDrawText::Play(CCanvas& canvas, PlayMode) const
{
    CMLDC(*font).DrawML(&canvas, CMLDC::Mode::Printer, text, rect, TextFlag::NoClip);
}

CPCPrintPageNum::CPCPrintPageNum(int page, const PageRect& rect, SharedFont font, const int* sectionTotal, PageNumberStyle style)
    : CPCDrawText({}, rect, oneLine | TextFlag::Right, std::move(font)), page(page), sectionTotal(sectionTotal), style(style)
{}

// Without a section total only the number is shown. Page 2 of 5 reads "2/5" or "2(5)", the latter
// also when no slash function is set. A section of one page shows nothing unless the style is
// Always.
QString CPCPrintPageNum::Text() const
{
    if (!sectionTotal)
        return QString::number(page);
    if (style != PageNumberStyle::Always && *sectionTotal == 1)
        return {};
    const auto& slash = GetPrintDefaults().slashPageNumbers;
    return QString(slash && slash() ? "%1/%2" : "%1(%2)").arg(page).arg(*sectionTotal);
}

CPCStringRef::CPCStringRef(const PageRect& rect, SharedFont font, const QString* reference)
    : CPCDrawText({}, rect, oneLine | TextFlag::Right, std::move(font)), reference(reference)
{}

CPCPicture::CPCPicture(QString file, HorizontalAlign align, const PageRect& rect)
    : CPrintCommandEx(rect), file(std::move(file)), align(align)
{}

void CPCPicture::Play(CCanvas& canvas, PlayMode) const
{
    // The bytes are kept beside the decoded image, as they may be handed on as they are. A failed
    // read leaves them empty, which decodes to a null image and draws nothing.
    QByteArray bytes = ReadWholeFile(file).value_or(QByteArray());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // A photograph stands as its camera held it, as every viewer shows it.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // A photograph goes into a PDF file as the JPEG that it is, where its decoded pixels would make the file many times larger;
    // one that its camera turned has been stood up, and no longer matches its file.
    const bool asJpeg = reader.transformation() == QImageIOHandler::TransformationNone && IsPlainJpeg(bytes);
    QSize size = NaturalSize(image);
    // Pictures are shrunk to fit but never enlarged: 8000 by 4000 in a place of 4000 by 3000
    // becomes 4000 by 2000.
    if (size.width() > rect.Width() || size.height() > rect.Height())
        size.scale(rect.Width(), rect.Height(), Qt::KeepAspectRatio);
    const int left = rect.left + (rect.Width() - size.width()) * static_cast<int>(align) / 2;
    canvas.DrawImage({left, rect.top, left + size.width(), rect.top + size.height()}, image, asJpeg ? bytes : QByteArray());
}

void CPCFillRect::Play(CCanvas& canvas, PlayMode) const
{
    if (rect.Height() == 0)
        canvas.DrawLine({rect.left, rect.top}, {rect.right, rect.top}, {.color = color});
    else
        canvas.FillRect(rect, color);
}

void CPCBlkPage::Play(CCanvas& canvas, PlayMode) const
{
    // The block may change the canvas as it likes; restoring it keeps that from the commands that
    // follow.
    canvas.Save();
    block.PrintPart(canvas, page, value);
    canvas.Restore();
}

void CPCObject::Play(CCanvas& canvas, PlayMode) const
{
    canvas.Save();
    drawer.DrawObjectPart(canvas, part);
    canvas.Restore();
}

void CSetPrintingOffSet::Play(CCanvas& canvas, PlayMode) const
{
    // Not enclosed in Save and Restore, since the shift has to outlast this command.
    canvas.Translate(MmToTwips(offsetMm.x()), MmToTwips(offsetMm.y()));
}

void CCalibrRect::Play(CCanvas& canvas, PlayMode) const
{
    const PrintFont font;
    // The single line stands on the bottom of this rectangle, which puts its lower left corner 10
    // mm in and 20 mm down, as the text says.
    const PageRect rect{MmToTwips(10), 0, MmToTwips(200), MmToTwips(20)};
    canvas.SetFont(font);
    canvas.DrawText("X. Nedre vänstra hörnet av X:et ska skrivas 10 mm in", rect, oneLine | TextFlag::Bottom);
    canvas.DrawText("   och 20 mm ner från papperskanten.", rect.Moved(0, font.height), oneLine | TextFlag::Bottom);
}

// Holds the geometry by reference and works out its places only in Play, so the page's geometry
// must outlive the command.
CPCHeader::CPCHeader(PageHeader header, int pageNumber, const PageGeometry& geometry)
    : header(std::move(header)), pageNumber(pageNumber), geometry(geometry)
{}

void CPCHeader::Play(CCanvas& canvas, PlayMode) const
{
    canvas.Save();
    canvas.SetFont(MakePrintFont({}, headerPoints, FontStyle::Italic));
    const PageRect rect = HeaderRect();
    canvas.DrawText(header.text.value_or(QString()), rect, oneLine);
    if (header.showPageNumber)
        canvas.DrawText(QString("Sida %1").arg(pageNumber), rect, oneLine | TextFlag::Right);
    canvas.DrawLine({rect.left, rect.bottom + headerGap}, {rect.right, rect.bottom + headerGap});
    if (header.showFooter)
        DrawFooter(canvas);
    canvas.Restore();
}

// The header reaches into wide margins.
PageRect CPCHeader::HeaderRect() const
{
    const QMargins& margins = geometry.margins;
    const int narrowest = std::min(margins.left(), margins.right());
    // Keeps half an inch of a narrow margin free and uses half of a wide one: 500 twips give 0,
    // 1000 give 280 and 2000 give 1000. Both rules give 720 at one inch, so there is no jump.
    const int reach = narrowest < twipsPerInch ? std::max(0, narrowest - twipsPerInch / 2) : narrowest / 2;
    const bool landscape = geometry.size.width() > geometry.size.height();
    // With a top margin of 1134 twips the header starts at 814 on landscape paper and at 283 on
    // portrait. It never starts higher than 80, half its own height.
    const int top = std::max(landscape ? margins.top() - 2 * headerHeight : margins.top() / 4, headerHeight / 2);
    return {margins.left() - reach, top, geometry.PrintableArea().right + reach, top + headerHeight};
}

void CPCHeader::DrawFooter(CCanvas& canvas) const
{
    PageRect rect = HeaderRect();
    // Starts 240 twips below the printable area, or at the bottom limit if that is higher up, so a
    // narrow bottom margin can pull the footer into the area.
    rect.top = std::min(geometry.PrintableArea().bottom + headerHeight + 2 * headerGap, geometry.bottomLimit);
    rect.bottom = geometry.size.height();
    canvas.DrawText(header.footerCenter, rect, oneLine | TextFlag::Center);
    // From here the top moves down step by step: the centre text stands above the rule, the left
    // text and the time below it.
    rect.top += headerHeight + headerGap;
    canvas.DrawLine({rect.left, rect.top}, {rect.right, rect.top});
    rect.top += headerGap;
    canvas.DrawText(header.footerLeft, rect, oneLine);
    // The time is that of playing, not of the layout.
    canvas.DrawText(Clock::Now().toString(u"yyyy-MM-dd HH.mm"), rect, oneLine | TextFlag::Right);
}
