// The second base of every framework control: its id, its bound value and the protocol of a change (ask, refuse, store, report).
#pragma once

#include "Util/PUtil/controls/CtrlHost.h"
#include "Util/PUtil/values/PCtrlConnector.h"

#include <QRect>

class CPDate;

class QFocusEvent;

enum class FocusRule { OnlyIfVisible, EvenIfHidden };

class CPCtrl : public BoundControl {
public:
    explicit CPCtrl(QWidget& widget);

    /// Gives the control its id. For a control that the layout builder does not make.
    void Attach(QWidget& owner, int ctrlId);
    int GetCtrlId() const;
    QWidget* GetCtrlWnd() const { return &widget; }
    CtrlHost* Host() const;

    /// Neither side owns the other. The control shows the value at once.
    void SetConnector(CPCtrlConnector* connector);
    void ReleaseConnector() { SetConnector(nullptr); }
    QString GetConnectorText() const;
    int GetConnectorInt() const; ///< -1 when unbound.
    void SetConnectorText(const QString& text);
    void SetConnectorInt(int value);
    bool IsConnectorValid() const;

    virtual bool IsContentValid() const { return true; }
    /// False when the step was refused.
    virtual bool Step(int /*count*/) { return false; }
    /// Makes a pending entry final. Nothing to do for controls that commit at once.
    virtual void Commit() {}
    virtual bool IsReadOnly() const { return false; }
    /// Turns the control into a date field whose calendar opens on the reference date while it is empty, or on today for an
    /// unset one. False for a control that has no calendar to offer.
    virtual bool MakeDateField(const CPDate& /*referenceDate*/) { return false; }
    /// Whether a value from outside may be put in.
    bool QueryInsert();

    void SetFocusToCtrl(FocusRule rule);
    void FocusForCheck() override { SetFocusToCtrl(FocusRule::EvenIfHidden); }
    void EnableCtrl(bool enable);
    bool IsCtrlEnabled() const;
    void ShowCtrl(bool show);
    bool IsCtrlVisible() const;
    QRect GetCtrlRect() const; ///< In the host's coordinates.
    std::optional<QString> RequestOwnerToolTip() const;

    /// False for a read-only control and when the host says no.
    virtual bool QueryChange(ChangeKind kind = ChangeKind::Editing);
    /// QueryChange, and tells the host of a refusal. Comes before every change that the user makes.
    bool MayChange();

protected:
    void NotifyChangeDenied();
    /// Stores the content in the bound value and tells the host.
    void NotifyChanged();
    void NotifyCommitted();
    /// For a control that commits at once.
    void NotifyChangedAndCommitted();
    void NotifyCommand();
    /// NotifySetFocus or NotifyKillFocus, for a real change of focus.
    void NotifyFocusChange(const QFocusEvent& event);
    void NotifySetFocus();
    void NotifyKillFocus();
    /// False when the focus only visits a popup, or a box that the host shows while it is asked about a change.
    bool IsRealFocusChange(const QFocusEvent& event) const;

private:
    QWidget& widget;
    bool asking = false;
};
