#include "Util/PUtil/lists/PKalenderDialog.h"

#include "Util/PUtil/lists/PDateControl.h"
#include "Util/PUtil/lists/PDateControlData.h"

#include <QKeyEvent>

namespace {

enum Control { Calendar = 9014 };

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
    if (event.key() == Qt::Key_Escape || IsModifierKey(event.key()))
        return false;
    if (data.GetControl()->HandleKey(event))
        return true;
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
