/*
 * Runs what appendices have in common: cell changes, the link to another block, the window, the
 * page layout and printing. SetCellText only stores a text; CellChanged then marks the block, lets
 * the form react and recalculates. NotifyLinkedBlock passes news on to the link's target, and the
 * shared context.propagateModified flag decides whether that target becomes modified too. Screen
 * pages are laid out on demand in GetDescr and dropped by InvalidateLayout, while BeginPrint and
 * EndPrint enclose a separate printer layout that Print and PrintPart depend on.
 */
#include "blocks/engine/BlkData.h"

#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"

namespace {

constexpr int helpIdsPerKind = 65536;
constexpr int printCodePages = 100;
constexpr int printCodeParts = 10;

void ReportMissingTemplate()
{
    WarningBox(u"Bilagans sidmall saknas eller är skadad. Installera om programmet.");
}

} // namespace

// The member `cells` is constructed after the base classes, so CellAccess may bind to it here but
// must not read it yet.
CBlkData::CBlkData(const BlockSetup& setup) : CellAccess(cells, 0), context(setup.context), kind(setup.kind) {}

CBlkData::~CBlkData() = default;

QString CBlkData::GetDefaultCode() const
{
    return QStringLiteral("7050");
}

void CBlkData::AppendNumberToTitle(QString& title) const
{
    // -1 means unnumbered and leaves the title alone. With number 2, "Kassa" becomes "Kassa, 2"
    // and an empty title becomes just "2".
    if (sequenceNumber == -1)
        return;
    if (!title.isEmpty())
        title += u", ";
    title += QString::number(sequenceNumber);
}

// Help is by kind and by the page of the current cell.
int CBlkData::GetHelpContextId(CellId /*id*/) const
{
    if (!document)
        return 0;
    const CBlkDescr& descr = GetDescr();
    const CBlkPageElement* current = descr.FindElement(document->GetCurrentCell());
    int page = 1;
    // Moves on while the next page starts at or above the cell: with page tops 0, 1000 and 2000, a
    // cell at 1500 is on page 2. Without a current cell the page stays 1.
    while (current && page < descr.GetPageCount() && descr.GetPageTop(page + 1) <= current->rect.top)
        ++page;
    // Ids of different kinds stay apart as long as pages are below 65536: kind 3, page 2 gives
    // 196610.
    return int(kind) * helpIdsPerKind + page;
}

CBlkData2* CBlkData::RecreateAsKindClass()
{
    return GetBlocks().RecreateBlock(*this);
}

void CBlkData::DeclareCells(std::initializer_list<CellSpec> specs)
{
    for (const CellSpec& spec : specs)
        RegisterBlockCell(spec);
}

void CBlkData::RegisterBlockCell(const CellSpec& spec)
{
    cells.Assign(spec, this);
}

void CBlkData::UnregisterCells(CellId first, CellId last)
{
    // Both ends are included, and `first` must not be greater than `last`, or the iterators would
    // be in the wrong order.
    cells.erase(cells.lower_bound(first), cells.upper_bound(last));
}

std::optional<CellValue> CBlkData::GetCellValue(CellId id) const
{
    const CBlkCell* found = FindCell(id);
    if (!found)
        return {};
    return CellValue{found->GetDisplayText(), found->GetType(), found->GetEditWidth(), found->GetCellState()};
}

bool CBlkData::SetCellText(CellId id, const QString& text, Edit /*edit*/)
{
    CBlkCell* found = FindCell(id);
    return found && found->SetDisplayText(text);
}

void CBlkData::CellChanged(CellId id, ChangedBy by)
{
    // A change by the program skips the marking and OnCellChanged but still recalculates. For the
    // user's change the flag is raised before recalculating, so that a linked block notified on
    // the way is marked modified as well.
    if (by == ChangedBy::User) {
        SetModified();
        OnCellChanged(id);
        context.propagateModified = true;
    }
    RecalculateDependents(id);
}

void CBlkData::RecalculateDependents(CellId id)
{
    Recalculate(id);
    // Lowered again here, so that later notifications do not mark other blocks modified because of
    // this change.
    context.propagateModified = false;
}

CellId CBlkData::GetDependent(CellId id) const
{
    const CBlkCell* found = FindCell(id);
    return found ? found->GetDependent() : noCell;
}

void CBlkData::AnnounceMovedRows(const RowRange& range, int row, RowChange change)
{
    // Ids that are zero or negative are skipped. A cell that feeds another recalculates from the
    // one it feeds, otherwise from itself.
    for (const CellId announced : range.announced)
        if (announced > 0) {
            SetModified();
            OnCellChanged(announced);
            Recalculate(GetDependent(announced) != noCell ? GetDependent(announced) : announced);
        }
    OnRowInsertedOrDeleted(row, change);
}

void CBlkData::RedrawCell(CellId id)
{
    if (document)
        document->InvalidateCell(id);
}

std::vector<CellId> CBlkData::GetTabOrder(CellId first, CellId last) const
{
    return GetDescr().CollectTabOrder(first, last, *this);
}

bool CBlkData::LinkTo(BlockRef target)
{
    CBlkData2* newTarget = GetBlocks().GetBlock(target);
    // Asked before anything is altered, so a refusal leaves the old link intact. CanLinkTo may
    // also reserve a row in the target. Unlinking has no target to ask.
    if (newTarget && !newTarget->CanLinkTo(GetRef(), appendixNumber))
        return false;
    CBlkData2* oldTarget = GetLinkedBlock();
    const bool moved = link != target;
    link = target;
    // It would otherwise undo this link at the next load.
    linkedAppendixNumber = noAppendixNumber;
    // `link` already has its new value here, so an old target that counts its linking blocks no
    // longer finds this one, unless it is also the new target.
    if (oldTarget) {
        // The row that the old target kept for this block is free again, so that it totals this block no more.
        if (oldTarget != newTarget)
            oldTarget->ReleaseLinkedRow(GetRef(), appendixNumber);
        oldTarget->NotifyLinkedChange(GetRef());
    }
    if (modified)
        context.propagateModified = true;
    const bool notified = NotifyLinkedBlock();
    // Some forms count another's total only while it stands in the appendix tree.
    if (moved && context.readingVersion < 0) {
        OnLinkMoved();
        GetBlocks().AnnounceBlockChanged(GetRef());
    }
    return notified;
}

bool CBlkData::RelinkFromTree()
{
    // A block that is not in the collection under its own reference is left alone. True says only
    // that it was found there, not that a link was made.
    if (GetBlocks().GetBlock(GetRef()) != this)
        return false;
    if (const BlockRef source = GetBlocks().FindLinkSource(kind); source.kind != BlockKind::None)
        LinkTo(source);
    return true;
}

bool CBlkData::NotifyLinkedBlock()
{
    CBlkData2* target = GetLinkedBlock();
    if (!target)
        return false;
    if (context.propagateModified)
        target->SetModified();
    target->OnLinkedBlockChanged(GetRef());
    return true;
}

CBlkData2* CBlkData::GetLinkedBlock() const
{
    return GetBlocks().GetBlock(link);
}

CBlkData2* CBlkData::GetLinkingBlock(BlockKind linkingKind, int n) const
{
    const std::vector<CBlkData2*> linking = GetLinkingBlocks(linkingKind);
    return n >= 0 && n < std::ssize(linking) ? linking[n] : nullptr;
}

std::vector<CBlkData2*> CBlkData::GetLinkingBlocks(BlockKind linkingKind) const
{
    std::vector<CBlkData2*> linking = GetBlocks().BlocksOfKind(linkingKind);
    // No list of incoming links is kept; they are worked out at each call from the blocks' own
    // links, so there is nothing to update when a link moves.
    std::erase_if(linking, [this](const CBlkData2* block) { return block->GetLinkedBlock() != this; });
    return linking;
}

bool CBlkData::OpenDocument(Visibility visibility)
{
    // Comes first, so that a window that is already open also gets current figures.
    GetBlocks().RecalculateIfStale(*this);
    if (document) {
        if (visibility == Visibility::Visible)
            document->Activate();
        return true;
    }
    if (!context.windows)
        return false;
    if (!GetDescr().IsLoaded()) {
        ReportMissingTemplate();
        return false;
    }
    document = context.windows->OpenDocument(*this, visibility);
    // A block opened without being visible gets no focus and is not reported as opened.
    if (document && visibility == Visibility::Visible) {
        GetBlocks().OnBlocksChanged();
        document->GoToCell(FindBlockKind(kind)->focusCellId);
        GetBlocks().OnBlockOpened(GetRef());
        InvalidateAllViews();
    }
    return document != nullptr;
}

void CBlkData::CloseDocument()
{
    if (document)
        document->Close();
    // Clears the pointer whether or not Close has already done so; nothing here may use the
    // document afterwards.
    ForgetDocument();
}

void CBlkData::InvalidateAllViews() const
{
    if (document)
        document->InvalidateAllViews();
}

const CBlkDescr& CBlkData::GetDescr() const
{
    if (!screenDescr)
        screenDescr = std::make_unique<CBlkDescr>(Medium::Screen);
    // A failed load leaves the description unloaded, so the next call tries again. Callers always
    // get a reference and must ask IsLoaded themselves when it matters.
    if (!screenDescr->IsLoaded())
        screenDescr->Load(GetLayoutRequest(Medium::Screen), this);
    return *screenDescr;
}

void CBlkData::InvalidateLayout()
{
    if (screenDescr)
        screenDescr->FreePages();
    if (document)
        document->OnLayoutChanged();
}

LayoutRequest CBlkData::GetLayoutRequest(Medium medium, int printCode) const
{
    return {GetTemplateList(medium), GetElementFlags(medium, printCode), GetScalePercent(medium), GetTemplateOffsets(medium)};
}

std::vector<int> CBlkData::GetTemplateList(Medium /*medium*/) const
{
    return FindBlockKind(kind)->templateIds;
}

void CBlkData::ShowElementGroup(int tag, bool show)
{
    if (show)
        hiddenGroups.erase(tag);
    else
        hiddenGroups.insert(tag);
    InvalidateAllViews();
}

bool CBlkData::IsCellInHiddenGroup(CellId id) const
{
    const CBlkPageElement* element = GetDescr().FindElement(id);
    // Tag 0 means no group here, so such an element never counts as hidden.
    return element && element->tag != 0 && IsGroupHidden(element->tag);
}

void CBlkData::ShowCellWindow(CellId id, bool show)
{
    // Both erase and insert tell whether the set really changed, which spares a redraw when the
    // control already had the wanted state.
    const bool changed = show ? hiddenControls.erase(id) > 0 : hiddenControls.insert(id).second;
    if (changed)
        InvalidateAllViews();
}

bool CBlkData::IsCellControlShown(const CBlkPageElement& element) const
{
    return !hiddenControls.contains(element.cellId) && !IsGroupHidden(element.tag);
}

bool CBlkData::BeginPrint(int printCode)
{
    // Only the outermost call loads a layout. A nested call reuses it, even with another print
    // code, and needs its own EndPrint.
    if (printNesting == 0) {
        GetBlocks().RecalculateIfStale(*this);
        auto descr = std::make_unique<CBlkDescr>(Medium::Printer);
        if (!descr->Load(GetLayoutRequest(Medium::Printer, printCode), this)) {
            ReportMissingTemplate();
            return false;
        }
        // Stored only after a successful load, so a failure leaves neither a layout nor a raised
        // nesting count.
        printDescr = std::move(descr);
    }
    ++printNesting;
    return true;
}

bool CBlkData::Print(int printCode)
{
    if (!printDescr)
        return false;
    // Code 203 gives part 2 and starts at page 3; code 200 gives part 2 and starts at page 1.
    // Printing runs on to the last page.
    const int part = printCode / printCodePages % printCodeParts;
    for (int page = std::max(1, printCode % printCodePages); page <= printDescr->GetPageCount(); ++page)
        AddBlockPage(*this, page, part);
    return true;
}

void CBlkData::PrintPart(CCanvas& canvas, int pageNumber, int part)
{
    // Print hands out page numbers from 1, while DrawPage counts from 0.
    if (printDescr)
        printDescr->DrawPage(canvas, *this, pageNumber - 1, PagePart(part));
}

void CBlkData::EndPrint()
{
    // Held at zero, so that an EndPrint without a successful BeginPrint does not upset the count.
    // The layout is freed when the outermost print ends.
    printNesting = std::max(0, printNesting - 1);
    if (printNesting == 0)
        printDescr.reset();
}
