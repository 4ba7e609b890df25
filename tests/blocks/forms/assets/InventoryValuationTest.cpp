#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using InventoryValuation = FormsTest<RegisterAssetsForms>;

} // namespace

// The alternative rule: the acquisition value less 3 %, the deduction in whole kronor; the lower rule gives the stock value.
TEST_F(InventoryValuation, ChoosesTheLowerOfTheTwoRules)
{
    const struct {
        const char *acquisition, *lowest, *percent, *shown;
    } cases[] = {
        {"1234,50", "2000", "3", "37|1\u00A0197,50|Alt.|1\u00A0197,50"},
        {"1000", "900", "", "0|1\u00A0000,00|Huv.|900,00"}, // no percentage: no deduction
        {"1000", "970", "3", "30|970,00|Huv.|970,00"},      // equal values: the main rule
    };
    for (const auto& [acquisition, lowest, percent, shown] : cases) {
        CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk024);
        EXPECT_EQ(ShownCells(valuation, {1590}), "3,00");
        EnterCells(valuation, {{1590, percent}, {1210, acquisition}, {1350, lowest}});
        EXPECT_EQ(ShownCells(valuation, {1600, 1610, 10002, 1620}), shown) << acquisition << " " << percent;
    }
    // The added and the deducted lines count in every column.
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk024);
    EnterCells(valuation, {{1210, "1000"},
                           {1310, "1100"},
                           {1350, "1000"},
                           {1440, "200"},
                           {1450, "210"},
                           {1452, "200"},
                           {1530, "50"},
                           {1540, "60"},
                           {1542, "50"}});
    EXPECT_EQ(ShownCells(valuation, {1550, 1560, 1562, 10000, 10001}),
              "1\u00A0150,00|1\u00A0250,00|1\u00A0150,00|1\u00A0150,00|1\u00A0150,00");
}

// A part typed with its acquisition and fair value, or an added or deducted line, is worth the lower of the two by the lowest-value
// principle, and the main rule counts it: 1 000 000 at cost worth 900 000, plus a line of 50 000 worth 60 000, less one of 20 000
// worth 15 000, are 935 000 by the main rule against 1 030 000 less 3 % (30 900), 999 100, by the alternative. A value typed over
// the part's stays until its acquisition or fair value changes again; a list's parts keep the list's own lowest value.
TEST_F(InventoryValuation, ValuesATypedPartAtTheLowerOfCostAndFairValue)
{
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk024);
    EnterCells(valuation, {{1010, "Lager Mariestad"},
                           {1210, "1000000"},
                           {1310, "900000"},
                           {1440, "50000"},
                           {1450, "60000"},
                           {1530, "20000"},
                           {1540, "15000"}});
    EXPECT_EQ(ShownCells(valuation, {1350, 1452, 1542, 1425, 1562, 10000, 1610, 10002, 1620}),
              Kronor(u"900 000,00|50 000,00|15 000,00|900 000,00|935 000,00|935 000,00|999 100,00|Huv.|935 000,00"_s));
    EnterCell(valuation, 1350, "850000");
    EXPECT_EQ(ShownCells(valuation, {1350, 1620}), Kronor(u"850 000,00|885 000,00"_s));
    EnterCell(valuation, 1310, "950000");
    EXPECT_EQ(ShownCells(valuation, {1350, 1620}), Kronor(u"950 000,00|985 000,00"_s));

    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023);
    ASSERT_TRUE(list.LinkTo(valuation.GetRef()));
    EnterCells(list, {{1410, "1000"}, {1510, "800"}, {1411, "500"}, {1511, "600"}});
    EXPECT_EQ(ShownCells(valuation, {1211, 1311, 1351, 1350}), Kronor(u"1 500,00|1 400,00|1 300,00|950 000,00"_s));
}

// The law allows at most 3 % under the alternative rule: more is kept as typed, named, and computed as 3 %. A cost of 1 000 000 and
// a lowest value of 990 000.
TEST_F(InventoryValuation, TakesNoMoreObsolescenceThanTheLawAllows)
{
    const QString warning = u"Avgår: Inkurans (%): alternativregeln medger ett inkuransavdrag på högst 3 % (97 % av "
                            u"anskaffningsvärdet, 17 kap. 4 § inkomstskattelagen). Avdraget beräknas med 3 %."_s;
    const struct {
        BlockKind kind;
        const char *percent, *shown; // 1590, 1600, 1610, 10002
        bool warned;
    } cases[] = {
        {BlockKind::Blk024, "5", "5,00|30\u00A0000|970\u00A0000,00|Alt.", true},
        {BlockKind::Blk024, "3", "3,00|30\u00A0000|970\u00A0000,00|Alt.", false},
        {BlockKind::Blk024, "0,5", "0,50|5\u00A0000|995\u00A0000,00|Huv.", false},
        {BlockKind::Blk024Gml, "5", "5,00|30\u00A0000,00|970\u00A0000,00|Alt.", true},
    };
    for (const auto& [kind, percent, shown, warned] : cases) {
        User().boxes.clear();
        CBlkData2& valuation = *blocks.CreateBlock(kind);
        EnterCells(valuation, {{1210, "1000000"}, {1310, "990000"}});
        if (kind == BlockKind::Blk024)
            EnterCell(valuation, 1350, "990000");
        EnterCell(valuation, 1590, percent);
        EXPECT_EQ(ShownCells(valuation, {1590, 1600, 1610, 10002}), shown) << percent;
        EXPECT_EQ(User().LastText(), warned ? warning : QString()) << percent;
        // The check names it for as long as it stands.
        EXPECT_EQ(FindingTexts(valuation).filter(u"93: "_s),
                  warned ? QStringList{u"93: "_s + DescribeAppendix(valuation) +
                                       u": Avgår: Inkurans (%): 5,00 % är angivet, högst 3 % medges och avdraget beräknas med 3 %."_s}
                         : QStringList())
            << percent;
        // The printed line names the rule in full.
        EXPECT_EQ(valuation.SubstitutePlaceholders(u"Valdregel"_s),
                  QString::fromUtf8(shown).endsWith(u"Alt.") ? u"Alternativregeln"_s : u"Huvudregeln"_s)
            << percent;
    }
}

TEST_F(InventoryValuation, LeavesOutTheAlternativeRuleWhileAPartLacksItsCost)
{
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk024);
    EnterCells(valuation, {{1210, "1000"}, {1350, "800"}, {1315, "500"}, {1355, "500"}});
    EXPECT_EQ(ShownCells(valuation, {1410, 1550, 10001, 1600, 1610, 10002, 1620}), "|||||Huv.|1\u00A0300,00");
    CCheckList findings;
    valuation.CheckClosing(findings);
    ASSERT_FALSE(findings.AllFindings().empty());
    EXPECT_EQ(std::get<jump::Appendix>(findings.AllFindings().back()->target).cell, 1215);
}

// A list linked under the valuation fills the first free row after the last bound one; its row empties when it goes.
TEST_F(InventoryValuation, TakesItsPartsFromLinkedInventoryLists)
{
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk024);
    EnterCell(valuation, 1011, "Handräknat");
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023);
    list.SetName("Lager Borås");
    ASSERT_TRUE(list.LinkTo(valuation.GetRef()));
    EnterCells(list, {{1410, "1000"}, {1510, "800"}});
    EXPECT_EQ(ShownCells(valuation, {1010, 1210, 1310, 1350, 1425}), "Lager Borås|1\u00A0000,00|800,00|800,00|800,00");
    blocks.DeleteBlock(list.GetRef());
    EXPECT_EQ(ShownCells(valuation, {1010, 1210, 1350, 1425, 1011}), "|||0,00|Handräknat");
}

// An item on the list's last page goes with the page; the valuation takes the totals that are left.
TEST_F(InventoryValuation, TakesTheListsTotalsLeftWhenItsLastPageGoes)
{
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk024);
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023);
    ASSERT_TRUE(list.LinkTo(valuation.GetRef()));
    list.AddPage(Ask::No);
    // Row 0 of the second page carries the first page's sums; its first item stands in row 1.
    EnterCells(list, {{1410, "1000"}, {1510, "800"}, {idsPerPage + 1411, "500"}, {idsPerPage + 1511, "600"}});
    EXPECT_EQ(ShownCells(valuation, {1210, 1310, 1350}), "1\u00A0500,00|1\u00A0400,00|1\u00A0300,00");
    list.RemoveLastPage(Ask::No);
    EXPECT_EQ(ShownCells(valuation, {1210, 1310, 1350}), "1\u00A0000,00|800,00|800,00");
}

TEST_F(InventoryValuation, WeighsTheOlderFormByItsTotals)
{
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk024Gml);
    EnterCells(valuation, {{1210, "1000"}, {1310, "1100"}});
    EXPECT_EQ(ShownCells(valuation, {1580, 1570, 10000, 1600, 1610, 10002, 1620}),
              "1\u00A0000,00|1\u00A0100,00|1\u00A0000,00|30,00|970,00|Alt.|970,00");
    EnterCell(valuation, 1310, "900");
    EXPECT_EQ(ShownCells(valuation, {10000, 10002, 1620}), "900,00|Huv.|900,00");
}

// A deleted part takes every subtotal and total along, in both forms; the older form has no column of the lowest value.
TEST_F(InventoryValuation, SumsAnewWhenAPartIsDeleted)
{
    const struct {
        BlockKind kind;
        std::vector<CellId> shown;
        const char* expected;
    } cases[] = {
        {BlockKind::Blk024, {1410, 1420, 1425, 1560, 1620}, "500,00|400,00|400,00|400,00|400,00"},
        {BlockKind::Blk024Gml, {1580, 1570, 1610, 10002, 1620}, "500,00|400,00|485,00|Huv.|400,00"},
    };
    for (const auto& [kind, shown, expected] : cases) {
        CBlkData2& valuation = *blocks.CreateBlock(kind);
        EnterCells(valuation, {{1210, "1000"}, {1310, "1100"}, {1211, "500"}, {1311, "400"}});
        if (kind == BlockKind::Blk024)
            EnterCells(valuation, {{1350, "1000"}, {1351, "400"}});
        DeleteRow(valuation, 0);
        EXPECT_EQ(ShownCells(valuation, shown), expected) << int(kind);
    }
    // Deleting an empty row leaves the first row free for a list linked after.
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk024Gml);
    DeleteRow(valuation, 0);
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk023Gml);
    list.SetName("Lager Borås");
    ASSERT_TRUE(list.LinkTo(valuation.GetRef()));
    EXPECT_EQ(ShownCells(valuation, {1010, 1011}), "Lager Borås|");
}
