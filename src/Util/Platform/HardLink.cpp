#include "Util/Platform/HardLink.h"

#include "Util/Platform/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int CreateHardLink(QStringView existing, QStringView link)
{
    // A link to a symbolic link would share nothing with the file that it stands for.
    if (linkat(AT_FDCWD, NativePath(existing).constData(), AT_FDCWD, NativePath(link).constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno != 0 ? errno : EIO;
}
