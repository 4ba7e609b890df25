#pragma once

// The generator's text inputs besides the definition: the section file, whose named pieces of ready-made template text are copied in
// as they stand, and the digital metadata table, which gives a note's links.

#include <QHash>
#include <QString>
#include <QStringList>

// A section opens at the line #START "name" and runs to the first line #END; the marker lines are compared whole, without regard to
// case.
class K3SectionFile {
public:
    K3SectionFile() = default;
    explicit K3SectionFile(const QString& text);

    // Every line of the section followed by CR LF. A section that never opens is empty and not found.
    QString ReadSection(const QString& name, bool* found = nullptr) const;

private:
    QStringList lines;
};

// The metadata table: a header line of column names, then one line for each key, its first field.
// It stands in for the reader of the template tools until both share one.
class DigitalMetaTable {
public:
    DigitalMetaTable() = default;
    explicit DigitalMetaTable(const QString& text);

    // Empty for a key or column that the table lacks, and for a line without the field.
    QString Lookup(const QString& key, const QString& column) const;

private:
    QStringList header;
    QHash<QString, QStringList> lineOfKey;
};

// The lines of a text, without their line ends.
QStringList SplitLines(const QString& text);
