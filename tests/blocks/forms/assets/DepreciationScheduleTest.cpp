/*
 * Tests the depreciation schedules: 022 with its variants, the planned one, and the one for
 * buildings. EnterCells works like typing and recomputes rows, page sums and the linked appendix
 * above, while Num, Int and Check write a cell without that, as an import does. A row number is
 * added to a column's id, and idsPerPage to reach the next page. The method box decides how the
 * rate is read, and the year in the books decides which days count, so a test sets the year before
 * the rows are computed.
 */
#include "blocks/forms/assets/DepreciationSchedule.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

constexpr CellId secondPage = idsPerPage;

class DepreciationSchedules : public testing::Test, protected SampleBlocks {
protected:
    DepreciationSchedules()
    {
        // Must run before Schedule() is called: its static_cast holds only if kind 022 creates a
        // CBlk022.
        RegisterAssetsForms();
        books.SetYear(0, u"2021-01-01", u"2021-12-31");
    }
    ~DepreciationSchedules() override { blocks.RemoveAllBlocks(); }
    Q_DISABLE_COPY_MOVE(DepreciationSchedules)

    CBlk022& Schedule() { return static_cast<CBlk022&>(*blocks.CreateBlock(BlockKind::Blk022)); }
};

} // namespace

// Hand calculations: the asset's days in the year over the year's length, then the method, truncated to whole kronor.
TEST_F(DepreciationSchedules, DepreciatesForTheAssetsDaysInTheYear)
{
    // The method cell tells how the rate is read: 1035 as years of life, 15000 as months and 1045
    // as percent a year, so 5, 60 and 20 each give 20 000 of 100 000. Bought on 1 July the asset
    // has 184 days, and 20 000 x 184 / 365 = 10 082,19 is cut to 10 082. The long period has 547
    // days but is divided by 366, so it gives more than one year's amount.
    const struct {
        const char *start, *end, *acquired;
        CellId method;
        const char *rate, *value, *year;
    } cases[] = {
        {"2021-01-01", "2021-12-31", "2021-07-01", 1035, "5", "100000", "10\u00A0082"}, // 184 / 365 x 20 %
        {"2021-01-01", "2021-12-31", "2021-07-01", 15000, "60", "100000", "10\u00A0082"},
        {"2021-01-01", "2021-12-31", "2021-07-01", 1045, "20", "100000", "10\u00A0082"},
        {"2021-01-01", "2021-12-31", "2020-03-01", 1035, "5", "100000", "20\u00A0000"}, // bought before the year
        {"2021-01-01", "2021-12-31", "", 1035, "5", "100000", "20\u00A0000"},
        {"2021-01-01", "2021-12-31", "2022-01-15", 1035, "5", "100000", "0"}, // after the closing date
        {"2023-01-01", "2024-06-30", "", 1035, "5", "100000", "29\u00A0890"}, // 547 / 366 x 20 %
        {"2021-01-01", "2021-12-31", "", 1045, "33,33", "10000", "3\u00A0333"},
        {"2021-01-01", "2021-12-31", "2021-10-01", 15000, "36", "12345", "1\u00A0037"}, // 92 / 365 x 12 / 36
        {"2021-01-01", "2021-12-31", "", 1035, "0", "100000", ""},                      // a rate of 0 gives no depreciation
    };
    for (const auto& [start, end, acquired, method, rate, value, year] : cases) {
        books.SetYear(0, QString(start), QString(end));
        CBlk022& schedule = Schedule();
        EnterCells(schedule, {{method, "J"}, {1050, acquired}, {1280, rate}, {1150, value}});
        EXPECT_EQ(ShownCells(schedule, {1450}), year) << start << " " << acquired << " " << method << " " << rate;
    }
}

TEST_F(DepreciationSchedules, CapsTheDepreciationAndKeepsWhatIsNotDepreciable)
{
    // A fifth of the depreciable amount is cut to what is left to write off: with 95 000 before, 5
    // 000. Too much written off before gives 0, and the sum in 1550 still shows it. The book value
    // takes off no more than the depreciable amount, so in the last case it is 100 000 - 80 000 =
    // 20 000 and not 10 000.
    const struct {
        const char *value, *depreciable, *before, *shown;
    } cases[] = {
        {"100000", "", "95000", "100\u00A0000|5\u00A0000|100\u00A0000|0"},
        {"100000", "", "105000", "100\u00A0000|0|105\u00A0000|0"},
        {"100000", "80000", "90000", "80\u00A0000|0|90\u00A0000|20\u00A0000"},
    };
    for (const auto& [value, depreciable, before, shown] : cases) {
        CBlk022& schedule = Schedule();
        EnterCells(schedule, {{1035, "J"}, {1280, "5"}, {1150, value}, {1350, before}});
        // Left out when empty, so that 1250 keeps following the acquisition value.
        if (*depreciable)
            EnterCell(schedule, 1250, depreciable);
        EXPECT_EQ(ShownCells(schedule, {1250, 1450, 1550, 1650}), shown) << value << " " << depreciable << " " << before;
    }
    // The depreciable amount follows the acquisition value and never exceeds it.
    CBlk022& schedule = Schedule();
    EnterCell(schedule, 1150, "80000");
    EnterCell(schedule, 1250, "90000");
    EXPECT_EQ(ShownCells(schedule, {1250}), "80\u00A0000");
}

TEST_F(DepreciationSchedules, LetsTheChangedMethodBoxWinAndFallsBackToPercent)
{
    CBlk022& schedule = Schedule();
    // A new schedule starts with percent per year, and the headings in 2000, 2002 and 2004 follow
    // the method.
    EXPECT_EQ(ShownCells(schedule, {1035, 15000, 1045, 2000, 2002, 2004}), "N|N|J|Avskr.|% per|år");
    EnterCells(schedule, {{1150, "100000"}, {1280, "5"}});
    EXPECT_EQ(ShownCells(schedule, {1450}), "5\u00A0000");
    EnterCell(schedule, 1035, "J");
    EXPECT_EQ(ShownCells(schedule, {1035, 15000, 1045, 2000, 2002, 2004, 1450}), "J|N|N|Nyttj.|period|år|20\u00A0000");
    // Read as months, the rate of 5 would give 100 000 x 12 / 5 = 240 000 for the year, so the cap
    // at the depreciable amount takes over.
    EnterCell(schedule, 15000, "J");
    EXPECT_EQ(ShownCells(schedule, {1035, 15000, 1045, 2004, 1450}), "N|J|N|mån.|100\u00A0000"); // 5 months: capped
    EXPECT_EQ(ShownCells(schedule, {1451, 1551, 1651}), "0|0|0");                                // every row is recomputed
    // One method must stay chosen. Clearing the months box brings percent back, and clearing
    // percent itself has no effect.
    EnterCell(schedule, 15000, "N");
    EXPECT_EQ(ShownCells(schedule, {1035, 15000, 1045, 1450}), "N|N|J|5\u00A0000");
    EnterCell(schedule, 1045, "N");
    EXPECT_EQ(ShownCells(schedule, {1045}), "J");

    // Unlocked, the computed columns take input and keep it.
    EXPECT_EQ(schedule.Cell(1450).GetCellState(), CellState::ReadOnly);
    // Box 1036 opens the computed cells. From then on a change of rate leaves the typed 777 alone,
    // but the total in 1780 still follows it. Clearing the box discards the typed amount and
    // computes the row anew.
    EnterCell(schedule, 1036, "J");
    EXPECT_EQ(schedule.Cell(1450).GetCellState(), CellState::Normal);
    EnterCell(schedule, 1450, "777");
    EnterCell(schedule, 1280, "10");
    EXPECT_EQ(ShownCells(schedule, {1450, 1780}), "777|777");
    EnterCell(schedule, 1036, "N");
    EXPECT_EQ(ShownCells(schedule, {1450}), "10\u00A0000");
}

TEST_F(DepreciationSchedules, CarriesItsSumsToLaterPagesAndHandsTheTotalsTo016)
{
    // The balances match the two assets below: cost 100 000 + 50 000, and depreciation 15 000
    // before plus 20 000 + 5 000 for the year. Accumulated depreciation is a credit, hence the
    // minus.
    books.AddAccount(1220, 150000);
    books.AddAccount(1229, -40000);
    books.AddAccount(7832, 25000);
    CBlkData2& rollForward = *blocks.CreateBlock(BlockKind::Blk016);
    CBlk022& schedule = Schedule();
    ASSERT_TRUE(schedule.LinkTo(rollForward.GetRef()));
    schedule.AddPage(Ask::No);
    EnterCells(schedule, {{1025, "1220"},
                          {1030, "1229"},
                          {1040, "7832"},
                          {1035, "J"},
                          {1150, "100000"},
                          {1280, "5"},
                          {1350, "15000"},
                          {secondPage + 1151, "50000"},
                          {secondPage + 1281, "10"}});
    EXPECT_EQ(ShownCells(schedule, {secondPage + 1080, secondPage + 1150, secondPage + 1350, secondPage + 1450, secondPage + 1025,
                                    secondPage + 2000, 15001, secondPage + 15001}),
              "TRANSPORTSUMMA|100\u00A0000|15\u00A0000|20\u00A0000|1220|Nyttj.|TRANSPORTSUMMA|SUMMA");
    EXPECT_EQ(ShownCells(schedule, {secondPage + 1750, secondPage + 1770, secondPage + 1780, secondPage + 1790, secondPage + 1800}),
              "150\u00A0000|15\u00A0000|25\u00A0000|40\u00A0000|110\u00A0000");
    EXPECT_EQ(schedule.Cell(secondPage + 1150).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(schedule.Cell(secondPage + 1035).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(ShownCells(rollForward, {1060, 1100}), "15\u00A0000,00|25\u00A0000,00");
    // Set to 5 first, to tell a written empty value from an untouched one. Block 016 gets an empty
    // amount for a cell the schedule does not feed, while a request from block 020 changes
    // nothing.
    CNum2 other = 5;
    schedule.GetLinkedNumber(BlockKind::Blk016, 1050, other);
    EXPECT_TRUE(other.IsEmpty());
    schedule.GetLinkedNumber(BlockKind::Blk020, 1060, other = 5);
    EXPECT_EQ(other, 5);

    // The ledger holds what the schedule says: no difference, until the year's depreciation is short by 1 000.
    EXPECT_TRUE(schedule.GetLedgerDifference().empty());
    // 50 000 over 12,5 years is 4 000 instead of 5 000. A difference is the schedule less the
    // ledger: -39 000 against -40 000 gives 1 000 on 1229, and 24 000 against 25 000 gives -1 000
    // on 7832.
    EnterCell(schedule, secondPage + 1281, "12,5");
    const LedgerDifferences differences = schedule.GetLedgerDifference();
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].account, 1229);
    EXPECT_EQ(differences[1].account, 7832);
    EXPECT_EQ(differences[0].amount, 1000); // 39 000 written off against 40 000 booked
    EXPECT_EQ(differences[1].amount, -1000);
}

// An asset on the last page goes with the page; the appendix above takes the totals that are left, not those of the page that went.
TEST_F(DepreciationSchedules, TellTheAppendixAboveOfTheTotalsLeftWhenTheLastPageGoes)
{
    // The two kinds keep the rate in different columns, 1280 and 1950, and feed different cells
    // above: block 016 takes the year's depreciation, block 040 the book value.
    const struct {
        BlockKind schedule, above;
        CellId rate, taken;
        const char *withPage, *withoutPage;
    } cases[] = {
        // 20 000 on the first page and 5 000 on the second as the year's depreciation
        {BlockKind::Blk022, BlockKind::Blk016, 1280, 1100, "25\u00A0000,00", "20\u00A0000,00"},
        // book values 80 000 and 45 000
        {BlockKind::Blk022DPlan, BlockKind::Blk040, 1950, 5040, "125\u00A0000,00", "80\u00A0000,00"},
    };
    for (const auto& [kind, aboveKind, rate, taken, withPage, withoutPage] : cases) {
        CBlkData2& above = *blocks.CreateBlock(aboveKind);
        CBlkData2& schedule = *blocks.CreateBlock(kind);
        ASSERT_TRUE(schedule.LinkTo(above.GetRef()));
        schedule.AddPage(Ask::No);
        // Row 0 of the second page carries the first page's sums; its first asset stands in row 1.
        EnterCells(schedule, {{1035, "J"}, {1150, "100000"}, {rate, "5"}, {secondPage + 1151, "50000"}, {secondPage + rate + 1, "10"}});
        EXPECT_EQ(ShownCells(above, {taken}), withPage) << int(kind);
        // No cell is typed here, so the removal itself has to pass the lower totals on.
        schedule.RemoveLastPage(Ask::No);
        EXPECT_EQ(ShownCells(above, {taken}), withoutPage) << int(kind);
    }
}

TEST_F(DepreciationSchedules, NamesItsVariantInTheCodeAndTheHelp)
{
    // Only the first letter after the dot counts, in either case, so 022.Axy is A. A missing or
    // unknown letter gives D, and the block code is written back with a capital letter.
    const struct {
        const char* code;
        CBlk022::Variant variant;
        const char* blockCode;
    } cases[] = {{"022.A", CBlk022::Variant::A, "022.A"},   {"022.a", CBlk022::Variant::A, "022.A"},
                 {"022.Axy", CBlk022::Variant::A, "022.A"}, {"022", CBlk022::Variant::D, "022.D"},
                 {"022.", CBlk022::Variant::D, "022.D"},    {"022.X", CBlk022::Variant::D, "022.D"},
                 {"022.B", CBlk022::Variant::B, "022.B"},   {"022.f", CBlk022::Variant::F, "022.F"}};
    CBlk022& schedule = Schedule();
    // Read while the schedule still has its first variant, D, whose 400 is part of the number; B
    // is therefore 200 lower.
    const int plainHelp = schedule.GetHelpContextId(1150);
    for (const auto& [code, variant, blockCode] : cases) {
        schedule.SetVariantFromText(code);
        EXPECT_EQ(schedule.GetVariant(), variant) << code;
        EXPECT_EQ(schedule.GetBlockCode(), blockCode) << code;
    }
    // D adds 400 to the engine's help context and B 200.
    schedule.SetVariantFromText("022.B");
    EXPECT_EQ(schedule.GetHelpContextId(1150), plainHelp - 200);
}

TEST_F(DepreciationSchedules, KeepsAnImportedScheduleUntilTheUserConfirmsAChange)
{
    CBlk022& schedule = Schedule();
    EnterCells(schedule, {{1035, "J"}, {1150, "100000"}, {1280, "5"}, {1151, "50000"}, {1281, "5"}});
    // Import mode flags the schedule, shows the notice, hides the unlock box 1036 and opens the
    // computed cells, so that they can hold the register's own amounts.
    schedule.SetImportMode(true);
    EXPECT_TRUE(schedule.IsFlaggedForRemoval());
    EXPECT_EQ(ShownCells(schedule, {16010}), "Bilagan är uppdaterad från Kelvo Vedivezodovadu");
    EXPECT_EQ(schedule.Cell(1036).GetCellState(), CellState::Hidden);
    EXPECT_EQ(schedule.Cell(1450).GetCellState(), CellState::Normal);
    schedule.Num(1450) = 3000; // as the register gave it
    schedule.Num(1451) = 4000;
    User().Answer(u"Avbryt");
    EXPECT_FALSE(schedule.ConfirmEdit(1280));
    User().Answer(u"OK");
    ASSERT_TRUE(schedule.ConfirmEdit(1280));
    EXPECT_FALSE(schedule.IsFlaggedForRemoval());
    // After the confirmation only the changed row is computed: 100 000 over 10 years. Row 1 keeps
    // the imported 4 000.
    EnterCell(schedule, 1280, "10");
    EXPECT_EQ(ShownCells(schedule, {1450, 1451, 1037}), "10\u00A0000|4\u00A0000|Lås upp alla fält");
    // A new method recomputes both rows, so the imported 4 000 gives way to 5 percent of 50 000.
    // Row 0 stays at 10 000, as 10 years and 10 percent agree.
    EnterCell(schedule, 1045, "J");
    EXPECT_EQ(ShownCells(schedule, {1450, 1451}), "10\u00A0000|2\u00A0500");
}

// The import writes the first page's accounts and method straight into the cells, and the later pages follow only when the pages
// are brought in line.
TEST_F(DepreciationSchedules, BringsTheLaterPagesInLineWithTheFirst)
{
    CBlk022& schedule = Schedule();
    schedule.AddPage(Ask::No);
    schedule.Int(1025) = 1220;
    schedule.Int(1040) = 7832;
    // A direct write does not clear the other method boxes, so percent is taken off by hand.
    schedule.Check(15000) = true;
    schedule.Check(1045) = false;
    schedule.SetImportMode(true);
    // Copies accounts, method, headings and the import flag to page two. Account 1030 was not set
    // on the first page and is empty there too.
    schedule.RecalculatePages();
    EXPECT_EQ(ShownCells(schedule, {secondPage + 1025, secondPage + 1030, secondPage + 1040, secondPage + 16000, secondPage + 15000,
                                    secondPage + 2000, secondPage + 2002, secondPage + 2004}),
              "1220||7832|1|J|Nyttj.|period|mån.");
    User().Answer(u"OK");
    ASSERT_TRUE(schedule.ConfirmEdit(1280));
    EXPECT_EQ(ShownCells(schedule, {16000, secondPage + 16000}), "0|0");
}

TEST_F(DepreciationSchedules, RollsTheDepreciationOnAtTheNewYear)
{
    CBlk022& schedule = Schedule();
    EnterCells(schedule, {{1035, "J"}, {1050, "2021-07-01"}, {1150, "100000"}, {1280, "5"}});
    EXPECT_EQ(ShownCells(schedule, {1450, 1550, 1650}), "10\u00A0082|10\u00A0082|89\u00A0918");
    // The new year must be in the books before ClearForNewYear, which moves the accumulated 10 082
    // to 1350 and computes a whole year of 20 000. That makes 30 082 written off and 69 918 left.
    books.SetYear(0, u"2022-01-01", u"2022-12-31");
    schedule.ClearForNewYear();
    EXPECT_EQ(ShownCells(schedule, {1350, 1450, 1550, 1650}), "10\u00A0082|20\u00A0000|30\u00A0082|69\u00A0918");
}

// The planned depreciation counts the whole period, whatever the acquisition date; the buildings count days as 022 does.
TEST_F(DepreciationSchedules, GiveThePlannedDepreciationByThePeriodOrByDays)
{
    // Blk022Plan gives the whole 20 000 even for an asset bought after the closing date, where
    // Blk022DPlan gives 0. Its case in months is 12 345 x 12 / 36 = 4 115, without a share of
    // days. A value of 3 700 over 37 years must come out as 100: cutting a figure just below it
    // would show 99, so it is rounded first.
    const struct {
        BlockKind kind;
        const char *start, *end, *acquired;
        CellId method;
        const char *rate, *value, *year;
    } cases[] = {
        {BlockKind::Blk022Plan, "2021-01-01", "2021-12-31", "2021-07-01", 1035, "5", "100000", "20\u00A0000"},
        {BlockKind::Blk022Plan, "2021-01-01", "2021-12-31", "2022-01-15", 15000, "60", "100000", "20\u00A0000"},
        {BlockKind::Blk022Plan, "2023-01-01", "2024-06-30", "", 1035, "5", "100000", "29\u00A0890"}, // 547 / 366
        {BlockKind::Blk022Plan, "2021-01-01", "2021-12-31", "2021-10-01", 15000, "36", "12345", "4\u00A0115"},
        {BlockKind::Blk022DPlan, "2021-01-01", "2021-12-31", "2021-07-01", 1045, "20", "100000", "10\u00A0082"},
        {BlockKind::Blk022DPlan, "2021-01-01", "2021-12-31", "2022-01-15", 1035, "5", "100000", "0"},
        {BlockKind::Blk022DPlan, "2024-01-01", "2024-12-31", "", 1035, "5", "100000", "20\u00A0000"}, // 366 of 366
        {BlockKind::Blk022DPlan, "2021-01-01", "2021-12-31", "", 1035, "37", "3700", "100"},          // just below 100 before rounding
    };
    for (const auto& [kind, start, end, acquired, method, rate, value, year] : cases) {
        books.SetYear(0, QString(start), QString(end));
        CBlkData2& schedule = *blocks.CreateBlock(kind);
        EnterCells(schedule, {{method, "J"}, {1050, acquired}, {1950, rate}, {1150, value}});
        EXPECT_EQ(ShownCells(schedule, {1450}), year) << start << " " << acquired << " " << method << " " << rate;
    }
}

TEST_F(DepreciationSchedules, RecomputeAPlannedRowFromEveryColumnThatFeedsIt)
{
    CBlkData2& plan = *blocks.CreateBlock(BlockKind::Blk022Plan);
    EnterCells(plan, {{1035, "J"}, {1150, "100000"}, {1950, "5"}});
    EXPECT_EQ(ShownCells(plan, {2050, 1450}), "100\u00A0000|20\u00A0000");
    // A lowered depreciable amount is written off at once, not only at the next full recomputation.
    EnterCell(plan, 2050, "50000");
    // 50 000 / 5 = 10 000, but the book value is still counted from the full acquisition value:
    // 100 000 - 10 000.
    EXPECT_EQ(ShownCells(plan, {1450, 1650}), "10\u00A0000|90\u00A0000");
    // With 45 000 written off before, only 5 000 of the depreciable 50 000 is left, so the year's
    // 10 000 is cut.
    EnterCell(plan, 1350, "45000");
    EXPECT_EQ(ShownCells(plan, {1450, 1550}), "5\u00A0000|50\u00A0000");
    // A depreciable amount without an acquisition value is emptied; a date text is written out, other text stays.
    EnterCell(plan, 2051, "1000");
    EnterCell(plan, 1051, "20210701");
    EnterCell(plan, 1052, "juli");
    EXPECT_EQ(ShownCells(plan, {2051, 1051, 1052}), "|2021-07-01|juli");

    // The closing check names the accumulated-depreciation account first.
    CCheckList findings;
    plan.CheckClosing(findings);
    ASSERT_EQ(findings.AllFindings().size(), 3u);
    EXPECT_EQ(std::get<jump::Appendix>(findings.AllFindings()[0]->target).cell, 1030);
}

TEST_F(DepreciationSchedules, HandTheBuildingsBookValueTo040AndRetakeThePeriod)
{
    CBlkData2& buildings = *blocks.CreateBlock(BlockKind::Blk022DPlan);
    EnterCells(buildings, {{1035, "J"}, {1050, "2021-07-01"}, {1150, "100000"}, {1950, "5"}});
    // The 7 shows whether the amount is written. Unlike 022, which leaves it alone, the buildings
    // empty it for block 020.
    CNum2 amount = 7;
    buildings.GetLinkedNumber(BlockKind::Blk040, 5040, amount);
    EXPECT_EQ(amount, 89918); // 100 000 - 10 082
    buildings.GetLinkedNumber(BlockKind::Blk020, 5040, amount = 7);
    EXPECT_TRUE(amount.IsEmpty());
    buildings.GetLinkedNumber(BlockKind::Blk016, 1100, amount);
    EXPECT_EQ(amount, 10082);

    // A new balance date reaches the rows at the next header refresh.
    books.SetYear(0, u"2021-01-01", u"2021-09-30");
    // The divisor stays at 365 though the period has nine months: 20 000 x 92 / 365 = 5 041,09,
    // cut to 5 041.
    buildings.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(buildings, {1450}), "5\u00A0041"); // 92 / 365 x 20 000
}

// Codes 720 and 721 take the acquisition values before and in the year, 725, 724 and 726 the totals.
TEST_F(DepreciationSchedules, ExportTheBuildingsToTheTaxReturn)
{
    CBlkData2& buildings = *blocks.CreateBlock(BlockKind::Blk022DPlan);
    // The second building is bought on the closing date and still counts as bought in the year,
    // with one day's depreciation. The third is bought after the year, so it is in neither 720 nor
    // 721, yet its 5 000 is part of 726: 1 305 000 - 120 000 - 20 016 = 1 164 984.
    EnterCells(buildings, {{1035, "J"},
                           {1050, "2015-05-01"},
                           {1150, "1000000"},
                           {1950, "50"},
                           {1350, "120000"},
                           {1051, "2021-12-31"},
                           {1151, "300000"},
                           {1951, "50"},
                           {1052, "2022-01-10"},
                           {1152, "5000"}});
    QStringList exported;
    for (const auto& [code, amount] : buildings.GetTaxExportAmounts())
        exported << code + " " + amount.ToText();
    // 20 000 for the whole year, 16 for one day of 300 000 over 50 years (300 000 / 50 / 365, truncated).
    EXPECT_EQ(exported, QStringList({"720 1000000,00", "721 300000,00", "725 120000,00", "724 20016,00", "726 1164984,00"}));

    books.company.KundTyp = CompanyType::Partnership;
    EXPECT_TRUE(buildings.GetTaxExportAmounts().empty());
}

// D reports the acquisition values before and in the year as 720 and 721, E and F as 740 and 741; the other variants nothing.
TEST_F(DepreciationSchedules, ExportTheAcquisitionValuesOfTheirVariant)
{
    CBlk022& schedule = Schedule();
    EnterCells(schedule,
               {{1050, "2015-05-01"}, {1150, "1000000"}, {1051, "2021-06-01"}, {1151, "300000"}, {1052, "2021-12-31"}, {1152, "5000"}});
    const auto exported = [&schedule] {
        QStringList codes;
        for (const auto& [code, amount] : schedule.GetTaxExportAmounts())
            codes << code + " " + amount.ToText();
        return codes;
    };
    // Bought on the closing date, the third asset is in neither amount.
    EXPECT_EQ(exported(), QStringList({"720 1000000,00", "721 300000,00"}));
    schedule.SetVariantFromText(QStringLiteral("022.E"));
    EXPECT_EQ(exported(), QStringList({"740 1000000,00", "741 300000,00"}));
    schedule.SetVariantFromText(QStringLiteral("022.A"));
    EXPECT_TRUE(exported().isEmpty());
    // F would export under 740 and 741, so the empty result here comes from the company type.
    schedule.SetVariantFromText(QStringLiteral("022.F"));
    books.company.KundTyp = CompanyType::Partnership;
    EXPECT_TRUE(exported().isEmpty());
}

namespace {

// Tells the import which kind to fill and for which asset account, the same 1220 that the asset
// below carries.
struct Group : AssetImportGroup {
    BlockKind GetBlockKind() const override { return BlockKind::Blk022; }
    int GetAccount() const override { return 1220; }
};

} // namespace

// Each variant places the register's assets of its own code; D has none, and says at once that it is done.
TEST_F(DepreciationSchedules, AVariantPlacesItsOwnListAndDPlacesNothing)
{
    const Group group;
    AssetImportData data;
    ImportedAsset asset;
    asset.assetNumber = QStringLiteral("7");
    asset.name = QStringLiteral("Skogsväg");
    asset.accounts[ImportedAsset::Asset] = 1220;
    // The asset points back to its group, so the group is declared first and outlives the data.
    asset.creator = &group;
    asset.taxDepreciationBasis = QStringLiteral("900.75");
    data.lists[AssetImportData::Special022A] = {asset};
    CBlk022& variantA = Schedule();
    variantA.SetVariantFromText(QStringLiteral("022.A"));
    // -1 says that no item is left to place. Number and name are joined into one text, and the
    // basis of 900.75 is cut to whole kronor.
    EXPECT_EQ(variantA.FindNextImportedItem(group, data, 0), -1);
    EXPECT_EQ(ShownCells(variantA, {1080, 1250}), "7 Skogsväg|900");
    // D gets the same data and start position, so its empty row shows that the variant chooses the
    // list.
    CBlk022& variantD = Schedule();
    EXPECT_EQ(variantD.FindNextImportedItem(group, data, 0), -1);
    EXPECT_EQ(ShownCells(variantD, {1080}), "");
}
