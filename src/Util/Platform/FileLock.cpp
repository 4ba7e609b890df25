#include "Util/Platform/FileLock.h"

#include "Util/Platform/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int openFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

bool IsFileAt(int descriptor, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(descriptor, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

FileLock::~FileLock()
{
    Unlock();
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)), path(std::exchange(other.path, {})) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        Unlock();
        descriptor = std::exchange(other.descriptor, -1);
        path = std::exchange(other.path, {});
    }
    return *this;
}

FileLock::Result FileLock::TryLock(QStringView lockPath)
{
    const QByteArray native = NativePath(lockPath);
    // The holder before may delete the file between our opening and our locking it; a lock on that file would exclude nobody.
    do {
        Unlock();
        descriptor = open(native.constData(), O_RDWR | O_CREAT | openFlags, NewFilePermissions);
        if (descriptor < 0)
            return IsHeld(QFile::decodeName(native)) ? Result::Busy : Result::Failed;
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const Result result = errno == EWOULDBLOCK ? Result::Busy : Result::Failed;
            Unlock();
            return result;
        }
    } while (!IsFileAt(descriptor, native));
    path = QFile::decodeName(native);
    return Result::Locked;
}

void FileLock::Unlock()
{
    if (IsLocked())
        close(std::exchange(descriptor, -1));
    path.clear();
}

void FileLock::UnlockAndDelete()
{
    if (const QByteArray native = NativePath(path); IsLocked() && IsFileAt(descriptor, native))
        unlink(native.constData());
    Unlock();
}

bool FileLock::Write(QByteArrayView bytes)
{
    return IsLocked() && pwrite(descriptor, bytes.data(), bytes.size(), 0) == bytes.size() && ftruncate(descriptor, bytes.size()) == 0;
}

bool FileLock::IsHeld(QStringView path)
{
    const int probe = open(NativePath(path).constData(), O_RDONLY | openFlags);
    if (probe < 0)
        return false;
    const bool held = flock(probe, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(probe);
    return held;
}
