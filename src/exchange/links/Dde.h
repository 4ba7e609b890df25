#pragma once

// The conversation with Kelvo Torvik that takes the place of DDE: a local socket of the user's, named for the service "QELTTvk",
// over which one line asks and one line answers. A program that accepts the connection is running; without one there is no
// conversation, at once. Also the line log of the INI file's "LogFile" and a stopwatch.

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class LocalSocket;

namespace dde {
// The errors that a conversation keeps, as the callers report them.
constexpr unsigned noConversation = 0x400A, busy = 0x4000, timedOut = 0x4002, notProcessed = 0x4009;
constexpr QStringView service = u"QELTTvk";
} // namespace dde

// The socket's path, in the user's private temporary folder.
QString DdeServerPath(QStringView service = dde::service);

class CPDDE {
public:
    CPDDE();
    // The question shown when the program answers busy; none ends the tries at once.
    explicit CPDDE(QString busyQuestion);
    ~CPDDE();
    Q_DISABLE_COPY_MOVE(CPDDE)

    bool Init();
    bool OpenConnection(const QString& topic);
    bool Execute(const QString& command, int timeoutMs);
    bool Request(const QString& item, QString& text);
    bool Poke(const QString& item, const QString& data, int timeoutMs);
    void Close();
    unsigned GetLastError() const { return lastError; }

private:
    enum class Answer { Acknowledged, Busy, Refused, None };
    Answer Transact(const QByteArray& line, int timeoutMs, QString* data = nullptr);
    bool RetryAfterBusy() const;
    // Up to ten tries, half a second apart, until acknowledged; a busy answer ends them unless the user asks again.
    bool Repeat(const QByteArray& line, int timeoutMs, const std::function<void(int)>& logTry);

    std::unique_ptr<LocalSocket> conversation;
    bool initialised = false;
    unsigned lastError = 0;
    QString busyQuestion;
};

// Whether a window of the running program is there, by a part of its title. The program's windows are not ours to see: it is there
// when its service accepts a conversation. With close set nothing is closed (only a program that the caller started is ended, by the
// caller) and the answer is false.
bool FindWindowByTitle(const QString& title, bool close);

// Appends time-stamped lines to the file that key "LogFile" of section "Log" in the program's INI file names; nothing without it.
class CPLineLog {
public:
    CPLineLog() = default;
    explicit CPLineLog(const QString& logFile);

    bool WriteLine(const QString& text);
    bool truncateFirst = false;
    bool timeStamps = true;

private:
    bool written = false;
};

class CPStopwatch {
public:
    CPStopwatch() { timer.start(); }
    qint64 Elapsed(bool restart);

private:
    QElapsedTimer timer;
};
