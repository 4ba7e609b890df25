#pragma once

// The recorded pages of a print job, and their way to the printer.

#include "Util/PUtil/print/drawing/RecordedPage.h"
#include "Util/PUtil/print/layout/PageSettings.h"

#include <climits>

struct CMetaPage {
    RecordedPage drawing;
    PageSettings settings;
};

// Which pages to print or save, and how.
struct CPageSelection {
    int first = 0, last = INT_MAX; // indexes, from 0
    int copies = 1;
    bool oddPages = true, evenPages = true; // as the user counts them, from 1
    int scalePercent = 100;                 // on paper only

    bool IsSelected(int index) const { return first <= index && index <= last && (index % 2 == 0 ? oddPages : evenPages); }
};

using PageSelection = CPageSelection;

enum class PrintDialog { Hidden, Shown };

class CMetaHandleStorage {
public:
    // Keeps the page with its texts copied into one block of its own, so that many pages held cost few blocks.
    void AddPage(CMetaPage page);
    // Null for an index that has no page.
    const CMetaPage* GetPage(int index) const;
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    std::vector<const CMetaPage*> SelectPages(const CPageSelection& selection) const;
    void Clear() { pages.clear(); }
    // Forgets the pages from that index on.
    void RemoveFrom(int index) { pages.resize(std::min(pages.size(), static_cast<std::size_t>(std::max(index, 0)))); }

    // Answers the number of sheet sides that were sent to the printer, blank ones included.
    int PrintPages(PrintDialog dialog, const CPageSelection& selection = {}) const;

private:
    std::vector<CMetaPage> pages;
};
