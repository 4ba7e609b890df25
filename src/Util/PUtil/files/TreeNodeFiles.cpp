// The files of CTreeNodePtrList: the node stream and the text import.

#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/files/TreeNodePtrList.h"

namespace {

constexpr QStringView streamMagic = u"SBT";
// In the order of NodeKind.
constexpr QStringView kindKeywords = u"ROT\tMAP\tDOK\tSUM\tLINJE\tTOMRAD\tSLUT\tHDOK\tSIDBRYT";

bool IsWhole(const CPCacheFile& file)
{
    return file.IsOk() && !file.HasReadPastEnd();
}

} // namespace

CTreeNodePtrList::OwnedNode CTreeNodePtrList::CreateNode()
{
    return std::make_unique<CNodeInfo>();
}

// Magic, version and count come before the nodes, in the order that ReadNodes takes them. Writing
// stops at the first node that fails.
bool CTreeNodePtrList::WriteNodes(CPCacheFile& file) const
{
    file.WriteString16(streamMagic);
    file.WriteInt32(file.GetFormatVersion());
    file.WriteInt32(GetCount());
    return std::ranges::all_of(nodes, [&](const OwnedNode& node) { return node->Write(file); }) && file.IsOk();
}

// The old nodes are dropped before anything is read, so a failed read does not bring them back;
// the nodes read before the fault stay in the list.
bool CTreeNodePtrList::ReadNodes(CPCacheFile& file)
{
    DeleteAll();
    if (file.ReadString16() != streamMagic)
        return false;
    // Set before the first node is read, so that the nodes are read under the version they were
    // written with.
    file.SetFormatVersion(file.ReadInt32());
    const int count = file.ReadInt32();
    // A negative count or a damaged head keeps the loop from starting. Each node is checked before
    // it is added, so a half-read one never enters the list.
    bool whole = count >= 0 && IsWhole(file);
    for (int index = 0; whole && index < count; ++index) {
        OwnedNode node = CreateNode();
        whole = node->Read(file) && IsWhole(file);
        if (whole)
            AddTail(std::move(node));
    }
    if (!whole)
        file.SetError();
    return whole;
}

bool CTreeNodePtrList::SaveToFile(const QString& path, int version, TreeWriteAccess access) const
{
    CPWriteFile file;
    if (access == TreeWriteAccess::Denied || !file.Open(path))
        return false;
    file.SetFormatVersion(version);
    // WriteNodes puts the version set above into the stream. A failure is marked before Close,
    // whose answer is the result.
    if (!WriteNodes(file))
        file.SetError();
    return file.Close();
}

bool CTreeNodePtrList::LoadFromFile(const QString& path)
{
    CPReadFile file;
    return file.Open(path) && ReadNodes(file);
}

// Nothing is deleted first: the imported nodes go after those that the list already holds.
bool CTreeNodePtrList::ImportFromTextFile(const QString& path)
{
    CSieFile file(SieEncoding::Ansi);
    if (!file.OpenForRead(path))
        return false;
    const auto append = [this](OwnedNode node) {
        AssignNewId(*node);
        AddTail(std::move(node));
    };
    bool hasEnd = false;
    for (QString line; file.ReadLine(line);) {
        const int keyword = SieKeywordIndex(line, kindKeywords);
        if (keyword < 0)
            continue;
        OwnedNode node = CreateNode();
        // The keyword's index is the kind's value, which is why kindKeywords must follow NodeKind.
        node->kind = NodeKind(keyword) == NodeKind::Other ? NodeKind::Document : NodeKind(keyword);
        hasEnd |= node->IsEnd();
        node->InitFromLine(file, line);
        append(std::move(node));
    }
    // A text without an end node gets one, so even an empty file adds a single End node.
    if (!hasEnd) {
        OwnedNode end = CreateNode();
        end->kind = NodeKind::End;
        append(std::move(end));
    }
    return true;
}
