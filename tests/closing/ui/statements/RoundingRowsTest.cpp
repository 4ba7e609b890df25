#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/statements/AvrDiffMallDlg.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/BrRrTreeList.h"
#include "closing/ui/statements/MallDialogView.h"
#include "closing/ui/statements/RRFunkDlg.h"
#include "report/statements/function/RRFunkData.h"
#include "support/ScriptedUser.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int roundingDialog = 255;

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
            } else {
                // The result must stay the balance sheet's, so it cannot take the difference.
                EXPECT_FALSE(row->HasText(u"Årets resultat"));
            }
        }
    }
}

TEST(RoundingRows, ADigitalClosingOffersOnlyThePostsThatItsReportLetsRound)
{
    RoundingFrame frame;
    Statements& statements = frame.GetStatements();
    const QList<const StatementRow*> all = ListRoundingRowCandidates(statements, RoundingSide::Assets);
    ASSERT_GE(all.size(), 2);
    // One offered row is made a post that may round, another one that may not.
    const int allowed = all[0]->id, refused = all[1]->id;
    statements.balanceSheet.FindRowById(allowed)->elementName = "Goodwill";
    statements.balanceSheet.FindRowById(refused)->elementName = "Kundfordringar";
    frame.GetBooks().closing.digitalSubmission = true;
    QList<int> offered;
    for (const StatementRow* row : ListRoundingRowCandidates(statements, RoundingSide::Assets))
        offered.append(row->id);
    EXPECT_TRUE(offered.contains(allowed));
    EXPECT_FALSE(offered.contains(refused));

    // In the income statement by function the statement's own input rows are offered.
    frame.GetBooks().closing.digitalSubmission = false;
    frame.GetBooks().closing.incomeStatementType = IncomeStatementType::ByFunction;
    CPCombo combo;
    FillRoundingRowCombo(combo, statements, RoundingSide::IncomeStatement, Year::Current);
    ASSERT_GT(combo.count(), 1);
    EXPECT_EQ(combo.GetItemData(0).toInt(), RoundingRows::none);
    for (int index = 1; index < combo.count(); ++index)
        EXPECT_TRUE(IsRRFunkRowId(combo.GetItemData(index).toInt())) << combo.GetItemData(index).toStdString();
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
    dialog.ChooseRow(CAvrDiffMallDlg::AssetsPrevRow, assets->id);
    User().Answer(u"Avbryt");
    dialog.EndWithOK();
    // Last year's row stays where it was; what came before the question is done.
    EXPECT_EQ(User().LastText(), "Ska avrundningsdifferensen för balansräkningens tillgångssida föregående år flyttas?");
    EXPECT_EQ(frame.LastYear().assets, lastYearBefore.assets);
    EXPECT_EQ(frame.ThisYear().assets, assets->id);
    EXPECT_TRUE(statements.balanceSheet.FindRowById(assets->id)->rounding[Year::Current].assets);

    User().Answer(u"OK");
    dialog.EndWithOK();
    EXPECT_EQ(frame.LastYear().assets, assets->id);
    EXPECT_EQ(frame.ThisYear().incomeStatement, income->id);
    EXPECT_TRUE(statements.incomeStatement.FindRowById(income->id)->rounding[Year::Current].assets);
}

// What the dialog had done before a question answered "Avbryt" is taken back when the dialog is then left without OK: the rows and the
// marks are those from before, and the closing has nothing to save.
TEST(RoundingRows, TheDialogLeftAfterAQuestionLeavesTheRowsAsTheyWere)
{
    for (const LeaveWay way : leaveWays) {
        RoundingFrame frame;
        Statements& statements = frame.GetStatements();
        const StatementRow* assets = ListRoundingRowCandidates(statements, RoundingSide::Assets).constLast();
        const RoundingRows thisYearBefore = frame.ThisYear();
        const RoundingRows lastYearBefore = frame.LastYear();
        ASSERT_NE(thisYearBefore.assets, assets->id);
        frame.GetBooks().closing.SetModified(false);

        CAvrDiffMallDlg dialog(statements);
        dialog.Create();
        dialog.show();
        dialog.ChooseRow(CAvrDiffMallDlg::AssetsNowRow, assets->id);
        dialog.ChooseRow(CAvrDiffMallDlg::AssetsPrevRow, assets->id);
        User().Answer(u"Avbryt");
        dialog.GetItem<QAbstractButton>(IdEndWithOk)->click();
        ASSERT_TRUE(dialog.isVisible());
        LeaveWithoutOk(dialog, way);

        EXPECT_FALSE(dialog.isVisible()) << NameOf(way);
        EXPECT_EQ(frame.ThisYear().assets, thisYearBefore.assets) << NameOf(way);
        EXPECT_EQ(frame.LastYear().assets, lastYearBefore.assets) << NameOf(way);
        EXPECT_FALSE(statements.balanceSheet.FindRowById(assets->id)->rounding[Year::Current].assets) << NameOf(way);
        EXPECT_FALSE(frame.GetBooks().closing.IsModified()) << NameOf(way);
    }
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

    // Nor can the year's result, which must stay the balance sheet's.
    page.GetList().SelectNode(tree.FindRowByText(u"Årets resultat"));
    page.OnMoveLastYearRounding();
    EXPECT_EQ(User().LastText(), "Avrundningsdifferensen kan inte knytas till årets resultat eller raderna under det: resultatet ska "
                                 "vara detsamma som i balansräkningen.");
    EXPECT_EQ(frame.LastYear().incomeStatement, RoundingRows::none);

    page.GetList().SelectNode(const_cast<StatementRow*>(heading));
    page.OnMoveLastYearRounding();
    EXPECT_EQ(frame.LastYear().incomeStatement, heading->id);
    EXPECT_TRUE(tree.FindRowById(heading->id)->rounding[Year::Previous].assets);

    frame.ThisYear().incomeStatement = heading->id;
    User().Answer(u"&Ja").Answer(u"&Nej");
    page.OnRemoveRoundingDifferences();
    EXPECT_EQ(User().Texts().mid(User().Texts().size() - 2), QStringList({"Ska resultaträkningens avrundningsdifferens tas bort?",
                                                                          "Ska även avrundningsdifferens för föregående år tas bort?"}));
    EXPECT_EQ(frame.ThisYear().incomeStatement, RoundingRows::none);
    EXPECT_EQ(frame.LastYear().incomeStatement, heading->id);
}

// The dialog, the closing check and the next reading of the closing all take the row that the statement marks.
TEST(RoundingRows, UndoOnThePageTakesBackTheChosenRow)
{
    RoundingFrame frame;
    Statements& statements = frame.GetStatements();
    frame.LastYear().equityAndLiabilities = RoundingRows::none;
    statements.ApplyRoundingRowIds();
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    const QList<const StatementRow*> rows = ListRoundingRowCandidates(statements, RoundingSide::EquityAndLiabilities);
    ASSERT_GE(rows.size(), 2);
    const int first = rows[0]->id, second = rows[1]->id;
    const auto chooseLastYears = [&](int id) {
        ASSERT_TRUE(page.GetList().SelectNode(page.GetTree().FindRowById(id)));
        User().Answer(u"&Ja");
        page.OnMoveLastYearRounding();
        ASSERT_EQ(frame.LastYear().equityAndLiabilities, id);
    };
    const auto marked = [&] {
        QList<int> ids;
        for (const StatementRow& row : page.GetTree().Nodes())
            if (row.rounding[Year::Previous].Any())
                ids.append(row.id);
        return ids;
    };
    chooseLastYears(first);
    chooseLastYears(second);

    page.OnUndo();
    EXPECT_EQ(frame.LastYear().equityAndLiabilities, first);
    EXPECT_EQ(marked(), QList<int>{first});
    page.OnUndo();
    EXPECT_EQ(frame.LastYear().equityAndLiabilities, RoundingRows::none);
    EXPECT_EQ(marked(), QList<int>{});
}

// By function the example's rows in thousands are 7 286 - 3 588 - 167 - 151 - 2 533 left to distribute + 6 - 22 - 240 - 126 = 465,
// its result; last year's 6 735 - 3 365 - 160 - 147 - 2 435 + 6 - 29 - 190 - 90 = 325 against 326 004,05 kr, 326: +1, which the
// report puts on a row. The dialog showed 0,00, the rounding of the distributions alone, of which there are none.
TEST(RoundingRows, TheDialogShowsTheDifferencesOfTheStatementByFunction)
{
    RoundingFrame frame;
    frame.GetBooks().closing.amountUnit = AmountUnit::Tkr;
    frame.GetBooks().closing.incomeStatementType = IncomeStatementType::ByFunction;
    CAvrDiffMallDlg dialog(frame.GetStatements());
    dialog.Create();
    const auto shown = [&](int control) {
        const auto* edit = qobject_cast<const QLineEdit*>(FindCtrl(dialog, control));
        return edit ? edit->text() : QString("none");
    };
    EXPECT_EQ(shown(CAvrDiffMallDlg::IncomeNow), "0,00");
    EXPECT_EQ(shown(CAvrDiffMallDlg::IncomePrev), "1,00");
}

// "Hjälp" opens the topic on the templates, whose part on the rounding differences names the dialog's buttons.
TEST(RoundingRows, TheDialogHasItsHelp)
{
    RoundingFrame frame;
    CAvrDiffMallDlg dialog(frame.GetStatements());
    dialog.Create();
    dialog.show();
    ASSERT_TRUE(FindCtrl(dialog, IdHelp));
    const HelpShown help = AskForHelp(dialog);
    EXPECT_EQ(help.topic, QString("mallar.md"));
    EXPECT_EQ(help.unnamed, QStringList());
}

// In a report in thousands the differences are in thousands, as the statements take them. The example's income statement rounds its
// posts to 7 286 - 3 051 - 854 - 2 408 - 125 + 6 - 22 - 200 - 40 - 126 = 466 thousand against a result of 464 618,53 kr, 465: -1, and
// last year's to 325 against 326 004,05 kr, 326: +1. The dialog showed 0,00 for both, from a calculation in whole kronor.
TEST(RoundingRows, TheDialogShowsTheDifferencesInTheReportsUnit)
{
    RoundingFrame frame;
    frame.GetBooks().closing.amountUnit = AmountUnit::Tkr;
    CAvrDiffMallDlg dialog(frame.GetStatements());
    dialog.Create();
    const auto shown = [&](int control) {
        const auto* edit = qobject_cast<const QLineEdit*>(FindCtrl(dialog, control));
        return edit ? edit->text() : QString("none");
    };
    EXPECT_EQ(shown(CAvrDiffMallDlg::IncomeNow), "-1,00");
    EXPECT_EQ(shown(CAvrDiffMallDlg::IncomePrev), "1,00");
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) { return label->text().contains("Differens (Tkr)"); }));
}

// The row of the income statement by function that the dialog takes is the closing's: it stays chosen, and the closing, read anew after
// it is saved, has it. The dialog lost it at once, as the closing's statements carry no mark for it, and left the closing unchanged.
TEST(RoundingRows, TheRowOfTheIncomeStatementByFunctionIsKept)
{
    RoundingFrame frame;
    Books& books = frame.GetBooks();
    books.closing.incomeStatementType = IncomeStatementType::ByFunction;
    ASSERT_TRUE(frame.Data().SaveChanges());
    const QList<RoundingRowChoice> rows = ListRRFunkRoundingRows(frame.GetStatements(), Year::Current);
    ASSERT_GE(rows.size(), 2);
    const int chosen = rows.constLast().rowId, lastYears = rows.constFirst().rowId;
    auto& page = frame.Open<CRRFunkDlg>(Page::FunctionTemplate);
    ModalScript script({{roundingDialog, [&](CPDialog& dialog) {
                             auto& rounding = static_cast<CAvrDiffMallDlg&>(dialog);
                             rounding.ChooseRow(CAvrDiffMallDlg::IncomeNowRow, chosen);
                             rounding.ChooseRow(CAvrDiffMallDlg::IncomePrevRow, lastYears);
                             User().Answer(u"OK");
                             rounding.EndWithOK();
                         }}});
    page.OnCommand(CRRFunkDlg::RoundingDifferences);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(frame.ThisYear().incomeStatement, chosen);
    EXPECT_EQ(frame.LastYear().incomeStatement, lastYears);
    EXPECT_TRUE(frame.Data().IsModified());

    ASSERT_TRUE(frame.CloseClosingWindows());
    ASSERT_TRUE(frame.Data().SaveChanges());
    ASSERT_TRUE(frame.example.Reopen().IsOpened());
    EXPECT_EQ(frame.ThisYear().incomeStatement, chosen);
    EXPECT_EQ(frame.LastYear().incomeStatement, lastYears);
    CPCombo combo;
    FillRoundingRowCombo(combo, frame.GetStatements(), RoundingSide::IncomeStatement, Year::Current);
    EXPECT_EQ(combo.GetSelectedCode(), chosen);
}
