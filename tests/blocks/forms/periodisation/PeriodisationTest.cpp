/*
 * Checks the forms for prepaid and accrued items by typing into cells and comparing the texts,
 * totals and ledger lines that result. Cells are addressed by number, and adding secondPage to a
 * number gives the same cell on the next page. A fixture sets the closing year to 2023 and puts
 * one recording stub behind both the account links and the windows, so tests can see which
 * accounts a block linked or followed. Expected amounts are in whole kronor, grouped with a
 * no-break space.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/periodisation/PeriodisationForms.h"

#include <QScopedValueRollback>
#include <gmock/gmock.h>

#include <tuple>

using testing::ElementsAre;

namespace {

constexpr CellId secondPage = idsPerPage;

// Implements both interfaces in one object, so a single instance can be handed to the block
// context twice. It keeps only what the tests read back: the current links by cell, and the
// followed accounts in call order.
class Links : public IAccountLinks, public IBlockWindows {
public:
    bool SetAppendixLink(BlockKind, int, CellId cell, int account) override
    {
        // Account 0 records nothing and leaves an earlier entry for the cell in place; an entry
        // disappears only through RemoveLinks.
        if (account != 0)
            linked[cell] = account;
        return false;
    }
    void AddFieldCodeLink(BlockKind, int, int) override {}
    void RemoveLinks(BlockKind, int, CellId cell) override
    {
        // noCell stands for the whole block here: it drops every link, whichever block asks, since
        // the kind and number are not part of the key.
        if (cell == noCell)
            linked.clear();
        else
            linked.erase(cell);
    }
    void AddAccountListener(CBlkData2&) override {}
    void RemoveAccountListener(CBlkData2&) override {}
    IBlockDocument* OpenDocument(CBlkData&, Visibility) override { return nullptr; }
    void FollowAccount(int account) override { followed.push_back(account); }

    std::map<CellId, int> linked;
    std::vector<int> followed;
};

// Outlives the blocks, which unlink themselves.
struct WithLinks {
    Links links;
};

// The order of the bases matters. They are destroyed in reverse, so WithLinks has to stand before
// SampleBlocks for the links to be alive while the blocks are torn down.
class Periodisation : public testing::Test, protected WithLinks, protected SampleBlocks {
protected:
    Periodisation()
    {
        RegisterPeriodisationForms();
        books.SetYear(0, u"2023-01-01", u"2023-12-31");
        blocks.context.accountLinks = &links;
        blocks.context.windows = &links;
    }
};

// Flattens each difference into a tuple, so that a whole proposal can be compared in one matcher,
// order included.
std::vector<std::tuple<int, CNum2, BalanceSide>> Lines(CBlkData2& block)
{
    std::vector<std::tuple<int, CNum2, BalanceSide>> lines;
    for (const LedgerDifference& line : block.GetLedgerDifference())
        lines.emplace_back(line.account, line.amount, line.side);
    return lines;
}

} // namespace

// The closing date is 2023-12-31; 6 000 is paid for the period given.
TEST_F(Periodisation, TakesTheShareOfEachPaymentUpToTheClosingDate)
{
    const struct {
        const char *from, *till, *periodised;
    } cases[] = {{"2023-10-01", "2024-03-31", "3\u00A0016"}, // 183 days, 92 of them up to the closing date: 3 016,39
                 {"2024-01-01", "2024-03-31", "6\u00A0000"}, // wholly after
                 {"2023-10-01", "2023-11-30", "6\u00A0000"}, // wholly before
                 {"2024-03-31", "2023-10-01", "3\u00A0016"}, // the first period typed backwards
                 {"2023-12-31", "2024-03-31", "65"}};        // one day of 92: 65,22
    // The payment is entered once, in row 5; each case then retypes only the two dates, and the
    // share must follow from those alone.
    books.AddAccount(5010);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk013, {{2005, "6000"}}, 2);
    for (const auto& [from, till, periodised] : cases) {
        EnterCell(block, 1705, from);
        EnterCell(block, 1805, till);
        // All four cells must agree: the share of the row, the sum of page one, the row carried
        // over to page two and the sum there. A share that is recomputed without refreshing the
        // later page fails here.
        EXPECT_EQ(ShownCells(block, {2105, 2200, secondPage + 2100, secondPage + 2200}), QString("%1|%1|%1|%1").arg(periodised))
            << from << " " << till;
    }
    // The first row of a later page holds the carried sum and cannot be typed in, which is why the
    // next entry goes to row 2101 of that page.
    EXPECT_EQ(block.Cell(secondPage + 2100).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(block.Text(secondPage + 1600).GetText(), "TRANSPORTSUMMA");

    EnterCell(block, secondPage + 2101, "100");
    // The last case left 65, and 65 + 100 = 165: the carried row is not counted a second time.
    EXPECT_EQ(block.GetBlockTotal(), 165);
    EnterCell(block, 1605, "Hyra");
    EnterCell(block, 1905, "5010");
    block.ClearForNewYear();
    // The new year keeps the description and the contra account, and empties the dates, the
    // payment and the shares.
    EXPECT_EQ(ShownCells(block, {1605, 1705, 1805, 1905, 2005, 2105, secondPage + 2101}), "Hyra|||5010|||");
    EXPECT_EQ(block.GetBlockTotal(), 0);
}

TEST_F(Periodisation, BooksEachShareAgainstItsContraAccount)
{
    // The shares are measured against this 1 000: 1 200 + 300,40 = 1 500,40, which leaves a
    // difference of 500 in whole kronor.
    books.AddAccount(1790, 1000);
    books.AddAccount(5010);
    books.AddAccount(6210);
    CBlkData2& block = CreateFilled(
        blocks, BlockKind::Blk013,
        {{HeaderCell::Account, "1790"}, {1900, "5010"}, {2100, "1200"}, {secondPage + 1901, "6210"}, {secondPage + 2101, "300,40"}}, 2);
    // The shares on the other side than the account's own.
    EXPECT_THAT(Lines(block), ElementsAre(std::tuple{1790, 500_kr, BalanceSide::Debit}, std::tuple{5010, 1200_kr, BalanceSide::Credit},
                                          std::tuple{6210, 300_kr, BalanceSide::Credit}));
    // Once the transaction is marked as created, the contra rows drop out and only the line of the
    // block's own account remains.
    block.transactionCreated = true;
    EXPECT_THAT(Lines(block), ElementsAre(std::tuple{1790, 500_kr, BalanceSide::Debit}));
    {
        // Shift held down shows the rows again.
        struct : IBlockWindows {
            IBlockDocument* OpenDocument(CBlkData&, Visibility) override { return nullptr; }
            bool AsksForAllDifferences() const override { return true; }
        } shiftHeld;
        // Declared after shiftHeld and so destroyed before it: the context gets its old pointer
        // back before the stub goes out of scope.
        const QScopedValueRollback<IBlockWindows*> windows(blocks.context.windows, &shiftHeld);
        EXPECT_EQ(Lines(block).size(), 3u);
    }
    block.transactionCreated = false;
    // 700 + 300 matches the 1 000 of the account. With no difference left the contra rows vanish
    // too, although the flag is off again.
    EnterCell(block, 2100, "700");
    EXPECT_THAT(Lines(block), ElementsAre());

    // Under a liability the shares are debited.
    books.AddAccount(2990, 0);
    EnterCell(block, HeaderCell::Account, "2990");
    EXPECT_THAT(Lines(block), ElementsAre(std::tuple{2990, -1000_kr, BalanceSide::Credit}, std::tuple{5010, 700_kr, BalanceSide::Debit},
                                          std::tuple{6210, 300_kr, BalanceSide::Debit}));
}

// Relinking once dropped the accounts of later pages, and the account analysis read the first page's row.
TEST_F(Periodisation, RelinksEveryPageAndFollowsTheFocusedPage)
{
    books.AddAccount(1790);
    books.AddAccount(5010);
    books.AddAccount(6210);
    CBlkData2& block =
        CreateFilled(blocks, BlockKind::Blk013, {{1903, "5010"}, {secondPage + 1903, "6210"}, {HeaderCell::Account, "1790"}}, 2);
    block.RecalculateAll();
    // The keys include the page offset, so row 3 of page one and row 3 of page two must both be
    // present after the recalculation.
    EXPECT_EQ(links.linked, (std::map<CellId, int>{{HeaderCell::Account, 1790}, {1903, 5010}, {secondPage + 1903, 6210}}));
    // The last digit selects the row. Row 3 gives 6210 on page two and 5010 on page one; row 4 of
    // page two has no account, so the account in the header, 1790, is followed instead.
    block.OnCellFocused(secondPage + 1603);
    block.OnCellFocused(1503);
    block.OnCellFocused(secondPage + 1604);
    EXPECT_THAT(links.followed, ElementsAre(6210, 5010, 1790));
}

TEST_F(Periodisation, SumsAccruedWagesAndSpecifiesADifferenceByAccount)
{
    books.AddAccount(2910);
    books.AddAccount(2920);
    books.AddAccount(2990);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk013Gml,
                                    {{HeaderCell::Account, "2990"},
                                     {1000, "2910"},
                                     {1300, "10000"},
                                     {1001, "2920"},
                                     {1301, "3000"},
                                     {1002, "2910"},
                                     {1302, "2500"},
                                     {1003, "999"},
                                     {1303, "7"},
                                     {1004, "2920"}});
    // 10 000 + 3 000 + 2 500 + 7 = 15 507. The 7 on account 999, which the books do not have,
    // counts in the sum but gets no line of its own below.
    EXPECT_EQ(ShownCells(block, {1100, 1400}), "Konto 2910|15\u00A0507");
    // Rows with the same account are merged into one line: 2910 gets 10 000 + 2 500. The second
    // row of 2920 has no amount and adds nothing.
    EXPECT_THAT(Lines(block), ElementsAre(std::tuple{2990, -15507_kr, BalanceSide::Credit}, std::tuple{2910, 12500_kr, BalanceSide::Debit},
                                          std::tuple{2920, 3000_kr, BalanceSide::Debit}));
    EnterCell(block, 1200, "december");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1100, 1200, 1300, 1400}), "2910|Konto 2910|||");
}

// The closing date is 2023-12-31; the amount is 6 000. A and C take what falls after it, B and D what falls up to it. A period typed
// backwards is the same period.
TEST_F(Periodisation, TakeTheShareOfTheirVariant)
{
    const struct {
        const char *from, *till, *a, *b, *c, *d;
    } cases[] = {
        {"2023-10-01", "2024-03-31", "2\u00A0984", "3\u00A0016", "2\u00A0984", "3\u00A0016"}, // 6 000 - 6 000 / 183 * 92 = 2 983,61
        {"2024-03-31", "2023-10-01", "2\u00A0984", "3\u00A0016", "2\u00A0984", "3\u00A0016"},
        {"2024-01-01", "2024-03-31", "6\u00A0000", "0", "6\u00A0000", "0"}, // no income accrues for a period yet to come
        {"2023-10-01", "2023-11-30", "0", "6\u00A0000", "0", "6\u00A0000"},
        {"2023-12-31", "2023-12-31", "0", "6\u00A0000", "0", "6\u00A0000"}};
    std::vector<CBlkData2*> variants;
    // The letter is accepted in lower case and with text after it; the third block must still
    // report its code as plain 019.C.
    for (const char* code : {"019.A", "019.b", "019.Cxyz", "019.D"}) {
        variants.push_back(blocks.CreateBlock(BlockKind::Blk019));
        variants.back()->SetVariantFromText(code);
        EnterCell(*variants.back(), 1502, "6000");
    }
    for (const auto& [from, till, a, b, c, d] : cases) {
        QStringList shown;
        for (CBlkData2* block : variants) {
            EnterCell(*block, 1202, from);
            EnterCell(*block, 1302, till);
            // Where the period straddles the closing date the two shares add up to the amount: 2
            // 984 + 3 016 = 6 000.
            shown << ShownCells(*block, {1602});
        }
        EXPECT_EQ(shown.join(u' '), QStringList({a, b, c, d}).join(u' ')) << from << " " << till;
    }
    EXPECT_EQ(variants[2]->GetBlockCode(), "019.C");
}

TEST_F(Periodisation, KeepTheFirstVariantThroughSavingAndComputeNothingWithout)
{
    CBlkData2& none = *blocks.CreateBlock(BlockKind::Blk019);
    // Neither a code without a letter nor an unknown letter selects a variant. The block then
    // keeps what is typed in 1600 but leaves 1800 empty.
    for (const char* code : {"019", "019.E"})
        none.SetVariantFromText(code);
    EXPECT_EQ(none.GetBlockCode(), "019");
    EnterCell(none, 1500, "100");
    EnterCell(none, 1600, "100");
    EXPECT_EQ(ShownCells(none, {1600, 1800}), "100|");

    CBlkData2& chosen = *blocks.CreateBlock(BlockKind::Blk019);
    chosen.SetVariantFromText("019.C");
    // The second choice must be ignored: the first valid variant stays, and it is the one that
    // must come back after loading.
    chosen.SetVariantFromText("019.D");
    chosen.AddPage(Ask::No);
    EnterCell(chosen, secondPage + 1101, "Hyra");
    CBlkCollection loaded(books);
    // The checks below dereference the reloaded block, so a failed round trip has to end the test
    // here.
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    const CBlkData2& copy = *loaded.GetBlock(chosen.GetRef());
    EXPECT_EQ(copy.GetBlockCode(), "019.C");
    // The carried row's label and the sum label on page two must come back along with the typed
    // text.
    EXPECT_EQ(ShownCells(copy, {secondPage + 1100, secondPage + 1101, secondPage + 1700}), "TRANSPORTSUMMA|Hyra|SUMMA");
}

TEST_F(Periodisation, BookTheRowsOfVariantsAAndBOnTheCreditSide)
{
    books.AddAccount(2990, 0);
    books.AddAccount(5010);
    for (const auto& [code, side] : {std::pair{"019.B", BalanceSide::Credit}, {"019.D", BalanceSide::Debit}}) {
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk019);
        block.SetVariantFromText(code);
        EnterCells(block, {{HeaderCell::Account, "2990"}, {1400, "5010"}, {1600, "400"}});
        const auto lines = Lines(block);
        // The first line belongs to the block's own account and the second to the row, so the size
        // is asserted before lines[1] is read.
        ASSERT_EQ(lines.size(), 2u) << code;
        EXPECT_EQ(lines[1], std::tuple(5010, 400_kr, side)) << code;
        // Removed at the end of the pass, so that each variant is tested without the other's block
        // present.
        blocks.DeleteBlock(block.GetRef());
    }
}

// A credit note among the accrued costs lowers its cost: booked on the same side as the others, the proposal did not balance.
TEST_F(Periodisation, BookANegativeRowOnTheOtherSide)
{
    books.AddAccount(2990, 0);
    books.AddAccount(5020);
    books.AddAccount(6530);
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk019);
    block.SetVariantFromText("019.D");
    EnterCells(block, {{HeaderCell::Account, "2990"}, {1400, "5020"}, {1600, "20000"}, {1401, "6530"}, {1601, "-3001"}});
    // 20 000 - 3 001 = 16 999. The negative row loses its sign and changes side, so debit 20 000
    // equals credit 16 999 + 3 001.
    EXPECT_THAT(Lines(block),
                ElementsAre(std::tuple{2990, -16'999_kr, BalanceSide::Credit}, std::tuple{5020, 20'000_kr, BalanceSide::Debit},
                            std::tuple{6530, 3'001_kr, BalanceSide::Credit}));
}
