#pragma once

// Burning to a recordable disc. This system has no burner of its own, so there is never a recorder.

#include <QString>

inline bool HasCdRecorder()
{
    return false;
}

// The drive of the recorder's staging area; empty without a recorder.
inline QString GetCdRecorderDrive()
{
    return {};
}

// -1 when there is no recorder or burning failed, else the burner's answer 0 or 1.
inline int BurnToCd()
{
    return -1;
}
