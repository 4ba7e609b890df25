#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/tax/TaxForms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The open appendix window, which draws again each cell that the form says has changed.
class DrawingWindow : public IBlockWindows, public IBlockDocument {
public:
    IBlockDocument* OpenDocument(CBlkData&, Visibility) override { return this; }
    void Activate() override {}
    void Close() override {}
    void SetBlock(CBlkData&) override {}
    void InvalidateCell(CellId id) override { redrawn.push_back(id); }
    void InvalidateAllViews() override {}
    void OnLayoutChanged() override {}
    void GoToCell(CellId) override {}
    CellId GetCurrentCell() const override { return noCell; }

    std::vector<CellId> redrawn;
};

// The window outlives the forms, which close their documents on it as they go.
class ComputedCells : protected DrawingWindow, public FormsTest<RegisterTaxForms> {};

} // namespace

// A figure that a form computes from what the user typed is drawn again at once, as its sums are: the deferred tax of the
// temporary differences stood at 0,00 under the summary's 5 150,00 until the window was scrolled, and so did the standard
// income on fund units of the other tax adjustments.
TEST_F(ComputedCells, AreDrawnAgainAsTheUserTypes)
{
    books.SetYear(0, u"2025-01-01", u"2025-12-31");
    blocks.context.windows = this;
    const struct {
        BlockKind kind;
        Entries typed;
        CellId computed;
        const char* shown;
    } cases[] = {
        {BlockKind::Blk075, {{4200, "120000"}, {4300, "95000"}}, 4600, "5\u00A0150,00"},
        {BlockKind::Blk064, {{800, "1234567"}}, 803, "4\u00A0938,26"},
    };
    for (const auto& [kind, typed, computed, shown] : cases) {
        CBlkData2& block = CreateFilled(blocks, kind);
        block.UpdateHeaderFromClosing();
        ASSERT_TRUE(block.OpenDocument()) << int(kind);
        redrawn.clear();
        EnterCells(block, typed);
        EXPECT_EQ(ShownCells(block, {computed}), shown) << int(kind);
        EXPECT_NE(std::ranges::find(redrawn, computed), redrawn.end()) << int(kind) << ": cell " << computed << " is not drawn again";
    }
}
