// Body texts between their stored form, the report text of ReportText.h, and the document of a rich-text editor.
//
// The effects @f, @k, @U and @u become bold, italic, underline and superscript, and carry on across line ends as they do in print.
// A list item is a line "@vaa" marker "@vbb" text: the marker ("•", or a number and a point) hangs at aa % of the width, the text at
// bb %, four per cent a level, at most five levels. A code that the editor does not show, such as a tab to a position, is kept as it
// stands; a tab typed in the editor becomes five blanks, as in texts from RTF. An at sign that starts no code, as in info@bolaget.se,
// shows as it stands.
#pragma once

#include <QString>

class QTextCharFormat;
class QTextDocument;

inline constexpr int deepestListLevel = 5;
inline constexpr int listIndentPercent = 4;

void ReportTextToDocument(QStringView text, QTextDocument& document);
QString DocumentToReportText(const QTextDocument& document);
/// The format for what is typed or pasted next to a code that the editor does not show: the effects of the text there, without the
/// code, which would otherwise be written back once for every character typed in its place.
QTextCharFormat WithoutHiddenCode(QTextCharFormat format);
/// The format stands for such a code.
bool HoldsHiddenCode(const QTextCharFormat& format);
