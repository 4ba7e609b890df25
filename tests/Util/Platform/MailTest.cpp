/*
 * Builds one mail request as a string, parses it into a message and checks the argument list made
 * from that, including what is dropped between the two steps.
 */
#include "Util/Platform/Mail.h"
#include "Util/Platform/Paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Mail, PassesTheRequestAsDataToTheMailCommand)
{
    const QTemporaryDir folder;
    const QString attached = folder.filePath("Utskrift.pdf");
    QFile file(attached);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Character 1 parts the fields, the third of them empty here, and character 2 parts the
    // attachments. In this literal, text right after \x01 must not begin with a hex digit, or the
    // escape would take it in.
    const QString request =
        QString("anna@example.invalid, --help;rm\x01kopia@example.invalid\x01\x01Årsredovisning\x01Hej!\nSe bilagan.\x01") + attached +
        QChar(2) + folder.filePath("saknas.pdf");
    const MailMessage message = ParseMailRequest(request);
    EXPECT_EQ(message.to, (QStringList{"anna@example.invalid", "--help;rm"}));
    // Parsing still counts saknas.pdf.
    EXPECT_EQ(message.attachments.size(), 2);
    // The missing file and the address that would read as an option are left out.
    EXPECT_EQ(MailCommandArguments(message),
              (QStringList{"--utf8", "--cc", "kopia@example.invalid", "--subject", "Årsredovisning", "--body", "Hej!\nSe bilagan.",
                           "--attach", ResolvePath(attached), "anna@example.invalid"}));
    EXPECT_EQ(ParseMailRequest("a@example.invalid").subject, "");
}
