#pragma once

// Small helpers around help, locale and typed values. The desktop and the registry are in Util/Platform.

#include "Util/PUtil/values/PTypeInfo.h"

#include <QString>

// Shows the help for a topic number given as text; false when the text is no number.
bool ShowHelpTopic(QStringView topic);

// Always Swedish, whatever the machine's locale.
enum class LocaleText { DecimalSeparator, ThousandsSeparator, DateSeparator, TimeSeparator };
QString GetLocaleText(LocaleText which);

// The width in characters that a typed value's text needs; -1 for a type without one.
int GetDefaultTextWidth(TypeId type);
