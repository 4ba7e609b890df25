#include "Util/PUtil/values/StringTable.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

namespace {

class TaxCost : public testing::Test, protected SampleBlocks {
protected:
    TaxCost() { RegisterTaxForms(); }
};

} // namespace

// At the rate of 2025, 20,60 %.
TEST_F(TaxCost, TaxesTheResultInHundredsOfKronorFrom200)
{
    const struct {
        const char *adjustment, *base, *tax;
    } cases[] = {{"199", "0", "0"}, {"205", "200", "41"}, {"-57", "0", "0"}, {"123450", "123\u00A0400", "25\u00A0420"}}; // 25 420,40 cut
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk015, {});
    EXPECT_EQ(ShownCells(block, {1510}), "20,60");
    for (const auto& [adjustment, base, tax] : cases) {
        EnterCell(block, 2160, adjustment);
        EXPECT_EQ(ShownCells(block, {2170, 1520, 1530}),
                  QString("%1|%2|%3").arg(QString(adjustment).replace("123450", "123\u00A0450"), base, tax));
    }
    // The tax, less last year's settlement and what has been paid.
    EnterCells(block, {{1010, "30000"}, {1020, "28000"}, {1471, "12"}, {1473, "2000"}});
    EXPECT_EQ(ShownCells(block, {1030, 1475, 1540, 1560}), "2\u00A0000|24\u00A0000|24\u00A0000|3\u00A0420");
}

// A non-profit association deducts 15 000, no more than its surplus, and the form shows it: 67 350 less 15 000 is 52 350, cut to
// 52 300, and 20,60 % of it 10 773. A company has no such line.
TEST_F(TaxCost, ShowsTheBasicDeductionOfAnAssociation)
{
    CBlkData2& company = CreateFilled(blocks, BlockKind::Blk015, {{2160, "67350"}});
    EXPECT_EQ(ShownCells(company, {2175, 2176, 2177, 1520, 1530}), "|||67\u00A0300|13\u00A0863");

    books.company.KundTyp = CompanyType::NonProfit;
    CBlkData2& association = CreateFilled(blocks, BlockKind::Blk015, {});
    const struct {
        const char *surplus, *shown; // 2170, 2177, 1520, 1530
    } cases[] = {
        {"67350", "67\u00A0350|15\u00A0000|52\u00A0300|10\u00A0773"}, {"9000", "9\u00A0000|9\u00A0000|0|0"}, {"-4000", "-4\u00A0000||0|0"}};
    for (const auto& [surplus, shown] : cases) {
        EnterCell(association, 2160, surplus);
        EXPECT_EQ(ShownCells(association, {2170, 2177, 1520, 1530}), shown) << surplus;
        EXPECT_EQ(ShownCells(association, {2175, 2176}), "Avgår: grundavdrag|-") << surplus;
    }
}

TEST_F(TaxCost, TakesTheBookedResultAndTheAccountsFromTheLedger)
{
    books.AddAccount(3010, -100000);
    books.AddAccount(5010, 30000);
    books.AddAccount(8910, 9000); // the tax itself is no part of the result before tax
    books.AddAccount(8254, -5000);
    books.AddAccount(6072, 3000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk015, {{3101, "8254"}, {3104, "6072"}});
    // The booked result is 100 000 - 30 000 + 5 000 - 3 000; the rows then take 5 000 off and add 3 000.
    EXPECT_EQ(ShownCells(block, {1050, 2010, 2020, 2090, 2170}), "72\u00A0000|Konto 8254|5\u00A0000|3\u00A0000|70\u00A0000");
    EnterCell(block, 1050, "1");
    EXPECT_EQ(ShownCells(block, {1050}), "72\u00A0000");
    // An emptied account row shows no amount and no longer counts.
    EnterCells(block, {{3104, ""}, {1461, "2518"}, {1461, ""}});
    EXPECT_EQ(ShownCells(block, {2080, 2090, 1462, 1463, 2170}), "||||67\u00A0000");
}

// A new form settles the tax against the chart's account of the preliminary tax paid: 20 600 of tax and 30 000 paid on 2518 leave a
// receivable of 9 400, not a debt of the whole tax.
TEST_F(TaxCost, SettlesTheTaxAgainstThePreliminaryTaxPaid)
{
    books.AddAccount(3010, -100'000);
    books.AddAccount(2512, 0);
    books.AddAccount(2518, 30'000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk015, {});
    EXPECT_EQ(ShownCells(block, {1530, 1461, 1463, 1540, 1560}), "20\u00A0600|2518|30\u00A0000|30\u00A0000|-9\u00A0400");
}

TEST_F(TaxCost, SharesTheLossCarriedForwardAndTakesLastYearsLoss)
{
    CBlkData2& first = CreateFilled(blocks, BlockKind::Blk015, {{2141, "15000"}});
    CBlkData2& second = CreateFilled(blocks, BlockKind::Blk015, {});
    EXPECT_EQ(ShownCells(second, {2141, 2170}), "15\u00A0000|-15\u00A0000");
    EnterCell(second, 2141, "20000");
    EXPECT_EQ(ShownCells(first, {2141, 2170}), "20\u00A0000|-20\u00A0000");

    EnterCell(first, 2160, "-60000");
    first.AfterLoad();
    first.ClearForNewYear();
    EXPECT_EQ(ShownCells(first, {2141, 2160, 1010}), "80\u00A0000||");
}

// Last year's tax loss is deducted alike in the new year by the tax cost, the tax calculation and the tax allocation reserve, whichever
// of them is cleared last.
TEST_F(TaxCost, HandsLastYearsLossToTheOtherTaxFormsAtTheNewYear)
{
    CBlkData2& cost = CreateFilled(blocks, BlockKind::Blk015, {{2160, "-60000"}});
    CBlkData2& calculation = CreateFilled(blocks, BlockKind::Blk074, {});
    CBlkData2& reserves = CreateFilled(blocks, BlockKind::Blk060, {});
    for (CBlkData2* block : {&cost, &calculation, &reserves}) {
        block->AfterLoad();
        block->ClearForNewYear();
    }
    for (CBlkData2* block : {&cost, &calculation, &reserves})
        block->AfterNewYear();
    EXPECT_EQ(ShownCells(cost, {2141}), "60\u00A0000");
    EXPECT_EQ(ShownCells(calculation, {3510}), "-60\u00A0000");
    EXPECT_EQ(ShownCells(reserves, {3510}), "60\u00A0000");
}

TEST_F(TaxCost, FollowsTheRateOfTheFiscalYear)
{
    const struct {
        QStringView start, end;
        const char* rate;
    } cases[] = {{u"2020-01-01", u"2020-12-31", "21,40"}, {u"2021-01-01", u"2021-12-31", "20,60"}, {u"2012-07-01", u"2013-06-30", "26,30"}};
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk015, {});
    for (const auto& [start, end, rate] : cases) {
        books.SetYear(0, start, end);
        block.RefreshFromClosingData();
        EXPECT_EQ(ShownCells(block, {1510}), rate) << start.toString();
    }
}

// 100 000 + 2 345,50 - 1 000 = 101 345,50, taxed at 28 % from 101 300.
TEST_F(TaxCost, TheEarlierFormCutsItsTaxToOre)
{
    books.AddAccount(8314, -1000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk015Gml, {{1050, "100000"}, {1260, "2345,50"}, {1370, "8314"}, {1510, "28"}});
    EXPECT_EQ(ShownCells(block, {1360, 1390, 1490, 1520, 1530}), "2\u00A0345,50|1\u00A0000,00|1\u00A0000,00|101\u00A0300|28\u00A0364,00");
    EnterCell(block, 1500, "200000");
    // A deficit is no taxable income: it stays to the krona.
    EXPECT_EQ(ShownCells(block, {1520, 1530}), "-98\u00A0654|0,00");
    EnterCell(block, 1471, "12");
    EnterCell(block, 1473, "1234,57");
    EXPECT_EQ(ShownCells(block, {1475, 1540, 1560}), "14\u00A0814,84|14\u00A0814,84|-14\u00A0814,84");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1050, 1370, 1390, 1475, 1560}), "|8314|1\u00A0000,00||");
}

// A deleted row of costs not deductible takes their sum, the base and the tax along.
TEST_F(TaxCost, TheEarlierFormSumsItsCostsAnewWhenARowIsDeleted)
{
    CBlkData2& block =
        CreateFilled(blocks, BlockKind::Blk015Gml, {{1050, "100000"}, {1260, "2000"}, {1261, "500"}, {1262, "300"}, {1510, "28"}});
    DeleteRow(block, 1);
    EXPECT_EQ(ShownCells(block, {1261, 1360, 1520, 1530}), "300,00|2\u00A0300,00|102\u00A0300|28\u00A0644,00");
}

// 100 000 before tax gives 20 600 at 20,60 %. The forms take the chart's account of the computed tax, compare with what 8910 books,
// and propose the difference against it; a chart without those accounts gets no header account, and the proposal's rows name no
// account but the one that the chart lacks, for the user to create, in the chart's width: 891000 in a chart of six digits. A tax
// booked with öre, as the rate times the taxable income gives it before the öre are dropped, differs by those öre: they are named and
// proposed as they stand, so that the proposal books the tax that the forms compute.
TEST_F(TaxCost, BothFormsCompareTheComputedTaxWithTheBooked)
{
    const struct {
        bool chart;
        int width; // what a four-digit number is multiplied by in the chart
        const char* booked;
        const char* finding; // after the appendix's number and name
        const char* proposed;
    } cases[] = {
        {true, 1, nullptr, "Beräknad skatt 20\u00A0600 är inte bokförd.", "20600"},
        {true, 1, "21000", "Beräknad skatt 20\u00A0600, bokförd skatt 21\u00A0000. Differens 400.", "-400"},
        {true, 1, "20600", nullptr, nullptr},
        {true, 1, "20600.80", "Beräknad skatt 20\u00A0600, bokförd skatt 20\u00A0600,80. Differens 0,80.", "-0.80"},
        {true, 1, "20600.40", "Beräknad skatt 20\u00A0600, bokförd skatt 20\u00A0600,40. Differens 0,40.", "-0.40"},
        {false, 1, nullptr, "Beräknad skatt 20\u00A0600 är inte bokförd.", "20600"},
        {false, 100, nullptr, "Beräknad skatt 20\u00A0600 är inte bokförd.", "20600"},
    };
    for (const auto& [chart, width, booked, finding, proposedText] : cases) {
        TestBooks fresh;
        fresh.AddAccount(3010 * width, -100'000);
        if (chart) {
            const CNum2 tax = booked ? CNum2::FromText(QString(booked), u'.') : CNum2(0);
            fresh.AddAccount(2512, -tax);
            fresh.AddAccount(8910, tax);
        }
        const CNum2 proposed = proposedText ? CNum2::FromText(QString(proposedText), u'.') : CNum2(0);
        CBlkCollection own{fresh};
        for (const BlockKind kind : {BlockKind::Blk015, BlockKind::Blk074}) {
            CBlkData2& block = CreateFilled(own, kind);
            const QString where = QString("%1 %2: ").arg(block.GetAppendixNumberText(), block.GetName());
            const QStringList found = FindingTexts(block).filter(u"71: ");
            EXPECT_EQ(found, finding ? QStringList{"71: " + where + QString::fromUtf8(finding)} : QStringList{}) << int(kind);
            // The check's advice leads to the form's proposed transaction.
            CCheckList findings;
            block.CheckClosing(findings);
            for (const CCheck* each : findings.AllFindings())
                EXPECT_TRUE(each->checkId != 71 || LoadResString(each->adviceId).contains(u"Föreslå transaktion")) << int(kind);
            const LedgerDifferences lines = block.GetLedgerDifference();
            if (proposed.IsZero()) {
                EXPECT_TRUE(lines.empty()) << int(kind);
                continue;
            }
            ASSERT_EQ(lines.size(), 2u) << int(kind);
            const BalanceSide cost = proposed > 0 ? BalanceSide::Debit : BalanceSide::Credit;
            const BalanceSide debt = proposed > 0 ? BalanceSide::Credit : BalanceSide::Debit;
            EXPECT_EQ(std::tuple(lines[0].account, lines[0].amount, lines[0].side, lines[0].missingAccount),
                      std::tuple(chart ? 8910 : 0, proposed, cost, chart ? 0 : 8910 * width))
                << booked;
            EXPECT_EQ(std::tuple(lines[1].account, lines[1].amount, lines[1].side, lines[1].missingAccount),
                      std::tuple(chart ? 2512 : 0, proposed, debt, chart ? 0 : 2512 * width))
                << booked;
        }
        EXPECT_EQ(ShownCells(*own.GetBlock(BlockKind::Blk015), {HeaderCell::Account}), chart ? "2512" : "");
    }
}
