/*
 * Grows a block page by page and keeps its pages alike. The declared cell specs are kept with
 * local ids, and each page registers its own copies under ids shifted by the page index, so every
 * page reaches the same cells through the same local ids. Page 0 holds the header that is typed
 * in; the later pages get copies, which must be renewed after each change to it. A change of the
 * page count registers or unregisters cells first, then lays out the pages, and is recalculated
 * last.
 */
#include "blocks/engine/BlkData2Multi.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/model/Books.h"

namespace {

bool AskYesNo(QStringView question)
{
    return PMessageBoxQuestion(question, u"&Ja;&Nej", 1, 2) == 1;
}

} // namespace

CBlkData2Multi::CBlkData2Multi(const BlockSetup& setup) : CBlkData2(setup) {}

void CBlkData2Multi::DeclarePageCells(std::initializer_list<CellSpec> specs)
{
    // Rows are summed before anything is registered: specs of 10, 10 and 1 rows reserve 21 cells
    // for one page, and a negative row count adds nothing.
    size_t count = 0;
    for (const CellSpec& spec : specs)
        count += size_t(std::max(spec.rows, 0));
    ReserveCells(count * size_t(pageCount));
    for (const CellSpec& spec : specs) {
        pageCells.push_back(spec);
        for (int page = 0; page < pageCount; ++page)
            RegisterPageCell(spec, page);
    }
    CaptionPages();
}

void CBlkData2Multi::RegisterPageCell(CellSpec spec, int pageIndex)
{
    // The spec is a copy, so the one kept in pageCells retains its local id for the next page.
    spec.id = ToPageCellId(pageIndex, spec.id);
    // CopyHeaderToPages overwrites such a cell from the first page, so an entry made on a later
    // page would be lost. States other than Normal are kept.
    if (pageIndex > 0 && spec.sameOnEveryPage && spec.state == CellState::Normal)
        spec.state = CellState::ReadOnly;
    RegisterBlockCell(spec);
}

std::vector<CBlkVariabler> CBlkData2Multi::GetPages() const
{
    std::vector<CBlkVariabler> pages;
    pages.reserve(size_t(pageCount));
    for (int page = 0; page < pageCount; ++page)
        pages.push_back(GetPage(page));
    return pages;
}

void CBlkData2Multi::AppendPage()
{
    // The count is raised first: with 2 pages, the new one gets index 2 and the count becomes 3.
    // Renumber finds the page's cells registered, but its header copies and captions come only
    // with LayoutPages.
    const int page = pageCount++;
    RegisterPageCells(page);
    Renumber(GetPage(page));
}

// A later page's copy of the header, then the declared page cells.
void CBlkData2Multi::RegisterPageCells(int pageIndex)
{
    for (const CellSpec& spec : HeaderCells())
        if (spec.id != HeaderCell::Account || HasBalanceCell())
            RegisterPageCell(spec.SameOnEveryPage(), pageIndex);
    for (const CellSpec& spec : pageCells)
        RegisterPageCell(spec, pageIndex);
}

void CBlkData2Multi::SetPageCount(int count)
{
    // Pages are never removed here: with 3 pages, a count of 2 changes nothing, while 70 stops at
    // 61. The layout is done once, after the last page is added.
    const int wanted = std::min(count, maxPages);
    if (pageCount >= wanted)
        return;
    while (pageCount < wanted)
        AppendPage();
    LayoutPages();
}

void CBlkData2Multi::SetPageCountAtLeast(int count)
{
    SetPageCount(count);
    RecalculatePages();
}

void CBlkData2Multi::LayoutPages()
{
    const WaitCursor waiting;
    CopyHeaderToPages();
    CaptionPages();
    OnPageCountChanged();
    InvalidateLayout();
}

void CBlkData2Multi::CaptionPages()
{
    for (const CBlkVariabler& page : GetPages()) {
        page.Int(HeaderCell::PageNumber) = page.GetIndex() + 1;
        for (const CellSpec& spec : pageCells)
            if (spec.isSumCaption)
                page.Text(spec.id) = page.GetIndex() == pageCount - 1 ? finalSumCaption : carriedSumCaption;
    }
}

bool CBlkData2Multi::AddPage(Ask ask)
{
    if (pageCount >= maxPages) {
        if (ask == Ask::Yes)
            PMessageBoxWarning(Format(u"Bilagan kan inte ha mer än %d sidor", maxPages));
        return false;
    }
    // With Ask::No the closing is not unlocked here, and neither the ready mark nor the modified
    // state is touched.
    if (ask == Ask::Yes) {
        if (!ConfirmAddPage())
            return false;
        MarkChangedIfReady();
        SetModified();
    }
    SetPageCountAtLeast(pageCount + 1);
    return true;
}

bool CBlkData2Multi::ConfirmAddPage()
{
    // The closing comes first, so the question is put only when it can be changed and the block is
    // marked as ready.
    return GetBooks().closing.UnlockForEdit() &&
           (!IsReady() || AskYesNo(u"Bilagan är markerad som klar. Vill du ändå lägga till en sida?"));
}

void CBlkData2Multi::RemoveLastPage(Ask ask)
{
    if (IBlockWindows* windows = GetContext().windows)
        windows->RelayoutActiveBlockView();
    if (pageCount <= 1)
        return;
    if (ask == Ask::Yes) {
        if (!ConfirmRemoveLastPage())
            return;
        MarkChangedIfReady();
        SetModified();
    }
    // Taken while the last page still counts; after the removal its share could no longer be
    // compared.
    const std::vector<CNum> handed = GetHandedTotals();
    --pageCount;
    const CellId first = ToPageCellId(pageCount, 1);
    // The links go while the cells still exist to be found. The page is the last one, so
    // everything from its first id to the end of the map belongs to it.
    for (auto gone = GetCells().lower_bound(first); gone != GetCells().end(); ++gone)
        if (gone->second->GetSpec().isAccount)
            RemoveAccountLinks(gone->first);
    UnregisterCells(first, ToPageCellId(pageCount, idsPerPage));
    LayoutPages();
    RecalculatePages();
    if (HandedTotalsDiffer(handed, GetHandedTotals()))
        TellOfChangedTotals();
}

bool CBlkData2Multi::HandedTotalsDiffer(const std::vector<CNum>& was, const std::vector<CNum>& now)
{
    if (was.size() != now.size())
        return true;
    for (size_t index = 0; index < was.size(); ++index)
        if (!was[index].IsInvalid() && !now[index].IsInvalid() && was[index].Millionths() != now[index].Millionths())
            return true;
    return false;
}

bool CBlkData2Multi::ConfirmRemoveLastPage()
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    if (IsReady())
        return AskYesNo(u"Bilagan är markerad som klar. Vill du ändå ta bort bilagans sista sida?");
    return AskYesNo(u"Vill du ta bort bilagans sista sida?");
}

bool CBlkData2Multi::OfferNewPage()
{
    // True only when a page was added. At 61 pages nothing is asked, and a ready block brings a
    // second question from AddPage.
    return pageCount < maxPages &&
           PMessageBoxQuestion(u"Sista raden innehåller information. Ska en ny sida skapas?", u"OK;Avbryt", 1, 2) == 1 && AddPage(Ask::Yes);
}

bool CBlkData2Multi::OnCellButton(CellId id)
{
    if (!GetBooks().closing.UnlockForEdit())
        return false;
    // The local id lets the button work on whichever page it stands. The answer is true once the
    // closing is unlocked, also for another button or when the user declines the page.
    if (ToPageLocalId(id) == addPageButton)
        AddPage(Ask::Yes);
    return true;
}

void CBlkData2Multi::LinkPageToPrevious(int pageIndex)
{
    if (pageIndex > 0 && pageIndex < pageCount)
        SetPreviousPage(GetPage(pageIndex), GetPage(pageIndex - 1));
}

void CBlkData2Multi::CopyToLaterPages(CellId id)
{
    const CBlkCell& source = Cell(id);
    for (int page = 1; page < pageCount; ++page)
        if (CBlkCell* copy = GetPage(page).FindCell(id))
            copy->CopyValue(source);
}

void CBlkData2Multi::CopyHeaderToPages()
{
    for (const CellSpec& spec : HeaderCells())
        if (spec.id != HeaderCell::PageNumber)
            CopyToLaterPages(spec.id);
    for (const CellSpec& spec : pageCells)
        for (int row = 0; spec.sameOnEveryPage && row < spec.rows; ++row)
            CopyToLaterPages(spec.id + row * spec.step);
}

bool CBlkData2Multi::SetCellText(CellId id, const QString& text, Edit edit)
{
    const bool stored = CBlkData2::SetCellText(id, text, edit);
    const CBlkCell* changed = FindCell(id);
    // Only a user-style edit of a shared cell is spread; other edits leave the copies until the
    // next CopyHeaderToPages.
    if (edit == Edit::Modified && changed && (IsVariablerHeaderCellId(id) || changed->GetSpec().sameOnEveryPage))
        CopyHeaderToPages();
    return stored;
}

void CBlkData2Multi::SetAppendixNumberText(const QString& text)
{
    CBlkData2::SetAppendixNumberText(text);
    CopyHeaderToPages();
}

void CBlkData2Multi::UpdateHeaderFromClosing()
{
    CBlkData2::UpdateHeaderFromClosing();
    CopyHeaderToPages();
}

void CBlkData2Multi::RefreshHeader()
{
    CBlkData2::RefreshHeader();
    CopyToLaterPages(HeaderCell::Balance);
    CopyToLaterPages(HeaderCell::PreviousBalance);
}

void CBlkData2Multi::OnCellChanged(CellId id)
{
    CBlkData2::OnCellChanged(id);
    // Copied after the base call, so that what it leaves in the two footer cells reaches the later
    // pages.
    CopyToLaterPages(HeaderCell::PreparedBy);
    CopyToLaterPages(HeaderCell::PreparedDate);
}

void CBlkData2Multi::UpdateStatusText()
{
    CBlkData2::UpdateStatusText();
    CopyHeaderToPages();
}

void CBlkData2Multi::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    CopyHeaderToPages();
    // A page may fit the new year's length by adding or removing pages, so the count is read anew before each.
    for (int page = 0; page < pageCount; ++page)
        ResetPageForNewYear(GetPage(page));
    // One recalculation at the end, when all pages are reset and their number is settled.
    Recalculate(wholeBlock);
}

std::vector<int> CBlkData2Multi::GetPageTemplateList() const
{
    return FindBlockKind(GetKind())->templateIds;
}

std::vector<int> CBlkData2Multi::GetTemplateList(Medium /*medium*/) const
{
    const std::vector<int> onePage = GetPageTemplateList();
    std::vector<int> ids = onePage;
    // The marker stands between pages, not before the first: templates 7 and 8 on two pages give
    // 7, 8, marker, 7, 8.
    for (int page = 1; page < pageCount; ++page) {
        ids.push_back(nextPageMarker);
        ids.insert(ids.end(), onePage.begin(), onePage.end());
    }
    return ids;
}

std::vector<CellId> CBlkData2Multi::GetTabOrder(CellId first, CellId last) const
{
    std::vector<CellId> ids;
    for (const CBlkVariabler& page : GetPages()) {
        // With the default offset, a range of 10 to 19 starts at 10 on the first page and at 11 on
        // later ones. The first id must be local already, while a page part in the last one is
        // stripped.
        const CellId start = page.IdOf(first) + GetPageIdOffset(page.GetIndex());
        const std::vector<CellId> ofPage = CBlkData2::GetTabOrder(start, page.IdOf(ToPageLocalId(last)));
        ids.insert(ids.end(), ofPage.begin(), ofPage.end());
    }
    return ids;
}
