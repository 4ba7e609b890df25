#pragma once

// Body texts are stored as report text: CR LF ends a line, @f is bold, @k italic, @U underlined, @u raised, @n normal, @vnn a tab,
// and @@ an at sign.

#include <QString>

// RTF without the enclosing group.
QString ReportTextToRtfBody(QStringView text);
