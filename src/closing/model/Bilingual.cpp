#include "closing/model/Bilingual.h"

namespace {
constexpr QStringView languageMark = u"^^";
}

Bilingual SplitBilingualText(const QString& text)
{
    // Most texts are Swedish alone; a look for the mark's first character costs less than the search for the mark.
    const qsizetype mark = text.contains(languageMark.front()) ? text.indexOf(languageMark) : -1;
    return mark < 0 ? Bilingual{text} : Bilingual{text.left(mark), text.mid(mark + languageMark.size())};
}

QString JoinBilingualText(const Bilingual& text)
{
    return text.english.isEmpty() ? text.swedish : text.swedish + languageMark.toString() + text.english;
}
