/*
 * Picks the statement rows whose accounts lie in given intervals, adds up their amounts and note
 * numbers, and forms the captions and note texts that go with such a group. The rows that the
 * collecting functions return can be passed on to SumRowsAndNoteRefs, which asks GetNoteText for
 * each row's notes.
 */
#include "report/statements/StatementGroups.h"

#include "Util/PUtil/values/Tokens.h"
#include "closing/model/Books.h"
#include "report/statements/Statements.h"

// The pointers lead into the tree and hold only as long as its rows do. Order follows the tree,
// with a heading before its account rows.
QList<StatementRow*> CollectAffectedRows(const StatementTree& tree, const QString& intervals, AccountLines lines)
{
    const AccountIntervals bases = ParseAccountIntervals(intervals);
    QList<StatementRow*> rows;
    StatementRow* pendingHeading = nullptr;
    for (StatementRow& row : tree.Nodes()) {
        // Only the nearest heading above an account row is remembered, so one without a matching
        // account is replaced by the next and never listed.
        if (row.kind == NodeKind::Folder)
            pendingHeading = &row;
        if (!row.IsAccountRow() || !bases.Contains(tree.GetBooks().accounts.GetBaseAccountOfRow(row.text, row.balanceCondition)))
            continue;
        // The exchange clears the pending heading, so that two matching accounts below it list it
        // once.
        if (pendingHeading)
            rows.append(std::exchange(pendingHeading, nullptr));
        if (lines == AccountLines::Included)
            rows.append(&row);
    }
    return rows;
}

QList<StatementRow*> CollectAffectedHeadings(const StatementTree& incomeStatement)
{
    // Takes the first standard group, so the closing must have at least one.
    return CollectAffectedRows(incomeStatement, incomeStatement.GetBooks().closing.standardGroups.front().intervals);
}

GroupSum SumRowsAndNoteRefs(const Statements& statements, const QList<StatementRow*>& rows)
{
    GroupSum sum{.amount = {0, 0}, .noteText = {}};
    QStringList notes;
    for (const StatementRow* row : rows) {
        for (const Year year : bothYears)
            sum.amount[year] += row->amount[year];
        // Only the last text is compared: "3", "3", "4" gives "3, 4", but "3", "4", "3" keeps all
        // three.
        if (const QString text = GetNoteText(statements, row->id); !text.isEmpty() && !notes.endsWith(text))
            notes.append(text);
    }
    sum.noteText = notes.join(QLatin1String(", "));
    return sum;
}

QString GetGrossResultText(const ClosingSettings& closing, GrossResult result, Language language)
{
    const bool english = language == Language::English;
    const bool profit = result == GrossResult::Profit;
    if (closing.framework == RuleSet::K2)
        return !english ? "Bruttoresultat" : profit ? "Gross profit" : "Gross loss";
    const StandardGroup& group = closing.standardGroups.front();
    // The caption holds both wordings, with the one for profit at index 0 and the one for loss at
    // index 1.
    return GetTokenByChar(english ? group.englishCaption : group.caption, profit ? 0 : 1);
}

QString JoinTextPair(const QString& first, const QString& second)
{
    // Tabs within the texts become spaces, which leaves the one between them as the only
    // separator.
    return QString(first).replace(u'\t', u' ') + u'\t' + QString(second).replace(u'\t', u' ');
}

QString FormatNoteReferences(const QList<int>& numbers, NoteWords words)
{
    QString list;
    for (const int number : numbers)
        AppendWithSeparator(list, QString::number(number), u",");
    // An empty list stays empty, without parentheses around nothing.
    return words == NoteWords::Bare || list.isEmpty() ? list : " (not " + list + u')';
}

QString GetNoteText(const Statements& statements, int rowId)
{
    // Statements without notes give an empty text, which SumRowsAndNoteRefs leaves out.
    return statements.notes ? FormatNoteReferences(statements.notes->GetNoteNumbersReferencing(rowId), NoteWords::Bare) : QString();
}
