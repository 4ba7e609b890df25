/*
 * Splits heading and cell text into its languages with real line breaks, and places a column's
 * year text in the list of years.
 */
#include "report/annual/model/Attributes.h"

#include "Util/PUtil/values/StrUtil.h"
#include "report/annual/model/ReportElement.h"

Bilingual SplitMarkedText(QString text)
{
    return SplitBilingualText(ReplaceAllIn(text, lineBreakMark, u"\r\n"));
}

std::optional<int> ColumnAttributes::GetYearsBack() const
{
    // "Föregående" gives 1; a text outside the list gives nullopt.
    for (int back = 0; back < std::ssize(columnYearTexts); ++back)
        if (SameId(year, columnYearTexts[back]))
            return back;
    return std::nullopt;
}
