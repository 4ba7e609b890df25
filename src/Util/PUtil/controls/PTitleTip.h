// Shows the whole text of a cell, list item or tree node that is cut off, right over it. Clicks and keys go to the window below.
#pragma once

#include <QPointer>
#include <QWidget>

/// Always: also when the text fits.
enum class TipNeed { WhenCutOff, Always };

class CPTitleTip : public QWidget {
public:
    /// `owner` is the widget that the items are drawn on (a viewport); it needs mouse tracking. The tip has its font until given another.
    explicit CPTitleTip(QWidget& owner);

    /// `offset` is the text's indent in the item; a negative one counts from the right edge. `item` is in the owner's coordinates.
    /// The tip hides when the mouse leaves the item, at a key or click, and when the focus moves.
    void Show(QString newText, int offset, const QRect& item, TipNeed need = TipNeed::WhenCutOff);
    void Hide();
    const QString& GetText() const { return text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text;
    QRect itemOnScreen;
    int indent = 0;
};
