#pragma once

// The fonts that page templates choose among by index.

#include "Util/PUtil/print/drawing/PageTypes.h"

#include <array>

enum class Medium { Screen, Printer };

class CBlkFontSet {
public:
    static constexpr int count = 29;

    // The settings sections "ScreenFont" and "PrinterFont" may replace a face.
    explicit CBlkFontSet(Medium medium);

    // Font 0 for an index outside the table.
    const PrintFont& Get(int index) const;
    // With the built-in face.
    static PrintFont GetStandardFont(int index);

private:
    std::array<PrintFont, count> fonts;
};
