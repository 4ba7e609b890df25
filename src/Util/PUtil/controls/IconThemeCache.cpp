/*
 * Parses the bytes of an icon cache, either handed in or mapped from a file, without copying them
 * out first. Both ways end in Read, which checks the header, hash table and folder list and sets
 * the members that Lookup needs only once all of them have passed. Lookup then follows the one
 * chain that the name's hash selects, and checks each node as it gets there.
 */
#include "Util/PUtil/controls/IconThemeCache.h"

#include <QtEndian>

namespace {

constexpr quint16 majorVersion = 1;
constexpr quint32 headerSize = 12;
constexpr quint32 nodeSize = 12; // next in chain, name, image list
constexpr quint32 imageSize = 8; // folder index, kinds, image data
constexpr quint32 endOfChain = 0xFFFFFFFF;

// The cache's hash of a name: its bytes as signed characters, as the tools that write the cache compute it.
quint32 NameHash(QByteArrayView name)
{
    // The first byte seeds the hash, so an empty name has to leave before it is read.
    if (name.isEmpty())
        return 0;
    quint32 hash = quint32(qint32(static_cast<signed char>(name[0])));
    // The shift and subtraction multiply by 31: "ab" gives 97 * 31 + 98 = 3105. A byte from 0x80
    // up counts as negative, so 0xC3 adds -61; taken as unsigned, names outside ASCII would land
    // in the wrong bucket.
    for (qsizetype i = 1; i < name.size(); ++i)
        hash = (hash << 5) - hash + quint32(qint32(static_cast<signed char>(name[i])));
    return hash;
}

} // namespace

// The view is made from the member, not the parameter, which is empty by then; this relies on
// `owned` being declared before `data`.
IconThemeCache::IconThemeCache(QByteArray bytes) : owned(std::move(bytes)), data(owned)
{
    Read();
}

std::unique_ptr<IconThemeCache> IconThemeCache::FromFile(const QString& path)
{
    std::unique_ptr<IconThemeCache> cache(new IconThemeCache);
    cache->file = std::make_unique<QFile>(path);
    if (!cache->file->open(QIODevice::ReadOnly) || cache->file->size() < headerSize)
        return cache;
    const uchar* bytes = cache->file->map(0, cache->file->size());
    if (!bytes)
        return cache;
    // The view points into the mapping, which lasts as long as the QFile, so the cache keeps the
    // file object.
    cache->data = QByteArrayView(bytes, cache->file->size());
    cache->Read();
    return cache;
}

// The numbers of the file lie at offsets that are multiples of their size; Qt's reader refuses a cache where one does not.
std::optional<quint32> IconThemeCache::Read32(quint64 offset) const
{
    // The offset has 64 bits so that the sum cannot wrap: in 32 bits, 0xFFFFFFFC + 4 would be 0
    // and pass the check.
    if (offset + 4 > quint64(data.size()) || offset % 4 != 0)
        return std::nullopt;
    return qFromBigEndian<quint32>(data.data() + offset);
}

std::optional<quint16> IconThemeCache::Read16(quint64 offset) const
{
    if (offset + 2 > quint64(data.size()) || offset % 2 != 0)
        return std::nullopt;
    return qFromBigEndian<quint16>(data.data() + offset);
}

// A name ends at its first zero byte, which must lie within the file.
std::optional<QByteArrayView> IconThemeCache::ReadName(quint64 offset) const
{
    if (offset >= quint64(data.size()))
        return std::nullopt;
    const QByteArrayView rest = data.sliced(qsizetype(offset));
    const qsizetype end = rest.indexOf('\0');
    if (end < 0)
        return std::nullopt;
    return rest.first(end);
}

void IconThemeCache::Read()
{
    const auto major = Read16(0);
    const auto hash = Read32(4);
    const auto folderList = Read32(8);
    if (!major || *major != majorVersion || !hash || !folderList)
        return;
    const auto buckets = Read32(*hash);
    // Lookup takes the hash modulo this count, so zero is refused, and the whole bucket array must
    // fit.
    if (!buckets || *buckets == 0 || quint64(*hash) + 4 + 4 * quint64(*buckets) > quint64(data.size()))
        return;
    const auto folderCount = Read32(*folderList);
    if (!folderCount || quint64(*folderList) + 4 + 4 * quint64(*folderCount) > quint64(data.size()))
        return;
    QStringList names;
    // The check above limits the count to a quarter of the file's size, so a damaged count cannot
    // ask for a huge reserve.
    names.reserve(*folderCount);
    for (quint32 i = 0; i < *folderCount; ++i) {
        // The inner read needs no test: the list is known to fit, and its offset is a multiple of
        // four.
        const auto name = ReadName(*Read32(*folderList + 4 + 4 * quint64(i)));
        if (!name)
            return;
        names.append(QFile::decodeName(name->toByteArray()));
    }
    hashOffset = *hash;
    bucketCount = *buckets;
    folders = std::move(names);
    valid = true;
}

std::optional<QList<IconThemeCache::Image>> IconThemeCache::Lookup(QStringView name) const
{
    if (!valid)
        return std::nullopt;
    const QByteArray wanted = name.toUtf8();
    // Each node takes twelve bytes of its own, so a chain with more nodes than that loops.
    const quint64 mostNodes = quint64(data.size()) / nodeSize;
    auto node = Read32(hashOffset + 4 + 4 * quint64(NameHash(wanted) % bucketCount));
    for (quint64 steps = 0; node && *node != endOfChain; ++steps) {
        // No node can lie inside the header, so a smaller offset is damage too.
        if (steps > mostNodes || *node < headerSize)
            return std::nullopt;
        const auto next = Read32(*node);
        const auto nameOffset = Read32(quint64(*node) + 4);
        const auto imageList = Read32(quint64(*node) + 8);
        if (!next || !nameOffset || !imageList)
            return std::nullopt;
        const auto nodeName = ReadName(*nameOffset);
        if (!nodeName)
            return std::nullopt;
        // Different names can share a bucket, so the name itself decides, not the hash.
        if (*nodeName == QByteArrayView(wanted)) {
            const auto count = Read32(*imageList);
            if (!count || quint64(*imageList) + 4 + imageSize * quint64(*count) > quint64(data.size()))
                return std::nullopt;
            QList<Image> images;
            images.reserve(*count);
            for (quint32 i = 0; i < *count; ++i) {
                const quint64 image = quint64(*imageList) + 4 + imageSize * i;
                const quint16 folder = *Read16(image);
                // Users index Folders() with this number, so one beyond the list spoils the whole
                // answer.
                if (folder >= folders.size())
                    return std::nullopt;
                images.append({.folder = folder, .kinds = *Read16(image + 2)});
            }
            return images;
        }
        node = next;
    }
    if (!node)
        return std::nullopt;
    // The chain came to its end mark, so the cache is sound but lacks the name.
    return QList<Image>();
}
