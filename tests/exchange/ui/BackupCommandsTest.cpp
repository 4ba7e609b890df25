#include "exchange/ui/BackupDlg.h"

#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/base/help/HelpLibrary.h"
#include "closing/model/ProgramFolders.h"
#include "closing/ui/session/SessionCommands.h"
#include "exchange/backup/Backup.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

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

// The restore asks before it closes anything: "Avbryt" to its first question, or no archive chosen, leaves the open closing open as it
// was, with its changes not yet saved.
TEST(BackupCommands, ARestoreGivenUpBeforeItBeginsLeavesTheOpenClosingOpen)
{
    TestFrame frame;
    RegisterBackup(frame);
    SetDataFilesFolder(frame.example.dataFolder.Path());
    ASSERT_TRUE(frame.IsDocumentOpen());
    frame.Data().books.closing.SetModified();
    const struct {
        QStringView answer;
        QStringList texts;
    } cases[] = {{u"Avbryt", {}}, {u"Alla företag/vallkor", {}}, {u"Välja vallkor", {}}};
    for (const auto& [answer, texts] : cases) {
        User().boxes.clear();
        User().fileRequests.clear();
        User().Answer(answer);
        frame.RunCommand(Cmd::RestoreBackup);
        EXPECT_EQ(User().Texts().mid(1), texts) << answer.toString();
        EXPECT_EQ(User().fileRequests.size(), answer == u"Avbryt" ? 0u : 1u) << answer.toString();
        EXPECT_TRUE(frame.IsDocumentOpen()) << answer.toString();
        EXPECT_TRUE(IsSamePath(frame.Data().books.closing.closingFolder, frame.example.ClosingFolder())) << answer.toString();
        EXPECT_TRUE(frame.Data().books.closing.IsModified()) << answer.toString() << ": nothing was saved";
    }

    // Once an archive is chosen and read, the restore goes ahead: the closing is saved and closed first.
    const QString company = AppendPathWithSlash(frame.example.dataFolder.Path(), u"556677-8899");
    WriteTestFile(company + QStringLiteral("BOLAG.BIN"), "#BOLAG \"Bolaget\"\r\n");
    WriteTestFile(company + QStringLiteral("2024/bin/BlkData.bin"), "data");
    const TempFolder copies;
    {
        CBackup backup(BackupMode::Write, {.dataFolder = GetDataFilesFolder()});
        User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
        ASSERT_TRUE(backup.Run(false));
    }
    ASSERT_TRUE(DeleteFolderWithContents(company));
    User().boxes.clear();
    // The open closing is in the archive too, and is kept as it was saved.
    User().Answer(u"Alla företag/vallkor").Pick(copies.Path(u"Arkiv.PBU")).Answer(u"Nej").Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::RestoreBackup));
    EXPECT_FALSE(frame.IsDocumentOpen()) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(ReadTestFile(company + QStringLiteral("2024/bin/BlkData.bin")), "data");
}

// A backup too closes nothing before it goes ahead: the companies' choice, or the archive's, given up leaves the open closing open with
// its changes; once both are given, the closing is saved for the backup and opened again.
TEST(BackupCommands, ABackupGivenUpBeforeItBeginsLeavesTheOpenClosingOpen)
{
    TestFrame frame;
    RegisterBackup(frame);
    SetDataFilesFolder(frame.example.dataFolder.Path());
    frame.opening.recent = {"559999-0016", "2025"};
    const auto chooseCompanies = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* chooser = dynamic_cast<CBackupDlg*>(window); chooser && chooser->isVisible())
                    ok ? chooser->accept() : chooser->reject();
        });
    };
    for (const bool companiesChosen : {false, true}) {
        frame.Data().books.closing.SetModified();
        User().fileRequests.clear();
        chooseCompanies(companiesChosen);
        frame.RunCommand(Cmd::Backup);
        EXPECT_EQ(User().fileRequests.size(), companiesChosen ? 1u : 0u);
        EXPECT_TRUE(frame.IsDocumentOpen()) << companiesChosen;
        EXPECT_TRUE(frame.Data().books.closing.IsModified()) << companiesChosen << ": nothing was saved";
    }
    const TempFolder copies;
    chooseCompanies(true);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(frame.RunCommand(Cmd::Backup));
    EXPECT_TRUE(QFile::exists(copies.Path(u"Arkiv.PBU")));
    EXPECT_TRUE(frame.IsDocumentOpen());
    EXPECT_TRUE(IsSamePath(frame.Data().books.closing.closingFolder, frame.example.ClosingFolder()));
    EXPECT_FALSE(frame.Data().books.closing.IsModified());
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

// Last year's closing and the year before's, both of the version before this one, opened one after the other within a minute. Each is
// backed up before it is converted, and the backup taken before the first still brings that closing back as the older version left
// it: the second backup lies beside it.
TEST(BackupCommands, TwoOlderClosingsOpenedInOneMinuteKeepEachItsBackup)
{
    TestFrame frame;
    RegisterBackup(frame);
    const QString company = frame.example.CompanyFolder();
    SetDataFilesFolder(GetParentFolder(company));
    const QString lastYear = frame.example.ClosingFolder();
    const QString yearBefore = company + QStringLiteral("2024/");
    frame.example.ResetData();
    for (QDirIterator it(lastYear + QStringLiteral("bin"), QDir::Files); it.hasNext();) {
        const QString file = it.next();
        WriteTestFile(yearBefore + QStringLiteral("bin/") + GetFileNameOfPath(file), ReadTestFile(file));
    }
    const auto dataFile = [](const QString& closing) { return closing + QStringLiteral("bin/BlkData.bin"); };
    const auto older = [&](const QString& closing) {
        QByteArray bytes = ReadTestFile(dataFile(closing));
        bytes[6] = char(196); // the format version
        WriteTestFile(dataFile(closing), bytes);
        return bytes;
    };
    const QByteArray lastYearAsItWas = older(lastYear);
    const QByteArray yearBeforeAsItWas = older(yearBefore);

    ASSERT_TRUE(OpenClosingFolder(lastYear, company, u"KH"_s)) << User().Texts().join(u" | ").toStdString();
    ASSERT_TRUE(OpenClosingFolder(yearBefore, company, u"KH"_s)) << User().Texts().join(u" | ").toStdString();
    ASSERT_TRUE(LeaveOpenClosing());
    frame.Data().ResetData();
    ASSERT_TRUE(ReadTestFile(dataFile(lastYear)) != lastYearAsItWas) << "converted, and saved when the next one was opened";

    const QString saved = AppendPath(GetSpecialFolderPath(SpecialFolder::CommonAppData), u"QELT/QELT Vallkor/SavedBeforeConvert");
    ASSERT_EQ(QDir(saved).entryList(QDir::Files, QDir::Name),
              QStringList({u"Kelvo Vallkor 559999-0016 2026-03-16 10 00 (2).PBU"_s, u"Kelvo Vallkor 559999-0016 2026-03-16 10 00.PBU"_s}));
    const struct {
        QString archive;
        QByteArray lastYear;
        QByteArray yearBefore;
    } backups[] = {{u"Kelvo Vallkor 559999-0016 2026-03-16 10 00.PBU"_s, lastYearAsItWas, yearBeforeAsItWas},
                   {u"Kelvo Vallkor 559999-0016 2026-03-16 10 00 (2).PBU"_s, ReadTestFile(dataFile(lastYear)), yearBeforeAsItWas}};
    for (const auto& [archive, lastYearBytes, yearBeforeBytes] : backups) {
        SCOPED_TRACE(archive.toStdString());
        ASSERT_TRUE(DeleteFolderWithContents(company));
        CBackup restore(BackupMode::Restore, {.dataFolder = GetDataFilesFolder()});
        User().Pick(AppendPath(saved, archive)).Answer(u"OK");
        ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
        EXPECT_EQ(restore.RestoredClosings(), 2);
        EXPECT_TRUE(ReadTestFile(dataFile(lastYear)) == lastYearBytes) << "last year's closing";
        EXPECT_TRUE(ReadTestFile(dataFile(yearBefore)) == yearBeforeBytes) << "the year before's closing";
    }
}
