#pragma once

// The program's door to the maker's web services, but for the submission itself: it sets up both libraries at start-up, finds the
// portal's addresses in the service directory, runs calls with the user's credentials (asking again when the login is refused and
// warning once a day of a password about to expire), reads a kept password, fetches login links to portal pages, finds the portal's
// company of the user and asks the online service for its version. Every address comes from the settings; the built-in ones lie under
// ".invalid", so that without settings every call fails at once.

#include <QString>

class SLCWebServiceUserinfo;

namespace SvcLinkHelper {

// The settings of the program's own section.
inline constexpr QStringView portalUrlKey = u"KelvoQeltUrl";
inline constexpr QStringView directoryUrlKey = u"ServiceDirectoryBaseUrl";
inline constexpr QStringView logKey = u"LogSvcLink";

inline constexpr QStringView builtInDirectoryUrl = u"https://tjanster.kelvo.invalid/";
inline constexpr QStringView builtInPortalUrl = u"https://minsida.kelvo.invalid/";
// How the texts name the portal.
inline constexpr QStringView portalHost = u"Min sida";

// Once, at start-up, before the update check: SetUpWebServices() and WriteLibraryLogSwitch().
void InitWebServices();
// The addresses, the library's settings and the service directory: all that a call needs.
void SetUpWebServices();
// The library's log switch, "Logg" in section SvcLinkDll of "SvcLink.ini", from the setting LogSvcLink. Nothing in the program reads
// it back, so the start writes it once its first dialog is drawn, as the write waits for the disk.
void WriteLibraryLogSwitch();
void ReadServiceDirectory();

// Each ends with "/".
QString GetWebBaseUrl();
QString GetServiceDirectoryUrl();
// Asks the service directory again while it is unknown; may stay empty.
QString GetForgotPasswordUrl();

// An address as the settings may give it: with "/" at the end and, without a scheme, "https://" in front.
QString NormaliseUrl(const QString& address);

// The text of the refused login, shared with the submission's calls.
QString LoginRefusedText();

// Runs a filled call for the user: true on code 0. `error` gets the last code, -1 when the user cancelled the login.
bool RunWithLogin(bool interactive, int& error, const QString& user, SLCWebServiceUserinfo& call);
// The login dialog, and the expiry check of a typed password. False on cancel, which forgets the kept password.
bool PromptLogin(const QString& user, QString& password, bool& keep);
// Empty when none is kept.
QString GetStoredPassword(const QString& user);
// An absolute address that logs the user in and opens a portal page (a relative address with its query), or empty.
QString GetSingleUseLink(const QString& companyId, const QString& user, const QString& pageQuery, bool interactive);
// The portal's company of the user for an organisation number (empty: any), asking the user to choose among several; or empty.
QString GetRelatedCustomerGuid(const QString& orgNo, const QString& user);
// Empty when the service did not answer. Any thread.
QString GetKelvoOnlineVersionString();
// Whether that question goes out to the network; without it GetKelvoOnlineVersionString answers at once.
bool CanAskKelvoOnlineVersion();

} // namespace SvcLinkHelper
