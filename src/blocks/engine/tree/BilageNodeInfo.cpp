/*
 * Ties a tree node to its block without keeping a pointer: the node stores a kind and an appendix
 * number, and GetBlock looks the block up by them at each call. CreateBlockData makes the block
 * and takes over its number, which the lookup, the icons and the links from sub-appendices then
 * rely on. IsInUse judges a main appendix by its block and a sub-appendix by its parent, and may
 * bind a block on the way. Read and Write must handle the fields in the same order. Unused row
 * slots hold noRow throughout.
 */
#include "blocks/engine/tree/BilageNodeInfo.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/StrUtil.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "report/statements/Statements.h"

namespace {

constexpr int firstVersionWithOneLineTexts = 48;

// Kinds that got other numbers, in the order in which they did.
struct RenumberedKind {
    int lastVersion, stored, current;
};
// The order matters, for each entry is applied to the outcome of those before it. In a file of
// version 16, a stored 61 becomes 62 and stays so because the entry for 62 has already been
// passed; the other way round it would end as 63.
constexpr RenumberedKind renumberedKinds[] = {{16, 62, 63}, {16, 61, 62}, {22, 9, 85},  {22, 13, 82}, {22, 14, 83},
                                              {22, 28, 84}, {22, 34, 86}, {22, 36, 87}, {22, 37, 88}, {63, 81, 97}};

BlockKind ReadBlockKind(CPCacheFile& file)
{
    int kind = file.ReadInt32();
    for (const auto& [lastVersion, stored, current] : renumberedKinds) {
        if (file.GetFormatVersion() <= lastVersion && kind == stored)
            kind = current;
    }
    return BlockKind(kind);
}

// Picture numbers by ready mark.
struct IconSet {
    // The Word, Excel and PDF sets repeat the plain picture for changed, so there a changed mark
    // looks the same as none.
    int plain, done, changed;
};
constexpr IconSet mainIcons{266, 318, 319};
constexpr IconSet ownIcons{268, 953, 954};
constexpr IconSet documentIcons{265, 951, 952};
constexpr IconSet wordIcons{959, 960, 959};
constexpr IconSet excelIcons{956, 957, 956};
constexpr IconSet pdfIcons{962, 963, 962};
constexpr IconSet formIcons{267, 324, 325};
constexpr int actionsLeftIcon = 279;
constexpr int actionsDoneIcon = 955;

IconSet IconsOfDocument(const CBlkData2& block)
{
    // The role is not part of the block class, hence the cast. A block without it counts as
    // Unknown and gets the PDF pictures.
    const auto* document = dynamic_cast<const ILinkedDocument*>(&block);
    switch (document ? document->GetDocumentType() : LinkedDocumentType::Unknown) {
    case LinkedDocumentType::Word: return wordIcons;
    case LinkedDocumentType::Excel: return excelIcons;
    default: return pdfIcons;
    }
}

IconSet IconsOf(BlockKind kind, const CBlkData2* block)
{
    switch (kind) {
    case BlockKind::Blk000: return mainIcons;
    case BlockKind::OwnAppendix: return ownIcons;
    case BlockKind::OleAppendix: return documentIcons;
    case BlockKind::ExternalDocument: return block ? IconsOfDocument(*block) : documentIcons;
    default: return formIcons;
    }
}

} // namespace

QString CBilageNodeInfo::ShownName() const
{
    // Cuts the stored title at its first tab; a title without one is used whole.
    return InCompanyFormWords(context->books.company, text.section(u'\t', 0, 0));
}

CBilageNodeInfo::CBilageNodeInfo(BlockContext& context) : context(&context)
{
    ClearRowIds();
}

bool CBilageNodeInfo::IsDocumentAppendix() const
{
    return appendixType == AppendixType::Paper || appendixType == AppendixType::Embedded || appendixType == AppendixType::ExternalDocument;
}

bool CBilageNodeInfo::AllowsOwnAppendix() const
{
    // Older templates give these two rows of equity an id that the income statement uses too.
    constexpr int sharedRowId = 115;
    // Must come before the lookup below, which would find the shared id in the income statement
    // and answer false for these rows of equity.
    if (rowIds.front() == sharedRowId) {
        const bool annualAccounts = context->books.closing.framework == RuleSet::K2AnnualAccounts;
        if (CompareTextNoCase(text, u"Överkursfond") == 0 ||
            (annualAccounts && CompareTextNoCase(text, u"Eget kapital vid räkenskapsårets början") == 0))
            return true;
    }
    return !context->statements->incomeStatement.FindById(rowIds.front());
}

CBlkData2* CBilageNodeInfo::GetBlock() const
{
    return context->blocks.FindBlockByNumber(blockKind, appendixNumber);
}

CBlkData2* CBilageNodeInfo::CreateBlockData()
{
    CBlkData2* block = context->blocks.CreateBlock(blockKind, appendixNumber);
    if (!block)
        return nullptr;
    // Has to be set before the block is bound: FindNode matches kind and number, so a block that
    // looks for its node could not find this one earlier.
    appendixNumber = block->GetAppendixNumber();
    block->SetName(text);
    block->UpdateHeaderFromClosing();
    block->StampPreparedByAndDate();
    block->SetVariantFromText(variantText);
    block->RebuildCodeRows();
    if (IsMainAppendix()) {
        block->RebindToTreeNode();
    } else if (const CBlkData2* parent = context->blocks.FindBlockByNumber(parentKind, parentNumber)) {
        // A parent that is not found leaves the new block unlinked, but it is still returned.
        block->LinkTo(parent->GetRef());
        block->OnLinkedByAppendixTree();
    }
    return block;
}

void CBilageNodeInfo::AddRowId(int rowId)
{
    if (const auto slot = std::ranges::find(rowIds, noRow); slot != rowIds.end())
        *slot = rowId;
}

bool CBilageNodeInfo::HasRowId(int rowId) const
{
    // Without the first test, asking for noRow would match any empty slot.
    return rowId != noRow && std::ranges::count(rowIds, rowId) > 0;
}

bool CBilageNodeInfo::HasAnyRowId() const
{
    return std::ranges::count(rowIds, noRow) < std::ssize(rowIds);
}

std::span<const int> CBilageNodeInfo::PackIdSlots()
{
    // Slots {noRow, 7, noRow, 9} become {7, 9, noRow, noRow}, and the first two are answered. The
    // fill is needed because remove leaves old values in the tail. The span points into rowIds, so
    // it follows later changes and must not outlive the node.
    const auto firstEmpty = std::remove(rowIds.begin(), rowIds.end(), noRow);
    std::fill(firstEmpty, rowIds.end(), noRow);
    return {rowIds.begin(), firstEmpty};
}

bool CBilageNodeInfo::Read(CPCacheFile& file)
{
    CNodeInfo::Read(file);
    if (file.GetFormatVersion() < firstVersionWithOneLineTexts)
        text.replace("\r\n", " ");
    blockKind = ReadBlockKind(file);
    appendixNumber = file.ReadInt32();
    variantText = file.ReadString16();
    parentKind = ReadBlockKind(file);
    parentNumber = file.ReadInt32();
    // A file with fewer slots than the array leaves the rest empty.
    ClearRowIds();
    const int slotCount = file.ReadCount(sizeof(qint32));
    for (int slot = 0; slot < slotCount; ++slot) {
        const int rowId = file.ReadInt32();
        // Surplus slots are still read, though not kept, or the appendix type below would be read
        // from the wrong place.
        if (slot < std::ssize(rowIds))
            rowIds[slot] = rowId;
    }
    appendixType = AppendixType(file.ReadInt32());
    // Checked once at the end, so on false the fields may already have been partly overwritten.
    return file.IsOk() && !file.HasReadPastEnd();
}

bool CBilageNodeInfo::Write(CPCacheFile& file) const
{
    CNodeInfo::Write(file);
    file.WriteInt32(int(blockKind));
    file.WriteInt32(appendixNumber);
    file.WriteString16(variantText);
    file.WriteInt32(int(parentKind));
    file.WriteInt32(parentNumber);
    file.WriteInt32(int(rowIds.size()));
    for (const int rowId : rowIds)
        file.WriteInt32(rowId);
    file.WriteInt32(int(appendixType));
    return file.IsOk();
}

AppendixSelection CBilageNodeInfo::GetSelection() const
{
    return AppendixSelection(context->books.closing.appendixListView);
}

bool CBilageNodeInfo::IsInUse(const CTreeNodePtrList* list, UseScope scope)
{
    const AppendixSelection selection = GetSelection();
    // Showing all appendices counts for the Selection scope alone; with another scope a main
    // appendix must be in use by its own rows, children or mark.
    if (IsMainAppendix())
        return (scope == UseScope::Selection && selection == AppendixSelection::All) || IsMainAppendixInUse(list);
    if (list && parentNumber != noAppendixNumber) {
        // A parent stands above its children; that also ends the walk where a file says otherwise.
        CNodeInfo* parent = list->FindById(parentNumber);
        // The index falls with every step up, so the recursion ends. A parent that is not in the
        // list leaves the appendix in use.
        return !parent || list->IndexOf(parent) >= list->IndexOf(this) || parent->IsInUse(list, scope);
    }
    return !(selection == AppendixSelection::BalanceSheet && IsIncomeStatementHeading()) &&
           !(selection == AppendixSelection::IncomeStatement && IsBalanceSheetHeading());
}

bool CBilageNodeInfo::IsMainAppendixInUse(const CTreeNodePtrList* list)
{
    CBlkData2* block = GetBlock();
    auto* main = dynamic_cast<IMainAppendix*>(block);
    // No block, or one without the main appendix role, counts as in use.
    if (!main)
        return true;
    // HasAccountRows answers for the last binding, so an unbound block is bound first.
    if (!main->IsBound())
        block->BindToTreeNode(PackIdSlots());
    // The view in which this appendix is left out: a balance sheet appendix is hidden when the
    // income statement is chosen, and the reverse.
    const AppendixSelection otherStatement = AllowsOwnAppendix() ? AppendixSelection::IncomeStatement : AppendixSelection::BalanceSheet;
    if (GetSelection() == otherStatement)
        return false;
    return (list && list->HasChildren(this)) || main->HasAccountRows() || main->IsCreatedByUser();
}

int CBilageNodeInfo::GetIcon(IconUse) const
{
    if (blockKind == BlockKind::None)
        return NoIcon;
    const CBlkData2* block = GetBlock();
    const IconSet icons = IconsOf(blockKind, block);
    // A node without a block gets the plain picture.
    switch (block ? block->GetStatus().GetValue() : CStatus::None) {
    case CStatus::Done: return icons.done;
    case CStatus::Changed: return icons.changed;
    default: return icons.plain;
    }
}

int CBilageNodeInfo::GetStatusIcon(IconUse) const
{
    const CBilageAtgardHanterare& actions = context->books.appendixActions;
    if (!actions.HasPostsForCode(appendixNumber))
        return NoIcon;
    return actions.AreAllDone(appendixNumber) ? actionsDoneIcon : actionsLeftIcon;
}
