#include "closing/store/ClosingFile.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/Paths.h"
#include "closing/model/BaseBokfData.h"

QString CStandardGetBin::GetBinPath(const QString& name) const
{
    return closing.MakeBinFolderPath(name);
}

bool IsSideFileWhole(const QString& path)
{
    // The end record is the writer's last, so a file that was cut short lacks it; zeros or a changed line mark show in its lines.
    return !FileExists(path) || SieFileIsIntact(path, u"FILSLUT");
}
