#pragma once

// Planned depreciation of a group of assets, one row per acquisition year: the accounts, the rule, and per
// year the acquisition value and the depreciation before, in and to the end of the tax year. The user types every cell; the forms
// add nothing up and keep every value over the new year.

#include "blocks/engine/BlkData2.h"

class CBlkTestL006 final : public CBlkData2 {
public:
    explicit CBlkTestL006(const BlockSetup& setup);
};

class CBlk022A final : public CBlkData2 {
public:
    explicit CBlk022A(const BlockSetup& setup);

    // The form's button adds no page to a form of one page.
    bool OnCellButton(CellId /*id*/) override { return true; }
};
