#pragma once

// The meta file of the digital templates, "Digital_AR_K2_Meta.txt" or "Digital_AR_K3_Meta.txt": a TAB table with one line a key (an
// element name) and columns such as "Konto", "Grunduppgifter", "Defaultning" and "NotKopplingar". A missing file is told, and then
// every lookup answers an empty text.

#include <QHash>
#include <QString>

class CDigitalMetaFile {
public:
    explicit CDigitalMetaFile(bool k2);

    // Empty when the key is not there, the column is not in the header, or the key's line has no field at the column.
    QString GetField(QStringView key, QStringView columnName) const;
    QString Lookup(QStringView key, QStringView columnName) const { return GetField(key, columnName); }

    const QString& GetHeader() const { return header; }
    bool HasKey(QStringView key) const { return linesByKey.contains(key.toString()); }

private:
    void Load();

    bool k2;
    QHash<QString, QString> linesByKey; // keys compared exactly
    QString header;
};

using CDigitalMetaTable = CDigitalMetaFile;

// Two lines with the same key: field by field, equal or one-sided values are kept and conflicting ones emptied. Lines of different
// field counts give an empty line.
QString MergeMetaLines(const QString& later, const QString& earlier);
QString MergeMetaField(const QString& later, const QString& earlier);
