#pragma once

// The program's name and version, and the system that it runs on.

#include <QString>

#include <optional>

// "Kelvo Vallkor": the caption of boxes and the name of the log.
QString ApplicationTitle();
// The caption of the message boxes and progress windows that this module shows: its title, until a caller names another, as the
// exchange server's host does with its header. An empty caption stays empty; no caption gives the title back.
QString WindowCaption();
void SetWindowCaption(std::optional<QString> caption);

// "ProductName", "ProductVersion" ("2026.1"), "FileVersion" (the version, two blanks and the release date), "CompanyName",
// "FileDescription" or "LegalCopyright". Any other name gives "?".
QString GetProgramVersionString(QStringView valueName);
// The same for a file: the running program's as above, a Windows program file or library from its version resource, in Swedish or
// else in English. "?" for a file without one.
QString GetFileVersionString(QStringView file, QStringView valueName);

// The version numbers of a program file.
class CModuleVersion {
public:
    // No file means the running program; false for a file without a version resource.
    bool ReadVersionInfo(QStringView file = {});
    // "FileVersion" in the language of the file's first translation; empty without one.
    QString GetFileVersion() const;

    int major = 0;
    int minor = 0;

private:
    bool runningProgram = false;
    QString fileVersion;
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
