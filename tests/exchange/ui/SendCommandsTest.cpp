#include "exchange/ui/BackupDlg.h"
#include "exchange/ui/SkickaVallkorDlg.h"

#include "Util/Platform/FileLock.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Settings.h"
#include "app/base/CommandIds.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/ProgramFolders.h"
#include "exchange/backup/ExchangeServerDriver.h"
#include "exchange/server/DVXExchange2.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::map<QString, QByteArray> FilesBelow(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (QDirIterator entry(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); entry.hasNext();) {
        QFile file(entry.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[QDir(folder).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

// The send dialog, as the user leaves it: the closing it proposes, to a file.
void SendProposedClosing()
{
    QTimer::singleShot(0, [] {
        if (auto* dialog = dynamic_cast<CSkickaVallkorDlg*>(QApplication::activeModalWidget()))
            dialog->EndWithOK();
    });
}

} // namespace

TEST(SendCommands, SendTheOpenClosingAndReceiveItBackWhole)
{
    TestFrame frame;
    RegisterBackup(frame);
    SetDataFilesFolder(frame.example.dataFolder.Path());
    frame.opening.recent = {"559999-0016", "2025"};
    const TempFolder outbox;
    const QString ktb = outbox.Path(u"559999-0016_2025.KTB");
    ASSERT_TRUE(frame.GetCommandState(Cmd::SendClosing).enabled);

    SendProposedClosing();
    User().Pick(ktb).Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::SendClosing));
    EXPECT_EQ(User().Texts(), QStringList{"Filen '559999-0016_2025.KTB' innehållande vallkoret '2025' är nu klar för att skickas iväg."});
    EXPECT_EQ(User().textsOverProgress, QStringList{}) << "the progress window has closed before the closing message";
    ASSERT_TRUE(QFile::exists(ktb));
    // What was sent; the copy that the reopening after the send made of the files as they opened came later.
    auto sent = FilesBelow(frame.example.ClosingFolder());
    std::erase_if(sent, [](const auto& file) { return file.first.startsWith("LastFileOpened/"); });

    // Gone from the data folder, and received again: the company gets its company file, and the closing is the sent one.
    frame.Data().ResetData();
    ASSERT_TRUE(DeleteFolderWithContents(frame.example.CompanyFolder()));
    User().boxes.clear();
    User().textsOverProgress.clear();
    User().Pick(ktb).Answer(u"Ja").Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::ReceiveClosing));
    EXPECT_EQ(User().Texts(),
              (QStringList{"Vill du ta emot vallkoret '2025' för Björkängens Cykel AB (559999-0016)?", "Filen är nu mottagen."}));
    EXPECT_EQ(User().textsOverProgress, QStringList{"Vill du ta emot vallkoret '2025' för Björkängens Cykel AB (559999-0016)?"})
        << "asked while unpacking, told when it is done";
    EXPECT_TRUE(QFile::exists(frame.example.CompanyFolder() + "BOLAG.BIN"));
    EXPECT_EQ(frame.opening.recent.closing, "2025");
    EXPECT_FALSE(frame.IsDocumentOpen()) << "none is left open";
    const auto received = FilesBelow(frame.example.ClosingFolder());
    for (const auto& [name, bytes] : sent)
        EXPECT_TRUE(received.contains(name) && received.at(name) == bytes) << name.toStdString();
    for (const auto& [name, bytes] : received)
        EXPECT_TRUE(sent.contains(name)) << name.toStdString();
    ASSERT_TRUE(frame.Data().Open(frame.example.ClosingFolder(), {.interactive = false}).IsOpened());
    frame.Data().ResetData();
    const auto opened = FilesBelow(frame.example.ClosingFolder());

    // Again, and "Nej" to replacing: every file stays, and the command says that nothing was received.
    User().boxes.clear();
    User().Pick(ktb).Answer(u"Ja").Answer(u"Nej").Answer(u"OK");
    frame.RunCommand(Cmd::ReceiveClosing);
    EXPECT_EQ(User().Texts().mid(1), (QStringList{"En eller flera av filerna som ingår i den mottagna filen finns redan.\nVill du ersätta "
                                                  "befintliga filer?",
                                                  "Åtgärden avbröts."}));
    EXPECT_EQ(User().boxes.back().icon, BoxIcon::Warning);
    EXPECT_TRUE(FilesBelow(frame.example.ClosingFolder()) == opened) << "no file replaced";
}

// The file carries the type of the company whose closing it is, also where no closing was open as it was sent: received back into
// that company, it asks nothing about changing the company's type, and the company file stays as it was.
TEST(SendCommands, SendTheTypeOfTheCompanyWhoseClosingItIs)
{
    TestFrame frame;
    RegisterBackup(frame);
    SetDataFilesFolder(frame.example.dataFolder.Path());
    frame.opening.recent = {"559999-0016", "2025"};
    frame.Data().ResetData();
    const QString companyFile = frame.example.CompanyFolder() + "BOLAG.BIN";
    const QByteArray company = ReadTestFile(companyFile);
    ASSERT_TRUE(company.contains("#COMPANYTYPE 1")) << "a limited company";
    const TempFolder outbox;
    const QString ktb = outbox.Path(u"559999-0016_2025.KTB");
    SendProposedClosing();
    User().Pick(ktb).Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::SendClosing));

    User().boxes.clear();
    User().Pick(ktb).Answer(u"Ja").Answer(u"Ja").Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::ReceiveClosing));
    EXPECT_EQ(User().Texts(), (QStringList{"Vill du ta emot vallkoret '2025' för Björkängens Cykel AB (559999-0016)?",
                                           "En eller flera av filerna som ingår i den mottagna filen finns redan.\nVill du ersätta "
                                           "befintliga filer?",
                                           "Filen är nu mottagen."}));
    EXPECT_EQ(ReadTestFile(companyFile), company);
}

// A receive that fails changes nothing for the user: the closing that was open is open again, whether the file was cut short or the
// user chose none.
TEST(SendCommands, LeaveTheOpenClosingOpenWhenNothingIsReceived)
{
    TestFrame frame;
    RegisterBackup(frame);
    SetDataFilesFolder(frame.example.dataFolder.Path());
    frame.opening.recent = {"559999-0016", "2025"};
    const TempFolder outbox;
    const QString ktb = outbox.Path(u"559999-0016_2025.KTB");
    SendProposedClosing();
    User().Pick(ktb).Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::SendClosing));
    ASSERT_TRUE(frame.IsDocumentOpen());
    QFile whole(ktb);
    ASSERT_TRUE(whole.open(QIODevice::ReadWrite));
    ASSERT_TRUE(whole.resize(whole.size() / 2));
    whole.close();

    const struct {
        QString pick;
        QStringList texts;
    } cases[] = {
        {ktb, {"Säkerhetskopian är avkortad eller skadad och kan inte läsas. Återställningen avbryts.", "Åtgärden avbröts."}},
        {{}, {"Åtgärden avbröts."}},
    };
    for (const auto& [pick, texts] : cases) {
        User().boxes.clear();
        if (!pick.isEmpty())
            User().Pick(pick);
        frame.RunCommand(Cmd::ReceiveClosing);
        EXPECT_EQ(User().Texts(), texts);
        EXPECT_TRUE(frame.IsDocumentOpen()) << pick.toStdString();
        EXPECT_TRUE(IsSamePath(frame.Data().books.closing.closingFolder, frame.example.ClosingFolder())) << pick.toStdString();
    }
}

// A closing that another program holds open cannot be sent: the user is told that it is in use, and of nothing else.
TEST(SendCommands, SayThatAClosingOpenElsewhereIsInUse)
{
    TestFrame frame;
    RegisterBackup(frame);
    SetDataFilesFolder(frame.example.dataFolder.Path());
    frame.opening.recent = {"559999-0016", "2025"};
    frame.Data().ResetData();
    const TempFolder outbox;
    FileLock elsewhere;
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(elsewhere.TryLock(AppendPath(frame.example.ClosingFolder(), u"VkLock.dat")), FileLock::Result::Locked);
        if (auto* dialog = dynamic_cast<CSkickaVallkorDlg*>(QApplication::activeModalWidget()))
            dialog->EndWithOK();
    });
    User().Pick(outbox.Path(u"559999-0016_2025.KTB"));
    frame.RunCommand(Cmd::SendClosing);
    EXPECT_EQ(User().Texts(), QStringList{"Kan inte komma åt Vallkorsdata. Eventuellt används filerna redan av en annan användare."});
    EXPECT_EQ(outbox.Files(), QStringList());
}

// Without the exchange server's module beside the program neither command can run: each says so, and the open closing and its
// pages stay as they were.
TEST(SendCommands, SayThatTheExchangeModuleIsMissingAndLeaveTheClosingOpen)
{
    TestFrame frame;
    RegisterBackup(frame);
    SetDataFilesFolder(frame.example.dataFolder.Path());
    frame.opening.recent = {"559999-0016", "2025"};
    const TempFolder empty;
    CExchangeServerDriver missing(empty.Path(dvxExchangeModuleName));
    InstallExchangeServer(&missing);
    for (const int command : {Cmd::SendClosing, Cmd::ReceiveClosing}) {
        User().boxes.clear();
        frame.RunCommand(command);
        ASSERT_EQ(User().boxes.size(), 1u) << command;
        EXPECT_EQ(User().boxes.front().icon, BoxIcon::Warning);
        EXPECT_TRUE(User().LastText().contains(u"programmets modul för att skicka och ta emot vallkor (libdvxexchange2.so) saknas"))
            << User().LastText().toStdString();
        EXPECT_TRUE(frame.IsDocumentOpen()) << command;
        EXPECT_EQ(frame.treeRefreshes, 0) << command;
    }
    EXPECT_TRUE(User().boxes.front().text.startsWith(u"Kan inte ta emot vallkor:"));
    InstallExchangeServer(nullptr);
}

// The folder that a send starts in is the one that the settings in use keep: one remembered in other settings is neither proposed nor
// made again, once it is gone.
TEST(SendCommands, StartInTheFolderThatTheSettingsInUseKeep)
{
    TestFrame frame;
    RegisterBackup(frame);
    SetDataFilesFolder(frame.example.dataFolder.Path());
    frame.opening.recent = {"559999-0016", "2025"};
    QString earlier;
    {
        const TempFolder outbox;
        earlier = outbox.Path();
        SendProposedClosing();
        User().Pick(outbox.Path(u"559999-0016_2025.KTB")).Answer(u"OK");
        ASSERT_TRUE(frame.RunCommand(Cmd::SendClosing));
    }
    ASSERT_FALSE(QFileInfo::exists(earlier));

    const TempFolder otherSettings;
    UseSettingsFile(otherSettings.Path(u"VALLKOR.INI"), {});
    SetDataFilesFolder(frame.example.dataFolder.Path());
    const TempFolder outbox;
    User().boxes.clear();
    User().fileRequests.clear();
    SendProposedClosing();
    User().Pick(outbox.Path(u"559999-0016_2025.KTB")).Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::SendClosing));
    ASSERT_EQ(User().fileRequests.size(), 1u);
    EXPECT_FALSE(User().fileRequests.front().folder.startsWith(earlier)) << User().fileRequests.front().folder.toStdString();
    EXPECT_FALSE(QFileInfo::exists(earlier)) << "the earlier folder is not made again";
}
