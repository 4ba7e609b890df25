#pragma once

// The reversal of the transition reserve (SURV) set aside at the assessments of 1993 and 1994 into taxable income over those of 1995
// to 2001, a tenth of it free of tax: the base, the smallest reversal at each assessment, the reversals made, and what remains. Only
// closings of those years hold it.

#include "blocks/engine/BlkData2.h"

class C036 final : public CBlkData2 {
public:
    enum : CellId { Reserve93 = 1010, Reserve94 = 1020, Deficit93 = 1030, Base = 1040, TaxFree = 1050, Taxable = 1060 };
    enum : CellId { Minimums = 1070, TaxFreeReversed = 1140, Reversals = 1150, Remaining = 1220, Summary = 1230 };

    explicit C036(const BlockSetup& setup);

    QByteArray GetHeaderElementFlags(Medium medium) const override;
    void UpdateHeaderFromClosing() override;
    bool OnCellButton(CellId /*id*/) override { return true; }
    void Recalculate(CellId changed) override;
    CNum2 GetBlockTotal() const override { return 0; }
    void CheckClosing(CCheckList& findings) override;

private:
    void SumUp();
};
