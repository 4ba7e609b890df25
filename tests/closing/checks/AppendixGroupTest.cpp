#include "closing/checks/AppendixGroupChecks.h"
#include "closing/checks/MainAppendixForm.h"
#include "closing/store/fixtures/ExampleClosing.h"

using namespace Qt::StringLiterals;

namespace {

QStringList Details(const CCheckList& findings)
{
    QStringList details;
    for (const CCheck* finding : findings.AllFindings())
        details << QString::number(finding->checkId) + u' ' + finding->detailText;
    return details;
}

} // namespace

TEST(AppendixGroupChecks, ReportEachRowWithABalanceAndNoMainAppendixOnce)
{
    const MainAppendixForm mainAppendices;
    ExampleClosing data;
    CCheckList findings;
    CheckBalanceRowsWithoutMainAppendix(findings, data);
    EXPECT_EQ(Details(findings), QStringList());

    const StatementRow* receivables = data.statements.FindRowForAccount(1510);
    ASSERT_TRUE(receivables);
    data.appendixTree.DeleteAppendixNode(*data.appendixTree.FindAppendixNodeForTemplateLine(receivables->id));
    CheckBalanceRowsWithoutMainAppendix(findings, data);
    EXPECT_EQ(Details(findings), QStringList{"13 '" + receivables->text + "'"});
    EXPECT_EQ(findings.GetElements().front().target.index(), Jump(jump::Command{}).index());
}

TEST(AppendixGroupChecks, ReportMainAppendicesThatShareARowOnlyOutsideK2)
{
    const MainAppendixForm mainAppendices;
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        ExampleClosing data(rules);
        CBlkData2* first = data.blocks.GetBlock(BlockKind::Blk000, 0);
        CBlkData2* second = data.blocks.GetBlock(BlockKind::Blk000, 1);
        ASSERT_TRUE(first && second);
        data.appendixTree.FindNode(*second)->AddRowId(data.appendixTree.FindNode(*first)->rowIds[0]);
        CCheckList findings;
        CheckMainAppendixSharedRows(findings, data);
        EXPECT_EQ(findings.AllFindings().size(), rules == RuleSet::K2 ? 0u : 1u);
    }
}
