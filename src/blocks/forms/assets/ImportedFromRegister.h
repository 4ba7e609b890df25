#pragma once

// What the appendices filled by the import from the fixed-asset register share: the note that tells it, and the question before
// such an appendix is changed by hand.

#include "Util/PUtil/values/Num.h"
#include "blocks/engine/cells/CellIds.h"

#include <QStringView>

#include <functional>

inline constexpr QStringView importedNote = u"Bilagan är uppdaterad från Kelvo Vedivezodovadu";

// Exactly 1, and valid.
bool IsImportFlagSet(const CNum& flag);
// True when a change may go ahead without asking: the flag is 0 or empty.
bool IsImportFlagClear(const CNum& flag);
// True when the user lets the change go ahead, after which the appendix no longer counts as imported.
bool ConfirmChangeOfImported();
// Whether an edit of the cell may stand: a header cell, or a block whose flag is clear, goes ahead; otherwise the user is asked, and
// after a yes leaveImport makes the block a hand-made one.
bool ConfirmEditOfImported(CellId id, const CNum& flag, const std::function<void()>& leaveImport);
