#include "Util/PUtil/archive/Implode.h"

#include "Util/PUtil/archive/ImplodeTables.h"

#include <QByteArray>
#include <QThread>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <future>
#include <limits>
#include <memory>
#include <vector>

using namespace implode;

namespace {

constexpr int outputPiece = 65536;
constexpr int mostThreads = 6;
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
    // The bits put so far.
    qint64 BitCount() const { return (flushed + size) * 8 + filled; }
    // The bits from `from` up to `to` of a stream that another writer made, its bytes followed by eight more.
    bool Append(const std::vector<char>& stream, qint64 from, qint64 to)
    {
        for (; from < to; from += 32) {
            uint64_t word = 0;
            std::memcpy(&word, stream.data() + from / 8, sizeof word);
            const int count = int(std::min<qint64>(32, to - from));
            if (!Put(uint32_t((word >> (from % 8)) & ((uint64_t(1) << count) - 1)), count))
                return false;
        }
        return true;
    }

private:
    bool Flush()
    {
        const bool written = size == 0 || write(out.data(), size);
        flushed += size;
        size = 0;
        return written;
    }

    const ImplodeWrite& write;
    // A piece and the bytes of one more code, which is at most 32 bits.
    std::vector<char> out;
    int size = 0;
    qint64 flushed = 0;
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

// Where a code begins in the input, and at which bit of its stream.
struct Boundary {
    qint64 at = 0;
    qint64 bit = 0;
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
        if (!Codes())
            return ImplodeResult::WriteFailed;
        return Finish();
    }

    // A part of the input held in memory, read as the whole stream would be read there: from `begin`, where the places of `history`
    // are indexed as the copies and literals before them indexed them, until the first code at `stop` or after it, with the place
    // and bit of every code that begins before `headEnd` or at `tailBegin` or after it. The input holds a window and a copy's
    // length before `begin`, and a copy's length and more after `stop` unless it ends there.
    bool RunPart(qint64 inputBase, qint64 begin, const std::vector<qint64>& history, qint64 stopAt, qint64 headEnd, qint64 tailBegin,
                 std::vector<Boundary>& boundaries)
    {
        if (!Fill())
            return false;
        base = inputBase;
        position = int(begin - base);
        for (const qint64 at : history)
            Insert(int(at - base));
        stop = stopAt;
        recordedHeadEnd = headEnd;
        recordedTailBegin = tailBegin;
        recorded = &boundaries;
        return Codes();
    }

    ImplodeResult Finish() { return EndMark() && bits.Finish() ? ImplodeResult::Ok : ImplodeResult::WriteFailed; }
    bool EndMark() { return bits.Put(1, 1) && bits.Code(lengthCodes, lengthSymbols - 1) && bits.Put(0xFF, 8); }

private:
    bool Codes()
    {
        for (;;) {
            // Read on before the test for the end: a copy may take the buffer to its last byte with more input still to come.
            if (!atEnd && filled - position < maxMatch && !Refill())
                return false;
            if (position >= filled)
                break;
            if (recorded) {
                const qint64 at = base + position;
                if (at >= stop)
                    break;
                if (at < recordedHeadEnd || at >= recordedTailBegin)
                    recorded->push_back({at, bits.BitCount()});
            }
            // The place's hash, made once for its search and its index.
            const int hash = position + 2 < filled ? Hash(position) : 0;
            const auto [length, distance] = LongestMatch(hash);
            if (length >= minMatch ? !Copy(length, distance) : !Literal(buffer[size_t(position)]))
                return false;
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
        return true;
    }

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
            base += shift;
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
    // Where the buffer's front lies in the input, and a part's stop and the codes that it records.
    qint64 base = 0;
    qint64 stop = 0;
    qint64 recordedHeadEnd = 0;
    qint64 recordedTailBegin = 0;
    std::vector<Boundary>* recorded = nullptr;
};

// A large input is packed in parts on worker threads, each from its own place with nothing indexed before it, and the parts joined
// where each one's codes have come to those of the part before it: to the same bytes as one run through the whole input. A run's
// next code depends only on the places indexed within the window behind it, and those only on where the codes behind it began; so
// where two runs have begun their codes at the same places for a window's length, they go on alike. A part runs on past the next
// one's start for `overlap` bytes to find that place; where it does not come (long runs of one byte may keep two runs apart), the
// next part is packed again on the calling thread from a place of the part before it, with the places that its codes indexed.
constexpr qint64 partSize = 1 << 18;
constexpr qint64 overlap = 1 << 14;
// What a part holds before its start (a window and a copy) and after its end (a copy).
constexpr qint64 before = 8192;
constexpr qint64 after = maxMatch + 64;
// Runs whose codes begin at the same places for so many bytes have the same places indexed in the largest window.
constexpr qint64 agreement = 4096;

struct Part {
    qint64 begin = 0;     // where its codes begin
    qint64 end = 0;       // where the next part begins, or the input's end
    qint64 inputBase = 0; // where `input` begins
    std::vector<uint8_t> input;
    bool last = false;
    // The result: the stream's bits, followed by eight bytes, and where codes begin near its ends.
    std::vector<char> stream;
    qint64 bits = 0;
    std::vector<Boundary> boundaries;
    bool packed = false;
};

// Packs the part from `begin`, with the places that `history` indexed before it.
void PackPart(Part& part, qint64 begin, const std::vector<qint64>& history, ImplodeLiterals literals, int dictionaryBits)
{
    part.stream.clear();
    part.boundaries.clear();
    const ImplodeWrite append = [&part](const char* data, qint64 size) {
        part.stream.insert(part.stream.end(), data, data + size);
        return true;
    };
    BitWriter bits(append);
    qint64 offset = 0;
    const ImplodeRead read = [&part, &offset](char* buffer, qint64 size) {
        const qint64 count = std::min<qint64>(size, qint64(part.input.size()) - offset);
        std::memcpy(buffer, part.input.data() + offset, size_t(count));
        offset += count;
        return count;
    };
    Encoder encoder(read, bits, literals, dictionaryBits);
    const qint64 stop = part.last ? std::numeric_limits<qint64>::max() : part.end + overlap;
    part.packed = encoder.RunPart(part.inputBase, begin, history, stop, begin + overlap, part.end - before, part.boundaries);
    if (part.packed && part.last)
        part.packed = encoder.EndMark();
    part.bits = bits.BitCount();
    // The last byte, which the stream may end in the middle of.
    bits.Finish();
    part.stream.resize(part.stream.size() + 8, 0);
}

// The first place at which the two parts' codes begin alike after beginning alike for a window, or -1.
qint64 Agreement(const std::vector<Boundary>& earlier, const std::vector<Boundary>& later, qint64 from, qint64 to)
{
    size_t i = 0, j = 0;
    qint64 agreed = -1;
    while (i < earlier.size() && j < later.size()) {
        const qint64 a = earlier[i].at, b = later[j].at;
        if (a < from || a >= to) {
            ++i;
            continue;
        }
        if (b < from || b >= to) {
            ++j;
            continue;
        }
        if (a == b) {
            if (agreed < 0)
                agreed = a;
            else if (a - agreed >= agreement)
                return a;
            ++i;
            ++j;
        } else {
            agreed = -1;
            a < b ? ++i : ++j;
        }
    }
    return -1;
}

qint64 BitAt(const std::vector<Boundary>& boundaries, qint64 at)
{
    const auto found = std::lower_bound(boundaries.begin(), boundaries.end(), at, [](const Boundary& b, qint64 a) { return b.at < a; });
    return found->bit;
}

// The places that the codes which begin in the window before `at` indexed.
std::vector<qint64> IndexedBefore(const std::vector<Boundary>& boundaries, qint64 at)
{
    std::vector<qint64> places;
    for (size_t i = 0; i + 1 < boundaries.size() && boundaries[i].at < at; ++i) {
        const qint64 code = boundaries[i].at, length = boundaries[i + 1].at - code;
        if (code < at - before + maxMatch)
            continue;
        if (length <= longestIndexedCopy) {
            for (qint64 place = code; place < code + length; ++place)
                places.push_back(place);
        } else {
            places.push_back(code);
            for (qint64 k = indexedCopyTail; k > 0; --k)
                places.push_back(code + length - k);
        }
    }
    return places;
}

class PartsImplode {
public:
    PartsImplode(const ImplodeRead& read, BitWriter& bits, ImplodeLiterals literals, int dictionaryBits, int threads)
        : read(read), bits(bits), literals(literals), dictionaryBits(dictionaryBits), threads(threads)
    {}

    // What is held of the input, from `held`, at least so much of it, or all that there is.
    bool ReadUpTo(qint64 wanted)
    {
        while (!atEnd && heldBase + qint64(held.size()) < wanted) {
            const size_t at = held.size();
            held.resize(at + size_t(readPiece));
            const qint64 got = read(reinterpret_cast<char*>(held.data() + at), readPiece);
            if (got < 0)
                return false;
            held.resize(at + size_t(got));
            atEnd = got == 0;
        }
        return true;
    }
    bool AtEnd() const { return atEnd; }
    qint64 HeldEnd() const { return heldBase + qint64(held.size()); }
    const std::vector<uint8_t>& Held() const { return held; }

    ImplodeResult Run()
    {
        std::deque<std::unique_ptr<Part>> parts;
        std::deque<std::future<void>> running;
        std::unique_ptr<Part> joined; // the part whose codes are the stream's from `joinedBit` on
        qint64 joinedBit = 0;
        qint64 next = 0;
        bool lastMade = false;
        const auto joinOldest = [&]() -> ImplodeResult {
            running.front().get();
            running.pop_front();
            std::unique_ptr<Part> part = std::move(parts.front());
            parts.pop_front();
            if (!joined) {
                joined = std::move(part);
            } else {
                qint64 from = Agreement(joined->boundaries, part->boundaries, part->begin, part->begin + overlap);
                qint64 fromBit = 0;
                if (from >= 0) {
                    fromBit = BitAt(part->boundaries, from);
                } else {
                    // Packed again from the first code of the part before that begins in this one.
                    from = std::lower_bound(joined->boundaries.begin(), joined->boundaries.end(), part->begin,
                                            [](const Boundary& b, qint64 a) { return b.at < a; })
                               ->at;
                    PackPart(*part, from, IndexedBefore(joined->boundaries, from), literals, dictionaryBits);
                }
                if (!joined->packed || !bits.Append(joined->stream, joinedBit, BitAt(joined->boundaries, from)))
                    return ImplodeResult::WriteFailed;
                joined = std::move(part);
                joinedBit = fromBit;
            }
            return ImplodeResult::Ok;
        };
        while (!lastMade) {
            if (!ReadUpTo(next + 2 * partSize + overlap + after))
                return ImplodeResult::ReadFailed;
            auto part = std::make_unique<Part>();
            part->begin = next;
            part->last = atEnd && HeldEnd() < next + 2 * partSize + overlap + after;
            part->end = part->last ? HeldEnd() : next + partSize;
            part->inputBase = std::max<qint64>(0, next - before);
            const qint64 inputEnd = part->last ? HeldEnd() : part->end + overlap + after;
            part->input.assign(held.begin() + (part->inputBase - heldBase), held.begin() + (inputEnd - heldBase));
            next = part->end;
            lastMade = part->last;
            // What the next part needs is kept.
            const qint64 keep = std::max<qint64>(heldBase, next - before);
            held.erase(held.begin(), held.begin() + (keep - heldBase));
            heldBase = keep;
            // The part's memory is this thread's, so that what the workers hold comes back to one heap; a stream takes at most
            // 17 bits a byte.
            part->stream.reserve(part->input.size() * 17 / 8 + 64);
            part->boundaries.reserve(size_t(2 * overlap + before));
            Part* const made = part.get();
            parts.push_back(std::move(part));
            running.push_back(std::async(std::launch::async, [made, this] { PackPart(*made, made->begin, {}, literals, dictionaryBits); }));
            while (running.size() >= size_t(threads) || (lastMade && !running.empty())) {
                if (const ImplodeResult result = joinOldest(); result != ImplodeResult::Ok) {
                    for (auto& waiting : running)
                        waiting.wait();
                    return result;
                }
            }
        }
        if (!joined->packed || !bits.Append(joined->stream, joinedBit, joined->bits) || !bits.Finish())
            return ImplodeResult::WriteFailed;
        return ImplodeResult::Ok;
    }

private:
    static constexpr qint64 readPiece = 65536;

    const ImplodeRead& read;
    BitWriter& bits;
    ImplodeLiterals literals;
    int dictionaryBits;
    int threads;
    std::vector<uint8_t> held;
    qint64 heldBase = 0;
    bool atEnd = false;
};

} // namespace

ImplodeResult Implode(const ImplodeRead& read, const ImplodeWrite& write, ImplodeLiterals literals, int dictionarySize, int threads)
{
    const int dictionaryBits = dictionarySize == 1024 ? 4 : dictionarySize == 4096 ? 6 : 5;
    BitWriter bits(write);
    if (!bits.Put(uint32_t(literals), 8) || !bits.Put(uint32_t(dictionaryBits), 8))
        return ImplodeResult::WriteFailed;
    // As many as the processors that this process may run on, which a caller may have given fewer than the machine has: Qt counts
    // those, where the standard library counts the machine's.
    if (threads <= 0)
        threads = std::clamp(QThread::idealThreadCount(), 1, mostThreads);
    if (threads == 1)
        return Encoder(read, bits, literals, dictionaryBits).Run();
    // An input of a few parts is packed on this thread, from what was read of it and then on.
    PartsImplode parts(read, bits, literals, dictionaryBits, threads);
    if (!parts.ReadUpTo(2 * partSize + overlap + after))
        return ImplodeResult::ReadFailed;
    if (!parts.AtEnd())
        return parts.Run();
    qint64 offset = 0;
    const ImplodeRead fromHeld = [&parts, &offset](char* buffer, qint64 size) {
        const qint64 count = std::min<qint64>(size, qint64(parts.Held().size()) - offset);
        std::memcpy(buffer, parts.Held().data() + offset, size_t(count));
        offset += count;
        return count;
    };
    return Encoder(fromHeld, bits, literals, dictionaryBits).Run();
}
