/*
 * Turns a list of template numbers into laid-out pages and answers questions about the elements on
 * them. Load prepares a copy of each template, lets the block change it and appends it to a page
 * record; then it indexes record 0 by cell and notes the page breaks. The lookups, the hit test
 * and the focus and tab searches rely on that index and on the order of the elements, so they give
 * useful answers only after a successful Load.
 */
#include "blocks/engine/pages/BlkDescr.h"

#include "blocks/engine/BlkData.h"
#include "blocks/engine/pages/TemplateLayout.h"

namespace {

// Flags without an end mark, or with one, form a single run that is used for each template. With
// two marks or more, the template's index picks its run: in "a", mark, "b", mark, template 1 gets
// "b", and a template beyond the runs hides nothing. A template without an offset keeps the
// default one.
TemplatePlacement PlacementOf(const LayoutRequest& request, size_t templateIndex, Medium medium)
{
    TemplatePlacement placement{.medium = medium, .scalePercent = request.scalePercent};
    if (templateIndex < request.offsets.size()) {
        const QPoint offset = request.offsets[templateIndex];
        placement.offset = {TenthMmToTwips(offset.x()), TenthMmToTwips(offset.y())};
    }
    const bool singleRun = request.elementFlags.count(endOfFlagRun) <= 1;
    placement.hiddenTags = request.elementFlags.split(endOfFlagRun).value(singleRun ? 0 : qsizetype(templateIndex));
    return placement;
}

// Without a block, or for a cell that the block does not know, the answer is true, so that the
// search can also run on a bare layout.
bool IsNormalOrUnknown(const CBlkData* block, CellId id)
{
    const CBlkCell* found = block ? block->FindCell(id) : nullptr;
    return !found || found->GetCellState() == CellState::Normal;
}

bool TakesFocus(const CBlkPageElement& element, const CBlkData* block)
{
    if (block && !block->IsCellControlShown(element))
        return false;
    if (element.IsInput())
        return IsNormalOrUnknown(block, element.cellId);
    return element.type == ElementType::Control || element.elementClass == ElementClass::Stop;
}

// The right and bottom edges are outside, so a point on the border between two adjoining cells
// belongs to just one of them.
bool Holds(const PageRect& rect, QPoint point)
{
    return rect.left <= point.x() && point.x() < rect.right && rect.top <= point.y() && point.y() < rect.bottom;
}

} // namespace

CBlkDescr::CBlkDescr(Medium forMedium) : medium(forMedium), fonts(forMedium) {}

bool CBlkDescr::Load(const LayoutRequest& request, const CBlkData* block)
{
    FreePages();
    int pageIndex = 0;
    size_t templateIndex = 0;
    for (const int id : request.templateIds) {
        // A marker raises the page index but not the template index, which picks offsets and
        // flags. In the list 10, -2, 11 the template 11 has template index 1 and page index 1.
        if (id == nextPageMarker) {
            ++pageIndex;
            continue;
        }
        const BlkTemplate* source = FindTemplate(id);
        if (!source) {
            FreePages();
            return false;
        }
        BlkTemplate prepared = PrepareTemplate(*source, PlacementOf(request, templateIndex++, medium));
        // The block's changes must come before the page decision and AppendTemplate below, because
        // both use the prepared template; a newPage that the block sets still takes effect. The
        // loaded template behind `source` stays as it was.
        if (block) {
            block->AdjustTemplateElements(medium, id, prepared.elements);
            block->PatchTemplate(prepared);
        }
        if (pages.empty() || (medium == Medium::Printer && prepared.newPage))
            pages.emplace_back();
        AppendTemplate(pages.back(), prepared, pageIndex, fonts);
    }
    IndexScreenPage();
    return IsLoaded();
}

void CBlkDescr::IndexScreenPage()
{
    int index = 0;
    // The index counts all elements, page breaks and frames too, since it is used as a position in
    // the page record. Frames are left out as targets so that a lookup finds the cell itself, and
    // of several elements with the same cell the first is kept.
    for (const CBlkPageElement& element : GetPageRecord().elements) {
        if (element.elementClass == ElementClass::PageBreak)
            pageBreakTops.push_back(element.rect.top);
        else if (element.cellId != 0 && element.elementClass != ElementClass::Frame && !elementIndexes.contains(element.cellId))
            elementIndexes.insert(element.cellId, index);
        ++index;
    }
}

void CBlkDescr::FreePages()
{
    pages.clear();
    elementIndexes.clear();
    pageBreakTops.clear();
}

const CBlkPage& CBlkDescr::GetPageRecord(int index) const
{
    static const CBlkPage none;
    return index >= 0 && index < std::ssize(pages) ? pages[index] : none;
}

int CBlkDescr::GetPageCount() const
{
    // The screen has one page more than it has breaks, so it reports 1 even when nothing is
    // loaded, where the printer reports 0.
    return int(medium == Medium::Printer ? pages.size() : pageBreakTops.size() + 1);
}

int CBlkDescr::GetPageTop(int pageNumber) const
{
    if (medium == Medium::Printer || pageNumber < 2 || pageBreakTops.empty())
        return 0;
    // Page 2 starts at break 0, hence the 2 taken off. With breaks at 500 and 1000, page 2 gives
    // 499, page 3 gives 999, and a higher number is held to page 3.
    return std::max(0, pageBreakTops[std::min(pageNumber, GetPageCount()) - 2] - 1);
}

int CBlkDescr::FindElementIndex(CellId id) const
{
    return elementIndexes.value(id, -1);
}

const CBlkPageElement* CBlkDescr::FindElement(CellId id) const
{
    const int index = FindElementIndex(id);
    return index < 0 ? nullptr : &GetPageRecord().elements[index];
}

CellId CBlkDescr::HitTestCell(QPoint point) const
{
    for (const CBlkPageElement& element : GetPageRecord().elements) {
        const bool clickable = element.IsCell() || (element.elementClass == ElementClass::Text && element.type == ElementType::Control);
        if (clickable && element.cellId != noCell && Holds(element.rect, point))
            return element.cellId;
    }
    return noCell;
}

CellId CBlkDescr::FindCell(const CBlkData* block, CellId from, CellSearch search) const
{
    const std::vector<CBlkPageElement>& elements = GetPageRecord().elements;
    if (elements.empty())
        return noCell;
    const int count = int(elements.size());
    // A cell that is not placed counts as element 0, so Next begins at element 1 and Previous
    // finds nothing and ends in the fallback below, which returns the cell of the starting
    // element.
    const int start = std::max(0, FindElementIndex(from));
    const int step = search == CellSearch::First || search == CellSearch::Next ? 1 : -1;
    const int first = search == CellSearch::First ? 0 : search == CellSearch::Last ? count - 1 : start + step;
    for (int index = first; index >= 0 && index < count; index += step)
        if (TakesFocus(elements[index], block))
            return elements[index].cellId;
    return elements[start].cellId;
}

std::vector<CellId> CBlkDescr::CollectTabOrder(CellId first, CellId last, const CBlkData& block) const
{
    const int start = FindElementIndex(first);
    if (start < 0)
        return {};
    const bool all = block.IncludeAllCellsInTabOrder(first);
    std::vector<CellId> ids;
    for (const CBlkPageElement& element : std::span(GetPageRecord().elements).subspan(start)) {
        if (!element.IsCell())
            continue;
        if (all || IsNormalOrUnknown(&block, element.cellId))
            ids.push_back(element.cellId);
        // Tested after the state, so a `last` that is itself left out still ends the list. If
        // `last` does not come after `first`, the list runs to the end of the page.
        if (element.cellId == last)
            break;
    }
    return ids;
}
