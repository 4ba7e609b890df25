// Menu items with pictures. An item's text is "&Caption\tKey|PICTURE", where the key and the picture may be left out.
// The style draws the items, the accelerator to the right and the picture in the left column, and the menu takes the access keys: a
// letter that several items share moves between them, and a letter of one item chooses it.
#pragma once

#include <QMenu>
#include <QStringView>

#include <functional>

class QAction;

enum class MenuPictures { Shown, Hidden };

void SetMenuItemText(QAction& item, QStringView text, MenuPictures pictures = MenuPictures::Shown);

/// The program's menus come in two looks: the style's own, or a flat light one with a grey column for the pictures (the setting
/// "OfficeXPMenuStyle", on unless it is 0), whose separators are half as high as an item. In both a disabled item shows no picture,
/// only its check mark.
enum class MenuLook { Classic, Flat };
MenuLook GetMenuLook();
void UseMenuLook(QMenu& menu, MenuLook look = GetMenuLook());

class CPBmpMenu : public QMenu {
public:
    explicit CPBmpMenu(QWidget* parent = nullptr);

    /// The item runs `run` with its command id. A text without a picture gets none.
    QAction* AddItem(QStringView text, int commandId, const std::function<void(int)>& run);
};
