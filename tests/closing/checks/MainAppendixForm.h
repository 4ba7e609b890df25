/*
 * Swaps the class registered for BlockKind::Blk000 for a stub with fixed answers about accounts,
 * and puts the earlier class back when the guard goes out of scope.
 */
#pragma once

// A main appendix that does no more than bind to its statement rows, registered while MainAppendixForm lives.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"

class MainAppendix : public CBlkData2, public IMainAppendix {
public:
    using CBlkData2::CBlkData2;
    void RebindToTreeNode() override
    {
        // A block without a node in the tree keeps the binding it has.
        if (CBilageNodeInfo* node = AppendixTreeOf(GetContext())->FindNode(*this))
            BindToTreeNode(node->PackIdSlots());
    }
    bool IsBound() const override { return true; }
    bool HasAccountRows() override { return true; }
    bool HasAccountRow(int) const override { return true; }
    bool IsCreatedByUser() const override { return false; }
    void MarkCreatedByUser() override {}
    void MarkReadyIfAccountsAreReady() override {}
};

class MainAppendixForm {
public:
    MainAppendixForm() { RegisterBlockClass<MainAppendix>(BlockKind::Blk000); }
    ~MainAppendixForm() { SetBlockKind(BlockKind::Blk000, former); }
    Q_DISABLE_COPY_MOVE(MainAppendixForm)

private:
    // Initialized before the constructor body registers the stub, so it holds the earlier class;
    // Blk000 must already be registered, as the result is dereferenced.
    BlockFactory former = FindBlockKind(BlockKind::Blk000)->blockClass;
};
