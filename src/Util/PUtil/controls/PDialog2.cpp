/*
 * Looks controls up by id to bind values to them, and keeps the window's size in step with its
 * foldable areas. A lookup yields null for a missing control or one of another class, and the
 * typed getters pass that null on through control, connector and view. BeginInit hooks up the
 * areas before OnInitDialog runs; from then on a toggled area reports to OnAreaShown and then to
 * RecalcScrollSize. That call climbs from an embedded dialog to the dialogs around it, and the
 * outermost one resizes the window by the difference from the last measured extent.
 */
#include "Util/PUtil/controls/PDialog2.h"

#include "Util/PUtil/controls/InfoTextSupport.h"
#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PEditCtrl.h"

#include <QAbstractButton>
#include <QLayout>

#include <algorithm>

namespace {

template <class Value>
Value* TypedValue(CPCtrlConnector* connector, Value* (CPCtrlConnector::*view)())
{
    return connector ? (connector->*view)() : nullptr;
}

// Layouts otherwise learn of hidden and changed widgets only in the event loop.
void RefreshLayouts(QWidget& window)
{
    // Dropping the cached sizes here lets a size hint that is asked for right afterwards see what
    // has just been shown, hidden or folded.
    for (QLayout* layout : window.findChildren<QLayout*>())
        layout->invalidate();
    for (QWidget* widget : window.findChildren<QWidget*>())
        widget->updateGeometry();
}

} // namespace

bool CPDialog2::BindEdit(CPCtrlConnector& value, int id, const EditFlags& flags, int textLimit)
{
    // With no control to feed it the value is detached, and the caller still gets true, so one
    // binding routine can serve layouts that leave fields out.
    if (!GetDlgItem(id)) {
        value.Detach();
        return true;
    }
    if (CPEditCtrl* edit = GetEdit(id)) {
        edit->SetEditFlags(flags);
        // With a textLimit of -1 and a value whose maximum is 30, the field is limited to 30. A
        // result of 0 skips the call, so a limit that the field already has stays.
        if (const int limit = textLimit == -1 ? value.GetMaxLength() : textLimit; limit > 0)
            edit->LimitText(limit);
    } else if (!GetItem<QAbstractButton>(id)) {
        return false;
    }
    return RebindCtrl(value, id);
}

bool CPDialog2::RebindCtrl(CPCtrlConnector& value, int id)
{
    CPCtrl* control = GetBoundCtrl(id);
    if (control)
        control->SetConnector(&value);
    return control != nullptr;
}

CPCtrl* CPDialog2::GetBoundCtrl(int id) const
{
    return GetItem<CPCtrl>(id);
}

CPEditCtrl* CPDialog2::GetEdit(int id) const
{
    return GetItem<CPEditCtrl>(id);
}

CPCtrlConnector* CPDialog2::GetConnector(int id) const
{
    const CPCtrl* control = GetBoundCtrl(id);
    return control ? control->GetConnector() : nullptr;
}

CDString* CPDialog2::GetCDString(int id) const
{
    return TypedValue(GetConnector(id), &CPCtrlConnector::AsCDString);
}

CDNum2* CPDialog2::GetCDNum2(int id) const
{
    return TypedValue(GetConnector(id), &CPCtrlConnector::AsCDNum2);
}

CDNum6* CPDialog2::GetCDNum6(int id) const
{
    return TypedValue(GetConnector(id), &CPCtrlConnector::AsCDNum6);
}

CDInt* CPDialog2::GetCDInt(int id) const
{
    return TypedValue(GetConnector(id), &CPCtrlConnector::AsCDInt);
}

CDOrgNo* CPDialog2::GetCDOrgNo(int id) const
{
    return TypedValue(GetConnector(id), &CPCtrlConnector::AsCDOrgNo);
}

void CPDialog2::EnableCtrls(const QList<int>& ids, bool enable)
{
    for (const int id : ids)
        EnableItem(id, enable);
}

CPArea* CPDialog2::GetArea(int id) const
{
    return GetItem<CPArea>(id);
}

CPArea* CPDialog2::FindAreaOf(int id) const
{
    const QWidget* item = GetDlgItem(id);
    CPArea* area = item ? FindAncestorOfClass<CPArea>(*item) : nullptr;
    // An embedded dialog may itself lie inside an area of its container. The ancestor test turns
    // that one down, so only areas within this dialog are answered.
    return area && isAncestorOf(area) ? area : nullptr;
}

QList<CPArea*> CPDialog2::Areas() const
{
    QList<CPArea*> areas;
    for (QWidget* control : CtrlsOf(*this))
        if (auto* area = qobject_cast<CPArea*>(control))
            areas << area;
    return areas;
}

bool CPDialog2::IsAreaOpen(int id) const
{
    const CPArea* area = GetArea(id);
    // Without such an area the answer is what IsAreaVisible says for the id.
    return area ? area->IsExpanded() : IsAreaVisible(id);
}

void CPDialog2::SetAreaOpen(int id, AreaState state)
{
    if (CPArea* area = GetArea(id))
        area->SetExpanded(state == AreaState::Toggle ? !area->IsExpanded() : state == AreaState::Open);
}

void CPDialog2::SetAreaAlternatives(int areaId, int movingId, int placeholderId, AreaState state)
{
    CPArea* area = GetArea(areaId);
    QWidget* moving = GetDlgItem(movingId);
    QWidget* placeholder = GetDlgItem(placeholderId);
    // The state is applied only when all three items exist and the area accepts the pair;
    // otherwise the area stays as it was.
    if (area && moving && placeholder && area->SetAlternatives(*moving, *placeholder))
        SetAreaOpen(areaId, state);
}

bool CPDialog2::HasQuickHelpAreas() const
{
    return std::ranges::any_of(Areas(), [](const CPArea* area) { return area->GetKind() == CPArea::Kind::QuickHelp; });
}

void CPDialog2::ShowQuickHelpArea(int id)
{
    if (CPArea* area = GetArea(id); area && area->GetKind() == CPArea::Kind::QuickHelp)
        area->SetExpanded(ShowQuickHelp());
}

void CPDialog2::ShowQuickHelpAreas()
{
    for (const CPArea* area : Areas())
        ShowQuickHelpArea(CtrlIdOf(*area));
}

void CPDialog2::CreateAreas()
{
    for (CPArea* area : Areas()) {
        const int id = CtrlIdOf(*area);
        // Connected before SetExpanded below, so a toggle caused by the initial state reaches
        // OnAreaShown too. The id is captured by value because the lambda outlives this loop.
        connect(area, &CPArea::Toggled, this, [this, id](bool expanded) {
            OnAreaShown(id, expanded);
            RecalcScrollSize();
        });
        area->SetExpanded(area->GetKind() == CPArea::Kind::QuickHelp ? ShowQuickHelp() : IsAreaVisible(id));
    }
}

void CPDialog2::BeginInit()
{
    // BeginInit runs at each opening, but a second connection would make each toggle run its
    // handler twice. Areas therefore get their starting state only at the first opening.
    if (!std::exchange(areasCreated, true))
        CreateAreas();
}

void CPDialog2::FinishInit()
{
    LayoutInfoTexts(*this);
}

QSize CPDialog2::GetLayoutExtent() const
{
    return sizeHint();
}

// Must follow any change that alters the space the content needs. The layouts are refreshed first,
// as the extent would otherwise come from stale hints. The first call finds no valid previous
// extent and so only records one, without resizing.
void CPDialog2::RecalcScrollSize()
{
    RefreshLayouts(*this);
    const QSize previous = std::exchange(extent, GetLayoutExtent());
    OnExtentChanged(extent);
    if (IsChildDialog()) {
        updateGeometry();
        // The climb ends at the window's edge: a dialog that belongs to another window is not
        // resized for this one.
        if (auto* container = FindAncestorOfClass<CPDialog2>(*this); container && container->window() == window())
            container->RecalcScrollSize();
    } else if (isVisible() && previous.isValid()) {
        // Height changes by the difference, so room that the user added by hand survives: a window
        // 400 high whose extent goes from 300 to 380 becomes 480. Width only grows. This is worked
        // out before setMinimumSize, which may itself enlarge the window and so count the growth
        // twice.
        const QSize wanted(qMax(width(), extent.width()), height() + extent.height() - previous.height());
        setMinimumSize(minimumSizeHint());
        resize(wanted);
        FitToWorkArea();
    }
}

void CPDialog2::FitToWorkArea()
{
    if (!IsChildDialog() && isVisible())
        PlaceWithinWorkArea(geometry());
}
