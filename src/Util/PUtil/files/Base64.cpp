#include "Util/PUtil/files/Base64.h"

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

QByteArray Base64Encode(QByteArrayView bytes)
{
    return bytes.toByteArray().toBase64();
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
