// The older payroll-tax forms as a closing carried into a later year still holds them, saved, opened again and carried into the next
// year.

#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/main/Registration.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/NewClosing.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList FindingTexts(CBokfData& data)
{
    ClosingCheck check(data);
    check.RunChecks();
    QStringList texts;
    for (const CCheck* finding : check.Visible(CheckFilter::All, true, true))
        texts << finding->detailText;
    return texts;
}

} // namespace

// The example's closing of 2025 holds the forms of 2010 and 2009. Its foreign capital insurance of 1 000 000 yields the shipped rate
// of 30 November 2024, 1,96 %, raised by one point: 2,96 % gives 29 600, taxed at 30 % 8 880, which the yield-tax debt and the tax
// return take. The same after a save and a reopen, and in the printout; in 2026, made from it, 2,55 + 1 = 3,55 % gives 35 500 and
// 10 650.
TEST(PensionClosing, TheOlderFormsTaxAForeignCapitalInsuranceOf2025AndTheNextYearAsTheLawSets)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    const struct {
        BlockKind kind;
        CellId value, rate, base, tax, debt;
    } forms[] = {{BlockKind::Blk117, 2190, 2200, 2210, 2240, 2270}, {BlockKind::Blk021NH_2009, 26010, 12234, 26030, 26060, 1037}};
    for (const auto& form : forms)
        EnterCells(closing.AddAppendix(form.kind, 2514, u"Löneskatt"_s), {{form.value, "1000000"}});
    const auto expect = [&](const char* figures, const char* when) {
        for (const auto& form : forms) {
            CBlkData2* block = closing.blocks.GetBlock(form.kind);
            ASSERT_TRUE(block) << when;
            EXPECT_EQ(ShownCells(*block, {form.rate, form.base, form.tax, form.debt}), Kronor(figures)) << int(form.kind) << " " << when;
        }
        EXPECT_EQ(FindingTexts(closing).filter(u"Statslåneränta 30 november"_s), QStringList{}) << when;
    };
    expect("2,96|29 600|8 880|8 880", "2025");
    EXPECT_EQ(closing.blocks.GetBlock(BlockKind::Blk117)->GetTaxExportAmounts()[2].amount, CNum2(29'600));

    closing.books.closing.SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    expect("2,96|29 600|8 880|8 880", "reopened");
    QStringList printed;
    for (const QStringList& page : PrintedLines(*closing.blocks.GetBlock(BlockKind::Blk117)))
        printed << page;
    for (const QString& line :
         {u"Värde på utländsk kapitalförsäkring vid beskattningsårets ingång: | 1 000 000 | * | 2,96 | % | = | 29 600"_s,
          u"Beskattningsunderlag: | 29 600 | * | 30,00 | % | = | 8 880"_s,
          u"Skuld avkastningsskatt på pensionskostnader och kapitalförsäkringar | = | 8 880"_s})
        EXPECT_TRUE(printed.contains(line)) << line.toStdString();

    ScriptedUser user;
    NewClosing run(closing, {.folder = closing.CompanyFolder(), .orgNumber = "559999-0016", .type = CompanyType::LimitedCompany});
    ASSERT_TRUE(run.Begin());
    ASSERT_TRUE(run.CarryOver("2025"));
    BasicData basics{.name = "2026"};
    basics.years[0] = {CPDate(2026, 1, 1), CPDate::Unset(), CPDate(2026, 12, 31)};
    basics.years[1] = {CPDate(2025, 1, 1), CPDate::Unset(), CPDate(2025, 12, 31)};
    run.StoreBasicDataPeriods(basics);
    ASSERT_TRUE(run.Finish(basics));
    for (const auto& form : forms) {
        CBlkData2* block = closing.blocks.GetBlock(form.kind);
        ASSERT_TRUE(block);
        EXPECT_EQ(ShownCells(*block, {form.value, form.rate}), "|3,55") << int(form.kind);
        EnterCells(*block, {{form.value, "1000000"}});
    }
    expect("3,55|35 500|10 650|10 650", "2026");
}
