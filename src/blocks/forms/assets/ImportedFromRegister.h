#pragma once

// What the appendices filled by the import from the fixed-asset register share: the note that tells it, and the question before
// such an appendix is changed by hand.

#include "Util/PUtil/values/Num.h"

#include <QStringView>

inline constexpr QStringView importedNote = u"Bilagan är uppdaterad från Kelvo Vedivezodovadu";

// Exactly 1, and valid.
bool IsImportFlagSet(const CNum& flag);
// True when a change may go ahead without asking: the flag is 0 or empty.
bool IsImportFlagClear(const CNum& flag);
// True when the user lets the change go ahead, after which the appendix no longer counts as imported.
bool ConfirmChangeOfImported();
