#include "exchange/ui/BackupDlg.h"

#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/base/help/HelpLibrary.h"
#include "closing/model/ProgramFolders.h"
#include "exchange/backup/Backup.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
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
    // The backup's help describes this choice of name and place, by its title, and no other.
    ASSERT_EQ(User().fileRequests.size(), 1u);
    const HelpLibrary help(ShippedDataPath(u"help"));
    const HelpTopic* topic = help.FindByFileName(QStringLiteral("sakerhetskopia.md"));
    ASSERT_NE(topic, nullptr);
    EXPECT_TRUE(topic->text.contains(QStringLiteral("**%1**").arg(User().fileRequests[0].title)))
        << User().fileRequests[0].title.toStdString();
    EXPECT_FALSE(topic->text.contains(u"Bläddra"));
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

// The safety backup of everything that a restore makes first, on a disk without room for it. "Avbryt" to the question, which names
// that safety backup, ends the restore before it has replaced anything, and the user is told why and that nothing was restored;
// "OK" once room has been freed makes the safety backup and restores.
TEST(BackupCommands, ARestoreWhoseSafetyBackupFindsNoRoomReplacesNothing)
{
    TestFrame frame;
    RegisterBackup(frame);
    const QString company = AppendPathWithSlash(GetDataFilesFolder(), u"556677-8899");
    const QString closing = company + QStringLiteral("2024/bin/BlkData.bin");
    WriteTestFile(company + QStringLiteral("BOLAG.BIN"), "#BOLAG \"Bolaget\"\r\n");
    WriteTestFile(closing, "som säkerhetskopierad");
    const TempFolder copies;
    {
        CBackup backup(BackupMode::Write, {.dataFolder = GetDataFilesFolder()});
        User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
        ASSERT_TRUE(backup.Run(false));
    }
    WriteTestFile(closing, "ändrad efter säkerhetskopian");
    const QString safetyFolder = AppendPath(GetSpecialFolderPath(SpecialFolder::CommonAppData), u"QELT/QELT Vallkor/SavedBeforeRestore");
    const SmallDisks disk(64, SmallDisks::Per::FreedOnRequest);

    User().boxes.clear();
    User().Answer(u"Alla företag/vallkor").Pick(copies.Path(u"Arkiv.PBU")).Answer(u"Avbryt");
    ASSERT_TRUE(frame.RunCommand(Cmd::RestoreBackup));
    const QStringList told = User().Texts();
    ASSERT_EQ(told.size(), 3) << told.join(u" | ").toStdString();
    EXPECT_EQ(told[1], QStringLiteral("Utrymme saknas för säkerhetskopian av alla vallkor, som tas före återställningen, i mappen '%1'.\n"
                                      "Frigör mer utrymme där och välj OK, eller välj Avbryt: då återställs ingenting.")
                           .arg(safetyFolder));
    EXPECT_EQ(told[2], QStringLiteral("Säkerhetskopian av alla vallkor, som tas före återställningen, kunde inte göras: utrymme saknas i "
                                      "mappen '%1'.\n\nÅterställningen avbryts. Ingenting har återställts, och alla vallkor är som de var.")
                           .arg(safetyFolder));
    EXPECT_EQ(ReadTestFile(closing), "ändrad efter säkerhetskopian");
    EXPECT_TRUE(QDir(safetyFolder).entryList(QDir::Files).isEmpty()) << "no part of a safety backup is left";
    EXPECT_FALSE(frame.IsDocumentOpen());

    User().boxes.clear();
    User().AlwaysAnswer(u"Utrymme saknas", u"OK").Answer(u"Alla företag/vallkor").Pick(copies.Path(u"Arkiv.PBU")).Answer(u"Ja");
    ASSERT_TRUE(frame.RunCommand(Cmd::RestoreBackup));
    EXPECT_TRUE(User().Texts().contains(u"Återställningen av säkerhetskopian är klar. 1 vallkor har återställts."))
        << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(ReadTestFile(closing), "som säkerhetskopierad");
    EXPECT_FALSE(QDir(safetyFolder).entryList(QDir::Files).isEmpty());
}
