#pragma once

// The rows that an abbreviated statement merges into one, and the text and notes of that row.

#include "report/statements/BrRrTreeNodePtrList.h"

struct ClosingSettings;

enum class AccountLines { Excluded, Included };
enum class GrossResult { Profit, Loss };

// Each heading that has an account row with a base account in the intervals, followed on request by those account rows.
QList<StatementRow*> CollectAffectedRows(const StatementTree& tree, const QString& intervals, AccountLines lines = AccountLines::Excluded);
// The headings that make up the gross result.
QList<StatementRow*> CollectAffectedHeadings(const StatementTree& incomeStatement);

struct GroupSum {
    YearAmounts amount;
    QString noteText;
};

GroupSum SumRowsAndNoteRefs(const Statements& statements, const QList<StatementRow*>& rows);

QString GetGrossResultText(const ClosingSettings& closing, GrossResult result, Language language);
// The captions for a profit and a loss, as the closing stores them.
QString JoinTextPair(const QString& first, const QString& second);

enum class NoteWords { Enclosing, Bare };

// " (not 3,7)" or "3,7"; no text without numbers.
QString FormatNoteReferences(const QList<int>& numbers, NoteWords words);
// The bare numbers of the notes that refer to a row.
QString GetNoteText(const Statements& statements, int rowId);
