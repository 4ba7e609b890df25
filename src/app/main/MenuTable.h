// The menu bar and the tool bar as tables of command ids. An item's text is "&Caption\tKey|PICTURE"; its key becomes the command's
// short cut, so that the menus and the keys never disagree.
#pragma once

#include <QKeySequence>
#include <QString>

#include <span>

struct MenuEntry {
    enum class Kind { Item, Separator, Submenu, End };

    Kind kind = Kind::Item;
    int id = 0;
    const char16_t* text = u"";
};

/// The five menus of the bar, in their order: "&Arkiv", "Ar&beta med", "&Kommando", "&Fönster", "&Hjälp". A Submenu entry opens a
/// menu that the next End closes; the top-level menus are Submenu entries too.
std::span<const MenuEntry> MainMenu();
/// The buttons of the tool bar: an id with a picture, 0 for a separator, or the place of the page title or the search field.
struct ToolButton {
    int id = 0;
    const char16_t* picture = u"";
    const char16_t* tip = u"";
    // A key of the main window for a command that no menu item carries; the record keys of the tip belong to the pages.
    const char16_t* key = u"";
};
std::span<const ToolButton> MainToolBar();

/// The keys of the main window for commands that neither a menu item nor a button carries.
struct KeyEntry {
    int id = 0;
    const char16_t* key = u"";
};
std::span<const KeyEntry> MainKeys();

struct MenuText {
    QString caption;
    QKeySequence key;
    QString picture;
};
/// Splits an item's text. The key is in the program's Swedish words: "Skift" is Shift, "Ctrl+Å" and "Ctrl+Ä" are those letters.
MenuText ParseMenuText(QStringView text);
