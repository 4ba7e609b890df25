#pragma once

// The update library's seven functions, and our one implementation of them over the update server of docs/web-services.md. The server
// is the installation's setting "UpdateServer"; without it nothing is asked. A fetched installer is kept with its detached signature in
// a folder private to the user, and nothing here starts it (KelvoUpdate checks the signature first).

#include <QString>

#include <functional>
#include <memory>

class HttpTransfer;

struct UpdateQuery {
    QString customerNumber;
    QString product;
    QString version;
    QString customerText;
    QString preview;
};

// The answers of IsInstallationPrepared and IsInstallationAvailable.
namespace RenewCode {
constexpr int None = 0;
constexpr int Yes = 1;
constexpr int NoConnection = 2;
constexpr int InvalidReply = 3;
} // namespace RenewCode

class RenewKit {
public:
    // The fraction done, from 0 to 1; answers true to stop. Our client reports 1 once the file is in place, 0 when it stopped on
    // request, and a fraction below 0 when the fetch failed.
    using Progress = std::function<bool(double fraction)>;

    virtual ~RenewKit() = default;
    virtual bool IsDownloadServiceAllowed() = 0;
    virtual int IsInstallationPrepared(const UpdateQuery& query) = 0;
    virtual int IsInstallationAvailable(const UpdateQuery& query) = 0;
    // "MsiVersion", "VersionInfo", "VersionLink" of the offered version.
    virtual QString GetValueForKey(QStringView key) = 0;
    virtual void IgnoreThisVersion() = 0;
    // Starts the fetch and returns; the progress comes while the caller delivers events.
    virtual void DownloadInstallation(const Progress& progress) = 0;
    // Empty when no installer is fetched.
    virtual QString GetInstallationFilepath() = 0;
    // The detached signature of that file; empty when none came with it.
    virtual QString GetSignatureFilepath() = 0;
};

class RenewKitClient : public RenewKit {
public:
    RenewKitClient();
    ~RenewKitClient() override;
    bool IsDownloadServiceAllowed() override;
    int IsInstallationPrepared(const UpdateQuery& query) override;
    int IsInstallationAvailable(const UpdateQuery& query) override;
    QString GetValueForKey(QStringView key) override;
    void IgnoreThisVersion() override;
    void DownloadInstallation(const Progress& progress) override;
    QString GetInstallationFilepath() override;
    QString GetSignatureFilepath() override;

    // The folder where fetched installers lie.
    static QString DownloadFolder();

private:
    int Ask(const UpdateQuery& query);

    QString msiVersion, versionInfo, versionLink, installerUrl, signatureUrl;
    QString installer, signature;
    std::unique_ptr<HttpTransfer> fetching;
};

// The update server of the installation: "UpdateServer" of the updater's registry key, under the machine's root or else the user's.
QString UpdateServerAddress();
