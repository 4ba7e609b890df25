#pragma once

// The update check at start-up and from the menu, the download with its progress, and the start of the installer. An installer is
// started only when its detached signature checks against the public key of the settings; with no key nothing is started. Without an
// update server in the installation the updater stops: silently at start, with a warning from the menu.

#include "exchange/web/RenewKit.h"

#include <QString>

#include <functional>

class Progress;

// The dialog of the offered version, which the program installs.
class UpdatePrompt {
public:
    enum class Choice { Install, Later, Ignore };
    struct Offer {
        QString version;
        QString news;
        QString link; // without its scheme
        bool prepared = false;
    };
    virtual ~UpdatePrompt() = default;
    virtual Choice Show(const Offer& offer) = 0;
};

class KelvoUpdate {
public:
    KelvoUpdate(RenewKit& kit, UpdatePrompt& prompt) : kit(kit), prompt(prompt) {}

    static bool IsKelvoUpdateEnabled();
    static bool HasUpdateServerSettings();
    bool ReadUpdateQuery(UpdateQuery& query, const QString& product, const QString& customerText, bool atStart) const;
    bool AutomaticUpdateCheck(const UpdateQuery& query);
    bool ManuallyUpdateCheck(const UpdateQuery& query);
    // True when the installer was started.
    bool HandleInstall(bool prepared);
    // The offered version's "MsiVersion", "VersionInfo" or "VersionLink".
    QString GetUpdateValue(QStringView key) const;
    bool ShowUpdateInstallPrompt(bool prepared);
    bool HandleDownLoad();
    // The kit's progress report: stores the fraction and moves the bar; true asks the kit to stop.
    bool OnDownloadProgress(double fraction);
    // Waits while the kit fetches, asking whether to go on after 15 seconds without progress.
    void WaitForDownload();
    bool IsInstallationFileReady();

    // How a verified installer is started; the desktop by default, a recorder in tests.
    std::function<bool(const QString& path)> startInstaller;
    // One pause of the download's waiting, which delivers the kit's events meanwhile; a scripted kit's step in tests.
    std::function<void(int ms)> pause;
    // Milliseconds of the waiting; the clock's ticks by default.
    std::function<qint64()> ticks;

private:
    // The steps that a failure of the kit's may interrupt; the public operations catch it.
    bool CheckPrepared(const UpdateQuery& query);
    bool CheckAvailable(const UpdateQuery& query);
    bool FetchInstallation(Progress& progress);
    bool StartInstallation();
    void Pause(int ms);
    qint64 Ticks() const;

    RenewKit& kit;
    UpdatePrompt& prompt;
    // While HandleDownLoad runs.
    Progress* download = nullptr;
    double fraction = 0;
    bool cancelled = false;
};

// The installation's customer number, or "Ej tillgängligt" when it has none.
QString GetCustomerNumberText();

// "www.example.se/x" of "https://www.example.se/x", in any case of the scheme.
QString WithoutScheme(const QString& link);
