#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/pension/PensionForms.h"

#include <gtest/gtest.h>

namespace {

// Rates of the tests' own for 2008 and 2009: the yield 4 % and its tax 15 %, the payroll tax 24,26 %, TGL 25 and 26 kronor, the
// risk premium 0,5 %, and the agreed pension 4,5 % and 30 % that the second 2009 form asks for.
class BrokenYearEarlyPension : public testing::Test, protected SampleBlocks {
protected:
    BrokenYearEarlyPension()
    {
        RegisterPensionForms();
        books.rates.Clear();
        const ConstantRecord records[] = {
            {Constant::YieldRate, 2008, 0.04},
            {Constant::YieldRate2, 2008, 0.15},
            {Constant::PayrollTax, 2008, 0.2426},
            {Constant::TglPerMonth, 2008, 0.25},
            {Constant::TglPerMonth, 2009, 0.26},
            {Constant::Spp, 2008, 0.005},
            {Constant::AgreedPensionBelowCap, 2008, 0.045},
            {Constant::AgreedPensionAboveCap, 2009, 0.3},
        };
        for (const ConstantRecord& record : records)
            books.rates.AddRecord(record);
        books.SetYear(0, u"2008-07-01", u"2009-06-30");
        books.SetYear(1, u"2007-07-01", u"2008-06-30");
    }

    CBlkData2& Create(BlockKind kind, Entries entries = {})
    {
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.RefreshFromClosingData();
        EnterCells(block, entries);
        return block;
    }
};

} // namespace

TEST_F(BrokenYearEarlyPension, SplitsTheYearAtTheNewYearWithTheAgesOfEachYear)
{
    CBlkData2& block = Create(BlockKind::Blk021NB);
    EXPECT_EQ(ShownCells(block, {2006, 2007, 2015, 2025, 2037}),
              "2008-07-01-2009-06-30|2008-07-01-2008-12-31|2009-01-01-2009-06-30|2008-07-01-2008-12-31|2009-01-01-2009-06-30");
    EXPECT_EQ(ShownCells(block, {2060, 2040, 24001, 24002, 2065, 2066, 1016, 2028, 2041}), "6|6|76|77|21|21|85,00|25,00|26,00");
    // The rows by age ask the rate file for rates that it never held.
    EXPECT_EQ(ShownCells(block, {2070, 2009, 2012, 2073, 2017, 2020}), "0,00|0,00|0,00|0,00|0,00|0,00");
    EnterCells(block, {{2069, "100000"}, {2014, "700"}, {2021, "300"}});
    EXPECT_EQ(ShownCells(block, {2071, 2023, 1004}), Kronor("0|1 000|1 000"));

    // ITP: 50 000 less TGL 2 x 6 x 25 and 2 x 6 x 26, and the risk premium 100 000 at 0,5 %.
    EnterCells(block, {{2026, "50000"}, {2027, "2"}, {2039, "2"}, {2030, "100000"}});
    EXPECT_EQ(ShownCells(block, {2029, 2042, 2032, 2051, 1005}), Kronor("300|312|500|48 888|48 888"));
    // Page 1: 49 888 less the provision's yield 1 000 000 x 4 % x 85 % = 34 000; the tax at 24,26 %.
    EnterCell(block, 1014, "1000000");
    EXPECT_EQ(ShownCells(block, {1030, 1017, 1019, 1021, 1022, 1024, 1027}), Kronor("1 000 000|34 000|15 888|15 888|15 888|3 854|3 854"));
    // The yield 40 000 at 15 %; the foreign insurance's base follows its value, the typed base stays until the value changes.
    EXPECT_EQ(ShownCells(block, {1034, 26000, 1033, 1037}), Kronor("40 000|40 000|6 000|6 000"));
    // A base typed over the copy is taxed at once; the debt follows.
    EnterCell(block, 26000, "20000");
    EXPECT_EQ(ShownCells(block, {1034, 1033, 1037}), Kronor("40 000|3 000|3 000"));
    EnterCell(block, 26010, "125099");
    EXPECT_EQ(ShownCells(block, {26030, 26040, 26060, 1037}), Kronor("5 000|5 000|1 350|7 350"));
}

TEST_F(BrokenYearEarlyPension, CountsTheDaysOfTheYearAndOfTheProvision)
{
    const struct {
        const char *start, *end, *dissolved, *share;
    } cases[] = {
        {"2007-03-01", "2008-02-29", "", "85,00"},           // 366 days in a year that ends on 29 February
        {"2008-02-01", "2009-01-31", "", "85,00"},           // 366 days from February of a leap year
        {"2008-03-01", "2009-02-28", "", "85,00"},           // 365 days of 365
        {"2008-07-01", "2009-06-30", "2008-10-08", "23,28"}, // 100 days of 365
    };
    for (const auto& [start, end, dissolved, share] : cases) {
        books.SetYear(0, QString(start), QString(end));
        CBlkCollection own{books};
        CBlkData2& block = *own.CreateBlock(BlockKind::Blk021NB_2008);
        block.RefreshFromClosingData();
        EnterCells(block, {{1013, dissolved}, {1030, "1000000"}});
        EXPECT_EQ(ShownCells(block, {1016, 1029}), QString(share) + "|" + dissolved) << start;
        // Without a rate for other years the yield is taken in 2008 only: 40 000 for 100 days of 365 is 10 958,90, cut to 10 900.
        if (QString(dissolved) == "2008-10-08") {
            EXPECT_EQ(ShownCells(block, {1034}), Kronor("10 900"));
        }
    }
}

// The 2009 forms: the second period by wage part, and in the second 2009 form both, at the agreed pension's rates.
TEST_F(BrokenYearEarlyPension, SplitsTheWagesByAgeOrByWagePartAsTheFormDoes)
{
    CBlkData2& form2009 = Create(BlockKind::Blk021NB_2009, {{2011, "100000"}, {2012, "5"}, {2014, "100"}});
    EXPECT_EQ(ShownCells(form2009, {24001, 2065, 2067}), "76|21|21");
    EXPECT_EQ(form2009.FindCell(2019), nullptr);
    EXPECT_EQ(ShownCells(form2009, {2023}), "100");

    CBlkData2& second = Create(BlockKind::Blk021NB_2009_2, {{2069, "100000"}, {2016, "10000"}});
    EXPECT_EQ(ShownCells(second, {2070, 2009, 2073, 2017}), "4,50|0,00|0,00|30,00");
    EXPECT_EQ(ShownCells(second, {2071, 2018, 2023, 1004}), Kronor("4 500|3 000|7 500|7 500"));
    EXPECT_EQ(second.FindCell(2011), nullptr);
}

// The workers' rows by age, and the 2009 form's second part by wage part, have no rate in the rate file: the closing check names the
// wages that they leave unpriced, where the premiums came to 0 in silence. The second 2009 form prices them at the agreed pension.
TEST_F(BrokenYearEarlyPension, NamesTheWorkersWagesThatNoRatePrices)
{
    const struct {
        BlockKind kind;
        Entries wages;
        const char* unpriced;
    } cases[] = {
        {BlockKind::Blk021NB_2008, {{2069, "1000"}, {2016, "2000"}, {2019, "3000"}}, "6 000"},
        {BlockKind::Blk021NB, {{2011, "1000"}}, "1 000"},
        {BlockKind::Blk021NB_2009, {{2008, "1000"}, {2072, "2000"}}, "3 000"},
        {BlockKind::Blk021NB_2009_2, {{2069, "1000"}, {2072, "2000"}}, nullptr},
    };
    for (const auto& [kind, wages, unpriced] : cases) {
        CBlkData2& block = Create(kind, wages);
        const QStringList named = FindingTexts(block).filter("premiesats");
        if (unpriced)
            EXPECT_EQ(named,
                      QStringList{QString("91:  : Procentfilen har ingen premiesats för arbetarnas lönesummor på sidan 2, så premien "
                                          "på lönesummor om %1 kr räknas som 0. Ta upp premien under \"Justering; t.ex. "
                                          "tillgodohavande\".")
                                      .arg(Kronor(unpriced))})
                << int(kind);
        else
            EXPECT_TRUE(named.isEmpty()) << int(kind);
    }
}

TEST_F(BrokenYearEarlyPension, LeavesTheRatesOfALockedClosingAloneFrom2008)
{
    CBlkData2& first = Create(BlockKind::Blk021NB);
    CBlkData2& later = Create(BlockKind::Blk021NB_2008);
    books.closing.closingLocked = 1;
    books.SetYear(0, u"2009-07-01", u"2010-06-30");
    first.UpdateHeaderFromClosing();
    later.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(first, {2007, 2028}), "2009-07-01-2009-12-31|26,00");
    EXPECT_EQ(ShownCells(later, {2007, 2028}), "2008-07-01-2008-12-31|25,00");
}

// A negative basis is no tax, and is deducted next year; the accounts and the upper ages stay.
TEST_F(BrokenYearEarlyPension, CarriesANegativeBasisIntoTheNextYear)
{
    books.AddAccount(2514);
    CBlkData2& block = Create(BlockKind::Blk021NB, {{1002, "2514"}, {1018, "-5000"}, {1025, "200"}});
    EXPECT_EQ(ShownCells(block, {1021, 1022, 1024, 1027}), Kronor("-5 000||0|200"));
    const auto amounts = block.GetTaxExportAmounts();
    ASSERT_EQ(amounts.size(), 3u);
    EXPECT_EQ(amounts[0].fieldCode, "1.5");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1020, 1018, 1025, 1002, 24001, 2007}), Kronor("5 000|||2514|76|"));
}

TEST_F(BrokenYearEarlyPension, OpensFromAClosingFileOfAnOlderFormat)
{
    CBlkData2& block = Create(BlockKind::Blk021NB_2009_2, {{1030, "1000000"}, {1029, "2008-10-08"}});
    EXPECT_EQ(ShownCells(block, {1034}), Kronor("10 900"));
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded, 120));
    ASSERT_TRUE(loaded.GetBlock(block.GetRef()));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    // The yield's share of the year is taken from the dates again.
    EXPECT_EQ(ShownCells(copy, {1034, 26000, 1033, 2015}), Kronor("10 900|10 900|1 635|2009-01-01-2009-06-30"));
    EXPECT_TRUE(FindFormFaults(copy).isEmpty());
}

TEST_F(BrokenYearEarlyPension, EachFormComputesAsBeforeOnceItIsRead)
{
    for (const BlockKind kind : {BlockKind::Blk021NB, BlockKind::Blk021NB_2008, BlockKind::Blk021NB_2009}) {
        CBlkCollection own{books};
        CBlkData2& block = *own.CreateBlock(kind);
        block.RefreshFromClosingData();
        EnterCells(block, {{1030, "1000000"}, {2026, "10000"}, {1025, "100"}});
        CBlkCollection loaded(books);
        ASSERT_TRUE(ReloadBlocks(own, loaded));
        ASSERT_TRUE(loaded.GetBlock(block.GetRef()));
        // 1 000 000 at 4 % for the whole year, at 15 %; 10 000 of ITP less the provision's 34 000 leaves no payroll tax, and last
        // year's 100 to pay.
        EXPECT_EQ(ShownCells(*loaded.GetBlock(block.GetRef()), {1034, 1033, 1005, 1021, 1024, 1027}),
                  Kronor("40 000|6 000|10 000|-24 000|0|100"))
            << int(kind);
    }
}
