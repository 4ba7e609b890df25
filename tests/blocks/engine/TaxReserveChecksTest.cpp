/*
 * Tests the checks of the tax allocation reserve and of the share of the borrowing rate. The
 * fixture registers a small form for block kind 060 that holds just the cells these checks read,
 * and puts the earlier class back afterwards. The tests set cells, ledger accounts, company type
 * or year start, call a check and compare its findings by number, text or jump target. The cells
 * are written directly, so what is tested is the check and not a form's own calculations.
 */
#include "blocks/engine/checks/TaxReserveChecks.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/fixtures/SampleBlocks.h"

namespace {

using namespace taxReserveCell;

// The cells of the tax allocation reserve appendix that its checks read.
class ReserveForm : public CBlkData2 {
public:
    explicit ReserveForm(const BlockSetup& setup) : CBlkData2(setup)
    {
        DeclareCells({cell::Amount(maximumAllocation), cell::Amount(allocation), cell::Amount(reversal), cell::Amount(taxAddition),
                      cell::Account(allocationAccount), cell::Account(reversalAccount), cell::Amount(thisYearsAllocation)});
    }
};

class TaxReserveChecks : public testing::Test, protected SampleBlocks {
protected:
    TaxReserveChecks() { RegisterBlockClass<ReserveForm>(BlockKind::Blk060); }
    ~TaxReserveChecks() override { SetBlockKind(BlockKind::Blk060, former); }

    // Fills a new list on every call, so findings from an earlier call do not pile up. The numbers
    // come back in the order of reporting, and the expectations compare that order too.
    QList<int> Run(CBlkData2& block, std::optional<CNum2> largest = std::nullopt)
    {
        CCheckList findings;
        CheckTaxAllocationReserve(&findings, &block, largest);
        QList<int> ids;
        for (const CCheck* finding : findings.AllFindings())
            ids << finding->checkId;
        return ids;
    }

    // Read before the constructor body registers ReserveForm, since member initializers run first.
    // Set in the body after the registration, it would hold ReserveForm itself and the destructor
    // would restore nothing.
    BlockFactory former = FindBlockKind(BlockKind::Blk060)->blockClass;
};

} // namespace

TEST_F(TaxReserveChecks, FindTooLargeAnAllocationAccount8810AndAMissingAdjustmentAppendix)
{
    books.closing.ThisYear().start = CPDate(2025, 1, 1);
    CBlkData2& reserves = *blocks.CreateBlock(BlockKind::Blk060);
    EXPECT_EQ(Run(reserves), QList<int>());
    reserves.Num(maximumAllocation) = 100.00_kr;
    reserves.Num(thisYearsAllocation) = 101.00_kr;
    EXPECT_EQ(Run(reserves), QList<int>{45}) << "booked on this year's account, not typed";
    // Back at the maximum, this year's account no longer exceeds it, so finding 45 must now come
    // from the typed 101.
    reserves.Num(thisYearsAllocation) = 100.00_kr;
    reserves.Num(allocation) = 101.00_kr;
    EXPECT_EQ(Run(reserves), QList<int>{45});
    reserves.Num(reversal) = 50.00_kr;
    reserves.Int(allocationAccount) = 8810;
    EXPECT_EQ(Run(reserves), (QList<int>{45, 39}));
    reserves.Num(taxAddition) = 10.00_kr;
    EXPECT_EQ(Run(reserves), (QList<int>{45, 39, 74}));
    reserves.Num(taxAddition) = 0.00_kr;
    EXPECT_EQ(Run(reserves), (QList<int>{45, 39})) << "an addition of zero needs no form";
    // Back to 10, which gave finding 74 above, so that the company type alone takes it away.
    reserves.Num(taxAddition) = 10.00_kr;
    books.company.KundTyp = CompanyType::SoleTrader;
    EXPECT_EQ(Run(reserves), (QList<int>{45, 39})) << "a sole trader takes up no addition";
    // Without a list to fill, the check still gives its answer: it returns true while 45 and 39
    // stand.
    EXPECT_TRUE(CheckTaxAllocationReserve(nullptr, &reserves));
}

// Typed nowhere, the allocation is what the ledger books on the form's account of the result: 163 kronor against a largest of 100. The
// finding leads to the allocation; the missing appendix of tax adjustments is made in the appendix list.
TEST_F(TaxReserveChecks, TakeTheBookedAllocationAndLeadToWhereEachIsMended)
{
    books.closing.ThisYear().start = CPDate(2025, 1, 1);
    books.AddAccount(8811, 163);
    CBlkData2& reserves = *blocks.CreateBlock(BlockKind::Blk060);
    reserves.Num(maximumAllocation) = 100.00_kr;
    reserves.Int(allocationAccount) = 8811;
    reserves.Num(taxAddition) = 10.00_kr;
    EXPECT_EQ(Run(reserves), (QList<int>{45, 74}));
    // The passed limit replaces the form's 100: the booked 163 is not above 163, so only finding
    // 74 is left.
    EXPECT_EQ(Run(reserves, 163.00_kr), QList<int>{74}) << "a largest that counts what the form lacks";
    CCheckList findings;
    CheckTaxAllocationReserve(&findings, &reserves);
    ASSERT_EQ(findings.AllFindings().size(), 2u);
    const auto* tooLarge = std::get_if<jump::Appendix>(&findings.AllFindings()[0]->target);
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->block, reserves.GetRef());
    EXPECT_EQ(tooLarge->cell, allocation);
    const auto* missing = std::get_if<jump::Appendix>(&findings.AllFindings()[1]->target);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(IsAppendixListPlace(*missing));
}

TEST_F(TaxReserveChecks, NameAReserveThatMustGoThisYearUntilItIsReversed)
{
    CBlkData2& reserves = *blocks.CreateBlock(BlockKind::Blk060);
    CCheckList findings;
    CheckDueTaxAllocationReserve(findings, reserves, 2019, 0.00_kr);
    EXPECT_TRUE(findings.AllFindings().empty());
    // The same list is used again, which works because the amount of zero left it empty.
    CheckDueTaxAllocationReserve(findings, reserves, 2019, 100000.00_kr);
    ASSERT_EQ(findings.AllFindings().size(), 1u);
    const CCheck& due = *findings.AllFindings().front();
    EXPECT_EQ(due.severity, Severity::Error);
    EXPECT_EQ(due.checkId, 46);
    EXPECT_EQ(due.text,
              u"\tPeriodiseringsfond 2019: 100\u00A0000 kr ska återföras senast i år och är varken bokförd eller angiven som återförd.");
}

TEST_F(TaxReserveChecks, WantTheWholeBorrowingRateFrom2019)
{
    CBlkData2& income = *blocks.CreateBlock(BlockKind::Blk060);
    // Before 2019 a share of 0.72 passes and 1.00 is reported; from 1 January 2019 it is the other
    // way round.
    const struct {
        CPDate start;
        CNum6 share;
        bool found;
    } cases[] = {{CPDate(2018, 7, 1), 0.72_num, false},
                 {CPDate(2018, 7, 1), 1.00_num, true},
                 {CPDate(2019, 1, 1), 0.72_num, true},
                 {CPDate(2019, 1, 1), 1.00_num, false}};
    for (const auto& [start, share, found] : cases) {
        books.closing.ThisYear().start = start;
        CCheckList findings;
        CheckBorrowingRateShare(findings, income, share);
        EXPECT_EQ(findings.AllFindings().size(), found ? 1u : 0u) << start.ToString().toStdString();
    }
}
