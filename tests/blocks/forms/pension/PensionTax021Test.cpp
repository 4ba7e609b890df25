#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/pension/PensionForms.h"

#include <QScopedValueRollback>

#include <gtest/gtest.h>

namespace {

// Rates of the tests' own for 2004 and 2005: the yield 4,5 %, its tax 15 % and 16 %, the payroll tax 24,26 %, the risk premium 0,5 %.
class PensionTax021 : public testing::Test, protected SampleBlocks {
protected:
    PensionTax021()
    {
        RegisterPensionForms();
        books.rates.Clear();
        const ConstantRecord records[] = {
            {Constant::YieldRate, 2004, 0.045},   {Constant::YieldRate2, 2004, 0.15},   {Constant::YieldRate2, 2005, 0.16},
            {Constant::PayrollTax, 2004, 0.2426}, {Constant::PayrollTax, 2005, 0.2426}, {Constant::Spp, 2004, 0.005},
            {Constant::TglPerMonth, 2004, 0.3},   {Constant::TglPerMonth, 2005, 0.31},
        };
        for (const ConstantRecord& record : records)
            books.rates.AddRecord(record);
        books.SetYear(0, u"2004-05-01", u"2005-04-30");
        books.SetYear(1, u"2003-05-01", u"2004-04-30");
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

// 245 days in 2004 and 120 in 2005: the yield is taken on the first row for the whole year of 365 days.
TEST_F(PensionTax021, SplitsABrokenYearAtTheNewYear)
{
    CBlkData2& block = Create(BlockKind::Blk021);
    EXPECT_EQ(ShownCells(block, {4010, 4030, 1002, 1004, 1032, 1042}),
              "2004|2005|2004-05-01-2004-12-31|2005-01-01-2005-04-30|2004-05-01-2005-04-30|2004-05-01");
    EXPECT_EQ(ShownCells(block, {1420, 1440, 1092, 5010, 1094, 5020}), "365||8|4|30,00|31,00");
    EXPECT_EQ(ShownCells(block, {1412, 1414, 1284, 1418, 1288, 1362, 1364, 1006, 1112}),
              "4,50|15,00|85,00|0,00|0,00|24,26|24,26|0,00|0,50");

    // 1 234 567 at 4,5 % is 55 555,52, floored to 55 500, and taxed at 15 %.
    EnterCell(block, 1410, "1234567");
    EXPECT_EQ(ShownCells(block, {1450, 1460, 1560}), Kronor("8 325|55 500|8 325"));
    // The AMF premiums ask the rate file for rates that it cannot hold.
    EnterCells(block, {{1000, "500000"}, {1100, "200000"}, {1080, "2"}, {1050, "20000"}});
    EXPECT_EQ(ShownCells(block, {1010, 1040, 1090, 1110, 1180}), Kronor("0|0|480|1 000|18 520"));
}

// An extended first year of 18 months lies in three calendar years: it is not split, and its parts show no period.
TEST_F(PensionTax021, ShowsNoPartPeriodsForAYearOverThreeCalendarYears)
{
    books.SetYear(0, u"2003-11-01", u"2005-04-30");
    CBlkData2& block = Create(BlockKind::Blk021);
    EXPECT_EQ(ShownCells(block, {1002, 4000, 1004, 1003, 1034, 1036, 1032, 1440}), "||||||2003-11-01-2005-04-30|365");
}

TEST_F(PensionTax021, HasNoFirstPartInACalendarYear)
{
    books.SetYear(0, u"2004-01-01", u"2004-12-31");
    CBlkData2& block = Create(BlockKind::Blk021);
    // Year 1 is 2003; 366 days, so the second row takes the whole rate of 2004.
    EXPECT_EQ(ShownCells(block, {4010, 4030, 1002, 1420, 1440, 5010, 1094}), "2003|2004|||366|12|");
    EXPECT_EQ(ShownCells(block, {1414, 1284, 1418, 1288, 1006, 1112, 1010, 4008}), "0,00|0,00|15,00|85,00|||0|0");
    EXPECT_NE(block.Cell(1000).GetCellState(), CellState::Normal);
    EnterCell(block, 1430, "1000000");
    // The second row: 1 000 000 at 4,5 % and 15 %.
    EXPECT_EQ(ShownCells(block, {1460, 1450}), Kronor("45 000|6 750"));
}

// A basis below last year's negative amount leaves nothing to tax, and is deducted again next year.
TEST_F(PensionTax021, CarriesANegativeBasisIntoTheNextYear)
{
    books.AddAccount(2514);
    CBlkData2& block = Create(BlockKind::Blk021, {{500, "2514"}, {1200, "100"}, {1340, "500"}, {1510, "900"}, {1520, "300"}});
    EXPECT_EQ(ShownCells(block, {1330, 1350, 1352, 1360, 1380, 1370, 1390, 1530}), "100||400|||0|0|600");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1340, 1352, 1200, 1510, 500, 5020}), "400||||2514|31,00");
}

TEST_F(PensionTax021, ReportsTheYieldTaxAlwaysAsADifference)
{
    for (const int account : {1533, 1537})
        books.AddAccount(account);
    CBlkData2& block = Create(BlockKind::Blk021, {{1533, "1533"}, {1537, "1537"}, {1410, "1234567"}});
    const LedgerDifferences differences = block.GetLedgerDifference();
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].account, 1533);
    EXPECT_EQ(differences[0].side, BalanceSide::Credit);
    EXPECT_EQ(differences[1].account, 1537);
    EXPECT_EQ(differences[1].amount, CNum2(8'325));
}

TEST_F(PensionTax021, OpensFromAClosingFileAndMovesTheOneTglRowOfOlderFormats)
{
    books.SetYear(0, u"2004-01-01", u"2004-12-31");
    CBlkData2& block = Create(BlockKind::Blk021, {{1430, "1234567"}, {5000, "2"}, {1360, "1000"}});
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    ASSERT_TRUE(loaded.GetBlock(block.GetRef()));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    // 2 x 12 x 30,00 in 2004; the yield 1 234 567 at 4,5 % floored to 55 500, at 15 %; the typed basis stays.
    EXPECT_EQ(ShownCells(copy, {5030, 1460, 1450, 1440, 1360}), Kronor("720|55 500|8 325|366|1 000"));
    EXPECT_TRUE(FindFormFaults(copy).isEmpty());

    // A file of format version 35 or older had one TGL row, which for a year without a first part is now the second part's.
    copy.Num(5000).SetEmpty();
    copy.Num(1080) = CNum2(3);
    {
        const QScopedValueRollback reading(loaded.context.readingVersion, 35);
        copy.ConvertAfterLoad();
    }
    EXPECT_EQ(ShownCells(copy, {1080, 5000, 5030}), Kronor("|3,00|1 080"));
}

// The older form's table: 1998 and 1999, a year of 365 days, the yield-tax rate 15 % and the factor 85 % whatever the table says; a
// year after the table takes the rate file's payroll tax.
TEST_F(PensionTax021, TakesTheOlderFormsRatesFromItsOwnTable)
{
    const struct {
        const char *start, *end, *shown; // 1420, 1440, 1414, 1284, 1418, 1288, 1092, 1094, 1362, 1364, 1006
    } cases[] = {
        {"1998-07-01", "1999-06-30", "365|0|15,00|85,00|0,00|0,00|12|56,00|24,26|24,26|3,90"},
        {"1999-01-01", "1999-12-31", "0|365|0,00|0,00|15,00|85,00|12|52,00||24,26|"},
        {"2004-01-01", "2004-12-31", "0|366|0,00|0,00|15,04|85,23|12|30,00||24,26|"},
    };
    for (const auto& [start, end, shown] : cases) {
        books.SetYear(0, QString(start), QString(end));
        CBlkCollection own{books};
        CBlkData2& block = *own.CreateBlock(BlockKind::Blk021Gml);
        EXPECT_EQ(ShownCells(block, {1420, 1440, 1414, 1284, 1418, 1288, 1092, 1094, 1362, 1364, 1006}), shown) << start;
    }
}

TEST_F(PensionTax021, LetsARateTypedIntoTheOlderFormReplaceItsDays)
{
    books.SetYear(0, u"1998-07-01", u"1999-06-30");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk021Gml);
    EnterCell(block, 1414, "12");
    EXPECT_EQ(ShownCells(block, {1420, 1414}), "|12,00");
    // 1 000 000 at 10,16 % in 1998 is 101 600, taxed at the typed 12 %.
    EnterCell(block, 1410, "1000000");
    EXPECT_EQ(ShownCells(block, {1412, 1460, 1450}), Kronor("6,47|64 700|7 764"));
    EnterCells(block, {{1200, "-1000"}});
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1340, 1410, 1414, 1200, 1092}), Kronor("1 000||||"));
}

TEST_F(PensionTax021, OpensTheOlderFormFromAClosingFile)
{
    books.SetYear(0, u"1998-07-01", u"1999-06-30");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk021Gml);
    EnterCells(block, {{1410, "1000000"}, {1000, "100000"}});
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    ASSERT_TRUE(loaded.GetBlock(block.GetRef()));
    // 1 000 000 at 6,47 % in 1998, taxed at 15 % for the whole year; 100 000 at 3,90 % to AMF.
    EXPECT_EQ(ShownCells(*loaded.GetBlock(block.GetRef()), {1460, 1450, 1010, 1420}), Kronor("64 700|9 705|3 900|365"));
}

// 021 takes its rates from the shipped file for its calendar years; a closing of 2027 finds none there, and the closing check names
// them, where the form computed its taxes with 0 in silence. The older form's rates come from its own table.
TEST_F(PensionTax021, NamesTheRatesThatTheRateFileLacks)
{
    books.rates.Clear();
    books.rates.Load();
    const auto named = [](CBlkData2& block) {
        QStringList found = FindingTexts(block).filter("91: ");
        for (QString& text : found)
            text.remove(0, text.indexOf(u"Procentfilen"));
        return found.join(u'\n');
    };
    books.SetYear(0, u"2024-01-01", u"2024-12-31");
    EXPECT_EQ(named(Create(BlockKind::Blk021)), "");
    books.SetYear(0, u"2027-01-01", u"2027-12-31");
    EXPECT_EQ(
        named(Create(BlockKind::Blk021)),
        "Procentfilen saknar ITP sjukpension, avdrag upp till 7,5 pbb (5) för 2027; ITP sjukpension, avdrag över 7,5 pbb (6) för "
        "2027; Genomsnittlig statslåneränta föregående år (8) för 2027 (blanketten räknar med lägsta räntan 0,50 %); Avkastningsskatt på pensionsmedel (10) för 2027; Särskild "
        "löneskatt på pensionskostnader (12) för 2027; TGL tjänstemän, kr per anställd och månad (7) för 2027.");
    EXPECT_EQ(
        named(Create(BlockKind::Blk021Gml)),
        "Procentfilen saknar ITP sjukpension, avdrag upp till 7,5 pbb (5) för 2027; ITP sjukpension, avdrag över 7,5 pbb (6) för "
        "2027; Genomsnittlig statslåneränta föregående år (8) för 2027 (blanketten räknar med lägsta räntan 0,50 %); Särskild löneskatt på pensionskostnader (12) för 2027; TGL "
        "tjänstemän, kr per anställd och månad (7) för 2027.");
    books.SetYear(0, u"1999-01-01", u"1999-12-31");
    EXPECT_EQ(named(Create(BlockKind::Blk021Gml)), "");
}

// A closing of 2025 that still holds the older form, carried from year to year: its table ends with 1999, and the year's payroll
// tax of 24,26 % and borrowing rate of 2,15 % come from the shipped rate file, where the form taxed the pension costs at 0 %.
TEST_F(PensionTax021, TakesALaterYearsRatesForTheOlderFormFromTheRateFile)
{
    books.rates.Clear();
    books.rates.Load();
    books.SetYear(0, u"2025-01-01", u"2025-12-31");
    books.SetYear(1, u"2024-01-01", u"2024-12-31");
    CBlkData2& block = Create(BlockKind::Blk021Gml, {{1050, "134400"}, {1430, "1000000"}});
    EXPECT_EQ(ShownCells(block, {1364, 1286, 1416, 1418}), "24,26|2,15|2,15|15,00");
    // 134 400 at 24,26 % is 32 605,44; 1 000 000 at 2,15 % is 21 500, taxed at 15 %.
    EXPECT_EQ(ShownCells(block, {1350, 1390, 1400, 1460, 1450}), Kronor("134 400|32 605|32 605|21 500|3 225"));
    // The file has no risk premiums of ITP and no TGL amount for 2025, and the check says so, as it does for 021.
    EXPECT_EQ(FindingTexts(block).filter("Procentfilen").join(u'\n'),
              "91:  : Procentfilen saknar ITP sjukpension, avdrag upp till 7,5 pbb (5) för 2025; ITP sjukpension, avdrag över 7,5 pbb (6) "
              "för 2025; TGL tjänstemän, kr per anställd och månad (7) för 2025.");
    // In 2024 the TGL amount is the file's 31 kronor a month, where the form deducted the 52 kronor of 1999: 2 x 12 x 31 = 744.
    books.SetYear(0, u"2024-01-01", u"2024-12-31");
    books.SetYear(1, u"2023-01-01", u"2023-12-31");
    block.UpdateHeaderFromClosing();
    EnterCells(block, {{1080, "2"}});
    EXPECT_EQ(ShownCells(block, {1092, 1094, 1090}), "12|31,00|744");
}

// The second page repeats the page header in small: each caption stands above its value, where the compact rows, lower than the
// header's own, set "Företag", "Vallkorsdatum", "Bilaga nr", "Sida nr" and "Konto nr" on top of the values.
TEST_F(PensionTax021, SetsTheCaptionsOfTheSecondPagesHeaderAboveTheirValues)
{
    CBlkData2& block = Create(BlockKind::Blk021, {{10, "Provbolaget AB"}, {30, "2.1"}, {50, "2"}, {60, "1930"}, {1410, "30800"}});
    const std::vector<RecordedPage> pages = PrintedPages(block);
    ASSERT_EQ(pages.size(), 2u);
    const struct {
        const char* caption;
        CellId value;
    } cases[] = {{"Företag", 2010}, {"Vallkorsdatum", 2020}, {"Bilaga nr", 2030}, {"Sida nr", 2050}, {"Konto nr", 2060}};
    for (const auto& [caption, value] : cases) {
        SCOPED_TRACE(caption);
        const QString shown = ShownCells(block, {value});
        ASSERT_FALSE(shown.isEmpty());
        const TextShape above = FindText(pages[1], caption);
        const TextShape below = FindText(pages[1], shown);
        EXPECT_GE(below.topLeft.y(), above.topLeft.y() + above.font->height) << shown.toStdString();
    }
}
