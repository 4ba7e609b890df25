// Shows a picture file, such as a company's logo, shrunk to fit and aligned.
#pragma once

#include "Util/PUtil/controls/Layout.h"

#include <QImage>

class CPPictureCtrl : public QFrame {
    Q_OBJECT
public:
    explicit CPPictureCtrl(QWidget* parent = nullptr);

    /// A file that cannot be read leaves the control empty.
    bool LoadFile(QStringView path);
    void Clear();
    void SetAlignment(Qt::Alignment newAlignment);
    /// Where the picture lies in `target`: at its own size, unless it must shrink.
    QRect PlaceIn(QRect target) const;
    void Render(QPainter& painter, QRect target) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture;
    Qt::Alignment alignment = Qt::AlignCenter;
};

namespace ui {

WidgetItem<CPPictureCtrl> PictureFile(int id);
/// A picture of the picture table.
WidgetItem<QLabel> Picture(QStringView name, int size = 32);

} // namespace ui
