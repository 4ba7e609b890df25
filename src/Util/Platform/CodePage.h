#pragma once

// The two single-byte code pages of the program's files. All 256 bytes of each survive a round trip.

#include <QByteArray>
#include <QString>

#include <optional>

enum class CodePage { Windows1252, Oem437 };

QString DecodeText(QByteArrayView bytes, CodePage page = CodePage::Windows1252);
// Whether the bytes decode to the text, which is told without decoding them.
bool DecodesTo(QByteArrayView bytes, QStringView text, CodePage page = CodePage::Windows1252);

// One byte for each UTF-16 unit; what the code page lacks becomes '?'. Input is checked with CanEncodeText before it gets here.
QByteArray EncodeText(QStringView text, CodePage page = CodePage::Windows1252);
bool CanEncodeText(QStringView text, CodePage page = CodePage::Windows1252);

QChar DecodeChar(char byte, CodePage page = CodePage::Windows1252);
std::optional<char> EncodeChar(QChar character, CodePage page = CodePage::Windows1252);
