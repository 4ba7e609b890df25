#pragma once

// Bringing the statements of an older closing to the current form. Closings of formats up to 132 had rows without English texts;
// these get the English texts of the current templates' rows of the same Swedish text.

#include <QHash>
#include <QString>

class Statements;

// Swedish text to English text, from the headings and sums of a template file; a later row wins. False when the file cannot be read.
bool ReadTextMap(QHash<QString, QString>& map, const QString& path);

// Each row of the two statements whose text the current template of its statement holds takes that row's English text. Three
// wordings of older templates are looked up in their present form. A missing template leaves the texts as they were.
void AssignEnglishTexts(Statements& statements);
