#pragma once

// The damages that a disk, a copy or a hand does to a tagged file of the program's own: a flipped byte at each kind of place of a
// line or at each field of a record, a cut at each record's edge, a record changed, lost, doubled or swapped with the next, the file
// empty, a huge line.

#include <QByteArray>
#include <QString>

#include <vector>

struct DamagedBytes {
    QString what; // "line 12 (#NIVÅ 2): the keyword's first byte ^ 0x01"
    QByteArray bytes;
    // What was lost cannot be read whole: the file must not open as if it were.
    bool loses = false;
};

enum class Thoroughness {
    Sample, // a few lines of each file, the first, the middle and the last ones, each with every damage at every place
    Every,  // those, and every record with a few damages a field and the edits of a whole record
};

// The file's records, each with its line break, in order.
std::vector<QByteArray> LinesOf(const QByteArray& bytes);

std::vector<DamagedBytes> DamagesOfTaggedFile(const QByteArray& sound, Thoroughness thoroughness);
// Of a binary record file: cuts and flipped bytes at evenly spread places, and more of them with Every.
std::vector<DamagedBytes> DamagesOfRecordFile(const QByteArray& sound, Thoroughness thoroughness);
