// A control in the header band of a view.
#pragma once

#include <QList>
#include <QString>

/// In place of a button, the drop-down field that searches the page.
constexpr int SearchFieldId = 8031;

/// A button runs the command of its id, and is enabled when that is.
struct HeaderButton {
    int id = -1;
    QString caption{}; ///< As for CPButton: "b_lC_PICTURE:text\ntooltip".
    int gap = 0;       ///< Further pixels after it.
};

using HeaderButtons = QList<HeaderButton>;
