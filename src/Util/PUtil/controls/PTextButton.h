// A button that looks like a link, and what clicking a link does: a command to the host, a help topic, an address or a document.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PDrawText.h"

#include <QPointer>

class CPArea;

class CPTextButton : public QAbstractButton, public CPCtrl {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE SetText)
public:
    explicit CPTextButton(CTextAction action, QWidget* parent = nullptr);

    /// May hold markup. A second line is the tooltip.
    void SetText(const QString& caption);
    void RunAction();
    QSize sizeHint() const override;
    /// The text area that the command "0" opens and closes, and Alt+Up and Alt+Down too.
    void SetArea(CPArea* foldable) { area = foldable; }
    CPArea* GetArea() const { return area; }
    /// A light yellow background behind the text, whose colour stays as given.
    void SetFixedBackground(bool fixed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Opens or closes the area and, opened, brings it into view.
    void ShowArea(bool open);

    CTextAction action;
    QPointer<CPArea> area;
    bool fixedBackground = false;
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
