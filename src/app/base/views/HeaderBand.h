// The band at the top of a view: buttons and a search field to the left, and the title on a banner to the right.
#pragma once

#include "app/base/views/HeaderButton.h"

#include <QWidget>

#include <functional>

class CPDialogCombo;
class QHBoxLayout;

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
    /// Null when the buttons have none.
    CPDialogCombo* GetSearchField() const { return searchField; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddSearchField();
    void PlaceBanner();

    QString title;
    QHBoxLayout* row;
    CPDialogCombo* searchField = nullptr;
    int bannerWidth = 0;
};
