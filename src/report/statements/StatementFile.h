#pragma once

// The tagged text files that hold statements: templates, those of a closing, and exports with a section for each statement.

#include "report/statements/Statements.h"

#include <optional>

struct SieFileLayout;

enum class StatementFileForm { Single, TwoStatements };

// Appends the rows of the tree's kind of statement; false when the file cannot be opened. With the format version of an older
// closing, the rows are converted.
bool ReadTemplateFile(StatementTree& tree, const QString& path, StatementFileForm form = StatementFileForm::Single,
                      int dataFormatVersion = Statements::noFormatVersion);
// Its two steps, for reading both statements before any row is given an id.
bool ReadRows(StatementTree& tree, const QString& path, StatementFileForm form, int dataFormatVersion);
void AssignMissingIds(StatementTree& tree);
// The records of a closing's statement file (the single form), as the reader above takes them.
const SieFileLayout& StatementFileLayout();

// The content of a single file. Nothing for an empty tree, or when a text has a character that the file cannot hold.
std::optional<QByteArray> StatementFileBytes(const StatementTree& tree);
// False when nothing was written, as in a read-only closing; an old file then stays as it was.
bool WriteStatementFile(const StatementTree& tree, const QString& path);
// Either tree may be null.
bool WriteStatementTemplateFile(const Books& books, const StatementTree* balanceSheet, const StatementTree* incomeStatement,
                                const QString& path);
// The first line of an export, without its '#'.
QString GetRuleSetWord(const Books& books);

// A line break is stored as a backslash and an n.
QString EscapeLineBreaks(const QString& text);
QString UnescapeLineBreaks(const QString& text);
bool WriteTextRecord(QStringView keyword, CSieFile& file, const QString& text);
bool WriteTextRecord2(QStringView keyword, CSieFile& file, const QString& text, const QString& second);
