#pragma once

// The version resource of a Windows program file or library, read from its bytes: the fixed version numbers, the first translation
// and the string values of each string table. Other files, and files whose resource is damaged, have none.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct VersionResource {
    struct StringTable {
        QString key; // language and code page in hexadecimal, such as "041d04b0"
        QList<std::pair<QString, QString>> values;
    };

    quint32 fileVersionMs = 0, fileVersionLs = 0;
    quint16 language = 0, codePage = 0; // the first translation, 0 without one
    QList<StringTable> tables;

    // The value of that name in the table of that key (both without regard to case); none when either is missing.
    std::optional<QString> Find(QStringView tableKey, QStringView valueName) const;
};

// The first version resource of the file; none for a file that is no program file, or has no such resource.
std::optional<VersionResource> ReadVersionResource(const QByteArray& file);
std::optional<VersionResource> ReadVersionResourceOfFile(const QString& path);
