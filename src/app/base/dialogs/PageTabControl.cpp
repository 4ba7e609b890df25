/*
 * Shows pages in tabs with an optional picture on either side, and changes tab by call or by arrow
 * key. Both ways end in SelectTab, which checks the index and can hand the focus to the page.
 */
#include "app/base/dialogs/PageTabControl.h"

#include "Util/PUtil/controls/Pictures.h"
#include "app/base/dialogs/BaseDialog.h"

#include <QKeyEvent>
#include <QTabBar>

namespace {

constexpr int pictureSize = 16;

} // namespace

CPageTabControl::CPageTabControl(QWidget* parent) : QTabWidget(parent)
{
    setUsesScrollButtons(false);
    tabBar()->installEventFilter(this);
}

void CPageTabControl::AddTab(QWidget& page, const CPageTabItem& item)
{
    SetTab(addTab(&page, item.title), item);
}

void CPageTabControl::SetTab(int index, const CPageTabItem& item)
{
    setTabText(index, item.title);
    const QIcon icon = item.picture.isEmpty() ? QIcon() : PictureIcon(item.picture);
    // The tab's own icon serves the left side. A picture on the right needs a label, set as a tab
    // button below.
    setTabIcon(index, item.pictureSide == TabSide::Left ? icon : QIcon());
    QLabel* right = nullptr;
    if (item.pictureSide == TabSide::Right && !icon.isNull()) {
        right = new QLabel;
        right->setPixmap(icon.pixmap(pictureSize));
    }
    tabBar()->setTabButton(index, QTabBar::RightSide, right);
}

bool CPageTabControl::SelectTab(int index, PageFocus focus)
{
    if (index < 0 || index >= count())
        return false;
    setCurrentIndex(index);
    if (auto* page = dynamic_cast<CBaseDialog*>(currentWidget()); page && focus == PageFocus::Give)
        page->RestoreFocus();
    return true;
}

bool CPageTabControl::SelectNextTab(int step)
{
    // Adding count() keeps the remainder from going negative: from tab 0 of 3, step -1 gives (0 -
    // 1 + 3) % 3 = 2.
    return count() > 0 && SelectTab((currentIndex() + step + count()) % count(), PageFocus::Keep);
}

bool CPageTabControl::SetTabsShown(bool shown)
{
    // Document mode doubles as the record of whether the tabs are shown.
    const bool before = !documentMode();
    // That mode draws no frame around the page.
    setDocumentMode(!shown);
    tabBar()->setVisible(shown);
    setFocusPolicy(shown ? Qt::TabFocus : Qt::NoFocus);
    return before;
}

bool CPageTabControl::eventFilter(QObject* watched, QEvent* event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return QTabWidget::eventFilter(watched, event);
    SelectNextTab(key == Qt::Key_Left ? -1 : 1);
    // Keeps the focus on the tabs, so that the next arrow key moves on from here. Returning true
    // stops the tab bar from handling the key a second time.
    tabBar()->setFocus();
    return true;
}
