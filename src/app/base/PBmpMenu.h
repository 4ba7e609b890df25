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

class CPBmpMenu : public QMenu {
public:
    using QMenu::QMenu;

    /// The item runs `run` with its command id. A text without a picture gets none.
    QAction* AddItem(QStringView text, int commandId, const std::function<void(int)>& run);
};
