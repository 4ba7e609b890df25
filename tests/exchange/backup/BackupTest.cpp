#include "exchange/backup/Backup.h"

#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileLock.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "closing/model/KHAppData.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/ClosingFolders.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QStringView company = u"556677-8899";

// Every file below a folder with its bytes.
std::map<QString, QByteArray> Contents(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadTestFile(path);
    }
    return files;
}

// A company with two closings, one of them with Swedish letters in its folder and file names.
void WriteCompany(const TempFolder& folder)
{
    folder.Write(u"Data/556677-8899/BOLAG.BIN", "#BOLAG \"Åkeriet i Ärla\"\r\n#COMPANYTYPE 1\r\n");
    folder.Write(u"Data/556677-8899/2024/bin/BlkData.bin", QByteArray("QVD\0\x01\x02\xFF", 7));
    folder.Write(u"Data/556677-8899/2024/bin/Br.bin", "balans");
    folder.Write(u"Data/556677-8899/Bokslut år ö/bin/BlkData.bin", QByteArray(70000, '\xE5'));
    folder.Write(u"Data/556677-8899/Bokslut år ö/Bilaga ä.txt", "bilaga");
}

BackupPlace Standalone(const TempFolder& folder)
{
    return {.dataFolder = folder.Path(u"Data/")};
}

// The company written and backed up whole to Kopior/Arkiv.PBU, as the user backs it up.
void WriteAndBackUpCompany(const TempFolder& folder)
{
    WriteCompany(folder);
    QDir().mkpath(folder.Path(u"Kopior"));
    CBackup backup(BackupMode::Write, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(backup.Run(false)) << User().Texts().join(u" | ").toStdString();
}

QStringList SafetyBackups()
{
    return QDir(GetSpecialFolderPath(SpecialFolder::CommonAppData) + QStringLiteral("/QELT/QELT Vallkor/SavedBeforeRestore"))
        .entryList(QDir::Files);
}

} // namespace

TEST(ClosingBackup, RestoresADeletedCompanyByteForByte)
{
    const TempFolder folder;
    WriteCompany(folder);
    const auto before = Contents(folder.Path(u"Data"));
    QDir().mkpath(folder.Path(u"Kopior"));

    CBackup backup(BackupMode::Write, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(backup.Run(false)) << User().Texts().join(u" | ").toStdString();
    EXPECT_TRUE(User().Texts().contains(u"Säkerhetskopieringen är klar."));

    ASSERT_TRUE(DeleteFolderWithContents(folder.Path(u"Data/556677-8899")));
    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(restore.RestoredClosings(), 2);
    EXPECT_TRUE(User().Texts().contains(u"Återställningen av säkerhetskopian är klar. 2 vallkor har återställts."));
    EXPECT_EQ(User().textsOverProgress, QStringList{}) << "the closing messages come after the progress window has closed";
    EXPECT_EQ(Contents(folder.Path(u"Data")), before);
}

TEST(ClosingBackup, AHostileArchiveWritesNothingOutsideAndHarmsNoClosing)
{
    const TempFolder folder;
    WriteCompany(folder);
    folder.Write(u"Utanför/offer.txt", "orörd");
    const auto before = Contents(folder.Path(u"Data"));

    ArchiveBytes archive;
    archive.Tag("HM").Tag("HS").Name("x").File("ut.txt", 5).Bytes("fient");
    const quint64 second = quint64(archive.bytes.size());
    archive.Tag("HM").Tag("HS").Name("..\\Utanf\xF6r").File("..\\Utanf\xF6r\\offer.txt", 5).Bytes("fient");
    archive.Tag("HS").Name("2025").File("2025\\..\\2024\\bin\\BlkData.bin", 5).Bytes("fient");
    archive.File("/tmp/abs.txt", 5).Bytes("fient").File("2025\\ok.txt", 2).Bytes("ok");
    archive.Index({{"..\tOnd", 29}, {EncodeText(company.toString() + QStringLiteral("\tBolaget")), second}}, false);
    folder.Write(u"Kopior/Arkiv.PBU", archive.bytes);

    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"OK").Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(folder.Read(u"Utanför/offer.txt"), "orörd");
    EXPECT_EQ(QDir(folder.Path(u"Utanför")).entryList(QDir::Files), QStringList{"offer.txt"});
    EXPECT_FALSE(QFile::exists(folder.Path(u"ut.txt")));
    // The closing with files that cannot be restored where they belong is left out whole, and the user is told which.
    EXPECT_EQ(Contents(folder.Path(u"Data")), before);
    EXPECT_FALSE(QFileInfo::exists(folder.Path(u"Data/556677-8899/2025")));
    EXPECT_EQ(restore.RestoredClosings(), 0);
    const QString told = User().Texts().filter(u"Dessa återställdes inte").join(u"");
    EXPECT_TRUE(told.contains(u"'2025' för bolaget '556677-8899 Bolaget' (2025\\..\\2024\\bin\\BlkData.bin, \\tmp\\abs.txt)"))
        << told.toStdString();

    // The safety backup of everything was made before the restore, and holds the company as it was.
    const QStringList safety = SafetyBackups();
    ASSERT_EQ(safety.size(), 1);
    EXPECT_TRUE(safety[0].startsWith(u"Kelvo Vallkor  "));
}

// Asked about closing 2025 alone, the restore writes that closing and nothing else: not another closing, not the company file that it
// keeps. A folder in another letter case is the one on the disk.
TEST(ClosingBackup, ARestoreWritesOnlyWhereTheUserAgreed)
{
    const TempFolder folder;
    WriteCompany(folder);
    auto expected = Contents(folder.Path(u"Data"));
    ArchiveBytes archive;
    archive.Tag("HM").Tag("HS").Name("BOLAG.BIN").File("BOLAG.BIN", 5).Bytes("fient");
    archive.Tag("HS").Name("2025").File("2025\\bin\\BlkData.bin", 3).Bytes("ny!");
    archive.File("2024\\bin\\BlkData.bin", 5).Bytes("fient").File("BOLAG.BIN", 5).Bytes("fient");
    archive.Tag("HS").Name("Bokslut \xE5r \xF6").File("BOKSLUT \xC5R \xD6\\BIN\\BlkData.bin", 4).Bytes("nytt");
    archive.File("Bokslut \xE5r \xF6\\ArDok.bin", 5).Bytes("ardok");
    archive.Index({{EncodeText(company.toString() + QStringLiteral("\tBolaget")), 29}}, false);
    folder.Write(u"Kopior/Arkiv.PBU", archive.bytes);

    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"Ja").Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    expected[QStringLiteral("556677-8899/Bokslut år ö/bin/BlkData.bin")] = "nytt";
    expected[QStringLiteral("556677-8899/Bokslut år ö/ArDok.bin")] = "ardok";
    // The user's document that the archive lacks is kept aside.
    expected.erase(QStringLiteral("556677-8899/Bokslut år ö/Bilaga ä.txt"));
    expected[QStringLiteral("556677-8899/Bokslut år ö (utanför säkerhetskopian 2026-03-16 10.00)/Bilaga ä.txt")] = "bilaga";
    EXPECT_EQ(Contents(folder.Path(u"Data")), expected);
    EXPECT_FALSE(QFileInfo::exists(folder.Path(u"Data/556677-8899/2025")));
    EXPECT_EQ(restore.RestoredClosings(), 1);
    EXPECT_EQ(User().LastText(), QStringLiteral("Återställningen av säkerhetskopian är klar. 1 vallkor har återställts.\n\n"
                                                "Filer som inte fanns i säkerhetskopian har flyttats ur vallkoren och finns kvar här:\n"
                                                "'Bokslut år ö': %1\n\n"
                                                "Dessa återställdes inte, eftersom filer i dem inte kan återställas där de hör hemma. "
                                                "Det som fanns förut finns kvar:\n"
                                                "'2025' för bolaget '556677-8899 Bolaget' (2024\\bin\\BlkData.bin, BOLAG.BIN)")
                                     .arg(folder.Path(u"Data/556677-8899/Bokslut år ö (utanför säkerhetskopian 2026-03-16 10.00)/")));
}

// Restoring all, a closing that is there already is replaced only when the user says so, asked once; the default keeps it. A closing
// that is missing is restored either way.
TEST(ClosingBackup, RestoringAllAsksOnceBeforeReplacingAClosingThatIsThere)
{
    // Both runs' folders live to the end: the backup dialog makes the folder that it remembers before it opens, which would bring the
    // first run's copies folder back after its removal.
    const std::array<TempFolder, 2> folders;
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        const TempFolder& folder = folders.at(replace ? 1 : 0);
        ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
        folder.Write(u"Data/556677-8899/2024/bin/Br.bin", "ändrad");
        ASSERT_TRUE(DeleteFolderWithContents(folder.Path(u"Data/556677-8899/Bokslut år ö")));
        User().boxes.clear();

        CBackup restore(BackupMode::Restore, Standalone(folder));
        User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(replace ? u"Ja" : u"Nej").Answer(u"OK");
        ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
        const auto asked = std::ranges::find_if(User().boxes, [](const MessageRequest& box) { return box.text.contains(u"finns redan"); });
        ASSERT_NE(asked, User().boxes.end()) << User().Texts().join(u" | ").toStdString();
        EXPECT_EQ(asked->text,
                  "Ett eller flera av vallkoren i säkerhetskopian finns redan. Vid återställning kommer ändrad data att gå förlorad.\n"
                  "Vill du ersätta befintliga vallkor?");
        EXPECT_EQ(asked->captions, (QStringList{"Ja", "Nej"}));
        EXPECT_EQ(asked->defaultButton, 2);
        EXPECT_EQ(User().Texts().filter(u"finns redan").size(), 1);
        EXPECT_EQ(folder.Read(u"Data/556677-8899/2024/bin/Br.bin"), replace ? "balans" : "ändrad");
        EXPECT_EQ(folder.Read(u"Data/556677-8899/Bokslut år ö/Bilaga ä.txt"), "bilaga");
        EXPECT_EQ(restore.RestoredClosings(), replace ? 2 : 1);
    }
}

// A restored closing is the archived one: a data file of the closing's own that the archive lacks is taken out, and a document of the
// user's that it lacks is kept aside, in a folder beside the closing that the closing message names, never deleted.
TEST(ClosingBackup, ARestoredClosingHoldsOnlyWhatTheArchiveHeldAndKeepsTheUsersDocumentsAside)
{
    const TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
    const auto archived = Contents(folder.Path(u"Data/556677-8899/Bokslut år ö"));
    folder.Write(u"Data/556677-8899/Bokslut år ö/bin/ArDok.bin", "en senare årsredovisning");
    folder.Write(u"Data/556677-8899/Bokslut år ö/LinkedDoc/avtal-efter.pdf", "%PDF avtalet");
    folder.Write(u"Data/556677-8899/Bokslut år ö/Bilaga ä.txt", "ändrad");
    User().boxes.clear();

    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"Ja").Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(Contents(folder.Path(u"Data/556677-8899/Bokslut år ö")), archived);
    const QString aside = folder.Path(u"Data/556677-8899/Bokslut år ö (utanför säkerhetskopian 2026-03-16 10.00)/");
    EXPECT_EQ(Contents(aside), (std::map<QString, QByteArray>{{"LinkedDoc/avtal-efter.pdf", "%PDF avtalet"}}));
    EXPECT_TRUE(User().Texts().contains(QStringLiteral("Återställningen av säkerhetskopian är klar. 2 vallkor har återställts.\n\nFiler "
                                                       "som inte fanns i säkerhetskopian har flyttats ur vallkoren och finns kvar här:\n"
                                                       "'Bokslut år ö': %1")
                                            .arg(aside)))
        << User().Texts().join(u" | ").toStdString();
}

// A restore over a closing that another program holds open leaves that closing as it is, naming it and who holds it: the holder's
// next save would otherwise write its own data over the restored files. The other closings are restored, and the holder keeps its
// lock.
TEST(ClosingBackup, LeavesAClosingThatAnotherProgramHoldsAndNamesTheHolder)
{
    const TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
    folder.Write(u"Data/556677-8899/2024/bin/Br.bin", "ändrad");
    folder.Write(u"Data/556677-8899/Bokslut år ö/Bilaga ä.txt", "ändrad");

    const QString lock = folder.Path(u"Data/556677-8899/2024/VkLock.dat");
    QProcess holder;
    // The holder runs until its input ends.
    holder.start(QStringLiteral("flock"), {QStringLiteral("--nonblock"), QStringLiteral("--close"), lock, QStringLiteral("cat")});
    ASSERT_TRUE(holder.waitForStarted());
    const qint64 holderId = holder.processId();
    for (int wait = 0; wait < 500 && !FileLock::IsHeld(lock); ++wait)
        QThread::msleep(10);
    ASSERT_TRUE(FileLock::IsHeld(lock));
    const auto held = Contents(folder.Path(u"Data/556677-8899/2024"));
    User().boxes.clear();

    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"Ja").Answer(u"OK");
    restore.Run(true);
    const bool stillHeld = FileLock::IsHeld(lock);
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished());

    EXPECT_TRUE(stillHeld);
    EXPECT_EQ(Contents(folder.Path(u"Data/556677-8899/2024")), held);
    EXPECT_EQ(folder.Read(u"Data/556677-8899/Bokslut år ö/Bilaga ä.txt"), "bilaga");
    EXPECT_EQ(restore.RestoredClosings(), 1);
    const QString message = User().Texts().filter(u"Återställningen").value(0);
    EXPECT_TRUE(message.startsWith(u"Återställningen av säkerhetskopian är klar. 1 vallkor har återställts.\n\nDessa återställdes inte, "
                                   u"eftersom de är öppna i ett annat program. De är kvar som de var; stäng dem där och återställ dem "
                                   u"sedan:\n'2024' för bolaget '556677-8899 "))
        << message;
    EXPECT_TRUE(message.endsWith(QStringLiteral("', öppet i programmet 'flock' (process %1, användaren '%2')")
                                     .arg(holderId)
                                     .arg(QString::fromLocal8Bit(getpwuid(geteuid())->pw_name))))
        << message;
}

// A restore that the user cancels at a closing puts in place what it restored before, and nothing else: not the temporary that a
// killed restore left half written in another closing.
TEST(ClosingBackup, ACancelPutsInPlaceOnlyWhatThisRestoreWrote)
{
    const TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
    // Without the safety backup, whose collecting would remove the temporary first.
    WriteSettingInt(u"DoBackupBeforeRestore", 0);
    folder.Write(u"Data/556677-8899/2024/bin/~PBTMP~Br.bin~PBTMP~", "hal");
    const auto expected = Contents(folder.Path(u"Data/556677-8899/2024/bin"));
    User().boxes.clear();

    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"Nej").Answer(u"Avbryt");
    restore.Run(false);
    ASSERT_EQ(User().Texts().filter(u"Ska vallkoret").size(), 2) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(Contents(folder.Path(u"Data/556677-8899/2024/bin")), expected);
    // The user's own Avbryt is no read error of another program's.
    EXPECT_EQ(User().Texts().filter(u"Läsfel"), QStringList()) << User().Texts().join(u" | ").toStdString();
}

// A company whose closings the user does not restore, with "Nej" to each or "Avbryt" at the first, does not come back as a company
// without closings: the company file that came with them goes again, and so does its folder.
TEST(ClosingBackup, ACompanyOfNoRestoredClosingDoesNotComeBackEmpty)
{
    const TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
    for (const QStringList& answers : {QStringList{"Nej", "Nej", "OK"}, QStringList{"Avbryt"}}) {
        ASSERT_TRUE(DeleteFolderWithContents(folder.Path(u"Data/556677-8899")));
        User().boxes.clear();
        CBackup restore(BackupMode::Restore, Standalone(folder));
        User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
        for (const QString& answer : answers)
            User().Answer(answer);
        restore.Run(false);
        EXPECT_EQ(User().Texts().filter(u"Ska vallkoret").size(), answers.size() == 1 ? 1 : 2) << answers.join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder.Path(u"Data/556677-8899"))) << User().Texts().join(u" | ").toStdString();
    }
}

// A closing restored before the user's Avbryt at the next one is the archived closing, as after a whole restore: a data file of a
// later state that the archive lacks goes, and the closing that the user cancelled at stays as it was.
TEST(ClosingBackup, AClosingRestoredBeforeACancelHoldsOnlyWhatTheArchiveHeld)
{
    const TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
    const auto archived = Contents(folder.Path(u"Data/556677-8899/2024"));
    folder.Write(u"Data/556677-8899/2024/bin/ArDok.bin", "en senare årsredovisning");
    folder.Write(u"Data/556677-8899/Bokslut år ö/bin/ArDok.bin", "en senare årsredovisning");
    const auto cancelledAt = Contents(folder.Path(u"Data/556677-8899/Bokslut år ö"));
    User().boxes.clear();

    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"Ja").Answer(u"Ja").Answer(u"Avbryt");
    restore.Run(false);
    ASSERT_EQ(User().Texts().filter(u"Ska vallkoret '2024'").size(), 1) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(Contents(folder.Path(u"Data/556677-8899/2024")), archived);
    EXPECT_EQ(Contents(folder.Path(u"Data/556677-8899/Bokslut år ö")), cancelledAt);
}

TEST(ClosingBackup, MapsStoredNamesBetweenTheModes)
{
    CBackup standalone(BackupMode::Restore, {.dataFolder = QStringLiteral("/d/")});
    CBackup bureau(BackupMode::Restore, {.dataFolder = QStringLiteral("/d/"), .startMode = StartMode::Bureau});
    const struct {
        QString stored, standalone, bureau;
    } cases[] = {{QStringLiteral("Vallkor/2024/bin/x"), QStringLiteral("2024/bin/x"), QStringLiteral("Vallkor/2024/bin/x")},
                 {QStringLiteral("2024/bin/x"), QStringLiteral("2024/bin/x"), QStringLiteral("Vallkor/2024/bin/x")},
                 {QStringLiteral("BOLAG.BIN"), QStringLiteral("BOLAG.BIN"), QStringLiteral("BOLAG.BIN")},
                 {QStringLiteral("../x"), QStringLiteral("../x"), QStringLiteral("../x")}};
    for (const auto& c : cases) {
        EXPECT_EQ(standalone.MapRestorePath(c.stored), c.standalone) << c.stored.toStdString();
        EXPECT_EQ(bureau.MapRestorePath(c.stored), c.bureau) << c.stored.toStdString();
    }
    EXPECT_TRUE(standalone.AcceptBackupType(0x4264, 0x4265));
    EXPECT_FALSE(standalone.AcceptBackupType(0x4263, 0x4265));
}

TEST(ClosingBackup, NamesTheClosingsThatCouldNotBeOpened)
{
    ExampleClosing closing;
    const QString dataFolder = GetParentFolder(closing.CompanyFolder());
    WriteTestFile(closing.CompanyFolder() + QStringLiteral("Trasig/bin/BlkData.bin"), "inget vallkor");
    closing.ResetData();

    const TempFolder copies;
    CBackup backup(BackupMode::Write, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK").Answer(u"OK");
    ASSERT_TRUE(backup.Run(false)) << User().Texts().join(u" | ").toStdString();
    ASSERT_EQ(backup.LeftOut().size(), 1);
    EXPECT_TRUE(backup.LeftOut()[0].startsWith(u"Trasig"));
    EXPECT_TRUE(User().Texts().filter(u"finns inte med i säkerhetskopian").join(u"").contains(u"Trasig"));
    // The word that the backup is incomplete comes once the user has read what it lacks.
    EXPECT_EQ(User().Texts().value(User().Texts().size() - 1),
              u"Säkerhetskopieringen är inte fullständig: 1 vallkor finns inte med i säkerhetskopian.")
        << User().Texts().join(u" | ").toStdString();
    EXPECT_FALSE(closing.books.closing.isOpen);
}

// A closing that opens but cannot be saved, as on a full disk, is left out for that reason, and the backup does not call itself done.
TEST(ClosingBackup, SaysThatAClosingThatCouldNotBeSavedIsLeftOutAndTheBackupIncomplete)
{
    ExampleClosing closing;
    const QString dataFolder = GetParentFolder(closing.CompanyFolder());
    closing.ResetData();
    const auto before = Contents(closing.ClosingFolder() + QStringLiteral("bin"));

    const TempFolder copies;
    const QString folder = closing.ClosingFolder();
    SetFileFaultHook([folder](FileStep step, const QString& target) { return step == FileStep::Write && target.startsWith(folder); });
    CBackup backup(BackupMode::Write, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK").Answer(u"OK").Answer(u"OK");
    const bool written = backup.Run(false);
    SetFileFaultHook({});
    ASSERT_TRUE(written) << User().Texts().join(u" | ").toStdString();
    const QStringList texts = User().Texts();
    EXPECT_EQ(texts.filter(u"kunde inte öppnas"), QStringList()) << texts.join(u" | ").toStdString();
    EXPECT_TRUE(texts.contains(u"Dessa vallkor kunde inte sparas och finns därför inte med i säkerhetskopian. Kontrollera att det finns "
                               u"plats och går att skriva där de ligger, och säkerhetskopiera dem sedan:\n2025 (Björkängens Cykel AB)"))
        << texts.join(u" | ").toStdString();
    EXPECT_EQ(texts.value(texts.size() - 1), u"Säkerhetskopieringen är inte fullständig: 1 vallkor finns inte med i säkerhetskopian.")
        << texts.join(u" | ").toStdString();
    EXPECT_EQ(texts.filter(u"är klar"), QStringList());
    EXPECT_EQ(Contents(closing.ClosingFolder() + QStringLiteral("bin")), before);
    EXPECT_FALSE(closing.books.closing.isOpen);
}

// A backup of a closing that another program holds open leaves it out and says so with who holds it, once the rest is written; it
// does not try to open it, which could only say that some closing cannot be reached.
TEST(ClosingBackup, LeavesOutAClosingThatAnotherProgramHoldsAndNamesTheHolder)
{
    ExampleClosing closing;
    const QString dataFolder = GetParentFolder(closing.CompanyFolder());
    const QString lock = closing.ClosingFolder() + QStringLiteral("VkLock.dat");
    closing.ResetData();
    QProcess holder;
    holder.start(QStringLiteral("flock"), {QStringLiteral("--nonblock"), QStringLiteral("--close"), lock, QStringLiteral("cat")});
    ASSERT_TRUE(holder.waitForStarted());
    for (int wait = 0; wait < 500 && !FileLock::IsHeld(lock); ++wait)
        QThread::msleep(10);
    ASSERT_TRUE(FileLock::IsHeld(lock));

    const TempFolder copies;
    CBackup backup(BackupMode::Write, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK").Answer(u"OK");
    const bool written = backup.Run(false);
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished());
    ASSERT_TRUE(written) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(User().Texts().filter(u"Kan inte komma åt"), QStringList());
    const QString message = User().Texts().filter(u"öppna i ett annat program").value(0);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Dessa vallkor är öppna i ett annat program och finns inte med i säkerhetskopian. Stäng "
                                                  "dem där och säkerhetskopiera dem sedan:\n'%1' för bolaget '")
                                       .arg(GetFolderName(closing.ClosingFolder()))))
        << message.toStdString() << " | " << User().Texts().join(u" | ").toStdString();
    EXPECT_TRUE(message.contains(u"öppet i programmet 'flock'")) << message.toStdString();
}

TEST(ClosingBackup, AFailedRestoreAnswersFalseAndLeavesTheClosings)
{
    const TempFolder folder;
    WriteCompany(folder);
    const auto before = Contents(folder.Path(u"Data"));
    // The closing's new data file is cut short after the first one was read well.
    ArchiveBytes archive;
    archive.Tag("HM").Tag("HS").Name("2024").File("2024\\bin\\Br.bin", 3).Bytes("ny!");
    archive.File("2024\\bin\\BlkData.bin", 10).Bytes("kort");
    archive.Index({{EncodeText(company.toString() + QStringLiteral("\tBolaget")), 29}}, false);
    folder.Write(u"Kopior/Arkiv.PBU", archive.bytes);

    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"Ja").Answer(u"OK").Answer(u"OK");
    EXPECT_FALSE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(Contents(folder.Path(u"Data")), before);
}

TEST(ClosingBackup, BacksUpTheCompanyOfAClosingBeforeItIsConverted)
{
    const TempFolder folder;
    WriteCompany(folder);
    CClosingBackup backup([&] { return Standalone(folder); });
    ASSERT_TRUE(backup.BackUp(folder.Path(u"Data/556677-8899/2024/"), {}, QStringLiteral("SavedBeforeConvert")));
    const QString saved = GetSpecialFolderPath(SpecialFolder::CommonAppData) + QStringLiteral("/QELT/QELT Vallkor/SavedBeforeConvert");
    const QStringList files = QDir(saved).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(u"Kelvo Vallkor 556677-8899 ")) << files[0].toStdString();
    EXPECT_TRUE(User().Texts().isEmpty()) << "a safety backup is made without a word";
}

TEST(ClosingBackup, KeepsTheBureauClosingsInTheirSubfolder)
{
    const TempFolder folder;
    folder.Write(u"Klient/Vallkor/2024/bin/BlkData.bin", "byrå");
    folder.Write(u"Klient/Vallkor/2024/Bilaga å.txt", "bilaga");
    const BackupPlace bureau{
        .dataFolder = folder.Path(u"Klient/"), .startMode = StartMode::Bureau, .companyKey = QStringLiteral("556677-8899")};
    QDir().mkpath(folder.Path(u"Kopior"));
    CBackup backup(BackupMode::Write, bureau);
    User().Pick(folder.Path(u"Kopior/Byrå.PBU")).Answer(u"OK");
    ASSERT_TRUE(backup.Run(false)) << User().Texts().join(u" | ").toStdString();
    const auto before = Contents(folder.Path(u"Klient"));
    ASSERT_TRUE(DeleteFolderWithContents(folder.Path(u"Klient/Vallkor")));

    CBackup restore(BackupMode::Restore, bureau);
    User().Pick(folder.Path(u"Kopior/Byrå.PBU")).Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(Contents(folder.Path(u"Klient")), before);
    EXPECT_EQ(restore.RestoredClosings(), 1);
}

// Safety backups within the same minute lie beside the first, numbered, without a question, and leave the first as it was.
TEST(ClosingBackup, ASafetyBackupOfTheSameMinuteLiesBesideTheOneBefore)
{
    const TempFolder folder;
    WriteCompany(folder);
    const QString first = GetSpecialFolderPath(SpecialFolder::CommonAppData) +
                          QStringLiteral("/QELT/QELT Vallkor/SavedBeforeRestore/Kelvo Vallkor  2026-03-16 10 00.PBU");
    QByteArray firstBytes;
    for (int round = 0; round < 3; ++round) {
        folder.Write(u"Data/556677-8899/2024/bin/Br.bin", "balans " + QByteArray::number(round));
        CBackup safety(BackupMode::Write, Standalone(folder));
        const qsizetype before = User().Texts().size();
        EXPECT_TRUE(safety.MakeSafetyBackup(QStringLiteral("SavedBeforeRestore"), {})) << round;
        EXPECT_EQ(User().Texts().mid(before), QStringList()) << User().Texts().join(u" | ").toStdString();
        if (round == 0)
            firstBytes = ReadTestFile(first);
    }
    EXPECT_EQ(SafetyBackups(), QStringList({u"Kelvo Vallkor  2026-03-16 10 00 (2).PBU"_s, u"Kelvo Vallkor  2026-03-16 10 00 (3).PBU"_s,
                                            u"Kelvo Vallkor  2026-03-16 10 00.PBU"_s}));
    EXPECT_TRUE(ReadTestFile(first) == firstBytes) << "the first safety backup is as it was";
}

TEST(ClosingBackup, NamesASafetyBackupByTheDateAndMinuteItWasMade)
{
    using namespace Qt::StringLiterals;
    const TempFolder folder;
    WriteCompany(folder);
    const struct {
        QDateTime made;
        QString name;
    } cases[] = {
        {QDateTime({2026, 6, 15}, {9, 41, 10}), u"Kelvo Vallkor  2026-06-15 9 41.PBU"_s},
        {QDateTime({2026, 6, 15}, {9, 41, 40}), u"Kelvo Vallkor  2026-06-15 9 42.PBU"_s},
        // Half a minute before midnight rounds to the next day's first minute, and on new year's eve to the next year's.
        {QDateTime({2026, 6, 15}, {23, 59, 45}), u"Kelvo Vallkor  2026-06-16 0 00.PBU"_s},
        {QDateTime({2026, 12, 31}, {23, 59, 31}), u"Kelvo Vallkor  2027-01-01 0 00.PBU"_s},
    };
    for (const auto& [made, name] : cases) {
        Clock::Fix(made);
        CBackup safety(BackupMode::Write, Standalone(folder));
        EXPECT_TRUE(safety.MakeSafetyBackup(QStringLiteral("SavedBeforeRestore"), {})) << name.toStdString();
        EXPECT_TRUE(SafetyBackups().contains(name)) << name.toStdString() << ": " << SafetyBackups().join(u" | ").toStdString();
    }
    Clock::Fix(std::nullopt);
}

TEST(ClosingBackup, TakesAClosingWithDamagedSideFilesAsItIsAndSaysSo)
{
    ExampleClosing closing;
    const QString dataFolder = GetParentFolder(closing.CompanyFolder());
    closing.ResetData();
    QByteArray balance = ReadTestFile(closing.BinPath(u"Rr.bin"));
    balance.replace(balance.size() / 2, 100, QByteArray(100, '\0'));
    WriteTestFile(closing.BinPath(u"Rr.bin"), balance);
    const auto before = Contents(closing.ClosingFolder() + QStringLiteral("bin"));

    const TempFolder copies;
    CBackup backup(BackupMode::Write, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK").Answer(u"OK");
    ASSERT_TRUE(backup.Run(false)) << User().Texts().join(u" | ").toStdString();
    // Not brought up to date by a save, which would write the sound files again from a closing that only could be shown.
    EXPECT_EQ(Contents(closing.ClosingFolder() + QStringLiteral("bin")), before);
    EXPECT_EQ(backup.LeftOut(), QStringList());
    EXPECT_TRUE(User().Texts().contains(u"Dessa vallkor har filer som inte kunde läsas hela och kan vara skadade. Vallkoren finns med i "
                                        u"säkerhetskopian som de är:\n2025 (Björkängens Cykel AB): Rr.bin"))
        << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(User().Texts().value(User().Texts().size() - 1), u"Säkerhetskopieringen är klar.");

    ASSERT_TRUE(DeleteFolderWithContents(closing.CompanyFolder()));
    CBackup restore(BackupMode::Restore, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(Contents(closing.ClosingFolder() + QStringLiteral("bin")), before);
}

// A closing in a folder that cannot be written, as on a disk only to be read, opens read-only and cannot be saved. It is of the current
// format, which is all that the save before a backup makes of a closing, so it goes in as it stands and comes back whole.
TEST(ClosingBackup, TakesAClosingInAFolderThatCannotBeWrittenAsItIs)
{
    ExampleClosing closing;
    const QString dataFolder = GetParentFolder(closing.CompanyFolder());
    closing.ResetData();
    const auto before = Contents(closing.ClosingFolder() + QStringLiteral("bin"));

    const TempFolder copies;
    const QString folder = closing.ClosingFolder();
    SetFileFaultHook([folder](FileStep step, const QString& target) { return step == FileStep::Open && target.startsWith(folder); });
    CBackup backup(BackupMode::Write, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK").Answer(u"OK");
    const bool written = backup.Run(false);
    SetFileFaultHook({});
    ASSERT_TRUE(written) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(backup.LeftOut(), QStringList());
    EXPECT_EQ(User().Texts().filter(u"Sparandet"), QStringList());
    EXPECT_EQ(User().Texts().filter(u"finns inte med i säkerhetskopian"), QStringList());
    EXPECT_EQ(Contents(closing.ClosingFolder() + QStringLiteral("bin")), before);

    ASSERT_TRUE(DeleteFolderWithContents(closing.CompanyFolder()));
    CBackup restore(BackupMode::Restore, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(restore.RestoredClosings(), 1);
    EXPECT_EQ(Contents(closing.ClosingFolder() + QStringLiteral("bin")), before);
}

// The backup holds each closing as the save before it left it: the temporary of a killed save, which that save takes away, neither
// ends the backup nor comes back.
TEST(ClosingBackup, HoldsTheFilesThatTheSaveBeforeItLeaves)
{
    ExampleClosing closing;
    const QString dataFolder = GetParentFolder(closing.CompanyFolder());
    closing.ResetData();
    WriteTestFile(closing.BinPath(u"~BlkData.tmp"), ReadTestFile(closing.BinPath(u"BlkData.bin")).left(1000));

    const TempFolder copies;
    CBackup backup(BackupMode::Write, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(backup.Run(false)) << User().Texts().join(u" | ").toStdString();
    const auto saved = Contents(closing.CompanyFolder());
    ASSERT_FALSE(saved.contains(u"2025/bin/~BlkData.tmp"_qs));

    ASSERT_TRUE(DeleteFolderWithContents(closing.CompanyFolder()));
    CBackup restore(BackupMode::Restore, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(Contents(closing.CompanyFolder()), saved);
}

// The copy of its files that an opening leaves in the closing is the program's own: restored over a closing opened since the backup
// (as the backup command opens the closing again when it is done), what the archive lacks of that copy goes with the closing's later
// state, and is not put beside the closing as a document of the user's.
TEST(ClosingBackup, TakesOutTheCopyOfALaterOpeningAndKeepsNothingAsideForIt)
{
    ExampleClosing closing;
    const QString dataFolder = GetParentFolder(closing.CompanyFolder());
    const TempFolder copies;
    CBackup backup(BackupMode::Write, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"OK");
    ASSERT_TRUE(backup.Run(false)) << User().Texts().join(u" | ").toStdString();
    const auto archived = Contents(closing.ClosingFolder());
    ASSERT_FALSE(QFileInfo::exists(closing.ClosingFolder() + QStringLiteral("LastFileOpened")));

    ASSERT_TRUE(OpenClosing(closing, closing.ClosingFolder(), {.read = {.companyFolder = closing.CompanyFolder()}}).IsOpened());
    ASSERT_TRUE(QFileInfo::exists(closing.ClosingFolder() + QStringLiteral("LastFileOpened/BlkData.bin")));
    closing.ResetData();
    User().boxes.clear();

    CBackup restore(BackupMode::Restore, {.dataFolder = dataFolder}, &closing);
    User().Pick(copies.Path(u"Arkiv.PBU")).Answer(u"Ja").Answer(u"OK");
    ASSERT_TRUE(restore.Run(true)) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(User().LastText(), u"Återställningen av säkerhetskopian är klar. 1 vallkor har återställts.");
    EXPECT_EQ(QDir(closing.CompanyFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{GetFolderName(closing.ClosingFolder())});
    EXPECT_EQ(Contents(closing.ClosingFolder()), archived);
}

// A backup cut short on its way, as a copy that ended early leaves it, is refused for what it is, not blamed on another program, and
// what the data folder held stays.
TEST(ClosingBackup, ACutBackupIsRefusedAsCut)
{
    const TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
    const QByteArray whole = ReadTestFile(folder.Path(u"Kopior/Arkiv.PBU"));
    const auto before = Contents(folder.Path(u"Data"));
    for (const qsizetype cut : {whole.size() / 2, whole.size() * 9 / 10, whole.size() - 10}) {
        WriteTestFile(folder.Path(u"Kopior/Avkortad.PBU"), whole.first(cut));
        User().boxes.clear();
        CBackup restore(BackupMode::Restore, Standalone(folder));
        User().Pick(folder.Path(u"Kopior/Avkortad.PBU")).Answer(u"OK");
        EXPECT_FALSE(restore.Run(true)) << cut;
        const QString told = User().Texts().join(u" | ");
        EXPECT_TRUE(told.contains(u"Säkerhetskopian är avkortad eller skadad och kan inte läsas.")) << cut << ": " << told.toStdString();
        EXPECT_FALSE(told.contains(u"Läsfel")) << told.toStdString();
        EXPECT_EQ(Contents(folder.Path(u"Data")), before) << cut;
    }
}

// A bit that a disk or a copy spoilt in a backup of the program's own is found before anything is replaced: the restore refuses the
// archive and names the damaged file, or, where the bit lies in what a restore does not take from the archive (its time, say), gives
// back the very bytes that were backed up. Never other bytes, and never "done" over them.
TEST(ClosingBackup, ADamagedBackupIsRefusedOrRestoresTheSameBytes)
{
    const TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
    const QByteArray whole = ReadTestFile(folder.Path(u"Kopior/Arkiv.PBU"));
    const auto archived = Contents(folder.Path(u"Data"));
    const auto at = [&whole](const QByteArray& bytes, qsizetype from = 0) {
        const qsizetype found = whole.indexOf(bytes, from);
        EXPECT_GE(found, 0) << bytes.toStdString();
        return found;
    };
    // A file record: its name, NUL, two times of 15 bytes, the attributes, the size and the count of 8 bytes each, the data.
    const QByteArray blkDataName = "Bokslut \xE5r \xF6\\bin\\BlkData.bin";
    const qsizetype blkData = at(blkDataName);
    const qsizetype times = blkData + blkDataName.size() + 1;
    const qsizetype data = times + 15 + 15 + 1 + 8 + 8;
    const qsizetype index = qsizetype(qFromLittleEndian<quint64>(whole.constData() + 6));
    const qsizetype moduleName = at("556677-8899\t", index);
    // The closing's record by its tag and length, as "2024" alone can stand in a member's time (a file written at 20.24).
    const QByteArray closingRecord = QByteArray("HS\x05\0\0\0", 6) + "2024";
    const qsizetype closingName = at(closingRecord) + closingRecord.size() - 4;
    const struct {
        const char* place;
        qsizetype byte;
        int bit;
        // What the user is told: the damaged file by its name, where the bit lies in one.
        QString told;
    } places[] = {
        {"a member's data", data + 4, 3, u"Filen 'Bokslut år ö/bin/BlkData.bin' i säkerhetskopian är skadad"_s},
        {"a member's size", times + 15 + 15 + 1 + 1, 0, u"Filen 'Bokslut år ö/bin/BlkData.bin' i säkerhetskopian är skadad"_s},
        {"a member's name", blkData + 19, 5, u"Filen 'Bokslut år ö/bin/BlKData.bin' i säkerhetskopian är skadad"_s},
        {"a member's time", times + 5, 0, u"Filen 'Bokslut år ö/bin/BlkData.bin' i säkerhetskopian är skadad"_s},
        {"a closing's name", closingName + 1, 1, u"Filen '2024/bin/BlkData.bin' i säkerhetskopian är skadad"_s},
        {"the company's key in the index", moduleName + 2, 0, u"Säkerhetskopian är avkortad eller skadad"_s},
        {"a module's offset in the index", moduleName + 12 + 8 + 2, 2, u"Säkerhetskopian är avkortad eller skadad"_s},
        {"the checks in the index", at("MemberCheck\t", index) + 14, 0, u"Säkerhetskopian är avkortad eller skadad"_s},
        // More entries than the volume holds: the rest of the index is asked for, as in a further file of the archive.
        {"the index's count", index + 2, 0, u"Filen 'Skadad#2.PBU' av säkerhetskopian finns inte i mappen"_s},
    };
    const auto restore = [&](const QByteArray& bytes) {
        WriteTestFile(folder.Path(u"Kopior/Skadad.PBU"), bytes);
        EXPECT_TRUE(DeleteFolderWithContents(folder.Path(u"Data")));
        QDir().mkpath(folder.Path(u"Data"));
        User().boxes.clear();
        CBackup restore(BackupMode::Restore, Standalone(folder));
        User().Pick(folder.Path(u"Kopior/Skadad.PBU")).Answer(u"OK");
        return restore.Run(true);
    };
    const std::map<QString, QByteArray> nothing;
    for (const auto& [place, byte, bit, expected] : places) {
        QByteArray damaged = whole;
        damaged[byte] = char(damaged[byte] ^ (1 << bit));
        EXPECT_FALSE(restore(damaged)) << place;
        const QString told = User().Texts().join(u" | ");
        EXPECT_FALSE(told.contains(u"är klar")) << place << ": " << told.toStdString();
        EXPECT_TRUE(told.contains(expected)) << place << ": " << told.toStdString();
        EXPECT_TRUE(QDir(folder.Path(u"Data")).isEmpty()) << place;
    }

    // Every byte of the archive, one bit of each.
    for (qsizetype byte = 0; byte < whole.size(); ++byte) {
        QByteArray damaged = whole;
        damaged[byte] = char(damaged[byte] ^ (1 << (byte % 8)));
        const bool restored = restore(damaged);
        const auto now = Contents(folder.Path(u"Data"));
        // Nor a folder that the next restore would take for a closing that is there.
        EXPECT_TRUE(restored || QDir(folder.Path(u"Data")).isEmpty()) << "byte " << byte;
        EXPECT_TRUE(now == (restored ? archived : nothing))
            << "byte " << byte << " of " << whole.size() << (restored ? " restored" : " refused") << ": "
            << (now.empty() ? QString() : now.begin()->first).toStdString() << " " << now.size() << " "
            << User().Texts().join(u" | ").toStdString();
    }
}

// A safety backup before a restore that stops for a cause of its own, here two files of a closing that a restore would take for one,
// is told of once, in the restore's message with that cause, and not as a backup that the user began; nothing is restored.
TEST(ClosingBackup, ASafetyBackupThatStopsIsToldOnceWithItsCause)
{
    const TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(WriteAndBackUpCompany(folder));
    folder.Write(u"Data/556677-8899/2024/Bilaga.txt", "a");
    // Beside the paths layer, which would find the first one.
    QFile second(folder.Path(u"Data/556677-8899/2024") + QStringLiteral("/bilaga.txt"));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly) && second.write("b") == 1);
    second.close();
    const auto before = Contents(folder.Path(u"Data"));
    User().boxes.clear();
    CBackup restore(BackupMode::Restore, Standalone(folder));
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU")).Answer(u"OK");
    EXPECT_FALSE(restore.Run(true));
    const QStringList told = User().Texts();
    ASSERT_EQ(told.size(), 1) << told.join(u" | ").toStdString();
    EXPECT_TRUE(
        told[0].startsWith(QStringLiteral("Säkerhetskopian av alla vallkor, som tas före återställningen, kunde inte göras: filerna '%1")
                               .arg(folder.Path(u"Data/556677-8899/2024/"))))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(u"skulle återställas som en och samma fil.\n\nÅterställningen avbryts. Ingenting har återställts"))
        << told[0].toStdString();
    EXPECT_EQ(Contents(folder.Path(u"Data")), before);
}
