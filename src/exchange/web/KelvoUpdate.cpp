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

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <exception>

namespace {

constexpr QStringView updaterKey = u"Software\\Kelvo Qelt\\Kelvo Update";
constexpr QStringView notAvailable = u"Ej tillgängligt";
constexpr qint64 slowCheckMs = 2000;
constexpr int pumpPauseMs = 200;
constexpr qint64 standstillMs = 15000;
constexpr qint64 standstillGraceMs = 10000;
constexpr qint64 stopWaitMs = 5000;
constexpr qsizetype exceptionMessageLength = 1000;

// The message of an exception, as much as the log keeps of it.
QString MessageOf(const std::exception& error)
{
    return QString::fromLocal8Bit(error.what()).left(exceptionMessageLength);
}

QString ExceptionLine(QStringView place, const std::exception& error)
{
    return QStringLiteral("Exception in %1, exception: %2").arg(place, MessageOf(error));
}

QString ProgramVersion()
{
    return GetProgramVersionString(u"FileVersion").section(u' ', 0, 0);
}

bool StartVerifiedInstaller(const QString& path)
{
    QFile file(path);
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return StartProgram(path, {});
}

} // namespace

QString GetCustomerNumberText()
{
    const QString number = ReadSettingString(u"KundNr").trimmed();
    return number.isEmpty() ? notAvailable.toString() : number;
}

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
    const QString customer = GetCustomerNumberText();
    if (customer == notAvailable)
        return false;
    query = {customer, product, ProgramVersion(), customerText, ReadSettingString(u"KelvoUpdatePreview")};
    return true;
}

bool KelvoUpdate::AutomaticUpdateCheck(const UpdateQuery& query)
{
    if (!IsKelvoUpdateEnabled())
        return false;
    try {
        return CheckPrepared(query);
    } catch (const std::exception& error) {
        WriteDiagnosticLog(QStringLiteral("[Kelvo Update] AutomaticUpdateCheck exception: ") + MessageOf(error));
        return false;
    }
}

bool KelvoUpdate::CheckPrepared(const UpdateQuery& query)
{
    if (!kit.IsDownloadServiceAllowed()) {
        WriteDiagnosticLog(u"[Kelvo Update:AutomaticUpdateCheck] Download service disabled.");
        return false;
    }
    const qint64 start = Clock::TickCount();
    const int answer = kit.IsInstallationPrepared(query);
    if (const qint64 took = Clock::TickCount() - start; took > slowCheckMs)
        WriteDiagnosticLog(
            QString("[Kelvo Update] IsInstallationPrepared: %1 ms. Consider using KelvoUpdateSkipStartCheck=1 in ini-file.").arg(took));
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
    try {
        return CheckAvailable(query);
    } catch (const std::exception& error) {
        WriteDiagnosticLog(QStringLiteral("[Kelvo Update] ManuallyUpdateCheck exception: ") + MessageOf(error));
        WarningBox(u"Kontrollen misslyckades. Prova gärna senare igen.");
        return false;
    }
}

bool KelvoUpdate::CheckAvailable(const UpdateQuery& query)
{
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

QString KelvoUpdate::GetUpdateValue(QStringView key) const
{
    return kit.GetValueForKey(key);
}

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

void KelvoUpdate::Pause(int ms)
{
    if (pause) {
        pause(ms);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

qint64 KelvoUpdate::Ticks() const
{
    return ticks ? ticks() : Clock::TickCount();
}

bool KelvoUpdate::OnDownloadProgress(double done)
{
    fraction = done;
    if (!download || cancelled)
        return true;
    download->SetFraction(qint64(done * 100), 100);
    return false;
}

void KelvoUpdate::WaitForDownload()
{
    double remembered = fraction;
    qint64 since = Ticks();
    bool started = false;
    while (!cancelled) {
        if (!download->Continue()) {
            cancelled = true;
            break;
        }
        Pause(pumpPauseMs);
        if (fraction >= 1) {
            if (IsInstallationFileReady())
                break;
            started = fraction > 0;
        } else if (fraction < 0) {
            break; // our kit's word that the fetch failed
        } else if (!started) {
            started = fraction > 0;
        } else if (fraction <= 0) {
            break;
        }
        if (fraction != remembered) {
            remembered = fraction;
            since = Ticks();
            continue;
        }
        if (Ticks() - since > standstillMs) {
            WriteDiagnosticLog(u"Download warning...");
            if (PMessageBoxQuestion(u"Det verkar vara problem med nedladdningen av programversion från internet. Vill du fortsätta att "
                                    u"vänta ändå?",
                                    u"Fortsätt;Avbryt", 1, 2) != 1) {
                cancelled = true;
                break;
            }
            // The next question comes after 25 seconds more without progress.
            since = Ticks() + standstillGraceMs;
        }
    }
    WriteDiagnosticLog(u"Exit download.");
}

bool KelvoUpdate::HandleDownLoad()
{
    WriteDiagnosticLog(u"[Kelvo Update] Downloading new version...");
    Progress progress(
        ProgressRequest{QStringLiteral("Den nya versionen hämtas från internet ..."), QStringLiteral("Vill du avbryta nedladdningen?")});
    download = &progress;
    fraction = 0;
    cancelled = false;
    progress.SetFraction(0, 100);
    bool ready = false;
    try {
        ready = FetchInstallation(progress);
    } catch (const std::exception& error) {
        WriteDiagnosticLog(ExceptionLine(u"[Kelvo Update] HandleDownLoad after DownloadInstallation", error));
        InfoBox(u"Hämtningen av den nya versionen har avbrutits.");
        ready = false;
    }
    download = nullptr;
    return ready;
}

bool KelvoUpdate::FetchInstallation(Progress& progress)
{
    kit.DownloadInstallation([this](double done) { return OnDownloadProgress(done); });
    WaitForDownload();
    bool ready = false;
    if (cancelled) {
        // The kit stops at its next report; give it a moment to say so.
        progress.SetText(u"Avbryter ...");
        const qint64 start = Ticks();
        while (fraction > 0 && Ticks() - start < stopWaitMs) {
            progress.Continue();
            Pause(pumpPauseMs);
        }
        InfoBox(u"Hämtningen av den nya versionen har avbrutits.");
    } else if (!(ready = IsInstallationFileReady())) {
        WriteDiagnosticLog(u"[Kelvo Update::HandleDownLoad] Path error after DownloadInstallation");
        InfoBox(u"Hämtningen av den nya versionen har avbrutits.");
    }
    return ready;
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
    try {
        return StartInstallation();
    } catch (const std::exception& error) {
        WriteDiagnosticLog(ExceptionLine(u"HandleInstall exception: ", error));
        WarningBox(u"Oväntat fel vid start av installationsprogrammet.");
        return false;
    }
}

bool KelvoUpdate::StartInstallation()
{
    const QString path = kit.GetInstallationFilepath();
    if (path.isEmpty()) {
        WriteDiagnosticLog(u"Error in HandleInstall, empty result from GetInstallationFilepath.");
        WarningBox(u"Oväntat fel vid försök att starta installationsprogrammet.");
        return false;
    }
    // Downloaded code runs only when the maker's signature on it checks.
    if (!IsInstallerSigned(path, kit.GetSignatureFilepath())) {
        WriteDiagnosticLog(QString("Error in HandleInstall, the signature of %1 does not verify.").arg(path));
        const QString why = SignatureCheckUnavailableText();
        WarningBox(QStringLiteral("Fel - kan inte starta installationsprogrammet.") + (why.isEmpty() ? QString() : "\n\n" + why));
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
