#pragma once

// The house style: gives a row its fonts, lines and height, breaks its labels, and makes template elements of it.

#include "formc/FormRow.h"

namespace formc {

struct Column {
    int left = 0, right = 0;
    AlignX align = AlignX::Left;
};

constexpr int normalRowHeight = 320;
constexpr int compactRowHeight = 240;

// What the statements before a row have set.
struct RowSetting {
    int left = 0, right = 0; // the margins
    std::vector<Column> columns{};
    int rowHeight = normalRowHeight;
    TextSize size = TextSize::Normal;
};

struct PlacedElement {
    CBlkPageElement element;
    int order = 0;
    int slotLeft = 0;
};

struct PlacedRow {
    std::vector<PlacedElement> elements{};
    int bottom = 0;
};

// Faults are reported at the statement.
PlacedRow LayOutRow(const Row& row, const RowSetting& setting, int top, const Statement& statement);
PlacedElement MakeFrame(const PageRect& rect, const Borders& borders, const Style& style);

} // namespace formc
