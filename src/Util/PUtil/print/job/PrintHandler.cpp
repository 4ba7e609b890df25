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
    if (!LayOutPages())
        return;
    for (int number = firstPage; number <= std::min(lastPage, layout.GetPageCount()); ++number) {
        storage.AddPage({layout.RecordPage(number, mode), layout.GetPageSettings(number)});
        layout.ReleasePage(number);
    }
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
        if (!goOn)
            break;
    }
    ResetPageData();
    OnPagesLaidOut(layout, layout.GetPageCount());
    return true;
}

CPrintHandler::Counted CPrintHandler::LayOutToCount()
{
    // Pages are freed only once the job is long, and only while nothing read at playing or a return to a settled page has shown that
    // the job must be held whole.
    const bool mayStream = !ChangesPagesAfterLayout();
    int freedBefore = 0;
    layout.HandSettledPages([&](int index) {
        if (!mayStream || layout.HoldsLateContent() || layout.WentBackToASettledPage() || layout.GetPageCount() <= holdWholeUpToPages)
            return;
        for (; freedBefore <= index; ++freedBefore)
            layout.ReleasePage(freedBefore + 1);
    });
    const bool laidOut = LayOutPages();
    layout.HandSettledPages(nullptr);
    if (!laidOut)
        return Counted::Aborted;
    if (freedBefore == 0)
        return Counted::Whole;
    if (!layout.HoldsLateContent() && !layout.WentBackToASettledPage())
        return Counted::Streamable;
    // A page was freed before the job showed that it must be held whole.
    return LayOutAgain() ? Counted::Whole : Counted::Aborted;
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
