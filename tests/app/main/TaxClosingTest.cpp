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

namespace {

using enum BlockKind;

constexpr int bookedTaxCheckId = 71;

// The closing check's findings, "E 71: text" or "W 21: text", one a line.
QStringList Findings(CBokfData& data)
{
    ClosingCheck check(data);
    check.RunChecks();
    QStringList texts;
    for (const CCheck* finding : check.Visible(CheckFilter::All, true, true))
        texts << QString("%1 %2: %3").arg(finding->severity == Severity::Error ? "E" : "W").arg(finding->checkId).arg(finding->detailText);
    return texts;
}

// Where the tax forms stand in the example: under the tax liability, and the standard income under the untaxed reserves.
struct Placed {
    BlockKind kind;
    int baseAccount;
};
constexpr Placed taxForms[] = {{Blk074, 2512}, {Blk015, 2512}, {Blk110, 2125}, {Blk073, 2512}, {Blk072, 2512}};

CBlkData2& FirstOf(CBokfData& data, BlockKind kind)
{
    CBlkData2* block = data.blocks.GetBlock(kind);
    if (!block)
        throw std::logic_error("The closing lacks the form");
    return *block;
}

// The booked result before tax is 590 629 (3000-8899, negated). The README adds the non-deductible 12 374 (6072, 6982, 7632, 8423) and
// the standard income of 9 016, and takes off the tax-free interest of 313 (8314): 611 706, whose tens are 611 700, and 20,6 % of that
// is 126 010,20, cut to 126 010, which 8910 books.
void ExpectTheBookedTax(CBokfData& data, const char* when)
{
    EXPECT_EQ(ShownCells(FirstOf(data, Blk074), {10195, 12000, 12001, 3503, 10234, 10237, 10240}),
              Kronor("830 629|-313|12 374|9 016|611 700|-126 010|-126 010"))
        << when;
    EXPECT_EQ(ShownCells(FirstOf(data, Blk015), {1050, 2000, 2070, 2139, 2170, 1520, 1530, 1560}),
              Kronor("590 629|313|12 374|9 016|611 706|611 700|126 010|126 010"))
        << when;
    EXPECT_EQ(Findings(data), QStringList{}) << when;
}

} // namespace

// In the order in which the walkthrough makes them and in the reverse, after reopening, and in the next year.
TEST(TaxClosing, TheExamplesComputedTaxIsTheBookedInAnyOrder)
{
    RegisterBlockKinds();
    for (const bool reversed : {false, true}) {
        ExampleClosing closing;
        std::vector<Placed> order(std::begin(taxForms), std::end(taxForms));
        if (reversed)
            std::ranges::reverse(order);
        for (const auto& [kind, baseAccount] : order)
            closing.AddAppendix(kind, baseAccount, "Skatt");
        ExpectTheBookedTax(closing, reversed ? "072 first" : "074 first");
        ASSERT_TRUE(closing.SaveChanges());
        ASSERT_TRUE(closing.Reopen().IsOpened());
        ExpectTheBookedTax(closing, "reopened");
        if (reversed)
            continue;

        ScriptedUser user;
        NewClosing run(closing, {.folder = closing.CompanyFolder(), .orgNumber = "559999-0016", .type = CompanyType::LimitedCompany});
        ASSERT_TRUE(run.Begin());
        ASSERT_TRUE(run.CarryOver("2025"));
        BasicData basics{.name = "2026"};
        for (int back = 0; back < 4; ++back)
            basics.years[back] = {CPDate(2026 - back, 1, 1), CPDate::Unset(), CPDate(2026 - back, 12, 31)};
        run.StoreBasicDataPeriods(basics);
        ASSERT_TRUE(run.Finish(basics));
        // Only the standard income on the reserves is left to tax, and nothing of it is booked yet.
        const CNum standardIncome = FirstOf(closing, Blk110).Num(1320);
        ASSERT_GT(standardIncome, 0);
        const int tens = int(standardIncome.ToDouble()) / 10 * 10;
        const QString taxable = CNum0(tens).ToText(NumberMode::Grouped), tax = CNum0(tens * 206 / 1000).ToText(NumberMode::Grouped);
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk074), {10195, 12001, 10234, 10237, 10240}), QString("0|0|%1|-%2|0").arg(taxable, tax));
        EXPECT_EQ(ShownCells(FirstOf(closing, Blk015), {2070, 1520, 1530}), QString("0|%1|%2").arg(taxable, tax));
        EXPECT_EQ(Findings(closing).filter(QString("E %1:").arg(bookedTaxCheckId)).size(), 2) << Findings(closing).join('\n').toStdString();
    }
}
