/*
 * Works out where the program keeps its data, exports, templates and rate files, from system
 * folders and two settings. The fixed folders are created on the way out through CreatedFolder.
 * GetRatesFilePath ties the most together: it weighs the chosen folder, the user's templates and
 * the installed ones, and when writing it may ask the user and then stores the folder for the next
 * time.
 */
#include "closing/model/ProgramFolders.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"

namespace {

constexpr QStringView dataFolderKey = u"DataFiler";
constexpr QStringView ratesFolderKey = u"ProcentSatsPath";

// Leaves the file as it is, or missing.
bool CanWrite(const QString& path)
{
    // SafeFile writes to a temporary file, so opening one does not show whether an existing target
    // may be replaced. That is tested first; the trial file is never committed.
    if (FileExists(path) && (IsExistingFolder(path) || !QFileInfo(ResolvePath(path)).isWritable()))
        return false;
    return !SafeFile(path).Failed();
}

// Empty when the user gives up.
QString FindWritableFolder(QString folder, const QString& name)
{
    enum Button { ChooseOther = 1, Cancel };
    while (!folder.isEmpty() && !CanWrite(folder + name)) {
        const QString question = Format(u"Kan ej skriva '%s'.", QString(folder + name));
        if (PMessageBoxQuestion(question, u"&Ange ny sökväg;Avbryt", ChooseOther, Cancel) != ChooseOther)
            return {};
        folder = ChooseFolder(u"Ange ny sökväg", folder);
    }
    return folder;
}

} // namespace

QString CreatedFolder(const QString& folder)
{
    // The outcome is ignored here; use EnsureFolder where a failure must be noticed.
    CreateFolderPath(folder);
    return AppendPathWithSlash(folder);
}

QString EnsureFolder(const QString& path)
{
    if (CreateFolderPath(path))
        return path;
    PMessageBoxWarning(Format(u"Kan inte skapa katalogen '%s'.", path));
    return {};
}

QString GetCommonDataFolder()
{
    return CreatedFolder(GetParentFolder(UserTemplateFolder()));
}

QString GetDefaultDataFolder()
{
    return CreatedFolder(GetSpecialFolderPath(SpecialFolder::CommonAppData) + "QELTData/Vallkor");
}

QString GetExportFolder()
{
    return CreatedFolder(GetSpecialFolderPath(SpecialFolder::Documents) + "QELT/QELT Vallkor/2021");
}

QString GetDataFilesFolder()
{
    const QString folder = GetStoredDataFilesFolder();
    return folder.isEmpty() ? GetDefaultDataFolder() : AppendPathWithSlash(folder);
}

QString GetStoredDataFilesFolder()
{
    return ReadSettingString(dataFolderKey);
}

void SetDataFilesFolder(const QString& folder)
{
    if (folder.isEmpty())
        DeleteSetting(dataFolderKey);
    else
        WriteSettingString(dataFolderKey, folder);
}

QString GetRatesFilePath(const QString& name, RatesFileUse use)
{
    const QString chosen = ReadSettingString(ratesFolderKey);
    // The chosen folder counts only while it holds the file.
    const bool inChosenFolder = !chosen.isEmpty() && FileExists(AppendPath(chosen, name));
    QString folder = inChosenFolder ? AppendPathWithSlash(chosen) : CreatedFolder(UserTemplateFolder());
    if (use == RatesFileUse::Read) {
        // An installed template is preferred to the user's template folder, but not to a file in
        // the chosen folder.
        const QString installed = inChosenFolder ? QString() : FindTemplateFile(name);
        return installed.isEmpty() ? folder + name : installed;
    }

    folder = FindWritableFolder(folder, name);
    if (folder.isEmpty())
        return {};
    // The user's template folder is the default, so it is stored as no setting at all.
    if (IsSamePath(folder, UserTemplateFolder()))
        DeleteSetting(ratesFolderKey);
    else
        WriteSettingString(ratesFolderKey, folder);
    return folder + name;
}
