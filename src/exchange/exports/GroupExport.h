#pragma once

// The files for the group-consolidation program: copies of the closing's balance sheet and income statement, the income statement
// by function, and a tagged file that names them and tells which of them were written. All four go into the export folder.

#include <QString>
#include <QStringList>

class CBokfData;
class Progress;

inline constexpr QStringView groupBalanceSheetFileName = u"Vkr2KonBr.bin";
inline constexpr QStringView groupIncomeStatementFileName = u"Vkr2KonRr.bin";
inline constexpr QStringView groupFunctionStatementFileName = u"Vkr2KonRrFunk.bin";
inline constexpr QStringView groupExportFileName = u"Vkr2Kon.xse";

// The files that the disk would not take, by name, and the system's error number of the first of them.
struct FilesNotWritten {
    QStringList names;
    int error = 0;
    void Add(QStringView name, int systemError);
};

// A statement that cannot be written is named in a warning, outside automation, and marked as missing in the tagged file; the rest
// goes on. A statement that the closing lacks is no failure; false when the disk would not take one of the files, which are then
// listed in `notWritten`, and with a message of its own when it was the tagged file. The export's progress window, when it has one,
// tells that the files are being written.
bool WriteGroupExportFiles(const CBokfData& data, Progress* progress = nullptr, FilesNotWritten* notWritten = nullptr);

// What the user is told when the group files could not all be written: which, where and what the disk said.
QString DescribeGroupFilesNotWritten(const CBokfData& data, const FilesNotWritten& notWritten);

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
    // Those of them that were there to be written and that the disk would not take.
    FilesNotWritten refused;
};
// Copies the balance sheet and the income statement of the closing and writes the income statement by function.
StatementsWritten CopyStatementFiles(const CBokfData& data, const StatementCopies& copies);
