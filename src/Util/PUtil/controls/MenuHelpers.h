// Finds and edits the items of menus by their command ids, which an action holds as its data.
#pragma once

#include <QStringView>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

constexpr int SeparatorMenuId = -1;

/// Where an item stands. A menu here is a QMenu or a QMenuBar.
struct MenuPlace {
    QWidget* menu = nullptr;
    int position = -1;

    QAction* Item() const;
};

/// Keeps "&&" and a final '&'.
QString WithoutAccessKeys(QStringView text);
QAction* AppendMenuText(QWidget& menu, int id, QStringView text);

MenuPlace FindMenuItem(QWidget& menu, int id);
/// The place of the submenu whose first item has the id.
MenuPlace FindPopupByFirstItem(QWidget& menu, int id);
QAction* InsertMenuItemAt(MenuPlace place, int id, QStringView text);
void InsertMenuItemAt(MenuPlace place, QMenu& popup);
/// An empty text keeps the present one.
void ReplaceMenuItem(MenuPlace place, int newId, QStringView text = {});
void SetSubmitMenuItemText(QWidget& menu, QStringView text);
void DeleteMenuItemById(QWidget& menu, int id);
void EnableMenuItemById(QWidget& menu, int id, bool enable);
bool IsDirectSubmenu(const QWidget& menu, const QMenu& submenu);
void RemoveRedundantSeparators(QWidget& menu);
void FillToolbarDropDown(QMenu& popup);
/// Shows the popup at the tool bar's drop-down button and answers the chosen item.
QAction* TrackToolbarDropDown(QMenu& popup, QToolBar& toolbar);
