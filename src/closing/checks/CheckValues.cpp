/*
 * Turns an amount into display text, dropping trailing zeros only behind a decimal comma: 12,50
 * becomes 12,5 while 1200 keeps its zeros.
 */
#include "closing/checks/CheckValues.h"

QString TrimmedAmountText(const CNum& amount)
{
    if (amount.IsInvalid())
        return QStringLiteral("#");
    if (amount.IsEmpty())
        return {};
    QString text = CNum6(amount).ToText(NumberMode::Grouped);
    if (text.contains(u',')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u','))
            text.chop(1);
    }
    return text;
}
