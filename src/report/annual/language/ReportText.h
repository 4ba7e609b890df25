#pragma once

// Body texts are stored as report text: CR LF ends a line, @f is bold, @k italic, @U underlined, @u raised, @n normal, @vnn a tab,
// and @@ an at sign.

#include <QString>

// RTF without the enclosing group.
QString ReportTextToRtfBody(QStringView text);
QString ReportTextToRtf(QStringView text);
// Reads what a rich-text editor writes: the effects and tabs of the text, whose groups, such as the font table, fall away.
QString RtfToReportText(QStringView rtf);
// Without the codes of the effects, for comparing texts.
QString StripReportTextCodes(QString text);
