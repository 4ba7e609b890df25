/*
 * Checks the layout of the diagnostic log, the version texts of the running program and of a
 * program file, and the errors of a module that cannot be loaded. For the version of a file, small
 * helpers build nested version blocks and wrap them in a minimal 32-bit Windows program in memory.
 * That file is written to a temporary folder, whole and cut short. Module failures are read back
 * from both the module and the log.
 */
#include "Util/Platform/DiagnosticLog.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/Version.h"
#include "support/TestFiles.h"

TEST(DiagnosticLog, AppendsAHeaderAndStampedLines)
{
    WriteTestFile(TestHome() + ".config/QELT/Kelvo Vallkor.log", "earlier run\r\n");
    // The first empty message brings out the header and no line of its own, while the last one
    // gives a stamped line without text. A message that ends in a newline gets no further line
    // end, and %1 stays as written.
    for (const QStringView message : {u"", u"Fel på %1", u"Rad\n", u""})
        WriteDiagnosticLog(message);

    const QString log = LoggedText();
    EXPECT_TRUE(log.startsWith(u"earlier run\r\nFile created by Kelvo Vallkor 2026.1: 2026-03-16 10.00.00 (TickCount = ")) << log;
    // Everything after the header's closing bracket, which leaves out the tick count that differs
    // between runs.
    EXPECT_EQ(log.section(u')', 1), u"\r\n2026-03-16 10.00.00: Fel på %1\r\n2026-03-16 10.00.00: Rad\n2026-03-16 10.00.00: \r\n");
}

TEST(Version, TheFileVersionIsTheNumberTwoBlanksAndADate)
{
    EXPECT_THAT(GetProgramVersionString(u"FileVersion").toStdString(), testing::MatchesRegex("2026\\.1  [0-9]{4}-[0-9]{2}-[0-9]{2}"));
    EXPECT_EQ(GetFileVersionString(u"/bin/sh", u"FileVersion"), u"?");
}

namespace {

// Stores the low byte first, so 0x5A4D becomes the letters MZ. The array must already reach past
// at + 1.
void Put16(QByteArray& bytes, qsizetype at, quint32 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8 & 0xFF);
}

// The low half goes first, so 0x4550 becomes the letters PE and two zero bytes.
void Put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

QByteArray Utf16(QStringView text)
{
    QByteArray bytes;
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes.append(2, '\0');
}

// Counts from the start of the given block. This also holds in the whole tree, because a child is
// appended only at a multiple of four.
void PadToFour(QByteArray& bytes)
{
    while (bytes.size() % 4 != 0)
        bytes.append('\0');
}

// A block of a version resource: length, value length (in characters for a text), type, key, value, children.
QByteArray VersionBlock(QStringView key, const QByteArray& value, bool text, const QList<QByteArray>& children = {})
{
    // Room for the three 16-bit fields, filled in last because the length includes the children.
    // The Translation block takes 6 + 24 bytes for fields and key, 2 of padding and 4 of value, so
    // its length is 36.
    QByteArray block(6, '\0');
    block += Utf16(key);
    PadToFour(block);
    block += value;
    for (const QByteArray& child : children) {
        PadToFour(block);
        block += child;
    }
    Put16(block, 0, quint32(block.size()));
    Put16(block, 2, quint32(text ? value.size() / 2 : value.size()));
    Put16(block, 4, text ? 1 : 0);
    return block;
}

QByteArray Strings(QStringView table, const QList<std::pair<QStringView, QStringView>>& values)
{
    QList<QByteArray> strings;
    for (const auto& [name, value] : values)
        strings << VersionBlock(name, Utf16(value), true);
    return VersionBlock(table, {}, false, strings);
}

// A program file of one section, ".rsrc", whose one resource is the version: 5.1, English "5.1.0.7" and a Swedish product name.
QByteArray ProgramFileWithVersion()
{
    // The fixed part of a version resource: its signature, then the version in two numbers. The
    // high half of the first is major 5 and the low half minor 1; the second, 7, stands for the
    // last two parts, 0.7.
    QByteArray fixed(52, '\0');
    Put32(fixed, 0, 0xFEEF04BD);
    Put32(fixed, 8, 5 << 16 | 1);
    Put32(fixed, 12, 7);
    // The list names only the English table, 040904b0. The Swedish table is present but not
    // listed, so it must be found without this list.
    QByteArray translation(4, '\0');
    Put16(translation, 0, 0x0409);
    Put16(translation, 2, 0x04B0);
    const QByteArray version =
        VersionBlock(u"VS_VERSION_INFO", fixed, false,
                     {VersionBlock(u"StringFileInfo", {}, false,
                                   {Strings(u"040904b0", {{u"FileVersion", u"5.1.0.7"}, {u"ProductName", u"Kelvo Torvik"}}),
                                    Strings(u"041D04B0", {{u"ProductName", u"Kelvo Torvik svensk"}})}),
                      VersionBlock(u"VarFileInfo", {}, false, {VersionBlock(u"Translation", translation, false)})});

    // Offsets in the file: the optional header starts at 88 and is 224 bytes long, so the section
    // table starts at 312. Its one entry of 40 bytes ends at 352, before the section's content at
    // 0x200.
    constexpr int header = 0x40, optional = header + 24, optionalSize = 96 + 16 * 8, sectionTable = optional + optionalSize;
    constexpr int raw = 0x200, address = 0x1000, versionAt = 0x58;
    QByteArray file(raw + versionAt + version.size(), '\0');
    Put16(file, 0, 0x5A4D);
    Put32(file, 0x3C, header);
    Put32(file, header, 0x4550);
    Put16(file, header + 4, 0x14C);
    Put16(file, header + 6, 1);
    Put16(file, header + 20, optionalSize);
    Put16(file, optional, 0x10B);
    Put32(file, optional + 92, 16);
    // Each data directory takes 8 bytes, an address and a size, and the one at index 2 is for
    // resources.
    Put32(file, optional + 96 + 2 * 8, address);
    Put32(file, optional + 96 + 2 * 8 + 4, quint32(versionAt + version.size()));
    file.replace(sectionTable, 5, ".rsrc");
    Put32(file, sectionTable + 8, quint32(versionAt + version.size()));
    Put32(file, sectionTable + 12, address);
    Put32(file, sectionTable + 16, quint32(versionAt + version.size()));
    Put32(file, sectionTable + 20, raw);
    // Type 16, name 1 and language 0x041d lead to the data entry, which points at the version.
    for (const auto& [directory, id, next] : {std::tuple{0x00, 16u, 0x80000018u}, {0x18, 1u, 0x80000030u}, {0x30, 0x041Du, 0x48u}}) {
        Put16(file, raw + directory + 14, 1);
        Put32(file, raw + directory + 16, id);
        Put32(file, raw + directory + 20, next);
    }
    // The data entry holds an address in memory, 0x1058, not a place in the file. The reader has
    // to go through the section table to reach 0x258.
    Put32(file, raw + 0x48, address + versionAt);
    Put32(file, raw + 0x4C, quint32(version.size()));
    file.replace(raw + versionAt, version.size(), version);
    return file;
}

} // namespace

TEST(Version, OfAProgramFileComesFromItsVersionResourceInSwedishBeforeEnglish)
{
    const TempFolder folder;
    const QByteArray program = ProgramFileWithVersion();
    const QString path = folder.Write(u"torv.exe", program);
    EXPECT_EQ(GetFileVersionString(path, u"ProductName"), u"Kelvo Torvik svensk");
    // The Swedish table has no FileVersion, so the English one serves. Comments is in neither
    // table.
    EXPECT_EQ(GetFileVersionString(path, u"FileVersion"), u"5.1.0.7");
    EXPECT_EQ(GetFileVersionString(path, u"Comments"), u"?");
    CModuleVersion version;
    ASSERT_TRUE(version.ReadVersionInfo(path));
    EXPECT_EQ(std::pair(version.major, version.minor), std::pair(5, 1));
    EXPECT_EQ(version.GetFileVersion(), u"5.1.0.7");

    // A file cut short, or one that is no program file, has no version.
    for (const QByteArray& broken : {program.left(program.size() - 40), program.left(0x150), QByteArray("MZ")}) {
        // Without its last 40 bytes the file has whole headers but a version shorter than its
        // stated length. The cut at 0x150, or 336, falls inside the section's entry, and the last
        // file ends after its first two letters.
        const QString cut = folder.Write(u"cut.exe", broken);
        EXPECT_EQ(GetFileVersionString(cut, u"FileVersion"), u"?");
        EXPECT_FALSE(CModuleVersion().ReadVersionInfo(cut));
    }
}

// A module that is missing, or is no library, gives no entry point, a line in the log and the user's message.
TEST(ProgramModule, ThatCannotBeLoadedNamesTheFeatureAndTheFile)
{
    const TempFolder folder;
    // The module folder is shared by the whole process, so it is reset however the test ends.
    const auto restore = qScopeGuard([] { SetProgramModuleFolder({}); });
    SetProgramModuleFolder(folder.Path());
    ProgramModule missing(QStringLiteral("libsaknas.so"), "Entry", QStringLiteral("Provet"));
    // No error is recorded until the entry point is asked for.
    EXPECT_EQ(missing.ErrorText(), "");
    EXPECT_EQ(missing.Entry<void()>(), nullptr);
    EXPECT_EQ(missing.ErrorText(),
              "Provet går inte att använda: programdelen libsaknas.so saknas eller kan inte läsas in. Installera om programmet.");
    EXPECT_TRUE(LoggedText().contains("ProgramModule: " + folder.Path(u"libsaknas.so")));

    // This file exists but cannot be loaded, unlike the missing one above.
    folder.Write(u"libtrasig.so", "inget bibliotek");
    ProgramModule damaged(QStringLiteral("libtrasig.so"), "Entry", QStringLiteral("Provet"));
    EXPECT_EQ(damaged.Entry<void()>(), nullptr);
    EXPECT_FALSE(damaged.ErrorText().isEmpty());
    EXPECT_EQ(ProgramModuleFolder(), folder.Path());
    SetProgramModuleFolder({});
    // An empty setting means the program's own folder.
    EXPECT_EQ(ProgramModuleFolder(), GetProgramFolder());
}
