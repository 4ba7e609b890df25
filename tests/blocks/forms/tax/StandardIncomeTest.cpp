#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/TaxReserveChecks.h"
#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class StandardIncome : public FormsTest<RegisterTaxForms> {
protected:
    void SetRate(int year, double rate)
    {
        books.rates.AddRecord({.constant = Constant::TaxReserveStandardIncome, .year = year, .value = rate});
    }
};

} // namespace

// The reserves' opening balances are credit; the income is cut to whole kronor at each step.
TEST_F(StandardIncome, TakesTheRateWithItsFloorShareAndTheYearsLength)
{
    const struct {
        QStringView start, end;
        double rate;
        const char* shown; // 1340, 1240, 1250, 1275, 1300, 1310, 1120
    } cases[] = {
        // 72 % of the floor of 0,50 % is 0,36 %: 3 600 on 1 000 000.
        {u"2018-01-01", u"2018-12-31", 0.0027, "0,72| x 0,50 % (Justerad statslåneränta)|0,36|3\u00A0600|365|365|3\u00A0600"},
        // 72 % of 0,51 % is 0,3672, rounded to 0,37 before it is used.
        {u"2018-07-01", u"2019-06-30", 0.0051, "0,72| x 0,51 % (Justerad statslåneränta)|0,37|3\u00A0700|365|365|3\u00A0700"},
        // No floor before 2017.
        {u"2016-01-01", u"2016-12-31", 0.0027, "0,72| x 0,27 % (statslåneränta)|0,19|1\u00A0900|366|366|1\u00A0900"},
        // A year of twelve months takes the whole year's income, whether or not it holds 29 February, also where that day falls in
        // the calendar year before its end.
        {u"2019-02-01", u"2020-01-31", 0.0196, "1,00| x 1,96 % (Justerad statslåneränta)|1,96|19\u00A0600|365|365|19\u00A0600"},
        {u"2024-02-01", u"2025-01-31", 0.0196, "1,00| x 1,96 % (Justerad statslåneränta)|1,96|19\u00A0600|366|366|19\u00A0600"},
        // Six months of a leap year against the twelve months that end with them: 19 600 x 182 / 366 = 9 746,4.
        {u"2024-01-01", u"2024-06-30", 0.0196, "1,00| x 1,96 % (Justerad statslåneränta)|1,96|19\u00A0600|182|366|9\u00A0746"},
        // 549 days: 19 600 x 549 / 365 = 29 480,5.
        {u"2024-07-01", u"2025-12-31", 0.0196, "1,00| x 1,96 % (Justerad statslåneränta)|1,96|19\u00A0600|549|365|29\u00A0480"},
    };
    books.AddAccount(2110, CNum2::Empty(), -600000);
    books.AddAccount(2111, CNum2::Empty(), -400000);
    for (const auto& [start, end, rate, shown] : cases) {
        SetRate(end.left(4).toInt(), rate);
        books.SetYear(0, start, end);
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk110);
        block.RefreshFromClosingData();
        EXPECT_EQ(ShownCells(block, {1220}), "1\u00A0000\u00A0000") << end.toString();
        EXPECT_EQ(ShownCells(block, {1340, 1240, 1250, 1275, 1300, 1310, 1120}), shown) << end.toString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// The income is on the reserves at the year's start. Last year's column of an interim report holds them as they stood after last
// year's same months, so there the year's opening balances from the bookkeeping's file are taken.
TEST_F(StandardIncome, TakesTheReservesAtTheYearsStartAlsoInAnInterimReport)
{
    SetRate(2025, 0.0196);
    books.AddAccount(2124, CNum2::Empty(), -70000).IBSALDO = -140000;
    books.AddAccount(2123, CNum2::Empty(), -120000).IBSALDO = -120000;
    for (const bool interim : {false, true}) {
        books.closing.closingKind = interim ? ClosingKind::Interim : ClosingKind::Annual;
        const int month = interim ? 6 : 12, day = interim ? 30 : 31;
        books.closing.ThisYear().periodEnd = CPDate(2025, month, day);
        books.closing.PreviousYear().periodEnd = CPDate(2024, month, day);
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk110);
        block.RefreshFromClosingData();
        // An annual closing holds last year's closing balances, which the closing check holds to the file's opening balances.
        EXPECT_EQ(ShownCells(block, {1220}), interim ? "260\u00A0000" : "190\u00A0000") << interim;
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// The tax cost takes the income; a day count of 0 gives no income.
TEST_F(StandardIncome, HandsTheIncomeToTheTaxCost)
{
    SetRate(2025, 0.0196);
    books.AddAccount(2125, CNum2::Empty(), -100000);
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk110);
    block.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(block, {1270, 1320}), "100\u00A0000 x 1,96 %|1\u00A0960");
    EXPECT_EQ(ShownCells(taxCost, {2139, 2170}), "1\u00A0960|1\u00A0960");
    EnterCell(block, 1310, "0");
    EXPECT_EQ(ShownCells(block, {1120, 1320}), "0|0");
    EXPECT_TRUE(FindingTexts(block).isEmpty());
    EnterCell(block, 1340, "0,72");
    EXPECT_EQ(FindingTexts(block).size(), 1);
}

// The share check expects what the appendix presets: 72 % before 2019, the whole rate from 2019 and for a year without a start date.
TEST_F(StandardIncome, ChecksTheShareAsItIsPreset)
{
    const struct {
        QStringView start, end;
        const char* share;
        int findings;
    } cases[] = {{u"2018-01-01", u"2018-12-31", "0,72", 0},
                 {u"2018-01-01", u"2018-12-31", "1", 1},
                 {u"", u"2025-12-31", "1", 0},
                 {u"", u"2025-12-31", "0,72", 1},
                 {u"2025-01-01", u"2025-12-31", "1", 0}};
    for (const auto& [start, end, share, findings] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk110);
        EnterCell(block, 1340, share);
        EXPECT_EQ(FindingTexts(block).size(), findings) << start.toString() << " " << share;
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// What the closing check makes for itself to find the opening reserves reaches no other appendix.
TEST_F(StandardIncome, AnAppendixOutsideTheClosingComputesOnly)
{
    SetRate(2025, 0.0196);
    books.AddAccount(2125, CNum2::Empty(), -100000);
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    const std::unique_ptr<CBlkData2> temporary = FindBlockKind(BlockKind::Blk110)->blockClass({blocks.context, BlockKind::Blk110});
    auto& form = dynamic_cast<IStandardIncomeAppendix&>(*temporary);
    form.PrepareYearDays();
    EXPECT_EQ(form.GetOpeningReserves(), 100000);
    EXPECT_EQ(ShownCells(*temporary, {1320}), "1\u00A0960");
    EXPECT_EQ(ShownCells(taxCost, {2139}), "");
}

// The shipped rate file runs to 2026: a closing of 2027 finds no borrowing rate, and the closing check names it, where the form would
// have taken the floor of 0,50 % in silence. It says that the form takes the floor, as the form prints.
TEST_F(StandardIncome, NamesTheRateThatTheRateFileLacks)
{
    books.rates.Clear();
    books.rates.Load();
    books.AddAccount(2110, CNum2::Empty(), -1000000);
    const struct {
        QStringView start, end;
        QStringList found, headings;
    } cases[] = {{u"2026-01-01", u"2026-12-31", {}, {}},
                 {u"2027-01-01",
                  u"2027-12-31",
                  {"91: Procentfilen saknar Statslåneränta 30 november föregående år (9) för 2027 (blanketten räknar med lägsta räntan "
                   "0,50 %)."},
                  {"Procentsats saknas i procentfilen, blanketten räknar med lägsta räntan."}}};
    for (const auto& [start, end, found, headings] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk110);
        block.RefreshFromClosingData();
        QStringList named = FindingTexts(block).filter("91: ");
        for (QString& text : named)
            text.replace(DescribeAppendix(block) + ": ", "");
        EXPECT_EQ(named, found) << end.toString();
        EXPECT_EQ(FindingDescriptions(block).filter("Procentsats saknas"), headings) << end.toString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
    // What the message names is what the form computes with: 0,50 % of the 1 000 000 set aside; the form, printed without the closing
    // check, says so itself.
    books.SetYear(0, u"2027-01-01", u"2027-12-31");
    CBlkData2& beyond = CreateFilled(blocks, BlockKind::Blk110);
    beyond.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(beyond, {1240, 1120}), " x 0,50 % (lägsta räntan; statslåneräntan för 2027 saknas)|5\u00A0000");
    EXPECT_EQ(FindFormFaults(beyond), QStringList());
    ShowFormInGallery(beyond, u"form-110-missing-rate"_s);
}
