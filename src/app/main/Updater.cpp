/*
 * Decides whether an update check may run and hands it to the updater. ShouldCheckForUpdates needs
 * an updater in the frame, and says no beside a later year's program, in a remote session or in
 * automation mode.
 */
#include "app/main/Updater.h"

#include "Util/Platform/Prompt.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "app/base/FrameServices.h"

namespace {

constexpr QStringView productNumber = u"49";
constexpr int programYear = 2021;
constexpr int lastYearLooked = 2099;

} // namespace

bool IsUpdaterInUse()
{
    const FrameServices* frame = FrameIfAny();
    return frame && frame->updater;
}

bool ShouldCheckForUpdates(bool atStart)
{
    if (!IsUpdaterInUse() || IsALaterYearVersionInstalled() || CWindowsVersion().remoteSession || IsAutomationMode())
        return false;
    // The setting silences only the check at start; one asked for later goes ahead.
    return !atStart || ReadSettingInt(u"KelvoUpdateSkipStartCheck") == 0;
}

bool IsALaterYearVersionInstalled()
{
    // The program paths are read once for all the years: this is asked at every start, before the welcome dialog.
    const QStringList programs = RegistrySubkeys(RegistryRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths");
    // Looks for Vallkor2022.exe up to Vallkor2099.exe, in any letter case.
    for (int year = programYear + 1; year <= lastYearLooked; ++year)
        if (programs.contains(QString("Vallkor%1.exe").arg(year), Qt::CaseInsensitive))
            return true;
    return false;
}

bool RunUpdateCheck(IUpdater& updater, bool atStart)
{
    return updater.Check(productNumber.toString(), atStart);
}
