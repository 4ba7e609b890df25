/*
 * Radio buttons that manage their own exclusive selection in a Group shared by the members. A
 * click arrives in nextCheckState, and an arrow key gets there through MoveSelection; if the
 * change is allowed, Show checks one member, unchecks the others, and the notifications follow.
 * Selecting by program goes through Select to Show and notifies nobody. The bound integer is read
 * and written through the first member's connector.
 */
#include "Util/PUtil/controls/PRadio.h"

#include <QKeyEvent>

#include <algorithm>

// Lives until its last member is gone. The order of buttons is that of construction; it decides
// which member is the front one and how the arrow keys walk.
struct CPRadio::Group {
    QList<CPRadio*> buttons;
    bool selectionRequired = false;
    bool modified = false;
};

CPRadio::CPRadio(const QString& text, int value, CPRadio* head)
    : QRadioButton(text), CPCtrl(static_cast<QWidget&>(*this)), members(head ? head->members : std::make_shared<Group>()), value(value)
{
    // Qt would group by parent, and select before the host has been asked.
    setAutoExclusive(false);
    members->buttons << this;
    UpdateTabStops();
}

CPRadio::~CPRadio()
{
    // The group may outlive this button, so its pointer must not stay in the list.
    members->buttons.removeOne(this);
}

const QList<CPRadio*>& CPRadio::GetMembers() const
{
    return members->buttons;
}

CPRadio* CPRadio::Selected() const
{
    const auto found = std::ranges::find_if(GetMembers(), &CPRadio::isChecked);
    return found == GetMembers().end() ? nullptr : *found;
}

QList<CPRadio*> CPRadio::MembersFor(int id) const
{
    const auto found = std::ranges::find(GetMembers(), id, &CPRadio::GetCtrlId);
    return found == GetMembers().end() ? GetMembers() : QList{*found};
}

// A null pointer unchecks all members. This relies on auto-exclusive being off, since Qt refuses
// to uncheck the checked button of an exclusive group.
void CPRadio::Show(const CPRadio* selected)
{
    for (CPRadio* member : GetMembers())
        member->setChecked(member == selected);
    members->modified = false;
    UpdateTabStops();
}

// Tab enters the group at its selection, and where nothing that Tab can reach is selected, at its first member that can take the
// focus: the group is one stop, as in a group with a choice, and the arrow keys walk it.
void CPRadio::UpdateTabStops()
{
    // isEnabled and isVisible would also reflect the parents, and on a page not yet shown no
    // member is visible. These attributes tell what was set on the member itself.
    const auto takesFocus = [](const CPRadio* member) {
        const bool hiddenByProgram = member->testAttribute(Qt::WA_WState_Hidden) && member->testAttribute(Qt::WA_WState_ExplicitShowHide);
        return !member->testAttribute(Qt::WA_ForceDisabled) && !hiddenByProgram;
    };
    const CPRadio* selected = Selected();
    if (!selected || !takesFocus(selected)) {
        const auto first = std::ranges::find_if(GetMembers(), takesFocus);
        selected = first == GetMembers().end() ? nullptr : *first;
    }
    for (CPRadio* member : GetMembers())
        member->setFocusPolicy(member == selected ? Qt::StrongFocus : Qt::ClickFocus);
}

bool CPRadio::Select(int id)
{
    if (IsSelected(id))
        return false;
    const auto found = std::ranges::find(GetMembers(), id, &CPRadio::GetCtrlId);
    // An id that no member has clears the selection.
    Show(found == GetMembers().end() ? nullptr : *found);
    return true;
}

int CPRadio::GetSelectedId() const
{
    return Selected() ? Selected()->GetCtrlId() : NoCtrlId;
}

int CPRadio::GetSelectedValue() const
{
    return Selected() ? Selected()->value : NoValue;
}

int CPRadio::GetIdForValue(int wanted) const
{
    // Of members with equal values the first one wins. A value that none has gives NoCtrlId, so in
    // a group of 0, 1 and 2, SelectValue(7) clears the selection.
    const auto found = std::ranges::find(GetMembers(), wanted, &CPRadio::value);
    return found == GetMembers().end() ? NoCtrlId : (*found)->GetCtrlId();
}

void CPRadio::EnableMember(int id, bool enable)
{
    for (CPRadio* member : MembersFor(id))
        member->EnableCtrl(enable);
}

void CPRadio::ShowMember(int id, bool show)
{
    for (CPRadio* member : MembersFor(id))
        member->ShowCtrl(show);
}

void CPRadio::RequireSelection()
{
    members->selectionRequired = true;
}

bool CPRadio::IsModified() const
{
    return members->modified;
}

void CPRadio::UpdateControl()
{
    SelectValue(GetMembers().front()->GetConnectorInt());
}

void CPRadio::UpdateValue()
{
    // With nothing selected, NoValue (-1) is what gets stored.
    GetMembers().front()->SetConnectorInt(GetSelectedValue());
}

bool CPRadio::IsContentValid() const
{
    return !members->selectionRequired || Selected();
}

// Qt calls this on a click and leaves the check state to it, so a refused change simply leaves the
// selection alone.
void CPRadio::nextCheckState()
{
    if (MayChange() && !isChecked()) {
        Show(this);
        // Must follow Show, which resets the flag, and precede the notifications, so that their
        // receivers already find it set.
        members->modified = true;
        NotifyChangedAndCommitted();
    }
    // Also sent for a click that changed nothing, such as one on the selected member.
    NotifyCommand();
}

void CPRadio::MoveSelection(int step)
{
    const QList<CPRadio*>& all = GetMembers();
    for (qsizetype distance = 1; distance < all.size(); ++distance) {
        // Adding the size keeps the dividend from going negative: from the first of three, a step
        // of -1 gives (0 - 1 + 3) % 3 = 2, the last. The distance stays below the size, so the
        // walk ends before it returns to this button.
        CPRadio* next = all[(all.indexOf(this) + step * distance + all.size()) % all.size()];
        if (next->isEnabled() && next->IsCtrlVisible()) {
            next->setFocus(Qt::TabFocusReason);
            // Runs nextCheckState on the neighbour, so the arrow keys obey the same permission as
            // the mouse. The focus has moved by then, even if the change is refused.
            next->click();
            return;
        }
    }
}

void CPRadio::changeEvent(QEvent* event)
{
    QRadioButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateTabStops();
}

void CPRadio::setVisible(bool visible)
{
    QRadioButton::setVisible(visible);
    // Follows the base call, which updates the hidden state that UpdateTabStops reads.
    UpdateTabStops();
}

void CPRadio::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right)
        MoveSelection(1);
    else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left)
        MoveSelection(-1);
    else
        QRadioButton::keyPressEvent(event);
}

void CPRadio::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    NotifyFocusChange(*event);
}

void CPRadio::focusOutEvent(QFocusEvent* event)
{
    QRadioButton::focusOutEvent(event);
    NotifyFocusChange(*event);
}

namespace ui {
namespace {

Item Arranged(RadioGroup group, const QList<RadioOption>& options, Qt::Orientation direction)
{
    QList<Item> buttons;
    for (const auto& [id, text, value] : options)
        buttons << group.Option(id, text, value);
    if (direction == Qt::Horizontal)
        return Row(buttons);
    return Column(buttons);
}

} // namespace

WidgetItem<CPRadio> RadioGroup::Option(int id, QStringView text, std::optional<int> value)
{
    // Taken before the constructor adds the button, so the first gets 0. If the first option is
    // given 5 and the second nothing, the second stands for 1.
    const int position = head ? static_cast<int>(head->GetMembers().size()) : 0;
    const WidgetItem<CPRadio> option(id, new CPRadio(text.toString(), value.value_or(position), head));
    if (!head)
        head = &option.Get();
    // The connector goes to the head and not to the new option, because UpdateControl and
    // UpdateValue use the front member's.
    if (bound)
        head->SetConnector(bound);
    return option;
}

Item Radios(CPCtrlConnector& value, const QList<RadioOption>& options, Qt::Orientation direction)
{
    return Arranged(RadioGroup(value), options, direction);
}

Item Radios(const QList<RadioOption>& options, Qt::Orientation direction)
{
    return Arranged({}, options, direction);
}

} // namespace ui
