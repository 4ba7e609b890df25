/*
 * Shows the state of the open closing on the start page and leads on to the sections of the work.
 * Build makes the labels empty, and RefreshStartPage fills them from the frame's books and from
 * answers to commands, each time the page is activated or asked to refresh. The note is the one
 * thing edited here: OnCtrlQueryChange may refuse a change, and OnCtrlChanged marks the closing as
 * modified once it is made. Clicks on the links meet in OnStartPageLink, which needs an open
 * closing.
 */
#include "closing/ui/start/StartPage.h"

#include "Util/PUtil/controls/PTextButton.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "blocks/engine/checks/CheckList.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "closing/store/KontrollBalansData.h"

namespace {

constexpr int NoteField = CStartSidaDlg::Note;
constexpr int startPageTemplate = 243;
// Sent to the page by the command that brings it up to date.
constexpr int refreshCommand = 33132;
constexpr int controlBalanceCommand = 33165;
// Shared by Build and RefreshStartPage, so that the refresh can put back the usual text after the
// other one has been shown.
constexpr QStringView controlBalanceDescription = u"Kontrollbalansräkning enligt aktiebolagslagen.";

// Both values go into one call of arg, which replaces the markers in a single pass; a "%2" within
// the first value is left as it is.
QString LockText(const EventStamp& stamp)
{
    return QString("%1 %2").arg(QString(stamp.who), QString(stamp.when));
}

// The bureau product keeps the status of its clients' closings; under the newer link the program keeps it itself.
bool IsKeptByBureauProduct(const FrameServices& frame)
{
    return frame.GetBooks().startData.startMode == StartMode::Bureau;
}

// Needs an open closing; the callers test for that. Without the bureau product the text comes from
// the locks, and the annual report is tested first: when both locks are set, its stamp is the one
// shown. With the bureau product the text comes from a command, and a refused request or an empty
// answer gives an empty line.
QString StatusOfClosing(FrameServices& frame)
{
    const CBaseBokfData& closing = frame.GetBooks().closing;
    if (!IsKeptByBureauProduct(frame))
        return closing.IsLocked(LockScope::AnnualReport) ? "Årsredovisningen låst, " + LockText(closing.eventStamps.annualReportLocked)
               : closing.IsLocked(LockScope::Closing)    ? "Vallkoret låst, " + LockText(closing.eventStamps.closingLocked)
                                                         : QString("Ej klar");
    QString answer;
    if (!frame.commands.Request(Cmd::ClientClosingStatus, answer) || answer.isEmpty())
        return {};
    // The answer is split at tabs: "A", "B" and "C" become "A B (C)". A missing field is read as
    // empty by value(), so an answer with two fields gives "A B ()" and does not fail.
    const QStringList fields = answer.split(u'\t');
    return QString("%1 %2 (%3)").arg(fields.value(0), fields.value(1), fields.value(2));
}

} // namespace

CStartSidaDlg::CStartSidaDlg(QWidget* parent) : CBaseDialog2(parent)
{
    commands.Add(refreshCommand, [this] { RefreshStartPage(); });
}

void CStartSidaDlg::Build()
{
    using namespace ui;
    SetTemplate(startPageTemplate, u"Startsida");
    // The id is captured by value because the click comes long after Build has returned. The
    // section lambda may capture by reference, as it is used only while the layout is made.
    const auto link = [this](int id, QStringView text) { return TextButton(id, text, [this, id] { OnStartPageLink(id); }); };
    const auto section = [&](int id, QStringView title, QStringView description) {
        return QList<Item>{link(id, title), Paragraph(description)};
    };
    FrameServices* frame = FrameIfAny();
    const bool hasClosing = frame && frame->IsDocumentOpen();
    const Item information = Group(u"Information om aktuellt vallkor:",
                                   Form{{u"Företag", Label(u"").Id(CompanyText)},
                                        {u"Räkenskapsår", Label(u"").Id(YearText)},
                                        Form::Line(Row{link(Status, u"Vallkorsstatus"), Label(u"").Id(StatusText), Spring()}),
                                        Form::Line(Row{link(Check, u"Vallkorskontrollen"), Label(u"").Id(CheckText), Spring()})});
    const Item sections =
        Table({section(StartSection, u"{fss14bUcAB:Start}", u"Grunduppgifter, kontoplan och kopplingstabell."),
               section(ClosingSection, u"{fss14bUcAB:Vallkor}", u"Bilagor, vallkorstransaktioner och åtgärder."),
               section(ReportSection, u"{fss14bUcAB:Årsredovisning}", u"Förvaltningsberättelse, noter och underskrifter."),
               section(FinishSection, u"{fss14bUcAB:Färdigställ}", u"Vallkorskontroll, låsning och inlämning."),
               {link(ControlBalance, u"{fss14bUcAB:Kontrollbalansräkning}"), Paragraph(controlBalanceDescription).Id(ControlBalanceText)},
               section(Printouts, u"{fss14bUcAB:Utskrifter}", u"Skriv ut eller spara bilagor, rapporter och årsredovisning.")});
    // With a closing open the field is tied to the closing's extraText1. Without one there is no
    // text to tie it to, and RefreshStartPage disables the field.
    const Item note =
        hasClosing ? ui::Item(MultiLineEdit(NoteField, frame->GetBooks().closing.extraText1, 4)) : ui::Item(MultiLineEdit(NoteField, 4));
    SetLayout(Column{Label(u"{fss20b:Välkommen till Kelvo Vallkor!}"), information, sections, Labelled(u"A&nteckning:", Stretch(note))});
}

void CStartSidaDlg::OnInitDialog()
{
    // The labels are empty until this first refresh. The connection below then keeps the status
    // line current, and Qt removes it when the page is destroyed.
    RefreshStartPage();
    // Locked from the menu or unlocked by a change typed here, while the page is shown.
    if (FrameServices* frame = FrameIfAny())
        connect(&frame->GetBooks().notices, &BooksNotices::StateChanged, this, &CStartSidaDlg::ShowStatusOfClosing);
}

void CStartSidaDlg::OnCtrlChanged(int id)
{
    CBaseDialog2::OnCtrlChanged(id);
    // The note is the closing's own, and goes with its next save like any other change.
    if (FrameServices* frame = FrameIfAny(); id == NoteField && frame && frame->IsDocumentOpen())
        frame->GetBooks().closing.SetModified();
}

// Comes before the change, where OnCtrlChanged comes after it. False refuses the change; if the
// closing can be edited, the base class still has its say.
bool CStartSidaDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    // The note is saved with the closing: a locked one asks to be unlocked first, and one opened for reading keeps its note.
    if (FrameServices* frame = FrameIfAny();
        id == NoteField && frame && frame->IsDocumentOpen() && !frame->GetBooks().closing.UnlockForEdit())
        return false;
    return CBaseDialog2::OnCtrlQueryChange(id, kind);
}

void CStartSidaDlg::OnPageActivated()
{
    // Since this page was drawn the closing may have been locked or unlocked, and what the closing check finds changed, on other
    // pages.
    RefreshStartPage();
}

// Rewrites the status line alone, without running the closing check again. A status kept by the
// bureau product does not come from the locks, so a notice about the closing leaves it until the
// next full refresh.
void CStartSidaDlg::ShowStatusOfClosing()
{
    if (FrameServices* frame = FrameIfAny(); frame && frame->IsDocumentOpen() && !IsKeptByBureauProduct(*frame))
        SetItemText(StatusText, StatusOfClosing(*frame));
}

// Sets everything that depends on the closing, both with and without one, since the same page
// lives on while closings are opened and closed. It is called from many places and must be
// repeatable.
void CStartSidaDlg::RefreshStartPage()
{
    FrameServices* frame = FrameIfAny();
    const bool open = frame && frame->IsDocumentOpen();
    // The control balance sheet is offered where the company's law asks for one, and where one has been begun in the closing; without a
    // closing the link stays, and says that there is none.
    const bool controlBalance = !open || IsControlBalanceSheetOffered(frame->Data());
    ShowItem(ControlBalance, controlBalance);
    ShowItem(ControlBalanceText, controlBalance);
    // Testing !open first also keeps frame from being used when it is null. The other text appears
    // when the link is offered although HasControlBalanceSheet is false for the company.
    SetItemText(ControlBalanceText, !open || HasControlBalanceSheet(frame->GetBooks().company)
                                        ? controlBalanceDescription.toString()
                                        : QString("Den kontrollbalansräkning som är påbörjad i vallkoret."));
    // Clears the lines, so that nothing from a closing no longer open stays on the page.
    if (!open) {
        for (const int id : {CompanyText, YearText, StatusText, CheckText})
            SetItemText(id, {});
        EnableItem(NoteField, false);
        return;
    }
    const CBaseBokfData& closing = frame->GetBooks().closing;
    EnableItem(NoteField, true);
    SetItemText(StatusText, StatusOfClosing(*frame));
    ClosingCheckCounts counts;
    // The request fills counts before Text() reads them, as the condition is evaluated first. A
    // false answer leaves the line empty, so it is not mistaken for a check that found nothing.
    SetItemText(CheckText, frame->commands.Request(Cmd::ClosingCheck, counts)
                               ? "innehåller " + CheckCounts{counts.errors, counts.warnings}.Text()
                               : QString());
    EnableItem(Check, frame->commands.Serves(Cmd::ClosingCheck));
    SetItemText(CompanyText, closing.GetCompanyName());
    const FiscalYear& year = closing.ThisYear();
    SetItemText(YearText, QString("%1 - %2").arg(year.start.ToString(), year.end.ToString()));
}

// The test for an open closing covers all the links, so the cases below can rely on frame and its
// books.
void CStartSidaDlg::OnStartPageLink(int id)
{
    FrameServices* frame = FrameIfAny();
    if (!frame || !frame->IsDocumentOpen()) {
        PMessageBoxInfo(u"Det finns inget vallkor inläst. Öppna eller skapa ett nytt vallkor under Arkivmenyn");
        return;
    }
    switch (id) {
    case StartSection: frame->NavigateToPage(Page::StartFront); break;
    case ClosingSection: frame->NavigateToPage(Page::ClosingFront); break;
    case ReportSection: frame->NavigateToPage(Page::ReportFront); break;
    case FinishSection: frame->NavigateToPage(Page::FinishFront); break;
    case Check: frame->NavigateToPage(Page::ClosingCheck); break;
    case Status:
        // The status is handled where it is kept: in the bureau product's view, or on the page for
        // locking. The first does not leave this page, so the lines are refreshed by hand in case
        // the status was changed there.
        if (IsKeptByBureauProduct(*frame)) {
            frame->RunCommand(Cmd::ShowMonitoringActivity);
            RefreshStartPage();
        } else {
            frame->NavigateToPage(Page::LockAndExport);
        }
        break;
    case Printouts: frame->PostCommand(Cmd::PrintCentre); break;
    case ControlBalance: frame->PostCommand(controlBalanceCommand); break;
    default: break;
    }
}

void RegisterStartPages(FrameServices& frame)
{
    frame.pages.AddPage<CStartSidaDlg>(Page::Home, PageView::Home);
}
