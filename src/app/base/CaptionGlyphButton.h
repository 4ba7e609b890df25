// The small buttons in the caption of the navigation pane: the close cross, and the pin that keeps the pane from hiding.
#pragma once

#include <QToolButton>

class CCaptionGlyphButton : public QToolButton {
public:
    /// Without pictures, the close cross. With them, a checkable button that shows the second picture while checked.
    explicit CCaptionGlyphButton(QString firstPicture = {}, QString secondPicture = {}, QWidget* parent = nullptr);

    /// At the button's place: 11 by 11 for the cross, 14 by 13 with pictures, in logical pixels.
    QRect GetRect() const;
    QSize sizeHint() const override { return GetRect().size(); }

private:
    void ShowPicture();

    QString firstPicture;
    QString secondPicture;
};
