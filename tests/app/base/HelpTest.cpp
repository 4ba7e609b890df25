/*
 * Checks that help is found in the shipped topics when no service is set, and through a web
 * service when one is. HelpSystem is driven by context number or search words, and the outcome is
 * read either from its viewer or from the addresses and message boxes that User() recorded.
 * FakeService replaces the service inside HelpSystem, while Directory is a small local HTTP server
 * that lets the real service run over a socket. Settings must be written before the HelpSystem
 * that depends on them is created.
 */
#include "Util/Platform/Folders.h"
#include "Util/Platform/Settings.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/help/HelpViewer.h"
#include "app/base/help/WebHelpService.h"
#include "support/ScriptedUser.h"

#include <QRegularExpression>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Knows an address for the F1 service and gives an empty one for others. The call count shows
// whether HelpSystem keeps the address it has been given.
struct FakeService : IHelpService {
    bool CheckConnection() override { return online; }
    QString FindAddress(const Fields& fields) override
    {
        ++calls;
        return fields["Service"] == "F1" ? "https://help.invalid/" : "";
    }
    QString FormatAddress(const QString& address, const Fields& fields) const override
    {
        return address + fields["Suffix"] + u'/' + fields["Cshid"];
    }

    bool online = true;
    int calls = 0;
};

// An empty name means that the viewer is hidden or has no topic, so a topic left in a hidden
// viewer does not count as shown.
QString ShownFile(HelpSystem& help)
{
    return help.Viewer().isVisible() && help.Viewer().GetShownTopic() ? help.Viewer().GetShownTopic()->fileName : QString();
}

} // namespace

TEST(HelpTopics, HaveAPlaceLiveLinksAndContextsOfTheirOwn)
{
    const HelpLibrary library(ShippedDataPath(u"help"));
    // Each file in the folder must become a topic, so a file that the library passes over makes
    // the counts differ.
    EXPECT_EQ(library.GetTopics().size(), QDir(ShippedDataPath(u"help")).entryList(QDir::Files).size());
    for (const HelpTopic& topic : library.GetTopics()) {
        EXPECT_TRUE(!topic.section.isEmpty() && topic.order > 0) << topic.fileName;
        // A context claimed by two topics can find just one of them, and the check then fails for
        // the other.
        for (const int context : topic.contexts)
            EXPECT_EQ(library.FindByContext(context)->fileName, topic.fileName);
        // The pattern takes link targets without a colon, so web addresses are passed over and a
        // target such as raknare.md must exist in the library.
        for (const QRegularExpressionMatch& link : QRegularExpression(R"(\]\(([^):]+)\))").globalMatch(topic.text))
            EXPECT_TRUE(library.FindByFileName(link.captured(1))) << topic.fileName << ": " << link.captured(1);
    }
}

// A search of the help for what a K3 annual report holds and a K2 one does not finds the annual report's topic, which tells of it.
TEST(HelpTopics, TellOfTheK3ReportsOwnParts)
{
    const HelpLibrary library(ShippedDataPath(u"help"));
    const QStringList searches{"Kassaflödesanalys", "Balansomslutning", "K3 Redovisnings- och värderingsprinciper",
                               "Framtida utveckling, risker och osäkerhetsfaktorer"};
    for (const QString& words : searches) {
        QStringList found;
        for (const HelpTopic* topic : library.Search(words))
            found << topic->fileName;
        EXPECT_TRUE(found.contains("arsredovisning.md")) << words.toStdString() << ": " << found.join(u' ').toStdString();
    }
}

TEST(Help, IsLocalWithoutAService)
{
    HelpSystem help;
    help.ShowContext(HelpContext::DialogBase + 116);
    EXPECT_EQ(ShownFile(help), "grunduppgifter.md");
    // No topic claims context 1, so the welcome topic is shown in its place.
    help.ShowContext(1);
    EXPECT_EQ(ShownFile(help), "valkommen.md");
    // Case does not matter, also for Ä, but all the words must be found: adding zebra leaves
    // nothing to show.
    help.Search("RÄKNARE");
    EXPECT_EQ(ShownFile(help), "raknare.md");
    help.Search("räknare zebra");
    EXPECT_EQ(ShownFile(help), "");
    help.ShowSupport();
    EXPECT_EQ(ShownFile(help), "valkommen.md");
    EXPECT_TRUE(User().boxes.empty());
}

TEST(Help, AsksTheServiceOnceAndFallsBack)
{
    HelpSystem help;
    const auto service = std::make_shared<FakeService>();
    help.service = service;
    // Three requests give two opened pages, since the repeated 5 is not opened again, and the
    // address is fetched once for all of them.
    for (const int context : {5, 5, 6})
        help.ShowContext(context);
    EXPECT_EQ(User().opened, (QList{QUrl("https://help.invalid/Vallkor/5"), QUrl("https://help.invalid/Vallkor/6")}));
    EXPECT_EQ(service->calls, 1);

    service->online = false;
    help.ShowContext(7);
    EXPECT_TRUE(User().LastText().startsWith("Hjälpen kan inte visas."));
    EXPECT_EQ(ShownFile(help), "");
    // The lump-sum table and the always local topic are shown here without the service, and nothing is said.
    for (const int local : {HelpContext::LumpSumTable, HelpContext::AlwaysLocal}) {
        // The boxes and the viewer are cleared in each round, so that neither the earlier error
        // nor the previous topic can decide the result.
        User().boxes.clear();
        help.Viewer().hide();
        help.ShowContext(local);
        EXPECT_TRUE(User().boxes.empty()) << local;
        EXPECT_FALSE(ShownFile(help).isEmpty()) << local;
    }
    // Searches stay in the local topics even when the service can be reached.
    service->online = true;
    help.Search("räknare");
    EXPECT_EQ(ShownFile(help), "raknare.md");
}

TEST(Help, CompletesTheWebAddress)
{
    // A bare host name gets both the https scheme and the closing slash that the shop path is
    // joined to.
    WriteSettingString(u"KelvoQeltUrl", u"portal.invalid");
    EXPECT_EQ(GetWebBaseUrl(), "https://portal.invalid/");
    EXPECT_EQ(GetShopUrl(), "https://portal.invalid/butik/default.asp?tillsida=prod&sku=VALK");
}

namespace {

// Answers every request with one line, and notes what was asked.
struct Directory : QTcpServer {
    explicit Directory(QByteArray answer) : answer(std::move(answer))
    {
        // No port is given, so the system picks a free one, and Address reads it back.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            // The socket is also the context of the connection, so the handler goes away with it.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                requests << QString::fromLatin1(socket->readAll()).section(u'\r', 0, 0);
                // The answer is read when the request arrives, so a test can change it between two
                // calls. Its length is counted in bytes.
                socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(this->answer.size()) +
                              "\r\n\r\n" + this->answer);
                socket->disconnectFromHost();
            });
        });
    }
    QString Address() const { return QString("http://127.0.0.1:%1/katalog").arg(serverPort()); }

    QByteArray answer;
    QStringList requests;
};

} // namespace

TEST(HelpService, IsAskedOnlyWhenItsAddressIsSet)
{
    EXPECT_EQ(HelpSystem().service, nullptr);

    Directory directory("https://hjalp.example.invalid/{Service}/{Cshid}?v={Version}\n");
    // The setting comes first because the service is chosen when HelpSystem is constructed. The
    // shared pointer keeps the service alive after that temporary is gone.
    WriteSettingString(u"HelpServiceUrl", directory.Address());
    const std::shared_ptr<IHelpService> service = HelpSystem().service;
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->CheckConnection());
    // The version is already percent-encoded and must pass through unchanged: encoding it again
    // would turn %20 into %2520.
    const IHelpService::Fields fields{{"Service", "F1"}, {"Cshid", "280"}, {"Version", "2026.1%20%202026-01-15"}};
    const QString address = service->FindAddress(fields);
    // The line break that ends the answer is trimmed, and the placeholders stay until
    // FormatAddress fills them in.
    EXPECT_EQ(address, "https://hjalp.example.invalid/{Service}/{Cshid}?v={Version}");
    EXPECT_EQ(service->FormatAddress(address, fields), "https://hjalp.example.invalid/F1/280?v=2026.1%20%202026-01-15");
    EXPECT_TRUE(directory.requests.last().startsWith("GET /katalog?")) << directory.requests.last();
    EXPECT_TRUE(directory.requests.last().contains("Cshid=280"));

    // A file address is refused and gives the same empty result as no address at all.
    directory.answer = "file:///etc/passwd";
    EXPECT_EQ(service->FindAddress(fields), "");
}

TEST(HelpService, ThatDoesNotAnswerIsUnreachable)
{
    // Listening for a moment and closing again yields a port number where nothing is expected to
    // answer.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    CWebHelpService service(QString("http://127.0.0.1:%1/").arg(port), std::chrono::milliseconds(500));
    EXPECT_FALSE(service.CheckConnection());
    EXPECT_FALSE(CWebHelpService("ftp://127.0.0.1/").CheckConnection());
}
