/*
 * Decodes a picture file into an image and draws it into a rectangle, shrunk in proportion where
 * it is too large but not enlarged. The control's own painting and outside callers share Render,
 * so the same placing holds on each device. Loading, clearing and aligning change the state and
 * ask for a repaint.
 */
#include "Util/PUtil/controls/PPictureCtrl.h"

#include "Util/PUtil/controls/Pictures.h"
#include "Util/Platform/SafeFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QStyle>

CPPictureCtrl::CPPictureCtrl(QWidget* parent) : QFrame(parent)
{
    setFrameShape(StyledPanel);
}

bool CPPictureCtrl::LoadFile(QStringView path)
{
    // An unreadable file becomes empty bytes, which decode to a null image, so a failed load also
    // drops the previous picture.
    QByteArray bytes = ReadWholeFile(path).value_or(QByteArray());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // A photograph stands as its camera held it, as in the printed report.
    reader.setAutoTransform(true);
    picture = reader.read();
    update();
    return !picture.isNull();
}

void CPPictureCtrl::Clear()
{
    picture = {};
    update();
}

void CPPictureCtrl::SetAlignment(Qt::Alignment newAlignment)
{
    alignment = newAlignment;
    update();
}

QRect CPPictureCtrl::PlaceIn(QRect target) const
{
    QSize size = picture.size();
    // A picture of 400 x 100 in a target of 200 x 200 becomes 200 x 50; one of 50 x 50 keeps its
    // size.
    if (size.width() > target.width() || size.height() > target.height())
        size.scale(target.size(), Qt::KeepAspectRatio);
    // The fixed direction keeps a left alignment on the left in right-to-left layouts too.
    return QStyle::alignedRect(Qt::LeftToRight, alignment, size, target);
}

void CPPictureCtrl::Render(QPainter& painter, QRect target) const
{
    if (picture.isNull())
        return;
    const QRect place = PlaceIn(target);
    // Scaled to device pixels to stay sharp: at a ratio of 2, a place of 100 x 50 gets an image of
    // 200 x 100. PlaceIn has already settled the proportions.
    painter.drawImage(
        place, picture.scaled(place.size() * painter.device()->devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void CPPictureCtrl::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    Render(painter, contentsRect());
}

namespace ui {

WidgetItem<CPPictureCtrl> PictureFile(int id)
{
    constexpr int characters = 28;
    constexpr int lines = 6;
    return Widget(id, new CPPictureCtrl).MinSize(characters, lines);
}

WidgetItem<QLabel> Picture(QStringView name, int size)
{
    auto* label = new QLabel;
    label->setPixmap(PictureIcon(name).pixmap(size));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFixedWidth(size);
    return {NoCtrlId, label};
}

} // namespace ui
