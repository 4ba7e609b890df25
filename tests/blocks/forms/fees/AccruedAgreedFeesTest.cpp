#include "blocks/engine/checks/AppendixChecks.h"
#include "blocks/engine/fixtures/FormCheck.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/fees/FeesForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// The first forms, with rates of the tests' own rate file: a hundredth of what they mean.
class AccruedAgreedFees : public testing::Test, protected SampleBlocks {
protected:
    AccruedAgreedFees()
    {
        RegisterFeesForms();
        books.rates.Clear();
        for (const ConstantRecord& record : {ConstantRecord{Constant::AccruedTfa, 2024, 0.005},
                                             {Constant::AccruedTfa, 2025, 0.006},
                                             {Constant::AgreedPensionBelowCap, 2024, 0.04},
                                             {Constant::AgreedPensionBelowCap, 2025, 0.045},
                                             {Constant::AgreedPensionAboveCap, 2025, 0.3}})
            books.rates.AddRecord(record);
    }
};

} // namespace

TEST_F(AccruedAgreedFees, NamesItsPeriodsAndTakesTheRatesOfTheirYears)
{
    const struct {
        const char *start, *end, *periods, *rates;
    } cases[] = {
        {"2025-01-01", "2025-12-31", "2025-01-01 - 2025-12-31||", "0,60|4,50|4,50|0,60"},
        {"2025-03-01", "2025-12-31", "2025-01-01 - 2025-12-31||", "0,60|4,50|4,50|0,60"}, // a first year counts as a calendar year
        {"2024-07-01", "2025-06-30", "2024-01-01 - 2024-12-31|2025-01-01 - 2025-06-30|2025-01-01 - 2025-06-30", "0,50|4,00|4,50|0,60"},
    };
    for (const auto& [start, end, periods, rates] : cases) {
        books.SetYear(0, QString(start), QString(end));
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk109);
        EXPECT_EQ(ShownCells(block, {1920, 1930, 1950}), periods) << start;
        EXPECT_EQ(ShownCells(block, {1101, 1103, 1405, 1505}), rates) << start;
        EXPECT_EQ(ShownCells(block, {1104, 1107, 1506, 1730}), "0,00|0,00||");
    }
}

TEST_F(AccruedAgreedFees, ComputesThePremiumsTheAccruedFeesAndTheDebt)
{
    CBlkData2& block =
        CreateFilled(blocks, BlockKind::Blk109, {{1940, "N"},      {1001, "1234567"}, {1101, "0,61"},   {1005, "10000"},  {1105, "0,005"},
                                                 {1003, "100000"}, {1330, "5000"},    {1401, "400000"}, {1402, "100000"}, {1403, "50000"},
                                                 {1404, "50000"},  {1405, "4"},       {1406, "6"},      {1501, "100000"}, {1502, "100000"},
                                                 {1503, "100000"}, {1504, "100000"},  {1505, "1"},      {1506, "9"},      {1610, "5000"}});
    // 7 530,8587 and 0,5 round half away from zero; 100 000 of SAF-LO at 4,5 %.
    EXPECT_EQ(ShownCells(block, {1201, 1205, 1203, 1300, 1310, 1320, 1340}), Kronor("7 531|1|4 500|12 031|1|12 032|7 032"));
    // Workers 200 000 at 4 % and 100 000 at 6 %; salaried 400 000 at 1 %, whatever the unused rate holds.
    EXPECT_EQ(ShownCells(block, {1407, 1507, 1600, 1620, 1700}), Kronor("26 000|4 000|30 000|25 000|32 032"));
    EXPECT_EQ(block.GetBlockTotal(), CNum2(32032));
}

TEST_F(AccruedAgreedFees, ProposesTheDifferenceOnItsTwoAccounts)
{
    books.AddAccount(2990, -800);
    books.AddAccount(7570);
    CBlkData2& block =
        CreateFilled(blocks, BlockKind::Blk109, {{1870, "2990"}, {1880, "7570"}, {1940, "N"}, {1001, "100000"}, {1101, "1"}});
    const LedgerDifferences differences = block.GetLedgerDifference();
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].account, 2990);
    EXPECT_EQ(differences[0].side, BalanceSide::Credit);
    EXPECT_EQ(Abs(differences[0].amount), CNum2(200));
    EXPECT_EQ(differences[1].account, 7570);
    EXPECT_EQ(differences[1].side, BalanceSide::Debit);
    EXPECT_EQ(FindingTexts(block).size(), 1);
    books.AddAccount(2990, -1000);
    EXPECT_TRUE(block.GetLedgerDifference().empty());
}

// 109_2 has SAF-LO on one row, whose rate the rate file does not give.
TEST_F(AccruedAgreedFees, TheSecondFormHasOneRowOfContractualPension)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk109_2, {{1003, "500000"}});
    EXPECT_EQ(block.FindCell(1980), nullptr);
    EXPECT_EQ(ShownCells(block, {1103, 1203}), "0,00|0");
    EnterCells(block, {{1940, "N"}, {1103, "4,5"}});
    EXPECT_EQ(ShownCells(block, {1203, 1300}), Kronor("22 500|22 500"));
}

TEST_F(AccruedAgreedFees, OpensFromAClosingFileAndStartsTheNextYear)
{
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk109,
                                    {{1001, "100000"}, {1710, "1000"}, {1730, "2"}, {1750, "Egen premie"}, {1401, "1000"}, {1330, "50"}});
    CBlkCollection loaded(books);
    ASSERT_TRUE(ReloadBlocks(blocks, loaded));
    CBlkData2& copy = *loaded.GetBlock(block.GetRef());
    EXPECT_EQ(ShownCells(copy, {1940, 1101, 1201, 1830, 1407, 1700}), "J|0,60|600|20|45|615");
    EXPECT_TRUE(FindFormFaults(copy).isEmpty());

    copy.ClearForNewYear();
    EXPECT_EQ(ShownCells(copy, {1001, 1101, 1710, 1730, 1750, 1401, 1405, 1330, 1700}), "|0,60|||Egen premie||4,50||0");
}

// The shipped rate file runs to 2026: a closing of 2027 finds none of the form's rates there. The new form says which, with what to
// do, and the closing check names them for as long as the form takes its rates from the file, where it computed with 0 in silence.
TEST_F(AccruedAgreedFees, NamesTheRatesThatTheRateFileLacks)
{
    ScriptedUser& user = User();
    books.rates.Clear();
    books.rates.Load();
    books.SetYear(0, u"2027-01-01", u"2027-12-31");
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk109);
    const QString missing = "Procentfilen saknar Arbetsskadeförsäkring TFA, tjänstemän (22) för 2027; AGS, TGL, TFA och AGB sammanlagt, "
                            "arbetare (24) för 2027; Avtalspension SAF-LO, upp till 7,5 ibb (20) för 2027; Avtalspension SAF-LO, över "
                            "7,5 ibb (21) för 2027; Omställningsförsäkring, medlemsföretag (28) för 2027; Trygghetsrådet TRR, "
                            "medlemsföretag (30) för 2027; Trygghetsrådet TRR, hängavtal (31) för 2027.";
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_TRUE(user.LastText().contains(missing)) << user.LastText().toStdString();
    EXPECT_TRUE(
        user.LastText().endsWith("Ta bort markeringen vid \"Uppdatera procentsatser\" och ange satsen enligt fakturan eller avtalet."))
        << user.LastText().toStdString();
    EXPECT_EQ(FindingTexts(block).filter("91: "), QStringList{"91: " + DescribeAppendix(block) + ": " + missing});

    // Typed rates take nothing from the file; ticking the box again takes the file's rates over the typed ones, and says which it
    // lacks.
    EnterCells(block, {{1940, "N"}, {1101, "0,6"}});
    EXPECT_TRUE(FindingTexts(block).filter("91: ").isEmpty());
    EXPECT_EQ(user.boxes.size(), 1u);
    EnterCell(block, 1940, "J");
    EXPECT_EQ(ShownCells(block, {1101}), "0,00");
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_TRUE(user.LastText().contains(missing)) << user.LastText().toStdString();
}

// A fiscal year moved in the basic data from 2026 into 2027, whose rates the shipped file lacks, brings the new year's rates, and the
// form names those that are missing as a new form does; a save of the basic data that keeps the year is told nothing again.
TEST_F(AccruedAgreedFees, AndTheForaFormNameTheRatesThatAFiscalYearMovedInTheBasicDataLacks)
{
    ScriptedUser& user = User();
    books.rates.Clear();
    books.rates.Load();
    const struct {
        BlockKind kind;
        QString missing;
    } cases[] = {
        {BlockKind::Blk109, "Procentfilen saknar Arbetsskadeförsäkring TFA, tjänstemän (22) för 2027;"},
        {BlockKind::Blk124, "Procentfilen saknar Arbetsskadeförsäkring TFA, tjänstemän (22) för 2027; Avgångsbidrag AGB, tjänstemän (23) "
                            "för 2027;"},
    };
    for (const auto& [kind, missing] : cases) {
        books.SetYear(0, u"2026-01-01", u"2026-12-31");
        CBlkData2& block = *blocks.CreateBlock(kind);
        const size_t before = user.boxes.size();
        books.closing.RememberFiscalYear();
        books.SetYear(0, u"2027-01-01", u"2027-12-31");
        block.UpdateHeaderFromClosing();
        ASSERT_EQ(user.boxes.size(), before + 1) << static_cast<int>(kind);
        EXPECT_TRUE(user.LastText().contains(missing)) << user.LastText().toStdString();
        books.closing.RememberFiscalYear();
        block.UpdateHeaderFromClosing();
        EXPECT_EQ(user.boxes.size(), before + 1) << static_cast<int>(kind);
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// A year of three calendar years has the premiums of the first and the accrual of the last on the form, and nothing of the year between:
// the closing check names it, on the first forms and on the older Fora form of a broken year alike. Two calendar years leave none out.
TEST_F(AccruedAgreedFees, AndTheOlderForaFormNameTheCalendarYearThatTheyLeaveOut)
{
    User();
    const struct {
        BlockKind kind;
        const char *end, *found;
    } cases[] = {
        {BlockKind::Blk109, "2027-02-28",
         "137: %1: Räkenskapsåret går över kalenderåren 2025-2027, och bilagan tar inte upp premierna för 2026."},
        {BlockKind::Blk118, "2027-05-31",
         "136: %1: Räkenskapsåret går över kalenderåren 2025-2027, och bilagan har ingen sida för avräkningen av 2026."},
        {BlockKind::Blk109, "2026-06-30", nullptr},
        {BlockKind::Blk118, "2026-06-30", nullptr},
    };
    for (const auto& [kind, end, found] : cases) {
        books.SetYear(0, QString("2025-11-15"), QString(end));
        CBlkData2& block = *blocks.CreateBlock(kind);
        const QStringList expected = found ? QStringList{QString(found).arg(DescribeAppendix(block))} : QStringList{};
        EXPECT_EQ(FindingTexts(block).filter("Räkenskapsåret går över"), expected) << int(kind) << " " << end;
    }
}

// The premium waiver, the TYA fees and the one row of SAF-LO have no rate in the rate file: while the rates follow it, the form
// computes their premiums as 0, and the closing check names the rows that have wages.
TEST_F(AccruedAgreedFees, AndTheOlderForaFormNameTheRowsWhoseRateTheFileHasNot)
{
    User();
    const QString advice = ", så premien på lönesummor om %1 kr räknas som 0. Ta bort markeringen vid \"Uppdatera procentsatser\" och "
                           "ange satsen enligt fakturan eller avtalet.";
    const struct {
        BlockKind kind;
        std::vector<std::pair<CellId, QString>> entries;
        const char *rows, *wages;
    } cases[] = {
        {BlockKind::Blk109,
         {{1004, "1000"}, {1008, "2000"}, {1001, "5000"}},
         "\"Premiebefrielseförsäkring\", \"TYA arbetare ej Svenskt Näringsliv\"",
         "3 000"},
        {BlockKind::Blk109_2, {{1003, "500000"}}, "\"Avtalspension SAF-LO\"", "500 000"},
        {BlockKind::Blk116,
         {{1013, "100000"}, {1016, "1000"}},
         "\"TYA arbetare Svenskt Näringsliv\", \"TYA tjänstemän ej Svenskt Näringsliv\"",
         "101 000"},
        // The broken year's period page too.
        {BlockKind::Blk118, {{1007, "1000"}, {3007, "2000"}}, "\"Premiebefrielseförsäkring\", \"Premiebefrielseförsäkring\"", "3 000"},
    };
    for (const auto& [kind, entries, rows, wages] : cases) {
        CBlkData2& block = *blocks.CreateBlock(kind);
        for (const auto& [id, text] : entries)
            EnterCell(block, id, text);
        const QString named = "91: " + DescribeAppendix(block) + ": Procentfilen har ingen premiesats för " + rows +
                              advice.arg(QString(wages).replace(' ', QChar(0xA0)));
        EXPECT_EQ(FindingTexts(block).filter("ingen premiesats"), QStringList{named}) << int(kind);

        // Typed, the rates are the user's.
        EnterCell(block, kind == BlockKind::Blk109 || kind == BlockKind::Blk109_2 ? 1940 : 1640, "N");
        EXPECT_TRUE(FindingTexts(block).filter("ingen premiesats").isEmpty()) << int(kind);
    }
}
