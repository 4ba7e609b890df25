#pragma once

// Opening a closing as the user knows it: with the backup before a conversion, the safety copy and the recovery.
// None of these saves the closing that was open.

#include "closing/store/ClosingFile.h"

class CBokfData;
enum class StartMode;

struct OpenOptions {
    ReadDataOptions read{};
    // Names the backup that is made before a conversion. Without it a standalone program makes none.
    QString backupKey{};
    bool allowRecovery = true;
};

// The safety copy, the recovery and the backup are for interactive openings only.
ReadResult OpenClosing(CBokfData& data, const QString& closingFolder, const OpenOptions& options = {});

// Makes a restored or received closing one that a program started in that way accepts. Afterwards no closing is open.
bool PrepareRestoredClosing(CBokfData& data, const QString& closingFolder, StartMode mode);

// One tick of the autosave. What cannot be saved stays modified.
void AutoSave(CBokfData& data);
