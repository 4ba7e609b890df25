#include "Util/PUtil/print/job/PrintHandler.h"

#include "Util/Platform/Progress.h"

#include <QScopedValueRollback>

namespace {

// The item that sets the running page header when its turn comes.
class CHeader : public CPrintData {
public:
    explicit CHeader(PageHeader header) : header(std::move(header)) {}

    bool Print(int) override
    {
        GetLinePrint()->SetPageHeader(header);
        return true;
    }

private:
    PageHeader header;
};

} // namespace

CPrintHandler::CPrintHandler(PlayMode mode) : mode(mode) {}

CPrintHandler::~CPrintHandler()
{
    ReleaseItems();
}

void CPrintHandler::AddHeader(PageHeader header)
{
    AddOwnedPrintData(std::make_unique<CHeader>(std::move(header)));
}

void CPrintHandler::AddTitle(const QString& title, const QString& footerLeft, const QString& footerCenter)
{
    AddHeader({title, footerLeft, footerCenter});
}

void CPrintHandler::AddHeaderProvider(CPrintData& provider, int parameter)
{
    AddHeader({.provider = &provider, .parameter = parameter});
}

void CPrintHandler::AddHeaderProviderAlt(CPrintData& provider, CPrintInfoStruct* settings)
{
    AddHeader({.provider = &provider, .settings = settings});
}

int CPrintHandler::AddEntry(Entry entry)
{
    entry.item->SetLinePrint(&layout);
    entries.push_back(std::move(entry));
    ended = false;
    return static_cast<int>(entries.size()) - 1;
}

int CPrintHandler::AddPrintData(CPrintData& item, int parameter)
{
    return AddEntry({&item, parameter});
}

int CPrintHandler::AddPrintDataWithSettings(CPrintData& item, std::unique_ptr<CPrintInfoStruct> settings)
{
    return AddEntry({&item, 0, std::move(settings)});
}

int CPrintHandler::AddOwnedPrintData(std::unique_ptr<CPrintData> item, int parameter)
{
    return item ? AddPrintData(*ownedItems.emplace_back(std::move(item)), parameter) : -1;
}

int CPrintHandler::AddOwnedPrintDataWithSettings(std::unique_ptr<CPrintData> item, std::unique_ptr<CPrintInfoStruct> settings)
{
    return item ? AddPrintDataWithSettings(*ownedItems.emplace_back(std::move(item)), std::move(settings)) : -1;
}

bool CPrintHandler::Print(int first, int last)
{
    if (layingOut)
        return false;
    if (first > 0 && last >= first) {
        firstPage = first;
        lastPage = last;
    }
    const WaitCursor waitCursor;
    LayOut();
    EndLayout(Pages::Keep);
    return GetPageCount() > 0;
}

void CPrintHandler::LayOut()
{
    const QScopedValueRollback guard(layingOut, true);
    const auto take = [this](int number) { storage.AddPage({layout.RecordPage(number, mode), layout.GetPageSettings(number)}); };
    if (lastPage < INT_MAX) {
        const int kept = storage.GetPageCount();
        const auto forget = [this, kept] { storage.RemoveFrom(kept); };
        if (!LayOutRange(firstPage, lastPage, {take, forget}))
            forget();
        return;
    }
    const int kept = storage.GetPageCount();
    const auto forget = [this, kept] { storage.RemoveFrom(kept); };
    if (!LayOutRecording(firstPage, {take, forget}))
        forget();
}

bool CPrintHandler::LayOutRecording(int first, const PageSink& sink)
{
    // A page is handed over as it settles only while every page so far has been, and only while nothing read at playing, a return to
    // a settled page or a change after the layout has shown that it must wait for the end.
    bool early = !ChangesPagesAfterLayout();
    int handedBefore = 0;
    layout.HandSettledPages([&](int index) {
        early = early && index == handedBefore && !layout.HoldsLateContent() && !layout.WentBackToASettledPage() &&
                !layout.ShowsTotalsUpTo(index);
        if (!early)
            return;
        if (index + 1 >= first)
            sink.take(index + 1);
        layout.ReleasePage(index + 1);
        handedBefore = index + 1;
    });
    const bool laidOut = LayOutPages();
    layout.HandSettledPages(nullptr);
    if (!laidOut)
        return false;
    if (handedBefore > 0 && layout.WentBackToASettledPage()) {
        // The layout went back to a page that may have been handed over: the job is laid out again and recorded whole.
        sink.restart();
        if (!LayOutAgain())
            return false;
        handedBefore = 0;
    }
    TakeLaidOutPages(std::max(first, handedBefore + 1), INT_MAX, sink);
    return true;
}

bool CPrintHandler::LayOutPages()
{
    layout.Begin();
    for (const Entry& entry : entries) {
        layout.SetCurrentItem(entry.item);
        const bool goOn = LayOutItem(entry);
        layout.SetCurrentItem(nullptr);
        if (layout.IsAborted())
            return false;
        if (!goOn || layout.IsStopped())
            break;
    }
    ResetPageData();
    OnPagesLaidOut(layout, layout.GetPageCount());
    return true;
}

void CPrintHandler::TakeLaidOutPages(int first, int last, const PageSink& sink)
{
    for (int number = first; number <= std::min(last, layout.GetPageCount()); ++number) {
        sink.take(number);
        layout.ReleasePage(number);
    }
}

bool CPrintHandler::LayOutRange(int first, int last, const PageSink& sink)
{
    // Pages are freed only once the job is long, and only while nothing read at playing or a return to a settled page has shown that
    // the job must be held whole. A short range is kept for as long as its pages need nothing of the whole, so that the layout can
    // stop after it.
    const bool mayStream = !ChangesPagesAfterLayout();
    const bool shortRange = last < INT_MAX && last - first < holdWholeUpToPages;
    const auto settledForGood = [&] { return mayStream && !layout.HoldsLateContent() && !layout.WentBackToASettledPage(); };
    const auto mayStopAfterRange = [&] { return shortRange && settledForGood() && !layout.ShowsTotalsUpTo(last - 1); };
    int freedBefore = 0;
    bool freed = false;
    layout.HandSettledPages([&](int index) {
        if (index + 1 == last && mayStopAfterRange()) {
            layout.StopLayout();
            return;
        }
        if (!settledForGood() || layout.GetPageCount() <= holdWholeUpToPages)
            return;
        const bool keepRange = mayStopAfterRange();
        for (; freedBefore <= index; ++freedBefore) {
            if (keepRange && freedBefore + 1 >= first)
                continue;
            layout.ReleasePage(freedBefore + 1);
            freed = true;
        }
    });
    const bool laidOut = LayOutPages();
    layout.HandSettledPages(nullptr);
    if (!laidOut)
        return false;
    if (!freed || layout.IsStopped()) {
        TakeLaidOutPages(first, last, sink);
        return true;
    }
    // A page was freed before the job showed that it must be held whole.
    if (!settledForGood()) {
        if (!LayOutAgain())
            return false;
        TakeLaidOutPages(first, last, sink);
        return true;
    }

    // The second layout hands over each page as it settles, with the totals that the first one found, and stops after the range.
    const std::vector<int> totals = layout.GetSectionTotals();
    const int pageCount = layout.GetPageCount();
    int nextPage = 1;
    layout.UseSectionTotals(totals);
    layout.HandSettledPages([&](int index) {
        for (; nextPage <= index + 1; ++nextPage) {
            if (nextPage >= first && nextPage <= last)
                sink.take(nextPage);
            layout.ReleasePage(nextPage);
        }
        if (nextPage > last)
            layout.StopLayout();
    });
    const bool laidOutAgain = LayOutAgain();
    layout.HandSettledPages(nullptr);
    layout.UseSectionTotals({});
    if (!laidOutAgain)
        return false;
    if (FollowsFirstLayout(totals, pageCount)) {
        for (; nextPage <= std::min(last, pageCount); ++nextPage) {
            if (nextPage >= first)
                sink.take(nextPage);
            layout.ReleasePage(nextPage);
        }
        return true;
    }
    // The second layout did not follow the first: what was taken is discarded, and the job is laid out whole.
    sink.restart();
    if (!LayOutAgain())
        return false;
    TakeLaidOutPages(first, last, sink);
    return true;
}

bool CPrintHandler::FollowsFirstLayout(const std::vector<int>& totals, int pageCount) const
{
    if (layout.WentBackToASettledPage() || layout.HoldsLateContent())
        return false;
    const std::vector<int> now = layout.GetSectionTotals();
    if (!layout.IsStopped())
        return layout.GetPageCount() == pageCount && now == totals;
    // Stopped after the range: the sections closed so far are those that the first layout counted, and the open one is no longer.
    return now.size() <= totals.size() && std::equal(now.begin(), now.end() - 1, totals.begin()) && now.back() <= totals[now.size() - 1];
}

bool CPrintHandler::LayOutAgain()
{
    layout.Begin();
    for (const Entry& entry : entries)
        entry.item->EndPrint();
    return LayOutPages();
}

bool CPrintHandler::LayOutItem(const Entry& entry)
{
    CPrintData& item = *entry.item;
    CPrintInfoStruct* const settings = entry.settings.get();
    // Another job, or an item that this one printed through, may have detached it since it was added.
    item.SetLinePrint(&layout);
    item.ResetTitle();

    const bool ownOrientation = settings && settings->orientation > Orientation::Default;
    if (settings)
        item.SetDuplex(settings->duplex);
    item.SetOrientation(ownOrientation ? settings->orientation : layout.GetOrientation());
    if (settings && !settings->marginsMm.isNull())
        item.SetMargins(settings->marginsMm);
    item.SetScale(settings ? settings->scale : PageScale());
    item.SetPrinter(item.GetPrinter());

    if (!(settings ? item.BeginPrintWithSettings(settings) : item.BeginPrint(entry.parameter)))
        return false;
    if (settings)
        item.PrintWithSettings(settings);
    else
        item.Print(entry.parameter);
    return true;
}

void CPrintHandler::EndLayout(Pages pages)
{
    layout.Begin();
    for (const Entry& entry : entries)
        entry.item->EndPrint();
    ended = true;
    if (!keepItems || mode != PlayMode::Preview)
        ReleaseItems();
    if (pages == Pages::Free)
        storage.Clear();
}

void CPrintHandler::ReleaseItems()
{
    for (const Entry& entry : entries)
        entry.item->SetLinePrint(nullptr);
    if (!ended) {
        for (const auto& item : ownedItems)
            item->EndPrint();
    }
    entries.clear();
    ownedItems.clear();
    ended = true;
}

bool CPrintHandler::PrintRecordedPages(const CPageSelection& selection) const
{
    return storage.PrintPages(printDialog, selection) > 0;
}
