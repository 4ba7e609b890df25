#include "Util/PUtil/archive/PBackup.h"
#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"

#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "support/Sanitizers.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Content(qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes;
    while (bytes.size() < size) {
        if (random.bounded(8) == 0) {
            bytes.append("Verifikation 17, konto 2440 Leverantörsskulder; ");
        } else {
            for (int i = 0; i < 64; ++i)
                bytes.append(char(random.bounded(256)));
        }
    }
    bytes.truncate(size);
    return bytes;
}

// A closing's folder: names with å, ä and ö, subfolders, an empty file, and members larger than a small disk.
void WriteTree(const TempFolder& folder, QStringView below)
{
    folder.Write(below.toString() + QStringLiteral("BlkData.bin"), Content(90000, 1));
    folder.Write(below.toString() + QStringLiteral("Årsredovisning för Örebro Åkeri.txt"), Content(3000, 2));
    folder.Write(below.toString() + QStringLiteral("Bilagor/Ängsgården/kvitto ä ö.dat"), Content(120000, 3));
    folder.Write(below.toString() + QStringLiteral("Bilagor/Tom.dat"), {});
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDir root(folder);
    for (const QString& name : root.entryList(QDir::Files | QDir::Hidden))
        files.append(name);
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& name : FilesBelow(root.filePath(sub)))
            files.append(sub + u'/' + name);
    }
    files.sort();
    return files;
}

bool Backup(DiskArchive& archive, const QString& moduleFolder)
{
    archive.SetInfo(u"Version", u"2026.1");
    archive.AddModule(u"Bolag", moduleFolder);
    archive.AddSubmodule(u"Vallkor");
    archive.AddFiles(u"*.*");
    return archive.Run();
}

bool Restore(const QString& disks, int volumes, const QString& target, int module = 0, int modules = 1)
{
    DiskArchive restore(BackupMode::Restore, disks);
    restore.lastVolume = volumes;
    if (restore.ReadIndex() != modules)
        return false;
    restore.SetModuleTarget(module, target);
    return restore.Run(target);
}

} // namespace

TEST(Backup, RestoresEveryFileAcrossVolumes)
{
    const TempFolder folder;
    WriteTree(folder, u"Bolag/");
    QFile(folder.Path(u"Bolag/BlkData.bin")).setPermissions(QFile::ReadOwner);
    const SmallDisks disks(40000);
    DiskArchive backup(BackupMode::Write, folder.Path(u"Diskar/"));
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    EXPECT_GE(backup.GetCurrentVolume(), 4);
    EXPECT_EQ(User().LastText(), "Säkerhetskopiering klar.");
    for (int volume = 1; volume <= backup.GetCurrentVolume(); ++volume) {
        EXPECT_EQ(FilesBelow(backup.Disk(volume)), QStringList{QStringLiteral("VK%1.PBU").arg(volume)});
        EXPECT_LE(QFileInfo(backup.Disk(volume) + QStringLiteral("VK%1.PBU").arg(volume)).size(), 40000);
    }

    for (const QString& target : {folder.Path(u"Ny/"), folder.Path(u"Bolag/")}) {
        if (target.endsWith(u"Bolag/")) {
            // Over the old files, which have changed since.
            QFile(folder.Path(u"Bolag/BlkData.bin")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            folder.Write(u"Bolag/BlkData.bin", "ändrad");
            QFile(folder.Path(u"Bolag/BlkData.bin")).setPermissions(QFile::ReadOwner);
        }
        QDir().mkpath(target);
        ASSERT_TRUE(Restore(folder.Path(u"Diskar/"), backup.GetCurrentVolume(), target)) << target;
        const QStringList files = FilesBelow(target);
        EXPECT_EQ(files, QStringList({"Bilagor/Tom.dat", "Bilagor/Ängsgården/kvitto ä ö.dat", "BlkData.bin",
                                      "Årsredovisning för Örebro Åkeri.txt"}));
        EXPECT_EQ(ReadTestFile(target + QStringLiteral("BlkData.bin")), Content(90000, 1));
        EXPECT_EQ(ReadTestFile(target + QStringLiteral("Årsredovisning för Örebro Åkeri.txt")), Content(3000, 2));
        EXPECT_EQ(ReadTestFile(target + QStringLiteral("Bilagor/Ängsgården/kvitto ä ö.dat")), Content(120000, 3));
        EXPECT_EQ(QFileInfo(target + QStringLiteral("Bilagor/Tom.dat")).size(), 0);
        EXPECT_FALSE(QFileInfo(target + QStringLiteral("BlkData.bin")).permissions() & QFile::WriteOwner)
            << "the stored attributes come back";
        EXPECT_EQ(User().LastText(), "Återställningen av säkerhetskopian är klar.");
    }
}

// A backup that carries the checks of its members restores the same files across volumes, also where the user passes over the rest of
// a submodule, and refuses one whose data a spoilt bit changed in any volume, naming the file and leaving the old files as they were.
TEST(Backup, ChecksEveryMemberAcrossVolumes)
{
    const TempFolder folder;
    WriteTree(folder, u"Bolag/");
    const SmallDisks disks(40000);
    DiskArchive backup(BackupMode::Write, folder.Path(u"Diskar/"));
    backup.SetMemberChecks(true);
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    const int volumes = backup.GetCurrentVolume();
    ASSERT_GE(volumes, 4);

    class PassingOver : public DiskArchive {
    public:
        using DiskArchive::DiskArchive;
        BackupAnswer ConfirmRestoreFile(const QString&, const QString& fileName) override
        {
            return fileName == u"Bilagor/Ängsgården/kvitto ä ö.dat" ? BackupAnswer::No : BackupAnswer::Yes;
        }
    } restore(BackupMode::Restore, folder.Path(u"Diskar/"));
    restore.lastVolume = volumes;
    ASSERT_EQ(restore.ReadIndex(), 1);
    restore.SetModuleTarget(0, folder.Path(u"Ut/"));
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(restore.Run(folder.Path(u"Ut/"))) << User().Texts().join(u" | ").toStdString();
    // What came before the file passed over, in the order of the stream, and nothing of it or after it.
    const QStringList restored = FilesBelow(folder.Path(u"Ut"));
    EXPECT_FALSE(restored.contains(u"Bilagor/Ängsgården/kvitto ä ö.dat"));
    for (const QString& name : restored)
        EXPECT_EQ(ReadTestFile(folder.Path(u"Ut/") + name), ReadTestFile(folder.Path(u"Bolag/") + name)) << name.toStdString();

    folder.Write(u"Ny/gammal.txt", "gammal");
    for (int volume = 2; volume <= volumes; ++volume) {
        const QString path = backup.Disk(volume) + QStringLiteral("VK%1.PBU").arg(volume);
        const QByteArray whole = ReadTestFile(path);
        QByteArray damaged = whole;
        // Past the header and the continuation record: bytes of a member that goes on from the volume before.
        damaged[40] = char(damaged[40] ^ 0x10);
        WriteTestFile(path, damaged);
        User().boxes.clear();
        EXPECT_FALSE(Restore(folder.Path(u"Diskar/"), volumes, folder.Path(u"Ny/"))) << volume;
        EXPECT_TRUE(User().Texts().join(u" | ").contains(u"i säkerhetskopian är skadad och kan inte återställas."))
            << volume << ": " << User().Texts().join(u" | ").toStdString();
        EXPECT_EQ(FilesBelow(folder.Path(u"Ny")), QStringList{"gammal.txt"}) << volume;
        WriteTestFile(path, whole);
    }
}

// A volume of another backup of the same name, made at another time, among the volumes of the archive (a diskette of yesterday's
// backup, or a file copied from another folder) would give its members' bytes to this archive: the restore is refused, naming that
// volume and both times, and the old files stay, whether the volume is one where a module begins or one that a member goes on in.
TEST(Backup, RefusesAVolumeOfAnotherBackup)
{
    const TempFolder folder;
    WriteTree(folder, u"Bolag/");
    const SmallDisks disks(40000);
    DiskArchive yesterday(BackupMode::Write, folder.Path(u"Igår/"));
    ASSERT_TRUE(Backup(yesterday, folder.Path(u"Bolag/")));
    Clock::Fix(Clock::Now().addDays(1));
    DiskArchive today(BackupMode::Write, folder.Path(u"Idag/"));
    ASSERT_TRUE(Backup(today, folder.Path(u"Bolag/")));
    const int volumes = today.GetCurrentVolume();
    ASSERT_GE(volumes, 3);
    for (const int mixed : {1, 2}) {
        const QString name = QStringLiteral("VK%1.PBU").arg(mixed);
        QDir(folder.Path(u"Mix")).removeRecursively();
        for (int volume = 1; volume <= volumes; ++volume) {
            const DiskArchive& from = volume == mixed ? yesterday : today;
            const QString file = QStringLiteral("VK%1.PBU").arg(volume);
            WriteTestFile(folder.Path(u"Mix/disk%1/%2").arg(volume).arg(file), ReadTestFile(from.Disk(volume) + file));
        }
        folder.Write(u"Ut/BlkData.bin", "gammal");
        User().boxes.clear();
        EXPECT_FALSE(Restore(folder.Path(u"Mix/"), volumes, folder.Path(u"Ut/"))) << mixed;
        EXPECT_EQ(FilesBelow(folder.Path(u"Ut")), QStringList{"BlkData.bin"}) << mixed;
        EXPECT_EQ(folder.Read(u"Ut/BlkData.bin"), "gammal") << mixed;
        const QString told = User().Texts().filter(u"hör till en annan säkerhetskopia").value(0);
        EXPECT_TRUE(told.startsWith(
            QStringLiteral("Filen '%1' hör till en annan säkerhetskopia, gjord ").arg(folder.Path(u"Mix/disk%1/%2").arg(mixed).arg(name))))
            << told.toStdString() << " | " << User().Texts().join(u" | ").toStdString();
        EXPECT_EQ(User().Texts().filter(u"skadad"), QStringList()) << mixed;
    }
}

// Masks that overlap find a file twice, and two names that differ only in case would be restored into one file: neither may make an
// archive that is reported ready and cannot be restored.
TEST(Backup, PacksAFileOnceAndRefusesNamesThatWouldBeRestoredAsOne)
{
    const TempFolder folder;
    folder.Write(u"Lager/Vkr2Rev2024.xse", "underlag");
    folder.Write(u"Lager/LinkedDoc/Vkr2Rev2024.pdf", "pdf");
    folder.Write(u"Lager/LinkedDoc/vkr-avtal.xml", "xml");
    DiskArchive backup(BackupMode::Write, folder.Path(u"Diskar/"));
    backup.AddModule(u"Bolag", folder.Path(u"Lager/"));
    backup.AddSubmodule(u"RE");
    for (const QStringView pattern : {u"VKR2REV*.*", u"VKR*.XML", u"LinkedDoc\\*.*"})
        backup.AddFiles(pattern);
    ASSERT_EQ(backup.Modules().back()->submodules.back()->files.size(), 3u);
    ASSERT_TRUE(backup.Run());
    QDir().mkpath(folder.Path(u"Ny"));
    ASSERT_TRUE(Restore(folder.Path(u"Diskar/"), 1, folder.Path(u"Ny/")));
    EXPECT_EQ(FilesBelow(folder.Path(u"Ny")), QStringList({"LinkedDoc/Vkr2Rev2024.pdf", "LinkedDoc/vkr-avtal.xml", "Vkr2Rev2024.xse"}));

    // Beside the other, as only a file system that tells case apart holds them.
    QFile other(folder.Path(u"Lager/LinkedDoc") + QStringLiteral("/VKR-AVTAL.xml"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("en annan") == 8);
    other.close();
    DiskArchive refused(BackupMode::Write, folder.Path(u"Diskar2/"));
    refused.AddModule(u"Bolag", folder.Path(u"Lager/"));
    refused.AddSubmodule(u"RE");
    refused.AddFiles(u"*.*");
    EXPECT_FALSE(refused.Run());
    EXPECT_TRUE(User().LastText().contains(u"skulle återställas som en och samma fil. Säkerhetskopieringen avbryts."))
        << User().LastText().toStdString();
    EXPECT_EQ(FilesBelow(folder.Path(u"Diskar2")), QStringList());
}

// A name that the disk holds is restored, also where the restore's own marks around it would make a name too long for the disk, and
// over an old file of that name, which the restore keeps meanwhile under a second name.
TEST(Backup, RestoresTheLongestNamesThatTheDiskHolds)
{
    const TempFolder folder;
    const QStringList names = {QString(241, u'a'), QString(242, u'b'), QString(255, u'c'), u"Bilagor/"_s + QString(127, u'ö')};
    for (const QString& name : names)
        folder.Write(u"Bolag/"_s + name, name.toUtf8());
    DiskArchive backup(BackupMode::Write, folder.Path(u"Diskar/"));
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    for (const QString& target : {folder.Path(u"Ny/"), folder.Path(u"Bolag/")}) {
        for (const QString& name : names)
            if (target.endsWith(u"Bolag/"))
                folder.Write(u"Bolag/"_s + name, "ändrad");
        QDir().mkpath(target);
        User().boxes.clear();
        ASSERT_TRUE(Restore(folder.Path(u"Diskar/"), 1, target)) << User().Texts().join(u" | ").toStdString();
        EXPECT_EQ(User().Texts(), QStringList{"Återställningen av säkerhetskopian är klar."});
        QStringList expected = names;
        expected.sort();
        EXPECT_EQ(FilesBelow(target), expected);
        for (const QString& name : names)
            EXPECT_EQ(ReadTestFile(target + name), name.toUtf8()) << name.size();
    }
}

// A name that the archive cannot store as it is would come back as another, or as a file in a folder: refused, naming the file.
TEST(Backup, RefusesANameThatWouldComeBackAsAnother)
{
    for (const QString& name : {u"Bilagor/a\\b.txt"_s, u"Bil\\agor/b.txt"_s, u"Łódź.txt"_s}) {
        const TempFolder folder;
        folder.Write(u"Bolag/BlkData.bin", "data");
        // As it is on the disk: the test files' helper reads '\\' as a separator.
        QDir().mkpath(QFileInfo(folder.Path(u"Bolag/") + name).path());
        QFile file(folder.Path(u"Bolag/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("fil") == 3);
        file.close();
        DiskArchive backup(BackupMode::Write, folder.Path(u"Diskar/"));
        EXPECT_FALSE(Backup(backup, folder.Path(u"Bolag/"))) << name;
        const QString shown = name.startsWith(u"Bil\\") ? name.section(u'/', 0, 0) : name;
        EXPECT_EQ(User().LastText(), u"Filnamnet '"_s + folder.Path(u"Bolag/") + shown +
                                         u"' kan inte lagras i säkerhetskopian. Säkerhetskopieringen avbryts."_s);
        EXPECT_EQ(FilesBelow(folder.Path(u"Diskar")), QStringList());
    }
}

// What killed backups leave in the folder: the empty marker of the write check, and their volumes as hidden temporary files. Neither
// blocks the next backup, and only what is provably such and stale is removed.
TEST(Backup, WhatAKilledBackupLeftNeitherBlocksNorLitters)
{
    const TempFolder folder;
    WriteTree(folder, u"Bolag/");
    const QString disk = folder.Path(u"Diskar/disk1/");
    const auto leave = [&](const QString& name, const QByteArray& bytes, bool old) {
        QFile file(disk + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush());
        if (old)
            file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    };
    QDir().mkpath(disk);
    leave(u"~Q~E~L~T.~~~"_s, {}, true);
    leave(u".vallkor-3fa09c.tmp"_s, "halv volym", true);
    DiskArchive backup(BackupMode::Write, folder.Path(u"Diskar/"));
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/"))) << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(User().LastText(), "Säkerhetskopiering klar.");
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{"VK1.PBU"});

    // A marker or a volume just made may be another backup's, and a name that the program does not make is another program's: they
    // stay, and are in nobody's way.
    leave(u"~Q~E~L~T.~~~"_s, {}, false);
    leave(u".vallkor-77b1.tmp"_s, "en backup som pågår", false);
    leave(u".vallkor-annat.tmp"_s, "inte vår", true);
    struct Probe : DiskArchive {
        using CPBackup::IsWriteProtected;
        using DiskArchive::DiskArchive;
    } probe(BackupMode::Write, folder.Path(u"Diskar/"));
    EXPECT_FALSE(probe.IsWriteProtected(disk));
    DeleteStaleTemporaries(disk, std::chrono::hours(12));
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden),
              QStringList({".vallkor-77b1.tmp", ".vallkor-annat.tmp", "VK1.PBU", "~Q~E~L~T.~~~"}))
        << "the check leaves nothing of its own";
}

TEST(Backup, WritesTheLayoutOfTheFormat)
{
    const TempFolder folder;
    folder.Write(u"Bolag/A.txt", "AAAA");
    folder.Write(u"Bolag/Noll.txt", {});
    DiskArchive backup(BackupMode::Write, folder.Path(u"Diskar/"));
    backup.AddModule(u"Bolag", folder.Path(u"Bolag/"));
    backup.AddSubmodule(u"S");
    backup.AddFiles(u"A.txt");
    backup.AddFiles(u"Noll.txt");
    ASSERT_TRUE(backup.Run());
    const QByteArray volume = ReadTestFile(backup.Disk(1) + QStringLiteral("VK1.PBU"));
    const QByteArray stream = ImplodedBytes("AAAA");

    // Header: type 0x4265, version 200, the offset of "HI", the time of the archive.
    const qint64 records = 29;
    const qint64 index = records + 2 + 2 + 4 + 2 + (2 + 4 + 6 + 30 + 1 + 16 + stream.size()) + (2 + 4 + 9 + 30 + 1 + 16);
    ArchiveBytes expected;
    expected.Tag("HM").Tag("HS").Name("S").File("A.txt", 4, stream.size()).Bytes(stream).File("Noll.txt", 0, 0);
    expected.Index({{"Bolag", 29}}, true);
    ASSERT_EQ(volume.size(), expected.bytes.size());
    EXPECT_EQ(volume.left(6), QByteArray::fromHex("6542c8000000"));
    EXPECT_EQ(volume.mid(6, 8), expected.bytes.mid(6, 8));
    EXPECT_EQ(quint8(volume[6]) | quint8(volume[7]) << 8, index);
    EXPECT_EQ(volume.mid(14, 15), QByteArray("20260316100000\0", 15));
    // The file times are the files' own; the rest is as the layout gives it.
    const auto withoutTimes = [](QByteArray bytes, qint64 from) {
        for (qint64 at = bytes.indexOf("HF", from); at >= 0; at = bytes.indexOf("HF", at + 2)) {
            const qint64 times = at + 2 + 4 + quint8(bytes[at + 2]);
            bytes.replace(times, 30, QByteArray(30, '-'));
        }
        return bytes;
    };
    EXPECT_EQ(withoutTimes(volume.mid(29), 0).toHex(' '), withoutTimes(expected.bytes.mid(29), 0).toHex(' '));
}

TEST(Backup, BuildsItsModuleTree)
{
    const TempFolder folder;
    folder.Write(u"A/Sub/x.txt", "x");
    folder.Write(u"A/Sub/Deeper/z.txt", "z");
    folder.Write(u"A/y.txt", "y");
    folder.Write(u"A/Data.bin~PBTMP~", "kvar efter en avbruten återställning");
    CPBackup backup(BackupMode::Write, u"VK", 0x4265);
    EXPECT_TRUE(backup.SetInfo(u"Typ", u"1"));
    EXPECT_TRUE(backup.SetInfo(u"typ", u"2"));
    EXPECT_EQ(backup.GetInfo(u"Typ"), "2");
    EXPECT_EQ(backup.GetInfo(u"Okänd"), "");
    EXPECT_FALSE(backup.AddSubmodule(u"utan modul"));
    EXPECT_TRUE(backup.AddModule(u"Tom", folder.Path(u"Tom")));
    EXPECT_TRUE(backup.AddModule(u"Bolag", folder.Path(u"A")));
    EXPECT_TRUE(backup.AddFiles(u"*.*"));
    EXPECT_FALSE(FileExists(folder.Path(u"A/Data.bin~PBTMP~")));
    User().Answer(1);
    EXPECT_TRUE(backup.AddModule(u"BOLAG", folder.Path(u"A")));
    EXPECT_EQ(User().LastText(), "Modulen finns redan. Den existerande modulen ersätts.");
    ASSERT_EQ(backup.GetModuleCount(), 2) << "the empty module is dropped, the duplicate replaced";
    EXPECT_TRUE(CPBackup::IsInfoModule(*backup.Modules()[0]));
    EXPECT_EQ(backup.Modules()[0]->name, "^~iNfO~^\ttyp\t2");
    EXPECT_EQ(backup.Modules()[1]->name, "BOLAG");
    EXPECT_EQ(backup.Modules()[1]->folder, folder.Path(u"A/"));
    EXPECT_TRUE(backup.Modules()[1]->submodules.empty());
    EXPECT_TRUE(backup.AddFiles(u"Sub\\*.txt"));
    ASSERT_EQ(backup.Modules()[1]->submodules.size(), 1u);
    EXPECT_EQ(backup.Modules()[1]->submodules[0]->name, "");
    // The mask chooses the folders to go into as well: "Deeper" is not a "*.txt".
    ASSERT_EQ(backup.Modules()[1]->submodules[0]->files.size(), 1u);
    EXPECT_EQ(backup.Modules()[1]->submodules[0]->files[0]->name, "Sub\\x.txt");

    CPBackup restore(BackupMode::Restore, u"VK", 0x4265);
    EXPECT_FALSE(restore.AddModule(u"Bolag", folder.Path()));
    CPBackup nothing(BackupMode::Write, u"VK", 0x4265);
    nothing.AddModule(u"Tom", folder.Path(u"Tom"));
    EXPECT_FALSE(nothing.Run()) << "nothing to write";
    EXPECT_TRUE(User().boxes.size() == 1);
}

TEST(Backup, TellsNamesApartByTheirLetters)
{
    // V and W are other letters in a name, though a sort of words puts them together; letter case alone makes no other name.
    const TempFolder folder;
    folder.Write(u"A/V2014/y.txt", "y");
    folder.Write(u"A/W2014/y.txt", "y");
    CPBackup backup(BackupMode::Write, u"VK", 0x4265);
    EXPECT_TRUE(backup.AddModule(u"Vallkor", folder.Path(u"A")));
    EXPECT_TRUE(backup.AddSubmodule(u"V2014"));
    EXPECT_TRUE(backup.AddFiles(u"V2014\\*.*"));
    EXPECT_TRUE(backup.AddSubmodule(u"W2014"));
    EXPECT_TRUE(backup.AddFiles(u"W2014\\*.*"));
    EXPECT_TRUE(backup.AddModule(u"Wallkor", folder.Path(u"A/V2014")));
    EXPECT_TRUE(backup.AddFiles(u"*.*"));
    EXPECT_TRUE(User().boxes.empty()) << "no question of a duplicate";
    ASSERT_EQ(backup.GetModuleCount(), 2);
    EXPECT_EQ(backup.Modules()[0]->submodules.size(), 2u);
    User().Answer(1);
    EXPECT_TRUE(backup.AddModule(u"WALLKOR", folder.Path(u"A/W2014")));
    EXPECT_EQ(User().LastText(), "Modulen finns redan. Den existerande modulen ersätts.");
    EXPECT_EQ(backup.GetModuleCount(), 2);
}

TEST(Backup, ReadsTheIndexAndChoosesModules)
{
    const TempFolder folder;
    folder.Write(u"Ett/a.txt", "ett");
    folder.Write(u"Två/b.txt", "två");
    folder.Write(u"Tre/c.txt", "tre");
    DiskArchive backup(BackupMode::Write, folder.Path(u"D/"));
    backup.SetInfo(u"CompanyType", u"2");
    for (const QString& name : {QStringLiteral("Ett"), QStringLiteral("Två"), QStringLiteral("Tre")}) {
        backup.AddModule(name, folder.Path(name));
        backup.AddFiles(u"*.*");
    }
    ASSERT_TRUE(backup.Run());

    DiskArchive restore(BackupMode::Restore, folder.Path(u"D/"));
    ASSERT_EQ(restore.ReadIndex(), 3);
    EXPECT_EQ(restore.GetInfo(u"companytype"), "2");
    EXPECT_EQ(restore.GetCurrentVolume(), 1);
    EXPECT_EQ(QStringList({restore.GetModuleName(0), restore.GetModuleName(1), restore.GetModuleName(2), restore.GetModuleName(3)}),
              QStringList({"Ett", "Två", "Tre", ""}));
    EXPECT_EQ(restore.GetModuleName(1), "Två");
    restore.SetModuleTarget(1, folder.Path(u"Ut"));
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(restore.Run(folder.Path(u"Ut")));
    EXPECT_EQ(FilesBelow(folder.Path(u"Ut")), QStringList{"b.txt"});
    EXPECT_EQ(restore.asked, std::vector<int>{-1}) << "one volume: no request";
}

// Stored names and links that would lead out of the module's folder are passed over, and so is the rest of their submodule, which
// is restored whole or not at all; the user is told which.
TEST(Backup, WritesNothingOutsideTheTarget)
{
    const TempFolder folder;
    const QString target = folder.Path(u"Mål/");
    folder.Write(u"Utanför/offer.txt", "orörd");
    QDir().mkpath(target);
    QFile::link(folder.Path(u"Utanför"), target + QStringLiteral("Länk"));
    QFile::link(folder.Path(u"Utanför/offer.txt"), target + QStringLiteral("pekare.txt"));
    const QByteArray names[] = {"..\\ut1.txt",     "../ut2.txt",  "Sub\\..\\..\\ut3.txt",
                                "/tmp/ut4.txt",    "C:\\ut5.txt", "\\\\srv\\ut6.txt",
                                "Länk\\offer.txt", "ok.txt",      "pekare.txt"};
    ArchiveBytes archive;
    archive.Tag("HM").Tag("HS").Name("");
    for (const QByteArray& name : names)
        archive.File(EncodeText(QString::fromUtf8(name)), 5).Bytes("fient");
    archive.Index({{"Bolag", 29}}, false);
    folder.Write(u"D/disk1/VK1.PBU", archive.bytes);

    ASSERT_TRUE(Restore(folder.Path(u"D/"), 1, target));
    EXPECT_EQ(folder.Read(u"Utanför/offer.txt"), "orörd");
    EXPECT_EQ(FilesBelow(folder.Path(u"Utanför")), QStringList{"offer.txt"});
    EXPECT_FALSE(QFileInfo::exists(folder.Path(u"Mål/ok.txt")));
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("pekare.txt")).isSymLink()) << "a link is neither written through nor replaced";
    EXPECT_EQ(FilesBelow(folder.Path()).filter(u"ut"), QStringList{});
    const QString told = User().Texts().filter(u"inte kan återställas där de hör hemma").join(u"");
    EXPECT_TRUE(told.contains(u"\nLänk/offer.txt\npekare.txt")) << told.toStdString();
    EXPECT_FALSE(told.contains(u"ok.txt")) << told.toStdString();
}

TEST(Backup, RefusesCutAndDamagedArchives)
{
    const TempFolder folder;
    folder.Write(u"Bolag/gammal.txt", "gammal");
    const QByteArray content = Content(50000, 5);
    const QByteArray stream = ImplodedBytes(content);
    const auto member = [&](quint64 statedSize, const QByteArray& data, const char* tag = "HF") {
        ArchiveBytes archive;
        archive.Tag("HM").Tag("HS").Name("").File("gammal.txt", statedSize, quint64(data.size())).Bytes(data);
        archive.bytes.replace(29 + 4 + 4 + 1, 2, tag);
        return archive.Index({{"Bolag", 29}}, true).bytes;
    };
    QByteArray cutInTheMiddle = member(content.size(), stream);
    cutInTheMiddle.truncate(cutInTheMiddle.size() / 2);
    ArchiveBytes hugeName;
    hugeName.Tag("HM").Tag("HS").U32(0x7FFFFFFF).Bytes("x");
    hugeName.Index({{"Bolag", 29}}, true);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"larger than stated", member(content.size() - 1, stream)},
        {"smaller than stated", member(content.size() + 1, stream)},
        {"stream cut", member(content.size(), stream.left(stream.size() - 3))},
        {"another tag", member(content.size(), stream, "XF")},
        {"name count beyond the volume", hugeName.bytes},
        {"cut in the middle", cutInTheMiddle},
        {"an older version of the layout", ArchiveBytes(0x4265, 99).bytes},
        {"another type", ArchiveBytes(0x4250).bytes},
        {"header only", member(content.size(), stream).left(20)},
        {"stored member cut",
         ArchiveBytes().Tag("HM").Tag("HS").Name("").File("gammal.txt", 10).Bytes("kort").Index({{"Bolag", 29}}, false).bytes},
    };
    for (const auto& [what, bytes] : cases) {
        WriteTestFile(folder.Path(u"D/disk1/VK1.PBU"), bytes);
        EXPECT_FALSE(Restore(folder.Path(u"D/"), 1, folder.Path(u"Bolag/"))) << what;
        EXPECT_EQ(FilesBelow(folder.Path(u"Bolag")), QStringList{"gammal.txt"}) << what;
        EXPECT_EQ(folder.Read(u"Bolag/gammal.txt"), "gammal") << what;
    }
    WriteTestFile(folder.Path(u"D/disk1/VK1.PBU"), member(content.size(), stream));
    EXPECT_TRUE(Restore(folder.Path(u"D/"), 1, folder.Path(u"Bolag/")));
    EXPECT_EQ(folder.Read(u"Bolag/gammal.txt"), content);
}

TEST(Backup, NamesAFileThatIsNoArchiveAsOfAnotherType)
{
    const TempFolder folder;
    const struct {
        const char* what;
        QByteArray bytes;
        QString told;
    } cases[] = {
        {"empty", {}, "Felaktig backuptyp."},
        {"shorter than a type and version", "Be", "Felaktig backuptyp."},
        {"a text", "Det här är ingen säkerhetskopia, bara en rad text.\r\n", "Felaktig backuptyp."},
        {"a later layout", ArchiveBytes(0x4265, 999).bytes,
         "Säkerhetskopian är skapad med en senare version av programmet och kan därför inte återställas."},
    };
    for (const auto& [what, bytes, told] : cases) {
        User().boxes.clear();
        WriteTestFile(folder.Path(u"D/disk1/VK1.PBU"), bytes);
        EXPECT_FALSE(Restore(folder.Path(u"D/"), 1, folder.Path(u"Bolag/"))) << what;
        ASSERT_FALSE(User().boxes.empty()) << what;
        EXPECT_EQ(User().Texts().front(), told) << what;
    }
}

TEST(Backup, ReportsAWriteErrorAndLeavesNoBrokenVolume)
{
    const TempFolder folder;
    WriteTree(folder, u"Bolag/");
    int writes = 0;
    SetFileFaultHook([&](FileStep step, const QString&) { return step == FileStep::Write && ++writes < 0; });
    {
        DiskArchive count(BackupMode::Write, folder.Path(u"Räkna/"));
        ASSERT_TRUE(Backup(count, folder.Path(u"Bolag/")));
    }
    const int all = writes;
    folder.Write(u"D/disk1/VK1.PBU", "den gamla säkerhetskopian");
    // The volume header, "HM", "HS", a member, and the index.
    for (const int failing : {1, 5, 6, 9, 20, all - 3, all}) {
        writes = 0;
        SetFileFaultHook([&](FileStep step, const QString&) { return step == FileStep::Write && ++writes == failing; });
        struct Replacing : DiskArchive {
            using DiskArchive::DiskArchive;
            BackupAnswer OnTargetHasBackup(const QString&) override { return BackupAnswer::Yes; }
        } backup(BackupMode::Write, folder.Path(u"D/"));
        EXPECT_FALSE(Backup(backup, folder.Path(u"Bolag/"))) << failing;
        EXPECT_EQ(User().LastText(), "Skrivfel. Säkerhetskopieringen avbryts.") << failing;
        EXPECT_EQ(FilesBelow(folder.Path(u"D/disk1")), QStringList{"VK1.PBU"}) << failing;
        EXPECT_EQ(folder.Read(u"D/disk1/VK1.PBU"), "den gamla säkerhetskopian") << failing;
    }
    SetFileFaultHook({});
    struct Replacing : DiskArchive {
        using DiskArchive::DiskArchive;
        BackupAnswer OnTargetHasBackup(const QString&) override { return BackupAnswer::Yes; }
    } backup(BackupMode::Write, folder.Path(u"D/"));
    EXPECT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    EXPECT_EQ(ReadTestFile(folder.Path(u"D/disk1/VK1.PBU")), ReadTestFile(folder.Path(u"Räkna/disk1/VK1.PBU")));
}

TEST(Backup, StopsWhenProgressSaysSo)
{
    struct Stopping : DiskArchive {
        using DiskArchive::DiskArchive;
        bool OnProgress(const QString&, const QString&, const QString&, const QString&, quint64 done, quint64) override
        {
            return done == 0;
        }
    };
    const TempFolder folder;
    WriteTree(folder, u"Bolag/");
    Stopping backup(BackupMode::Write, folder.Path(u"D/"));
    EXPECT_FALSE(Backup(backup, folder.Path(u"Bolag/")));
    // The user is told that the backup stops, and not of a write error.
    EXPECT_EQ(User().Texts(), QStringList({"Säkerhetskopieringen avbryts."}));
    EXPECT_EQ(FilesBelow(folder.Path(u"D")), QStringList{});
}

// A member of some megabytes, packed in parts on worker threads, goes on from volume to volume as the parts are joined and restores
// byte for byte.
TEST(Backup, RestoresAMemberPackedInPartsAcrossVolumes)
{
    const TempFolder folder;
    const QByteArray big = Content(6 << 20, 4) + QByteArray(1 << 20, 'x') + Content(1 << 20, 5);
    folder.Write(u"Bolag/Stor.bin", big);
    folder.Write(u"Bolag/Liten.txt", "liten");
    const SmallDisks disks(1 << 20);
    DiskArchive backup(BackupMode::Write, folder.Path(u"D/"));
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    EXPECT_GE(backup.GetCurrentVolume(), 3);
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(Restore(folder.Path(u"D/"), backup.GetCurrentVolume(), folder.Path(u"Ut/")));
    EXPECT_TRUE(ReadTestFile(folder.Path(u"Ut/Stor.bin")) == big);
    EXPECT_EQ(ReadTestFile(folder.Path(u"Ut/Liten.txt")), "liten");
}

TEST(Backup, RescuesAnArchiveWithoutItsIndex)
{
    const TempFolder folder;
    folder.Write(u"Ett/a.txt", "första");
    folder.Write(u"Två/Sub/b.txt", Content(30000, 9));
    const SmallDisks disks(12000);
    DiskArchive backup(BackupMode::Write, folder.Path(u"D/"));
    backup.SetInfo(u"Version", u"2026.1");
    for (const QString& name : {QStringLiteral("Ett"), QStringLiteral("Två")}) {
        backup.AddModule(name, folder.Path(name));
        backup.AddFiles(u"*.*");
    }
    ASSERT_TRUE(backup.Run());
    ASSERT_GE(backup.GetCurrentVolume(), 2);

    DiskArchive rescue(BackupMode::Restore, folder.Path(u"D/"));
    rescue.lastVolume = backup.GetCurrentVolume();
    rescue.SetSequentialRead(true);
    EXPECT_EQ(rescue.ReadIndex(), -1);
    const QString found = rescue.GetSequentialFolder();
    EXPECT_EQ(FilesBelow(found), QStringList({"Module2/Sub/b.txt", "a.txt"}));
    EXPECT_EQ(ReadTestFile(found + QStringLiteral("Module2/Sub/b.txt")), Content(30000, 9));
    EXPECT_EQ(User().LastText(), "Filerna i säkerhetskopian har lästs in i mappen " + found + ".");
}

// Memory stays the same whatever the size of a member: the peak grows far less than the member is large. A member of some megabytes
// is packed in parts on worker threads, a few of them at a time, each with its input and its stream, so the peak grows by those.
TEST(Backup, StreamsLargeMembers)
{
    const auto peakKb = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return 0LL;
    };
    const TempFolder folder;
    constexpr qint64 size = 32 << 20;
    {
        QFile big(folder.Path(u"Bolag/Stor.bin"));
        QDir().mkpath(folder.Path(u"Bolag"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        for (qint64 written = 0; written < size; written += 1 << 20)
            big.write(Content(1 << 20, quint32(written >> 20)));
    }
    const long long before = peakKb();
    DiskArchive backup(BackupMode::Write, folder.Path(u"D/"));
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(Restore(folder.Path(u"D/"), 1, folder.Path(u"Ut/")));
    const long long grown = peakKb() - before;
    RecordProperty("PeakGrowthKb", int(grown));
    if (!underSanitizer) {
        EXPECT_LT(grown, 16 * 1024) << "kB";
    }
    QFile in(folder.Path(u"Ut/Stor.bin"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.size(), size);
    for (qint64 at = 0; at < size; at += 1 << 20)
        ASSERT_EQ(in.read(1 << 20), Content(1 << 20, quint32(at >> 20))) << at;
}

// The disk's free space is asked for once a mebibyte written, not for every piece of a member: the question reads the system's
// table of mounts.
TEST(Backup, AsksTheDiskForItsRoomOnceAMebibyte)
{
    struct CountingDisk : DiskSpace {
        CountingDisk() : before(InstallDiskSpace(this)) {}
        ~CountingDisk() override { InstallDiskSpace(before); }
        qint64 FreeSpace(const QString&) override { return ++asked, qint64(1) << 40; }
        int asked = 0;
        DiskSpace* before;
    } disk;
    const TempFolder folder;
    constexpr qint64 size = 4 << 20;
    folder.Write(u"Bolag/Stor.bin", Content(size, 5));
    DiskArchive backup(BackupMode::Write, folder.Path(u"D/"));
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    const qint64 written = QFileInfo(folder.Path(u"D/disk1/VK1.PBU")).size();
    ASSERT_GT(written, 1 << 20);
    EXPECT_LE(disk.asked, written / (1 << 20) + 4);
}

TEST(Backup, KeepsTheOldFilesWhenTheRenameFails)
{
    const TempFolder folder;
    folder.Write(u"Bolag/a.txt", "nytt a");
    folder.Write(u"Bolag/b.txt", "nytt b");
    DiskArchive backup(BackupMode::Write, folder.Path(u"D/"));
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    folder.Write(u"Bolag/a.txt", "gammalt a");
    folder.Write(u"Bolag/b.txt", "gammalt b");
    SetFileFaultHook([](FileStep step, const QString& target) { return step == FileStep::Rename && target.endsWith(u"b.txt"); });
    EXPECT_FALSE(Restore(folder.Path(u"D/"), 1, folder.Path(u"Bolag/")));
    SetFileFaultHook({});
    EXPECT_EQ(User().LastText(), "Skrivfel. Återställningen avbryts.");
    EXPECT_EQ(FilesBelow(folder.Path(u"Bolag")), QStringList({"a.txt", "b.txt"}));
    EXPECT_EQ(folder.Read(u"Bolag/b.txt"), "gammalt b");
    EXPECT_TRUE(LoggedText().contains(u"Error in RenameAllTempFiles"));
}

// Before version 200 sizes, counts and offsets are 32 bits wide.
TEST(Backup, ReadsTheOlderLayout)
{
    const TempFolder folder;
    const QByteArray content = "äldre innehåll";
    const QByteArray stream = ImplodedBytes(content);
    ArchiveBytes archive(0x4265, 150);
    archive.Tag("HM").Tag("HS").Name("").File("\xC4ldre.txt", quint64(content.size()), quint64(stream.size())).Bytes(stream);
    archive.Index({{"Bolag", 25}}, true);
    folder.Write(u"D/disk1/VK1.PBU", archive.bytes);
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(Restore(folder.Path(u"D/"), 1, folder.Path(u"Ut/")));
    EXPECT_EQ(folder.Read(u"Ut/Äldre.txt"), content);
}

TEST(Backup, AsksForDisksAndRefusesOneWithABackup)
{
    CPBackup archive(BackupMode::Write, u"VK", 0x4265);
    User().Answer(u"Avbryt").Answer(u"OK");
    EXPECT_EQ(archive.AskForVolume(-1), "");
    EXPECT_EQ(archive.AskForVolume(3), "A:\\");
    EXPECT_EQ(User().Texts(), QStringList({"Sätt i sista disketten", "Sätt i diskett 3"}));

    const TempFolder folder;
    folder.Write(u"VK1.PBU", "en äldre säkerhetskopia");
    User().Answer(1);
    EXPECT_FALSE(archive.CheckTargetFolder(folder.Path()));
    EXPECT_EQ(User().LastText(), "Disketten innehåller redan en säkerhetskopia.");
    EXPECT_EQ(folder.Read(u"VK1.PBU"), "en äldre säkerhetskopia");
    const TempFolder empty;
    EXPECT_TRUE(archive.CheckTargetFolder(empty.Path()));
}

TEST(Backup, ReadsAnIndexThatGoesOnInTheNextVolume)
{
    const TempFolder folder;
    folder.Write(u"Bolag/a.txt", "a");
    const SmallDisks disks(3000);
    DiskArchive backup(BackupMode::Write, folder.Path(u"D/"));
    for (int i = 0; i < 60; ++i)
        backup.SetInfo(QStringLiteral("Nyckel%1").arg(i), QString(60, u'å'));
    ASSERT_TRUE(Backup(backup, folder.Path(u"Bolag/")));
    ASSERT_GE(backup.GetCurrentVolume(), 3);

    DiskArchive restore(BackupMode::Restore, folder.Path(u"D/"));
    restore.lastVolume = backup.GetCurrentVolume();
    ASSERT_EQ(restore.ReadIndex(), 1);
    EXPECT_EQ(restore.GetInfo(u"Nyckel0"), QString(60, u'å'));
    EXPECT_EQ(restore.GetInfo(u"Nyckel59"), QString(60, u'å'));
    EXPECT_EQ(restore.GetModuleName(0), "Bolag");
    restore.SetModuleTarget(0, folder.Path(u"Ut"));
    QDir().mkpath(folder.Path(u"Ut"));
    ASSERT_TRUE(restore.Run(folder.Path(u"Ut")));
    EXPECT_EQ(folder.Read(u"Ut/a.txt"), "a");
}

// What the disk gives back of a member is compared with what was written of it. A bit of the written member changed on the disk, as
// a faulty disk or writer changes it, mostly leaves a valid stream that expands to other bytes of the same length: only the
// comparison of their checks finds it. Each of nine neighbouring bits is tried, so that most of them fall inside a literal byte.
TEST(Backup, RefusesAMemberThatDoesNotReadBackAsItWasRead)
{
    struct Spoiling : DiskArchive {
        using DiskArchive::DiskArchive;
        bool OnProgress(const QString&, const QString&, const QString&, const QString& file, quint64 done, quint64 total) override
        {
            // The file is read whole and most of its member is on the disk; the read-back follows.
            if (spoiled || file != u"Slump.dat" || done != total || total == 0)
                return true;
            spoiled = true;
            const QDir disk(Disk(1));
            for (const QString& name : disk.entryList({QStringLiteral(".vallkor-*.tmp")}, QDir::Files | QDir::Hidden)) {
                QFile volume(disk.filePath(name));
                if (!volume.open(QIODevice::ReadWrite))
                    continue;
                const qint64 at = volume.size() / 2 + bit / 8;
                volume.seek(at);
                char byte = 0;
                volume.getChar(&byte);
                volume.seek(at);
                volume.putChar(char(byte ^ (1 << (bit % 8))));
            }
            return true;
        }
        int bit = 0;
        bool spoiled = false;
    };
    const TempFolder folder;
    QRandomGenerator random(5);
    QByteArray noise(200000, '\0');
    for (char& byte : noise)
        byte = char(random.bounded(256));
    folder.Write(u"Bolag/Slump.dat", noise);
    int refused = 0;
    for (int bit = 0; bit < 9; ++bit) {
        QDir(folder.Path(u"D")).removeRecursively();
        User().boxes.clear();
        Spoiling backup(BackupMode::Write, folder.Path(u"D/"));
        backup.bit = bit;
        const bool written = Backup(backup, folder.Path(u"Bolag/"));
        EXPECT_TRUE(backup.spoiled);
        EXPECT_FALSE(written) << "bit " << bit;
        refused += !written;
        EXPECT_TRUE(User().Texts().join(u'\n').contains(u"Slump.dat")) << User().Texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(refused, 9);
}
