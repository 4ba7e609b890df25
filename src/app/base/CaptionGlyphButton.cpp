/*
 * Draws either a close cross or a checkable picture button; which of the two is settled in the
 * constructor by whether any picture name was given, and ShowPicture then follows the check mark.
 */
#include "app/base/CaptionGlyphButton.h"

#include "Util/PUtil/controls/Pictures.h"

namespace {

constexpr QSize crossSize{11, 11}, pictureSize{14, 13};

} // namespace

CCaptionGlyphButton::CCaptionGlyphButton(QString firstPicture, QString secondPicture, QWidget* parent)
    : QToolButton(parent), firstPicture(std::move(firstPicture)), secondPicture(std::move(secondPicture))
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // The parameters of the same names have been moved from, so the members are asked.
    const bool hasPictures = !this->firstPicture.isEmpty() || !this->secondPicture.isEmpty();
    setCheckable(hasPictures);
    setIconSize(GetRect().size() - QSize(2, 2));
    if (hasPictures)
        connect(this, &QToolButton::toggled, this, [this] { ShowPicture(); });
    ShowPicture();
}

QRect CCaptionGlyphButton::GetRect() const
{
    const bool hasPictures = !firstPicture.isEmpty() || !secondPicture.isEmpty();
    return {pos(), hasPictures ? pictureSize : crossSize};
}

void CCaptionGlyphButton::ShowPicture()
{
    if (!isCheckable()) {
        setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        return;
    }
    // A missing picture is replaced by the other one, in both states.
    const QString& name = isChecked() && !secondPicture.isEmpty() ? secondPicture : firstPicture;
    setIcon(PictureIcon(name.isEmpty() ? secondPicture : name));
}
