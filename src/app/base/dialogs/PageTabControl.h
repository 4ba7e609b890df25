// The tabs of a dialog with pages, and the area that shows the current page.
#pragma once

#include <QTabWidget>

enum class PageFocus { Keep, Give };
enum class TabSide { Left, Right };

struct CPageTabItem {
    QString title{}; ///< Alt and the letter after '&' select the tab.
    QString picture{};
    TabSide pictureSide = TabSide::Right;
};

class CPageTabControl : public QTabWidget {
public:
    explicit CPageTabControl(QWidget* parent = nullptr);

    void AddTab(QWidget& page, const CPageTabItem& item);
    void SetTab(int index, const CPageTabItem& item);
    void RemoveTab(int index) { removeTab(index); }
    /// False for an index that has no tab.
    bool SelectTab(int index, PageFocus focus);
    /// Wraps around, as the arrow keys do.
    bool SelectNextTab(int step);
    int GetCurSel() const { return currentIndex(); }
    int GetTabCount() const { return count(); }
    /// Answers the previous state. The program can still select pages while the tabs are hidden.
    bool SetTabsShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
