// The up and down strip beside a text field: a click steps the value, holding repeats faster, dragging the middle steps by distance.
#pragma once

#include "Util/PUtil/controls/Layout.h"

#include <QTimer>

class CPMScroll : public QWidget {
    Q_OBJECT
public:
    /// Becomes the companion of the field, and is enabled and shown with it.
    explicit CPMScroll(CPEditCtrl& edit);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Grip { None, Up, Down, Middle };
    Grip GripAt(int y) const;
    bool StepBy(int count);
    void StepAndRepeatAfter(int milliseconds);
    void LetGo();

    QPointer<QWidget> field;
    QTimer repeat;
    Grip grip = Grip::None;
    int lastY = 0;
};

namespace ui {

Item WithSpin(const EditItem& edit);

} // namespace ui
