#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/pension/PensionForms.h"

#include <gtest/gtest.h>

namespace {

// The leap year 2008 with rates of the tests' own: payroll tax 24,26 %, yield 3,00 % and its tax 15 %, the workers' contractual
// pension 4,50 % and 30,00 %, TGL 1,50 kronor.
class EarlyPensionCosts : public testing::Test, protected SampleBlocks {
protected:
    EarlyPensionCosts()
    {
        RegisterPensionForms();
        books.rates.Clear();
        for (const ConstantRecord& record : {ConstantRecord{Constant::PayrollTax, 2008, 0.2426},
                                             {Constant::YieldRate, 2008, 0.03},
                                             {Constant::YieldRate2, 2008, 0.15},
                                             {Constant::AgreedPensionBelowCap, 2008, 0.045},
                                             {Constant::AgreedPensionAboveCap, 2008, 0.3},
                                             {Constant::TglPerMonth, 2008, 0.015}})
            books.rates.AddRecord(record);
        books.SetYear(0, u"2008-01-01", u"2008-12-31");
        books.SetYear(1, u"2007-01-01", u"2007-12-31");
    }

    CBlkData2& Create(BlockKind kind)
    {
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.RefreshFromClosingData();
        return block;
    }
};

} // namespace

// Workers: 100 001 x 4,50 % = 4 500,045, cut to 4 500. ITP: 50 000 less TGL 2 x 12 x 1,50 = 36. The provision of 1 000 000 is
// deducted at 3 % x 42,26 % (182 of 366 days until 30 June) = 12 678: the base is 4 500 + 49 964 + 10 000 - 12 678 = 51 786, taxed
// at 24,26 % = 12 563,28, cut to 12 563, and the debt with last year's 1 000 less 500 paid is 13 063. The yield: 1 000 000 x 3 %
// x 182 / 366 = 14 918, cut to 14 900, taxed at 15 % = 2 235. The foreign insurance: 1 234 567 x 3 % = 37 037, cut to 37 000, at
// the fixed 27 % = 9 990.
TEST_F(EarlyPensionCosts, ComputesThe2009FormOfAHandCalculatedYear)
{
    CBlkData2& block = Create(BlockKind::Blk021NH_2009);
    EXPECT_EQ(ShownCells(block, {1050, 1059, 1062, 1086, 1052, 1063, 1015, 1023, 26050, 1016}),
              "2008|2008|12|4,50|30,00|1,50|3,00|24,26|27,00|85,00");
    EnterCells(block, {{1085, "100001"},
                       {1060, "50000"},
                       {1061, "2"},
                       {1006, "10000"},
                       {1014, "1000000"},
                       {1013, "2008-06-30"},
                       {1025, "1000"},
                       {1026, "500"},
                       {26010, "1234567"}});
    EXPECT_EQ(ShownCells(block, {1087, 1058, 1004, 1064, 1072, 1005}), Kronor("4 500|4 500|4 500|36|49 964|49 964"));
    EXPECT_EQ(ShownCells(block, {1029, 1030, 1016, 1017, 1019, 1021, 1022, 1024, 1027}),
              Kronor("2008-06-30|1 000 000|42,26|12 678|51 786|51 786|51 786|12 563|13 063"));
    EXPECT_EQ(ShownCells(block, {1034, 26000, 1033, 26030, 26040, 26060, 1037}), Kronor("14 900|14 900|2 235|37 000|37 000|9 990|12 225"));
}

// A negative base has no tax, is reported with its own field code, and is deducted next year.
TEST_F(EarlyPensionCosts, CarriesANegativeBaseIntoTheNextYear)
{
    CBlkData2& block = Create(BlockKind::Blk021NH_2009);
    books.AddAccount(2514);
    EnterCells(block, {{1011, "-5000"}, {1002, "2514"}});
    EXPECT_EQ(ShownCells(block, {1021, 1022, 1024}), Kronor("-5 000||0"));
    const auto amounts = block.GetTaxExportAmounts();
    ASSERT_EQ(amounts.size(), 3U);
    EXPECT_EQ(amounts[0].fieldCode, "1.5");
    EXPECT_EQ(amounts[0].amount, -5000);
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1020, 1011, 1050, 1002}), Kronor("5 000|||2514"));
}

// The 2008 form and the first one split the workers by age; the rate file has never held their rates.
TEST_F(EarlyPensionCosts, NamesTheAgesOfTheWorkersByTheYear)
{
    const struct {
        const char16_t *start, *end;
        const char* ages; // 24000, 1080, 1081
    } cases[] = {
        {u"2008-01-01", u"2008-12-31", "76|21|21"}, {u"2000-01-01", u"2000-12-31", "69|22|22"}, {u"2002-01-01", u"2002-12-31", "70|21|21"}};
    for (const auto& [start, end, ages] : cases) {
        books.SetYear(0, start, end);
        for (const BlockKind kind : {BlockKind::Blk021NH_2008, BlockKind::Blk021NH}) {
            CBlkData2& block = Create(kind);
            EXPECT_EQ(ShownCells(block, {24000, 1080, 1081}), ages) << QStringView(start);
            EnterCells(block, {{1085, "100000"}, {1053, "100000"}, {1057, "10"}});
            EXPECT_EQ(ShownCells(block, {1086, 1054, 1087, 1056, 1058, 1004}), "0,00|0,00|0|0|10|10");
        }
    }
}

// Those rows' premiums come to 0 whatever their wages, and the closing check says so, with the wages left unpriced and where their
// premium can be written, where it passed them in silence; wages at a rate, or none, give no such warning.
TEST_F(EarlyPensionCosts, NamesTheWorkersWagesThatNoRatePrices)
{
    const QString named = "91:  : Procentfilen har ingen premiesats för arbetarnas lönesummor på sidan 2, så premien på lönesummor om "
                          "150\u00A0000 kr räknas som 0. Ta upp premien under \"Justering; t.ex. tillgodohavande\".";
    for (const BlockKind kind : {BlockKind::Blk021NH_2008, BlockKind::Blk021NH}) {
        CBlkData2& block = Create(kind);
        EnterCells(block, {{1057, "10"}});
        EXPECT_TRUE(FindingTexts(block).filter("premiesats").isEmpty());
        EnterCells(block, {{1085, "100000"}, {1053, "50000"}});
        EXPECT_EQ(FindingTexts(block).filter("premiesats"), QStringList{named});
    }
    CBlkData2& byWagePart = Create(BlockKind::Blk021NH_2009);
    EnterCells(byWagePart, {{1085, "100000"}, {1051, "50000"}});
    EXPECT_EQ(ShownCells(byWagePart, {1087, 1055}), Kronor("4 500|15 000"));
    EXPECT_TRUE(FindingTexts(byWagePart).filter("premiesats").isEmpty());
}

// A closing of a later year that still holds these forms, carried from year to year: the yield tax on foreign capital insurance is
// that year's from the shipped rate file, 30 % since 2012, where the forms took the 27 % of their own years whatever the year. A
// broken year takes the rate of the year in which it ends.
TEST_F(EarlyPensionCosts, TaxForeignCapitalInsuranceAtTheYearsRate)
{
    books.rates.Clear();
    books.rates.Load();
    const struct {
        BlockKind kind;
        const char16_t *start, *end;
        const char* rateAndTax; // 26050, 26060
    } cases[] = {
        {BlockKind::Blk021NH_2009, u"2025-01-01", u"2025-12-31", "30,00|900"},
        {BlockKind::Blk021NH, u"2011-01-01", u"2011-12-31", "27,00|810"},
        {BlockKind::Blk021NB_2009_2, u"2011-07-01", u"2012-06-30", "30,00|900"},
        {BlockKind::Blk021NB, u"2010-07-01", u"2011-06-30", "27,00|810"},
    };
    for (const auto& [kind, start, end, rateAndTax] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = Create(kind);
        EnterCells(block, {{26040, "3000"}});
        EXPECT_EQ(ShownCells(block, {26050, 26060}), rateAndTax) << int(kind);
    }
    // The file has no rates for 2027, and the check names this one with the others.
    books.SetYear(0, u"2027-01-01", u"2027-12-31");
    EXPECT_EQ(FindingTexts(Create(BlockKind::Blk021NH_2009)).filter("Avkastningsskatt på kapitalförsäkring (").size(), 1);
}

// Only the first form takes the year values in a locked closing.
TEST_F(EarlyPensionCosts, LeavesTheYearValuesOfALockedClosingAlone)
{
    books.closing.closingLocked = 1;
    EXPECT_EQ(ShownCells(Create(BlockKind::Blk021NH_2009), {1050, 1023}), "|");
    EXPECT_EQ(ShownCells(Create(BlockKind::Blk021NH_2008), {1050, 1023}), "|");
    EXPECT_EQ(ShownCells(Create(BlockKind::Blk021NH), {1050, 1023}), "2008|24,26");
}

// Each form opens from a closing file, computes and prints; the broken year that it does not fit is reported.
TEST_F(EarlyPensionCosts, OpenFromAClosingFile)
{
    const BlockKind kinds[] = {BlockKind::Blk021NH_2009, BlockKind::Blk021NH_2008, BlockKind::Blk021NH};
    for (const BlockKind kind : kinds)
        EnterCells(Create(kind), {{1006, "10000"}, {26010, "100000"}, {1030, "200000"}, {HeaderCell::PageNumber, "2"}});
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    for (const BlockKind kind : kinds) {
        CBlkData2& copy = *loaded.GetBlock(kind);
        // 10 000 less 200 000 x 3 % x 85 % = 5 100 is 4 900, taxed 1 188; the yield 6 000 at 15 % is 900; 3 000 at 27 % is 810.
        EXPECT_EQ(ShownCells(copy, {1017, 1021, 1024, 1034, 26000, 1033, 26030, 26060, 1037, 1077}),
                  Kronor("5 100|4 900|1 188|6 000|6 000|900|3 000|810|1 710|3"))
            << int(kind);
        EXPECT_TRUE(FindFormFaults(copy).isEmpty());
        copy.SetAppendixNumberText("9.1");
    }
    books.SetYear(0, u"2008-07-01", u"2009-06-30");
    EXPECT_EQ(FindingTexts(*loaded.GetBlock(BlockKind::Blk021NH)),
              QStringList{"17: 9.1: Bilagan Löneskatt-/avkastningsskatt, kalenderår används trots att vallkoret är brutet."});
}
