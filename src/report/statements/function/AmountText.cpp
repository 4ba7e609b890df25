/*
 * Turns amounts and percentages into cell text and typed percentages back into numbers, warning
 * the user when an entry is not a number from 0 to 100.
 */
#include "report/statements/function/AmountText.h"

#include "Util/Platform/Prompt.h"

QString FormatAmountText(const CNum2& amount)
{
    return amount.ToText(NumberMode::Grouped);
}

QString FormatPercentText(const CNum2& percent)
{
    return percent.ToText(NumberMode::GroupedTrimmed) + u'%';
}

CNum2 ParsePercentText(QString text)
{
    // The text is a copy, so stripping the sign leaves the caller's string alone; "12,5%" and
    // "12,5" read the same.
    const CNum2 percent = CNum2::FromText(text.remove(u'%'));
    if (percent.IsInvalid()) {
        Beep();
        WarningBox(u"Procenten ska vara ett tal.");
    } else if (percent < 0)
        WarningBox(u"Procenten får inte vara negativa.");
    else if (percent > 100)
        WarningBox(u"Procenten får inte överstiga 100.");
    else
        return percent;
    return CNum2::Empty();
}
