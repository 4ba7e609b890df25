#pragma once

// 101: a worksheet on which the accountant reconciles the year's VAT period by period by hand: twelve periods and a sum of the
// output and input VAT, the booked turnover, the payments and the differences, and the EU deliveries against the quarterly reports.
// Every cell is typed and kept over the new year; the form computes nothing and reports nothing.

#include "blocks/engine/BlkData2.h"

class CBlkTest101 final : public CBlkData2 {
public:
    explicit CBlkTest101(const BlockSetup& setup);

    bool OnCellButton(CellId /*id*/) override { return true; }
};
