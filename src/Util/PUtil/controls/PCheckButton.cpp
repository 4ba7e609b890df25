/*
 * Keeps a check box in step with its bound value as the numbers 0, 1 and 2. Program calls go
 * through SetCheckState, which clears the modified flag, while a user's click goes through
 * nextCheckState, which may refuse it and otherwise notifies the host.
 */
#include "Util/PUtil/controls/PCheckButton.h"

CPCheckButton::CPCheckButton(const QString& text, QWidget* parent) : QCheckBox(text, parent), CPCtrl(static_cast<QWidget&>(*this)) {}

void CPCheckButton::SetCheck(bool checked)
{
    SetCheckState(checked ? 1 : 0);
}

void CPCheckButton::SetCheckState(int state)
{
    modified = false;
    // Qt turns a box into a tristate one when it is set to partially checked, so a two-state box
    // shows 2 as checked. Negative numbers count as unchecked.
    if (state == 2 && isTristate())
        setCheckState(Qt::PartiallyChecked);
    else
        setCheckState(state > 0 ? Qt::Checked : Qt::Unchecked);
}

int CPCheckButton::GetCheckState() const
{
    if (checkState() == Qt::PartiallyChecked)
        return 2;
    return isChecked() ? 1 : 0;
}

void CPCheckButton::UpdateControl()
{
    SetCheckState(GetConnectorInt());
}

void CPCheckButton::UpdateValue()
{
    SetConnectorInt(GetCheckState());
}

void CPCheckButton::nextCheckState()
{
    if (readOnly || !MayChange())
        return;
    // A tristate box runs 0, 1, 2, 0 and a plain one 0, 1, 0. The flag is set afterwards because
    // SetCheckState clears it.
    SetCheckState((GetCheckState() + 1) % (isTristate() ? 3 : 2));
    modified = true;
    NotifyChangedAndCommitted();
    NotifyCommand();
}

void CPCheckButton::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    NotifyFocusChange(*event);
}

void CPCheckButton::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    NotifyFocusChange(*event);
}

namespace ui {

WidgetItem<CPCheckButton> Check(int id, QStringView text, CPCtrlConnector& value)
{
    const WidgetItem<CPCheckButton> check = Check(id, text);
    check.Get().SetConnector(&value);
    return check;
}

WidgetItem<CPCheckButton> Check(int id, QStringView text)
{
    return {id, new CPCheckButton(text.toString())};
}

} // namespace ui
