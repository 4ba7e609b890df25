#include "Util/PUtil/files/PCacheFile.h"

#include "Util/Platform/SafeFile.h"
#include "support/TestFiles.h"

#include <QtEndian>

namespace {

struct RecordFile : testing::Test {
    TempFolder folder;
    QString path = folder.Path(u"data.bin");
    CPReadFile in;
    CPWriteFile out;

    void OpenHex(const char* hex) { ASSERT_TRUE(in.Open(folder.Write(u"data.bin", QByteArray::fromHex(hex)))); }
    ~RecordFile() override { SetFileFaultHook({}); }
};

constexpr char fields[] = "0200 c580 00  0000 00  01000000 41 00  feffffff 3412  0700 313233342e3530 00  0200 2d33 00  0100 23 00  0000 00";

TEST_F(RecordFile, WritesTheSameBytesWithAndWithoutCache)
{
    for (const CacheMode mode : {CacheMode::Write, CacheMode::None}) {
        out.SetCacheMode(mode);
        ASSERT_TRUE(out.Open(path));
        out.WriteString16(u"Å€");
        out.WriteString16(u"");
        out.WriteString32(u"A");
        out.WriteInt32(-2);
        out.WriteInt16(0x1234);
        out.WriteNumber(CNum2::FromMillionths(1'234'509'000));
        out.WriteNumber(CNum0(-3));
        out.WriteNumber(CNum2::Invalid());
        out.WriteNumber(CNum2::Empty());
        ASSERT_TRUE(out.Close());
        EXPECT_EQ(folder.Read(u"data.bin"), QByteArray::fromHex(fields));
    }
}

// A record put together in memory holds the bytes of the file's own writes, its numbers also from their packed parts; a text that
// the file would refuse leaves it incomplete, to be written field by field.
TEST(RecordBytes, HoldsTheBytesOfTheFieldsOrIsIncomplete)
{
    CPRecordBytes record;
    record.String16(u"Å€");
    record.String16(u"");
    record.Int32(-2);
    record.Number(CNum2::FromMillionths(1'234'509'000));
    record.Number(ValueState::Valid, -3'000'000, 0);
    record.Number(ValueState::Invalid, 0, 6);
    record.Number(ValueState::Empty, 0, 2);
    record.AsciiString16("2025-12-31");
    record.AsciiString16({});
    record.String16(u"Kassa Åre € 12");
    ASSERT_TRUE(record.IsComplete());
    EXPECT_EQ(record.Bytes(),
              QByteArray::fromHex("0200 c580 00  0000 00  feffffff  0700 313233342e3530 00  0200 2d33 00  0100 23 00  0000 00"
                                  "0a00 323032352d31322d3331 00  0000 00  0e00 4b61737361 20 c5 726520 80 203132 00"));
    for (const QString& refused : {QStringLiteral("Łódź"), QStringLiteral("Kassa Łódź"), QString(65'536, u'x')}) {
        CPRecordBytes incomplete;
        incomplete.Int32(1);
        incomplete.String16(refused);
        EXPECT_FALSE(incomplete.IsComplete()) << refused.left(4);
    }
}

TEST_F(RecordFile, ReadsEveryKindOfFieldAndThenNothing)
{
    OpenHex(fields);
    EXPECT_EQ(in.ReadString16(), u"Å€");
    EXPECT_EQ(in.ReadString16(), u"");
    EXPECT_EQ(in.ReadString32(), u"A");
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_EQ(in.ReadInt16(), 0x1234);
    EXPECT_EQ(in.ReadNum2().Millionths(), 1'234'500'000);
    EXPECT_EQ(in.ReadNum0().ToInt(), -3);
    EXPECT_TRUE(in.ReadNum6().IsInvalid());
    EXPECT_TRUE(in.ReadNum2().IsEmpty());
    EXPECT_FALSE(in.HasReadPastEnd());

    EXPECT_EQ(in.ReadInt32(), 0);
    EXPECT_EQ(in.ReadString16(), u"");
    EXPECT_TRUE(in.HasReadPastEnd());
    EXPECT_TRUE(in.IsOk());
}

TEST_F(RecordFile, TrustsNoLengthOrCount)
{
    OpenHex("0300 410042 00  ffffffff 4142");
    EXPECT_EQ(in.ReadString16(), u"A");
    EXPECT_EQ(in.ReadString32(), u"AB");
    EXPECT_TRUE(in.HasReadPastEnd());

    OpenHex("02000000 01020304");
    EXPECT_EQ(in.ReadCount(2), 2);
    in.Seek(0);
    EXPECT_EQ(in.ReadCount(3), 0);
    EXPECT_FALSE(in.IsOk());
}

TEST_F(RecordFile, PatchesCutsAndExtendsWhatItHasWritten)
{
    const QByteArray filler(25'000, 'x');
    ASSERT_TRUE(out.Open(path));
    out.Write("????");
    out.Write(filler);
    out.Write("tail");
    EXPECT_EQ(out.Seek(1), 1);
    out.Write("ab");
    EXPECT_EQ(out.Seek(2, SeekOrigin::End), 25'010);
    out.Write("!");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(folder.Read(u"data.bin"), "?ab?" + filler + QByteArray("tail\0\0!", 7));

    CPCacheFile file;
    ASSERT_TRUE(file.Open(path, FileAccess::Update));
    file.Write("<");
    file.SetLength(5);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(folder.Read(u"data.bin"), "<ab?x");
}

// A created file holds no more than a mebibyte or so of what it has written: a length put in before its section, whether the section
// is still held or long written, lands where it belongs, and what has gone to the disk is not read back as if it were there.
TEST_F(RecordFile, WritesALargeFileAsItGoesAndPutsInItsLengths)
{
    const int sizes[] = {10, 3 << 20, 1000, 700'000, 5, 2 << 20};
    for (const CacheMode mode : {CacheMode::Write, CacheMode::None}) {
        out.SetCacheMode(mode);
        ASSERT_TRUE(out.Open(path));
        QByteArray expected;
        for (const int size : sizes) {
            const qint64 lengthField = out.GetPosition();
            out.WriteInt32(0);
            const QByteArray body(size, char('a' + size % 26));
            out.Write(body);
            const qint64 end = out.GetPosition();
            ASSERT_EQ(out.Seek(lengthField), lengthField);
            out.WriteInt32(qint32(end - lengthField));
            ASSERT_EQ(out.Seek(end), end);
            QByteArray length(4, '\0');
            qToLittleEndian(quint32(end - lengthField), length.data());
            expected += length + body;
        }
        EXPECT_EQ(out.GetLength(), expected.size());
        ASSERT_TRUE(out.Close());
        EXPECT_TRUE(folder.Read(u"data.bin") == expected) << int(mode);
    }

    ASSERT_TRUE(out.Open(path));
    out.Write(QByteArray(3 << 20, 'x'));
    out.Seek(0);
    EXPECT_EQ(out.ReadInt32(), 0);
    EXPECT_FALSE(out.Close());
}

// A length put in while its section is still held is put in there, and goes to the disk with the section: the file is written once,
// where each length cost a write of what was held and one of its own (a closing has many blocks, each with its length).
TEST_F(RecordFile, PutsInALengthThatItStillHoldsWithoutWritingIt)
{
    int writes = 0;
    SetFileFaultHook([&writes](FileStep step, const QString&) {
        writes += step == FileStep::Write ? 1 : 0;
        return false;
    });
    ASSERT_TRUE(out.Open(path));
    QByteArray expected;
    for (int size = 100; size < 150; ++size) {
        const qint64 lengthField = out.GetPosition();
        out.WriteInt32(0);
        const QByteArray body(size, char('a' + size % 26));
        out.Write(body);
        const qint64 end = out.GetPosition();
        out.Seek(lengthField);
        out.WriteInt32(qint32(end - lengthField));
        out.Seek(end);
        QByteArray length(4, '\0');
        qToLittleEndian(quint32(end - lengthField), length.data());
        expected += length + body;
    }
    out.WriteInt32(7);
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(folder.Read(u"data.bin") == expected + QByteArray::fromHex("07000000"));
}

// A file that is read is held a mebibyte at a time: a field across the window's edge, a block longer than the window, a seek back to
// the start and one into the middle of what has been passed read as when the file was held whole.
TEST_F(RecordFile, ReadsALargeFileAWindowAtATime)
{
    const qint64 window = 1 << 20;
    const QByteArray block(3 * window + 17, 'b');
    ASSERT_TRUE(out.Open(path));
    out.WriteInt32(7);
    out.Write(QByteArray(window - 4 - 3, 'x'));
    out.WriteString16(u"Åäö och mer");
    out.Write(block);
    out.WriteNumber(CNum2::FromMillionths(-12'340'000));
    out.WriteInt16(0x55aa);
    ASSERT_TRUE(out.Close());
    const QByteArray stored = folder.Read(u"data.bin");

    ASSERT_TRUE(in.Open(path));
    EXPECT_EQ(in.GetLength(), stored.size());
    EXPECT_EQ(in.ReadInt32(), 7);
    EXPECT_EQ(in.Seek(window - 3), window - 3);
    EXPECT_EQ(in.ReadString16(), u"Åäö och mer");
    EXPECT_TRUE(in.ReadBlock(block.size()) == block);
    EXPECT_EQ(in.ReadNum2().Millionths(), -12'340'000);
    EXPECT_EQ(in.ReadInt16(), 0x55aa);
    EXPECT_EQ(in.ReadInt16(), 0);
    EXPECT_TRUE(in.HasReadPastEnd());

    EXPECT_EQ(in.Seek(0), 0);
    EXPECT_EQ(in.ReadInt32(), 7);
    EXPECT_FALSE(in.HasReadPastEnd());
    for (const qint64 at : {2 * window + 5, window - 2, stored.size() - 2, qint64(3)}) {
        in.Seek(at);
        QByteArray bytes(2, '\0');
        EXPECT_EQ(in.Read(bytes.data(), 2), 2);
        EXPECT_EQ(bytes, stored.mid(at, 2)) << at;
    }
    EXPECT_TRUE(in.IsOk());
    EXPECT_TRUE(in.Close());
    EXPECT_FALSE(in.Open(folder.Path(u"missing.bin")));
}

TEST_F(RecordFile, KeepsTheOldFileWhenWritingFails)
{
    const std::function<void()> mishaps[] = {
        [&] { out.WriteString16(QString(65'536, u'x')); },
        [&] { out.WriteString16(u"Łódź"); },
        [&] { out.WriteString16(u"Kassa i Łódź"); },
        [&] { out.Seek(-9, SeekOrigin::Current); },
        [&] { SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; }); },
    };
    folder.Write(u"data.bin", "old");
    for (const auto& mishap : mishaps) {
        ASSERT_TRUE(out.Open(path));
        out.WriteInt32(1);
        mishap();
        EXPECT_FALSE(out.Close());
        EXPECT_EQ(folder.Read(u"data.bin"), "old");
        EXPECT_EQ(folder.Files(), QStringList{"data.bin"});
    }
    EXPECT_FALSE(out.Open(folder.Path(u"missing/data.bin")));
    EXPECT_FALSE(in.Open(folder.Path(u"missing.bin")));
}

} // namespace
