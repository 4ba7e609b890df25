#include "blocks/engine/fixtures/SampleBlocks.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkView.h"
#include "blocks/ui/fixtures/AppendixListFixture.h"
#include "blocks/ui/fixtures/ShownBlock.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSelectDlg.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An appendix of the example closing in its window, with the chart of accounts as the program wires it.
class AppendixWiring : public testing::Test {
protected:
    AppendixWiring() : list(frame.OpenList()), tree(frame.Data().appendixTree) { RegisterAccounts(frame); }

    // The list's sample form, or the summary, which asks for an account that the chart lacks.
    void Open(BlockKind kind = SampleList::blockKind)
    {
        node = &tree.AddSubAppendix(frame.MainOf(AppendixListFrame::receivablesRow), "Fordringar", kind);
        ASSERT_TRUE(OpenAppendixNode(*node));
        view = dynamic_cast<CBlkView*>(frame.GetActiveChildView());
        ASSERT_TRUE(view);
    }

    QString Ledger() const { return node->GetBlock()->FindCell(HeaderCell::Account)->GetDisplayText(); }

    AppendixListFrame frame;
    CVallKorBilDlg& list;
    CBilageTreeNodePtrList& tree;
    CBilageNodeInfo* node = nullptr;
    CBlkView* view = nullptr;
};

// The chart of accounts' chooser, filled in as the user would: the account's number, then "Överför".
auto Choose(QString number)
{
    return [number](CPDialog& dialog) {
        dialog.SetItemText(CKontoSelectDlg::Number, number);
        dialog.EndWithOK();
    };
}

TEST_F(AppendixWiring, ChoosesAndCreatesAccountsIntoTheCellThroughTheChartOfAccounts)
{
    Open();
    view->GetDocument().GoToCell(HeaderCell::Account);
    ASSERT_TRUE(frame.GetCommandState(Cmd::ChooseAccount).enabled);
    ASSERT_TRUE(frame.GetCommandState(Cmd::CreateAccount).enabled);
    {
        ModalScript script({{CKontoSelectDlg::chooserTemplate, Choose(u"1930"_s)}});
        ASSERT_TRUE(frame.RunCommand(Cmd::ChooseAccount));
        EXPECT_EQ(script.shown, QList<int>{CKontoSelectDlg::chooserTemplate});
    }
    EXPECT_EQ(Ledger(), "1930");

    // Cancelled, the creation leaves the cell as it was; elsewhere the command keeps creating an account without a cell.
    {
        ModalScript script(std::map<int, std::function<void(CPDialog&)>>{});
        ASSERT_TRUE(frame.RunCommand(Cmd::CreateAccount));
        EXPECT_EQ(script.shown.size(), 1);
    }
    EXPECT_EQ(Ledger(), "1930");
    view->GetDocument().GoToCell(SampleList::Texts);
    EXPECT_FALSE(frame.GetCommandState(Cmd::ChooseAccount).enabled);
}

TEST_F(AppendixWiring, AnAccountThatIsMissingIsChosenInTheChartOfAccounts)
{
    Open(SampleSummary::blockKind);
    view->GetDocument().GoToCell(HeaderCell::Account);
    User().Answer(u"Ja");
    ModalScript script({{CKontoSelectDlg::chooserTemplate, Choose(u"1930"_s)}});
    TypeIntoCell(*view, u"1931"_s);
    EXPECT_EQ(User().LastText(), "Konto '1931' finns inte. Vill du välja/skapa ett konto i kontoplanen?");
    EXPECT_EQ(script.shown, QList<int>{CKontoSelectDlg::chooserTemplate});
    EXPECT_EQ(Ledger(), "1930");
}

TEST_F(AppendixWiring, TheAccountAnalysisFollowsTheAccountCellAndTheListTheTitle)
{
    Open();
    QList<int> followed;
    frame.commands.AddRequest<int>(Cmd::TrackAccount, [&](int& account) {
        followed.append(account);
        return true;
    });
    ASSERT_TRUE(node->GetBlock()->SetCellText(HeaderCell::Account, u"1930"_s, Edit::Modified));
    view->GetDocument().GoToCell(SampleList::Texts);
    view->GetDocument().GoToCell(HeaderCell::Account);
    EXPECT_TRUE(followed.contains(1930));

    // The list that the main window shows is asked to show the new title.
    struct CountedList : IAppendixList {
        CurrentAppendix GetSelectedAppendix() const override { return {}; }
        void Reselect() override { ++reselected; }
        int reselected = 0;
    } counted;
    frame.appendixList = &counted;
    EXPECT_TRUE(node->GetBlock()->SetCellText(HeaderCell::Title, u"Kundfordringar"_s, Edit::Modified));
    frame.appendixList = &list;
    EXPECT_GE(counted.reselected, 1);
}

} // namespace
