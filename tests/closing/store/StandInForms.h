#pragma once

// Forms that do no more than the tree, the account links and the closing ask of them. They are registered while StandInForms lives.

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/tree/AppendixRoles.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"

class StandInMain : public CBlkData2, public IMainAppendix {
public:
    using CBlkData2::CBlkData2;

    bool hasAccounts = false;
    int bindings = 0;

    // Counts a call also when the tree has no node for the block: IsBound then tells that a
    // binding was asked for, not that a node was found.
    void RebindToTreeNode() override
    {
        ++bindings;
        if (CBilageNodeInfo* node = AppendixTreeOf(GetContext())->FindNode(*this))
            BindToTreeNode(node->PackIdSlots());
    }
    bool IsBound() const override { return bindings > 0; }
    bool HasAccountRows() override { return hasAccounts; }
    bool HasAccountRow(int) const override { return hasAccounts; }
    bool IsCreatedByUser() const override { return false; }
    void MarkCreatedByUser() override {}
    void MarkReadyIfAccountsAreReady() override { GetStatus().SetDone(); }
};

class StandInForm : public CBlkData2 {
public:
    static constexpr BlockKind kind = BlockKind::Blk006;
    static constexpr CellId amount = 1000;

    explicit StandInForm(const BlockSetup& setup) : CBlkData2(setup) { DeclareCells({cell::Amount(amount).ClearedAtNewYear()}); }

    std::vector<CellId> recalculated;
    QList<QPair<int, CNum2>> buffered;
    bool fetched = false;

    void Recalculate(CellId changed) override
    {
        recalculated.push_back(changed);
        CheckAccountCells(changed);
    }
    CNum2 GetBlockTotal() const override { return Num(amount); }
    void UpdateAccountBuffer(int account, const CNum2& balance) override { buffered.append({account, balance}); }
    bool CanImportFromAccounting() const override { return fetched; }
};

class StandInForms {
public:
    // The former classes are already kept when this body runs, since member initializers come
    // first; registering earlier would lose them.
    StandInForms()
    {
        RegisterBlockClass<StandInMain>(BlockKind::Blk000);
        RegisterBlockClass<StandInForm>(StandInForm::kind);
    }
    ~StandInForms()
    {
        SetBlockKind(BlockKind::Blk000, formerMain);
        SetBlockKind(StandInForm::kind, formerForm);
    }

private:
    // The registry's answer is dereferenced, so both kinds must be registered before a
    // StandInForms is made.
    BlockFactory formerMain = FindBlockKind(BlockKind::Blk000)->blockClass;
    BlockFactory formerForm = FindBlockKind(StandInForm::kind)->blockClass;
};
