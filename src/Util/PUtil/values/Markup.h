// Recognises and removes the inline markup of screen texts, such as "{b:bold}".
#pragma once

#include <QString>

bool HasMarkup(QStringView text);
/// Leaves a text without markup as it is, braces included.
void StripMarkup(QString& text);
/// The title of a group box: a leading "#GRP" (in any case), which marks a title that the program sets, is not shown.
QString GroupTitleText(QStringView text);
