#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/pension/PensionForms.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

// The calendar year 2010 with rates of the tests' own: payroll tax 24,26 %, yield 3,00 %, its tax 15,00 %, on insurance 30,00 %.
class PensionCosts2010 : public testing::Test, protected SampleBlocks {
protected:
    PensionCosts2010()
    {
        RegisterPensionForms();
        RegisterTaxForms();
        books.rates.Clear();
        for (const ConstantRecord& record : {ConstantRecord{Constant::PayrollTax, 2010, 0.2426},
                                             {Constant::YieldRate, 2010, 0.03},
                                             {Constant::YieldRate2, 2010, 0.15},
                                             {Constant::YieldTax, 2010, 0.3}})
            books.rates.AddRecord(record);
        books.SetYear(0, u"2010-01-01", u"2010-12-31");
        books.SetYear(1, u"2009-01-01", u"2009-12-31");
    }

    CBlkData2& Create()
    {
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk117);
        block.RefreshFromClosingData();
        return block;
    }
};

} // namespace

// The provision of 1 234 567 is deducted at 3 % x 85 % = 31 481,46, cut to 31 481: the base is 100 000 - 31 481 = 68 519, of
// which 48 519 on A; 16 622 in all, 11 770 on A, and the declaration item's tax is what is left, 4 852. Its yield: 1 234 567 x 3 %
// = 37 037, cut to 37 000, taxed at 15 % = 5 550. The foreign insurance: 250 050 x 3 % = 7 501, cut to 7 500, taxed at 30 % = 2 250.
TEST_F(PensionCosts2010, ComputesBothTaxesAndHandsThemToTheTaxCalculation)
{
    CBlkData2& tax = *blocks.CreateBlock(BlockKind::Blk074);
    CBlkData2& block = Create();
    EnterCells(block, {{1020, "80000"}, {1030, "20000"}, {2120, "1234567"}, {2190, "250050"}, {2250, "100"}, {2260, "50"}});
    EXPECT_EQ(ShownCells(block, {1200, 1210, 1240, 1270, 1300, 1310, 1320}), Kronor("68 519|48 519|16 622|11 770|4 852|4 852|4 852"));
    EXPECT_EQ(ShownCells(block, {1130, 2130, 2170, 2150, 2160, 2180}), Kronor("1 234 567|3,00|15,00|37 000|37 000|5 550"));
    EXPECT_EQ(ShownCells(block, {2200, 2210, 2220, 2230, 2240, 2270, 2300}), Kronor("3,00|7 500|7 500|30,00|2 250|2 300|7 850"));
    EXPECT_EQ(ShownCells(tax, {5032, 5042}), Kronor("11 770|7 850"));

    // A typed basis of the insurance stays until its value changes; the base A below 0 has no tax.
    EnterCells(block, {{2220, "1000"}, {2120, ""}, {1020, "-10000"}, {1030, "15000"}});
    EXPECT_EQ(ShownCells(block, {2220, 2240, 1200, 1270, 1300}), Kronor("1 000|300|5 000|0|1 213"));
    EnterCell(block, 2190, "250050");
    EXPECT_EQ(ShownCells(block, {2220}), Kronor("7 500"));

    // A dissolution on 30 June: 181 of 365 days, on both pages. 1 000 000 x 3 % x 181 / 365 = 14 876, cut to 14 800.
    EnterCells(block, {{1160, "2010-06-30"}, {1130, "1000000"}});
    EXPECT_EQ(ShownCells(block, {2140, 1150, 2120, 2150}), Kronor("2010-06-30|42,15|1 000 000|14 800"));
    books.company.KundTyp = CompanyType::Partnership;
    const auto amounts = block.GetTaxExportAmounts();
    ASSERT_EQ(amounts.size(), 3U);
    EXPECT_EQ(QStringList({amounts[0].fieldCode, amounts[1].fieldCode, amounts[2].fieldCode}), QStringList({"78", "72", "74"}));
}

// The 2010 form comes from an older closing; at the new year its declaration item goes on to the current form.
TEST_F(PensionCosts2010, OpensFromAClosingFileAndHandsItsDeclarationItemOn)
{
    CBlkData2& block = Create();
    EnterCells(block, {{1030, "20000"}, {2190, "250050"}, {2140, "2010-06-30"}, {2120, "1000000"}, {HeaderCell::PageNumber, "5"}});
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    // The provision is deducted at 3 % x 42,15 % = 12 645: the base 7 355 is all B, taxed at 24,26 % = 1 784. The share of the year
    // until 30 June, which the file does not hold, scales the yield-tax base again: 14 800, taxed 2 220; the insurance's 7 500 is 2 250.
    EXPECT_EQ(ShownCells(copy, {1170, 1200, 1270, 1300, 2150, 2180, 2240, 2300, 2030}),
              Kronor("12 645|7 355|0|1 784|14 800|2 220|2 250|4 470|6"));
    EXPECT_TRUE(FindFormFaults(copy).isEmpty());

    copy.ClearForNewYear();
    EXPECT_EQ(ShownCells(copy, {1310, 1030, 2190, 2300}), Kronor("|||4 470"));
    books.SetYear(0, u"2011-01-01", u"2011-12-31");
    CBlkData2& current = *loaded.CreateBlock(BlockKind::Blk122);
    current.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(current, {1305}), Kronor("1 784"));
}
