// A node of the navigation tree, with its own look and behaviour.
#pragma once

#include <QColor>
#include <QIcon>

#include <memory>
#include <vector>

struct TreeImages {
    QList<QIcon> icons;
    QSize size;
};

/// An invalid colour is none, and so is -1 for the numbers.
struct CNodeProp {
    static constexpr int UsualFontSize = 8;

    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSize = UsualFontSize; ///< The usual size is drawn in that of the program's font, and the others in proportion.
    QString fontName = {};
    QColor backColour = {};
    QColor currentBackColour = {};
    QColor textColour = {};
    QColor lineColour = {};
    bool transparent = false; ///< The text shows that it is under the mouse also on a coloured row.
    bool endEllipsis = false;
    bool handCursor = false;

    bool treeLines = true; ///< Has a column for its toggle box.
    bool showBox = true;
    bool lineTop = false;
    bool lineMiddle = false;
    bool lineBottom = false;
    bool dockBottom = false; ///< Stands at the bottom edge of the window.
    int rowHeight = -1;
    int rowHeightPoints = -1;
    int fixedIndent = -1; ///< In levels.
    int xOffset = 0;

    // Before the text stands the icon, or else the check box, or else the image.
    QIcon icon = {};
    bool checkBox = false;
    int checkGap = 0;
    int imageBefore = -1;
    int imageAfter = -1;
    std::shared_ptr<const TreeImages> imageList = {};
    std::shared_ptr<const TreeImages> altImageList = {}; ///< Used while the node is neither current nor above the current one.

    bool selectable = true;
    bool heading = false;  ///< Only a click makes it current.
    bool inactive = false; ///< Ignores the mouse.
    bool canToggle = true;
    bool expandOnClick = false;
    bool notifyAgain = false; ///< Making it current is reported even when it already is.
};

class CPTreeNode {
public:
    using Children = std::vector<std::unique_ptr<CPTreeNode>>;

    /// The invisible root has level 0 and no parent.
    CPTreeNode* GetParent() const { return parent; }
    const Children& GetChildren() const { return children; }
    bool HasChildren() const { return !children.empty(); }
    CPTreeNode* GetFirstChild() const { return HasChildren() ? children.front().get() : nullptr; }
    CPTreeNode* GetNextSibling() const { return Sibling(1); }
    CPTreeNode* GetPrevSibling() const { return Sibling(-1); }
    int GetLevel() const { return parent ? parent->GetLevel() + 1 : 0; }
    /// Whether the other node lies anywhere below this one.
    bool IsAbove(const CPTreeNode* other) const;

    int GetRowHeight() const;
    bool IsChecked() const { return props.checkBox && checked; }
    bool HasCheckedDescendant() const;
    void ToggleCheck() { checked = props.checkBox && !checked; }

    CNodeProp props;
    QString text;
    int id = -1;
    bool expanded = true;
    bool checked = false;

private:
    friend class CPTreeRepr;

    CPTreeNode* Sibling(int step) const;

    CPTreeNode* parent = nullptr;
    Children children;
};
