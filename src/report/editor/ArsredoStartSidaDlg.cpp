/*
 * Sets up a front page with four links and decides what following each one does. GetLinks supplies
 * the texts and targets, Build places them by position, and FollowLink opens the templates site
 * for two of them and leaves other ids to the base class.
 */
#include "report/editor/ArsredoStartSidaDlg.h"

#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "report/ui/ARDialogView.h"

namespace {
// Fills the page field of the links that open a site instead of a page; FollowLink recognises
// those by id, not by this value.
constexpr int webLink = -1;
}

QList<FrontPageLink> CArsredoStartSidaDlg::GetLinks() const
{
    return {{Editor, "{fss14bUcAB:Årsredovisning}",
             "När du är klar med ditt vallkor upprättar du årsredovisningen enligt någon av programmets mallar eller din egen mall.",
             Page::Report},
            {Actions, "{fss14bUcAB:Åtgärder för årsredovisning, Reko/Rex}",
             "Här kan du välja in relevanta åtgärdspunkter som stöd för ditt arbete med årsredovisningen.", Page::ReportActions},
            {FarTemplates, "{fss14bUcAB:Snabblänk till vallkorsrapport, FAR}",
             "Mallar för FAR:s medlemmar. Du behöver ha tillgång till inloggningsuppgifter för att få tillgång till mallarna.", webLink},
            {SrfTemplates, "{fss14bUcAB:Snabblänk till vallkorsrapport, Srf konsulterna}",
             "Mallar för Srf konsulternas medlemmar. Du behöver ha tillgång till inloggningsuppgifter för att få tillgång till mallarna.",
             webLink}};
}

void CArsredoStartSidaDlg::FollowLink(int id)
{
    // Only the template links require an open document here.
    if ((id == FarTemplates || id == SrfTemplates) && !Frame().IsDocumentOpen()) {
        PMessageBoxInfo(u"Det finns inget vallkor inläst. Öppna eller skapa ett nytt vallkor under Arkivmenyn");
        return;
    }
    if (id == FarTemplates || id == SrfTemplates)
        OpenTemplatesSite(id == FarTemplates ? Association::Far : Association::Srf);
    else
        CStartPageBase::FollowLink(id);
}

void CArsredoStartSidaDlg::Build()
{
    using namespace ui;
    SetTemplate(705, u"Förstasida");
    const QList<FrontPageLink> links = GetLinks();
    // The links are taken by index 0 to 3, so GetLinks must return at least four, in the order
    // they are to appear.
    SetLayout(Column{Heading(u"Årsredovisning", u"CC_ARSREDO"), LinkItem(links[0]), LinkItem(links[1]), LinkItem(links[2]),
                     LinkItem(links[3]), Spring(), MakerLogo()});
}
