// The docking bar at the main window's edge that holds the navigation pane. Pinned, it stays; unpinned, it hides while a page is
// active and comes back when the mouse rests at the window's edge. The annual-report page may force it away while it is active.
#pragma once

#include <QDockWidget>
#include <QTimer>

class QMainWindow;
class QToolButton;

class CNavigateBar : public QDockWidget {
    Q_OBJECT

public:
    enum State { ShownOnDemand = 1, WaitingToRecheck = 2, Pinned = 4, ForcedAutoHide = 8 };

    /// The main window places the bar and answers whether a page view is active.
    CNavigateBar(QMainWindow& frame, std::function<bool()> hasActivePage);

    void AddPane(QWidget& pane);
    QWidget* GetPane() const { return pane; }

    bool IsNavigateBarPinned() const { return (state & Pinned) != 0; }
    bool IsForcedAutoHide() const { return (state & ForcedAutoHide) != 0; }
    void SetNavigateBarPinned(bool pinned);
    /// While the annual report is shown with the setting "ARHideNavigateBar".
    void SetForcedAutoHide(bool forced);
    /// Unpinned beside the annual report: hidden until the mouse brings it, and pinning it ends the state.
    void EnterAnnualReportState();
    /// Shows the bar now and lets it hide again once it has lost the focus.
    void ShowAndFocus();
    /// Shows or hides the bar by its state, the active page and the mouse.
    void CheckAutoHide();

    /// The sizes under "<profile>-PSCBar-<id>"; a docked bar without one gets the default width.
    void LoadBarSizes(const QString& profile, int defaultWidth);
    bool SaveBarSizes(const QString& profile) const;

    static constexpr int barId = 123;
    static constexpr int pollMs = 200;

signals:
    /// The user has pressed the pin: State::Pinned, or ForcedAutoHide when it undid the annual report's hiding.
    void PinToggled(int fromState);

private:
    static QString SizesSection(const QString& profile);
    bool IsMouseAtBarOrEdge() const;
    bool HasFocusInside() const;
    void OnPinClicked();
    void OnCloseClicked();
    void OnHideTimer();
    void OnRecheckTimer();
    void ShowBar(bool shown);
    void UpdatePinButton();

    QMainWindow& frame;
    std::function<bool()> hasActivePage;
    QWidget* pane = nullptr;
    QToolButton* pin = nullptr;
    QTimer hideTimer;    ///< Polls the mouse while the bar is shown on demand, or hidden.
    QTimer recheckTimer; ///< Polls the focus.
    int state = Pinned;
};
