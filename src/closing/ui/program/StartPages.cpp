/*
 * Builds the front pages of the "Start" and "Vallkor" groups and fills in their state. Build lays
 * out the links from GetLinks once, while RefreshData only changes texts and visibility and can
 * run any number of times. The "Start" page asks for the findings through the frame's command
 * table and shows at most two for each subject. The "Vallkor" page reads the export stamps
 * straight from the books.
 */
#include "closing/ui/program/StartPages.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PPictureCtrl.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"

namespace {

constexpr QStringView noClosing = u"Det finns inget vallkor inläst. Öppna eller skapa ett nytt vallkor under Arkivmenyn";
// Stands for an empty list of findings, whereas the next text stands for a request that nobody
// answered. RefreshData keeps the two cases apart.
constexpr QStringView noFindings = u"Inga varningar eller fel.";
constexpr QStringView unavailable = u"Vallkorskontrollen ingår inte i den här versionen av programmet.";
constexpr QStringView titleText = u"Förstasida";

QString WithoutTabs(QString text)
{
    return text.remove(u'\t');
}

} // namespace

// Three findings give the first two as lines and `more` true; two give `more` false; one leaves
// the second line empty.
FindingLines SummarizeFindingLines(const QStringList& findings)
{
    // Must come first, since the code below reads findings[0] unconditionally.
    if (findings.isEmpty())
        return {noFindings.toString(), {}, false};
    return {WithoutTabs(findings[0]), findings.size() > 1 ? WithoutTabs(findings[1]) : QString(), findings.size() >= 3};
}

// An empty `who` means that the export has not been made. The direct export is tested first and
// hides an export to a SIE file, whichever of them is the later; the times are not compared.
QString TransactionExportStatus(const EventStamps& stamps)
{
    // Both values go into one arg call, which fills the places in a single pass, so a percent sign
    // in a user's name is not taken for a place of its own.
    if (const EventStamp& direct = stamps.transactionsExportedToBookkeeping; !direct.who.isEmpty())
        return QString("Export av vallkorstransaktioner gjordes %1 av %2 direkt till bokföring.").arg(direct.when, direct.who);
    if (const EventStamp& sie = stamps.transactionsExportedToSie; !sie.who.isEmpty())
        return QString("Export av vallkorstransaktioner gjordes %1 av %2 till SIE-fil.").arg(sie.when, sie.who);
    return QStringLiteral("Ingen export av vallkorstransaktioner har gjorts.");
}

// Looks the link up by the id of its button, through the page's own GetLinks, so a page only has
// to list its links for them to work. An id that is not in the list does nothing.
void CStartPageBase::FollowLink(int id)
{
    const QList<FrontPageLink> links = GetLinks();
    if (const auto link = std::ranges::find(links, id, &FrontPageLink::id); link != links.end())
        OpenPage(link->pageId);
}

void CStartPageBase::OpenPage(int pageId)
{
    // The links stay clickable without a closing, and the check is made here, so that the buttons
    // of Summary, which bypass FollowLink, get the same message.
    if (!Frame().IsDocumentOpen())
        PMessageBoxInfo(noClosing);
    else
        Frame().NavigateToPage(pageId); // destroys this page
}

// A row with the link button, and below it the explanation, indented. The spring keeps the button
// from filling the row.
ui::Item CStartPageBase::LinkItem(const FrontPageLink& link) const
{
    using namespace ui;
    // The layout is made in a const method, but the click calls the non-const, virtual FollowLink.
    auto* self = const_cast<CStartPageBase*>(this);
    return Column{Row{TextButton(link.id, link.text, [self, id = link.id] { self->FollowLink(id); }), Spring()},
                  Indent(Paragraph(link.explanation).MinSize(70))};
}

// The title label is hidden: it carries the page's title under a fixed id, while the visible
// heading shows the group's name.
ui::Item CStartPageBase::Heading(QStringView group, QStringView picture) const
{
    using namespace ui;
    return Row{Label(QString("{fss20b:%1}").arg(group)), Label(titleText).Id(CGrundStartSidaDlg::Title).Hidden(), Spring(),
               Picture(picture, 48).Id(CGrundStartSidaDlg::GroupPicture)};
}

// Build picks these links by index, 0 to 3, so the order here decides their place, and a fifth
// link would not show until Build names it.
QList<FrontPageLink> CGrundStartSidaDlg::GetLinks() const
{
    return {{BasicData, "{fss14bUcAB:Grunduppgifter}",
             "Företagets namn, organisationsnummer och adress, räkenskapsåret och året före, bolagsformen och det regelverk som "
             "bokslutet följer. Det mesta kommer från SIE-filen eller byråprogrammet: se efter att det stämmer och fyll i det som fattas.",
             Page::BasicData},
            {ReportBasicData, "{fss14bUcAB:Grunduppgifter årsredovisning}",
             "Det som årsredovisningen behöver utöver bokföringen: styrelse och revisor, ort och datum för underskrifterna, hur "
             "resultaträkningen ställs upp och om årsredovisningen lämnas in digitalt.",
             Page::ReportBasicData},
            {Accounts, "{fss14bUcAB:Kontoplan och saldon}",
             "Kontona med sina saldon för båda åren. Här kopplas varje konto till ett baskonto, så att det hamnar på rätt rad i "
             "balans- och resultaträkningen, och här läggs nya konton upp.",
             Page::Accounts},
            {Templates, "{fss14bUcAB:Balans- och resultaträkningsmall}",
             "Raderna i balans- och resultaträkningen och vilka konton som summeras på var och en. Mallen utgår från baskontoplanen "
             "och kan anpassas efter företaget.",
             Page::BalanceTemplate}};
}

// A button that opens the closing check, beside two lines of findings. The ids must be
// consecutive: firstLine, the second line at +1 and "m fl" at +2, as with 8082, 8083 and 8084 for
// the mapping.
ui::Item CGrundStartSidaDlg::Summary(int checkId, int firstLine) const
{
    using namespace ui;
    auto* self = const_cast<CGrundStartSidaDlg*>(this);
    return Indent(Row{PictureButton(checkId, u"CC_KONTROLL", u"\nVisa vallkorskontrollen", [self] { self->OpenPage(Page::ClosingCheck); }),
                      Stretch(Column{Dots(firstLine), Row{Stretch(Dots(firstLine + 1)), Label(u"m fl").Id(firstLine + 2).Hidden()}})});
}

void CGrundStartSidaDlg::Build()
{
    using namespace ui;
    SetTemplate(280, titleText);
    // One copy serves the whole layout. The summaries stand under the links they concern: the
    // mapping under the accounts, the statements under the templates.
    const QList<FrontPageLink> links = GetLinks();
    SetLayout(Column{Heading(u"Start", u"CC_GRUND"), LinkItem(links[0]), LinkItem(links[1]), LinkItem(links[2]),
                     Summary(MappingCheck, MappingLine1), LinkItem(links[3]), Summary(TemplateCheck, TemplateLine1), Spring()});
}

// Three outcomes for each subject: findings to show, an empty list, or no value when no handler
// took the request. Without an open closing no request is sent, and the list is empty.
void CGrundStartSidaDlg::RefreshData()
{
    const auto summarize = [](FindingSummary::Subject subject) -> std::optional<QStringList> {
        // The request goes out with the subject filled in, and the findings are read from the same
        // object afterwards.
        FindingSummary summary{.subject = subject};
        if (!Frame().commands.Request(Cmd::SummarizeFindings, summary))
            return std::nullopt;
        return summary.findings;
    };
    for (const auto& [subject, firstLine] : {std::pair(FindingSummary::Subject::Mapping, int(MappingLine1)),
                                              std::pair(FindingSummary::Subject::Statements, int(TemplateLine1))}) {
        const std::optional<QStringList> findings = Frame().IsDocumentOpen() ? summarize(subject) : QStringList();
        ShowSummary(firstLine, findings ? *findings : QStringList());
        // Written after ShowSummary, which has already emptied the second line and hidden "m fl",
        // so nothing from an earlier refresh remains beside this text.
        if (!findings)
            SetItemText(firstLine, unavailable);
    }
}

// Sets all three controls on each call, so that a shorter list clears what a longer one left
// behind.
void CGrundStartSidaDlg::ShowSummary(int firstLine, const QStringList& findings)
{
    const FindingLines lines = SummarizeFindingLines(findings);
    SetItemText(firstLine, lines.first);
    SetItemText(firstLine + 1, lines.second);
    ShowItem(firstLine + 2, lines.more);
}

QList<FrontPageLink> CVallkorStartSidaDlg::GetLinks() const
{
    return {{Appendices, "{fss14bUcAB:Vallkorsbilagor}",
             "Bilagorna som dokumenterar balansposterna: avstämningar, specifikationer, avskrivningar och skatter. Varje bilaga "
             "jämförs med bokföringen, och differenser kan bokas som vallkorstransaktioner.",
             Page::Appendices},
            {GeneralActions, "{fss14bUcAB:Generella åtgärder, Reko/Rex}",
             "Åtgärdslistan för hela vallkoret, enligt Reko eller Rex. Bocka av varje åtgärd när den är gjord och anteckna vad som "
             "kom fram.",
             Page::GeneralActions},
            {Transactions, "{fss14bUcAB:Vallkorstransaktioner}",
             "Verifikationerna som vallkoret har gett upphov till. De ändrar saldona i vallkoret och förs sedan över till bokföringen.",
             Page::Transactions},
            {AccountSummary, "{fss14bUcAB:Kontosammanställning}",
             "Alla konton med saldo före och efter vallkorstransaktionerna, de bilagor som kontot stäms av i, och om kontot är "
             "klarmarkerat.",
             Page::AccountSummary}};
}

void CVallkorStartSidaDlg::Build()
{
    using namespace ui;
    SetTemplate(704, titleText);
    const QList<FrontPageLink> links = GetLinks();
    SetLayout(Column{Heading(u"Vallkor", u"CC_VALLKOR"), LinkItem(links[0]), LinkItem(links[1]), LinkItem(links[2]),
                     Indent(Row{Label(u"{b:Status:}"), Stretch(Dots(ExportStatus))}), LinkItem(links[3]), Spring()});
}

// The text is made anew from the stamps on each refresh, so an export made since the page was last
// active shows when the user returns.
void CVallkorStartSidaDlg::RefreshData()
{
    SetItemText(ExportStatus, TransactionExportStatus(Frame().GetBooks().closing.eventStamps));
}
