#pragma once

// Burning to a recordable disc. The program has no disc burner of its own and uses none of the desktop's, so there is never a
// recorder: the backup path dialog shows that choice disabled, and a burn fails.

#include <QString>

class CPDiscBurner {
public:
    enum Result { Burnt = 0, NothingDone = 1, Failed = -1 };

    static bool HasRecordableDrive() { return false; }
    // The drive of the recorder's staging area; empty without a recorder.
    static QString GetRecorderDriveLetter() { return {}; }
    static Result Burn() { return Failed; }
};
