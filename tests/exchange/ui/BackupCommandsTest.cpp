#include "exchange/ui/BackupDlg.h"

#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/ProgramFolders.h"
#include "exchange/backup/Backup.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

TEST(BackupCommands, RestoreThroughTheMainWindowLeavesNoClosingOpen)
{
    TestFrame frame;
    RegisterBackup(frame);
    EXPECT_TRUE(frame.GetCommandState(Cmd::RestoreBackup).enabled) << "the welcome dialog offers the restore";
    const QString data = GetDataFilesFolder();
    const QString company = AppendPathWithSlash(data, u"556677-8899");
    WriteTestFile(company + QStringLiteral("BOLAG.BIN"), "#BOLAG \"Bolaget\"\r\n");
    WriteTestFile(company + QStringLiteral("2024/bin/BlkData.bin"), "data");
    const TempFolder copies;
    {
        CBackup backup(BackupMode::Write, {.dataFolder = data});
        User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
        ASSERT_TRUE(backup.Run(false));
    }
    ASSERT_TRUE(DeleteFolderWithContents(company));

    User().Answer(u"Alla företag/vallkor").Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::RestoreBackup));
    EXPECT_TRUE(User().Texts().contains(u"Återställningen av säkerhetskopian är klar. 1 vallkor har återställts."))
        << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(ReadTestFile(company + QStringLiteral("2024/bin/BlkData.bin")), "data");
    EXPECT_FALSE(frame.IsDocumentOpen());
}

// On a new computer nothing was opened before, so "Öppna vallkor..." would choose no company and list nothing: the restore makes its
// first closing the one that the open dialog shows, and the next start finds it in the settings.
TEST(BackupCommands, ARestoreOnANewHomeMakesItsClosingTheOneThatTheOpenDialogShows)
{
    TestFrame frame;
    RegisterBackup(frame);
    const QString data = GetDataFilesFolder();
    const QString company = AppendPathWithSlash(data, u"556677-8899");
    WriteTestFile(company + QStringLiteral("BOLAG.BIN"), "#BOLAG \"Bolaget\"\r\n");
    WriteTestFile(company + QStringLiteral("2024/bin/BlkData.bin"), "data");
    const TempFolder copies;
    {
        CBackup backup(BackupMode::Write, {.dataFolder = data});
        User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
        ASSERT_TRUE(backup.Run(false));
    }
    ASSERT_TRUE(DeleteFolderWithContents(company));
    ASSERT_TRUE(frame.opening.recent.company.isEmpty()) << "the home has never opened a closing";
    ASSERT_TRUE(frame.GetBooks().settings.GetLastOpened().company.isEmpty());

    User().Answer(u"Alla företag/vallkor").Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::RestoreBackup));
    EXPECT_EQ(frame.opening.recent.company, "556677-8899");
    EXPECT_EQ(frame.opening.recent.closing, "2024");
    const LastOpened saved = frame.GetBooks().settings.GetLastOpened();
    EXPECT_EQ(saved.company, "556677-8899");
    EXPECT_EQ(saved.closing, "2024");
}

// The save dialog takes a name in a folder that is not there yet: the backup makes the folder, as it makes that of each volume.
TEST(BackupCommands, ABackupGoesIntoANewFolderThatTheUserTyped)
{
    TestFrame frame;
    RegisterBackup(frame);
    const QString company = AppendPathWithSlash(GetDataFilesFolder(), u"556677-8899");
    WriteTestFile(company + QStringLiteral("BOLAG.BIN"), "#BOLAG \"Bolaget\"\r\n");
    const TempFolder copies;
    // The company chooser, with its proposal.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* chooser = dynamic_cast<CBackupDlg*>(window); chooser && chooser->isVisible())
                chooser->accept();
    });
    User().Pick(copies.Path(u"Kopior 2026/Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::Backup));
    EXPECT_EQ(User().Texts(), QStringList{QStringLiteral("Säkerhetskopieringen är klar.")});
    EXPECT_TRUE(QFile::exists(copies.Path(u"Kopior 2026/Arkiv.PBU")));
}

// An archive of a later program is read well: the user is told that it is of a later version, and is not asked to read it again as if
// another program held it, nor told that the restore ends, as the choice of archive comes back.
TEST(BackupCommands, AnArchiveOfALaterProgramIsToldAsSuchAlone)
{
    TestFrame frame;
    RegisterBackup(frame);
    const TempFolder copies;
    // The type of the program's backups, and a format version after the one that it writes.
    QByteArray later = QByteArray::fromHex("65422c010000");
    later.append(QByteArray(23, '\0'));
    WriteTestFile(copies.Path(u"Arkiv.PBU"), later);
    User().Answer(u"Alla företag/vallkor").Pick(copies.Path(u"Arkiv.PBU"));
    ASSERT_TRUE(frame.RunCommand(Cmd::RestoreBackup));
    EXPECT_EQ(
        User().Texts().mid(1),
        QStringList{QStringLiteral("Säkerhetskopian är skapad med en senare version av programmet och kan därför inte återställas.")});
    EXPECT_EQ(User().fileRequests.size(), 2u) << "the choice of archive comes back";
}
