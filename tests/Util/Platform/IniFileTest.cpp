/*
 * Checks reading and writing of settings files, and of the registry values kept by root, key and
 * name. The reader remembers both the parsed content and the spelling a file has on disk, so many
 * tests change a file behind its back and expect the next read to notice. For that they set
 * modification times by hand, let another process write, and compare CaseBlindLookupCount before
 * and after a series of reads. The tests of writing compare the file's bytes, because lines that
 * are not concerned must stay.
 */
#include "Util/Platform/IniFile.h"

#include "Util/Platform/Paths.h"
#include "Util/Platform/Registry.h"
#include "Util/Platform/Settings.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>

TEST(IniFile, ReadsValuesAsTheyStand)
{
    const TempFolder folder;
    // The Rect before the first section does not count, and of the two inside it the first wins. A
    // value starts after the first equals sign, so Path keeps its semicolon and second equals
    // sign. Blanks around a value are dropped unless it is quoted.
    const QString file =
        folder.Write(u"a.ini", "Rect=outside\n [ F\xF6nster ] \r\n;Bort=1\nRect = 10,10,450,310 \r\nrect=second\nPath=C:\\a;b=c\n"
                               "Quoted=\" a \"\nEmpty=\nMinutes=-15 min\n[Annat]\nOther=1");
    const struct {
        QStringView key, value;
    } cases[] = {{u"RECT", u"10,10,450,310"}, {u"Path", u"C:\\a;b=c"}, {u"Quoted", u" a "}, {u"Empty", u""},
                 {u"Other", u"default"},      {u";Bort", u"default"},  {u"", u"default"}};
    for (const auto& [key, value] : cases)
        EXPECT_EQ(ReadIniString(u"FÖNSTER", key, u"default", file), value) << key;
    // The number at the start of the text is read and the rest ignored. A text without a number
    // gives 0, and the default of 7 comes back only when the value is empty.
    EXPECT_EQ(ReadIniInt(u"Fönster", u"Minutes", 7, file), -15);
    EXPECT_EQ(ReadIniInt(u"Fönster", u"Path", 7, file), 0);
    EXPECT_EQ(ReadIniInt(u"Fönster", u"Empty", 7, file), 7);
    // Without a file name the answer is empty text, not the default.
    EXPECT_EQ(ReadIniString(u"Fönster", u"Rect", u"default", u""), u"");
}

TEST(IniFile, WritingKeepsTheOtherLines)
{
    const TempFolder folder;
    const QString file = folder.Write(u"a.ini", ";Note\r\n[A]\r\nOne=1\r\nTwo=2\r\n\r\n[B]\r\nGone=1\r\n");
    // Section and key are found in any letter case, and the line keeps its place and the file's
    // own spelling, One.
    EXPECT_TRUE(WriteIniString(u"a", u"ONE", u"å", file));
    EXPECT_TRUE(WriteIniInt(u"A", u"Three", -3, file));
    // The line break becomes a blank. Written as it stands, the value would have added a second
    // [A] line to the file.
    EXPECT_TRUE(WriteIniString(u"C", u"Text", u"x\r\n[A]", file));
    EXPECT_TRUE(DeleteIniKey(u"A", u"two", file));
    EXPECT_TRUE(DeleteIniSection(file, u"b"));
    // Reading back would end the key at the equals sign, so such a key is refused.
    EXPECT_FALSE(WriteIniString(u"A", u"a=b", u"x", file));
    EXPECT_FALSE(WriteIniString(u"A", u"One", u"x", u""));
    // Three follows the last line of its section, before the blank line, and the å is stored as
    // the single byte E5.
    EXPECT_EQ(folder.Read(u"a.ini"), ";Note\r\n[A]\r\nOne=\xE5\r\nThree=-3\r\n\r\n[C]\r\nText=x [A]\r\n");
}

TEST(IniFile, SeveralValuesInOneWriteAsIfWrittenInTurn)
{
    const TempFolder folder;
    const QByteArray start = ";Note\r\n[A]\r\nOne=1\r\n\r\n[B]\r\nTwo=2\r\n";
    const QString inTurn = folder.Write(u"turn.ini", start);
    const QString atOnce = folder.Write(u"once.ini", start);
    EXPECT_TRUE(WriteIniString(u"A", u"one", u"\u00e5", inTurn));
    EXPECT_TRUE(WriteIniString(u"A", u"New", u" x ", inTurn));
    EXPECT_TRUE(WriteIniString(u"A", u"New", u"y", inTurn));
    // New is given twice in the same call, and the later value counts, as when written in turn.
    EXPECT_TRUE(WriteIniStrings(u"A", {{u"one", u"\u00e5"}, {u"New", u" x "}, {u"New", u"y"}}, atOnce));
    EXPECT_EQ(folder.Read(u"once.ini"), folder.Read(u"turn.ini"));
    // Nothing to change, or a key that cannot be stored: the file stays as it is.
    const auto inode = [&atOnce] {
        struct stat status {};
        return ::stat(QFile::encodeName(atOnce).constData(), &status) == 0 ? status.st_ino : ino_t{};
    };
    // A file replaced by a rename gets another inode number, so the same number afterwards shows
    // that neither call replaced it.
    const ino_t written = inode();
    EXPECT_TRUE(WriteIniStrings(u"a", {{u"ONE", u"\u00e5"}, {u"new", u"y"}}, atOnce));
    // One key that cannot be stored stops the whole call, so One does not become 2 either.
    EXPECT_FALSE(WriteIniStrings(u"A", {{u"One", u"2"}, {u"a=b", u"x"}}, atOnce));
    EXPECT_EQ(inode(), written);
    EXPECT_EQ(folder.Read(u"once.ini"), folder.Read(u"turn.ini"));
}

TEST(IniFile, AnyOneLineValueComesBack)
{
    // The values include letters outside Windows-1252, and blanks and quotes at the ends, which
    // plain reading would strip. The empty text comes last and decides what the file holds below.
    for (const QStringView value : {u"Årsbokslut", u"/hem/Łukasz/帳簿", u" blanks ", u"\"quotes\"", u""}) {
        EXPECT_TRUE(WriteSettingString(u"SiePath", value));
        EXPECT_EQ(ReadSettingString(u"SiePath", u"default"), value);
    }
    EXPECT_EQ(ReadTestFile(TestHome() + ".config/QELT/QELT Vallkor/VALLKOR.INI"), "[QELT Vallkor]\r\nSiePath=\r\n");
}

TEST(IniFile, RandomBytesReadAsDefaultsAndCanBeWrittenTo)
{
    const TempFolder folder;
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(1);
    for (int size = 0; size < 200; size += 5) {
        QByteArray bytes(size, 0);
        // The literal has eleven characters and a closing zero byte, so bounded(12) picks among
        // them all, zero included. None is a K, hence Key cannot turn up by chance and the first
        // read must give 7.
        for (char& byte : bytes)
            byte = "[]=\r\n;\" a\xFF\xFE"[random.bounded(12)];
        const QString file = folder.Write(u"a.ini", bytes);
        EXPECT_EQ(ReadIniInt(u"a", u"Key", 7, file), 7);
        EXPECT_TRUE(WriteIniInt(u"a", u"Key", size, file));
        // The new value must be found again whatever lines surround it, even when the bytes before
        // it have no line end.
        EXPECT_EQ(ReadIniInt(u"a", u"Key", 7, file), size);
    }
}

namespace {

// The file has to be open for its time to be set. A failed assertion here ends only this helper,
// not the test that called it.
void SetModified(const QString& file, const QDateTime& time)
{
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(handle.setFileTime(time, QFileDevice::FileModificationTime));
}

// Another program writes the file, in the shell, as a safe replace does: a new file renamed over the old one.
void WriteInAnotherProgram(const QString& file, const QByteArray& text)
{
    // Text and path are passed as $1 and $2, with "sh" in the place of $0, so the shell does not
    // interpret what they contain. The rename happens only if the new file could be written.
    const QString script = QStringLiteral(R"(printf '%s' "$1" > "$2.new" && mv "$2.new" "$2")");
    ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {"-c", script, "sh", QString::fromLatin1(text), file}), 0);
}

} // namespace

TEST(IniFile, ParsesALargeFileOnceAndAgainWhenItChanged)
{
    const TempFolder folder;
    QByteArray bytes = "[Vallkor]\r\nLast=2025\r\n[Junk]\r\n";
    while (bytes.size() < 10'000'000)
        bytes += "Key" + QByteArray::number(bytes.size()) + "=some value that nobody reads\r\n";
    const QString file = folder.Write(u"VALLKOR.INI", bytes);
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    SetModified(file, anHourAgo);

    QElapsedTimer timer;
    timer.start();
    // The limit below allows 20 ms a read on average, for a file of ten million bytes where the
    // wanted key stands first.
    for (int read = 0; read < 500; ++read)
        ASSERT_EQ(ReadIniString(u"vallkor", u"last", {}, file), u"2025");
    // Parsing the file at every read took well over a minute for these reads.
    EXPECT_LT(timer.elapsed(), 10'000);

    // Changed in place to the same size by someone else: the new time tells.
    bytes.replace("Last=2025", "Last=2026");
    WriteTestFile(file, bytes);
    SetModified(file, anHourAgo.addSecs(1));
    EXPECT_EQ(ReadIniString(u"Vallkor", u"Last", {}, file), u"2026");
    EXPECT_TRUE(WriteIniString(u"Vallkor", u"Last", u"2027", file));
    // The program's own write must also renew what is remembered, or 2026 would come back.
    EXPECT_EQ(ReadIniString(u"Vallkor", u"Last", {}, file), u"2027");
    EXPECT_EQ(ReadIniKeys(u"Vallkor", file), QStringList{"Last"});
    EXPECT_TRUE(DeleteIniSection(file, u"Junk"));
    EXPECT_EQ(ReadIniSections(file), QStringList{"Vallkor"});
}

TEST(IniFile, RemembersTheFilesSpellingAndSeesWhatAnotherProgramWrites)
{
    const TempFolder folder;
    // Asked for in capitals, while the file on disk is vallkor.ini, so the first read has to
    // search the folder for the spelling.
    const QString asked = folder.Path(u"Inst/VALLKOR.INI");
    QString file = folder.Write(u"Inst/vallkor.ini", "[A]\r\nKey=1\r\n");
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    SetModified(file, anHourAgo);
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 0, asked), 1);
    // Counted after the first read, which had to search, so the next twenty must add nothing.
    const int lookups = CaseBlindLookupCount();
    for (int read = 0; read < 20; ++read)
        ASSERT_EQ(ReadIniInt(u"A", u"Key", 0, asked), 1);
    EXPECT_EQ(CaseBlindLookupCount(), lookups);

    // Rewritten where it lies, to the same size: the remembered spelling serves, and the new file is read.
    WriteInAnotherProgram(file, "[A]\r\nKey=2\r\n");
    // The size and the modification time are now the same as before, so neither of them can reveal
    // the new content.
    SetModified(file, anHourAgo);
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 0, asked), 2);
    EXPECT_EQ(CaseBlindLookupCount(), lookups);

    // Renamed, or removed and written again in another spelling: found again.
    file = folder.Path(u"Inst/Vallkor.Ini");
    ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/mv"), {folder.Path(u"Inst/vallkor.ini"), file}), 0);
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 0, asked), 2);
    ASSERT_TRUE(QFile::remove(file));
    // With the file gone its remembered content must not be used, and the default 0 comes back.
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 0, asked), 0);
    WriteInAnotherProgram(folder.Path(u"Inst/VALLKOR.ini"), "[A]\r\nKey=3\r\n");
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 0, asked), 3);
    // Written as asked for, that file counts.
    WriteInAnotherProgram(folder.Path(u"Inst/VALLKOR.INI"), "[A]\r\nKey=4\r\n");
    // Both VALLKOR.ini with 3 and VALLKOR.INI with 4 lie in the folder now. The exact spelling
    // wins, and the write below goes to that file too.
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 0, asked), 4);
    EXPECT_TRUE(WriteIniInt(u"A", u"Key", 5, asked));
    EXPECT_EQ(ReadTestFile(folder.Path(u"Inst/VALLKOR.INI")), "[A]\r\nKey=5\r\n");
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 0, asked), 5);
}

namespace {

void SetFolderModified(const QString& folder, const QDateTime& time)
{
    // UTIME_OMIT leaves the access time alone. The fixed fraction makes two calls with the same
    // time give the same stamp to the nanosecond.
    const timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT}, {.tv_sec = time.toSecsSinceEpoch(), .tv_nsec = 123'456'789}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

} // namespace

// Without the file a fresh home reads every setting as its default, and the folder is read for another spelling only once.
TEST(IniFile, AMissingFileIsLookedForAgainOnlyWhenItsFolderChanged)
{
    const TempFolder folder;
    const QString asked = folder.Path(u"Inst/VALLKOR.INI");
    folder.Write(u"Inst/other.txt", "");
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    // Has to come after the file is written, as that gives the folder a new time.
    SetFolderModified(folder.Path(u"Inst"), anHourAgo);
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 7);
    // The read above has searched the folder once. The next twenty must rely on the folder's
    // unchanged time.
    int lookups = CaseBlindLookupCount();
    for (int read = 0; read < 20; ++read)
        ASSERT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 7);
    EXPECT_EQ(CaseBlindLookupCount(), lookups);

    // Another program writes it in another spelling, as written, or renames it away: each is seen at the next read.
    WriteInAnotherProgram(folder.Path(u"Inst/vallkor.ini"), "[A]\r\nKey=1\r\n");
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 1);
    ASSERT_TRUE(QFile::remove(folder.Path(u"Inst/vallkor.ini")));
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 7);
    // With the old time back, the missing file can be remembered again, and the write that follows
    // has to undo that memory.
    SetFolderModified(folder.Path(u"Inst"), anHourAgo);
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 7);
    WriteInAnotherProgram(asked, "[A]\r\nKey=2\r\n");
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 2);
    ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/mv"), {asked, folder.Path(u"Inst/gone.ini")}), 0);
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 7);

    // A folder whose time is not behind the clock may change again with the same time, so it is read again each time.
    SetFolderModified(folder.Path(u"Inst"), QDateTime::currentDateTimeUtc().addSecs(3600));
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 7);
    lookups = CaseBlindLookupCount();
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 7);
    // Exactly one more search for one more read, so nothing was remembered.
    EXPECT_EQ(CaseBlindLookupCount(), lookups + 1);
    // A link that leads nowhere yet is no missing file: what it leads to may come without a change in this folder.
    SetFolderModified(folder.Path(u"Inst"), anHourAgo);
    ASSERT_TRUE(QFile::link(folder.Path(u"Elsewhere/VALLKOR.INI"), asked));
    // Making the link changed the folder's time, which is set back so that the folder shows no
    // trace of it.
    SetFolderModified(folder.Path(u"Inst"), anHourAgo);
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 7);
    // This writes outside Inst, whose time stays an hour old. Remembering the file as missing by
    // that time would give 7 below.
    folder.Write(u"Elsewhere/VALLKOR.INI", "[A]\r\nKey=3\r\n");
    EXPECT_EQ(ReadIniInt(u"A", u"Key", 7, asked), 3);
}

TEST(Registry, KeepsValuesByRootKeyAndName)
{
    using enum RegistryRoot;
    EXPECT_TRUE(WriteRegistryString(CurrentUser, u"Software\\Marbecksys\\Infoline", u"E-mail", u"a@b.invalid"));
    // Letter case does not matter in the key or the name, nor does a backslash at the end of the
    // key.
    EXPECT_EQ(ReadRegistryString(CurrentUser, u"SOFTWARE\\Marbecksys\\Infoline\\", u"e-mail"), u"a@b.invalid");
    EXPECT_EQ(ReadRegistryString(LocalMachine, u"Software\\Marbecksys\\Infoline", u"E-mail"), u"");
    // A key exists when something is stored below it, even without a value of its own. The next
    // key is only the beginning of an existing name, and a comparison has to go to the end of each
    // part.
    EXPECT_TRUE(RegistryKeyExists(CurrentUser, u"Software\\Marbecksys"));
    EXPECT_FALSE(RegistryKeyExists(CurrentUser, u"Software\\Marbeck"));
}

TEST(Registry, ListsTheKeysDirectlyUnderAKeyOnce)
{
    using enum RegistryRoot;
    EXPECT_TRUE(WriteRegistryString(LocalMachine, u"Software\\Paths\\Vallkor2024.exe", {}, u"a"));
    // The same key in another letter case, with its value one level further down. It must not be
    // listed twice, and the first spelling stands.
    EXPECT_TRUE(WriteRegistryString(LocalMachine, u"SOFTWARE\\PATHS\\vallkor2024.EXE\\Extra", u"x", u"b"));
    EXPECT_TRUE(WriteRegistryString(LocalMachine, u"Software\\Paths\\Other.exe\\Deep\\Deeper", u"y", u"c"));
    // PathsElse begins with the wanted key's name but is not below it, and the next value belongs
    // to another root.
    EXPECT_TRUE(WriteRegistryString(LocalMachine, u"Software\\PathsElse\\Not.exe", u"z", u"d"));
    EXPECT_TRUE(WriteRegistryString(CurrentUser, u"Software\\Paths\\User.exe", u"z", u"e"));
    // The keys come in the order they were written, not by the alphabet. Other.exe is listed
    // although it has only deeper keys and no value.
    EXPECT_EQ(RegistrySubkeys(LocalMachine, u"software\\paths\\"), (QStringList{"Vallkor2024.exe", "Other.exe"}));
    // A key with a value but nothing below it gives an empty list, as does a key that does not
    // exist.
    EXPECT_EQ(RegistrySubkeys(LocalMachine, u"Software\\Paths\\Other.exe\\Deep\\Deeper"), QStringList{});
    EXPECT_EQ(RegistrySubkeys(LocalMachine, u"Software\\Missing"), QStringList{});
}
