#pragma once

// Takes values out of a fuzzer's input one by one, for the round-trip targets that build what they write from it. Past the end
// every value is 0 and every text empty, so that any input makes some value.

#include "Util/Platform/CodePage.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

// A seed written as a string literal, NULs and all.
template <size_t size>
QByteArray FuzzSeed(const char (&bytes)[size])
{
    return QByteArray(bytes, qsizetype(size) - 1);
}

class FuzzBytes {
public:
    explicit FuzzBytes(const QByteArray& bytes) : bytes(bytes) {}

    bool AtEnd() const { return next >= bytes.size(); }
    quint8 Byte() { return AtEnd() ? 0 : quint8(bytes[next++]); }
    template <class Integer>
    Integer Number()
    {
        Integer value{};
        const qsizetype count = std::min<qsizetype>(sizeof value, bytes.size() - next);
        if (count > 0)
            std::memcpy(&value, bytes.constData() + next, size_t(count));
        next += std::max<qsizetype>(count, 0);
        return value;
    }
    // A count of bytes from 0 to the most, then that many (fewer at the end).
    QByteArray Block(int most)
    {
        const int count = int(Number<quint16>() % quint32(most + 1));
        const QByteArray block = bytes.mid(next, count);
        next += block.size();
        return block;
    }
    // A text that the program's 8-bit files can hold: every byte value is a character of Windows-1252.
    QString Text(int most) { return DecodeText(Block(most)); }

private:
    const QByteArray& bytes;
    qsizetype next = 0;
};
