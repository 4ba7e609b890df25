#include "closing/store/ClosingFile.h"

#include "closing/model/BaseBokfData.h"

QString CStandardGetBin::GetBinPath(const QString& name) const
{
    return closing.MakeBinFolderPath(name);
}
