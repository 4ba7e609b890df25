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
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_TitleBarMaxButton}) {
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
