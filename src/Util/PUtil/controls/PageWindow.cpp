#include "Util/PUtil/controls/PageWindow.h"

#include "Util/PUtil/controls/PDialog.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>

CPPageWindow::CPPageWindow(QWidget* parent) : QDialog(parent)
{
    // As modal as each page was in a window of its own.
    setWindowModality(Qt::ApplicationModal);
}

CPPageWindow::~CPPageWindow()
{
    // The pages belong to the guide, which may end them after the window: they leave as dialogs of their own.
    for (const QPointer<CPDialog>& page : std::as_const(adopted))
        if (page) {
            page->removeEventFilter(this);
            page->SetPageWindow(nullptr);
            page->setParent(parentWidget(), Qt::Dialog);
        }
}

CPDialog* CPPageWindow::GetPage() const
{
    return current;
}

void CPPageWindow::Leave()
{
    hide();
    setUpdatesEnabled(true);
}

void CPPageWindow::Adopt(CPDialog& page)
{
    if (page.parentWidget() == this)
        return;
    page.setParent(this, Qt::Widget);
    page.installEventFilter(this);
    adopted << &page;
    connect(&page, &QDialog::finished, this, [this, ended = &page] {
        if (current != ended)
            return;
        current = nullptr;
        // Until the next page the window keeps the last one's picture, as the work that it started runs, rather than going blank.
        setUpdatesEnabled(false);
    });
}

void CPPageWindow::Present(CPDialog& page)
{
    current = &page;
    setUpdatesEnabled(true);
    setWindowTitle(page.windowTitle());
    FitTo(page);
    if (!isVisible())
        show();
}

void CPPageWindow::FitTo(CPDialog& page)
{
    // The page's place in a window of its own was the window's.
    if (page.pos() != QPoint())
        page.move(0, 0);
    setMinimumSize(page.minimumSize());
    setMaximumSize(page.maximumSize());
    if (size() == page.size())
        return;
    if (isVisible()) {
        // A page of another size keeps the window's middle where it was, as each page stood centred over the main window.
        QRect place = geometry();
        place.setSize(page.size());
        place.moveCenter(geometry().center());
        setGeometry(place);
    } else {
        resize(page.size());
    }
}

void CPPageWindow::reject()
{
    if (current)
        current->reject();
}

bool CPPageWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == current.data()) {
        if (event->type() == QEvent::WindowTitleChange)
            setWindowTitle(current->windowTitle());
        // A page that sizes or places itself, as it did in its own window, moves the window.
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            FitTo(*current);
    }
    return QDialog::eventFilter(watched, event);
}

void CPPageWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (current && current->size() != event->size())
        current->resize(event->size());
}

QWidget* ActiveModalPage()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (const auto* window = qobject_cast<CPPageWindow*>(modal); window && window->GetPage())
        return window->GetPage();
    return modal;
}
