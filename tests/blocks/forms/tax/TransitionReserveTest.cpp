#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

class TransitionReserve : public testing::Test, protected SampleBlocks {
protected:
    TransitionReserve()
    {
        RegisterTaxForms();
        books.SetYear(0, u"2000-01-01", u"2000-12-31");
    }
};

constexpr CellId parts[] = {1040, 1050, 1060, 1140, 1070};
constexpr CellId minimums[] = {1080, 1090, 1100, 1110, 1120, 1130};
constexpr CellId reversals[] = {1150, 1160, 1170, 1180, 1190, 1200, 1210};

} // namespace

TEST_F(TransitionReserve, GivesTheBaseItsTaxFreeTenthAndTheFirstReversal)
{
    const struct {
        const char *reserve93, *reserve94, *deficit93;
        const char* shown; // base, tax-free, taxable, tax-free reversed, first minimum
    } cases[] = {
        {"1000000", "900000", "0", "900\u00A0000|90\u00A0000|810\u00A0000|90\u00A0000|90\u00A0000"},
        // Beyond what the deficit leaves, the rest of the second reserve goes at once.
        {"500000", "400000", "200000", "400\u00A0000|30\u00A0000|370\u00A0000|30\u00A0000|130\u00A0000"},
        // Up to 4 000 kronor of taxable part goes at once.
        {"4000", "4000", "0", "4\u00A0000|400|3\u00A0600|400|3\u00A0600"},
        {"100000", "50000", "150000", "50\u00A0000|0|50\u00A0000|0|50\u00A0000"},
        {"200000", "123456", "0", "123\u00A0456|12\u00A0345|111\u00A0111|12\u00A0345|12\u00A0345"},
    };
    for (const auto& [reserve93, reserve94, deficit93, shown] : cases) {
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk036, {{1010, reserve93}, {1020, reserve94}, {1030, deficit93}});
        EXPECT_EQ(ShownCells(block, parts), shown) << reserve93 << " " << reserve94;
    }
}

TEST_F(TransitionReserve, ReversesAtLeastTheMinimumsAndSumsUpWhatIsDone)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk036, {{1010, "1000000"}, {1020, "900000"}, {1030, "0"}});
    EXPECT_EQ(ShownCells(block, minimums), "120\u00A0000|120\u00A0000|120\u00A0000|120\u00A0000|120\u00A0000|120\u00A0000");
    EXPECT_EQ(ShownCells(block, {1310, 1220}), "900\u00A0000|0");

    // A larger reversal in 1996 lowers the minimums of the later years, which follow; the earlier ones stay.
    EnterCells(block, {{1150, "95000"}, {1160, "200000"}});
    EXPECT_EQ(ShownCells(block, {1150, 1160, 1090, 1170, 1210}), "95\u00A0000|200\u00A0000|35\u00A0000|35\u00A0000|120\u00A0000");
    // A full recalculation keeps every typed reversal.
    EnterCells(block, {{1170, "1"}});
    block.Recalculate(wholeBlock);
    EXPECT_EQ(ShownCells(block, {1150, 1160, 1170}), "95\u00A0000|200\u00A0000|1");
}

TEST_F(TransitionReserve, CountsOnlyTheAssessmentsThatTheClosingYearHasReached)
{
    books.SetYear(0, u"1998-01-01", u"1998-12-31");
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk036, {{1010, "1000000"}, {1020, "900000"}, {1030, "0"}});
    EXPECT_EQ(ShownCells(block, {1280, 1290, 1300, 1310, 1220}), "120\u00A0000|||660\u00A0000|240\u00A0000");
    // The new year carries every amount over.
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1010, 1150}), "1\u00A0000\u00A0000|90\u00A0000");
}
