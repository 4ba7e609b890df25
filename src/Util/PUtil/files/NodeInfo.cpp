#include "Util/PUtil/files/NodeInfo.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/SieFields.h"

CNodeInfo::CNodeInfo(int level, QString text, NodeKind kind, bool expanded, int id)
    : text(std::move(text)), kind(kind), level(level), expanded(expanded), id(id)
{}

CNodeInfo& CNodeInfo::EndMarker()
{
    static CNodeInfo marker(-1, {}, NodeKind::End, true, 1);
    return marker;
}

bool CNodeInfo::IsSelectable() const
{
    return kind != NodeKind::Line && kind != NodeKind::EmptyRow && kind != NodeKind::End && kind != NodeKind::PageBreak;
}

void CNodeInfo::InitFromLine(CSieFile&, const QString& line)
{
    level = SieGetFieldLong(line, 1).GetValue();
    text = SieGetField(line, 2);
    shown = false;
    expanded = true;
}

bool CNodeInfo::Read(CPCacheFile& file)
{
    text = file.ReadString16();
    kind = static_cast<NodeKind>(file.ReadInt32());
    level = file.ReadInt32();
    file.ReadInt32(); // reserved
    shown = false;
    expanded = file.ReadInt32() != 0;
    id = file.ReadInt32();
    return file.IsOk() && !file.HasReadPastEnd();
}

bool CNodeInfo::Write(CPCacheFile& file) const
{
    file.WriteString16(text);
    file.WriteInt32(static_cast<qint32>(kind));
    file.WriteInt32(level);
    file.WriteInt32(0); // reserved
    file.WriteInt32(expanded ? 1 : 0);
    file.WriteInt32(id);
    return file.IsOk();
}

bool CNodeInfo::IsInUse(const CTreeNodePtrList*, UseScope)
{
    return true;
}

int CNodeInfo::GetIcon(IconUse use) const
{
    const bool print = use == IconUse::Print;
    switch (kind) {
    case NodeKind::Folder:
        if (expanded)
            return print ? OpenFolderPrintIcon : OpenFolderIcon;
        return print ? ClosedFolderPrintIcon : ClosedFolderIcon;
    case NodeKind::Document: return print ? DocumentPrintIcon : DocumentIcon;
    case NodeKind::Sum: return print ? SumPrintIcon : SumIcon;
    default: return NoIcon;
    }
}

int CNodeInfo::GetStatusIcon(IconUse) const
{
    return NoIcon;
}
