#pragma once

// The statement rows that ask for a main appendix: the headings that take accounts.

#include "report/statements/BrRrTreeNodePtrList.h"

class CBilageNodeInfo;
class Statements;

inline auto AppendixRows(const StatementTree& statement)
{
    return statement.Nodes() |
           std::views::filter([](const StatementRow& row) { return row.IsHeading() && LeadingNumber(row.intervals) != 0; });
}

// The heading above the statement row of a main appendix, on one line: "Långfristiga skulder" for the long-term "Övriga skulder till
// kreditinstitut", which the law names as it does the short-term one. Empty where the row has none.
QString StatementHeadingOf(const Statements& statements, const CBilageNodeInfo& appendix);
