#pragma once

// A tax-depreciation report of the fixed-asset register, as the import hands it to an appendix: texts, with "." as the decimal point
// of the numbers, and the rows of the complementary rule that the register gave.

#include <QString>

#include <array>

struct AssetRecord {
    // One year of the complementary rule, the current year first.
    struct Year {
        bool present = false;
        QString remaining, grants, basis, percent, lowest;
    };

    QString title;
    QString rule; // "HUVUDREGEL" when the main rule gives the lowest value
    QString lowestValue;
    QString openingResidual, acquisitions, saleProceeds, grants; // the last two negative
    QString residualAmount, mainRulePercent, mainRuleValue;
    QString complementaryValue;
    std::array<Year, 5> years;
};
