#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/statements/AvrDiffMallDlg.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/BrRrTreeList.h"
#include "closing/ui/statements/MallDialogView.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

struct RoundingFrame : TestFrame {
    RoundingFrame() { RegisterStatementPages(*this); }
    Statements& GetStatements() { return Data().statements; }
    RoundingRows& ThisYear() { return GetBooks().closing.roundingRows; }
    RoundingRows& LastYear() { return GetBooks().closing.roundingRowsPrev; }
};

} // namespace

TEST(RoundingRows, OffersOnlyHeadingsWithAccountsOnTheirSide)
{
    RoundingFrame frame;
    const Statements& statements = frame.GetStatements();
    for (const RoundingSide side : {RoundingSide::Assets, RoundingSide::EquityAndLiabilities, RoundingSide::IncomeStatement}) {
        const QList<const StatementRow*> rows = ListRoundingRowCandidates(statements, side);
        ASSERT_FALSE(rows.isEmpty());
        for (const StatementRow* row : rows) {
            EXPECT_TRUE(row->IsHeading());
            if (side != RoundingSide::IncomeStatement) {
                EXPECT_EQ(statements.balanceSheet.IsMarkedInPath(*row), side == RoundingSide::Assets) << row->text;
            }
        }
    }
}

TEST(RoundingRows, TheDialogMovesTheMarksAndAsksForLastYear)
{
    RoundingFrame frame;
    Statements& statements = frame.GetStatements();
    const StatementRow* assets = ListRoundingRowCandidates(statements, RoundingSide::Assets).constLast();
    const StatementRow* income = ListRoundingRowCandidates(statements, RoundingSide::IncomeStatement).constFirst();
    const RoundingRows lastYearBefore = frame.LastYear();

    CAvrDiffMallDlg dialog(statements);
    dialog.Create();
    dialog.ChooseRow(CAvrDiffMallDlg::AssetsNowRow, assets->id);
    dialog.ChooseRow(CAvrDiffMallDlg::IncomeNowRow, income->id);
    dialog.ChooseRow(CAvrDiffMallDlg::AssetsPrevRow, RoundingRows::none);
    User().Answer(u"Avbryt");
    dialog.EndWithOK();
    // Last year's row stays where it was; what came before the question is done.
    EXPECT_EQ(User().LastText(), "Ska avrundningsdifferensen för balansräkningens tillgångssida föregående år flyttas?");
    EXPECT_EQ(frame.LastYear().assets, lastYearBefore.assets);
    EXPECT_EQ(frame.ThisYear().assets, assets->id);
    EXPECT_TRUE(statements.balanceSheet.FindRowById(assets->id)->rounding[Year::Current].assets);

    User().Answer(u"OK");
    dialog.EndWithOK();
    EXPECT_EQ(frame.LastYear().assets, RoundingRows::none);
    EXPECT_EQ(frame.ThisYear().incomeStatement, income->id);
    EXPECT_TRUE(statements.incomeStatement.FindRowById(income->id)->rounding[Year::Current].assets);
}

TEST(RoundingRows, ThePageMovesLastYearsRowAndRemovesTheRows)
{
    RoundingFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::IncomeTemplate);
    StatementTree& tree = page.GetTree();
    const StatementRow* heading = ListRoundingRowCandidates(frame.GetStatements(), RoundingSide::IncomeStatement).constFirst();

    // A heading without accounts right below it cannot take the difference.
    for (StatementRow& row : tree.Nodes())
        if (row.kind == NodeKind::Folder && !tree.GetAt(tree.IndexOf(&row) + 1)->IsAccountRow() && page.GetList().SelectNode(&row))
            break;
    frame.LastYear().incomeStatement = RoundingRows::none;
    page.OnMoveLastYearRounding();
    EXPECT_EQ(User().LastText(), "Avrundningsdifferensen kan endast knytas till rader till vilka konton kopplats.");
    EXPECT_EQ(frame.LastYear().incomeStatement, RoundingRows::none);

    page.GetList().SelectNode(const_cast<StatementRow*>(heading));
    page.OnMoveLastYearRounding();
    EXPECT_EQ(frame.LastYear().incomeStatement, heading->id);
    EXPECT_TRUE(tree.FindRowById(heading->id)->rounding[Year::Previous].assets);

    frame.ThisYear().incomeStatement = heading->id;
    User().Answer(u"&Ja").Answer(u"&Nej");
    page.OnRemoveRoundingDifferences();
    EXPECT_EQ(User().Texts().mid(User().Texts().size() - 2),
              QStringList({"Ska resultaträkningens avrundningsdifferens tas bort?", "Ska även avrundningsdifferens för föregående år tas bort?"}));
    EXPECT_EQ(frame.ThisYear().incomeStatement, RoundingRows::none);
    EXPECT_EQ(frame.LastYear().incomeStatement, heading->id);
}
