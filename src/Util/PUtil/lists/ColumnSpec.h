// The description of a list's columns, and the order that it is sorted in.
#pragma once

#include <QList>
#include <QString>

enum class ColumnAlign { Left = 0, Center = 1, Right = 2 };

constexpr Qt::Alignment AlignmentOf(ColumnAlign align)
{
    return Qt::AlignVCenter | (align == ColumnAlign::Left    ? Qt::AlignLeft
                               : align == ColumnAlign::Right ? Qt::AlignRight
                                                             : Qt::AlignHCenter);
}

struct ColumnSpec {
    QString caption = {};
    int percent = 0; ///< Of the list's width. Those of one list add up to 100.
    ColumnAlign align = ColumnAlign::Left;
    bool stretch = true; ///< Takes a share when the list changes width after the user has set the columns.
    bool sortable = true;
    /// The widest text that the column must show whole, such as the largest amount it can hold: the column is never laid out
    /// narrower than this text in the list's font, and the list scrolls sideways when such columns fill more than its width.
    QString widest = {};
    /// Where a text that the column cannot hold is shortened: a file name keeps its end too.
    Qt::TextElideMode elide = Qt::ElideRight;
};
using ColumnSpecs = QList<ColumnSpec>;

struct ColumnSort {
    int column = 0;
    Qt::SortOrder order = Qt::AscendingOrder;

    bool operator==(const ColumnSort&) const = default;
};
