#include "Util/PUtil/controls/CoolControlsManager.h"

#include <QIcon>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

// The pictures that the program's style reads itself are Qt's own: the same sizes, and the same pixels in every size and mode that a
// button may ask for, in both directions of writing.
TEST(Style, QtsOwnPicturesAreTheSameToThePixel)
{
    const CCoolControlsManager style;
    const std::unique_ptr<QStyle> qts(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(qts);
    for (const QStyle::StandardPixmap picture : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                                                 QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarCloseButton}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            const QIcon ours = style.standardIcon(picture, &option, nullptr);
            const QIcon expected = qts->standardIcon(picture, &option, nullptr);
            ASSERT_FALSE(ours.isNull()) << picture;
            EXPECT_EQ(ours.availableSizes(), expected.availableSizes()) << picture;
            for (const QSize size : {QSize(5, 8), QSize(8, 5), QSize(10, 16), QSize(16, 10), QSize(16, 16), QSize(20, 20), QSize(24, 24),
                                     QSize(32, 32), QSize(48, 48), QSize(64, 64)})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    EXPECT_EQ(ours.pixmap(size, mode).toImage(), expected.pixmap(size, mode).toImage())
                        << picture << " " << size.width() << "x" << size.height() << " mode " << mode << " direction " << direction;
        }
    }
    EXPECT_EQ(style.standardIcon(QStyle::SP_TitleBarMaxButton, nullptr, nullptr).availableSizes(),
              qts->standardIcon(QStyle::SP_TitleBarMaxButton, nullptr, nullptr).availableSizes());
}

// On a screen at 150 % or 200 % the close button of the program's title bars is drawn in the screen's own pixels, where Qt would blow
// up its small picture: a picture of the whole box at the screen's ratio, whose frame is as large as the picture at 100 % times the
// scale and is a solid line with clear pixels around it.
TEST(Style, TheCloseButtonIsSharpOnALargerScale)
{
    const CCoolControlsManager style;
    const QIcon icon = style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, nullptr);
    const QSize box(16, 16);
    ASSERT_EQ(icon.actualSize(box), QSize(11, 13));
    for (const qreal ratio : {1.5, 2.0}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QPixmap picture = icon.pixmap(box, ratio, mode);
            EXPECT_EQ(picture.size(), (QSizeF(box) * ratio).toSize()) << ratio << " mode " << mode;
            EXPECT_EQ(picture.devicePixelRatio(), ratio) << ratio << " mode " << mode;
            // The frame's extent: the pixels that are not clear.
            const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
            QRect inked;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0)
                        inked |= QRect(x, y, 1, 1);
            EXPECT_NEAR(inked.width(), 11 * ratio, 1) << ratio << " mode " << mode;
            EXPECT_NEAR(inked.height(), 11 * ratio, 1) << ratio << " mode " << mode;
        }
    }
    // At 200 % the frame's top line is two rows of solid ink.
    const QImage image = icon.pixmap(box, 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    int top = 0;
    while (top < image.height() && [&] {
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, top)) > 0)
                return false;
        return true;
    }())
        ++top;
    int solid = 0;
    for (int x = 0; x < image.width(); ++x)
        solid += qAlpha(image.pixel(x, top)) == 255 && qAlpha(image.pixel(x, top + 1)) == 255;
    EXPECT_GE(solid, 14);
}
