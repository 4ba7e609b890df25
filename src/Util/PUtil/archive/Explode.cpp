#include "Util/PUtil/archive/Implode.h"

#include "Util/PUtil/archive/ImplodeTables.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace implode;

namespace {

constexpr int inputPiece = 4096;
constexpr int largestWindow = 4096;
constexpr int outputPiece = 16384;

struct Failure {
    ImplodeResult result;
};

// What the next twelve bits of the stream decode to, for the codes that are no longer: found once for each table as Decode finds it
// bit by bit, so that a code of up to twelve bits, as all but the rarest literals are, takes one look.
class FastCodes {
public:
    static constexpr int bits = 12;

    explicit FastCodes(const CodeTable& table)
    {
        for (uint32_t stream = 0; stream < (1u << bits); ++stream) {
            int code = 0;
            for (int length = 1; length <= bits; ++length) {
                code = (code << 1) | int(((stream >> (length - 1)) & 1) ^ 1);
                const int index = code - table.first[size_t(length)];
                if (index >= 0 && index < table.count[size_t(length)]) {
                    entries[stream] = {table.sorted[size_t(table.offset[size_t(length)]) + size_t(index)], uint8_t(length)};
                    break;
                }
            }
        }
    }

    struct Entry {
        uint16_t symbol = 0;
        uint8_t length = 0; // 0 for a longer code
    };
    std::array<Entry, 1u << bits> entries{};
};

const FastCodes& FastCodesOf(const CodeTable& table)
{
    static const FastCodes literals(LiteralCodes()), lengths(LengthCodes()), distances(DistanceCodes());
    return &table == &LiteralCodes() ? literals : &table == &LengthCodes() ? lengths : distances;
}

class BitReader {
public:
    explicit BitReader(const ImplodeRead& read) : read(read), input(inputPiece) {}

    uint32_t Take(int count)
    {
        Fill(count);
        while (filled < count) {
            if (next == available) {
                const qint64 got = read(reinterpret_cast<char*>(input.data()), inputPiece);
                if (got < 0)
                    throw Failure{ImplodeResult::ReadFailed};
                if (got == 0)
                    throw Failure{ImplodeResult::Truncated};
                next = 0;
                available = int(got);
            }
            pending |= uint64_t(input[size_t(next++)]) << filled;
            filled += 8;
        }
        const auto value = uint32_t(pending & ((1u << count) - 1));
        pending >>= count;
        filled -= count;
        return value;
    }

    int Decode(const CodeTable& table, const FastCodes& fast)
    {
        if (Fill(FastCodes::bits)) {
            const FastCodes::Entry entry = fast.entries[pending & ((1u << FastCodes::bits) - 1)];
            if (entry.length > 0) {
                pending >>= entry.length;
                filled -= entry.length;
                return entry.symbol;
            }
        }
        int code = 0;
        for (int length = 1; length <= CodeTable::maxBits; ++length) {
            code = (code << 1) | int(Take(1) ^ 1);
            const int index = code - table.first[length];
            if (index >= 0 && index < table.count[length])
                return table.sorted[size_t(table.offset[length]) + size_t(index)];
        }
        throw Failure{ImplodeResult::BadData};
    }

private:
    // Whether the bits are there from what has been read, of which as many bytes as the bits hold are taken at once. Nothing more
    // is read for them, so that the input is taken as far as the codes go and no further, as Take takes it.
    bool Fill(int count)
    {
        if (filled >= count)
            return true;
        while (filled <= mostFilled && next != available) {
            pending |= uint64_t(input[size_t(next++)]) << filled;
            filled += 8;
        }
        return filled >= count;
    }

    static constexpr int mostFilled = 64 - 8;

    const ImplodeRead& read;
    std::vector<uint8_t> input;
    int next = 0;
    int available = 0;
    uint64_t pending = 0;
    int filled = 0;
};

// The output with the window behind it; written on in pieces.
class Output {
public:
    explicit Output(const ImplodeWrite& write) : write(write), bytes(capacity) {}

    void Put(uint8_t byte)
    {
        bytes[size++] = byte;
        ++total;
        if (size == capacity)
            Shift();
    }
    void Copy(int distance, int length)
    {
        if (distance > total)
            throw Failure{ImplodeResult::BadData};
        while (length > 0) {
            // Byte by byte, front to back, where the copy overlaps what it makes.
            const int count = std::min(length, int(capacity - size));
            uint8_t* const to = bytes.data() + size;
            const uint8_t* const from = to - distance;
            if (distance >= count) {
                std::memcpy(to, from, size_t(count));
            } else {
                for (int i = 0; i < count; ++i)
                    to[i] = from[i];
            }
            size += size_t(count);
            total += count;
            length -= count;
            if (size == capacity)
                Shift();
        }
    }
    void Flush(size_t upTo)
    {
        if (upTo > written && !write(reinterpret_cast<const char*>(bytes.data()) + written, qint64(upTo - written)))
            throw Failure{ImplodeResult::WriteFailed};
        written = upTo;
    }
    void Finish() { Flush(size); }

private:
    static constexpr size_t capacity = largestWindow + outputPiece;

    // Writes a piece and keeps the window behind what comes.
    void Shift()
    {
        Flush(outputPiece);
        std::copy(bytes.begin() + outputPiece, bytes.begin() + ptrdiff_t(size), bytes.begin());
        size -= outputPiece;
        written = 0;
    }

    const ImplodeWrite& write;
    std::vector<uint8_t> bytes;
    size_t size = 0;
    size_t written = 0;
    qint64 total = 0;
};

} // namespace

ImplodeResult Explode(const ImplodeRead& read, const ImplodeWrite& write)
{
    try {
        BitReader bits(read);
        const uint32_t literals = bits.Take(8);
        const uint32_t dictionaryBits = bits.Take(8);
        if (literals > 1 || dictionaryBits < 4 || dictionaryBits > 6)
            return ImplodeResult::BadHeader;
        Output out(write);
        // Each table is found once, not at every code.
        const CodeTable& literalCodes = LiteralCodes();
        const CodeTable& lengthCodes = LengthCodes();
        const CodeTable& distanceCodes = DistanceCodes();
        const FastCodes& fastLiterals = FastCodesOf(literalCodes);
        const FastCodes& fastLengths = FastCodesOf(lengthCodes);
        const FastCodes& fastDistances = FastCodesOf(distanceCodes);
        for (;;) {
            if (bits.Take(1) == 0) {
                out.Put(uint8_t(literals == 1 ? bits.Decode(literalCodes, fastLiterals) : bits.Take(8)));
                continue;
            }
            const int symbol = bits.Decode(lengthCodes, fastLengths);
            const int length = lengthBase[size_t(symbol)] + int(bits.Take(lengthExtra[size_t(symbol)]));
            if (length == endLength)
                break;
            const int lowBits = length == 2 ? 2 : int(dictionaryBits);
            const int high = bits.Decode(distanceCodes, fastDistances);
            out.Copy((high << lowBits) + int(bits.Take(lowBits)) + 1, length);
        }
        out.Finish();
        return ImplodeResult::Ok;
    } catch (const Failure& failure) {
        return failure.result;
    }
}
