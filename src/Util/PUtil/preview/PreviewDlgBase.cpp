/*
 * Runs the shared side of the print previews: it wires a job's pages to a page view with its page
 * field, zoom list and buttons, and turns the buttons into printing, PDF or mail. A dialog first
 * lays out the controls from PreviewControls, then calls InitPreviewControls, which finds them
 * again by id and stores the pointers that the other methods use. Buttons go through
 * RunPreviewCommand, whose answer tells the dialog whether to close. The selection dialog ends
 * with the id of the chosen action, and RunSelection turns its fields into a page selection. Page
 * numbers count from 1 in the fields but from 0 in selections and in the view.
 */
#include "Util/PUtil/preview/PreviewDlgBase.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/preview/PreviewCtrl.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/Platform/Prompt.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <climits>

using namespace preview;

namespace {

constexpr int selectionTemplateId = 701;
constexpr int highestPage = 9999;
constexpr int wholeJob = 10000; // a last page beyond this means the whole job
// The order matters: GetSelection takes index 1 as odd pages only and index 2 as even pages only,
// comparing the chosen text with these.
constexpr QStringView parities[] = {u"Udda och jämna sidor", u"Udda sidor", u"Jämna sidor"};

// Reads an optional sign and the digits after it, and ignores the rest: "12 sidor" gives 12. Text
// without a leading number, a lone sign or a number too large for an int gives none, so each
// caller picks its own fallback.
std::optional<int> LeadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == '-' || trimmed[end] == '+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    bool ok = false;
    const int number = trimmed.left(end).toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// Passes the scrolling keys of a focused button on to the page view; Tab and Esc keep their meaning in the dialog.
class CPreviewDlgButton : public QObject {
public:
    // The button is the parent, so the filter is deleted together with it and needs no other
    // owner.
    CPreviewDlgButton(QWidget& button, CPreviewCtrlMeta& target) : QObject(&button), target(&target) { button.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !target)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QScrollBar* vertical = target->verticalScrollBar();
        QScrollBar* horizontal = target->horizontalScrollBar();
        // Answers true after the scroll, which stops the key from also reaching the button, where
        // an arrow could move the focus.
        const auto act = [](QScrollBar* bar, QAbstractSlider::SliderAction action) { return bar->triggerAction(action), true; };
        switch (key->key()) {
        case Qt::Key_PageUp: return act(vertical, QAbstractSlider::SliderPageStepSub);
        case Qt::Key_PageDown: return act(vertical, QAbstractSlider::SliderPageStepAdd);
        case Qt::Key_End: return act(vertical, QAbstractSlider::SliderToMaximum);
        case Qt::Key_Home: return act(vertical, QAbstractSlider::SliderToMinimum);
        case Qt::Key_Up: return act(vertical, QAbstractSlider::SliderSingleStepSub);
        case Qt::Key_Down: return act(vertical, QAbstractSlider::SliderSingleStepAdd);
        case Qt::Key_Left: return act(horizontal, QAbstractSlider::SliderSingleStepSub);
        case Qt::Key_Right: return act(horizontal, QAbstractSlider::SliderSingleStepAdd);
        default: return false;
        }
    }

private:
    // Becomes null if the view is destroyed before the button; the filter then lets every key
    // through.
    QPointer<CPreviewCtrlMeta> target;
};

} // namespace

CPreviewSelBaseDlg::CPreviewSelBaseDlg(QWidget* parent) : CPDialog2(parent) {}

void CPreviewSelBaseDlg::SetCopies(int count)
{
    // Kept as text because the field may not exist yet: RunSelection sets the copies before
    // DoModal, and InitControls writes them into the field.
    copiesText = QString::number(count);
    if (copies)
        copies->SetTextValue(copiesText);
}

void CPreviewSelBaseDlg::Build()
{
    using namespace ui;
    SetTemplate(selectionTemplateId, u"Skriv ut - urval");
    RadioGroup group;
    SetLayout(Column{
        Group(u"Sidintervall", Column{group.Option(All, u"&Alla").Into(range), group.Option(CurrentPage, u"Aktuell si&da"),
                                      Row{group.Option(Pages, u"Sido&r:"), WithSpin(Edit(FirstPage, TypeId::Int).Width(5).Into(first)),
                                          Label(u"till"), WithSpin(Edit(LastPage, TypeId::Int).Width(5).Into(last)), Spring()}}),
        Group(u"Kopior", Form{{u"Antal &kopior:", Row{WithSpin(Edit(Copies, TypeId::Int).Width(3).Into(copies)), Spring()}},
                              {u"Skriv &ut:", DropDown(Parity).Into(parity)}}),
        Buttons{Default(PrintSelected, u"b_LC_PRINTBTN:&Skriv ut", [this] { EndWithOK(); }), Button(Pdf, u"b_LC_PDFBTN:PDF-fil ..."),
                Button(Mail, u"b_LC_EPOSTBTN:E-post ..."), Cancel(), Help()}});
}

void CPreviewSelBaseDlg::InitControls()
{
    parity->ResetContent();
    for (QStringView text : parities)
        parity->AddItem(text.toString());
    parity->setCurrentIndex(0);
    range->Select(All);
    copies->SetTextValue(copiesText);
}

void CPreviewSelBaseDlg::OnCtrlChanged(int id)
{
    // The radio buttons follow the page fields: a number in either one selects the page interval,
    // and emptying both goes back to all pages.
    if (id == FirstPage || id == LastPage)
        range->Select(first->GetText().isEmpty() && last->GetText().isEmpty() ? All : Pages);
    CPDialog2::OnCtrlChanged(id);
}

void CPreviewSelBaseDlg::OnCtrlCommitted(int id)
{
    if (id == Copies) {
        // Brings the field within 1 to maxCopies once the entry is finished: 25 becomes 20, while
        // 0, -2 or text without a number becomes 1.
        const int count = LeadingNumber(copies->GetText()).value_or(0);
        copies->SetTextValue(count > maxCopies ? QString::number(maxCopies) : count < 1 ? QStringLiteral("1") : QString::number(count));
    }
    CPDialog2::OnCtrlCommitted(id);
}

bool CPreviewSelBaseDlg::OnCtrlStep(int id, int step)
{
    if (id != FirstPage && id != LastPage)
        return CPDialog2::OnCtrlStep(id, step);
    StepPageRange(id == FirstPage ? PageEdit::First : PageEdit::Last, *first, *last, step);
    // Runs the same handling as typing, so that stepping a page number also selects the page
    // interval.
    OnCtrlChanged(id);
    return true;
}

bool CPreviewSelBaseDlg::OnCommand(int id)
{
    if (id == Pdf || id == Mail) {
        // The button's own id becomes the dialog's result, by which RunSelection tells PDF and
        // mail from printing.
        EndDialog(id);
        return true;
    }
    return CPDialog2::OnCommand(id);
}

CPageSelection CPreviewSelBaseDlg::GetSelection() const
{
    CPageSelection selection;
    if (range->IsSelected(Pages)) {
        // Pages 3 to 5 become 2 to 4. An empty first page means the first one, and a typed 0 is
        // raised to index 0 instead of -1.
        selection.first = qMax(0, LeadingNumber(first->GetText()).value_or(1) - 1);
        const std::optional<int> to = LeadingNumber(last->GetText());
        // An empty last page leaves the range open; INT_MAX lies above wholeJob, so RunSelection
        // counts such a range as the whole job.
        selection.last = to ? *to - 1 : INT_MAX;
    } else if (range->IsSelected(CurrentPage)) {
        selection.first = selection.last = currentPage.value_or(1) - 1;
    }
    const int count = LeadingNumber(copies->GetText()).value_or(0);
    selection.copies = count < 0 || count > maxCopies ? 0 : count;
    const QString chosen = parity->GetText();
    // Each flag is cleared only by the opposite choice, so the first entry of the list leaves both
    // set.
    selection.oddPages = chosen != parities[2];
    selection.evenPages = chosen != parities[1];
    return selection;
}

void StepPageRange(PageEdit stepped, CPEditCtrl& first, CPEditCtrl& last, int step)
{
    if (step == 0)
        return;
    CPEditCtrl& own = stepped == PageEdit::First ? first : last;
    CPEditCtrl& other = stepped == PageEdit::First ? last : first;
    const std::optional<int> number = LeadingNumber(own.GetText());
    // A field without a number is filled rather than stepped: an empty first page becomes 1, and
    // the last page copies the first. With 4 in the first field and nothing in the last, one step
    // gives 4 to 4, and only the next step moves it.
    if (!number) {
        if (first.GetText().trimmed().isEmpty())
            first.SetTextValue("1");
        if (stepped == PageEdit::Last)
            last.SetTextValue(first.GetText());
        return;
    }
    const int moved = *number + step;
    // A step past either limit is dropped, not shortened: 9995 stepped by 10 stays 9995.
    if (moved < 1 || moved > highestPage)
        return;
    own.SetTextValue(QString::number(moved));
    const std::optional<int> otherNumber = LeadingNumber(other.GetText());
    // Only a range that would turn backwards moves the other field: in 5 to 5, stepping the first
    // page up gives 6 to 6, whereas 5 to 8 becomes 6 to 8.
    const bool crossed = otherNumber && (stepped == PageEdit::First ? *otherNumber < moved : *otherNumber > moved);
    if (crossed)
        other.SetTextValue(own.GetText());
}

CPreviewDlgBase::CPreviewDlgBase(std::unique_ptr<CPrintHandler> job, int first, int last, int copies, int creatorFlag)
    : job(std::move(job)), firstPage(first), lastPage(last), copies(copies), creatorFlag(creatorFlag)
{}

// Defined here, where CPrintHandler is a complete type, as the unique_ptr needs that to delete the
// job; the header only declares the class.
CPreviewDlgBase::~CPreviewDlgBase() = default;

ui::Item CPreviewDlgBase::PreviewControls(QStringView pageLabel)
{
    using namespace ui;
    return Column{Stretch(Widget(View, new CPreviewCtrlMeta)),
                  Row{Form{{pageLabel, WithSpin(Edit(Page, TypeId::Int).Width(5))}}, Label(u"av X").Id(PageCount), EditCombo(Zoom).Width(9),
                      Spring(), Button(Print, u"b_LC_PRINTBTN:Skriv &ut"), Button(Selection, u"Ur&val ..."),
                      Button(Pdf, u"b_LC_PDFBTN:&PDF-fil ..."), Button(Mail, u"b_LC_EPOSTBTN:&E-post ..."), Help(),
                      Button(IdCancel, u"&Stäng")}};
}

void CPreviewDlgBase::InitPreviewControls(CPDialog& dialog)
{
    // The view, page field and zoom list are used below without a null check, so the dialog must
    // already have built PreviewControls.
    view = dialog.GetItem<CPreviewCtrlMeta>(View);
    pageField = dialog.GetItem<CPEdit>(Page);
    zoomList = dialog.GetItem<CPCombo>(Zoom);
    view->SetPageBox(pageField);
    view->SetZoomBox(zoomList);
    view->SetStorage(&job->GetPages());
    zoomList->ResetContent();
    view->FillZoomCombo();
    // An override of GetDefaultZoomText that returns an empty text skips this step and leaves the
    // zoom as FillZoomCombo set it.
    if (const QString zoom = GetDefaultZoomText(); !zoom.isEmpty()) {
        zoomList->SelectText(zoom);
        zoomList->setEditText(zoom);
        view->ReadZoomCombo();
    }
    view->UpdatePageText();
    dialog.SetItemText(PageCount, QString(" av %1").arg(job->GetPageCount()));
    for (const int id : {int(Print), int(Selection), int(Pdf), int(Mail), IdCancel}) {
        if (QWidget* button = dialog.GetDlgItem(id))
            new CPreviewDlgButton(*button, *view);
    }
    // With the focus on a button that has the key filter, the arrow and page keys scroll the pages
    // as soon as the preview opens.
    if (QWidget* close = dialog.GetDlgItem(IdCancel))
        close->setFocus();
}

void CPreviewDlgBase::OnPreviewChanged(int id)
{
    if (id == Page)
        pageEdited = true;
}

void CPreviewDlgBase::OnPreviewCommand(int id)
{
    // A single letter is enough for the two named zooms: "h" becomes "Hel sida" and "f" becomes
    // "Full bredd". The text is only expanded for ValidateText; ReadZoomCombo reads the list
    // itself.
    if (id == Zoom || id == 0) {
        QString text = zoomList->GetText();
        const QChar first = text.isEmpty() ? QChar() : text[0].toUpper();
        if (first == 'F')
            text = QStringLiteral("Full bredd");
        else if (first == 'H')
            text = QStringLiteral("Hel sida");
        if (ValidateText(text))
            view->ReadZoomCombo();
    } else if (id == Page && std::exchange(pageEdited, false)) {
        view->GoToPage(GetPageNumber() - 1);
    }
}

bool CPreviewDlgBase::OnPreviewStep(int id, int step)
{
    if (id != Page || !view)
        return false;
    // The step starts from the page that the view shows, not from the number typed in the field.
    view->GoToPage(view->GetCurrentPage() + step);
    return true;
}

int CPreviewDlgBase::GetPageNumber() const
{
    return pageField ? LeadingNumber(pageField->GetText()).value_or(1) : 1;
}

void CPreviewDlgBase::AddPreviewMenuItems(CPDialog& dialog, CRButtonMenu& menu, int command)
{
    if (!menu.Menu().actions().isEmpty())
        menu.AppendSeparator();
    menu.AddCommand(u"Skriv ut", command, true, &dialog);
}

bool CPreviewDlgBase::PrintSelection(CPageSelection selection)
{
    // The scale belongs to this print alone, so nothing that prints later inherits it.
    selection.scalePercent = printScale;
    if (job->GetPageCount() == 0) {
        WarningBox(u"Utskriften misslyckades");
        return false;
    }
    const int printed = job->GetPages().PrintPages(job->printDialog, selection);
    // Zero pages counts as a failure too, for instance when nothing was sent; the preview then
    // stays open.
    if (printed <= 0) {
        WarningBox(u"Utskriften misslyckades");
        return false;
    }
    const QString done = printed == 1 ? QStringLiteral("Utskriften är klar.\nEn sida har skickats till skrivaren")
                                      : QString("Utskriften är klar.\n%1 sidor har skickats till skrivaren").arg(printed);
    enum Answer { Preview = 1, Close = 2 };
    // Only the answer to close gives true; choosing the preview again keeps it open after a
    // successful print.
    return PMessageBoxQuestion(done, u"Förhandsgranska;Stäng", Close, Preview) == Close;
}

bool CPreviewDlgBase::SaveAsPdf(bool mail, const CPageSelection& selection)
{
    PdfRequest request{
        .target = mail ? PdfTarget::Mail : PdfTarget::AskForFile, .defaultName = ProposedPdfName(), .notify = true, .selection = selection};
    return job->SaveAsPdf(request);
}

bool CPreviewDlgBase::AsksAndStops(int pages)
{
    enum Answer { Ok = 1, Cancel = 2 };
    // Exactly 100 pages pass without a question, and 101 ask.
    return pages > askAbovePages && PMessageBoxQuestion(QString("Utskriften innehåller %1 sidor. Vill du fortsätta?").arg(pages),
                                                        u"OK;Avbryt", Cancel, Cancel) == Cancel;
}

std::optional<bool> CPreviewDlgBase::RunPreviewCommand(CPDialog& dialog, int id, const CPageSelection& printed, LongPrint longPrint)
{
    switch (id) {
    // The question comes first, so a refusal prints nothing and answers false, which keeps the
    // preview open. It counts the whole job, whatever `printed` selects.
    case Print: return !(longPrint == LongPrint::Ask && AsksAndStops(job->GetPageCount())) && PrintFromPreview(printed);
    case Selection: {
        CPrintSelectionDlg selection(&dialog);
        return RunSelection(selection);
    }
    case Pdf:
    case Mail: return SaveAsPdf(id == Mail);
    // An empty answer means that the command is not one of these, unlike false, which means
    // handled without closing.
    default: return {};
    }
}

bool CPreviewDlgBase::RunSelection(CPreviewSelBaseDlg& dialog)
{
    dialog.SetCurrentPage(GetPageNumber());
    dialog.SetCopies(copies);
    const int result = dialog.DoModal();
    if (result == IdCancel || result == -1)
        return false;
    const CPageSelection selection = dialog.GetSelection();
    // Pages 1 to 150 are held as 0 to 149 and count as 150. The test against wholeJob also keeps
    // INT_MAX out of the sum, where adding 1 would overflow for a range from the first page.
    if (AsksAndStops(selection.last < wholeJob ? selection.last - selection.first + 1 : job->GetPageCount()))
        return false;
    if (result == Pdf || result == Mail)
        return SaveAsPdf(result == Mail, selection);
    return PrintSelection(selection);
}
