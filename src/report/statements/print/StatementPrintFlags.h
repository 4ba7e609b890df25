#pragma once

// The parameter of a statement print. It is a number, since print jobs pass it on to page headers.

#include "closing/model/ClosingKinds.h"

namespace StatementPrint {

enum Flag : int {
    IncomeStatement = 1, // the printer sets this by its tree
    HeadingAmounts = 2,  // no account rows; the headings show their amounts
    ReportUnits = 4,     // with notes, and the headings of the annual report
    Abbreviated = 8,
    SingleColumn = 16, // in the column heading
    Grouped = 32,
    English = 64,

    // The four forms.
    Plain = 0,
    AnnualReport = HeadingAmounts | ReportUnits,
    AbbreviatedIncomeStatement = AnnualReport | Abbreviated,
    GroupedBalanceSheet = AnnualReport | Grouped,
};

} // namespace StatementPrint

constexpr Language LanguageOf(int flags)
{
    return flags & StatementPrint::English ? Language::English : Language::Swedish;
}
