#pragma once

// The world outside the program: opening documents and addresses, running other programs, and facts about the machine.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <span>

class QUrl;

// Opens a document, a folder or a web or mail address with the user's program for it. Never starts a program or a script, never
// opens a "file:" address or a mail address that asks for an attachment, and answers false for a document whose type the desktop
// has no program for.
bool ShellOpen(QStringView target);
// A web or mail address only, and tells the user when it could not be opened.
bool OpenUrl(QStringView target);

enum class OpenFailure { Silent, Report };
enum class OpenTime { Now, Deferred }; // deferred: from the event loop, and the answer is true
bool ShellOpenDocument(QStringView path, OpenFailure failure = OpenFailure::Report, OpenTime time = OpenTime::Now);
// A document that a closing names: opened only when its extension is one of the types given (without the dot, such as u"pdf") and
// its contents are no web page or picture that runs scripts.
bool ShellOpenDocumentOfType(QStringView path, std::span<const QStringView> types, OpenFailure failure = OpenFailure::Report);

// Whether the desktop has a program for a document's type. The desktop's launcher reports only that it started, not that anything
// took the document, so the desktop's own table of programs is asked. Unknown when the desktop cannot say; a folder asks for a file
// manager.
enum class DesktopProgram { Present, Missing, Unknown };
DesktopProgram FindDesktopProgram(QStringView path);
// The same for a type of the desktop's table, such as "x-scheme-handler/https" for web addresses.
DesktopProgram FindDefaultProgram(const QString& type);

// Takes the desktop's place, for tests. An empty function gives the desktop back.
void SetUrlOpener(std::function<bool(const QUrl&)> opener);

// The full path of an installed program, from the registry's "App Paths" or the search path; empty when there is none.
QString GetRegisteredProgramPath(QStringView programName);

struct RunResult {
    enum class Outcome { Ended, Crashed, TimedOut, Cancelled, NotStarted };

    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    QByteArray output; // standard output and standard error

    bool Succeeded() const { return outcome == Outcome::Ended && exitCode == 0; }
};

// Runs a program, without a shell, and waits for it. It is ended at the time-out, or when `goOn`, which is asked regularly, says no.
RunResult RunAndWait(QStringView program, const QStringList& arguments, std::chrono::milliseconds timeout, QStringView folder = {},
                     const std::function<bool()>& goOn = {});
// Starts a program that lives on by itself.
bool StartProgram(QStringView program, const QStringList& arguments, QStringView folder = {});

// The bytes that the user may still write where a path lies or would lie.
std::optional<qint64> FreeDiskSpace(QStringView path);

struct MemoryStatus {
    qint64 totalKb = 0;
    qint64 availableKb = 0;
};
std::optional<MemoryStatus> GetMemoryStatus();

QString GetUserLogonName();
QString GetComputerName();

// Two line breaks and the text of errno, to end a message with.
QString GetLastErrorText();
