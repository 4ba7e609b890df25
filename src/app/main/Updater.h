// The maker's update service, as the start and the help menu ask for it. While the program has no updater (FrameServices::updater is
// null), updates are not in use: nothing is checked and the menu offers no update.
#pragma once

class IUpdater;

bool IsUpdaterInUse();
/// An update check at start is skipped with the setting "KelvoUpdateSkipStartCheck".
bool ShouldCheckForUpdates(bool atStart);
/// A program of a later year takes over the updates.
bool IsALaterYearVersionInstalled();
/// Whether the updater has an update for this product.
bool RunUpdateCheck(IUpdater& updater, bool atStart);
