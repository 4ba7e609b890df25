/*
 * Draws menus in one of two looks and fills them with items built from a single text. Two shared
 * style objects, one per look, wrap a fresh copy of the application's style: they paint the flat
 * parts themselves and hand the rest, such as text and pictures, to the base style. A menu gets
 * its style through UseMenuLook, which CPBmpMenu calls when it is constructed. AddItem then splits
 * the text into caption and picture and ties the action to a command id.
 */
#include "app/base/PBmpMenu.h"

#include "Util/PUtil/controls/Pictures.h"
#include "Util/Platform/Settings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

constexpr QRgb flatText = 0x000000, flatGreyText = 0x808080, flatBackground = 0xFFFFFF, flatSelected = 0xC8D0D4, flatColumn = 0xB1B1B1;

// Draws the items of a menu in its look; the style of the application does the rest.
class MenuStyle : public QProxyStyle {
public:
    // The base style is made anew from its name, because a proxy takes ownership of a style object
    // handed to it and the application still needs its own.
    explicit MenuStyle(MenuLook look) : QProxyStyle(QApplication::style()->name()), look(look) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == PE_PanelMenu && look == MenuLook::Flat)
            painter->fillRect(option->rect, QColor(flatBackground));
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !menuItem) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem item = *menuItem;
        if (!(item.state & State_Enabled))
            item.icon = QIcon();
        // DrawFlat changes the copied item as well as painting, so the base style afterwards draws
        // the content with the adjusted palette and state.
        if (look == MenuLook::Flat && !DrawFlat(item, *painter))
            return;
        QProxyStyle::drawControl(element, &item, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override
    {
        const QSize usual = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || !menuItem || look != MenuLook::Flat || menuItem->menuItemType != QStyleOptionMenuItem::Separator)
            return usual;
        // A separator is half as high as an item, so that its line stands clear of the items around it.
        QStyleOptionMenuItem item = *menuItem;
        // Measured as an ordinary item with one line of text: if that comes to 22 pixels, the
        // separator gets 11.
        item.menuItemType = QStyleOptionMenuItem::Normal;
        const QSize itemSize = QProxyStyle::sizeFromContents(type, &item, {size.width(), item.fontMetrics.height()}, widget);
        return {usual.width(), itemSize.height() / 2};
    }

private:
    // Paints the background, the column and a separator; false when nothing more is to be drawn.
    static bool DrawFlat(QStyleOptionMenuItem& item, QPainter& painter)
    {
        const QRect rect = item.rect;
        const bool separator = item.menuItemType == QStyleOptionMenuItem::Separator;
        const bool enabled = item.state & State_Enabled;
        const bool selected = enabled && (item.state & State_Selected) && !separator;
        const int height = rect.height();
        // The column is as wide as an item is high, rounded to an odd number. A separator doubles
        // its height first to arrive at the same width: an item of 22 gives 23, and its separator
        // of 11 gives 22 / 2 * 2 + 1 = 23, so the column runs on unbroken.
        const int column = (separator ? 2 * height : height) / 2 * 2 + 1;
        const QColor background(selected ? flatSelected : flatBackground);
        painter.save();
        if (selected) {
            painter.fillRect(rect, background);
            painter.setPen(QColor(flatText));
            // An outline reaches one pixel beyond the width and height it is given, hence the
            // smaller rectangle.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        } else {
            painter.fillRect(rect.adjusted(column, 0, 0, 0), background);
            painter.fillRect(QRect(rect.left(), rect.top(), column, height), QColor(flatColumn));
        }
        if (separator) {
            painter.setPen(QColor(flatGreyText));
            painter.drawLine(rect.left() + column, rect.center().y(), rect.right(), rect.center().y());
        }
        painter.restore();
        if (separator)
            return false;
        const QColor text(enabled ? flatText : flatGreyText);
        // The colour is set for every group and role listed, so that it holds whichever of them
        // the base style picks for this item.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::HighlightedText})
                item.palette.setColor(group, role, text);
        // Otherwise the base style would treat the item as selected and could paint its own
        // highlight over the flat one.
        item.state &= ~State_Selected;
        return true;
    }

    MenuLook look;
};

QStyle& StyleOf(MenuLook look)
{
    // Made on the first call, which must come after the QApplication exists. Menus share these
    // objects and do not own them.
    static MenuStyle classic(MenuLook::Classic), flat(MenuLook::Flat);
    return look == MenuLook::Flat ? static_cast<QStyle&>(flat) : classic;
}

} // namespace

MenuLook GetMenuLook()
{
    return ReadSettingInt(u"OfficeXPMenuStyle", 1) != 0 ? MenuLook::Flat : MenuLook::Classic;
}

void UseMenuLook(QMenu& menu, MenuLook look)
{
    menu.setStyle(&StyleOf(look));
}

CPBmpMenu::CPBmpMenu(QWidget* parent) : QMenu(parent)
{
    UseMenuLook(*this);
}

void SetMenuItemText(QAction& item, QStringView text, MenuPictures pictures)
{
    // "Open\tCtrl+O|OPEN" is cut at index 11 into the text "Open\tCtrl+O" and the picture name
    // "OPEN". Without a bar the whole text is used and an icon set earlier stays.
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
    // The lambda keeps its own copy of the callback, and the connection ends with the menu.
    connect(item, &QAction::triggered, this, [run, commandId] { run(commandId); });
    return item;
}
