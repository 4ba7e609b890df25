#include "closing/store/ClosingFile.h"

#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/Paths.h"
#include "closing/model/BaseBokfData.h"

QString CStandardGetBin::GetBinPath(const QString& name) const
{
    return closing.MakeBinFolderPath(name);
}

bool IsSideFileWhole(const QString& path, const SieFileLayout& layout)
{
    // The end record is the writer's last, so a file that was cut short lacks it; zeros, a changed keyword or a lost end of a group
    // show in its records.
    return !FileExists(path) || SieFileIsIntact(path, layout);
}
