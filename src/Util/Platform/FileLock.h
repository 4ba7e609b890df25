#pragma once

// An exclusive lock on a file, held until Unlock() or the end of the object or the process. Two objects exclude each other also
// within one process. The lock is advisory: whoever renames or deletes a folder tries its lock first.

#include <QByteArray>
#include <QString>

class FileLock {
public:
    enum class Result { Locked, Busy, Failed };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    // Creates the file when it is missing, keeps its contents, and never waits. Gives up a lock held before.
    Result TryLock(QStringView path);
    void Unlock();
    // Deletes the file while it is still locked, then unlocks.
    void UnlockAndDelete();

    bool IsLocked() const { return descriptor >= 0; }
    const QString& Path() const { return path; }

    // Where the locked file lies now. The system lets a folder be renamed or deleted while a file in it is locked, and the lock then
    // goes with the file, away from its path.
    enum class Place { AtPath, Elsewhere, Deleted };
    Place CurrentPlace() const;
    // The path under which the locked file lies now; empty when it is deleted or the system does not tell.
    QString CurrentPath() const;

    // Replaces the contents of the locked file. Others can read them meanwhile.
    bool Write(QByteArrayView bytes);

    // Whether anyone, this process included, holds the lock. Creates nothing.
    static bool IsHeld(QStringView path);
    // Who holds the lock of another process, as the user is told it: "programmet 'vallkor' (process 4711, användaren 'anna')".
    // Empty when the system does not tell, as for a file on another machine's disk.
    static QString HolderOf(QStringView path);

private:
    int descriptor = -1;
    QString path;
};
