#pragma once

// The files for the group-consolidation program: copies of the closing's balance sheet and income statement, the income statement
// by function, and a tagged file that names them and tells which of them were written. All four go into the export folder.

#include <QString>

class CBokfData;
class Progress;

inline constexpr QStringView groupBalanceSheetFileName = u"Vkr2KonBr.bin";
inline constexpr QStringView groupIncomeStatementFileName = u"Vkr2KonRr.bin";
inline constexpr QStringView groupFunctionStatementFileName = u"Vkr2KonRrFunk.bin";
inline constexpr QStringView groupExportFileName = u"Vkr2Kon.xse";

// A statement that cannot be written is named in a warning, outside automation, and marked as missing in the tagged file; the rest
// goes on. False, with a message, only when the tagged file itself could not be written. The export's progress window, when it has
// one, tells that the files are being written.
bool WriteGroupExportFiles(const CBokfData& data, Progress* progress = nullptr);

// The three statement files that the group and audit exports hand over, under their names in the export folder, and the warning that
// each failure gives outside automation.
struct StatementCopy {
    QStringView fileName;
    QStringView failureText;
};
struct StatementCopies {
    StatementCopy balanceSheet, incomeStatement, byFunction;
};
struct StatementsWritten {
    bool balanceSheet = false, incomeStatement = false, byFunction = false;
};
// Copies the balance sheet and the income statement of the closing and writes the income statement by function.
StatementsWritten CopyStatementFiles(const CBokfData& data, const StatementCopies& copies);
