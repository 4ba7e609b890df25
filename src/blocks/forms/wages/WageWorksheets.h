#pragma once

// The wage worksheets that compute nothing: 102, the employer contributions of a year month by month with their labels, and 103,
// the tax deducted against the tax paid per month. Every figure is the accountant's and stays over the new year.

#include "blocks/forms/balance/EntryOnlyForms.h"

class CBlk102 final : public EntryOnlyForm {
public:
    explicit CBlk102(const BlockSetup& setup);

    // A label that an earlier version stored with a line-break marker takes the one-line text.
    void ConvertAfterLoad() override;
};

class CBlkTest103 final : public EntryOnlyForm {
public:
    explicit CBlkTest103(const BlockSetup& setup);
};
