#include "Util/PUtil/files/Base64.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char padding = '=';
constexpr int groupCharacters = 4;
constexpr int groupBytes = 3;

quint32 SixBits(char character)
{
    return character == padding ? 0 : static_cast<quint32>(std::min(alphabet.find(character), alphabet.size() - 1));
}

} // namespace

qsizetype Base64EncodedLength(qsizetype byteCount)
{
    return (byteCount + groupBytes - 1) / groupBytes * groupCharacters;
}

qsizetype Base64DecodedLength(qsizetype characterCount)
{
    return characterCount % groupCharacters == 0 ? characterCount / groupCharacters * groupBytes : -1;
}

namespace {

// The two characters of every twelve bits, so that three bytes take two look-ups.
using CharacterPairs = std::array<std::array<char, 2>, 1 << 12>;

constexpr CharacterPairs MakeCharacterPairs()
{
    CharacterPairs pairs{};
    for (size_t bits = 0; bits < pairs.size(); ++bits)
        pairs[bits] = {alphabet[bits >> 6], alphabet[bits & 63]};
    return pairs;
}

constexpr CharacterPairs characterPairs = MakeCharacterPairs();

} // namespace

QByteArray Base64Encode(QByteArrayView bytes)
{
    // Written in place, three bytes to four characters at a time: an export encodes a file of a hundred megabytes so.
    QByteArray text(Base64EncodedLength(bytes.size()), Qt::Uninitialized);
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = from + bytes.size();
    char* to = text.data();
    const char* const digits = alphabet.data();
    for (; end - from >= groupBytes; from += groupBytes, to += groupCharacters) {
        const quint32 bits = quint32(from[0]) << 16 | quint32(from[1]) << 8 | from[2];
        std::memcpy(to, characterPairs[bits >> 12].data(), 2);
        std::memcpy(to + 2, characterPairs[bits & 0xFFF].data(), 2);
    }
    if (from != end) {
        const bool two = end - from == 2;
        const quint32 bits = quint32(from[0]) << 16 | (two ? quint32(from[1]) << 8 : 0);
        to[0] = digits[bits >> 18];
        to[1] = digits[bits >> 12 & 63];
        to[2] = two ? digits[bits >> 6 & 63] : padding;
        to[3] = padding;
    }
    return text;
}

std::optional<QByteArray> Base64Decode(QByteArrayView text)
{
    if (Base64DecodedLength(text.size()) < 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(Base64DecodedLength(text.size()));
    for (; !text.isEmpty(); text = text.sliced(groupCharacters)) {
        const quint32 bits = SixBits(text[0]) << 18 | SixBits(text[1]) << 12 | SixBits(text[2]) << 6 | SixBits(text[3]);
        const char group[groupBytes] = {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8), static_cast<char>(bits)};
        const int padded = text[3] != padding ? 0 : text[2] != padding ? 1 : 2;
        bytes.append(group, groupBytes - padded);
    }
    return bytes;
}
