/*
 * Shows a page that leads on to the web portal in the browser, and that still opens when the
 * service does not answer. CInfolineDialogView opens it, collects e-mail address, company and
 * connection into a Parameters and hands them over with SetMyPageParams; CInfoLineDlg shows them
 * and builds the web address from them at a click. A refresh reads the settings again but makes no
 * new connection check.
 */
#include "closing/ui/program/MyPage.h"

#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"
#include "app/base/FrameServices.h"
#include "app/base/NavigateDlg.h"
#include "closing/store/BokfData.h"
#include "exchange/web/MyPageConnection.h"
#include "exchange/web/ServiceClient.h"

namespace {

// Holds the day on which the page was last opened, as yyyy-MM-dd. OpenPath works out the day
// before it hands over the write, so a write delayed past midnight still stores the day of the
// opening.
constexpr QStringView lastShownKey = u"LastInfoLineDate";

QString EmailStateText(const CInfoLineDlg::Parameters& parameters)
{
    if (parameters.email.isEmpty())
        return QStringLiteral("Du har inte angett någon e-postadress för Min sida. Ange den under Programinställningar.");
    // The address stands inside the label's markup, where braces group and a single '&' marks an access key.
    return QString("Du loggar in på Min sida med {b:%1}.")
        .arg(EscapeMnemonics(QString(parameters.email).replace(u'{', u'(').replace(u'}', u')')));
}

QString ConnectionText(const CInfoLineDlg::Parameters& parameters)
{
    if (parameters.connected)
        return QStringLiteral("Kelvos webbtjänster svarar. Min sida öppnas i din webbläsare, och du loggas in direkt när e-postadressen "
                              "och företaget är kända.");
    return QStringLiteral("Programmet är inte anslutet till Kelvos webbtjänster, så Min sida kan inte visas här. Ditt arbete med "
                          "vallkor och årsredovisningar påverkas inte.");
}

} // namespace

void CInfoLineDlg::OpenPortal() const
{
    MyPage::PortalPage page{.product = parameters.product,
                            .version = parameters.version,
                            .user = parameters.email,
                            .companyId = parameters.companyGuid,
                            .bureau = parameters.bureau};
    // Built anew at each click from the present parameters. The browser gets the address itself,
    // the log what LoggableAddress makes of it.
    const QString address = MyPage::GetMyPageUrl(page);
    MyPage::VerboseLog(QString("CInfoLineDlg::CallBrowserNavigate: Navigate, strUrl='%1'").arg(LoggableAddress(address)));
    OpenUrl(address);
}

void CInfoLineDlg::SetMyPageParams(const Parameters& given)
{
    parameters = given;
    RefreshData();
}

void CInfoLineDlg::Build()
{
    using namespace ui;
    SetTemplate(1405, u"Min sida");
    SetLayout(Column{
        Label(u"{fss20b:Min sida}"),
        Paragraph(u"På Min sida samlar Kelvo Qelt nyheter, driftinformation och hjälp om dina program och tjänster, och där lämnar du "
                  u"in årsredovisningar digitalt.")
            .MinSize(70),
        Paragraph(ConnectionText(parameters)).Id(Explanation),
        Row{Button(Portal, u"Öppna &Min sida ...", [this] { OpenPortal(); }).Enabled(parameters.connected), Spring()},
        Paragraph(EmailStateText(parameters)).Id(EmailState),
        Row{Button(Settings, u"&Programinställningar ...", [] { Frame().RunCommand(Cmd::ProgramSettings); }), Spring()},
        Paragraph(u"Gå vidare till startsidan med F2, eller öppna ett vallkor under Arkiv."), Spring()});
}

void CInfoLineDlg::RefreshData()
{
    // A label that does not exist is skipped. Build takes its texts from the same two functions,
    // so both ways show the same.
    if (GetItem<QWidget>(EmailState))
        SetItemText(EmailState, EmailStateText(parameters));
    if (GetItem<QWidget>(Explanation))
        SetItemText(Explanation, ConnectionText(parameters));
    EnableItem(Portal, parameters.connected);
}

// Returned by reference, so that a caller can put a function here. Until then it is empty and
// PreparePage skips the lookup, as calling an empty std::function throws.
std::function<QString(const QString&)>& CInfolineDialogView::CompanyGuidLookup()
{
    static std::function<QString(const QString&)> lookup;
    return lookup;
}

bool CInfolineDialogView::OpenPath(const CNavigatePath& wanted)
{
    if (!CanLeavePage())
        return false;
    // For a path to another page, true says only that the current page may be left; nothing is
    // opened here.
    if (wanted.GetLastId() != Page::MyPage)
        return true;
    if (!CDialogView::OpenPath(wanted))
        return false;
    if (auto* page = dynamic_cast<CInfoLineDlg*>(GetPage()))
        PreparePage(*page);
    // Only a later start reads it, and the write waits for the disk.
    Frame().RunUnseenWork([day = Clock::Today().toString(u"yyyy-MM-dd")] { WriteSettingString(lastShownKey, day); });
    return true;
}

void CInfolineDialogView::PreparePage(CInfoLineDlg& page) const
{
    UserSettings& user = Frame().GetBooks().settings;
    const bool standalone = Frame().GetBooks().startData.IsStandalone();
    CInfoLineDlg::Parameters parameters{.email = user.GetInfolineEmail(), .version = GetProgramVersionString(u"FileVersion")};
    parameters.companyGuid = user.GetMyPageCompanyGuid();
    parameters.bureau = !standalone;
    // The connection check: the offline text at once without a service, and within the time-out when one does not answer.
    MyPage::PortalPage portal{.product = parameters.product, .version = parameters.version, .bureau = parameters.bureau};
    QString address;
    // The check is given neither user nor company, and the address that it fills in is not used,
    // as OpenPortal makes its own. Any outcome but Portal counts as not connected.
    parameters.connected = MyPage::PreparePortal(portal, address) == MyPage::Outcome::Portal;
    // Needs an e-mail address to ask with, and is left out when the company is known. A company
    // found is stored for later openings; an empty answer is not, so the next opening asks again.
    if (standalone && !parameters.email.isEmpty() && parameters.companyGuid.isEmpty() && CompanyGuidLookup()) {
        parameters.companyGuid = CompanyGuidLookup()(parameters.email);
        if (!parameters.companyGuid.isEmpty())
            user.SetMyPageCompanyGuid(parameters.companyGuid);
    }
    page.SetMyPageParams(parameters);
}

void CInfolineDialogView::OnRefresh()
{
    auto* page = dynamic_cast<CInfoLineDlg*>(GetPage());
    if (!page)
        return CDialogView::OnRefresh();
    const UserSettings& user = Frame().GetBooks().settings;
    // Starts from what the page has, so that product, version and the result of the connection
    // check are kept.
    CInfoLineDlg::Parameters parameters = page->GetParameters();
    parameters.email = user.GetInfolineEmail();
    parameters.companyGuid = user.GetMyPageCompanyGuid();
    page->SetMyPageParams(parameters);
}

void CInfolineDialogView::OnActivateView(bool active)
{
    CDialogView::OnActivateView(active);
    // The tree shows where the user is, also while no closing is open.
    if (CNavigateDlg* pane = active && !Frame().IsDocumentOpen() ? Frame().GetNavigationPane() : nullptr) {
        // Has a name so that it lasts to the end of the block and covers SelectPath; a temporary
        // would be gone before the call.
        const NavigatingScope navigating;
        pane->SelectPath(PathOfPage(Page::MyPage), PathUse::Follow);
    }
}
