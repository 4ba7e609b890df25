/*
 * Works out how many years back a table cell lies, from its column's year designation and its
 * row's text.
 */
#include "common/DigitalIds.h"

#include "closing/model/ClosingSettings.h"
#include "common/TabTable.h"
#include "report/annual/model/RepTabell.h"

bool IsOpeningBalanceText(QStringView text)
{
    return StartsWithNoCase(text, u"Ingående");
}

int GetCellYearOffset(const CRepTabell& table, int row, int column, const ClosingSettings& closing)
{
    const QString year = table.GetColumnYear(column);
    int offset = EqualsNoCase(year, u"Föregående")     ? 1
                 : EqualsNoCase(year, u"FFöregående")  ? 2
                 : EqualsNoCase(year, u"FFFöregående") ? 3
                                                       : 0;
    // An opening balance is the previous year's closing balance: outside K3, "Ingående" under
    // "Föregående" gives 1 + 1 = 2.
    if (closing.framework != RuleSet::K3 && IsOpeningBalanceText(table.GetCellText(0, row)))
        ++offset;
    return offset;
}
