/*
 * Starts a search on Enter or a click on the icon, through the callback given at construction.
 */
#include "app/base/help/WebSearchEdit.h"

#include "Util/PUtil/controls/Pictures.h"

#include <QAction>
#include <QKeyEvent>

CWebSearchEdit::CWebSearchEdit(std::function<void(const QString&)> search, QWidget* parent) : QLineEdit(parent), search(std::move(search))
{
    setPlaceholderText("Sök i hjälpen");
    setAccessibleName(placeholderText());
    connect(addAction(PictureIcon(u"HELP_SEARCH"), TrailingPosition), &QAction::triggered, this, [this] { OnBrowse(); });
}

void CWebSearchEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Lets the next typing replace the old words.
    selectAll();
}

void CWebSearchEdit::keyPressEvent(QKeyEvent* event)
{
    // Not passed on, so a surrounding dialog does not take Enter for its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        OnBrowse();
    else
        QLineEdit::keyPressEvent(event);
}
