/*
 * Follows the closing's links between appendices and accounts in both directions. From an appendix
 * the way goes over its block, its tree node and the node's row ids to the statement rows and
 * their interval texts; from an account it goes over the statement row and the tree node to the
 * block. Nothing is kept between calls, so an answer reflects the closing as it stands.
 */
#include "closing/ui/actions/AppendixAccounts.h"

#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"
#include "report/statements/IntervalText.h"

#include <set>

namespace {

// The statement rows that the main appendix documents, in the order of its links; none when it has no node.
std::vector<const StatementRow*> LinkedRows(const CBokfData& data, const CBlkData2* block)
{
    std::vector<const StatementRow*> rows;
    const CBilageNodeInfo* node = block ? data.appendixTree.FindNode(*block) : nullptr;
    if (!node)
        return rows;
    // A link can be noRow or an id that no statement row has. Both are skipped, so the result
    // holds no null and can be shorter than rowIds.
    for (const int rowId : node->rowIds)
        if (const StatementRow* row = rowId == CBilageNodeInfo::noRow ? nullptr : data.statements.FindRowById(rowId))
            rows.push_back(row);
    return rows;
}

const CBlkData2* MainAppendix(const CBokfData& data, int appendixNumber)
{
    return data.blocks.FindBlockByNumber(BlockKind::Blk000, appendixNumber);
}

} // namespace

CBlkData2* FindAppendixForAccount(const CBokfData& data, int baseAccount)
{
    const StatementRow* row = data.statements.FindRowForAccount(baseAccount);
    const CBilageNodeInfo* node = row ? data.appendixTree.FindAppendixNodeForTemplateLine(row->id) : nullptr;
    return node ? node->GetBlock() : nullptr;
}

QString ClosingAppendixAccounts::IntervalsOfAppendix(int appendixNumber) const
{
    QStringList intervals;
    for (const StatementRow* row : LinkedRows(data, MainAppendix(data, appendixNumber)))
        if (!row->intervals.isEmpty())
            intervals.append(row->intervals);
    return intervals.join(u',');
}

std::map<int, int> ClosingAppendixAccounts::AppendicesOfAccounts() const
{
    // Only the accounts of linked rows can lead to an appendix, so only those are looked up.
    std::set<int> candidates;
    // Intervals are cut to 0 to 9999 before they are walked, so 9990 to 12000 gives ten accounts.
    // The set drops accounts that several rows share.
    for (int index = 0; index < data.blocks.GetBlockCount(BlockKind::Blk000); ++index)
        for (const StatementRow* row : LinkedRows(data, data.blocks.GetBlock(BlockKind::Blk000, index)))
            for (const AccountInterval& interval : ParseRowIntervals(row->intervals))
                for (int account = std::max(interval.low, 0); account <= std::min(interval.high, 9999); ++account)
                    candidates.insert(account);
    std::map<int, int> appendices;
    for (const int account : candidates) {
        // The lookup can end at another row than the one that gave the candidate, so the appendix
        // is the one FindAppendixForAccount names; accounts without one are left out.
        if (const CBlkData2* block = FindAppendixForAccount(data, account))
            appendices.emplace(account, block->GetAppendixNumber());
    }
    return appendices;
}
