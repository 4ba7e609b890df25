/*
 * An edit field with a button that opens a drop-down: a list, a calendar when it has date data, or
 * whatever its combo data creates. Texts, columns and rows come from the combo data or from the
 * nearest ancestor that is a ComboOwner. Keys are caught in event and offered to the open
 * drop-down before the edit sees them. At most one drop-down is opened at a time among the fields,
 * and GetDropDown returns it only to the field it belongs to. Reporting a change may delete the
 * field, so code that continues afterwards checks a QPointer.
 */
#include "Util/PUtil/lists/PDialogCombo.h"

#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/lists/PComboDialog.h"
#include "Util/PUtil/lists/PDateControlData.h"
#include "Util/PUtil/lists/PKalenderDialog.h"
#include "Util/PUtil/lists/TreeMarks.h"
#include "Util/PUtil/values/DDate.h"
#include "Util/Platform/Settings.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int buttonWidth = 22;
constexpr int buttonIconSize = 16;
constexpr int listFieldChars = 26;
constexpr int dateFieldChars = 14;
constexpr int notForced = 99;

} // namespace

// Links both ways without passing ownership: the field only keeps a pointer, which the destructor
// of the data clears again.
void CPComboDialogData::Attach(CPDialogCombo& field)
{
    combo = &field;
    field.comboData = this;
}

CPComboDialogData::~CPComboDialogData()
{
    // It is usually a member of the dialog, and so goes before the field.
    if (CPDialogCombo* field = GetCombo(); field && field->comboData == this) {
        // The drop-down may have been created by this data, so it goes while the link still
        // stands.
        delete field->GetDropDown();
        field->comboData = nullptr;
    }
}

void CPDialogCombo::DetachComboData()
{
    if (comboData) {
        delete GetDropDown();
        comboData = nullptr;
    }
}

CPDialogCombo* CPComboDialogData::GetCombo() const
{
    return qobject_cast<CPDialogCombo*>(combo);
}

CPBaseComboDialog* CPComboDialogData::CreateDropDown(CPDialogCombo& field)
{
    return new CPComboDialog(field);
}

CPDialogCombo::CPDialogCombo(QWidget* parent) : CPEdit(parent)
{
    // Keeps the text clear of the button, which paintEvent draws over the edit.
    setTextMargins(0, 0, buttonWidth, 0);
    // textEdited comes only from the user's edits, so a text set by the program does not open or
    // filter the list.
    connect(this, &QLineEdit::textEdited, this, &CPDialogCombo::OnTyped);
}

CPDialogCombo::~CPDialogCombo()
{
    delete GetDropDown();
    // Data owned by the field is destroyed after this body. With the pointer cleared, its
    // destructor does not call SetDateData on a field that is half gone.
    dateData = nullptr;
}

void CPDialogCombo::SetDateData(CPDateControlData* data)
{
    // An open calendar refers to the old data.
    if (data != dateData)
        delete GetDropDown();
    dateData = data;
    if (data)
        data->SetCombo(this);
    EditFlags flags = GetEditFlags();
    flags.type = data ? TypeId::Date : TypeId::Text;
    SetEditFlags(flags);
    SetButtonIcon(data ? PictureIcon(u"DATE_FIELD") : QIcon());
}

void CPDialogCombo::SetDateData(std::unique_ptr<CPDateControlData> data)
{
    // The new data is in place before the assignment destroys the old. The old data then sees that
    // the field no longer uses it and leaves the field alone.
    SetDateData(data.get());
    ownedDateData = std::move(data);
}

bool CPDialogCombo::MakeDateField(const CPDate& referenceDate)
{
    auto data = std::make_unique<CPDateControlData>();
    // The field shows a single date, so a new pick replaces the last one.
    data->SetMultiSelect(false);
    data->SetDefaultDate(referenceDate);
    SetDateData(std::move(data));
    return true;
}

// Without the setting the shared switch is used, which must outlive the field. A setting of 0
// forces the list to stay shut while typing and any other value forces it open; SetAutoDropDown
// then changes only this field's own copy.
void CPDialogCombo::SetAutoDropDownSetting(bool* shared)
{
    const int forced = ReadSettingInt(u"ForceAutoDropDownSetting", notForced);
    forcedAutoDropDown = forced != 0;
    autoDropDown = forced == notForced ? shared : &forcedAutoDropDown;
}

void CPDialogCombo::SetAutoDropDown(bool on)
{
    if (autoDropDown)
        *autoDropDown = on;
}

void CPDialogCombo::SetButtonIcon(const QIcon& icon)
{
    buttonIcon = icon;
    update();
}

// One pixel wider than the text margin: a field 200 pixels wide has its button from 177 to 199.
QRect CPDialogCombo::ButtonRect() const
{
    return {width() - buttonWidth - 1, 0, buttonWidth + 1, height()};
}

// Searched for at each call, so it follows a change of parent. It is null when no ancestor fits,
// and the callers each have a fallback for that.
ComboOwner* CPDialogCombo::Owner() const
{
    return FindAncestorOfClass<ComboOwner, QWidget>(*this);
}

int CPDialogCombo::GetTextColumn() const
{
    return Owner() ? Owner()->GetComboTextColumn(GetCtrlId()) : 0;
}

QString CPDialogCombo::GetDisplayText(const QString& rowText) const
{
    // Without an owner a temporary ComboOwner supplies the default text.
    return Owner() ? Owner()->GetComboDisplayText(GetCtrlId(), rowText) : ComboOwner().GetComboDisplayText(GetCtrlId(), rowText);
}

QString CPDialogCombo::GetRowDisplayText(const QString& rowText) const
{
    return comboData ? comboData->GetComboDisplayText(GetCtrlId(), rowText) : GetDisplayText(rowText);
}

void CPDialogCombo::FillList(CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    if (Owner())
        Owner()->FillComboList(GetCtrlId(), list, filter, fill);
}

QString CPDialogCombo::GetHeaderText() const
{
    // The combo data comes first; an empty header from it leaves the choice to the owner.
    const QString own = comboData ? comboData->GetComboHeaderText(GetCtrlId()) : QString();
    return own.isEmpty() && Owner() ? Owner()->GetComboHeaderText(GetCtrlId()) : own;
}

ColumnSpecs CPDialogCombo::GetColumns() const
{
    return Owner() ? Owner()->GetComboColumns(GetCtrlId()) : ColumnSpecs();
}

std::optional<ColumnSort> CPDialogCombo::GetSortOrder() const
{
    return Owner() ? Owner()->GetComboSortOrder(GetCtrlId()) : std::nullopt;
}

void CPDialogCombo::SaveSortOrder(ColumnSort sort)
{
    if (Owner())
        Owner()->SaveComboSortOrder(GetCtrlId(), sort);
}

void CPDialogCombo::OnNewItem()
{
    if (Owner())
        Owner()->OnComboNewItem(GetCtrlId());
}

QRect CPDialogCombo::GetDropDownAnchor() const
{
    return {mapToGlobal(QPoint()), size()};
}

// Combo data takes precedence over date data, and a field with neither gets the plain list.
CPBaseComboDialog* CPDialogCombo::CreateDropDown()
{
    if (comboData)
        return comboData->CreateDropDown(*this);
    if (dateData)
        return new CPKalenderDialog(*this, *dateData);
    return new CPComboDialog(*this);
}

void CPDialogCombo::ShowDropDown(ComboFill fill)
{
    // An open drop-down of another field also stops this one from opening.
    if (CPBaseComboDialog::OpenDropDown())
        return;
    if (CPBaseComboDialog* dropDown = CreateDropDown())
        dropDown->Open(fill);
}

CPBaseComboDialog* CPDialogCombo::GetDropDown() const
{
    CPBaseComboDialog* open = CPBaseComboDialog::OpenDropDown();
    return open && &open->Field() == this ? open : nullptr;
}

bool CPDialogCombo::CloseDropDownIfOpen()
{
    CPBaseComboDialog* dropDown = GetDropDown();
    if (dropDown)
        dropDown->Close(DropDownEnd::Cancel);
    // Close may have ended the drop-down, so the pointer is only compared with null here.
    return dropDown != nullptr;
}

void CPDialogCombo::ToggleDropDown(DropDownEnd end)
{
    if (!MayChange())
        return;
    if (CPBaseComboDialog* dropDown = GetDropDown())
        dropDown->Close(end);
    else
        ShowDropDown();
}

// Called to fill or refill the list from the field's text. The combo data may fill it and return
// true; otherwise the owner does. Sorting follows filling, and is skipped for a list that keeps
// its own order.
void CPDialogCombo::FillDropDownList(CPComboDialogList& list, ComboFill fill)
{
    const QString filter = GetText();
    const QString keptKey = key;
    list.ResetContent();
    // The key stays while the list is filled, so that the owner can select its row.
    if (fill == ComboFill::Filtered)
        key.clear();
    if (!comboData || !comboData->FillComboList(GetCtrlId(), list, filter, fill))
        FillList(list, filter, fill);
    if (list.Header().GetSortMark() && !list.KeepsOwnOrder())
        list.SortByColumn(list.GetSortState(), SelectionNotice::Quiet);
    // Without a selected row the old key survives only if the filling left the text as it was and
    // gave at least one row. An empty list, or a changed text, clears it.
    if (list.GetCurSel() == NoRow)
        key = GetText() == filter && list.GetCount() > 0 ? keptKey : QString();
}

// Typing filters a list that is open and may open one that is not. A date field never opens its
// calendar this way.
void CPDialogCombo::OnTyped()
{
    if (CPBaseComboDialog* dropDown = GetDropDown())
        dropDown->Refresh(ComboFill::Filtered);
    else if (!dateData && IsAutoDropDown())
        ShowDropDown(ComboFill::Filtered);
}

void CPDialogCombo::ReportChoice()
{
    // HandleKey compares this count before and after closing the list, to learn whether a choice
    // was already reported.
    ++choicesReported;
    const QPointer self(this);
    NotifyChanged();
    if (self)
        NotifyCommitted();
}

// The owner may delete the field.
void CPDialogCombo::ReportCancel()
{
    const QPointer self(this);
    cancelling = true;
    // While a typed key is being handled, the option limits the report to the change, without a
    // commit.
    if (typing && options.keepCommitOnCancel)
        NotifyChanged();
    else
        ReportChoice();
    if (self)
        cancelling = false;
}

void CPDialogCombo::UpdateDateText()
{
    if (!dateData)
        return;
    const CPDateEx date = dateData->GetFirstSelected();
    const QString shown = date.HasDate() ? date.ToStringFullYear() : QString();
    // An equal text is not set again, so the edit is left undisturbed.
    if (shown != GetText())
        SetTextValue(shown);
}

void CPDialogCombo::CommitDateText()
{
    if (!dateData)
        return;
    const CPDate typed(GetText());
    // Selecting the same date again would write the value and notify the listeners once more.
    if (typed.HasDate() && dateData->GetSelection() == QList{typed})
        return;
    dateData->ClearSelection();
    // A text that is no date stays in the field, for the dialog's check to point out.
    if (typed.HasDate())
        dateData->SelectDate(typed);
}

// The bound value goes into the selection of the date data, which then sets the field's text.
void CPDialogCombo::UpdateControl()
{
    if (dateData)
        dateData->ReadFromCombo();
}

void CPDialogCombo::Commit()
{
    // The selection has to match the typed text before the base class commits.
    CommitDateText();
    CPEdit::Commit();
}

// Keys are taken here because Qt handles Tab in QWidget::event, before keyPressEvent is reached.
// If handling a key deleted the field, the event counts as handled and no member is touched.
bool CPDialogCombo::event(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return CPEdit::event(event);
    const QPointer self(this);
    auto& keyEvent = static_cast<QKeyEvent&>(*event);
    if (HandleKey(keyEvent) || !self) {
        event->accept();
        return true;
    }
    // ReportCancel reads this flag, which holds only while the edit handles a key that carries
    // text.
    typing = !keyEvent.text().isEmpty();
    const bool handled = CPEdit::event(event);
    if (self)
        typing = false;
    return handled;
}

// The order matters: Ctrl keys are left to the edit, then come Alt with an arrow and F4, then the
// open drop-down, and last the field's own keys. True means that the edit must not see the key.
bool CPDialogCombo::HandleKey(QKeyEvent& event)
{
    const QPointer self(this);
    if (event.modifiers().testFlag(Qt::ControlModifier))
        return false;
    if (event.modifiers().testFlag(Qt::AltModifier)) {
        const bool toggles = event.key() == Qt::Key_Up || event.key() == Qt::Key_Down;
        if (toggles)
            ToggleDropDown(DropDownEnd::Accept);
        return toggles;
    }
    // F4 opens and closes the drop-down, as on any combo box, before an open one could take it for a key of its own.
    if (event.key() == Qt::Key_F4 && event.modifiers() == Qt::NoModifier) {
        ToggleDropDown(DropDownEnd::Accept);
        return true;
    }
    // The drop-down may close or the field may go while it handles the key, so both are looked up
    // again from here on.
    if ((GetDropDown() && GetDropDown()->OnKeyDown(event)) || !self)
        return true;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (options.enterStays) {
            // The typed text is committed here, as no leaving of the field commits it, unless a row of the list was chosen.
            const int reportsBefore = choicesReported;
            if (CPBaseComboDialog* dropDown = GetDropDown())
                dropDown->Close(DropDownEnd::Accept);
            // An unchanged count means that closing the list reported nothing, so the typed text
            // is reported now; otherwise it would be reported twice.
            if (self && choicesReported == reportsBefore)
                ReportChoice();
            return true;
        }
        [[fallthrough]];
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (GetDropDown())
            GetDropDown()->Close(DropDownEnd::Accept);
        // OnEditKey declines Tab, so after the row is accepted the edit moves the focus itself.
        // Enter is moved on by OnEditKey.
        return !self || OnEditKey(event);
    // The first Escape only closes the drop-down. Without one the key goes on to OnEditKey.
    case Qt::Key_Escape: return CloseDropDownIfOpen() || OnEditKey(event);
    // Left and Right are offered to OnEditKey only at the ends of the text; elsewhere they move
    // the caret.
    case Qt::Key_Left: return !GetDropDown() && IsCaretAt(0) && OnEditKey(event);
    case Qt::Key_Right: return !GetDropDown() && IsCaretAt(GetText().size()) && OnEditKey(event);
    case Qt::Key_Up:
    case Qt::Key_Down: return HandleArrowKey(event);
    default: return false;
    }
}

// Moves within an open drop-down. Without one, Up is offered to OnEditKey first and Down opens the
// list straight away. The key counts as used even in a field that may not change.
bool CPDialogCombo::HandleArrowKey(QKeyEvent& event)
{
    const bool up = event.key() == Qt::Key_Up;
    if (CPBaseComboDialog* dropDown = GetDropDown())
        up ? dropDown->MoveUp() : dropDown->MoveDown();
    else if (!(up && OnEditKey(event)) && MayChange())
        ShowDropDown();
    return true;
}

// A selection of the whole text is at both ends.
bool CPDialogCombo::IsCaretAt(qsizetype position) const
{
    // With "abc" fully selected this is true for 0 and for 3; with only "b" selected it is false
    // for both.
    return hasSelectedText() ? selectionLength() == GetText().size() : cursorPosition() == position;
}

bool CPDialogCombo::OnEditKey(QKeyEvent& event)
{
    // Enter picks a row here, so it must not also click the dialog's default button.
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // Enter goes to the next field, Shift with Enter to the previous one.
    focusNextPrevChild(!event.modifiers().testFlag(Qt::ShiftModifier));
    return true;
}

void CPDialogCombo::focusOutEvent(QFocusEvent* event)
{
    // The caret keeps blinking while the drop-down is open.
    if (event->reason() == Qt::PopupFocusReason && GetDropDown())
        return;
    if (IsRealFocusChange(*event)) {
        CloseDropDownIfOpen();
        // The typed date is selected before the base class handles the loss of focus.
        CommitDateText();
    }
    CPEdit::focusOutEvent(event);
}

void CPDialogCombo::mousePressEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left && ButtonRect().contains(event->pos())) {
        setFocus();
        // The button drops the pending row, whereas F4 and Alt with an arrow accept it. The edit
        // never sees this press, so the caret stays.
        ToggleDropDown(DropDownEnd::Cancel);
        return;
    }
    CPEdit::mousePressEvent(event);
    if (left && options.openOnClick && MayChange())
        ShowDropDown();
}

void CPDialogCombo::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second of two quick presses as a double click. Passing it on lets each press
    // toggle the drop-down.
    if (ButtonRect().contains(event->pos()))
        mousePressEvent(event);
    else
        CPEdit::mouseDoubleClickEvent(event);
}

void CPDialogCombo::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(ButtonRect().contains(event->pos()) ? Qt::PointingHandCursor : Qt::IBeamCursor);
    CPEdit::mouseMoveEvent(event);
}

void CPDialogCombo::wheelEvent(QWheelEvent* event)
{
    if (CPBaseComboDialog* dropDown = GetDropDown())
        dropDown->Scroll(*event);
    else
        event->ignore();
}

void CPDialogCombo::paintEvent(QPaintEvent* event)
{
    CPEdit::paintEvent(event);
    QPainter painter(this);
    const bool usable = isEnabled() && !IsReadOnly();
    const QIcon ownersIcon = Owner() ? Owner()->GetComboIcon(GetCtrlId()) : QIcon();
    // The owner's icon comes before the field's own, and a plain arrow is drawn when both are
    // null.
    const QIcon& icon = ownersIcon.isNull() ? buttonIcon : ownersIcon;
    QRect place(0, 0, buttonIconSize, buttonIconSize);
    place.moveCenter(ButtonRect().center());
    if (icon.isNull())
        DrawToggleMark(painter, place, Qt::DownArrow, palette().color(usable ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    else
        icon.paint(&painter, place, Qt::AlignCenter, usable ? QIcon::Normal : QIcon::Disabled);
}

namespace ui {

WidgetItem<CPDialogCombo> DialogCombo(int id, const DialogComboOptions& options)
{
    auto* field = new CPDialogCombo;
    field->Options() = options;
    return Widget(id, field).MinSize(listFieldChars);
}

// The data is not owned by the field, so the caller has to keep it for as long as the drop-down
// should work.
WidgetItem<CPDialogCombo> DialogCombo(int id, CPComboDialogData& data)
{
    const WidgetItem<CPDialogCombo> item = DialogCombo(id);
    data.Attach(item.Get());
    return item;
}

WidgetItem<CPDialogCombo> DateCombo(int id, CDDate& value)
{
    // With no reference date the calendar's default is today.
    return DateCombo(id, value, CPDate::Unset());
}

WidgetItem<CPDialogCombo> DateCombo(int id, CDDate& value, const CPDate& referenceDate)
{
    auto* field = new CPDialogCombo;
    // The date data is there before the value is bound, so UpdateControl can pass the value on to
    // it. The bound value has to outlive its use by the field.
    field->MakeDateField(referenceDate);
    field->SetConnector(&value);
    return Widget(id, field).Width(dateFieldChars);
}

} // namespace ui
