#include "Util/Platform/Settings.h"

#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"

#include <QFile>

#include <sys/stat.h>

namespace {
QString chosenFile;
QString chosenSection;
} // namespace

int ReadSettingInt(QStringView key, int defaultValue)
{
    return ReadIniInt(SettingsSection(), key, defaultValue, SettingsFilePath());
}

QString ReadSettingString(QStringView key, QStringView defaultValue)
{
    return ReadIniString(SettingsSection(), key, defaultValue, SettingsFilePath());
}

bool WriteSettingInt(QStringView key, int value)
{
    return WriteIniInt(SettingsSection(), key, value, SettingsFilePath());
}

bool WriteSettingString(QStringView key, QStringView value)
{
    return WriteIniString(SettingsSection(), key, value, SettingsFilePath());
}

bool WriteSettingStrings(std::initializer_list<std::pair<QStringView, QStringView>> values)
{
    return WriteIniStrings(SettingsSection(), values, SettingsFilePath());
}

bool DeleteSetting(QStringView key)
{
    return DeleteIniKey(SettingsSection(), key, SettingsFilePath());
}

namespace {

// One call to the system for the folder as it is made; only a folder that is not there so is looked for without regard to case.
bool IsFolderAsWritten(const QString& folder)
{
    struct stat status {};
    return IsAbsolutePath(folder) && ::stat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

QString GetIniFolder()
{
    // Every setting that is read asks for the folder, so it is made once for each home folder.
    static QString made;
    const QString folder = AppendPath(GetSpecialFolderPath(SpecialFolder::AppData), u"QELT/QELT Vallkor");
    if (folder != made || !(IsFolderAsWritten(folder) || IsExistingFolder(folder))) {
        CreateFolderPath(folder);
        made = folder;
    }
    return folder;
}

QString SettingsFilePath()
{
    return chosenFile.isEmpty() ? AppendPath(GetIniFolder(), u"VALLKOR.INI") : chosenFile;
}

QString SettingsSection()
{
    return chosenSection.isEmpty() ? QStringLiteral("QELT Vallkor") : chosenSection;
}

void UseSettingsFile(QStringView file, QStringView section)
{
    chosenFile = file.toString();
    chosenSection = section.toString();
}
