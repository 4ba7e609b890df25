/*
 * Turns a message into arguments for xdg-email and runs that program with a time limit. SendMailEx
 * and SendMailTo only build a MailMessage and pass it to SendMail, where the sending takes place.
 * A flag shared by all calls lets one message through at a time; another call made meanwhile gets
 * Busy at once instead of waiting.
 */
#include "Util/Platform/Mail.h"

#include "Util/Platform/Desktop.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Paths.h"

#include <QScopedValueRollback>

namespace {

constexpr QChar fieldSeparator(0x01), fileSeparator(0x02);
constexpr std::chrono::seconds timeLimit{30};
bool sending = false;

QStringList Addresses(const QString& field)
{
    QStringList addresses;
    for (const QString& address : field.split(u',')) {
        if (const QString trimmed = address.trimmed(); !trimmed.isEmpty())
            addresses << trimmed;
    }
    return addresses;
}

// An address is data: one that would read as an option, or holds a line break, is not passed on.
bool IsPlainAddress(const QString& address)
{
    return !address.startsWith(u'-') && !address.contains(u'\n') && !address.contains(u'\r');
}

} // namespace

// A missing field reads as the empty text, so a short request is accepted. With | for U+0001, "a,
// b|||Hi" gives two recipients, no copies, the subject "Hi" and neither text nor attachments.
MailMessage ParseMailRequest(const QString& request)
{
    const QStringList fields = request.split(fieldSeparator);
    const auto field = [&](int index) { return fields.value(index); };
    MailMessage message{Addresses(field(0)), Addresses(field(1)), Addresses(field(2)), field(3), field(4)};
    for (const QString& path : field(5).split(fileSeparator, Qt::SkipEmptyParts))
        message.attachments << path;
    return message;
}

// Options come first and the recipients last, as plain arguments. An empty field yields no option,
// and an attachment must be an existing file: a folder is left out too.
QStringList MailCommandArguments(const MailMessage& message)
{
    QStringList arguments{"--utf8"};
    const auto addAll = [&](const QString& option, const QStringList& addresses) {
        for (const QString& address : addresses) {
            if (IsPlainAddress(address))
                arguments << option << address;
        }
    };
    addAll("--cc", message.cc);
    addAll("--bcc", message.bcc);
    if (!message.subject.isEmpty())
        arguments << "--subject" << message.subject;
    if (!message.text.isEmpty())
        arguments << "--body" << message.text;
    for (const QString& path : message.attachments) {
        if (GetPathStatus(path) == PathStatus::File)
            arguments << "--attach" << ResolvePath(path);
    }
    for (const QString& address : message.to) {
        if (IsPlainAddress(address))
            arguments << address;
    }
    return arguments;
}

MailResult SendMail(const MailMessage& message)
{
    if (sending)
        return MailResult::Busy;
    // Resets the flag on every way out, so that a failure does not leave later calls Busy.
    const QScopedValueRollback busy(sending, true);
    const QString program = GetRegisteredProgramPath(u"xdg-email");
    if (program.isEmpty()) {
        WriteDiagnosticLog(u"SendMail: Error loading the mail program xdg-email");
        return MailResult::Failure;
    }
    const RunResult result = RunAndWait(program, MailCommandArguments(message), timeLimit);
    if (result.Succeeded())
        return MailResult::Success;
    WriteDiagnosticLog(QString("SendMail: Error from the mail program: %1").arg(result.exitCode));
    return MailResult::Failure;
}

MailResult SendMailEx(const QString& request)
{
    return SendMail(ParseMailRequest(request));
}

MailResult SendMailTo(const QString& address, const QString& text)
{
    return SendMail({.to = {address}, .text = text});
}
