#include "blocks/forms/tax/TaxAllocationReserves.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TaxAllocationReserves : public FormsTest<RegisterTaxForms> {
protected:
    // The reserves typed by hand, without the column accounts.
    CBlkData2& CreateTyped(Entries entries)
    {
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060, {{15090, "0"}});
        EnterCells(block, entries);
        return block;
    }
};

} // namespace

// The booked result of 1 234 567 is the basis; 25 % of it, cut to whole kronor, is the largest allocation.
TEST_F(TaxAllocationReserves, ComputesTheLargestAllocationFromTheBookedResult)
{
    books.AddAccount(3010, -1'334'567);
    books.AddAccount(8811, 50'000);  // an allocation already booked does not count
    books.AddAccount(8819, -20'000); // a booked reversal does
    books.AddAccount(5010, 120'000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    // 1 334 567 - 120 000 + 20 000
    EXPECT_EQ(ShownCells(block, {10007, 10014, 13000, 10015, 10016}),
              "1\u00A0234\u00A0567|1\u00A0234\u00A0567|25,00|1\u00A0234\u00A0567|308\u00A0641");
    EnterCell(block, 10017, "400000");
    // There is no reversal, so no addition on one, and the appendix of other tax adjustments is not asked for.
    EXPECT_EQ(FindingTexts(block), (QStringList{"45: %s %s: Årets avsättning till periodiseringsfond är större än maximal avsättning."})
                                       .replaceInStrings("%s %s", block.GetAppendixNumberText() + ' ' + block.GetName()));
    EnterCell(block, 3510, "1300000");
    EXPECT_EQ(ShownCells(block, {10014, 10015, 10016}), "-65\u00A0433|0|0");
    CreateFilled(blocks, BlockKind::Blk064);
    EXPECT_EQ(FindingTexts(block).size(), 1);
}

// Before the forms of non-deductible costs and non-taxable income are added, the form's basis lacks what the ledger holds under their
// field codes: a result of 789 940 after 12 060 of representation (7653) and 2 000 of dividends (7753) shows a largest allocation of
// 197 485, where the true basis of 800 000 allows 200 000. An allocation of 200 000 is no error; one krona more is, and leads to it.
TEST_F(TaxAllocationReserves, NamesATooLargeAllocationOnlyWhenItIsSo)
{
    books.AddAccount(3010, -800'000);
    books.AddAccount(6072, 12'060).SRU2 = 7653;
    books.AddAccount(8012, -2'000).SRU2 = 7753;
    books.accounts.InvalidateResults();
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    EXPECT_EQ(ShownCells(block, {10014, 10016}), "789\u00A0940|197\u00A0485");
    EnterCell(block, 10017, "200000");
    EXPECT_TRUE(FindingTexts(block).filter("45: ").isEmpty()) << FindingTexts(block).join('\n').toStdString();
    EnterCell(block, 10017, "200001");
    CCheckList findings;
    block.CheckClosing(findings);
    const std::vector<CCheck*> all = findings.AllFindings();
    const auto tooLarge = std::ranges::find(all, 45, &CCheck::checkId);
    ASSERT_NE(tooLarge, all.end());
    const auto* place = std::get_if<jump::Appendix>(&(*tooLarge)->target);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->cell, 10017);
}

// The booked result in whole kronor as the tax cost and the income statement round it, half away from zero.
TEST_F(TaxAllocationReserves, RoundsTheBookedResultAsTheTaxCostDoes)
{
    books.AddAccount(3010, -370968.60_kr);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    EXPECT_EQ(ShownCells(block, {10007}), Kronor("370 969"));
    EXPECT_EQ(ShownCells(taxCost, {1050}), Kronor("370 969"));
}

// A partnership makes no allocation of its own: the form offers none, names neither a percentage nor a part of the basis for it (nor
// keeps the 0 % that a form of an earlier version holds), and one typed anyway is too large.
TEST_F(TaxAllocationReserves, OffersAPartnershipNoAllocation)
{
    books.company.KundTyp = CompanyType::Partnership;
    books.AddAccount(3010, -582'320);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    EXPECT_EQ(ShownCells(block, {10014, 13000, 10015, 10016}), "582\u00A0320|||0");
    EnterCell(block, 13000, "0");
    EXPECT_EQ(ShownCells(block, {13000, 10015, 10016}), "||0");
    EnterCell(block, 10017, "100000");
    EXPECT_EQ(ShownCells(block, {10017}), "100\u00A0000");
    EXPECT_EQ(FindingTexts(block).filter("45: ").size(), 1);
    // A percentage typed anyway stays, is named, and allows nothing.
    EnterCell(block, 13000, "25");
    EXPECT_EQ(ShownCells(block, {13000, 10016}), "25,00|0");
    EXPECT_EQ(User().LastText(),
              "Årets maximala avsättning till periodiseringsfond: ett handelsbolag gör ingen avsättning, det gör delägarna.");
}

// 072's total reaches the basis in whole kronor, half away from zero, so that the form adds up as printed.
TEST_F(TaxAllocationReserves, TakesTheExemptIncomeInWholeKronor)
{
    books.AddAccount(3010, -901'232);
    books.AddAccount(6072, 12'346).SRU2 = 7653;
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    CreateFilled(blocks, BlockKind::Blk072, {{1500, "1234,50"}});
    CreateFilled(blocks, BlockKind::Blk073);
    CreateFilled(blocks, BlockKind::Blk064, {{10178, "6000"}});
    // 888 886 - 1 235 + 12 346 + 6 000
    EXPECT_EQ(ShownCells(block, {10007, 10009, 10011, 10013, 10014}), Kronor("888 886|1 235|12 346|6 000|905 997"));
}

// Ticked, each earlier year's reserve is its account's balance. This year's column shows the allocation booked on its account until
// one is typed, which the form then computes and books. Outside the appendix tree the block shows the ledger's own sign.
TEST_F(TaxAllocationReserves, TakesTheReservesFromTheirAccountsUntilThisYearsIsTyped)
{
    books.AddAccount(2123, -120'000);
    books.AddAccount(2124, -140'000);
    books.AddAccount(2125, -200'000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    EXPECT_EQ(ShownCells(block, {10024, 15140, 11050, 10025, 15150, 11060, 10026, 15160, 14000}),
              Kronor("2023|2123|-120 000|2024|2124|-140 000|2025|2125|-200 000"));
    EnterCell(block, 10017, "150000");
    EXPECT_EQ(ShownCells(block, {14000, 15060}), "150\u00A0000|150\u00A0000");
}

// 200 taken from reserves of 2019, 2020 and 2021 of 100, 80 and 50, oldest first, in the fiscal year 2025: the first two carry 4 %,
// the last nothing.
TEST_F(TaxAllocationReserves, SpreadsAReversalOverTheOldestReservesFirst)
{
    CBlkData2& block = CreateTyped({{11080, "100"}, {11020, "80"}, {11030, "50"}});
    EnterCell(block, 10020, "200");
    EXPECT_EQ(ShownCells(block, {11086, 11026, 11036, 11046}), "100|80|20|0");
    EXPECT_EQ(ShownCells(block, {10027, 16000, 16010, 16020, 16050, 16060}), "2019|4,00|4,00|||");
    // 4 and 3,2 rounded
    EXPECT_EQ(ShownCells(block, {17000, 17010, 17020, 10030}), "4|3|0|7");
    EXPECT_EQ(ShownCells(block, {15080, 15000, 15010, 10019}), "0|0|30|230");
    EnterCell(block, 10020, "300");
    EXPECT_EQ(ShownCells(block, {10020, 11036}), "230|50");
    // The reserve of the first column must go this year.
    EXPECT_EQ(ShownCells(block, {11006, 10018}), "2025|100");
}

// The law's uplift by the start of the fiscal years of the allocation and of the reversal: a reserve allocated before 2019 takes 3 % in
// a year that begins in 2019 or 2020 and 6 % from 2021, one of a year that began in 2019 or 2020 takes 4 % from 2021, any other
// nothing. The first column holds the reserve of the tax year six years back; a broken year's reserve began in the year before its
// tax year.
TEST_F(TaxAllocationReserves, SetsTheRatesOfTheTaxAdditionByTheFiscalYear)
{
    const struct {
        QStringView start, end;
        const char* rates; // the first column's year, then the seven rates
    } cases[] = {
        {u"2018-01-01", u"2018-12-31", "2012|||||||"},
        {u"2019-01-01", u"2019-12-31", "2013|3,00|3,00|3,00|3,00|3,00|3,00|"},
        {u"2020-01-01", u"2020-12-31", "2014|3,00|3,00|3,00|3,00|3,00||"},
        {u"2021-01-01", u"2021-12-31", "2015|6,00|6,00|6,00|6,00|4,00|4,00|"},
        {u"2022-01-01", u"2022-12-31", "2016|6,00|6,00|6,00|4,00|4,00||"},
        {u"2023-01-01", u"2023-12-31", "2017|6,00|6,00|4,00|4,00|||"},
        {u"2024-01-01", u"2024-12-31", "2018|6,00|4,00|4,00||||"},
        {u"2025-01-01", u"2025-12-31", "2019|4,00|4,00|||||"},
        {u"2026-01-01", u"2026-12-31", "2020|4,00||||||"},
        {u"2027-01-01", u"2027-12-31", "2021|||||||"},
        {u"2018-07-01", u"2019-06-30", "2013|||||||"},
        {u"2019-07-01", u"2020-06-30", "2014|3,00|3,00|3,00|3,00|3,00|3,00|"},
        {u"2020-07-01", u"2021-06-30", "2015|3,00|3,00|3,00|3,00|3,00||"},
        {u"2021-07-01", u"2022-06-30", "2016|6,00|6,00|6,00|6,00|4,00|4,00|"},
        {u"2022-05-01", u"2023-04-30", "2017|6,00|6,00|6,00|4,00|4,00||"},
        {u"2023-07-01", u"2024-06-30", "2018|6,00|6,00|4,00|4,00|||"},
        {u"2024-09-01", u"2025-08-31", "2019|6,00|4,00|4,00||||"},
        {u"2025-07-01", u"2026-06-30", "2020|4,00|4,00|||||"},
        {u"2026-07-01", u"2027-06-30", "2021|4,00||||||"},
        {u"2027-07-01", u"2028-06-30", "2022|||||||"},
    };
    for (const auto& [start, end, rates] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = CreateTyped({});
        EXPECT_EQ(ShownCells(block, {10027, 16000, 16010, 16020, 16030, 16040, 16050, 16060}), rates) << start.toString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// A typed rate stays, one beyond the law's 6 % is named and kept, and a sole trader takes up no uplift. This year's own reserve, which
// no reversal of this year reaches, has no rate to type.
TEST_F(TaxAllocationReserves, KeepsATypedRateAndNamesOneBeyondTheLaw)
{
    CBlkData2& block = CreateTyped({{16000, "5"}, {11080, "100000"}});
    EXPECT_EQ(ShownCells(block, {16000, 16010}), "5,00|4,00");
    EXPECT_EQ(block.Cell(16050).GetSpec().state, CellState::Normal);
    EXPECT_EQ(block.Cell(16060).GetSpec().state, CellState::ReadOnly);
    EXPECT_TRUE(User().Texts().isEmpty());
    EnterCell(block, 16010, "8");
    EXPECT_EQ(User().Texts(), QStringList{u"Skattemässigt tillägg (%) för 2020: tillägget vid återföring av en periodiseringsfond är "
                                          u"enligt lag högst 6 %."_s});
    EXPECT_EQ(ShownCells(block, {16010}), "8,00");
    EnterCell(block, 13000, "30");
    EXPECT_EQ(User().Texts().last(),
              u"Årets maximala avsättning till periodiseringsfond: lagen medger en avsättning på högst 25 % av underlaget."_s);
    EXPECT_EQ(ShownCells(block, {13000}), "30,00");
    // 100 000 is all that can be reversed.
    EnterCell(block, 10020, "150000");
    EXPECT_EQ(User().Texts().last(), u"Årets återföring från periodiseringsfond kan vara högst "_s + Kronor("100 000") +
                                         u" kr, den högsta möjliga återföringen. Återföringen sätts till det beloppet."_s);
    EXPECT_EQ(ShownCells(block, {10020}), Kronor("100 000"));

    books.company.KundTyp = CompanyType::SoleTrader;
    CBlkData2& own = CreateTyped({});
    EXPECT_EQ(ShownCells(own, {13000, 16000, 16010}), "30,00||");
}

// The due reserve is an error until it is reversed. A reversal typed but not booked counts in the basis, with its uplift through the
// appendix of other tax adjustments, so that the largest allocation holds whichever is done first.
TEST_F(TaxAllocationReserves, BasesTheAllocationOnEveryReversal)
{
    books.AddAccount(3010, -1'000'000);
    CBlkData2& block = CreateTyped({{11080, "100000"}});
    CreateFilled(blocks, BlockKind::Blk064);
    const QString due = u"46: %s %s: Periodiseringsfond som måste återföras i år är inte återförd."_s.replace(
        u"%s %s"_s, block.GetAppendixNumberText() + u' ' + block.GetName());
    EXPECT_EQ(FindingTexts(block), QStringList{due});
    EXPECT_EQ(ShownCells(block, {10018, 10014, 10016}), Kronor("100 000|1 000 000|250 000"));

    EnterCell(block, 10020, "100000");
    // 1 000 000 + 100 000 + 4 % of 100 000
    EXPECT_EQ(ShownCells(block, {10007, 10031, 17000, 10030, 10013, 10014, 10016}),
              Kronor("1 000 000|100 000|4 000|4 000|4 000|1 104 000|276 000"));
    EnterCell(block, 10017, "276000");
    EXPECT_EQ(FindingTexts(block), QStringList());

    books.AddAccount(8819, -100'000);
    block.Recalculate(wholeBlock);
    EXPECT_EQ(ShownCells(block, {10007, 10031, 10014, 10016}), Kronor("1 100 000||1 104 000|276 000"));
    EXPECT_EQ(FindingTexts(block), QStringList());
}

// 8810 takes reversals in credit and allocations in debit. A reversal of 40 000 booked there is in the booked result as one booked on
// 8819 is, and the basis does not take it a second time as unbooked; an allocation booked there is no reversal, and leaves the typed
// one unbooked (the allocation stays in the booked result, as the form takes 8810).
TEST_F(TaxAllocationReserves, CountsAReversalBookedOn8810Once)
{
    books.AddAccount(3010, -800'000);
    CKonto& changes = books.AddAccount(8810);
    CKonto& reversals = books.AddAccount(8819);
    CBlkData2& block = CreateTyped({{11080, "40000"}});
    CreateFilled(blocks, BlockKind::Blk064);
    EnterCell(block, 10020, "40000");
    const struct {
        CNum2 on8810, on8819;
        QString shown; // booked result, unbooked reversal, basis (with the uplift of 4 % of 40 000), largest allocation
    } cases[] = {{CNum2(), -40'000, Kronor("840 000||841 600|210 400")},
                 {-40'000, CNum2(), Kronor("840 000||841 600|210 400")},
                 {30'000, CNum2(), Kronor("770 000|40 000|811 600|202 900")}};
    for (const auto& [on8810, on8819, shown] : cases) {
        changes.BOKSALDO = on8810;
        reversals.BOKSALDO = on8819;
        books.accounts.InvalidateResults();
        block.Recalculate(wholeBlock);
        EXPECT_EQ(ShownCells(block, {10007, 10031, 10014, 10016}), shown) << on8810.ToText().toStdString();
    }
}

// The loss carried forward is one amount in 015, 060 and 074, and the lists of income and costs feed the basis.
TEST_F(TaxAllocationReserves, SharesTheLossAndTakesTheOtherTaxAppendices)
{
    books.AddAccount(3010, -100'000);
    books.AddAccount(8012, -10'000).SRU2 = 7753;
    books.AddAccount(6072, 4'000).SRU2 = 7653;
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060, {{3510, "5000"}});
    EXPECT_EQ(ShownCells(taxCost, {2141}), "5\u00A0000");
    CreateFilled(blocks, BlockKind::Blk072);
    CBlkData2& costs = CreateFilled(blocks, BlockKind::Blk073);
    CreateFilled(blocks, BlockKind::Blk064, {{10178, "1500"}});
    // 110 000 - 4 000 - 10 000 + 4 000 + 1 500 - 5 000
    EXPECT_EQ(ShownCells(block, {10007, 10009, 10011, 10013, 10014}), "106\u00A0000|10\u00A0000|4\u00A0000|1\u00A0500|96\u00A0500");
    EXPECT_EQ(block.Cell(10009).GetSpec().state, CellState::ReadOnly);
    ASSERT_TRUE(blocks.DeleteBlock(costs.GetRef()));
    EXPECT_EQ(ShownCells(block, {10011, 10014}), "|92\u00A0500");
    EXPECT_EQ(block.Cell(10011).GetSpec().state, CellState::Normal);
}

// A year later each reserve stands one column to the left, and last year's reversal is a reversal of an earlier year.
TEST_F(TaxAllocationReserves, MovesTheReservesOneYearOn)
{
    CBlkData2& block = CreateTyped({{11080, "100"}, {11020, "80"}, {11030, "50"}, {10017, "40"}, {16020, "2"}});
    EnterCell(block, 10020, "150");
    books.SetYear(0, u"2026-01-01", u"2026-12-31");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {10027, 10026, 11080, 11085, 11020, 11025, 11030, 11060, 14000}), "2020|2026|80|50|50|0|0|40|");
    EXPECT_EQ(ShownCells(block, {16020, 10020, 10017}), "2,00||") << "a typed rate stays in its column";
    // The reserve of 2020, last year 4 % and now in the first column, takes the 2026 rule's 4 %; that of 2021 nothing.
    EXPECT_EQ(ShownCells(block, {16000, 16010}), "4,00|");
}

// The law's uplift goes by the start of each reserve's fiscal year, and at the new year a percentage that it gave last year's column
// gives way to this year's. A first year from 15 September 2025 to 31 December 2026 has twelve-month years before it: the reserve of
// 2020 began in 2019, that of 2021 in 2020, and a year later the column of 2022 keeps none of the 4 % of 2021. A closing whose last
// year has no dates takes it to be of twelve months up to this year's start.
TEST_F(TaxAllocationReserves, FollowTheStartOfEachReserveIntoTheNextYear)
{
    const struct {
        QStringView start, end, lastStart, lastEnd, nextStart, nextEnd;
        const char *rates, *nextRates; // the first column's year, then the seven rates
    } cases[] = {
        {u"2025-09-15", u"2026-12-31", u"2025-09-15", u"2026-12-31", u"2027-01-01", u"2027-12-31", "2020|4,00|4,00|||||",
         "2021|4,00||||||"},
        {u"2025-01-01", u"2025-12-31", u"", u"", u"2026-01-01", u"2026-12-31", "2019|4,00|4,00|||||", "2020|4,00||||||"},
    };
    for (const auto& [start, end, lastStart, lastEnd, nextStart, nextEnd, rates, nextRates] : cases) {
        books.SetYear(0, start, end);
        CBlkData2& block = CreateTyped({});
        EXPECT_EQ(ShownCells(block, {10027, 16000, 16010, 16020, 16030, 16040, 16050, 16060}), rates) << start.toString();
        books.SetYear(1, lastStart, lastEnd);
        books.SetYear(0, nextStart, nextEnd);
        block.ClearForNewYear();
        EXPECT_EQ(ShownCells(block, {10027, 16000, 16010, 16020, 16030, 16040, 16050, 16060}), nextRates) << start.toString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

TEST(TaxAllocationReserveAccounts, FollowTheYear)
{
    const std::pair<int, int> cases[] = {{2009, 2110}, {2012, 2113}, {2013, 2123}, {2019, 2129}, {2020, 2120}, {2025, 2125},
                                         {2029, 2129}, {2030, 2120}, {2031, 2121}, {2039, 2129}, {2040, 2120}};
    for (const auto& [year, account] : cases)
        EXPECT_EQ(CBlk060::GetReserveAccountForYear(year), account) << year;
}

// The booked result is taken to the nearest krona, as the tax cost form takes it: 1 143 527,60 is 1 143 528 on both.
TEST_F(TaxAllocationReserves, TakesTheBookedResultAsTheTaxCostFormDoes)
{
    books.AddAccount(3010, -1'243'527.60_kr);
    books.AddAccount(5010, 100'000);
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    CBlkData2& taxCost = CreateFilled(blocks, BlockKind::Blk015, {});
    EXPECT_EQ(ShownCells(block, {10007}), "1\u00A0143\u00A0528");
    EXPECT_EQ(ShownCells(taxCost, {1050}), "1\u00A0143\u00A0528");
}

// An allocation booked and not typed stands on the form's line, as the summary and the closing check count it, so that the printed form
// says what it is; a typed one stays as typed, and an untyped one follows the ledger.
TEST_F(TaxAllocationReserves, ShowsTheBookedAllocationWhereNoneIsTyped)
{
    books.AddAccount(3010, -1'000'000);
    CKonto& allocated = books.AddAccount(8811, 50'000);
    CKonto& reserve = books.AddAccount(2125, -50'000);
    const auto book = [&](CKonto& account, const CNum2& balance) {
        account.BOKSALDO = balance;
        books.accounts.InvalidateResults();
    };
    CBlkData2& byResult = CreateTyped({{920, "8811"}});
    EXPECT_EQ(ShownCells(byResult, {10017, 14000}), Kronor("50 000|50 000"));
    book(allocated, 60'000);
    byResult.Recalculate(wholeBlock);
    EXPECT_EQ(ShownCells(byResult, {10017}), Kronor("60 000"));
    EnterCell(byResult, 10017, "40000");
    book(allocated, 70'000);
    byResult.Recalculate(wholeBlock);
    EXPECT_EQ(ShownCells(byResult, {10017}), Kronor("40 000"));

    // Ticked, the year's reserve account holds it, and its column keeps showing the account. 25 % of the booked result of 1 000 000
    // (the allocation on 8811 left out) is 250 000: a booked allocation beyond it is named, as a typed one is.
    CBlkData2& byReserve = CreateFilled(blocks, BlockKind::Blk060);
    EXPECT_EQ(ShownCells(byReserve, {15160, 10017, 14000}), Kronor("2125|50 000|-50 000"));
    book(reserve, -300'000);
    byReserve.Recalculate(wholeBlock);
    EXPECT_EQ(ShownCells(byReserve, {10016, 10017}), Kronor("250 000|300 000"));
    EXPECT_EQ(FindingTexts(byReserve).filter(u"45: "_s).size(), 1) << FindingTexts(byReserve).join(u'\n').toStdString();
}

// The law counts a reserve's six years by fiscal years, and each column is a fiscal year named by the year in which it ends. A year
// shortened from May-April to May-October ends in 2025 as the year before it did: two columns name 2025, last year's reserve on 2125
// stays last year's and is no allocation of this year, which has no account of its own until one is given, and the reserve of the
// year that ended in April 2020 is the one to go. A year lengthened from 2024 to June 2026 leaves 2025 without a column, and the
// reserve of 2019 on 2129 is the one to go.
TEST_F(TaxAllocationReserves, CountsTheYearsOfAShortenedOrLengthenedFiscalYear)
{
    const struct {
        QStringView start, end, lastStart, lastEnd;
        const char *years, *accounts, *reserves, *due;
    } cases[] = {
        {u"2025-05-01", u"2025-10-31", u"2024-05-01", u"2025-04-30", "2020|2021|2022|2023|2024|2025|2025", "2120|2121|2122|2123|2124|2125|",
         "60 000|70 000|0|80 000|90 000|120 000|0", "2025|60 000"},
        {u"2025-01-01", u"2026-06-30", u"2024-01-01", u"2024-12-31", "2019|2020|2021|2022|2023|2024|2026",
         "2129|2120|2121|2122|2123|2124|2126", "50 000|60 000|70 000|0|80 000|90 000|0", "2026|50 000"},
    };
    books.AddAccount(3010, -400'000);
    const std::pair<int, int> reserves[] = {{2129, 50'000}, {2120, 60'000}, {2121, 70'000},  {2122, 0},
                                            {2123, 80'000}, {2124, 90'000}, {2125, 120'000}, {2126, 0}};
    // Shown as the chart's sign rule shows a reserve: positive.
    for (const auto& [account, amount] : reserves)
        books.AddAccount(account, amount, amount);
    for (const auto& [start, end, lastStart, lastEnd, years, accounts, reserveRow, due] : cases) {
        books.SetYear(0, start, end);
        books.SetYear(1, lastStart, lastEnd);
        CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
        EXPECT_EQ(ShownCells(block, {10027, 10021, 10022, 10023, 10024, 10025, 10026}), years) << end.toString();
        EXPECT_EQ(ShownCells(block, {15100, 15110, 15120, 15130, 15140, 15150, 15160}), accounts) << end.toString();
        EXPECT_EQ(ShownCells(block, {11080, 11020, 11030, 11040, 11050, 11060, 14000}), Kronor(reserveRow)) << end.toString();
        EXPECT_EQ(ShownCells(block, {11006, 10018}), Kronor(due)) << end.toString();
        EXPECT_EQ(ShownCells(block, {10017}), "") << end.toString();
        EXPECT_TRUE(FindingTexts(block).filter(u"45: "_s).isEmpty()) << FindingTexts(block).join(u'\n').toStdString();
        ASSERT_TRUE(blocks.DeleteBlock(block.GetRef()));
    }
}

// Carried from May-April into a year shortened to October, the reserves move one column on as every year, and this year's column does
// not take 2125 a second time: last year's reserve stands there, and this year's allocation goes where the user says.
TEST_F(TaxAllocationReserves, GivesAShortenedYearNoReserveAccountThatLastYearHolds)
{
    books.AddAccount(2124, 90'000, 90'000);
    books.AddAccount(2125, 120'000, 120'000);
    books.SetYear(0, u"2024-05-01", u"2025-04-30");
    books.SetYear(1, u"2023-05-01", u"2024-04-30");
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    EXPECT_EQ(ShownCells(block, {10025, 15150, 10026, 15160}), "2024|2124|2025|2125");
    books.SetYear(1, u"2024-05-01", u"2025-04-30");
    books.SetYear(0, u"2025-05-01", u"2025-10-31");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {10024, 15140, 10025, 15150, 10026, 15160}), "2024|2124|2025|2125|2025|");
    EXPECT_EQ(ShownCells(block, {11060, 14000, 10017}), Kronor("120 000|0|"));
}

// A sole trader's first year, March to December 2026, has no year before it: the form counts the years before it as calendar years, so
// that this year's column is 2026's alone and takes 2126, where the year's allocation stands, and no earlier reserve can be reversed.
// In the year after, that reserve is in the column of 2026 and goes at the latest in 2032, the sixth fiscal year after its own.
TEST_F(TaxAllocationReserves, GivesAShortFirstYearItsOwnColumnAndAccount)
{
    books.company.KundTyp = CompanyType::SoleTrader;
    books.AddAccount(3010, -470'250);
    for (int account = 2120; account <= 2127; ++account)
        books.AddAccount(account, account == 2126 ? 141'075 : 0);
    books.SetYear(0, u"2026-03-01", u"2026-12-31");
    books.SetYear(1, u"", u"");
    CBlkData2& block = CreateFilled(blocks, BlockKind::Blk060);
    EXPECT_EQ(ShownCells(block, {10027, 10021, 10022, 10023, 10024, 10025, 10026}), "2020|2021|2022|2023|2024|2025|2026");
    EXPECT_EQ(ShownCells(block, {15100, 15110, 15120, 15130, 15140, 15150, 15160}), "2120|2121|2122|2123|2124|2125|2126");
    EXPECT_EQ(ShownCells(block, {11060, 14000, 10019}), Kronor("0|141 075|0"));

    books.accounts.FindAccount(2126)->FGSALDO = CNum2(141'075);
    books.accounts.InvalidateResults();
    books.SetYear(1, u"2026-03-01", u"2026-12-31");
    books.SetYear(0, u"2027-01-01", u"2027-12-31");
    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {10024, 10025, 10026}), "2025|2026|2027");
    EXPECT_EQ(ShownCells(block, {15140, 15150, 15160}), "2125|2126|2127");
    EXPECT_EQ(ShownCells(block, {11060, 11004}), Kronor("141 075|2032"));
}

// The reserve of 2019 must go in 2025: the proposal books it back from its account to that of the reversals. A chart that has no
// such account gets the row without one, named for the user to create as the chart numbers its accounts, where the proposal booked
// on a four-digit 8819 that the chart did not hold; one that has it, mapped or in its width, books there.
TEST_F(TaxAllocationReserves, ProposesTheDueReversalOnTheChartsOwnAccount)
{
    const struct {
        int width;      // what a four-digit number is multiplied by in the chart
        bool reversals; // whether the chart has the account of the reversals
        int account;    // the proposal's account of the reversal
        int missing;    // the account that it names as lacking
    } cases[] = {{100, false, 0, 881900}, {1, false, 0, 8819}, {100, true, 881900, 0}, {1, true, 8819, 0}};
    for (const auto& [width, reversals, account, missing] : cases) {
        SampleBlocks fresh;
        fresh.books.AddAccount(3010 * width, -500'000, -400'000);
        fresh.books.AddAccount(2129 * width, 100'000, 100'000);
        if (reversals)
            fresh.books.AddAccount(8819 * width).BASKONTO = 0;
        CBlkData2& block = CreateFilled(fresh.blocks, BlockKind::Blk060);
        const LedgerDifferences lines = block.GetLedgerDifference();
        ASSERT_EQ(lines.size(), 2u) << width << reversals;
        EXPECT_EQ(std::tuple(lines[0].account, lines[0].amount, lines[0].side), std::tuple(2129 * width, 100'000_kr, BalanceSide::Debit));
        EXPECT_EQ(std::tuple(lines[1].account, lines[1].amount, lines[1].side, lines[1].missingAccount),
                  std::tuple(account, 100'000_kr, BalanceSide::Credit, missing))
            << width << reversals;
    }
}
