#pragma once

// The statement rows that ask for a main appendix: the headings that take accounts.

#include "report/statements/BrRrTreeNodePtrList.h"

inline auto AppendixRows(const StatementTree& statement)
{
    return statement.Nodes() |
           std::views::filter([](const StatementRow& row) { return row.IsHeading() && LeadingNumber(row.intervals) != 0; });
}
