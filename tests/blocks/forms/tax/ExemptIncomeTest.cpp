#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

class ExemptIncome : public FormsTest<RegisterTaxForms> {
protected:
    void AddCodedAccount(int number, const CNum2& balance, int code) { books.AddAccount(number, balance).SRU2 = code; }
    // The main table row by row, "label;account;text;balance;code total", up to the first empty row.
    static QStringList Rows(const CBlkData2& block)
    {
        QStringList shown;
        for (CellId row = 0; row < 28; ++row) {
            const QString line = ShownCells(block, {1000 + row, 1050 + row, 1100 + row, 1150 + row, 1200 + row}).replace('|', ';');
            if (line == ";;;;")
                break;
            shown << line;
        }
        return shown;
    }
};

} // namespace

// A deleted row of the specification takes its total and the code's row along.
TEST_F(ExemptIncome, SumsTheSpecificationAnewWhenARowIsDeleted)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk072, {{1500, "100"}, {1501, "50"}, {1502, "30"}});
    DeleteRow(block, 1);
    EXPECT_EQ(ShownCells(block, {1500, 1501, 1502, 1550, 1300}), "100,00|30,00||130,00|130,00");
}

// Income is credit, and shows as positive; an account without a balance gets no row.
TEST_F(ExemptIncome, ListsEachCodeWithItsAccountsAndTheSpecification)
{
    AddCodedAccount(3995, -10000, 7752);
    AddCodedAccount(8012, -2500.50_kr, 7753);
    AddCodedAccount(8013, -1000, 7753);
    AddCodedAccount(8390, CNum2::Empty(), 7754);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk072, {{1500, "100"}, {1501, "50"}});
    EXPECT_EQ(Rows(block), (QStringList{
                               "4.5.a;;Ackordsvinster;;10\u00A0000,00",
                               ";3995;Konto 3995;10\u00A0000,00;",
                               "4.5.b;;Utdelning;;3\u00A0500,50",
                               ";8012;Konto 8012;2\u00A0500,50;",
                               ";8013;Konto 8013;1\u00A0000,00;",
                               "4.5.c;;Andra bokförda intäkter;;150,00",
                               ";;Andra intäkter enligt spec nedan;150,00;",
                           }));
    EXPECT_EQ(ShownCells(block, {1550, 1300, 1770, 1780}),
              "150,00|13\u00A0650,50|Text på INK2 / Kontonamn|Specifikation av andra intäkter (Fältkod 4.5.c)");
    // Other income that adds up to nothing is empty; the account without a balance has no row.
    EnterCell(block, 1501, "-100");
    EXPECT_EQ(ShownCells(block, {1550, 1300}), "|13\u00A0500,50");
    EXPECT_EQ(Rows(block).mid(5), (QStringList{"4.5.c;;Andra bokförda intäkter;;0,00", ";;Andra intäkter enligt spec nedan;;"}));
}

// A code's group must end before the last row; the table falls back to the code rows alone.
TEST_F(ExemptIncome, FallsBackToTheCodeRowsWhenTheAccountsDoNotFit)
{
    const struct {
        std::vector<std::pair<int, int>> accountsOfCodes; // code, count
        CompanyType company;
        QStringList labels;
        const char* total;
    } cases[] = {
        {{{7752, 10}, {7753, 10}, {7754, 10}}, CompanyType::LimitedCompany, {"4.5.a", "4.5.b", "4.5.c", ""}, "30,00"},
        {{{7752, 25}}, CompanyType::Partnership, {"4.5.a", "4.5.b", ""}, "25,00"},
        {{{7752, 24}}, CompanyType::Partnership, QStringList{"4.5.a"} + QStringList(24, "") + QStringList{"4.5.b", "", ""}, "24,00"},
        // The pass without account rows counts no accounts, so that a code with many still reaches the tax.
        {{{7752, 27}}, CompanyType::LimitedCompany, {"4.5.a", "4.5.b", "4.5.c", ""}, "27,00"},
    };
    for (const auto& [accountsOfCodes, company, labels, total] : cases) {
        TestBooks fresh;
        fresh.company.KundTyp = company;
        int number = 3000;
        for (const auto& [code, count] : accountsOfCodes)
            for (int n = 0; n < count; ++n)
                fresh.AddAccount(++number, -1).SRU2 = code;
        CBlkCollection own{fresh};
        CBlkData2& block = CreateFilled(own, BlockKind::Blk072);
        QStringList shown;
        for (const QString& row : Rows(block))
            shown << row.section(';', 0, 0);
        EXPECT_EQ(shown, labels) << labels.size();
        EXPECT_EQ(ShownCells(block, {1300}), total) << labels.size();
    }
}

// 1 234,50 reaches the tax cost as 1 235, half away from zero, once the list stands in the appendix tree.
TEST_F(ExemptIncome, HandsItsTotalInWholeKronorToTheTaxCost)
{
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk072, {{1500, "1234,50"}});
    EXPECT_EQ(ShownCells(taxCost, {2000}), "");
    ASSERT_TRUE(block.LinkTo(taxCost.GetRef()));
    block.RecalculateAll();
    EXPECT_EQ(ShownCells(taxCost, {2000, 2170}), "1\u00A0235|-1\u00A0235");
    EnterCell(block, 1500, "-1234,50");
    EXPECT_EQ(ShownCells(taxCost, {2000}), "-1\u00A0235");
    ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    EXPECT_EQ(ShownCells(taxCost, {2000, 2170}), "|0");
}

// A partnership's return has no code for dividends.
TEST_F(ExemptIncome, FollowsThePartnershipsTaxReturn)
{
    books.company.KundTyp = CompanyType::Partnership;
    AddCodedAccount(3995, -700, 7752);
    AddCodedAccount(8012, -300, 7753);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk072, {{1500, "40"}});
    EXPECT_EQ(ShownCells(block, {1000, 1002, 1103, 1153, 1770, 1780, 1300}),
              "4.5.a|4.5.b|Inga konton finns kopplade till ovanstående Fältkod|0,00|Text på INK4 / Kontonamn|"
              "Specifikation av andra intäkter (Fältkod 4.5.b)|740,00");
    QStringList exported;
    for (const auto& [code, amount] : block.GetTaxExportAmounts())
        exported << code + '=' + QString::number(amount.ToDouble());
    EXPECT_EQ(exported, (QStringList{"7752=700", "7754=40"}));

    // The new year empties the user's rows and reads the new balances.
    books.accounts.FindAccount(3995)->BOKSALDO = -900;
    books.accounts.InvalidateResults();
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1400, 1500, 1550, 1300}), "|||900,00");
}
