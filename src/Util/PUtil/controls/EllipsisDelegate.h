// The item delegate of Qt's own trees and lists in the program's dialogs: a text that its column cannot hold is cut as every text of
// the program is (FitTextWithEllipsis), not with the style's own mark.
#pragma once

#include <QStyledItemDelegate>

class EllipsisDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
