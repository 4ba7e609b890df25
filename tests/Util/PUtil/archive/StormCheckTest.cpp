// The independent check of the codec: a library of another maker decodes what our encoder writes.

#include "Util/PUtil/archive/Implode.h"
#include "Util/PUtil/archive/fixtures/ArchiveDisks.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <StormLib.h>

#include <gtest/gtest.h>

namespace {

// A failed decode comes back as a short text with the packed size, so the caller's comparison with
// the plain bytes fails and prints that size.
QByteArray StormExploded(QByteArray packed, qint64 expectedSize)
{
    // The library copies instead of decoding when both sizes are equal, and wants room to spare, so its buffer is larger.
    QByteArray plain(expectedSize + 4096, '\0');
    // Goes in as the room in the buffer and comes out as the number of bytes decoded, which the
    // truncate below relies on.
    int size = int(plain.size());
    if (!SCompExplode(plain.data(), &size, packed.data(), int(packed.size())))
        return "failed " + QByteArray::number(packed.size());
    plain.truncate(size);
    return plain;
}

QByteArray Sample(qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes;
    while (bytes.size() < size) {
        const int kind = int(random.bounded(4));
        // With 11 bytes so far the copy starts 1 to 10 bytes before the last one, never at a
        // negative place. mid() stops at the end of the array, so near the end it gives fewer
        // bytes than asked for.
        if (kind == 0 && bytes.size() > 10)
            bytes.append(bytes.mid(bytes.size() - 1 - random.bounded(std::min<qint64>(bytes.size() - 1, 4000)), random.bounded(2, 520)));
        else if (kind == 1)
            bytes.append("Årsredovisning för Åkerö Fastigheter AB, räkenskapsåret 2025. ");
        else
            bytes.append(char(random.bounded(256)));
    }
    bytes.truncate(size);
    return bytes;
}

} // namespace

TEST(Implode, IsDecodedByAnotherLibrary)
{
    QByteArray everyByte;
    // The counter is an int because a char could not reach 256 and end the loop.
    for (int byte = 0; byte < 256; ++byte)
        everyByte.append(char(byte));
    const QByteArray cases[] = {everyByte, "AA", QByteArray(5000, 'z'), Sample(40000, 1), Sample(60000, 2)};
    for (const QByteArray& plain : cases) {
        for (const auto literals : {ImplodeLiterals::Coded, ImplodeLiterals::Raw}) {
            for (const int dictionary : {1024, 2048, 4096})
                EXPECT_EQ(StormExploded(ImplodedBytes(plain, literals, dictionary), plain.size()), plain)
                    << plain.size() << ' ' << dictionary;
        }
    }
}

TEST(Implode, DecodesWhatAnotherLibraryWrites)
{
    for (const QByteArray& plain : {Sample(30000, 5), QByteArray(3000, 'q')}) {
        QByteArray input = plain;
        // Room for data that grows when packed: 3000 bytes get a buffer of 6064. As in decoding,
        // size is the room first and the packed length afterwards.
        QByteArray packed(plain.size() * 2 + 64, '\0');
        int size = int(packed.size());
        ASSERT_TRUE(SCompImplode(packed.data(), &size, input.data(), int(input.size())));
        packed.truncate(size);
        QByteArray unpacked;
        const ImplodeResult result = Explode(ReaderOf(packed), WriterTo(unpacked));
        EXPECT_EQ(result, ImplodeResult::Ok);
        EXPECT_EQ(unpacked, plain);
    }
}
