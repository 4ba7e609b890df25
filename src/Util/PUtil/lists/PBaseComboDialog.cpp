#include "Util/PUtil/lists/PBaseComboDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

QPointer<CPBaseComboDialog> openDropDown;

} // namespace

QPoint PlaceDropDown(QSize size, QRect anchor, QRect workArea)
{
    const int x = qMax(qMin(anchor.left(), workArea.right() + 1 - size.width()), workArea.left());
    const bool fitsBelow = workArea.bottom() - anchor.bottom() >= size.height();
    return {x, fitsBelow ? anchor.bottom() + 1 : qMax(anchor.top() - size.height(), workArea.top())};
}

CPBaseComboDialog::CPBaseComboDialog(CPDialogCombo& field) : QFrame(&field, Qt::Popup), field(field)
{
    setFrameShape(StyledPanel);
    setCursor(Qt::ArrowCursor);
}

CPBaseComboDialog* CPBaseComboDialog::OpenDropDown()
{
    return openDropDown;
}

void CPBaseComboDialog::Open(ComboFill fill)
{
    openDropDown = this;
    WhileBusy([&] {
        Build();
        for (QWidget* control : findChildren<QWidget*>())
            control->setFocusPolicy(Qt::NoFocus);
        const QRect anchor = field.GetDropDownAnchor();
        const QScreen* screen = QGuiApplication::screenAt(anchor.bottomRight());
        const QRect workArea = (screen ? screen : field.screen())->availableGeometry();
        const QSize size = SizeFor(anchor);
        setGeometry({PlaceDropDown(size, anchor, workArea), size});
        // Shown first, so that the row that the owner selects can be scrolled to.
        show();
        Refresh(fill);
        FitToRows(anchor, workArea);
    });
}

// The work calls the host, which may close the drop-down or delete the field.
void CPBaseComboDialog::WhileBusy(const std::function<void()>& work)
{
    const QPointer self(this);
    busy = true;
    work();
    if (!self)
        return;
    busy = false;
    if (std::exchange(closePending, false))
        Close(DropDownEnd::Cancel);
}

bool CPBaseComboDialog::Close(DropDownEnd end)
{
    closePending = busy;
    if (busy || closed)
        return false;
    closed = true;
    openDropDown = nullptr;
    hide();
    const QPointer self(this);
    OnClosed(end);
    if (self)
        field.OnDropDownClosed(end);
    // Not before: a box that the host shows meanwhile could let the deletion happen.
    if (self)
        deleteLater();
    return true;
}

void CPBaseComboDialog::SyncSelection()
{
    if (busy)
        return;
    WhileBusy([this] {
        if (TakeSelection())
            field.ReportChoice();
    });
}

bool CPBaseComboDialog::event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod)
        return QFrame::event(event);
    QCoreApplication::sendEvent(&field, event);
    return true;
}

// Qt hides a popup at a click outside it, and when another window opens.
void CPBaseComboDialog::hideEvent(QHideEvent*)
{
    Close(DropDownEnd::Cancel);
}

void CPBaseComboDialog::mousePressEvent(QMouseEvent* event)
{
    // A click on the field's button closes the drop-down, and must not reach the button and open it again.
    setAttribute(Qt::WA_NoMouseReplay, field.ButtonRect().contains(field.mapFromGlobal(event->globalPosition().toPoint())));
    QFrame::mousePressEvent(event);
    event->accept();
}

// Qt gives the open popup the turns of the wheel over other windows too; those that its own list does not take land here.
void CPBaseComboDialog::wheelEvent(QWheelEvent* event)
{
    Scroll(*event);
    event->accept();
}
