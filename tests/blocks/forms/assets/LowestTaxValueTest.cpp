/*
 * Checks the lowest tax value of Blk020, from the splitting of periods into year fractions to the
 * amounts read from an imported asset record. The fixture registers the forms and sets the older
 * fiscal years before a test creates its block. The tests type into cells, read the formatted
 * results back with ShownCells and so exercise the block's own recomputation; the last two switch
 * import mode on first.
 */
#include "blocks/engine/AssetRecord.h"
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
    // The divisor follows whether the period itself holds 29 February: March to December 2020
    // misses it and counts 365 days, July 2019 to June 2020 contains it and counts 366.
    EXPECT_EQ(DaysInYearOfPeriod(CPDate(2020, 3, 1), CPDate(2020, 12, 31)), 365);
    EXPECT_EQ(DaysInYearOfPeriod(CPDate(2019, 7, 1), CPDate(2020, 6, 30)), 366);
}

TEST_F(LowestTaxValue, StepsThePercentagesByTheLengthsOfTheFiscalYears)
{
    CBlkData2& twelveMonths = *blocks.CreateBlock(BlockKind::Blk020);
    EXPECT_EQ(ShownCells(twelveMonths, percents), "70,00|80,00|60,00|40,00|20,00|");

    books.SetYear(0, u"2020-01-01", u"2021-06-30");
    CBlkData2& eighteenMonths = *blocks.CreateBlock(BlockKind::Blk020);
    // The period counts as 1.5 years, so 1052 loses 1.5 x 30 = 45 points and this year's
    // acquisitions in 1090 lose 1.5 x 20 = 30.
    EXPECT_EQ(ShownCells(eighteenMonths, {1052, 1090}), "55,00|70,00");

    // The next year has twelve months again, and every older row keeps the step of its year.
    books.SetYear(0, u"2021-07-01", u"2022-06-30");
    eighteenMonths.ClearForNewYear();
    // The row from the long year has now lost 20 x 2.5 = 50 points. The older rows lie 20 lower
    // each, and the last stops at 0 where 10 - 20 would be negative.
    EXPECT_EQ(ShownCells(eighteenMonths, percents), "70,00|80,00|50,00|30,00|10,00|0,00");
}

TEST_F(LowestTaxValue, ChoosesTheLowerValueOfTheTwoRules)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk020);
    // 1060 is not typed here and shows the 20 000 of 1020. 1320 gives the rule chosen, 1 for the
    // main rule and 2 for the yearly rows, and 1330 gives its value.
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
    // The exact product is 20 799,80, which rounds to the same amount as the yearly rows; the main
    // rule is then given.
    EnterCell(block, 1015, "14714"); // 29 714 at 70 % is 20 800 too
    EXPECT_EQ(ShownCells(block, {1050, 1320, 1330}), "20\u00A0800|1|20\u00A0800");

    // Without amounts the yearly rows add up to 0, yet that 0 does not win as the lower value: the
    // main rule's 20 800 stands.
    ClearCellsOf(block, {1060, 1110, 1120});
    EXPECT_EQ(ShownCells(block, {1310, 1320, 1330}), "0|1|20\u00A0800");

    CNum2 handedOver;
    block.GetLinkedNumber(BlockKind::Blk040, 5040, handedOver);
    EXPECT_EQ(handedOver, 20800);
    // The variable still holds 20 800 from the first request, so this one must empty it and not
    // merely leave it untouched.
    block.GetLinkedNumber(BlockKind::Blk040, 5041, handedOver);
    EXPECT_TRUE(handedOver.IsEmpty());
}

// Proceeds of 130 000 against 100 000 + 20 000: the residual value stays at 0 and the 10 000 above it are shown as income.
TEST_F(LowestTaxValue, ShowsWhatMustBeTakenUpAsIncome)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk020);
    const struct {
        const char *proceeds, *shown; // 1040, 1045, 1050
    } cases[] = {{"130000", "0|10\u00A0000|0"}, {"120000", "0||0"}, {"5000", "115\u00A0000||80\u00A0500"}};
    // One block serves the cases in turn, so the 120 000 case also shows that the income of 10 000
    // is emptied again.
    for (const auto& [proceeds, shown] : cases) {
        EnterCells(block, {{1015, "100000"}, {1020, "20000"}, {1025, proceeds}});
        EXPECT_EQ(ShownCells(block, {1040, 1045, 1050}), shown) << proceeds;
    }
}

TEST_F(LowestTaxValue, KeepsTypedValuesWhileImportedAndAsksBeforeAChange)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk020);
    block.SetImportMode(true);
    block.CellChanged(2000);
    EXPECT_EQ(block.Cell(1100).GetCellState(), CellState::Normal);
    EXPECT_EQ(ShownCells(block, {16010}), "Bilagan är uppdaterad från Kelvo Vedivezodovadu");
    // The answer is queued before the question comes. Accepting it ends the imported state: 1100
    // is locked, the notice in 16010 is hidden, and one question in all has been asked.
    User().Answer(u"OK");
    ASSERT_TRUE(block.ConfirmEdit(1060));
    EXPECT_EQ(block.Cell(1100).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(block.Cell(16010).GetCellState(), CellState::Hidden);
    EXPECT_EQ(User().Texts().size(), 1);
}

// The register's report: 10 000 or 100 000 + 20 000 - 5 000 at 70 %, against 20 000 at 80 % and 10 000 - 2 000 at 60 %, whose
// lowest value the register gives as 4 900 where the block would compute 4 800.
TEST_F(LowestTaxValue, TakesTheRegistersReportAndKeepsItsRows)
{
    const struct {
        const char *rule, *opening, *shown;
    } cases[] = {{"HUVUDREGEL", "10000", "10\u00A0000|25\u00A0000|17\u00A0500|20\u00A0900|1|17\u00A0500"},
                 {"KOMPLETTERINGSREGEL", "100000", "100\u00A0000|115\u00A0000|80\u00A0500|20\u00A0900|2|20\u00A0900"}};
    for (const auto& [rule, opening, shown] : cases) {
        // The record's totals are the same in both cases, though only the first opening leads to
        // 25 000 and 17 500. The second case expects 115 000 and 80 500, so the block must compute
        // its main rule from the opening instead of copying those totals.
        AssetRecord record{.title = "Inventarier",
                           .rule = rule,
                           .lowestValue = "17500",
                           .openingResidual = opening,
                           .acquisitions = "20000",
                           .saleProceeds = "-5000",
                           .residualAmount = "25000",
                           .mainRulePercent = "70.00",
                           .mainRuleValue = "17500",
                           .complementaryValue = "20900"};
        record.years[0] = {.present = true, .remaining = "20000", .basis = "20000", .percent = "80.00", .lowest = "16000"};
        record.years[1] = {.present = true, .remaining = "10000", .grants = "-2000", .basis = "8000", .percent = "60.00", .lowest = "4900"};
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk020);
        block.SetImportMode(true);
        block.ImportAssetRecord(record);
        EXPECT_TRUE(block.IsFlaggedForRemoval());
        EXPECT_EQ(block.GetName(), "Inventarier");
        EXPECT_EQ(ShownCells(block, {1025, 1150}), "5\u00A0000|4\u00A0900") << "the proceeds without their sign, the register's row";
        EXPECT_EQ(ShownCells(block, {1015, 1040, 1050, 1310, 1320, 1330}), shown) << rule;
        EXPECT_EQ(block.Cell(1100).GetCellState(), CellState::Normal) << "open while imported";
    }
}
