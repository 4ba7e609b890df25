/*
 * Appends stamped lines to the user's log, opening and closing the file for each message while one
 * mutex keeps threads apart. The path is worked out on every call and compared with the last one
 * opened, so the first message to a path also creates its folder and writes the header.
 */
#include "Util/Platform/DiagnosticLog.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Version.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <mutex>

namespace {

QString TimeStamp()
{
    return Clock::Now().toString(u"yyyy-MM-dd HH.mm.ss");
}

QString HeaderLine()
{
    return QStringLiteral("File created by %1 %2: %3 (TickCount = %4)\r\n")
        .arg(GetProgramVersionString(u"ProductName"), GetProgramVersionString(u"ProductVersion"), TimeStamp())
        .arg(Clock::TickCount());
}

} // namespace

QString DiagnosticLogPath()
{
    // A slash in the title would split the name into a folder and a file.
    const QString name = ApplicationTitle().replace(u'/', u'_') + QStringLiteral(".log");
    return AppendPathWithSlash(GetSpecialFolderPath(SpecialFolder::AppData), u"QELT") + name;
}

void WriteDiagnosticLog(QStringView message)
{
    // Callers log a failure and then report its error number.
    const auto keepError = qScopeGuard([error = errno] { errno = error; });
    static std::mutex mutex;
    static QString startedLog;
    const std::scoped_lock lock(mutex);

    const QString path = DiagnosticLogPath();
    const bool starts = path != startedLog;
    if (starts)
        CreateFolderPath(GetFolderOfPath(path));
    QFile file(ResolvePath(path));
    if (file.fileName().isEmpty() || !file.open(QIODevice::Append))
        return;
    // Set only once the file has opened, so a failed attempt leaves the folder and the header to
    // the next call.
    startedLog = path;

    QString lines = starts ? HeaderLine() : QString();
    // An empty message writes just the header on the first call, and a stamped blank line later.
    if (!starts || !message.isEmpty())
        lines += QStringLiteral("%1: %2%3").arg(TimeStamp(), message, message.endsWith(u'\n') ? u"" : u"\r\n");
    file.write(EncodeText(lines));
}
