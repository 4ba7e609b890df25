/*
 * Drives the project calculation form through its cells and checks the chain from lines to sums,
 * from sums to overheads, and on to the total. It also covers deleting a line, an empty base, and
 * what the block answers when other forms ask for its text or cost. Each test gets a new block
 * from the fixture, while the steps inside a test build on one another.
 */
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/projects/ProjectForms.h"

#include <gtest/gtest.h>

namespace {

class ProjectCalculation : public FormsTest<RegisterProjectForms> {
protected:
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk009);
};

} // namespace

TEST_F(ProjectCalculation, CostsMaterialsWorkAndOverheads)
{
    // The steps accumulate, so their order matters. Materials are 3 x 12,50 = 37,50 with 10 % on
    // top, 3,75. Work is 7,5 x 400 = 3 000, and its other overhead goes by the hour: 7,5 x 50 =
    // 375. The total is 3 037,50 + 378,75 = 3 416,25. A missing factor counts as 0 and shows 0,00.
    const struct {
        CellId id;
        const char* text;
        std::vector<CellId> shown;
        const char* expected;
    } steps[] = {
        {1050, "3", {1070, 1080}, "0,00|0,00"},
        {1060, "12,50", {1070, 1080, 1160, 1155}, "37,50|37,50|37,50|37,50"},
        {1170, "10", {1180, 1250, 1255}, "3,75|3,75|41,25"},
        {1101, "7,5", {1121}, "0,00"},
        {1111, "400", {1121, 1130, 1150, 1190, 1220, 1155}, "3\u00A0000,00|7,50|3\u00A0000,00|3\u00A0000,00|7,50|3\u00A0037,50"},
        {1230, "50", {1240, 1250, 1255}, "375,00|378,75|3\u00A0416,25"},
        {1200, "", {1210, 1250}, "0,00|378,75"},
        {1071, "100", {1071, 1080, 1160, 1180}, "100,00|137,50|137,50|13,75"},
        {1290, "1000", {1300}, "1\u00A0000,00"},
    };
    for (const auto& [id, text, shown, expected] : steps) {
        EnterCell(block, id, text);
        EXPECT_EQ(ShownCells(block, shown), expected) << "after " << id;
    }
}

// A deleted line takes the sums, the overhead and the total along, and the amount typed on a line without quantity or price moves
// up as typed.
TEST_F(ProjectCalculation, SumsTheMaterialsAnewWhenALineIsDeleted)
{
    EnterCells(block, {{1050, "3"}, {1060, "12,50"}, {1071, "100"}, {1052, "2"}, {1062, "10"}, {1170, "10"}});
    EXPECT_EQ(ShownCells(block, {1080, 1180, 1255}), "157,50|15,75|173,25");
    DeleteRow(block, 0);
    EXPECT_EQ(ShownCells(block, {1070, 1071, 1080, 1160, 1180, 1155, 1255}), "100,00|20,00|120,00|120,00|12,00|120,00|132,00");
}

TEST_F(ProjectCalculation, MarksUpAnEmptyBaseToNothing)
{
    EnterCell(block, 1170, "10");
    // The base stays empty while the markup computed from it shows 0,00.
    EXPECT_EQ(ShownCells(block, {1160, 1180}), "|0,00");
}

TEST_F(ProjectCalculation, HandsItsTextAndCostToTheAppendixAbove)
{
    EnterCell(block, 1000, "P12");
    EnterCell(block, 1010, "Tak");
    EnterCell(block, 1050, "2");
    EnterCell(block, 1060, "100");
    EnterCell(block, 1100, "1");
    EnterCell(block, 1110, "50");
    EnterCell(block, 1170, "10");
    // The number is handed out as text to Blk024, unlike the title that Blk017 and Blk038 receive.
    block.SetAppendixNumberText("7");
    CBlkString text(cell::Text(1), nullptr);
    CNum2 amount, first, second;
    const struct {
        BlockKind asker;
        int cell;
        const char *text, *amount;
    } cases[] = {
        {BlockKind::Blk017, 1100, "P12 Tak", ""}, {BlockKind::Blk017, 1500, "", "270,00"},  {BlockKind::Blk018, 1350, "", "270,00"},
        {BlockKind::Blk024, 1110, "7", "270,00"}, {BlockKind::Blk038, 1020, "P12 Tak", ""}, {BlockKind::Blk046, 1100, "", ""},
    };
    for (const auto& [asker, cell, expectedText, expectedAmount] : cases) {
        // Only the amount is reset between cases. The text is not, so the cases expecting none
        // also prove that GetLinkedText clears what the previous case left.
        amount.SetEmpty();
        block.GetLinkedText(asker, cell, text);
        block.GetLinkedNumber(asker, cell, amount);
        // Blk024 takes its text and its amount from different cells, so the amount needs a second
        // call. It is 200 + 50 + 10 % of 200 = 270.
        if (asker == BlockKind::Blk024 && cell == 1110)
            block.GetLinkedNumber(asker, 1210, amount);
        EXPECT_EQ(text.GetText(), expectedText) << int(asker) << " " << cell;
        EXPECT_EQ(amount.ToText(NumberMode::Grouped, u','), expectedAmount) << int(asker) << " " << cell;
    }
    // Materials come first and work second, both without overheads.
    block.GetLinkedNumberPair(BlockKind::Blk038, 1120, first, second);
    EXPECT_EQ(first, 200);
    EXPECT_EQ(second, 50);
    block.GetLinkedNumberPair(BlockKind::Blk017, 1120, first, second);
    // A form that gets no pair receives a real 0, replacing the 200 from the call before, and not
    // an empty number.
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(first.IsEmpty());
    EXPECT_FALSE(block.PrepareOpen());

    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1050, 1080, 1180, 1255}), "||||");
}
