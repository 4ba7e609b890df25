/*
 * Turns amounts into text, with no-break spaces holding the digit groups together.
 */
#include "closing/ui/accounts/AccountTexts.h"

#include "Util/PUtil/values/Num.h"

QString AmountText(const CNum& amount)
{
    if (amount.IsInvalid())
        return QStringLiteral("#");
    return amount.IsEmpty() ? QString() : amount.ToDigits(u',', u'\u00A0');
}
