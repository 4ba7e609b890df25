/*
 * Writes the bytes to a temporary file and renames it over the old one; only a failed rename is
 * told to the user here.
 */
#include "closing/model/SideFile.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

bool ReplaceSideFile(const QString& path, QByteArrayView bytes)
{
    SafeFile file(path);
    if (!file.Write(bytes) || !file.Close())
        return false;
    const QString temporary = file.TemporaryPath();
    if (file.Commit())
        return true;
    PMessageBoxWarning(Format(u"Kan ej döpa om '%s' till '%s'", temporary, path));
    return false;
}
