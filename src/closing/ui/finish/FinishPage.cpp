#include "closing/ui/finish/FinishPage.h"

#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/Platform/Progress.h"
#include "app/base/FrameServices.h"
#include "app/base/dialogs/BaseDialog2.h"
#include "blocks/engine/checks/CheckList.h"
#include "closing/ui/finish/DigitalPages.h"

namespace {

constexpr QStringView titleText = u"Förstasida";
constexpr QStringView notCounted = u"####";
// What a page view sends its page when it becomes the active one again.
constexpr int refreshPageCommand = 33132;

} // namespace

QList<FrontPageLink> CAvslutaStartSidaDlg::GetLinks() const
{
    return {{ClosingCheck, "{fss14bUcAB:Vallkorskontroll}",
             "När arbetet med vallkor och årsredovisning börjar bli klart rekommenderar vi att du kör vallkorskontrollen och rättar "
             "eventuella fel. Du kan alltid när som helst köra kontrollen genom att använda knappen Vallkorskontroll. Varningarna kan "
             "klarmarkeras men alla Fel måste åtgärdas för att vallkoret och årsredovisningen ska bli klart.",
             Page::ClosingCheck},
            {Signing, "{fss14bUcAB:Signera årsredovisning digitalt}", "Här signerar du årsredovisningen med Kelvo Sign.", Page::Signing},
            {Submission, "{fss14bUcAB:Digital inlämning av årsredovisning}", "Här lämnar du in en digital avskrift av årsredovisningen.",
             Page::Submission},
            {LockAndExport, "{fss14bUcAB:Lås && Exportera}",
             "I detta val kan du på ett samlat och effektivt sätt utföra alla kommandon för att färdigställa ditt vallkor. När du låst "
             "ditt vallkor och årsredovisning kan inga ändringar göras. Det finns olika exporter som behöver göras bl. a export av "
             "bokföringstransaktioner till ditt ekonomiprogram, export av deklarationsuppgifter till Kelvo Darove. Dessa exporter görs "
             "i Exportera. Du har också möjlighet att skicka ditt vallkor till din revisor/redovisningskonsult genom att använda dig "
             "av valet Skicka vallkor.",
             Page::LockAndExport}};
}

void CAvslutaStartSidaDlg::Build()
{
    using namespace ui;
    SetTemplate(706, titleText);
    const QList<FrontPageLink> links = GetLinks();
    auto* self = this;
    SetLayout(Column{Heading(u"Färdigställ och signering", u"CC_AVSLUTA"), LinkItem(links[0]),
                     Indent(Row{PictureButton(CheckButton, u"CC_KONTROLL", u"\nVisa vallkorskontrollen",
                                              [self] { Frame().NavigateToPage(Page::ClosingCheck); }),
                                Stretch(Dots(CheckSummary, notCounted))}),
                     LinkItem(links[1]), LinkItem(links[2]), LinkItem(links[3]), Spring(), MakerLogo()});
}

void CAvslutaStartSidaDlg::RefreshData()
{
    WaitCursor wait;
    ClosingCheckCount count;
    if (!Frame().IsDocumentOpen()) {
        SetItemText(CheckSummary, u"Inget vallkor är inläst.");
        return;
    }
    if (!Frame().commands.Request(Cmd::CountClosingCheck, count)) {
        SetItemText(CheckSummary, u"Vallkorskontrollen ingår inte i den här versionen av programmet.");
        return;
    }
    SetItemText(CheckSummary, "innehåller " + CheckCounts{count.errors, count.warnings}.Text());
}

bool CAvslutaStartSidaDlg::OnCommand(int id)
{
    if (id == refreshPageCommand) {
        RefreshData();
        return true;
    }
    return CStartPageBase::OnCommand(id);
}

CAvslutaDialogView::CAvslutaDialogView() : CDialogView(PageView::Finish) {}

void CAvslutaDialogView::OnActiveViewChanged(bool active)
{
    CDialogView::OnActiveViewChanged(active);
    if (active && GetPage())
        GetPage()->OnCommand(refreshPageCommand);
}

void RegisterFinishPages(FrameServices& frame)
{
    frame.pages.Register<CAvslutaDialogView>(PageView::Finish);
    frame.pages.AddPage<CAvslutaStartSidaDlg>(Page::FinishFront, PageView::Finish, {}, QStringLiteral("Vallkorskontroll"));
    frame.pages.AddPage<CDigitalSignDlg>(Page::Signing, PageView::Finish, QStringLiteral("Vallkorskontroll"),
                                         QStringLiteral("Digital inlämning av årsredovisning"));
    frame.pages.AddPage<CDigitalInlDlg>(Page::Submission, PageView::Finish, QStringLiteral("Signera årsredovisning digitalt"),
                                        QStringLiteral("Lås & Exportera"));
}
