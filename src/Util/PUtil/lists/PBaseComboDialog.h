// The popup under a CPDialogCombo. It hands every key to the field, and deletes itself when it has closed. At most one is open.
#pragma once

#include "Util/PUtil/lists/PDialogCombo.h"

#include <QFrame>

/// Below the anchor, or above it where there is no room, and sideways within the work area.
QPoint PlaceDropDown(QSize size, QRect anchor, QRect workArea);

class CPBaseComboDialog : public QFrame, public CtrlHost {
    Q_OBJECT
public:
    explicit CPBaseComboDialog(CPDialogCombo& field);

    static CPBaseComboDialog* OpenDropDown();
    CPDialogCombo& Field() const { return field; }

    void Open(ComboFill fill);
    /// While the drop-down opens or reports a choice, it is cancelled afterwards instead, and the answer is false.
    bool Close(DropDownEnd end);

    /// The field's text has changed.
    virtual void Refresh(ComboFill) {}
    virtual void MoveUp() { SyncSelection(); }
    virtual void MoveDown() { SyncSelection(); }
    /// Sees the field's keys first. True when the key is used up.
    virtual bool OnKeyDown(const QKeyEvent&) { return false; }
    virtual void Scroll(QWheelEvent&) {}
    /// Puts what is selected into the field and tells the field's host.
    void SyncSelection();

    bool OnCtrlQueryChange(int, ChangeKind) override { return true; }

protected:
    /// Makes the controls, none of which may take the focus.
    virtual void Build() = 0;
    /// False when there is nothing to report.
    virtual bool TakeSelection() = 0;
    /// The popup is already hidden.
    virtual void OnClosed(DropDownEnd end) = 0;
    virtual QSize SizeFor(QRect /*anchor*/) const { return sizeHint(); }
    /// Once the rows are in: widens the popup, below or above the anchor and within the work area, so that it shows them whole.
    virtual void FitToRows(QRect /*anchor*/, QRect /*workArea*/) {}

    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// While it is open, the wheel turned anywhere over the program scrolls the drop-down.
    void wheelEvent(QWheelEvent* event) override;

private:
    void WhileBusy(const std::function<void()>& work);

    CPDialogCombo& field;
    bool busy = false;
    bool closePending = false;
    bool closed = false;
};
