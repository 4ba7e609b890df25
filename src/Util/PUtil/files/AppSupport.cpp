#include "Util/PUtil/files/AppSupport.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StringTable.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "Util/Platform/Version.h"

namespace {
CAppSupport* current = nullptr;
}

CAppSupport* AppSupport()
{
    return current;
}

CAppSupport::CAppSupport() : previous(std::exchange(current, this)), remoteSession(CWindowsVersion().remoteSession) {}

CAppSupport::~CAppSupport()
{
    current = previous;
    UseSettingsFile({}, {});
}

bool CAppSupport::Init(const QStringList& arguments)
{
    const QString name = LoadResString(GetSettingsFileNameId());
    const QString folder = GetUserDataFolder();
    QString file;
    if (!name.isEmpty() && !folder.isEmpty()) {
        CreateFolderPath(folder);
        file = AppendPath(folder, name);
        FetchOldSettingsFile(name);
    }
    const QString section = LoadResString(GetSettingsSectionId());
    UseSettingsFile(file, section.isEmpty() ? LoadResString(GetAppTitleId()) : section);

    const QStringList switches = {"/RegServer", "/Register", "-RegServer", "-Register"};
    registrationOnly = switches.contains(arguments.join(u' ').trimmed(), Qt::CaseInsensitive);
    return registrationOnly;
}

void CAppSupport::FetchOldSettingsFile(const QString& name)
{
    const QString newPath = AppendPath(GetUserDataFolder(), name);
    const QString oldPath = AppendPath(GetOldSettingsFolder(), GetFileTitleOfPath(name) + QStringLiteral(".ini"));
    if (FileExists(newPath) || !FileExists(oldPath))
        return;
    CopyFileViaTemp(oldPath, newPath);
    OnSettingsFileMoved();
}

bool CAppSupport::IsAutomationMode() const
{
    return ::IsAutomationMode();
}

QString CAppSupport::GetCommonDataFolder() const
{
    const QString shared = GetSharedDataFolder();
    if (!CreateFolderPath(shared)) {
        WriteDiagnosticLog(Format(u"Can't create '%s'.", shared));
        return {};
    }
    const QString folder = AppendPathWithSlash(shared, u"CommonData");
    if (!CreateFolderPath(folder)) {
        WarningBox(Format(u"Kan inte skapa katalogen '%s'.", folder));
        return {};
    }
    return folder;
}

QString CAppSupport::GetOldSettingsFolder() const
{
    return GetSpecialFolderPath(SpecialFolder::AppData);
}

QString CAppSupport::GetProgramName() const
{
    return ApplicationTitle().replace(u'/', u'_');
}

int CAppSupport::GetProfileInt(QStringView section, QStringView key, int defaultValue) const
{
    return ReadIniInt(section, key, defaultValue, SettingsFilePath());
}

bool CAppSupport::WriteProfileInt(QStringView section, QStringView key, int value)
{
    return WriteIniInt(section, key, value, SettingsFilePath());
}

QString CAppSupport::GetProfileString(QStringView section, QStringView key, QStringView defaultValue) const
{
    return ReadIniString(section, key, defaultValue, SettingsFilePath());
}

bool CAppSupport::WriteProfileString(QStringView section, QStringView key, QStringView value)
{
    return WriteIniString(section, key, value, SettingsFilePath());
}
