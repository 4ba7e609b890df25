#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/printouts/BilageForteckning.h"

#include <gtest/gtest.h>

TEST(AppendixIndex, PrintsTheTitlePageAndLeavesOutNodesWithoutABlock)
{
    TestFrame frame;
    CBokfData& data = frame.example;
    CBilageForteckning index(data);
    const QStringList main = PrintedLines(index, CBilageForteckning::MainAppendicesOnly).at(0);
    EXPECT_TRUE(main.contains("Vallkorsbilagor"));
    EXPECT_TRUE(main.contains("Org nr " + data.books.closing.GetOrgNumber()));
    EXPECT_TRUE(main.contains("Innehåll | bilaga"));
    // No form is registered in this program, so no node of the tree finds a block: nodes without one are left out.
    ASSERT_NE(data.appendixTree.GetFirst(), nullptr);
    EXPECT_EQ(main.last(), "Innehåll | bilaga") << main.join(u'\n').toStdString();
    const QStringList all = PrintedLines(index, CBilageForteckning::WithSubAppendices).at(0);
    EXPECT_EQ(all.last(), "Innehåll | bilaga");
}
