#include "Util/PUtil/lists/PKalenderDialog.h"

#include "Util/PUtil/lists/PDateControl.h"
#include "Util/PUtil/lists/PDateControlData.h"

#include <QKeyEvent>

namespace {

enum Control { Calendar = 9014 };

// Tab and Enter still take the date and Escape cancels, as in the field.
bool IsFieldKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsModifierKey(int key)
{
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr;
}

} // namespace

CPKalenderDialog::CPKalenderDialog(CPDialogCombo& field, CPDateControlData& data) : CPBaseComboDialog(field), data(data) {}

void CPKalenderDialog::Build()
{
    CPDateControl& calendar = data.CreateControl(this);
    ui::Column{ui::Widget(Calendar, &calendar)}.Fill(*this);
    data.SetCombo(&Field());
    data.SetMultiSelect(false);
    data.SetAlwaysShowCursor(true);

    const CPDate typed(Field().GetText());
    data.ClearSelection();
    if (!Field().GetText().isEmpty())
        data.SelectDate(typed);
    data.ShowDate(typed.HasDate() ? typed : data.GetDefaultDate());

    connect(&calendar, &CPDateControl::SelectionChanged, this, &CPKalenderDialog::SyncSelection);
    connect(&calendar, &CPDateControl::DatePicked, this, [this] { Close(DropDownEnd::Accept); });
}

bool CPKalenderDialog::OnKeyDown(const QKeyEvent& event)
{
    if (!data.GetControl())
        return false;
    if (data.GetControl()->HandleKey(event))
        return true;
    // While the calendar is open, a character is its own and reaches neither the field nor the calendar's closing.
    if (!event.text().isEmpty() && !IsFieldKey(event.key()))
        return true;
    // Any other key that the calendar does not use, such as Home or F2, closes it as OK and goes on to the field.
    if (!IsFieldKey(event.key()) && !IsModifierKey(event.key()))
        Close(DropDownEnd::Accept);
    return false;
}

bool CPKalenderDialog::TakeSelection()
{
    if (data.IsSelectionEmpty() || data.GetFirstSelected() == CPDate(Field().GetText()))
        return false;
    const int caret = Field().GetText().isEmpty() ? Field().maxLength() : Field().cursorPosition();
    Field().UpdateDateText();
    Field().setCursorPosition(qMin(caret, static_cast<int>(Field().GetText().size())));
    return true;
}

void CPKalenderDialog::OnClosed(DropDownEnd end)
{
    if (end == DropDownEnd::Accept)
        SyncSelection();
}
