#include "Util/PUtil/values/StringTable.h"
#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/fees/FeesForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The rates and base amounts of a rate file of the tests' own, stored as the file stores them: a hundredth of what they mean.
class AccruedForaFees : public testing::Test, protected SampleBlocks {
protected:
    AccruedForaFees()
    {
        RegisterFeesForms();
        books.rates.Clear();
        const ConstantRecord records[] = {
            {Constant::AccruedTfa, 2025, 0.006},           {Constant::AgreedPensionBelowCap, 2025, 0.045},
            {Constant::AgreedPensionAboveCap, 2025, 0.3},  {Constant::PriceBaseAmount, 2025, 588},
            {Constant::IncomeBaseAmount, 2025, 806},       {Constant::AccruedTfa, 2024, 0.005},
            {Constant::AgreedPensionBelowCap, 2024, 0.04}, {Constant::PriceBaseAmount, 2024, 573},
            {Constant::IncomeBaseAmount, 2024, 764},
        };
        for (const ConstantRecord& record : records)
            books.rates.AddRecord(record);
        // The rest of the two years at 0, so that no rate is missing; a record given above comes first and holds.
        for (const int year : {2024, 2025})
            for (int constant = 0; constant < constantCount; ++constant)
                books.rates.AddRecord({.constant = Constant(constant), .year = year, .value = 0});
        for (const int base : {7571, 7572, 2951, 2959, 1688, 1689})
            books.AddAccount(base);
    }

    CBlkData2& CreateBrokenYear()
    {
        books.SetYear(0, u"2024-07-01", u"2025-06-30");
        return *blocks.CreateBlock(BlockKind::Blk125);
    }
};

bool IsLocked(const CBlkData2& block, CellId id)
{
    return block.Cell(id).GetCellState() != CellState::Normal;
}

} // namespace

TEST_F(AccruedForaFees, CreatesWithTheRatesBaseAmountsAndAccountsOfItsYear)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk124);
    EXPECT_EQ(ShownCells(block, {1010, 1920, 1870, 1890, 1880, 1900}), "J|År 2025|" + Kronor("58 800|441 000|80 600|604 500"));
    // TFA, SAF-LO below and above 7,5 ibb from the file; AGS and the premium waiver at 0; a row of another union typed.
    EXPECT_EQ(ShownCells(block, {1240, 1330, 1340, 1270, 1350, 1320, 3230, 3320}), "0,60|4,50|30,00|0,00|0,00||0,60|4,50");
    EXPECT_EQ(ShownCells(block, {1790, 1830, 1800, 1840, 1810, 1850, 1820, 1860}), "7571|2951|7572|2959|1689|7571|1688|7572");
    EXPECT_EQ(ShownCells(block, {3730, 3780, 3740, 3790}), "7571|2951|7572|2959");
    EXPECT_EQ(ShownCells(block, {1000, 1720, 1740, 1760}),
              "2025-01-01 - 2025-12-31|2025-01-01 - 2025-12-31|2025-01-01 - 2025-12-31|2025-01-01 - 2025-12-31");
    EXPECT_TRUE(IsLocked(block, 1240) && IsLocked(block, 1870) && IsLocked(block, 3320));
    EXPECT_FALSE(IsLocked(block, 1320));

    // Without the rate file's rates the cells open, and keep what they hold.
    EnterCell(block, 1010, "N");
    EXPECT_FALSE(IsLocked(block, 1240) || IsLocked(block, 1870) || IsLocked(block, 3320));
    EXPECT_EQ(ShownCells(block, {1240}), "0,60");
    // A base amount typed in place of the file's, as where the file lacks the year, sets its limit of 7,5 of them.
    EnterCells(block, {{1870, "60000"}, {1880, "82000"}});
    EXPECT_EQ(ShownCells(block, {1870, 1890, 1880, 1900}), Kronor("60 000|450 000|82 000|615 000"));
}

TEST_F(AccruedForaFees, LeavesAnAccountEmptyWhereTheBaseAccountHasSeveral)
{
    books.AddAccount(29511);
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk124);
    EXPECT_EQ(ShownCells(block, {1830, 3780, 1790}), "||7571");
}

// Premiums are rate times wages to whole kronor, half away from zero: 1 000 000 at 0,6 % is 6 000, 250 at 0,5 % is 1,25.
// Insurance 6 001 and pension 22 500 + 30 000; prepaid 4 000 and 60 000 leave 2 001 to pay and 7 500 to get back.
TEST_F(AccruedForaFees, SplitsTheAnnualReconciliationIntoDebtsAndReceivables)
{
    CBlkData2& block =
        CreateFilled(blocks, BlockKind::Blk124, {{1020, "1000000"}, {1110, "500000"}, {1120, "100000"}, {1320, "0,5"}, {1100, "250"}});
    EXPECT_EQ(ShownCells(block, {1460, 1550, 1560, 1540, 1730}), Kronor("6 000|22 500|30 000|1|58 501"));
    const struct {
        const char *insurance, *pension, *shown;
    } cases[] = {
        {"4000", "60000", "-5 499|2 001|||7 500"},
        {"7000", "40000", "11 501||999|12 500|"},
        {"6001", "52500", "0||||"},        // nothing to settle: no postings
        {"7001", "51500", "0||||"},        // nothing in all, though the parts differ
        {"", "", "58 501|6 001||52 500|"}, // nothing paid
    };
    for (const auto& [insurance, pension, shown] : cases) {
        EnterCells(block, {{1750, insurance}, {1770, pension}});
        EXPECT_EQ(ShownCells(block, {1780, 1930, 1950, 1940, 1960}), Kronor(shown)) << insurance << " " << pension;
    }
}

TEST_F(AccruedForaFees, MergesThePensionsIntoTheInsurancesWhenThePremiumsArePaidAtTheTaxReturn)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk124, {{1020, "1000000"}, {1110, "500000"}, {1750, "4000"}, {1770, "60000"}});
    EXPECT_EQ(ShownCells(block, {1911, 1912, 1913, 1914, 1916, 1917}),
              "Avgår prel inbetalda försäkr AGS,TGL,TFA etc|Avgår prel inbetalt avtalspension/premiebefrielse|1)|"
              "Summa skuld Fora försäkringsavg|2)|Summa fordran Fora försäkringsavg");

    EnterCell(block, 1005, "J");
    EXPECT_EQ(ShownCells(block, {1911, 1912, 1913, 1914, 1916, 1917, 1918}),
              "Avgår prel inbetalda premier|||Summa skuld Fora||Summa fordran Fora|Summa fordran avtalspens Fora deklarationspost");
    EXPECT_EQ(ShownCells(block, {1730, 1760, 1770, 1780, 1930, 1950, 1940, 1960}), Kronor("28 500|||24 500|24 500|0||"));
    for (const CellId id : {1770, 1800, 1840, 1820, 1860})
        EXPECT_TRUE(IsLocked(block, id)) << id;

    EnterCell(block, 1005, "N");
    EXPECT_EQ(ShownCells(block, {1760, 1770, 1912}), "2025-01-01 - 2025-12-31||Avgår prel inbetalt avtalspension/premiebefrielse");
    EXPECT_FALSE(IsLocked(block, 1770) || IsLocked(block, 1860));
}

// Page 2: 100 000 at 0,6 % and 40 000 at 4,5 %, on top of page 1's nets of 2 001 and -7 500.
TEST_F(AccruedForaFees, AddsTheAccruedPremiumsToTheSettlement)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk124,
                                    {{1020, "1000000"},
                                     {1110, "500000"},
                                     {1120, "100000"},
                                     {1320, "0,5"},
                                     {1100, "250"},
                                     {1750, "4000"},
                                     {1770, "60000"},
                                     {3000, "100000"},
                                     {3090, "40000"},
                                     {3960, "1000"}});
    EXPECT_EQ(ShownCells(block, {3450, 3540, 3970, 3720, 3700, 3800, 3810}), Kronor("600|1 800|600|1 800|2 400|600|1 800"));
    EXPECT_EQ(ShownCells(block, {3820, 3830, 3840, 3750, 3770, 3771}), Kronor("2 601|-5 700|-3 099|-5 700||6 700"));

    // Paid at the tax return, the page has one debt of all its premiums.
    EnterCell(block, 3005, "J");
    EXPECT_EQ(ShownCells(block, {3970, 3720, 3700, 3800, 3810, 3820, 3830, 3840}), Kronor("||2 400|2 400||||-3 099"));
    EXPECT_EQ(ShownCells(block, {4001, 4003, 4004, 4005, 4007, 4009}), "|Summa skuld Fora|Summa skuld Fora avtalpens. dekl.post|||");
}

// Both kinds label the totals of the accrual page alike; with its premiums paid at the tax return the page has no pension rows.
TEST_F(AccruedForaFees, LabelsTheAccrualTotalsByItsBox)
{
    const QString open = u"Summa skuld/fordran Fora försäkringsavgifter|Summa skuld/fordran Fora avtalspension, deklarationspost|"
                         u"Summa skuld Fora försäkringsavg|Summa skuld Fora avtalpens. dekl.post|"
                         u"Total skuld (+) / fordran (-) försäkringsavgift|Total skuld (+) / fordran (-) pensionsavgift"_s;
    const QString paid = u"||Summa skuld Fora|Summa skuld Fora avtalpens. dekl.post||"_s;
    CBlkData2& calendar = *blocks.CreateBlock(BlockKind::Blk124);
    CBlkData2& broken = CreateBrokenYear();
    const struct {
        CBlkData2& block;
        CellId box, first;
    } kinds[] = {{calendar, 3005, 4001}, {broken, 6082, 7001}};
    for (const auto& [block, box, first] : kinds) {
        const std::initializer_list<CellId> labels = {first, first + 1, first + 2, first + 3, first + 4, first + 5};
        block.Recalculate(wholeBlock);
        EXPECT_EQ(ShownCells(block, labels), open) << first;
        EnterCell(block, box, "J");
        EXPECT_EQ(ShownCells(block, labels), paid) << first;
    }
}

// A reconciliation that settles to nothing adds nothing to the totals of page 2, neither its pension nor its insurance part.
TEST_F(AccruedForaFees, AddsNothingFromASettlementOfNothing)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk124,
                                    {{1020, "1000000"},
                                     {1110, "500000"},
                                     {1120, "100000"},
                                     {1320, "0,5"},
                                     {1100, "250"},
                                     {1750, "7001"},
                                     {1770, "51500"},
                                     {3000, "100000"},
                                     {3090, "40000"}});
    EXPECT_EQ(ShownCells(block, {1780, 3820, 3830, 3840, 3750}), Kronor("0|600|1 800|2 400|1 800"));
}

TEST_F(AccruedForaFees, CopiesTheAccountsAndTheHeaderToTheLaterPages)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk124);
    EnterCells(block, {{1790, "7572"}, {1810, "7571"}});
    EXPECT_EQ(ShownCells(block, {3730, 3740}), "7572|7572");
    EnterCell(block, 1830, "");
    EXPECT_EQ(ShownCells(block, {3780}), "");

    EnterCell(block, HeaderCell::PageNumber, "3");
    EXPECT_EQ(ShownCells(block, {3880, 3850, 3870}), "4|Provbolaget AB|2025-12-31");
    EnterCell(block, HeaderCell::PageNumber, "");
    EXPECT_EQ(ShownCells(block, {3880}), "");

    CBlkData2& broken = CreateBrokenYear();
    EnterCells(broken, {{HeaderCell::PageNumber, "4"}, {1790, ""}, {1830, "2959"}});
    EXPECT_EQ(ShownCells(broken, {3920, 6880, 3570, 6040, 3710, 6260}), "5|6|||2959|2959");
}

TEST_F(AccruedForaFees, CarriesTheDeclarationItemIntoTheNextYear)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk124, {{1005, "J"}, {3005, "J"}, {1320, "2"}, {3090, "40000"}, {1020, "1000"}});
    EnterCell(block, 3005, "N");
    EXPECT_EQ(ShownCells(block, {3750}), Kronor("1 800"));
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {3960, 3750, 3770, 3771}), Kronor("1 800|0||1 800"));
    EXPECT_EQ(ShownCells(block, {1005, 3005, 1010, 1240, 1320, 1020, 3090, 1790}), "N|N|J|0,60||||7571");

    // The broken year keeps its boxes; with the premiums paid at the tax return there is no declaration item.
    CBlkData2& broken = CreateBrokenYear();
    EnterCells(broken, {{1005, "J"}, {6082, "J"}, {6170, "40000"}});
    broken.ClearForNewYear();
    EXPECT_EQ(ShownCells(broken, {6030, 1005, 6082, 6170}), "0|J|J|");
}

// The accrual page holds accrued holiday pay, which a K2 closing leaves out; its first edit in a run asks, for each kind once.
TEST_F(AccruedForaFees, AsksOnceBeforeTheAccrualPageIsUsedInAK2Closing)
{
    ScriptedUser& user = User();
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk124);
    EXPECT_EQ(ShownCells(block, {6215}), "För K2-vallkor ska inte upplupen semesterlöneskuld vara med i beräkningen.");
    EXPECT_TRUE(block.ConfirmEdit(1020));
    EXPECT_TRUE(block.ConfirmEdit(3005));
    EXPECT_TRUE(user.boxes.empty());

    user.Answer(u"Avbryt");
    EXPECT_FALSE(block.ConfirmEdit(3000));
    EXPECT_EQ(user.LastText(), "Denna sida ska inte användas i K2-vallkor. Vill du ändå använda sidan?");
    user.Answer(u"Fortsätt");
    EXPECT_TRUE(block.ConfirmEdit(3640));
    CBlkData2& other = *blocks.CreateBlock(BlockKind::Blk124);
    EXPECT_TRUE(other.ConfirmEdit(3960));
    EXPECT_EQ(user.boxes.size(), 2u);

    CBlkData2& broken = CreateBrokenYear();
    EXPECT_FALSE(broken.ConfirmEdit(6090));
    EXPECT_EQ(user.boxes.size(), 3u);

    books.closing.framework = RuleSet::K3;
    EXPECT_TRUE(broken.ConfirmEdit(6090));
    EXPECT_EQ(ShownCells(*blocks.CreateBlock(BlockKind::Blk124), {6215}), "");
}

// A rate that the rate file lacks would compute as 0: the new form says which, and so does the closing check until the form no
// longer takes its rates from the file.
TEST_F(AccruedForaFees, NamesTheRatesThatTheRateFileLacks)
{
    ScriptedUser& user = User();
    books.rates.Clear();
    books.rates.Load();
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk124);
    // The shipped file has no TFA for salaried employees, TGL for workers nor any of the extra pensions for 2025.
    const QString missing = u"Arbetsskadeförsäkring TFA, tjänstemän (22) för 2025; Grupplivförsäkring TGL, arbetare (25) för 2025; "
                            u"Extra pension, Installationsavtalet (EIO) (32) för 2025; Extra pension, Kraftverksavtalet (EFA) (33) för "
                            u"2025; Extra pension, elgrossister (EGA) (34) för 2025; Extra pension, Måleriavtalet (35) för 2025"_s;
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_TRUE(user.LastText().contains("Procentfilen saknar " + missing + ".")) << user.LastText().toStdString();
    // The rates are locked while they follow the file: the box says how to type them.
    EXPECT_TRUE(
        user.LastText().endsWith(u"Ta bort markeringen vid \"Uppdatera procentsatser\" och ange satsen enligt fakturan eller avtalet."))
        << user.LastText().toStdString();
    // The closing check names them in its list's columns, with what to do about it.
    EXPECT_EQ(FindingTexts(block).filter(u"91: "),
              QStringList{"91: " + DescribeAppendix(block) + ": Procentfilen saknar " + missing + "."});
    EXPECT_TRUE(FindingDescriptions(block).contains(u"Procentsats saknas i procentfilen, blanketten räknar med 0."_s));
    CCheckList findings;
    block.CheckClosing(findings);
    for (const CCheck* finding : findings.AllFindings()) {
        if (finding->checkId == 91) {
            EXPECT_TRUE(LoadResString(finding->adviceId).contains(u"Uppdatera procentsatser"_s));
        }
    }

    // Typed rates take nothing from the file; ticking the box again takes the file's rates over the typed ones, and says which it
    // lacks.
    EnterCells(block, {{1010, "N"}, {1240, "0,6"}});
    EXPECT_TRUE(FindingTexts(block).filter(u"91: ").isEmpty());
    EXPECT_EQ(user.boxes.size(), 1u);
    EnterCell(block, 1010, "J");
    EXPECT_EQ(ShownCells(block, {1240}), "0,00");
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_TRUE(user.LastText().contains("Procentfilen saknar " + missing + ".")) << user.LastText().toStdString();
}

TEST_F(AccruedForaFees, ChecksThePostingsAndThenTheChangeOfTheDeclarationItem)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk124, {{3960, "500"}});
    // A decrease of 500 is to stand on the credit account of the pension receivable, 7572, as -500.
    EXPECT_EQ(FindingTexts(block).size(), 1u);
    books.AddAccount(7572, -500);
    EXPECT_TRUE(FindingTexts(block).isEmpty());

    EnterCells(block, {{1020, "1000000"}, {1750, "4000"}});
    const QStringList findings = FindingTexts(block);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.front().contains("2\u00A0000")) << findings.front().toStdString();
}

// Each posting comes with its other side, so the proposal balances.
TEST_F(AccruedForaFees, ProposesBalancedPostings)
{
    CBlkData2& block =
        CreateFilled(blocks, BlockKind::Blk124,
                     {{1020, "1000000"}, {1110, "500000"}, {1120, "100000"}, {1750, "4000"}, {1770, "60000"}, {3000, "100000"}});
    const LedgerDifferences differences = block.GetLedgerDifference();
    ASSERT_EQ(differences.size(), 4u);
    // 2 000 + 600 of insurance debt, 7 500 of pension receivable.
    CNum2 debit = 0, credit = 0;
    for (const LedgerDifference& line : differences)
        (line.side == BalanceSide::Debit ? debit : credit) += Abs(line.amount);
    EXPECT_EQ(debit, credit);
    EXPECT_EQ(debit, CNum2(2600 + 7500));
}

// The broken year: 2024's reconciliation, January to June 2025, and the accrual page; rates of 2024 on page 1, of 2025 after.
TEST_F(AccruedForaFees, SettlesBothCalendarYearsOfABrokenYear)
{
    CBlkData2& block = CreateBrokenYear();
    EXPECT_EQ(ShownCells(block, {1868, 1869, 1870, 1910, 1880, 1920, 1890, 1900}),
              "År 2024|År 2025|" + Kronor("57 300|429 750|58 800|441 000|76 400|80 600"));
    EXPECT_EQ(ShownCells(block, {1330, 3320, 6420, 1240, 3230}), "4,00|4,50|4,50|0,50|0,60");
    EXPECT_EQ(ShownCells(block, {1000, 3770, 3410}), "2024-01-01 - 2024-12-31|2025-01-01 - 2025-06-30|2025-01-01 - 2025-06-30");

    EnterCells(block, {{1110, "500000"},
                       {1020, "1000000"},
                       {1750, "3000"},
                       {1770, "25000"},
                       {3090, "200000"},
                       {3000, "100000"},
                       {3510, "4000"},
                       {6170, "40000"},
                       {6080, "100000"}});
    EXPECT_EQ(ShownCells(block, {1730, 1780, 1950, 1970, 1960, 1980}), Kronor("25 000|-3 000|2 000|||5 000"));
    EXPECT_EQ(ShownCells(block, {3430, 4000, 3850, 3870, 3860, 3880}), Kronor("9 600|5 600|600||5 000|"));
    EXPECT_EQ(ShownCells(block, {6800, 6830, 6840, 6000, 6010, 6020, 6060, 6070, 6071}),
              Kronor("2 400|600|1 800|3 200|1 800|5 000|1 800|1 800|"));

    EnterCell(block, 1005, "J");
    EXPECT_EQ(ShownCells(block, {1780, 1950, 1970, 3510, 4000, 3850, 3870, 6000, 6010, 6060}),
              Kronor("22 000|22 000|0||9 600|9 600|0|32 200|1 800|1 800"));
    EXPECT_TRUE(IsLocked(block, 3510));
}

// A new block takes last year's declaration item from the one older form of its kind that the closing holds.
TEST_F(AccruedForaFees, TakesTheDeclarationItemOfTheOneOlderForm)
{
    // The older form's standard calculation: 100 000 of workers' wages at 4,5 % of SAF-LO.
    CBlkData2& older = CreateFilled(blocks, BlockKind::Blk116, {{1640, "N"}, {2010, "100000"}, {2080, "4,5"}});
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk124, {{3960, "999"}});
    block.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(older, {2210}) + "|" + ShownCells(block, {3960}), Kronor("4 500|4 500"));

    blocks.CreateBlock(BlockKind::Blk116);
    block.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(block, {3960}), "");

    CBlkData2& brokenOlder = *blocks.CreateBlock(BlockKind::Blk118);
    EnterCells(brokenOlder, {{1640, "N"}, {2010, "10000"}, {2080, "10"}});
    CBlkData2& broken = CreateBrokenYear();
    broken.RefreshFromClosingData();
    EXPECT_EQ(ShownCells(broken, {6030}), Kronor("1 000"));
}

// A closing carried into a new year with an older form is told to make the newer one; the item to reverse is the one that the older
// form declared last year, which its clearing has emptied.
TEST_F(AccruedForaFees, TakesLastYearsDeclarationItemOfTheOlderFormClearedForTheNewYear)
{
    const struct {
        BlockKind older, newer;
        CellId carried;
    } cases[] = {{BlockKind::Blk116, BlockKind::Blk124, 3960}, {BlockKind::Blk118, BlockKind::Blk125, 6030}};
    for (const auto& [olderKind, newerKind, carried] : cases) {
        // 100 000 of workers' accrued wages at 4,5 % of SAF-LO: 4 500.
        CBlkData2& older = CreateFilled(blocks, olderKind, {{1640, "N"}, {2010, "100000"}, {2080, "4,5"}});
        older.ClearForNewYear();
        EXPECT_EQ(ShownCells(older, {2010, 2210}), "|0") << int(olderKind);
        CBlkData2& newer = *blocks.CreateBlock(newerKind);
        newer.RefreshFromClosingData();
        EXPECT_EQ(ShownCells(newer, {carried}), Kronor("4 500")) << int(newerKind);
    }
}

// A premium is a share of the wages: a rate above 100 % is kept as typed and named with its row and the limit.
TEST_F(AccruedForaFees, NamesARateAboveTheWholeWageSum)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk124);
    const struct {
        BlockKind kind;
        CellId rate;
        const char *typed, *shown;
        QString message;
    } cases[] = {
        {BlockKind::Blk124, 1320, "24990", "24\u00A0990,00",
         u"Procentsats för \"Omst.förs., arbetare annat förbund upp till 7,5 pbb\": 24\u00A0990,00 % är mer än hela lönesumman. "
         u"Procentsatsen får vara högst 100 %."_s},
        {BlockKind::Blk124, 1320, "100", "100,00", {}},
        {BlockKind::Blk124, 1650, "101", "101,00",
         u"Procentsats för rad 20: 101,00 % är mer än hela lönesumman. Procentsatsen får vara högst 100 %."_s},
        {BlockKind::Blk125, 1320, "150", "150,00",
         u"Procentsats för \"Omst.förs., arbetare annat förbund upp till 7,5 pbb\": 150,00 % är mer än hela lönesumman. "
         u"Procentsatsen får vara högst 100 %."_s},
    };
    for (const auto& [kind, rate, typed, shown, message] : cases) {
        CBlkData2& form = kind == BlockKind::Blk124 ? block : CreateBrokenYear();
        User().boxes.clear();
        EnterCell(form, rate, typed);
        EXPECT_EQ(User().LastText(), message) << typed;
        EXPECT_EQ(ShownCells(form, {rate}), shown) << typed;
    }
}

// The base amounts that give the limits of 7,5 of them come from the rate file too: a closing of 2027 finds none, and the form names
// them with its rates, where it set both limits to 0 in silence.
TEST_F(AccruedForaFees, NamesTheBaseAmountsThatTheRateFileLacks)
{
    books.rates.Clear();
    books.rates.Load();
    books.SetYear(0, u"2027-01-01", u"2027-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk124);
    const QStringList found = FindingTexts(block).filter(u"91: "_s);
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].endsWith(u"; Prisbasbelopp (pbb), kr (36) för 2027; Inkomstbasbelopp (ibb), kr (37) för 2027."_s))
        << found[0].toStdString();
    EXPECT_TRUE(User().LastText().contains(u"Inkomstbasbelopp (ibb), kr (37) för 2027"_s)) << User().LastText().toStdString();
}
