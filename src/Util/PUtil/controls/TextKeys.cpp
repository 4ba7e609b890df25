#include "Util/PUtil/controls/TextKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A combo box that takes text hands its keys to its line edit directly, past the filters.
bool IsTextField(const QObject* watched)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(watched))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(watched) || qobject_cast<const QTextEdit*>(watched) ||
           qobject_cast<const QPlainTextEdit*>(watched);
}

// Sees the keys before the field does, as the field's own handling of the shortcut test would accept them.
class LineCuttingKeys : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!key || !IsTextField(watched) || !IsLineCuttingKey(static_cast<const QKeyEvent&>(*event)))
            return false;
        // Not wanted by the field, so that a shortcut runs; a press that no shortcut took ends here, and goes to no parent.
        event->setAccepted(event->type() == QEvent::KeyPress);
        return true;
    }
};

} // namespace

bool IsLineCuttingKey(const QKeyEvent& event)
{
    return event.matches(QKeySequence::DeleteEndOfLine) || event.matches(QKeySequence::DeleteCompleteLine);
}

void LeaveLineCuttingKeysToShortcuts()
{
    static LineCuttingKeys keys;
    qApp->removeEventFilter(&keys);
    qApp->installEventFilter(&keys);
}
