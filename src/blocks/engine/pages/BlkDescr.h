#pragma once

// The laid-out pages of a block, in twips. For the screen all pages lie below one another in page record 0, parted by page breaks;
// for the printer each has its own record.

#include "blocks/engine/pages/BlkFontSet.h"
#include "blocks/engine/pages/BlkTemplate.h"

#include <QHash>
#include <QPoint>

class CBlkData;
class CCanvas;

// In a template list: the templates that follow belong to the next page of a multi-page block.
constexpr int nextPageMarker = -2;
// Ends a run of element flags. A single run holds for every template; several runs go to one template each.
constexpr char endOfFlagRun = '\xFF';

struct LayoutRequest {
    std::vector<int> templateIds{};
    // The tags to hide. One below 100 also closes the gap up to the elements that have the next tag.
    QByteArray elementFlags{};
    int scalePercent = 100;
    // Of each template, in tenths of a millimetre.
    std::vector<QPoint> offsets{};
};

struct CBlkPage {
    QSize size{0, 0};
    std::vector<CBlkPageElement> elements;
};

enum class PagePart { Whole = 0, BodyValues = 1, AllValues = 2 };
enum class CellSearch { First, Last, Next, Previous };

class CBlkDescr {
public:
    explicit CBlkDescr(Medium medium);

    // False, and no pages, when a template is missing. The block may patch each template.
    bool Load(const LayoutRequest& request, const CBlkData* block);
    void FreePages();
    bool IsLoaded() const { return !pages.empty(); }

    Medium GetMedium() const { return medium; }
    const CBlkFontSet& GetFonts() const { return fonts; }
    // Counted from 0; an empty page where there is no such record.
    const CBlkPage& GetPageRecord(int index = 0) const;
    int GetPageCount() const;
    // Where a page, counted from 1, starts on the screen.
    int GetPageTop(int pageNumber) const;

    // These look in page record 0.
    int FindElementIndex(CellId id) const;
    const CBlkPageElement* FindElement(CellId id) const;
    CellId HitTestCell(QPoint point) const;
    // The cell or button that takes the focus; `from` itself when there is no other.
    CellId FindCell(const CBlkData* block, CellId from, CellSearch search) const;
    // The cells from `first` to `last` in element order; none when `first` is not placed.
    std::vector<CellId> CollectTabOrder(CellId first, CellId last, const CBlkData& block) const;

    // Draws a page record, or what of it touches `visible`. On the screen, check boxes and buttons are left to the view.
    bool DrawPage(CCanvas& canvas, const CBlkData& block, int record = 0, PagePart part = PagePart::Whole,
                  const std::optional<PageRect>& visible = {}) const;
    void EraseBackground(CCanvas& canvas, const CBlkData& block, const PageRect& area) const;

private:
    void IndexScreenPage();

    Medium medium;
    CBlkFontSet fonts;
    std::vector<CBlkPage> pages;
    QHash<CellId, int> elementIndexes;
    std::vector<int> pageBreakTops;
    mutable bool drawing = false;
};

// The text with each "#name#" replaced by the block.
QString ResolvePlaceholders(const QString& text, const CBlkData& block);
