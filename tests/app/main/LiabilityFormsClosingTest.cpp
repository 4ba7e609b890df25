// The forms that specify the supplier invoices, the accrued employer contributions and the special payroll tax on pension costs, as
// an accountant fills them in the example's closing, saved, opened again and carried into the next year with its file imported.

#include "app/main/Registration.h"
#include "app/main/fixtures/NextYear.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using enum BlockKind;

// Net, VAT, gross and the three sums of the first two invoices; the contribution row, its sum and the total; the pension-cost form's
// bases A and B, their taxes and the total tax, last year's reversed declaration item and its change, the tax account's opening and
// closing balance.
QString Shown(ExampleClosing& closing)
{
    QStringList shown;
    for (const auto& [kind, ids] :
         {std::pair{Blk031, std::vector<CellId>{60, 1000, 1200, 1300, 1400, 1401, 1500, 1510, 1520}},
          std::pair{Blk033, std::vector<CellId>{60, 1020, 1040, 1050, 1060, 1070, 1580}},
          std::pair{Blk122, std::vector<CellId>{1210, 1220, 1230, 1270, 1300, 1240, 1305, 1320, 1321, 1500, 1520}}}) {
        const CBlkData2* block = closing.blocks.GetBlock(kind);
        shown << (block ? ShownCells(*block, ids) : u"none"_s);
    }
    return shown.join(u'\n');
}

} // namespace

// 2025: two supplier invoices of 250 000 and 18 642,09 (20 % of it the VAT, 3 728,42) make the ledger's 268 642,09 on 2440; the
// holiday pay of 133 000 at 31,42 % gives 41 788,60, cut to the 41 788 on 2941; ITP-K premiums of 134 400 (base A) and 10 000 unpaid
// (base B) at 24,26 % give 32 605 and 2 426, 35 031 in all, and the tax account opens at last year's 31 440 and, with 30 000 paid,
// closes at 34 045. 2026, with 5 000 more holiday pay: the invoices go, the accounts stay; the contribution row takes 138 000 and wants
// its rate typed anew; the pension-cost form reverses last year's 2 426 and opens the tax account at 2025's 32 605.
TEST(LiabilityFormsClosing, AreFilledSavedAndCarriedIntoTheNextYearAsTheAccountantChecksThem)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    EnterCells(closing.AddAppendix(Blk031, 2440, u"Leverantörsskulder"_s),
               {{60, "2440"}, {1000, "Plåtbolaget"}, {1200, "200000"}, {1001, "Stålbolaget"}, {1401, "18642,09"}});
    EnterCells(closing.AddAppendix(Blk033, 2941, u"Upplupna sociala avgifter"_s), {{60, "2941"}, {1020, "2920"}, {1050, "31,42"}});
    CBlkData2& pension = closing.AddAppendix(Blk122, 2514, u"Löneskatt"_s);
    pension.RefreshFromClosingData();
    EnterCells(pension, {{1060, "134400"}, {1065, "10000"}, {1505, "-30000"}});
    const QString year2025 = Kronor(u"2440|Plåtbolaget|200 000,00|50 000,00|250 000,00|18 642,09|214 913,67|53 728,42|268 642,09\n"
                                    u"2941|2920|133 000,00|31,42|41 788,60|41 788,60|41 788\n"
                                    u"134 400|10 000|24,26|32 605|2 426|35 031||2 426||31 440|34 045"_s);
    EXPECT_EQ(Shown(closing), year2025);
    for (const BlockKind kind : {Blk031, Blk033})
        EXPECT_TRUE(closing.blocks.GetBlock(kind)->GetLedgerDifference().empty()) << int(kind);

    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    EXPECT_EQ(Shown(closing), year2025) << "reopened";

    ASSERT_NO_FATAL_FAILURE(CarryIntoTheNextYear(closing, 2026, {{2920, -5'000}, {7090, 5'000}}));
    EXPECT_EQ(Shown(closing), Kronor(u"2440||||||0,00|0,00|0,00\n"
                                     u"2941|2920|138 000,00||0,00|0,00|0\n"
                                     u"0|0|24,26|0|0|0|2 426||2 426|32 605|32 605"_s));
    EnterCells(*closing.blocks.GetBlock(Blk033), {{1050, "31,42"}});
    EXPECT_EQ(ShownCells(*closing.blocks.GetBlock(Blk033), {1060, 1580}), Kronor(u"43 359,60|43 359"_s));
}

// Page 2 deducts the TGL premium for the months that the company paid it, typed where it was fewer than 12. Saving the basic data,
// the mapping table or the rates worksheet refreshes every appendix's header, and the form then takes the year's values again: the
// months typed stay while the year does. Here, with the 31 kronor that the user adds to the rates for 2025 where the shipped file has
// none: 7 employees for 11 months give 2 387, which leaves 97 613 of the booked 100 000, on the form and on its versions of 2010 and 2009.
TEST(LiabilityFormsClosing, ThePensionTaxKeepsTheMonthsOfTheTglPremiumTypedForTheYear)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    const struct {
        BlockKind kind;
        CellId premiums, employees, months, deduction, total;
    } forms[] = {
        {Blk122, 1330, 1340, 1350, 1370, 1480}, {Blk117, 1330, 1340, 1350, 1370, 1460}, {Blk021NH_2009, 1060, 1061, 1062, 1064, 1072}};
    for (const auto& form : forms) {
        CBlkData2& block = closing.AddAppendix(form.kind, 2514, u"Löneskatt"_s);
        block.RefreshFromClosingData();
        EnterCells(block, {{form.premiums, "100000"}, {form.employees, "7"}, {form.months, "11"}});
    }
    closing.books.rates.AddRecord({Constant::TglPerMonth, 2025, 0.31});
    closing.blocks.UpdateAllHeaders();
    for (const auto& form : forms)
        EXPECT_EQ(ShownCells(*closing.blocks.GetBlock(form.kind), {form.months, form.deduction, form.total}), Kronor(u"11|2 387|97 613"_s))
            << int(form.kind);
}
