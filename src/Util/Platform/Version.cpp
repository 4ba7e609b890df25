/*
 * Answers questions of name and version from two sources: the constants below for the running
 * program, and the version resource read from the bytes of another file. IsRunningProgram decides
 * between them for GetFileVersionString and CModuleVersion alike, so no resource is read for the
 * program's own file. The caption is state shared by the whole process: SetWindowCaption replaces
 * it and WindowCaption reads it anew at each call.
 */
#include "Util/Platform/Version.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/VersionResource.h"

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

std::optional<QString> chosenCaption;

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("Kelvo Vallkor");
}

QString WindowCaption()
{
    return chosenCaption.value_or(ApplicationTitle());
}

void SetWindowCaption(std::optional<QString> caption)
{
    chosenCaption = std::move(caption);
}

QString GetProgramVersionString(QStringView valueName)
{
    const QString version = QStringLiteral("%1.%2").arg(majorVersion).arg(minorVersion);
    // These keys are matched with regard to case, unlike those of VersionResource::Find:
    // "productversion" gives "?" here.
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
    if (IsRunningProgram(file))
        return GetProgramVersionString(valueName);
    const auto resource = ReadVersionResourceOfFile(file.toString());
    if (!resource)
        return unknown.toString();
    // Swedish before US English, each in Unicode before the Western code page.
    for (const QStringView table : {u"041d04b0", u"041d04e4", u"040904b0", u"040904e4"})
        if (const auto value = resource->Find(table, valueName))
            return *value;
    return unknown.toString();
}

bool CModuleVersion::ReadVersionInfo(QStringView file)
{
    // An empty name is settled first, so it is never compared as a path.
    runningProgram = file.isEmpty() || IsRunningProgram(file);
    // An object can be used for several files; without this the text of the last one would outlive
    // a failed read.
    fileVersion.clear();
    if (runningProgram) {
        major = majorVersion;
        minor = minorVersion;
        return true;
    }
    const auto resource = ReadVersionResourceOfFile(file.toString());
    // Major is the high half and minor the low half: 0x07EA0001 gives 2026 and 1.
    major = resource ? int(resource->fileVersionMs >> 16) : 0;
    minor = resource ? int(resource->fileVersionMs & 0xFFFF) : 0;
    // Language 0x041d and code page 0x04b0 give the key "041d04b0".
    if (resource)
        fileVersion =
            resource->Find(QString::asprintf("%04x%04x", resource->language, resource->codePage), u"FileVersion").value_or(QString());
    return resource.has_value();
}

QString CModuleVersion::GetFileVersion() const
{
    return runningProgram ? GetProgramVersionString(u"FileVersion") : fileVersion;
}

// A variable that is set but empty still counts as a remote session. "x86_64" and "arm64" count as
// 64-bit, "i386" does not.
CWindowsVersion::CWindowsVersion()
    : name(QSysInfo::prettyProductName()), build(QSysInfo::kernelVersion()), is64Bit(QSysInfo::currentCpuArchitecture().contains(u"64")),
      remoteSession(qEnvironmentVariableIsSet("SSH_CONNECTION") || qEnvironmentVariableIsSet("XRDP_SESSION"))
{}

QString GetWindowsVersionText(const CWindowsVersion& version)
{
    return QStringLiteral("%1, %2-bit (Build: %3)").arg(version.name, version.is64Bit ? u"64" : u"32", version.build);
}
