/*
 * Runs a closing through the exchange driver from one user's folder to another's and compares the
 * two folders byte by byte. The fixture's Send writes a KTB file to the outbox, Receive reads that
 * same file into the other user's data folder, and the ReceivedClosing it returns goes on to
 * AcceptReceivedClosing before the closing is opened. Files and dialogs are picked and answered
 * through the scripted user, so answers are queued before the call that asks for them. A last test
 * names a library path that does not exist.
 */
#include "exchange/backup/ExchangeServerDriver.h"

#include "Util/Platform/SafeFile.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

// Every file below the folder by its relative name, with its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // Hidden files are included, so that a stray or lost one also shows when two folders are
    // compared.
    for (QDirIterator entry(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); entry.hasNext();) {
        QFile file(entry.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[QDir(folder).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

class ExchangeModule : public testing::Test {
protected:
    ExchangeModule()
    {
        server.SetHeaderText("Kelvo Vallkor");
        example.ResetData();
    }

    std::optional<QString> Send()
    {
        User().Pick(ktb);
        return server.SendVallkor({.dataFolder = example.CompanyFolder(),
                                   .companyName = "Björkängens Cykel AB",
                                   .orgNumber = "559999-0016",
                                   .companyType = "1",
                                   .closing = "2025",
                                   .savePath = outbox.Path(),
                                   .standalone = true});
    }
    // Needs a Send before it in the same test, as that is what puts the file at ktb.
    std::optional<ReceivedClosing> Receive()
    {
        User().Pick(ktb);
        return server.ReceiveVallkor({.dataFolder = otherUser.Path(u"Data/"), .savePath = outbox.Path(), .standalone = true});
    }

    CExchangeServerDriver server;
    ExampleClosing example;
    TempFolder outbox;
    TempFolder otherUser;
    // Declared after outbox, because members are initialised in that order and the path is built
    // from the folder.
    QString ktb = outbox.Path(u"559999-0016_2025.KTB");
};

TEST_F(ExchangeModule, SendsTheExampleAndAnotherUserReceivesEveryFileAndOpensIt)
{
    ASSERT_EQ(Send(), outbox.Path()) << User().Texts().join(" | ").toStdString();
    EXPECT_EQ(User().fileRequests.at(0).fileName, "559999-0016_2025") << "proposed by the organisation number and the closing";
    EXPECT_EQ(User().Texts(), QStringList{"Filen '559999-0016_2025.KTB' innehållande vallkoret '2025' är nu klar för att skickas iväg."});

    User().Answer(u"Ja");
    const std::optional<ReceivedClosing> received = Receive();
    ASSERT_TRUE(received) << User().Texts().join(" | ").toStdString();
    // Text 0 is the message from Send, still in the list, so the texts of Receive start at 1.
    EXPECT_EQ(User().Texts().mid(1),
              (QStringList{"Vill du ta emot vallkoret '2025' för Björkängens Cykel AB (559999-0016)?", "Filen är nu mottagen."}));
    EXPECT_EQ(received->orgNumber, "559999-0016");
    EXPECT_EQ(received->closing, "2025");
    EXPECT_EQ(received->companyType, "1");
    const QString closing = otherUser.Path(u"Data/559999-0016/2025/");
    EXPECT_EQ(FilesBelow(closing), FilesBelow(example.ClosingFolder()));

    CBokfData data;
    ASSERT_TRUE(AcceptReceivedClosing(data, otherUser.Path(u"Data/"), *received));
    ASSERT_TRUE(data.Open(closing).IsOpened());
    // The constructor reset the example's data, so its closing is opened here to have accounts to
    // count.
    EXPECT_EQ(data.books.accounts.GetCount(), [&] {
        example.Open(example.ClosingFolder());
        return example.books.accounts.GetCount();
    }());
}

TEST_F(ExchangeModule, ReceivingAgainAsksOnceBeforeReplacingAndNoLeavesEverything)
{
    ASSERT_TRUE(Send());
    User().Answer(u"Ja");
    ASSERT_TRUE(Receive());
    const QString marked = otherUser.Path(u"Data/559999-0016/2025/bin/Br.bin");
    // Changed bytes make a replacement visible: the same file received again would otherwise look
    // untouched.
    ASSERT_TRUE(WriteFileSafely(marked, "ändrad"));
    const auto before = FilesBelow(otherUser.Path());

    User().boxes.clear();
    // Yes to receiving, then no to replacing.
    User().Answer(u"Ja").Answer(u"Nej");
    EXPECT_FALSE(Receive());
    EXPECT_EQ(User().Texts().value(1),
              "En eller flera av filerna som ingår i den mottagna filen finns redan.\nVill du ersätta befintliga filer?");
    EXPECT_EQ(User().boxes.size(), 2u) << "asked once, and nothing is said of the cancel";
    EXPECT_EQ(FilesBelow(otherUser.Path()), before);
}

TEST(ExchangeModuleMissing, EndsEveryCommandSilently)
{
    CExchangeServerDriver server(QStringLiteral("/nonexistent/libdvxexchange2.so"));
    EXPECT_FALSE(server.SendVallkor({.orgNumber = "559999-0016", .closing = "2025"}));
    EXPECT_FALSE(server.ReceiveVallkor({}));
    EXPECT_FALSE(server.SendRevisionUtanDVX({}));
    EXPECT_TRUE(User().boxes.empty());
    EXPECT_TRUE(User().fileRequests.empty());
}

} // namespace
