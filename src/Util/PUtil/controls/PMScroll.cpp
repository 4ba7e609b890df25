/*
 * Turns mouse presses and drags on a narrow strip into step counts for the host of a text field;
 * the strip never changes the text itself. A press fixes the grip, which then decides between
 * timed repeats and dragging until release or a refused step clears it.
 */
#include "Util/PUtil/controls/PMScroll.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

namespace {

// Milliseconds: a held button steps at once, then after 700, 350, 50 and every 50 from there.
constexpr int firstRepeat = 700;
constexpr int repeatSpeedUp = 350;
constexpr int fastestRepeat = 50;
constexpr int pixelsPerStep = 2;

} // namespace

CPMScroll::CPMScroll(CPEditCtrl& edit) : field(edit.GetCtrlWnd())
{
    edit.SetCompanionButton(this);
    // Moves must arrive without a pressed button too, so that the cursor can change over the
    // middle.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&repeat, &QTimer::timeout, this, [this] { StepAndRepeatAfter(qMax(repeat.interval() - repeatSpeedUp, fastestRepeat)); });
}

QSize CPMScroll::sizeHint() const
{
    const int height = field ? field->sizeHint().height() : 0;
    return {height * 2 / 3, height};
}

void CPMScroll::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, option);
    for (const Grip half : {Grip::Up, Grip::Down}) {
        option.rect = QRect(0, half == Grip::Up ? 2 : height() / 2 - 1, width(), height() / 2 - 1);
        if (grip == half || grip == Grip::Middle)
            painter.fillRect(option.rect.adjusted(2, 0, -2, 0), palette().mid());
        painter.drawPrimitive(half == Grip::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, option);
    }
}

CPMScroll::Grip CPMScroll::GripAt(int y) const
{
    // At height 24, rows 11 to 13 are the middle, 10 and above step up, 14 and below step down.
    const int belowMiddle = y - height() / 2;
    if (qAbs(belowMiddle) <= 1)
        return Grip::Middle;
    return belowMiddle < 0 ? Grip::Up : Grip::Down;
}

bool CPMScroll::StepBy(int count)
{
    CtrlHost* host = field ? HostOf(*field) : nullptr;
    if (host && host->OnCtrlStep(CtrlIdOf(*field), count))
        return true;
    // A missing host or a refused step ends the grip, which stops both repeating and dragging.
    LetGo();
    return false;
}

void CPMScroll::StepAndRepeatAfter(int milliseconds)
{
    // The step may open a box that runs its own event loop, where a running timer would step
    // again.
    repeat.stop();
    // A box that the host showed meanwhile has taken the release of the button.
    if (StepBy(grip == Grip::Up ? 1 : -1) && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
        repeat.start(milliseconds);
}

void CPMScroll::LetGo()
{
    repeat.stop();
    grip = Grip::None;
    update();
}

void CPMScroll::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    lastY = event->pos().y();
    grip = GripAt(lastY);
    update();
    if (grip != Grip::Middle)
        StepAndRepeatAfter(firstRepeat);
}

void CPMScroll::mouseMoveEvent(QMouseEvent* event)
{
    const int y = event->pos().y();
    setCursor(grip == Grip::Middle || GripAt(y) == Grip::Middle ? Qt::SizeVerCursor : Qt::ArrowCursor);
    // Upwards is positive. From 40 to 35 gives 2 steps and moves lastY to 36, so the odd pixel
    // counts towards the next move.
    if (const int count = (lastY - y) / pixelsPerStep; grip == Grip::Middle && count != 0 && StepBy(count))
        lastY -= count * pixelsPerStep;
}

void CPMScroll::mouseReleaseEvent(QMouseEvent*)
{
    LetGo();
    if (field)
        field->setFocus();
}

namespace ui {

Item WithSpin(const EditItem& edit)
{
    Row pair{edit, Item(new CPMScroll(edit.Ctrl()))};
    pair.layout->setSpacing(2);
    return pair;
}

} // namespace ui
