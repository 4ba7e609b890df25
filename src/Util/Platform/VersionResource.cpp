/*
 * Finds the first version resource in the bytes of a PE file and turns its nested blocks into a
 * VersionResource. ReadVersionResource goes through the headers, the section table and the
 * resource directory to the data, and ParseVersionInfo takes the blocks apart with BlockAt and
 * ChildrenOf. Three kinds of position occur: virtual addresses, which OffsetOf turns into file
 * offsets, offsets from the start of the resources, and the file offsets that Bytes takes. A
 * number read outside the data is 0, so the tests of signatures and lengths also catch a file that
 * ends too early.
 */
#include "Util/Platform/VersionResource.h"

#include "Util/Platform/Paths.h"

#include <QFile>

namespace {

constexpr quint32 fixedInfoSignature = 0xFEEF04BD;
constexpr quint32 versionResourceType = 16;
constexpr quint32 subdirectoryFlag = 0x80000000;
constexpr int resourceDirectory = 2;
constexpr int maxTreeDepth = 8;
// Program files that the program asks about are a few megabytes; more is no program file of theirs.
constexpr qint64 maxFileSize = 512 * 1024 * 1024;

// Every read checks its bounds: the files come from other programs' installations.
class Bytes {
public:
    // Only a view is kept: the array must outlive this object.
    explicit Bytes(QByteArrayView data) : data(data) {}

    // The size is subtracted from the length, not added to the offset, so that no sum can
    // overflow. Of 10 bytes, 4 at offset 8 are refused, as 8 is more than 6.
    bool Has(qint64 offset, qint64 size) const { return offset >= 0 && size >= 0 && offset <= data.size() - size; }
    quint16 U16(qint64 offset) const { return Has(offset, 2) ? quint16(Byte(offset) | Byte(offset + 1) << 8) : 0; }
    quint32 U32(qint64 offset) const { return Has(offset, 4) ? quint32(U16(offset)) | quint32(U16(offset + 2)) << 16 : 0; }
    qint64 Size() const { return data.size(); }

private:
    quint32 Byte(qint64 offset) const { return quint8(data[offset]); }
    QByteArrayView data;
};

struct Section {
    quint32 address, size, fileOffset;
};

// The file offset of a virtual address; negative outside every section.
qint64 OffsetOf(const QList<Section>& sections, quint32 address)
{
    // The comparison comes before the unsigned subtraction, which would wrap for a lower address.
    // With a section at 0x2000 stored at 0x400, address 0x2010 gives 0x410.
    for (const Section& section : sections)
        if (address >= section.address && address - section.address < section.size)
            return qint64(section.fileOffset) + (address - section.address);
    return -1;
}

// The first entry of a resource directory with that id, or its first entry for none; its offset in the resource section.
std::optional<quint32> EntryOf(const Bytes& bytes, qint64 resources, quint32 directory, std::optional<quint32> id)
{
    const qint64 at = resources + directory;
    const int named = bytes.U16(at + 12), numbered = bytes.U16(at + 14);
    if (!bytes.Has(at, 16 + 8 * qint64(named + numbered)))
        return std::nullopt;
    for (int index = 0; index < named + numbered; ++index) {
        const qint64 entry = at + 16 + 8 * index;
        // Named entries come first, and their first field is no id, so a number is looked for only
        // behind them.
        if (!id || (index >= named && bytes.U32(entry) == *id))
            return bytes.U32(entry + 4);
    }
    return std::nullopt;
}

// One block of the version resource: its key, its value and its children, each aligned to four bytes from the resource's start.
struct Block {
    QString key;
    qint64 value = 0, valueSize = 0, children = 0, end = 0;
    bool text = false;
};

qint64 Aligned(qint64 base, qint64 offset)
{
    // Rounds the distance from the base, not the offset itself: base 0x401 and offset 0x407 are 6
    // apart, which becomes 8 and gives 0x409.
    return base + ((offset - base + 3) & ~qint64(3));
}

std::optional<Block> BlockAt(const Bytes& bytes, qint64 base, qint64 at, qint64 limit)
{
    const quint16 length = bytes.U16(at), valueLength = bytes.U16(at + 2);
    // Six bytes are the three numbers of the head. A shorter length must fail: with 0, ChildrenOf
    // would stay at the same place forever. The limit is the parent's end, so a child can't reach
    // beyond it.
    if (length < 6 || at + length > limit || !bytes.Has(at, length))
        return std::nullopt;
    Block block{.end = at + length, .text = bytes.U16(at + 4) == 1};
    qint64 cursor = at + 6;
    for (; cursor + 2 <= block.end && bytes.U16(cursor) != 0; cursor += 2)
        block.key += QChar(bytes.U16(cursor));
    // Steps over the key's closing null, then aligns. "VS_VERSION_INFO" takes 6 + 30 + 2 = 38
    // bytes, so its value starts at 40.
    block.value = Aligned(base, cursor + 2);
    // The length of a text counts UTF-16 units, that of other values bytes.
    block.valueSize = block.text ? 2 * qint64(valueLength) : valueLength;
    // A value said to run past its block is cut at the block's end, down to nothing if it would
    // start behind it.
    if (block.value + block.valueSize > block.end)
        block.valueSize = std::max<qint64>(0, block.end - block.value);
    block.children = Aligned(base, block.value + block.valueSize);
    return block;
}

QList<Block> ChildrenOf(const Bytes& bytes, qint64 base, const Block& parent)
{
    QList<Block> children;
    for (qint64 at = parent.children; at + 6 <= parent.end;) {
        const auto child = BlockAt(bytes, base, at, parent.end);
        // A damaged child ends the list, since the place of the next one depends on its length;
        // those before it are kept.
        if (!child)
            break;
        children << *child;
        at = Aligned(base, child->end);
    }
    return children;
}

QString TextOf(const Bytes& bytes, const Block& block)
{
    QString text;
    for (qint64 at = block.value; at + 2 <= block.value + block.valueSize && bytes.U16(at) != 0; at += 2)
        text += QChar(bytes.U16(at));
    return text;
}

std::optional<VersionResource> ParseVersionInfo(const Bytes& bytes, qint64 at, qint64 size)
{
    const auto root = BlockAt(bytes, at, at, at + size);
    // The size has already been cut to the block, so 52 means that the fixed numbers read below
    // are really there.
    if (!root || root->key != u"VS_VERSION_INFO" || root->valueSize < 52 || bytes.U32(root->value) != fixedInfoSignature)
        return std::nullopt;
    VersionResource resource{.fileVersionMs = bytes.U32(root->value + 8), .fileVersionLs = bytes.U32(root->value + 12)};
    for (const Block& info : ChildrenOf(bytes, at, *root)) {
        if (info.key == u"VarFileInfo") {
            for (const Block& var : ChildrenOf(bytes, at, info))
                if (var.key == u"Translation" && var.valueSize >= 4 && resource.codePage == 0 && resource.language == 0) {
                    // Only the first pair of a translation list is read. A pair of two zeros
                    // counts as none, so a later one may still fill it.
                    resource.language = bytes.U16(var.value);
                    resource.codePage = bytes.U16(var.value + 2);
                }
        } else if (info.key == u"StringFileInfo") {
            for (const Block& table : ChildrenOf(bytes, at, info)) {
                VersionResource::StringTable strings{table.key, {}};
                for (const Block& value : ChildrenOf(bytes, at, table))
                    strings.values.append({value.key, TextOf(bytes, value)});
                resource.tables << strings;
            }
        }
    }
    return resource;
}

} // namespace

std::optional<QString> VersionResource::Find(QStringView tableKey, QStringView valueName) const
{
    // A table without the name doesn't end the search: a later table with the same key is tried
    // too.
    for (const StringTable& table : tables)
        if (table.key.compare(tableKey, Qt::CaseInsensitive) == 0)
            for (const auto& [name, value] : table.values)
                if (name.compare(valueName, Qt::CaseInsensitive) == 0)
                    return value;
    return std::nullopt;
}

std::optional<VersionResource> ReadVersionResource(const QByteArray& file)
{
    const Bytes bytes(file);
    if (bytes.U16(0) != 0x5A4D) // "MZ"
        return std::nullopt;
    const qint64 header = bytes.U32(0x3C);
    if (bytes.U32(header) != 0x00004550) // "PE\0\0"
        return std::nullopt;
    const int sectionCount = bytes.U16(header + 6);
    const qint64 optional = header + 24, optionalSize = bytes.U16(header + 20);
    const quint16 magic = bytes.U16(optional);
    if (magic != 0x10B && magic != 0x20B)
        return std::nullopt;
    // The directories start after 96 bytes in the 32-bit format and after 112 in the 64-bit one;
    // their count is in the four bytes before them.
    const qint64 directories = optional + (magic == 0x10B ? 96 : 112);
    const quint32 directoryCount = bytes.U32(directories - 4);
    // The third directory must be both counted and inside the optional header, which takes at
    // least 96 + 24 = 120 bytes in the 32-bit format.
    if (directoryCount <= resourceDirectory || directories + 8 * (resourceDirectory + 1) > optional + optionalSize)
        return std::nullopt;
    QList<Section> sections;
    for (int index = 0; index < sectionCount; ++index) {
        const qint64 at = optional + optionalSize + 40 * index;
        if (!bytes.Has(at, 40))
            return std::nullopt;
        // The larger of the size in memory and the size in the file is taken, as either can be the
        // smaller one.
        sections.append({bytes.U32(at + 12), std::max(bytes.U32(at + 8), bytes.U32(at + 16)), bytes.U32(at + 20)});
    }
    const qint64 resources = OffsetOf(sections, bytes.U32(directories + 8 * resourceDirectory));
    if (resources < 0)
        return std::nullopt;
    // Type, name and language: the version type, then the first of each.
    std::optional<quint32> entry = EntryOf(bytes, resources, 0, versionResourceType);
    // The high bit marks a further directory, the rest is its offset from the start of the
    // resources. The depth limit ends a damaged tree that leads back to itself; the flag is then
    // still set and the entry is refused below.
    for (int depth = 0; entry && (*entry & subdirectoryFlag) && depth < maxTreeDepth; ++depth)
        entry = EntryOf(bytes, resources, *entry & ~subdirectoryFlag, std::nullopt);
    if (!entry || (*entry & subdirectoryFlag))
        return std::nullopt;
    const qint64 leaf = resources + *entry;
    // The leaf holds a virtual address, not an offset from the resources, so it goes through the
    // sections again.
    const qint64 data = OffsetOf(sections, bytes.U32(leaf));
    const qint64 size = bytes.U32(leaf + 4);
    if (data < 0 || !bytes.Has(data, size))
        return std::nullopt;
    return ParseVersionInfo(bytes, data, size);
}

std::optional<VersionResource> ReadVersionResourceOfFile(const QString& path)
{
    QFile file(ResolvePath(path));
    // The size is tested before readAll, so that a huge file is never loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileSize)
        return std::nullopt;
    return ReadVersionResource(file.readAll());
}
