#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/pension/PensionForms.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

// A May-April year with rates of the tests' own: the payroll tax 24,26 %, the yield 2,48 % and its tax 15 %, the foreign insurance's
// yield 1,48 % of 30 November raised by one point to 2,48 % and its tax 30 % in 2025, SAF-LO 4,5 % and 30 % in 2024 and 4,6 % below
// the cap in 2025, TGL 31 and 32 kronor, the risk premium 0,5 %.
class BrokenYearPension2010 : public testing::Test, protected SampleBlocks {
protected:
    BrokenYearPension2010()
    {
        RegisterPensionForms();
        RegisterTaxForms();
        books.rates.Clear();
        const ConstantRecord records[] = {
            {Constant::PayrollTax, 2024, 0.2426},
            {Constant::YieldRate, 2024, 0.0248},
            {Constant::TaxReserveStandardIncome, 2024, 0.0148},
            {Constant::YieldRate2, 2024, 0.15},
            {Constant::YieldTax, 2025, 0.3},
            {Constant::AgreedPensionBelowCap, 2024, 0.045},
            {Constant::AgreedPensionAboveCap, 2024, 0.3},
            {Constant::AgreedPensionBelowCap, 2025, 0.046},
            {Constant::AgreedPensionAboveCap, 2025, 0.3},
            {Constant::TglPerMonth, 2024, 0.31},
            {Constant::TglPerMonth, 2025, 0.32},
            {Constant::Spp, 2024, 0.005},
        };
        for (const ConstantRecord& record : records)
            books.rates.AddRecord(record);
        books.SetYear(0, u"2024-05-01", u"2025-04-30");
        books.SetYear(1, u"2023-05-01", u"2024-04-30");
    }

    CBlkData2& Create(Entries entries = {}) { return CreateFilled(blocks, BlockKind::Blk119, entries); }
};

// Page 2: 400 000 at 4,5 % and 200 000 at 4,6 % are 27 200, with 1 000 unpaid 28 200. The accrued wages below the cap, 110 011, at
// 4,6 % are 5 060,51, rounded to 5 061; 20 000 above it at 30 % are 6 000. ITP: 120 000 less TGL 3 x 8 x 31 and 3 x 4 x 32 and the
// risk premium 500 000 at 0,5 %: 116 372. Page 1: the provision's yield 1 000 000 x 2,48 % x 85 % = 21 080; A = 28 200 + 116 372 -
// 21 080 = 123 492, B = 11 061 - 1 000 = 10 061. The tax at 24,26 %: 32 399 of the whole, 29 959 of A. Page 3: the yield 24 800
// at 15 % is 3 720, and the foreign insurance's 24 800 at 30 % is 7 440.
constexpr std::pair<CellId, const char*> mayToApril[] = {
    {3130, "400000"}, {3230, "200000"}, {3340, "1000"}, {3370, "100000"}, {3410, "10011"},   {3390, "20000"},
    {3560, "120000"}, {3580, "3"},      {3700, "3"},    {3620, "500000"}, {1130, "1000000"}, {2190, "1000000"},
};

} // namespace

TEST_F(BrokenYearPension2010, SplitsTheYearAndComputesBothTaxesForTheTaxCalculation)
{
    CBlkData2& taxCalculation = CreateFilled(blocks, BlockKind::Blk074);
    CBlkData2& block = Create();
    EXPECT_EQ(ShownCells(block, {3120, 3220, 3590, 3710, 3135, 3240, 3480, 3190, 1150, 2170, 2230}),
              "2024-05-01 - 2024-12-31|2025-01-01 - 2025-04-30|8|4|4,50|4,60|4,60|0,00|85,00|15,00|30,00");
    for (const auto& [id, text] : mayToApril)
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {3330, 3360, 3460, 3490, 3510, 3540, 3790}), Kronor("27 200|28 200|130 011|5 061|6 000|11 061|116 372"));
    EXPECT_EQ(ShownCells(block, {2120, 1170, 1210, 1220, 1200, 1240, 1270, 1300, 1310}),
              Kronor("1 000 000|21 080|123 492|10 061|133 553|32 399|29 959|2 440|2 440"));
    EXPECT_EQ(ShownCells(block, {2150, 2180, 2210, 2220, 2240, 2295}), Kronor("24 800|3 720|24 800|24 800|7 440|11 160"));
    EXPECT_EQ(ShownCells(taxCalculation, {5032, 5042}), Kronor("29 959|11 160"));

    // The provision edited on page 3 moves page 1, and its yield tax is that of the new amount at once.
    EnterCell(block, 2120, "500000");
    EXPECT_EQ(ShownCells(block, {1130, 1170, 2150, 2180, 2295}), Kronor("500 000|10 540|12 400|1 860|9 300"));
    // A dissolution date on either page shortens both shares: 184 days of 365.
    EnterCell(block, 2140, "2024-10-31");
    EXPECT_EQ(ShownCells(block, {1160, 1150, 2150}), Kronor("2024-10-31|42,84|6 200"));
}

TEST_F(BrokenYearPension2010, ReportsThreeRowsToTheTaxReturn)
{
    CBlkData2& block = Create({{1180, "-5000"}, {1130, "1000000"}, {2190, "10099"}});
    const auto amounts = block.GetTaxExportAmounts();
    ASSERT_EQ(amounts.size(), 3u);
    EXPECT_EQ(amounts[0].fieldCode + " " + amounts[1].fieldCode + " " + amounts[2].fieldCode, "1.5 1.6 1.7");
    // -5 000 - 21 080; the yield 24 800 and the foreign base 250, both cut to whole hundreds.
    EXPECT_EQ(amounts[0].amount, CNum2(-26'080));
    EXPECT_EQ(amounts[1].amount, CNum2(24'800));
    EXPECT_EQ(amounts[2].amount, CNum2(200));
    books.company.KundTyp = CompanyType::Partnership;
    EXPECT_EQ(block.GetTaxExportAmounts()[0].fieldCode, "78");
}

// A negative basis is next year's row 13; the rest of the form, the accounts too, is typed anew.
TEST_F(BrokenYearPension2010, EmptiesItselfForTheNextYearAndCarriesItsItemToTheNewerForm)
{
    books.AddAccount(7533);
    CBlkData2& block = Create({{1180, "-5000"}, {3340, "-2000"}});
    // The unpaid premiums reduce what was paid (A) and add to the declaration item (B): -7 000 and 2 000.
    EXPECT_EQ(ShownCells(block, {1210, 1220, 1200, 1250, 1310}), Kronor("-7 000|2 000|-5 000|7533|0"));
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1190, 1180, 3340, 1250, 1000, 3120}), Kronor("5 000|||||"));

    CBlkData2& newer = CreateFilled(blocks, BlockKind::Blk123);
    newer.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(newer, {1340}), "0");
}

// A file of format version 104 held part of the unpaid premiums in a cell of its own; the yield's share of the year is taken from the
// dates, so that the loaded form computes as before.
TEST_F(BrokenYearPension2010, OpensFromAClosingFileOfAnOlderFormat)
{
    CBlkData2& block = Create({{3340, "500"}, {2120, "1000000"}, {2140, "2024-10-31"}});
    block.Num(3210) = CNum2(1000);
    // 24 800 for 184 days of 365 is 12 501,92, cut to 12 500.
    EXPECT_EQ(ShownCells(block, {2150}), Kronor("12 500"));
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded, 104));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    copy.ConvertOldVersion(); // as the reader of a closing does once every block is read
    EXPECT_EQ(ShownCells(copy, {3340, 3210, 1030, 2150}), Kronor("1 500||-1 500|12 500"));
    EXPECT_EQ(ShownCells(copy, {3120}), "2024-05-01 - 2024-12-31");
    EXPECT_TRUE(FindFormFaults(copy).isEmpty());
}
