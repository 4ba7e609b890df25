#pragma once

// The program years that saved the older formats of the data file, and the question whether to convert a closing of one of them or to
// open it in the program that saved it.

#include <QString>

class CBokfData;
struct ReadDataOptions;

struct OldProgram {
    int firstVersion;
    int lastVersion;
    QStringView shownName;   // "version 2007"
    QStringView settingsKey; // holds the program's path
    QStringView programFile; // empty: none to look for
};

// Null for the versions that the current program year reads without asking.
const OldProgram* FindOldProgram(int formatVersion);

// The last of the very old versions, which kept their data in dBASE tables.
constexpr int lastVeryOldVersion = 37;

// Asks, when the user opens the closing, whether it may be converted. False when the read is to stop: the user cancelled, the old
// program was started, or the closing cannot be converted here. `dataFilePath` is the closing's data file.
bool ConfirmOldClosingConversion(CBokfData& data, const ReadDataOptions& options, int formatVersion, bool electronicFilingBlocks,
                                 const QString& dataFilePath);
