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
    if (!FileExists(path))
        return true;
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return false;
    bool ended = false;
    for (QString line; file.ReadLine(line);)
        ended = SieKeywordIndex(line, u"FILSLUT") == 0;
    return ended;
}
