#pragma once

// Hands a message to the user's mail program, which opens it for the user to send. The attachments are read some time later, so the
// caller keeps them until the program ends.

#include <QString>
#include <QStringList>

struct MailMessage {
    QStringList to, cc, bcc;
    QString subject, text;
    QStringList attachments; // full paths; those of missing files are left out
};

// The answers of the mail interface that the callers know.
enum class MailResult { Success = 0, UserAbort = 1, Failure = 2, Busy = 8 };

MailResult SendMail(const MailMessage& message);
// The request as one text: to, cc, bcc, subject, text and attachments, separated by U+0001; addresses by commas, attachments by U+0002.
MailResult SendMailEx(const QString& request);
MailResult SendMailTo(const QString& address, const QString& text);

// The packed request of SendMailEx, read into its fields.
MailMessage ParseMailRequest(const QString& request);
// The arguments of the desktop's mail command for the message.
QStringList MailCommandArguments(const MailMessage& message);
