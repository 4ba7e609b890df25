// Stand-ins for the folder functions of the closing store, for as long as this test program is built without them. Weak, so that the
// store's own take their place where they exist.

#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/NewClosing.h"

namespace {

QStringList FoldersHolding(const QString& folder, QStringView file)
{
    QStringList found;
    for (const QString& sub : ListFolders(folder))
        if (FileExists(AppendPath(sub, file)))
            found.append(AppendPathWithSlash(sub));
    return found;
}

} // namespace

[[gnu::weak]] QString GetFolderName(QString folder)
{
    RemoveTrailingBackslash(folder);
    return GetFileNameOfPath(folder);
}

[[gnu::weak]] QStringList ListClosingFolders(const QString& companyFolder)
{
    return FoldersHolding(companyFolder, u"bin/BlkData.bin");
}

[[gnu::weak]] QStringList ListCompanyFolders(const QString& dataFolder)
{
    return FoldersHolding(dataFolder, u"BOLAG.BIN");
}

[[gnu::weak]] bool CheckCompanyFolderName(const QString& orgNumber)
{
    if (!orgNumber.isEmpty() && IsPlainName(orgNumber) && IsValidFileName(orgNumber))
        return true;
    PMessageBoxWarning(u"Organisationsnummret får inte innehålla följande tecken /\\:*?\"<>|.");
    return false;
}
