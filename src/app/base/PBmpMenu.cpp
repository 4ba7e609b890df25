#include "app/base/PBmpMenu.h"

#include "Util/PUtil/controls/Pictures.h"

#include <QAction>

void SetMenuItemText(QAction& item, QStringView text, MenuPictures pictures)
{
    const qsizetype bar = text.indexOf(u'|');
    item.setText((bar < 0 ? text : text.first(bar)).toString());
    if (bar >= 0)
        item.setIcon(PictureIcon(text.sliced(bar + 1)));
    item.setIconVisibleInMenu(pictures == MenuPictures::Shown);
}
