// What holds controls (a dialog, a view, a grid, a combo field): it answers their questions and hears of their changes.
// Also the control ids, which any widget can carry.
#pragma once

#include <QString>

#include <optional>

class CRButtonMenu;
class QWidget;

constexpr int NoCtrlId = -1;

enum class ChangeKind { Editing = 0, Insertion = 1 }; ///< Insertion: a value comes from outside, such as the calculator.
enum class CtrlMark { None = 0, Green = 1, Red = 2, Both = 3 };

/// The grid cell that a context menu is asked for; -1 outside grids.
struct MenuCell {
    int row = -1;
    int column = -1;
};

/// A second base of a widget. A control's host is the nearest ancestor that has it.
class CtrlHost {
public:
    virtual ~CtrlHost() = default;

    /// A host that does not answer refuses every change.
    virtual bool OnCtrlQueryChange(int /*id*/, ChangeKind) { return false; }
    virtual void OnCtrlChangeDenied(int /*id*/) {}
    /// True when the host has used the character; otherwise OnCtrlChangeDenied follows.
    virtual bool OnCtrlRejectedChar(int /*id*/, QChar) { return false; }
    /// The bound value already holds the change.
    virtual void OnCtrlChanged(int /*id*/) {}
    /// The value is final: a field was left, a button toggled, a step made.
    virtual void OnCtrlCommitted(int /*id*/) {}
    virtual void OnCtrlSetFocus(int /*id*/) {}
    virtual void OnCtrlKillFocus(int /*id*/) {}
    /// A stepper asks for a control to be stepped. False when that was refused.
    virtual bool OnCtrlStep(int /*id*/, int /*step*/) { return false; }
    /// Adds the host's items. False lets the next host above add its own.
    virtual bool OnBuildContextMenu(CRButtonMenu&, MenuCell) { return false; }
    virtual CtrlMark GetCtrlMark(int /*id*/) const { return CtrlMark::None; }
    virtual std::optional<QString> GetCtrlToolTip(int /*id*/) const { return std::nullopt; }
    /// A button without a function of its own was clicked, or a menu item chosen. True when handled.
    virtual bool OnCommand(int /*id*/) { return false; }
    /// A command link in a text was clicked.
    virtual void OnTextButtonCommand(int /*command*/, int /*argument*/) {}
    /// A host with an editor of its own (a grid) stores what is being typed.
    virtual void CommitCurrentEdit() {}
    /// A grid makes the cell, counted from 0, its current one.
    virtual void FocusCell(int /*row*/, int /*column*/) {}
};

CtrlHost* HostOf(const QWidget& widget);

void SetCtrlId(QWidget& widget, int id);
int CtrlIdOf(const QWidget& widget);

/// Every widget with an id under `host`, in the order of building. Does not enter another host or window, as ids repeat.
QList<QWidget*> CtrlsOf(const QWidget& host);
QWidget* FindCtrl(const QWidget& host, int id);

/// The first unused id from 20001 up; NoCtrlId when all are taken.
int FindFreeCtrlId(const QWidget& host);

/// Makes the field or cell that has the focus commit. Call it before any menu or tool-bar command runs.
void CommitFocusedCtrl();

template <class Class, class Widget>
Class* FindAncestorOfClass(const Widget& widget)
{
    for (auto* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* found = dynamic_cast<Class*>(parent))
            return found;
    return nullptr;
}
