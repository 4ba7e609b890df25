#include "Util/PUtil/controls/PageWindow.h"

#include "Util/PUtil/controls/PDialog.h"
#include "Util/PUtil/controls/PMessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <utility>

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
}

void CPPageWindow::Adopt(CPDialog& page)
{
    if (page.parentWidget() == this)
        return;
    page.setParent(this, Qt::Widget);
    page.installEventFilter(this);
    adopted << &page;
    connect(&page, &QDialog::finished, this, [this, page = &page] {
        if (current == page) {
            current = nullptr;
            ended = page;
        }
    });
}

void CPPageWindow::Present(CPDialog& page)
{
    // The page that stood behind a box gives way; the page that runs is shown as it begins to run.
    if (const QPointer<CPDialog> before = std::exchange(ended, nullptr); before && before->isVisible())
        before->QWidget::setVisible(false);
    current = &page;
    setWindowTitle(page.windowTitle());
    FitTo(page);
    if (!isVisible())
        show();
}

namespace {

// Gives the window the page's limits as it goes.
class PageLimits {
public:
    PageLimits(QWidget& window, const QWidget& page) : window(window), page(page) {}
    ~PageLimits()
    {
        window.setMinimumSize(page.minimumSize());
        window.setMaximumSize(page.maximumSize());
    }
    Q_DISABLE_COPY_MOVE(PageLimits)

private:
    QWidget& window;
    const QWidget& page;
};

} // namespace

void CPPageWindow::FitTo(CPDialog& page)
{
    // The page's place in a window of its own was the window's.
    if (page.pos() != QPoint())
        page.move(0, 0);
    // The window takes the page's limits once it has the page's size. Under the limits of the page before, or under the new ones
    // while it still has the old size, the window would first size itself in between, and that size would reach the page.
    const PageLimits limits(*this, page);
    if (size() == page.size())
        return;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!isVisible()) {
        resize(page.size());
        return;
    }
    // Each page stood centred over the main window, within the screen, and so does the window as it takes another page's size.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QMargins border(geometry().left() - frame.left(), geometry().top() - frame.top(), frame.right() - geometry().right(),
                          frame.bottom() - geometry().bottom());
    QRect place(QPoint(), page.size());
    place.moveCenter(owner && owner->isVisible() ? owner->geometry().center() : geometry().center());
    const QRect within = area - border;
    place.moveLeft(std::max(within.left(), std::min(place.left(), within.right() - place.width() + 1)));
    place.moveTop(std::max(within.top(), std::min(place.top(), within.bottom() - place.height() + 1)));
    // A window manager may keep a shown window's place when its size changes with it: the place is asked for on its own.
    resize(place.size());
    move(place.topLeft() - QPoint(border.left(), border.top()));
}

void CPPageWindow::reject()
{
    if (current)
        current->reject();
}

bool CPPageWindow::event(QEvent* event)
{
    // Between two pages the guide checks what the page that ended was given, and a box that refuses it or asks of it opens over the
    // window. The page stays in sight behind the box, as the user left it, until the guide runs it again or the next page: shown as a
    // widget, not run again as a dialog. Only as such a box opens, so that going on from page to page, under a progress window or a
    // box that tells what was done, as the import's, draws nothing more.
    const auto* box = qobject_cast<CPMessageBox*>(QApplication::activeModalWidget());
    if (event->type() == QEvent::WindowBlocked && isVisible() && !current && ended && !ended->isVisible() && box &&
        box->GetIcon() != BoxIcon::Information) {
        ended->QWidget::setVisible(true);
        // A dialog that is shown centres itself over its parent, also as a page.
        if (ended->pos() != QPoint())
            ended->move(0, 0);
    }
    return QDialog::event(event);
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
