/*
 * Runs the checks on main appendices and tax appendices against an example closing. Each test
 * makes a closing, changes one thing in it, lets a check add its findings to a CCheckList and
 * compares their number or text. The MainAppendixForm is made before the closing in each test and
 * outlives it. The last test also exchanges the registered classes of two block kinds, which are
 * shared by the whole program, and has to put them back.
 */
#include "closing/checks/AppendixGroupChecks.h"
#include "closing/checks/MainAppendixForm.h"
#include "closing/store/fixtures/ExampleClosing.h"

using namespace Qt::StringLiterals;

namespace {

// Gives each finding as its number, a space and its detail text, so one comparison covers both
// which check spoke and what it said.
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
    // Takes away the main appendix of the row that account 1510 belongs to, while the row keeps
    // its balance.
    data.appendixTree.DeleteAppendixNode(*data.appendixTree.FindAppendixNodeForTemplateLine(receivables->id));
    // The same list is used again. It was empty after the first run, so the one finding expected
    // now comes from this run.
    CheckBalanceRowsWithoutMainAppendix(findings, data);
    EXPECT_EQ(Details(findings), QStringList{"13 '" + receivables->text + "'"});
    // Only the kind of jump is compared, by its place in the variant, and not where it leads.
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
        // The second appendix now also has the first row of the first one, so the two share it.
        // This gives no finding under K2 and one under K3.
        data.appendixTree.FindNode(*second)->AddRowId(data.appendixTree.FindNode(*first)->rowIds[0]);
        CCheckList findings;
        CheckMainAppendixSharedRows(findings, data);
        EXPECT_EQ(findings.AllFindings().size(), rules == RuleSet::K2 ? 0u : 1u);
    }
}

namespace {

// Holds the unused deficit in the cell that the kind keeps it in.
template <BlockKind kind, CellId cell>
class DeficitForm : public CBlkData2 {
public:
    static constexpr CellId deficit = cell;
    // Before "::" only namespaces, types and templates are looked up, so cell::Amount is not
    // hidden by the template parameter of the same name.
    explicit DeficitForm(const BlockSetup& setup) : CBlkData2(setup) { DeclareCells({cell::Amount(deficit)}); }
};
using TaxDebtForm = DeficitForm<BlockKind::Blk015, 2141>;
using TaxForm = DeficitForm<BlockKind::Blk074, 3510>;

} // namespace

TEST(AppendixGroupChecks, WantOneUnusedDeficitOnAllTaxAppendices)
{
    const MainAppendixForm mainAppendices;
    // The factories in use are saved before the test's own classes are registered over them.
    const BlockFactory formerDebt = FindBlockKind(BlockKind::Blk015)->blockClass, formerTax = FindBlockKind(BlockKind::Blk074)->blockClass;
    RegisterBlockClass<TaxDebtForm>(BlockKind::Blk015);
    RegisterBlockClass<TaxForm>(BlockKind::Blk074);
    {
        // The closing lives in a scope of its own, so its blocks are gone before the former
        // classes are put back.
        ExampleClosing data;
        CBlkData2& debt = data.AddAppendix(BlockKind::Blk015, 2510, u"Skatteskuld"_s);
        CBlkData2& tax = data.AddAppendix(BlockKind::Blk074, 2510, u"Skatt"_s);
        // The two forms hold the deficit with opposite signs, so 5000 here and -5000 in the tax
        // form agree. With -4000 below they differ by 1000 and both appendices are named.
        debt.Num(TaxDebtForm::deficit) = 5000.00_kr; // held negated
        tax.Num(TaxForm::deficit) = -5000.00_kr;
        CCheckList findings;
        CheckUnusedDeficitConsistency(findings, data);
        EXPECT_EQ(Details(findings), QStringList());

        tax.Num(TaxForm::deficit) = -4000.00_kr;
        CheckUnusedDeficitConsistency(findings, data);
        const QStringList names = QStringList{debt.GetAppendixNumberText(), tax.GetAppendixNumberText()};
        EXPECT_EQ(Details(findings), QStringList{"44 Kontrollera följande bilagor: " + names.join(", ") + "."});

        data.AddAppendix(BlockKind::Blk015, 2510, u"Skatteskuld 2"_s);
        // A list of its own, since the first one already holds the finding on the deficit.
        CCheckList two;
        CheckSingleTaxDebtAppendix(two, data);
        EXPECT_EQ(two.AllFindings().size(), 1u);
    }
    SetBlockKind(BlockKind::Blk015, formerDebt);
    SetBlockKind(BlockKind::Blk074, formerTax);
}
