// Files arrive from other people and other programs: each reader is given cut, overwritten, padded and random versions of a good
// file. It must give its failure result or read what it can, and never crash, hang or reserve memory by a count the bytes lack.

#include "Util/PUtil/files/DbfFile.h"
#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/files/SieFileInfo.h"
#include "Util/PUtil/files/TypedNodeList.h"
#include "Util/Platform/IniFile.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <sys/resource.h>

namespace {

constexpr int rounds = 400;
// 64 MiB, in the kilobytes that getrusage counts on Linux.
constexpr long mostExtraKilobytes = 64 * 1024;
constexpr qint64 mostMilliseconds = 20'000;
#ifdef __SANITIZE_ADDRESS__
constexpr bool measuresMemory = false; // the sanitiser holds freed memory back, and refuses a huge allocation itself
#else
constexpr bool measuresMemory = true;
#endif

// The peak never falls, so the difference between two calls is how far the process has risen above
// its earlier highest use.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One damage at a time, so that most of the file still looks right to the reader.
QByteArray Damaged(const QByteArray& good, QRandomGenerator& random)
{
    QByteArray bytes = good;
    // The + 1 lets the position be the very end, and keeps the bound above zero when the file is
    // empty.
    const auto anywhere = [&] { return static_cast<qsizetype>(random.bounded(static_cast<int>(bytes.size()) + 1)); };
    switch (random.bounded(5)) {
    case 0: bytes.truncate(anywhere()); break;
    case 1:
        // Overwrites one to eight bytes; the test for empty keeps bounded from being asked for a
        // number below zero.
        for (int n = random.bounded(1, 9); n > 0 && !bytes.isEmpty(); --n)
            bytes[random.bounded(static_cast<int>(bytes.size()))] = static_cast<char>(random.bounded(256));
        break;
    // What follows the inserted bytes is shifted, so stored offsets no longer fit, and four 0xFF
    // in a row read as the count -1.
    case 2: bytes.insert(anywhere(), QByteArray(random.bounded(1, 9), '\xFF')); break;
    case 3: bytes.remove(anywhere(), random.bounded(1, 9)); break;
    default:
        // Nothing of the good file is left here: 0 to 299 random bytes take its place.
        bytes.resize(random.bounded(300));
        for (char& byte : bytes)
            byte = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

// Feeds the reader the empty file, which it must refuse, and then damaged ones.
void ExpectSurvives(const QByteArray& good, const std::function<bool(const QString&)>& read, bool refusesEmpty = true)
{
    const TempFolder folder;
    const QString path = folder.Path(u"damaged");
    // The good file has to pass first; otherwise a reader that refuses everything would survive
    // too.
    ASSERT_TRUE(read(folder.Write(u"good", good)));
    EXPECT_EQ(read(folder.Write(u"empty", "")), !refusesEmpty);
    // The fixed seed gives the same damaged files in each run, so a failure can be repeated.
    QRandomGenerator random(20260101);
    // Taken after the good file has been read, so that the reader's ordinary use of memory is not
    // counted as extra.
    const long peakBefore = PeakKilobytes();
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        folder.Write(u"damaged", Damaged(good, random));
        read(path);
    }
    EXPECT_LT(timer.elapsed(), mostMilliseconds);
    if (measuresMemory) {
        EXPECT_LT(PeakKilobytes() - peakBefore, mostExtraKilobytes);
    }
}

QByteArray Descriptor(const QByteArray& name, char type, char length)
{
    // The name fills bytes 0 to 10, the type is byte 11, the length byte 16 and the decimals, here
    // none, byte 17 of 32.
    return (name.leftJustified(11, 0) + type + QByteArray(4, 0) + length + '\0').leftJustified(32, 0);
}

} // namespace

TEST(DamagedFiles, SieReadsWhatLinesItFinds)
{
    const QByteArray good = "#FLAGGA 0\r\n#SIETYP 4\r\n#FNAMN \"\x8f AB\"\r\n#RAR 0 20250101 20251231\r\n#KONTO 1910 \"Kassa\"\r\n"
                            "#VER A 1 20250102 \"Fakt {1}\"\r\n{\r\n#TRANS 1910 {1 \"2\"} 100.50\r\n#TRANS 3010 {} -100.50\r\n}\r\n";
    ExpectSurvives(good, [](const QString& path) {
        SieFileInfo info;
        const bool hasHead = ReadSieFileInfo(path, info);
        CSieFile file(SieEncoding::Oem);
        if (!file.OpenForRead(path))
            return false;
        int fields = 0;
        for (SieLine line; file.ReadLine(line);) {
            // The first four fields are asked for even when empty, so an empty one among them does
            // not end the count. From the fifth on, the first empty field does. Short lines are
            // thus also asked for fields they don't have.
            for (int n = 0; !line.Field(n).isEmpty() || n < 4; ++n)
                fields += !line.Field(n).isEmpty();
        }
        return hasHead && fields > 0;
    });
}

TEST(DamagedFiles, DbaseRefusesOrWalksTheRecords)
{
    // The header gives 2 records, a header length of 0x61 = 97 (32 + 2 * 32 + 1) and a record
    // length of 10, which is the deletion mark and the fields of 4 and 5. The star marks the
    // second record as deleted.
    const QByteArray good = QByteArray::fromHex("03000000 02000000 6100 0a00").leftJustified(32, 0) + Descriptor("KONTO", 'C', 4) +
                            Descriptor("SALDO", 'N', 5) + "\r" + " 1910 1.50" + "*1920 2.50" + "\x1a";
    ExpectSurvives(good, [](const QString& path) {
        CDbfFile table;
        if (!table.Open(path))
            return false;
        int records = 0;
        // GetFieldValue may move record forward past deleted ones, and the loop goes on from
        // there. The limit of 100 ends the walk when a damaged header promises a huge number of
        // records.
        for (int record = 0; table.GoToRecord(record) && records < 100; ++record, ++records)
            table.GetFieldValue(record, "SALDO");
        return records > 0;
    });
}

TEST(DamagedFiles, XmlRefusesOrSelects)
{
    // The byte 0x80 is not valid UTF-8 by itself, so the good file can only be read by following
    // its declared encoding.
    const QByteArray good = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<R a='\x80'><C k='1'>x</C><![CDATA[y]]><!--z--></R>";
    ExpectSurvives(good, [](const QString& path) {
        CPXMLReader reader;
        return reader.LoadFile(path) && reader.SelectNode("R/C") && reader.GetNodeText() == u"x";
    });
}

TEST(DamagedFiles, XmlReadsNoOutsideEntity)
{
    const TempFolder folder;
    const QString secret = folder.Write(u"secret.txt", "hemligt");
    CPXMLReader reader;
    const QString xml = "<!DOCTYPE R [<!ENTITY x SYSTEM 'file://" + secret + "'>]><R>&x;</R>";
    // The entity points at a file that does exist, so its text would show up if it were fetched.
    // Refusing the document is as good an answer as leaving the entity out.
    if (reader.LoadFile(folder.Write(u"a.xml", xml.toUtf8())) && reader.SelectNode("R")) {
        EXPECT_FALSE(reader.GetNodeText().contains(u"hemligt"));
    }
}

TEST(DamagedFiles, IniReadsDefaultsForWhatIsMissing)
{
    ExpectSurvives("[F\xF6nster]\r\nPos=10,10,450,310\r\n[S\xF6kv\xE4g]\r\nMapp=C:\\Data\\\r\n", [](const QString& path) {
        // The key is stored as Pos and asked for as pos, so the lookup must ignore case. The
        // section name has to match although the file holds ö as the single byte F6.
        const bool found = ReadIniString(u"Fönster", u"pos", u"", path) == u"10,10,450,310";
        // These two results are not looked at; the calls are there to take the listing code
        // through the damaged files as well.
        ReadIniSections(path);
        ReadIniKeys(u"Sökväg", path);
        return found;
    });
}

TEST(DamagedFiles, ATreeStreamStopsAtTheFirstBrokenNode)
{
    TypedNodeList<CNodeInfo> tree;
    tree.AddTail(std::make_unique<CNodeInfo>(0, "Rot", NodeKind::Root, true, 2));
    tree.AddTail(std::make_unique<CNodeInfo>(1, "Mapp", NodeKind::Folder, true, 3));
    tree.AddTail(std::make_unique<CNodeInfo>(2, "Blad", NodeKind::Document, false, 4));
    const TempFolder folder;
    ASSERT_TRUE(tree.SaveToFile(folder.Path(u"tree.bin"), 197, TreeWriteAccess::Granted));
    // The good bytes come from SaveToFile itself, so the sample follows the format when that
    // changes.
    ExpectSurvives(folder.Read(u"tree.bin"), [](const QString& path) {
        TypedNodeList<CNodeInfo> loaded;
        return loaded.LoadFromFile(path) && loaded.GetCount() == 3;
    });
}

TEST(DamagedFiles, RecordFieldsNeverReserveWhatTheFileLacks)
{
    const TempFolder folder;
    {
        // The block ends the writer's life before the file is read back; Close must succeed, since
        // a failed one leaves no new file.
        CPWriteFile out;
        ASSERT_TRUE(out.Open(folder.Path(u"a.bin")));
        out.WriteInt32(2);
        out.WriteString16(u"Företag AB");
        out.WriteString32(u"Lång text");
        out.WriteNumber(CNum2(1234));
        ASSERT_TRUE(out.Close());
    }
    ExpectSurvives(folder.Read(u"a.bin"), [](const QString& path) {
        CPReadFile in;
        if (!in.Open(path))
            return false;
        // The argument is the fewest bytes an item can take. A count of 2 is accepted because at
        // least 8 bytes follow; one that the rest of the file can't hold gives 0 and a failed
        // state.
        const int count = in.ReadCount(4);
        const QString name = in.ReadString16();
        const QString text = in.ReadString32();
        const CNum2 amount = in.ReadNum2();
        // Both states are asked for, because reading past the end yields empty values without
        // making IsOk false.
        return in.IsOk() && !in.HasReadPastEnd() && count == 2 && name == u"Företag AB" && text == u"Lång text" && amount == CNum2(1234);
    });
}
