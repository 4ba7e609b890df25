// The push button, with a picture from the picture table and a tooltip in the second line of its caption.
#pragma once

#include "Util/PUtil/controls/Layout.h"

class CPButton : public QPushButton, public CPCtrl {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE SetCaption)
public:
    explicit CPButton(const QString& caption = {}, QWidget* parent = nullptr);

    /// "text\ntooltip", or the picture form "b_LC_PICTURE:text\ntooltip", where a leading 's' in place of 'b' leaves out the frame.
    void SetCaption(const QString& caption);
    void SetPicture(QStringView name);
    /// A latched button is drawn pressed. Answers the previous state.
    bool SetLatched(bool latched);
    bool IsLatched() const { return isChecked(); }
    /// The button is no tab stop, and a click leaves the focus where it is.
    void KeepFocusAway() { setFocusPolicy(Qt::NoFocus); }
    /// Enter never presses the button, also while it has the focus: Space or a click does. For buttons whose work is not
    /// what a hurried Enter should do, such as moving a document of the report.
    void NeverDefault() { neverDefault = true; }
    bool IsNeverDefault() const { return neverDefault; }

protected:
    void nextCheckState() override {}
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<QPushButton> previousDefault;
    bool neverDefault = false;
};

namespace ui {

/// Buttons as ui::Button makes them, with a picture. Without text the button is square, and its tooltip names it.
WidgetItem<CPButton> PictureButton(int id, QStringView picture, QStringView text, std::function<void()> onClick = {});
/// A picture without frame that leaves the focus where it is.
WidgetItem<CPButton> ToolButton(int id, QStringView picture, QStringView tip, std::function<void()> onClick = {});

} // namespace ui
