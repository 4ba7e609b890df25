/*
 * Builds a context menu and runs the command that the user picks from it. AddCommand stores a
 * function and gives its menu item the id FirstItemId plus the function's index; Track shows the
 * menu and turns the chosen id back into that index. Items therefore have to be added before Track
 * is called.
 */
#include "Util/PUtil/controls/RButtonMenu.h"

#include "Util/PUtil/controls/MenuHelpers.h"
#include "Util/PUtil/controls/PEditCtrl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

CRButtonMenu::CRButtonMenu(QWidget& owner, QPoint screenPosition) : owner(owner), screenPosition(screenPosition), menu(new QMenu(&owner))
{
    // A field's own colours are not the menu's.
    Menu().setPalette(QGuiApplication::palette());
}

CRButtonMenu::~CRButtonMenu()
{
    delete menu;
}

QMenu& CRButtonMenu::Menu() const
{
    return *static_cast<QMenu*>(menu.data());
}

void CRButtonMenu::AddCommand(QStringView text, std::function<void()> run, bool enabled)
{
    const int count = static_cast<int>(commands.size());
    // Items beyond the limit are left out without notice.
    if (count == MaxItems)
        return;
    AppendMenuText(Menu(), FirstItemId + count, text)->setEnabled(enabled);
    commands.push_back(std::move(run));
}

void CRButtonMenu::AddCommand(QStringView text, int command, bool enabled, CtrlHost* target)
{
    // Without a given target, the owner itself comes first if it is a host, and then the host
    // found for it.
    if (!target)
        target = dynamic_cast<CtrlHost*>(&owner);
    if (!target)
        target = HostOf(owner);
    const auto run = [target, command] {
        CommitFocusedCtrl();
        target->OnCommand(command);
    };
    // Without a target the item is disabled, so the function above is not run with a null pointer.
    AddCommand(text, run, enabled && target);
}

void CRButtonMenu::AddEditCommands(CPEditCtrl& edit, const EditState& state)
{
    const auto add = [&](QStringView text, EditCommand command, bool enabled) {
        const auto run = [&edit, command] { edit.RunEditCommand(command); };
        AddCommand(text, run, enabled);
    };
    AppendSeparator();
    add(u"&Klipp ut ...\tCtrl+X", EditCommand::Cut, state.editable && state.hasSelection);
    add(u"K&opiera ...\tCtrl+C", EditCommand::Copy, state.hasSelection);
    add(u"K&listra in ...\tCtrl+V", EditCommand::Paste, state.editable && !QGuiApplication::clipboard()->text().isEmpty());
    add(u"&Radera ...\tDelete", EditCommand::Delete, state.editable && state.hasSelection);
    // The undo item appears only when canUndo holds a value; that value then decides whether it is
    // enabled.
    if (state.canUndo)
        add(u"&Ångra ...\tCtrl+Z", EditCommand::Undo, state.editable && *state.canUndo);
}

void CRButtonMenu::AppendSeparator()
{
    if (!Menu().actions().isEmpty())
        Menu().addSeparator();
}

bool CRButtonMenu::RequestParentMenuItems(MenuCell cell)
{
    // Goes outwards from the owner's parent and ends at the first host that returns true; one that
    // returns false lets the search go on.
    for (QWidget* ancestor = owner.parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto* host = dynamic_cast<CtrlHost*>(ancestor); host && host->OnBuildContextMenu(*this, cell))
            return true;
    return false;
}

void CRButtonMenu::Track()
{
    if (Menu().actions().isEmpty())
        return;
    const QAction* chosen = Menu().exec(screenPosition);
    // The menu runs an event loop of its own, in which the owner may be destroyed and take the
    // menu with it. The menu is therefore checked before the chosen action, which belongs to it,
    // is read.
    if (!menu || !chosen)
        return;
    const int index = chosen->data().toInt() - FirstItemId;
    // An item whose id is outside the range given out by AddCommand runs nothing here.
    if (index >= 0 && index < std::ssize(commands))
        commands[index]();
}
