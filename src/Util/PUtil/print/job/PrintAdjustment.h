#pragma once

// How far a printer's pages of appendices are moved on its paper, in millimetres, right and down when positive. The settings keep it
// under the printer's name, as "horizontal,vertical, flag".

#include <QString>

struct PrintAdjustment {
    int horizontal = 0;
    int vertical = 0;
    int flag = 0; ///< Kept as it was read.
};

/// Zeros for a printer without an entry; missing numbers of a short entry are 0.
PrintAdjustment ReadPrintAdjustment(const QString& device);
