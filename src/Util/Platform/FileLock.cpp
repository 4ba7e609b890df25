/*
 * Holds a flock on an open descriptor, where -1 means unlocked, and remembers the path it was
 * taken under. The lock belongs to the opened file and not to its name, so locking, deleting and
 * locating compare device and inode to see whether the path still leads to that file. Questions
 * about other holders go through a separate opening or the system's lock table, and leave the
 * object's own lock alone.
 */
#include "Util/Platform/FileLock.h"

#include "Util/Platform/NativePath.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {

// A started program must not inherit the descriptor, as that would keep the lock alive after we
// close ours. A symbolic link as the last part of the path is refused, and opening a pipe does not
// wait for its other end.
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
    // Converted before Unlock() clears `path`, which lockPath may be a view of.
    const QByteArray native = NativePath(lockPath);
    // The holder before may delete the file between our opening and our locking it; a lock on that file would exclude nobody.
    do {
        Unlock();
        descriptor = open(native.constData(), O_RDWR | O_CREAT | openFlags, NewFilePermissions);
        // Opening for writing can fail on a file that may only be read; IsHeld opens it read-only
        // and can still tell that it is locked.
        if (descriptor < 0)
            return IsHeld(QFile::decodeName(native)) ? Result::Busy : Result::Failed;
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            // Read before Unlock(), whose close may change errno.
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
    // Closing the descriptor is what releases the lock.
    if (IsLocked())
        close(std::exchange(descriptor, -1));
    path.clear();
}

void FileLock::UnlockAndDelete()
{
    // Another process may have put its own file at the path, and that one must stay. Unlinking
    // comes before unlocking, so whoever opened the old file finds in TryLock that the path no
    // longer leads to it and opens again.
    if (const QByteArray native = NativePath(path); IsLocked() && IsFileAt(descriptor, native))
        unlink(native.constData());
    Unlock();
}

FileLock::Place FileLock::CurrentPlace() const
{
    struct stat opened {};
    // Without a lock the answer is also AtPath, so it proves nothing unless IsLocked().
    if (!IsLocked() || fstat(descriptor, &opened) != 0)
        return Place::AtPath;
    // The open descriptor keeps a file alive after its last name is gone. With another hard link
    // left the count is not 0, and the answer becomes Elsewhere.
    if (opened.st_nlink == 0)
        return Place::Deleted;
    return IsFileAt(descriptor, NativePath(path)) ? Place::AtPath : Place::Elsewhere;
}

QString FileLock::CurrentPath() const
{
    // The system marks a deleted file by adding text to the link's target, which would then pass
    // for a path.
    if (!IsLocked() || CurrentPlace() == Place::Deleted)
        return {};
    const QString target = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
    return target.startsWith(u'/') ? target : QString();
}

bool FileLock::Write(QByteArrayView bytes)
{
    // Writing before cutting means the file is never empty in between: "xy" over "abcdef" reads
    // "xycdef" until it is cut to 2 bytes. A short write answers false and leaves the old tail.
    return IsLocked() && pwrite(descriptor, bytes.data(), bytes.size(), 0) == bytes.size() && ftruncate(descriptor, bytes.size()) == 0;
}

bool FileLock::IsHeld(QStringView path)
{
    const int probe = open(NativePath(path).constData(), O_RDONLY | openFlags);
    if (probe < 0)
        return false;
    // A shared lock is refused only by an exclusive one, so two probes at once do not take each
    // other for holders. The probe is an opening of its own, which is why a lock of this process
    // shows too.
    const bool held = flock(probe, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(probe);
    return held;
}

QString FileLock::HolderOf(QStringView lockPath)
{
    struct stat status {};
    if (stat(NativePath(lockPath).constData(), &status) != 0)
        return {};
    // The system's table of locks names each by its holder's process and the file's device and inode: "1: FLOCK ADVISORY WRITE 4711
    // 08:01:123456 0 EOF".
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    // The device numbers are hexadecimal with at least two digits, the inode decimal: major 259,
    // minor 1 and inode 77 give "103:01:77".
    const QByteArray file = QByteArray::number(major(status.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(status.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(qulonglong(status.st_ino));
    constexpr int maxLines = 100000;
    // The system's files tell no size, so the end is where a read gives nothing.
    for (int line = 0; line < maxLines; ++line) {
        const QByteArray text = table.readLine(4096);
        if (text.isEmpty())
            break;
        const QList<QByteArray> fields = text.simplified().split(' ');
        const qsizetype at = fields.indexOf(file);
        // A process that waits for the lock is listed with "->" and holds nothing.
        if (at < 2 || fields.value(1) != "FLOCK")
            continue;
        bool number = false;
        // In the example line the file is field 5 and the process, 4711, field 4.
        const int process = fields[at - 1].toInt(&number);
        if (!number || process == getpid())
            continue;
        const QString folder = QStringLiteral("/proc/%1").arg(process);
        QFile name(folder + QStringLiteral("/comm"));
        const QString program = name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readLine(256).trimmed()) : QString();
        struct stat owner {};
        QString user;
        // The owner of the process's folder under /proc is the user it runs as.
        if (stat(QFile::encodeName(folder).constData(), &owner) == 0) {
            if (const passwd* entry = getpwuid(owner.st_uid))
                user = QString::fromLocal8Bit(entry->pw_name);
        }
        QString holder = program.isEmpty() ? QStringLiteral("process %1").arg(process)
                                           : QStringLiteral("programmet '%1' (process %2").arg(program).arg(process);
        if (!user.isEmpty())
            holder += QStringLiteral(", användaren '%1'").arg(user);
        // Closes the bracket opened with the program's name; without a name the text is "process
        // 4711, användaren 'anna'".
        if (!program.isEmpty())
            holder += u')';
        return holder;
    }
    return {};
}
