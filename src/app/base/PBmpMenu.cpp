#include "app/base/PBmpMenu.h"

#include "Util/PUtil/controls/Pictures.h"

#include <QAction>
#include <QMenu>

void SetMenuItemText(QAction& item, QStringView text, MenuPictures pictures)
{
    const qsizetype bar = text.indexOf(u'|');
    item.setText((bar < 0 ? text : text.first(bar)).toString());
    if (bar >= 0)
        item.setIcon(PictureIcon(text.sliced(bar + 1)));
    item.setIconVisibleInMenu(pictures == MenuPictures::Shown);
}

QAction* CPBmpMenu::AddItem(QStringView text, int commandId, const std::function<void(int)>& run)
{
    QAction* item = addAction(QString());
    SetMenuItemText(*item, text);
    item->setData(commandId);
    connect(item, &QAction::triggered, this, [run, commandId] { run(commandId); });
    return item;
}
