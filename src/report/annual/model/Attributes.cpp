#include "report/annual/model/Attributes.h"

#include "report/annual/model/ReportElement.h"

Bilingual SplitMarkedText(QString text)
{
    return SplitBilingualText(text.replace(lineBreakMark.toString(), QStringLiteral("\r\n")));
}

std::optional<int> ColumnAttributes::GetYearsBack() const
{
    for (int back = 0; back < std::ssize(columnYearTexts); ++back)
        if (SameId(year, columnYearTexts[back]))
            return back;
    return std::nullopt;
}
