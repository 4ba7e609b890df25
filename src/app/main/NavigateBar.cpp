/*
 * Turns a set of state bits into a shown or hidden bar. CheckAutoHide weighs the bits against the
 * active page and the mouse, and ShowBar carries out the answer. Two timers of 200 ms drive it:
 * hideTimer watches the mouse, recheckTimer waits for the focus to leave. SetNavigateBarPinned,
 * SetForcedAutoHide and EnterAnnualReportState change the bits first, then the pin button, then
 * the visibility, and start hideTimer where the bar may have to hide.
 */
#include "app/main/NavigateBar.h"

#include "Util/PUtil/controls/Pictures.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Settings.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QToolButton>

namespace {

// How far from the window's edge the mouse counts as being at it.
constexpr int edgeInside = 5;
constexpr int edgeOutside = 6;
constexpr int narrowest = 120;

QToolButton* CaptionButton(QWidget& parent, const QIcon& icon, const QString& tip)
{
    auto* button = new QToolButton(&parent);
    button->setIcon(icon);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CNavigateBar::CNavigateBar(QMainWindow& frame, std::function<bool()> hasActivePage)
    : QDockWidget(QStringLiteral("Navigering"), &frame), frame(frame), hasActivePage(std::move(hasActivePage))
{
    setObjectName(QStringLiteral("NavigateBar"));
    // IsMouseAtBarOrEdge takes any dock area but the left for the right one, so a further area
    // here needs a change there.
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);

    auto* caption = new QWidget(this);
    auto* row = new QHBoxLayout(caption);
    row->setContentsMargins(4, 2, 4, 2);
    pin = CaptionButton(*caption, PictureIcon(u"PIN_DOWN"), QStringLiteral("Fäst navigeringsfönstret"));
    pin->setCheckable(true);
    auto* title = new QLabel(windowTitle(), caption);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    QToolButton* close = CaptionButton(*caption, style()->standardIcon(QStyle::SP_TitleBarCloseButton), QStringLiteral("Dölj"));
    row->addWidget(pin);
    row->addWidget(title, 1);
    row->addWidget(close);
    setTitleBarWidget(caption);
    // Clicked, not toggled: UpdatePinButton calls setChecked, which emits toggled and would lead
    // back into OnPinClicked.
    connect(pin, &QToolButton::clicked, this, &CNavigateBar::OnPinClicked);
    connect(close, &QToolButton::clicked, this, &CNavigateBar::OnCloseClicked);

    hideTimer.setInterval(pollMs);
    recheckTimer.setInterval(pollMs);
    connect(&hideTimer, &QTimer::timeout, this, &CNavigateBar::OnHideTimer);
    connect(&recheckTimer, &QTimer::timeout, this, &CNavigateBar::OnRecheckTimer);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // A bar that the user has torn off stays where it was put.
        if (floating)
            SetNavigateBarPinned(true);
    });
    setMinimumWidth(narrowest);
    UpdatePinButton();
}

void CNavigateBar::AddPane(QWidget& newPane)
{
    pane = &newPane;
    setWidget(pane);
    setFocusProxy(pane);
}

void CNavigateBar::SetNavigateBarPinned(bool pinned)
{
    if (pinned) {
        // Assigned, not added: pinning drops forced hiding, showing on demand and the focus wait
        // together.
        state = Pinned;
        hideTimer.stop();
        recheckTimer.stop();
    } else {
        state &= ~(Pinned | ForcedAutoHide);
    }
    UpdatePinButton();
    CheckAutoHide();
    // Unpinned, the bar waits at the edge for the mouse.
    if (!pinned)
        hideTimer.start();
}

void CNavigateBar::SetForcedAutoHide(bool forced)
{
    // Pinned is left alone, so a pinned bar goes from 4 to 12, and back to 4 when the force ends;
    // OnHideTimer then stops its own timer.
    if (forced)
        state |= ForcedAutoHide;
    else
        state &= ~ForcedAutoHide;
    UpdatePinButton();
    CheckAutoHide();
    if (forced)
        hideTimer.start();
}

void CNavigateBar::EnterAnnualReportState()
{
    // Unlike SetForcedAutoHide this drops Pinned too, so ending the force later leaves the bar
    // unpinned.
    state = ForcedAutoHide;
    recheckTimer.stop();
    UpdatePinButton();
    CheckAutoHide();
    hideTimer.start();
}

void CNavigateBar::ShowAndFocus()
{
    hideTimer.stop();
    // The wait bit makes CheckAutoHide show even an unpinned or forced-away bar; the first focus
    // check comes 200 ms later, after the pane has been given the focus below.
    state = (state & ~ShownOnDemand) | WaitingToRecheck;
    recheckTimer.start();
    CheckAutoHide();
    ShowBar(true);
    if (pane)
        pane->setFocus();
}

// The cases go by rank: without a page the bar shows, on demand it follows the mouse, otherwise it
// needs the focus wait or an unforced pin. Pinned with force (12) hides; force with the wait (10)
// shows.
void CNavigateBar::CheckAutoHide()
{
    if (!hasActivePage()) {
        // Each recheck without focus in the bar drops the wait and comes back here to set it
        // again, until a page is active; the next such recheck then hides the bar.
        if (!IsNavigateBarPinned()) {
            state = (state & ~ShownOnDemand) | WaitingToRecheck;
            hideTimer.stop();
            recheckTimer.start();
        }
        ShowBar(true);
        return;
    }
    if (state & ShownOnDemand) {
        // A hidden bar counts as staying because OnHideTimer sets the bit before the bar is shown;
        // a held left button keeps it through a drag.
        const bool stay = IsMouseAtBarOrEdge() || !isVisible() || (QApplication::mouseButtons() & Qt::LeftButton);
        if (!stay) {
            state &= ~ShownOnDemand;
            ShowBar(false);
            hideTimer.start();
        } else {
            ShowBar(true);
        }
        return;
    }
    ShowBar((state & WaitingToRecheck) || (IsNavigateBarPinned() && !IsForcedAutoHide()));
}

bool CNavigateBar::IsMouseAtBarOrEdge() const
{
    const QPoint at = frame.mapFromGlobal(QCursor::pos());
    if (at.y() < 0 || at.y() >= frame.height())
        return false;
    // In a frame 1000 wide the left edge is x -6 to 4, the right one 994 to 1005.
    const bool leftEdge = at.x() >= -edgeOutside && at.x() < edgeInside;
    const bool rightEdge = at.x() >= frame.width() - edgeOutside && at.x() < frame.width() + edgeOutside;
    if (isVisible())
        return leftEdge || rightEdge || geometry().contains(at);
    if (isFloating())
        return leftEdge || rightEdge;
    return frame.dockWidgetArea(const_cast<CNavigateBar*>(this)) == Qt::LeftDockWidgetArea ? leftEdge : rightEdge;
}

bool CNavigateBar::HasFocusInside() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void CNavigateBar::OnPinClicked()
{
    const int before = state;
    if (before & ForcedAutoHide || !(before & Pinned)) {
        SetNavigateBarPinned(true);
        emit PinToggled(before & ForcedAutoHide ? ForcedAutoHide : Pinned);
        return;
    }
    // A click means the mouse is on the bar, so it stays as if shown on demand and hides once the
    // mouse has left.
    state = (state & ~Pinned) | ShownOnDemand;
    UpdatePinButton();
    hideTimer.start();
    emit PinToggled(Pinned);
}

void CNavigateBar::OnCloseClicked()
{
    frame.setFocus();
    SetNavigateBarPinned(false);
    // The mouse is still over the close button; with this bit left, the next check would hold the
    // bar open.
    state &= ~ShownOnDemand;
    ShowBar(!hasActivePage());
}

void CNavigateBar::OnHideTimer()
{
    if (IsNavigateBarPinned() && !IsForcedAutoHide()) {
        hideTimer.stop();
        return;
    }
    if (IsMouseAtBarOrEdge()) {
        if (!isVisible())
            state |= ShownOnDemand;
        CheckAutoHide();
    } else if (!(QApplication::mouseButtons() & Qt::LeftButton) && (state & ShownOnDemand)) {
        CheckAutoHide();
    }
}

void CNavigateBar::OnRecheckTimer()
{
    state = (state & ~ShownOnDemand) | WaitingToRecheck;
    if (!HasFocusInside()) {
        state &= ~WaitingToRecheck;
        recheckTimer.stop();
        if (!IsNavigateBarPinned() || IsForcedAutoHide())
            hideTimer.start();
    }
    CheckAutoHide();
}

void CNavigateBar::ShowBar(bool shown)
{
    if (isVisible() == shown)
        return;
    // Also while a dialog holds the keyboard: the window would give it back to the next window in line, not to the page in front.
    const QWidget* returning = frame.focusWidget();
    // Moved before hiding, since Qt passes the focus on by itself when the widget that has it is
    // hidden.
    if (!shown && (HasFocusInside() || (returning && isAncestorOf(returning))))
        frame.setFocus();
    setVisible(shown);
}

void CNavigateBar::UpdatePinButton()
{
    const bool pressed = IsNavigateBarPinned() && !IsForcedAutoHide();
    pin->setChecked(pressed);
    pin->setIcon(PictureIcon(pressed ? u"PIN_DOWN" : u"PIN_UP"));
    pin->setToolTip(pressed ? QStringLiteral("Lossa navigeringsfönstret") : QStringLiteral("Fäst navigeringsfönstret"));
}

QString CNavigateBar::SizesSection(const QString& profile)
{
    return QString("%1-PSCBar-%2").arg(profile).arg(barId);
}

void CNavigateBar::LoadBarSizes(const QString& profile, int defaultWidth)
{
    const QString section = SizesSection(profile);
    const auto read = [&](QStringView key, int current) {
        // A stored 80 is read as 120; the floor holds for the floating height as well.
        return std::max(ReadIniInt(section, key, current, SettingsFilePath()), narrowest);
    };
    const int docked = read(u"sizeVertCX", defaultWidth);
    frame.resizeDocks({this}, {docked}, Qt::Horizontal);
    if (isFloating())
        resize(read(u"sizeFloatCX", width()), read(u"sizeFloatCY", height()));
}

bool CNavigateBar::SaveBarSizes(const QString& profile) const
{
    const QString section = SizesSection(profile);
    const QString file = SettingsFilePath();
    const QSize size = this->size();
    // The bar docks at the left or the right edge only, so its horizontal size is that of the last docked run.
    const QString shape = isFloating() ? QStringLiteral("sizeFloat") : QStringLiteral("sizeVert");
    // Written on a line of its own so that a failed width does not keep the height from being
    // written.
    const bool width = WriteIniInt(section, shape + QStringLiteral("CX"), size.width(), file);
    return WriteIniInt(section, shape + QStringLiteral("CY"), size.height(), file) && width;
}
