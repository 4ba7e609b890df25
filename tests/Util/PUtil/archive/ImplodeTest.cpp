#include "Util/PUtil/archive/Implode.h"
#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <sched.h>

namespace {

std::pair<ImplodeResult, QByteArray> Exploded(const QByteArray& packed, qint64 piece = 1 << 20)
{
    QByteArray plain;
    const ImplodeResult result = Explode(ReaderOf(packed, piece), WriterTo(plain));
    return {result, plain};
}

// Text with repeats near and far, and bytes of every value.
QByteArray MixedBytes(qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes;
    while (bytes.size() < size) {
        if (bytes.size() > 600 && random.bounded(3) == 0) {
            const qint64 from = bytes.size() - 1 - random.bounded(std::min<qint64>(bytes.size() - 1, 5000));
            bytes.append(bytes.mid(from, random.bounded(2, 600)));
        } else if (random.bounded(2) == 0) {
            bytes.append("Konto 1930 Företagskonto; saldo 12 345,67 kr. ");
        } else {
            bytes.append(char(random.bounded(256)));
        }
    }
    bytes.truncate(size);
    return bytes;
}

// Rows like a SIE file's vouchers.
QByteArray SieRows(qint64 size)
{
    QByteArray rows;
    for (int row = 0; rows.size() < size; ++row)
        rows += QStringLiteral("#TRANS %1 {1 \"%2\"} %3.%4 2025%5 \"Rad %6\"\r\n")
                    .arg(1910 + row % 37)
                    .arg(row % 5)
                    .arg(row * 13 % 9000)
                    .arg(row % 100, 2, 10, QChar(u'0'))
                    .arg(101 + row % 1130)
                    .arg(row / 5)
                    .toLatin1();
    return rows;
}

} // namespace

TEST(Implode, DecodesTheSampleOfTheFormat)
{
    const auto [result, plain] = Exploded(QByteArray::fromHex("00 04 82 24 25 8F 80 7F"));
    EXPECT_EQ(result, ImplodeResult::Ok);
    EXPECT_EQ(plain, "AIAIAIAIAIAIA");
}

TEST(Implode, GivesBackWhatItPacked)
{
    const QByteArray cases[] = {{}, "A", "AA", QByteArray(100000, 'x'), MixedBytes(300000, 7), MixedBytes(70000, 8)};
    for (const QByteArray& plain : cases) {
        for (const auto literals : {ImplodeLiterals::Coded, ImplodeLiterals::Raw}) {
            for (const int dictionary : {1024, 2048, 4096}) {
                const QByteArray packed = ImplodedBytes(plain, literals, dictionary);
                const char header[] = {char(literals), char(dictionary == 1024 ? 4 : dictionary == 2048 ? 5 : 6)};
                EXPECT_EQ(packed.left(2), QByteArray(header, 2));
                const auto [result, unpacked] = Exploded(packed, 333);
                ASSERT_EQ(result, ImplodeResult::Ok) << plain.size() << ' ' << dictionary;
                EXPECT_EQ(unpacked, plain) << plain.size() << ' ' << dictionary;
            }
        }
    }
}

// The encoder reads its input into a 32 KB buffer and refills it as the copies near its end. A run of zeros after a head of every
// length from 0 to twice the longest copy lets a copy of 518 bytes end on every byte around the buffer's edge, the last byte too.
TEST(Implode, GivesBackEveryLengthAroundTheBufferEdge)
{
    constexpr qint64 buffer = 32768, longestCopy = 518;
    const QByteArray head = MixedBytes(2 * longestCopy, 11);
    for (qint64 headLength = 0; headLength < 2 * longestCopy; ++headLength) {
        const qint64 size = buffer - longestCopy + headLength;
        const QByteArray plain = head.left(headLength) + QByteArray(size - headLength, '\0') + QByteArray(11000, 'z');
        for (const int dictionary : {1024, 4096}) {
            const auto [result, unpacked] = Exploded(ImplodedBytes(plain, ImplodeLiterals::Coded, dictionary));
            ASSERT_EQ(result, ImplodeResult::Ok) << headLength << ' ' << dictionary;
            ASSERT_EQ(unpacked.size(), plain.size()) << headLength << ' ' << dictionary;
            ASSERT_EQ(unpacked, plain) << headLength << ' ' << dictionary;
        }
    }
}

TEST(Implode, PacksRepeatsAndText)
{
    EXPECT_LT(ImplodedBytes(QByteArray(100000, 'x')).size(), 1000);
    const QByteArray text = MixedBytes(100000, 9);
    EXPECT_LT(ImplodedBytes(text).size(), text.size() / 2);
    // The search is a fast one, yet rows like a bookkeeping's still pack to less than a third.
    const QByteArray rows = SieRows(400000);
    EXPECT_LT(ImplodedBytes(rows).size(), rows.size() / 3);
}

TEST(Implode, RefusesDamagedStreams)
{
    const QByteArray packed = ImplodedBytes(MixedBytes(20000, 3));
    EXPECT_EQ(Exploded(packed.left(packed.size() / 2)).first, ImplodeResult::Truncated);
    EXPECT_EQ(Exploded({}).first, ImplodeResult::Truncated);
    EXPECT_EQ(Exploded(QByteArray::fromHex("0205")).first, ImplodeResult::BadHeader);
    EXPECT_EQ(Exploded(QByteArray::fromHex("0107")).first, ImplodeResult::BadHeader);
    // A copy before any output: flag 1, length symbol 0 (code 00, sent inverted), distance symbol 0 (the same), 5 zero bits.
    EXPECT_EQ(Exploded(QByteArray::fromHex("01051F00")).first, ImplodeResult::BadData);
}

TEST(Implode, StopsWhenTheWriterRefuses)
{
    const QByteArray packed = ImplodedBytes(MixedBytes(100000, 4));
    EXPECT_EQ(Explode(ReaderOf(packed), [](const char*, qint64) { return false; }), ImplodeResult::WriteFailed);
    EXPECT_EQ(Implode(ReaderOf(packed), [](const char*, qint64) { return false; }), ImplodeResult::WriteFailed);
    EXPECT_EQ(Implode([](char*, qint64) { return qint64(-1); }, [](const char*, qint64) { return true; }), ImplodeResult::ReadFailed);
}

// The same input packs to the same bytes on every run and build, so that a change to the encoder's output is seen where it is made:
// the digests are those of the packed bytes of the encoder's fast search, for each literal mode and dictionary size, of mixed bytes
// and of rows like a SIE file's.
TEST(Implode, PacksToTheSameBytesEveryTime)
{
    const QByteArray cases[] = {MixedBytes(300000, 17), SieRows(400000)};
    QStringList digests;
    for (const QByteArray& plain : cases) {
        for (const auto literals : {ImplodeLiterals::Coded, ImplodeLiterals::Raw}) {
            for (const int dictionary : {1024, 2048, 4096})
                digests
                    << QCryptographicHash::hash(ImplodedBytes(plain, literals, dictionary), QCryptographicHash::Sha256).toHex().left(16);
        }
    }
    EXPECT_EQ(digests, QString("a26d60474466f4be 664c874677d38121 4d2d6ba7ac822ade d4d20fa446c59e22 377500e0ae9486a8 f3f6da009885a871 "
                               "fd5d1c0b608fa407 27b4754096d50388 87d41c4128710eb9 1d0dd7827a395141 20d916d2ecfc25c7 9a7d2dc03ad02a83")
                           .split(u' '));
}

// A large input packed in parts on several threads is the same stream as one packed on one: on text, on rows like a SIE file's, on
// noise, where every code is a literal, and on long runs of one byte, where the parts' codes never come to those of the part before
// and each part is packed again from the one before. Reads come in pieces of odd sizes.
TEST(Implode, PacksInPartsToTheSameBytesAsOnOneThread)
{
    QRandomGenerator random(11);
    QByteArray noise(700000, '\0');
    for (char& byte : noise)
        byte = char(random.bounded(256));
    QByteArray runs;
    while (runs.size() < 1500000)
        runs += QByteArray(random.bounded(1, 4000), char(random.bounded(3))) + "Rad";
    const QByteArray cases[] = {SieRows(3000000), MixedBytes(1200000, 21), noise, runs, QByteArray(900000, 'z')};
    for (const QByteArray& plain : cases) {
        for (const auto literals : {ImplodeLiterals::Coded, ImplodeLiterals::Raw}) {
            for (const int dictionary : {1024, 4096}) {
                QByteArray alone, parted;
                ASSERT_EQ(Implode(ReaderOf(plain, 4093), WriterTo(alone), literals, dictionary, 1), ImplodeResult::Ok);
                ASSERT_EQ(Implode(ReaderOf(plain, 70001), WriterTo(parted), literals, dictionary, 4), ImplodeResult::Ok);
                EXPECT_EQ(parted.size(), alone.size()) << plain.size() << ' ' << dictionary;
                EXPECT_TRUE(parted == alone) << plain.size() << ' ' << dictionary;
                const auto [result, unpacked] = Exploded(parted);
                EXPECT_EQ(result, ImplodeResult::Ok);
                EXPECT_TRUE(unpacked == plain) << plain.size();
            }
        }
    }
}

// A process that may run on one processor packs on its own thread, however many the machine has, to the same bytes.
TEST(Implode, PacksOnNoMoreThreadsThanTheProcessMayRunOn)
{
    cpu_set_t given;
    ASSERT_EQ(sched_getaffinity(0, sizeof given, &given), 0);
    int first = 0;
    while (!CPU_ISSET(first, &given))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    const qsizetype before = threads();
    qsizetype most = before;
    const QByteArray plain = SieRows(3000000);
    QByteArray packed, alone;
    const ImplodeWrite write = [&](const char* data, qint64 size) {
        most = std::max(most, threads());
        packed.append(data, size);
        return true;
    };
    const ImplodeResult result = Implode(ReaderOf(plain, 70001), write);
    sched_setaffinity(0, sizeof given, &given);
    ASSERT_EQ(result, ImplodeResult::Ok);
    EXPECT_EQ(most, before);
    ASSERT_EQ(Implode(ReaderOf(plain, 4093), WriterTo(alone), ImplodeLiterals::Coded, 2048, 1), ImplodeResult::Ok);
    EXPECT_TRUE(packed == alone);
}
