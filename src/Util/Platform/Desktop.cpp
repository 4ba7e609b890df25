/*
 * Opens files and addresses with the desktop's programs, runs or starts programs, and reads facts
 * about the machine and its user. OpenUrl and the document methods all end in ShellOpen, where
 * UrlToOpen turns the target into a URL or refuses it. ShellOpen then asks xdg-mime, through
 * RunAndWait, whether a program for it exists before handing it to the desktop. An opener given to
 * SetUrlOpener is kept for the whole process and takes the desktop's place in this.
 */
#include "Util/Platform/Desktop.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/SafeFile.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int pollMilliseconds = 50;
// The table of programs is a few small files; a desktop that takes longer than this cannot say.
constexpr std::chrono::seconds programQueryTimeout{5};

// While this is empty, the desktop opens the URLs.
std::function<bool(const QUrl&)> urlOpener;

// A mail address may ask the mail program to attach a file; a document or setting could then send away any file of the user's.
bool AsksForAttachment(const QUrl& url)
{
    // Names are decoded before the comparison, so percent signs in them do not hide the word. The
    // prefix also covers "attachment".
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    return std::ranges::any_of(items, [](const auto& item) { return item.first.trimmed().startsWith(u"attach", Qt::CaseInsensitive); });
}

bool IsAddress(const QUrl& url)
{
    // QUrl gives the scheme in lower case, so an exact comparison will do.
    if (!url.isValid() || !QStringList{"http", "https", "mailto"}.contains(url.scheme()))
        return false;
    return url.scheme() != u"mailto" || !AsksForAttachment(url);
}

// A file address is refused: what the program opens of its own it names by path, and one from a closing or a setting would reach
// any file of the machine.
bool IsFileAddress(QStringView target)
{
    return target.trimmed().startsWith(u"file:", Qt::CaseInsensitive);
}

// Pages and pictures that a browser shows run their scripts, whatever their name says.
bool IsActiveContent(const QFileInfo& file)
{
    static const QStringList types = {"text/html", "application/xhtml+xml", "image/svg+xml", "application/x-java-jnlp-file"};
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchContent);
    return std::ranges::any_of(types, [&](const QString& name) { return type.inherits(name); });
}

// The desktop runs what it takes for a program, whether by name or by contents.
bool IsProgram(const QFileInfo& file)
{
    // Compared with what follows the last dot only: "report.pdf.exe" counts as "exe".
    static const QStringList extensions =
        QStringLiteral("appimage bat cmd com cpl desktop exe hta jar js jse lnk msi pif pl ps1 py reg run scr sh url vbe vbs wsf")
            .split(u' ');
    static const QStringList types = {"application/x-executable", "application/x-sharedlib", "application/x-desktop",
                                      "application/x-ms-dos-executable"};
    // A folder may be called "tools.run" and is still no program.
    if (file.isDir())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchContent);
    // Either sign is enough. Inheritance also takes in the types derived from those listed.
    return extensions.contains(file.suffix(), Qt::CaseInsensitive) ||
           std::ranges::any_of(types, [&](const QString& name) { return type.inherits(name); });
}

// An address is taken first. A mail address that was refused must stop here rather than be tried
// as a file name. Everything else, including an address of another scheme, counts as a path and
// gives nothing unless such a file or folder exists.
std::optional<QUrl> UrlToOpen(QStringView target)
{
    const QUrl url(target.toString());
    if (IsAddress(url))
        return url;
    if (IsFileAddress(target) || url.scheme() == u"mailto")
        return std::nullopt;
    const QFileInfo file(ResolvePath(target));
    // The canonical path follows links, so a link "notes.txt" that leads to "run.sh" is judged by
    // both names.
    if (!file.exists() || IsProgram(file) || IsProgram(QFileInfo(file.canonicalFilePath())))
        return std::nullopt;
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

// A bare name is looked for on the search path only.
QString ProgramToRun(QStringView program)
{
    // The search gives an empty text when it finds nothing, which RunAndWait and StartProgram take
    // as failure.
    return IsPlainName(program) ? QStandardPaths::findExecutable(program.toString()) : ResolvePath(program);
}

QString WorkingFolder(QStringView folder)
{
    return folder.isEmpty() ? GetSpecialFolderPath(SpecialFolder::Home) : ResolvePath(folder);
}

} // namespace

bool ShellOpen(QStringView target)
{
    const std::optional<QUrl> url = UrlToOpen(target);
    if (!url)
        return false;
    // Comes after UrlToOpen, so the opener gets only what that lets through, and before the tests
    // that need a desktop.
    if (urlOpener)
        return urlOpener(*url);
    // QDesktopServices needs a GUI application; a console program gets false.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // Only a program known to be missing stops the opening. With Unknown the desktop is still
    // tried.
    if (url->isLocalFile() && FindDesktopProgram(url->toLocalFile()) == DesktopProgram::Missing)
        return false;
    // The launcher starts even where no browser or mail program would take the address.
    if (!url->isLocalFile() && FindDefaultProgram("x-scheme-handler/" + url->scheme()) == DesktopProgram::Missing)
        return false;
    return QDesktopServices::openUrl(*url);
}

DesktopProgram FindDesktopProgram(QStringView path)
{
    const QFileInfo file(ResolvePath(path));
    // A folder is a type of the table too: a desktop without a file manager has nothing to show it with.
    if (file.isDir())
        return FindDefaultProgram(QStringLiteral("inode/directory"));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    // The default type means that the file was not recognised, so asking for its program would
    // tell nothing.
    if (!type.isValid() || type.isDefault())
        return DesktopProgram::Unknown;
    return FindDefaultProgram(type.name());
}

DesktopProgram FindDefaultProgram(const QString& type)
{
    // Answers with the name of the program's desktop entry, or with nothing.
    const RunResult answer = RunAndWait(u"xdg-mime", {QStringLiteral("query"), QStringLiteral("default"), type}, programQueryTimeout);
    // If xdg-mime is absent, fails or runs out of time, nothing is known about the program, which
    // must not be reported as Missing.
    if (!answer.Succeeded())
        return DesktopProgram::Unknown;
    if (answer.output.trimmed().isEmpty())
        return DesktopProgram::Missing;
    // RunAndWait merges errors into the output, so warnings may stand around the answer or in
    // place of it. Only a line that ends in ".desktop" counts as a program's name.
    const QList<QByteArray> lines = answer.output.split('\n');
    const bool named = std::ranges::any_of(lines, [](const QByteArray& line) { return line.trimmed().endsWith(".desktop"); });
    return named ? DesktopProgram::Present : DesktopProgram::Unknown;
}

bool OpenUrl(QStringView target)
{
    // A target that is no web or mail address gives false without a message; the box below is for
    // an address that failed to open.
    if (!IsAddress(QUrl(target.toString())))
        return false;
    if (ShellOpen(target))
        return true;
    WarningBox(
        u"Sidan du sökte kunde inte öppnas.\r\nKontrollera att du har en webbläsare installerad och att den är vald som standardwebbläsare.");
    return false;
}

bool ShellOpenDocument(QStringView path, OpenFailure failure, OpenTime time)
{
    if (time == OpenTime::Deferred) {
        // The path is copied because the viewed text may be gone when the event loop gets here.
        // The caller has its true by then, so a failure can show only in the message box.
        QTimer::singleShot(0, QCoreApplication::instance(), [path = path.toString(), failure] { ShellOpenDocument(path, failure); });
        return true;
    }
    if (ShellOpen(path))
        return true;
    if (failure == OpenFailure::Report)
        WarningBox(QStringLiteral("Det gick inte att öppna filen '%1'").arg(path));
    return false;
}

// The file must exist, bear one of the suffixes in any letter case, and not hold active content: a
// page saved as "a.pdf" is refused. ShellOpen's own tests then apply as well. An empty list of
// types allows nothing.
bool ShellOpenDocumentOfType(QStringView path, std::span<const QStringView> types, OpenFailure failure)
{
    const QFileInfo file(ResolvePath(path));
    const bool allowed = !IsFileAddress(path) && file.isFile() && std::ranges::any_of(types, [&](QStringView type) {
        return file.suffix().compare(type, Qt::CaseInsensitive) == 0;
    });
    if (allowed && !IsActiveContent(file))
        return ShellOpenDocument(path, failure);
    if (failure == OpenFailure::Report)
        WarningBox(QStringLiteral("Filen '%1' är inte av en dokumenttyp som kan öppnas härifrån.").arg(path));
    return false;
}

void SetUrlOpener(std::function<bool(const QUrl&)> opener)
{
    urlOpener = std::move(opener);
}

QString GetRegisteredProgramPath(QStringView programName)
{
    // The name becomes part of a registry key and of a path, so one with folders in it is turned
    // away.
    if (!IsPlainName(programName))
        return {};
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\%1").arg(programName);
    const QString folder = ReadRegistryString(RegistryRoot::LocalMachine, key, u"Path");
    // Without a registered folder the search path decides, and the result may be empty.
    return folder.isEmpty() ? ProgramToRun(programName) : AppendPath(folder, programName);
}

// Blocks until the program ends, is cancelled or runs out of time. One that is not found or does
// not start gives a default result.
RunResult RunAndWait(QStringView program, const QStringList& arguments, std::chrono::milliseconds timeout, QStringView folder,
                     const std::function<bool()>& goOn)
{
    using enum RunResult::Outcome;
    const QString path = ProgramToRun(program);
    if (path.isEmpty())
        return {};
    QProcess process;
    process.setWorkingDirectory(WorkingFolder(folder));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A program that reads its input meets the end of it at once instead of waiting forever.
    process.setStandardInputFile(QProcess::nullDevice());
    // A group of its own, so that what it starts can be ended with it.
    process.setChildProcessModifier([] { setpgid(0, 0); });
    process.start(path, arguments);
    if (!process.waitForStarted())
        return {};

    // Counts from here, so the time spent on starting is not included.
    const QDeadlineTimer deadline(timeout);
    // Waits in slices of 50 ms and between them asks goOn and looks at the deadline, so goOn is
    // called often and should be quick.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(pollMilliseconds)) {
        const bool cancelled = goOn && !goOn();
        // An ended process has the id 0, and kill with 0 would strike this program's own group.
        if ((cancelled || deadline.hasExpired()) && process.processId() > 0) {
            // A negative id addresses the whole group, which was given the child's id when it
            // started.
            kill(-static_cast<pid_t>(process.processId()), SIGKILL);
            // Lets the process end first, so that what it wrote until then can be read. If it was
            // cancelled just as the time ran out, Cancelled is reported.
            process.waitForFinished();
            return {.outcome = cancelled ? Cancelled : TimedOut, .output = process.readAll()};
        }
    }
    // The exit code means something only when the outcome is Ended.
    return {process.exitStatus() == QProcess::NormalExit ? Ended : Crashed, process.exitCode(), process.readAll()};
}

// True tells only that the program started; nothing follows it afterwards.
bool StartProgram(QStringView program, const QStringList& arguments, QStringView folder)
{
    const QString path = ProgramToRun(program);
    return !path.isEmpty() && QProcess::startDetached(path, arguments, WorkingFolder(folder));
}

std::optional<qint64> FreeDiskSpace(QStringView path)
{
    QString existing = ResolvePath(path);
    // Climbs to the nearest folder that exists, so that space can be asked for before a file is
    // made: for "/data/new/a.txt" without "new", that is "/data".
    while (!existing.isEmpty() && !FileExists(existing))
        existing = GetParentFolder(existing);
    const QStorageInfo volume(existing);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    // What this user may fill, which can be less than what is free on the volume.
    return volume.bytesAvailable();
}

std::optional<MemoryStatus> GetMemoryStatus()
{
    MemoryStatus status;
    std::ifstream file("/proc/meminfo");
    // A line such as "MemTotal:  16384 kB" is split into its name and the rest; atoll skips the
    // spaces and stops at the unit.
    for (std::string name, rest; file >> name && std::getline(file, rest);) {
        if (name == "MemTotal:")
            status.totalKb = std::atoll(rest.c_str());
        else if (name == "MemAvailable:")
            status.availableKb = std::atoll(rest.c_str());
    }
    // Without a total, as when the file cannot be read, there is no status at all.
    return status.totalKb > 0 ? std::optional(status) : std::nullopt;
}

QString GetUserLogonName()
{
    // Goes by the effective user, and gives an empty text if that id has no entry.
    const passwd* user = getpwuid(geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

QString GetComputerName()
{
    return QSysInfo::machineHostName();
}

QString GetLastErrorText()
{
    // To be called right after the failure, as any call in between may change errno. The blank
    // line in front lets the text follow a message.
    return SystemErrorText(errno).prepend(u"\r\n\r\n");
}
