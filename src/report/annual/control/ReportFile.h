#pragma once

// Reads and writes the text of a report file, and tells the user in the words for that kind of file when it fails.

#include <QString>

#include <optional>

enum class ReportFileUse { Template, Data, Export, Import };

std::optional<QString> ReadReportFile(const QString& path, ReportFileUse use);
// A table that ships with the templates, such as the phrase list. None, after the warning filled with the path and what to do, when it
// cannot be read.
std::optional<QString> ReadTemplateTable(const QString& path, QStringView warning = u"Kan inte läsa '%s'.");
// Where the table of that name lies, the user's own before the shipped one. Empty, after a warning that names the file and the
// program's template folder, when neither holds it.
QString FindTemplateTable(QStringView name);
// An older file stays whole unless this succeeds.
bool WriteReportFile(const QString& path, const QString& text, ReportFileUse use);
