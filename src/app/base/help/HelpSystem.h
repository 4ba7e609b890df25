// Answers requests for help: from the maker's web service where one is set up, else from the pages that come with the program.
// The application has one, and gives SetHelpViewer a function that calls ShowContext.
#pragma once

#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class HelpViewer;

namespace HelpContext {
constexpr int LumpSumTable = 97688;
constexpr int Workflow = 98591;
constexpr int Checklist = 98697;
constexpr int VersionNews = 106311;
constexpr int AlwaysLocal = 106362;
/// The annual report's list of actions, which has the layout of the general actions and a topic of its own.
constexpr int ReportActions = 106363;
constexpr int Support = 0x30002;
constexpr int SupportDialog = 0x20384;
/// A dialog's context is this and its template id.
constexpr int DialogBase = 0x20000;
} // namespace HelpContext

/// The maker's directory of web pages.
class IHelpService {
public:
    /// By name: "Service", "Suffix", "Cshid" and so on.
    using Fields = QMap<QString, QString>;

    virtual ~IHelpService() = default;
    /// Runs on a thread of its own.
    virtual bool CheckConnection() = 0;
    /// The address before the fields are put in; empty when there is none.
    virtual QString FindAddress(const Fields& fields) = 0;
    virtual QString FormatAddress(const QString& address, const Fields& fields) const = 0;
    virtual QString GetCustomerNumber() const { return {}; }
};

enum class HelpCommand { Context = 1, Contents = 3, Default = 4, ContextPopup = 8, Quit = 9, Search = 261 };

struct HelpRequest {
    HelpCommand command = HelpCommand::Context;
    int context = 0;
    QString text{};
    /// The page's, whose topic the program's own pages show where none is the context's.
    int pageContext = 0;

    bool operator==(const HelpRequest&) const = default;
};

class HelpSystem {
public:
    HelpSystem();
    ~HelpSystem();

    /// From the settings (CWebHelpService). Null while no service address is set; every request is then answered locally.
    std::shared_ptr<IHelpService> service;

    /// A request that repeats the last one at once is ignored.
    void WinHelp(const HelpRequest& request);
    /// The context 0 is the contents.
    void ShowContext(int context, int pageContext = 0);
    void Search(const QString& text) { WinHelp({.command = HelpCommand::Search, .text = text}); }
    void ShowSupport() { WinHelp({.command = HelpCommand::Contents, .context = HelpContext::Support}); }
    /// The local pages, whatever the service.
    void ShowHandbook();

    bool IsServiceReachable() const;
    // Empty when there is none.
    QString GetHelpPageUrl(int context);
    QString GetSearchPageUrl(const QString& text);
    QString GetSupportPageUrl();

    /// Made when first asked for.
    HelpViewer& Viewer();

private:
    bool IsRepeat(const HelpRequest& request);
    void ShowTopic(int context, int pageContext);
    void ShowContents(int context);
    QString GetPageUrl(const QString& kind, IHelpService::Fields fields);

    std::unique_ptr<HelpViewer> viewer;
    QMap<QString, QString> addresses; ///< By kind of page.
    std::optional<HelpRequest> lastRequest;
    qint64 lastRequestTime = 0;
};

/// "ref=VALK&ver=...", for links to the maker's site.
QString GetWebQueryParams();
/// The maker's site, ending with '/'.
QString GetWebBaseUrl();
/// Opens a page of the maker's site. While the site's address is not set (the built-in one, under ".invalid"), the user is told so
/// instead, as a browser would only fail to find the page. False when no page was opened.
bool OpenWebSitePage(const QString& address);
/// The program's page in the maker's shop, on the maker's site.
QString GetShopUrl();
void OpenTermsOfUse();
