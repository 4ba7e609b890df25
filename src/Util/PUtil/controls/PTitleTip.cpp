#include "Util/PUtil/controls/PTitleTip.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int spareWidth = 4;

QPointer<CPTitleTip> shownTip;

} // namespace

CPTitleTip::CPTitleTip(QWidget& owner) : QWidget(&owner, Qt::ToolTip | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_WindowPropagation);
}

void CPTitleTip::Show(QString newText, int offset, const QRect& item, TipNeed need)
{
    if (isVisible() || !QApplication::focusWidget() || newText.isEmpty())
        return;
    text = newText.replace("\r\n", " ");
    indent = qMax(qAbs(offset), 1);
    const int needed = fontMetrics().horizontalAdvance(text) + qAbs(offset);
    if (need == TipNeed::WhenCutOff && needed <= item.width() && item.left() >= -1)
        return;

    itemOnScreen = {parentWidget()->mapToGlobal(item.topLeft()), item.size()};
    QRect place = itemOnScreen;
    place.setWidth(needed + spareWidth + 1);
    if (offset < 0) {
        place.moveRight(itemOnScreen.right());
        indent = spareWidth;
    }
    // A text that would run past the screen's edge moves left, so that it can be read whole.
    const QScreen* where = QGuiApplication::screenAt(itemOnScreen.center());
    const QRect room = (where ? where : screen())->geometry();
    if (place.right() > room.right())
        place.moveRight(room.right());
    place.moveLeft(qMax(place.left(), room.left()));
    if (shownTip)
        shownTip->Hide();
    shownTip = this;
    setGeometry(place);
    show();
    qApp->installEventFilter(this);
}

void CPTitleTip::Hide()
{
    if (!isVisible())
        return;
    qApp->removeEventFilter(this);
    hide();
}

bool CPTitleTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!itemOnScreen.contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
            Hide();
        break;
    // The tip shown under the mouse takes the pointer from the owner on some window systems, which then gets a Leave while the mouse
    // still rests on the item: the tip stays until the mouse leaves the item.
    case QEvent::Leave:
        if (watched == parentWidget() && !itemOnScreen.contains(QCursor::pos()))
            Hide();
        break;
    case QEvent::Hide:
        if (watched == parentWidget())
            Hide();
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusOut: Hide(); break;
    default: break;
    }
    return false;
}

void CPTitleTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
