#pragma once

// The one client of the maker's web services: a JSON request, POSTed over HTTPS, answered by a JSON envelope that carries the
// service's code and the call's result (docs/web-services.md). Every call is synchronous, with a time-out, and safe on any thread.
// An address under ".invalid" (the built-in ones) fails at once without touching the network, and plain HTTP is sent to the loopback
// address only, so that a password never travels in the clear.

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <chrono>

// The codes of a call: 0, the service's own, and those of the client when no answer could be read.
namespace ServiceCode {
constexpr int Ok = 0;
constexpr int NoAddress = 890;        // no address of the service is set
constexpr int InsecureAddress = 891;  // plain HTTP to another host than this machine
constexpr int RedirectRefused = 892;  // a redirect to another host or port, or down to plain HTTP
constexpr int CertificateError = 893; // the service's certificate did not check
constexpr int NoConnection = 895;     // the service could not be reached
constexpr int TimedOut = 896;
constexpr int InvalidReply = 897; // not the envelope of docs/web-services.md
constexpr int HttpError = 898;
constexpr int LoginRefused = 979;
constexpr int UserInactive = 997;
constexpr int NoPassword = 999;
constexpr int PasswordExpired = 980;
constexpr int PasswordExpiredAlso = 981;

constexpr bool IsLoginRefused(int code)
{
    return code == LoginRefused || code == UserInactive || code == NoPassword;
}
constexpr bool IsPasswordExpired(int code)
{
    return code == PasswordExpired || code == PasswordExpiredAlso;
}
} // namespace ServiceCode

struct ServiceReply {
    int code = ServiceCode::Ok;
    QJsonObject result;
};

// Sends one call to an absolute address and waits for the answer.
ServiceReply PostServiceCall(const QString& address, const QJsonObject& request);
// Whether a call to the address would go out to the network at all; a call to any other address fails at once.
bool IsCallableServiceAddress(const QString& address);
// Whether a call that was sent to `from` follows a redirect to `to`, which gets its body with the password: only to the same host and
// port, never down from HTTPS. Asked at every hop, with the address before it.
bool IsAllowedServiceRedirect(const QUrl& from, const QUrl& to);

// The Swedish text of a code, for the user and the log.
QString ServiceErrorText(int code);

// The address as far as it may be logged: without its query.
QString LoggableAddress(QStringView address);

// The web-service log (setting LogSvcLink): each call's address and code.
void SetServiceLogOn(bool on);
bool IsServiceLogOn();

// How long a call may take; 15 seconds unless changed.
void SetServiceTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds ServiceTimeout();

// The calls that left the program since it started, for the tests that prove that nothing outside the settings is contacted.
int ServiceRequestsSent();
