// What CPDialog2 does with its radio groups, combos, buttons and links.
#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/values/DDate.h"
#include "Util/Platform/Prompt.h"

bool CPDialog2::BindRadioGroup(CPCtrlConnector& value, int id)
{
    const auto* member = GetItem<CPRadio>(id);
    // Any member's id will do, since the value always goes to the first radio button of the group.
    if (member)
        member->GetMembers().front()->SetConnector(&value);
    // False only when the id belongs to a widget of another kind.
    return member || !GetDlgItem(id);
}

bool CPDialog2::BindCombo(CPCtrlConnector& value, int id, const CodeTable& items)
{
    auto* combo = GetItem<CPCombo>(id);
    if (combo) {
        // The items go in before the value is connected, so the list is already filled when the
        // connector arrives.
        combo->AddItemsFromCodeTable(items);
        combo->SetConnector(&value);
    }
    return combo || !GetDlgItem(id);
}

bool CPDialog2::BindComboStrings(CPCtrlConnector& value, int id, int stringId)
{
    if (auto* combo = GetItem<CPCombo>(id))
        combo->AddItemsWithDataFromResource(stringId);
    // A null combo falls through as well, and BindCombo then tells a missing control from one of
    // the wrong kind.
    return BindCombo(value, id);
}

bool CPDialog2::BindDateCombo(CDDate& value, int id, const CPDate& referenceDate)
{
    if (!GetDlgItem(id)) {
        value.Detach();
        return true;
    }
    CPCtrl* field = GetBoundCtrl(id);
    if (!field || !field->MakeDateField(referenceDate))
        return false;
    field->SetConnector(&value);
    return true;
}

void CPDialog2::OnCtrlSetFocus(int id)
{
    CPDialog::OnCtrlSetFocus(id);
    // One text serves the whole dialog and is overwritten at each change of focus. An override
    // that does not call this one leaves RefuseUnreadableDate with the text of an earlier field.
    textWhenFocused = GetItemText(id);
}

bool CPDialog2::RefuseUnreadableDate(int id, CDDate& date)
{
    // An empty date is acceptable; only text that yields no date goes further.
    if (date.HasDate() || date.IsEmpty())
        return false;
    // The text from the moment of focus is parsed again. If it held a date, typing "30/11" over it
    // brings that date back; if it held none, the date becomes empty.
    if (const CPDate before(textWhenFocused); before.HasDate())
        date = before;
    else
        date.SetEmpty();
    // The field is refreshed before the focus returns to it, so that OnCtrlSetFocus then records
    // the restored text and not the refused one.
    if (CPCtrl* field = GetBoundCtrl(id))
        field->UpdateControl();
    PMessageBoxWarning(date.GetInvalidValueText());
    GotoCtrl(id);
    return true;
}

CPButton* CPDialog2::GetButton(int id) const
{
    return GetItem<CPButton>(id);
}

QString CPDialog2::GetLinkText(int textId) const
{
    const auto* text = GetItem<CPText>(textId);
    return text ? text->GetLinkText() : QString();
}

void CPDialog2::SetLinkText(int textId, QStringView text, int link)
{
    if (auto* owner = GetItem<CPText>(textId))
        owner->SetLinkText(text, link);
}

void CPDialog2::EnableLink(int textId, int link, bool enable)
{
    if (auto* text = GetItem<CPText>(textId))
        text->EnableLink(link, enable);
}

void CPDialog2::ShowLink(int textId, int link, bool show)
{
    if (auto* text = GetItem<CPText>(textId))
        text->ShowLink(link, show);
}
