#pragma once

// The two stages by which a template becomes elements of a page.

#include "blocks/engine/pages/BlkDescr.h"

struct TemplatePlacement {
    Medium medium = Medium::Screen;
    QPoint offset{}; // twips
    int scalePercent = 100;
    QByteArray hiddenTags{};
};

// The elements that the medium shows: moved, scaled, with the hidden groups gone and the repeats written out.
BlkTemplate PrepareTemplate(const BlkTemplate& source, const TemplatePlacement& placement);

// Leaves out the elements of the group and moves what stands below them up into their place, so that the rows take no space; an
// element that encloses them, such as a frame, shrinks. For a group that the block hides while its form is laid out.
void CloseUpGroup(std::vector<CBlkPageElement>& elements, int tag);

// Adds the template below the page's content, as frames, single pieces of text, cells and controls. Cell ids become those of the page.
void AppendTemplate(CBlkPage& page, const BlkTemplate& prepared, int pageIndex, const CBlkFontSet& fonts);
