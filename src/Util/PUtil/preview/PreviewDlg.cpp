/*
 * Shows the same preview controls in two kinds of window: one that stays open beside the others,
 * and a modal dialog that blocks its caller. Both dialogs take over the job, get their controls
 * from PreviewControls, set them up with InitPreviewControls, and offer changes and commands to
 * CPreviewDlgBase before their own base class. CPreviewMDI hosts the first kind and adds shortcuts
 * that move between the pages.
 */
#include "Util/PUtil/preview/PreviewDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/preview/PreviewCtrl.h"
#include "Util/PUtil/print/job/PrintDocument.h"

#include <QAction>
#include <QScreen>
#include <QStyle>
#include <QTimer>

using namespace preview;

namespace {

constexpr int windowTemplateId = 702, modalTemplateId = 703;
constexpr int openingHeight = 1500;
// Beyond the style's title bar: the window manager's borders.
constexpr int titleAllowance = 8;
// How long the window manager takes to put its frame around a new window.
constexpr int frameWait = 300;
int openPreviews = 0;

// True means that the wheel was meant for the pages, even when they could not move further, and
// the event stays accepted. With Ctrl or Shift, or without a view, the answer is false and the
// callers pass the event on to the parent.
bool WheelScrolls(CPreviewCtrlMeta* view, QWheelEvent* event)
{
    if (!view || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return false;
    view->ScrollByWheel(event->modifiers(), event->angleDelta().y(), event->position().toPoint());
    return true;
}

} // namespace

CPreviewDlg::CPreviewDlg(std::unique_ptr<CPrintDocument> job, CBaseMDI& owner)
    : CMDIDialog(windowTemplateId, owner), CPreviewDlgBase(std::move(job), 0, 10000, 1)
{}

void CPreviewDlg::Build()
{
    SetTemplate(windowTemplateId);
    SetLayout(PreviewControls(u"S&ida"));
}

void CPreviewDlg::OnInitDialog()
{
    InitPreviewControls(*this);
}

void CPreviewDlg::OnCtrlChanged(int id)
{
    OnPreviewChanged(id);
    CMDIDialog::OnCtrlChanged(id);
}

void CPreviewDlg::OnCtrlCommitted(int id)
{
    OnPreviewCommand(id);
    CMDIDialog::OnCtrlCommitted(id);
}

bool CPreviewDlg::OnCommand(int id)
{
    // An empty answer means that the id is not one of the preview's commands, and the base class
    // gets it. False means handled with the window left open, true that the window is to close.
    const std::optional<bool> close = RunPreviewCommand(*this, id, {.copies = copies}, LongPrint::Print);
    if (!close)
        return CMDIDialog::OnCommand(id);
    if (*close)
        OnCancel();
    return true;
}

void CPreviewDlg::wheelEvent(QWheelEvent* event)
{
    if (!WheelScrolls(view, event))
        event->ignore();
}

CPreviewMDI::CPreviewMDI(std::unique_ptr<CPrintDocument> job, bool maximised)
{
    static QIcon sharedIcon;
    // The icon is loaded when no other preview is open, and shared by those that open after it.
    if (openPreviews++ == 0)
        sharedIcon = PictureIcon(u"PREVIEWBTN");
    setWindowIcon(sharedIcon);
    setWindowTitle("Förhandsgranskning");
    setAttribute(Qt::WA_DeleteOnClose, false);
    previewDialog = new CPreviewDlg(std::move(job), *this);
    Host(previewDialog);
    // The record navigation of the main frame, as the window's own commands.
    const struct {
        Command command;
        const char* text;
        QKeySequence keys;
    } commands[] = {{First, "Visa första\nFörsta (Ctrl+Home)", Qt::CTRL | Qt::Key_Home},
                    {Previous, "Visa föregående\nFöregående (Ctrl+PgUp)", Qt::CTRL | Qt::Key_PageUp},
                    {Next, "Visa nästa\nNästa (Ctrl+PgDn)", Qt::CTRL | Qt::Key_PageDown},
                    {Last, "Visa sista\nSista (Ctrl+End)", Qt::CTRL | Qt::Key_End}};
    for (const auto& [command, text, keys] : commands) {
        const QString caption = QString::fromUtf8(text);
        auto* action = new QAction(caption.section(u'\n', 1), this);
        action->setStatusTip(caption.section(u'\n', 0, 0));
        action->setShortcut(keys);
        // The keys work wherever the focus is in this window. Qt tries shortcuts before key
        // presses, so Ctrl+Home goes to the first page and does not reach the view, whose
        // keyPressEvent looks at the key without its modifiers.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, command] {
            if (IsCommandEnabled(command))
                RunCommand(command);
        });
        addAction(action);
    }
    resize(900, 1000);
    if (maximised)
        showMaximized();
    else
        show();
}

CPreviewMDI::~CPreviewMDI()
{
    --openPreviews;
}

int CPreviewMDI::GetOpenCount()
{
    return openPreviews;
}

bool CPreviewMDI::IsCommandEnabled(Command command) const
{
    if (!dialog || !previewDialog->GetView())
        return false;
    const CPreviewCtrlMeta& view = *previewDialog->GetView();
    // Pages count from 0: on the last of 10 current is 9, so Next fails at 9 < 9 and Last at 10 !=
    // 10.
    const int current = view.GetCurrentPage(), count = view.GetPageCount();
    switch (command) {
    case First: return current != 0;
    case Previous: return current > 0;
    case Next: return current < count - 1;
    case Last: return count != current + 1;
    }
    return false;
}

void CPreviewMDI::RunCommand(Command command)
{
    if (!dialog || !previewDialog->GetView())
        return;
    CPreviewCtrlMeta& view = *previewDialog->GetView();
    const int current = view.GetCurrentPage();
    view.GoToPage(command == First ? 0 : command == Previous ? current - 1 : command == Next ? current + 1 : view.GetPageCount() - 1);
}

CModalPreviewDlg::CModalPreviewDlg(std::unique_ptr<CPrintHandler> job, int first, int last, int copies, int creatorFlag, QWidget* parent)
    : CPDialog2(parent), CPreviewDlgBase(std::move(job), first, last, copies, creatorFlag)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

int CModalPreviewDlg::OpeningWidth(int screenWidth)
{
    return screenWidth <= 1024 ? 800 : screenWidth <= 1152 ? 900 : 1200;
}

void CModalPreviewDlg::Build()
{
    SetTemplate(modalTemplateId, u"Förhandsgranskning");
    SetLayout(PreviewControls(u"S&ida "));
}

void CModalPreviewDlg::OnInitDialog()
{
    InitPreviewControls(*this);
    const QScreen* shown = screen();
    // The window manager's title bar stands above the window: its height is known once the window has been shown, and is guessed
    // from the style's before, so that the buttons at the foot stay on the screen.
    const int title = frameGeometry().height() > height() ? frameGeometry().height() - height()
                                                          : style()->pixelMetric(QStyle::PM_TitleBarHeight) + titleAllowance;
    const QRect area = shown->availableGeometry().adjusted(0, title, 0, 0);
    // On a screen 1920 wide with 1040 pixels of free height and a title of 32, the area runs from
    // 32 to 1039 and the window becomes 1200 by 1008. If it stood at 900, 200 it is moved to 719,
    // 31 to fit at the right and the foot, and the last limit puts it at 719, 32. The top left
    // corner has the final say.
    const QSize size(qMin(OpeningWidth(shown->geometry().width()), area.width()), qMin(openingHeight, area.height()));
    const QPoint topLeft(qMin(pos().x(), area.right() - size.width()), qMin(pos().y(), area.bottom() - size.height()));
    setGeometry(QRect(topLeft.x() < area.left() ? area.left() : topLeft.x(), qMax(topLeft.y(), area.top()), size.width(), size.height()));
    // Once the frame is there, a window that reaches below the screen is made shorter.
    QTimer::singleShot(frameWait, this, [this] {
        const QRect work = screen()->availableGeometry();
        const QRect frame = frameGeometry();
        // A frame that ends at 1051 over a work area that ends at 1039 loses 12 pixels at the
        // foot. The top moves down only when the frame begins above the area.
        if (frame.bottom() > work.bottom() && frame.height() <= work.height() + height())
            setGeometry(geometry().adjusted(0, qMax(work.top() - frame.top(), 0), 0, qMin(work.bottom() - frame.bottom(), 0)));
    });
}

void CModalPreviewDlg::OnCtrlChanged(int id)
{
    OnPreviewChanged(id);
    CPDialog2::OnCtrlChanged(id);
}

void CModalPreviewDlg::OnCtrlCommitted(int id)
{
    OnPreviewCommand(id);
    CPDialog2::OnCtrlCommitted(id);
}

bool CModalPreviewDlg::OnCommand(int id)
{
    // One copy of every page, whatever copies the creator asked for.
    const std::optional<bool> close = RunPreviewCommand(*this, id, {}, LongPrint::Ask);
    if (!close)
        return CPDialog2::OnCommand(id);
    if (*close)
        EndDialog(IdCancel);
    return true;
}

void CModalPreviewDlg::wheelEvent(QWheelEvent* event)
{
    if (!WheelScrolls(view, event))
        event->ignore();
}

// Setting the state here can cause another change event, but one without the minimised bit, so it
// goes no further.
void CModalPreviewDlg::changeEvent(QEvent* event)
{
    // The preview cannot be minimised, as the window that it blocks could not bring it back.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        setWindowState(windowState() & ~Qt::WindowMinimized);
    CPDialog2::changeEvent(event);
}

// Blocks until the user closes the preview. The job must not be null, and PrintEveryPage has to
// run first, as the move leaves the pointer empty. The dialog is a temporary that takes over the
// job and is destroyed before the return.
void PreviewEveryPage(std::unique_ptr<CPrintHandler> job, QWidget* parent)
{
    job->PrintEveryPage();
    CModalPreviewDlg(std::move(job), 1, INT_MAX, 1, 0, parent).DoModal();
}
