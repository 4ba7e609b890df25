#include "exchange/web/KelvoUpdate.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "exchange/web/InstallerSignature.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr QStringView updaterKey = u"Software\\Kelvo Qelt\\Kelvo Update";
constexpr QStringView notAvailable = u"Ej tillgängligt";
constexpr qint64 slowCheckMs = 2000;

QString ProgramVersion() { return GetProgramVersionString(u"FileVersion").section(u' ', 0, 0); }

bool StartVerifiedInstaller(const QString& path)
{
    QFile file(path);
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return StartProgram(path, {});
}

} // namespace

QString WithoutScheme(const QString& link)
{
    if (link.startsWith(u"http://", Qt::CaseInsensitive))
        return link.mid(7);
    if (link.startsWith(u"https://", Qt::CaseInsensitive))
        return link.mid(8);
    return link;
}

bool KelvoUpdate::IsKelvoUpdateEnabled()
{
    if (ReadSettingInt(u"UseKelvoUpdate", 1) == 0)
        return false;
    // The value switches it off by being there, whatever it holds.
    return !RegistryValueExists(RegistryRoot::LocalMachine, updaterKey, u"ServiceDisabled");
}

bool KelvoUpdate::HasUpdateServerSettings()
{
    if (!UpdateServerAddress().isEmpty())
        return true;
    int port = ReadRegistryInt(RegistryRoot::LocalMachine, updaterKey, u"UpdateServerPort", -1);
    if (port == -1)
        port = ReadRegistryInt(RegistryRoot::CurrentUser, updaterKey, u"UpdateServerPort", -1);
    return port != -1;
}

bool KelvoUpdate::ReadUpdateQuery(UpdateQuery& query, const QString& product, const QString& customerText, bool atStart) const
{
    if (!HasUpdateServerSettings()) {
        if (!atStart)
            WarningBox(u"Felaktig installation (uppgifter om uppdateringsserver saknas). Programmet måste installeras om eller repareras.");
        return false;
    }
    const QString customer = ReadSettingString(u"KundNr");
    if (customer == notAvailable)
        return false;
    query = {customer, product, ProgramVersion(), customerText, ReadSettingString(u"KelvoUpdatePreview")};
    return true;
}

bool KelvoUpdate::AutomaticUpdateCheck(const UpdateQuery& query)
{
    if (!IsKelvoUpdateEnabled())
        return false;
    if (!kit.IsDownloadServiceAllowed()) {
        WriteDiagnosticLog(u"[Kelvo Update:AutomaticUpdateCheck] Download service disabled.");
        return false;
    }
    const qint64 start = Clock::TickCount();
    const int answer = kit.IsInstallationPrepared(query);
    if (const qint64 took = Clock::TickCount() - start; took > slowCheckMs)
        WriteDiagnosticLog(QString("[Kelvo Update] IsInstallationPrepared: %1 ms. Consider using KelvoUpdateSkipStartCheck=1 in ini-file.").arg(took));
    if (answer == RenewCode::Yes)
        return ShowUpdateInstallPrompt(true);
    if (answer != RenewCode::None)
        WriteDiagnosticLog(QString("[Kelvo Update:AutomaticUpdateCheck] Error from IsInstallationPrepared. Return value = %1").arg(answer));
    return false;
}

bool KelvoUpdate::ManuallyUpdateCheck(const UpdateQuery& query)
{
    if (!IsKelvoUpdateEnabled())
        return false;
    if (!kit.IsDownloadServiceAllowed()) {
        WarningBox(u"Hämtning av nya programversioner har kopplats bort. Kontakta din systemadministratör.");
        return false;
    }
    int answer = RenewCode::None;
    {
        const WaitCursor wait;
        answer = kit.IsInstallationAvailable(query);
    }
    if (answer == RenewCode::Yes)
        return !GetUpdateValue(u"MsiVersion").isEmpty() && ShowUpdateInstallPrompt(false);
    if (answer == RenewCode::None) {
        InfoBox(u"Det finns ingen ny version tillgänglig.");
        return false;
    }
    WriteDiagnosticLog(QString("[Kelvo Update:ManuallyUpdateCheck] Error from IsInstallationAvailable. Return value = %1").arg(answer));
    WarningBox(answer == RenewCode::NoConnection ? u"Ett fel inträffade. Kontrollera din internetuppkoppling."
                                                 : u"Kontrollen misslyckades. Prova gärna senare igen.");
    return false;
}

QString KelvoUpdate::GetUpdateValue(QStringView key) const { return kit.GetValueForKey(key); }

bool KelvoUpdate::ShowUpdateInstallPrompt(bool prepared)
{
    const UpdatePrompt::Offer offer{GetUpdateValue(u"MsiVersion"), GetUpdateValue(u"VersionInfo"),
                                    WithoutScheme(GetUpdateValue(u"VersionLink")), prepared};
    switch (prompt.Show(offer)) {
    case UpdatePrompt::Choice::Install:
        return prepared ||
               PMessageBoxQuestion(u"Du har valt att uppdatera ditt program till en nyare version.\n\nDen nya versionen kommer att hämtas "
                                   u"från internet, det kan ta flera minuter.\r\nDärefter stängs programmet ner och uppdateringen "
                                   u"påbörjas.\r\n\r\nVill du fortsätta med uppdateringen?",
                                   u"Fortsätt;Avbryt", 2, 2) == 1;
    case UpdatePrompt::Choice::Ignore: kit.IgnoreThisVersion(); return false;
    case UpdatePrompt::Choice::Later: return false;
    }
    return false;
}

bool KelvoUpdate::HandleDownLoad()
{
    WriteDiagnosticLog(u"[Kelvo Update] Downloading new version...");
    Progress progress(ProgressRequest{QStringLiteral("Den nya versionen hämtas från internet ..."),
                                      QStringLiteral("Vill du avbryta nedladdningen?")});
    bool cancelled = false;
    kit.DownloadInstallation([&](double fraction) {
        progress.SetFraction(qint64(fraction * 100), 100);
        cancelled = cancelled || !progress.Continue();
        return cancelled;
    });
    WriteDiagnosticLog(u"Exit download.");
    if (cancelled) {
        InfoBox(u"Hämtningen av den nya versionen har avbrutits.");
        return false;
    }
    if (!IsInstallationFileReady()) {
        WriteDiagnosticLog(u"[Kelvo Update::HandleDownLoad] Path error after DownloadInstallation");
        InfoBox(u"Hämtningen av den nya versionen har avbrutits.");
        return false;
    }
    return true;
}

bool KelvoUpdate::IsInstallationFileReady()
{
    const QString path = kit.GetInstallationFilepath();
    return !path.isEmpty() && !path.endsWith(u'/') && !path.endsWith(u'\\') && QFileInfo::exists(path);
}

bool KelvoUpdate::HandleInstall(bool prepared)
{
    if (!prepared && !HandleDownLoad())
        return false;
    const QString path = kit.GetInstallationFilepath();
    if (path.isEmpty()) {
        WriteDiagnosticLog(u"Error in HandleInstall, empty result from GetInstallationFilepath.");
        WarningBox(u"Oväntat fel vid försök att starta installationsprogrammet.");
        return false;
    }
    // Downloaded code runs only when the maker's signature on it checks.
    if (!IsInstallerSigned(path, kit.GetSignatureFilepath())) {
        WriteDiagnosticLog(QString("Error in HandleInstall, the signature of %1 does not verify.").arg(path));
        WarningBox(u"Fel - kan inte starta installationsprogrammet.");
        return false;
    }
    WriteDiagnosticLog(QStringLiteral("Installing: ") + path);
    const bool started = startInstaller ? startInstaller(path) : StartVerifiedInstaller(path);
    if (!started) {
        WriteDiagnosticLog(QString("Error in HandleInstall, ShellExecute(%1) gives error.").arg(path));
        WarningBox(u"Fel - kan inte starta installationsprogrammet.");
    }
    return started;
}
