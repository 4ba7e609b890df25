/*
 * Shows the closing's appendix tree as a list page and carries out the commands on it, from
 * creating and moving appendices to opening them, searching among them and proposing transactions.
 * CVallKorBilDlg is the page and CVallKorsBilTreeList its list; both work directly on the tree
 * that Data() holds, so a change here is a change in the closing. OnInitDialog registers the page
 * with the tree and the frame, creates the blocks that are lacking and numbers the appendices, and
 * OnDestroy undoes the registration. The functions after the page's methods work on a node, a
 * block or a position among the recent appendices, and the page's commands end up in them.
 */
#include "blocks/ui/AppendixList.h"

#include "Util/PUtil/controls/CtrlHost.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/Wildcard.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameHooks.h"
#include "app/base/views/DialogView.h"
#include "blocks/engine/tree/AppendixRows.h"
#include "blocks/engine/tree/KontoToUpdate.h"
#include "blocks/ui/AppendixListView.h"
#include "blocks/ui/BilagaSkapa.h"
#include "blocks/ui/BlkFrame.h"
#include "blocks/ui/DocumentAppendices.h"
#include "blocks/ui/OleAppendices.h"
#include "closing/model/AccountNumbers.h"
#include "closing/store/BokfData.h"
#include "report/statements/Statements.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QTimer>
#include <set>

namespace {

constexpr int transactionsCommand = 32865;
// The recent appendices take recentCount ids in a row from here, 33126 to 33130, and the distance
// from the first is the position in the recent list.
constexpr int firstRecentCommand = 33126;
constexpr int recentCount = 5;

CBokfData& Data()
{
    return Frame().Data();
}

// The appendix commands as the menus name them; the key follows a tab, or stands in brackets at the end of the tip.
constexpr struct {
    int command;
    QStringView text;
} appendixMenuItems[] = {{Cmd::New, u"&Skapa... \tCtrl+N"},
                         {Cmd::Change, u"&Ändra uppgifter...\tCtrl+Ä"},
                         {Cmd::Delete, u"&Ta bort \tCtrl+R"},
                         {Cmd::MarkReady, u"K&larmarkera\tCtrl+Skift+K"},
                         {Cmd::ShowList, u"Visa listan\nLista (Ctrl+L)"},
                         {transactionsCommand, u"Visa vallkorstransaktioner\nVallkorstransaktioner (Ctrl+T)"}};

// Without a tab, the key is what stands between the last opening bracket and a closing bracket at
// the very end, so "Lista (Ctrl+L)" gives Ctrl+L. A text with neither gives an empty key. "Skift"
// becomes "Shift" because the portable format knows the English key names.
QKeySequence KeyOfMenuText(QStringView text)
{
    QStringView key;
    if (const qsizetype tab = text.indexOf(u'\t'); tab >= 0)
        key = text.sliced(tab + 1);
    else if (const qsizetype open = text.lastIndexOf(u'('); open >= 0 && text.endsWith(u')'))
        key = text.sliced(open + 1, text.size() - open - 2);
    return QKeySequence::fromString(key.toString().replace(QStringLiteral("Skift"), QStringLiteral("Shift")), QKeySequence::PortableText);
}

} // namespace

CVallKorsBilTreeList::CVallKorsBilTreeList(CBilageTreeNodePtrList& tree, QWidget* parent) : CPTreeList(parent), tree(tree)
{
    // Without the focus the selected row is light grey on the usual white and black, so that it does not look active.
    QPalette colours = palette();
    if (colours.color(QPalette::Base) == Qt::white && colours.color(QPalette::Text) == Qt::black) {
        colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(192, 192, 192));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        setPalette(colours);
    }
}

// The headings of the two statements cannot be folded: the call ends here for them, and
// CanToggleHeading gives the same answer. A change to one of the two has to be made in the other.
void CVallKorsBilTreeList::ToggleNode(CNodeInfo* node, int row)
{
    const auto* appendix = static_cast<CBilageNodeInfo*>(node);
    if (appendix && (appendix->IsBalanceSheetHeading() || appendix->IsIncomeStatementHeading()))
        return;
    CPTreeList::ToggleNode(node, row);
}

bool CVallKorsBilTreeList::CanToggleHeading(int row) const
{
    // The row must hold a node, as the result is used untested.
    const auto* node = static_cast<const CBilageNodeInfo*>(GetNodeAtRow(row));
    return !node->IsBalanceSheetHeading() && !node->IsIncomeStatementHeading();
}

namespace {

// Two rows of a statement may bear one name, as the law names the long-term and the short-term "Övriga skulder till
// kreditinstitut" alike: the list tells their main appendices apart by the heading of the row, "(Långfristiga skulder)".
QString DistinctName(const CBilageTreeNodePtrList& tree, const CBilageNodeInfo& appendix, const QString& name)
{
    if (!appendix.IsMainAppendix())
        return name;
    // The appendix itself is left out, or its own name would count as shared. Case is ignored, so
    // names that differ in nothing else are told apart too.
    const bool shared = std::ranges::any_of(tree.Nodes(), [&](const CBilageNodeInfo& other) {
        return &other != &appendix && other.IsMainAppendix() && CompareTextNoCase(other.ShownName(), name) == 0;
    });
    // The heading is read from the statements of the open closing; without one the plain name has
    // to do.
    if (!shared || !FrameIfAny() || !Frame().IsDocumentOpen())
        return name;
    const QString heading = StatementHeadingOf(Data().statements, appendix);
    return heading.isEmpty() ? name : name + QStringLiteral(" (") + heading + u')';
}

} // namespace

QString CVallKorsBilTreeList::GetNodeText(const CNodeInfo& node) const
{
    const auto& appendix = static_cast<const CBilageNodeInfo&>(node);
    const QString name = DistinctName(tree, appendix, appendix.ShownName());
    if (appendix.blockKind == BlockKind::None || int(appendix.blockKind) <= 0)
        return name;
    const CBlkData2* block = appendix.GetBlock();
    if (!block)
        return name;
    // A sub-appendix leaves the balance column empty; its amount would otherwise look like a
    // balance of the statement row.
    const QString balance =
        appendix.IsMainAppendix() ? block->GetBlockTotal().ToText(NumberMode::Grouped, usualSeparator, usualSeparator) : QString();
    // The fields follow the captions set in Build: document, balance, actions and number. The
    // actions field is left empty here, and the empty last field ends the text with a tab. A
    // change in the columns must be made in both places.
    return QStringList{name, balance, {}, block->GetAppendixNumberText(), {}}.join(u'\t');
}

void CVallKorsBilTreeList::keyPressEvent(QKeyEvent* event)
{
    // Enter opens the current row when no modifier is held and a row is selected; otherwise the
    // base list gets the key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier && GetCurSel() >= 0) {
        ActivateCurrentNode();
        return;
    }
    // The page's Föregående and Nästa, a row at a time, rather than the list's page up and down.
    if ((event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) && event->modifiers() == Qt::ControlModifier) {
        // An ignored key event is passed on by Qt to the parent widget, which is how the page gets
        // to see Ctrl+Page Up and Ctrl+Page Down.
        event->ignore();
        return;
    }
    CPTreeList::keyPressEvent(event);
}

void CVallKorsBilTreeList::AddContextMenuItems(CRButtonMenu& menu)
{
    if (!menu.Menu().isEmpty())
        menu.AppendSeparator();
    const CBilageNodeInfo* node = GetCurrentAppendixNode();
    if (!node || node->kind == NodeKind::Root)
        return;
    const struct {
        QStringView text;
        int command;
    } items[] = {{u"Ny bilaga...\tCtrl+N", Cmd::New},
                 {u"Ändra bilaga...\tCtrl+Ä", Cmd::Change},
                 {u"Ta bort bilaga...\tCtrl+R", Cmd::Delete},
                 {u"Åtgärder...", Cmd::AccountActions},
                 {u"Vallkorstransaktioner...\tCtrl-T", transactionsCommand},
                 {u"Skriv ut bilaga (PDF)...", Cmd::PrintAppendix}};
    // The command number is copied into the action, which may run after this array is gone.
    // Whether an item is enabled is settled once, when the menu is built.
    for (const auto& [text, command] : items)
        menu.AddCommand(
            text, [command] { Frame().RunCommand(command); }, Frame().GetCommandState(command).enabled);
}

// The page keeps a reference to the closing's tree and writes to it again in its destructor, so
// the tree has to outlive the page.
CVallKorBilDlg::CVallKorBilDlg() : tree(Data().appendixTree), treeList(new CVallKorsBilTreeList(Data().appendixTree))
{
    AddCommands();
}

CVallKorBilDlg::~CVallKorBilDlg()
{
    // Each pointer is cleared only if it still leads here, so that another page that has
    // registered itself in the meantime stays registered. OnDestroy does the same; this covers a
    // page that goes away without it. The frame itself may already be gone, hence FrameIfAny.
    if (tree.view == this)
        tree.view = nullptr;
    if (FrameIfAny() && Frame().appendixList == this)
        Frame().appendixList = nullptr;
}

void CVallKorBilDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Bilagor");
    treeList->SetColumnsAndCaptions(u"&Dokument\tSaldo\tÅtgärder\tBilagenr",
                                    {{.percent = 58}, {.percent = 18, .align = ColumnAlign::Right}, {.percent = 12}, {.percent = 12}});
    treeList->SetBoldCaptions(true);
    // The four options form one group with one value, which selection holds. The last two are
    // declared but hidden and disabled.
    RadioGroup choice;
    SetLayout(Column{Stretch(List(Tree, treeList).MinSize(70, 14)),
                     Row{Button(MoveDown, u"b_CC_DOWNARROW:").Tip(u"Flytta ned bilagan"),
                         Button(MoveUp, u"b_CC_UPARROW:").Tip(u"Flytta upp bilagan"), Label(u"Urval:"),
                         choice.Option(All, u"A&lla", int(AppendixSelection::All)).Into(selection),
                         choice.Option(UsedOnly, u"&Endast använda", int(AppendixSelection::Used)),
                         choice.Option(BalanceSheetOnly, u"Bilagor BR", int(AppendixSelection::BalanceSheet)).Hidden().Enabled(false),
                         choice.Option(IncomeStatementOnly, u"Bilagor RR", int(AppendixSelection::IncomeStatement)).Hidden().Enabled(false),
                         Spring(), TextButton(ExpandAll, u"{PB:Expandera alla}", [this] { treeList->ExpandAll(); }),
                         TextButton(MainOnly, u"{PB:Endast huvudbil.}", [this] { treeList->CollapseToFirstLevel(); })}});
    QObject::connect(treeList, &CPTreeList::DocumentActivated, this, [this](int row) { OpenRow(row); });
}

void CVallKorBilDlg::OnInitDialog()
{
    // The page registers itself first, then fills the tree, and selects a row last, when there are
    // rows to select.
    tree.view = this;
    Frame().appendixList = this;
    FillTree();
    treeList->RebuildRows();
    if (CNodeInfo* first = treeList->GetFirstNode())
        treeList->SelectNode(first);
    selection->SelectValue(Data().books.closing.appendixListView);
}

void CVallKorBilDlg::keyPressEvent(QKeyEvent* event)
{
    // A key whose command is greyed or not in the table gives NoCtrlId and goes on to the dialog.
    // Before a command runs, the focused control is committed, so that the command sees what was
    // typed.
    if (const int command = AppendixCommandOfKey(*event, commands); command != NoCtrlId) {
        CommitFocusedCtrl();
        commands.Run(command);
    } else {
        CBaseDialog2::keyPressEvent(event);
    }
}

void CVallKorBilDlg::OnDestroy()
{
    // The appendix windows follow the list, whose selection they step through.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(above)) {
            // subWindowList returns a list of its own, so closing windows inside the loop does not
            // disturb the walk. The search upward ends at the nearest area.
            for (QMdiSubWindow* window : area->subWindowList())
                if (dynamic_cast<CBlkMDIChildWnd*>(window))
                    window->close();
            break;
        }
    // The nodes belong to the closing and outlast the page, so their mark of being shown has to be
    // taken back here.
    for (CBilageNodeInfo& node : tree.Nodes())
        node.shown = false;
    if (tree.view == this)
        tree.view = nullptr;
    if (Frame().appendixList == this)
        Frame().appendixList = nullptr;
}

void CVallKorBilDlg::AddCommands()
{
    // The test reads the selection whenever it is asked, so the commands that share it follow the
    // current row.
    const auto hasBlock = [this] { return GetSelectedAppendix().block != nullptr; };
    // Creating has no test for being enabled; CreateOrEditAppendix returns without doing anything
    // if no closing is open or it cannot be unlocked.
    commands.Add(Cmd::New, [this] { CreateOrEditAppendix(true); });
    commands.Add(
        Cmd::Change, [this] { CreateOrEditAppendix(false); }, hasBlock);
    commands.Add(
        Cmd::Delete,
        [this] {
            // The order matters: with no closing open, UnlockForEdit is not called at all.
            if (Data().books.closing.isOpen && Data().books.closing.UnlockForEdit())
                tree.AskDeleteAppendix(GetSelectedNode());
        },
        [this] { return When::Open() && GetSelectedNode() && GetSelectedNode()->kind == NodeKind::Document; });
    commands.Add(
        Cmd::First, [this] { treeList->MoveSelection(SelectionMove::First); }, [this] { return treeList->GetCurSel() != 0; });
    commands.Add(
        Cmd::Previous, [this] { treeList->MoveSelection(SelectionMove::Previous); }, [this] { return treeList->GetCurSel() != 0; });
    commands.Add(
        Cmd::Next, [this] { treeList->MoveSelection(SelectionMove::Next); }, [this] { return !IsLastRowSelected(); });
    commands.Add(
        Cmd::Last, [this] { treeList->MoveSelection(SelectionMove::Last); }, [this] { return !IsLastRowSelected(); });
    // This and ShowList both open the current row, which -1 stands for. Only this one is greyed,
    // for an end node, a paper appendix and a node without a block.
    commands.Add(
        Cmd::ToggleList, [this] { OpenRow(-1); },
        [this] {
            const CBilageNodeInfo* node = GetSelectedNode();
            return node && !node->IsEnd() && node->appendixType != AppendixType::Paper && node->GetBlock();
        });
    commands.Add(Cmd::ShowList, [this] { OpenRow(-1); });
    // Only a main appendix has actions: on another row the button is greyed, as the menu's command is, where it did nothing.
    commands.Add(
        Cmd::AccountActions, [] { Frame().RunCommand(Cmd::AppendixActions); },
        [] { return Frame().GetCommandState(Cmd::AppendixActions).enabled; });
    commands.Add(
        Cmd::MarkReady, [this] { ToggleReadyMark(); }, hasBlock);
    commands.Add(
        MoveDown, [this] { MoveSelected(true); }, When::Open);
    commands.Add(
        MoveUp, [this] { MoveSelected(false); }, When::Open);
    commands.Add(SelectionRecentButton, [this] { ShowRecentAppendixMenu(*this); });
    for (int position = 0; position < recentCount; ++position)
        commands.Add(firstRecentCommand + position, [position] { OpenRecentAppendix(position); });
    commands.Add(
        ProposeTransactionCommand,
        [this] {
            if (CBlkData2* block = GetSelectedAppendix().block)
                ProposeClosingTransaction(*block);
        },
        [this] { return CanProposeTransactionOf(GetSelectedAppendix().block); });
    commands.Add(transactionsCommand, [] { Frame().NavigateToPage(Page::Transactions); });
}

HeaderButtons CVallKorBilDlg::GetHeaderButtons() const
{
    return AppendixHeaderButtons(AppendixHeader::List);
}

// A row of -1 means the current node. The result is 0 when there is nothing to open, and otherwise
// that of OpenAppendixNode.
int CVallKorBilDlg::OpenRow(int row)
{
    CBilageNodeInfo* node = static_cast<CBilageNodeInfo*>(row == -1 ? treeList->GetCurrentNode() : treeList->GetNodeAtRow(row));
    if (!node || node->IsEnd())
        return 0;
    return OpenAppendixNode(*node);
}

bool CVallKorBilDlg::CreateOrEditAppendix(bool create, bool openAfter)
{
    if (!Data().books.closing.isOpen)
        return false;
    // The selected node matters only for a change; when creating, the dialog gets null. A change
    // needs a node that is neither a heading nor the end node, and an OLE appendix is turned away
    // with a message.
    CBilageNodeInfo* node = create ? nullptr : GetSelectedNode();
    if (create && !Data().books.closing.UnlockForEdit())
        return false;
    if (!create) {
        if (!node || node->kind == NodeKind::Root || node->IsEnd())
            return false;
        if (node->blockKind == BlockKind::OleAppendix) {
            Beep();
            const QStringView text = u"Ändring av OLE-bilagor stöds inte längre. Byt ut OLE-bilagan mot den nya typen "
                                     u"\"Externt dokument (PDF, Word, Excel)\".";
            InfoBox(text);
            return false;
        }
    }
    CBilagaSkapa dialog(*treeList, node, create, openAfter, this);
    if (dialog.DoModal() != IdOk)
        return false;
    // The block of a main appendix is bound to the id slots that its node has after the dialog,
    // the same binding that FillTree makes for a block it creates.
    if (CBilageNodeInfo* result = dialog.resultNode; result && result->IsMainAppendix())
        if (CBlkData2* block = result->GetBlock())
            block->BindToTreeNode(result->PackIdSlots());
    // The numbers are renewed before the rows are refreshed, since GetNodeText shows them.
    tree.RenumberAppendices();
    RefreshKeepingSelection();
    if (dialog.resultNode)
        treeList->SelectNode(dialog.resultNode);
    // The appendix opens only if its node has a block and can be selected in the list.
    if (dialog.OpensAfter() && dialog.resultNode && dialog.resultNode->GetBlock() && treeList->SelectNode(dialog.resultNode))
        OpenAppendixNode(*dialog.resultNode);
    return true;
}

// Gives the number of rows, or -1 for an empty list. Document nodes that already have a block are
// passed over, so filling the tree again does not create their blocks a second time.
int CVallKorBilDlg::FillTree()
{
    tree.EnsureAppendixTree();
    treeList->RebuildRows();
    if (treeList->GetCount() == 0)
        return -1;
    for (CBilageNodeInfo& node : tree.Nodes()) {
        // The end node closes the tree; the walk goes no further.
        if (node.IsEnd())
            break;
        if (node.kind == NodeKind::Document && node.blockKind != BlockKind::None && !node.GetBlock())
            if (CBlkData2* block = node.CreateBlockData(); block && node.IsMainAppendix())
                block->BindToTreeNode(node.PackIdSlots());
    }
    // Numbering waits until the loop is done, so that the blocks just created are numbered too.
    Data().blocks.AssignAppendixNumbers();
    tree.RenumberAppendices();
    return treeList->GetCount();
}

void CVallKorBilDlg::ApplySelection()
{
    // The node is remembered rather than its row, because the rows shift when the selection shows
    // more or fewer appendices.
    CNodeInfo* remembered = treeList->GetCurrentNode();
    for (CBilageNodeInfo& node : tree.Nodes()) {
        if (node.IsEnd())
            break;
        // An appendix outside the selection loses its number text, and with it its place in the
        // search list, as FillSearchList skips blocks without one. The header cell is redrawn so
        // that the old number does not stay on show.
        if (CBlkData2* block = node.GetBlock(); block && !node.IsInUse(&tree, UseScope::Selection)) {
            block->SetAppendixNumberText({});
            block->RedrawCell(HeaderCell::AppendixNumber);
        }
    }
    treeList->ClearRows();
    treeList->RebuildRows();
    tree.RenumberAppendices();
    // If the remembered node is not shown under the new selection, the first row becomes current.
    if (!remembered || !treeList->SelectNodeIfShown(remembered))
        treeList->SetCurSel(0);
}

void CVallKorBilDlg::OnCtrlCommitted(int id)
{
    CBaseDialog2::OnCtrlCommitted(id);
    // Other controls than the four options have nothing to apply.
    if (id != All && id != UsedOnly && id != BalanceSheetOnly && id != IncomeStatementOnly)
        return;
    // The choice is kept in the closing, from where OnInitDialog sets it when the page is shown
    // again.
    Data().books.closing.appendixListView = selection->GetSelectedValue();
    ApplySelection();
}

bool CVallKorBilDlg::IsLastRowSelected() const
{
    const int row = treeList->GetCurSel();
    // Without a selected row the answer is no, which leaves Next and Last enabled.
    return row != NoRow && row == treeList->GetCount() - 1;
}

void CVallKorBilDlg::ToggleReadyMark()
{
    if (CBlkData2* block = GetSelectedAppendix().block; block && ToggleAppendixReadyMark(*block))
        Reselect();
}

void CVallKorBilDlg::MoveSelected(bool down)
{
    if (!Data().books.closing.UnlockForEdit())
        return;
    // The condition carries out the move. A node that could not be moved gives false, and then the
    // closing is neither renumbered nor marked as modified.
    if (down ? treeList->MoveNodeDown() : treeList->MoveNodeUp()) {
        tree.RenumberAppendices();
        Data().books.closing.SetModified();
    }
}

void CVallKorBilDlg::SelectNode(CBilageNodeInfo& node)
{
    treeList->SelectNode(&node);
}

void CVallKorBilDlg::RemoveRows(const CBilageNodeInfo&)
{
    // All rows go, whichever node is passed.
    treeList->ClearRows();
}

void CVallKorBilDlg::Repaint()
{
    RefreshKeepingSelection();
}

void CVallKorBilDlg::RefreshKeepingSelection()
{
    treeList->RefreshKeepSelection();
}

// The block is null for a node that has none, and the end node or no selection gives an empty
// result, so callers test the block before they use it.
CurrentAppendix CVallKorBilDlg::GetSelectedAppendix() const
{
    const CBilageNodeInfo* node = GetSelectedNode();
    if (!node || node->IsEnd())
        return {};
    return {.block = node->GetBlock(), .isHeading = node->kind == NodeKind::Root};
}

void CVallKorBilDlg::Reselect()
{
    // The row is noted before the refresh and set again after it, so that the same position stays
    // current. With no row selected, nothing is set.
    const int row = treeList->GetCurSel();
    treeList->RefreshKeepSelection();
    if (row != NoRow)
        treeList->SetCurSel(row);
}

void CVallKorBilDlg::RefreshData()
{
    if (CBlkData2* block = GetSelectedAppendix().block) {
        // The block is recalculated before it is bound again, and the list is drawn last, because
        // its rows show the block totals.
        block->GetBlocks().RecalculateIfStale(*block);
        block->RebindToTreeNode();
    }
    treeList->InvalidateList();
}

void CVallKorBilDlg::FillSearchList(CPComboDialogList& list, const QString& filter, ComboFill fill)
{
    list.ResetContent();
    // An account number finds the appendices that document the account: the main appendix of the statement row that holds it,
    // and those that the account's trace lists.
    std::set<const CBlkData2*> ofAccount;
    // 0 means that no statement row was found, and the test in the loop below then leaves that way
    // of matching out.
    int headingOfAccount = 0;
    bool isNumber = false;
    // A positive whole number that the chart of accounts holds is looked up as an account, besides
    // being matched as text. "20.1" does not parse as a whole number and is matched as text only.
    if (const int account = filter.trimmed().toInt(&isNumber); isNumber && account > 0 && Data().books.accounts.FindAccount(account)) {
        const Statements& statements = Data().statements;
        // The way goes from the account's row to the statement that holds it and on to the parent
        // row, whose id is compared with the ids of the nodes. If a step finds nothing, the
        // heading stays 0.
        if (const StatementRow* row = statements.FindAccountRow(account))
            if (const StatementTree* statement = statements.FindTreeOf(row))
                if (const StatementRow* heading = statement->FindParentRow(*row))
                    headingOfAccount = heading->id;
        if (const CKontoToUpdate* links = AccountLinksOf(Data().blocks.context))
            for (const AppendixLinkLine& line : links->ListAppendixLinks(account))
                ofAccount.insert(line.block);
    }
    for (const CBilageNodeInfo& node : tree.Nodes()) {
        const CBlkData2* block = node.GetBlock();
        // Appendices without a number text are not offered, among them those that ApplySelection
        // has left out.
        if (!block || block->GetAppendixNumberText().isEmpty())
            continue;
        const QString name = node.ShownName();
        // Unless the whole list is asked for, one match is enough: the name, the number text, the
        // account's trace or the statement row.
        if (fill != ComboFill::WholeList && !ColumnTextMatchesPattern(name, filter) &&
            !ColumnTextMatchesPattern(block->GetAppendixNumberText(), filter) && !ofAccount.contains(block) &&
            !(headingOfAccount && node.HasRowId(headingOfAccount)))
            continue;
        // The number given as the entry's code is the one that OnSearchChosen compares its key
        // with.
        list.AddItemWithCode(block->GetAppendixNumberText() + u'\t' + name, block->GetAppendixNumber());
    }
    if (list.GetCount() > 0)
        list.SetCurSel(0);
}

// An entry chosen in the list names its appendix by its key, so that "20.1" opens that sub-appendix and not the main appendix 20;
// a number typed without an entry names a main appendix.
void CVallKorBilDlg::OnSearchChosen(int number, const QString& key)
{
    // While the search list stays open the user is browsing in it, and the list only follows.
    if (!QApplication::activePopupWidget())
        rowBeforeBrowsing.reset();
    else if (!rowBeforeBrowsing)
        rowBeforeBrowsing = treeList->GetCurSel();
    // A key that parses is compared with the full appendix number; without one, the typed number
    // is compared with the leading number of the number text.
    bool isKey = false;
    const int chosen = key.toInt(&isKey);
    // An appendix without a number is no answer to a text without one.
    if (!isKey && number <= 0)
        return;
    // The search is kept as a function because it runs twice, now and again from the event loop.
    // The node found now could be gone by then, so the later call looks it up anew instead of
    // holding a pointer. For the same reason the values are captured as copies. The first match in
    // tree order is taken, so a typed 20 stops at the first appendix whose number text leads with
    // 20.
    const auto find = [this, isKey, chosen, number]() -> CBilageNodeInfo* {
        for (CBilageNodeInfo& node : tree.Nodes())
            if (const CBlkData2* block = node.GetBlock();
                block && (isKey ? block->GetAppendixNumber() == chosen : LeadingNumber(block->GetAppendixNumberText()) == number))
                return &node;
        return nullptr;
    };
    CBilageNodeInfo* found = find();
    if (!found)
        return;
    treeList->SelectNode(found);
    // The appendix opens once the field is done with the key that chose it, from the event loop: Enter chooses the entry while its
    // list is still closing, and the focus that the field takes back then would bring the list page to the front again. While the
    // list stays open the user is still looking.
    if (isKey || number >= 1)
        QTimer::singleShot(0, this, [find] {
            if (CBilageNodeInfo* node = QApplication::activePopupWidget() ? nullptr : find())
                OpenAppendixNode(*node);
        });
}

void CVallKorBilDlg::OnSearchCancelled(int /*number*/, const QString& /*key*/)
{
    // The remembered row is emptied as it is read, so a second cancel does nothing. A row beyond
    // the end of the list, which may have become shorter, is not set.
    if (const std::optional<int> row = std::exchange(rowBeforeBrowsing, std::nullopt); row && *row < treeList->GetCount())
        treeList->SetCurSel(*row);
}

// Gives null if there is no frame, no appendix view, or a page of another class in that view, so
// callers have to test the result.
CVallKorBilDlg* GetActiveAppendixDialog()
{
    const FrameServices* frame = FrameIfAny();
    const CDialogView* view = frame ? frame->pages.GetView(PageView::Appendices) : nullptr;
    return view ? dynamic_cast<CVallKorBilDlg*>(view->GetPage()) : nullptr;
}

int AppendixCommandOfKey(const QKeyEvent& event, const CommandTable& commands)
{
    // The pressed key and its modifiers are compared as one sequence with the key written in each
    // menu text. Changing the key in a text therefore changes which key works.
    const QKeySequence pressed(event.keyCombination());
    for (const auto& [command, text] : appendixMenuItems)
        if (KeyOfMenuText(text) == pressed && commands.Contains(command) && commands.GetState(command).enabled)
            return command;
    return NoCtrlId;
}

// True means that the mark was changed. With no closing open, or one that cannot be unlocked, the
// result is false and the caller leaves its list as it is.
bool ToggleAppendixReadyMark(CBlkData2& block)
{
    if (!Data().books.closing.isOpen || !Data().books.closing.UnlockForEdit())
        return false;
    if (block.IsReady())
        block.GetStatus().SetNone();
    else
        block.GetStatus().SetDone();
    // The account analysis shows the ready marks of the appendices of its account.
    if (const CKontoToUpdate* links = AccountLinksOf(Data().blocks.context))
        links->RefreshAnalysis();
    return true;
}

// Gives 1 if something was opened and 0 if not. An external document is handed to the desktop and
// an OLE appendix to its handler; the other kinds open through their block.
int OpenAppendixNode(CBilageNodeInfo& node)
{
    if (node.IsEnd() || node.kind != NodeKind::Document)
        return 0;
    switch (node.blockKind) {
    case BlockKind::OwnAppendix: return 0;
    case BlockKind::ExternalDocument: {
        auto* document = dynamic_cast<CBlkLinkBilaga*>(node.GetBlock());
        if (!document)
            return 0;
        // The document joins the recent appendices before the attempt to open it, so it is listed
        // there even if the attempt fails.
        Data().blocks.AddRecentAppendix(document->GetRef());
        return document->OpenInDesktop() ? 1 : 0;
    }
    case BlockKind::OleAppendix: {
        COLEHandler* handler = GetOleHandler();
        if (!handler)
            return 0;
        if (const CBlkData2* block = node.GetBlock())
            Data().blocks.AddRecentAppendix(block->GetRef());
        // The handler's document has to be in place before an item in it can be activated.
        handler->EnsureDocument();
        return handler->ActivateItem(node) ? 1 : 0;
    }
    default: break;
    }
    CBlkData2* block = node.GetBlock();
    // A node can stand in the tree without a block, and gets one the first time it is opened.
    if (!block)
        block = node.CreateBlockData();
    return block && block->OpenDocument() ? 1 : 0;
}

// Selects the first entry whose data equals the value and gives 1. Without a match the result is 0
// and the combo box keeps its current entry.
int SelectComboByItemData(qintptr value, QComboBox& combo)
{
    const int index = combo.findData(QVariant::fromValue(value));
    if (index < 0)
        return 0;
    combo.setCurrentIndex(index);
    return 1;
}

void ShowRecentAppendixMenu(QWidget& view)
{
    if (!Data().books.closing.isOpen)
        return;
    CRButtonMenu menu(view, QCursor::pos());
    // Counts the positions gone through, not the menu items: a position whose block is not found
    // adds no item but is still counted, so the numbers given to OpenRecentAppendix stay those of
    // the recent list.
    int walked = 0;
    for (; walked < recentCount && walked < Data().blocks.GetRecentAppendixCount(); ++walked) {
        const BlockRef ref = Data().blocks.GetRecentAppendix(walked);
        if (ref.kind == BlockKind::None)
            break;
        // An ampersand in the appendix's name would be taken for a shortcut mark in a menu, so it
        // is escaped.
        if (const CBlkData2* block = Data().blocks.GetBlock(ref))
            menu.AddCommand(EscapeMnemonics(block->GetName()) + u'\t' + block->GetAppendixNumberText(),
                            [walked] { OpenRecentAppendix(walked); });
    }
    // With a single recent appendix there is nothing to choose from, and it opens without a menu.
    if (walked == 1)
        OpenRecentAppendix(0);
    else
        menu.Track();
}

void OpenRecentAppendix(int position)
{
    ClosingBlocks& blocks = Data().blocks;
    // The menu commands exist for five positions however few appendices the recent list holds, so
    // a position past its end is ignored.
    if (position < 0 || position >= blocks.GetRecentAppendixCount())
        return;
    const BlockRef ref = blocks.GetRecentAppendix(position);
    if (ref.kind == BlockKind::None)
        return;
    if (ref.kind == BlockKind::ExternalDocument) {
        blocks.AddRecentAppendix(ref);
        if (auto* document = dynamic_cast<CBlkLinkBilaga*>(blocks.GetBlock(ref)))
            document->OpenInDesktop();
        return;
    }
    if (ref.kind == BlockKind::OleAppendix) {
        // An OLE appendix is activated through its tree node, so the node is looked up from the
        // block first.
        if (const CBlkData2* block = blocks.GetBlock(ref))
            if (CBilageNodeInfo* node = Data().appendixTree.FindNode(*block))
                OpenAppendixNode(*node);
        return;
    }
    // An appendix that is listed but whose block is not found opens nothing.
    if (blocks.GetBlock(ref))
        blocks.OpenBlock(ref);
}

// Takes the word out where it stands alone, at the start or after a space, and before a space or
// the end. "Avstämning bank" without "avstämning" becomes "Bank". The result is in lower case with
// a capital first letter, whether or not anything was removed.
QString RemoveWordFromText(QStringView word, QString text)
{
    text = text.toLower();
    const QString lowered = word.toString().toLower();
    for (;;) {
        const qsizetype at = text.indexOf(lowered);
        if (at < 0)
            break;
        const qsizetype end = at + lowered.size();
        const bool endsWord = end == text.size() || text[end] == u' ';
        // At the start the word alone is removed and the trimming takes the space after it.
        // Further in, the space before it goes too: from "bank avstämning", 11 characters are
        // removed from position 4. A hit inside a longer word ends the loop, since the next search
        // would find the same place again.
        if (at == 0 && endsWord)
            text.remove(0, lowered.size());
        else if (at > 0 && text[at - 1] == u' ' && endsWord)
            text.remove(at - 1, lowered.size() + 1);
        else
            break;
        text = Trimmed(text);
    }
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Strips the title of words that say what kind of appendix it is. "Bank, avstämning" first becomes
// "Bank," and then, with the comma taken off, "Bank". The entries with a comma survive the shorter
// "spec" before them, because a comma does not end a word in RemoveWordFromText.
QString TransactionTextOfTitle(const QString& title)
{
    QString text = title;
    for (const QStringView word : {u"specifikation", u"spec", u"efter anskaffningsdatum", u"sammanställning", u"spec, brutet år",
                                   u"spec, kalenderår", u"avstämning"})
        text = RemoveWordFromText(word, text);
    // The comma that set a removed last word apart from the title stays no voucher's last character.
    while (text.endsWith(u','))
        text = Trimmed(text.chopped(1));
    return text;
}

TransactionProposal ProposalOfAppendix(CBlkData2& block)
{
    // A block that cannot propose a transaction gives a text and no rows, so it is the rows that
    // callers test.
    TransactionProposal proposal{.text = TransactionTextOfTitle(block.GetName())};
    if (!block.CanProposeTransaction())
        return proposal;
    // The differences build on the block's figures, so a stale block is recalculated before they
    // are read.
    block.GetBlocks().RecalculateIfStale(block);
    // Collects the account numbers for the notice. Three of them are written as "2920, 7090 och
    // 7290", with the last one kept apart for the "och".
    QStringList missing;
    // A difference that is zero or invalid gives no row.
    for (const LedgerDifference& difference : block.GetLedgerDifference())
        if (!difference.amount.IsInvalid() && difference.amount != 0) {
            proposal.rows.push_back({CInt(difference.account), difference.amount,
                                     difference.side == BalanceSide::Debit    ? ProposalSide::Debit
                                     : difference.side == BalanceSide::Credit ? ProposalSide::Credit
                                                                              : ProposalSide::None});
            if (difference.account == 0 && difference.missingAccount != 0)
                missing << QString::number(difference.missingAccount);
        }
    // A row that the chart has no account for is proposed empty, as the year's result is, and the user is told which.
    if (missing.size() == 1)
        proposal.notice = QStringLiteral("Kontot %1 finns inte i kontoplanen. Lägg upp kontot, eller ange ett annat konto på den tomma "
                                         "raden i förslaget.")
                              .arg(missing.front());
    else if (missing.size() > 1)
        proposal.notice = QStringLiteral("Kontona %1 och %2 finns inte i kontoplanen. Lägg upp kontona, eller ange andra konton på de "
                                         "tomma raderna i förslaget.")
                              .arg(QStringList(missing.begin(), missing.end() - 1).join(u", "), missing.back());
    return proposal;
}

bool CanProposeTransactionOf(CBlkData2* block)
{
    // The proposal is built in full just to see whether it has rows, recalculating a stale block
    // on the way. The simpler tests stand first, so this is skipped without a block or when the
    // command is not served.
    return block && Frame().commands.Serves(Cmd::ProposeTransaction) && !ProposalOfAppendix(*block).rows.empty();
}

bool IsTransactionEntryUnderWay()
{
    const CDialogView* transactions = Frame().pages.GetView(PageView::Transactions);
    // Without a transactions view there can be no entry under way.
    return transactions && transactions->IsEditingRecord();
}

void ProposeClosingTransaction(CBlkData2& block)
{
    // An entry under way ends the command before the closing is unlocked or a proposal is built.
    if (IsTransactionEntryUnderWay()) {
        InfoBox(u"Inmatning eller ändring av en vallkorstransaktion pågår för närvarande i ett annat fönster.\n\nAvsluta denna "
                u"transaktion och välj sedan föreslå igen.\n");
        return;
    }
    if (!Data().books.closing.UnlockForEdit())
        return;
    TransactionProposal proposal = ProposalOfAppendix(block);
    if (proposal.rows.empty())
        return;
    if (!proposal.notice.isEmpty())
        PMessageBoxWarning(proposal.notice);
    // The request carries the proposal out and back. Unless it comes back as booked, the appendix
    // is left without the mark that a transaction was created.
    if (!Frame().commands.Request(Cmd::ProposeTransaction, proposal) || !proposal.booked)
        return;
    // From now on the appendix compares with the ledger as it stands after the transaction.
    block.transactionCreated = true;
    block.RebindToTreeNode();
}
