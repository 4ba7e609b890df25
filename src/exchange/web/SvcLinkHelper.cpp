/*
 * Wraps the two service libraries with the program's settings, dialogs and stored passwords.
 * Start-up reads the addresses from the settings, hands the directory address to both libraries
 * and then asks the directory for what is still lacking. A call for a user normally starts with
 * the kept password, goes through RunWithLogin, and comes back to the login dialog while the
 * service refuses the login. The expiry check hangs on both paths and is held back by a mark per
 * user and day. The addresses are shared behind a mutex that must be free whenever a function here
 * that takes it is called.
 */
#include "exchange/web/SvcLinkHelper.h"

#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "exchange/web/PasswordStore.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/SvcLink.h"
#include "exchange/web/SvcLinkR.h"
#include "exchange/web/WebDialogs.h"

#include <QMutex>

namespace {

// Every access goes through the lock, and the getters return copies. QMutex is not recursive by
// default, so a holder that called one of those getters would deadlock.
struct Addresses {
    QMutex lock;
    QString WebBaseUrl;
    QString ServiceDirectoryUrl;
    QString ForgotPasswordUrl;
};

Addresses& Program()
{
    static Addresses addresses;
    return addresses;
}

constexpr QStringView portalServiceId = u"BaseUrl.KOL";
constexpr QStringView forgotPasswordServiceId = u"Endpoint.KelvoConnect.ForgotPassword";
constexpr int expiryWarningDays = 31;

QString Quoted(QStringView before, QStringView after)
{
    // The three texts are filled in by one arg call, so a "%1" inside one of them would not be
    // replaced by the next.
    return QString("%1 %2 %3").arg(before, SvcLinkHelper::portalHost, after);
}

void OfferNewPassword(const QString& question)
{
    if (QuestionBox(question) != BoxAnswer::Yes)
        return;
    // May go to the network again when the address is still unknown. If it stays empty, nothing is
    // opened.
    const QString address = SvcLinkHelper::GetForgotPasswordUrl();
    if (!address.isEmpty())
        OpenUrl(address);
}

QString ExpiredQuestion()
{
    return Quoted(u"Ditt lösenord till", u"har upphört att gälla. Vill du byta lösenord nu?");
}

// Who checks the password's expiry: the login runner looks only at a successful answer and marks the day whatever happens.
enum class Checker { LoginRunner, PasswordReader };

// Asks how many days the password has left and offers to change it when few remain. It uses Call
// directly, not RunWithLogin, which would lead back here and could open the login dialog.
void CheckPasswordExpiry(const QString& user, const QString& password, Checker checker)
{
    SLC_LoginToken::CGetPasswordExpiredDays call;
    call.SetUsername(user);
    if (call.IsLoginCheckedToday())
        return;
    // The password goes with keep off, so this check does not store it, whatever the user chose in
    // the dialog.
    if (checker == Checker::PasswordReader)
        call.SetPassword(password, false);
    const int code = call.Call();
    if (code == ServiceCode::Ok) {
        const int days = call.GetPasswordExpiredDaysResult();
        // 30 days left brings the question, 31 does not.
        if (days < expiryWarningDays)
            OfferNewPassword(Quoted(QString("Om %1 dagar upphör ditt lösenord till").arg(days), u"att gälla. Vill du byta lösenord nu?"));
        call.SetLoginCheckedToday();
    } else if (checker == Checker::PasswordReader && ServiceCode::IsPasswordExpired(code)) {
        OfferNewPassword(ExpiredQuestion());
        // An expired password also counts as checked, so the question is not repeated the same
        // day. Other failures leave the password reader's day unmarked, and the next read tries
        // again.
        call.SetLoginCheckedToday();
    } else if (checker == Checker::LoginRunner) {
        // After a login that worked, a failed check is not worth repeating on every further call
        // that day.
        call.SetLoginCheckedToday();
    }
}

bool StartsWithId(const QString& id, QStringView wanted)
{
    // A prefix match in any letter case, so an answered id with something added after the wanted
    // one is still recognised.
    return id.startsWith(wanted, Qt::CaseInsensitive);
}

} // namespace

namespace SvcLinkHelper {

QString NormaliseUrl(const QString& address)
{
    QString normal = address.trimmed();
    if (normal.isEmpty())
        return normal;
    if (!normal.endsWith(u'/'))
        normal += u'/';
    // Without a scheme, the secure one: credentials travel to these addresses.
    if (!normal.contains(u':'))
        normal.prepend(u"https://");
    return normal;
}

namespace {

// On unless the key is there with 0.
bool IsLibraryLogOn()
{
    // The two defaults tell a lacking key from a 0. Without the key the reads give 0 and 1, so the
    // log is on; with 0 both give 0, so it is off. Without a settings file it is off.
    return !SettingsFilePath().isEmpty() && (ReadSettingInt(logKey, 0) != 0 || ReadSettingInt(logKey, 1) != 0);
}

} // namespace

void InitWebServices()
{
    WriteLibraryLogSwitch();
    SetUpWebServices();
}

void WriteLibraryLogSwitch()
{
    WriteIniInt(u"SvcLinkDll", u"Logg", IsLibraryLogOn() ? 1 : 0, AppendPath(GetIniFolder(), u"SvcLink.ini"));
}

void SetUpWebServices()
{
    const QString folder = GetIniFolder();
    {
        const QMutexLocker locked(&Program().lock);
        // Left empty when not set, which makes ReadServiceDirectory ask for the portal too. The
        // built-in address is therefore filled in only after that lookup.
        Program().WebBaseUrl = ReadSettingString(portalUrlKey).trimmed();
        Program().ServiceDirectoryUrl = ReadSettingString(directoryUrlKey).trimmed();
        if (Program().ServiceDirectoryUrl.isEmpty())
            Program().ServiceDirectoryUrl = builtInDirectoryUrl.toString();
        Program().ServiceDirectoryUrl = NormaliseUrl(Program().ServiceDirectoryUrl);
        Program().ForgotPasswordUrl.clear();
    }
    const bool logOn = IsLibraryLogOn();
    SLCMiscFunc::SetCountryCode(QStringLiteral("SE"));
    SLCMiscFunc::SetServiceDirectoryBaseUrl(GetServiceDirectoryUrl());
    SLCMiscFunc::SetIniPath(folder);
    // Must come before ReadServiceDirectory, whose lookup takes its address from this library.
    SLCR_ServiceDirectory::SetDirectoryUrl(GetServiceDirectoryUrl());
    // Switched off first, so that a repeated setup with the setting turned off does not leave the
    // log on.
    SetServiceLogOn(false);
    if (logOn)
        SLCRMiscFunc::SetLoggPath(folder);
    ReadServiceDirectory();
    // Locked only now, because ReadServiceDirectory takes the same lock.
    const QMutexLocker locked(&Program().lock);
    if (Program().WebBaseUrl.isEmpty())
        Program().WebBaseUrl = builtInPortalUrl.toString();
    Program().WebBaseUrl = NormaliseUrl(Program().WebBaseUrl);
}

void ReadServiceDirectory()
{
    SLCR_ServiceDirectory::CGetServices lookup;
    // A portal address from the settings wins over the directory's. On later lookups the address
    // is already filled in, so only the password page is asked for.
    const bool wantsPortal = GetWebBaseUrl().isEmpty();
    if (wantsPortal)
        lookup.AddService(portalServiceId.toString());
    lookup.AddService(forgotPasswordServiceId.toString());
    if (const int code = lookup.Call(); code != ServiceCode::Ok) {
        WriteDiagnosticLog(QString("Error calling Service Directory: %1").arg(code));
        // The addresses stay as they were; an unknown password page is asked for again when next
        // needed.
        return;
    }
    const QMutexLocker locked(&Program().lock);
    for (int index = 0; index < lookup.GetNumberOfServices(); ++index) {
        const QString id = lookup.GetId(index);
        if (StartsWithId(id, portalServiceId))
            Program().WebBaseUrl = lookup.GetUri(index);
        else if (StartsWithId(id, forgotPasswordServiceId))
            Program().ForgotPasswordUrl = lookup.GetUri(index);
    }
}

QString GetWebBaseUrl()
{
    const QMutexLocker locked(&Program().lock);
    return Program().WebBaseUrl;
}

QString GetServiceDirectoryUrl()
{
    const QMutexLocker locked(&Program().lock);
    return Program().ServiceDirectoryUrl;
}

QString GetForgotPasswordUrl()
{
    bool known = false;
    {
        // The lock is let go before the lookup, which takes it itself and waits for the network.
        const QMutexLocker locked(&Program().lock);
        known = !Program().ForgotPasswordUrl.isEmpty();
    }
    if (!known)
        ReadServiceDirectory();
    const QMutexLocker locked(&Program().lock);
    return Program().ForgotPasswordUrl;
}

QString LoginRefusedText()
{
    return QString("Felaktig e-postadress, lösenord eller så är användaren inaktiverad på %1. Kontrollera uppgifterna och försök "
                   "igen.\r\n\r\nObservera att det är ditt lösenord till %1 som ska anges.")
        .arg(portalHost);
}

// Calls until the service accepts the login, the user cancels or another failure comes. With a
// wrong kept password, the first refusal opens the dialog at once; if the typed one is refused
// too, the warning comes before the dialog opens again.
bool RunWithLogin(bool interactive, int& error, const QString& user, SLCWebServiceUserinfo& call)
{
    error = ServiceCode::Ok;
    if (user.isEmpty()) {
        // Without a user there is nobody to log in, so no call is made.
        error = ServiceCode::NoPassword;
        return false;
    }
    call.SetUsername(user);
    for (bool first = true;; first = false) {
        error = call.Call();
        if (error == ServiceCode::Ok) {
            // Often marked already, as reading a kept password or typing one runs the same check.
            if (!call.IsLoginCheckedToday())
                CheckPasswordExpiry(user, {}, Checker::LoginRunner);
            return true;
        }
        if (ServiceCode::IsLoginRefused(error)) {
            if (!interactive)
                return false;
            if (!first) {
                Beep();
                WarningBox(LoginRefusedText());
            }
            QString password;
            bool keep = false;
            if (!PromptLogin(user, password, keep)) {
                // Tells a cancel from a service code, so that callers do not log it as an error.
                error = -1;
                return false;
            }
            call.SetPassword(password, keep);
            continue;
        }
        if (ServiceCode::IsPasswordExpired(error))
            OfferNewPassword(ExpiredQuestion());
        return false;
    }
}

bool PromptLogin(const QString& user, QString& password, bool& keep)
{
    WebDialogs* dialogs = InstalledWebDialogs();
    // Without installed dialogs the answer counts as a cancel, and the kept password is forgotten
    // as well.
    const std::optional<WebDialogs::Login> login = dialogs ? dialogs->AskPassword(user) : std::nullopt;
    if (!login) {
        PasswordStore::Forget(user);
        return false;
    }
    password = login->password;
    keep = login->keep;
    if (!password.isEmpty())
        CheckPasswordExpiry(user, password, Checker::PasswordReader);
    return true;
}

// Not a plain read: the expiry check may call the service and put a question to the user.
QString GetStoredPassword(const QString& user)
{
    const QString password = PasswordStore::Find(user);
    if (!password.isEmpty())
        CheckPasswordExpiry(user, password, Checker::PasswordReader);
    return password;
}

QString GetSingleUseLink(const QString& companyId, const QString& user, const QString& pageQuery, bool interactive)
{
    SLC_LoginToken::CGetSingleUseLink call;
    call.SetCustomerId(companyId);
    call.SetFinalURL(pageQuery);
    call.SetThrowOnLoginFailure(interactive);
    const QString password = GetStoredPassword(user);
    if (!password.isEmpty())
        call.SetPassword(password, true);
    // Without a kept password the first call goes out with an empty one, and a refusal then leads
    // to the dialog if interactive.
    int error = 0;
    if (RunWithLogin(interactive, error, user, call))
        return call.GetSingleUseLinkResult();
    if (error != -1)
        WriteDiagnosticLog(QString("GetSingleUseLink failed with SVCLINK error code %1: %2").arg(error).arg(ServiceErrorText(error)));
    return {};
}

QString GetRelatedCustomerGuid(const QString& orgNo, const QString& user)
{
    SLC_Portal::CGetRelatedCustomersOrgNo call;
    call.SetOrgNo(orgNo);
    const QString password = GetStoredPassword(user);
    if (!password.isEmpty())
        call.SetPassword(password, true);
    int error = 0;
    if (!RunWithLogin(true, error, user, call)) {
        if (error != -1)
            WriteDiagnosticLog(
                QString("GetRelatedCustomersOrgNo failed with SVCLINK error code %1: %2").arg(error).arg(ServiceErrorText(error)));
        return {};
    }
    const int count = call.GetNumberOfCustomerResponseItems();
    // A single company is taken without asking.
    if (count == 1)
        return call.GetCustomerResponseItem_CustomerGuid(0);
    if (count == 0)
        return {};
    QStringList lines;
    // The lines keep the customers' order, so the chosen line number is also the customer's index.
    for (int index = 0; index < count; ++index)
        lines.append(call.GetCustomerResponseItem_CustomerName(index) + u'\t' + call.GetCustomerResponseItem_CustomerOrgNo(index));
    WebDialogs* dialogs = InstalledWebDialogs();
    const int chosen = dialogs ? dialogs->ChooseCompany(lines, user) : -1;
    // A cancel (-1) or a number outside the list gives an empty guid.
    return chosen >= 0 && chosen < count ? call.GetCustomerResponseItem_CustomerGuid(chosen) : QString();
}

QString GetKelvoOnlineVersionString()
{
    SLC_SystemInformation::CGetKelvoOnlineVersionString call;
    if (const int code = call.Call(); code != ServiceCode::Ok) {
        WriteDiagnosticLog(QString("SvcLinkHelper::GetKelvoOnlineVersionString returned: %1").arg(code));
        return {};
    }
    return call.GetKelvoOnlineVersionStringResult();
}

bool CanAskKelvoOnlineVersion()
{
    // The temporary object serves only to work out the address; nothing is sent.
    return SLC_SystemInformation::CGetKelvoOnlineVersionString().CanReachService();
}

} // namespace SvcLinkHelper
