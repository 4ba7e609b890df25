#pragma once

// Body texts are stored as report text: CR LF ends a line, @f is bold, @k italic, @U underlined, @u raised, @n normal, @vnn a tab,
// and @@ an at sign. An at sign before anything that makes no code of the print engine, as in info@bolaget.se, is an at sign too.

#include <QString>

// RTF without the enclosing group.
QString ReportTextToRtfBody(QStringView text);
QString ReportTextToRtf(QStringView text);
// Reads what a rich-text editor writes: the effects and tabs of the text, whose groups, such as the font table, fall away.
QString RtfToReportText(QStringView rtf);
// The text as the print engine takes it: an at sign that starts no code doubled, so that it prints.
QString KeepLoneAtSigns(QStringView text);
// Without the codes of the effects, for comparing texts.
QString StripReportTextCodes(QString text);
// The words that the printed text shows, as a text without codes: an effect falls away, "@@" is an at sign, a new line of print is a
// line break, and a tab a blank, none at the start of a line (a list item's marker and its text stand a blank apart).
QString ReportTextToPlainText(QStringView text);
