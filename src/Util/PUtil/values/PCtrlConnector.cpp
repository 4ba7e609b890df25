/*
 * Keeps the two pointers of a binding in step. Attach and Detach set or clear both, and each
 * destructor breaks the link, so neither side is left pointing at a dead partner. Input from the
 * control runs with fromControl raised, which makes RedisplayUnlessFromControl leave the typed
 * content alone.
 */
#include "Util/PUtil/values/PCtrlConnector.h"

#include <QScopedValueRollback>

BoundControl::~BoundControl()
{
    if (boundConnector)
        boundConnector->Detach();
}

CPCtrlConnector::~CPCtrlConnector()
{
    Detach();
}

void CPCtrlConnector::Attach(BoundControl* newControl)
{
    Detach();
    if (!newControl)
        return;
    // A control bound elsewhere must leave that connector first, or two connectors would point at
    // it.
    if (newControl->boundConnector)
        newControl->boundConnector->Detach();
    control = newControl;
    control->boundConnector = this;
    control->UpdateControl();
}

void CPCtrlConnector::Detach()
{
    if (control)
        control->boundConnector = nullptr;
    control = nullptr;
}

void CPCtrlConnector::SetText(QStringView text)
{
    const QScopedValueRollback input(fromControl, true);
    TakeText(text);
}

void CPCtrlConnector::SetInt(int value)
{
    const QScopedValueRollback input(fromControl, true);
    TakeInt(value);
}

QString CPCtrlConnector::GetInvalidValueText() const
{
    return QStringLiteral("Ogiltigt värde.");
}

void CPCtrlConnector::Redisplay() const
{
    if (control)
        control->UpdateControl();
}

void CPCtrlConnector::RedisplayUnlessFromControl() const
{
    if (!fromControl)
        Redisplay();
}
