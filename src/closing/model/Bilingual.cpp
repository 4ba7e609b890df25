#include "closing/model/Bilingual.h"

namespace {
constexpr QStringView languageMark = u"^^";
}

Bilingual SplitBilingualText(const QString& text)
{
    const qsizetype mark = text.indexOf(languageMark);
    return mark < 0 ? Bilingual{text} : Bilingual{text.left(mark), text.mid(mark + languageMark.size())};
}

QString JoinBilingualText(const Bilingual& text)
{
    return text.english.isEmpty() ? text.swedish : text.swedish + languageMark.toString() + text.english;
}
