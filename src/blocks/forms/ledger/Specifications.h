#pragma once

// The three plain specifications of an account.

#include "blocks/engine/CarryOverList.h"

// A text and an amount on each line.
class CBlk001 final : public CarryOverList {
public:
    explicit CBlk001(const BlockSetup& setup);

    void CheckClosing(CCheckList& findings) override;
};

// The opening balance, the year's net increase or decrease, and the closing balance.
class CBlk002 final : public CarryOverList {
public:
    explicit CBlk002(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void CheckClosing(CCheckList& findings) override;

private:
    void RecalculateRow(const CBlkVariabler& page, RowPosition changed) override;
};

// The opening and the closing balance.
class CBlk002B final : public CarryOverList {
public:
    explicit CBlk002B(const BlockSetup& setup);

    void CheckClosing(CCheckList& findings) override;
};
