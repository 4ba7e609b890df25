/*
 * Runs the fetching of rate and template files against a small HTTP server on this machine and
 * checks the returned result, the message to the user and the bytes on disk. The code under test
 * finds its server through the downloadAddressKey setting, so a test starts a LocalServer, writes
 * its folder there and only then calls the download. Tests that need no address delete the setting
 * before the call.
 */
#include "closing/ui/download/Download.h"
#include "Util/Platform/Settings.h"
#include "app/base/fixtures/TestFrame.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// The comparison after a download is byte for byte, so the CRLF line ends count too.
const QByteArray rates = "#Text \"Arbetsgivaravgifter\"\r\n#ARBETGIVARAVGIFTER 2025 0.314200\r\n";

// Answers every request on 127.0.0.1 with the same bytes, and then closes the connection.
class LocalServer {
public:
    explicit LocalServer(QByteArray response) : response(std::move(response))
    {
        // No port is given, so the system picks a free one, and Folder() has to ask for it after
        // this call. The replies go out from the test's own thread, only while the download
        // processes events.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write(this->response);
                // Qt sends what is still waiting to be written before it closes, so the response
                // goes out whole.
                socket->disconnectFromHost();
            });
        });
    }
    QString Folder() const { return QString("http://127.0.0.1:%1/vallkor2021/").arg(server.serverPort()); }

private:
    // Declared before the server, so it is destroyed after the server and the sockets whose
    // handlers read it.
    QByteArray response;
    QTcpServer server;
};

// A negative announcedLength means the body's true size. A larger one makes a cut transfer:
// rates.left(20) under rates.size() promises the whole file, but the connection closes after 20
// bytes, inside the first line.
QByteArray Response(const QByteArray& status, const QByteArray& body, qsizetype announcedLength = -1)
{
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(announcedLength < 0 ? body.size() : announcedLength) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A file that can't be opened reads as empty, which differs from the text the tests wrote, so a
// lost file fails the comparison.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Download, ReplacesTheRateFileOnlyWithAWholeAndMeaningfulOne)
{
    TestFrame frame;
    TempFolder folder;
    const QString live = folder.Write(u"procent.mal", "#Text \"Gammal\"\r\n#ARBETGIVARAVGIFTER 2024 0.314200\r\n");
    const QByteArray before = Contents(live);
    // The last three bodies arrive at their full announced length. The web page and the nonsense
    // even come with status 200, so only their content can give them away.
    const struct {
        QByteArray response;
        const char* what;
    } failures[] = {{Response("500 Internal Server Error", rates), "a server error"},
                    {Response("200 OK", rates.left(20), rates.size()), "a cut transfer"},
                    {Response("200 OK", "<!DOCTYPE html><html><body>Inloggning</body></html>"), "a web page"},
                    {Response("200 OK", "nonsens utan konstanter\r\n"), "a file without a known constant"},
                    {Response("404 Not Found", ""), "a missing file"}};
    for (const auto& [response, what] : failures) {
        LocalServer server(response);
        WriteSettingString(downloadAddressKey, server.Folder());
        EXPECT_FALSE(DownloadRatesFile(live)) << what;
        EXPECT_TRUE(User().LastText().startsWith(u"Kan ej hämta procentsatser från internet.")) << what;
        EXPECT_EQ(Contents(live), before) << what;
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"procent.mal"}) << what << ": no temporary file is left";
    }

    LocalServer server(Response("200 OK", rates));
    WriteSettingString(downloadAddressKey, server.Folder());
    EXPECT_TRUE(DownloadRatesFile(live));
    EXPECT_EQ(Contents(live), rates);
}

TEST(Download, NeedsAnAddressInTheSettingsAndHttpsBeyondThisMachine)
{
    TestFrame frame;
    TempFolder folder;
    const QString live = folder.Write(u"br.mal", "mall");
    DeleteSetting(downloadAddressKey);
    EXPECT_FALSE(DownloadTemplateFile("br.mal", live));
    EXPECT_EQ(User().LastText(),
              "Kan ej hämta mallen från internet.\n\nIngen adress att hämta från är angiven i inställningarna (HamtaAdress).");
    EXPECT_EQ(Contents(live), "mall");

    const struct {
        const char* address;
        bool allowed;
    } cases[] = {{"https://mallar.example.invalid/vallkor2021/br.mal", true},
                 {"http://mallar.example.invalid/vallkor2021/br.mal", false},
                 {"http://127.0.0.1:8080/br.mal", true},
                 {"ftp://127.0.0.1/br.mal", false},
                 {"file:///etc/passwd", false}};
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(IsAllowedDownloadAddress(address), allowed) << address;

    // The setting has capitals and no final slash; the expected address is in lower case
    // throughout, with the slash put in before br.mal.
    WriteSettingString(downloadAddressKey, u"https://Mallar.example.invalid/Vallkor2021");
    EXPECT_EQ(DownloadAddress("BR.mal"), "https://mallar.example.invalid/vallkor2021/br.mal");
    DeleteSetting(downloadAddressKey);
}

// The templates are replaced with no closing open, so the command saves and closes the user's closing first; where the settings give
// no address to fetch them from, it says so and leaves the closing open, and the user keeps the place.
TEST(Download, KeepsTheClosingOpenWhereNoTemplateCanBeFetched)
{
    TestFrame frame;
    const QString first = "Kan ej hämta mallen från internet.\n\nIngen adress att hämta från är angiven i inställningarna (HamtaAdress).";
    DeleteSetting(downloadAddressKey);
    DownloadTemplates(frame);
    // The whole list is compared, so the order of the two messages counts and a third would fail
    // the test.
    EXPECT_EQ(User().Texts(), (QStringList{first, "Importen av balansräkningsmallen misslyckades"}));
    EXPECT_TRUE(frame.Data().books.closing.isOpen);
    EXPECT_EQ(frame.treeRefreshes, 0);

    // A server that has no such file: the closing was closed for the download, as the command does.
    LocalServer server(Response("404 Not Found", ""));
    WriteSettingString(downloadAddressKey, server.Folder());
    DownloadTemplates(frame);
    EXPECT_EQ(User().LastText(), "Importen av balansräkningsmallen misslyckades");
    EXPECT_FALSE(frame.Data().books.closing.isOpen);
    DeleteSetting(downloadAddressKey);
}
