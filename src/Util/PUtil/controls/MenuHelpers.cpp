/*
 * Finds menu items by the integer id stored as an action's data, and inserts, changes, removes or
 * tidies them. A search answers a MenuPlace, which the editing functions turn back into an action
 * through Item(). When nothing is found the place has no menu, and the edit that follows does
 * nothing. A place holds a plain index, so it has to be used before the menu's actions change.
 */
#include "Util/PUtil/controls/MenuHelpers.h"

#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace {

constexpr int accountActionsCommand = 33053;
constexpr int generalActionsCommand = 33054;
constexpr int submitCommand = 33155;
constexpr int toolbarDropDownCommand = 32810;

// Comparing variants, not toInt() results, keeps an action without data from passing for id 0.
bool HasId(const QAction& item, int id)
{
    return item.data() == QVariant(id);
}

// An item is tested before its submenu is entered, so the first match in reading order wins. The
// place names the menu that directly holds the item, not the one where the search began.
template <class Predicate>
MenuPlace FindDepthFirst(QWidget& menu, const Predicate& matches)
{
    const QList<QAction*> items = menu.actions();
    for (int position = 0; position < items.size(); ++position) {
        if (matches(*items[position]))
            return {&menu, position};
        if (QMenu* submenu = items[position]->menu())
            if (const MenuPlace place = FindDepthFirst(*submenu, matches); place.menu)
                return place;
    }
    return {};
}

bool StartsWithId(const QWidget& menu, int id)
{
    return !menu.actions().isEmpty() && HasId(*menu.actions().constFirst(), id);
}

} // namespace

QAction* MenuPlace::Item() const
{
    // value() answers null for a position past the end, and insertAction() takes null as "append".
    // AppendMenuText relies on this.
    return menu ? menu->actions().value(position) : nullptr;
}

QString WithoutAccessKeys(QStringView text)
{
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != u'&' || at + 1 == text.size())
            plain += text[at];
        else if (text[at + 1] == u'&')
            plain += text.sliced(at++, 2);
    }
    return plain;
}

QAction* AppendMenuText(QWidget& menu, int id, QStringView text)
{
    return InsertMenuItemAt({&menu, static_cast<int>(menu.actions().size())}, id, WithoutAccessKeys(text));
}

MenuPlace FindMenuItem(QWidget& menu, int id)
{
    return FindDepthFirst(menu, [id](const QAction& item) { return HasId(item, id); });
}

MenuPlace FindPopupByFirstItem(QWidget& menu, int id)
{
    // If the menu itself begins with the id, the place is that first item. Otherwise it is the
    // item that opens the submenu, in the menu above it.
    if (StartsWithId(menu, id))
        return {&menu, 0};
    return FindDepthFirst(menu, [id](const QAction& item) { return item.menu() && StartsWithId(*item.menu(), id); });
}

QAction* InsertMenuItemAt(MenuPlace place, int id, QStringView text)
{
    if (!place.menu || place.position < 0)
        return nullptr;
    auto* item = new QAction(text.toString(), place.menu);
    item->setData(id);
    item->setSeparator(id == SeparatorMenuId);
    place.menu->insertAction(place.Item(), item);
    return item;
}

void InsertMenuItemAt(MenuPlace place, QMenu& popup)
{
    if (place.menu && place.position >= 0)
        place.menu->insertAction(place.Item(), popup.menuAction());
}

void ReplaceMenuItem(MenuPlace place, int newId, QStringView text)
{
    QAction* item = place.Item();
    if (!item)
        return;
    item->setData(newId);
    if (!text.isEmpty())
        item->setText(text.toString());
}

void SetSubmitMenuItemText(QWidget& menu, QStringView text)
{
    ReplaceMenuItem(FindMenuItem(menu, submitCommand), submitCommand, text);
}

void DeleteMenuItemById(QWidget& menu, int id)
{
    // removeAction() only takes the action out of the menu; it lives on until its owner is
    // destroyed.
    if (const MenuPlace place = FindMenuItem(menu, id); place.menu)
        place.menu->removeAction(place.Item());
}

void EnableMenuItemById(QWidget& menu, int id, bool enable)
{
    if (QAction* item = FindMenuItem(menu, id).Item())
        item->setEnabled(enable);
}

bool IsDirectSubmenu(const QWidget& menu, const QMenu& submenu)
{
    return menu.actions().contains(submenu.menuAction());
}

void RemoveRedundantSeparators(QWidget& menu)
{
    // Starting as if a separator came before drops a leading one. The loop runs over its own copy
    // of the list, so removing does not disturb it: separator, A, separator, separator, B,
    // separator becomes A, separator, B.
    bool separated = true;
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu())
            RemoveRedundantSeparators(*submenu);
        if (item->isSeparator() && separated)
            menu.removeAction(item);
        separated = item->isSeparator();
    }
    if (separated && !menu.actions().isEmpty())
        menu.removeAction(menu.actions().constLast());
}

void FillToolbarDropDown(QMenu& popup)
{
    popup.addAction("&Åtgärder balans- och resultatkonton\tCtrl+Å")->setData(accountActionsCommand);
    popup.addAction("Generella åtgärder, Reko/Rex")->setData(generalActionsCommand);
}

QAction* TrackToolbarDropDown(QMenu& popup, QToolBar& toolbar)
{
    const QRect button = toolbar.actionGeometry(FindMenuItem(toolbar, toolbarDropDownCommand).Item());
    // With the mouse on the button the popup opens at the cursor, otherwise at the button's
    // centre. exec() waits and answers null when nothing is chosen.
    const bool underCursor = button.contains(toolbar.mapFromGlobal(QCursor::pos()));
    return popup.exec(underCursor ? QCursor::pos() : toolbar.mapToGlobal(button.center()));
}
