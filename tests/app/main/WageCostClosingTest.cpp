// The wage cost reconciled against the PAYE returns, as the appendix list places it under the example's wage costs.

#include "app/main/Registration.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The example books 1 092 000 and 600 000 of wages and 9 000 more holiday pay debt (7210, 7220, 7290). Of the wages, 5 000 were paid
// in amounts under 1 000 kronor that no return holds: the returns give 1 687 000, and the debts 100 000 and 109 000 make the period's
// cost 1 696 000. The accounts, negated as costs under "Personalkostnader", less those 5 000 are -1 696 000: no difference.
TEST(WageCostClosing, WagesUnderAThousandComeOffTheWageCostAccounts)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    // As the guide makes them when "Skapa även bilagor till resultaträkning" is ticked.
    closing.books.closing.appendixTreeFlags.makeIncomeStatementAppendices = true;
    closing.appendixTree.BuildIncomeStatementAppendices();
    CBlkData2& form = closing.AddAppendix(BlockKind::Blk049, 7210, u"Avstämning löner mot uppbördsdeklarationer"_s);
    const std::pair<CellId, QString> entries[] = {{1010, u"100000"_s}, {1030, u"1687000"_s}, {1110, u"109000"_s}, {1140, u"7210"_s},
                                                  {1141, u"7220"_s},   {1142, u"7290"_s},    {1450, u"5000"_s}};
    for (const auto& [id, text] : entries)
        EnterCell(form, id, text);
    const QString expected = Kronor(u"1 696 000,00|-1 701 000,00|-1 696 000,00|0,00"_s);
    EXPECT_EQ(ShownCells(form, {1130, 1440, 1460, 1470}), expected);

    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    const CBlkData2* reopened = closing.blocks.GetBlock(BlockKind::Blk049);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(ShownCells(*reopened, {1130, 1440, 1460, 1470}), expected);
}
