#pragma once

// The base of appendices that grow page by page. Every page has the declared page cells and a locked copy of the first page's header.

#include "blocks/engine/BlkData2.h"

// One page of a block: it reaches that page's cells by their local ids. A light handle, good while the page exists.
class CBlkVariabler : public CellAccess {
public:
    CBlkVariabler(const CBlkData& block, int pageIndex) : CellAccess(block.GetCells(), ToPageCellId(pageIndex, 0)), index(pageIndex) {}

    int GetIndex() const { return index; }
    bool IsFirst() const { return index == 0; }
    CellId IdOf(CellId local) const { return ToPageCellId(index, local); }

private:
    int index;
};

inline constexpr QStringView carriedSumCaption = u"TRANSPORTSUMMA";
inline constexpr QStringView finalSumCaption = u"SUMMA";

class CBlkData2Multi : public CBlkData2 {
public:
    static constexpr int maxPages = 61;

    explicit CBlkData2Multi(const BlockSetup& setup);

    // There is always a page.
    int GetPageCount() const override { return pageCount; }
    CBlkVariabler GetPage(int pageIndex) const { return {*this, pageIndex}; }
    CBlkVariabler GetLastPage() const { return GetPage(pageCount - 1); }
    std::vector<CBlkVariabler> GetPages() const;

    // Adds pages up to the count without recalculating, as when a block is read.
    void SetPageCount(int count) override;
    // The same, followed by one recalculation.
    void SetPageCountAtLeast(int count);
    bool AddPage(Ask ask) override;
    void RemoveLastPage(Ask ask) override;
    bool OfferNewPage() override;

    // SetPreviousPage for a page after the first.
    void LinkPageToPrevious(int pageIndex);
    // The header, the footer and the cells that are the same on every page.
    void CopyHeaderToPages();
    // After the page count has changed.
    virtual void RecalculatePages() { Recalculate(wholeBlock); }

    bool IsMultiPage() const override { return true; }
    bool HasPageCommands() const override { return true; }
    int GetLayoutPageCount() const override { return pageCount; }
    std::vector<int> GetTemplateList(Medium medium) const override;
    // The range is given in local ids and runs through every page.
    std::vector<CellId> GetTabOrder(CellId first, CellId last) const override;
    bool SetCellText(CellId id, const QString& text, Edit edit = Edit::Modified) override;
    bool OnCellButton(CellId id) override;
    void SetAppendixNumberText(const QString& text) override;
    void OnCreated() override { RecalculatePages(); }
    void UpdateHeaderFromClosing() override;
    void RefreshHeader() override;
    void OnCellChanged(CellId id) override;
    void UpdateStatusText() override;
    // Also calls ResetPageForNewYear for each page, and recalculates.
    void ClearForNewYear() override;

protected:
    // By local ids, for every page present and to come.
    void DeclarePageCells(std::initializer_list<CellSpec> specs);

    virtual std::vector<int> GetPageTemplateList() const;
    // Where a row range starts on the page: 1 leaves out the carry-over row of later pages.
    virtual int GetPageIdOffset(int pageIndex) const { return pageIndex > 0 ? 1 : 0; }
    // Whether later pages get a copy of the header's account cell, beside which the balance stands.
    virtual bool HasBalanceCell() const { return true; }
    // A page after the first has got its cells, also while the block is read: the place to lock its carry-over row.
    virtual void Renumber(const CBlkVariabler& /*page*/) {}
    // Pages have been added or removed, also while the block is read; nothing is recalculated yet.
    virtual void OnPageCountChanged() {}
    virtual void SetPreviousPage(const CBlkVariabler& /*page*/, const CBlkVariabler& /*previous*/) {}
    // For what the declarations of the cells cannot say. It may add or remove pages for the new year; the pages after it are reset
    // as they then stand.
    virtual void ResetPageForNewYear(const CBlkVariabler& /*page*/) {}
    // What the forms above take from the pages, in a fixed order. The recalculation after a removed page compares only the pages that
    // stay, so RemoveLastPage compares these from before the removal with those after and tells the forms above of a change.
    virtual std::vector<CNum> GetHandedTotals() const { return {}; }
    // Tells the forms above that a handed total changed: the linked block, unless the form hands its totals to others.
    virtual void TellOfChangedTotals() { GetLinkedSourceBlock(); }
    // No change is seen where either side is invalid.
    static bool HandedTotalsDiffer(const std::vector<CNum>& was, const std::vector<CNum>& now);

private:
    void AppendPage();
    void RegisterPageCells(int pageIndex);
    void RegisterPageCell(CellSpec spec, int pageIndex);
    void CopyToLaterPages(CellId id);
    void LayoutPages();
    void CaptionPages();
    bool ConfirmAddPage();
    bool ConfirmRemoveLastPage();

    std::vector<CellSpec> pageCells;
    int pageCount = 1;
};
