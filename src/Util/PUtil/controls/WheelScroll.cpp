#include "Util/PUtil/controls/WheelScroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int deltaPerPixel = 5;

class WheelSteps : public QObject {
public:
    explicit WheelSteps(QAbstractScrollArea& area) : QObject(&area), area(area) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // A sideways turn keeps its usual meaning.
        if (delta == 0)
            return false;
        QScrollBar* bar = area.verticalScrollBar();
        bar->setValue(bar->value() - delta / deltaPerPixel);
        return true;
    }

private:
    QAbstractScrollArea& area;
};

} // namespace

void ScrollByWheelSteps(QAbstractScrollArea& area)
{
    area.viewport()->installEventFilter(new WheelSteps(area));
}
