#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/balance/BalanceForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class EntryOnlyForms : public FormsTest<RegisterBalanceForms> {};

} // namespace

// Each form that computes nothing: the amount typed stays alone, a cell beside or under it stays empty, nothing is compared or found,
// and a new year keeps every value. The premium statement's premiums and the nominal values of the shares are no sums of a column.
TEST_F(EntryOnlyForms, HoldWhatIsTypedAndNothingMore)
{
    books.AddAccount(1930, 500, 0);
    const struct {
        BlockKind kind;
        CellId typed, untouched;
    } cases[] = {
        {BlockKind::Blk013443e, 1000, 1020}, {BlockKind::Blk013443e, 1020, 1590}, {BlockKind::Blk014425d, 1400, 1401},
        {BlockKind::Blk014415, 1600, 1800},  {BlockKind::Blk035B, 1030, 1190},    {BlockKind::Blk050, 1000, 1070},
    };
    for (const auto& [kind, typed, untouched] : cases) {
        const std::string code = FindBlockKind(kind)->code.toString().toStdString();
        CBlkData2& block = *blocks.CreateBlock(kind);
        EnterCell(block, HeaderCell::Account, "1930");
        EnterCell(block, typed, "1234,50");
        block.RecalculateAll();
        EXPECT_EQ(ShownCells(block, {typed, untouched}), "1\u00A0234,50|") << code;
        EXPECT_TRUE(block.GetLedgerDifference().empty()) << code;
        CCheckList findings;
        block.CheckClosing(findings);
        EXPECT_TRUE(findings.AllFindings().empty()) << code;
        block.ClearForNewYear();
        EXPECT_EQ(ShownCells(block, {typed}), "1\u00A0234,50") << code;
    }
    EXPECT_TRUE(User().Texts().isEmpty());
}

// The manual form of liquid funds holds no account of its own to show: focusing one of its cells leaves the account analysis where
// it is, while the other forms follow their header's account.
TEST_F(EntryOnlyForms, OnlyThoseWithAnAccountMoveTheAccountAnalysis)
{
    struct Windows : IBlockWindows {
        IBlockDocument* OpenDocument(CBlkData&, Visibility) override { return nullptr; }
        void FollowAccount(int account) override { followed.push_back(account); }
        std::vector<int> followed;
    } windows;
    blocks.context.windows = &windows;
    books.AddAccount(1930, 500, 0);
    const struct {
        BlockKind kind;
        CellId focused;
        std::vector<int> followed;
    } cases[] = {{BlockKind::Blk050, 1010, {}}, {BlockKind::Blk050, 1000, {}}, {BlockKind::Blk902, 1100, {1930}}};
    for (const auto& [kind, focused, followed] : cases) {
        CBlkData2& block = *blocks.CreateBlock(kind);
        EnterCell(block, HeaderCell::Account, "1930");
        EnterCell(block, 1010, "1930");
        windows.followed.clear();
        block.OnCellFocused(focused);
        EXPECT_EQ(windows.followed, followed) << int(kind) << " " << focused;
    }
    blocks.context.windows = nullptr;
}

TEST_F(EntryOnlyForms, KeepTheStoredTypesOfTheirColumns)
{
    CBlkData2& wages = *blocks.CreateBlock(BlockKind::Blk014445b);
    EXPECT_FALSE(wages.SetCellText(1620, "Anna"));
    EXPECT_TRUE(wages.SetCellText(1620, "12"));
    EXPECT_TRUE(wages.SetCellText(1720, "jan-mar"));
    CBlkData2& vouchers = *blocks.CreateBlock(BlockKind::Blk014415);
    EXPECT_FALSE(vouchers.SetCellText(1200, "2025-01-01"));
    EXPECT_EQ(blocks.CreateBlock(BlockKind::Blk014425a)->GetTemplateList(Medium::Screen),
              (std::vector<int>{pageHeaderTemplate, pageFooterTemplate}));
}

TEST_F(EntryOnlyForms, OnlyTheFreeTextPageChecksItsAccount)
{
    CBlkData2& list = *blocks.CreateBlock(BlockKind::Blk902);
    EnterCell(list, HeaderCell::Account, "1999");
    EXPECT_TRUE(User().Texts().isEmpty());
    CBlkData2& text = *blocks.CreateBlock(BlockKind::Blk901);
    EnterCell(text, HeaderCell::Account, "1999");
    EXPECT_EQ(User().Texts(), QStringList{"Konto '1999' finns inte. Vill du välja/skapa ett konto i kontoplanen?"});
}

// The bills payable and the sub-appendices add up each amount column under it, where their totals, which cannot be typed, stood
// empty: the printed sum was not that of the rows, and the sub-appendices' amounts never reached the comparison with the account. A
// stored form, whose total was never written, shows the sum when it opens; a form without amounts keeps an empty total.
TEST_F(EntryOnlyForms, BillsPayableAndSubAppendicesAddUpTheirColumns)
{
    books.AddAccount(2990, -1'000, 0);
    CBlkData2& bills = *blocks.CreateBlock(BlockKind::Blk029);
    CBlkData2& parts = *blocks.CreateBlock(BlockKind::Blk039);
    EnterCell(parts, HeaderCell::Account, "2990");
    EXPECT_EQ(ShownCells(bills, {1500, 1510, 1520}) + ShownCells(parts, {1300}), "||");
    EXPECT_EQ(parts.GetLedgerDifference().size(), 1u);
    for (const auto& [id, text] : {std::pair{1200, "800"}, {1300, "200"}, {1400, "1000"}, {1201, "40"}, {1401, "50"}})
        EnterCell(bills, id, text);
    EXPECT_EQ(ShownCells(bills, {1500, 1510, 1520}), "840,00|200,00|1\u00A0050,00");
    EnterCell(parts, 1200, "700");
    EnterCell(parts, 1234, "200,50");
    EXPECT_EQ(ShownCells(parts, {1300}), "900,50");
    EXPECT_EQ(parts.GetLedgerDifference().size(), 1u);
    EnterCell(parts, 1234, "300");
    EXPECT_TRUE(parts.GetLedgerDifference().empty());

    bills.Num(1520).SetEmpty();
    parts.Num(1300).SetEmpty();
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    EXPECT_EQ(ShownCells(*loaded.GetBlock(bills.GetRef()), {1520}), "1\u00A0050,00");
    CBlkData2& reopened = *loaded.GetBlock(parts.GetRef());
    EXPECT_EQ(ShownCells(reopened, {1300}), "1\u00A0000,00");
    reopened.ClearForNewYear();
    reopened.RecalculateAll();
    EXPECT_EQ(ShownCells(reopened, {1200, 1300}), "700,00|1\u00A0000,00");
    EXPECT_TRUE(User().Texts().isEmpty());
}

// The lists, the stored forms and the equity add up the amounts typed in a column into the read-only total under it, which stood empty
// on the screen and in the printout; a total of totals adds the sums above it. A stored form whose totals were never written shows
// them when it opens, a new year keeps them with the rows, and a total is empty again once its rows are. None of them hands an amount
// to the comparison with its account or finds anything.
TEST_F(EntryOnlyForms, AddUpTheirTypedColumnsIntoTheTotalsUnderThem)
{
    books.AddAccount(1930, 500, 0);
    using Cells = std::vector<std::pair<CellId, QString>>;
    const struct {
        BlockKind kind;
        Cells typed;
        Cells totals;
        QString printed; // the line of the last total
    } cases[] = {
        {BlockKind::Blk902, {{1100, "1000"}, {1134, "234,50"}}, {{1900, "1 234,50"}}, "SUMMA | 1 234,50"},
        {BlockKind::Blk903, {{1100, "10"}, {1200, "300"}, {1201, "-50"}}, {{1900, "10,00"}, {1901, "250,00"}}, "SUMMA | 10,00 | 250,00"},
        {BlockKind::Blk201,
         {{1200, "100000"}, {1234, "50000"}, {1500, "20000"}},
         {{1600, "150 000,00"}, {1610, ""}, {1620, ""}, {1630, "20 000,00"}},
         "SUMMA | 150 000,00 | 20 000,00"},
        {BlockKind::Blk202, {{1300, "7500"}, {1301, "2500"}}, {{1600, ""}, {1610, "10 000,00"}}, "SUMMA | 10 000,00"},
        {BlockKind::Blk014415, {{1600, "900"}, {1700, "1200"}, {1702, "300"}}, {{1800, "1 500,00"}}, "TOTALT | 1 500,00"},
        {BlockKind::Blk014445c, {{1400, "15000"}, {1434, "5000,25"}}, {{1500, "20 000,25"}}, "SUMMA SEMESTERLÖNESKULD | 20 000,25"},
        {BlockKind::Blk014445b,
         {{1000, "12"}, {1200, "1000"}, {1211, "500"}, {1510, "2000"}, {1825, "40000"}},
         {{1300, "1 500,00"}, {1610, "2 000,00"}, {1920, "40 000,00"}, {1930, "43 500,00"}},
         "SUMMA UPPLUPNA LÖNER | 43 500,00"},
        {BlockKind::Blk035B,
         {{1020, "500"},
          {1030, "100"},
          {1040, "50000"},
          {1140, "500"},
          {1160, "50000"},
          {1050, "100000"},
          {1240, "20000"},
          {1800, "300000"},
          {1840, "-25000"},
          {1900, "42000"}},
         {{1180, "1 000,00"},
          {1190, ""},
          {1200, "100 000,00"},
          {1210, "100 000,00"},
          {1340, "20 000,00"},
          {1350, ""},
          {1480, ""},
          {1860, "275 000,00"},
          {1960, "42 000,00"},
          {1980, "120 000,00"},
          {1990, "100 000,00"},
          {2000, "317 000,00"},
          {2010, ""},
          {2020, "437 000,00"},
          {2030, "100 000,00"}},
         "Summa eget kapital | 437 000,00 | 100 000,00"},
    };
    // The totals after the new year, where they differ: the equity's column of last year takes the year's amounts, which stay.
    const std::map<BlockKind, Cells> nextYears = {{BlockKind::Blk035B,
                                                   {{1180, "1 000,00"},
                                                    {1190, ""},
                                                    {1200, "100 000,00"},
                                                    {1210, "100 000,00"},
                                                    {1340, "20 000,00"},
                                                    {1350, "20 000,00"},
                                                    {1480, ""},
                                                    {1860, "275 000,00"},
                                                    {1960, "42 000,00"},
                                                    {1980, "120 000,00"},
                                                    {1990, "120 000,00"},
                                                    {2000, "317 000,00"},
                                                    {2010, "317 000,00"},
                                                    {2020, "437 000,00"},
                                                    {2030, "437 000,00"}}}};
    for (const auto& [kind, typed, totals, printed] : cases) {
        const std::string code = FindBlockKind(kind)->code.toString().toStdString();
        CBlkData2& block = *blocks.CreateBlock(kind);
        EnterCell(block, HeaderCell::Account, "1930");
        const auto shown = [&](CBlkData2& form) {
            QStringList texts;
            for (const auto& [id, expected] : totals)
                texts << QString::number(id) + u'=' + ShownCells(form, {id});
            return texts;
        };
        QStringList expected, none;
        for (const auto& [id, text] : totals) {
            expected << QString::number(id) + u'=' + Kronor(text);
            none << QString::number(id) + u'=';
        }
        EXPECT_EQ(shown(block), none) << code;
        for (const auto& [id, text] : typed)
            EnterCell(block, id, text);
        EXPECT_EQ(shown(block), expected) << code;
        const PageLines pages = PrintedLines(block);
        EXPECT_TRUE(std::ranges::any_of(pages.front(), [&](const QString& line) { return line.contains(printed); }))
            << code << "\n"
            << pages.front().join(u'\n').toStdString();
        EXPECT_TRUE(block.GetLedgerDifference().empty()) << code;
        CCheckList findings;
        block.CheckClosing(findings);
        EXPECT_TRUE(findings.AllFindings().empty()) << code;

        for (const auto& [id, text] : totals)
            block.Num(id).SetEmpty();
        CBlkCollection loaded(books);
        ASSERT_TRUE(ReloadBlocks(blocks, loaded)) << code;
        CBlkData2& reopened = *loaded.GetBlock(block.GetRef());
        EXPECT_EQ(shown(reopened), expected) << code;
        reopened.ClearForNewYear();
        reopened.RecalculateAll();
        const auto nextYear = nextYears.find(kind);
        QStringList carried = expected;
        if (nextYear != nextYears.end()) {
            carried.clear();
            for (const auto& [id, text] : nextYear->second)
                carried << QString::number(id) + u'=' + Kronor(text);
        }
        EXPECT_EQ(shown(reopened), carried) << code;
        for (const auto& [id, text] : typed)
            EnterCell(reopened, id, "");
        if (nextYear == nextYears.end()) {
            EXPECT_EQ(shown(reopened), none) << code;
        }
    }
    EXPECT_TRUE(User().Texts().isEmpty());
}

TEST_F(EntryOnlyForms, PledgesSumEveryColumnAndKeepTheirNames)
{
    for (const BlockKind kind : {BlockKind::Blk112, BlockKind::Blk113}) {
        CBlkData2& block = *blocks.CreateBlock(kind);
        EXPECT_FALSE(block.PrepareOpen());
        EnterCell(block, 1000, "Handelsbanken, Box 1");
        EnterCell(block, 1100, "3.1");
        EnterCell(block, 1200, "100000");
        EnterCell(block, 1235, "50000");
        EXPECT_EQ(ShownCells(block, {2200, 2300, 2400, 2500}), "150\u00A0000,00|0,00|0,00|0,00");
        EnterCell(block, 1001, "Sparbanken");
        EXPECT_EQ(ShownCells(block, {2200}), "150\u00A0000,00");
        block.ClearForNewYear();
        EXPECT_EQ(ShownCells(block, {1000, 1100, 1200, 1235, 2200, 2500}), "Handelsbanken, Box 1|||||");
        block.RecalculateAll();
        EXPECT_EQ(ShownCells(block, {2200}), "0,00");
        EXPECT_TRUE(block.GetLedgerDifference().empty());
    }
}
