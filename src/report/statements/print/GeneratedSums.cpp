/*
 * Follows the rows of an income statement as they are printed and decides when a heading needs a
 * generated sum. TakeHeadingToSum must be asked about a row before NotePrinted gets it, because
 * NotePrinted may replace the heading and reset the counts. ClaimSumText keeps its own record of
 * the sum texts.
 */
#include "report/statements/print/GeneratedSums.h"

#include "closing/model/ClosingSettings.h"
#include "report/statements/print/StatementPrintFlags.h"

void CSeenTextList::Add(const QString& text)
{
    if (on)
        texts.append(text);
}

// An exact comparison, not a bit test: with any further flag set, no heading is given and every
// sum text can be claimed.
GeneratedSums::GeneratedSums(const ClosingSettings& closing, int flags) : closing(closing), seen(flags == StatementPrint::IncomeStatement)
{}

void GeneratedSums::NotePrinted(const StatementRow& row)
{
    if (row.level == 1)
        levelTwoAccounts = 0;
    if (row.IsAccountRow()) {
        ++accounts;
        levelTwoAccounts += row.level == 2 ? 1 : 0;
    } else if (row.IsHeading() || row.IsSumRow()) {
        heading = row.IsHeading() ? &row : nullptr;
        accounts = 0;
    }
}

// Reads heading without a check, so it must be set; TakeHeadingToSum tests it first.
bool GeneratedSums::IsDue(const StatementRow* next) const
{
    if (next && next->level == 1 && (closing.digitalSubmission ? heading->level >= next->level : levelTwoAccounts > 1))
        return true;
    const bool groupEnds = !next || (!next->IsAccountRow() && next->level != 3);
    // A single account would only be repeated by its sum, hence more than one.
    return closing.framework == RuleSet::K2 && groupEnds && accounts > 1;
}

const StatementRow* GeneratedSums::TakeHeadingToSum(const StatementRow* next)
{
    return seen.IsOn() && heading && IsDue(next) ? std::exchange(heading, nullptr) : nullptr;
}

bool GeneratedSums::ClaimSumText(const QString& text)
{
    if (seen.Contains(text))
        return false;
    seen.Add(text);
    return true;
}
