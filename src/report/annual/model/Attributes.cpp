#include "report/annual/model/Attributes.h"

#include "report/annual/model/ReportElement.h"

namespace {
constexpr QStringView languageSeparator = u"^^";
}

Bilingual SplitBilingualText(const QString& text)
{
    const qsizetype separator = text.indexOf(languageSeparator);
    if (separator < 0)
        return {text, {}};
    return {text.left(separator), text.mid(separator + languageSeparator.size())};
}

QString JoinBilingualText(const Bilingual& text)
{
    return text.english.isEmpty() ? text.swedish : text.swedish + languageSeparator.toString() + text.english;
}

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
