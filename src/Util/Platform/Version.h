#pragma once

// The program's name and version, and the system that it runs on.

#include <QString>

// "Kelvo Vallkor": the caption of boxes and the name of the log.
QString ApplicationTitle();

// "ProductName", "ProductVersion" ("2026.1"), "FileVersion" (the version, two blanks and the release date), "CompanyName",
// "FileDescription" or "LegalCopyright". Any other name gives "?".
QString GetProgramVersionString(QStringView valueName);
// The same for the running program's own file. Other files carry no version record here and give "?".
QString GetFileVersionString(QStringView file, QStringView valueName);

// The version numbers of the running program.
class CModuleVersion {
public:
    // No file means the running program; for any other the answer is false.
    bool ReadVersionInfo(QStringView file = {});
    QString GetFileVersion() const;

    int major = 0;
    int minor = 0;
};

// The operating system. It always counts as a current one.
struct CWindowsVersion {
    CWindowsVersion();
    bool IsWindows2000OrLater() const { return true; }

    QString name;
    QString build;
    bool is64Bit = false;
    bool remoteSession = false;
};

// One line, such as "Debian GNU/Linux 12 (bookworm), 64-bit (Build: 6.1.0)".
QString GetWindowsVersionText(const CWindowsVersion& version = {});
