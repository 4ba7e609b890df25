#pragma once

// The byte layout of archive volumes: a 29-byte header, then records, each begun by two ASCII letters. Integers are little-endian.

#include <QtGlobal>

namespace archive {

constexpr quint16 Tag(char first, char second)
{
    return quint16(quint8(first) | quint8(second) << 8);
}

constexpr quint16 moduleTag = Tag('H', 'M');
constexpr quint16 submoduleTag = Tag('H', 'S');
constexpr quint16 fileTag = Tag('H', 'F');
constexpr quint16 continuedTag = Tag('C', 'F');
constexpr quint16 indexTag = Tag('H', 'I');

constexpr quint32 formatVersion = 200;
constexpr quint32 oldestVersion = 100; // up to 199 sizes and offsets are 32 bits wide
constexpr int headerSize = 29;
constexpr int timeTextSize = 15;
constexpr int indexOffsetField = 6; // where the header holds the position of "HI"

// Room asked for before each record, beyond its name.
constexpr int moduleRoom = 2;
constexpr int submoduleTagRoom = 2;
constexpr int nameFieldRoom = 5;
constexpr int fileRecordRoom = 69;
constexpr int indexHeadRoom = 10;
constexpr int indexEntryRoom = 19;
constexpr int continuedRoom = 10;

// The information entry that holds the checks of the members, which a reader that does not know it passes by.
constexpr char16_t memberCheckKey[] = u"MemberCheck";

constexpr quint16 lowestBackupType = 0x4250;
constexpr quint16 highestBackupType = 0x42FF;

// The attribute bits that a file record keeps.
constexpr quint8 readOnlyAttribute = 0x01;
constexpr quint8 hiddenAttribute = 0x02;
constexpr quint8 archiveAttribute = 0x20;

} // namespace archive
