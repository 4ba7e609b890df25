#include "blocks/engine/pages/TemplateLayout.h"

#include <algorithm>
#include <span>

namespace {

using Elements = std::vector<CBlkPageElement>;

// An element of this sub-kind needs a permission to print, which no form gives.
constexpr int restrictedSubKind = 2;
// Hiding a group below this tag closes the gap that it leaves.
constexpr int firstGapKeepingTag = 100;
// Groups from this tag up are alternatives, followed by an element that is none of them.
constexpr int firstAlternativeTag = 90;

bool IsShown(const CBlkPageElement& element, Medium medium)
{
    return medium == Medium::Screen ? element.onScreen : element.inPrint && element.subKind != restrictedSubKind;
}

void Place(PageRect& rect, const TemplatePlacement& placement)
{
    rect = rect.Moved(placement.offset.x(), placement.offset.y());
    rect.left = qRound(rect.left * placement.scalePercent / 100.0);
    rect.right = qRound(rect.right * placement.scalePercent / 100.0);
}

std::optional<int> TopOfGroup(const Elements& elements, int tag)
{
    std::optional<int> top;
    for (const CBlkPageElement& element : elements)
        if (element.tag == tag)
            top = std::min(top.value_or(element.rect.top), element.rect.top);
    return top;
}

// Where the content goes on after the group.
std::optional<int> FindResumeLine(const Elements& elements, int tag, int groupTop)
{
    if (tag < firstAlternativeTag)
        return TopOfGroup(elements, tag + 1);
    const auto follows = [groupTop](const CBlkPageElement& element) {
        return (element.tag < firstAlternativeTag || element.tag > firstGapKeepingTag) && element.rect.top > groupTop;
    };
    const auto next = std::find_if(std::ranges::find(elements, tag, &CBlkPageElement::tag), elements.end(), follows);
    return next == elements.end() ? std::nullopt : std::optional(next->rect.top);
}

void RemoveGroup(Elements& elements, int tag)
{
    std::erase_if(elements, [tag](const CBlkPageElement& element) { return element.tag == tag; });
}

// What stands from the resume line down moves up to the top of the gap.
void CloseGap(Elements& elements, int top, int resume)
{
    for (CBlkPageElement& element : elements)
        if (element.rect.top >= resume)
            element.rect = element.rect.Moved(0, top - resume);
}

void HideGroup(Elements& elements, int tag)
{
    const std::optional<int> top = TopOfGroup(elements, tag);
    if (!top)
        return;
    const std::optional<int> resume = tag < firstGapKeepingTag ? FindResumeLine(elements, tag, *top) : std::nullopt;
    RemoveGroup(elements, tag);
    if (resume)
        CloseGap(elements, *top, *resume);
}

void ThinDown(Border& side)
{
    if (side == Border::Thick)
        side = Border::Thin;
}

// Copies the elements to its result, with each repeat group written out and what follows moved down.
class RepeatExpander {
public:
    Elements Expand(const Elements& elements)
    {
        for (auto at = elements.begin(); at != elements.end(); ++at) {
            if (at->elementClass == ElementClass::RepeatStart) {
                const auto end = std::ranges::find(at, elements.end(), ElementClass::RepeatEnd, &CBlkPageElement::elementClass);
                AddGroup({at + 1, end}, std::max(1, at->text.toInt()));
                at = end - 1;
            } else if (at->elementClass != ElementClass::RepeatEnd) {
                AddSingle(*at);
            }
        }
        return std::move(result);
    }

private:
    struct Growth {
        int top, height;
    };

    // An element that starts above a group only grows, so that a frame goes on enclosing it.
    void AddSingle(CBlkPageElement element)
    {
        const int top = element.rect.top;
        for (const Growth& growth : growths) {
            element.rect.top += top > growth.top ? growth.height : 0;
            element.rect.bottom += growth.height;
        }
        result.push_back(std::move(element));
    }

    void AddGroup(std::span<const CBlkPageElement> row, int count)
    {
        if (row.empty())
            return;
        const int rowHeight = row.front().rect.Height();
        for (int copy = 0; copy < count; ++copy) {
            for (const CBlkPageElement& source : row) {
                CBlkPageElement& element = result.emplace_back(source);
                element.rect = element.rect.Moved(0, addedHeight + copy * rowHeight);
                element.cellId += element.cellId != 0 ? copy : 0;
                ThinDown(element.borders.top);
                if (copy < count - 1 || &source == &row.front())
                    ThinDown(element.borders.bottom);
            }
        }
        growths.push_back({row.front().rect.top, rowHeight * (count - 1)});
        addedHeight += growths.back().height;
    }

    Elements result;
    std::vector<Growth> growths;
    int addedHeight = 0;
};

} // namespace

BlkTemplate PrepareTemplate(const BlkTemplate& source, const TemplatePlacement& placement)
{
    BlkTemplate prepared = source;
    std::erase_if(prepared.elements, [&](const CBlkPageElement& element) { return !IsShown(element, placement.medium); });
    for (CBlkPageElement& element : prepared.elements)
        Place(element.rect, placement);
    for (const char tag : placement.hiddenTags)
        HideGroup(prepared.elements, quint8(tag));
    prepared.elements = RepeatExpander().Expand(prepared.elements);
    return prepared;
}

void CloseUpGroup(std::vector<CBlkPageElement>& elements, int tag)
{
    const std::optional<int> top = TopOfGroup(elements, tag);
    if (!top)
        return;
    int bottom = *top;
    for (const CBlkPageElement& element : elements)
        if (element.tag == tag)
            bottom = std::max(bottom, element.rect.bottom);
    RemoveGroup(elements, tag);
    // The next row below the group, which may begin lower than where the group ends.
    std::optional<int> resume;
    for (const CBlkPageElement& element : elements)
        if (element.rect.top >= bottom)
            resume = std::min(resume.value_or(element.rect.top), element.rect.top);
    if (!resume)
        return;
    for (CBlkPageElement& element : elements)
        if (element.rect.top < *top && element.rect.bottom >= *resume)
            element.rect.bottom -= *resume - *top;
    CloseGap(elements, *top, *resume);
}
