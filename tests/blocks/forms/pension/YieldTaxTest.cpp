#include "blocks/forms/pension/YieldTax.h"
#include "blocks/engine/TaxReturnAmounts.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/pension/PensionForms.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

// Rates of the tests' own, stored as the rate file stores them: the yield rates (7) 0,49 % in 2021, 0,60 % in 2020 and 0,51 % in
// 2019; the standard income (8) 0,30 % in 2020 and 0,49 % in 2018; its tax (9) 15 %; the tax on insurance (10) 30 % and 25 % in 2020.
class YieldTax : public testing::Test, protected SampleBlocks {
protected:
    YieldTax()
    {
        RegisterPensionForms();
        RegisterTaxForms();
        books.rates.Clear();
        const ConstantRecord records[] = {
            {Constant::YieldRate, 2021, 0.0049},
            {Constant::YieldRate, 2020, 0.006},
            {Constant::YieldRate, 2019, 0.0051},
            {Constant::TaxReserveStandardIncome, 2020, 0.003},
            {Constant::TaxReserveStandardIncome, 2018, 0.0049},
            {Constant::YieldTax, 2021, 0.3},
            {Constant::YieldTax, 2020, 0.25},
            {Constant::YieldTax, 2018, 0.3},
        };
        for (const ConstantRecord& record : records)
            books.rates.AddRecord(record);
        for (const int year : {2018, 2019, 2020, 2021})
            books.rates.AddRecord({Constant::YieldRate2, year, 0.15});
        books.AddAccount(2944);
        books.AddAccount(7550);
    }

    CBlkData2& Create(QStringView start, QStringView end)
    {
        books.SetYear(0, start, end);
        return *blocks.CreateBlock(BlockKind::Blk121);
    }
};

} // namespace

// 1 000 000 at the lowest rate, 0,50 %, is 5 000 for the whole year, and taxed at 15 % 750. Dissolved on 31 March, 90 of 365 days
// give 1 232,88, cut to 1 200.
TEST_F(YieldTax, TaxesTheProvisionForTheYearUntilItIsDissolved)
{
    CBlkData2& tax = *blocks.CreateBlock(BlockKind::Blk074);
    CBlkData2& block = Create(u"2021-01-01", u"2021-12-31");
    EXPECT_EQ(ShownCells(block, {2110, 2130, 2170, 2290, 2280, HeaderCell::Account, 3030, 2304}),
              "2021-01-01|0,50|15,00|2944|7550|2944|50|50");
    EnterCell(block, 2120, "1000000");
    EXPECT_EQ(ShownCells(block, {2150, 2160, 2180, 2270, 2295}), Kronor("5 000|5 000|750|750|750"));
    EXPECT_EQ(ShownCells(tax, {5042}), "750");
    EnterCell(block, 2140, "2021-03-31");
    EXPECT_EQ(ShownCells(block, {2150, 2180}), Kronor("1 200|180"));
    EnterCell(block, 2140, "2022-03-31");
    EXPECT_EQ(ShownCells(block, {2150}), Kronor("5 000"));

    // The header's account and the credit account are one.
    books.AddAccount(2945);
    EnterCell(block, HeaderCell::Account, "2945");
    EXPECT_EQ(ShownCells(block, {2290}), "2945");
}

// The year's share counts 366 days only where the year holds a 29 February; the foreign rates follow the year in which the fiscal
// year's taxation begins.
TEST_F(YieldTax, TakesTheRatesAndTheDaysOfABrokenYear)
{
    const struct {
        const char16_t *start, *end;
        const char* shown; // 2130, 2297, 2306, 3050, 2230, 3080, 2150 of 1 000 000
    } cases[] = {
        {u"2020-07-01", u"2021-06-30", "0,60|0,60|1,30|1,30|30,00|30,00|6\u00A0000"},
        {u"2019-03-01", u"2020-02-29", "0,51|0,51|1,25|1,25|25,00|25,00|5\u00A0100"},
    };
    for (const auto& [start, end, shown] : cases) {
        CBlkData2& block = Create(start, end);
        EnterCell(block, 2120, "1000000");
        EXPECT_EQ(ShownCells(block, {2130, 2297, 2306, 3050, 2230, 3080, 2150}), shown) << QStringView(start);
    }
}

// The rates of the year go with it; the next year's recalculation takes its own.
TEST_F(YieldTax, ANewYearEmptiesTheRates)
{
    CBlkData2& block = Create(u"2020-07-01", u"2021-06-30");
    EnterCell(block, 2120, "1000000");
    ASSERT_EQ(ShownCells(block, {2130, 2297, 2306, 3050}), "0,60|0,60|1,30|1,30");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {2130, 2297, 2306, 3050}), "|||");
}

TEST_F(YieldTax, RaisesTheRateOfACapitalInsurance)
{
    const struct {
        double rate;
        CPDate end;
        double adjusted;
    } cases[] = {{0.49, {2018, 12, 31}, 1.49}, {0.10, {2018, 12, 31}, 1.25}, {0.49, {2017, 6, 30}, 1.25}, {0.49, {2016, 6, 30}, 0.49}};
    for (const auto& [rate, end, adjusted] : cases)
        EXPECT_EQ(CBlk121::AdjustCapitalInsuranceRate(CNum2FromDouble(rate), end), CNum2FromDouble(adjusted)) << rate;
}

// 100 000 + 10 000 + 50 % of 5 000 = 112 500 at 1,49 % is 1 676,25, cut to 1 600, and taxed at 30 % 480. A basis typed over stays
// until the value or the premiums change.
TEST_F(YieldTax, TaxesTheCapitalOfAnInsurance)
{
    CBlkData2& block = Create(u"2018-01-01", u"2018-12-31");
    EnterCells(block, {{3000, "100000"}, {3010, "10000"}, {3020, "5000"}});
    EXPECT_EQ(ShownCells(block, {3040, 3050, 3060, 3070, 3090}), Kronor("112 500|1,49|1 600|1 600|480"));
    EnterCell(block, 3070, "2000");
    EXPECT_EQ(ShownCells(block, {3060, 3070, 3090}), Kronor("1 600|2 000|600"));
    EnterCell(block, 3030, "100");
    EXPECT_EQ(ShownCells(block, {3040, 3060, 3070}), Kronor("115 000|1 700|1 700"));

    // A foreign pension insurance's basis is cut toward zero to hundreds: -30 000 at the lowest rate, 0,50 %, is -150, cut to -100.
    EnterCell(block, 2296, "-30000");
    EXPECT_EQ(ShownCells(block, {2297, 2298, 2299}), "0,50|-100|-100");
}

TEST_F(YieldTax, ReportsTwoFieldsBeforeTheTaxPeriod20174AndFourFrom)
{
    books.company.KundTyp = CompanyType::Partnership;
    CBlkData2& before = Create(u"2016-09-01", u"2017-08-31");
    EnterCells(before, {{2120, "1000000"}, {2220, "700"}, {2299, "300"}});
    const auto two = before.GetTaxExportAmounts();
    ASSERT_EQ(two.size(), 2U);
    EXPECT_EQ(two[0].fieldCode, "1.3");
    EXPECT_EQ(two[1].fieldCode, "1.4");
    EXPECT_EQ(two[1].amount, 700);

    books.SetYear(0, u"2017-01-01", u"2017-12-31");
    const auto four = before.GetTaxExportAmounts();
    ASSERT_EQ(four.size(), 4U);
    EXPECT_EQ(QStringList({four[0].fieldCode, four[1].fieldCode, four[2].fieldCode, four[3].fieldCode}),
              QStringList({"1.3a", "1.3b", "1.4a", "1.4b"}));
    EXPECT_EQ(four[1].amount, 300);
}

// The tax return gets each basis that the form taxes, also one that the user typed over the computed one, as from an insurer's
// statement. The shipped rates of 2025: 2 500 000 at 2,15 % is 53 750, cut to 53 700; a foreign pension insurance of 100 000 gives
// 2 150, cut to 2 100; a capital of 100 000 + 10 000 + 50 % of 5 000 = 112 500 at 1,96 % + 1 = 2,96 % gives 3 330, cut to 3 300 and
// typed over as 2 000; a foreign one of 400 000 + 20 000 + 50 % of 10 000 = 425 000 gives 12 580, cut to 12 500. The tax is
// 15 % of 53 700 + 2 100 and 30 % of 2 000 + 12 500: 8 370 + 4 350 = 12 720.
TEST_F(YieldTax, ReportsTheBasesThatItTaxes)
{
    books.rates.Clear();
    books.rates.Load();
    CBlkData2& block = Create(u"2025-01-01", u"2025-12-31");
    block.RefreshFromClosingData();
    EnterCells(block, {{2120, "2500000"},
                       {2296, "100000"},
                       {3000, "100000"},
                       {3010, "10000"},
                       {3020, "5000"},
                       {2190, "400000"},
                       {2302, "20000"},
                       {2303, "10000"}});
    EXPECT_EQ(ShownCells(block, {3060, 3070, 3090}), Kronor("3 300|3 300|990"));
    EnterCell(block, 3070, "2000");
    EXPECT_EQ(ShownCells(block, {2150, 2299, 3060, 3070, 2220, 2270}), Kronor("53 700|2 100|3 300|2 000|12 500|12 720"));
    // As the export to the tax program and the field-code report take them.
    QStringList reported;
    for (const TaxReturnAppendix& appendix : CollectTaxReturnAmounts(blocks, TaxReturnScope::OtherPrograms))
        for (const auto& [code, amount] : appendix.amounts)
            if (appendix.block == &block)
                reported << code + u'=' + QString::number(amount.ToDouble(), 'f', 0);
    EXPECT_EQ(reported, QStringList({"1.6a=53700", "1.6b=2100", "1.7a=2000", "1.7b=12500"}));
}

// The share of the year is not stored: after loading it is taken from the dates again, as is the base.
TEST_F(YieldTax, KeepsItsBaseThroughAClosingFileAndTheNextYear)
{
    CBlkData2& block = Create(u"2021-01-01", u"2021-12-31");
    EnterCells(block, {{2120, "1000000"}, {2140, "2021-03-31"}, {3010, "4000"}, {2296, "20000"}});
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    EXPECT_EQ(ShownCells(copy, {2150, 2180, 2298}), Kronor("1 200|180|100"));
    EXPECT_TRUE(FindFormFaults(copy).isEmpty());

    copy.ClearForNewYear();
    EXPECT_EQ(ShownCells(copy, {2120, 2140, 2150, 3010, 2296, 2298, 2290}), Kronor("|||4 000|20 000|100|2944"));

    // A file of a format before 197 takes the provision's rates of the rate file again, as the closing converts it.
    books.rates.Clear();
    books.rates.AddRecord({Constant::YieldRate, 2021, 0.0075});
    CBlkCollection older(books);
    ASSERT_TRUE(ReloadBlocks(blocks, older, 196));
    CBlkData2& converted = *older.GetBlock(block.GetRef());
    EXPECT_EQ(ShownCells(converted, {2130}), "0,50");
    converted.ConvertOldVersion();
    EXPECT_EQ(ShownCells(converted, {2130}), "0,75");
}

// The posting's accounts go on into the next year with the header's account, so that its closing check compares that year's tax with
// the ledger. The shipped rates: 1 000 000 at 2,15 % is 21 500, taxed at 15 % 3 225 in 2025; at 2,36 % 23 600 and 3 540 in 2026,
// which the ledger's 2944 does not hold.
TEST_F(YieldTax, ComparesTheNextYearsTaxWithTheLedgerOnLastYearsAccounts)
{
    books.rates.Clear();
    books.rates.Load();
    books.SetYear(1, u"2024-01-01", u"2024-12-31");
    CBlkData2& block = Create(u"2025-01-01", u"2025-12-31");
    EnterCell(block, 2120, "1000000");
    ASSERT_EQ(ShownCells(block, {2150, 2180, 2295}), Kronor("21 500|3 225|3 225"));

    block.ClearForNewYear();
    books.SetYear(0, u"2026-01-01", u"2026-12-31");
    books.SetYear(1, u"2025-01-01", u"2025-12-31");
    block.AfterNewYear();
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {HeaderCell::Account, 2280, 2290}), "2944|7550|2944");
    EnterCell(block, 2120, "1000000");
    EXPECT_EQ(ShownCells(block, {2130, 2150, 2180, 2295}), Kronor("2,36|23 600|3 540|3 540"));
    EXPECT_EQ(FindingTexts(block).filter("21: "), QStringList{"21:  . Differens 3\u00A0540,00"})
        << FindingTexts(block).join('\n').toStdString();
}

// The shipped rate file runs to 2026: a closing of 2027 finds no yield rates, no tax and no standard income there, and the closing check
// names them, where the form would have computed its taxes with 0 in silence.
TEST_F(YieldTax, NamesTheRatesThatTheRateFileLacks)
{
    books.rates.Clear();
    books.rates.Load();
    CBlkData2& block = Create(u"2027-01-01", u"2027-12-31");
    block.RefreshFromClosingData();
    block.SetAppendixNumberText("19.7");
    const QStringList found = FindingTexts(block).filter("91: ");
    ASSERT_EQ(found.size(), 1) << FindingTexts(block).join('\n').toStdString();
    // The yield rate of a provision comes to its floor of 0,50 % and that of a capital insurance to 1,25 %; the taxes to 0.
    EXPECT_EQ(found[0],
              "91: " + DescribeAppendix(block) +
                  ": Procentfilen saknar Genomsnittlig statslåneränta föregående år (8) för 2027 (blanketten räknar med lägsta "
                  "räntan 0,50 %); Avkastningsskatt på pensionsmedel (10) för 2027; Avkastningsskatt på kapitalförsäkring (11) "
                  "för 2027; Statslåneränta 30 november föregående år (9) för 2027 (blanketten räknar med lägsta räntan 1,25 %).");
    EXPECT_TRUE(FindingDescriptions(block).contains("Procentsats saknas i procentfilen, blanketten räknar med 0 eller lägsta räntan."))
        << FindingDescriptions(block).join('\n').toStdString();
    EXPECT_EQ(ShownCells(block, {2130, 2297, 3050, 2306}), "0,50|0,50|1,25|1,25");

    CBlkData2& covered = Create(u"2025-01-01", u"2025-12-31");
    covered.RefreshFromClosingData();
    EXPECT_TRUE(FindingTexts(covered).filter("91: ").isEmpty()) << FindingTexts(covered).join('\n').toStdString();
}

// The older forms that tax the yield of pension funds, in a closing of 2021 that still holds them, take the shipped borrowing rate of
// -0,07 % up to the lowest 0,50 % that the law set from 2017, as 121 does, where they took the bare rate and so no tax; 2025's 2,15 %
// stands. 1 000 000 at 0,50 % is a base of 5 000, taxed at 15 %.
TEST_F(YieldTax, TheOlderFormsTakeTheLowestYieldRateFrom2017)
{
    books.rates.Clear();
    books.rates.Load();
    const struct {
        BlockKind kind;
        CellId rate;
    } forms[] = {{BlockKind::Blk021NH_2009, 1031}, {BlockKind::Blk021NH, 1031}, {BlockKind::Blk021NB_2009_2, 1031},
                 {BlockKind::Blk117, 2130},        {BlockKind::Blk119, 2130},   {BlockKind::Blk021, 1416},
                 {BlockKind::Blk021Gml, 1416}};
    for (const auto& [year, shown] : {std::pair{2021, "0,50"}, {2025, "2,15"}}) {
        books.SetYear(0, QString("%1-01-01").arg(year), QString("%1-12-31").arg(year));
        books.SetYear(1, QString("%1-01-01").arg(year - 1), QString("%1-12-31").arg(year - 1));
        for (const auto& [kind, rate] : forms) {
            CBlkData2& block = *blocks.CreateBlock(kind);
            block.UpdateHeaderFromClosing();
            block.RefreshFromClosingData();
            EXPECT_EQ(ShownCells(block, {rate}), shown) << int(kind) << " " << year;
            ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
        }
    }
    books.SetYear(0, u"2021-01-01", u"2021-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk021NH_2009);
    block.RefreshFromClosingData();
    EnterCells(block, {{1030, "1000000"}});
    EXPECT_EQ(ShownCells(block, {1034, 1033}), Kronor("5 000|750"));
}

// The older forms that tax foreign capital insurance, in a closing carried into a later year, take its yield from a fiscal year that
// ends after 30 June 2018 as 121 does: the shipped rate of 30 November of the year before raised by one point, at least 1,25 %, where
// they took the bare average borrowing rate. 2025: 1,96 + 1 = 2,96 %, so that 1 000 000 gives 29 600, taxed at 30 % 8 880; 2021: -0,10
// + 1 comes to 1,25 %, where the bare -0,07 % gave no tax at all; the broken year that ends in June 2025 takes 2024's 2,62 + 1. The
// years before keep the average rate: 0,34 % for 2017.
TEST_F(YieldTax, TheOlderFormsRaiseTheYieldOfAForeignCapitalInsuranceFrom2018)
{
    books.rates.Clear();
    books.rates.Load();
    struct Cells {
        CellId value, rate, base, tax;
    };
    constexpr Cells early{26010, 12234, 26030, 26060}, later{2190, 2200, 2210, 2240};
    const struct {
        BlockKind kind;
        Cells cells;
        bool broken;
    } forms[] = {
        {BlockKind::Blk021NH, early, false},     {BlockKind::Blk021NH_2008, early, false},  {BlockKind::Blk021NH_2009, early, false},
        {BlockKind::Blk117, later, false},       {BlockKind::Blk021NB, early, true},        {BlockKind::Blk021NB_2008, early, true},
        {BlockKind::Blk021NB_2009, early, true}, {BlockKind::Blk021NB_2009_2, early, true}, {BlockKind::Blk119, later, true}};
    const struct {
        const char16_t *start, *end;
        bool broken;
        const char* rateBaseAndTax;
    } years[] = {
        {u"2025-01-01", u"2025-12-31", false, "2,96|29 600|8 880"}, {u"2021-01-01", u"2021-12-31", false, "1,25|12 500|3 750"},
        {u"2017-01-01", u"2017-12-31", false, "0,34|3 400|1 020"},  {u"2024-07-01", u"2025-06-30", true, "3,62|36 200|10 860"},
        {u"2017-07-01", u"2018-06-30", true, "0,34|3 400|1 020"},
    };
    for (const auto& [kind, cells, brokenForm] : forms) {
        for (const auto& [start, end, brokenYear, rateBaseAndTax] : years) {
            if (brokenYear && !brokenForm)
                continue;
            books.SetYear(0, start, end);
            CBlkData2& block = *blocks.CreateBlock(kind);
            block.UpdateHeaderFromClosing();
            block.RefreshFromClosingData();
            EnterCells(block, {{cells.value, "1000000"}});
            EXPECT_EQ(ShownCells(block, {cells.rate, cells.base, cells.tax}), Kronor(rateBaseAndTax))
                << int(kind) << " " << QString::fromUtf16(start).toStdString();
            ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
        }
        // The file has no rates for 2027: the check names the one of the capital insurance with the lowest rate that the form takes.
        books.SetYear(0, u"2027-01-01", u"2027-12-31");
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.UpdateHeaderFromClosing();
        block.RefreshFromClosingData();
        EXPECT_EQ(ShownCells(block, {cells.rate}), "1,25") << int(kind);
        EXPECT_EQ(FindingTexts(block)
                      .filter("Statslåneränta 30 november föregående år (9) för 2027 (blanketten räknar med lägsta räntan 1,25 %)")
                      .size(),
                  1)
            << int(kind) << FindingTexts(block).join('\n').toStdString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}
