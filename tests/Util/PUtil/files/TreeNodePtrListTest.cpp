/*
 * Checks a list that keeps a tree as a flat sequence, where level and place decide what a node
 * belongs to. The fixture imports one small outline for each test, and the tests look nodes up by
 * text, change the tree and compare the resulting order as a string of texts and levels. The last
 * test replaces the outline with a single node and compares its saved bytes.
 */
#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/TypedNodeList.h"
#include "support/TestFiles.h"

namespace {

struct TreeNodes : testing::Test {
    TempFolder folder;
    TypedNodeList<CNodeInfo> tree;

    TreeNodes()
    {
        // Ten of the eleven lines become nodes; #OTHER is passed over. Capitals matter, since Node
        // tells A from a and S from s.
        tree.ImportFromTextFile(folder.Write(u"tree.mal", "#ROT 0 R\n#MAP 1 A\n#HDOK 2 a\n#SUM 2 s\n#LINJE 2 l\n#OTHER 1 x\n"
                                                          "#MAP 1 B\n#DOK 2 b\n#SUM 1 S\n#ROT 0 Q\n#DOK 1 q\n"));
        for (CNodeInfo& node : tree.Nodes())
            node.shown = true;
    }

    CNodeInfo* Node(const char* text) const
    {
        for (CNodeInfo& node : tree.Nodes()) {
            if (node.text == text)
                return &node;
        }
        return nullptr;
    }

    // Walks by GetNext, so that a stale position shows.
    QString Outline() const
    {
        QString outline;
        for (const CNodeInfo* node = tree.GetFirst(); node && !node->IsEnd(); node = tree.GetNext(node))
            outline += node->text + QString::number(node->level);
        return outline;
    }

    static auto NewDocument(const char* text) { return std::make_unique<CNodeInfo>(2, text, NodeKind::Document); }
};

TEST_F(TreeNodes, ImportsTaggedText)
{
    EXPECT_EQ(Outline(), u"R0A1a2s2l2B1b2S1Q0q1");
    EXPECT_EQ(Node("a")->kind, NodeKind::Document);
    EXPECT_TRUE(tree.GetLast()->IsEnd());
    EXPECT_EQ(tree.FindById(2), Node("R"));
    EXPECT_EQ(tree.FindById(12), nullptr);
    Node("q")->id = -1;
    EXPECT_EQ(tree.GetNextFreeId(), 13);
}

TEST_F(TreeNodes, FindsRelatives)
{
    EXPECT_EQ(tree.GetParent(Node("S")), Node("R"));
    // Q is on level 0 like R and still gets R as its parent, though IsAncestorOf does not count R
    // as an ancestor of q.
    EXPECT_EQ(tree.GetParent(Node("Q")), Node("R"));
    EXPECT_EQ(tree.GetParent(Node("R")), nullptr);
    EXPECT_EQ(tree.GetNextSibling(Node("A")), Node("B"));
    EXPECT_EQ(tree.GetNextSibling(Node("S")), nullptr);
    EXPECT_EQ(tree.FindNextLeaf(Node("b")), Node("q"));
    EXPECT_EQ(tree.FindNextLeaf(Node("b"), LeafSearch::SameHeading), nullptr);
    EXPECT_EQ(tree.FindSumChild(Node("R")), Node("S"));
    EXPECT_TRUE(tree.IsAncestorOf(Node("R"), Node("b")));
    EXPECT_FALSE(tree.IsAncestorOf(Node("R"), Node("q")));
    EXPECT_EQ(tree.GetLastDescendant(&CNodeInfo::EndMarker()), nullptr);
}

TEST_F(TreeNodes, InsertsAndRemoves)
{
    // CopyFrom gives n the text b, which is why the outline shows b2 below A. The new node lands
    // behind a but ahead of the sum s.
    tree.InsertIntoFolder(NewDocument("n"), Node("A"))->CopyFrom(*Node("b"));
    tree.AddNodeAfterSubtree(NewDocument("m"), Node("A"));
    EXPECT_EQ(Outline(), u"R0A1a2b2s2l2m2B1b2S1Q0q1");
    EXPECT_EQ(tree.DeleteSubtree(Node("B")), 2);
    // Only A itself leaves the tree; its children stay. A node that is no longer in the tree is no
    // place to insert after, hence the null.
    const auto removed = tree.RemoveNode(Node("A"));
    EXPECT_EQ(tree.InsertAfter(NewDocument("o"), removed.get()), nullptr);
    EXPECT_EQ(tree.DeleteIf([](const CNodeInfo& node) { return node.kind == NodeKind::Document; }), 4);
    EXPECT_EQ(Outline(), u"R0s2l2S1Q0");
}

TEST_F(TreeNodes, MovesWholeSubtrees)
{
    EXPECT_EQ(tree.MoveSubtree(Node("A"), Node("l"), MoveLevel::Keep), MoveResult::TargetInsideSubtree);
    EXPECT_EQ(tree.MoveSubtree(Node("A"), Node("A"), MoveLevel::Keep), MoveResult::SameNode);
    EXPECT_EQ(tree.MoveFolder(Node("a"), Node("B")), MoveResult::Missing);
    // Levels follow the move: B goes from 1 to 2 and its child b from 2 to 3. Moving B behind l
    // takes both back, so the outline ends as it was imported.
    EXPECT_EQ(tree.MoveSubtree(Node("B"), Node("A"), MoveLevel::FirstChild), MoveResult::Moved);
    EXPECT_EQ(Outline(), u"R0A1B2b3a2s2l2S1Q0q1");
    EXPECT_EQ(tree.MoveFolder(Node("B"), Node("l")), MoveResult::Moved);
    EXPECT_EQ(Outline(), u"R0A1a2s2l2B1b2S1Q0q1");
}

TEST_F(TreeNodes, SwapsSiblingsButStaysAboveTheSum)
{
    EXPECT_FALSE(tree.MoveNodeUp(Node("A")));
    EXPECT_TRUE(tree.MoveNodeUp(Node("B")));
    // Once B has gone up, the next sibling of A is the sum S, which is passed only with Force.
    EXPECT_FALSE(tree.MoveNodeDown(Node("A")));
    EXPECT_TRUE(tree.MoveNodeDown(Node("A"), MovePastSum::Force));
    EXPECT_EQ(Outline(), u"R0B1b2S1A1a2s2l2Q0q1");
}

TEST_F(TreeNodes, StoresItsStreamAndRefusesACutOne)
{
    const auto stream = QByteArray::fromHex("0300 534254 00 c5000000 01000000  0100 e5 00 03000000 02000000 00000000 01000000 07000000");
    const QString path = folder.Path(u"tree.bin");
    tree.DeleteAll();
    tree.AddTail(std::make_unique<CNodeInfo>(2, "å", NodeKind::Sum, true, 7))->shown = true;
    EXPECT_FALSE(tree.SaveToFile(path, 197, TreeWriteAccess::Denied));
    ASSERT_TRUE(tree.SaveToFile(path, 197, TreeWriteAccess::Granted));
    EXPECT_EQ(folder.Read(u"tree.bin"), stream);

    CPReadFile file;
    ASSERT_TRUE(file.Open(path) && tree.ReadNodes(file));
    EXPECT_EQ(file.GetFormatVersion(), 197);
    // shown was true before saving and is false here: the stream does not carry it, and reading
    // replaces the old node.
    const CNodeInfo& node = *tree.GetFirst();
    EXPECT_EQ(std::tie(node.text, node.kind, node.level, node.shown, node.expanded, node.id),
              std::tuple(QString("å"), NodeKind::Sum, 2, false, true, 7));

    // Each proper prefix, from no bytes to one short of the whole, must fail and leave no
    // half-read nodes behind.
    for (int length = 0; length < stream.size(); ++length) {
        EXPECT_FALSE(tree.LoadFromFile(folder.Write(u"cut.bin", stream.left(length)))) << length;
        EXPECT_TRUE(tree.IsEmpty());
    }
}

} // namespace
