/*
 * Tests the DDE conversation, the SIE transfer built on it and the line log, with a local socket
 * server playing the accounting program. The server runs on its own thread, gives one answer line
 * for each line it receives and records what came in, so a test can compare a whole conversation
 * as a list. Scripted answers are set up before the conversation begins. Where the program is to
 * be missing, the test removes the server path and starts no service.
 */
#include "exchange/links/Dde.h"
#include "Util/Platform/CodePage.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "exchange/links/TorvikDde.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <QThread>

namespace {

// Stands in for the accounting program's service on a thread of its own: it answers each line as scripted and records them.
class StandInService {
public:
    // The thread starts in the body, when the flags, the mutex and the list it uses have been
    // constructed. The constructor returns only after the worker has set its flag, so a test can
    // connect straight away.
    StandInService()
    {
        QFile::remove(DdeServerPath());
        worker.reset(QThread::create([this] { Serve(); }));
        worker->start();
        while (!listening)
            std::this_thread::yield();
    }
    // The worker uses the members of this object, so it has to finish before they are destroyed.
    // It looks at the flag once per round of its loop.
    ~StandInService()
    {
        stop = true;
        worker->wait();
    }

    QStringList Lines() const
    {
        const std::lock_guard lock(mutex);
        return lines;
    }

    // Fill this in before the first line is sent: the worker reads it under the mutex, but a test
    // writes to it directly.
    std::map<QString, QString> answers; // by the start of a line; unlisted executes are acknowledged
    // The company the user has open before a transfer, and the one that must be open again
    // afterwards.
    QString openCompany = QStringLiteral("/data/annat");

private:
    QString Answer(const QString& line)
    {
        const std::lock_guard lock(mutex);
        lines << line;
        // Scripted answers win over the built-in ones below. The map is sorted, so if several keys
        // fit, the shortest is found first: "EXECUTE" would hide "EXECUTE [VäljÅr".
        for (const auto& [start, answer] : answers)
            if (line.startsWith(start))
                return answer;
        if (line.startsWith(u"REQUEST [SökvägFöretag]"))
            return QStringLiteral("DATA ") + openCompany;
        if (line.startsWith(u"EXECUTE [ÖppnaFöretag('")) {
            // The part between the first two apostrophes is the path. Storing it makes the next
            // request for the company path report the newly opened company.
            openCompany = line.section(u'\'', 1, 1);
            return QStringLiteral("ACK");
        }
        if (line.startsWith(u"EXECUTE [SieExport('")) {
            QFile file(line.section(u'\'', 1, 1));
            // The type is the first character after the semicolon: from "';2)]" comes "2", which
            // gives the file the line "#SIETYP 2".
            if (file.open(QIODevice::WriteOnly))
                file.write("#SIETYP " + line.section(u';', 1).left(1).toLatin1() + "\r\n");
        }
        return QStringLiteral("ACK");
    }

    void Serve()
    {
        // Server and sockets are made on the worker thread because Qt ties them to the thread that
        // creates them. The thread runs no event loop, so the waitFor calls do the input and
        // output.
        QLocalServer server;
        server.setSocketOptions(QLocalServer::UserAccessOption);
        server.listen(DdeServerPath());
        listening = true;
        // The sockets are children of the server. Declared after it, they are destroyed first and
        // leave its list of children, so none is deleted twice.
        std::vector<std::unique_ptr<QLocalSocket>> sockets;
        while (!stop) {
            if (server.waitForNewConnection(5))
                while (QLocalSocket* socket = server.nextPendingConnection())
                    sockets.emplace_back(socket);
            // Each accepted connection is kept and polled in turn, so the System and Bokf
            // conversations can be open side by side. The short waits keep one silent connection
            // from holding up the others.
            for (const auto& socket : sockets) {
                if (socket->state() != QLocalSocket::ConnectedState)
                    continue;
                socket->waitForReadyRead(2);
                while (socket->canReadLine()) {
                    const QString line = DecodeText(socket->readLine()).chopped(1);
                    socket->write(EncodeText(Answer(line)) + '\n');
                    socket->waitForBytesWritten(100);
                }
            }
        }
        server.close();
    }

    std::unique_ptr<QThread> worker;
    std::atomic<bool> stop = false, listening = false;
    mutable std::mutex mutex;
    QStringList lines;
};

} // namespace

TEST(Dde, WithoutTheProgramThereIsNoConversationAtOnce)
{
    QFile::remove(DdeServerPath());
    QElapsedTimer timer;
    timer.start();
    CPDDE conversation;
    EXPECT_FALSE(conversation.OpenConnection(QStringLiteral("System")));
    EXPECT_EQ(conversation.GetLastError(), dde::noConversation);
    EXPECT_FALSE(FindWindowByTitle(QStringLiteral("Kelvo Torvik"), false));
    EXPECT_EQ(
        TransferSieThroughDde(false, {}, QStringLiteral("/tmp/x.se"), QStringLiteral("/data/ftg"), QStringLiteral("2025-01-01"), 4, {}), 0);
    EXPECT_EQ(User().LastText(), "Sökvägen  till 'Kelvo Torvik' är felaktig");
    // The limit covers all the calls above, so none of them may sit waiting for a program that is
    // not there.
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST(Dde, ATransferOpensTheCompanyChoosesTheYearAndGivesTheUserBackTheirs)
{
    StandInService service;
    TempFolder folder;
    const QString sie = folder.Path(u"imp1.se");
    // The trailing slash of the folder is dropped before the path is sent, as the expected lines
    // show.
    ASSERT_EQ(TransferSieThroughDde(true, {}, sie, QStringLiteral("/data/ftg/"), QStringLiteral("2025-01-01"), 2, {}), 1);
    // The current company is asked for first, so that it can be reopened at the end. The second
    // request comes after the switch and finds the new path in place. Only then are the year
    // chosen and the export sent over a conversation of its own.
    EXPECT_EQ(service.Lines(), (QStringList{"CONNECT System", "REQUEST [SökvägFöretag]", "EXECUTE [ÖppnaFöretag('/data/ftg')]",
                                            "REQUEST [SökvägFöretag]", "EXECUTE [VäljÅr('2025-01-01')]", "CONNECT Bokf",
                                            "EXECUTE [SieExport('" + sie + "';2)]", "EXECUTE [ÖppnaFöretag('/data/annat')]"}));
    EXPECT_EQ(folder.Read(u"imp1.se"), "#SIETYP 2\r\n");
    EXPECT_TRUE(User().Texts().isEmpty());
}

TEST(Dde, AFailedStepStillGivesTheCompanyBack)
{
    StandInService service;
    // A busy answer ends the tries at once, since the link asks no question then.
    service.answers[QStringLiteral("EXECUTE [VäljÅr")] = QStringLiteral("BUSY");
    EXPECT_EQ(
        TransferSieThroughDde(false, {}, QStringLiteral("/tmp/order.se"), QStringLiteral("/data/ftg"), QStringLiteral("2025-01-01"), 4, {}),
        0);
    EXPECT_EQ(User().LastText(), "Fel vid DDE-kommunikation. Torvik kunde inte välja in året (Felkod: 16384). ");
    EXPECT_EQ(service.Lines().last(), "EXECUTE [ÖppnaFöretag('/data/annat')]");
    // The year must be right before any entries are read in, so a failed choice of year stops the
    // transfer ahead of the import command.
    EXPECT_FALSE(service.Lines().join(u'\n').contains(u"SieImport"));
}

TEST(Dde, AnApostropheInANameIsRefusedBeforeAnythingIsSent)
{
    StandInService service;
    // Paths stand between apostrophes in the commands, so one inside a path would end it early.
    // The folder is tried first and the file name after it. Neither attempt may even connect,
    // which is why the record stays empty.
    EXPECT_EQ(TransferSieThroughDde(false, {}, QStringLiteral("/tmp/order.se"), QStringLiteral("/data/o'ftg"), QStringLiteral("2025-01-01"),
                                    4, {}),
              0);
    EXPECT_EQ(User().LastText(), "Gick inte att öppna företaget. Detta kan bero på att någon användare är inne i bokföringen");
    EXPECT_EQ(TransferSieThroughDde(false, {}, QStringLiteral("/tmp/o'rder.se"), QStringLiteral("/data/ftg"), QStringLiteral("2025-01-01"),
                                    4, {}),
              0);
    EXPECT_TRUE(service.Lines().isEmpty());
}

TEST(Dde, ABusyProgramWithoutAQuestionEndsTheTriesAtOnce)
{
    StandInService service;
    service.answers[QStringLiteral("EXECUTE")] = QStringLiteral("BUSY");
    CPDDE conversation;
    ASSERT_TRUE(conversation.OpenConnection(QStringLiteral("System")));
    EXPECT_FALSE(conversation.Execute(QStringLiteral("[Något]"), 1000));
    EXPECT_EQ(conversation.GetLastError(), dde::busy);
    // The time allowed is 1000, yet the command is sent just once.
    EXPECT_EQ(service.Lines().filter(u"EXECUTE").size(), 1);
}

TEST(LineLog, WritesTimeStampedLinesToTheNamedFile)
{
    TempFolder folder;
    CPLineLog log(folder.Path(u"logg.txt"));
    ASSERT_TRUE(log.WriteLine(QStringLiteral("Första")));
    log.timeStamps = false;
    ASSERT_TRUE(log.WriteLine(QStringLiteral("Andra")));
    const QByteArray text = folder.Read(u"logg.txt");
    // Only the end is compared, since the time stamp in front differs from run to run. The ö is
    // the single byte F6, so the log is not written as UTF-8, and lines end with a carriage return
    // and a line feed.
    EXPECT_TRUE(text.endsWith(", F\xf6rsta\r\nAndra\r\n")) << text.toStdString();
}
