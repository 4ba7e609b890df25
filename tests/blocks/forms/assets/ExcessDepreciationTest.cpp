/*
 * Checks how block 040 works out the room for excess depreciation, and what it proposes, warns of
 * and keeps at a new year. Account balances come from the books, and the lowest tax value comes
 * from linked appendices, played here by a small block class that hands over a preset amount. The
 * fixture registers that class in place of two real forms, fills the books and links the
 * appendices; the tests then enter cells and compare what the block shows, the ledger differences
 * it returns and the findings it reports.
 */
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hands block 040 the amount it is given, as 020 and 022DPlan do.
class HandsOver : public CBlkData2 {
public:
    using CBlkData2::CBlkData2;
    void GetLinkedNumber(BlockKind asker, int request, CNum& amount) const override
    {
        // Any other asker or request gets an empty amount, so the total in cell 5040 can only come
        // from the request made for it.
        if (asker == BlockKind::Blk040 && request == 5040 && handed)
            amount = *handed;
        else
            amount.SetEmpty();
    }
    // No value means that nothing is handed over, which is distinct from handing over 0.
    std::optional<CNum2> handed;
};

class ExcessDepreciation : public testing::Test, protected SampleBlocks {
protected:
    ExcessDepreciation()
    {
        // The forms are registered first and two kinds are then overridden. In the reverse order
        // the real classes would win and the cast in Linked would throw.
        RegisterAssetsForms();
        RegisterBlockClass<HandsOver>(BlockKind::Blk020);
        RegisterBlockClass<HandsOver>(BlockKind::Blk022DPlan);
        books.AddAccount(1220, 500'000);
        books.AddAccount(1240, 200'000);
        books.AddAccount(1229, -300'000);
        books.AddAccount(2150, -120'000);
        books.AddAccount(8850, 0);
    }
    // Registering the forms again puts the real classes back for 020 and 022DPlan, since the
    // registrations are not held by the fixture and would otherwise reach later tests.
    ~ExcessDepreciation() override { RegisterAssetsForms(); }

    HandsOver& Linked(BlockKind kind, CBlkData2& excess, const CNum2& amount)
    {
        auto& source = dynamic_cast<HandsOver&>(*blocks.CreateBlock(kind));
        // The amount is in place before the link and the notification, so that it is there
        // whenever the block above asks for it.
        source.handed = amount;
        EXPECT_TRUE(source.LinkTo(excess.GetRef()));
        source.NotifyLinkedBlock();
        return source;
    }
};

constexpr CellId shown[] = {4500, 4600, 4700, 5060, 5040, 5080, 4900};

} // namespace

TEST_F(ExcessDepreciation, TakesTheBookValueAndTheLowestTaxValueOfTheLinkedAppendices)
{
    CBlkData2& excess =
        CreateFilled(blocks, BlockKind::Blk040, {{1000, "2150"}, {1010, "8850"}, {2000, "1220"}, {2100, "1240"}, {3000, "1229"}});
    // Accounts 1220 and 1240 give 700 000, less 300 000 depreciated leaves 400 000. With nothing
    // linked, 5040 is empty and the whole 400 000 is room; the 120 000 already held on 2150 leaves
    // 280 000 to allocate.
    EXPECT_EQ(ShownCells(excess, shown),
              "700\u00A0000,00|-300\u00A0000,00|400\u00A0000,00|400\u00A0000,00||400\u00A0000,00|280\u00A0000,00");

    // The lowest value of 020 counts by its magnitude; 020 - 150 000, 022DPlan 50 000.
    Linked(BlockKind::Blk020, excess, -150'000);
    HandsOver& buildings = Linked(BlockKind::Blk022DPlan, excess, 50'000);
    EXPECT_EQ(ShownCells(excess, {5040, 5080, 4900}), "200\u00A0000,00|200\u00A0000,00|80\u00A0000,00");

    // An appendix that hands nothing over adds nothing.
    buildings.handed.reset();
    // Changing the handed amount does nothing by itself; the notification makes the block sum its
    // linked appendices again: 400 000 - 150 000 = 250 000, less 120 000 is 130 000.
    buildings.NotifyLinkedBlock();
    EXPECT_EQ(ShownCells(excess, {5040, 5080, 4900}), "150\u00A0000,00|250\u00A0000,00|130\u00A0000,00");

    // A typed remainder stays until another cell changes.
    EnterCells(excess, {{4900, "1"}});
    EXPECT_EQ(ShownCells(excess, {4900}), "1,00");
    EnterCells(excess, {{10004, "2.3"}});
    EXPECT_EQ(ShownCells(excess, {4900}), "130\u00A0000,00");
}

TEST_F(ExcessDepreciation, ProposesWhatTheResultAccountLacksOfTheChosenAllocation)
{
    CBlkData2& excess = CreateFilled(blocks, BlockKind::Blk040, {{1000, "2150"}, {1010, "8850"}});
    const struct {
        const char* chosen;
        CNum2 booked;
        std::vector<std::tuple<int, qint64, BalanceSide>> records;
    } cases[] = {
        {"80000", 0, {{2150, 80'000, BalanceSide::Credit}, {8850, 80'000, BalanceSide::Debit}}},
        {"80000", 80'000, {}},
        {"80000", 30'000, {{2150, 50'000, BalanceSide::Credit}, {8850, 50'000, BalanceSide::Debit}}},
        {"80000", 100'000, {{2150, -20'000, BalanceSide::Debit}, {8850, -20'000, BalanceSide::Credit}}},
        {"-20000", 0, {{2150, -20'000, BalanceSide::Debit}, {8850, -20'000, BalanceSide::Credit}}},
        {"0", 5'000, {}},
        {"", 5'000, {}},
    };
    // The proposal is the choice less what 8850 already shows: 80 000 - 30 000 = 50 000. When 100
    // 000 is booked the rest is -20 000: the amount keeps its sign and the two sides swap. A
    // choice of 0 or none proposes nothing, even with 5 000 booked.
    for (const auto& [chosen, booked, records] : cases) {
        // Adding an account that exists replaces its balance, so the cases can share one block.
        books.AddAccount(8850, booked);
        EnterCells(excess, {{10005, chosen}});
        std::vector<std::tuple<int, qint64, BalanceSide>> found;
        for (const LedgerDifference& difference : excess.GetLedgerDifference())
            found.emplace_back(difference.account, difference.amount.Millionths() / 1'000'000, difference.side);
        EXPECT_EQ(found, records) << chosen;
    }
}

TEST_F(ExcessDepreciation, ANewYearEmptiesTheChoiceAndTheLowestValueAndKeepsTheAccounts)
{
    CBlkData2& excess = CreateFilled(blocks, BlockKind::Blk040, {{1000, "2150"}, {2000, "1220"}, {10005, "5000"}, {10004, "4"}});
    Linked(BlockKind::Blk020, excess, 100'000);
    // The balance changes after the block has read it, so 450 000 in 4500 shows that the new year
    // reads the books afresh. 5040 empties although 020 is still linked, which leaves 450 000 -
    // 120 000 = 330 000.
    books.AddAccount(1220, 450'000);
    excess.ClearForNewYear();
    EXPECT_EQ(ShownCells(excess, {1000, 2000, 10005, 10004, 5040, 4500, 5080, 4900}),
              "2150|1220||||450\u00A0000,00|450\u00A0000,00|330\u00A0000,00");
}

// Book value 600 000 against a lowest tax value of 700 000 leaves no room for excess depreciation: the 250 000 held are to be
// dissolved, and no more.
TEST_F(ExcessDepreciation, DissolvesAtMostWhatTheReserveHolds)
{
    books.AddAccount(1220, 600'000);
    books.AddAccount(2150, -250'000);
    CBlkData2& excess = CreateFilled(blocks, BlockKind::Blk040, {{1000, "2150"}, {1010, "8850"}, {2000, "1220"}});
    Linked(BlockKind::Blk020, excess, 700'000);
    // 600 000 - 700 000 is negative, so 5080 stops at 0 and 4900 becomes 0 - 250 000. Without that
    // floor it would be -350 000, more than is held.
    EXPECT_EQ(ShownCells(excess, {4700, 5040, 5080, 4900}), "600\u00A0000,00|700\u00A0000,00|0,00|-250\u00A0000,00");
}

// A choice beyond what may be allocated or dissolved is kept as typed, and the message names the cell and the limit.
TEST_F(ExcessDepreciation, WarnsOfAChoiceBeyondTheLimits)
{
    CBlkData2& excess =
        CreateFilled(blocks, BlockKind::Blk040, {{1000, "2150"}, {1010, "8850"}, {2000, "1220"}, {2100, "1240"}, {3000, "1229"}});
    Linked(BlockKind::Blk020, excess, 200'000);
    ASSERT_EQ(ShownCells(excess, {4900}), "80\u00A0000,00"); // 400 000 - 200 000 - 120 000
    const struct {
        const char *chosen, *shown;
        QString message;
    } cases[] = {
        {"80000", "80\u00A0000,00", {}},
        {"-120000", "-120\u00A0000,00", {}},
        {"80001", "80\u00A0001,00",
         u"Vald avsättning (+)/upplösning (-): en avsättning får vara högst det som är kvar att avsätta, 80\u00A0000,00 kr."_s},
        {"-120001", "-120\u00A0001,00",
         u"Vald avsättning (+)/upplösning (-): en upplösning får vara högst de ackumulerade överavskrivningarna, "
         u"120\u00A0000,00 kr."_s},
    };
    for (const auto& [chosen, shown, message] : cases) {
        // Emptied for each case, so that a box from the case before can't be taken for this one's.
        User().boxes.clear();
        EnterCell(excess, 10005, chosen);
        EXPECT_EQ(User().LastText(), message) << chosen;
        EXPECT_EQ(ShownCells(excess, {10005}), shown) << chosen;
        // The box is told once; the check names the choice for as long as it stands.
        EXPECT_EQ(FindingTexts(excess).filter(u"92: "_s),
                  message.isEmpty() ? QStringList() : QStringList{u"92: "_s + DescribeAppendix(excess) + u": "_s + message})
            << chosen;
    }
}
