#pragma once

// The cost of one project in progress: materials, work, the indirect costs and the advances invoiced. It has no account of its own; it
// hands its text and totals to the appendix that it is created under (017, 018, 024 or 038), and tells it when they change.

#include "blocks/engine/BlkData2.h"

class CBlk009 final : public CBlkData2 {
public:
    explicit CBlk009(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void GetLinkedText(BlockKind asker, int request, CBlkString& text) const override;
    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override;
    void GetLinkedNumberPair(BlockKind asker, int request, CNum& first, CNum& second) const override;
    void SetAppendixNumberText(const QString& text) override;
    void CheckClosing(CCheckList& findings) override;
    bool PrepareOpen() const override { return false; }
    void ClearForNewYear() override;
    void OnRowInsertedOrDeleted(int row, RowChange change) override;

private:
    void ComputeIndirectCosts(CellId changed);
};
