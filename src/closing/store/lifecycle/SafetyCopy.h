#pragma once

// The copy of a closing's files that each successful opening leaves in "LastFileOpened", and the way back to it.

#include <QString>

// A failure keeps the earlier copy.
void SaveLastOpenedCopy(const QString& closingFolder);

// Asks the user, sets the damaged files aside and puts the copy in their place. After true, open again and call FinishCrashRecovery.
bool OfferCrashRecovery(const QString& closingFolder);

enum class Recovery { Failed, Reopened };
// Keeps the damaged files in a dated folder under "Kraschad", or, after a failure, puts them back.
bool FinishCrashRecovery(const QString& closingFolder, Recovery outcome);
