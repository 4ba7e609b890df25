#pragma once

// The statements of the oldest closings: both in one tree, whose headings carried a side code ("A+", "A-", "C+", ...) and whose
// accounts stood as explicit lines. ConvertSingleTreeStatements splits off the income statement, turns the side codes into the asset
// mark and gives each heading the base accounts of the standard template's headings that its accounts belong to.

#include "report/statements/BrRrTreeNodePtrList.h"

#include <map>
#include <vector>

class CBokfData;

// The standard templates, whose headings collect the old headings whose accounts they take, and the account lines that could not be
// placed, one message each.
class CMallLista : public StatementTree {
public:
    explicit CMallLista(CBokfData& data);

    // Places the account line's account under the first standard heading that takes its base account.
    void AddOldHeading(const StatementRow& accountLine, StatementRow& oldHeading);
    const std::vector<StatementRow*>& OldHeadingsOf(const StatementRow& heading) const;
    CBokfData& Data() const { return data; }

    QStringList messages;

private:
    CBokfData& data;
    std::map<const StatementRow*, std::vector<StatementRow*>> oldHeadings;
};

// On entry the balance sheet holds the whole old tree and the income statement nothing.
void ConvertSingleTreeStatements(StatementTree& balanceSheet, StatementTree& incomeStatement, CMallLista& work);
