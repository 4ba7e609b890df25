#include "closing/ui/actions/AppendixAccounts.h"

#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"
#include "report/statements/IntervalText.h"

#include <set>

CBlkData2* FindAppendixForAccount(const CBokfData& data, int baseAccount)
{
    const StatementRow* row = data.statements.FindRowForAccount(baseAccount);
    const CBilageNodeInfo* node = row ? data.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
    return node ? node->GetBlock() : nullptr;
}

void AssignActionCodes(const CBokfData& data, CBilageAtgardHanterare& list, int appendixNumber)
{
    const CBlkData2* block = data.blocks.FindBlockByNumber(BlockKind::Blk000, appendixNumber);
    const CBilageNodeInfo* node = block ? data.appendixTree.FindNode(*block) : nullptr;
    if (!node)
        return;
    for (const int rowId : node->rowIds) {
        const StatementRow* row = rowId == CBilageNodeInfo::noRow ? nullptr : data.statements.FindRowById(rowId);
        if (!row)
            continue;
        for (const CKonto& account : data.books.accounts.All())
            if (IsAccountInIntervalText(row->intervals, account.GetEffectiveBaseAccount()))
                list.AssignCodeByAccount(account.KONTONR, appendixNumber);
    }
}

QString ClosingAppendixAccounts::IntervalsOfAppendix(int appendixNumber) const
{
    const CBlkData2* block = data.blocks.FindBlockByNumber(BlockKind::Blk000, appendixNumber);
    const CBilageNodeInfo* node = block ? data.appendixTree.FindNode(*block) : nullptr;
    QString intervals;
    if (!node)
        return intervals;
    for (const int rowId : node->rowIds) {
        const StatementRow* row = rowId == CBilageNodeInfo::noRow ? nullptr : data.statements.FindRowById(rowId);
        if (!row || row->intervals.isEmpty())
            continue;
        if (!intervals.isEmpty())
            intervals += u',';
        intervals += row->intervals;
    }
    return intervals;
}

std::map<int, int> ClosingAppendixAccounts::AppendicesOfAccounts() const
{
    // Only the accounts of linked rows can lead to an appendix, so only those are looked up.
    std::set<int> candidates;
    for (int index = 0; index < data.blocks.GetBlockCount(BlockKind::Blk000); ++index) {
        const CBlkData2* block = data.blocks.GetBlock(BlockKind::Blk000, index);
        const CBilageNodeInfo* node = block ? data.appendixTree.FindNode(*block) : nullptr;
        if (!node)
            continue;
        for (const int rowId : node->rowIds) {
            const StatementRow* row = rowId == CBilageNodeInfo::noRow ? nullptr : data.statements.FindRowById(rowId);
            if (!row)
                continue;
            for (const AccountInterval& interval : ParseRowIntervals(row->intervals))
                for (int account = std::max(interval.low, 0); account <= std::min(interval.high, 9999); ++account)
                    candidates.insert(account);
        }
    }
    std::map<int, int> appendices;
    for (const int account : candidates) {
        if (const CBlkData2* block = FindAppendixForAccount(data, account))
            appendices.emplace(account, block->GetAppendixNumber());
    }
    return appendices;
}
