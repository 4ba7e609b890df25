/*
 * Exercises the tree of appendices of a closing and the links that carry account changes to their
 * cells. Main appendices stand for statement rows, and the forms that tests add for an account are
 * placed below the main appendix of its row. Numbers are worked out over the tree and stored in
 * the blocks, from where the tests read them back as lines of text. The link tests share the
 * fixture under a second name: they enter accounts in forms, propagate a change through the books
 * and look at which forms were recalculated or lost their ready mark.
 */
#include "StandInForms.h"
#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "closing/model/fixtures/Section.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

namespace {

// Row ids of the balance sheet in the example closing. Forms for account 1510 land below the
// receivables, those for 1910 and 1930 below cash.
constexpr int receivablesRow = 41;
constexpr int cashRow = 55;

// Shows every node, as a fully expanded list does.
class ListView : public IAppendixListView {
public:
    // Registers itself with the tree and marks the nodes that exist now; nodes added later are not
    // marked here.
    explicit ListView(CBilageTreeNodePtrList& tree)
    {
        tree.view = this;
        for (CBilageNodeInfo& node : tree.Nodes())
            node.shown = true;
    }
    // Written by the tree through SelectNode, so a test can see where the selection went.
    CBilageNodeInfo* selected = nullptr;

    CBilageNodeInfo* GetSelectedNode() const override { return selected; }
    void SelectNode(CBilageNodeInfo& node) override { selected = &node; }
    void RemoveRows(const CBilageNodeInfo&) override {}
    void Repaint() override {}
};

class AppendixTree : public testing::Test {
protected:
    // Dereferences the result of the search unchecked, so the row must have a main appendix. Row
    // 54, a heading, has none.
    CBilageNodeInfo& MainOf(int rowId) { return *tree.FindAppendixNodeForTemplateLine(rowId); }
    StandInForm& Add(int baseAccount, const QString& title = "Bilaga")
    {
        // The cast holds because the block is asked for by the kind of StandInForm.
        return static_cast<StandInForm&>(data.AddAppendix(StandInForm::kind, baseAccount, title));
    }
    // Renumbers the whole tree before reading. Use Numbers instead to see what an addition did by
    // itself.
    QStringList Numbered()
    {
        tree.RenumberAppendices();
        return Numbers();
    }
    // As the last numbering left them.
    QStringList Numbers() const
    {
        QStringList lines;
        for (const CBlkData2* block : tree.ListBlocks()) {
            // Blocks without a number, such as main appendices not in use, are left out of the
            // list.
            if (!block->GetAppendixNumberText().isEmpty())
                lines.append(block->GetAppendixNumberText() + ' ' + block->GetName());
        }
        return lines;
    }
    // Two sub-appendices of the receivables, cash with accounts alone, and one of the sales.
    void Fill()
    {
        // Comes before the form for 3010, as the tree starts with the balance sheet alone and the
        // sales row would have no main appendix.
        tree.BuildIncomeStatementAppendices();
        Add(1510, "A");
        Add(1510, "B");
        // Cash gets no form of its own here, so this flag is what brings it into use and gives it
        // a number.
        static_cast<StandInMain*>(MainOf(cashRow).GetBlock())->hasAccounts = true;
        Add(3010, "C");
    }

    // Declared before data, so that it exists while the example closing is built and until it has
    // been destroyed.
    StandInForms forms;
    ExampleClosing data;
    CBilageTreeNodePtrList& tree = data.appendixTree;
    CKontoToUpdate& links = data.accountLinks;
    Books& books = data.books;
};

using AccountLinks = AppendixTree;

} // namespace

TEST_F(AppendixTree, HasAMainAppendixForEachRowThatTakesAccounts)
{
    EXPECT_TRUE(tree.GetFirst()->IsBalanceSheetHeading());
    EXPECT_FALSE(tree.HasIncomeStatementHeading());
    const CBlkData2* cash = MainOf(cashRow).GetBlock();
    EXPECT_EQ(cash->Text(HeaderCell::Title).GetText(), "Kassa och bank");
    EXPECT_EQ(cash->statementRowId, cashRow);
    EXPECT_FALSE(tree.FindAppendixNodeForTemplateLine(54)) << "the heading above the cash row";
    EXPECT_FALSE(tree.FindOtherAppendixWithBalanceRow(cashRow, cash));

    tree.BuildIncomeStatementAppendices();
    const int count = tree.GetCount();
    // Building a second time must add nothing.
    tree.BuildIncomeStatementAppendices();
    EXPECT_EQ(tree.GetCount(), count);
    EXPECT_TRUE(MainOf(cashRow).AllowsOwnAppendix());
    EXPECT_FALSE(tree.GetLast()->AllowsOwnAppendix());
}

TEST_F(AppendixTree, NumbersTheAppendicesInUse)
{
    Fill();
    EXPECT_EQ(Numbered(), (QStringList{"1 Kundfordringar", "1.1 A", "1.2 B", "2 Kassa och bank", "3 Nettoomsättning", "3.1 C"}));

    CBlkData2& cash = *MainOf(cashRow).GetBlock();
    // A number entered in the cell is reserved for the block. Receivables comes first in the tree
    // but finds 1 taken and gets 2, and the sales get 3. Clearing numberReserved further down
    // releases it.
    cash.SetCellText(HeaderCell::AppendixNumber, "1");
    EXPECT_EQ(Numbered(), (QStringList{"2 Kundfordringar", "2.1 A", "2.2 B", "1 Kassa och bank", "3 Nettoomsättning", "3.1 C"}));
    cash.numberReserved = false;

    // With the income statement selected, the balance sheet's appendices drop out of the numbering
    // and the sales start at 1.
    books.closing.appendixListView = int(AppendixSelection::IncomeStatement);
    EXPECT_EQ(Numbered(), (QStringList{"1 Nettoomsättning", "1.1 C"}));
    EXPECT_FALSE(tree.GetFirst()->IsInUse(&tree, UseScope::Selection));

    books.closing.appendixListView = int(AppendixSelection::Used);
    // With main appendices unnumbered, forms move up a level: A becomes 1 instead of 1.1, and the
    // form below it 1.1. The node after the receivables is A, its first form.
    books.closing.mainAppendicesNumbered = 0;
    tree.AddSubAppendix(*tree.GetNext(&MainOf(receivablesRow)), "A1", StandInForm::kind);
    EXPECT_EQ(Numbered(), (QStringList{"1 A", "1.1 A1", "2 B", "3 C"}));
}

// Each addition numbers what it added, as a numbering of the whole tree would have: after the last of its parent's, past a number
// that the user gave, below a form added before it, and the whole tree where a main appendix comes into use and those after it move.
TEST_F(AppendixTree, NumbersFormsAddedOneAtATimeAsTheWholeTreeIsNumbered)
{
    tree.BuildIncomeStatementAppendices();
    Add(1510, "A");
    Add(3010, "C");
    EXPECT_EQ(Numbered(), (QStringList{"1 Kundfordringar", "1.1 A", "2 Nettoomsättning", "2.1 C"}));

    Add(1510, "B");
    // Read without renumbering, so that the numbers are those that the addition itself set.
    EXPECT_EQ(Numbers(), (QStringList{"1 Kundfordringar", "1.1 A", "1.2 B", "2 Nettoomsättning", "2.1 C"}));
    // Brings cash into use between the two numbered main appendices, so the sales have to move
    // from 2 to 3 and C from 2.1 to 3.1.
    Add(1910, "F");
    EXPECT_EQ(Numbers(), (QStringList{"1 Kundfordringar", "1.1 A", "1.2 B", "2 Kassa och bank", "2.1 F", "3 Nettoomsättning", "3.1 C"}));

    CBlkData2* c = nullptr;
    for (CBlkData2* block : data.blocks.BlocksOfKind(StandInForm::kind))
        if (block->GetName() == "C")
            c = block;
    ASSERT_TRUE(c);
    // The number is reserved although C lies below the sales. D can still take 1.3, but E must
    // pass 1.4 and becomes 1.5.
    c->SetCellText(HeaderCell::AppendixNumber, "1.4");
    CBilageNodeInfo& d = *tree.FindNode(Add(1510, "D"));
    Add(1510, "E");
    tree.AddSubAppendix(d, "G", StandInForm::kind);
    tree.RenumberAppendices();
    EXPECT_EQ(Numbers(), (QStringList{"1 Kundfordringar", "1.1 A", "1.2 B", "1.3 D", "1.3.1 G", "1.5 E", "2 Kassa och bank", "2.1 F",
                                      "3 Nettoomsättning", "1.4 C"}));
}

// A form added below a parent ends its subtree, past what was added below its last form or elsewhere since, and past a deletion.
TEST_F(AppendixTree, AddsEachFormAfterAllThatItsParentHolds)
{
    Add(1510, "A");
    Add(1910, "F");
    CBilageNodeInfo& b = *tree.FindNode(Add(1510, "B"));
    // G now ends the subtree of the receivables, so H has to be placed after G and not between B
    // and G.
    tree.AddSubAppendix(b, "G", StandInForm::kind);
    Add(1510, "H");
    EXPECT_EQ(Numbered(), (QStringList{"1 Kundfordringar", "1.1 A", "1.2 B", "1.2.1 G", "1.3 H", "2 Kassa och bank", "2.1 F"}));

    tree.DeleteAppendixNode(*tree.FindNode(Add(1510, "I")));
    Add(1510, "J");
    Add(1910, "K");
    EXPECT_EQ(Numbered(),
              (QStringList{"1 Kundfordringar", "1.1 A", "1.2 B", "1.2.1 G", "1.3 H", "1.4 J", "2 Kassa och bank", "2.1 F", "2.2 K"}));
}

TEST_F(AppendixTree, DeletesAnAppendixWithAllThatBelongsToIt)
{
    Fill();
    CBilageNodeInfo& receivables = MainOf(receivablesRow);
    // These posts are tied to appendices by number. Deleting the receivables has to take the first
    // along and leave the one for cash.
    books.appendixActions.AddPost().code = receivables.appendixNumber;
    books.appendixActions.AddPost().code = MainOf(cashRow).appendixNumber;
    // The references point at C and A by position among blocks of their kind: A is 0, B is 1 and C
    // is 2. Once A and B are gone, the one to A must disappear and the other still lead to C, now
    // the sole form.
    data.blocks.AddRecentAppendix({StandInForm::kind, 2});
    data.blocks.AddRecentAppendix({StandInForm::kind, 0});
    ListView view(tree);
    view.selected = &receivables;
    // Taken before the deletion, since the selection is expected to move to this node when the
    // selected one goes.
    const CBilageNodeInfo* above = tree.GetPrev(&receivables);
    const size_t blockCount = data.blocks.AllBlocks().size();

    // No answer has been scripted yet, so the question is not confirmed and nothing is deleted.
    EXPECT_FALSE(tree.AskDeleteAppendix(&receivables));
    // The heading is refused even with the question skipped, so the refusal does not come from the
    // user.
    EXPECT_FALSE(tree.AskDeleteAppendix(tree.GetFirst(), CBilageTreeNodePtrList::Question::Skip));
    User().Answer(u"Ja");
    EXPECT_TRUE(tree.AskDeleteAppendix(&receivables));
    EXPECT_EQ(User().LastText(), "Ska 'Kundfordringar' och dess underbilagor tas bort?");
    // Three blocks go: the main appendix and its forms A and B.
    EXPECT_EQ(data.blocks.AllBlocks().size(), blockCount - 3);
    EXPECT_EQ(books.appendixActions.GetCount(), 1);
    EXPECT_EQ(view.selected, above);
    EXPECT_EQ(Numbered(), (QStringList{"1 Kassa och bank", "2 Nettoomsättning", "2.1 C"}));
    ASSERT_EQ(data.blocks.GetRecentAppendixCount(), 1);
    EXPECT_EQ(data.blocks.GetBlock(data.blocks.GetRecentAppendix(0))->GetName(), "C");

    EXPECT_TRUE(tree.DeleteAppendicesIf([](const CBilageNodeInfo& node, const CBlkData2&) { return !node.AllowsOwnAppendix(); }));
    EXPECT_FALSE(tree.HasIncomeStatementHeading());
}

TEST_F(AppendixTree, DropsFetchedLedgersAndClearsTheRestForANewYear)
{
    // Both forms belong to the receivables and differ in this flag. Removing supplier ledgers
    // touches neither; removing customer ledgers drops the fetched one and keeps the typed one.
    Add(1510).fetched = true;
    StandInForm& typed = Add(1510);
    typed.Num(StandInForm::amount) = 100;
    typed.GetStatus().SetDone();
    EXPECT_FALSE(data.RemoveImportableAppendices({.suppliers = true}));
    EXPECT_TRUE(data.RemoveImportableAppendices({.customers = true}));
    EXPECT_EQ(data.blocks.BlocksOfKind(StandInForm::kind), std::vector<CBlkData2*>{&typed});

    // The form itself stays in the tree; its amount and its ready mark are cleared.
    data.ClearAllForNewYear(CBokfData::NewYearStep::AskedFor);
    EXPECT_TRUE(typed.Num(StandInForm::amount).IsEmpty());
    EXPECT_FALSE(typed.IsReady());
    EXPECT_TRUE(books.closing.newYearDone);
}

TEST_F(AppendixTree, RelinksMainAppendicesToNewStatementRows)
{
    FakePrintHost host;
    data.statements.CalculateAmounts();
    // The ids are collected while they are still the old ones, after the amounts they depend on
    // have been calculated. Relinking later compares against this set.
    const RowsWithAmounts rows = tree.CollectRowsWithAmounts();
    EXPECT_TRUE(rows.ids.contains(cashRow));
    CBilageNodeInfo& cash = MainOf(cashRow);
    CBilageNodeInfo& receivables = MainOf(receivablesRow);

    // Only the id changes, as in a replaced template, so the title is what can lead cash from 55
    // to 900.
    data.statements.FindRowById(cashRow)->id = 900;
    tree.RelinkMainAppendices(rows.ids, Relink::ByTitle);
    EXPECT_EQ(cash.rowIds[0], 900);
    EXPECT_EQ(cash.GetBlock()->statementRowId, 900);
    EXPECT_EQ(receivables.rowIds[0], receivablesRow);

    data.statements.FindRowById(receivablesRow)->id = 901;
    // The title is not used in this mode, so receivables loses its row 41 although a row with its
    // title exists as 901. Cash already points to 900, which exists, and keeps it.
    tree.RelinkMainAppendices(rows.ids, Relink::DropMissing);
    EXPECT_FALSE(receivables.HasAnyRowId());
    EXPECT_TRUE(cash.HasRowId(900));
    // Each of the two relinks showed one log; the second is the one that names the receivables.
    ASSERT_EQ(host.textDialogs.size(), 2u);
    EXPECT_TRUE(host.textDialogs[1].text.contains("Kundfordringar"));
}

// The log of main appendices whose rows are gone names each by its title as written, in the window and on paper, which read an at
// sign as a code of the print engine: "@f" set the rest in bold without its "f" and "@p" ended the page.
TEST_F(AppendixTree, NamesTheMainAppendicesThatLostTheirRowsAsTheirTitlesAreWritten)
{
    const FakePrintHost host;
    const struct {
        int row;
        QString title;
    } cases[] = {{receivablesRow, QStringLiteral("Fordringar kund@foretag.se")}, {cashRow, QStringLiteral("Kassa @p bank")}};
    data.statements.CalculateAmounts();
    const RowsWithAmounts rows = tree.CollectRowsWithAmounts();
    for (const auto& [row, title] : cases) {
        MainOf(row).GetBlock()->SetName(title);
        // Gives 941 and 955, so that neither of the ids collected above is found any more and both
        // titles reach the log.
        data.statements.FindRowById(row)->id = 900 + row;
    }
    tree.RelinkMainAppendices(rows.ids, Relink::DropMissing);
    ASSERT_EQ(host.textDialogs.size(), 1u);
    // Compares the lines as they are printed, since the raw text of the dialog would not show a
    // title cut or altered by a print code.
    const QStringList printed = PrintedLogLines(host.textDialogs[0].text);
    for (const auto& [row, title] : cases)
        EXPECT_TRUE(printed.contains(title)) << title.toStdString() << "\n" << printed.join(u'\n').toStdString();
}

TEST_F(AppendixTree, ConvertsTheNodesOfOlderFiles)
{
    // The conversion depends on the version of the file: 81 becomes 97 in version 63 but stays 81
    // in version 64.
    const struct {
        int version, stored, expected;
    } cases[] = {{16, 61, 62}, {16, 62, 63}, {22, 9, 85}, {63, 81, 97}, {64, 81, 81}};
    for (const auto& [version, stored, expected] : cases) {
        Section record;
        // The stored kind is written twice, for the block and for its parent, and both must be
        // converted alike.
        record.Texts({"Kassa\r\nbank"}).Ints({2, 1, 0, 0, 1, stored, 7}).Texts({"022.B"}).Ints({stored, 6});
        record.Ints({11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).Ints({5});
        CBilageNodeInfo node(data.blocks.context);
        ASSERT_TRUE(record.ReadBy(version, [&](CPCacheFile& file) { return node.Read(file); }));
        EXPECT_EQ(int(node.blockKind), expected);
        EXPECT_EQ(int(node.parentKind), expected);
        // Below version 48 a line break in the text becomes a space, so versions 16 and 22 give
        // one line while 63 and 64 keep the break.
        EXPECT_EQ(node.text, version < 48 ? "Kassa bank" : "Kassa\r\nbank");
        // Row ids 1 to 11 are written, but the last one held is 10: the eleventh is not kept.
        EXPECT_EQ(node.rowIds.back(), 10);
        EXPECT_EQ(node.appendixType, AppendixType::ExternalDocument);
    }
}

TEST_F(AccountLinks, CarryAChangedAccountToTheAppendicesThatUseIt)
{
    // Three ways to depend on 1930: through an account cell, through the field code 7651 that the
    // account carries, and as a mere listener. The first two lose their ready marks; the listener
    // is handed the new balance and stays ready.
    StandInForm &byAccount = Add(1930), &byCode = Add(1930), &unrelated = Add(1930);
    books.accounts.FindAccount(1930)->SRU2 = 7651;
    byAccount.Int(HeaderCell::Account) = 1930;
    // No link is set by hand for this form; entering the account and recalculating has to be
    // enough.
    byAccount.RecalculateAll();
    links.AddFieldCodeLink(StandInForm::kind, byCode.GetAppendixNumber(), 7651);
    links.AddAccountListener(unrelated);
    for (StandInForm* form : {&byAccount, &byCode, &unrelated}) {
        form->GetStatus().SetDone();
        // Forgets the recalculations of the setup, so that the list shows what the change alone
        // caused.
        form->recalculated.clear();
    }

    books.accounts.FindAccount(1930)->BOKSALDO = 500;
    books.accounts.PropagateAccountChange(1930);
    EXPECT_EQ(byAccount.recalculated, std::vector<CellId>{HeaderCell::Account});
    EXPECT_EQ(byAccount.Num(HeaderCell::Balance), 500_kr);
    EXPECT_FALSE(byAccount.IsReady());
    EXPECT_FALSE(byCode.IsReady());
    EXPECT_TRUE(unrelated.IsReady());
    EXPECT_EQ(unrelated.buffered, (QList<QPair<int, CNum2>>{{1930, 500}}));

    const std::vector<AppendixLinkLine> lines = links.ListAppendixLinks(1930);
    // The link by field code is not listed under the account, so one line remains.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].number + lines[0].status, "1.1Ändrad");
    EXPECT_TRUE(links.IsAccountCoveredBy(*MainOf(cashRow).GetBlock(), 1930));
    // Twice this amount is beyond what the number type holds, which makes the total invalid. Such
    // a total leaves the account covered, whereas an own amount of 1 ends the coverage.
    const CNum2 large = CNum2::FromText(u"9000000000000");
    byAccount.Num(StandInForm::amount) = large + large;
    ASSERT_TRUE(byAccount.GetBlockTotal().IsInvalid());
    EXPECT_TRUE(links.IsAccountCoveredBy(*MainOf(cashRow).GetBlock(), 1930)) << "an overflowed total is no amount of its own";
    byAccount.Num(StandInForm::amount) = 1;
    EXPECT_FALSE(links.IsAccountCoveredBy(*MainOf(cashRow).GetBlock(), 1930));

    tree.DeleteAppendixNode(MainOf(cashRow));
    EXPECT_TRUE(links.GetLinks().empty());
    // The forms are gone by now; the change must pass without reaching for them.
    books.accounts.PropagateAccountChange(1930);
}

TEST_F(AccountLinks, FindTheCellsOfOtherBlocksOnceABlocksLinksAreRemoved)
{
    for (const int number : {7, 8, 9})
        for (const CellId cell : {1000, 1001})
            links.SetAppendixLink(StandInForm::kind, number, cell, 1910);
    // With noCell the links of all cells of block 7 go, while the next call removes a single cell
    // of block 8.
    links.RemoveLinks(StandInForm::kind, 7, noCell);
    links.RemoveLinks(StandInForm::kind, 8, 1000);
    links.SetAppendixLink(StandInForm::kind, 9, 1001, 1930);
    // Account 0 removes the existing link. Cell 1000 of block 8, removed earlier, is then entered
    // anew and so comes last, while the changed cell of block 9 kept its place.
    links.SetAppendixLink(StandInForm::kind, 8, 1001, 0);
    links.SetAppendixLink(StandInForm::kind, 8, 1000, 1940);
    QStringList left;
    for (const CDtUnikIdo& link : links.GetLinks())
        left << QString("%1 %2 %3").arg(link.appendixNumber).arg(link.cell).arg(link.account);
    EXPECT_EQ(left, (QStringList{"9 1000 1910", "9 1001 1930", "8 1000 1940"}));
}

TEST_F(AccountLinks, ACellWithoutAnAccountFollowsNoChange)
{
    StandInForm& form = Add(1930);
    // Account 0 means no account here, so a change reported for account 0 must not match this
    // cell.
    links.SetAppendixLink(StandInForm::kind, form.GetAppendixNumber(), HeaderCell::Account, 0);
    form.GetStatus().SetDone();
    form.recalculated.clear();
    books.accounts.PropagateAccountChange(0); // as an empty row of a closing transaction gives
    EXPECT_TRUE(form.IsReady());
    EXPECT_TRUE(form.recalculated.empty());
}

TEST_F(AccountLinks, RefillTheAnalysisOfTheOldAndTheNewAccount)
{
    struct Analysis : IAccountAnalysis {
        int refills = 0;
        int GetShownAccount() const override { return 1930; }
        void RefillLists() override { ++refills; }
    } analysis;
    links.analysis = &analysis;
    links.AddFieldCodeLink(StandInForm::kind, 9, 7651);
    // The analysis shows 1930. Linking to 1910 does not concern it; changing to 1930 refills it,
    // and so does leaving 1930 for 1940. The removal by 0 refills it a third time, and the field
    // code link is all that remains.
    for (const int account : {1910, 1930, 1940, 0})
        links.SetAppendixLink(StandInForm::kind, 9, 1000, account);
    EXPECT_EQ(analysis.refills, 3) << "the new account, the old one, and the removal";
    EXPECT_EQ(links.GetLinks().size(), 1u);

    // A cell not linked yet is entered without an account, and keeps its place ahead of later cells when it gets one.
    links.SetAppendixLink(StandInForm::kind, 9, 1001, 0);
    links.SetAppendixLink(StandInForm::kind, 9, 1002, 1930);
    links.SetAppendixLink(StandInForm::kind, 9, 1001, 1930);
    // The field code link comes first, followed by cells 1001 and 1002 in the order they were
    // entered.
    ASSERT_EQ(links.GetLinks().size(), 3u);
    EXPECT_EQ(links.GetLinks()[1].cell, 1001);
    EXPECT_EQ(links.GetLinks()[1].account, 1930);
    EXPECT_FALSE(links.FindLedgerSpecificationBlock(0));
}
