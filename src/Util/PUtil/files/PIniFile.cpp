#include "Util/PUtil/files/PIniFile.h"

#include "Util/PUtil/values/Int.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Settings.h"

bool CPIniFile::WriteString(QStringView key, QStringView value) const
{
    return WriteIniString(section, key, value, file);
}

bool CPIniFile::WriteInt(QStringView key, int value) const
{
    return WriteIniInt(section, key, value, file);
}

QString CPIniFile::ReadString(QStringView key, QStringView defaultValue) const
{
    return ReadIniString(section, key, defaultValue, file);
}

bool CPIniFile::DeleteSection() const
{
    return DeleteIniSection(file, section);
}

QString CPIniFile::ReadStringMigrating(QStringView key) const
{
    if (file.isEmpty())
        return {};
    if (const std::optional<QString> value = FindIniString(section, key, file))
        return *value;
    const std::optional<QString> value = FindIniString(SettingsSection(), key, SettingsFilePath());
    if (value && WriteString(key, *value))
        DeleteSetting(key);
    return value.value_or(QString());
}

int CPIniFile::ReadIntMigrating(QStringView key, int defaultValue) const
{
    CInt number;
    number.SetFromText(ReadStringMigrating(key));
    return number.HasValue() ? number.GetValue() : defaultValue;
}

bool CPIniFile::ReadBoolMigrating(QStringView key, bool defaultValue) const
{
    return ReadIntMigrating(key, defaultValue) != 0;
}

bool CPIniFile::DeleteAddress2() const
{
    return DeleteIniKey(section, u"Address2", file);
}

bool CPIniFile::WriteLogFlag(bool on) const
{
    return WriteIniLogFlag(section, on, file);
}

int CPIniFile::GetLogSvcLink() const
{
    return GetIniLogSvcLink(section, 1, file);
}

bool CPIniFile::IsLogSvcLinkOn() const
{
    return IsIniLogSvcLinkOn(section, file);
}

bool WriteIniLogFlag(QStringView section, bool on, QStringView file)
{
    return WriteIniInt(section, u"Logg", on, file);
}

int GetIniLogSvcLink(QStringView section, int defaultValue, QStringView file)
{
    return file.isEmpty() ? 0 : ReadIniInt(section, u"LogSvcLink", defaultValue, file);
}

bool IsIniLogSvcLinkOn(QStringView section, QStringView file)
{
    return GetIniLogSvcLink(section, 0, file) != 0;
}
