#pragma once

// Base64 with the standard alphabet, padding and no line breaks.

#include <QByteArray>

#include <optional>

qsizetype Base64EncodedLength(qsizetype byteCount);
// Before padding is taken away; -1 unless the count is a multiple of 4.
qsizetype Base64DecodedLength(qsizetype characterCount);

QByteArray Base64Encode(QByteArrayView bytes);
// Nothing unless the length is a multiple of 4. A character outside the alphabet decodes like '/'.
std::optional<QByteArray> Base64Decode(QByteArrayView text);
