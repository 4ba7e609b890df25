/*
 * Ties the lifetimes of a window and its one dialog together. Host takes the dialog over, adds it
 * to the layout and creates it. Closing, from the window or by the dialog's command, first asks
 * QueryClose and then ends in CloseChild, unless the answer is Cancel. Focus given to the window
 * is passed on to the dialog, which restores its last focused control.
 */
#include "Util/PUtil/preview/BaseMDI.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int closeCommand = 1602;

} // namespace

CBaseMDI::CBaseMDI(QWidget* parent) : QWidget(parent, Qt::Window)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    setFocusPolicy(Qt::StrongFocus);
}

CBaseMDI::~CBaseMDI()
{
    delete std::exchange(dialog, nullptr);
}

void CBaseMDI::Host(CMDIDialog* hosted)
{
    dialog = hosted;
    layout()->addWidget(dialog);
    dialog->CreateInFrame();
}

int CBaseMDI::CloseChild(int, int)
{
    // The pointer is cleared before the delete, so a focus event during the destruction finds no
    // dialog.
    delete std::exchange(dialog, nullptr);
    hide();
    deleteLater();
    return 0;
}

void CBaseMDI::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window itself: CloseChild hides it and schedules its deletion.
    event->ignore();
    if (dialog && dialog->QueryClose() == CMDIDialog::Cancel)
        return;
    CloseChild();
}

void CBaseMDI::focusInEvent(QFocusEvent*)
{
    // The first focus may come before the dialog is visible; focusPending lets it through that
    // once.
    if (dialog && (dialog->isVisible() || std::exchange(focusPending, false))) {
        focusPending = false;
        dialog->setFocus();
    }
}

CMDIDialog::CMDIDialog(int templateId, CBaseMDI& owner) : CPDialog2(&owner), owner(owner)
{
    AddKindFlags(DialogKind::Embedded);
    SetTemplate(templateId);
}

void CMDIDialog::CreateInFrame()
{
    Create();
    show();
}

void CMDIDialog::CloseFrame()
{
    // CloseChild destroys this dialog, so no member may be used after it.
    if (QueryClose() != Cancel)
        owner.CloseChild();
}

void CMDIDialog::RestoreFocus()
{
    QWidget* last = GetDlgItem(GetLastFocusedCtrlId());
    if (last && last->isEnabled())
        last->setFocus();
    else
        FocusFirstTabStop();
}

bool CMDIDialog::OnCommand(int id)
{
    if (id != closeCommand)
        return CPDialog2::OnCommand(id);
    CloseFrame();
    return true;
}

void CMDIDialog::keyPressEvent(QKeyEvent* event)
{
    // A dialog in a window is a child, which the framework leaves Escape to; here it is the dialog's own cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return OnCancel();
    CPDialog2::keyPressEvent(event);
}

void CMDIDialog::focusInEvent(QFocusEvent*)
{
    RestoreFocus();
}
