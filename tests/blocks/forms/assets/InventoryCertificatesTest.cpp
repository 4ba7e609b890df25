/*
 * Checks the two inventory certificates, blocks 071 and 076: the sums of the summary in 071, and
 * in both the second signature that cell 1500 switches on and off, and the texts that a new year
 * restores.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"

#include <gtest/gtest.h>

namespace {

using InventoryCertificates = FormsTest<RegisterAssetsForms>;

const QString line40(40, u'_');

} // namespace

TEST_F(InventoryCertificates, SumTheSummaryAndLeaveAZeroRowEmpty)
{
    CBlkData2& valuation = *blocks.CreateBlock(BlockKind::Blk071);
    EXPECT_EQ(ShownCells(valuation, {101, 102, 1100, 1102, 1103, 114, 115, 116}),
              "Inventerat|lagervärde|Råvaror och förnödenheter|Färdiga varor och handelsvaror||||");
    EnterCells(valuation, {{1200, "1000"}, {1300, "100"}, {1201, "500"}, {1301, "500"}});
    // Row 0 gives 1 000 - 100 = 900. Row 1 gives 500 - 500 = 0 and is shown empty, yet its amounts
    // still count in the totals: 1 500 less 600 is 900.
    EXPECT_EQ(ShownCells(valuation, {1400, 1401, 114, 115, 116}), "900,00||1\u00A0500,00|600,00|900,00");
    EXPECT_TRUE(valuation.Text(2000).GetText().startsWith("att varje varupost upptagits till det lägsta av följande värden:\r\n"));
    EXPECT_EQ(valuation.Text(2010).GetText().split("\r\n").size(), 13);
}

TEST_F(InventoryCertificates, SwitchTheSecondSignatureAndRestoreTheirTextsAtTheNewYear)
{
    const struct {
        BlockKind kind;
        CellId secondLine, secondName, firstName;
    } cases[] = {{BlockKind::Blk071, 1502, 121, 120}, {BlockKind::Blk076, 180, 200, 190}};
    // Both kinds use cell 1500 for the switch and 2000 for the text, but keep their signatures in
    // different cells.
    for (const auto& [kind, secondLine, secondName, firstName] : cases) {
        CBlkData2& certificate = *blocks.CreateBlock(kind);
        EXPECT_EQ(ShownCells(certificate, {secondLine, secondName, firstName}), "||/Namn/");
        // The second name is locked until the switch is set to J.
        EXPECT_EQ(certificate.Cell(secondName).GetCellState(), CellState::ReadOnly);
        EnterCell(certificate, 1500, "J");
        EXPECT_EQ(ShownCells(certificate, {secondLine, secondName}), line40 + "|/Namn/");
        EnterCell(certificate, secondName, "Eva Lind");
        EnterCell(certificate, 1500, "N");
        EnterCell(certificate, 1500, "J");
        EXPECT_EQ(ShownCells(certificate, {secondName}), "/Namn/"); // unticking emptied it

        // The standard text is read before it is overwritten, so the test compares with the form's
        // own wording and needs no copy of it.
        const QString standard = certificate.Text(2000).GetText();
        EnterCell(certificate, 2000, "Egen text");
        certificate.ClearForNewYear();
        EXPECT_EQ(certificate.Text(2000).GetText(), standard);
        // The first name ends up empty at the new year; its /Namn/ prompt does not come back as
        // the standard text does.
        EXPECT_EQ(ShownCells(certificate, {firstName}), "");
    }
}
