#include "blocks/forms/balance/LiquidFunds.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "closing/model/Books.h"

#include <span>

namespace {

struct Row {
    CellId account, text, amount;
};

struct Group {
    std::span<const CellId> heads; // the accounts named in the head, one for each row
    CellId total;
    std::span<const Row> rows;
    CellId difference;
    CellId notes[2];
    BlockKind linkedKind;
    CellId request; // what the linked reconciliation is asked for
};

constexpr CellId cashHeads[] = {10068, 10069, 10070};
constexpr CellId giroHeads[] = {10071, 10072};
constexpr CellId chequeHeads[] = {10073, 10074};
constexpr CellId bankHeads[] = {10075, 10076, 10077};
constexpr Row cashRows[] = {{1000, 12000, 10079}, {1010, 11001, 10080}, {1020, 11002, 10081}};
constexpr Row giroRows[] = {{1030, 11003, 10086}, {1040, 11004, 10087}};
constexpr Row chequeRows[] = {{1050, 11005, 10092}, {1060, 11006, 10093}};
constexpr Row bankRows[] = {{1070, 11050, 11200}, {1071, 11051, 11201}, {1072, 11052, 11202}};
constexpr CellId bankAccountNumbers = 11100;

constexpr Group groups[] = {
    {cashHeads, 10078, cashRows, 10082, {10083, 10084}, BlockKind::Blk010, 10079},
    {giroHeads, 10085, giroRows, 10088, {10089, 10090}, BlockKind::Blk048, 10086},
    {chequeHeads, 10091, chequeRows, 10094, {10095, 10096}, BlockKind::Blk047, 10092},
    {bankHeads, 10097, bankRows, 10104, {10105, 10106}, BlockKind::None, 0},
};
constexpr CellId correction = 10107;

// Data files up to this version hold no row lists.
constexpr int lastVersionWithoutRowLists = 16;

const Group* FindLinkedGroup(BlockKind kind)
{
    for (const Group& group : groups)
        if (group.linkedKind != BlockKind::None && group.linkedKind == kind)
            return &group;
    return nullptr;
}

} // namespace

CBlk061::CBlk061(const BlockSetup& setup) : CBlkData2(setup)
{
    for (const Group& group : groups) {
        for (size_t row = 0; row < group.rows.size(); ++row)
            DeclareCells({cell::Account(group.heads[row]), cell::Long(group.rows[row].account, cell::largestAccount),
                          cell::Text(group.rows[row].text).ClearedAtNewYear(), cell::Amount(group.rows[row].amount).ClearedAtNewYear()});
        DeclareCells({cell::Amount(group.total).ClearedAtNewYear(), cell::Amount(group.difference).ClearedAtNewYear(),
                      cell::Text(group.notes[0]).ClearedAtNewYear(), cell::Text(group.notes[1]).ClearedAtNewYear()});
    }
    DeclareCells({cell::Text(bankAccountNumbers, 20).Rows(3).ClearedAtNewYear(), cell::Text(correction).ClearedAtNewYear()});
    for (size_t list = 0; list < rowLists.size(); ++list)
        rowLists[list].SetSize(int(groups[list].rows.size()));
}

// Every call takes the whole form anew.
void CBlk061::Recalculate(CellId /*changed*/)
{
    for (const Group& group : groups) {
        CNum2 total = 0;
        CNum2 difference = 0;
        for (size_t row = 0; row < group.rows.size(); ++row) {
            const int account = Int(group.heads[row]).GetValue();
            if (account != 0) {
                CheckAccountCell(group.heads[row]);
                total += GetAccountBalance(Int(group.heads[row]).GetValue());
            }
            if (const int checked = Int(group.heads[row]).GetValue(); checked == 0)
                Int(group.rows[row].account).SetEmpty();
            else
                Int(group.rows[row].account) = checked;
            difference -= Num(group.rows[row].amount);
        }
        Num(group.total) = total;
        Num(group.difference) = total + difference;
    }
    LockLinkedTexts();
}

// The text of a row that a reconciliation fills is the reconciliation's; after a load the lock is set again.
void CBlk061::LockLinkedTexts()
{
    for (size_t list = 0; list + 1 < rowLists.size(); ++list)
        for (int row = 0; row < rowLists[list].GetSize(); ++row)
            if (const RowEntry* entry = rowLists[list].GetUsedEntry(row); entry && entry->IsBound())
                EnableCell(groups[list].rows[size_t(row)].text, false);
}

// Each account against its row, in the order of the form.
LedgerDifferences CBlk061::GetLedgerDifference()
{
    // The rows hold their balances as the ledger signs them, as the reconciliations and the group totals do: a credit balance, such
    // as an overdraft on 2330, is compared as it stands and not turned into the block sign of a debt first.
    const CKontoHanterare& accounts = GetBooks().accounts;
    LedgerDifferences lines;
    for (const Group& group : groups)
        for (size_t row = 0; row < group.rows.size(); ++row) {
            const int account = Int(group.heads[row]).GetValue();
            AppendLedgerDifference(lines, accounts, account, ToBlockSign(accounts, account, Num(group.rows[row].amount)));
        }
    return lines;
}

void CBlk061::CheckClosing(CCheckList& findings)
{
    CheckAppendixAgainstLedger(findings, *this);
}

// The head accounts and the links stay; the rows are filled again when their reconciliations change.
void CBlk061::ClearForNewYear()
{
    CBlkData2::ClearForNewYear();
    Recalculate(wholeBlock);
}

void CBlk061::OnCellFocused(CellId id)
{
    for (const Group& group : groups)
        for (const CellId head : group.heads)
            if (head == id)
                FollowAccount(Int(id).GetValue());
}

std::optional<CBlk061::LinkedRow> CBlk061::GetLinkedRowCells(BlockKind kind, int row)
{
    const Group* group = FindLinkedGroup(kind);
    if (!group || row < 0 || size_t(row) >= group->rows.size())
        return std::nullopt;
    return LinkedRow{group->rows[size_t(row)].amount, group->rows[size_t(row)].text};
}

const CBlkRowInfo& CBlk061::GetRowList(BlockKind kind) const
{
    const Group* group = FindLinkedGroup(kind);
    return group ? rowLists[size_t(group - groups)] : rowLists.back();
}

CBlkRowInfo* CBlk061::FindRowList(BlockKind kind)
{
    const Group* group = FindLinkedGroup(kind);
    return group ? &rowLists[size_t(group - groups)] : nullptr;
}

// A cash count or reconciliation needs a free row of its group; other appendices link without one.
bool CBlk061::CanLinkTo(BlockRef source, int sourceNumber)
{
    CBlkRowInfo* list = FindRowList(source.kind);
    return !list || list->Find(source.kind, sourceNumber) >= 0 || list->AssignNextFreeRow(source.kind, sourceNumber);
}

void CBlk061::OnLinkedBlockChanged(BlockRef source)
{
    const Group* group = FindLinkedGroup(source.kind);
    const CBlkData2* linked = group ? GetBlocks().GetBlock(source) : nullptr;
    if (!linked || linked->GetAppendixNumber() == noAppendixNumber)
        return;
    const int row = FindRowList(source.kind)->Find(source.kind, linked->GetAppendixNumber());
    const std::optional<LinkedRow> cells = GetLinkedRowCells(source.kind, row);
    if (!cells)
        return;
    FetchLinkedNumber(source, Num(cells->amount), group->request);
    FetchLinkedText(source, Text(cells->text), group->request);
    EnableCell(cells->text, false);
    Recalculate(wholeBlock);
}

void CBlk061::ReleaseLinkedRow(BlockRef source, int sourceNumber)
{
    if (CBlkRowInfo* list = FindRowList(source.kind))
        if (const int row = list->Find(source.kind, sourceNumber); row >= 0) {
            list->Release(source.kind, sourceNumber);
            ClearLinkedRow(source, row);
        }
}

// The row of a reconciliation that has gone is free for typing again.
void CBlk061::ClearLinkedRow(BlockRef source, int row)
{
    if (const std::optional<LinkedRow> cells = GetLinkedRowCells(source.kind, row)) {
        Num(cells->amount).SetEmpty();
        Text(cells->text) = QString();
        EnableCell(cells->text, true);
        Recalculate(wholeBlock);
    }
}

bool CBlk061::WriteExtraState(CPCacheFile& file) const
{
    if (!CBlkData2::WriteExtraState(file))
        return false;
    for (const CBlkRowInfo& list : rowLists)
        list.Write(file);
    return file.IsOk();
}

bool CBlk061::ReadExtraState(CPCacheFile& file)
{
    if (!CBlkData2::ReadExtraState(file))
        return false;
    if (IsFormatOlderThan(file, lastVersionWithoutRowLists + 1))
        return true;
    for (CBlkRowInfo& list : rowLists)
        list.Read(file);
    return file.IsOk() && !file.HasReadPastEnd();
}
