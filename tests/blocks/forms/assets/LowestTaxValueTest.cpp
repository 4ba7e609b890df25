#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "blocks/forms/assets/YearFractions.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

class LowestTaxValue : public testing::Test, protected SampleBlocks {
protected:
    LowestTaxValue()
    {
        RegisterAssetsForms();
        books.SetYear(2, u"2023-01-01", u"2023-12-31");
        books.SetYear(3, u"2022-01-01", u"2022-12-31");
    }
};

void ClearCellsOf(CBlkData2& block, std::initializer_list<CellId> ids)
{
    for (const CellId id : ids)
        EnterCell(block, id, "");
}

constexpr CellId percents[] = {1052, 1090, 1140, 1190, 1240, 1290};

} // namespace

TEST(YearFractions, SplitAPeriodAtEachYearEnd)
{
    const struct {
        const char *start, *end;
        double fraction;
    } cases[] = {{"2021-07-01", "2022-06-30", 1.00}, // 184/365 + 181/365
                 {"2019-07-01", "2020-06-30", 1.00}, // 184/365 + 182/366 = 1.0014
                 {"2020-03-01", "2020-12-31", 0.84}, // 306/365: no 29 February
                 {"2020-01-01", "2021-06-30", 1.50},
                 {"2022-01-01", "2021-12-31", 0}, // once without end
                 {"", "2021-12-31", 0}};
    for (const auto& [start, end, fraction] : cases)
        EXPECT_DOUBLE_EQ(RoundedYearFractionOfPeriod(CPDate(QString(start)), CPDate(QString(end))), fraction) << start << " " << end;
    EXPECT_EQ(DaysInYearOfPeriod(CPDate(2020, 3, 1), CPDate(2020, 12, 31)), 365);
    EXPECT_EQ(DaysInYearOfPeriod(CPDate(2019, 7, 1), CPDate(2020, 6, 30)), 366);
}

TEST_F(LowestTaxValue, StepsThePercentagesByTheLengthsOfTheFiscalYears)
{
    CBlkData2& twelveMonths = *blocks.CreateBlock(BlockKind::Blk020);
    EXPECT_EQ(ShownCells(twelveMonths, percents), "70,00|80,00|60,00|40,00|20,00|");

    books.SetYear(0, u"2020-01-01", u"2021-06-30");
    CBlkData2& eighteenMonths = *blocks.CreateBlock(BlockKind::Blk020);
    EXPECT_EQ(ShownCells(eighteenMonths, {1052, 1090}), "55,00|70,00");

    // The next year has twelve months again, and every older row keeps the step of its year.
    books.SetYear(0, u"2021-07-01", u"2022-06-30");
    eighteenMonths.ClearForNewYear();
    EXPECT_EQ(ShownCells(eighteenMonths, percents), "70,00|80,00|50,00|30,00|10,00|0,00");
}

TEST_F(LowestTaxValue, ChoosesTheLowerValueOfTheTwoRules)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk020);
    EnterCells(block, {{1015, "100000"}, {1020, "20000"}, {1025, "5000"}});
    // 115 000 at 70 %, against this year's acquisitions at 80 %.
    EXPECT_EQ(ShownCells(block, {1040, 1050, 1060, 1080, 1100, 1320, 1330}),
              "115\u00A0000|80\u00A0500|20\u00A0000|20\u00A0000|16\u00A0000|2|16\u00A0000");
    EnterCell(block, 1110, "10000");
    EnterCell(block, 1120, "-2000");
    // 16 000 + 8 000 at 60 %.
    EXPECT_EQ(ShownCells(block, {1130, 1150, 1310, 1320, 1330}), "8\u00A0000|4\u00A0800|20\u00A0800|2|20\u00A0800");
    EnterCell(block, 1015, "15750"); // 30 750 at 70 %
    EXPECT_EQ(ShownCells(block, {1050, 1320, 1330}), "21\u00A0525|2|20\u00A0800");
    EnterCell(block, 1015, "14714"); // 29 714 at 70 % is 20 800 too
    EXPECT_EQ(ShownCells(block, {1050, 1320, 1330}), "20\u00A0800|1|20\u00A0800");

    ClearCellsOf(block, {1060, 1110, 1120});
    EXPECT_EQ(ShownCells(block, {1310, 1320, 1330}), "0|1|20\u00A0800");

    CNum2 handedOver;
    block.GetLinkedNumber(BlockKind::Blk040, 5040, handedOver);
    EXPECT_EQ(handedOver, 20800);
    block.GetLinkedNumber(BlockKind::Blk040, 5041, handedOver);
    EXPECT_TRUE(handedOver.IsEmpty());
}

TEST_F(LowestTaxValue, KeepsTypedValuesWhileImportedAndAsksBeforeAChange)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk020);
    block.SetImportMode(true);
    block.CellChanged(2000);
    EXPECT_EQ(block.Cell(1100).GetCellState(), CellState::Normal);
    EXPECT_EQ(ShownCells(block, {16010}), "Bilagan är uppdaterad från Kelvo Vedivezodovadu");
    User().Answer(u"OK");
    ASSERT_TRUE(block.ConfirmEdit(1060));
    EXPECT_EQ(block.Cell(1100).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(block.Cell(16010).GetCellState(), CellState::Hidden);
    EXPECT_EQ(User().Texts().size(), 1);
}
