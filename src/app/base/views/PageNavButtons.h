// The buttons for the previous and the next page, at the bottom of a page view.
#pragma once

#include <QWidget>

class CPButton;

class CPageNavButtons : public QWidget {
public:
    explicit CPageNavButtons(QWidget* parent = nullptr);

    void SetPageNames(const QString& previousName, const QString& nextName);
    void Enable(bool hasPrevious, bool hasNext);
    /// Puts the pair right after the anchor in the tab order.
    void FixTabOrder(QWidget& anchor);

private:
    CPButton* previous;
    CPButton* next;
};
