// A button that looks like a link, and what clicking a link does: a command to the host, a help topic, an address or a document.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PDrawText.h"

class CPTextButton : public QAbstractButton, public CPCtrl {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE SetText)
public:
    explicit CPTextButton(CTextAction action, QWidget* parent = nullptr);

    /// May hold markup. A second line is the tooltip.
    void SetText(const QString& caption);
    void RunAction();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CTextAction action;
};

/// A command is queued for OnTextButtonCommand of the anchor's host, with the anchor's id and the target as a number.
void RunTextAction(const CTextAction& action, QWidget& anchor);
/// The colour of a link while the mouse is over it.
QColor HoveredLinkColor(QColor color);
/// The colour, inverted when it is too close to the background.
QColor ReadableOn(QColor color, QColor background);

namespace ui {

/// Without a function, the click goes to the host's OnTextButtonCommand(id, 0).
WidgetItem<CPTextButton> TextButton(int id, QStringView text, std::function<void()> onClick = {});

} // namespace ui
