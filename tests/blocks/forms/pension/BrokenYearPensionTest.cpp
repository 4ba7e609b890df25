#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/fees/FeesForms.h"
#include "blocks/forms/pension/PensionForms.h"
#include "blocks/forms/tax/TaxForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// A rate file of the tests' own, a hundredth of what each value means: the payroll tax 24,26 %, the yield 2,48 %, SAF-LO 4,5 % and 30 %
// in 2024 and 4,6 % below the cap in 2025, TGL 31 and 32 kronor a month, and the risk premiums 0,5 % and 2 %.
class BrokenYearPension : public testing::Test, protected SampleBlocks {
protected:
    BrokenYearPension()
    {
        RegisterTaxForms();
        RegisterFeesForms();
        RegisterPensionForms();
        books.rates.Clear();
        const ConstantRecord records[] = {
            {Constant::PayrollTax, 2024, 0.2426},
            {Constant::PayrollTax, 2025, 0.2426},
            {Constant::YieldRate, 2024, 0.0248},
            {Constant::YieldRate, 2011, 0.0324},
            {Constant::AgreedPensionBelowCap, 2024, 0.045},
            {Constant::AgreedPensionAboveCap, 2024, 0.3},
            {Constant::AgreedPensionBelowCap, 2025, 0.046},
            {Constant::AgreedPensionAboveCap, 2025, 0.3},
            {Constant::TglPerMonth, 2024, 0.31},
            {Constant::TglPerMonth, 2025, 0.32},
            {Constant::Spp, 2024, 0.005},
            {Constant::SppBase, 2024, 0.02},
            {Constant::Spp, 2025, 0.004},
            {Constant::SppBase, 2025, 0.02},
            {Constant::SppJanMay2013, 2013, 0.006},
            {Constant::SppJunDec2013, 2013, 0.001},
        };
        for (const ConstantRecord& record : records)
            books.rates.AddRecord(record);
        books.SetYear(0, u"2024-05-01", u"2025-04-30");
        books.SetYear(1, u"2023-05-01", u"2024-04-30");
    }

    CBlkData2& Create(Entries entries = {}) { return CreateFilled(blocks, BlockKind::Blk123, entries); }
};

// The wages and premiums of a May-April year, typed on pages 2 and 3, and an opening provision on page 1.
constexpr std::pair<CellId, const char*> mayToApril[] = {
    {3130, "400000"},  {3190, "100000"}, {3440, "200000"}, {3620, "2000"},   {3140, "50000"}, // Fora
    {5120, "120000"},  {5140, "3"},      {5260, "3"},      {5180, "500000"},                  // ITP
    {1150, "1000000"}, {1130, "50000"},                                                       // page 1
};

void EnterAll(CBlkData2& block, std::span<const std::pair<CellId, const char*>> entries)
{
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
}

} // namespace

TEST_F(BrokenYearPension, SplitsTheBrokenYearAtTheNewYearWithEachYearsRates)
{
    CBlkData2& block = Create();
    EXPECT_EQ(ShownCells(block, {1000, 1010, 3120, 3430, 5130, 5250}),
              "2024-05-01 - 2025-04-30|2024-05-01 - 2025-04-30|2024-05-01 - 2024-12-31|2025-01-01 - 2025-04-30|"
              "2024-05-01 - 2024-12-31|2025-01-01 - 2025-04-30");
    EXPECT_EQ(ShownCells(block, {5150, 5270, 5160, 5280}), "8|4|31,00|32,00");
    EXPECT_EQ(ShownCells(block, {1140, 1160, 1170, 1260}), "2024-05-01|2,48|85,00|24,26");
    // SAF-LO of the first part at 2024's rates, of the second part and the accrued wages at 2025's; the premium waiver has no rate.
    EXPECT_EQ(ShownCells(block, {3150, 3210, 3450, 3480, 3160, 3220, 3310, 3530}), "4,50|30,00|4,60|30,00|4,60|30,00|0,00|0,00");
    EXPECT_EQ(ShownCells(block, {6010, 5190, 6110, 5310, 6020}),
              "Årslönesumma upp till 7,5 pbb per anställd|0,50|Årslönesumma upp till 7,5 pbb per anställd|0,40|");
    EXPECT_EQ(ShownCells(block, {4000}), "Summa skuld Fora avtalspension, deklarationspost");
}

// Page 2: 400 000 at 4,5 % is 18 000, 100 000 at 30 % is 30 000, 200 000 at 4,6 % is 9 200; with 2 000 unpaid, 59 200 paid. The accrued
// 50 000 at 4,6 % is 2 300. Page 3: 120 000 less TGL 3 x 8 x 31 = 744 and 3 x 4 x 32 = 384, and the risk premium 500 000 at 0,5 % =
// 2 500: 116 372. Page 1: the provision's yield 1 000 000 x 2,48 % x 85 % = 21 080; A = 59 200 + 116 372 + 50 000 - 21 080 = 204 492,
// B = -2 000 + 2 300 = 300. The tax at 24,26 %: 49 682 of the whole, 49 609 of A, and 73 on the declaration item.
TEST_F(BrokenYearPension, MovesTheWageSumsOfPagesTwoAndThreeToPageOneAndItsTaxToTheTaxCalculation)
{
    CBlkData2& taxCalculation = CreateFilled(blocks, BlockKind::Blk074);
    CBlkData2& block = Create();
    EnterAll(block, mayToApril);
    EXPECT_EQ(ShownCells(block, {3170, 3230, 3460, 3610, 3640, 3180, 3650}), Kronor("18 000|30 000|9 200|57 200|59 200|2 300|2 300"));
    EXPECT_EQ(ShownCells(block, {5170, 5290, 5200, 5370, 5390}), Kronor("744|384|2 500|116 372|116 372"));
    EXPECT_EQ(ShownCells(block, {1020, 1030, 1040, 1050, 1060, 1190}), Kronor("59 200|-2 000|2 300|116 372|0|21 080"));
    EXPECT_EQ(ShownCells(block, {1240, 1250, 1230, 1270, 1300, 1330, 1350, 1360, 1380}),
              Kronor("204 492|300|204 792|49 682|49 609|73|73|73|49 609"));
    EXPECT_EQ(ShownCells(taxCalculation, {5032}), Kronor("49 609"));

    // Paid by the time of the tax return, the accrued premiums are deducted this year.
    EnterCell(block, 3645, "J");
    EXPECT_EQ(ShownCells(block, {4000}), "Summa skuld Fora");
    EXPECT_EQ(ShownCells(block, {1020, 1040, 1240, 1250}), Kronor("61 500|0|206 792|-2 000"));
    // A later refresh of the tax calculation reads the tax again.
    taxCalculation.RecalculateAll();
    EXPECT_EQ(ShownCells(taxCalculation, {5032}), Kronor("50 167"));
}

TEST_F(BrokenYearPension, ScalesTheProvisionsYieldByTheYearsLengthAndTheDissolution)
{
    const struct {
        const char *start, *end, *dissolved, *factor;
    } cases[] = {
        {"2011-07-01", "2012-06-30", "", "85,00"},            // 366 days in a year of 366
        {"2011-05-01", "2012-08-31", "", "113,56"},           // 489 days of 366
        {"2011-05-01", "2012-08-31", "2012-03-31", "78,03"},  // 336 days of 366
        {"2011-05-01", "2012-08-31", "2013-01-01", "113,56"}, // a date outside the year counts for nothing
        {"2012-03-01", "2012-12-31", "", "71,26"},            // 306 days of 365: the year holds no 29 February
        {"2012-01-01", "2012-10-31", "", "70,83"},            // 305 days of 366
    };
    for (const auto& [start, end, dissolved, factor] : cases) {
        books.SetYear(0, QString(start), QString(end));
        CBlkCollection own{books};
        CBlkData2& block = CreateFilled(own, BlockKind::Blk123, {{1180, dissolved}});
        EXPECT_EQ(ShownCells(block, {1170}), factor) << start << " " << end << " " << dissolved;
    }
}

TEST_F(BrokenYearPension, HasNoSecondPeriodForAYearWithinOneCalendarYear)
{
    books.SetYear(0, u"2024-03-01", u"2024-12-31");
    CBlkData2& block = Create({{5180, "100000"}, {5300, "100000"}});
    EXPECT_EQ(ShownCells(block, {3120, 3430, 5250, 5150, 5270, 6110, 5310}), "2024-03-01 - 2024-12-31|||10|||");
    EXPECT_EQ(ShownCells(block, {5200, 5320}), "500|0");
}

// A first fiscal year of 18 months can touch three calendar years: its part after the first new year runs 14 months, and so many
// months of TGL premium come off, here 2 employees at 2025's 32 kronor. The older forms count the months so too.
TEST_F(BrokenYearPension, CountsTheMonthsOfEveryCalendarYearAfterTheFirstNewYear)
{
    books.SetYear(0, u"2023-09-01", u"2025-02-28");
    CBlkData2& block = Create({{5260, "2"}});
    EXPECT_EQ(ShownCells(block, {3430, 5150, 5270, 5290}), "2024-01-01 - 2025-02-28|4|14|896");
    const struct {
        BlockKind kind;
        CellId firstMonths, secondMonths;
    } olderForms[] = {{BlockKind::Blk119, 3590, 3710}, {BlockKind::Blk021NB_2009_2, 2060, 2040}};
    for (const auto& [kind, firstMonths, secondMonths] : olderForms) {
        CBlkData2& older = *blocks.CreateBlock(kind);
        older.RefreshFromClosingData();
        EXPECT_EQ(ShownCells(older, {firstMonths, secondMonths}), "4|14") << int(kind);
    }
}

TEST_F(BrokenYearPension, EmptiesRatesAndMonthsForDatesInTheWrongOrder)
{
    CBlkData2& block = Create();
    books.SetYear(0, u"2025-05-01", u"2025-04-30");
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1000, 1160, 1170, 1260, 3120, 5150, 5160, 3150, 5190}), "2024-05-01 - 2025-04-30||||||||");
}

// An agreed extra pension keeps a typed amount until both its wage sum and its rate are there.
TEST_F(BrokenYearPension, ComputesAnExtraPensionOnlyFromBothItsFactors)
{
    CBlkData2& block = Create({{3390, "1500"}, {3270, "100000"}});
    EXPECT_EQ(ShownCells(block, {3390, 3610}), Kronor("1 500|1 500"));
    EnterCell(block, 3330, "2");
    EXPECT_EQ(ShownCells(block, {3390, 3610}), Kronor("2 000|2 000"));
}

// A negative basis gives no tax and is deducted next year; this year's declaration item is reversed next year.
TEST_F(BrokenYearPension, CarriesANegativeBasisAndTheDeclarationItemIntoTheNextYear)
{
    CBlkData2& block = Create({{1130, "-60000"}, {1080, "10000"}, {1375, "500"}});
    EXPECT_EQ(ShownCells(block, {1240, 1250, 1230, 1270, 1300, 1330, 1350}), Kronor("-60 000|10 000|-50 000|0|0|0|0"));
    EnterCell(block, 1340, "1000");
    EXPECT_EQ(ShownCells(block, {1360, 1361}), Kronor("|1 000"));
    EnterCell(block, 1340, "0");
    EXPECT_EQ(ShownCells(block, {1360, 1361}), "0|");

    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1220, 1340, 1375, 1130, 1080, 3130, 1280}), Kronor("50 000|0|||||"));
    block.RecalculateAll();
    EXPECT_EQ(ShownCells(block, {1230, 1240}), Kronor("-50 000|-50 000"));
}

TEST_F(BrokenYearPension, ReportsPartAOfTheBasisUnderTheFieldOfTheCompanyType)
{
    const struct {
        CompanyType type;
        const char* basis;
        QString code;
    } cases[] = {
        {CompanyType::LimitedCompany, "-1000", "1.5"}, {CompanyType::LimitedCompany, "1000", "1.4"},
        {CompanyType::Partnership, "1000", "1.1"},     {CompanyType::Partnership, "-1000", "1.2"},
        {CompanyType::NonProfit, "1000", "1.3"},       {CompanyType::SoleTrader, "0", "1.4"},
    };
    CBlkData2& block = Create();
    for (const auto& [type, basis, code] : cases) {
        books.company.KundTyp = type;
        EnterCell(block, 1200, basis);
        const auto amounts = block.GetTaxExportAmounts();
        ASSERT_EQ(amounts.size(), 1u);
        EXPECT_EQ(amounts[0].fieldCode, code) << basis;
        EXPECT_EQ(amounts[0].amount, CNum2(QString(basis).toInt()));
    }
}

TEST_F(BrokenYearPension, ProposesTheWageSumsOfTheForaAppendixOrSaysWhyItCannot)
{
    CBlkData2& block = Create();
    EXPECT_TRUE(block.OnCellButton(990));
    EXPECT_EQ(User().Texts(), QStringList{"Du har inte skapat bilagan Upplupna avtalade soc avgifter (Fora). För att värden ska kunna "
                                          "hämtas måste du först skapa bilagan."});

    CBlkData2& calendar = *blocks.CreateBlock(BlockKind::Blk124);
    block.OnCellButton(990);
    EXPECT_TRUE(User().Texts().last().startsWith("Du har skapat bilagan Upplupna avtalade soc avgifter (Fora) för kalenderår"));
    blocks.DeleteBlock(calendar.GetRef());

    CBlkData2& fees = CreateFilled(blocks, BlockKind::Blk125, {{3090, "200000"}, {3100, "10000"}, {6170, "50000"}, {6082, "J"}});
    block.OnCellButton(990);
    EXPECT_EQ(ShownCells(block, {3440, 3470, 3140, 3645, 3460, 1020, 1040}), Kronor("200 000|10 000|50 000|J|9 200|14 500|0"));
    EXPECT_EQ(fees.GetKind(), BlockKind::Blk125);
}

// The tax liability's closing balance, 5 000 from last year and 24 260 of this year's, against the ledger's credit of 20 000.
TEST_F(BrokenYearPension, ComparesItsPostingsWithTheLedgerAndFindsACalendarYear)
{
    for (const int base : {7533, 7532, 2943})
        books.AddAccount(base);
    books.AddAccount(2514, -20'000, -5'000);
    CBlkData2& block = Create({{1200, "100000"}});
    EXPECT_EQ(ShownCells(block, {1280, 1290, 1310, 1320, 1400, 1410}), "7533|2514|7532|2943|2514|2514");
    EXPECT_EQ(ShownCells(block, {1370, 1380, 1390}), Kronor("5 000|24 260|29 260"));
    const LedgerDifferences differences = block.GetLedgerDifference();
    ASSERT_FALSE(differences.empty());
    EXPECT_EQ(Abs(differences.front().amount), CNum2(9'260));
    EXPECT_EQ(FindingTexts(block), QStringList{"21:  . Differens 9\u00A0260,00"});

    books.SetYear(0, u"2025-01-01", u"2025-12-31");
    EXPECT_EQ(FindingTexts(block).last(), "18: : Bilagan Löneskatt, brutet används trots att vallkoret är ett kalenderår.");
}

// The posting's accounts go on into the next year, where the closing check holds that year's tax to the ledger on them: with the shipped
// rates 100 000 at 24,26 % is 24 260 in both years. The first year paid last year's 5 000; the next year's liability is its own opening
// 5 000 and its tax, 29 260, 9 260 more than the ledger's, where the first year's payment stayed and took it down to 24 260.
TEST_F(BrokenYearPension, ComparesTheNextYearsTaxWithTheLedgerOnLastYearsAccounts)
{
    books.rates.Clear();
    books.rates.Load();
    for (const int base : {7533, 7532, 2943})
        books.AddAccount(base);
    books.AddAccount(2514, -20'000, -5'000);
    CBlkData2& block = Create({{1200, "100000"}, {1375, "-5000"}});
    ASSERT_EQ(ShownCells(block, {1260, 1370, 1380, 1390}), Kronor("24,26|5 000|24 260|24 260"));

    block.ClearForNewYear();
    books.SetYear(0, u"2025-05-01", u"2026-04-30");
    books.SetYear(1, u"2024-05-01", u"2025-04-30");
    block.AfterNewYear();
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1280, 1290, 1310, 1320}), "7533|2514|7532|2943");
    EnterCell(block, 1200, "100000");
    EXPECT_EQ(ShownCells(block, {1260, 1370, 1375, 1380, 1390}), Kronor("24,26|5 000||24 260|29 260"));
    EXPECT_EQ(FindingTexts(block).filter("21: "), QStringList{"21:  . Differens 9\u00A0260,00"})
        << FindingTexts(block).join('\n').toStdString();
}

// A broken year that starts in 2027 finds neither the payroll tax nor the yield rate in the shipped file: what the user types on page 1
// stays through a reopen and taxes the year, where the cells took no entry and the tax came to 0; the next year takes none of it.
TEST_F(BrokenYearPension, KeepsTheRatesTypedWhereTheRateFileHasNone)
{
    books.rates.Clear();
    books.rates.Load();
    books.SetYear(0, u"2027-05-01", u"2028-04-30");
    books.SetYear(1, u"2026-05-01", u"2027-04-30");
    CBlkData2& block = Create();
    EXPECT_EQ(block.Cell(1260).GetCellState(), CellState::Normal);
    EnterCells(block, {{1200, "100000"}, {1160, "2,50"}, {1260, "24,26"}});
    ASSERT_EQ(ShownCells(block, {1160, 1260, 1380}), Kronor("2,50|24,26|24 260"));

    CBlkCollection reopened(books);
    ASSERT_TRUE(ReloadBlocks(blocks, reopened));
    CBlkData2& copy = *reopened.GetBlock(block.GetRef());
    copy.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(copy, {1160, 1260, 1380}), Kronor("2,50|24,26|24 260"));
    EXPECT_EQ(copy.Cell(1160).GetCellState(), CellState::Normal);
    const QStringList findings = FindingTexts(copy).filter(u"91: ");
    ASSERT_EQ(findings.size(), 1);
    EXPECT_FALSE(findings.front().contains(u"(11)")) << findings.front().toStdString();

    copy.ClearForNewYear();
    books.SetYear(0, u"2028-05-01", u"2029-04-30");
    books.SetYear(1, u"2027-05-01", u"2028-04-30");
    copy.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(copy, {1160, 1260}), "0,00|0,00");
}

// 2013 had two risk-premium rates of each kind; a file of format 133 held that year's wage sums in rows that now mean January to May.
TEST_F(BrokenYearPension, ShowsFourRiskPremiumRowsIn2013AndClearsThoseOfOlderFiles)
{
    books.SetYear(0, u"2013-05-01", u"2014-04-30");
    books.closing.framework = RuleSet::K2;
    CBlkData2& block = Create({{5180, "100000"}, {5210, "100000"}, {5300, "100000"}});
    EXPECT_EQ(ShownCells(block, {6010, 6015, 5190, 5220, 6110, 6120}),
              "Lönesumma upp till 7,5 pbb per anställd. jan-maj|Lönesumma upp till 7,5 pbb per anställd. juni-dec|0,60|0,10|"
              "Årslönesumma upp till 7,5 pbb per anställd|");
    EXPECT_EQ(ShownCells(block, {6215}), "För K2-vallkor ska inte upplupen semesterlöneskuld vara med i beräkningen.");
    EXPECT_TRUE(block.IsGroupHidden(151));
    EXPECT_FALSE(block.IsGroupHidden(150));

    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded, 133));
    ASSERT_TRUE(loaded.GetBlock(block.GetRef()));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    copy.ConvertOldVersion(); // as the reader of a closing does once every block is read
    EXPECT_EQ(ShownCells(copy, {5180, 5210, 5300}), Kronor("||100 000"));
    EXPECT_TRUE(copy.IsGroupHidden(151));
    EXPECT_FALSE(copy.IsGroupHidden(150));
}

// Outside 2013 rows 3 and 4 of the risk premiums are gone from page 3, in each calendar-year part, on screen and on paper: what follows
// them moves up by their two rows.
TEST_F(BrokenYearPension, HiddenRiskPremiumRowsTakeNoRoom)
{
    CBlkData2& block = Create();
    // The tops of rows 2 to 4 and of "Justering av premier" of each part, and of the sum below them; -1 for a row that is not there.
    const auto tops = [&](Medium medium) { return CellTops(block, medium, {6015, 6020, 6030, 5240, 6115, 6120, 6130, 5360, 5370}); };
    const auto layouts = [&](QStringView start, QStringView end) {
        books.SetYear(0, start, end);
        block.UpdateHeaderFromClosing();
        return std::array{tops(Medium::Screen), tops(Medium::Printer)};
    };
    const std::array bothShort = layouts(u"2024-05-01", u"2025-04-30");
    const std::array firstLong = layouts(u"2013-05-01", u"2014-04-30");
    const std::array secondLong = layouts(u"2012-05-01", u"2013-04-30");
    for (size_t medium = 0; medium < 2; ++medium) {
        const auto [row2, row3, row4, adjust, secondRow2, secondRow3, secondRow4, secondAdjust, sum] = firstLong[medium];
        ASSERT_TRUE(row2 < row3 && row3 < row4 && row4 < adjust && adjust < secondRow2 && secondRow3 == -1) << medium;
        const int twoRows = 2 * (row3 - row2);
        EXPECT_EQ(bothShort[medium],
                  (std::array{row2, -1, -1, adjust - twoRows, secondRow2 - twoRows, -1, -1, secondAdjust - twoRows, sum - twoRows}))
            << medium;
        const int secondRow2There = secondRow2 - twoRows;
        EXPECT_EQ(secondLong[medium], (std::array{row2, -1, -1, adjust - twoRows, secondRow2There, secondRow2There + twoRows / 2,
                                                  secondRow2There + twoRows, secondAdjust, sum}))
            << medium;
    }
}
