#pragma once

// Where things lie. Every result ends with a separator, and only the temporary folder is created by asking for it.

#include <QString>
#include <QStringList>

enum class SpecialFolder {
    Documents,
    Desktop,
    AppData,       // settings: XDG_CONFIG_HOME
    LocalAppData,  // XDG_DATA_HOME
    CommonAppData, // XDG_DATA_HOME too, since the program keeps all its data per user
    Home
};

QString GetSpecialFolderPath(SpecialFolder folder);
// The name under which the user knows the folder, without a separator.
QString GetSpecialFolderDisplayName(SpecialFolder folder);

// A path with a special folder replaced by its display name, or by another text, and back.
QString ToDisplayPath(QStringView path, SpecialFolder folder, QStringView displayName = {});
QString FromDisplayPath(QStringView displayPath, SpecialFolder folder, QStringView displayName = {});
QString ToDocumentsDisplayPath(QStringView path);

// The folder that an environment variable names when it is set, else one that is private to the user. Empty when none can be made.
QString GetTempFolder(const char* variable = nullptr);
// A folder of the system's temporary folder (TMPDIR, else /tmp) that only this user can enter, named after the base and the user,
// with a trailing separator. Empty when it cannot be made so, as when another user owns a folder of that name.
QString GetPrivateTempFolder(QStringView baseName);
// Where that folder is, whether or not it could be made: for naming it when it could not.
QString PrivateTempFolderPath(QStringView baseName);

// Without a trailing separator. Only for making a path on the command line absolute.
QString GetCurrentFolder();
// Where an optical disc is mounted; empty when none is.
QString FindCdRomDrive();

QString GetProgramFolder();
QString GetProgramFileName();

// The data that comes with the program: <program folder>/../share/vallkor/.
QString ShippedDataFolder();
QString ShippedDataPath(QStringView relativePath);

// "mall": templates and rate tables. What the user downloads or saves lies in the user's folder and hides the shipped file.
QString UserTemplateFolder();
QString ShippedTemplateFolder();
// The full path of the template with that name; empty when neither folder has it.
QString FindTemplateFile(QStringView name);
// The full paths of the templates that match a mask, each name once, in order of name.
QStringList ListTemplateFiles(QStringView mask);
