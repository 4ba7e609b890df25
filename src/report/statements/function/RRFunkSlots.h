#pragma once

// What the user has entered in the income statement by function. The closing's settings hold it; this view resets, converts and
// stores it.

#include "closing/model/ClosingKinds.h"

class CPCacheFile;
struct ClosingSettings;

class RRFunkSlots {
public:
    explicit RRFunkSlots(ClosingSettings& closing) : closing(closing) {}

    void Reset();
    void SetDefaultTexts();
    // The interest income that K3 closings were given without "Övriga" takes the law's text. A text that the user has changed stays.
    void RenameInterestIncomeRow();

    // The section of the closing file, in the file's format version. Slots that an older file lacks stay as they are.
    // False when the section is cut or damaged, which changes nothing.
    bool Read(CPCacheFile& file);
    bool Write(CPCacheFile& file) const;

private:
    void AddEnglishTexts();

    ClosingSettings& closing;
};
