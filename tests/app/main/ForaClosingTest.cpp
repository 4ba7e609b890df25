// The accrued Fora premiums as a closing holds them, saved and opened again.

#include "app/main/Registration.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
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
