#pragma once

// INI files. Sections and keys match without regard to case, and a write keeps every other line as it stands and reaches the disk
// at once. Files are Windows-1252, or UTF-8 with a byte order mark once a value needs it. An empty file path reads as the empty
// text and refuses every write.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

// Nothing when the key is missing.
std::optional<QString> FindIniString(QStringView section, QStringView key, QStringView file);
QString ReadIniString(QStringView section, QStringView key, QStringView defaultValue, QStringView file);
// The number that the value begins with: 0 when it begins with none, the default when it is missing or empty.
int ReadIniInt(QStringView section, QStringView key, int defaultValue, QStringView file);

// False when something stands at the path that cannot be read as a file, such as a folder; such a file is never written over.
bool IsIniFileReadable(QStringView file);

QStringList ReadIniSections(QStringView file);
QStringList ReadIniKeys(QStringView section, QStringView file);

// A line break in the value becomes a blank.
bool WriteIniString(QStringView section, QStringView key, QStringView value, QStringView file);
// Several values of one section in one write of the file, as if each were written in turn; none when a key cannot be stored.
bool WriteIniStrings(QStringView section, std::initializer_list<std::pair<QStringView, QStringView>> values, QStringView file);
bool WriteIniInt(QStringView section, QStringView key, int value, QStringView file);
bool DeleteIniKey(QStringView section, QStringView key, QStringView file);
bool DeleteIniSection(QStringView file, QStringView section);
