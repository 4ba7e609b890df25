// The separators of numbers, dates and times, which are Swedish whatever the machine's locale.
#pragma once

#include <QString>

enum class LocaleText { DecimalSeparator, ThousandsSeparator, DateSeparator, TimeSeparator };
QString GetLocaleText(LocaleText which);
