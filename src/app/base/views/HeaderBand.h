// The band at the top of a view: buttons and a search field to the left, and the title on a banner to the right.
#pragma once

#include "app/base/views/HeaderButton.h"

#include <QWidget>

class QKeyEvent;

#include <functional>
#include <vector>

class CPDialogCombo;
class QHBoxLayout;
class QLabel;

/// The gradient is placed as if the rectangle were as wide as the main window, so that headers of any width line up.
void DrawHeaderGradient(QPainter& painter, QRect rect, int mainWindowWidth);
/// A width of -1 gives the banner the width that its title asks for.
void DrawHeaderBanner(QPainter& painter, const QString& title, QRect rect, int width = -1);
int HeaderBannerWidth(const QString& title);

/// Its controls belong to the nearest CtrlHost around it: clicks go to OnCommand, and the search field asks the ComboOwner.
class HeaderBand : public QWidget {
public:
    explicit HeaderBand(QWidget* parent = nullptr);

    const QString& GetTitle() const { return title; }
    void SetTitle(const QString& text);
    void SetButtons(const HeaderButtons& buttons);
    void EnableButtons(const std::function<bool(int id)>& isEnabled);
    /// Clicks the enabled button whose underlined letter the key is, as its Alt shortcut does while the focus is on the page.
    bool ClickMnemonic(const QKeyEvent& event);
    /// Null when the buttons have none.
    CPDialogCombo* GetSearchField() const { return searchField; }
    /// The banner's width as laid out; the title's whole width unless the page is too narrow even for two rows.
    int GetBannerWidth() const { return bannerWidth; }
    /// The buttons go on in a second row where one row leaves the title no room.
    bool IsWrapped() const { return wrapped; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A button, or the search field with its label, and the gap after it.
    struct Item {
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        int gap = 0;
    };

    void AddSearchField(Item& item);
    int ItemWidth(const Item& item, bool least) const;
    void PlaceBanner();
    void FillRows(size_t firstRowItems);

    QString title;
    QHBoxLayout* rows[2];
    std::vector<Item> items;
    CPDialogCombo* searchField = nullptr;
    int bannerWidth = 0;
    bool wrapped = false;
    size_t placedInFirstRow = 0;
};
