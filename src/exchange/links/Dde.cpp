/*
 * Holds a conversation over a local socket, where a request is one encoded line and the reply line
 * is sorted by Transact into acknowledged, busy, refused or none. OpenConnection has to succeed
 * before Execute, Request or Poke can be acknowledged, and Close drops the socket. Execute and
 * Poke share the retry loop in Repeat, whereas Request goes again only when the user asks for it
 * after a busy answer. The line log keeps its file name in statics shared by its objects.
 */
#include "exchange/links/Dde.h"

#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/PTime.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/LocalSocket.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"

#include <QFile>
#include <QThread>

namespace {

constexpr int tries = 10, pauseMs = 500, requestTimeoutMs = 10000, connectTimeoutMs = 1000;

// Function-local statics are initialised on first use, so a log object built during static
// initialisation elsewhere still finds them ready.
QString& LogFileName()
{
    static QString name;
    return name;
}

bool& LogFileLookedUp()
{
    static bool lookedUp = false;
    return lookedUp;
}

// A newline ends the message, so newlines inside the text become blanks: "a\nb" sent with EXECUTE
// goes out as "EXECUTE a b\n".
QByteArray Line(QStringView verb, QStringView text)
{
    return EncodeText(verb.toString() + u' ' + text.toString()).replace('\n', ' ') + '\n';
}

} // namespace

QString DdeServerPath(QStringView service)
{
    return AppendPath(GetTempFolder(), service.toString() + QStringLiteral(".dde"));
}

CPDDE::CPDDE() = default;

CPDDE::CPDDE(QString question) : busyQuestion(std::move(question)) {}

CPDDE::~CPDDE()
{
    Close();
}

// Only the first call after construction or Close resets lastError; a repeated call leaves the
// last error readable.
bool CPDDE::Init()
{
    WriteDiagnosticLog(u"CPDDE::Init()");
    if (!initialised) {
        initialised = true;
        lastError = 0;
        WriteDiagnosticLog(Format(u"CPDDE::Init(). DdeInitialize returned %d.", 0));
    }
    return initialised;
}

bool CPDDE::OpenConnection(const QString& topic)
{
    if (!Init())
        return false;
    WriteDiagnosticLog(Format(u"CPDDE::OpenConnection. Service: \"%s\". Topic: \"%s\"", dde::service, topic));
    lastError = 0;
    const QString path = DdeServerPath();
    // Without the service's socket no program is running, and waiting would not bring one.
    const int allowed = QFile::exists(path) ? tries : 1;
    // Ten tries make nine pauses, 4.5 seconds together, on top of the waits for connection and
    // reply.
    for (int attempt = 1; attempt <= allowed; ++attempt) {
        if (attempt > 1)
            QThread::msleep(pauseMs);
        WriteDiagnosticLog(Format(u"CPDDE::OpenConnection. DdeConnect trycount %d", attempt));
        conversation = std::make_unique<LocalSocket>();
        // Being connected is not enough: the program must also acknowledge the topic. A busy or
        // refused CONNECT is tried again on a new socket.
        if (conversation->Connect(path, connectTimeoutMs) && Transact(Line(u"CONNECT", topic), connectTimeoutMs) == Answer::Acknowledged)
            return true;
        conversation.reset();
        lastError = dde::noConversation;
        WriteDiagnosticLog(Format(u"CPDDE::OpenConnection. DdeConnect generated error code %d", int(lastError)));
    }
    return false;
}

CPDDE::Answer CPDDE::Transact(const QByteArray& line, int timeoutMs, QString* data)
{
    if (!conversation || !conversation->IsConnected() || !conversation->Write(line, timeoutMs))
        return Answer::None;
    const std::optional<QByteArray> reply = conversation->ReadLine(timeoutMs);
    if (!reply)
        return Answer::None;
    const QString answer = DecodeText(*reply).chopped(1);
    if (answer == u"ACK")
        return Answer::Acknowledged;
    if (answer == u"BUSY")
        return Answer::Busy;
    // "DATA " is five characters, so "DATA 42" yields "42" and a bare "DATA" yields an empty text,
    // which is still an acknowledgement.
    if (answer.startsWith(u"DATA ") || answer == u"DATA") {
        if (data)
            *data = answer.mid(5);
        return Answer::Acknowledged;
    }
    return Answer::Refused;
}

bool CPDDE::RetryAfterBusy() const
{
    return !busyQuestion.isEmpty() && QuestionBoxQuiet(BoxButtons::RetryCancel, busyQuestion) == BoxAnswer::Retry;
}

bool CPDDE::Execute(const QString& command, int timeoutMs)
{
    return Repeat(Line(u"EXECUTE", command), timeoutMs, [&](int attempt) {
        WriteDiagnosticLog(Format(u"DDE-command: \"%s\". Time out: %d. Trycount: %d.", command, timeoutMs, attempt));
    });
}

bool CPDDE::Repeat(const QByteArray& line, int timeoutMs, const std::function<void(int)>& logTry)
{
    Answer answer = Answer::None;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        if (logTry)
            logTry(attempt);
        answer = Transact(line, timeoutMs);
        // The log shows 32768 for acknowledged, 16384 for busy and 0 for a refusal or no reply.
        if (logTry)
            WriteDiagnosticLog(Format(u"DDE-command result: %d.", answer == Answer::Acknowledged ? 0x8000
                                                                  : answer == Answer::Busy       ? 0x4000
                                                                                                 : 0));
        // Repeat does not reconnect, so without a conversation further tries could not succeed.
        if (answer == Answer::Acknowledged || !conversation)
            break;
        // The user is asked only about a busy answer; a refusal or a missing reply is retried
        // without a question.
        if (answer == Answer::Busy && !RetryAfterBusy())
            break;
        QThread::msleep(pauseMs);
    }
    // The last try alone decides the error; earlier busy answers are forgotten.
    lastError = answer == Answer::Busy ? dde::busy : answer == Answer::Acknowledged ? 0 : dde::notProcessed;
    return answer == Answer::Acknowledged;
}

bool CPDDE::Request(const QString& item, QString& text)
{
    text.clear();
    Answer answer = Answer::None;
    // Unlike Repeat, a refusal or a missing reply ends the request at once.
    do
        answer = Transact(Line(u"REQUEST", item), requestTimeoutMs, &text);
    while (answer == Answer::Busy && RetryAfterBusy());
    lastError = answer == Answer::Busy ? dde::busy : answer == Answer::Acknowledged ? 0 : dde::notProcessed;
    return answer == Answer::Acknowledged;
}

bool CPDDE::Poke(const QString& item, const QString& data, int timeoutMs)
{
    // Pokes are not logged.
    return Repeat(Line(u"POKE", item + QChar(u'\t') + data), timeoutMs, {});
}

void CPDDE::Close()
{
    conversation.reset();
    initialised = false;
}

bool FindWindowByTitle(const QString& title, bool close)
{
    if (title.isEmpty() || close)
        return false;
    LocalSocket probe;
    // Accepting the connection is the whole answer: no CONNECT line is sent, and the probe ends
    // with the function.
    return probe.Connect(DdeServerPath(), connectTimeoutMs);
}

CPLineLog::CPLineLog(const QString& logFile)
{
    // Marking the name as looked up keeps the INI file from replacing it; an empty name therefore
    // turns logging off for the other log objects too.
    LogFileName() = logFile;
    LogFileLookedUp() = true;
}

bool CPLineLog::WriteLine(const QString& text)
{
    if (!LogFileLookedUp()) {
        LogFileLookedUp() = true;
        const QString iniName = GetFileTitleOfPath(GetProgramFileName()) + QStringLiteral(".ini");
        LogFileName() = ReadIniString(u"Log", u"LogFile", {}, AppendPath(GetSpecialFolderPath(SpecialFolder::AppData), iniName)).left(260);
    }
    if (LogFileName().isEmpty())
        return true;
    QFile file(ResolvePath(LogFileName()));
    // The flag is set only after a successful opening, so a failed one leaves the truncation due
    // for the next line.
    const bool truncate = truncateFirst && !written;
    if (!file.open(truncate ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite | QIODevice::Append))
        return false;
    written = true;
    QString line;
    if (timeStamps)
        line = Format(u"%s %s, ", CPDate().ToString(), CPTime().ToString(TimeStyle::Minutes, u':'));
    line += text + QStringLiteral("\r\n");
    const QByteArray bytes = EncodeText(line);
    return file.write(bytes) == bytes.size() && file.flush();
}

qint64 CPStopwatch::Elapsed(bool restart)
{
    return restart ? timer.restart() : timer.elapsed();
}
