#pragma once

#include <QString>

class CPCacheFile;
class CSieFile;
class CTreeNodePtrList;

// Files hold these numbers.
enum class NodeKind : qint32 {
    None = -1,
    Root = 0, // top heading
    Folder = 1,
    Document = 2,
    Sum = 3,
    Line = 4,
    EmptyRow = 5,
    End = 6,
    Other = 7,
    PageBreak = 8,
};

enum class IconUse { Screen, Print };

// Whether IsInUse goes by what the user has chosen to see, or asks about every node.
enum class UseScope { Selection, All };

// A node of a CTreeNodePtrList. Each tree of the program derives a node class of its own.
class CNodeInfo {
public:
    // Numbers of the pictures that GetIcon answers with.
    enum Icon {
        NoIcon = 0,
        DocumentIcon = 7,
        ClosedFolderIcon = 8,
        OpenFolderIcon = 9,
        SumIcon = 11,
        DocumentPrintIcon = 15,
        ClosedFolderPrintIcon = 16,
        OpenFolderPrintIcon = 17,
        SumPrintIcon = 18,
    };

    CNodeInfo() = default;
    CNodeInfo(int level, QString text, NodeKind kind, bool expanded = false, int id = 0);
    virtual ~CNodeInfo() = default;

    // Stands for "no node" where a walk needs one to stop at.
    static CNodeInfo& EndMarker();

    // Copying, in any form, leaves each node's place in its list alone.
    void CopyFrom(const CNodeInfo& other) { *this = other; }
    int GetId() const { return id; }
    bool IsEnd() const { return kind == NodeKind::End; }
    bool IsSelectable() const;
    bool IsEditable() const { return IsSelectable() && kind != NodeKind::Root; }

    virtual void InitFromLine(CSieFile& file, const QString& line);
    // A derived class calls these first, and then reads or writes its own fields.
    virtual bool Read(CPCacheFile& file);
    virtual bool Write(CPCacheFile& file) const;
    virtual bool HasId(int wanted) const { return id == wanted; }
    // A node that answers false gets no row. The list may be null.
    virtual bool IsInUse(const CTreeNodePtrList* list, UseScope scope);
    virtual int GetIcon(IconUse use) const;
    virtual int GetStatusIcon(IconUse use) const;
    virtual bool IndentAsItem() const { return false; }

    QString text; // tabs separate columns
    NodeKind kind = NodeKind::None;
    int level = -1;
    bool shown = false; // has a row in the view
    bool expanded = false;
    int id = 0; // 0 is none
    bool marked = false;

protected:
    CNodeInfo(const CNodeInfo&) = default;
    CNodeInfo& operator=(const CNodeInfo&) = default;

private:
    friend class CTreeNodePtrList;

    struct Place {
        Place() = default;
        Place(const Place&) {}
        Place& operator=(const Place&) { return *this; }

        int index = -1;
    } place;
};
