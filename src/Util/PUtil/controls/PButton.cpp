/*
 * Turns a caption string into text, tooltip and picture, and lets the focused button borrow the
 * window's default role so that Enter presses it. On losing the focus it gives the role back to
 * the button in previousDefault. The ui functions build on the caption form to make picture and
 * tool buttons.
 */
#include "Util/PUtil/controls/PButton.h"

#include "Util/PUtil/controls/Pictures.h"

#include <QFocusEvent>

namespace {

constexpr qsizetype pictureStart = 5;

bool IsPictureCaption(QStringView caption)
{
    return caption.size() >= pictureStart && caption[1] == u'_' && caption[pictureStart - 1] == u'_';
}

QPushButton* DefaultButtonOf(const QWidget& window)
{
    // findChildren() also reaches into child dialogs, whose default buttons must not be taken for
    // this window's.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && button->window() == &window)
            return button;
    return nullptr;
}

} // namespace

CPButton::CPButton(const QString& caption, QWidget* parent) : QPushButton(parent), CPCtrl(static_cast<QWidget&>(*this))
{
    setAutoDefault(false);
    SetCaption(caption);
}

void CPButton::SetCaption(const QString& caption)
{
    // "s_LC_SAVE|GRAY:Save\nSaves all" gives a flat button with picture SAVE, text "Save" and
    // tooltip "Saves all". A caption without a line break leaves an earlier tooltip as it was.
    QString shown = caption.section(u'\n', 0, 0).remove(u'\r');
    if (caption.contains(u'\n'))
        setToolTip(caption.section(u'\n', 1));
    if (IsPictureCaption(shown)) {
        setFlat(shown.front().toLower() == u's');
        // The style makes the disabled picture, so a second name is not needed.
        SetPicture(shown.sliced(pictureStart).section(u':', 0, 0).section(u'|', 0, 0));
        shown = shown.section(u':', 1);
    }
    setText(shown);
}

void CPButton::SetPicture(QStringView name)
{
    setIcon(name.isEmpty() ? QIcon() : PictureIcon(name));
}

bool CPButton::SetLatched(bool latched)
{
    const bool previous = IsLatched();
    // setChecked() has no effect on a button that is not checkable. Clicks do not toggle the
    // state, because nextCheckState() is empty.
    setCheckable(true);
    setChecked(latched);
    return previous;
}

void CPButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    // When the focus moves between two of these buttons, the first gives the role back in its
    // focusOutEvent before the second looks for the default button here. The second thus borrows
    // from the usual button, not from its neighbour.
    if (QPushButton* usual = DefaultButtonOf(*window()); usual && usual != this && !neverDefault) {
        previousDefault = usual;
        usual->setDefault(false);
        setDefault(true);
    }
    NotifyFocusChange(*event);
}

void CPButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    if (QPushButton* usual = std::exchange(previousDefault, nullptr)) {
        setDefault(false);
        usual->setDefault(true);
    }
    NotifyFocusChange(*event);
}

namespace ui {

WidgetItem<CPButton> PictureButton(int id, QStringView picture, QStringView text, std::function<void()> onClick)
{
    auto& button = static_cast<CPButton&>(Button(id, text, std::move(onClick)).Get());
    button.SetPicture(picture);
    if (button.text().isEmpty()) {
        button.setAccessibleName(button.toolTip());
        button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    return {id, &button};
}

WidgetItem<CPButton> ToolButton(int id, QStringView picture, QStringView tip, std::function<void()> onClick)
{
    // The leading line break leaves the text line empty and makes the tip the tooltip, which
    // PictureButton then also uses as the accessible name.
    const WidgetItem<CPButton> button = PictureButton(id, picture, tip.toString().prepend(u'\n'), std::move(onClick));
    button.Get().setFlat(true);
    button.Get().KeepFocusAway();
    return button;
}

} // namespace ui
