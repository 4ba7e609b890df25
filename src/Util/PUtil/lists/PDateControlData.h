// The model of the month calendar: the shown month, the selected dates, the look, and the date field that mirrors the selection.
#pragma once

#include "Util/PUtil/values/PDate.h"

#include <QColor>
#include <QList>
#include <QPointer>

class CPDateControl;
class CPDialogCombo;
class QWidget;

enum class DatePick { Add, Toggle };

class CPDateControlData {
public:
    /// A date on or before the cut-off counts as no date in the field.
    explicit CPDateControlData(const CPDateEx& cutOff = {});
    virtual ~CPDateControlData();
    Q_DISABLE_COPY_MOVE(CPDateControlData)

    /// Replaces the calendar widget.
    CPDateControl& CreateControl(QWidget* parent = nullptr);
    void DestroyControl();
    CPDateControl* GetControl() const;
    void SetCombo(CPDialogCombo* field);
    CPDialogCombo* GetCombo() const;

    // The shown month. It changes only while there is a control, and never to one outside the range of dates.
    CPDate GetFirstOfMonth() const { return {shownYear, shownMonth, 1}; }
    void NextMonth();
    void PrevMonth();
    void SetMonth(int month);
    void SetYear(int year) { ShowMonth(year, shownMonth); }
    /// One month at most.
    void StepTowardDate(const CPDate& date);
    /// Also puts the cursor on the date.
    void ShowDate(const CPDate& date);
    /// Today, unless one is set.
    CPDate GetDefaultDate() const { return defaultDate.HasDate() ? defaultDate : CPDate(); }
    void SetDefaultDate(const CPDate& date) { defaultDate = date; }

    /// No date leaves the selection as it is, and writes it to the field.
    virtual void SelectDate(const CPDate& date, DatePick pick = DatePick::Add);
    bool IsSelected(const CPDate& date) const { return selection.contains(date); }
    void ClearSelection() { selection.clear(); }
    bool IsSelectionEmpty() const { return selection.isEmpty(); }
    /// In ascending order.
    const QList<CPDate>& GetSelection() const { return selection; }
    /// Without a selection: empty, or invalid when the field holds a text.
    CPDateEx GetFirstSelected() const;
    bool IsMultiSelect() const { return multiSelect; }
    void SetMultiSelect(bool multi) { multiSelect = multi; }
    bool IsAlwaysShowCursor() const { return alwaysShowCursor; }
    void SetAlwaysShowCursor(bool always) { alwaysShowCursor = always; }

    // Between the selection and the field's bound value.
    void ReadFromCombo();
    void WriteToCombo();

    virtual QColor GetBackColor() const { return Qt::white; }
    virtual QColor GetDayBackColor(const CPDate&) const { return GetBackColor(); }
    virtual QColor GetDayTextColor(const CPDate& date) const;
    virtual QColor GetHeadingColor() const;

private:
    void ShowMonth(int year, int month);
    bool FitCursorToMonth();
    bool IsFieldDate(const CPDate& date) const;
    void NotifyControl();

    QPointer<QObject> combo;
    QPointer<QObject> control;
    QList<CPDate> selection;
    CPDate defaultDate = CPDate::Unset();
    CPDateEx cutOff;
    int shownYear = CurrentYear();
    int shownMonth = CurrentMonth();
    bool multiSelect = true;
    bool alwaysShowCursor = false;
};
