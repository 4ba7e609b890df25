#include "Util/PUtil/archive/PBackupEx.h"
#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"

#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray Noise(qint64 size)
{
    QRandomGenerator random(11);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

bool BackUp(CPBackupEx& backup, const QString& folder)
{
    backup.AddModule(u"Bolag", folder);
    backup.AddFiles(u"*.*");
    return backup.Run();
}

} // namespace

TEST(BackupEx, NamesItsVolumesAfterTheArchive)
{
    const TempFolder folder;
    folder.Write(u"Bolag/Stor.bin", Noise(50000));
    folder.Write(u"Bolag/Liten.txt", "liten");
    QDir().mkpath(folder.Path(u"Kopior"));
    const SmallDisks disk(20000, SmallDisks::Per::FreedOnRequest);
    CPBackupEx backup(BackupMode::Write, 0x4265);
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
    ASSERT_TRUE(backup.SelectBackupPath(false));
    EXPECT_EQ(backup.archiveName, "Arkiv");
    EXPECT_EQ(ReadSettingString(u"BackupPath"), folder.Path(u"Kopior/"));
    for (int i = 0; i < 8; ++i)
        User().Answer(u"OK");
    ASSERT_TRUE(BackUp(backup, folder.Path(u"Bolag/"))) << User().Texts().join(u" | ").toStdString();
    const int volumes = backup.GetCurrentVolume();
    ASSERT_GE(volumes, 3);
    QStringList names{"Arkiv.PBU"};
    for (int volume = 2; volume <= volumes; ++volume)
        names.append(QStringLiteral("Arkiv#%1.PBU").arg(volume));
    names.sort();
    EXPECT_EQ(QDir(folder.Path(u"Kopior")).entryList(QDir::Files), names);
    EXPECT_EQ(User().Texts().count("Utrymme saknas för säkerhetskopian. Frigör mer utrymme eller sätt i en ny disk."), volumes - 1);

    // Chosen by a later volume, the archive is found by its name.
    CPBackupEx restore(BackupMode::Restore, 0x4265);
    User().Pick(folder.Path(u"Kopior/Arkiv#2.PBU"));
    ASSERT_TRUE(restore.SelectBackupPath(false));
    EXPECT_EQ(restore.archiveName, "Arkiv");
    ASSERT_EQ(restore.ReadIndex(), 1);
    restore.SetModuleTarget(0, folder.Path(u"Ut"));
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(restore.Run(folder.Path(u"Ut")));
    EXPECT_EQ(folder.Read(u"Ut/Stor.bin"), Noise(50000));
    EXPECT_EQ(folder.Read(u"Ut/Liten.txt"), "liten");

    const struct {
        const char* title;
        int number;
    } numbers[] = {{"arkiv", 1}, {"Arkiv#2", 2}, {"Arkiv#x", 0}, {"Annat", 0}};
    for (const auto& [title, number] : numbers)
        EXPECT_EQ(restore.GetVolumeNumber(title), number) << title;
    restore.archiveName = "VK";
    EXPECT_EQ(restore.GetVolumeNumber(QStringLiteral("VK3")), 3);
    EXPECT_EQ(restore.GetVolumeNumber(QStringLiteral("VKX")), 0);
}

TEST(BackupEx, RefusesNamesThatCannotBeArchives)
{
    const TempFolder folder;
    const struct {
        const char* name;
        const char* warning;
    } cases[] = {{"Arkiv#2", "Tecknet '#' är inte tillåtet i filnamnet."},
                 {" Arkiv", "Filnamnet  Arkiv är inte tillåtet. Välj ett annat."},
                 {"a:b", "Filnamnet a:b är inte tillåtet. Välj ett annat."},
                 {"vk", "Filnamnet vk är inte tillåtet. Välj ett annat."}};
    for (const auto& [name, warning] : cases) {
        User().boxes.clear();
        CPBackupEx backup(BackupMode::Write, 0x4265);
        User().Pick(folder.Path() + QString::fromUtf8(name) + QStringLiteral(".PBU"));
        EXPECT_FALSE(backup.SelectBackupPath(false)) << name;
        EXPECT_EQ(User().Texts(), QStringList{QString::fromUtf8(warning)}) << name;
    }
    CPBackupEx restore(BackupMode::Restore, 0x4265);
    User().Pick(folder.Path(u"Saknas.PBU"));
    EXPECT_FALSE(restore.SelectBackupPath(false));
    EXPECT_EQ(User().LastText(), "Hittar ej filen '" + folder.Path(u"Saknas.PBU") + "'");
}

// The old archive that a new one replaces stays whole until the new one is written.
TEST(BackupEx, ReplacesAnOldArchiveOnlyOnSuccess)
{
    const TempFolder folder;
    folder.Write(u"Bolag/a.txt", "nytt");
    folder.Write(u"Kopior/Arkiv.PBU", "gammal");
    for (const bool fails : {true, false}) {
        SetFileFaultHook([fails](FileStep step, const QString&) { return fails && step == FileStep::Rename; });
        CPBackupEx backup(BackupMode::Write, 0x4265);
        User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
        ASSERT_TRUE(backup.SelectBackupPath(false));
        EXPECT_EQ(BackUp(backup, folder.Path(u"Bolag/")), !fails);
        EXPECT_FALSE(User().Texts().contains("Filen '" + folder.Path(u"Kopior/Arkiv.PBU") + "' finns redan. Ska den ersättas?"))
            << "the file dialog has asked";
        EXPECT_EQ(folder.Read(u"Kopior/Arkiv.PBU") == "gammal", fails);
        EXPECT_EQ(QDir(folder.Path(u"Kopior")).entryList(QDir::Files | QDir::Hidden), QStringList{"Arkiv.PBU"});
    }
    SetFileFaultHook({});
}

namespace {

struct PathChosen : BackupPathDialog {
    explicit PathChosen(BackupPathChoice choice) : choice(std::move(choice)) { before = InstallBackupPathDialog(this); }
    ~PathChosen() override { InstallBackupPathDialog(before); }
    std::optional<BackupPathChoice> Show(const BackupPathChoice&) override { return choice; }
    BackupPathChoice choice;
    BackupPathDialog* before = nullptr;
};

} // namespace

// On a removable disk the older archives of this program may be deleted first; "Nej" keeps them, and other files are never asked about.
TEST(BackupEx, AsksOnceBeforeDeletingOlderArchivesOfARemovableDisk)
{
    const TempFolder folder;
    folder.Write(u"Bolag/a.txt", "data");
    const QString disk = folder.Path(u"Disk/");
    CPBackupEx older(BackupMode::Write, 0x4265);
    older.archiveFolder = disk;
    older.archiveName = QStringLiteral("Gammal");
    QDir().mkpath(disk);
    ASSERT_TRUE(BackUp(older, folder.Path(u"Bolag/")));
    folder.Write(u"Disk/Annat.txt", "inget arkiv");
    SetRemovableTest([](const QString&) { return true; });
    const QString question = "Katalogen " + disk +
                             " innehåller tidigare säkerhetskopior från Kelvo Vallkor. Ska dessa tas bort innan den nya "
                             "säkerhetskopian skapas?";
    // The disk is looked at when the place is chosen and again when the first volume is begun.
    for (const auto& [answer, kept] : {std::pair{"Nej", true}, std::pair{"Ja", false}}) {
        const PathChosen chosen({QStringLiteral("Ny"), disk, BackupPathChoice::Target::Folder});
        CPBackupEx backup(BackupMode::Write, 0x4265);
        const qsizetype before = User().Texts().size();
        for (int i = 0; i < (kept ? 2 : 3); ++i)
            User().Answer(QString::fromUtf8(answer));
        ASSERT_TRUE(backup.SelectBackupPath(true)) << answer;
        ASSERT_TRUE(BackUp(backup, folder.Path(u"Bolag/"))) << answer;
        const QStringList asked = User().Texts().mid(before);
        EXPECT_EQ(asked.count(question), 2) << asked.join(u" | ").toStdString();
        EXPECT_EQ(FileExists(disk + "Gammal.PBU"), kept) << answer;
        EXPECT_TRUE(FileExists(disk + "Annat.txt"));
        EXPECT_TRUE(FileExists(disk + "Ny.PBU"));
    }
    SetRemovableTest({});
}

// On a fixed disk neither a refused replacement nor a first volume that does not fit may ask for the same folder for ever.
TEST(BackupEx, EndsWhenTheFixedDiskCannotTakeTheArchive)
{
    const TempFolder folder;
    folder.Write(u"Bolag/a.txt", "data");
    QDir().mkpath(folder.Path(u"Kopior"));
    {
        CPBackupEx backup(BackupMode::Write, 0x4265);
        User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
        ASSERT_TRUE(backup.SelectBackupPath(false));
        // Another archive of that name appears after the choice.
        folder.Write(u"Kopior/Arkiv.PBU", "gammal");
        User().Answer(u"Nej");
        EXPECT_FALSE(BackUp(backup, folder.Path(u"Bolag/")));
        EXPECT_EQ(folder.Read(u"Kopior/Arkiv.PBU"), "gammal");
    }
    {
        const SmallDisks disk(10);
        CPBackupEx backup(BackupMode::Write, 0x4265);
        User().Pick(folder.Path(u"Kopior/Nytt.PBU"));
        ASSERT_TRUE(backup.SelectBackupPath(false));
        const qsizetype before = User().Texts().size();
        User().Answer(u"Avbryt");
        EXPECT_FALSE(BackUp(backup, folder.Path(u"Bolag/")));
        EXPECT_EQ(User().Texts().mid(before).value(0), "Utrymme saknas för säkerhetskopian. Frigör mer utrymme eller sätt i en ny disk.");
        EXPECT_FALSE(QFile::exists(folder.Path(u"Kopior/Nytt.PBU")));
    }
}

// An archive of three volumes in one folder, replaced by one of a single volume: a restore of the name must find the new archive's
// index, not the old one's in a volume that the new archive did not write.
TEST(BackupEx, TakesTheFurtherVolumesOfTheArchiveThatItReplaces)
{
    const TempFolder folder;
    folder.Write(u"Gammal/Stor.bin", Noise(50000));
    folder.Write(u"Ny/Liten.txt", "liten");
    QDir().mkpath(folder.Path(u"Kopior"));
    {
        const SmallDisks disk(30000, SmallDisks::Per::FreedOnRequest);
        CPBackupEx older(BackupMode::Write, 0x4265);
        User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
        ASSERT_TRUE(older.SelectBackupPath(false));
        User().Answer(u"OK").Answer(u"OK").Answer(u"OK");
        ASSERT_TRUE(BackUp(older, folder.Path(u"Gammal/")));
        ASSERT_EQ(older.GetCurrentVolume(), 3);
    }
    CPBackupEx newer(BackupMode::Write, 0x4265);
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
    ASSERT_TRUE(newer.SelectBackupPath(false));
    newer.AddModule(u"Ny", folder.Path(u"Ny/"));
    newer.AddFiles(u"*.*");
    User().Answer(u"OK");
    ASSERT_TRUE(newer.Run());
    EXPECT_EQ(QDir(folder.Path(u"Kopior")).entryList(QDir::Files), QStringList{"Arkiv.PBU"});

    CPBackupEx restore(BackupMode::Restore, 0x4265);
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
    ASSERT_TRUE(restore.SelectBackupPath(false));
    ASSERT_EQ(restore.ReadIndex(), 1);
    EXPECT_EQ(restore.GetModuleName(0), "Ny");
}

// A backup that went on in further files, copied to another computer without them: on a fixed disk the restore names the folder and
// how the files are named, not a diskette, and reads the archive once they are there. A removable disk is still asked for as one.
TEST(BackupEx, AsksForTheFilesOfTheArchiveThatAreNotInItsFolder)
{
    const TempFolder folder;
    folder.Write(u"Bolag/Stor.bin", Noise(50000));
    {
        const SmallDisks disk(30000, SmallDisks::Per::FreedOnRequest);
        CPBackupEx backup(BackupMode::Write, 0x4265);
        User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
        ASSERT_TRUE(backup.SelectBackupPath(false));
        User().Answer(u"OK").Answer(u"OK");
        ASSERT_TRUE(BackUp(backup, folder.Path(u"Bolag/")));
        ASSERT_GE(backup.GetCurrentVolume(), 2);
    }
    QDir().mkpath(folder.Path(u"Ny dator"));
    ASSERT_TRUE(QFile::copy(folder.Path(u"Kopior/Arkiv.PBU"), folder.Path(u"Ny dator/Arkiv.PBU")));
    const QString asked =
        QStringLiteral("Säkerhetskopians sista fil finns inte i mappen '%1'. En säkerhetskopia som inte fick plats i en fil "
                       "fortsätter i fler filer, som 'Arkiv#2.PBU'.\n\nLägg alla filer från säkerhetskopieringen i "
                       "mappen och välj OK, eller välj Avbryt.")
            .arg(folder.Path(u"Ny dator"));
    {
        CPBackupEx restore(BackupMode::Restore, 0x4265);
        User().Pick(folder.Path(u"Ny dator/Arkiv.PBU"));
        ASSERT_TRUE(restore.SelectBackupPath(false));
        User().boxes.clear();
        User().Answer(u"Avbryt");
        EXPECT_EQ(restore.ReadIndex(), -1);
        EXPECT_EQ(User().Texts(), QStringList{asked});
    }
    for (const QString& name : QDir(folder.Path(u"Kopior")).entryList({QStringLiteral("Arkiv#*.PBU")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(folder.Path(u"Kopior/") + name, folder.Path(u"Ny dator/") + name));
    CPBackupEx restore(BackupMode::Restore, 0x4265);
    User().Pick(folder.Path(u"Ny dator/Arkiv.PBU"));
    ASSERT_TRUE(restore.SelectBackupPath(false));
    ASSERT_EQ(restore.ReadIndex(), 1);
    restore.SetModuleTarget(0, folder.Path(u"Ut/"));
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(restore.Run(folder.Path(u"Ut/")));
    EXPECT_EQ(folder.Read(u"Ut/Stor.bin"), Noise(50000));

    SetRemovableTest([](const QString&) { return true; });
    CPBackupEx diskette(BackupMode::Restore, 0x4265);
    User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
    ASSERT_TRUE(diskette.SelectBackupPath(false));
    for (const QString& name : QDir(folder.Path(u"Kopior")).entryList({QStringLiteral("Arkiv#*.PBU")}, QDir::Files))
        QFile::remove(folder.Path(u"Kopior/") + name);
    User().boxes.clear();
    User().Answer(u"Avbryt");
    EXPECT_EQ(diskette.ReadIndex(), -1);
    SetRemovableTest({});
    EXPECT_EQ(User().Texts(), QStringList{"Sätt i sista disketten"});
}

// Beside an archive of three volumes whose name begins as its own, an archive of one volume restores, and is not taken for one of four.
TEST(BackupEx, TellsItsVolumesFromThoseOfAnotherArchiveOfALongerName)
{
    const TempFolder folder;
    folder.Write(u"Annan/Stor.bin", Noise(50000));
    folder.Write(u"Min/Liten.txt", "liten");
    QDir().mkpath(folder.Path(u"Kopior"));
    // Two questions for more room and the closing message, or the closing message alone.
    const struct {
        const char* name;
        const char16_t* files;
        int answers;
    } archives[] = {{"Kopia kväll", u"Annan/", 3}, {"Kopia", u"Min/", 1}};
    for (const auto& [name, files, answers] : archives) {
        const SmallDisks disk(30000, SmallDisks::Per::FreedOnRequest);
        CPBackupEx backup(BackupMode::Write, 0x4265);
        backup.archiveFolder = folder.Path(u"Kopior/");
        backup.archiveName = QString::fromUtf8(name);
        for (int i = 0; i < answers; ++i)
            User().Answer(u"OK");
        ASSERT_TRUE(BackUp(backup, folder.Path(files))) << name;
    }
    CPBackupEx restore(BackupMode::Restore, 0x4265);
    User().Pick(folder.Path(u"Kopior/Kopia.PBU"));
    ASSERT_TRUE(restore.SelectBackupPath(false));
    ASSERT_EQ(restore.ReadIndex(), 1) << User().Texts().join(u" | ").toStdString();
    restore.SetModuleTarget(0, folder.Path(u"Ut"));
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(restore.Run(folder.Path(u"Ut")));
    EXPECT_EQ(folder.Read(u"Ut/Liten.txt"), "liten");
}

// An archive written into the folder that it packs holds that folder's files, neither the volume that it is writing there nor the old
// archive that it replaces, which its restore into that folder would put back over the archive that it reads.
TEST(BackupEx, LeavesOutTheVolumesThatItWritesIntoTheFolderThatItPacks)
{
    const TempFolder folder;
    folder.Write(u"Bolag/a.txt", "a");
    folder.Write(u"Bolag/Bilagor/b.txt", "b");
    for (const bool again : {false, true}) {
        CPBackupEx backup(BackupMode::Write, 0x4265);
        backup.archiveFolder = folder.Path(u"Bolag/");
        backup.archiveName = QStringLiteral("Arkiv");
        if (again)
            User().Answer(u"Ja");
        User().Answer(u"OK");
        ASSERT_TRUE(BackUp(backup, folder.Path(u"Bolag/"))) << again;
    }
    const QByteArray archive = folder.Read(u"Bolag/Arkiv.PBU");
    CPBackupEx restore(BackupMode::Restore, 0x4265);
    User().Pick(folder.Path(u"Bolag/Arkiv.PBU"));
    ASSERT_TRUE(restore.SelectBackupPath(false));
    ASSERT_EQ(restore.ReadIndex(), 1);
    restore.SetModuleTarget(0, folder.Path(u"Bolag"));
    ASSERT_TRUE(restore.Run(folder.Path(u"Bolag")));
    QStringList files = QDir(folder.Path(u"Bolag")).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, QStringList({"Arkiv.PBU", "a.txt"}));
    EXPECT_EQ(folder.Read(u"Bolag/Arkiv.PBU"), archive) << "the archive that was read stays";
    EXPECT_EQ(folder.Read(u"Bolag/Bilagor/b.txt"), "b");
}

// The rescue read (Shift and Ctrl as the archive is chosen) is for an archive that the index cannot serve, such as one cut short by a
// copy that stopped: what it read whole takes its names in the rescue folder, the member that the end cut off does not, and the user
// is told where the files are, whether the records end inside a member, where the user has no further volume to give, or inside a
// record.
TEST(BackupEx, RescuesWhatACutArchiveHoldsWhole)
{
    const TempFolder folder;
    folder.Write(u"Bolag/A.txt", "hel");
    folder.Write(u"Bolag/B.bin", Noise(50000));
    {
        CPBackupEx backup(BackupMode::Write, 0x4265);
        backup.archiveFolder = folder.Path(u"Kopior/");
        backup.archiveName = QStringLiteral("Arkiv");
        User().Answer(u"OK");
        ASSERT_TRUE(BackUp(backup, folder.Path(u"Bolag/")));
    }
    const QByteArray whole = folder.Read(u"Kopior/Arkiv.PBU");
    const qsizetype first = whole.indexOf("A.txt");
    const qsizetype second = whole.indexOf("B.bin");
    ASSERT_TRUE(first > 0 && second > first && second + 30000 < whole.size());

    const struct {
        qsizetype cut;
        const char* where;
        QStringList asked; // before the closing warning, with the archive's folder for %1
        QString warning;
    } cases[] = {
        // On a fixed disk the file that the archive would go on in is asked for by its name, not as a diskette.
        {second + 30000,
         "inside the second member",
         {"Filen 'Arkiv#2.PBU' av säkerhetskopian finns inte i mappen '%1'.\n\nLägg den i mappen och välj OK, eller välj Avbryt."},
         "Säkerhetskopian lästes inte till slut. De filer som kunde läsas hela har lästs in i mappen %1.\n\n"
         "Filen 'B.bin' kunde inte läsas hel och har inte lästs in."},
        {second + 2,
         "inside the second member's record",
         {},
         "Säkerhetskopian är avkortad eller skadad. De filer som kunde läsas hela har lästs in i mappen %1."},
    };
    for (const auto& [cut, where, asked, warning] : cases) {
        folder.Write(u"Kopior/Arkiv.PBU", whole.left(cut));
        User().boxes.clear();
        CPBackupEx rescue(BackupMode::Restore, 0x4265);
        User().Pick(folder.Path(u"Kopior/Arkiv.PBU"));
        ASSERT_TRUE(rescue.SelectBackupPath(false));
        rescue.SetSequentialRead(true);
        if (!asked.isEmpty())
            User().Answer(u"Avbryt");
        EXPECT_EQ(rescue.ReadIndex(), -1) << where;
        const QString found = rescue.GetSequentialFolder();
        EXPECT_EQ(QDir(found).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"A.txt"}) << where;
        EXPECT_EQ(ReadTestFile(found + QStringLiteral("A.txt")), "hel") << where;
        QStringList told;
        for (const QString& question : asked)
            told << question.arg(folder.Path(u"Kopior"));
        EXPECT_EQ(User().Texts(), told << warning.arg(found)) << where;
    }
}
