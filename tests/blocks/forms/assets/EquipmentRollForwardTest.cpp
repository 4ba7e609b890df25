#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "blocks/engine/checks/CheckList.h"
#include "blocks/engine/fixtures/FormEntries.h"
#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/forms/assets/AssetsForms.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using namespace Qt::StringLiterals;

namespace {

class Assets : public testing::Test, protected SampleBlocks {
protected:
    Assets()
    {
        RegisterAssetsForms();
        books.AddAccount(1220, 130000, 100000);
        books.AddAccount(1229, -52000, -40000);
        books.AddAccount(7832, 12000);
    }

    CBlkData2& RollForward(Entries entries = {})
    {
        CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk016);
        block.SetAppendixNumberText("5");
        block.SetName("Inventarier");
        EnterCells(block, {{1000, "1220"}, {1005, "1229"}, {1015, "7832"}});
        EnterCells(block, entries);
        return block;
    }
};

} // namespace

// 100 000 + 40 000 - 5 000 - 5 000 = 130 000 at cost; 40 000 - 2 000 - 3 000 + 17 000 = 52 000 depreciated; 78 000 left.
TEST_F(Assets, RollTheAccountsForwardToTheBookValue)
{
    CBlkData2& block = RollForward({{1030, "40000"}, {1035, "5000"}, {1040, "5000"}, {1070, "2000"}, {1080, "3000"}, {1100, "17000"}});
    EXPECT_EQ(ShownCells(block, {1025, 1045, 1050, 1060, 1090, 1110, 1120}),
              "100\u00A0000,00|10\u00A0000,00|130\u00A0000,00|40\u00A0000,00|5\u00A0000,00|52\u00A0000,00|78\u00A0000,00");
    // Only the year's depreciation differs from the ledger.
    EXPECT_THAT(block.GetLedgerDifference(), testing::SizeIs(1));
    EXPECT_EQ(FindingTexts(block).join(u'/'), "21: 5 Inventarier. Differens 5\u00A0000,00");

    EnterCell(block, 1025, "99000");
    EXPECT_EQ(FindingTexts(block).join(u'/'), "21: 5 Inventarier. Differens 1\u00A0000,00/24: 5 Inventarier. Differens -1\u00A0000,00");

    block.ClearForNewYear();
    EXPECT_EQ(ShownCells(block, {1000, 1025, 1030, 1035, 1060, 1100, 1120}), "1220|100\u00A0000,00|||40\u00A0000,00||60\u00A0000,00");
}

TEST_F(Assets, ReportAMissingAccountInsteadOfADifference)
{
    CBlkData2& block = *blocks.CreateBlock(BlockKind::Blk016);
    EnterCell(block, 1000, "1220");
    EXPECT_EQ(ShownCells(block, {1050, 1110, 1120}), "100\u00A0000,00|0,00|100\u00A0000,00");
    EXPECT_THAT(block.GetLedgerDifference(), ElementsAre());
    EXPECT_THAT(FindingTexts(block), testing::SizeIs(2));
    // Each account field that lacks its account is named as the form labels it, so that a printout of the findings tells them apart.
    block.SetAppendixNumberText("5");
    block.SetName("Inventarier");
    EXPECT_THAT(FindingTexts(block), ElementsAre("23: 5 Inventarier, Konto för ackumulerad avskrivning: inget konto angivet",
                                                 "23: 5 Inventarier, Resultatkonto planenl. avskr.: inget konto angivet"));
    // A closing saved when the detail named only the appendix keeps its mark on the first of them; one that names the field keeps its own.
    for (const QString& marked : {u"5 Inventarier"_s, u"5 Inventarier, Resultatkonto planenl. avskr.: inget konto angivet"_s}) {
        CCheckList findings;
        block.CheckClosing(findings);
        findings.ApplyDoneMarks({{.checkId = 23, .detailText = marked}});
        QStringList done;
        for (const CCheck* finding : findings.AllFindings())
            done << (finding->done ? "klar" : "");
        EXPECT_EQ(done.join(u'/'), marked.contains(u"Resultat") ? "/klar" : "klar/") << marked;
    }
}
