#pragma once

// What an abbreviated income statement or a grouped balance sheet prints as one row, and which rows it leaves out for that.

#include "report/statements/BrRrTreeNodePtrList.h"

class MergedRows {
public:
    // A row that is made for one print.
    struct GroupRow {
        std::unique_ptr<StatementRow> row;
        QString noteNumbers;
    };

    // The tree is calculated. Without the flag Abbreviated or Grouped there are no groups.
    MergedRows(const StatementTree& tree, int flags);

    bool IsMember(const StatementRow& row) const { return groupOf.contains(&row); }
    // A heading or sum that a group's row makes needless.
    bool IsLeftOut(const StatementRow& row) const;
    // The group that is to be printed on reaching the row; each is given once.
    const GroupRow* TakeGroupAt(const StatementRow& row);

private:
    void AddGroup(size_t index);

    const StatementTree& tree;
    int flags;
    std::map<size_t, GroupRow> groups; // by their place among the closing's standard groups
    QHash<const StatementRow*, size_t> groupOf;
    QSet<size_t> taken;
    bool pensionsWaiting = false;
};
