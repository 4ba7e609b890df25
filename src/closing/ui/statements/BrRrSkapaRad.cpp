/*
 * Lets the user add a row to the tree of the balance sheet or the income statement, or change one
 * that is there. OnInitDialog fills the fields from the selected or given row, and UpdateControls
 * then shows and enables them by the chosen kind of row and by whether the closing is submitted
 * digitally. On OK, EndWithOK asks about headings that would mix accounts with subheadings, and
 * CreateOrUpdateRow checks the input, writes the row and rebuilds the list. Base accounts that
 * other rows already hold are taken from those rows if the user agrees. Accounts go another way,
 * through the account dialog.
 */
#include "closing/ui/statements/BrRrSkapaRad.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "blocks/ui/BilagaSkapa.h"
#include "closing/checks/MappingChecks.h"
#include "closing/checks/StatementChecks.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/statements/BrRrTreeList.h"
#include "closing/ui/statements/EgenskapBrRrRad.h"
#include "report/statements/IntervalText.h"

namespace {

constexpr int dialogTemplate = 143;

} // namespace

// When a row is changed, `row` must be set, since OnInitDialog reads it unchecked. When one is
// created it may be null; otherwise it only lends its style to the new row. After a successful
// CreateOrUpdateRow it points to the row that was written.
CBrRrSkapaRad::CBrRrSkapaRad(CBrRrTreeList& list, StatementRow* row, RowDialogMode mode, QWidget* parent)
    : CPDialog2(parent), list(list), row(row), createMode(mode == RowDialogMode::Create)
{}

StatementTree& CBrRrSkapaRad::Tree() const
{
    return list.GetTree();
}

void CBrRrSkapaRad::Build()
{
    using namespace ui;
    const bool balance = list.IsBalanceSheet();
    SetTemplate(dialogTemplate, balance
                                    ? (createMode ? u"Välj vad som ska infogas i balansräkningen" : u"Ändra rad i balansräkningen")
                                    : (createMode ? u"Välj vad som ska infogas i resultaträkningen" : u"Ändra rad i resultaträkningen"));
    // Each radio button uses the same Kind value both as control id and as the value stored in
    // `kind`. UpdateControls relies on this when it enables the buttons by looping over the kinds.
    SetLayout(
        Column{Group(u"Typ av rad", Radios(kind,
                                           {{KindHeading, u"&Rubrik", KindHeading},
                                            {KindAccount, u"&Konto", KindAccount},
                                            {KindSum, u"S&umma", KindSum},
                                            {KindLine, u"&Linje", KindLine},
                                            {KindEmpty, u"&Tomrad", KindEmpty},
                                            {KindPageBreak, u"Sid&brytning", KindPageBreak}},
                                           Qt::Horizontal)),
               Form{{u"Te&xt:", MultiLineEdit(Text, text, 2).MinSize(50, 2)},
                    {u"&Placera inom:", DropDown(Placement).Into(placement)},
                    {u"B&askonto:", Edit(BaseAccounts, baseAccounts).Tip(u"Till exempel 1510..1519,1930")}},
               Row{Check(CreateSum, u"Skapa &summa", createSum), Check(AssetSide, u"Till&gångssidan", assetSide), Spring()},
               Row{Check(RenameAppendix, u"Ändra även namn på vallkorsbilagan", renameAppendix), Spring()},
               Buttons{Button(CreateAccount, u"&Skapa konto", [this] { OnCreateAccount(); }),
                       Button(PrintProperties, u"Utskriftsegenskaper ...", [this] { OnRowPrintProperties(); }), Spring(), Ok(), Cancel()}});
}

void CBrRrSkapaRad::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    placement->ResetContent();
    StatementTree& tree = Tree();
    // Only headings can hold other rows, so only they are offered. The row's id is the item's
    // code, which ChosenPlacement later turns back into a row.
    for (const StatementRow& node : tree.Nodes())
        if (node.IsHeading())
            placement->AddItemWithCode(FlattenLineBreaks(node.text), node.id);
    if (createMode) {
        parentAtOpen = nullptr;
        const StatementRow* selected = list.GetCurrentRow();
        // Climbs from the selected row to the nearest heading, so that a new row is proposed
        // beside the selection. With a sum selected, the heading that holds the sum is proposed.
        while (selected && selected->kind != NodeKind::End && !selected->IsHeading())
            selected = tree.FindParentRow(*selected);
        placement->setCurrentIndex(selected ? placement->SelectByCode(selected->id) : CPCombo::NoItem);
        kind = KindHeading;
    } else {
        // Any other kind of row gives -1: no button matches, UpdateControls hides the fields for
        // text and placement, and CreateOrUpdateRow refuses to write.
        kind = row->IsHeading()                   ? KindHeading
               : row->kind == NodeKind::Sum       ? KindSum
               : row->kind == NodeKind::Line      ? KindLine
               : row->kind == NodeKind::EmptyRow  ? KindEmpty
               : row->kind == NodeKind::PageBreak ? KindPageBreak
                                                  : -1;
        text = row->text;
        baseAccounts = ReplaceDashWithDots(row->intervals);
        StatementRow* parent = tree.FindParentRow(*row);
        // A top row has no parent and stands in for it here. CreateOrUpdateRow moves a row only
        // when the chosen placement differs from this one, so an untouched choice never causes a
        // move.
        parentAtOpen = parent ? parent : row;
        placement->SelectByCode(parentAtOpen->id);
        // When a row is changed, the box only shows whether the heading has a sum. It is disabled
        // then, and CreateOrUpdateRow reads it for new headings only.
        createSum = tree.FindSumChild(row) ? 1 : 0;
        assetSide = row->assetSide ? 1 : 0;
    }
    UpdateControls();
}

void CBrRrSkapaRad::OnCtrlChanged(int id)
{
    CPDialog2::OnCtrlChanged(id);
    UpdateControls();
}

// Returns whether the control may be changed. In a digital closing only the text of a K3 heading
// with base accounts may be; UpdateControls enables the text field by the same condition, so the
// two must be kept in step.
bool CBrRrSkapaRad::OnCtrlQueryChange(int id, ChangeKind changeKind)
{
    const ClosingSettings& closing = Tree().GetBooks().closing;
    if (!closing.digitalSubmission)
        return CPDialog2::OnCtrlQueryChange(id, changeKind);
    if (id == Text)
        return closing.framework == RuleSet::K3 && !baseAccounts.trimmed().isEmpty();
    if (id == BaseAccounts) {
        Beep();
        PMessageBoxInfo(
            u"För att flytta ett konto till en annan rad så ska man ändra kontots baskoppling.\r\n\r\nDet gör du genom att markera aktuellt konto i balans- och resultaträkningsmallen och klicka på Ändra.");
    }
    return false;
}

void CBrRrSkapaRad::OnCtrlCommitted(int id)
{
    CPDialog2::OnCtrlCommitted(id);
    UpdateControls();
}

// Works out the state of the controls anew from the current values, so it can be called at any
// time and in any order with the other handlers.
void CBrRrSkapaRad::UpdateControls()
{
    const int chosen = kind.GetValue();
    const bool heading = chosen == KindHeading, sum = chosen == KindSum, account = chosen == KindAccount;
    const bool textual = heading || sum, placed = chosen != KindAccount && chosen != -1;
    const bool digital = list.GetTree().GetBooks().closing.digitalSubmission;
    // An account is not written by OK but by the account dialog behind its own button, which
    // closes this dialog itself.
    EnableItem(IdEndWithOk, !account);
    ShowItem(Text, placed);
    ShowItem(Placement, placed);
    ShowItem(PrintProperties, textual);
    ShowItem(CreateAccount, account && createMode);
    ShowItem(BaseAccounts, heading);
    ShowItem(CreateSum, placed);
    EnableItem(CreateSum, heading && createMode);
    // A digital report gives the wording, except a K3 heading's that takes accounts.
    const bool textFree = !digital || (Tree().GetBooks().closing.framework == RuleSet::K3 && !baseAccounts.trimmed().isEmpty());
    EnableItem(Text, textual && textFree);
    // Lines, empty rows and page breaks show the placement but cannot change it, so they go where
    // OnInitDialog proposed unless another kind was chosen first. An existing top row stays at the
    // top.
    EnableItem(Placement, textual && !digital && !(row && row->level == 0 && !createMode));
    ShowItem(AssetSide, list.IsBalanceSheet() && row && row->level == 0 && !createMode);
    EnableItem(AssetSide, !digital);
    // Only a changed heading can have an appendix to rename.
    ShowItem(RenameAppendix, !createMode && heading && row && row->IsHeading());
    EnableItem(RenameAppendix, !digital);
    // The kind is chosen only when the row is created; an existing row keeps its kind.
    for (const int id : {KindHeading, KindAccount, KindSum, KindLine, KindEmpty, KindPageBreak})
        EnableItem(id, createMode && !digital);
}

// Null when nothing is chosen or the code is 0. The row is looked up by id at each call, so no
// pointer into the tree is kept between calls.
StatementRow* CBrRrSkapaRad::ChosenPlacement() const
{
    const int id = placement->currentIndex() == CPCombo::NoItem ? 0 : placement->GetSelectedCode();
    return id ? Tree().FindRowById(id) : nullptr;
}

// A heading should carry either accounts or subheadings. Both cases, a new heading under one with
// an interval and an interval on a heading with subheadings, can be accepted by the user; false
// means that the user backed out. The second search stops at the first subheading, so it asks once
// however many there are.
bool CBrRrSkapaRad::ConfirmIntervals()
{
    StatementTree& tree = Tree();
    const StatementRow* chosen = ChosenPlacement();
    if (createMode && kind.GetValue() == KindHeading && chosen && !chosen->intervals.isEmpty() &&
        PMessageBoxQuestion(
            QString("Den nya raden är placerad under en rad som har ett kontointervall. Rubrikrader hanterar inte både konton (%1) "
                    "och underrubriker.\r\nSka den nya raden ligga under '%2'?")
                .arg(chosen->intervals, FlattenLineBreaks(chosen->text)),
            u"Fortsätt ändå;Avbryt", 1, 2) != 1)
        return false;
    if (kind.GetValue() == KindHeading && !createMode && !baseAccounts.trimmed().isEmpty())
        for (const StatementRow& below : tree.Descendants(row))
            if (below.kind == NodeKind::Folder)
                return PMessageBoxQuestion(
                           QString("Rubrikrader hanterar inte både konton (%1) och underrubriker ('%2'). Ta bort underrubriker "
                                   "eller konton för att rapporten ska visa korrekta saldon.")
                               .arg(baseAccounts, FlattenLineBreaks(below.text)),
                           u"Fortsätt ändå;Avbryt", 1, 2) == 1;
    return true;
}

// When a check refuses, the dialog stays open with the input intact. The appendices are marked
// afterwards because a new row has its id only once CreateOrUpdateRow has set `row`.
void CBrRrSkapaRad::EndWithOK()
{
    if (!ConfirmIntervals() || !CreateOrUpdateRow())
        return;
    MarkAppendicesOfRowsChanged({row->id});
    EndDialog(IdOk);
}

// Runs in three stages: the checks, the changes to the tree, and the rebuilding of account rows
// and list. False means that the dialog must not close.
bool CBrRrSkapaRad::CreateOrUpdateRow()
{
    const int chosenKind = kind.GetValue();
    if (chosenKind == -1 || chosenKind == KindAccount)
        return false;
    StatementTree& tree = Tree();
    StatementRow* chosen = ChosenPlacement();
    // Only an existing top row may do without a placement. A new row always needs one, which is
    // why `chosen` can be used unchecked where the new row is built.
    if (!chosen && (createMode || !row || row->level >= 1)) {
        PMessageBoxWarning(u"Du måste ange var posten ska placeras");
        GotoCtrl(Placement);
        return false;
    }
    // Spaces are removed so that 1510..1519, 1930 and 1510..1519,1930 are stored alike.
    // RemoveDuplicateAccounts normalises the field in the same way and must follow any change
    // here.
    const QString intervals = ReplaceDashWithDots(baseAccounts.trimmed()).remove(u' ');
    if (chosenKind == KindHeading) {
        if (QString message; !ValidateAccountInterval(IntervalMessage::Dialog, intervals, message)) {
            PMessageBoxWarning(message);
            GotoCtrl(BaseAccounts);
            return false;
        }
        // Only new headings are checked, since the search would find an existing heading under its
        // own name. A heading without text is let through.
        if (createMode && !text.trimmed().isEmpty() && tree.FindRowByName(text.trimmed())) {
            PMessageBoxWarning(QString("Rubriken '%1' finns redan.\nVälj Urval - Alla i %2 för att se vilka rubriker som finns.")
                                   .arg(text.trimmed(), list.IsBalanceSheet() ? "Balansräkningsmallen" : "Resultaträkningsmallen"));
            GotoCtrl(Text);
            return false;
        }
    }
    // A row cannot stand under one of its own rows. That is refused before anything changes, in this row or in the rows that would
    // give up their base accounts to it, so that the user who then cancels finds the template as it was.
    if (!createMode && chosen && chosen != parentAtOpen && tree.IsAncestorOf(row, chosen)) {
        PMessageBoxWarning(u"Kan inte flytta rad så att den kopplas till sig själv.");
        GotoCtrl(Placement);
        return false;
    }
    // This check comes last because it can change other rows: a yes removes the accounts from them
    // at once. A new row has no id yet and is passed as 0.
    if (chosenKind == KindHeading && !CheckDuplicateAccounts(createMode ? 0 : row->id, intervals))
        return false;
    // A new row goes into the tree only now that every check has passed, so that a refusal leaves nothing behind.
    StatementRow* target = row;
    if (createMode) {
        auto fresh = std::make_unique<StatementRow>();
        fresh->style = row ? row->style : RowStyle();
        fresh->id = tree.GetNextFreeId();
        // One level below the heading makes the row its child: under a heading on level 1 the new
        // row gets level 2.
        fresh->level = chosen->level + 1;
        fresh->expanded = true;
        // A sum closes its heading, so it goes behind every row that the heading holds; any other row comes first in it.
        target = chosenKind == KindSum ? tree.AddNodeAfterSubtree(std::move(fresh), chosen) : tree.InsertAfter(std::move(fresh), chosen);
        if (!target)
            return false;
    }
    switch (chosenKind) {
    case KindHeading:
        target->text = text.trimmed();
        target->intervals = intervals;
        // The appendix is found by the id of the template row, not by its name, so it is found
        // even though the text has just been replaced.
        if (renameAppendix.GetValue() == 1 && !createMode)
            if (FrameServices* frame = FrameIfAny())
                if (CBilageNodeInfo* appendix = frame->Data().appendixTree.FindAppendixNodeForTemplateLine(target->id))
                    ::RenameAppendix(*appendix, FlattenLineBreaks(target->text));
        break;
    case KindSum:
        target->text = text.trimmed();
        target->kind = NodeKind::Sum;
        break;
    default:
        // These rows have no wording, so any text left in the field is dropped.
        target->text.clear();
        target->kind = chosenKind == KindEmpty ? NodeKind::EmptyRow : chosenKind == KindLine ? NodeKind::Line : NodeKind::PageBreak;
        break;
    }
    if (!createMode && chosen && chosen != parentAtOpen && chosen != target) {
        const MoveResult moved = tree.MoveSubtree(target, chosen, MoveLevel::FirstChild);
        if (moved != MoveResult::Moved) {
            if (moved == MoveResult::TargetInsideSubtree)
                PMessageBoxWarning(u"Kan inte flytta rad så att den kopplas till sig själv.");
            return false;
        }
        // An empty row or a page break that changes heading ends its new heading's rows.
        if (chosenKind == KindEmpty || chosenKind == KindPageBreak)
            if (StatementRow* last = tree.GetLastDescendant(chosen); last && last != target)
                tree.MoveSubtree(target, last, MoveLevel::Keep);
    }
    // Set after the move, since the kind depends on the level where the heading ended up. A new
    // heading is at least on level 1 and so becomes a Folder.
    if (chosenKind == KindHeading)
        target->kind = target->level == 0 ? NodeKind::Root : NodeKind::Folder;
    if (createMode && chosenKind == KindHeading && createSum.GetValue() == 1) {
        // The id is fetched after the heading has entered the tree, so the two differ. A heading
        // "Varulager" gets the sum "S:a Varulager", one level down and thus inside the heading.
        auto sum = std::make_unique<StatementRow>(target->level + 1, "S:a " + target->text, NodeKind::Sum, tree.GetNextFreeId());
        tree.AddNodeAfterSubtree(std::move(sum), target);
    }
    // Only top rows carry the asset side; on any other row the flag is cleared.
    target->assetSide = target->level == 0 && assetSide.GetValue() == 1;
    row = target;
    // The order matters: the account rows follow from the intervals just written, the list is
    // built from the finished tree, and only then can the row be selected in it.
    list.GetStatements().RebuildAccountRows();
    list.RebuildRows();
    list.SelectNode(target);
    if (!target->intervals.isEmpty())
        emit list.GetStatements().LinkedRowChanged(target->id);
    return true;
}

// True means that the caller may go on: nothing overlaps, the user let the other rows give up the
// accounts, or there is no frame whose data could be searched. After a no, no row has been
// changed.
bool CBrRrSkapaRad::CheckDuplicateAccounts(int rowId, const QString& intervals)
{
    FrameServices* frame = FrameIfAny();
    if (!frame)
        return true;
    CCheckList findings;
    findings.AddCheck(CHeaderCheck(QStringLiteral("Kontokontroll")));
    const bool balanceSheet = list.IsBalanceSheet();
    CheckBaseAccountOverlaps(findings, frame->Data(), rowId, intervals, balanceSheet, !balanceSheet);
    if (findings.HasOnlyHeaders())
        return true;
    // Each finding names another row that holds one of the base accounts.
    QList<const CCheck*> duplicates;
    for (const CCheck* finding : std::as_const(findings).AllFindings())
        if (!finding->IsHeader() && !finding->GetDetailText().isEmpty())
            duplicates.append(finding);
    QString question = "Ett konto i baskontointervallet finns redan på en annan rad. Kontot finns på nedanstående rad:\n\n"
                       "Baskontointervall\tBalans-/Resultaträkningsrad";
    for (const CCheck* duplicate : std::as_const(duplicates))
        question += u'\n' + duplicate->GetDetailText();
    question += duplicates.size() == 1 ? "\n\nSka alla dubblettkonton tas bort från ovanstående rad?"
                                       : "\n\nSka alla dubblettkonton tas bort från ovanstående rader?";
    if (PMessageBoxQuestion(question.replace(u'\t', u' '), u"&Ja;&Nej", 1, 2) != 1)
        return false;
    // The finding's reference value is the id of the row that holds the account. Listeners are
    // told about each such row, since its accounts have changed as well.
    for (const CCheck* duplicate : std::as_const(duplicates)) {
        RemoveDuplicateAccounts(rowId, duplicate->referenceValue);
        emit list.GetStatements().LinkedRowChanged(duplicate->referenceValue);
    }
    return true;
}

// The other row may stand in either statement, so both are searched, the balance sheet first. With
// 1510..1519 entered here, a row with 1500..1599 gives up those ten numbers and keeps the rest.
bool CBrRrSkapaRad::RemoveDuplicateAccounts(int rowId, int otherRowId)
{
    Statements& statements = list.GetStatements();
    StatementRow* other = statements.balanceSheet.FindRowById(otherRowId);
    if (!other)
        other = statements.incomeStatement.FindRowById(otherRowId);
    if (!other)
        return false;
    other->intervals = RemoveAccountsFromIntervalText(other->intervals, ReplaceDashWithDots(baseAccounts.trimmed()).remove(u' '));
    MarkAppendicesOfRowsChanged({otherRowId, rowId});
    return true;
}

// Closes the dialog directly and not through EndWithOK, so no template row is written or marked.
// If the account dialog is cancelled, this one stays open.
void CBrRrSkapaRad::OnCreateAccount()
{
    IAccountDialog* accounts = Tree().GetBooks().accountDialog;
    if (accounts && accounts->Create({}).button == NewAccountAnswer::Button::Ok)
        EndDialog(IdOk);
}

// Without a row the button does nothing. In create mode, CreateOrUpdateRow copies the style that
// this record has when OK is pressed.
void CBrRrSkapaRad::OnRowPrintProperties()
{
    // A new row takes its look from the record that it was given.
    if (row)
        CEgenskapBrRrRad(*row, GetRowPrintDefaults(Tree(), *row), list.IsBalanceSheet()).DoModal();
}
