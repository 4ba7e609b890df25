// The line printer's pages, page breaks and cursor. Its output is in LinePrintOutput.cpp.

#include "Util/PUtil/print/layout/LinePrint.h"

#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/print/PrintDefaults.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <ranges>

namespace {

constexpr int footerReserve = PointsToTwips(30);
constexpr int standardHeaderRoom = 240, lowestProvidedHeader = 680;
constexpr int hugeLineSpacing = 1000, partialFeedSpacing = 270;

// The printer on which pages are laid out is a portrait one.
Orientation Resolved(Orientation orientation)
{
    return orientation == Orientation::Landscape ? orientation : Orientation::Portrait;
}

// Where the last `count` line breaks of a page's body begin; none when it has fewer.
std::optional<std::size_t> FindLastLines(const CPrintCommandList::Commands& commands, int count)
{
    // Searches backwards and stops at the body-start mark, so lines of the page's header are never
    // taken.
    for (std::size_t index = commands.size(); index-- > 0 && !commands[index]->IsBodyStart();) {
        if (commands[index]->IsLineBreak() && --count == 0)
            return index;
    }
    return {};
}

} // namespace

CLinePrint::CLinePrint()
{
    Begin();
}

void CLinePrint::Begin()
{
    pages.clear();
    sectionTotals = {0};
    flow = {};
    geometry = {};
    pageHeader = {};
    font = MakePrintFont({}, 10);
    settling.settledBefore = 0;
    settling.firstPageNumberPage = INT_MAX;
    settling.wentBack = settling.lateContent = false;
    SetupPage();
}

// Makes the pages up to this index when they are missing: with 3 pages, index 5 adds three. Asking
// for a settled page is remembered as a return to it, so code that only reads goes to the deque
// directly.
CPrintCommandList& CLinePrint::GetPageList(int index)
{
    if (index < settling.settledBefore)
        settling.wentBack = true;
    while (std::ssize(pages) <= index)
        pages.emplace_back();
    return pages.at(index);
}

void CLinePrint::PlayPage(CCanvas& canvas, int pageNumber, PlayMode mode)
{
    // The commands point into sectionTotals, so the totals are written in place before playing.
    // Without known totals the open section is measured now: 7 pages with the section starting at
    // index 3 give 4.
    if (settling.knownTotals.empty())
        sectionTotals.back() = GetPageCount() - flow.sectionStart;
    else
        std::ranges::copy(settling.knownTotals | std::views::take(std::ssize(sectionTotals)), sectionTotals.begin());
    if (pageNumber >= 1 && pageNumber <= std::ssize(pages))
        pages[pageNumber - 1].PlayAll(canvas, mode);
}

void CLinePrint::ReleasePage(int pageNumber)
{
    if (pageNumber >= 1 && pageNumber <= std::ssize(pages))
        pages[pageNumber - 1].ReleaseCommands();
}

const PageSettings& CLinePrint::GetPageSettings(int pageNumber)
{
    return pageNumber >= 1 && pageNumber <= std::ssize(pages) ? pages[pageNumber - 1].settings : GetPageList(pageNumber - 1).settings;
}

std::vector<int> CLinePrint::GetSectionTotals() const
{
    std::vector<int> totals(sectionTotals.begin(), sectionTotals.end());
    totals.back() = GetPageCount() - flow.sectionStart;
    return totals;
}

// Counts on even without a callback, so that a return to a settled page is noticed in such a
// layout too. Starting page index 5 calls this with 3, which settles 0, 1 and 2 if none was
// settled before.
void CLinePrint::SettleBefore(int index)
{
    while (settling.settledBefore < index) {
        const int settled = settling.settledBefore++;
        if (settling.onSettled)
            settling.onSettled(settled);
    }
}

RecordedPage CLinePrint::RecordPage(int pageNumber, PlayMode mode)
{
    // Read without counting as a return to the page: recording is no part of the layout.
    const CPrintCommandList& list =
        pageNumber >= 1 && pageNumber <= std::ssize(pages) ? pages[pageNumber - 1] : GetPageList(pageNumber - 1);
    CCanvas canvas(list.geometry.size);
    // A command mostly draws one shape and a line break none; the save and restore around the page add a clip each.
    const auto drawing = std::ranges::count_if(list.GetCommands(), [](const auto& command) { return !command->IsLineBreak(); });
    canvas.ReserveShapes(static_cast<std::size_t>(drawing) + 2);
    PlayPage(canvas, pageNumber, mode);
    return canvas.TakePage();
}

void CLinePrint::SetupPage()
{
    CPrintCommandList& page = CurrentPageList();
    const bool landscape = page.settings.orientation == Orientation::Landscape;
    const PrintDefaults& defaults = GetPrintDefaults();
    const QMargins mm = !flow.marginsMm.isNull() ? flow.marginsMm : landscape ? defaults.landscapeMarginsMm : defaults.portraitMarginsMm;
    const int reserve = flow.footerReserve == FooterReserve::Kept ? footerReserve : 0;
    const QMargins old = geometry.margins;

    geometry.size = landscape ? a4Size.transposed() : a4Size;
    geometry.margins = {MmToTwips(mm.left()), MmToTwips(mm.top()), MmToTwips(mm.right()), std::max(MmToTwips(mm.bottom()), reserve)};
    geometry.bottomLimit = geometry.size.height() - reserve;
    page.geometry = geometry;

    // A cursor still at the old margin follows the new one, also outwards, so an unused page still
    // counts as at its top; elsewhere it moves only when it would lie in the margin.
    if (flow.x == old.left() || flow.x < geometry.margins.left())
        flow.x = geometry.margins.left();
    if (flow.y == old.top() || flow.y < geometry.margins.top())
        flow.y = geometry.margins.top();
}

// Starts the pending page, or the current one if it has not been started yet, before output.
// Output from the page's header comes back here while a break is under way and must not start
// another.
void CLinePrint::HandlePageBreak()
{
    if (flow.insidePageBreak)
        return;
    flow.titleBandPrinted = false;
    if (!flow.newPagePending && flow.page <= flow.lastStartedPage)
        return;

    const QScopedValueRollback inside(flow.insidePageBreak, true);
    const QScopedValueRollback spacing(flow.lineSpacing, normalLineSpacing);
    // Set aside, or the lines of the page's header would count against it.
    CPCBlock* const block = std::exchange(flow.block, nullptr);
    // Taken before the turn, as MoveBlockHere needs the old page and height. The block itself is
    // not reopened, so it moves once at most.
    const PrintPosition old = PeekPosition();
    if (flow.newPagePending)
        TurnPage();
    if (flow.page > flow.lastStartedPage)
        StartPage();
    if (block)
        MoveBlockHere(*block, old.page, old.y);
    // A footer that reached the bottom asks for no further page.
    flow.newPagePending = flow.forceNewPage = false;
}

void CLinePrint::TurnPage()
{
    const bool samePrinter = flow.nextPage.printer == CurrentPageList().settings.printer;
    // An empty page is left by going on two pages: forced from index 3, page 4 stays empty and 5
    // becomes current. Not so when the printer changes or has just changed on this page.
    const bool leaveEmptyPage = flow.forceNewPage && samePrinter && flow.page != flow.printerChangePage;
    // Nothing has been printed on the first page until it is started, so a new page is that one.
    const int firstNew = flow.lastStartedPage < 0 ? 0 : flow.page + 1;
    const int target = firstNew + leaveEmptyPage;
    for (int index = firstNew; index <= target; ++index) {
        flow.page = index;
        if (index <= flow.lastStartedPage) {
            geometry = CurrentPageList().geometry;
            continue;
        }
        CurrentPageList().settings = flow.nextPage;
        flow.nextPage.startOnFront = false;
        SetupPage();
    }
    if (!samePrinter)
        flow.printerChangePage = target;
    flow.x = geometry.margins.left();
    flow.y = target <= flow.lastStartedPage ? CurrentPageList().bodyTop : geometry.margins.top();
    font.style.setFlag(FontStyle::StrikeOut, false);
}

void CLinePrint::StartPage()
{
    flow.lastStartedPage = flow.page;
    if (pageStartHook && !flow.aborted && !pageStartHook(flow.page + 1))
        flow.aborted = flow.stopped = true;
    // A block moves from the page before at most, or from the one before that when an empty page was left between.
    SettleBefore(flow.page - 2);
    CPrintCommandList& page = CurrentPageList();
    page.settings.takesPrinterAdjustment = currentItem && currentItem->TakesPrinterAdjustment();
    page.Add<CSetPrintingOffSet>(currentItem ? currentItem->GetPrintOffset() : QPoint());
    if (pageHeader.text)
        page.Add<CPCHeader>(pageHeader, flow.page - flow.sectionStart + 1, page.geometry);
    if (pageHeader.provider)
        PrintProvidedHeader();
    // Pages are played one at a time, so each begins with the font in force. The body mark comes
    // after the header and separates it from the lines that PullLinesBack may move.
    page.Add<CPCFont>(Shared(font));
    page.Add<CPCCtrlBody>(flow.y);
    page.bodyTop = flow.y;
}

// Lets the provider print through this layout for a while, then puts back its own layout, the font
// and the cursor. The header is copied because the provider could set another one meanwhile.
void CLinePrint::PrintProvidedHeader()
{
    const PageHeader header = pageHeader;
    CPrintData& provider = *header.provider;
    const int pageInSection = flow.page - flow.sectionStart;
    const PrintFont bodyFont = font;
    CLinePrint* const providersLayout = provider.GetLinePrint();
    provider.SetLinePrint(this);

    // With a top margin of 1000 and a standard text this gives 500 + 240 = 740, held down to 680.
    flow.y = std::min(geometry.margins.top() / 2 + (header.text ? standardHeaderRoom : 0), lowestProvidedHeader);
    if (header.settings)
        provider.PrintPageHeaderAlt(header.settings, pageInSection);
    else
        provider.PrintPageHeader(header.parameter, pageInSection);
    if (flow.x > geometry.margins.left())
        LineFeed();
    const int bodyTop = std::max(flow.y, geometry.margins.top());

    flow.y = Limit();
    if (header.settings)
        provider.PrintPageFooterAlt(header.settings, pageInSection);
    else
        provider.PrintPageFooter(header.parameter, pageInSection);

    provider.SetLinePrint(providersLayout);
    flow.x = geometry.margins.left();
    flow.y = bodyTop;
    font = bodyFont;
}

// Takes the block's mark and all that follows it from the old page. With the block at 9000, the
// cursor there at 9600 and here at 1500, everything rises by 7500 and the cursor ends at 2100.
void CLinePrint::MoveBlockHere(const CPCBlock& block, int fromPage, int oldY)
{
    CPrintCommandList& from = GetPageList(fromPage);
    const auto& commands = from.GetCommands();
    const auto marker = std::ranges::find(commands, &block, &std::unique_ptr<CPrintCommand>::get);
    // A block that fills its page from the top would only leave that page empty.
    if (marker == commands.end() || block.y <= from.bodyTop)
        return;
    const int rise = block.y - flow.y;
    for (auto& command : from.TakeFrom(marker - commands.begin()))
        CurrentPageList().Add(std::move(command)).MoveUp(rise);
    flow.y = oldY - rise;
}

void CLinePrint::ForceNewPage()
{
    flow.forceNewPage = flow.newPagePending = true;
}

void CLinePrint::StartOnFrontPage()
{
    if (IsAtTopOfPage() && !flow.newPagePending)
        CurrentPageList().settings.startOnFront = true;
    else
        flow.newPagePending = flow.nextPage.startOnFront = true;
}

void CLinePrint::EnsureLinesFit(int lines)
{
    if (!LinesFit(lines))
        NewPage();
}

bool CLinePrint::LinesFit(int lines)
{
    // A page that is pending or has nothing below its header is as good as a new one, so asking
    // for another would only leave it empty.
    if (flow.newPagePending || IsAtTopOfPage() || flow.y == CurrentPageList().bodyTop)
        return true;
    HandlePageBreak();
    // A whole page is asked for whatever the font: a hundred lines of a small one would fit below a short printout, and the next
    // printout would start on its page, under its head.
    if (lines >= CPrintData::wholePage)
        return flow.y == CurrentPageList().bodyTop;
    // Strictly below the limit, as MoveDown asks for a new page when the cursor reaches it.
    return flow.y + lines * GetLineHeight() < Limit();
}

void CLinePrint::FreshPage()
{
    EnsureLinesFit(CPrintData::wholePage);
    HandlePageBreak();
}

void CLinePrint::MakeRoom(int height)
{
    HandlePageBreak();
    if (!flow.insidePageBreak && flow.y + height >= Limit() && flow.y > CurrentPageList().bodyTop) {
        NewPage();
        HandlePageBreak();
    }
}

void CLinePrint::RestartPageNumbering()
{
    // On a started page with index 4 in a section from 0, that section closes with 5 pages and the
    // next begins at index 5. A page not yet started belongs to the new section.
    sectionTotals.back() = flow.page - flow.sectionStart + 1;
    sectionTotals.push_back(0);
    flow.sectionStart = flow.page + (flow.page <= flow.lastStartedPage);
}

// Answers whether the setting went to the current page, and not only to those that follow.
template <class Value>
bool CLinePrint::ChangePageSetting(Value PageSettings::*setting, const Value& value)
{
    Value& current = CurrentPageList().settings.*setting;
    // Only a real change after output asks for a new page; then the current page keeps its value
    // and nextPage carries the new one.
    if (current != value && !IsAtTopOfPage())
        NewPage();
    flow.nextPage.*setting = value;
    if (!flow.newPagePending)
        current = value;
    return !flow.newPagePending;
}

void CLinePrint::SetDuplex(Duplex duplex)
{
    if (duplex != Duplex::Keep)
        ChangePageSetting(&PageSettings::duplex, duplex);
}

void CLinePrint::SetOrientation(Orientation orientation)
{
    if (orientation == Orientation::Keep)
        return;
    Orientation& current = CurrentPageList().settings.orientation;
    current = Resolved(current);
    const bool turns = current != Resolved(orientation);
    const bool atOnce = ChangePageSetting(&PageSettings::orientation, Resolved(orientation));
    // Margins from SetMargins can be cleared here, so they have to be set after the orientation.
    if (atOnce || turns)
        flow.marginsMm = {};
    if (atOnce)
        SetupPage();
}

Orientation CLinePrint::GetOrientation() const
{
    return Resolved(flow.nextPage.orientation);
}

void CLinePrint::SetScale(PageScale scale)
{
    ChangePageSetting(&PageSettings::scale, scale);
}

void CLinePrint::SetPrinter(const std::optional<PrinterSettings>& printer)
{
    const bool changes = printer != CurrentPageList().settings.printer;
    if (ChangePageSetting(&PageSettings::printer, printer) && changes)
        flow.printerChangePage = flow.page;
}

void CLinePrint::SetMargins(QMargins millimetres)
{
    flow.marginsMm = millimetres;
    // With a page pending, the margins wait for its set-up in TurnPage, and the current page keeps
    // its own.
    if (!flow.newPagePending)
        SetupPage();
}

// With a left edge of 800 and a width of 10000, column 25 lies at 3300 and column -50 at 400.
// Columns outside -100 to 200 give 0.
int CLinePrint::ColumnToX(int column) const
{
    const PageRect area = geometry.PrintableArea();
    if (column < -100 || column > 200)
        return 0;
    if (column < 0)
        return ScaleRounded(area.left, column + 100, 100);
    if (column > 100)
        return area.right + ScaleRounded(geometry.margins.right(), column - 100, 100);
    return area.left + ScaleRounded(area.Width(), column, 100);
}

PrintPosition CLinePrint::GetPosition()
{
    HandlePageBreak();
    return PeekPosition();
}

// The page comes first, as starting one resets x and y. The index just past the last page starts a
// new one at once; a higher index leaves the page as it is, while x and y are still set.
void CLinePrint::SetPosition(PrintPosition position)
{
    if (position.page == GetPageCount()) {
        flow.page = std::max(flow.lastStartedPage, 0);
        NewPage();
        HandlePageBreak();
    } else if (position.page >= 0 && position.page < GetPageCount() && position.page != flow.page) {
        flow.page = position.page;
        geometry = CurrentPageList().geometry;
    }
    if (position.x != PrintPosition::keep)
        flow.x = position.x;
    if (position.y != PrintPosition::keep)
        flow.y = position.y;
}

bool CLinePrint::IsAtTopOfPage() const
{
    return flow.x == geometry.margins.left() && flow.y == geometry.margins.top();
}

bool CLinePrint::IsBeforePageBody() const
{
    return flow.newPagePending || flow.page > flow.lastStartedPage || flow.y == pages.at(flow.page).bodyTop;
}

int CLinePrint::GetLineHeight() const
{
    return ScaleRounded(font.height, flow.lineSpacing, 100);
}

// A font height of 200 at spacing 120 gives 240, and half a feed 120. Above a spacing of 1000, a
// partial feed counts with 270 instead.
void CLinePrint::LineFeed(int percent)
{
    const int spacing = flow.lineSpacing > hugeLineSpacing && percent != 100 ? partialFeedSpacing : flow.lineSpacing;
    MoveDown(ScaleRounded(ScaleRounded(font.height, spacing, 100), percent, 100));
}

void CLinePrint::MoveDown(int twips)
{
    // Cleared here too, as HandlePageBreak returns before clearing it inside a page break.
    flow.titleBandPrinted = false;
    HandlePageBreak();
    flow.x = geometry.margins.left();
    if (flow.titleBandPrinted)
        return;
    flow.y += twips;
    // Only asks for the page; the line break is still recorded on this one. A block whose last
    // line ends here is closed before the page turns, and so stays.
    if (flow.y >= Limit())
        NewPage();
    CurrentPageList().Add<CPCCtrlLineBreak>(flow.y);
    if (flow.block && --flow.block->remainingLines == 0)
        flow.block = nullptr;
}

const CPCBlock* CLinePrint::KeepTogether(int lines)
{
    HandlePageBreak();
    if (lines < 0)
        PullLinesBack(-lines);
    if (lines <= 0)
        return nullptr;
    // An open block with more lines left than asked for already covers them: with 5 left, asking
    // for 3 gives that block, and asking for 5 starts a new one at the cursor.
    if (!flow.block || flow.block->remainingLines <= lines)
        flow.block = &CurrentPageList().Add<CPCBlock>(flow.y, lines);
    return flow.block;
}

void CLinePrint::EndKeepTogether(const CPCBlock* block)
{
    // A block that has run out or been replaced meanwhile leaves the open one alone.
    if (block == flow.block)
        flow.block = nullptr;
}

void CLinePrint::PullLinesBack(int lines)
{
    if (flow.page == 0)
        return;
    CPrintCommandList& page = CurrentPageList();
    CPrintCommandList& previous = GetPageList(flow.page - 1);
    const auto bodyStart = std::ranges::find_if(page.GetCommands(), &CPrintCommand::IsBodyStart);
    const std::ranges::subrange body(bodyStart, page.GetCommands().end());
    // Asked for 3 lines with 1 in the body, 2 are missing. Nothing moves if the previous page has
    // fewer, or if this page's body has not begun.
    const int missing = lines - static_cast<int>(std::ranges::count_if(body, &CPrintCommand::IsLineBreak));
    const auto tailStart = !body.empty() && missing > 0 ? FindLastLines(previous.GetCommands(), missing) : std::nullopt;
    if (!tailStart)
        return;

    int top = CPrintCommand::noTop, bottom = CPrintCommand::noBottom;
    for (const auto& command : previous.GetCommands() | std::views::drop(*tailStart)) {
        top = std::min(top, command->GetTop());
        bottom = std::max(bottom, command->GetBottom());
    }
    if (bottom < top)
        return;

    // The tail goes in before the body, so that the page's commands stay in reading order.
    auto movedDown = page.TakeFrom(bodyStart - page.GetCommands().begin() + 1);
    // With the tail from 14000 to 14480 and the body at 1500, the tail rises by 12500, while the
    // old body and the cursor go down by 480.
    for (auto& command : previous.TakeFrom(*tailStart))
        page.Add(std::move(command)).MoveUp(top - page.bodyTop);
    for (auto& command : movedDown)
        page.Add(std::move(command)).MoveUp(top - bottom);
    flow.y += bottom - top;
}
