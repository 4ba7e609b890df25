#include "Util/Platform/LocalSocket.h"
#include "Util/Platform/Http.h"
#include "Util/Platform/NativePath.h"
#include "Util/Platform/ProgramModule.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/stat.h>

namespace {

void DeliverEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// A server takes the place of one that a program which ended left, only this user may reach it, and each client's bytes come as
// they are sent; a client of a name that nobody listens on fails at once.
TEST(LocalSocket, ServerAndClientsOfOneUser)
{
    const TempFolder folder;
    const QString name = folder.Path(u"program");
    folder.Write(u"program", "left by a program that ended");
    LocalSocket client;
    EXPECT_FALSE(client.Connect(name, 500));

    QByteArray received;
    LocalServer server;
    ASSERT_TRUE(server.Listen(name, [&](const QByteArray& bytes) { received += bytes; }));
    struct stat status {};
    ASSERT_EQ(lstat(NativePath(name).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & PermissionBits, S_IRUSR | S_IWUSR);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList{"program"});

    ASSERT_TRUE(client.Connect(name, 500));
    EXPECT_TRUE(client.Write("activate\n", 500));
    LocalSocket other;
    ASSERT_TRUE(other.Connect(name, 500));
    EXPECT_TRUE(other.Write("mer", 500));
    DeliverEventsUntil([&] { return received.size() == 12; });
    EXPECT_TRUE(received == "activate\nmer" || received == "meractivate\n") << received.constData();
    // Nothing answers, so no line comes.
    EXPECT_EQ(client.ReadLine(20), std::nullopt);

    server.Close();
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_FALSE(LocalSocket().Connect(name, 500));
    EXPECT_EQ(LocalSocketPath(QStringLiteral("vallkor-1")), QDir::tempPath() + "/vallkor-1");
}

TEST(Http, KnowsTheAddressesOfThisMachine)
{
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {{"localhost", true},
                 {"LocalHost", true},
                 {"127.0.0.1", true},
                 {"127.1", true},
                 {"127.255.0.9", true},
                 {"::1", true},
                 {"[::1]", true},
                 {"::ffff:127.0.0.1", true},
                 {"128.0.0.1", false},
                 {"10.0.0.1", false},
                 {"::2", false},
                 {"example.se", false},
                 {"localhost.example.se", false},
                 {"", false}};
    for (const auto& [host, loopback] : cases)
        EXPECT_EQ(IsLoopbackHost(QString::fromLatin1(host)), loopback) << host;
}

// The requests go through a module beside the program; without it a request ends at once as failed, and the user is told why, once.
TEST(Http, WithoutItsModuleFailsAtOnceAndSaysWhyOnce)
{
    const TempFolder folder;
    const auto restore = qScopeGuard([] { SetProgramModuleFolder({}); });
    SetProgramModuleFolder(folder.Path(u"tom"));
    const QString why = "Anslutningen till internet går inte att använda: programdelen libvallkornet.so saknas eller kan inte läsas "
                        "in. Installera om programmet.";
    for (int request = 0; request < 2; ++request) {
        const HttpResult result = SendHttp({.url = QUrl("https://example.invalid/")});
        EXPECT_EQ(result.error, HttpResult::unknownNetworkError);
        EXPECT_EQ(result.errorText, why);
        EXPECT_FALSE(result.status);
    }
    EXPECT_EQ(User().boxes.size(), 1);
    EXPECT_EQ(User().LastText(), why);
}
