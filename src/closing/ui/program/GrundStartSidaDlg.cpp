/*
 * Shows four links to other pages and, after the last two, a summary of what the closing check has
 * found. Build fixes the layout once; RefreshData then asks the frame for the findings of each
 * subject, and ShowSummary writes them. The two sides meet only through control ids, which must
 * follow each other: first line, second line, "m fl".
 */
#include "closing/ui/program/GrundStartSidaDlg.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PText.h"
#include "app/base/FrameServices.h"

namespace {

constexpr QStringView noFindings = u"Inga varningar eller fel.";
constexpr QStringView unavailable = u"Vallkorskontrollen ingår inte i den här versionen av programmet.";

QString WithoutTabs(QString text)
{
    return text.remove(u'\t');
}

} // namespace

FindingLines SummarizeFindingLines(const QStringList& findings)
{
    if (findings.isEmpty())
        return {noFindings.toString(), {}, false};
    // One finding leaves the second line empty and two fill both; from three on, the first two are
    // shown and more is true.
    return {WithoutTabs(findings[0]), findings.size() > 1 ? WithoutTabs(findings[1]) : QString(), findings.size() >= 3};
}

// Build takes these by index and puts a summary after the third and the fourth, so a new link or
// another order must be matched there.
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

ui::Item CGrundStartSidaDlg::Summary(int checkId, int firstLine) const
{
    using namespace ui;
    // The button's function runs at a click, after this const method has returned, and so keeps a
    // plain pointer to the page.
    auto* self = const_cast<CGrundStartSidaDlg*>(this);
    return Indent(Row{PictureButton(checkId, u"CC_KONTROLL", u"\nVisa vallkorskontrollen", [self] { self->OpenPage(Page::ClosingCheck); }),
                      Stretch(Column{Dots(firstLine), Row{TextDots(firstLine + 1), Label(u"m fl").Id(firstLine + 2).Hidden(), Spring()}})});
}

void CGrundStartSidaDlg::Build()
{
    using namespace ui;
    SetTemplate(280, frontPageTitle);
    const QList<FrontPageLink> links = GetLinks();
    SetLayout(Column{Heading(u"Start", u"CC_GRUND"), LinkItem(links[0]), LinkItem(links[1]), LinkItem(links[2]),
                     Summary(MappingCheck, MappingLine1), LinkItem(links[3]), Summary(TemplateCheck, TemplateLine1), Spring()});
}

void CGrundStartSidaDlg::RefreshData()
{
    // No value means that the request was not served, which is kept apart from an answer without
    // findings.
    const auto summarize = [](FindingSummary::Subject subject) -> std::optional<QStringList> {
        FindingSummary summary{.subject = subject};
        if (!Frame().commands.Request(Cmd::SummarizeFindings, summary))
            return std::nullopt;
        return summary.findings;
    };
    for (const auto& [subject, firstLine] : {std::pair(FindingSummary::Subject::Mapping, int(MappingLine1)),
                                             std::pair(FindingSummary::Subject::Statements, int(TemplateLine1))}) {
        // With no document open nothing is asked, and the empty list gives the text of noFindings.
        const std::optional<QStringList> findings = Frame().IsDocumentOpen() ? summarize(subject) : QStringList();
        // Runs also without an answer, to empty the second line and hide "m fl". The text in
        // unavailable must come after it, or it would be overwritten.
        ShowSummary(firstLine, findings ? *findings : QStringList());
        if (!findings)
            SetItemText(firstLine, unavailable);
    }
}

void CGrundStartSidaDlg::ShowSummary(int firstLine, const QStringList& findings)
{
    const FindingLines lines = SummarizeFindingLines(findings);
    SetItemText(firstLine, lines.first);
    SetItemText(firstLine + 1, lines.second);
    ShowItem(firstLine + 2, lines.more);
}
