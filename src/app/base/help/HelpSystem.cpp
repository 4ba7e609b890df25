/*
 * Routes help requests to web pages found through the service or to the local viewer. A request to
 * WinHelp first passes the repeat check and is then sent on by its command, with the support
 * contexts turned into a request for the contents. A web page needs a reachable service, an
 * address for its kind and the fields filled into it; the viewer steps in when no address is
 * found. The free functions at the end open the web site and the terms of use without the service.
 */
#include "app/base/help/HelpSystem.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "app/base/PThread.h"
#include "app/base/help/HelpViewer.h"
#include "app/base/help/WebHelpService.h"

#include <QApplication>
#include <QDir>
#include <QUrl>

#include <future>

namespace {

constexpr auto connectionTimeout = std::chrono::seconds(5);
constexpr int repeatMarginMs = 500;
constexpr char productCode[] = "VALK";
constexpr char productIdentifier[] = "kelvo-vallkor";

bool IsSupportContext(int context)
{
    return context == HelpContext::Support || context == HelpContext::SupportDialog;
}

QString UrlEncoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// True means that there was an address, not that the page did open, so callers fall back on the
// local pages only for want of an address.
bool OpenIfAny(const QString& address)
{
    if (!address.isEmpty())
        OpenUrl(address);
    return !address.isEmpty();
}

// Holds a share of the service, so the service stays alive for the check even if HelpSystem lets
// go of its own pointer. One object serves one check, as a promise takes a single value.
class CCheckConnectionThread : public CPThread {
public:
    explicit CCheckConnectionThread(std::shared_ptr<IHelpService> service) : service(std::move(service)) {}
    std::promise<bool> answer;

private:
    void Run() override { answer.set_value(service->CheckConnection()); }

    std::shared_ptr<IHelpService> service;
};

} // namespace

HelpSystem::HelpSystem() : service(CWebHelpService::FromSettings()) {}
// Defined here, where HelpViewer is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
HelpSystem::~HelpSystem() = default;

HelpViewer& HelpSystem::Viewer()
{
    if (!viewer)
        viewer = std::make_unique<HelpViewer>(HelpLibrary(ShippedDataPath(u"help")));
    return *viewer;
}

bool HelpSystem::IsRepeat(const HelpRequest& request)
{
    const qint64 now = Clock::TickCount();
    // The first request is never a repeat, as lastRequest is still empty. With a double-click
    // interval of 400 ms the window is 2 * 400 + 500 = 1300 ms, counted from the last request let
    // through, since a repeat does not renew the time.
    if (request == lastRequest && now - lastRequestTime <= 2 * QApplication::doubleClickInterval() + repeatMarginMs)
        return true;
    // Quit is not remembered: the same request just before and just after it still counts as a
    // repeat.
    if (request.command != HelpCommand::Quit) {
        lastRequest = request;
        lastRequestTime = now;
    }
    return false;
}

void HelpSystem::WinHelp(const HelpRequest& request)
{
    if (IsRepeat(request))
        return;
    switch (IsSupportContext(request.context) ? HelpCommand::Contents : request.command) {
    case HelpCommand::Default:
        if (!IsServiceReachable())
            ShowHandbook();
        break;
    case HelpCommand::Context:
    case HelpCommand::ContextPopup: ShowTopic(request.context, request.pageContext); break;
    case HelpCommand::Search:
        if (!IsServiceReachable() || !OpenIfAny(GetSearchPageUrl(request.text)))
            Viewer().Search(request.text);
        break;
    case HelpCommand::Contents: ShowContents(request.context); break;
    case HelpCommand::Quit: break;
    }
}

void HelpSystem::ShowContext(int context, int pageContext)
{
    WinHelp({.command = context == 0 ? HelpCommand::Contents : HelpCommand::Context, .context = context, .pageContext = pageContext});
}

void HelpSystem::ShowHandbook()
{
    Viewer().ShowContents();
}

void HelpSystem::ShowTopic(int context, int pageContext)
{
    const bool online = service && context != HelpContext::AlwaysLocal;
    // Without the service the lump-sum table is shown from the program's own pages; the other topics say that help cannot be shown.
    const bool lumpSum = context == HelpContext::LumpSumTable;
    if (online && !lumpSum && !IsServiceReachable()) {
        PMessageBoxInfo(u"Hjälpen kan inte visas. Det kan bero på att du inte har någon internetuppkoppling.");
        return;
    }
    // The lump-sum table passed the check above untested, so its connection is tested here; for
    // other topics that has been done. It opens the support page instead of a page for its
    // context.
    const bool opened = online && (lumpSum ? IsServiceReachable() && OpenIfAny(GetSupportPageUrl()) : OpenIfAny(GetHelpPageUrl(context)));
    if (!opened)
        Viewer().ShowContext(context, pageContext);
}

void HelpSystem::ShowContents(int context)
{
    // Without a service this message is skipped, and the support address below comes back empty,
    // so the handbook is shown.
    if (service && !IsServiceReachable())
        PMessageBoxInfo(u"Kelvo Qelt Support kan inte visas. Det kan bero på att du inte har någon internetuppkoppling.");
    else if (context == 0 || !OpenIfAny(GetSupportPageUrl()))
        ShowHandbook();
}

// Tests the connection anew at each call and makes the caller wait up to connectionTimeout for the
// answer.
bool HelpSystem::IsServiceReachable() const
{
    if (!service)
        return false;
    const auto check = std::make_shared<CCheckConnectionThread>(service);
    std::future<bool> answer = check->answer.get_future();
    const bool answered = check->Start() && answer.wait_for(connectionTimeout) == std::future_status::ready;
    check->Stop();
    // Reached with `answered` true only when the value is ready, so get() returns at once.
    return answered && answer.get();
}

QString HelpSystem::GetPageUrl(const QString& kind, IHelpService::Fields fields)
{
    if (!service)
        return {};
    const QString suffix = ReadIniString(u"TestSettings", u"Suffix", {}, SettingsFilePath());
    // Inserting a map overwrites equal keys, so these common fields win over those that the caller
    // passed.
    fields.insert({{"Service", kind},
                   {"Suffix", suffix.isEmpty() ? "Vallkor" : suffix},
                   {"Product", "Vallkor"},
                   {"Source", "Standalone"},
                   {"Lang", "sv"},
                   {"Country", "se"},
                   {"Version", UrlEncoded(GetProgramVersionString(u"ProductVersion"))}});
    // Kept by kind alone, before the fields are put in: help for context 5 and then for 6 asks the
    // directory once, and FormatAddress fills in each number. An empty answer is asked for again
    // next time.
    QString& address = addresses[kind];
    if (address.isEmpty())
        address = service->FindAddress(fields);
    return address.isEmpty() ? QString() : service->FormatAddress(address, fields);
}

QString HelpSystem::GetHelpPageUrl(int context)
{
    // The fields are built before GetPageUrl tests for a service, hence the test of its own for
    // the customer number.
    return GetPageUrl("F1", {{"Prod3", productIdentifier},
                             {"Productcode", productCode},
                             {"Cshid", QString::number(context)},
                             {"CustomerNo", service ? service->GetCustomerNumber() : QString()}});
}

QString HelpSystem::GetSearchPageUrl(const QString& text)
{
    return GetPageUrl("Search", {{"Prod2", productIdentifier}, {"Productcode", productCode}, {"Query", UrlEncoded(text)}});
}

QString HelpSystem::GetSupportPageUrl()
{
    return GetPageUrl("Support", {{"Prod1", productIdentifier}});
}

QString GetWebQueryParams()
{
    return QString("ref=%1&ver=%2").arg(productCode, UrlEncoded(GetProgramVersionString(u"ProductVersion")));
}

QString GetWebBaseUrl()
{
    QString address = ReadSettingString(u"KelvoQeltUrl");
    if (address.isEmpty())
        address = "www.kelvoqelt.invalid";
    if (!address.contains(u':'))
        address.prepend("https://");
    return address.endsWith(u'/') ? address : address + u'/';
}

bool OpenWebSitePage(const QString& address)
{
    const QUrl url(address);
    // An address without a scheme is parsed as a path and has no host, so it is refused as well.
    if (url.host().isEmpty() || url.host().endsWith(u".invalid", Qt::CaseInsensitive)) {
        InfoBox(u"Adressen till Kelvos webbplats är inte inställd (KelvoQeltUrl i programmets inställningar), så sidan kan inte öppnas. "
                u"Ditt arbete med vallkor och årsredovisningar påverkas inte.");
        return false;
    }
    return OpenUrl(address);
}

QString GetShopUrl()
{
    return GetWebBaseUrl() + QStringLiteral("butik/default.asp?tillsida=prod&sku=") + QString::fromLatin1(productCode);
}

void OpenTermsOfUse()
{
    constexpr QStringView name = u"Kelvo-Anvandningsvillkor.pdf";
    // A copy in the program folder goes before the one among the shipped data.
    const QString besideProgram = AppendPath(GetProgramFolder(), name);
    const QString document = FileExists(besideProgram) ? besideProgram : ShippedDataPath(name);
    // A document that is not there is no matter of the PDF reader: the user would look for a program that is already installed.
    if (document.isEmpty() || !FileExists(document))
        WarningBox(QStringLiteral("Hittar inte användarvillkoren: filen %1 finns inte i programmets katalog %2.")
                       .arg(name, QDir::toNativeSeparators(GetProgramFolder())));
    else if (!ShellOpen(document))
        WarningBox(u"Kan ej öppna PDF-filen. Kontrollera att det finns ett program installerat som kan visa PDF-filer, t ex Adobe Reader.");
}
