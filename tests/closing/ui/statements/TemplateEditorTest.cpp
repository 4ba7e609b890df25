#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "app/base/fixtures/TestFrame.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/statements/BrRrMallDlg.h"
#include "closing/ui/statements/BrRrSkapaRad.h"
#include "closing/ui/statements/BrRrTreeList.h"
#include "closing/ui/statements/EgenskapBrRrRad.h"
#include "closing/ui/statements/MallDialogView.h"
#include "report/statements/IntervalText.h"
#include "report/statements/StatementFile.h"
#include "report/statements/print/StatementPrintFlags.h"
#include "support/Sanitizers.h"
#include "support/ScriptedUser.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct TemplateFrame : TestFrame {
    explicit TemplateFrame(RuleSet rules = RuleSet::K2) : TestFrame(rules) { RegisterStatementPages(*this); }

    Statements& GetStatements() { return Data().statements; }
    QByteArray Bytes(StatementKind kind) { return StatementFileBytes(GetStatements().GetTree(kind)).value_or(QByteArray()); }
};

// The first account row of the tree with a balance, and the heading that takes it.
StatementRow& FirstAccountRow(const StatementTree& tree)
{
    for (StatementRow& row : tree.Nodes())
        if (row.IsAccountRow())
            return row;
    throw std::runtime_error("no account row");
}

struct AccountWithHeading {
    StatementRow* account;
    int base;
    StatementRow* heading;
};

// The first account row, its base account and the heading that takes it.
AccountWithHeading FirstAccountWithHeading(TemplateFrame& frame, StatementTree& tree)
{
    StatementRow& account = FirstAccountRow(tree);
    StatementRow* heading = tree.FindParentRow(account);
    if (!heading)
        throw std::runtime_error("an account row without a heading");
    return {&account, frame.GetBooks().accounts.GetBaseAccount(account.GetAccountNumber()), heading};
}

// Runs the row dialog as the user does: the fields filled in, then OK.
bool AddHeading(CBrRrMallDlg& page, StatementRow& placement, const QString& text, const QString& intervals)
{
    page.GetList().SelectNode(&placement);
    StatementRow fresh;
    CBrRrSkapaRad dialog(page.GetList(), &fresh, RowDialogMode::Create);
    dialog.Create();
    dialog.text = text;
    dialog.baseAccounts = intervals;
    dialog.EndWithOK();
    if (dialog.result() != IdOk)
        return false;
    page.RefreshAfterChange();
    page.MarkChanged();
    return true;
}

} // namespace

TEST(TemplateEditor, AnAddedHeadingWithAnIntervalTakesItsAccounts)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    const StatementRow& account = FirstAccountRow(tree);
    const int number = account.GetAccountNumber();
    const int base = frame.GetBooks().accounts.GetBaseAccount(number);
    StatementRow* oldHeading = tree.FindParentRow(account);
    ASSERT_TRUE(oldHeading);
    StatementRow* placement = tree.FindParentRow(*oldHeading);
    ASSERT_TRUE(placement);
    const int oldHeadingId = oldHeading->id;

    User().Answer(u"&Ja"); // the base account is taken from the heading that held it
    ASSERT_TRUE(AddHeading(page, *placement, "Provrubrik", QString::number(base)));

    StatementRow* heading = tree.FindRowByName(u"Provrubrik");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->kind, NodeKind::Folder);
    EXPECT_EQ(heading->level, placement->level + 1);
    const StatementRow* moved = frame.GetStatements().FindAccountRow(number);
    ASSERT_TRUE(moved);
    EXPECT_EQ(tree.FindParentRow(*moved), heading);
    EXPECT_FALSE(IsAccountInIntervalText(tree.FindRowById(oldHeadingId)->intervals, base));
    EXPECT_EQ(page.GetList().GetCurrentRow(), heading);
}

TEST(TemplateEditor, RefusesARowThatCannotStand)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    const QByteArray before = frame.Bytes(StatementKind::BalanceSheet);
    StatementRow* top = static_cast<StatementRow*>(page.GetTree().GetFirst());
    const QString existing = FlattenLineBreaks(FirstAccountRow(page.GetTree()).text);
    const StatementRow* heading = page.GetTree().FindParentRow(FirstAccountRow(page.GetTree()));

    const struct {
        QString text, intervals, message;
    } cases[] = {{"Provrubrik", "1510..15",
                  "Felaktigt kontointervall (1510..15).\n\nAnge ett eller flera konton eller kontointervall med kommatecken mellan, t ex "
                  "1010..1079,1085,1090..1099"},
                 {"Provrubrik", "1519..1510", "Felaktigt kontointervall (1519 är större än 1510)"},
                 {heading->text, "",
                  QString("Rubriken '%1' finns redan.\nVälj Urval - Alla i Balansräkningsmallen för att se vilka rubriker som finns.")
                      .arg(heading->text)}};
    for (const auto& [text, intervals, message] : cases) {
        EXPECT_FALSE(AddHeading(page, *top, text, intervals)) << intervals;
        EXPECT_EQ(User().LastText(), message);
    }
    // Declining to take the base accounts from another heading stores nothing either.
    User().Answer(u"&Nej");
    EXPECT_FALSE(AddHeading(page, *top, "Provrubrik", QString::number(frame.GetBooks().accounts.GetBaseAccount(LeadingNumber(existing)))));
    EXPECT_TRUE(User().LastText().startsWith("Ett konto i baskontointervallet finns redan på en annan rad."));
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), before);
}

TEST(TemplateEditor, ANewHeadingTakesItsBaseAccountFromTheHeadingThatHeldItWhenTheUserSaysSo)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    const auto [account, base, holder] = FirstAccountWithHeading(frame, tree);
    const int holderId = holder->id;
    const QString holderText = FlattenLineBreaks(holder->text);

    User().Answer(u"&Ja");
    ASSERT_TRUE(AddHeading(page, *static_cast<StatementRow*>(tree.GetFirst()), "Provrubrik", QString::number(base)));
    // The question names the other heading, and the base account moves to the new one.
    EXPECT_TRUE(User().LastText().contains(holderText)) << User().LastText();
    EXPECT_TRUE(User().LastText().endsWith("Ska alla dubblettkonton tas bort från ovanstående rad?"));
    EXPECT_FALSE(IsAccountInIntervalText(tree.FindRowById(holderId)->intervals, base));
    EXPECT_TRUE(IsAccountInIntervalText(tree.FindRowByName(u"Provrubrik")->intervals, base));
}

TEST(TemplateEditor, UndoGivesBackTheTemplateStepByStep)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    const QByteArray opened = frame.Bytes(StatementKind::BalanceSheet);
    page.OnUndo(); // nothing to undo yet
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), opened);

    StatementRow* top = static_cast<StatementRow*>(page.GetTree().GetFirst());
    ASSERT_TRUE(AddHeading(page, *top, "Provrubrik", ""));
    const QByteArray afterOne = frame.Bytes(StatementKind::BalanceSheet);
    page.GetList().SelectNode(page.GetTree().FindRowByName(u"Provrubrik"));
    page.OnMoveRowDown();
    ASSERT_NE(frame.Bytes(StatementKind::BalanceSheet), afterOne);

    page.OnUndo();
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), afterOne);
    page.OnUndo();
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), opened);
    page.OnUndo();
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), opened);
    EXPECT_EQ(page.GetUndoCount(), 1);
}

// "Nej" to saving the changes, when the user leaves the page by Esc, gives back the template as it was saved: as the page opened it,
// then as "Spara" kept it. The page shows it so, and the closing holds it.
TEST(TemplateEditor, NoToSavingTheChangesGivesBackTheSavedTemplate)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    page.SetShowAllRows(true); // a heading without accounts is not among the used rows
    const auto shows = [&page](QStringView text) {
        for (int index = 0; index < page.GetList().GetCount(); ++index)
            if (const CNodeInfo* node = page.GetList().GetNodeAtRow(index); node && node->text == text)
                return true;
        return false;
    };
    const QByteArray opened = frame.Bytes(StatementKind::BalanceSheet);
    const auto top = [&page] { return static_cast<StatementRow*>(page.GetTree().GetFirst()); };
    ASSERT_TRUE(AddHeading(page, *top(), "Provrubrik", ""));
    ASSERT_TRUE(shows(u"Provrubrik"));

    User().Answer(u"Nej");
    QTest::keyClick(&page.GetList(), Qt::Key_Escape);
    EXPECT_EQ(User().Texts(), QStringList{"Ska de ändringar du gjort sparas?"});
    EXPECT_TRUE(frame.Bytes(StatementKind::BalanceSheet) == opened) << "the template as the page opened it";
    EXPECT_FALSE(shows(u"Provrubrik"));
    EXPECT_EQ(page.GetUndoCount(), 1) << "nothing to take back";

    ASSERT_TRUE(AddHeading(page, *top(), "Sparad rubrik", ""));
    page.OnSave();
    const QByteArray saved = frame.Bytes(StatementKind::BalanceSheet);
    ASSERT_TRUE(AddHeading(page, *top(), "Provrubrik", ""));
    User().boxes.clear();
    User().Answer(u"Nej");
    QTest::keyClick(&page.GetList(), Qt::Key_Escape);
    EXPECT_EQ(User().Texts(), QStringList{"Ska de ändringar du gjort sparas?"});
    EXPECT_TRUE(frame.Bytes(StatementKind::BalanceSheet) == saved) << "the template as it was saved";
    EXPECT_TRUE(shows(u"Sparad rubrik"));
    EXPECT_FALSE(shows(u"Provrubrik"));
}

// The page keeps what it can take back while the closing is locked on the lock page: undo then first asks to unlock, and "Nej" leaves
// the template as it stands, where the locked closing's template was taken back without a question.
TEST(TemplateEditor, UndoOnALockedClosingAsksFirst)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    const QByteArray opened = frame.Bytes(StatementKind::BalanceSheet);
    ASSERT_TRUE(AddHeading(page, *static_cast<StatementRow*>(page.GetTree().GetFirst()), "Provrubrik", ""));
    const QByteArray changed = frame.Bytes(StatementKind::BalanceSheet);
    CBaseBokfData& closing = frame.GetBooks().closing;
    closing.closingLocked = 1;

    User().boxes.clear();
    User().Answer(u"Nej");
    page.OnUndo();
    ASSERT_EQ(User().boxes.size(), 1U);
    EXPECT_EQ(User().LastText(), "Vallkoret är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), changed);
    EXPECT_TRUE(closing.IsLocked(LockScope::Closing));

    User().Answer(u"&Ja");
    page.OnUndo();
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), opened);
    EXPECT_FALSE(closing.IsLocked(LockScope::Closing));
}

TEST(TemplateEditor, DeletingAnAccountRowTakesOnlyItsBaseAccountFromTheHeading)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    const auto [account, base, holder] = FirstAccountWithHeading(frame, tree);
    const int headingId = holder->id;
    const int rowsBefore = tree.GetCount();
    page.GetList().SelectNode(account);

    // "Radera" (Ctrl+R) stays grey on an account row; the page's own deletion takes the account out.
    EXPECT_FALSE(frame.RunCommand(Cmd::Delete));
    EXPECT_TRUE(IsAccountInIntervalText(tree.FindRowById(headingId)->intervals, base));
    User().Answer(u"&Ja");
    page.OnDeleteRow();

    StatementRow* heading = tree.FindRowById(headingId);
    ASSERT_TRUE(heading);
    EXPECT_FALSE(IsAccountInIntervalText(heading->intervals, base));
    EXPECT_LT(tree.GetCount(), rowsBefore);
    // A top heading with rows under it is refused.
    page.GetList().SelectNode(tree.GetFirst());
    EXPECT_TRUE(frame.RunCommand(Cmd::Delete));
    EXPECT_EQ(User().LastText(), "För att radera aktuell rad så måste du först ta bort raderna som ligger under.");
    EXPECT_TRUE(tree.HasRowId(tree.GetFirst()->id));
}

// The main appendix of a statement row, registered while it lives.
class MainAppendix : public CBlkData2 {
public:
    static constexpr BlockKind kind = BlockKind::Blk000;
    using CBlkData2::CBlkData2;
    void Recalculate(CellId changed) override { CheckAccountCells(changed); }

    struct Registration {
        Registration() { RegisterBlockClass<MainAppendix>(kind); }
        ~Registration() { SetBlockKind(kind, former); }
        BlockFactory former = FindBlockKind(kind)->blockClass;
    };
};

TEST(TemplateEditor, AnAccountDroppedOnAnotherHeadingMovesThereAndBothAppendicesAreReadyNoMore)
{
    const MainAppendix::Registration registration;
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    const CBilageTreeNodePtrList& appendices = frame.Data().appendixTree;
    // An account whose heading has an appendix, and another heading with one on the same side.
    StatementRow* account = nullptr;
    StatementRow* from = nullptr;
    for (StatementRow& row : tree.Nodes())
        if (StatementRow* parent = row.IsAccountRow() ? tree.FindParentRow(row) : nullptr;
            parent && appendices.FindAppendixNodeForTemplateLine(parent->id)) {
            account = &row;
            from = parent;
            break;
        }
    ASSERT_TRUE(account);
    StatementRow* to = nullptr;
    for (StatementRow& row : tree.Nodes())
        if (row.kind == NodeKind::Folder && &row != from && !row.intervals.isEmpty() && !tree.HasSubheading(row) &&
            tree.IsMarkedInPath(row) == tree.IsMarkedInPath(*from) && appendices.FindAppendixNodeForTemplateLine(row.id)) {
            to = &row;
            break;
        }
    ASSERT_TRUE(to);
    const int base = frame.GetBooks().accounts.GetBaseAccount(account->GetAccountNumber());
    const int fromId = from->id, toId = to->id;
    const auto appendixOf = [&](int rowId) {
        CBilageNodeInfo* node = appendices.FindAppendixNodeForTemplateLine(rowId);
        return node->GetBlock() ? node->GetBlock() : node->CreateBlockData();
    };
    CBlkData2* fromAppendix = appendixOf(fromId);
    CBlkData2* toAppendix = appendixOf(toId);
    ASSERT_TRUE(fromAppendix && toAppendix);
    fromAppendix->GetStatus().SetDone();
    toAppendix->GetStatus().SetDone();

    ASSERT_TRUE(page.GetList().DropOn(*account, to));
    EXPECT_TRUE(IsAccountInIntervalText(tree.FindRowById(toId)->intervals, base));
    EXPECT_FALSE(IsAccountInIntervalText(tree.FindRowById(fromId)->intervals, base));
    EXPECT_FALSE(fromAppendix->IsReady());
    EXPECT_FALSE(toAppendix->IsReady());
}

TEST(TemplateEditor, AChangedHeadingRenamesItsAppendixWhenAskedAndMakesItUnready)
{
    const MainAppendix::Registration registration;
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    const CBilageTreeNodePtrList& appendices = frame.Data().appendixTree;
    StatementRow* heading = nullptr;
    for (StatementRow& row : page.GetTree().Nodes())
        if (row.kind == NodeKind::Folder && !row.intervals.isEmpty() && appendices.FindAppendixNodeForTemplateLine(row.id)) {
            heading = &row;
            break;
        }
    ASSERT_TRUE(heading);
    CBilageNodeInfo& node = *appendices.FindAppendixNodeForTemplateLine(heading->id);
    CBlkData2* block = node.GetBlock() ? node.GetBlock() : node.CreateBlockData();
    ASSERT_TRUE(block);
    block->GetStatus().SetDone();

    page.GetList().SelectNode(heading);
    CBrRrSkapaRad dialog(page.GetList(), heading, RowDialogMode::Change);
    dialog.Create();
    EXPECT_TRUE(dialog.GetDlgItem(CBrRrSkapaRad::RenameAppendix)->isVisibleTo(&dialog));
    dialog.text = QString("Maskiner och verktyg");
    dialog.renameAppendix = 1;
    dialog.EndWithOK();
    ASSERT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(node.text, "Maskiner och verktyg");
    EXPECT_EQ(block->GetName(), "Maskiner och verktyg");
    EXPECT_FALSE(block->IsReady());
}

TEST(TemplateEditor, ADigitalClosingKeepsItsBaseAccountsAndOnlyAK3HeadingTakesANewText)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementRow* heading = nullptr;
    for (StatementRow& row : page.GetTree().Nodes())
        if (row.kind == NodeKind::Folder && !row.intervals.isEmpty()) {
            heading = &row;
            break;
        }
    ASSERT_TRUE(heading);
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.digitalSubmission = true;
    CBrRrSkapaRad dialog(page.GetList(), heading, RowDialogMode::Change);
    dialog.Create();
    EXPECT_FALSE(dialog.OnCtrlQueryChange(CBrRrSkapaRad::BaseAccounts, ChangeKind::Editing));
    EXPECT_EQ(User().LastText(), "För att flytta ett konto till en annan rad så ska man ändra kontots baskoppling.\r\n\r\nDet gör du "
                                 "genom att markera aktuellt konto i balans- och resultaträkningsmallen och klicka på Ändra.");
    EXPECT_FALSE(dialog.OnCtrlQueryChange(CBrRrSkapaRad::Text, ChangeKind::Editing));
    EXPECT_FALSE(dialog.GetDlgItem(CBrRrSkapaRad::Text)->isEnabled());
    closing.framework = RuleSet::K3;
    EXPECT_TRUE(dialog.OnCtrlQueryChange(CBrRrSkapaRad::Text, ChangeKind::Editing));
    dialog.OnCtrlChanged(0);
    EXPECT_TRUE(dialog.GetDlgItem(CBrRrSkapaRad::Text)->isEnabled());
    closing.digitalSubmission = false;
    closing.framework = RuleSet::K2;
    EXPECT_TRUE(dialog.OnCtrlQueryChange(CBrRrSkapaRad::BaseAccounts, ChangeKind::Editing));
}

TEST(TemplateEditor, ANewSumClosesItsHeadingAndANewEmptyRowOpensIt)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    StatementRow* heading = nullptr;
    for (StatementRow& row : tree.Nodes())
        if (row.kind == NodeKind::Folder && tree.CountSubtree(&row) > 2) {
            heading = &row;
            break;
        }
    ASSERT_TRUE(heading);

    const struct {
        int kind;
        QString text;
        bool last;
    } cases[] = {{CBrRrSkapaRad::KindSum, "S:a provrader", true}, {CBrRrSkapaRad::KindEmpty, "", false}};
    StatementRow* emptyRow = nullptr;
    for (const auto& [kind, text, last] : cases) {
        const CNodeInfo* firstChild = tree.GetNext(heading);
        const CNodeInfo* lastChild = tree.GetLastDescendant(heading);
        const CNodeInfo* afterHeading = tree.GetNext(lastChild);
        page.GetList().SelectNode(heading);
        StatementRow fresh;
        CBrRrSkapaRad dialog(page.GetList(), &fresh, RowDialogMode::Create);
        dialog.Create();
        dialog.kind = kind;
        dialog.text = text;
        dialog.EndWithOK();
        ASSERT_EQ(dialog.result(), IdOk) << kind;
        const StatementRow* added = dialog.GetRow();
        EXPECT_EQ(added->level, heading->level + 1) << kind;
        EXPECT_EQ(added->text, text) << kind;
        // A sum stands behind every row of its heading, an empty row before them.
        EXPECT_EQ(tree.GetPrev(added), last ? lastChild : heading) << kind;
        EXPECT_EQ(tree.GetNext(added), last ? afterHeading : firstChild) << kind;
        emptyRow = dialog.GetRow();
    }

    // Moved to another heading, the empty row ends that heading's rows.
    StatementRow* other = nullptr;
    for (StatementRow& row : tree.Nodes())
        if (row.kind == NodeKind::Folder && &row != heading && !tree.IsAncestorOf(heading, &row) && tree.CountSubtree(&row) > 2) {
            other = &row;
            break;
        }
    ASSERT_TRUE(other);
    CBrRrSkapaRad change(page.GetList(), emptyRow, RowDialogMode::Change);
    change.Create();
    change.GetItem<CPCombo>(CBrRrSkapaRad::Placement)->SelectByCode(other->id);
    change.EndWithOK();
    ASSERT_EQ(change.result(), IdOk);
    EXPECT_EQ(tree.GetLastDescendant(other), emptyRow);
    EXPECT_EQ(emptyRow->level, other->level + 1);
}

// A heading cannot be placed under one of its own rows; the refusal leaves the template as it was, and so does the user's cancel.
TEST(TemplateEditor, AChangeRefusedForItsPlacementLeavesBothStatementsAsTheyWere)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::IncomeTemplate);
    StatementTree& tree = page.GetTree();
    StatementRow* heading = tree.FindRowByName(u"Rörelsekostnader");
    StatementRow* own = tree.FindRowByName(u"Övriga externa kostnader");
    ASSERT_TRUE(heading && own && tree.IsAncestorOf(heading, own));
    const StatementRow* holder = tree.FindRowByName(u"Nettoomsättning");
    ASSERT_TRUE(holder && IsAccountInIntervalText(holder->intervals, 3001));
    const QByteArray balanceSheet = frame.Bytes(StatementKind::BalanceSheet);
    const QByteArray incomeStatement = frame.Bytes(StatementKind::IncomeStatement);

    CBrRrSkapaRad dialog(page.GetList(), heading, RowDialogMode::Change);
    dialog.Create();
    dialog.text = u"Kostnader"_s;
    dialog.baseAccounts = u"3001"_s;
    dialog.GetItem<CPCombo>(CBrRrSkapaRad::Placement)->SelectByCode(own->id);
    // Whatever is asked on the way (accounts beside sub-headings, 3001 taken from net sales) is answered yes.
    User().AlwaysAnswer(u"Rubrikrader", u"Fortsätt ändå").AlwaysAnswer(u"Ett konto", u"&Ja");
    dialog.EndWithOK();
    EXPECT_NE(dialog.result(), IdOk);
    EXPECT_EQ(User().LastText(), u"Kan inte flytta rad så att den kopplas till sig själv.");
    dialog.reject();
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), balanceSheet);
    EXPECT_EQ(frame.Bytes(StatementKind::IncomeStatement), incomeStatement);
}

TEST(TemplateEditor, TheTemplateCheckIsTheClosingChecksOfThePagesStatement)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    ASSERT_TRUE(page.GetStatementFindings().isEmpty()) << page.GetStatementFindings().join(" | ").toStdString();
    EXPECT_TRUE(page.CheckTemplate(true));
    EXPECT_EQ(User().LastText(), "Vallkorskontrollen har utförts utan att någon varning, påpekande etc har påträffats.");

    // A balance sheet that does not balance: the check dialog lists it.
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    CKonto& bank = accounts.FindOrAddAccount(1930);
    bank.BOKSALDO = CNum2(bank.BOKSALDO) + CNum2(1000);
    accounts.PropagateAccountChange(1930);
    EXPECT_FALSE(page.GetStatementFindings().isEmpty());
    // The check page, hosted in its modal container, goes on with "Stäng" and back to the editor with "Avbryt".
    constexpr int modalContainer = 1403;
    const auto press = [](int button) {
        return [button](CPDialog& container) {
            auto* check = container.findChild<CCheckDeklDlg*>();
            auto* pressed = check ? qobject_cast<QAbstractButton*>(check->GetDlgItem(button)) : nullptr;
            if (pressed && pressed->isVisible() && pressed->isEnabled())
                pressed->click();
            else
                ADD_FAILURE() << "no button " << button, container.reject();
        };
    };
    {
        ModalScript script({{modalContainer, press(CCheckDeklDlg::CancelPage)}});
        EXPECT_FALSE(page.CheckTemplate(false));
        EXPECT_EQ(script.shown, QList<int>{modalContainer});
    }
    ModalScript script({{modalContainer, press(CCheckDeklDlg::OkPage)}});
    EXPECT_TRUE(page.CheckTemplate(false));
}

// Going to another page saves the page quietly, with what the template lacked then. Once the change is undone and the page is saved
// again, as when the program is closed, only what is true of the template now is reported: nothing.
TEST(TemplateEditor, ASaveReportsWhatTheTemplateLacksNowNotAtAnEarlierSave)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    StatementTree& tree = page.GetTree();
    ASSERT_TRUE(page.GetStatementFindings().isEmpty()) << page.GetStatementFindings().join(" | ").toStdString();
    const auto [account, base, heading] = FirstAccountWithHeading(frame, tree);
    const int number = account->GetAccountNumber();

    // The heading's base account taken out of its interval, as the user types it: the account is on no row.
    page.GetList().SelectNode(heading);
    CBrRrSkapaRad dialog(page.GetList(), heading, RowDialogMode::Change);
    dialog.Create();
    dialog.baseAccounts = RemoveAccountFromIntervalText(heading->intervals, base);
    dialog.EndWithOK();
    ASSERT_EQ(dialog.result(), IdOk);
    page.RefreshAfterChange();
    page.MarkChanged();
    ASSERT_FALSE(frame.GetStatements().FindAccountRow(number));
    ASSERT_FALSE(page.GetStatementFindings().isEmpty());

    CDialogView* view = page.GetHostView();
    ASSERT_TRUE(view);
    // Saved while it lacks the account, the page says so and the user stays.
    User().Answer(u"Avbryt");
    EXPECT_FALSE(view->SaveIfModified());
    EXPECT_TRUE(User().LastText().contains(u"Balansräkningen innevarande år balanserar inte")) << User().LastText();
    EXPECT_TRUE(view->SaveIfModified(SaveMode::Quiet));
    const qsizetype boxes = User().Texts().size();
    page.OnUndo();
    ASSERT_TRUE(frame.GetStatements().FindAccountRow(number));
    ASSERT_TRUE(page.GetStatementFindings().isEmpty()) << page.GetStatementFindings().join(" | ").toStdString();
    EXPECT_TRUE(view->SaveIfModified());
    EXPECT_EQ(User().Texts().size(), boxes) << User().LastText();
}

TEST(TemplateEditor, AChangedBalanceShowsAtOnceInBothStatements)
{
    TemplateFrame frame;
    const CNum2 change(1000);
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    for (const auto& [pageId, kind] :
         {std::pair{Page::BalanceTemplate, StatementKind::BalanceSheet}, std::pair{Page::IncomeTemplate, StatementKind::IncomeStatement}}) {
        auto& page = frame.Open<CBrRrMallDlg>(pageId);
        const int number = FirstAccountRow(page.GetTree()).GetAccountNumber();
        const auto shown = [&] {
            const StatementRow* row = frame.GetStatements().FindAccountRow(number);
            const int listRow = row ? page.GetList().RowOfNode(row) : NoRow;
            return listRow == NoRow ? CNum2() : CNum2::FromText(page.GetList().GetCellText(listRow, 1));
        };
        const CNum2 before = shown();
        accounts.FindAccount(number)->BOKSALDO += change;
        accounts.PropagateAccountChange(number); // the page is not asked to do anything
        EXPECT_EQ(Abs(shown() - before), change) << number;
    }
    // So does the heading that holds the account.
    auto& incomePage = frame.Open<CBrRrMallDlg>(Page::IncomeTemplate);
    const int number = FirstAccountRow(incomePage.GetTree()).GetAccountNumber();
    const int headingId = incomePage.GetTree().FindParentRow(*frame.GetStatements().FindAccountRow(number))->id;
    const auto heading = [&] { return CNum2(incomePage.GetTree().FindRowById(headingId)->amount[Year::Current]); };
    const CNum2 headingBefore = heading();
    accounts.FindAccount(number)->BOKSALDO -= change;
    accounts.PropagateAccountChange(number);
    EXPECT_EQ(Abs(heading() - headingBefore), change);
}

// What the page lists of a row, as the user reads it: empty when the row is not shown.
QStringList ShownAmounts(CBrRrMallDlg& page, const StatementRow* row)
{
    const int listRow = row ? page.GetList().RowOfNode(row) : NoRow;
    if (listRow == NoRow)
        return {};
    return {page.GetList().GetCellText(listRow, 1), page.GetList().GetCellText(listRow, 3)};
}

void SetBalance(CKontoHanterare& accounts, int number, const CNum2& balance)
{
    accounts.FindOrAddAccount(number).BOKSALDO = balance;
    accounts.PropagateAccountChange(number);
}

// F-tax paid beyond the tax turns the tax accounts of "Aktuella skatteskulder" into "Aktuell skattefordran", which no account of its own
// reaches: with "Endast använda" the page lists it still, so that the receivables add up to their total as the report prints them.
TEST(TemplateEditor, ListsAmongTheUsedRowsAPostThatTheOtherSideMovesThere)
{
    TemplateFrame frame(RuleSet::K3);
    // The example's 2512 holds -126 010 and 2514 -32 605: with 300 000 paid on 2518 the taxes are 141 385 in debit.
    SetBalance(frame.GetBooks().accounts, 2518, CNum2(300'000));
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    page.SetShowAllRows(false);
    page.OnExpandAll();
    StatementTree& tree = page.GetTree();
    const StatementRow* taxAsset = tree.FindRowByName(u"Aktuell skattefordran");
    ASSERT_TRUE(taxAsset);
    EXPECT_EQ(ShownAmounts(page, taxAsset), (QStringList{u"141\u00A0385,00"_s, QString()}));

    // The posts that the page lists under the receivables add up to them.
    const StatementRow* receivables = tree.FindParentRow(*taxAsset);
    ASSERT_TRUE(receivables);
    CNum2 listed;
    for (const StatementRow& row : tree.Descendants(receivables))
        if (row.level == receivables->level + 1 && row.IsHeading() && page.GetList().RowOfNode(&row) != NoRow)
            listed += row.amount.current;
    EXPECT_EQ(listed.ToText(NumberMode::Grouped), CNum2(receivables->amount.current).ToText(NumberMode::Grouped));
}

// 8810 takes a reserve set aside as a debit, and one reversed as a credit on 8819's post: each balance shows on the row of its own side
// alone, as a cost or an income.
TEST(TemplateEditor, ShowsTheBalanceOfAnAccountSplitBySideOnTheRowOfItsSide)
{
    const struct {
        int balance;
        QStringList debit, credit;      // amount and side as listed with "Alla"
        bool debitListed, creditListed; // with "Endast använda"
    } cases[] = {{-40'000, {QString(), u"Debet"_s}, {u"40\u00A0000,00"_s, u"Kredit"_s}, false, true},
                 {40'000, {u"-40\u00A0000,00"_s, u"Debet"_s}, {QString(), u"Kredit"_s}, true, false}};
    for (const auto& [balance, debit, credit, debitListed, creditListed] : cases) {
        TemplateFrame frame(RuleSet::K3);
        CKonto& reserve = frame.GetBooks().accounts.FindOrAddAccount(8810);
        reserve.KONTONAMN = u"Förändring av periodiseringsfond"_s;
        reserve.BASKONTO = 8810; // the chart's mapping: a credit goes to 8819
        reserve.BASKONTOKR = 8819;
        SetBalance(frame.GetBooks().accounts, 8810, CNum2(balance));
        auto& page = frame.Open<CBrRrMallDlg>(Page::IncomeTemplate);
        page.SetShowAllRows(true);
        page.OnExpandAll();
        const StatementRow* debitRow = frame.GetStatements().FindAccountRow(8810, BalanceSide::Debit);
        const StatementRow* creditRow = frame.GetStatements().FindAccountRow(8810, BalanceSide::Credit);
        ASSERT_TRUE(debitRow && creditRow && debitRow != creditRow) << balance;
        EXPECT_EQ(ShownAmounts(page, debitRow), debit) << balance;
        EXPECT_EQ(ShownAmounts(page, creditRow), credit) << balance;
        page.SetShowAllRows(false);
        EXPECT_EQ(page.GetList().RowOfNode(debitRow) != NoRow, debitListed) << balance;
        EXPECT_EQ(page.GetList().RowOfNode(creditRow) != NoRow, creditListed) << balance;
    }
}

TEST(TemplateEditor, HasNoNoticeableWaitWith1300Accounts)
{
    TemplateFrame frame;
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    std::map<int, QList<int>> basesByClass; // the base accounts in use, by the first digit
    for (const CKonto& account : accounts.All())
        if (account.BASKONTO > 0)
            basesByClass[account.BASKONTO / 1000].append(account.BASKONTO);
    {
        const BooksNotices::Batch batch(frame.GetBooks().notices);
        for (int number = 1000, k = 0; accounts.GetCount() < 1300 && number <= 9999; ++number) {
            const auto bases = basesByClass.find(number / 1000);
            if (accounts.AccountExists(number) || bases == basesByClass.end())
                continue;
            CKonto& account = accounts.FindOrAddAccount(number);
            account.KONTONAMN = "Konto " + QString::number(number);
            account.BASKONTO = bases->second[k++ % bases->second.size()];
            account.BOKSALDO = CNum2(100 + k);
        }
        accounts.SortAccounts();
        accounts.InvalidateResults();
    }
    ASSERT_EQ(accounts.GetCount(), 1300);

    QElapsedTimer clock;
    const auto timed = [&](const char* what, const std::function<void()>& work) {
        clock.start();
        work();
        const qint64 ms = clock.elapsed();
        std::printf("%-40s %5lld ms\n", what, static_cast<long long>(ms));
        EXPECT_LT(ms, TimeLimitMs(300)) << what;
    };
    CBrRrMallDlg* page = nullptr;
    timed("opening the balance-sheet template", [&] { page = &frame.Open<CBrRrMallDlg>(Page::BalanceTemplate); });
    StatementTree& tree = page->GetTree();
    const int number = FirstAccountRow(tree).GetAccountNumber();
    timed("a changed balance", [&] {
        accounts.FindAccount(number)->BOKSALDO += CNum2(1);
        accounts.PropagateAccountChange(number);
    });
    timed("adding a heading", [&] { AddHeading(*page, *static_cast<StatementRow*>(tree.GetFirst()), "Provrubrik", ""); });
    timed("showing all rows", [&] { page->SetShowAllRows(true); });
    timed("undo", [&] { page->OnUndo(); });
    // The new balances leave the balance sheet unbalanced, of which the changed page warns as it is left.
    User().Answer(u"Fortsätt ändå");
    timed("opening the income-statement template", [&] { frame.Open<CBrRrMallDlg>(Page::IncomeTemplate); });
}

TEST(TemplateEditor, PreviewsACopyOfTheStatement)
{
    struct RecordingHost : IPrintHost {
        void ShowPreview(std::unique_ptr<CPrintDocument> job, PreviewKind) override { pages.append(job->GetPageCount()); }
        QList<int> pages;
    } host;
    SetPrintHost(&host);
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::BalanceTemplate);
    const QByteArray before = frame.Bytes(StatementKind::BalanceSheet);
    const CNum2 total =
        page.GetTree().GetFirst() ? CNum2(static_cast<StatementRow*>(page.GetTree().GetFirst())->amount[Year::Current]) : CNum2();
    EXPECT_EQ(page.GetPreviewFlags(Language::English), StatementPrint::AnnualReport | StatementPrint::English);
    page.OnPreview(Language::Swedish);
    SetPrintHost(nullptr);
    ASSERT_EQ(host.pages.size(), 1);
    EXPECT_GE(host.pages[0], 1);
    EXPECT_EQ(frame.Bytes(StatementKind::BalanceSheet), before);
    // The page still shows kronor and öre, not the report's rounded units.
    EXPECT_EQ(CNum2(static_cast<StatementRow*>(page.GetTree().GetFirst())->amount[Year::Current]), total);
}

TEST(TemplateEditor, RowPrintPropertiesNameTheTemplateDefaultsAndTakeATypedSize)
{
    TemplateFrame frame;
    StatementRow row;
    row.style.rowHeight = 75;
    CEgenskapBrRrRad dialog(row, RowPrintDefaults{.size = 10, .height = 100, .bold = true}, false);
    dialog.Create();
    auto& size = *dialog.GetItem<CPCombo>(CEgenskapBrRrRad::Size);
    auto& bold = *dialog.GetItem<CPCombo>(CEgenskapBrRrRad::Bold);
    EXPECT_EQ(size.GetText(), "Standard (10)");
    EXPECT_EQ(bold.GetText(), "Standard (Ja)");
    EXPECT_EQ(dialog.GetItem<CPCombo>(CEgenskapBrRrRad::Italic)->GetText(), "Standard (Nej)");
    EXPECT_EQ(dialog.GetItem<CPCombo>(CEgenskapBrRrRad::Height)->GetText(), "75");

    // A size that is neither the template's nor a number is refused, and nothing is stored.
    size.setCurrentText("x");
    dialog.EndWithOK();
    EXPECT_EQ(User().LastText(), "Storlek på font saknas.");
    EXPECT_EQ(row.style.fontSize, RowStyle::byLevel);

    size.setCurrentText("15");
    bold.setCurrentText("Nej");
    dialog.EndWithOK();
    EXPECT_EQ(row.style.fontSize, 15);
    EXPECT_EQ(row.style.bold, 0);
    EXPECT_EQ(row.style.italic, RowStyle::byLevel);
    EXPECT_EQ(row.style.rowHeight, 75);
}

// A sum adds up what stands above it, so a row moved past it with the arrows changes it, and the page lists the new amount at once,
// as the preview prints it.
TEST(TemplateEditor, ARowMovedWithTheArrowsPastASumChangesTheSumAsListed)
{
    TemplateFrame frame;
    auto& page = frame.Open<CBrRrMallDlg>(Page::IncomeTemplate);
    page.SetShowAllRows(true);
    page.OnExpandAll();
    StatementTree& tree = page.GetTree();
    StatementRow* financial = tree.FindRowByName(u"Finansiella poster");
    const StatementRow* operating = tree.FindRowByName(u"Rörelseresultat");
    const StatementRow* financialSum = tree.FindRowByName(u"Summa finansiella poster");
    ASSERT_TRUE(financial && operating && financialSum);
    ASSERT_EQ(tree.GetNext(tree.GetLastDescendant(financial)), tree.FindRowByName(u"Resultat efter finansiella poster"));
    const auto listed = [&](const StatementRow* row) { return CNum2::FromText(ShownAmounts(page, row).value(0)); };
    const CNum2 operatingBefore = listed(operating);
    const CNum2 financialItems = listed(financialSum);
    ASSERT_NE(financialItems, CNum2(0)); // the example pays interest

    page.GetList().SelectNode(financial);
    page.OnMoveRowUp();
    ASSERT_EQ(tree.GetNext(tree.GetLastDescendant(financial)), operating);
    EXPECT_EQ(listed(operating).ToText(NumberMode::Grouped), (operatingBefore + financialItems).ToText(NumberMode::Grouped));
}
