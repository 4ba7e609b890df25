/*
 * Turns navigation requests into page changes, redirects or a browser window, and builds the
 * header buttons to match the page that results. OpenPath records the id of the coming page before
 * the base class makes it, because the command conditions and GetHeaderButtons read that id.
 * Whether the editor is showing is not stored but found from the type of the current page. The
 * language is kept here, and a change of it is passed on to the editor when there is one.
 */
#include "report/ui/ARDialogView.h"

#include "Util/Platform/Desktop.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/ui/ArDlg.h"

#include <QUrl>

namespace {

enum ViewCommand : int {
    ReportCommand = 33115,
    ActionsCommand = 33158,
    Bold = 45010,
    Italic = 45011,
    Underline = 45016,
    EditMode = 45018,
    Translate = 45023,
    English = 45024,
    Swedish = 45025,
};

// The tests must keep this order: the frame has to exist before it is asked about a document, and
// a document has to be open before its data is read.
bool IsReportLoaded()
{
    return FrameIfAny() && Frame().IsDocumentOpen() && Frame().Data().GetReport().GetDataDoc();
}

} // namespace

// The addresses are settings, so that they can follow the associations' sites.
QString FarTemplatesUrl()
{
    return ReadSettingString(u"ARLinkFAR", u"https://far.invalid/vallkorsrapport");
}

QString SrfTemplatesUrl()
{
    return ReadSettingString(u"ARLinkSrf", u"https://srf.invalid/vallkorsrapport");
}

// An address without a scheme is a web address, as the user writes it in a browser.
bool OpenTemplatesSite(Association association)
{
    const bool far = association == Association::Far;
    QString address = far ? FarTemplatesUrl() : SrfTemplatesUrl();
    const QStringView site = far ? u"FAR:s" : u"Srf konsulternas";
    const QStringView setting = far ? u"ARLinkFAR" : u"ARLinkSrf";
    // An address with a colon anywhere is left as it is. An empty one stays empty, so that the
    // next test can report it as not set.
    if (!address.isEmpty() && !address.contains(u':'))
        address.prepend(u"https://");
    const QUrl url(address);
    // This comes before the test of the scheme, so that an address nobody has set gives the notice
    // about the setting and not the warning about a bad address.
    if (address.isEmpty() || url.host().endsWith(u".invalid", Qt::CaseInsensitive)) {
        InfoBox(QString("Adressen till %1 mallar är inte inställd (%2 i programmets inställningar).").arg(site, setting));
        return false;
    }
    // QUrl gives the scheme in lower case, so plain comparisons are enough. Other schemes, such as
    // file or mailto, stop here and never reach the desktop.
    if ((url.scheme() != u"https" && url.scheme() != u"http") || url.host().isEmpty()) {
        WarningBox(
            QString("Adressen till %1 mallar (%2 i programmets inställningar) är ingen webbadress:\r\n%3").arg(site, setting, address));
        return false;
    }
    return OpenUrl(address);
}

CARDialogView::CARDialogView() : CDialogView(PageView::Report)
{
    SetPageTitle({});
    commands.Add(ReportCommand, [] { Frame().NavigateToPage(Page::Report); });
    commands.Add(ActionsCommand, [] { Frame().NavigateToPage(Page::ReportActions); });
    // The editor answers "Ändra uppgifter" itself; the view offers it to the other pages but the front page, and under K2 to none.
    commands.Add(
        Cmd::Change, [this] { GetPage()->OnCommand(Cmd::Change); },
        [this] {
            // The handler above uses the page without testing it, so the test for a page belongs
            // in this condition and comes first.
            return GetPage() && currentPageId != Page::ReportFront &&
                   (!FrameIfAny() || Frame().GetBooks().closing.framework != RuleSet::K2 || IsEditorShown());
        });
    commands.Add(
        Swedish, [this] { SetLanguage(Language::Swedish); }, &IsEnglishEnabled, [this] { return language == Language::Swedish; });
    commands.Add(
        English, [this] { SetLanguage(Language::English); }, &IsEnglishEnabled, [this] { return language == Language::English; });
}

bool CARDialogView::IsEnglishEnabled()
{
    if (!FrameIfAny() || !Frame().IsDocumentOpen())
        return false;
    return IsEnglishAnnualReportAvailable(Frame().GetBooks().closing);
}

// Null both when there is no page and when the page is of another type, so the result also serves
// as the test for the editor.
CArDlg* CARDialogView::GetEditor() const
{
    return dynamic_cast<CArDlg*>(GetPage());
}

bool CARDialogView::OpenPath(const CNavigatePath& wantedPath)
{
    const int target = wantedPath.GetLastId();
    // The links are tree entries without a page of their own. They count as opened even if the
    // site could not be shown, and the current page and its id stay as they were.
    if (target == FarLink || target == SrfLink) {
        OpenTemplatesSite(target == FarLink ? Association::Far : Association::Srf);
        return true;
    }
    CNavigatePath wanted = wantedPath;
    // A report that is already loaded skips this block, so going back to it neither asks for an
    // unlock nor touches the closing.
    if (target == Page::Report && !IsReportLoaded()) {
        CBaseBokfData& closing = Frame().GetBooks().closing;
        const bool mayOpen = closing.isOpen && !closing.IsLocked(LockScope::AnnualReport);
        // UnlockForEdit is called only when the closing is not open or the annual report is
        // locked; its refusal is what changes the target.
        if (!mayOpen && !closing.UnlockForEdit(LockScope::AnnualReport))
            wanted = PathOfPage(Page::ReportFront);
        // The editor makes a new report, from the alternatives of today's forms and not of an earlier report's.
        else if (closing.electronicReportAlternatives)
            closing.electronicReportAlternatives = false;
    }
    // The header buttons are laid out while the page is made, and follow the page that is coming.
    const int leaving = currentPageId;
    currentPageId = wanted.GetLastId();
    // When the base class refuses, the old page remains, so its id must be put back or the buttons
    // would describe a page that never came.
    if (!CDialogView::OpenPath(wanted)) {
        currentPageId = leaving;
        return false;
    }
    return true;
}

void CARDialogView::SetLanguage(Language wanted)
{
    if (!IsEnglishEnabled())
        return;
    language = wanted;
    // The language is set before this call, since the state of the two language commands is read
    // from it.
    UpdateCommandStates();
    if (CArDlg* editor = GetEditor())
        editor->OnLanguageChanged();
}

HeaderButtons CARDialogView::GetHeaderButtons() const
{
    const bool editor = IsEditorShown();
    const bool loaded = IsReportLoaded();
    const bool english = IsEnglishEnabled() && loaded && editor;
    // The editor is fetched only after the test for it, as GetEditor may give null.
    const bool review = editor && GetEditor()->IsReviewMode();
    const bool actions = currentPageId == Page::ReportActions;

    HeaderButtons buttons;
    const auto add = [&buttons](bool shown, int id, const QString& caption, int gap) {
        if (shown)
            buttons.append({id, caption, gap});
    };
    // Buttons appear in the order of these calls. New is shared by the actions page and the
    // editor, and only its caption differs.
    add(actions || editor, Cmd::New,
        actions ? QStringLiteral("b_lC_BTNNEWVALLKOR:&Ny åtgärd\nNy åtgärd")
                : QStringLiteral("b_lC_BTNNEWVALLKOR:&Ny not/dokument\nNy not/dokument"),
        10);
    add(editor, Cmd::Change, QStringLiteral("b_lC_BTNCHANGE:&Ändra\nÄndra dokument"), 10);
    add(editor, ActionsCommand, QStringLiteral("b_LC_ATGARDER:Åtgärder\nÅtgärder årsredovisning, Reko/Rex"), 10);
    add(editor, Cmd::MarkReady, QStringLiteral("b_CC_KLARUTANTEXT|KLARUTANTEXTDISABLED:\nKlarmarkera dokument (Ctrl+Skift+K)"), 15);
    add(actions, ReportCommand, QStringLiteral("Årsredovisning\nÅrsredovisning (Ctrl+Skift+Å)"), 20);
    add(editor, Bold, QStringLiteral("b_CC_BOLD_TEXT_BTN|BOLD_TEXT_BTN_DIS:\nFet"), 5);
    add(editor, Italic, QStringLiteral("b_CC_ITALIC_TEXT_BTN|ITALIC_TEXT_BTN_DIS:\nKursiv"), 5);
    add(editor, Underline, QStringLiteral("b_CC_UNDERLINE_TEXT_BTN|UNDERLINE_TEXT_BTN_DIS:\nUnderstruken"), 15);
    // The caption names the mode that the button leads to, not the current one.
    add(editor, ViewCommand::EditMode, review ? QStringLiteral("R&edigera\nRedigera") : QStringLiteral("&Granska\nGranska"), 15);
    // In review mode the user picks the language of the preview; while editing, the same condition
    // offers the translation dialog instead. Without English none of the three is shown.
    add(english && review, Swedish, QStringLiteral("S&venska"), 10);
    add(english && review, English, QStringLiteral("E&ngelska"), 10);
    add(english && !review, Translate, QStringLiteral("Översätt\nÖppna dialog för att skriva in engelsk text"), 10);
    return buttons;
}
