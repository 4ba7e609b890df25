#include "Util/PUtil/controls/CtrlHost.h"

#include "Util/PUtil/controls/PCtrl.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr char idProperty[] = "ctrlId";
constexpr int firstFreeId = 20001;
constexpr int idLimit = 65535;

void CollectCtrls(const QWidget& container, QList<QWidget*>& found)
{
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (CtrlIdOf(*child) != NoCtrlId)
            found << child;
        if (!dynamic_cast<CtrlHost*>(child))
            CollectCtrls(*child, found);
    }
}

} // namespace

CtrlHost* HostOf(const QWidget& widget)
{
    return FindAncestorOfClass<CtrlHost>(widget);
}

void SetCtrlId(QWidget& widget, int id)
{
    widget.setProperty(idProperty, id);
}

int CtrlIdOf(const QWidget& widget)
{
    const QVariant id = widget.property(idProperty);
    return id.isValid() ? id.toInt() : NoCtrlId;
}

QList<QWidget*> CtrlsOf(const QWidget& host)
{
    QList<QWidget*> found;
    CollectCtrls(host, found);
    return found;
}

QWidget* FindCtrl(const QWidget& host, int id)
{
    for (QWidget* control : CtrlsOf(host))
        if (CtrlIdOf(*control) == id)
            return control;
    return nullptr;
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
