/*
 * Exercises two trees: a list-based one, whose rows are compared as a string of node ids with the
 * selected one in brackets, and a navigation tree, which reports to an owner. The second fixture
 * is itself that owner: it logs the id of each newly selected node, logs 0 for a double click, and
 * can forbid opening and closing.
 */
#include "Util/PUtil/lists/PTreeWnd.h"
#include "Util/PUtil/lists/fixtures/ExampleLists.h"

#include <QScrollBar>

namespace {

class TreeListTest : public testing::Test {
protected:
    TreeListTest()
    {
        FillExampleTree(tree);
        tree.resize(400, 400);
        ShowActive(tree);
    }

    CNodeInfo* Node(int id) const { return tree.GetNodeList().FindById(id); }
    /// The ids of the rows, with the selected one in brackets.
    QString Rows() const
    {
        QString ids;
        for (int row = 0; row < tree.GetCount(); ++row)
            ids += QString(tree.GetSel(row) ? "[%1]" : "%1").arg(tree.GetNodeAtRow(row)->id);
        return ids;
    }

    CPTreeList tree;
};

TEST_F(TreeListTest, RowsFollowTheExpandedNodes)
{
    EXPECT_EQ(Rows(), "12345679");
    tree.CollapseAll();
    EXPECT_EQ(Rows(), "1");
    // Selecting a hidden node opens the folders above it and no others: 7 opens to show 8, while 2
    // stays closed and 3, 4 and 5 get no rows.
    EXPECT_TRUE(tree.SelectNode(Node(8)));
    EXPECT_EQ(Rows(), "1267[8]9");
    tree.ExpandAll();
    tree.SelectNode(Node(4));
    // Node 4 loses its row, so the selection moves up to 2, the nearest node above it that is
    // still shown.
    tree.CollapseToFirstLevel();
    EXPECT_EQ(Rows(), "1[2]679");
    EXPECT_FALSE(Node(4)->shown);
}

TEST_F(TreeListTest, ANodeThatIsNotInUseGetsNoRowButItsChildrenDo)
{
    struct Unused : CNodeInfo {
        using CNodeInfo::CNodeInfo;
        bool IsInUse(const CTreeNodePtrList*, UseScope) override { return false; }
    };
    // The new folder comes between the closed 7 and node 8, so 8 now belongs to the folder and
    // gets a row, though the folder has none. The node list is changed directly, which is why
    // RebuildRows() must follow.
    tree.GetNodeList().InsertAfter(std::make_unique<Unused>(1, "", NodeKind::Folder), Node(7));
    tree.RebuildRows();
    EXPECT_EQ(Rows(), "123456789");
}

TEST_F(TreeListTest, IsWorkedByKeysAndClicks)
{
    tree.SelectNode(Node(4));
    // The first Left goes from 4 to its parent 2, and the second closes 2.
    QTest::keyClick(&tree, Qt::Key_Left);
    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_EQ(Rows(), "1[2]679");
    QTest::keyClick(&tree, 'f');
    QTest::keyClick(&tree, Qt::Key_Right);
    EXPECT_EQ(Rows(), "126[7]89");
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, {16, tree.GetItemRect(1).center().y()});
    EXPECT_EQ(Rows(), "1[2]3456789");

    int activated = NoRow;
    QObject::connect(&tree, &CPTreeList::DocumentActivated, [&](int row) { activated = row; });
    tree.SelectNode(Node(3));
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.GetItemRect(2).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(activated, 2);
}

TEST_F(TreeListTest, TheSelectionSurvivesMovesAndDeletions)
{
    tree.SelectNode(Node(3));
    EXPECT_TRUE(tree.MoveNodeDown());
    // Node 3 can pass 4 but not 5, so the second move is refused and the order stays.
    EXPECT_FALSE(tree.MoveNodeDown());
    EXPECT_EQ(Rows(), "124[3]5679");
    EXPECT_TRUE(tree.IsModified());
    tree.DeleteSubtree(Node(2));
    EXPECT_EQ(Rows(), "[1]679");
    tree.GetNodeList().DeleteAll();
    // An emptied tree still answers for row 0, with an end node instead of null.
    EXPECT_TRUE(tree.GetNodeAtRow(0)->IsEnd());
}

class NavigationTreeTest : public testing::Test, public TreeOwner {
protected:
    NavigationTreeTest()
    {
        tree.AddNode(nullptr, "Rubrik", 1, {.heading = true});
        group = tree.AddNode(nullptr, "Grupp", 3, {});
        leaf = tree.AddNode(group, "Sida", 7, {.checkBox = true});
        // The row is 300 high in a window of 150, so it can never be shown whole; a test below
        // relies on that.
        last = tree.AddNode(nullptr, "Sist", 9, {.rowHeight = 300});
        tree.Window().resize(200, 150);
        ShowActive(tree.Window());
    }

    void OnTreeSelChanged(const TreeNotifyInfo& info) override { changes << info.path.GetLastId(); }
    void OnTreeDoubleClick() override { changes << doubleClicked; }
    bool OnTreeExpanding(const TreeNotifyInfo&) override { return allowsToggle; }
    void Click(QPoint point) { QTest::mouseClick(tree.Window().viewport(), Qt::LeftButton, {}, point); }

    static constexpr int doubleClicked = 0;
    CPTreeRepr tree{this};
    CPTreeNode* group;
    CPTreeNode* leaf;
    CPTreeNode* last;
    QList<int> changes;
    bool allowsToggle = true;
};

TEST_F(NavigationTreeTest, KeysPassHeadingsButClicksDoNot)
{
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(&tree.Window(), key);
    Click({60, 5});
    Click({60, 5});
    // Down skips the heading 1 and reaches 3, Up finds only the heading above and stays, and Down
    // reaches 7. The first click selects the heading, and the second changes nothing and logs
    // nothing.
    EXPECT_EQ(changes, QList({3, 7, 1}));
    Click(tree.Window().GetNodeRowRect(leaf).center());
    EXPECT_EQ(tree.CollectCheckedNodes(), QList{leaf});
}

// The owner hears of a double click once the node it hit is current, but not of one that opened or closed a node.
TEST_F(NavigationTreeTest, ADoubleClickIsPassedOnOnlyWhenItDidNotToggle)
{
    QWidget* viewport = tree.Window().viewport();
    for (CPTreeNode* node : {group, last}) {
        const QPoint point = tree.Window().GetNodeRowRect(node).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
    }
    EXPECT_FALSE(group->expanded);
    EXPECT_EQ(changes, QList({3, 9, doubleClicked}));
}

TEST_F(NavigationTreeTest, TheCurrentNodeStaysInView)
{
    tree.SelectPath({3, 7});
    allowsToggle = false;
    EXPECT_FALSE(tree.SetExpanded(group, false));
    allowsToggle = true;
    // Closing the group hides the current node 7, so the group itself becomes current. Selecting 7
    // by its path opens the group again.
    Click(tree.Window().GetBoxRect(*group, tree.Window().GetNodeRowRect(group)).center());
    EXPECT_EQ(tree.GetCurrentNode(), group);
    tree.SelectPath(tree.GetPathOfId(7));
    EXPECT_TRUE(group->expanded);
    EXPECT_FALSE(tree.FindNodeByPath({3, 8}));
    tree.SetCurrentNode(last);
    // A row taller than the window is aligned by its top.
    EXPECT_EQ(tree.Window().GetNodeRowRect(last).top(), 0);
    tree.DeleteNode(last);
    EXPECT_FALSE(tree.GetCurrentNode());
}

} // namespace
