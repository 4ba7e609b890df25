#include "blocks/engine/arithmetic/LedgerComparison.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/fees/FeesForms.h"

#include <gtest/gtest.h>

namespace {

// The older form of the calendar year, with rates of the tests' own rate file: a hundredth of what they mean.
class OlderAccruedForaFees : public testing::Test, protected SampleBlocks {
protected:
    OlderAccruedForaFees()
    {
        RegisterFeesForms();
        books.rates.Clear();
        for (const ConstantRecord& record : {ConstantRecord{Constant::AccruedTfa, 2025, 0.006},
                                             {Constant::AgreedPensionBelowCap, 2025, 0.045},
                                             {Constant::AgreedPensionAboveCap, 2025, 0.3},
                                             {Constant::AccruedAgs, 2025, 0.001}})
            books.rates.AddRecord(record);
        for (const int base : {7571, 7572, 2951, 2959, 1688, 1689})
            books.AddAccount(base);
    }

    // Typed rates: insurance 1 000 000 at 5 %, pension 1 000 000 at 3 %; the standard calculation of page 2 besides.
    CBlkData2& CreateTyped()
    {
        return CreateFilled(blocks, BlockKind::Blk116,
                            {{1640, "N"},
                             {1001, "1000000"},
                             {1101, "5"},
                             {1005, "1000000"},
                             {1105, "3"},
                             {2010, "100000"},
                             {2020, "50000"},
                             {2030, "20000"},
                             {2040, "10000"},
                             {3010, "200000"},
                             {2070, "1"},
                             {3070, "0,5"},
                             {2080, "4,5"},
                             {2090, "30"},
                             {1406, "0"},
                             {2130, "0,1"},
                             {3130, "0,2"}});
    }
};

} // namespace

TEST_F(OlderAccruedForaFees, TakesTheRatesOfTheStartYearAndLocksThem)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk116);
    // TFA, AGS, SAF-LO; the premium waiver and TYA at 0; page 2's salaried rate is AGB and TFA together.
    EXPECT_EQ(ShownCells(block, {1101, 1103, 1105, 1106, 1107, 1113, 1217, 2070, 3070, 2080, 2090, 1406}),
              "0,60|0,10|4,50|30,00|0,00|0,00||0,10|0,60|4,50|30,00|0,00");
    EXPECT_EQ(ShownCells(block, {1630, 1400, 1501, 1601, 2180, 3180, 1504, 1604}),
              "2025-01-01 - 2025-12-31|2025-01-01 - 2025-12-31|7571|2951|7571|2951|1688|7572");
    for (const CellId id : {1101, 1107, 2070, 1406})
        EXPECT_NE(block.Cell(id).GetCellState(), CellState::Normal) << id;
    for (const CellId id : {1217, 2130, 3140})
        EXPECT_EQ(block.Cell(id).GetCellState(), CellState::Normal) << id;

    // 1 000 000 at 0,0012 % is 12; 1 000 400 at 0,0025 % is 25,01.
    EnterCells(block, {{1640, "N"}, {1001, "1000000"}, {1101, "0,0012"}, {1002, "1000400"}, {1102, "0,0025"}});
    EXPECT_EQ(ShownCells(block, {1201, 1202, 1203}), "12|25|0");
}

// Insurances 50 000 and pensions 30 000, less what was paid in advance.
TEST_F(OlderAccruedForaFees, SettlesTheYearAndComputesTheStandardAccrual)
{
    CBlkData2& block = CreateTyped();
    const struct {
        const char *insurance, *pension, *settled, *item;
    } cases[] = {
        {"60000", "20000", "0|||||", "23 400"},                 // nothing to settle: no postings, no pension balance
        {"60000", "25000", "-5 000||5 000|10 000||", "28 400"}, // 10 000 back on the insurances, 5 000 to pay on the pensions
    };
    for (const auto& [insurance, pension, settled, item] : cases) {
        EnterCells(block, {{1430, insurance}, {1450, pension}});
        EXPECT_EQ(ShownCells(block, {1460, 1701, 1702, 1703, 1704}) + "|", Kronor(settled)) << insurance << " " << pension;
        EXPECT_EQ(ShownCells(block, {2210, 2220}), Kronor(QString("%1|%1").arg(item)));
    }
    // Page 2: bases 180 000 and 200 000, of which the workers' 120 000 are below 7,5 ibb and 60 000 above.
    EXPECT_EQ(ShownCells(block, {2050, 3050, 4070, 3080, 3090, 3100, 4130, 4140}), Kronor("180 000|200 000|2 800|5 400|18 000|0|580|0"));
    EXPECT_EQ(ShownCells(block, {2150, 3150, 4150, 2160, 2170, 4180, 4190}), Kronor("25 380|1 400|26 780|3 380|23 400|3 380|23 400"));
}

TEST_F(OlderAccruedForaFees, ProposesPostingsAndChecksTheDeclarationItem)
{
    books.AddAccount(2951, -4000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk116, {{1640, "N"}, {1001, "100000"}, {1101, "5"}});
    // 5 000 of insurance debt, of which the ledger holds 4 000.
    const LedgerDifferences differences = block.GetLedgerDifference();
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].account, 2951);
    EXPECT_EQ(differences[0].side, BalanceSide::Credit);
    EXPECT_EQ(Abs(differences[0].amount), CNum2(1000));
    EXPECT_EQ(differences[1].account, 7571);
    EXPECT_EQ(differences[1].side, BalanceSide::Debit);

    // The declaration item is compared with the pension receivable's credit account even while the postings differ.
    EnterCells(block, {{2010, "100000"}, {2080, "4,5"}});
    EXPECT_EQ(FindingTexts(block).size(), 2);
    books.AddAccount(7572, 4500);
    EXPECT_EQ(FindingTexts(block).size(), 1);
}

TEST_F(OlderAccruedForaFees, ComparesAnAccountWithTheLedger)
{
    books.AddAccount(2951, -4000);
    const struct {
        int account;
        CNum2 amount;
        bool matches;
    } cases[] = {{0, 123, true}, {2951, -4000, true}, {2951, 4000, false}, {2951, CNum2::Empty(), false}};
    for (const auto& [account, amount, matches] : cases)
        EXPECT_EQ((AccountAmount{account, amount}.MatchesLedger(books.accounts)), matches) << account;
    CNum2 invalid = -4000;
    invalid.SetInvalid();
    EXPECT_FALSE((AccountAmount{2951, invalid}.MatchesLedger(books.accounts)));
}

TEST_F(OlderAccruedForaFees, OpensFromAClosingFileAndStartsTheNextYear)
{
    CBlkData2& block = CreateTyped();
    EnterCells(block, {{1430, "60000"}, {1450, "25000"}, {1017, "Egen avgift"}, {1217, "1,5"}, {HeaderCell::PageNumber, "3"}});
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    EXPECT_EQ(ShownCells(copy, {1640, 1101, 1201, 1460, 1703, 2210, 1017, 5030}),
              Kronor("N|5,00|50 000|-5 000|10 000|28 400|") + "Egen avgift|4");
    EXPECT_TRUE(FindFormFaults(copy).isEmpty());

    copy.ClearForNewYear();
    // The typed rates of the rows stay; those of the standard calculation's agreed fees go.
    EXPECT_EQ(ShownCells(copy, {1001, 1101, 1201, 1430, 1017, 1217, 2010, 2070, 2130, 1501, 1630}),
              "|5,00|0|||1,50||1,00||7571|2025-01-01 - 2025-12-31");
}

// The broken year 2024/2025: the annual page takes 2024's rates, the later pages those of 2025.
TEST_F(OlderAccruedForaFees, SettlesBothCalendarYearsOfABrokenYear)
{
    books.rates.AddRecord({Constant::AccruedTfa, 2024, 0.005});
    books.SetYear(0, u"2024-07-01", u"2025-06-30");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk118);
    EXPECT_EQ(ShownCells(block, {1101, 3101, 1105, 3105, 2070, 3070, 2080}), "0,50|0,60|0,00|4,50|0,10|0,60|4,50");
    EXPECT_EQ(ShownCells(block, {1630, 3630, 3400}), "2024-01-01 - 2024-12-31|2025-01-01 - 2025-06-30|2025-01-01 - 2025-06-30");
    EXPECT_EQ(ShownCells(block, {3501, 3601, 3604, 2190, 3190}), "7571|2951|7572|7572|2959");

    // Page 1: insurances 10 000 and pensions 3 000, of which 12 000 and 500 paid; page 2: pensions 3 000, of which 1 000 paid;
    // page 3: 1 100 000 of workers' wages below 7,5 ibb at 4,5 %.
    EnterCells(block, {{1640, "N"},
                       {1001, "200000"},
                       {1101, "5"},
                       {1005, "100000"},
                       {1105, "3"},
                       {1430, "12000"},
                       {1450, "500"},
                       {3005, "100000"},
                       {3105, "3"},
                       {3450, "1000"},
                       {2070, "0"},
                       {2010, "1000000"},
                       {2030, "100000"}});
    EXPECT_EQ(ShownCells(block, {1410, 1460, 1701, 1702, 1703, 1704}), Kronor("13 000|500||2 500|2 000|"));
    EXPECT_EQ(ShownCells(block, {3410, 3460, 3701, 3702, 3703, 3704}), Kronor("3 000|2 000||2 000|0|"));
    EXPECT_EQ(ShownCells(block, {3080, 2170, 4190, 2210, 2220}), Kronor("49 500|49 500|49 500|54 000|54 000"));

    const LedgerDifferences differences = block.GetLedgerDifference();
    ASSERT_EQ(differences.size(), 4u);
    EXPECT_EQ(differences[0].account, 2959);
    EXPECT_EQ(Abs(differences[0].amount), CNum2(54000));
    EXPECT_EQ(differences[2].account, 1689);
    EXPECT_EQ(differences[2].side, BalanceSide::Debit);
    EXPECT_EQ(Abs(differences[2].amount), CNum2(2000));

    EnterCells(block, {{HeaderCell::PageNumber, "3"}, {1601, ""}});
    EXPECT_EQ(ShownCells(block, {5030, 5530, 3180, 3601}), "4|5||");
}

// An interim closing of a broken year: the later pages run to the closing date and take the rates of its year, not those of the
// fiscal year's end.
TEST_F(OlderAccruedForaFees, EndsTheLaterPagesOfABrokenYearAtTheClosingDate)
{
    books.rates.AddRecord({Constant::AccruedTfa, 2024, 0.005});
    const struct {
        const char *start, *end, *closing, *periods, *rates;
    } cases[] = {
        {"2024-07-01", "2025-06-30", "2025-03-31", "2024-01-01 - 2024-12-31|2025-01-01 - 2025-03-31|2025-01-01 - 2025-03-31", "0,60|0,60"},
        // An extended first year, closed at the end of its first calendar year.
        {"2024-07-01", "2025-12-31", "2024-12-31", "2024-01-01 - 2024-12-31|2024-01-01 - 2024-12-31|2024-01-01 - 2024-12-31", "0,50|0,50"},
    };
    for (const auto& [start, end, closing, periods, rates] : cases) {
        books.SetYear(0, QString(start), QString(end));
        books.closing.ThisYear().periodEnd = CPDate(QString(closing));
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk118);
        EXPECT_EQ(ShownCells(block, {1630, 3630, 3440}), periods) << closing;
        EXPECT_EQ(ShownCells(block, {3101, 3070}), rates) << closing;
    }
}

// While the rates follow the rate file, the closing check names those that it lacks, the standard calculation's among them.
TEST_F(OlderAccruedForaFees, NamesTheRatesThatTheRateFileLacksInTheClosingCheck)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk116);
    const QStringList missing = FindingTexts(block).filter(u"91: ");
    ASSERT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing[0].contains(u"(23) för 2025")) << missing[0].toStdString(); // AGB, also in the salaried rate of page 2
    EnterCell(block, 1640, "N");
    EXPECT_TRUE(FindingTexts(block).filter(u"91: ").isEmpty());
}
