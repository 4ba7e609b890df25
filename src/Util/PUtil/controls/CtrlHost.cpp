#include "Util/PUtil/controls/CtrlHost.h"

#include "Util/PUtil/controls/PCtrl.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace {

constexpr int firstFreeId = 20001;
constexpr int idLimit = 65535;

// The ids of the widgets that have one. A dynamic property would do, but reading one searches the class's own properties first,
// and a host reads the ids of all its controls each time that it looks for one. Never destroyed, as a widget may outlive statics.
QHash<const QWidget*, int>& Ids()
{
    static auto* const ids = new QHash<const QWidget*, int>;
    return *ids;
}

// Stops at the first control for which the visitor answers true, and answers that.
template <class Visitor>
bool VisitCtrls(const QWidget& container, const QHash<const QWidget*, int>& ids, const Visitor& visit)
{
    for (QObject* object : container.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        if (const auto found = ids.constFind(child); found != ids.cend() && *found != NoCtrlId && visit(child, *found))
            return true;
        if (!dynamic_cast<CtrlHost*>(child) && VisitCtrls(*child, ids, visit))
            return true;
    }
    return false;
}

} // namespace

CtrlHost* HostOf(const QWidget& widget)
{
    return FindAncestorOfClass<CtrlHost>(widget);
}

void SetCtrlId(QWidget& widget, int id)
{
    QHash<const QWidget*, int>& ids = Ids();
    if (const auto found = ids.find(&widget); found != ids.end()) {
        *found = id;
        return;
    }
    ids.insert(&widget, id);
    QObject::connect(&widget, &QObject::destroyed, [key = &widget] { Ids().remove(key); });
}

int CtrlIdOf(const QWidget& widget)
{
    return Ids().value(&widget, NoCtrlId);
}

QList<QWidget*> CtrlsOf(const QWidget& host)
{
    QList<QWidget*> found;
    VisitCtrls(host, Ids(), [&found](QWidget* control, int) {
        found << control;
        return false;
    });
    return found;
}

QWidget* FindCtrl(const QWidget& host, int id)
{
    QWidget* found = nullptr;
    VisitCtrls(host, Ids(), [&found, id](QWidget* control, int controlId) {
        if (controlId == id)
            found = control;
        return found != nullptr;
    });
    return found;
}

int FindFreeCtrlId(const QWidget& host)
{
    QSet<int> used;
    for (const QWidget* control : CtrlsOf(host))
        used << CtrlIdOf(*control);
    for (int id = firstFreeId; id < idLimit; ++id)
        if (!used.contains(id))
            return id;
    return NoCtrlId;
}

void CommitFocusedCtrl()
{
    QWidget* focused = QApplication::focusWidget();
    // While a menu bar has the keyboard, the field has already committed on losing the focus.
    if (!focused)
        return;
    // Committing a grid's cell may delete its editor, so the chain is taken first.
    QList<QPointer<QWidget>> chain;
    for (QWidget* widget = focused; widget && !widget->isWindow(); widget = widget->parentWidget())
        chain << widget;
    for (const QPointer<QWidget>& widget : chain) {
        if (auto* control = dynamic_cast<CPCtrl*>(widget.data()))
            control->Commit();
        if (auto* host = dynamic_cast<CtrlHost*>(widget.data()))
            host->CommitCurrentEdit();
    }
}
