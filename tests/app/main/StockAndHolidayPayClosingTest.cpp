// The stock of goods and the holiday pay as an accountant documents them at the year end of the example's closing: the inventory list
// and its valuation, the certificate on the valuation and the holiday-pay debt, saved, opened again and carried into the next year.

#include "app/main/Registration.h"
#include "app/main/fixtures/NextYear.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// The list's rows and totals; the valuation's row, totals and rules; the certificate's summary; the holiday pay's base, debt and total.
QString Shown(ExampleClosing& closing)
{
    QStringList shown;
    for (const auto& [kind, ids] : {std::pair{Blk023, std::vector<CellId>{1010, 1410, 1700, 1011, 1411, 1701, 1610, 1620, 1630}},
                                    std::pair{Blk024, std::vector<CellId>{1010, 1210, 1310, 1350, 10000, 10001, 1600, 1610, 10002, 1620}},
                                    std::pair{Blk071, std::vector<CellId>{1202, 1302, 1402, 114, 115, 116}},
                                    std::pair{Blk008, std::vector<CellId>{1200, 1201, 1380, 1390, 1395, 1410, 1470, 1500}}}) {
        const CBlkData2* block = closing.blocks.GetBlock(kind);
        shown << (block ? ShownCells(*block, ids) : u"none"_s);
    }
    return shown.join(u'\n');
}

} // namespace

// 2025, stock of 712 600 on 1460: 1 000 kilos of coffee at 400 kronor (fair value 420 000) and 500 of tea at 680 (fair value 312 600) cost
// 740 000 and are worth 712 600 by the lowest value of each; 97 % of the cost is 717 800 (a deduction of 22 200), so the main rule's 712
// 600 is the stock value, as booked. The certificate sums the finished goods: 740 000 less 27 400 is 712 600. The holiday pay: wages of 1
// 092 000 and 600 000 at 12 % for 12 months make 203 040, less 70 040 taken out, the 133 000 on 2920. 2026: the list keeps its
// descriptions, the valuation its 3 % and its list, and the holiday pay its accounts with their new balances.
TEST(StockAndHolidayPayClosing, AddUpAsBookedAndAreCarriedIntoTheNextYear)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2& valuation = closing.AddAppendix(Blk024, 1460, u"Lagervärdering"_s);
    EnterCells(valuation, {{60, "1460"}});
    CBlkData2& list = closing.AddAppendix(Blk023, 1460, u"Inventeringslista"_s);
    ASSERT_TRUE(list.LinkTo(valuation.GetRef()));
    EnterCells(
        list,
        {{1010, "Kaffe"}, {1110, "1000"}, {1310, "400"}, {1510, "420000"}, {1011, "Te"}, {1111, "500"}, {1311, "680"}, {1511, "312600"}});
    EnterCells(closing.AddAppendix(Blk071, 1460, u"Intyg värdering"_s), {{1202, "740000"}, {1302, "27400"}});
    EnterCells(closing.AddAppendix(Blk008, 2920, u"Semesterlöneskuld"_s),
               {{60, "2920"}, {1000, "7210"}, {1001, "7220"}, {1390, "12"}, {1395, "12"}, {1460, "Uttagna dagar"}, {1470, "70040"}});
    const QString year2025 =
        Kronor(u"Kaffe|400 000,00|400 000,00|Te|340 000,00|312 600,00|740 000,00|732 600,00|712 600,00\n"
               u"Inventeringslista|740 000,00|732 600,00|712 600,00|712 600,00|740 000,00|22 200|717 800,00|Huv.|712 600,00\n"
               u"740 000,00|27 400,00|712 600,00|740 000,00|27 400,00|712 600,00\n"
               u"1 092 000|600 000|1 692 000|12,00|12|203 040|70 040|133 000"_s);
    EXPECT_EQ(Shown(closing), year2025);
    for (const BlockKind kind : {Blk024, Blk008})
        EXPECT_TRUE(closing.blocks.GetBlock(kind)->GetLedgerDifference().empty()) << int(kind);

    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    EXPECT_EQ(Shown(closing), year2025) << "reopened";

    ASSERT_NO_FATAL_FAILURE(CarryIntoTheNextYear(closing, 2026, {{1460, 10'000}, {4010, -10'000}, {2920, -5'000}, {7210, 5'000}}));
    EXPECT_EQ(Shown(closing), Kronor(u"Kaffe|||Te|||0,00|0,00|0,00\n"
                                     u"Inventeringslista|0,00|0,00|0,00|0,00|0,00|0|0,00|Huv.|0,00\n"
                                     u"|||||\n"
                                     u"5 000|0|5 000|||0||0"_s));
    // The list is still the valuation's part: counted again, it values the new stock.
    EnterCells(*closing.blocks.GetBlock(Blk023), {{1110, "1200"}, {1310, "410"}, {1510, "500000"}});
    EXPECT_EQ(ShownCells(*closing.blocks.GetBlock(Blk024), {1590, 1210, 1350, 1600, 10002, 1620}),
              Kronor(u"3,00|492 000,00|492 000,00|14 760|Alt.|477 240,00"_s));
}

// Work in progress under the valuation: the project's cost of 40 000 is its value by the lowest-value principle until a fair value
// says less, and the main rule counts it; 97 % of the cost, 38 800, is lower and gives the stock value.
TEST(StockAndHolidayPayClosing, AProjectUnderTheValuationCountsByTheMainRule)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    CBlkData2& valuation = closing.AddAppendix(Blk024, 1460, u"Lagervärdering"_s);
    CBlkData2& project = closing.AddAppendix(Blk009, 1460, u"Projekt"_s);
    ASSERT_TRUE(project.LinkTo(valuation.GetRef()));
    EnterCells(project, {{1071, "40000"}});
    EXPECT_EQ(ShownCells(valuation, {1210, 1350, 10000, 1610, 10002, 1620}),
              Kronor(u"40 000,00|40 000,00|40 000,00|38 800,00|Alt.|38 800,00"_s));
    EnterCells(valuation, {{1310, "30000"}});
    EXPECT_EQ(ShownCells(valuation, {1350, 10000, 10002, 1620}), Kronor(u"30 000,00|30 000,00|Huv.|30 000,00"_s));
}
