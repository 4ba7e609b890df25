#include "Util/PUtil/controls/EllipsisDelegate.h"

#include "Util/PUtil/values/StrUtil.h"

#include <QApplication>

void EllipsisDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* view = item.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    // The style keeps the text this far from either side of its place. A view that shortens in the middle, or not at all, keeps that.
    if (item.textElideMode == Qt::ElideRight && !item.features.testFlag(QStyleOptionViewItem::WrapText)) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view).width() - 2 * margin;
        item.text = FitTextWithEllipsis(item.text, room, item.fontMetrics);
        item.textElideMode = Qt::ElideNone;
    }
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
}
