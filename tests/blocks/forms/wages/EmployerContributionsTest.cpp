#include "blocks/forms/wages/EmployerContributions.h"
#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/Platform/Folders.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/engine/pages/BlkDescr.h"
#include "blocks/forms/wages/EarlyEmployerContributions.h"
#include "blocks/forms/wages/WagesForms.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QScopedValueRollback>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr CellId page2 = 100000;
constexpr CellId page3 = 200000;

// Rates of our own, so that each constant's year shows in the cells.
struct FixtureRate {
    Constant constant;
    int year;
    double value;
};
constexpr FixtureRate fixtureRates[] = {
    {Constant::EmployerContribution, 2004, 0.3270},
    {Constant::EmployerContribution, 2005, 0.3270},
    {Constant::EmployerContribution38, 2005, 0.1021},
    {Constant::PayrollTax, 2005, 0.2426},
    {Constant::EmployerContribution, 2014, 0.3142},
    {Constant::EmployerContribution8288, 2014, 0.1549},
    {Constant::EmployerContribution38, 2014, 0.1021},
    {Constant::EmployerContributionAbroad, 2014, 0.2154},
    {Constant::EmployerContributionAbroadUnder26, 2014, 0.1302},
    {Constant::PayrollTax, 2014, 0.2426},
    {Constant::EmployerContribution, 2009, 0.3142},
    {Constant::EmployerContribution8288, 2009, 0.1549},
    {Constant::EmployerContribution38, 2009, 0.1021},
    {Constant::EmployerContributionAbroad, 2009, 0.2426},
    {Constant::EmployerContribution, 2010, 0.3100},
    {Constant::EmployerContribution, 2006, 0.3000},
    {Constant::EmployerContribution38, 2006, 0.1021},
    {Constant::PayrollTax, 2006, 0.2426},
    {Constant::EmployerContributionAbroad, 2006, 0.2971},
    {Constant::EmployerContribution, 2007, 0.3242},
    {Constant::EmployerContribution38, 2007, 0.1021},
    {Constant::PayrollTax, 2007, 0.2426},
    {Constant::EmployerContributionAbroad, 2007, 0.2971},
    {Constant::EmployerContribution, 2008, 0.3242},
    {Constant::EmployerContribution8288, 2008, 0.2132},
    {Constant::EmployerContribution38, 2008, 0.1021},
    {Constant::PayrollTax, 2008, 0.2426},
    {Constant::EmployerContributionAbroad, 2008, 0.2971},
    {Constant::EmployerContribution, 2009, 0.3142},
    {Constant::EmployerContribution, 2015, 0.3142},
    {Constant::EmployerContribution8288, 2015, 0.1549},
    {Constant::EmployerContribution38, 2015, 0.1021},
    {Constant::EmployerContributionAbroad, 2015, 0.2426},
    {Constant::EmployerContribution, 2016, 0.3142},
    {Constant::EmployerContribution8288, 2016, 0.1549},
    {Constant::EmployerContribution38, 2016, 0.1021},
    {Constant::EmployerContributionAbroad, 2016, 0.2426},
    {Constant::SpecialPayrollTax, 2016, 0.0651},
    {Constant::EmployerContribution, 2018, 0.3000},
    {Constant::EmployerContribution38To2019, 2018, 0.1500},
    {Constant::EmployerContribution38, 2018, 0.1400},
    {Constant::EmployerContributionAbroad, 2018, 0.2200},
    {Constant::SpecialPayrollTax, 2018, 0.0700},
    {Constant::EmployerContribution, 2019, 0.3142},
    {Constant::EmployerContribution38To2019, 2019, 0.1021},
    {Constant::EmployerContribution38, 2019, 0.1149},
    {Constant::EmployerContributionAbroad, 2019, 0.2426},
    {Constant::SpecialPayrollTax, 2019, 0.0651},
    {Constant::EmployerContribution, 2020, 0.3100},
    {Constant::EmployerContribution38To2019, 2020, 0.0500},
    {Constant::EmployerContribution38, 2020, 0.1000},
    {Constant::EmployerContributionAbroad, 2020, 0.2400},
    {Constant::SpecialPayrollTax, 2020, 0.0600},
};

class EmployerContributions : public FormsTest<RegisterWagesForms> {
protected:
    const TempFolder folder;
    std::unique_ptr<CBlkCollection> reopened;

    EmployerContributions()
    {
        books.rates.Clear();
        for (const auto& [constant, year, value] : fixtureRates)
            books.rates.AddRecord({.constant = constant, .year = year, .value = value});
    }

    // As the appendix list creates it.
    EmployerContributionForm& Create(QStringView start, QStringView end, const QString& code = u"070_2019"_s)
    {
        books.SetYear(0, start, end);
        auto& block = static_cast<EmployerContributionForm&>(*blocks.CreateBlock(BlockKind::Blk070_2019));
        block.UpdateHeaderFromClosing();
        block.SetVariantFromText(code);
        block.RefreshFromClosingData();
        return block;
    }

    // As an older closing holds it: read from a file.
    EmployerContributionForm& Create2016(const QString& code = u"070_2016"_s)
    {
        auto& block = static_cast<EmployerContributionForm&>(*blocks.CreateBlock(BlockKind::Blk070_2016));
        block.UpdateHeaderFromClosing();
        block.SetVariantFromText(code);
        block.RefreshFromClosingData();
        return block;
    }

    // Saved and read into a collection of its own, as an older closing opens, then refreshed and recalculated.
    CBlkData2& Reopen(const CBlkData2& block)
    {
        CPCacheFile file;
        EXPECT_TRUE(file.Open(folder.Path(u"reopened.bin"), FileAccess::Create) && blocks.WriteBlocks(file) && file.Close());
        reopened = std::make_unique<CBlkCollection>(books);
        EXPECT_TRUE(file.Open(folder.Path(u"reopened.bin"), FileAccess::Read) && reopened->ReadBlocks(file));
        CBlkData2& copy = *reopened->GetBlock(block.GetRef());
        copy.RefreshFromClosingData();
        copy.RecalculateAll();
        return copy;
    }

    EmployerContributionForm& CreateCalendarYear(int year)
    {
        const QString start = QString("%1-01-01").arg(year), end = QString("%1-12-31").arg(year);
        return Create(start, end);
    }
};

// The rate rows of one month column: full, born 1938 on, without a permanent establishment, special payroll tax.
QString RatesOfColumn(const CBlkData& block, CellId page, int column)
{
    const CellId first = page + 1110 + 10 * column;
    return ShownCells(block, {first, first + 1, first + 2, first + 3});
}

} // namespace

TEST_F(EmployerContributions, HeadsSixMonthsAPageFromJanuaryOfTheYear)
{
    const EmployerContributionForm& block = CreateCalendarYear(2020);
    ASSERT_EQ(block.GetPageCount(), 2);
    EXPECT_EQ(ShownCells(block, {1000, 1010, 1020, 1030, 1040, 1050}), "2020 Jan| Feb| Mar| Apr| Maj| Jun");
    EXPECT_EQ(ShownCells(block, {page2 + 1000, page2 + 1010, page2 + 1050}), " Jul| Aug| Dec");
    EXPECT_EQ(ShownCells(block, {6000, 6010, page2 + 6050}), "2020 Jan| Feb| Dec");
    EXPECT_EQ(RatesOfColumn(block, 0, 0), "31,00|10,00|24,00|0,00");
}

// Until June 2019 the senior rate has a constant of its own and the special payroll tax applies; from July neither.
TEST_F(EmployerContributions, TakesTheRatesOfEachMonth)
{
    const struct {
        int year;
        CellId page;
        int column;
        const char* rates;
    } cases[] = {
        {2018, page2, 5, "30,00|15,00|22,00|7,00"}, {2019, 0, 0, "31,42|10,21|24,26|6,51"}, {2019, 0, 5, "31,42|10,21|24,26|6,51"},
        {2019, page2, 0, "31,42|11,49|24,26|0,00"}, {2020, 0, 0, "31,00|10,00|24,00|0,00"}, {2021, 0, 0, "0,00|0,00|0,00|0,00"},
    };
    for (const auto& [year, page, column, rates] : cases) {
        const EmployerContributionForm& block = CreateCalendarYear(year);
        EXPECT_EQ(RatesOfColumn(block, page, column), rates) << year << " page " << page / page2 + 1 << " column " << column;
    }
}

TEST_F(EmployerContributions, ThirdPageHoldsTheNextYearsFirstHalf)
{
    EmployerContributionForm& block = CreateCalendarYear(2019);
    block.SetPageCount(3);
    block.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(block, {page3 + 1000, page3 + 1010}), "2020 Jan| Feb");
    EXPECT_EQ(RatesOfColumn(block, page3, 0), "31,00|10,00|24,00|0,00");
}

// A fiscal year from July 2019 reconciles 2020, and its second instance 2019.
TEST_F(EmployerContributions, BrokenYearReconcilesItsEndYearOrItsStartYear)
{
    const EmployerContributionForm& end = Create(u"2019-07-01", u"2020-06-30");
    EXPECT_EQ(end.GetYear(), 2020);
    EXPECT_EQ(ShownCells(end, {1000, 1101, 1760, 3112}),
              "2020 Jan|Arbetsgivaravgifter för födda 1938-1954|Full arbetsgivaravgift för födda 1955-1993|Avdrag för födda 1955 - 1993");

    const EmployerContributionForm& start = Create(u"2019-07-01", u"2020-06-30", u"070_2019.STARTDATUM"_s);
    EXPECT_TRUE(start.ReconcilesStartYear());
    EXPECT_EQ(ShownCells(start, {1000, 1101, 2461}),
              "2019 Jan|Arbetsgivaravgifter för födda 1938-1953|Arbetsgivaravgifter för födda 1938-1953");

    for (const QString& code : {u"070_2019"_s, u"070_2019.slutDatum"_s, u"070_2019."_s}) {
        EmployerContributionForm& other = Create(u"2019-07-01", u"2020-06-30", u"070_2019.startDatum"_s);
        other.SetVariantFromText(code);
        EXPECT_FALSE(other.ReconcilesStartYear()) << code;
        EXPECT_EQ(ShownCells(other, {1000}), "2020 Jan") << code;
    }
}

// The reduced rate was for those who had turned 65 before the year began, from 2023 for those who had turned 66; the full rate's
// upper birth year ended with the youth reduction.
TEST(ContributionBirthYears, FollowTheAgeRuleOfEachYear)
{
    const struct {
        int year, lastSenior, firstFullRate, lastFullRate;
    } cases[] = {{2016, 1950, 1951, 1989}, {2019, 1953, 1954, 1992}, {2022, 1956, 1957, 1995}, {2023, 1956, 1957, 0},
                 {2024, 1957, 1958, 0},    {2025, 1958, 1959, 0},    {2026, 1959, 1960, 0}};
    for (const auto& [year, lastSenior, firstFullRate, lastFullRate] : cases) {
        const ContributionBirthYears born = ContributionBirthYearsOf(year);
        EXPECT_EQ(born.lastSenior, lastSenior) << year;
        EXPECT_EQ(born.firstFullRate, firstFullRate) << year;
        EXPECT_EQ(born.lastFullRate.value_or(0), lastFullRate) << year;
    }
    // An employee born 1958 had turned 66 when 2025 began and pays only the old-age pension fee; one born 1959 pays the full rate.
    const ContributionBirthYears born2025 = ContributionBirthYearsOf(2025);
    EXPECT_TRUE(1958 <= born2025.lastSenior && 1959 >= born2025.firstFullRate);
}

TEST_F(EmployerContributions, LabelsTheBirthYearsOfTheYearsOwnRule)
{
    const struct {
        int year;
        const char* labels;
    } cases[] = {
        {2022, "Arbetsgivaravgifter för födda 1938-1956|Full arbetsgivaravgift för födda 1957-1995|Avdrag för födda 1957 - 1995"},
        {2023, "Arbetsgivaravgifter för födda 1938-1956|Full arbetsgivaravgift för födda 1957 och senare|Avdrag för födda 1957 och senare"},
        {2025, "Arbetsgivaravgifter för födda 1938-1958|Full arbetsgivaravgift för födda 1959 och senare|Avdrag för födda 1959 och senare"},
    };
    for (const auto& [year, labels] : cases) {
        const EmployerContributionForm& block = CreateCalendarYear(year);
        EXPECT_EQ(ShownCells(block, {1101, 1760, 3112}), labels) << year;
        EXPECT_EQ(ShownCells(block, {2461}), ShownCells(block, {1101})) << year;
    }
}

// January 2020 at 31 %, 10 %, 24 % and a free rate of 31,42 %: the full fee is truncated, every other one rounded.
TEST_F(EmployerContributions, ComputesTheFeesOfAMonth)
{
    EmployerContributionForm& block = CreateCalendarYear(2020);
    const std::pair<CellId, const char*> entries[] = {
        {1104, "Sjömän"}, {1114, "31,42"}, {1400, "30000"}, {1401, "2000"}, {1402, "1000"}, {1861, "5000"},
        {1862, "1000"},   {1864, "2000"},  {1865, "10003"}, {2504, "700"},  {2510, "9000"},
    };
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    // 31 000 - 5 000 - 1 000 - 2 000 - 10 003 = 12 997 at the full rate: 4 029,07 kronor.
    EXPECT_EQ(ShownCells(block, {1405, 1860, 4210}), "31\u00A0000|12\u00A0997|12\u00A0997");
    // 500, 240, 0, the entered 700, and 10 003 x 31,42 % = 3 142,94 rounded; nothing deducted.
    EXPECT_EQ(ShownCells(block, {2500, 2501, 2502, 2503, 2504, 2505, 2506, 2507, 2508}), "4\u00A0029|500|240|0|700|3\u00A0143|0|0|0");
    // Declared 8 612 against 9 000 paid.
    EXPECT_EQ(ShownCells(block, {2509, 2511}), "8\u00A0612|-388");
    EXPECT_EQ(ShownCells(block, {1765, 2465}), "Sjömän|Sjömän");

    // 10 003 at 31,42 % in the full-rate row gives 3 142,94, truncated.
    EnterCell(block, 1110, "31,42");
    for (const CellId id : {1861, 1862, 1864, 1865})
        EnterCell(block, id, "");
    EnterCell(block, 1400, "10003");
    EnterCell(block, 1401, "");
    EnterCell(block, 1402, "");
    EXPECT_EQ(ShownCells(block, {2500, 2505}), "3\u00A0142|0");
}

TEST_F(EmployerContributions, EmptyMonthsAreValidNoughts)
{
    const EmployerContributionForm& block = CreateCalendarYear(2020);
    EXPECT_EQ(ShownCells(block, {1405, 1860, 4210, 2500, 2507, 2509, 2511, 4370, 4679, page2 + 4681}), "0|0|0|0|0|0|0|0|0|0");
}

// Regional support at 10 % up to 7 100 kronor a month; the rate is cut at 100 % whether the box is ticked or not.
TEST_F(EmployerContributions, CapsTheRegionalSupport)
{
    EmployerContributionForm& block = CreateCalendarYear(2020);
    EnterCell(block, 1400, "100000");
    EnterCell(block, 1450, "40000");
    EXPECT_EQ(ShownCells(block, {2507, 2567}), "0|0");
    EnterCell(block, 5011, "J");
    EXPECT_EQ(ShownCells(block, {3122, 2507, 2567}), "10,00|-7\u00A0100|-4\u00A0000");
    // 31 000 - 7 100 and 12 400 - 4 000.
    EXPECT_EQ(ShownCells(block, {2509, 2569, 4677}), "23\u00A0900|8\u00A0400|-11\u00A0100");

    // A percentage above the whole fee is cut, and the user is told which and to what, once.
    EnterCell(block, 5011, "N");
    const size_t told = User().boxes.size();
    EnterCell(block, 3122, "150");
    EXPECT_EQ(ShownCells(block, {3122, 2507}), "100,00|0");
    ASSERT_EQ(User().boxes.size(), told + 1);
    EXPECT_TRUE(User().LastText().endsWith("Avdrag för regionalt stöd får vara högst 100 %. Angivna 150,00 % räknas som 100 %."))
        << User().LastText().toStdString();
    EnterCell(block, 1400, "90000");
    EXPECT_EQ(User().boxes.size(), told + 1);
}

TEST_F(EmployerContributions, DeductsCappedAmounts)
{
    const struct {
        CNum2 basis, cap, rate;
        const char* deduction;
    } cases[] = {
        {100'000, 7'100, 10, "-7100,00"},
        {50'000, 7'100, 10, "-5000,00"},
        {50'005, 7'100, 10, "-5001,00"},
        {50'000, 7'100, CNum2::Empty(), "0,00"},
        {50'000, CNum2::Empty(), 10, "0,00"},
        {-20'000, 7'100, 10, "2000,00"},
        {CNum2::Invalid(), 7'100, 10, "#"},
        // 925,875 and 0,5 round away from nought; a deduction equal to the cap stays.
        {12'345, 5'000, 7.5_kr, "-926,00"},
        {5, 100, 10, "-1,00"},
        {1'000, 100, 10, "-100,00"},
        // No cap: an invalid one sets none, an empty one holds nought; a negative cap is taken and turned.
        {100'000, CNum2::Invalid(), 10, "-10000,00"},
        {-20'000, CNum2::Empty(), 10, "2000,00"},
        {0, -100, 10, "100,00"},
        {CNum2::Empty(), 7'100, 10, "0,00"},
        {50'000, 7'100, CNum2::Invalid(), "0,00"},
    };
    for (const auto& [basis, cap, rate, deduction] : cases) {
        const CNum2 result = CappedPercentDeduction(basis, cap, rate);
        EXPECT_EQ(result.IsInvalid() ? QString("#") : result.ToText(), deduction) << basis.ToText() << " " << cap.ToText();
    }
}

// The fiscal year July 2019 to June 2020, by hand. Its end year 2020 has the research deduction at 10 % up to 230 000 kronor a month
// until March and at 20 % up to 900 000 from April; its start year 2019 has the old senior rate and the special payroll tax until
// June.
TEST_F(EmployerContributions, FollowsTheRuleChangesAcrossABrokenYear)
{
    EmployerContributionForm& end = Create(u"2019-07-01", u"2020-06-30");
    EnterCell(end, 3160, "J");
    const std::pair<CellId, const char*> months[] = {{1500, "1000000"}, {1550, "1000000"}, {1450, "3000000"}, {1600, "5000000"}};
    for (const auto& [id, text] : months)
        EnterCell(end, id, text);
    // March, April, February, May: 100 000, 200 000, 300 000 cut to 230 000, 1 000 000 cut to 900 000.
    EXPECT_EQ(ShownCells(end, {2668, 2768, 2568, 2868}), "-100\u00A0000|-200\u00A0000|-230\u00A0000|-900\u00A0000");
    // February: 31 % of 3 000 000 is 930 000, less 230 000.
    EXPECT_EQ(ShownCells(end, {2560, 2569, 4678}), "930\u00A0000|700\u00A0000|-1\u00A0430\u00A0000");

    EmployerContributionForm& start = Create(u"2019-07-01", u"2020-06-30", u"070_2019.startDatum"_s);
    // June and July 2019, each 100 000 of which 10 000 born 1938 on and 10 000 under the special payroll tax.
    for (const CellId id : {1650, page2 + 1400}) {
        EnterCell(start, id, "100000");
        EnterCell(start, id == 1650 ? 2361 : page2 + 1861, "10000");
        EnterCell(start, id == 1650 ? 2363 : page2 + 1863, "10000");
    }
    // June: 80 000 x 31,42 % = 25 136, 10,21 % = 1 021, 6,51 % = 651. July: 25 136, 11,49 % = 1 149, nothing.
    EXPECT_EQ(ShownCells(start, {2960, 2961, 2963, 2969}), "25\u00A0136|1\u00A0021|651|26\u00A0808");
    EXPECT_EQ(ShownCells(start, {page2 + 2500, page2 + 2501, page2 + 2503, page2 + 2509}), "25\u00A0136|1\u00A0149|0|26\u00A0285");
    // The year's research deduction: none was ticked in this instance.
    EXPECT_EQ(ShownCells(start, {page2 + 2508, page2 + 4678}), "0|0");
    // Page 2's "Summa" carries page 1's.
    EXPECT_EQ(ShownCells(start, {4679, page2 + 4679, page2 + 4370}), "26\u00A0808|53\u00A0093|200\u00A0000");
}

// The ceiling of the research deduction follows the law of each month: 900 000 kronor until June 2023, 3 000 000 from July.
TEST_F(EmployerContributions, CapsTheResearchDeductionByTheLawOfTheMonth)
{
    EmployerContributionForm& block = CreateCalendarYear(2023);
    EnterCell(block, 3160, "J");
    // June, July and August: 20 % of 5 000 000 is 1 000 000, of 20 000 000 it is 4 000 000.
    const std::pair<CellId, const char*> months[] = {{1650, "5000000"}, {page2 + 1400, "5000000"}, {page2 + 1450, "20000000"}};
    for (const auto& [id, text] : months)
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {2968, page2 + 2508, page2 + 2568}), "-900\u00A0000|-1\u00A0000\u00A0000|-3\u00A0000\u00A0000");
    // The year's deduction in the "Summa" of page 2.
    EXPECT_EQ(ShownCells(block, {page2 + 4678}), "-4\u00A0900\u00A0000");
}

TEST_F(EmployerContributions, CarriesTheSumsFromPageToPage)
{
    EmployerContributionForm& block = CreateCalendarYear(2020);
    EnterCell(block, 1400, "10000");
    EnterCell(block, 1650, "20000");
    EnterCell(block, page2 + 1400, "30000");
    EnterCell(block, page2 + 2510, "5000");
    // 3 100 + 6 200 on page 1, then 9 300 in July, against 5 000 paid.
    EXPECT_EQ(ShownCells(block, {4270, 4679, page2 + 4270, page2 + 4679, page2 + 4680, page2 + 4681}),
              "30\u00A0000|9\u00A0300|60\u00A0000|18\u00A0600|5\u00A0000|13\u00A0600");
}

// The deduction settings belong to page 1, the reconciliation note to the last page.
TEST_F(EmployerContributions, ShowsSettingsOnTheFirstPageAndTheNoteOnTheLast)
{
    EmployerContributionForm& block = CreateCalendarYear(2020);
    const auto state = [&](CellId id) { return block.Cell(id).GetCellState(); };
    for (const CellId id : {3111, 3122, 5011, 3160})
        EXPECT_NE(state(id), CellState::Hidden) << id;
    for (const CellId id : {page2 + 3111, page2 + 3122, page2 + 5011, page2 + 3160, 5000, 5010})
        EXPECT_EQ(state(id), CellState::Hidden) << id;
    EXPECT_EQ(state(page2 + 5000), CellState::Normal);
    // Later pages show the free rate labels of page 1 and do not take them.
    EnterCell(block, 1105, "Egen avgift");
    EXPECT_EQ(ShownCells(block, {page2 + 1105, page2 + 1766, page2 + 2466}), "Egen avgift|Egen avgift|Egen avgift");
    EXPECT_EQ(state(page2 + 1105), CellState::ReadOnly);

    // The frame of the note is hidden in the bodies of all pages but the last; on paper the status too.
    EXPECT_EQ(block.GetElementFlags(Medium::Screen, 0), QByteArray("\xFF\xC8\xFF\xFF\xFF\xFF\xFF"));
    block.SetPageCount(3);
    EXPECT_EQ(block.GetElementFlags(Medium::Screen, 0), QByteArray("\xFF\xC8\xFF\xFF\xFF\xC8\xFF\xFF\xFF\xFF\xFF"));
    const QList<QByteArray> printed = block.GetElementFlags(Medium::Printer, 0).split('\xFF');
    EXPECT_EQ(printed.value(0), "\x77");
    EXPECT_EQ(printed.value(4), "\x77\xC8");
    EXPECT_EQ(printed.value(7), "\x77");
    // A print with the status shows it; the footer's date goes where the print centre leaves it out.
    blocks.context.hideFooterDate = true;
    EXPECT_EQ(block.GetElementFlags(Medium::Printer, 1001).split('\xFF').mid(3, 3), QList<QByteArray>({"\x7F", "\x7F\xC8", "\x7F"}));
    EXPECT_EQ(block.GetElementFlags(Medium::Printer, 1).split('\xFF').value(4), "\x77\x7F\xC8");
}

// Tab runs down a month from its basis to its payment day before it goes on to the next.
TEST_F(EmployerContributions, TabRunsDownOneMonth)
{
    const EmployerContributionForm& block = CreateCalendarYear(2020);
    std::vector<CellId> order;
    for (const CBlkPageElement& element : block.GetDescr().GetPageRecord().elements)
        if (element.IsInput() && element.cellId >= 1400 && element.cellId < 4000 && block.FindCell(element.cellId) &&
            block.Cell(element.cellId).GetCellState() == CellState::Normal)
            order.push_back(element.cellId);
    const std::vector<CellId> firstMonths = {1400, 1401, 1402, 1861, 1862, 1863, 1864, 1865, 1866, 2504, 2510, 3100, 1450};
    ASSERT_GE(order.size(), firstMonths.size());
    EXPECT_EQ(std::vector(order.begin(), order.begin() + std::ssize(firstMonths)), firstMonths);
}

TEST_F(EmployerContributions, ClearsTheMonthsAtTheNewYear)
{
    EmployerContributionForm& block = CreateCalendarYear(2020);
    const std::pair<CellId, const char*> entries[] = {{1400, "10000"}, {1861, "1000"},       {2504, "300"},
                                                      {2510, "3000"},  {3100, "2020-02-12"}, {5000, "Stämmer"},
                                                      {5011, "J"},     {3122, "12"},         {1104, "Egen"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    books.SetYear(0, u"2021-01-01", u"2021-12-31");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1400, 1861, 1405, 1860, 2504, 2510, 3100, 5000, 2500}), "||0|0|||||0");
    EXPECT_EQ(ShownCells(block, {5011, 3122, 1104, 1000}), "J|12,00|Egen|2021 Jan");
}

// A rate that the rate file lacks would count as 0: the form says which when it takes its rates, and the closing check names it
// until the user types a rate over it.
TEST_F(EmployerContributions, NamesTheRatesThatTheRateFileLacks)
{
    const size_t told = User().boxes.size();
    CreateCalendarYear(2020);
    EXPECT_EQ(User().boxes.size(), told);

    books.rates.AddRecord({.constant = Constant::EmployerContribution, .year = 2021, .value = 0.3142});
    EmployerContributionForm& block = CreateCalendarYear(2021);
    ASSERT_EQ(User().boxes.size(), told + 1);
    EXPECT_TRUE(User().LastText().contains(u"Procentfilen saknar "_s)) << User().LastText().toStdString();
    const QStringList findings = FindingTexts(block).filter(u"91: ");
    ASSERT_EQ(findings.size(), 1);
    EXPECT_FALSE(findings.front().contains(u"(12)"_s));
    EXPECT_TRUE(findings.front().endsWith(u"(15) för 2021; ARBETSGIVARAVGIFTERUTL (17) för 2021."_s)) << findings.front().toStdString();

    for (int c = 0; c < 6; ++c)
        for (const CellId page : {0, page2})
            for (int row = 1; row < 5; ++row)
                EnterCell(block, page + 1110 + 10 * c + row, "10");
    EXPECT_TRUE(FindingTexts(block).filter(u"91: ").isEmpty());
}

// The shipped file holds every rate of 2026 and none of 2027. Carried into 2027, or moved there in the basic data, the form takes the
// new year's rates and names those that the file lacks as a new form does; a save of the basic data that keeps the year is told
// nothing again.
TEST_F(EmployerContributions, NamesTheRatesThatANewFiscalYearLacks)
{
    books.rates.Clear();
    books.rates.Load();
    const QString missing = u"Procentfilen saknar Arbetsgivaravgift, full (13) för 2027; Arbetsgivaravgift, äldre födda 1938 eller senare "
                            u"(15) för 2027; Arbetsgivaravgift, utan fast driftställe (17) för 2027."_s;
    const struct {
        const char* road;
        std::function<void(EmployerContributionForm&)> move;
    } roads[] = {
        {"new year",
         [this](EmployerContributionForm& block) {
             books.SetYear(0, u"2027-01-01", u"2027-12-31");
             block.ClearForNewYear();
         }},
        {"basic data",
         [this](EmployerContributionForm& block) {
             books.closing.RememberFiscalYear();
             books.SetYear(0, u"2027-01-01", u"2027-12-31");
             block.UpdateHeaderFromClosing();
         }},
    };
    for (const auto& [road, move] : roads) {
        const size_t before = User().boxes.size();
        EmployerContributionForm& block = CreateCalendarYear(2026);
        ASSERT_EQ(User().boxes.size(), before) << road;
        move(block);
        ASSERT_EQ(User().boxes.size(), before + 1) << road;
        EXPECT_TRUE(User().LastText().contains(missing)) << road << ": " << User().LastText().toStdString();
        EXPECT_EQ(RatesOfColumn(block, 0, 0).section(u'|', 0, 1), u"0,00|0,00"_s) << road;
        books.closing.RememberFiscalYear();
        block.UpdateHeaderFromClosing();
        EXPECT_EQ(User().boxes.size(), before + 1) << road;
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// A closing of 2027 finds none of its rates in the shipped file: those that the user types in their place stay through a reopen and
// price the month, where the next refresh set them back to 0.
TEST_F(EmployerContributions, KeepsTheRatesTypedWhereTheRateFileHasNone)
{
    books.rates.Load(ShippedTemplateFolder() + u"procent.mal"_s);
    EmployerContributionForm& block = CreateCalendarYear(2027);
    EXPECT_EQ(RatesOfColumn(block, 0, 0), "0,00|0,00|0,00|0,00");
    for (const auto& [id, text] : {std::pair{1110, "31,42"}, {1111, "10,21"}, {1400, "245000"}, {1861, "20000"}, {2510, "73894"}})
        EnterCell(block, id, text);
    // 225 000 x 31,42 % = 70 695 and 20 000 x 10,21 % = 2 042: 72 737 declared, 1 157 less than paid.
    EXPECT_EQ(ShownCells(block, {2500, 2501, 2509, 2511}), "70\u00A0695|2\u00A0042|72\u00A0737|-1\u00A0157");

    CBlkData2& reopened = Reopen(block);
    EXPECT_EQ(RatesOfColumn(reopened, 0, 0), "31,42|10,21|0,00|0,00");
    EXPECT_EQ(ShownCells(reopened, {2500, 2501, 2509, 2511}), "70\u00A0695|2\u00A0042|72\u00A0737|-1\u00A0157");
    EXPECT_EQ(RatesOfColumn(reopened, 0, 1), "0,00|0,00|0,00|0,00");
    const QStringList findings = FindingTexts(reopened).filter(u"91: ");
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.front().contains(u"(13) för 2027"_s)) << findings.front().toStdString();

    // The next year, which the file lacks too, takes no rate typed for this one.
    books.SetYear(0, u"2028-01-01", u"2028-12-31");
    reopened.ClearForNewYear();
    EXPECT_EQ(RatesOfColumn(reopened, 0, 0), "0,00|0,00|0,00|0,00");
}

// The year flag follows the cells as a counted text, and a file from before it reconciles the end year.
TEST_F(EmployerContributions, StoresTheYearFlag)
{
    EmployerContributionForm& block = Create(u"2019-07-01", u"2020-06-30", u"070_2019.startDatum"_s);
    EnterCell(block, 1400, "12345");
    {
        CPCacheFile file;
        ASSERT_TRUE(file.Open(folder.Path(u"state.bin"), FileAccess::Create) && block.WriteExtraState(file) && file.Close());
        QFile written(folder.Path(u"state.bin"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.read(4), QByteArray("\x01\x00\x31\x00", 4));
    }
    {
        CPCacheFile file;
        ASSERT_TRUE(file.Open(folder.Path(u"older.bin"), FileAccess::Create) && block.CBlkData2::WriteExtraState(file) && file.Close());
    }
    for (const auto& [version, flag] : {std::pair{-1, true}, {171, true}, {170, false}}) {
        CPCacheFile file;
        ASSERT_TRUE(file.Open(folder.Path(version == 170 ? u"older.bin" : u"state.bin"), FileAccess::Read));
        file.SetFormatVersion(version);
        EmployerContributionForm& read = Create(u"2019-07-01", u"2020-06-30");
        EXPECT_TRUE(read.ReadExtraState(file));
        EXPECT_EQ(read.ReconcilesStartYear(), flag) << version;
    }

    CPCacheFile file;
    ASSERT_TRUE(file.Open(folder.Path(u"blocks.bin"), FileAccess::Create) && blocks.WriteBlocks(file) && file.Close());
    CBlkCollection loaded(books);
    ASSERT_TRUE(file.Open(folder.Path(u"blocks.bin"), FileAccess::Read) && loaded.ReadBlocks(file));
    auto& copy = static_cast<EmployerContributionForm&>(*loaded.GetBlock(block.GetRef()));
    EXPECT_TRUE(copy.ReconcilesStartYear());
    copy.RefreshFromClosingData();
    copy.RecalculateAll();
    EXPECT_EQ(ShownCells(copy, {1000, 1400, 1405}), "2019 Jan|12\u00A0345|12\u00A0345");
}

// Each page prints its months; the settings are on the first page, the note on the last.
TEST_F(EmployerContributions, PrintsTwoPages)
{
    for (const BlockKind kind : {BlockKind::Blk070_2019, BlockKind::Blk070_2016}) {
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.UpdateHeaderFromClosing();
        block.RefreshFromClosingData();
        EnterCell(block, 1400, "10000");
        EnterCell(block, page2 + 5000, "Stämmer mot kontrolluppgifterna");
        const PageLines pages = PrintedLines(block);
        ASSERT_EQ(pages.size(), 2u) << block.GetBlockCode();
        const auto has = [&](size_t page, const QString& text) {
            return std::ranges::any_of(pages[page], [&](const QString& line) { return line.contains(text); });
        };
        EXPECT_TRUE(has(0, "För regionalt stöd görs med") && !has(1, "För regionalt stöd görs med")) << block.GetBlockCode();
        EXPECT_TRUE(has(1, "Stämmer mot kontrolluppgifterna") && !has(0, "Avstämt mot kontrolluppgifter:")) << block.GetBlockCode();
        EXPECT_TRUE(has(0, "Jan") && has(1, "Dec") && has(1, "Differens")) << block.GetBlockCode();
    }
}

// The form of 2016 holds 2016 with the young's reduced fee on page 1 until a variant moves it to the closing's year.
TEST_F(EmployerContributions, Form2016HoldsItsYearUnlessAVariantMovesIt)
{
    books.SetYear(0, u"2019-07-01", u"2020-06-30");
    const EmployerContributionForm& fixed = Create2016();
    EXPECT_TRUE(fixed.IsYearFixed());
    EXPECT_EQ(
        ShownCells(fixed, {1000, 1101, 1102, 1760}),
        "2016 Jan|Arbetsgivaravgifter ej fyllt 26 år|Arbetsgivaravgifter för födda 1938-1950|Full arbetsgivaravgift för födda 1951-1989");
    // Rates: full, young (January to May from the rate file, June at the full rate), seniors, abroad, special payroll tax.
    EXPECT_EQ(ShownCells(fixed, {1110, 1111, 1112, 1113, 1114, 1161}), "31,42|15,49|10,21|24,26|6,51|31,42");
    EXPECT_EQ(ShownCells(fixed, {page2 + 1101, page2 + 1111}), "|");
    EXPECT_EQ(fixed.Cell(page2 + 1861).GetCellState(), CellState::ReadOnly);
    EXPECT_EQ(fixed.Cell(1861).GetCellState(), CellState::Normal);

    const struct {
        QString code;
        int year;
        const char* heading;
    } cases[] = {{u"070_2016.slutDatum"_s, 2020, "2020 Jan"}, {u"070_2016.STARTDATUM"_s, 2019, "2019 Jan"}};
    for (const auto& [code, year, heading] : cases) {
        const EmployerContributionForm& moved = Create2016(code);
        EXPECT_FALSE(moved.IsYearFixed());
        EXPECT_EQ(moved.GetYear(), year);
        EXPECT_EQ(ShownCells(moved, {1000, 1101, 1111}), QString(heading) + "||") << code;
        EXPECT_EQ(moved.Cell(1861).GetCellState(), CellState::ReadOnly);
    }
    EmployerContributionForm& kept = Create2016(u"070_2016.slutDatum"_s);
    kept.SetVariantFromText(u"070_2016."_s);
    EXPECT_EQ(kept.GetYear(), 2020);
}

TEST_F(EmployerContributions, Form2016ComputesAMonth)
{
    EmployerContributionForm& block = Create2016();
    // 31 500 at 31,42 %: 9 897,30 truncated; declared 9 897 against 10 000 paid.
    const std::pair<CellId, const char*> entries[] = {{1400, "30000"}, {1401, "2000"}, {1402, "500"}, {2509, "10000"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {1405, 1860, 4210, 2500, 2508, 2510}), "31\u00A0500|31\u00A0500|31\u00A0500|9\u00A0897|9\u00A0897|-103");

    // The young of February: 10 000 at 15,49 % is 1 549; the regional basis holds them, its deduction does not.
    EnterCell(block, 1450, "60000");
    EnterCell(block, 1961, "10000");
    EnterCell(block, 5011, "J");
    EnterCell(block, 3160, "J");
    // 50 000 at 31,42 % = 15 710; regional 10 % = 5 000; research 10 % = 5 000.
    EXPECT_EQ(ShownCells(block, {1960, 4220, 2560, 2561, 2566, 2567, 2568}),
              "50\u00A0000|60\u00A0000|15\u00A0710|1\u00A0549|-5\u00A0000|-5\u00A0000|7\u00A0259");
    // The cap of 7 100 in January, with 31 500 at 10 % = 3 150 below it; the research cap of 230 000 in March.
    EnterCell(block, 1500, "3000000");
    EXPECT_EQ(ShownCells(block, {2506, 2667, 2666}), "-3\u00A0150|-230\u00A0000|-7\u00A0100");
    // The young's "Summa" is the first page's alone; the posted staff have none.
    EnterCell(block, 2365, "100");
    EXPECT_EQ(ShownCells(block, {4471, page2 + 4471, 4475, page2 + 4475}), "10\u00A0000|||");
    // April's young beyond its pay: the full-rate basis of -5 000 gives a fee of -1 571 and deductions that add 500 each; the young's
    // 2 323,50 rounds up. July's basis adds to the first half year's, June's -100 included.
    EnterCell(block, 1550, "10000");
    EnterCell(block, 2161, "15000");
    EnterCell(block, page2 + 1400, "1000");
    EXPECT_EQ(ShownCells(block, {2160, 2760, 2761, 2766, 2767, 2768, 4470, page2 + 4470}),
              "-5\u00A0000|-1\u00A0571|2\u00A0324|500|500|1\u00A0753|3\u00A0076\u00A0400|3\u00A0077\u00A0400");

    // A stored percentage above 100 is cut.
    block.Num(3122) = CNum2(150);
    block.RecalculateAll();
    EXPECT_EQ(ShownCells(block, {3122}), "100,00");
}

// Written by an older program and read again: the modes are stored from file version 152.
TEST_F(EmployerContributions, Form2016OpensFromAnOlderClosing)
{
    EmployerContributionForm& block = Create2016(u"070_2016.startDatum"_s);
    EnterCell(block, 1400, "20000");
    EnterCell(block, 2509, "6000");
    CPCacheFile file;
    ASSERT_TRUE(file.Open(folder.Path(u"blocks.bin"), FileAccess::Create) && blocks.WriteBlocks(file) && file.Close());
    const auto read = [&](int version) {
        auto loaded = std::make_unique<CBlkCollection>(books);
        CPCacheFile in;
        EXPECT_TRUE(in.Open(folder.Path(u"blocks.bin"), FileAccess::Read) && loaded->ReadBlocks(in));
        auto& copy = static_cast<EmployerContributionForm&>(*loaded->GetBlock(block.GetRef()));
        CPCacheFile state;
        // An older program writes the header state alone.
        CPCacheFile written;
        EXPECT_TRUE(written.Open(folder.Path(u"state.bin"), FileAccess::Create) &&
                    (version < 152 ? block.CBlkData2::WriteExtraState(written) : block.WriteExtraState(written)) && written.Close());
        EXPECT_TRUE(state.Open(folder.Path(u"state.bin"), FileAccess::Read));
        state.SetFormatVersion(version);
        EXPECT_TRUE(copy.ReadExtraState(state));
        return loaded;
    };
    const auto current = read(152);
    const auto& copy = static_cast<const EmployerContributionForm&>(*current->GetBlock(block.GetRef()));
    EXPECT_TRUE(copy.ReconcilesStartYear() && !copy.IsYearFixed());
    // 2025 at rates that the fixture lacks: 0 %.
    EXPECT_EQ(ShownCells(copy, {1400, 1405, 2509, 2510}), "20\u00A0000|20\u00A0000|6\u00A0000|-6\u00A0000");
    const auto older = read(151);
    const auto& old = static_cast<EmployerContributionForm&>(*older->GetBlock(block.GetRef()));
    EXPECT_TRUE(old.IsYearFixed() && !old.ReconcilesStartYear());
    auto& recomputed = const_cast<EmployerContributionForm&>(old);
    recomputed.RefreshFromClosingData();
    recomputed.RecalculateAll();
    // 20 000 at 31,42 % = 6 284 in 2016, less 6 000 paid.
    EXPECT_EQ(ShownCells(recomputed, {1000, 2500, 2510}), "2016 Jan|6\u00A0284|284");
    EXPECT_EQ(PrintedLines(recomputed).size(), 2u);
}

// The young's rates of 2015: row 4 for those born 1989, 5 for 1990-1991, 6 for 1992 and later.
TEST_F(EmployerContributions, Form2015TakesTheYoungsRatesOfEachMonth)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2015);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1000, page2 + 1000, 1101, 1760}),
              "2015 Jan| Jul|Ålderspensionsavg för födda 1938-1949|Full arbetsgivaravgift för födda 1950-1988");
    const struct {
        CellId page;
        int column;
        const char* rates;
    } cases[] = {
        {0, 0, "31,42|10,21|24,26||15,49|15,49|15,49"},
        {0, 4, "31,42|10,21|24,26||31,42|15,49|10,21"},
        {page2, 0, "31,42|10,21|24,26||31,42|15,49|10,21"},
        {page2, 1, "31,42|10,21|24,26||31,42|25,46|25,46"},
    };
    for (const auto& [page, column, rates] : cases) {
        const CellId first = page + 1110 + 10 * column;
        EXPECT_EQ(ShownCells(block, {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6}), rates)
            << page << " " << column;
    }
}

// Regional support at 10 % of the full-rate basis and 5,28 % of the young's, under one cap; the young's part ends with July.
TEST_F(EmployerContributions, Form2015TakesTheRegionalSupportAtTwoRates)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2015);
    block.UpdateHeaderFromClosing();
    const std::pair<CellId, const char*> entries[] = {
        {1400, "100000"},        {1861, "20000"},         {1450, "50000"},         {1963, "10000"}, {page2 + 1400, "50000"},
        {page2 + 1862, "10000"}, {page2 + 1450, "50000"}, {page2 + 1962, "10000"}, {5011, "J"},     {3141, "J"},
    };
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    // January: 80 000 at 31,42 % = 25 136 and 20 000 at 15,49 % = 3 098; 8 000 + 1 056 cut to 7 100.
    EXPECT_EQ(ShownCells(block, {1860, 4210, 2500, 2501, 2507}), "80\u00A0000|100\u00A0000|25\u00A0136|3\u00A0098|-7\u00A0100");
    // February: 40 000 at 31,42 % = 12 568 and 10 000 at 15,49 % = 1 549; 4 000 + 528.
    EXPECT_EQ(ShownCells(block, {2560, 2563, 2567, 2569}), "12\u00A0568|1\u00A0549|-4\u00A0528|9\u00A0589");
    // July still at both rates; August at the full-rate part alone, and 10 000 at 25,46 % = 2 546.
    EXPECT_EQ(ShownCells(block, {page2 + 2507, page2 + 2567, page2 + 2562}), "-4\u00A0528|-4\u00A0000|2\u00A0546");

    // Without the young's box the cap still holds for the full rate.
    EnterCell(block, 3141, "N");
    EXPECT_EQ(ShownCells(block, {2507, 2567}), "-7\u00A0100|-4\u00A0000");
    EnterCell(block, 5011, "N");
    EXPECT_EQ(ShownCells(block, {2507}), "0");
}

TEST_F(EmployerContributions, Form2015OpensFromAnOlderClosing)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2015);
    block.UpdateHeaderFromClosing();
    EnterCell(block, 1400, "20000");
    EnterCell(block, 2510, "7000");
    CBlkData2& copy = Reopen(block);
    // 20 000 at 31,42 % = 6 284, less 7 000 paid.
    EXPECT_EQ(ShownCells(copy, {1000, 2500, 2509, 2511}), "2015 Jan|6\u00A0284|6\u00A0284|-716");
    EXPECT_EQ(PrintedLines(copy).size(), 2u);
}

TEST(CappedTwoRateDeduction, RoundsTheSumOnce)
{
    const struct {
        CNum2 first, second, cap, firstRate, secondRate;
        const char* deduction;
    } cases[] = {
        {40'000, 10'000, 7'100, 10, 5.28_kr, "-4528,00"},
        {80'000, 20'000, 7'100, 10, 5.28_kr, "-7100,00"},
        // 0,50 and 0,50: rounded apart two kronor, rounded once one.
        {5, 5, 7'100, 10, 10, "-1,00"},
        {40'000, CNum2::Invalid(), 7'100, 10, 10, "#"},
    };
    for (const auto& [first, second, cap, firstRate, secondRate, deduction] : cases) {
        const CNum2 result = CappedTwoRateDeduction(first, second, cap, firstRate, secondRate);
        EXPECT_EQ(result.IsInvalid() ? QString("#") : result.ToText(), deduction) << first.ToText() << " " << second.ToText();
    }
}

// The form of 2008 follows the fiscal year: its months from the first, each at the rates of its calendar year.
TEST_F(EmployerContributions, Form2008FollowsTheFiscalYear)
{
    books.SetYear(0, u"2008-07-01", u"2009-06-30");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2008);
    block.UpdateHeaderFromClosing();
    ASSERT_EQ(block.GetPageCount(), 2);
    EXPECT_EQ(ShownCells(block, {1000, 1010, 1050, page2 + 1000, page2 + 1050}), "2008 Jul| Aug| Dec|2009 Jan| Jun");
    EXPECT_EQ(ShownCells(block, {1110, 1111, 1112, 1113, 1114, page2 + 1110, page2 + 1111}), "32,42|21,32|10,21|24,26|29,71|31,42|15,49");

    // Eighteen months make a third page, which goes again when the year is twelve months once more.
    books.SetYear(0, u"2008-01-01", u"2009-06-30");
    block.RefreshFromClosingData();
    ASSERT_EQ(block.GetPageCount(), 3);
    EXPECT_EQ(ShownCells(block, {1000, page2 + 1000, page3 + 1000, page3 + 1110}), "2008 Jan| Jul|2009 Jan|31,42");
    books.SetYear(0, u"2008-01-01", u"2008-12-31");
    block.RefreshFromClosingData();
    EXPECT_EQ(block.GetPageCount(), 2);

    books.SetYear(0, u"2008-01-01", u"2009-01-31");
    EXPECT_EQ(blocks.CreateBlock(BlockKind::Blk070_2008)->GetPageCount(), 3);
}

TEST_F(EmployerContributions, Form2008DeductsTheCompanySupports)
{
    books.SetYear(0, u"2008-01-01", u"2008-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2008);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {3101, 3102, 3122, 3124, page2 + 3101}), "2,50|1\u00A0545|10,00|7\u00A0100|0,00");
    // January: 7 001 at 32,42 % = 2 269,72 truncated; the young's 2 000 at 21,32 % = 426,40; the old's 3 000 at 10,21 % = 306,30.
    const std::pair<CellId, const char*> entries[] = {{1400, "12001"}, {1861, "2000"},   {1862, "3000"},
                                                      {4211, "50000"}, {1450, "100000"}, {2509, "5000"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {1860, 4210, 2500, 2501, 2502}), "7\u00A0001|9\u00A0001|2\u00A0269|426|306");
    // Företagsstöd on 7 001 + 2 000 at 2,50 % = 225; utvidgat: 50 000 at 10 % = 5 000; declared 3 001 - 5 225, against 5 000
    // paid. February: 100 000 at 2,50 % cut to 1 545.
    EXPECT_EQ(ShownCells(block, {2506, 2507, 2566, 2508, 2510}), "-225|-5\u00A0000|-1\u00A0545|-2\u00A0224|-7\u00A0224");
    EXPECT_EQ(ShownCells(block, {4570, 4571, page2 + 4571}), "109\u00A0001|50\u00A0000|50\u00A0000");

    EnterCell(block, 3101, "150");
    EXPECT_EQ(ShownCells(block, {3101, 2566}), "100,00|-1\u00A0545");
    // The entered basis of the extended support stays at the new year.
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1400, 4211, 3122}), "|50\u00A0000|10,00");
}

TEST_F(EmployerContributions, Form2008OpensFromAnOlderClosing)
{
    books.SetYear(0, u"2008-01-01", u"2008-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2008);
    block.UpdateHeaderFromClosing();
    EnterCell(block, 1400, "20000");
    EnterCell(block, page2 + 5000, "Stämmer");
    CBlkData2& copy = Reopen(block);
    // 20 000 at 32,42 % = 6 484; Företagsstöd 2,50 % = 500.
    EXPECT_EQ(ShownCells(copy, {2500, 2506, 2508, page2 + 5000}), "6\u00A0484|-500|5\u00A0984|Stämmer");
    const PageLines pages = PrintedLines(copy);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(std::ranges::any_of(pages[1], [](const QString& line) { return line.contains("Stämmer"); }));
}

// The form of 2007: no row for the young, and no note.
TEST_F(EmployerContributions, Form2007ComputesAMonthOfABrokenYear)
{
    books.SetYear(0, u"2007-01-01", u"2008-06-30");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2007);
    block.UpdateHeaderFromClosing();
    ASSERT_EQ(block.GetPageCount(), 3);
    EXPECT_EQ(ShownCells(block, {1000, 1110, 1111, 1112, 1113, page3 + 1000, page3 + 1110, page3 + 1111}),
              "2007 Jan|32,42|10,21|24,26|29,71|2008 Jan|32,42|10,21");
    EXPECT_EQ(block.FindCell(5000), nullptr);

    // 103 000 at 32,42 % = 33 392,60 truncated; Företagsstöd 2,50 % = 2 575 cut to 1 545; the old's 10 005 at 10,21 % = 1 021,51.
    const std::pair<CellId, const char*> entries[] = {{1400, "100000"}, {1401, "5000"}, {1402, "2000"},  {1450, "10005"},
                                                      {1961, "10005"},  {2504, "300"},  {4211, "20000"}, {2508, "30000"}};
    for (const auto& [id, text] : entries)
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {1405, 1860, 4210, 2500, 2505, 2506}),
              "103\u00A0000|103\u00A0000|103\u00A0000|33\u00A0392|-1\u00A0545|-2\u00A0000");
    // 33 392 + 300 - 1 545 - 2 000 against 30 000 paid.
    EXPECT_EQ(ShownCells(block, {2507, 2509}), "30\u00A0147|147");
    EXPECT_EQ(ShownCells(block, {1960, 2560, 2561, 4210 + 10}), "0|0|1\u00A0022|0");

    CBlkData2& copy = Reopen(block);
    // The year's difference: January's 147 and February's 1 022, which nobody paid.
    EXPECT_EQ(ShownCells(copy, {2500, 2509, page3 + 4679}), "33\u00A0392|147|1\u00A0169");
    EXPECT_EQ(PrintedLines(copy).size(), 3u);
}

// The form of 2006: the pension fee alone has a rate row that the rate file never fills, and the company support is 5 % up to 3 090.
TEST_F(EmployerContributions, Form2006PricesItsCategories)
{
    books.SetYear(0, u"2006-01-01", u"2006-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070Ny);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1000, 1110, 1111, 1112, 1113, 1114, 3101, 3102}), "2006 Jan|30,00|10,21|24,26|29,71|0,00|5,00|3\u00A0090");
    EXPECT_EQ(block.FindCell(5000), nullptr);
    // 103 000 at 30 % = 30 900; 5 % = 5 150 cut to 3 090.
    for (const auto& [id, text] : {std::pair{1400, "100000"}, {1401, "5000"}, {1402, "2000"}})
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {1860, 4210, 2500, 2506}), "103\u00A0000|103\u00A0000|30\u00A0900|-3\u00A0090");
    // 20 000 born 1937 or earlier leaves the company support; 10 000 with the pension fee alone stays in it, at 0,00 %; 10 005 born
    // 1938-1940 at 10,21 % = 1 021,51. The company support takes 103 000 less the 20 000.
    for (const auto& [id, text] : {std::pair{1863, "20000"}, {1861, "10000"}, {1862, "10005"}})
        EnterCell(block, id, text);
    EXPECT_EQ(ShownCells(block, {1860, 4210, 2501, 2502, 2503}), "62\u00A0995|83\u00A0000|0|1\u00A0022|4\u00A0852");
}

// The form of 2006 prepares its months also in a locked closing; the others keep what they were saved with.
// The rate file holds no rate for the pay that carries the old-age pension fee alone, so the form of 2006 prices it at 0,00 %: the
// closing check names the pay that is left without a fee, as long as there is any.
TEST_F(EmployerContributions, Form2006NamesThePayThatItsRatesLeaveWithoutFee)
{
    books.rates.Clear();
    books.rates.Load();
    books.SetYear(0, u"2006-07-01", u"2007-06-30");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070Ny);
    block.UpdateHeaderFromClosing();
    const auto named = [&] {
        QStringList texts = FindingTexts(block).filter(u"91: "_s);
        for (QString& text : texts)
            text.remove(0, text.indexOf(u"Procentfilen"));
        return texts.join(u'\n');
    };
    EnterCell(block, 1400, "100000");
    EXPECT_EQ(named(), "");
    // July 2006 and February 2007.
    EnterCell(block, 1861, "10000");
    EnterCell(block, page2 + 1961, "5005");
    EXPECT_EQ(ShownCells(block, {1114, 2501, page2 + 1124, page2 + 2561}), "0,00|0|0,00|0");
    EXPECT_EQ(named(), "Procentfilen har ingen sats för \"Endast ålderspensionsavgift\", så avgiften på underlag om 15\u00A0005 kr räknas "
                       "som 0. Avgiften ingår inte i \"Summa redovisade arbetsgivaravgifter\": räkna ut den och stäm av den för sig.");
}

TEST_F(EmployerContributions, OnlyTheFormOf2006IgnoresTheLock)
{
    books.SetYear(0, u"2006-01-01", u"2006-12-31");
    CBlkData2& ny = *blocks.CreateBlock(BlockKind::Blk070Ny);
    CBlkData2& later = *blocks.CreateBlock(BlockKind::Blk070_2007);
    ny.UpdateHeaderFromClosing();
    later.UpdateHeaderFromClosing();
    books.closing.closingLocked = 1;
    books.SetYear(0, u"2006-07-01", u"2007-12-31");
    ny.RefreshFromClosingData();
    later.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(ny, {1000}), "2006 Jul");
    EXPECT_EQ(ny.GetPageCount(), 3);
    EXPECT_EQ(ShownCells(later, {1000}), "2006 Jan");
    EXPECT_EQ(later.GetPageCount(), 2);
}

// Files up to version 68 held the extended support of their year.
TEST_F(EmployerContributions, Form2006TakesTheExtendedSupportOfOldFiles)
{
    books.SetYear(0, u"2006-01-01", u"2006-12-31");
    for (const auto& [version, shown] : {std::pair{68, "5,00|3\u00A0090"}, {69, "12,00|8\u00A0000"}}) {
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070Ny);
        EnterCell(block, 3122, "12");
        EnterCell(block, 3124, "8000");
        const QScopedValueRollback reading(blocks.context.readingVersion, version);
        block.ConvertAfterLoad();
        EXPECT_EQ(ShownCells(block, {3122, 3124}), shown) << version;
    }
}

// The form of 2009: the fiscal year's months, and regional support at two rates under a cap that the page shows.
TEST_F(EmployerContributions, Form2009TakesTheRegionalSupportOfTwoAgeGroups)
{
    books.SetYear(0, u"2009-07-01", u"2010-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2009);
    block.UpdateHeaderFromClosing();
    ASSERT_EQ(block.GetPageCount(), 3);
    EXPECT_EQ(ShownCells(block, {1000, 1110, page2 + 1000, page2 + 1110, page3 + 1000}), "2009 Jul|31,42|2010 Jan|31,00| Jul");
    EXPECT_EQ(ShownCells(block, {3112, 3140, 3124}),
              "För födda 1944 - 1982 är avdraget 10%|För födda fr.o.m. 1983 är avdraget 5,28%|7\u00A0100");

    // 100 000 of which 20 000 born 1983-1989: 80 000 at 31,42 % = 25 136 and 20 000 at 15,49 % = 3 098.
    EnterCell(block, 1400, "100000");
    EnterCell(block, 1861, "20000");
    EXPECT_EQ(ShownCells(block, {1860, 4210, 2500, 2501, 2505}), "80\u00A0000|100\u00A0000|25\u00A0136|3\u00A0098|0");
    // 8 000 alone, then 8 000 + 1 056 cut to 7 100.
    EnterCell(block, 5011, "J");
    EXPECT_EQ(ShownCells(block, {2505, 2506}), "-7\u00A0100|21\u00A0134");
    EnterCell(block, 1400, "50000");
    EXPECT_EQ(ShownCells(block, {2505}), "-3\u00A0000");
    EnterCell(block, 3141, "J");
    EXPECT_EQ(ShownCells(block, {2505}), "-4\u00A0056");
    // The settings belong to page 1.
    EXPECT_EQ(block.Cell(page2 + 3124).GetCellState(), CellState::Hidden);
    EXPECT_EQ(ShownCells(block, {page2 + 3124}), "0");
}

// The form of 2009 heads its fees by the title alone, without the second row of period labels that the other forms have.
TEST_F(EmployerContributions, Form2009HasNoSecondRowOfPeriodLabels)
{
    books.SetYear(0, u"2009-01-01", u"2009-12-31");
    const CBlkData2& form2009 = *blocks.CreateBlock(BlockKind::Blk070_2009);
    const CBlkData2& form2009_1 = *blocks.CreateBlock(BlockKind::Blk070_2009_1);
    for (const CellId id : {6000, 6050, page2 + 6000}) {
        EXPECT_EQ(form2009.GetCells().find(id), form2009.GetCells().end()) << id;
        EXPECT_NE(form2009_1.GetCells().find(id), form2009_1.GetCells().end()) << id;
    }
}

TEST_F(EmployerContributions, Form2009OpensFromAnOlderClosing)
{
    books.SetYear(0, u"2009-01-01", u"2009-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2009);
    block.UpdateHeaderFromClosing();
    EnterCell(block, 1400, "10001");
    EnterCell(block, page2 + 5000, "Stämmer");
    CBlkData2& copy = Reopen(block);
    // 10 001 at 31,42 % = 3 142,31, truncated.
    EXPECT_EQ(ShownCells(copy, {2500, 2506, page2 + 4676}), "3\u00A0142|3\u00A0142|3\u00A0142");
    EXPECT_EQ(PrintedLines(copy).size(), 2u);
}

// The second form of 2009 takes a fiscal year after 2014 as the calendar year 2014.
TEST_F(EmployerContributions, Form2009SecondVersionStopsAt2014)
{
    const struct {
        QStringView start, end;
        int pages;
        const char* shown;
    } cases[] = {
        {u"2014-01-01", u"2014-12-31", 2, "2014 Jan| Jul|31,42"},
        {u"2013-07-01", u"2014-12-31", 3, "2013 Jul|2014 Jan|0,00"},
        {u"2015-01-01", u"2015-12-31", 2, "2014 Jan| Jul|31,42"},
        {u"2014-07-01", u"2015-06-30", 2, "2014 Jan| Jul|31,42"},
    };
    for (const auto& [start, end, pages, shown] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2009_1);
        block.UpdateHeaderFromClosing();
        EXPECT_EQ(block.GetPageCount(), pages) << start;
        EXPECT_EQ(ShownCells(block, {1000, page2 + 1000, 1110}), shown) << start;
    }
    books.SetYear(0, u"2015-01-01", u"2015-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2009_1);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(
        ShownCells(block, {1102, 1760, 3112, 3140}),
        "Ålderspensionsavg för födda 1938-1948|Full arbetsgivaravgift för födda 1949-1987|För födda 1949 - 1987|För födda fr.o.m. 1988");
    EXPECT_EQ(block.Cell(3150).GetDisplayText().section(u'\n', 1, 2), "födda 1949-1987  = 21,54 %\nfödda 1988 -           = 13,02 %");
}

// Without a closing date the second form of 2009 names the birth years of the year whose rates its months take: that of the fiscal
// year's start, not the current year.
TEST_F(EmployerContributions, Form2009SecondVersionNamesTheYearOfItsRatesWithoutAClosingDate)
{
    books.SetYear(0, u"2014-01-01", u"2014-12-31");
    books.closing.years.at(0).periodEnd = CDDate();
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2009_1);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1000, 1110, 1102, 3112}), "2014 Jan|31,42|Ålderspensionsavg för födda 1938-1948|För födda 1949 - 1987");
    // Without any date of the year, the current year's.
    FiscalYear& year = books.closing.years.at(0);
    year.start = year.end = CPDate::Unset();
    block.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(block, {1000, 1102}), "2026 Jan|Ålderspensionsavg för födda 1938-1960");
}

TEST_F(EmployerContributions, Form2009SecondVersionDeductsRegionalSupportAndResearch)
{
    books.SetYear(0, u"2014-01-01", u"2014-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2009_1);
    block.UpdateHeaderFromClosing();
    // 12 345 at 31,42 % = 3 878,80 truncated; 12 345 of the young at 15,49 % = 1 912,24.
    EnterCell(block, 1400, "24690");
    EnterCell(block, 1861, "12345");
    EXPECT_EQ(ShownCells(block, {1860, 4210, 2500, 2501}), "12\u00A0345|24\u00A0690|3\u00A0878|1\u00A0912");
    // 50 000 at 10 % and 20 000 at 5,28 %: 5 000 + 1 056; research 10 % of the full-rate basis.
    EnterCell(block, 1450, "70000");
    EnterCell(block, 1961, "20000");
    for (const CellId box : {5011, 3141, 3160})
        EnterCell(block, box, "J");
    EXPECT_EQ(ShownCells(block, {2565, 2566}), "-6\u00A0056|-5\u00A0000");
    CBlkData2& copy = Reopen(block);
    EXPECT_EQ(ShownCells(copy, {2565, 2566, 3141}), "-6\u00A0056|-5\u00A0000|J");
    EXPECT_EQ(PrintedLines(copy).size(), 2u);
}

// The first form: the fiscal year's months, a year only on the January after the first month, and the company support of the
// months up to 2004 or from 2005.
TEST_F(EmployerContributions, FirstFormTakesTheSupportOfEachMonthsYear)
{
    books.SetYear(0, u"2004-10-01", u"2005-09-30");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1000, 1030, 1050, page2 + 1000, 1110, 1140}), " Okt|2005 Jan| Mar| Apr|32,70|32,70");
    EXPECT_EQ(ShownCells(block, {3101, 3102, 3122, 3124}), "5,00|3\u00A0550|5,00|3\u00A0090");
    // 105 000 at 32,70 % = 34 335; 5 % = 5 250, cut to 3 550 in October 2004 and to 3 090 in January 2005.
    for (const CellId base : {1400, 1550}) {
        EnterCell(block, base, "100000");
        EnterCell(block, base + 1, "5000");
    }
    EXPECT_EQ(ShownCells(block, {1403, 1860, 1863, 2500, 2503, 2505}),
              "105\u00A0000|105\u00A0000|105\u00A0000|34\u00A0335|-3\u00A0550|30\u00A0785");
    EnterCell(block, 2766, "31245");
    EXPECT_EQ(ShownCells(block, {2763, 2765, 2767}), "-3\u00A0090|31\u00A0245|0");
    // The special payroll tax alone leaves both bases; those born 1938-1939 leave the full rate's alone.
    EnterCell(block, 1864, "5000");
    EnterCell(block, 1861, "10000");
    EXPECT_EQ(ShownCells(block, {1860, 1863}), "90\u00A0000|100\u00A0000");

    CBlkData2& copy = Reopen(block);
    EXPECT_EQ(ShownCells(copy, {2500, 2763}), "29\u00A0430|-3\u00A0090");
    EXPECT_EQ(PrintedLines(copy).size(), 2u);
    const QScopedValueRollback reading(blocks.context.readingVersion, 68);
    EnterCell(block, 3122, "7");
    block.ConvertAfterLoad();
    EXPECT_EQ(ShownCells(block, {3122, 3124}), "5,00|3\u00A0090");
}

// The old layout: two pages whatever the year, the lower rate of the support areas 8 points below the full one, everything rounded.
TEST_F(EmployerContributions, OldFormRoundsEveryAmount)
{
    books.SetYear(0, u"2005-01-01", u"2006-06-30");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070Gml);
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(block.GetPageCount(), 2);
    EXPECT_EQ(ShownCells(block, {1000, page2 + 1000, 1110, 1111, 2463}),
              "Jan|Jul|32,70|24,26|Avdrag (företagsstöd), 5,00 %, max 3550 kr(-)*");
    // 12 345 at 32,70 % = 4 036,82 rounded; 10 000 at 24,70 % = 2 470; the support 5 % of 22 345 = 1 117.
    EnterCell(block, 1400, "22345");
    EnterCell(block, 1861, "10000");
    EXPECT_EQ(ShownCells(block, {1860, 1863, 2500, 2501, 2503}), "12\u00A0345|22\u00A0345|4\u00A0037|2\u00A0470|-1\u00A0117");
    EnterCell(block, 3101, "150");
    EXPECT_EQ(ShownCells(block, {3101, page2 + 2463}), "100,00|Avdrag (företagsstöd), 100,00 %, max 3550 kr(-)*");
    EXPECT_EQ(PrintedLines(Reopen(block)).size(), 2u);
}

// An entry that does not read as a number makes every sum over it invalid; the fee priced on it is a valid 0.
TEST_F(EmployerContributions, AnInvalidEntryMakesItsSumsInvalid)
{
    const struct {
        BlockKind kind;
        QStringView start, end;
        CellId fullFee, support, declared, difference;
    } cases[] = {
        {BlockKind::Blk070_2008, u"2008-01-01", u"2008-12-31", 2500, 2506, 2508, 2510},
        {BlockKind::Blk070_2007, u"2007-01-01", u"2007-12-31", 2500, 2505, 2507, 2509},
        {BlockKind::Blk070Ny, u"2006-01-01", u"2006-12-31", 2500, 2506, 2508, 2510},
    };
    for (const auto& form : cases) {
        books.SetYear(0, form.start, form.end);
        CBlkData2& block = *blocks.CreateBlock(form.kind);
        block.UpdateHeaderFromClosing();
        EXPECT_EQ(ShownCells(block, {1405, 1860, form.fullFee, form.support, form.declared, form.difference}), "0|0|0|0|0|0");
        block.Num(1400).SetInvalid();
        block.RecalculateAll();
        EXPECT_EQ(ShownCells(block, {1405, 1860, 4210, form.fullFee, form.support, form.declared, form.difference, page2 + 4370}),
                  "#|#|#|0|#|#|#|#")
            << int(form.kind);
    }
}

// A percentage above 100 is cut to 100 when it is read: the regional ones at every calculation, research only while it is claimed.
TEST_F(EmployerContributions, CutsAPercentageAbove100WhenItIsRead)
{
    books.SetYear(0, u"2008-01-01", u"2008-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk070_2008);
    block.UpdateHeaderFromClosing();
    EnterCell(block, 3101, "100");
    EXPECT_EQ(ShownCells(block, {3101}), "100,00");
    block.Num(3101).SetInvalid();
    block.RecalculateAll();
    EXPECT_EQ(ShownCells(block, {3101}), "#");

    books.SetYear(0, u"2014-01-01", u"2014-12-31");
    CBlkData2& form2009 = *blocks.CreateBlock(BlockKind::Blk070_2009_1);
    form2009.UpdateHeaderFromClosing();
    form2009.Num(3122) = 150;
    form2009.Num(3162) = 150;
    form2009.RecalculateAll();
    EXPECT_EQ(ShownCells(form2009, {3122, 3162}), "100,00|150,00");
    EnterCell(form2009, 3160, "J");
    EXPECT_EQ(ShownCells(form2009, {3162}), "100,00");
}

// The first forms take their locked rates from the shipped file for each month's year; a closing of 2027 finds none there, and the
// closing check names them, where the forms computed their contributions with 0 in silence.
TEST_F(EmployerContributions, FirstFormsNameTheRatesThatTheRateFileLacks)
{
    books.rates.Clear();
    books.rates.Load();
    const struct {
        BlockKind kind;
        QStringView start, end;
        QString found;
    } cases[] = {
        {BlockKind::Blk070, u"2004-10-01", u"2005-09-30", ""},
        {BlockKind::Blk070Gml, u"2005-01-01", u"2006-06-30", ""},
        {BlockKind::Blk070, u"2027-01-01", u"2027-12-31",
         "Procentfilen saknar Arbetsgivaravgift, full (13) för 2027; Arbetsgivaravgift, äldre födda 1938 eller senare (15) för 2027; "
         "Särskild löneskatt på pensionskostnader (12) för 2027."},
        {BlockKind::Blk070Gml, u"2027-01-01", u"2027-12-31",
         "Procentfilen saknar Arbetsgivaravgift, full (13) för 2027; Särskild löneskatt på pensionskostnader (12) för 2027."},
    };
    for (const auto& [kind, start, end, found] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.UpdateHeaderFromClosing();
        QStringList named = FindingTexts(block).filter(u"91: "_s);
        for (QString& text : named)
            text.remove(0, text.indexOf(u"Procentfilen"));
        EXPECT_EQ(named.join(u'\n'), found) << start.toString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}
