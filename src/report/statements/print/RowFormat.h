#pragma once

// The typography of a statement row: what its level gives it, and what the template sets in place of that.

#include "Util/PUtil/print/drawing/PageTypes.h"
#include "report/statements/BrRrTreeNodePtrList.h"

struct ClosingSettings;
struct StatementFonts;

FontStyles MakeFontStyle(bool bold, bool italic);
bool IsDigitalK3(const ClosingSettings& closing);

struct RowLook {
    int points = 0;
    int lineHeight = 100; // per cent
    bool bold = false;
    bool italic = false;

    FontStyles Style() const { return MakeFontStyle(bold, italic); }
};

struct RowFormat {
    QString face;
    RowLook look;    // as it is printed
    RowLook byLevel; // as it would be without the row's own settings
    RowStyle own;    // those settings, and the row's marks
};

// The row need not be in the tree. Of the flags (StatementPrintFlags.h), HeadingAmounts counts. The fonts are those that the printout
// read once for all its rows (Statements::fonts).
RowFormat PrepareRowFormat(const StatementTree& tree, const StatementRow& row, int flags, const StatementFonts& fonts);
