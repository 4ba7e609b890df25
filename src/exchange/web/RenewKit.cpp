/*
 * Asks an update server for a newer version and fetches the offered installer with its signature.
 * The answer's version texts and addresses stay in the client, and the later steps work from them:
 * the prepared check looks for files of those names, the download fetches those addresses, and
 * ignoring stores that version. An ask that answered Yes therefore has to come before a download.
 * The download runs on after its call returns, and its handlers set the two file paths that the
 * getters hand out.
 */
#include "exchange/web/RenewKit.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/Http.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "exchange/web/ServiceClient.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr QStringView updaterKey = u"Software\\Kelvo Qelt\\Kelvo Update";
constexpr QStringView ignoredKey = u"KelvoUpdateIgnoredVersion";
// Callers test for a fraction below 0, so this can never be mistaken for real progress.
constexpr double downloadFailed = -1;
// An installer is some hundred megabytes, its signature a few hundred bytes; a service that sends more is not sending them. However
// slowly the bytes come, a download ends within its time.
constexpr qint64 maxInstallerSize = qint64(1) << 30;
constexpr qint64 maxSignatureSize = 1 << 20;
constexpr std::chrono::minutes installerTime{60};

QString FromEitherRoot(QStringView name)
{
    // The machine's value wins; an empty one counts as missing, so the user's is read instead.
    const QString machine = ReadRegistryString(RegistryRoot::LocalMachine, updaterKey, name);
    return machine.isEmpty() ? ReadRegistryString(RegistryRoot::CurrentUser, updaterKey, name) : machine;
}

// Only over HTTPS, or plain to this machine, as every other call.
bool IsAllowedAddress(const QUrl& url)
{
    if (url.scheme() == u"https")
        return !url.host().endsWith(u".invalid", Qt::CaseInsensitive);
    return url.scheme() == u"http" && (url.host() == u"127.0.0.1" || url.host() == u"localhost");
}

// The file name that a fetched address is kept under; empty when the address may not be fetched.
QString FetchedName(const QUrl& url)
{
    const QString name = QFileInfo(url.path()).fileName();
    return IsAllowedAddress(url) && !name.isEmpty() && !name.startsWith(u'.') ? name : QString();
}

// The two times end different things: the transfer time-out ends a connection that falls silent,
// the total time one that keeps sending but too slowly.
HttpRequest FetchRequest(const QUrl& url, qint64 maxSize, std::chrono::milliseconds totalTime)
{
    return {
        .url = url, .transferTimeout = ServiceTimeout(), .totalTimeout = totalTime, .followSafeRedirects = true, .maxBodySize = maxSize};
}

bool Succeeded(const HttpResult& reply)
{
    return reply.error == HttpResult::noError && reply.status == 200;
}

// One small file from an address into the folder, waiting for it; empty on any failure.
QString Fetch(const QString& address, const QString& folder)
{
    const QUrl url(address);
    const QString name = FetchedName(url);
    if (name.isEmpty())
        return {};
    const HttpResult reply = SendHttp(FetchRequest(url, maxSignatureSize, ServiceTimeout()), {.limit = ServiceTimeout()});
    if (!Succeeded(reply))
        return {};
    const QString path = AppendPath(folder, name);
    return WriteFileSafely(path, reply.body) ? path : QString();
}

} // namespace

QString UpdateServerAddress()
{
    return FromEitherRoot(u"UpdateServer").trimmed();
}

QString RenewKitClient::DownloadFolder()
{
    const QString folder = AppendPath(GetTempFolder(), u"update");
    QDir().mkpath(folder);
    return folder;
}

bool RenewKitClient::IsDownloadServiceAllowed()
{
    return !UpdateServerAddress().isEmpty();
}

// Fills the fields of the offer and turns the service's codes into those of RenewCode. The fields
// are written only when a version is offered; any other answer leaves them as they were.
int RenewKitClient::Ask(const UpdateQuery& query)
{
    // Without a server the address becomes "/check", which has no host: the call is refused as
    // NoAddress before any network is used, and the answer here is NoConnection.
    QString server = UpdateServerAddress();
    if (!server.endsWith(u'/'))
        server += u'/';
    const ServiceReply reply = PostServiceCall(server + QStringLiteral("check"), {{"customerNumber", query.customerNumber},
                                                                                  {"product", query.product},
                                                                                  {"version", query.version},
                                                                                  {"customerText", query.customerText},
                                                                                  {"preview", query.preview}});
    if (reply.code == ServiceCode::NoConnection || reply.code == ServiceCode::NoAddress || reply.code == ServiceCode::TimedOut)
        return RenewCode::NoConnection;
    if (reply.code != ServiceCode::Ok)
        return RenewCode::InvalidReply;
    // A missing "available" reads as false, so a reply without it means that there is no update.
    if (!reply.result.value(u"available").toBool())
        return RenewCode::None;
    msiVersion = reply.result.value(u"msiVersion").toString();
    versionInfo = reply.result.value(u"versionInfo").toString();
    versionLink = reply.result.value(u"versionLink").toString();
    installerUrl = reply.result.value(u"installer").toString();
    signatureUrl = reply.result.value(u"signature").toString();
    // An offer without a version cannot be shown or compared with the ignored one, so it counts as
    // unreadable.
    return msiVersion.isEmpty() ? RenewCode::InvalidReply : RenewCode::Yes;
}

int RenewKitClient::IsInstallationPrepared(const UpdateQuery& query)
{
    // Prepared is a version fetched before and not yet installed; this client fetches nothing in the background.
    const int answer = Ask(query);
    if (answer != RenewCode::Yes)
        return answer;
    // Only this check honours the ignored version; IsInstallationAvailable still answers Yes for
    // it.
    if (msiVersion == ReadSettingString(ignoredKey))
        return RenewCode::None;
    const QString folder = DownloadFolder();
    // Has to give the same name as FetchedName does in the download, or a fetched file would not
    // be found again.
    const QString kept = AppendPath(folder, QFileInfo(QUrl(installerUrl).path()).fileName());
    const QString keptSignature = AppendPath(folder, QFileInfo(QUrl(signatureUrl).path()).fileName());
    // Both files are needed: an installer whose signature could not be fetched does not count as
    // prepared.
    if (!QFileInfo(kept).isFile() || !QFileInfo(keptSignature).isFile())
        return RenewCode::None;
    installer = kept;
    signature = keptSignature;
    return RenewCode::Yes;
}

int RenewKitClient::IsInstallationAvailable(const UpdateQuery& query)
{
    return Ask(query);
}

QString RenewKitClient::GetValueForKey(QStringView key)
{
    if (key == u"MsiVersion")
        return msiVersion;
    if (key == u"VersionInfo")
        return versionInfo;
    if (key == u"VersionLink")
        return versionLink;
    return {};
}

void RenewKitClient::IgnoreThisVersion()
{
    // Stores the version of the last offer, so it needs an ask that was answered Yes before it.
    WriteSettingString(ignoredKey, msiVersion);
}

// Constructor and destructor are defined here because the header only declares HttpTransfer, and
// destroying the unique_ptr needs its whole type.
RenewKitClient::RenewKitClient() = default;
RenewKitClient::~RenewKitClient() = default;

void RenewKitClient::DownloadInstallation(const Progress& progress)
{
    // Cleared first, so that a fetch that fails or is stopped leaves no path of an earlier one
    // behind.
    installer.clear();
    signature.clear();
    fetching.reset();
    // Holds a copy of the callback, since the handlers run after this call has returned. An empty
    // callback answers false, which means go on.
    const auto report = [progress](double fraction) { return progress && progress(fraction); };
    const QUrl url(installerUrl);
    const QString name = FetchedName(url);
    if (name.isEmpty()) {
        report(downloadFailed);
        return;
    }
    // Shared by the progress and finished handlers, which both outlive this call.
    auto stopped = std::make_shared<bool>(false);
    // Written to its file as it comes, so that the program holds a piece of it at a time whatever its size; the file takes its name
    // only once the whole of it has come.
    auto file = std::make_shared<SafeFile>(AppendPath(DownloadFolder(), name));
    // The handlers write to this object and the progress handler uses `fetching`, so the client
    // has to live as long as the transfer.
    fetching = StartHttp(FetchRequest(url, maxInstallerSize, installerTime),
                         {.progress =
                              [this, report, stopped](qint64 done, qint64 total) {
                                  // 50 of 200 bytes reports 0.25. The last step, done equal to
                                  // total, is left out, because 1 may be reported only when the
                                  // file is in place. An unknown or zero total gives no fraction
                                  // to report.
                                  if (!*stopped && total > 0 && done < total && report(double(done) / double(total))) {
                                      *stopped = true;
                                      // The flag is set before the abort, so that the finished
                                      // handler sees a stop on request and not a failed fetch.
                                      fetching->Abort();
                                  }
                              },
                          .finished =
                              [this, report, stopped, file](const HttpResult& reply) {
                                  // Asked before the result, since an aborted transfer did not
                                  // succeed either and would be reported as failed.
                                  if (*stopped) {
                                      file->Discard();
                                      report(0.0);
                                      return;
                                  }
                                  // Commit is tried only after a successful reply; otherwise the
                                  // body of an error page could take the installer's name.
                                  if (!Succeeded(reply) || !file->Commit()) {
                                      file->Discard();
                                      report(downloadFailed);
                                      return;
                                  }
                                  // Waits for the signature before the installer's path is set and
                                  // 1 is reported, so a caller that hears 1 can read both paths at
                                  // once. A signature that fails to come leaves its path empty but
                                  // does not fail the download.
                                  signature = Fetch(signatureUrl, GetFolderOfPath(file->TargetPath()));
                                  installer = file->TargetPath();
                                  report(1.0);
                              },
                          .data = [file](QByteArrayView piece) { return file->Write(piece); }});
}

QString RenewKitClient::GetInstallationFilepath()
{
    return installer;
}
QString RenewKitClient::GetSignatureFilepath()
{
    return signature;
}
