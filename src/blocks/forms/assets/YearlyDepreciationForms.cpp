/*
 * Both constructors do nothing but declare cells: single cells at the top, then columns whose ids
 * lie 100 apart, then sums 10 apart.
 */
#include "blocks/forms/assets/YearlyDepreciationForms.h"

CBlkTestL006::CBlkTestL006(const BlockSetup& setup) : CBlkData2(setup)
{
    constexpr int rows = 31;
    // Accounts and years too are numbers with two decimals, as the form always had them.
    for (const CellId id : {1000, 1010, 1020, 1030, 1040})
        DeclareCells({cell::Amount(id)});
    // The first column takes ids 1050 to 1080, so 31 rows fit well within the step of 100.
    for (const CellId column : {1050, 1150, 1250, 1350, 1450, 1550})
        DeclareCells({cell::Amount(column).Rows(rows)});
    for (const CellId sum : {1650, 1660, 1670, 1680, 1690})
        DeclareCells({cell::Amount(sum)});
}

CBlk022A::CBlk022A(const BlockSetup& setup) : CBlkData2(setup)
{
    constexpr int rows = 27;
    DeclareCells({cell::Text(1000, CBlkString::maxLength), cell::Amount(1010), cell::Long(1020, cell::largestAccount),
                  cell::Long(1030, cell::largestAccount), cell::Long(1040, cell::largestAccount), cell::Text(1050, 15).Rows(rows),
                  cell::Amount(1150).Rows(rows)});
    // These six columns hold whole numbers, while the column at 1150 before them is declared as an
    // amount.
    for (const CellId column : {1250, 1350, 1450, 1550, 1650, 1750})
        DeclareCells({cell::Whole(column).Rows(rows)});
    for (const CellId sum : {1850, 1860, 1870, 1880, 1890, 1900})
        DeclareCells({cell::Whole(sum)});
}
