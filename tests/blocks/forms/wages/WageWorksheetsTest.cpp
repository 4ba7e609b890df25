#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/wages/WagesForms.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

using WageWorksheets = FormsTest<RegisterWagesForms>;

} // namespace

// 102 labels both halves alike and adds nothing up; the figures stay over the new year.
TEST_F(WageWorksheets, MonthlyTableHoldsWhatIsTyped)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk102);
    EXPECT_EQ(ShownCells(block, {1000, 1001, 3001, 2000, 2001, 4014}),
              "Avgift %|Löneskatt %|Löneskatt %|Bruttolöner enl bokf > 1000 kr|Naturaförmån/Bilförmån|Bet dag");
    EnterCell(block, 2100, "25000");
    EnterCell(block, 4100, "30000");
    EXPECT_EQ(ShownCells(block, {2100, 2101, 2200, 4700}), "25\u00A0000|||");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {2100, 4100}), "25\u00A0000|30\u00A0000");
}

// The benefits label that earlier versions stored with the characters of a line break, which printed as "Naturaförmån \nBilförmån",
// reads back on one line; a label of the accountant's own stays.
TEST_F(WageWorksheets, MonthlyTableReadsTheStoredBenefitsLabelOnOneLine)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk102);
    block.Text(2001) = u"Naturaförmån \\nBilförmån"_s;
    block.Text(4001) = u"Bilförmån"_s;
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    EXPECT_EQ(ShownCells(*loaded.GetBlock(block.GetRef()), {2001, 4001}), "Naturaförmån/Bilförmån|Bilförmån");
}

// 103 takes the residual tax of January to March only, and computes no difference.
TEST_F(WageWorksheets, TaxWorksheetHoldsWhatIsTyped)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk103);
    EnterCell(block, 1000, "12000");
    EnterCell(block, 1010, "11500");
    EnterCell(block, 1160, "3000");
    EXPECT_EQ(ShownCells(block, {1000, 1010, 1020, 1160, 1650}), "12\u00A0000,00|11\u00A0500,00||3\u00A0000,00|");
    // Twelve months of three or four amounts, the two more of March and six sums; a payment day and a comment a month.
    std::map<TypeId, int> types;
    for (const auto& [id, cell] : block.GetCells())
        if (id >= 1000 && id <= 1700)
            ++types[cell->GetType()];
    EXPECT_EQ(types[TypeId::Num2], 47);
    EXPECT_EQ(types[TypeId::Date], 12);
    EXPECT_EQ(types[TypeId::Text], 12);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1160}), "12\u00A0000,00|3\u00A0000,00");
}

// 066: deducted against paid employee tax, row 0 the fiscal year's first month.
TEST_F(WageWorksheets, EmployeeTaxTakesTheDifferenceOfEachMonth)
{
    const struct {
        QStringView start, end;
        const char* months;
    } years[] = {
        {u"2025-01-01", u"2025-12-31", "Jan|Dec"}, {u"2025-05-01", u"2026-04-30", "Maj|Apr"}, {u"2025-07-01", u"2026-06-30", "Jul|Jun"}};
    for (const auto& [start, end, months] : years) {
        books.SetYear(0, start, end);
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk066);
        block.UpdateHeaderFromClosing();
        EXPECT_EQ(ShownCells(block, {1000, 1011}), months) << start;
    }
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk066);
    EnterCell(block, 1100, "12000");
    EnterCell(block, 1200, "11500");
    EnterCell(block, 1201, "3000");
    EXPECT_EQ(ShownCells(block, {1300, 1301, 1610, 1620, 1630}), "500|-3\u00A0000|12\u00A0000|14\u00A0500|-2\u00A0500");
    EnterCell(block, 1100, "");
    EXPECT_EQ(ShownCells(block, {1300, 1630}), "-11\u00A0500|-14\u00A0500");
    EnterCell(block, 1400, "2025-02-12");
    EnterCell(block, 1640, "Stämmer");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1100, 1200, 1300, 1400, 1610, 1640}), "Jul||||||");
}

// 049: the period's cost from the debts and the PAYE returns, and the difference against the wage-cost accounts.
TEST_F(WageWorksheets, WageCostFromTheReturnsAgainstTheAccounts)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk049);
    const std::pair<CellId, const char*> entries[] = {{1000, "100000"}, {1010, "20000"}, {1030, "500000"}, {1040, "0"},
                                                      {1060, "0"},      {1070, "0"},     {1100, "110000"}, {1110, "25000"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    // -120 000 + 500 000 + 135 000.
    EXPECT_EQ(ShownCells(block, {1020, 1090, 1120, 1130}), "120\u00A0000,00|500\u00A0000,00|135\u00A0000,00|515\u00A0000,00");

    books.AddAccount(7010, -400000);
    books.AddAccount(7210, -90000);
    EnterCell(block, 1140, "7010");
    EnterCell(block, 1141, "7210");
    EnterCell(block, 1450, "5000");
    // The accounts come with the block's sign rule, and "Diff" adds them to the cost.
    EXPECT_EQ(ShownCells(block, {1240, 1340, 1440, 1460, 1470}),
              "Konto 7010|-400\u00A0000,00|-490\u00A0000,00|-495\u00A0000,00|20\u00A0000,00");
    // A deleted row no longer counts.
    block.Int(1141).SetEmpty();
    block.Text(1241) = QString();
    block.Num(1341).SetEmpty();
    block.OnRowInsertedOrDeleted(1, RowChange::Deleted);
    EXPECT_EQ(ShownCells(block, {1440, 1470}), "-400\u00A0000,00|110\u00A0000,00");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1140, 1340}), "100\u00A0000,00|7010|-400\u00A0000,00");
}

// 049 in the next year: the typed debts and returns stay, and each account row shows the new year's balance, also where it was not
// announced as changed.
TEST_F(WageWorksheets, WageCostAccountsTakeTheNewYearsBalances)
{
    books.AddAccount(7010, -400000);
    books.AddAccount(7090, -20000);
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk049);
    const std::pair<CellId, const char*> entries[] = {{1010, "20000"}, {1030, "400000"}, {1110, "40000"}, {1140, "7010"}, {1141, "7090"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    // -20 000 + 400 000 + 40 000 against the accounts' -420 000.
    EXPECT_EQ(ShownCells(block, {1130, 1440, 1470}), "420\u00A0000,00|-420\u00A0000,00|0,00");

    books.AddAccount(7010, -410000);
    books.AddAccount(7090, 0);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1010, 1030, 1130}), "20\u00A0000,00|400\u00A0000,00|420\u00A0000,00");
    EXPECT_EQ(ShownCells(block, {1140, 1340, 1141, 1341, 1440, 1470}), "7010|-410\u00A0000,00|7090|0,00|-410\u00A0000,00|10\u00A0000,00");
}

// 033: the accrued employer contributions, cut to whole kronor, against the ledger.
TEST_F(WageWorksheets, AccruedContributionsAddUpTheirParts)
{
    books.AddAccount(2920, -12345.67_kr);
    books.AddAccount(7510, 12345.67_kr);
    books.AddAccount(2940, -10000);
    books.closing.framework = RuleSet::K3;
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk033);
    block.UpdateHeaderFromClosing();
    // A liability shows its credit as positive; a cost keeps its sign; 100,25 at 10 % is 10,03 (10,025 rounded away from zero).
    const std::pair<CellId, const char*> entries[] = {{1020, "2920"}, {1050, "10"},     {1021, "7510"}, {1022, "12"},    {1042, "100,25"},
                                                      {1052, "10"},   {1010, "3000"},   {1012, "150"},  {1160, "50000"}, {1180, "10"},
                                                      {1560, "6000"}, {1530, "123,45"}, {1540, "3"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {1040, 1041, 1060, 1062}), "12\u00A0345,67|12\u00A0345,67|1\u00A0234,57|10,03");
    // 3 000 + 1 244,60 + 150; AFA 5 000 less 6 000 paid; TGL 370,35.
    EXPECT_EQ(ShownCells(block, {1070, 1080, 1559, 1490, 1491, 1230, 1240}),
              "1\u00A0244,60|4\u00A0394,60|5\u00A0000,00|-1\u00A0000,00|-1\u00A0000,00|370,35|3\u00A0394,60");
    // 3 764,95 truncated.
    EXPECT_EQ(ShownCells(block, {1580}), "3\u00A0764");

    EnterCell(block, HeaderCell::Account, "2940");
    CCheckList findings;
    block.CheckClosing(findings);
    EXPECT_EQ(findings.AllFindings().size(), 1u) << "3 764 against 10 000 in the ledger";

    // A K2 closing of a calendar year has no tax-return amount.
    books.closing.framework = RuleSet::K2;
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1010, 1080}), "|1\u00A0394,60");

    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1020, 1040, 1050, 1060, 1530, 1580}), "2920|12\u00A0345,67||0,00||0");
    // The AFA basis was typed on a row without an account: the new year has nothing to take it from.
    EXPECT_EQ(ShownCells(block, {1120, 1160, 1200}), "||0,00");
}
