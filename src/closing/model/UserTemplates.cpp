/*
 * Finds the folder for the user's templates, moving older ones into place on the way, and turns a
 * company name into text usable in a file name.
 */
#include "closing/model/UserTemplates.h"

#include "Util/PUtil/files/SafeCopy.h"
#include "Util/Platform/Paths.h"
#include "closing/model/Books.h"
#include "closing/model/ProgramFolders.h"

QString GetUserTemplateFolder(const Books& books)
{
    constexpr QStringView sharedFiles = u"Gemensamma filer";
    if (books.company.IsStandalone())
        return CreatedFolder(AppendPath(books.settings.GetDataFolderParent(), sharedFiles));

    // The bureau product's other programs share that folder, so ours have moved one step down.
    const QString shared = AppendPath(books.company.KlientData, sharedFiles);
    const QString folder = CreatedFolder(AppendPath(shared, u"Vallkor"));
    // Runs at each call, so templates that turn up in the shared folder later are moved too.
    for (const QString& path : ListFiles(shared, u"*.mal"))
        MoveFileViaTemp(path, folder + GetFileNameOfPath(path));
    return folder;
}

QString GetCompanyNameForFileName(const Books& books)
{
    QString name = books.closing.GetCompanyName();
    // Characters are dropped, not replaced: "A/B Bygg" becomes "AB Bygg".
    for (const QChar forbidden : QStringView(u"/\\:*?\"<>|"))
        name.remove(forbidden);
    return name;
}
