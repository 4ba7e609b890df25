// Menu items with pictures. An item's text is "&Caption\tKey|PICTURE", where the key and the picture may be left out.
#pragma once

#include <QStringView>

class QAction;

enum class MenuPictures { Shown, Hidden };

void SetMenuItemText(QAction& item, QStringView text, MenuPictures pictures = MenuPictures::Shown);
