#pragma once

// The code tables of the implode format, shared by the encoder and the decoder.

#include <array>
#include <cstdint>
#include <span>

namespace implode {

constexpr int endLength = 519;
constexpr int maxMatch = 518;
constexpr int minMatch = 2;
constexpr int lengthSymbols = 16;
constexpr int distanceSymbols = 64;
constexpr int literalSymbols = 256;

constexpr std::array<int, lengthSymbols> lengthBase{3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<int, lengthSymbols> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// A canonical Huffman code: codes by length, then by symbol. On the wire each code goes highest bit first, every bit inverted.
struct CodeTable {
    static constexpr int maxBits = 16;
    std::array<uint16_t, literalSymbols> code{};   // as sent: bits reversed and inverted, ready to go lowest first
    std::array<uint8_t, literalSymbols> bits{};    // its length
    std::array<uint16_t, maxBits + 1> count{};     // codes of each length
    std::array<uint16_t, maxBits + 1> first{};     // the first code of each length
    std::array<uint16_t, maxBits + 1> offset{};    // where the symbols of each length begin in `sorted`
    std::array<uint16_t, literalSymbols> sorted{}; // symbols by code
};

const CodeTable& LengthCodes();
const CodeTable& DistanceCodes();
const CodeTable& LiteralCodes();

} // namespace implode
