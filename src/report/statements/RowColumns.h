#pragma once

// What a list on the screen shows of a statement row.

#include "report/statements/BrRrTreeNodePtrList.h"

struct RowColumns {
    QString text;
    PerYear<QString> amount;
    QString condition; // "Debet", "Kredit" or nothing
    bool bold = false;
};

// With the amounts of the last calculation.
RowColumns GetRowColumns(const StatementTree& tree, const StatementRow& row);
