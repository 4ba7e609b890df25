/*
 * Answers from a fixed switch without a default, so an enumerator that has no case gives an empty
 * text.
 */
#include "Util/PUtil/values/LocaleText.h"

QString GetLocaleText(LocaleText which)
{
    switch (which) {
    case LocaleText::DecimalSeparator: return QStringLiteral(",");
    case LocaleText::ThousandsSeparator: return QChar(QChar::Nbsp);
    case LocaleText::DateSeparator: return QStringLiteral("-");
    case LocaleText::TimeSeparator: return QStringLiteral(":");
    }
    return {};
}
