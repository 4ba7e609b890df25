// The size and place of a CPDialog.
#include "Util/PUtil/controls/PDialog.h"

#include "Util/Platform/Settings.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// Room for the window's title bar and borders.
constexpr QSize frameAllowance{16, 48};

QString PositionKey(int templateId)
{
    // Dialogs with the same template id share one stored place.
    return QString("DialogPos%1").arg(templateId);
}

std::optional<QRect> ParsePosition(const QString& text)
{
    const QStringList fields = text.split(u',');
    QList<int> edges;
    for (const QString& field : fields) {
        bool isNumber = false;
        // No screen is wider than a short, and the sums below stay in range.
        edges << field.toShort(&isNumber);
        if (!isNumber)
            return std::nullopt;
    }
    // Right and bottom are exclusive: "100,50,500,350" gives a rectangle at 100,50 of 400 by 300.
    // Empty or reversed rectangles are refused.
    if (edges.size() != 4 || edges[2] <= edges[0] || edges[3] <= edges[1])
        return std::nullopt;
    return QRect(edges[0], edges[1], edges[2] - edges[0], edges[3] - edges[1]);
}

const QMainWindow* FindMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (const auto* main = qobject_cast<QMainWindow*>(window); main && main->isVisible())
            return main;
    return nullptr;
}

QSize WithWrappedHeight(const QWidget& content, QSize size, int width)
{
    if (content.hasHeightForWidth())
        size.setHeight(content.heightForWidth(width));
    return size;
}

} // namespace

QRect CPDialog::GetWorkArea() const
{
    // The parent's screen comes first, because a dialog not yet shown may not have been placed on
    // its final screen.
    return (parentWidget() ? parentWidget()->screen() : screen())->availableGeometry();
}

QSize CPDialog::WithinWorkArea(QSize size) const
{
    // A work area of 1920 by 1040 leaves 1904 by 992 for the dialog without its frame.
    return size.boundedTo(GetWorkArea().size() - frameAllowance);
}

int CPDialog::TitleWidth() const
{
    // Changing either the title or the font makes the stored width stale, so both are compared.
    if (const QString title = windowTitle(); title != measuredTitle.text || font() != measuredTitle.font)
        measuredTitle = {title, font(), fontMetrics().horizontalAdvance(title)};
    return measuredTitle.width;
}

QSize CPDialog::sizeHint() const
{
    if (!scroller)
        return QDialog::sizeHint();
    // A narrower window would cut its title.
    constexpr int titleButtonsWidth = 130;
    const QSize footSize = foot ? foot->sizeHint() : QSize(0, 0);
    QSize size = content->sizeHint().expandedTo(content->minimumSizeHint());
    size.setWidth(std::max({size.width(), footSize.width(), TitleWidth() + titleButtonsWidth}));
    // Wrapped text is measured at the width the window can really get, since a width cut to the
    // work area makes the text taller.
    size = WithWrappedHeight(*content, size, WithinWorkArea(size).width());
    size.rheight() += footSize.height();
    // Content of 960 with a foot of 40 exceeds a limit of 992 and will scroll. The bar's width is
    // added so that it does not take room from the content.
    if (size.height() > WithinWorkArea(size).height())
        size.rwidth() += scroller->verticalScrollBar()->sizeHint().width();
    return WithinWorkArea(size);
}

QSize CPDialog::minimumSizeHint() const
{
    if (!scroller)
        return QDialog::minimumSizeHint();
    const QSize footSize = foot ? foot->minimumSize() : QSize(0, 0);
    const QSize least = content->minimumSizeHint();
    // Bounded by sizeHint, so the minimum cannot exceed the size that the dialog opens with.
    return WithinWorkArea({qMax(least.width(), footSize.width()), least.height() + footSize.height()}).boundedTo(sizeHint());
}

void CPDialog::SaveWindowPos() const
{
    // The normal geometry is the place before maximizing, so a maximized dialog does not store the
    // full screen as its size.
    const QRect place = normalGeometry();
    const QString edges =
        QString("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.x() + place.width()).arg(place.y() + place.height());
    WriteSettingString(PositionKey(templateId), edges);
}

void CPDialog::RestoreWindowPos()
{
    // Text that does not parse leaves the dialog where it is. A stored size below what the content
    // needs now is raised to the minimum.
    if (const std::optional<QRect> place = ParsePosition(ReadSettingString(PositionKey(templateId))))
        PlaceWithinWorkArea({place->topLeft(), place->size().expandedTo(minimumSizeHint())});
}

void CPDialog::PlaceWithinWorkArea(QRect place)
{
    const QScreen* shownOn = QGuiApplication::screenAt(place.center());
    // The geometry excludes the frame, so the top limit is lowered by the title bar's height to
    // keep the bar in reach. The difference is 0 while the window has no frame.
    const int titleHeight = geometry().top() - frameGeometry().top();
    const QRect work = (shownOn ? shownOn->availableGeometry() : GetWorkArea()).adjusted(0, titleHeight, 0, 0);
    // The size is cut first, so that the moves below can succeed on both sides. In a work area
    // from 0 to 1919, a dialog 400 wide at 1700 would end at 2099 and is moved back to 1520. Left
    // and top come last and win if there is a conflict.
    place.setSize(place.size().boundedTo(work.size()));
    place.moveRight(qMin(place.right(), work.right()));
    place.moveBottom(qMin(place.bottom(), work.bottom()));
    place.moveLeft(qMax(place.left(), work.left()));
    place.moveTop(qMax(place.top(), work.top()));
    setGeometry(place);
}

void CPDialog::SetDialogSize(int newWidth, int newHeight)
{
    // Until something has resized the widget, size() is only Qt's default, so the hint stands in
    // for it.
    const QSize present = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    const QSize wanted(newWidth < 0 ? present.width() : newWidth, newHeight < 0 ? present.height() : newHeight);
    QRect place(QPoint(), WithinWorkArea(wanted));
    place.moveCenter((parentWidget() ? parentWidget()->window()->geometry() : GetWorkArea()).center());
    PlaceWithinWorkArea(place);
}

void CPDialog::CenterOverMainWindow(int divisor)
{
    constexpr int usualDivisor = 3;
    const QMainWindow* main = FindMainWindow();
    if (!main)
        return;
    const QRect screenRect = main->screen()->geometry();
    // Only the part of the main window that lies on its screen counts, so a window hanging over
    // the edge does not pull the dialog out with it.
    const QRect client = main->geometry() & screenRect;
    const QSize spare = client.size() - (testAttribute(Qt::WA_Resized) ? size() : sizeHint());
    // A dialog wider or higher than that part gives a negative spare size, and it is not moved.
    if (!spare.isValid())
        return;
    // With the client top at 100 and 300 to spare, a divisor of 3 puts the dialog at 200; 0 means
    // the usual 3. A negative divisor places it just below the screen, out of sight.
    const int top = divisor < 0 ? screenRect.bottom() + 1 : client.top() + spare.height() / (divisor == 0 ? usualDivisor : divisor);
    move(client.left() + spare.width() / 2, top);
}
