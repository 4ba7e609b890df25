#pragma once

// The user's settings: the keys of the program's section in "VALLKOR.INI". They work with or without an application object.

#include <QString>

#include <initializer_list>
#include <utility>

int ReadSettingInt(QStringView key, int defaultValue = 0);
QString ReadSettingString(QStringView key, QStringView defaultValue = {});
bool WriteSettingInt(QStringView key, int value);
bool WriteSettingString(QStringView key, QStringView value);
// Several keys in one write of the file.
bool WriteSettingStrings(std::initializer_list<std::pair<QStringView, QStringView>> values);
bool DeleteSetting(QStringView key);

// The folder of the settings file, without a trailing separator. Created when missing.
QString GetIniFolder();

// For the functions of IniFile.h, to reach other sections of the file.
QString SettingsFilePath();
QString SettingsSection();

// Makes another file or section the program's. An empty text gives the usual one back.
void UseSettingsFile(QStringView file, QStringView section);
