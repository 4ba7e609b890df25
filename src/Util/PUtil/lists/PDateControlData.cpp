/*
 * Holds the shown month and the sorted selection, and keeps a calendar widget and a date field in
 * step with them. SelectDate changes the selection, writes the first date to the field's bound
 * value, tells the calendar and then updates the field's text; ReadFromCombo goes the other way.
 * Both partners are held by QPointer and may be missing, so they are looked up before use.
 */
#include "Util/PUtil/lists/PDateControlData.h"

#include "Util/PUtil/controls/PColor.h"
#include "Util/PUtil/lists/PDateControl.h"
#include "Util/PUtil/lists/PDialogCombo.h"

namespace {

constexpr int december = 12;
constexpr QColor otherMonthColor{0x80, 0x80, 0x80};

} // namespace

CPDateControlData::CPDateControlData(const CPDateEx& cutOff) : cutOff(cutOff) {}

CPDateControlData::~CPDateControlData()
{
    // The field may have been given other data since, and must then keep it.
    if (CPDialogCombo* field = GetCombo(); field && field->GetDateData() == this)
        field->SetDateData(nullptr);
    DestroyControl();
}

CPDateControl& CPDateControlData::CreateControl(QWidget* parent)
{
    // The old widget goes first. While the new one is being constructed, GetControl returns null.
    DestroyControl();
    control = new CPDateControl(*this, parent);
    return *GetControl();
}

void CPDateControlData::DestroyControl()
{
    delete control;
}

CPDateControl* CPDateControlData::GetControl() const
{
    return qobject_cast<CPDateControl*>(control);
}

void CPDateControlData::SetCombo(CPDialogCombo* field)
{
    combo = field;
}

CPDialogCombo* CPDateControlData::GetCombo() const
{
    return qobject_cast<CPDialogCombo*>(combo);
}

void CPDateControlData::NextMonth()
{
    // December wraps: 12 % 12 + 1 = 1 with the year raised by one, while May gives 5 % 12 + 1 = 6
    // in the same year.
    ShowMonth(shownYear + (shownMonth == december ? 1 : 0), shownMonth % december + 1);
}

void CPDateControlData::PrevMonth()
{
    ShowMonth(shownYear - (shownMonth == 1 ? 1 : 0), shownMonth == 1 ? december : shownMonth - 1);
}

void CPDateControlData::SetMonth(int month)
{
    if (month >= 1 && month <= december)
        ShowMonth(shownYear, month);
}

void CPDateControlData::StepTowardDate(const CPDate& date)
{
    const std::pair wanted(date.GetYear(), date.GetMonth());
    // Pairs compare the year first. With December 2023 shown, a date in March 2024 leads to
    // January 2024.
    if (date.HasDate() && wanted != std::pair(shownYear, shownMonth))
        wanted < std::pair(shownYear, shownMonth) ? PrevMonth() : NextMonth();
}

// The new month is stored first, because the check works out the grid from it. If that month or
// the cursor's cell has no date, or there is no calendar, the old month comes back.
void CPDateControlData::ShowMonth(int year, int month)
{
    const int oldYear = std::exchange(shownYear, year);
    const int oldMonth = std::exchange(shownMonth, month);
    if (!FitCursorToMonth()) {
        shownYear = oldYear;
        shownMonth = oldMonth;
    }
}

bool CPDateControlData::FitCursorToMonth()
{
    CPDateControl* calendar = GetControl();
    const CPDate first = GetFirstOfMonth();
    if (!calendar || !first.HasDate() || !calendar->GetCursorDate().HasDate())
        return false;
    const CPDate cursor = calendar->GetCursorDate();
    const CPDate last(shownYear, shownMonth, DaysInMonth(shownYear, shownMonth));
    // The cursor keeps its cell, which may belong to a neighbouring month in the new grid. Cell 0
    // of a month that begins on a Thursday lies three days before the 1st, so the cursor moves to
    // the 1st.
    calendar->SetCursorDate(cursor < first ? first : cursor > last ? last : cursor);
    return true;
}

// Unlike ShowMonth this also works without a calendar, so the month can be set before one is
// created.
void CPDateControlData::ShowDate(const CPDate& date)
{
    if (!date.HasDate())
        return;
    shownYear = date.GetYear();
    shownMonth = date.GetMonth();
    if (CPDateControl* calendar = GetControl())
        calendar->SetCursorDate(date);
}

void CPDateControlData::SelectDate(const CPDate& date, DatePick pick)
{
    if (!date.HasDate()) {
        WriteToCombo();
        return;
    }
    if (!multiSelect)
        ClearSelection();
    // Inserting at the upper bound keeps the list ascending, so its front is the earliest date,
    // the one that the field shows.
    if (!IsSelected(date))
        selection.insert(std::upper_bound(selection.cbegin(), selection.cend(), date), date);
    else if (pick == DatePick::Toggle)
        selection.removeOne(date);
    WriteToCombo();
    // The host that hears of the change may delete the field, and this object with it.
    const QPointer field(GetCombo());
    // The value is written before this, so a listener already finds the new date. After it no
    // member may be used, only the guarded field.
    NotifyControl();
    if (field)
        field->UpdateDateText();
}

void CPDateControlData::NotifyControl()
{
    if (CPDateControl* calendar = GetControl()) {
        calendar->Refresh();
        emit calendar->SelectionChanged();
    }
}

CPDateEx CPDateControlData::GetFirstSelected() const
{
    if (!selection.isEmpty())
        return selection.front();
    return GetCombo() && !GetCombo()->GetText().isEmpty() ? CPDateEx(CPDate::Unset()) : CPDateEx();
}

bool CPDateControlData::IsFieldDate(const CPDate& date) const
{
    return date.HasDate() && !(cutOff.HasDate() && date <= cutOff);
}

void CPDateControlData::ReadFromCombo()
{
    CPDialogCombo* field = GetCombo();
    if (!field)
        return;
    ClearSelection();
    // The date is added directly rather than through SelectDate, so reading neither writes the
    // value back nor reports a change.
    if (const CPDate date(field->GetConnectorText()); IsFieldDate(date))
        selection << date;
    field->UpdateDateText();
}

void CPDateControlData::WriteToCombo()
{
    const CPDateEx date = GetFirstSelected();
    if (CPDialogCombo* field = GetCombo())
        field->SetConnectorText(IsFieldDate(date) ? date.ToStringFullYear() : QString());
}

// The first match wins: a selected day takes the highlight text, a day of another month is grey
// even on a Sunday, and only then do Sundays and holidays turn red.
QColor CPDateControlData::GetDayTextColor(const CPDate& date) const
{
    if (IsSelected(date))
        return CurrentColorProvider().GetColor(ColorId::HighlightText);
    if (date.GetMonth() != shownMonth)
        return otherMonthColor;
    return date.GetWeekday() == CPDateControl::Sunday || date.IsHoliday() ? HolidayColor : QColor(Qt::black);
}

QColor CPDateControlData::GetHeadingColor() const
{
    return CurrentColorProvider().GetColor(ColorId::Link);
}
