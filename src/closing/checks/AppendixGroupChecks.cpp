#include "closing/checks/AppendixGroupChecks.h"

#include "blocks/engine/BlkData2.h"
#include "closing/store/BokfData.h"

void CheckEachAppendix(CCheckList& findings, CBokfData& data)
{
    const CBilageTreeNodePtrList& tree = data.appendixTree;
    for (const CBilageNodeInfo* node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (node->kind == NodeKind::Document && node->blockKind != BlockKind::None)
            if (CBlkData2* block = data.blocks.FindBlockByNumber(node->blockKind, node->appendixNumber))
                block->CheckClosing(findings);
}
