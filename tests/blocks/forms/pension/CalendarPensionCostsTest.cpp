#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/StringTable.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/fees/FeesForms.h"
#include "blocks/forms/pension/PensionForms.h"
#include "blocks/forms/tax/TaxForms.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Rates of the tests' own, stored as the rate file stores them: a hundredth of what they mean. 24,26 %, 2,54 %, 1,37 kronor,
// 0,030 % and 0,050 %; the four rows of 2013 at 0,011 % to 0,044 %.
class CalendarPensionCosts : public testing::Test, protected SampleBlocks {
protected:
    CalendarPensionCosts()
    {
        RegisterPensionForms();
        RegisterTaxForms();
        RegisterFeesForms();
        books.rates.Clear();
        for (const int year : {2013, 2024, 2025}) {
            for (const ConstantRecord& record : {ConstantRecord{Constant::PayrollTax, year, 0.2426},
                                                 {Constant::YieldRate, year, 0.0254},
                                                 {Constant::TglPerMonth, year, 0.0137},
                                                 {Constant::Spp, year, 0.0003},
                                                 {Constant::SppBase, year, 0.0005}})
                books.rates.AddRecord(record);
        }
        for (const auto& [constant, value] : {std::pair{Constant::SppJanMay2013, 0.00011},
                                              {Constant::SppJunDec2013, 0.00022},
                                              {Constant::SppBaseJanMay2013, 0.00033},
                                              {Constant::SppBaseJunDec2013, 0.00044}})
            books.rates.AddRecord({constant, 2013, value});
        books.AddAccount(7533);
        books.AddAccount(2514, CNum2::Empty(), -12'000);
        books.AddAccount(7532);
        books.AddAccount(2943);
    }

    // As the appendix is created from the appendix list.
    CBlkData2& Create()
    {
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk122);
        block.RefreshFromClosingData();
        return block;
    }
};

} // namespace

// 85 % of the days until a full dissolution, of 365 or, for a year that begins in January or February of a leap year, 366 days.
TEST_F(CalendarPensionCosts, ScalesTheOpeningProvisionByTheYearUntilItIsDissolved)
{
    const struct {
        const char16_t *start, *end;
        const char* dissolution;
        const char* share;
    } cases[] = {
        {u"2025-01-01", u"2025-12-31", "", "85,00"},           {u"2025-01-01", u"2025-12-31", "2025-06-30", "42,15"}, // 181 / 365
        {u"2025-01-01", u"2025-12-31", "2026-02-01", "85,00"}, // outside the year: none
        {u"2024-01-01", u"2024-12-31", "", "85,00"},           // 366 / 366
        {u"2024-01-01", u"2024-12-31", "2024-06-30", "42,26"}, // 182 / 366
        {u"2024-03-01", u"2024-12-31", "2024-06-30", "28,41"}, // 122 / 365: the year begins after February
        {u"2024-03-01", u"2024-12-31", "2025-01-15", "71,26"}, // 306 / 365
    };
    for (const auto& [start, end, dissolution, share] : cases) {
        TestBooks own;
        own.rates = books.rates;
        own.SetYear(0, start, end);
        CBlkCollection ownBlocks{own};
        CBlkData2& block = *ownBlocks.CreateBlock(BlockKind::Blk122);
        block.RefreshFromClosingData();
        EXPECT_EQ(ShownCells(block, {1140, 1230, 1360}), "2,54|24,26|1,37");
        EnterCell(block, 1160, dissolution);
        EXPECT_EQ(ShownCells(block, {1150}), share) << QStringView(start) << " " << dissolution;
    }
}

TEST_F(CalendarPensionCosts, FillsTheYearValuesOfACalendarYear)
{
    CBlkData2& block = Create();
    EXPECT_EQ(ShownCells(block, {1000, 1010, 1120, 1325, 1350, 1150}),
              "2025-01-01 - 2025-12-31|2025-01-01 - 2025-12-31|2025-01-01|2025|12|85,00");
    EXPECT_EQ(ShownCells(block, {1600, 1610, 1620, 1390, 1420, 1660}),
              "Årslönesumma upp till 7,5 pbb per anställd|Årslönesumma över 7,5 pbb per anställd||0,03|0,05|");
    EXPECT_TRUE(block.IsGroupHidden(150));
    EXPECT_EQ(block.Cell(1640).GetCellState(), CellState::Hidden);
    EXPECT_EQ(ShownCells(block, {1250, 1260, 1280, 1290, 1530, 1540, 1500}), Kronor("7533|2514|7532|2943|2514|2514|12 000"));

    // 2013 has four rows, by half year.
    books.SetYear(0, u"2013-01-01", u"2013-12-31");
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1620, 1390, 1420, 1660, 1670}), "Lönesumma över 7,5 pbb per anställd. jan-maj|0,011|0,022|0,033|0,044");
    EXPECT_FALSE(block.IsGroupHidden(150));
    EXPECT_EQ(block.Cell(1640).GetCellState(), CellState::Normal);

    // A broken year changes nothing, and is reported.
    books.SetYear(0, u"2024-07-01", u"2025-06-30");
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(block, {1325, 1620}), "2013|Lönesumma över 7,5 pbb per anställd. jan-maj");
    block.SetAppendixNumberText("8.1");
    EXPECT_EQ(FindingTexts(block).filter("brutet"),
              QStringList{"17: 8.1: Bilagan Löneskatt, kalenderår används trots att vallkoret är brutet."});
}

// The period stands under the fiscal year, above the first row, and the page ends with its notes, on screen and on paper, where the
// period came last, under the note on "Föreslå".
TEST_F(CalendarPensionCosts, ShowsThePeriodUnderTheFiscalYear)
{
    for (const BlockKind kind : {BlockKind::Blk122, BlockKind::Blk117}) {
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.RefreshFromClosingData();
        for (const Medium medium : {Medium::Screen, Medium::Printer}) {
            const auto [year, period, firstRow, item] = CellTops(block, medium, {1000, 1010, 1020, 1310});
            EXPECT_TRUE(year < period && period < firstRow && firstRow < item)
                << int(kind) << " " << int(medium) << ": " << year << " " << period << " " << firstRow << " " << item;
        }
    }
}

// Outside 2013 rows 3 and 4 of the risk premiums are gone from page 2, on screen and on paper: what follows them moves up by their two
// rows.
TEST_F(CalendarPensionCosts, HiddenRiskPremiumRowsTakeNoRoom)
{
    CBlkData2& block = Create();
    // The tops of rows 2 to 4 and of "Justering" on page 2; -1 for a row that is not there.
    const auto tops = [&](Medium medium) { return CellTops(block, medium, {1410, 1640, 1650, 1440}); };
    const std::array twoRows{tops(Medium::Screen), tops(Medium::Printer)};
    books.SetYear(0, u"2013-01-01", u"2013-12-31");
    block.UpdateHeaderFromClosing();
    ASSERT_FALSE(block.IsGroupHidden(150));
    const std::array fourRows{tops(Medium::Screen), tops(Medium::Printer)};
    for (size_t medium = 0; medium < 2; ++medium) {
        const auto [row2, row3, row4, adjustment] = fourRows[medium];
        ASSERT_TRUE(row2 < row3 && row3 < row4 && row4 < adjustment) << medium;
        const int rowHeight = row3 - row2;
        EXPECT_EQ(twoRows[medium], (std::array{row2, -1, -1, adjustment - 2 * rowHeight})) << medium;
    }

    // And back, on the screen that has been laid out.
    books.SetYear(0, u"2025-01-01", u"2025-12-31");
    block.UpdateHeaderFromClosing();
    EXPECT_EQ(tops(Medium::Screen), twoRows[0]);
}

// Page 2: 80 000 less TGL 7 x 11 x 1,37 = 105,49 (105) and the risk premiums 500 000 at 0,030 % (150) and 200 000 at 0,050 % (100)
// is 79 645; with 3 000 not yet invoiced the ITP fee is 76 645 and its debt 3 000.
// Page 1: row 14 is 250 000 x 2,54 % x 42,15 % (dissolved on 30 June) = 2 676,5, cut to 2 676; last year's negative base is 10 000.
// Base A = 100 000 + 76 645 + 30 000 - 2 676 - 10 000 = 193 969, base B = 20 000 + 5 000 + 3 000 - 2 000 = 26 000, the total 219 969.
// At 24,26 %: 47 056,88 -> 47 056 and 6 307,60 -> 6 307, and the total that the page splits into them 53 363 (not 53 364,48 -> 53 364).
TEST_F(CalendarPensionCosts, ComputesTheTaxOfAHandCalculatedYear)
{
    CBlkData2& tax = *blocks.CreateBlock(BlockKind::Blk074);
    CBlkData2& block = Create();
    EnterCells(block, {{1020, "100000"},
                       {1030, "20000"},
                       {1040, "5000"},
                       {1060, "30000"},
                       {1065, "-2000"},
                       {1130, "250000"},
                       {1160, "2025-06-30"},
                       {1190, "10000"},
                       {1305, "5000"},
                       {1505, "-12000"},
                       {1330, "80000"},
                       {1340, "7"},
                       {1350, "11"},
                       {1380, "500000"},
                       {1410, "200000"},
                       {1470, "-3000"}});
    EXPECT_EQ(ShownCells(block, {1370, 1400, 1430, 1460, 1480, 1050, 1055}), Kronor("105|150|100|79 645|76 645|76 645|3 000"));
    EXPECT_EQ(ShownCells(block, {1150, 1170, 1200, 1210, 1220}), Kronor("42,15|2 676|219 969|193 969|26 000"));
    EXPECT_EQ(ShownCells(block, {1240, 1270, 1300, 1310, 1320, 1321}), Kronor("53 363|47 056|6 307|6 307|1 307|"));
    EXPECT_EQ(ShownCells(block, {1500, 1510, 1520}), Kronor("12 000|47 056|47 056"));
    EXPECT_EQ(ShownCells(tax, {5032}), Kronor("47 056"));

    // Nothing is booked yet: the tax liability and the declaration item's tax are both to be posted.
    const LedgerDifferences differences = block.GetLedgerDifference();
    ASSERT_EQ(differences.size(), 4U);
    EXPECT_EQ(differences[0].account, 2514);
    EXPECT_EQ(differences[2].account, 2943);

    // A reversed item above this year's is a decrease; an equal one no change.
    EnterCell(block, 1305, "7000");
    EXPECT_EQ(ShownCells(block, {1320, 1321}), Kronor("|693"));
    EnterCell(block, 1305, "6307");
    EXPECT_EQ(ShownCells(block, {1320, 1321}), "0|");
}

// A negative base has no tax; next year deducts it, and takes this year's declaration item as the reversed one.
TEST_F(CalendarPensionCosts, CarriesANegativeBaseAndTheDeclarationItemIntoTheNextYear)
{
    CBlkData2& block = Create();
    EnterCells(block, {{1020, "10000"}, {1030, "4000"}, {1110, "-50000"}, {1330, "1000"}});
    // 10 000 + 1 000 - 50 000 = -39 000 on A, 4 000 on B: 970,40 -> 970.
    EXPECT_EQ(ShownCells(block, {1200, 1210, 1240, 1270, 1300, 1310}), Kronor("-35 000|-39 000|0|0|970|970"));
    ASSERT_EQ(block.GetTaxExportAmounts().size(), 1U);
    EXPECT_EQ(block.GetTaxExportAmounts().front().fieldCode, "1.5");
    // Where B outweighs the deductions below A, the total is the tax of the whole base, not B's alone: 21 000 -> 5 094,60 -> 5 094.
    EnterCell(block, 1030, "60000");
    EXPECT_EQ(ShownCells(block, {1200, 1240, 1270, 1300}), Kronor("21 000|5 094|0|14 556"));
    EnterCell(block, 1030, "4000");

    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1190, 1305, 1020, 1030, 1110, 1330, 1000, 1250, 1290}), Kronor("35 000|970||||||7533|2943"));
    books.SetYear(0, u"2026-01-01", u"2026-12-31");
    books.rates.AddRecord({Constant::PayrollTax, 2026, 0.2426});
    block.UpdateHeaderFromClosing();
    EnterCell(block, 1020, "50000");
    EXPECT_EQ(ShownCells(block, {1325, 1200, 1210, 1270}), Kronor("2026|15 000|15 000|3 639"));
}

TEST_F(CalendarPensionCosts, ReportsTheBaseOnTheTaxReturnByCompanyTypeAndSign)
{
    const struct {
        CompanyType type;
        const char* base;
        const char* code;
    } cases[] = {
        {CompanyType::Partnership, "-5", "1.2"}, {CompanyType::Partnership, "5", "1.1"}, {CompanyType::LimitedCompany, "0", "1.4"},
        {CompanyType::NonProfit, "-5", "1.4"},   {CompanyType::NonProfit, "5", "1.3"},   {CompanyType::SoleTrader, "-5", "1.5"},
    };
    CBlkData2& block = Create();
    for (const auto& [type, base, code] : cases) {
        books.company.KundTyp = type;
        EnterCell(block, 1020, base);
        const auto amounts = block.GetTaxExportAmounts();
        ASSERT_EQ(amounts.size(), 1U);
        EXPECT_EQ(amounts.front().fieldCode, code) << int(type) << " " << base;
        EXPECT_EQ(amounts.front().amount.ToText(), QString(base) + ",00");
    }
}

// "Föreslå" reads the accrued Fora fees of a calendar year, and the closing check then finds them equal.
TEST_F(CalendarPensionCosts, ProposesRowsOneToThreeFromTheForaAppendix)
{
    ScriptedUser& user = User();
    CBlkData2& block = Create();
    EnterCells(block, {{1020, "1"}, {1030, "2"}, {1040, "3"}});
    block.OnCellButton(990);
    EXPECT_EQ(user.LastText(), "Du har inte skapat bilagan Upplupna avtalade soc avgifter (Fora). För att värden ska kunna hämtas måste "
                               "du först skapa bilagan.");
    EXPECT_EQ(ShownCells(block, {1020, 1030, 1040}), "1|2|3");

    CBlkData2& broken = *blocks.CreateBlock(BlockKind::Blk125);
    block.OnCellButton(990);
    EXPECT_TRUE(user.LastText().startsWith("Du har skapat bilagan Upplupna avtalade soc avgifter (Fora) för brutet år"));
    blocks.DeleteBlock(broken.GetRef());

    // With the premiums paid at the tax return, the final premiums, premium waiver (1570) among them, and the standard debt.
    CBlkData2& fees = *blocks.CreateBlock(BlockKind::Blk124);
    fees.Check(1005) = true;
    for (const auto& [id, amount] : {std::pair{1550, 1000}, {1560, 200}, {1570, 30}, {1640, 4}, {3720, 500}, {1770, 9999}})
        fees.Num(id) = amount;
    block.OnCellButton(990);
    EXPECT_EQ(ShownCells(block, {1020, 1030, 1040}), Kronor("1 234||500"));
    EXPECT_TRUE(FindingTexts(block).filter(" och  ").isEmpty()) << FindingTexts(block).join('\n').toStdString();

    // With the accrued premiums paid too, page 2's premiums join row 1 and the standard debt goes.
    fees.Check(3005) = true;
    fees.Num(3560) = 6;
    block.OnCellButton(990);
    EXPECT_EQ(ShownCells(block, {1020, 1030, 1040}), Kronor("1 240||"));
    EXPECT_TRUE(FindingTexts(block).filter(" och  ").isEmpty());

    // Paid in advance: the preliminary premiums, the final premium's debt less its claim, and page 2's premiums.
    fees.Check(1005) = false;
    fees.Num(1940) = 300;
    fees.Num(1960) = 100;
    block.OnCellButton(990);
    EXPECT_EQ(ShownCells(block, {1020, 1030, 1040}), Kronor("10 005|200|"));
    EXPECT_TRUE(FindingTexts(block).filter(" och  ").isEmpty());
    EnterCell(block, 1030, "250");
    EXPECT_EQ(FindingTexts(block).filter(" och  ").size(), 1);

    // An older appendix beside the current one: neither is read.
    blocks.CreateBlock(BlockKind::Blk116);
    block.OnCellButton(990);
    EXPECT_TRUE(user.LastText().startsWith("Du har två bilagor av Upplupna avtalade soc avgifter (Fora)."));
    EXPECT_EQ(ShownCells(block, {1030}), "250");
}

TEST_F(CalendarPensionCosts, OpensFromAClosingFileOfAnOlderFormat)
{
    CBlkData2& block = Create();
    EnterCells(block, {{1020, "100000"}, {1380, "5000"}, {1305, "10"}, {HeaderCell::PageNumber, "3"}});
    const TempFolder folder;
    CPCacheFile file;
    ASSERT_TRUE(file.Open(folder.Path(u"blocks.bin"), FileAccess::Create) && blocks.WriteBlocks(file) && file.Close());

    // As it was written, rows 3 and 4 of the risk premiums stay hidden, though the file keeps no states.
    CBlkCollection same(books);
    ASSERT_TRUE(file.Open(folder.Path(u"blocks.bin"), FileAccess::Read) && same.ReadBlocks(file) && file.Close());
    EXPECT_TRUE(same.GetBlock(block.GetRef())->IsGroupHidden(150));
    EXPECT_EQ(same.GetBlock(block.GetRef())->Cell(1650).GetCellState(), CellState::Hidden);

    // A file of format 133 from 2013 held wage sums that the rows of that year read otherwise; before 197 the rates are taken again.
    books.SetYear(0, u"2013-01-01", u"2013-12-31");
    CBlkCollection loaded(books);
    ASSERT_TRUE(file.Open(folder.Path(u"blocks.bin"), FileAccess::Read));
    file.SetFormatVersion(133);
    ASSERT_TRUE(loaded.ReadBlocks(file));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    EXPECT_EQ(ShownCells(copy, {1020, 1380, 1305, 1325, 1660, 1531, 2030}), Kronor("100 000||10|2013|0,033|2514|4"));
    EXPECT_FALSE(copy.IsGroupHidden(150));
    EXPECT_TRUE(FindFormFaults(copy).isEmpty());
}

// A tax calculation made later reads the tax on base A itself, and the yield tax of 121; beside a 2010 form it reads neither form.
TEST_F(CalendarPensionCosts, TheTaxCalculationTakesThePensionTaxesByItself)
{
    books.rates.AddRecord({Constant::YieldRate2, 2025, 0.15});
    EnterCells(Create(), {{1020, "10000"}});
    CBlkData2& yield = *blocks.CreateBlock(BlockKind::Blk121);
    EnterCells(yield, {{2250, "321"}});
    CBlkData2& tax = *blocks.CreateBlock(BlockKind::Blk074);
    tax.RefreshFromClosingData();
    // 10 000 at 24,26 % is 2 426.
    EXPECT_EQ(ShownCells(tax, {5032, 5042}), Kronor("2 426|321"));
    EXPECT_EQ(tax.Cell(5032).GetCellState(), CellState::ReadOnly) << "the appendix's tax is not typed over";

    // With two forms of pension costs neither is the source, and the tax is typed.
    blocks.CreateBlock(BlockKind::Blk117);
    tax.RefreshFromClosingData();
    EXPECT_EQ(tax.Cell(5032).GetCellState(), CellState::Normal);
    EnterCell(tax, 5032, "99");
    tax.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(tax, {5032, 5042}), "99|");
}

// The shipped rate file has no ITP risk premiums and no TGL for salaried employees for 2025: the new form of a calendar year and that
// of a broken year say which rates of which year are missing, and so does the closing check.
TEST_F(CalendarPensionCosts, NamesTheRatesThatTheRateFileLacks)
{
    books.rates.Clear();
    books.rates.Load();
    const QString tgl = "TGL tjänstemän, kr per anställd och månad (7) för 2025";
    const QString risk = "ITP sjukpension, avdrag upp till 7,5 pbb (5) för 2025; ITP sjukpension, avdrag över 7,5 pbb (6) för 2025";
    const struct {
        const char16_t *start, *end;
        BlockKind kind;
        QString missing;
    } cases[] = {
        {u"2025-01-01", u"2025-12-31", BlockKind::Blk122, tgl + "; " + risk},
        {u"2024-07-01", u"2025-06-30", BlockKind::Blk123, tgl + "; " + risk},
        {u"2024-01-01", u"2024-12-31", BlockKind::Blk122, ""},
    };
    for (const auto& [start, end, kind, missing] : cases) {
        books.SetYear(0, start, end);
        ScriptedUser& user = User();
        const size_t told = user.boxes.size();
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.RefreshFromClosingData();
        EXPECT_EQ(FindingTexts(block).filter("91: "),
                  missing.isEmpty() ? QStringList()
                                    : QStringList{"91: " + DescribeAppendix(block) + ": Procentfilen saknar " + missing + "."})
            << QStringView(start).toString().toStdString();
        EXPECT_EQ(user.boxes.size(), told + (missing.isEmpty() ? 0 : 1)) << QStringView(start).toString().toStdString();
        if (missing.isEmpty())
            continue;
        EXPECT_TRUE(user.LastText().contains("Procentfilen saknar " + missing + ".")) << user.LastText().toStdString();
        // The premiums cannot be typed over: the box leads to the form's adjustment row, and asks for no rate of page 1.
        EXPECT_TRUE(user.LastText().endsWith(kind == BlockKind::Blk122 ? u"under \"Justering\" på sidan 2."
                                                                       : u"under \"Justering av premier\" på sidan 3."))
            << user.LastText().toStdString();
        EXPECT_FALSE(user.LastText().contains(u"Skriv in")) << user.LastText().toStdString();
    }
}

// A fiscal year moved in the basic data from 2024, whose rates the shipped file holds, into 2027, whose payroll tax it lacks, takes the
// new year's rates, and the form names those that are missing as a new form does; a save of the basic data that keeps the year is told
// nothing again.
TEST_F(CalendarPensionCosts, NamesTheRatesThatAFiscalYearMovedInTheBasicDataLacks)
{
    books.rates.Clear();
    books.rates.Load();
    const struct {
        const char16_t *start, *end;
        BlockKind kind;
    } cases[] = {
        {u"2027-01-01", u"2027-12-31", BlockKind::Blk122},
        {u"2027-07-01", u"2028-06-30", BlockKind::Blk123},
    };
    ScriptedUser& user = User();
    for (const auto& [start, end, kind] : cases) {
        books.SetYear(0, u"2024-01-01", u"2024-12-31");
        const size_t before = user.boxes.size();
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.RefreshFromClosingData();
        ASSERT_EQ(user.boxes.size(), before) << static_cast<int>(kind);
        books.closing.RememberFiscalYear();
        books.SetYear(0, start, end);
        block.UpdateHeaderFromClosing();
        ASSERT_EQ(user.boxes.size(), before + 1) << static_cast<int>(kind);
        EXPECT_TRUE(user.LastText().contains(u"Särskild löneskatt på pensionskostnader (12) för 2027")) << user.LastText().toStdString();
        books.closing.RememberFiscalYear();
        block.UpdateHeaderFromClosing();
        EXPECT_EQ(user.boxes.size(), before + 1) << static_cast<int>(kind);
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// The shipped file has neither the payroll tax nor the yield rate of 2027: the user types them on page 1, as the box asks, and they
// stay through a reopen and tax the year, where the cells took no entry and every refresh set them back to 0, and the tax with them.
// The next year takes none of them.
TEST_F(CalendarPensionCosts, KeepsTheRatesTypedWhereTheRateFileHasNone)
{
    books.rates.Clear();
    books.rates.Load();
    books.SetYear(0, u"2027-01-01", u"2027-12-31");
    ScriptedUser& user = User();
    CBlkData2& block = Create();
    EXPECT_TRUE(user.LastText().contains(u"Särskild löneskatt på pensionskostnader (12) för 2027")) << user.LastText().toStdString();
    EXPECT_TRUE(user.LastText().contains(u"Skriv in den särskilda löneskatten och statslåneräntan")) << user.LastText().toStdString();
    // The closing check's advice leads to the same cells, not to an adjustment of the premiums.
    CCheckList missing;
    block.CheckClosing(missing);
    const std::vector<CCheck*> checks = missing.AllFindings();
    const auto rateFinding = std::ranges::find_if(checks, [](const CCheck* finding) { return finding->checkId == 91; });
    ASSERT_NE(rateFinding, checks.end());
    const QString advice = LoadResString((*rateFinding)->adviceId);
    EXPECT_TRUE(advice.contains(u"skriv in den särskilda löneskatten och statslåneräntan på sidan 1")) << advice.toStdString();
    EXPECT_EQ(block.Cell(1230).GetCellState(), CellState::Normal);
    EnterCells(block, {{1070, "79200"}, {1110, "25000"}, {1130, "440000"}, {1140, "2,50"}, {1230, "24,26"}});
    // 440 000 x 2,50 % x 85 % = 9 350; 79 200 + 25 000 - 9 350 = 94 850, at 24,26 % 23 010,61.
    const QString taxed = Kronor("9 350|94 850|23 010|23 010");
    EXPECT_EQ(ShownCells(block, {1170, 1200, 1240, 1270}), taxed);

    CBlkCollection reopened(books);
    ASSERT_TRUE(ReloadBlocks(blocks, reopened));
    CBlkData2& copy = *reopened.GetBlock(block.GetRef());
    copy.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(copy, {1140, 1230}), "2,50|24,26");
    EXPECT_EQ(ShownCells(copy, {1170, 1200, 1240, 1270}), taxed);
    EXPECT_EQ(copy.Cell(1140).GetCellState(), CellState::Normal);
    const QStringList findings = FindingTexts(copy).filter(u"91: ");
    ASSERT_EQ(findings.size(), 1);
    EXPECT_FALSE(findings.front().contains(u"(11)")) << findings.front().toStdString();

    books.SetYear(0, u"2028-01-01", u"2028-12-31");
    copy.ClearForNewYear();
    copy.UpdateHeaderFromClosing();
    EXPECT_EQ(ShownCells(copy, {1140, 1230}), "0,00|0,00");
}

// The older forms that closings of earlier years hold take their rates from the shipped file as well, which has no TGL and no ITP risk
// premiums for those years: the closing check names them, as it does for the current forms, and the broken-year forms both years.
TEST_F(CalendarPensionCosts, TheOlderFormsNameTheRatesThatTheRateFileLacks)
{
    books.rates.Clear();
    books.rates.Load();
    const auto itp = [](int year) {
        return QString("TGL tjänstemän, kr per anställd och månad (7) för %1; ITP sjukpension, avdrag upp till 7,5 pbb (5) för %1; "
                       "ITP sjukpension, avdrag över 7,5 pbb (6) för %1")
            .arg(year);
    };
    const struct {
        const char16_t *start, *end;
        BlockKind kind;
        QString missing;
    } cases[] = {
        {u"2010-01-01", u"2010-12-31", BlockKind::Blk117, itp(2010)},
        {u"2009-01-01", u"2009-12-31", BlockKind::Blk021NH_2009, itp(2009)},
        {u"2008-01-01", u"2008-12-31", BlockKind::Blk021NH_2008, itp(2008)},
        {u"2007-01-01", u"2007-12-31", BlockKind::Blk021NH, itp(2007)},
        {u"2009-07-01", u"2010-06-30", BlockKind::Blk119, itp(2009) + "; " + itp(2010)},
        {u"2009-05-01", u"2010-04-30", BlockKind::Blk021NB_2009_2, itp(2009) + "; " + itp(2010)},
        {u"2008-07-01", u"2009-06-30", BlockKind::Blk021NB, itp(2008) + "; " + itp(2009)},
    };
    for (const auto& [start, end, kind, missing] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = *blocks.CreateBlock(kind);
        block.RefreshFromClosingData();
        block.SetAppendixNumberText("19.1");
        EXPECT_EQ(FindingTexts(block).filter("91: "),
                  QStringList{"91: " + DescribeAppendix(block) + ": Procentfilen saknar " + missing + "."})
            << int(kind);
        blocks.DeleteBlock(block.GetRef());
    }
}
