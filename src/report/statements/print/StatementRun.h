#pragma once

// One pass over the rows of a calculated statement, which prints them or collects them. Callers use StatementPrinter.

#include "report/statements/print/GeneratedSums.h"
#include "report/statements/print/MergedRows.h"
#include "report/statements/print/StatementPen.h"

class CPCBlock;

class StatementRun {
public:
    StatementRun(CPrintDataRTF& out, const StatementTree& tree, int flags, const ColumnEdges& edges = {});

    void PrintRows();
    std::vector<std::unique_ptr<StatementRow>> CollectRows();

private:
    bool Has(int flag) const { return (flags & flag) != 0; }
    StatementRow* FirstRow(YearsShown years) const;
    StatementRow* RowAfter(const StatementRow* row, YearsShown years) const;
    bool IsPassedOver(const StatementRow& row, YearsShown years) const;
    bool HasOnlyEmptySides(YearsShown years) const;
    QString DisplayText(const StatementRow& row) const;
    QString NoteNumbers(const StatementRow& row) const;

    int OwnPostId(const StatementRow& account) const;
    bool ShowsUnder(const StatementRow& account, int postId, Year year) const;
    bool ShowsUnder(const StatementRow& account, int postId) const;
    bool ReceivesAccounts(const StatementRow& post) const;
    void PrintAccountsFromOtherSide(const StatementRow& post);

    // An account row is printed under its own post, or under the post of that id that shows it from the other side.
    void PrintRow(const StatementRow& row, int postId = 0);
    void PrintHeading(const StatementRow& row, const RowFormat& format);
    void MakeRoomForHeading(const StatementRow& row);
    void KeepSectionTogether();
    bool EndsSection(const StatementRow& row) const;
    void EndSection();
    void PrintAccountRow(const StatementRow& row, int postId);
    void PrintUnbookedResultRow(const StatementRow& post);
    void PrintGroupRow(const MergedRows::GroupRow& group);
    void PrintGeneratedSum(const StatementRow* next);
    void PrintUnbookedResult();
    void SpaceBefore(const StatementRow& row);
    void SpaceAfter(const StatementRow& row);

    CPrintDataRTF& out;
    const StatementTree& tree;
    const Books& books;
    int flags;
    StatementPen pen;
    MergedRows merged;
    GeneratedSums sums;
    const StatementRow* lastShown = nullptr;
    const CPCBlock* section = nullptr; // the section kept together, while it is open
};
