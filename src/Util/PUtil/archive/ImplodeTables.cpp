/*
 * Turns three strings of code lengths into the prefix code tables that the encoder looks up by
 * symbol. Build counts the codes of each length, numbers them canonically and stores them in the
 * bit order of the stream. Each accessor makes its table at the first call and then hands out the
 * same one.
 */
#include "Util/PUtil/archive/ImplodeTables.h"

#include <string_view>

namespace implode {
namespace {

// One hexadecimal digit a symbol: the length of its code.
constexpr std::string_view lengthBits = "2333444555566677";
// The symbol is the distance less one without its low bits: at 2048 bytes, distance 2048 gives
// 2047 >> 5 = 63, the last digit here.
constexpr std::string_view distanceBits = "2445555666666666666666777777777777777777777777778888888888888888";
constexpr std::string_view literalBits = "BCCCCCCCC87CC7CCCCCCCCCCCCDCCCCC4A8CACA87789767876777787788CB79B"
                                         "C676657886B967667B66679899B8B9C8C566656665B756556A55558788ABBCCC"
                                         "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDCCCCCCCCCCCCCCCC"
                                         "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCDCDDDCDDDCDDDDCDDDCCCDDDDDDDDDDD";

// Letters must be upper case: 'B' gives 11, but 'b' would give 43.
int HexDigit(char digit)
{
    return digit <= '9' ? digit - '0' : digit - 'A' + 10;
}

CodeTable Build(std::string_view lengths)
{
    CodeTable table;
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        table.bits[symbol] = uint8_t(HexDigit(lengths[symbol]));
        ++table.count[table.bits[symbol]];
    }
    uint16_t next = 0;
    uint16_t offset = 0;
    for (int length = 1; length <= CodeTable::maxBits; ++length) {
        next = uint16_t((next + table.count[length - 1] * (length > 1)) << 1);
        table.first[length] = next;
        table.offset[length] = offset;
        offset = uint16_t(offset + table.count[length]);
    }
    // Copies are advanced, so that the table keeps where each length starts.
    std::array<uint16_t, CodeTable::maxBits + 1> nextCode = table.first;
    std::array<uint16_t, CodeTable::maxBits + 1> nextSlot = table.offset;
    for (int length = 1; length <= CodeTable::maxBits; ++length) {
        for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
            if (table.bits[symbol] != length)
                continue;
            const uint16_t canonical = nextCode[length]++;
            table.sorted[nextSlot[length]++] = uint16_t(symbol);
            uint16_t sent = 0;
            // Inverted and mirrored, since the writer puts the lowest bit first: length symbol 2
            // has canonical 011, inverted 100, sent as 001.
            for (int bit = 0; bit < length; ++bit)
                sent = uint16_t(sent | (((~canonical >> (length - 1 - bit)) & 1) << bit));
            table.code[symbol] = sent;
        }
    }
    return table;
}

} // namespace

const CodeTable& LengthCodes()
{
    // Initialised once, even when encoders on several threads come here together.
    static const CodeTable table = Build(lengthBits);
    return table;
}

const CodeTable& DistanceCodes()
{
    static const CodeTable table = Build(distanceBits);
    return table;
}

const CodeTable& LiteralCodes()
{
    static const CodeTable table = Build(literalBits);
    return table;
}

} // namespace implode
