// The accrued Fora premiums as a closing holds them, saved and opened again.

#include "app/main/Registration.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The label of the workers' AGB row is no value of the file: the reopened forms show it on each premium page as the new ones do, the
// broken year's form also on its page of the next calendar year's months.
TEST(ForaClosing, ReopenedFormsLabelTheWorkersAgbRow)
{
    RegisterBlockKinds();
    ExampleClosing closing;
    const struct {
        BlockKind kind;
        std::vector<CellId> labels;
    } forms[] = {{BlockKind::Blk124, {1135, 3115}}, {BlockKind::Blk125, {1135, 3115, 6115}}};
    const QString label = u"AGB, arbetare lönedelar upp till 7,5 pbb"_s;
    for (const auto& [kind, labels] : forms) {
        const CBlkData2& form = closing.AddAppendix(kind, 2950, u"Fora"_s);
        EXPECT_EQ(ShownCells(form, labels), QStringList(labels.size(), label).join(u'|')) << static_cast<int>(kind);
    }
    ASSERT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    for (const auto& [kind, labels] : forms) {
        const CBlkData2* reopened = closing.blocks.GetBlock(kind);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(ShownCells(*reopened, labels), QStringList(labels.size(), label).join(u'|')) << static_cast<int>(kind);
    }
}

// A building firm's year with the shipped rates of 2025: the workers' wages of the year on page 1 and their accrued holiday pay on
// page 2, the premiums paid in advance. "Föreslå" on the payroll-tax appendix takes its rows 1 to 3 from the Fora appendix, and the
// tax on the whole base is split into the part on the tax return (A) and the part on the declaration item (B), each cut to whole
// kronor: 56 070 at 24,26 % is 13 602,58, but A is 48 000 at 24,26 % = 11 644,80 -> 11 644 and B 8 070 at 24,26 % = 1 957,78 ->
// 1 957, so the total that the page splits is 13 601.
TEST(ForaClosing, ThePayrollTaxSplitOfTheForaPensionsAddsUp)
{
    RegisterBlockKinds();
    ExampleClosing closing(RuleSet::K3);
    CBlkData2& fora = closing.AddAppendix(BlockKind::Blk124, 2950, u"Fora"_s);
    EnterCells(fora, {{1070, "1176000"}, {1080, "1176000"}, {1110, "1176000"}, {1750, "5000"}, {1770, "48000"}});
    EXPECT_EQ(ShownCells(fora, {1290, 1300, 1330}), u"0,01|0,49|4,50"_s);
    EXPECT_EQ(ShownCells(fora, {1510, 1520, 1550, 1730, 1780, 1930, 1940}), Kronor(u"118|5 762|52 920|58 800|5 800|880|4 920"_s));
    EnterCells(fora, {{3050, "70000"}, {3060, "70000"}, {3090, "70000"}});
    EXPECT_EQ(ShownCells(fora, {3700, 3820, 3830, 3840, 3750, 3770}), Kronor(u"3 500|1 230|8 070|9 300|8 070|8 070"_s));

    CBlkData2& tax = closing.AddAppendix(BlockKind::Blk122, 2514, u"Löneskatt"_s);
    tax.OnCellButton(990);
    EXPECT_EQ(ShownCells(tax, {1020, 1030, 1040, 1200, 1230}), Kronor(u"48 000|4 920|3 150|56 070|24,26"_s));
    EXPECT_EQ(ShownCells(tax, {1210, 1220}), Kronor(u"48 000|8 070"_s));
    EXPECT_EQ(ShownCells(tax, {1270, 1300, 1240}), Kronor(u"11 644|1 957|13 601"_s));
}
