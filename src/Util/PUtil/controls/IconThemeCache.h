// Reads an icon theme's `icon-theme.cache`: for each icon name, the folders of the theme that hold a file of that name and which kinds
// of file they are, so that an icon is found without testing the theme's folders one by one. The file is the desktop's common cache
// format (version 1): big-endian numbers, a hash table of names whose chains hold each name's list of (folder, kinds), and the list of
// folder names. The file comes from outside the program, so every offset is checked against its size and every chain for loops; a
// cache that does not read is not valid, and its user tests the folders instead. Numbers lie at offsets that are multiples of
// their size.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class IconThemeCache {
public:
    /// The kinds of file that a folder holds for a name, as bits of an image's flags.
    enum Kind : quint16 { Xpm = 1 << 0, Svg = 1 << 1, Png = 1 << 2, IconFile = 1 << 3 };

    /// A folder that holds the name: its index in the folder list, and its kinds of file.
    struct Image {
        int folder = 0;
        quint16 kinds = 0;
        bool operator==(const Image&) const = default;
    };

    explicit IconThemeCache(QByteArray bytes);
    /// Maps the file; a file that cannot be read gives a cache that is not valid.
    static std::unique_ptr<IconThemeCache> FromFile(const QString& path);

    /// The header, the hash table and the folder list are readable.
    bool IsValid() const { return valid; }
    const QStringList& Folders() const { return folders; }

    /// The images of a name, in the cache's order: empty when the cache does not know the name, nothing when the cache proves
    /// damaged on the way to it.
    std::optional<QList<Image>> Lookup(QStringView name) const;

private:
    IconThemeCache() = default;
    void Read();
    std::optional<quint32> Read32(quint64 offset) const;
    std::optional<quint16> Read16(quint64 offset) const;
    std::optional<QByteArrayView> ReadName(quint64 offset) const;

    std::unique_ptr<QFile> file; // what the bytes are mapped from, if they are
    QByteArray owned;
    QByteArrayView data;
    bool valid = false;
    quint32 hashOffset = 0;
    quint32 bucketCount = 0;
    QStringList folders;
};
