/*
 * Turns the records of a prepared template into page elements and adds them to a page.
 * AppendTemplate settles the vertical base, moves each record there and hands it to ElementWriter,
 * which puts out a frame first and the content after it; texts go through TextSplitter, which cuts
 * them at their escapes. The writer appends straight to the page's own list, and only when all
 * records are written does the page grow to enclose the new elements.
 */
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "blocks/engine/pages/TemplateLayout.h"

#include <algorithm>

namespace {

constexpr int contentInset = 2;
constexpr int roundedContentInset = 6;
constexpr int gapBelowContent = 10;
constexpr int gapAfterPiece = 10;
// From this sub-kind on an element gets a frame element even when it has no borders.
constexpr int firstFramedSubKind = 2;
constexpr int secondTextFont = 0;
constexpr int fontEscapeDigits = 2;

bool IsPageBreak(const CBlkPageElement& element)
{
    return element.elementClass == ElementClass::PageBreak;
}

int LineHeight(const PrintFont& font)
{
    return MeasureFont(font).Height();
}

// Cuts a text at its layout escapes into elements of one line and one font each.
class TextSplitter {
public:
    // The copy in next serves as a cursor: its rectangle, font and text change from piece to
    // piece, and each piece put out is a copy of it.
    TextSplitter(const CBlkPageElement& whole, const CBlkFontSet& fontSet)
        : next(whole), fonts(fontSet), elementLeft(whole.rect.left), lineStart(whole.rect.left)
    {
        AlignLinesAtTop(int(whole.text.count(u"\\n")) + 1);
    }

    // From "Ab\nCd\f04Ef" come three pieces: "Ab", "Cd" one line below it, and "Ef" in font 4
    // right after "Cd". A lone backslash at the very end is no escape and stays in the text.
    void SplitInto(std::vector<CBlkPageElement>& elements)
    {
        // A copy is needed, as AddPiece overwrites the text in next.
        const QString text = next.text;
        qsizetype start = 0;
        for (qsizetype at = text.indexOf(u'\\'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'\\', start)) {
            AddPiece(elements, text.sliced(start, at - start));
            const QChar letter = text[at + 1];
            // This must come after AddPiece and before the font changes, because it measures the
            // piece just added in the font that piece was set in.
            MoveOn(letter);
            start = at + 2;
            if (letter == u'f') {
                next.font = text.mid(start, fontEscapeDigits).toInt();
                // A text may end within the two digits; the limit keeps the start within the text
                // for the last piece.
                start = std::min(start + fontEscapeDigits, text.size());
            }
        }
        AddPiece(elements, text.sliced(start));
    }

private:
    void AlignLinesAtTop(int lines)
    {
        // A single line keeps its alignment, which is applied when it is drawn.
        if (lines == 1 || next.alignY == AlignY::Top)
            return;
        // The block of lines is placed as a whole. Three lines of 200 in a height of 1000 leave
        // 400: the top moves down 200 for centre and 400 for bottom or unset. Too many lines give
        // a negative room and move the top up.
        const int room = next.rect.Height() - lines * LineHeight(fonts.Get(next.font));
        next.rect.top += next.alignY == AlignY::Center ? room / 2 : room;
        next.alignY = AlignY::Top;
    }

    // A check box is drawn once, with the first piece.
    void AddPiece(std::vector<CBlkPageElement>& elements, const QString& piece)
    {
        // Set even for an empty piece, so that MoveOn then measures a width of 0.
        next.text = piece;
        if (piece.isEmpty() && !next.isCheckBox)
            return;
        elements.push_back(next);
        if (next.isCheckBox) {
            next.isCheckBox = false;
            next.cellId = 0;
            next.type = ElementType::Static;
        }
    }

    void MoveOn(QChar letter)
    {
        const PrintFont& font = fonts.Get(next.font);
        const int width = TextWidth(font, next.text);
        int& x = next.rect.left;
        // The line start is where the next "\n" returns to. The letters a and f leave it alone,
        // while x, t and any unlisted letter move it to the new position, so that later lines
        // begin there too; o sets it back to the element's own left edge. With t, a piece 300 wide
        // at 100 is followed by one at 700.
        switch (letter.unicode()) {
        case u'n':
            x = lineStart;
            next.rect.top += LineHeight(font);
            break;
        case u'a':
        case u'f': x += width; break;
        case u'x': lineStart = x += width; break;
        case u't': lineStart = x += 2 * width; break;
        case u'o': lineStart = x = elementLeft; break;
        default: lineStart = x += width + gapAfterPiece; break;
        }
    }

    CBlkPageElement next;
    const CBlkFontSet& fonts;
    int elementLeft;
    int lineStart;
};

// Turns the records of a template into elements of a page.
class ElementWriter {
public:
    ElementWriter(std::vector<CBlkPageElement>& target, const CBlkFontSet& fontSet) : elements(target), fonts(fontSet) {}

    void Add(CBlkPageElement element)
    {
        if (element.elementClass == ElementClass::Button || element.elementClass == ElementClass::Stop) {
            elements.push_back(std::move(element));
            return;
        }
        if (IsPageBreak(element)) {
            AddPageBreak(element.rect.top);
            return;
        }
        const bool framed = element.borders != Borders{} || element.subKind >= firstFramedSubKind;
        // The frame goes first, while the element still has its borders and its full rectangle.
        if (framed)
            AddFrame(element);
        element.rect.left += framed && element.rounded ? roundedContentInset : contentInset;
        element.rect.top += contentInset;
        element.borders = {};
        // A framed text gets a class of its own, which DrawContent passes over.
        element.elementClass = framed && element.type == ElementType::Framed ? ElementClass::FramedText : ElementClass::Text;
        AddContent(std::move(element));
    }

    void AddPageBreak(int top)
    {
        elements.push_back(
            {.rect = {0, top, a4Size.width(), top}, .elementClass = ElementClass::PageBreak, .type = ElementType::PageBreak});
    }

private:
    // Only the frame of a caption cell goes when its cell is hidden.
    void AddFrame(const CBlkPageElement& element)
    {
        const bool isCaption = element.elementClass == ElementClass::Text && element.type == ElementType::Static && element.text.isEmpty();
        // The painter looks at these two types: a read-only frame is filled on screen, and a
        // page-break frame is not printed.
        const bool keepsType = element.type == ElementType::ReadOnlyCell || element.type == ElementType::PageBreak;
        elements.push_back({.rect = element.rect,
                            .tag = element.tag,
                            .elementClass = ElementClass::Frame,
                            .type = keepsType ? element.type : ElementType::None,
                            .cellId = isCaption ? element.cellId : 0,
                            .borders = element.borders,
                            .rounded = element.rounded});
    }

    void AddContent(CBlkPageElement element)
    {
        // Taken out before the text is split, or every piece would carry the second text along.
        const QString secondText = std::exchange(element.secondText, {});
        CBlkPageElement second{.rect = element.rect, .tag = element.tag, .font = secondTextFont, .secondText = secondText};
        // Raised by one line of its own font, which puts it above the first text.
        if (element.raisedBySecondText)
            second.rect = second.rect.Moved(0, -LineHeight(fonts.Get(secondTextFont)));

        const bool showsValue = element.cellId != 0 && !element.isCheckBox;
        if (!showsValue)
            TextSplitter(element, fonts).SplitInto(elements);
        if (!secondText.isEmpty())
            elements.push_back(std::move(second));
        if (showsValue) {
            element.text.clear();
            // A wrapping value starts at the top of its cell.
            if (element.wraps)
                element.alignY = AlignY::Top;
            elements.push_back(std::move(element));
        }
    }

    std::vector<CBlkPageElement>& elements;
    const CBlkFontSet& fonts;
};

int TopOfLastPageBreak(const CBlkPage& page)
{
    const auto last = std::find_if(page.elements.rbegin(), page.elements.rend(), IsPageBreak);
    return last == page.elements.rend() ? 0 : last->rect.top;
}

void ExtendPage(CBlkPage& page, const CBlkPageElement& element)
{
    // A page break spans the full paper width and must not widen the page.
    const int width = IsPageBreak(element) ? 0 : element.rect.right + contentInset;
    // The size only grows: an element ending at 500 across and 300 down asks for at least 502 by
    // 310.
    page.size = page.size.expandedTo({width, element.rect.bottom + gapBelowContent});
}

} // namespace

void AppendTemplate(CBlkPage& page, const BlkTemplate& prepared, int pageIndex, const CBlkFontSet& fonts)
{
    const size_t firstNew = page.elements.size();
    // Read before anything is added, so all records share one base. Without a page break, a
    // template for the current page starts at 0.
    const int base = prepared.onCurrentPage ? TopOfLastPageBreak(page) : page.size.height();
    ElementWriter writer(page.elements, fonts);
    // No break is added on an empty page, nor when the template brings its own.
    if (prepared.newPage && firstNew > 0 && std::ranges::none_of(prepared.elements, IsPageBreak))
        writer.AddPageBreak(base);
    for (CBlkPageElement element : prepared.elements) {
        element.rect = element.rect.Moved(0, base);
        // An id of 0 means no cell and must stay 0.
        if (element.cellId > 0)
            element.cellId = ToPageCellId(pageIndex, element.cellId);
        writer.Add(std::move(element));
    }
    for (size_t index = firstNew; index < page.elements.size(); ++index)
        ExtendPage(page, page.elements[index]);
}
