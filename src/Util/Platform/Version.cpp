#include "Util/Platform/Version.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"

#include <QHash>
#include <QSysInfo>

namespace {

// The major number is the last year whose rates the program knows. The version of the CMake project follows these.
constexpr int majorVersion = 2026;
constexpr int minorVersion = 1;
constexpr QStringView releaseDate = u"2026-01-15";
constexpr QStringView unknown = u"?";

bool IsRunningProgram(QStringView file)
{
    return IsSamePath(file, GetProgramFolder() + GetProgramFileName());
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("Kelvo Vallkor");
}

QString GetProgramVersionString(QStringView valueName)
{
    const QString version = QStringLiteral("%1.%2").arg(majorVersion).arg(minorVersion);
    const QHash<QString, QString> values = {
        {"ProductName", ApplicationTitle()},
        {"FileDescription", ApplicationTitle()},
        {"ProductVersion", version},
        {"FileVersion", QStringLiteral("%1  %2").arg(version, releaseDate)},
        {"CompanyName", "Kelvo"},
        {"LegalCopyright", QStringLiteral("© %1 Kelvo").arg(majorVersion)},
    };
    return values.value(valueName.toString(), unknown.toString());
}

QString GetFileVersionString(QStringView file, QStringView valueName)
{
    return IsRunningProgram(file) ? GetProgramVersionString(valueName) : unknown.toString();
}

bool CModuleVersion::ReadVersionInfo(QStringView file)
{
    const bool known = file.isEmpty() || IsRunningProgram(file);
    major = known ? majorVersion : 0;
    minor = known ? minorVersion : 0;
    return known;
}

QString CModuleVersion::GetFileVersion() const
{
    return major != 0 ? GetProgramVersionString(u"FileVersion") : QString();
}

CWindowsVersion::CWindowsVersion()
    : name(QSysInfo::prettyProductName()), build(QSysInfo::kernelVersion()), is64Bit(QSysInfo::currentCpuArchitecture().contains(u"64")),
      remoteSession(qEnvironmentVariableIsSet("SSH_CONNECTION") || qEnvironmentVariableIsSet("XRDP_SESSION"))
{}

QString GetWindowsVersionText(const CWindowsVersion& version)
{
    return QStringLiteral("%1, %2-bit (Build: %3)").arg(version.name, version.is64Bit ? u"64" : u"32", version.build);
}
