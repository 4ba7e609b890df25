/*
 * Carries what a control does out to its host, and what a caller asks of a control to its widget
 * or dialog. The id and the host are looked up from the widget at each call, so nothing here goes
 * stale when the widget moves. A user's change runs through MayChange first, then NotifyChanged,
 * then NotifyCommitted. Without a host the notices go nowhere.
 */
#include "Util/PUtil/controls/PCtrl.h"

#include "Util/PUtil/controls/PDialog.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

namespace {

// The dialog that knows the control by its id, if there is one.
CPDialog* DialogOf(const CPCtrl& control)
{
    auto* dialog = dynamic_cast<CPDialog*>(control.Host());
    // The lookup must lead back to this very widget: if two controls shared id 7, the dialog would
    // act on the one it finds, so the other gets null and handles its own widget.
    return dialog && dialog->GetDlgItem(control.GetCtrlId()) == control.GetCtrlWnd() ? dialog : nullptr;
}

void Notify(const CPCtrl& control, void (CtrlHost::*notice)(int))
{
    if (CtrlHost* host = control.Host())
        (host->*notice)(control.GetCtrlId());
}

} // namespace

CPCtrl::CPCtrl(QWidget& widget) : widget(widget) {}

void CPCtrl::Attach(QWidget& owner, int ctrlId)
{
    // A widget already nested deeper under the owner keeps its parent, since reparenting would
    // pull it out of its place and hide it.
    if (!owner.isAncestorOf(&widget))
        widget.setParent(&owner);
    SetCtrlId(widget, ctrlId);
}

int CPCtrl::GetCtrlId() const
{
    return CtrlIdOf(widget);
}

CtrlHost* CPCtrl::Host() const
{
    return HostOf(widget);
}

void CPCtrl::SetConnector(CPCtrlConnector* connector)
{
    if (connector)
        connector->Attach(this);
    else if (GetConnector())
        GetConnector()->Detach();
}

QString CPCtrl::GetConnectorText() const
{
    return GetConnector() ? GetConnector()->GetText() : QString();
}

int CPCtrl::GetConnectorInt() const
{
    return GetConnector() ? GetConnector()->GetInt() : CPCtrlConnector::noInt;
}

void CPCtrl::SetConnectorText(const QString& text)
{
    if (GetConnector())
        GetConnector()->SetText(text);
}

void CPCtrl::SetConnectorInt(int value)
{
    if (GetConnector())
        GetConnector()->SetInt(value);
}

bool CPCtrl::IsConnectorValid() const
{
    return GetConnector() && GetConnector()->IsValid();
}

bool CPCtrl::QueryInsert()
{
    return QueryChange(ChangeKind::Insertion);
}

void CPCtrl::SetFocusToCtrl(FocusRule rule)
{
    if (CPDialog* dialog = DialogOf(*this))
        dialog->SetFocusToItem(GetCtrlId(), rule);
    else if (IsCtrlEnabled() && (rule == FocusRule::EvenIfHidden || IsCtrlVisible()))
        widget.setFocus();
}

void CPCtrl::EnableCtrl(bool enable)
{
    // The dialog also moves the focus on before disabling and takes along the label and companion
    // button.
    if (CPDialog* dialog = DialogOf(*this))
        dialog->EnableItem(GetCtrlId(), enable);
    else
        widget.setEnabled(enable);
}

bool CPCtrl::IsCtrlEnabled() const
{
    return widget.isEnabled();
}

void CPCtrl::ShowCtrl(bool show)
{
    // Through the dialog, hiding also disables the control and showing enables it; the fallback
    // changes visibility only.
    if (CPDialog* dialog = DialogOf(*this))
        dialog->ShowItem(GetCtrlId(), show);
    else
        widget.setVisible(show);
}

bool CPCtrl::IsCtrlVisible() const
{
    // Measured against the window, so a control counts as visible before its window is shown.
    return widget.isVisibleTo(widget.window());
}

QRect CPCtrl::GetCtrlRect() const
{
    const auto* owner = dynamic_cast<QWidget*>(Host());
    return owner ? QRect(widget.mapTo(owner, QPoint()), widget.size()) : QRect();
}

std::optional<QString> CPCtrl::RequestOwnerToolTip() const
{
    const CtrlHost* host = Host();
    return host ? host->GetCtrlToolTip(GetCtrlId()) : std::nullopt;
}

bool CPCtrl::QueryChange(ChangeKind kind)
{
    CtrlHost* host = Host();
    if (!host || IsReadOnly())
        return false;
    // The host may open a box while it answers; the focus events this causes are then ignored by
    // IsRealFocusChange.
    const QScopedValueRollback whileAsking(asking, true);
    return host->OnCtrlQueryChange(GetCtrlId(), kind);
}

bool CPCtrl::MayChange()
{
    if (QueryChange())
        return true;
    NotifyChangeDenied();
    return false;
}

void CPCtrl::NotifyChangeDenied()
{
    Notify(*this, &CtrlHost::OnCtrlChangeDenied);
}

void CPCtrl::NotifyChanged()
{
    // Stored first, so that the host already finds the new value when it is told.
    UpdateValue();
    Notify(*this, &CtrlHost::OnCtrlChanged);
}

void CPCtrl::NotifyCommitted()
{
    Notify(*this, &CtrlHost::OnCtrlCommitted);
}

void CPCtrl::NotifyChangedAndCommitted()
{
    // CPDialog marks an edit as pending on the change and clears it on the commit; the reverse
    // order would leave it pending.
    NotifyChanged();
    NotifyCommitted();
}

void CPCtrl::NotifyCommand()
{
    if (CtrlHost* host = Host())
        host->OnCommand(GetCtrlId());
}

void CPCtrl::NotifyFocusChange(const QFocusEvent& event)
{
    if (IsRealFocusChange(event))
        Notify(*this, event.gotFocus() ? &CtrlHost::OnCtrlSetFocus : &CtrlHost::OnCtrlKillFocus);
}

void CPCtrl::NotifySetFocus()
{
    Notify(*this, &CtrlHost::OnCtrlSetFocus);
}

void CPCtrl::NotifyKillFocus()
{
    Notify(*this, &CtrlHost::OnCtrlKillFocus);
}

bool CPCtrl::IsRealFocusChange(const QFocusEvent& event) const
{
    return !asking && event.reason() != Qt::PopupFocusReason;
}
