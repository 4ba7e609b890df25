#include "Util/PUtil/archive/Implode.h"

#include "Util/PUtil/archive/ImplodeTables.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

using namespace implode;

namespace {

constexpr int outputPiece = 65536;
constexpr int bufferSize = 32768;
constexpr int hashSize = 1 << 12;
// How hard the encoder looks, as a fast level of a deflate encoder does: at most so many earlier places a match, a search that ends
// at the first match of so many bytes, and of a longer copy only its first place and its last two indexed for later matches. The
// stream is as valid as any; it comes out a few hundredths larger than a thorough search makes it, at about twice the speed.
constexpr int chainLimit = 16;
constexpr int goodEnoughLength = 32;
constexpr int longestIndexedCopy = 16;
constexpr int indexedCopyTail = 2;
// Matches are measured eight bytes at a time, the first that differs found from the low end.
static_assert(std::endian::native == std::endian::little);

class BitWriter {
public:
    explicit BitWriter(const ImplodeWrite& write) : write(write), out(outputPiece + 8) {}

    bool Put(uint32_t value, int count)
    {
        pending |= uint64_t(value) << filled;
        filled += count;
        while (filled >= 8) {
            out[size_t(size++)] = char(pending & 0xFF);
            pending >>= 8;
            filled -= 8;
        }
        return size < outputPiece || Flush();
    }
    bool Code(const CodeTable& table, int symbol) { return Put(table.code[symbol], table.bits[symbol]); }
    bool Finish()
    {
        if (filled > 0)
            out[size_t(size++)] = char(pending & 0xFF);
        filled = 0;
        return Flush();
    }

private:
    bool Flush()
    {
        const bool written = size == 0 || write(out.data(), size);
        size = 0;
        return written;
    }

    const ImplodeWrite& write;
    // A piece and the bytes of one more code, which is at most 32 bits.
    std::vector<char> out;
    int size = 0;
    uint64_t pending = 0;
    int filled = 0;
};

// The length symbol of each length from 2 to 519.
struct LengthSymbol {
    std::array<uint8_t, endLength + 1> symbol{};
    LengthSymbol()
    {
        for (int s = 0; s < lengthSymbols; ++s) {
            for (int extra = 0; extra < (1 << lengthExtra[s]); ++extra)
                symbol[lengthBase[s] + extra] = uint8_t(s);
        }
    }
};

class Encoder {
public:
    Encoder(const ImplodeRead& read, BitWriter& bits, ImplodeLiterals literals, int dictionaryBits)
        : read(read), bits(bits), literals(literals), dictionaryBits(dictionaryBits), window(64 << dictionaryBits), buffer(bufferSize),
          previous(bufferSize, -1)
    {
        head.fill(-1);
    }

    ImplodeResult Run()
    {
        if (!Fill())
            return ImplodeResult::ReadFailed;
        for (;;) {
            // Read on before the test for the end: a copy may take the buffer to its last byte with more input still to come.
            if (!atEnd && filled - position < maxMatch && !Refill())
                return ImplodeResult::ReadFailed;
            if (position >= filled)
                break;
            // The place's hash, made once for its search and its index.
            const int hash = position + 2 < filled ? Hash(position) : 0;
            const auto [length, distance] = LongestMatch(hash);
            if (length >= minMatch ? !Copy(length, distance) : !Literal(buffer[size_t(position)]))
                return ImplodeResult::WriteFailed;
            InsertHashed(position, hash);
            if (length <= longestIndexedCopy) {
                ++position;
                for (int i = 1; i < length; ++i)
                    Insert(position++);
            } else {
                position += length;
                for (int i = indexedCopyTail; i > 0; --i)
                    Insert(position - i);
            }
        }
        return bits.Put(1, 1) && bits.Code(lengthCodes, lengthSymbols - 1) && bits.Put(0xFF, 8) && bits.Finish()
                   ? ImplodeResult::Ok
                   : ImplodeResult::WriteFailed;
    }

private:
    bool Fill()
    {
        while (!atEnd && filled < bufferSize) {
            const qint64 got = read(reinterpret_cast<char*>(buffer.data()) + filled, bufferSize - filled);
            if (got < 0)
                return false;
            atEnd = got == 0;
            filled += int(got);
        }
        return true;
    }

    // Moves the window to the front of the buffer and reads on behind it.
    bool Refill()
    {
        const int shift = position - window;
        if (shift > 0) {
            std::copy(buffer.begin() + shift, buffer.begin() + filled, buffer.begin());
            const auto moved = [shift](int& at) { at = at >= shift ? at - shift : -1; };
            std::for_each(head.begin(), head.end(), moved);
            std::copy(previous.begin() + shift, previous.begin() + filled, previous.begin());
            std::for_each(previous.begin(), previous.begin() + (filled - shift), moved);
            position -= shift;
            filled -= shift;
        }
        return Fill();
    }

    int Hash(int at) const
    {
        const auto* p = &buffer[size_t(at)];
        return ((p[0] << 7) ^ (p[1] << 4) ^ p[2]) & (hashSize - 1);
    }

    void Insert(int at)
    {
        if (at + 2 < filled)
            InsertHashed(at, Hash(at));
    }

    // Where the hash of the place is known; a place within two bytes of the end has none, and is not indexed.
    void InsertHashed(int at, int hash)
    {
        if (at + 2 >= filled)
            return;
        previous[size_t(at)] = head[size_t(hash)];
        head[size_t(hash)] = at;
    }

    // From the place, whose hash is given.
    std::pair<int, int> LongestMatch(int hash) const
    {
        const int limit = std::min(maxMatch, filled - position);
        if (limit < 3)
            return {0, 0};
        int bestLength = 0;
        int bestDistance = 0;
        int candidate = head[size_t(hash)];
        const uint8_t* const here = buffer.data() + position;
        for (int chain = 0; candidate >= 0 && position - candidate <= window && chain < chainLimit; ++chain) {
            const uint8_t* const there = buffer.data() + candidate;
            // Only a longer match counts, and one that differs at the best length's end is none.
            if (there[bestLength] != here[bestLength]) {
                candidate = previous[size_t(candidate)];
                continue;
            }
            int length = 0;
            while (length + 8 <= limit) {
                uint64_t a, b;
                std::memcpy(&a, there + length, 8);
                std::memcpy(&b, here + length, 8);
                if (a != b) {
                    length += std::countr_zero(a ^ b) / 8;
                    break;
                }
                length += 8;
            }
            if (length + 8 > limit) {
                while (length < limit && there[length] == here[length])
                    ++length;
            }
            if (length > bestLength) {
                bestLength = length;
                bestDistance = position - candidate;
                if (length >= std::min(limit, goodEnoughLength))
                    break;
            }
            candidate = previous[size_t(candidate)];
        }
        // A copy of two bytes only pays from near by.
        if (bestLength < 3 && !(bestLength == 2 && bestDistance <= 256))
            return {0, 0};
        return {bestLength, bestDistance};
    }

    bool Literal(uint8_t byte)
    {
        return bits.Put(0, 1) && (literals == ImplodeLiterals::Coded ? bits.Code(literalCodes, byte) : bits.Put(byte, 8));
    }

    bool Copy(int length, int distance)
    {
        static const LengthSymbol lengths;
        const int symbol = lengths.symbol[size_t(length)];
        const int lowBits = length == 2 ? 2 : dictionaryBits;
        const int rest = distance - 1;
        return bits.Put(1, 1) && bits.Code(lengthCodes, symbol) && bits.Put(uint32_t(length - lengthBase[symbol]), lengthExtra[symbol]) &&
               bits.Code(distanceCodes, rest >> lowBits) && bits.Put(uint32_t(rest & ((1 << lowBits) - 1)), lowBits);
    }

    const ImplodeRead& read;
    BitWriter& bits;
    // Each table is found once, not at every code.
    const CodeTable& literalCodes = LiteralCodes();
    const CodeTable& lengthCodes = LengthCodes();
    const CodeTable& distanceCodes = DistanceCodes();
    ImplodeLiterals literals;
    int dictionaryBits;
    int window;
    std::vector<uint8_t> buffer;
    std::vector<int> previous;
    std::array<int, hashSize> head{};
    int position = 0;
    int filled = 0;
    bool atEnd = false;
};

} // namespace

ImplodeResult Implode(const ImplodeRead& read, const ImplodeWrite& write, ImplodeLiterals literals, int dictionarySize)
{
    const int dictionaryBits = dictionarySize == 1024 ? 4 : dictionarySize == 4096 ? 6 : 5;
    BitWriter bits(write);
    if (!bits.Put(uint32_t(literals), 8) || !bits.Put(uint32_t(dictionaryBits), 8))
        return ImplodeResult::WriteFailed;
    return Encoder(read, bits, literals, dictionaryBits).Run();
}
