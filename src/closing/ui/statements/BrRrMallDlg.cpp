/*
 * Edits the row template of one statement, the balance sheet or the income statement, in a tree
 * list with commands, undo, import and preview. The edits work directly on the live tree;
 * MarkChanged then records the new state and tells the host view, and RefreshAfterChange
 * recalculates and shows the rows. Beside the live tree stand two kinds of copies: the undo
 * records, the newest of which is the present state, and the saved tree, which RestoreSaved brings
 * back when changes are given up. Row objects may be replaced by a rebuild or a restore, so code
 * that must find a row again afterwards does so by id, account number or list position.
 */
#include "closing/ui/statements/BrRrMallDlg.h"

#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "app/base/CommandIds.h"
#include "app/base/views/DialogView.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/model/ClosingServices.h"
#include "closing/model/UserTemplates.h"
#include "closing/store/BokfData.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/statements/AvrDiffMallDlg.h"
#include "closing/ui/statements/BrRrSkapaRad.h"
#include "closing/ui/statements/BrRrTreeList.h"
#include "closing/ui/statements/ForkortadRRDlg.h"
#include "closing/ui/statements/KontoKopplaRadDlg.h"
#include "closing/ui/statements/PreviewJob.h"
#include "closing/ui/statements/TemplateTransfer.h"
#include "report/statements/IntervalText.h"
#include "report/statements/print/StatementPrintFlags.h"
#include "report/statements/print/StatementPrinter.h"
#include "report/statements/print/TemplatePrinter.h"
#include "report/ui/TranslateDlg.h"

#include <QFileInfo>
#include <QShortcut>
#include <QTimer>

namespace {

constexpr int pageTemplate = 141;
constexpr QStringView showAllRowsKey = u"BrRrMallVisaAlla";

// A preview calculates and prints a copy, so that the closing's amounts stay those of the page.
struct TreeCopy {
    explicit TreeCopy(const StatementTree& tree) : copy(tree.GetStatements(), tree.GetKind()) { copy.CopyFrom(tree); }
    StatementTree copy;
};

// The order of the bases matters: C++ constructs them as they are listed, so the copy exists when
// StatementPrinter is given it. Listed the other way round, or with the copy as an ordinary
// member, the printer would get a tree not yet constructed.
class TemplatePreview : private TreeCopy, public StatementPrinter {
public:
    explicit TemplatePreview(const StatementTree& tree) : TreeCopy(tree), StatementPrinter(copy) {}
};

} // namespace

CBrRrMallDlg::CBrRrMallDlg(StatementKind kind, QWidget* parent) : CVallkorBaseDialog(parent), kind(kind)
{
    // A stored value other than 1, or none at all, shows only the rows in use.
    showAllRows = ReadSettingInt(showAllRowsKey, 0) == 1 ? AllRows : UsedRows;
    // Runs before Build has made the list. The commands therefore look at the list when they are
    // used, and the tests that enable them allow for its being null.
    AddCommands();
    // The row's menu offers "Översätt" with its key, as the annual report's editor does.
    auto* translate = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Odiaeresis), this);
    // The key works also when the keyboard is in a child of the page, such as the list, but not
    // from elsewhere in the window.
    translate->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(translate, &QShortcut::activated, this, [this] { commands.Run(TranslateRow); });
}

CBrRrMallDlg::~CBrRrMallDlg() = default;

Statements& CBrRrMallDlg::GetStatements() const
{
    return closingData.statements;
}

void CBrRrMallDlg::Build()
{
    using namespace ui;
    SetTemplate(pageTemplate, IsBalanceSheet() ? u"Balansräkningsmall" : u"Resultaträkningsmall");
    list = new CBrRrTreeList(GetStatements(), kind);
    RadioGroup choice(showAllRows);
    SetLayout(Column{Row{Label(u"Urval:"), choice.Option(AllRows, u"A&lla", AllRows), choice.Option(UsedRows, u"&Endast använda", UsedRows),
                         Spring(), Button(MoveUp, u"Flytta &upp"), Button(MoveDown, u"Fl&ytta ned")},
                     Stretch(Widget(List, list).MinSize(90, 20)),
                     Row{TextButton(ExpandAll, u"{PB:Expandera alla}", [this] { OnExpandAll(); }),
                         TextButton(HeadingsOnly, u"{PB:Endast rubriker}", [this] { OnHeadingsOnly(); }), Spring(),
                         Button(AbbreviatedSettings, u"Inställningar förkortad &RR", [] { CForkortadRRDlg().DoModal(); }),
                         Button(Preview, u"b_lC_PREVIEWBTN:F&örhandsgranska ...", [this] { OnPreview(Language::Swedish); }),
                         Button(PreviewEnglish, u"b_lC_PREVIEWBTN:Förhandsgranska &engelsk...", [this] { OnPreview(Language::English); })},
                     Row{TextButton(ExportLink, u"{PB1:Exportera mall...}", [this] { ExportTemplates(); }),
                         TextButton(ImportLink, u"{PB2:Importera mall...}", [this] { ImportBrRrTemplates(); }), Spring(),
                         Button(Undo, u"b_LC_ANGRA|ANGRADIS:Ångra\nÅngra ändringar som gjorts")}});
    QObject::connect(list, &CBrRrTreeList::RowDropped, this, [this] { MarkChanged(); });
    // Replaced rows leave the list's rows pointing at rows that are gone, or at others made in their place: once the work that
    // replaced them is done, the list calculates and shows the new ones.
    QObject::connect(&GetStatements(), &Statements::RowsChanged, list,
                     [this] { QTimer::singleShot(0, list, [this] { RefreshAfterChange(); }); });
    QObject::connect(list, &CPBaseList::RowDoubleClicked, this, [this] { OnEditRow(); });
}

// The page starts in its rows rather than on the choice above them.
QWidget* CBrRrMallDlg::GetFirstFocus() const
{
    return list;
}

void CBrRrMallDlg::AddCommands()
{
    // The End row closes the tree and is not part of what the user edits, so it counts as no row.
    const auto rowSelected = [this] {
        const StatementRow* row = list ? list->GetCurrentRow() : nullptr;
        return row && row->kind != NodeKind::End;
    };
    // The list is used without a null test here because rowSelected, tested first, is false
    // without one.
    const auto movable = [this, rowSelected] { return rowSelected() && !list->GetCurrentRow()->IsAccountRow() && !IsDigital(); };
    commands.Add(
        Cmd::New, [this] { OnNewRow(); }, [this] { return !IsDigital(); });
    commands.Add(
        Cmd::Change, [this] { OnEditRow(); }, rowSelected);
    commands.Add(
        Cmd::DialogChange, [this] { OnEditRow(); }, rowSelected);
    commands.Add(
        TranslateRow, [this] { OnTranslateRow(); }, [this, rowSelected] { return rowSelected() && WantsEnglishAnnualReport(books); });
    // An account row stays grey: its account belongs to the interval of the row above it, which is changed there.
    commands.Add(
        Cmd::Delete, [this] { OnDeleteRow(); }, [this, rowSelected] { return rowSelected() && !list->GetCurrentRow()->IsAccountRow(); });
    commands.Add(Cmd::SaveRecord, [this] { OnSave(); });
    commands.Add(
        Cmd::UndoRecord, [this] { OnUndo(); }, [this] { return undo.size() > 1; });
    commands.Add(
        MoveDown, [this] { OnMoveRowDown(); }, movable);
    commands.Add(
        MoveUp, [this] { OnMoveRowUp(); }, movable);
    commands.Add(
        ExpandBranch, [this] { OnExpandBranch(); }, [this] { return list && list->GetCurrentRow(); });
    commands.Add(
        LinkAccount, [this] { OnLinkAccountToRow(); },
        [this] { return list && list->GetCurrentRow() && list->GetCurrentRow()->IsAccountRow(); });
    commands.Add(RoundingDifferences, [this] { OnRoundingDifferences(); });
    commands.Add(
        MoveLastYearRounding, [this] { OnMoveLastYearRounding(); }, rowSelected);
    commands.Add(RemoveRounding, [this] { OnRemoveRoundingDifferences(); });
    commands.Add(PrintTemplate, [this] {
        ShowModalPreview([this](CPrintDocument& job) {
            // The listing serves as both header and print data. The header takes it by reference
            // while it is still held here, and the job then takes over the ownership; in the other
            // order the pointer would already be empty when dereferenced.
            auto listing = std::make_unique<TemplatePrinter>(GetTree());
            job.AddHeaderProvider(*listing);
            job.AddOwnedPrintData(std::move(listing));
        });
    });
    commands.Add(Export, [this] { ExportTemplates(); });
    commands.Add(Import, [this] { ImportBrRrTemplates(); });
    // Each command keeps its own copy of the move, since the list of pairs is gone when the
    // command runs.
    for (const auto& [id, move] :
         {std::pair{Cmd::DialogFirst, SelectionMove::First}, std::pair{Cmd::DialogPrevious, SelectionMove::Previous},
          std::pair{Cmd::DialogNext, SelectionMove::Next}, std::pair{Cmd::DialogLast, SelectionMove::Last}})
        commands.Add(id, [this, move] {
            list->setFocus();
            list->MoveSelection(move);
        });
}

void CBrRrMallDlg::OnInitDialog()
{
    CVallkorBaseDialog::OnInitDialog();
    // The rows of a digital closing stay in their order; the move commands and MoveRow make the
    // same test.
    list->SetMovesAllowed(!IsDigital());
    ShowItem(AbbreviatedSettings, !IsBalanceSheet() && books.closing.incomeStatementType == IncomeStatementType::Abbreviated);
    ShowItem(PreviewEnglish, WantsEnglishAnnualReport(books));
    if (GetPreviewFlags(Language::Swedish) & StatementPrint::Abbreviated || GetPreviewFlags(Language::Swedish) & StatementPrint::Grouped)
        SetItemText(Preview, IsBalanceSheet() ? u"b_lC_PREVIEWBTN:F&örhandsgranska förkortad BR..."
                                              : u"b_lC_PREVIEWBTN:F&örhandsgranska förkortad RR...");
    RefreshAfterChange();
    // Comes after the refresh, so that the first record holds the tree as brought up to date, and
    // not as it was before. Records already there are kept, so earlier changes can still be taken
    // back.
    if (undo.empty())
        PushUndo(false);
    KeepAsSaved();
}

bool CBrRrMallDlg::IsDigital() const
{
    return books.closing.digitalSubmission;
}

// The selection is carried over by the row's id, because the rebuild makes the list's rows anew.
// An id of 0 means that nothing was selected. If the row is gone, or the scope now hides it, the
// first row is selected.
void CBrRrMallDlg::RefreshList()
{
    const CNodeInfo* selected = list->GetCurrentNode();
    const int id = selected ? selected->id : 0;
    list->SetUseScope(showAllRows.GetValue() == AllRows ? UseScope::All : UseScope::Selection);
    list->RebuildRows();
    StatementRow* row = id ? GetTree().FindRowById(id) : nullptr;
    if (!row || !list->SelectNodeIfShown(row))
        list->SetCurSel(0);
}

void CBrRrMallDlg::RefreshData()
{
    RefreshAfterChange();
}

// The order matters: the statements follow the chart of accounts, the tree is then calculated from
// them, and last the list shows the outcome. A list rebuilt earlier would show the state before.
void CBrRrMallDlg::RefreshAfterChange()
{
    GetStatements().FollowChart();
    list->RecalculateTree();
    RefreshList();
}

// Only reports changes: false does not take an earlier report back, and a page without a host view
// has nobody to tell.
void CBrRrMallDlg::SetViewChanged(bool changed)
{
    if (CDialogView* view = GetHostView(); view && changed)
        view->OnPageModified();
}

// Adds a copy of the present tree. The list position goes into the record before it, as that is
// the state an undo returns to. With records A and B and a change made at position 7, B gets 7 and
// the new record C starts at 0; undoing C shows B with position 7 selected.
void CBrRrMallDlg::PushUndo(bool recordSelection)
{
    if (recordSelection && !undo.empty() && list)
        undo.back().selection = std::max(0, list->GetCurSel());
    auto copy = std::make_unique<StatementTree>(GetStatements(), kind);
    copy->CopyFrom(GetTree());
    undo.push_back({std::move(copy), 0});
}

// Call it after the tree has been changed: the newest record must be the present state, since
// OnUndo throws that one away and restores the one before it.
void CBrRrMallDlg::MarkChanged()
{
    modified = true;
    PushUndo(true);
    SetViewChanged(true);
}

void CBrRrMallDlg::OnUndo()
{
    // The newest record is the present state; the one before it is what the last change started from. The page keeps its records
    // while the closing is locked on another page, so taking one back is a change like any other.
    if (undo.size() <= 1 || !CheckLocked())
        return;
    // Both records are taken off, and ShowRestoredTree adds the restored state again, so three
    // records become two. The selection is read in between, while its record still exists.
    undo.pop_back();
    const int selection = undo.back().selection;
    GetTree().CopyFrom(*undo.back().tree);
    undo.pop_back();
    ShowRestoredTree(selection);
}

// The common end of undo and of giving up changes. The caller has just copied an older tree over
// the live one, and what hangs on its rows must be brought in line: the rounding ids, the undo
// records, the account rows and the list.
void CBrRrMallDlg::ShowRestoredTree(int selection)
{
    // The rows chosen for the rounding differences are those that the restored rows mark, as when the closing is next read.
    GetStatements().StoreRoundingRowIds();
    // Passing true would overwrite the position kept in the record below, which belongs to an
    // earlier change.
    PushUndo(false);
    emit GetStatements().RowsChanged();
    GetStatements().RebuildAccountRows();
    list->RecalculateTree();
    // The page's own answer to RowsChanged waits for a timer, so the list is rebuilt here too,
    // before a position is selected in it.
    list->RebuildRows();
    // The restored tree may show fewer rows than the position counts on; the last one is taken
    // then.
    list->SetCurSel(std::min(selection, list->GetCount() - 1));
}

// A separate copy, so that later edits of the live tree leave it as it is.
void CBrRrMallDlg::KeepAsSaved()
{
    saved = std::make_unique<StatementTree>(GetStatements(), kind);
    saved->CopyFrom(GetTree());
}

void CBrRrMallDlg::RestoreSaved()
{
    if (!saved)
        return;
    // Read while the list still matches the tree, before the rows are replaced.
    const int selection = std::max(0, list->GetCurSel());
    GetTree().CopyFrom(*saved);
    modified = false;
    // The changes given up are not there to take back.
    undo.clear();
    // Adds the saved state as the only undo record, which leaves undo with nothing to take back.
    ShowRestoredTree(selection);
}

// Makes the present tree the one that RestoreSaved returns to and marks the closing as having
// changes; no file is written here.
void CBrRrMallDlg::OnSave()
{
    PushUndo(true);
    KeepAsSaved();
    books.closing.SetModified();
}

SaveResult CBrRrMallDlg::SaveChanges()
{
    // Only a changed template is checked. A balance sheet that does not balance is no fault of the template, and must not keep the
    // user on the page: the closing check's findings are warnings. A save that left the page quietly found what the template lacked
    // then; only what it lacks now is reported.
    Checks().ClearChecksAndMarks();
    // Done before the test below, so the saved tree is renewed even when the page itself has no
    // changes.
    KeepAsSaved();
    if (!modified)
        return SaveResult::Saved;
    for (const QString& finding : GetTemplateFindings())
        Checks().AddErrorForControl(List, finding);
    for (const QString& finding : GetStatementFindings())
        Checks().AddWarningForControl(List, finding);
    return SaveResult::Saved;
}

// Reports each heading that has an interval text and also a subheading. A heading with only one of
// the two passes.
QStringList CBrRrMallDlg::GetTemplateFindings() const
{
    QStringList findings;
    const StatementTree& tree = GetTree();
    for (const StatementRow& row : tree.Nodes()) {
        if (!row.IsHeading() || row.intervals.isEmpty())
            continue;
        if (tree.HasSubheading(row))
            findings.append(
                QString("Rubriken '%1' har både konton (%2) och underrubriker.").arg(FlattenLineBreaks(row.text), row.intervals));
    }
    return findings;
}

QStringList CBrRrMallDlg::GetStatementFindings() const
{
    ClosingCheck check(closingData);
    // The two arguments choose the balance sheet and the income statement; one of them is true, so
    // only the page's own statement is checked.
    check.CheckBalanceAndIncomeStatement(IsBalanceSheet(), !IsBalanceSheet());
    QStringList findings;
    // Headers are left out, so an empty list means that nothing was found. The tabs inside a
    // finding become spaces, which keeps it readable as one line of text.
    for (const CCheck* finding : std::as_const(check.GetFindings()).AllFindings())
        if (!finding->IsHeader())
            findings.append(QString(finding->GetText() + u' ' + finding->GetDetailText()).replace(u'\t', u' ').trimmed());
    return findings;
}

// The template's own faults are shown first and give false at once. Findings about the statement
// leave the decision to the user: the dialog opens with them, and its OK gives true. The argument
// only decides whether a check without findings is announced.
bool CBrRrMallDlg::CheckTemplate(bool confirmSuccess)
{
    const WaitCursor waitCursor;
    if (const QStringList own = GetTemplateFindings(); !own.isEmpty()) {
        PMessageBoxWarning(own.join(u'\n'));
        return false;
    }
    if (GetStatementFindings().isEmpty()) {
        if (confirmSuccess)
            PMessageBoxWarning(u"Vallkorskontrollen har utförts utan att någon varning, påpekande etc har påträffats.");
        return true;
    }
    CCheckDeklDlg dialog(this);
    dialog.SetTemplateCheck(IsBalanceSheet(), !IsBalanceSheet());
    return dialog.DoModalInContainer() == IdOk;
}

void CBrRrMallDlg::EndWithOK()
{
    if (CheckTemplate(false))
        CloseWithResult(IdOk);
}

void CBrRrMallDlg::OnCancel()
{
    if (modified) {
        // The answers are numbered from 1. "Ja" closes the page with OK and "Avbryt" leaves it
        // open. "Nej" must restore the saved tree before the ordinary cancel, because the edits
        // were made in the live tree and would otherwise remain.
        switch (PMessageBoxQuestion(u"Ska de ändringar du gjort sparas?", u"Ja;Nej;Avbryt", 1, 3)) {
        case 1: CloseWithResult(IdOk); return;
        case 3: return;
        default: RestoreSaved(); break;
        }
    }
    CVallkorBaseDialog::OnCancel();
}

void CBrRrMallDlg::OnNewRow()
{
    if (IsDigital() || !CheckLocked())
        return;
    StatementRow fresh;
    CBrRrSkapaRad dialog(*list, &fresh, RowDialogMode::Create);
    if (dialog.DoModal() == IdOk) {
        // The refresh runs whichever way the dialog ends, but only OK is recorded as a change.
        RefreshAfterChange();
        MarkChanged();
    } else {
        RefreshAfterChange();
    }
}

void CBrRrMallDlg::OnEditRow()
{
    StatementRow* row = list->GetCurrentRow();
    if (!row || row->kind == NodeKind::End)
        return;
    // An account row opens the account itself. That changes the account and not the template, so
    // the view is told but no undo record is made.
    if (row->IsAccountRow()) {
        if (IAccountDialog* accounts = books.accountDialog; accounts && accounts->Change(row->GetAccountNumber()))
            SetViewChanged(true);
        return;
    }
    if (!CheckLocked())
        return;
    // Kept because the refresh further down may replace the row object; the row is then found
    // again by its id.
    const int id = row->id;
    CBrRrSkapaRad dialog(*list, row, RowDialogMode::Change);
    if (dialog.DoModal() != IdOk)
        return;
    MarkChanged();
    RefreshAfterChange();
    if (StatementRow* changed = GetTree().FindRowById(id))
        list->SelectNode(changed);
}

void CBrRrMallDlg::OnTranslateRow()
{
    StatementRow* row = list->GetCurrentRow();
    if (row && row->IsAccountRow())
        PMessageBox(u"Konton översätts inte.");
    // Lines, empty rows and page breaks have no text to translate.
    else if (row && (row->IsHeading() || row->kind == NodeKind::Sum) && ShowTranslateDialog(row, this)) {
        MarkChanged();
        RefreshAfterChange();
    }
}

// Deletes a row with what is below it, after a question. A root row is the exception: it can go
// only when it has no rows below, so a whole part of the statement is not lost with one answer.
void CBrRrMallDlg::OnDeleteRow()
{
    StatementRow* row = list->GetCurrentRow();
    if (!row || row->kind == NodeKind::End || !CheckLocked())
        return;
    // The count includes the row itself, so 1 means that nothing is below it.
    const bool hasRowsBelow = GetTree().CountSubtree(row) > 1;
    if (row->kind == NodeKind::Root && hasRowsBelow) {
        PMessageBoxInfo(u"För att radera aktuell rad så måste du först ta bort raderna som ligger under.");
        return;
    }
    const QString text = FlattenLineBreaks(row->text).trimmed();
    const QString question = text.isEmpty() ? QString("Ska aktuell rad tas bort?")
                             : hasRowsBelow ? QString("Ska '%1' och dess underbilagor tas bort?").arg(text)
                                            : QString("Ska '%1' tas bort?").arg(text);
    if (PMessageBoxQuestion(question, u"&Ja;&Nej", 1, 2) != 1)
        return;
    // An account row is not deleted from the tree directly. Its account is taken out of the
    // interval text of the heading above, and RebuildAccountRows then makes the account rows from
    // the changed intervals.
    if (row->IsAccountRow()) {
        if (StatementRow* heading = GetTree().FindParentRow(*row))
            heading->intervals =
                RemoveAccountFromIntervalText(heading->intervals, books.accounts.GetBaseAccountOfRow(row->text, row->balanceCondition));
    } else {
        DeleteRowWithSubtree(*row);
    }
    GetStatements().RebuildAccountRows();
    MarkChanged();
    RefreshAfterChange();
}

void CBrRrMallDlg::DeleteRowWithSubtree(StatementRow& row)
{
    // The neighbour is looked up first, since the row cannot be asked for it once it is deleted.
    CNodeInfo* before = list->GetPrevNode(&row);
    list->DeleteSubtree(&row);
    if (before && before->kind != NodeKind::End)
        list->SelectNode(before);
}

void CBrRrMallDlg::OnMoveRowDown()
{
    MoveRow(true);
}

void CBrRrMallDlg::OnMoveRowUp()
{
    MoveRow(false);
}

// Makes the same tests as the commands that call it, and then asks for the lock. The list does the
// moving and answers false when the row cannot go further that way; no undo record is made then.
void CBrRrMallDlg::MoveRow(bool down)
{
    StatementRow* row = list->GetCurrentRow();
    if (!row || row->IsAccountRow() || IsDigital() || !CheckLocked())
        return;
    if (!(down ? list->MoveNodeDown(row) : list->MoveNodeUp(row)))
        return;
    // A sum adds up the rows above it, so a row moved past one changes it.
    list->RecalculateTree();
    MarkChanged();
}

// The choice is stored in the program's settings, where the constructor reads it, and not in the
// closing. It is therefore no change to save or undo.
void CBrRrMallDlg::SetShowAllRows(bool all)
{
    showAllRows = all ? AllRows : UsedRows;
    WriteSettingInt(showAllRowsKey, all ? 1 : 0);
    RefreshList();
}

void CBrRrMallDlg::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    if (id == AllRows || id == UsedRows)
        SetShowAllRows(showAllRows.GetValue() == AllRows);
}

// Opens the rows except the sums, which are set to closed. It only concerns what is shown, so
// nothing is marked as changed.
void CBrRrMallDlg::OnExpandAll()
{
    for (StatementRow& row : GetTree().Nodes())
        row.expanded = row.kind != NodeKind::Sum;
    RefreshList();
}

void CBrRrMallDlg::OnExpandBranch()
{
    StatementRow* selected = list->GetCurrentRow();
    if (!selected)
        return;
    StatementTree& tree = GetTree();
    // The branch is the selected row and the deeper rows right after it. From a selected row at
    // level 2 followed by levels 3, 4, 3 and 2, the first three are opened too, and the loop stops
    // at the last. The selected row is exempt from the level test, which would otherwise end the
    // loop at once.
    for (int index = tree.IndexOf(selected); index < tree.GetCount(); ++index) {
        StatementRow& row = *tree.GetAt(index);
        if (&row != selected && row.level <= selected->level)
            break;
        if (row.kind != NodeKind::Sum)
            row.expanded = true;
    }
    list->RebuildRows();
    list->SelectNodeIfShown(selected);
}

void CBrRrMallDlg::OnHeadingsOnly()
{
    CNodeInfo* selected = list->GetCurrentNode();
    StatementTree& tree = GetTree();
    // Children come right after their parent, so the next index is the first child; HasChildren is
    // tested first and keeps that index inside the tree. A row whose first child is a Document is
    // closed, and so is a row without children.
    for (StatementRow& row : tree.Nodes())
        row.expanded = tree.HasChildren(&row) && tree.GetAt(tree.IndexOf(&row) + 1)->kind != NodeKind::Document;
    list->RebuildRows();
    // The selected row may now be hidden inside a closed one, and the selection then goes to its
    // parent.
    if (selected && !list->SelectNodeIfShown(selected))
        list->SelectParentRow(selected);
}

bool CBrRrMallDlg::ExportTemplates()
{
    return ExportBrRrTemplates(books, GetStatements(), this);
}

bool CBrRrMallDlg::ImportBrRrTemplates()
{
    if (!CheckLocked())
        return false;
    if (books.closing.digitalSubmission) {
        PMessageBoxInfo(u"Import av egna mallfiler och standardmall stöds inte för digitala vallkor.");
        return false;
    }
    QString path;
    // Answer 2 takes the standard template; otherwise the user picks a file, and an empty path
    // means that the choice was cancelled.
    if (PMessageBoxQuestion(
            u"Du har möjlighet att antingen importera en mall som du själv skapat i ett annat vallkor eller importera programmets standardmall.",
            u"Import av egen mall;Import av standardmall", 1, 1) == 2) {
        path = GetStandardTemplateFile(books);
    } else {
        path = ChooseFileToOpen(u"Import av Balans-/Resultaträkningsmall", GetTemplateFileFilter(), GetUserTemplateFolder(books) + "*.mal");
        if (path.isEmpty())
            return false;
    }
    // The file is tested for reading, and then for whether this closing accepts it, before a row
    // is touched. A refusal leaves the templates as they were.
    if (!QFileInfo(path).isReadable()) {
        PMessageBoxWarning(Format(u"Mallen kunde inte läsas in, eftersom filen '%s' inte går att öppna.", path));
        return false;
    }
    if (const QString refusal = CheckTemplateFile(books, path); !refusal.isEmpty()) {
        PMessageBoxWarning(refusal);
        return false;
    }
    const TemplateFileContent content = ScanTemplateFile(path);
    // A file with one statement decides by itself what is imported. With both, the user is asked,
    // and both are ticked to begin with.
    StatementSet which = content.balanceSheet ? StatementSet::BalanceSheet : StatementSet::IncomeStatement;
    if (content.balanceSheet && content.incomeStatement) {
        CBrRrValDlg choice(TransferMode::Import, this);
        choice.balanceSheet = 1;
        choice.incomeStatement = 1;
        if (choice.DoModal() != IdOk)
            return false;
        which = choice.GetChoice();
    }
    // The rounding rows come with the imported rows' marks.
    if (!ImportStatementTemplateFile(GetStatements(), path, which))
        return false;
    imported = true;
    RefreshAfterChange();
    PMessageBoxInfo(
        u"Import av datafil är klar.\n\nOm du vill återgå till de gamla mallarna väljer du Ångra i dialogen Balans-/Resultaträkningsmall.");
    MarkChanged();
    return true;
}

void CBrRrMallDlg::OnRoundingDifferences()
{
    if (!CheckLocked())
        return;
    // On OK the dialog has itself stored the ids and applied them to the statements, and otherwise
    // it has put back what it changed. What remains here is to record and show the change.
    CAvrDiffMallDlg dialog(GetStatements());
    if (dialog.DoModal() != IdOk)
        return;
    MarkChanged();
    RefreshAfterChange();
}

void CBrRrMallDlg::OnMoveLastYearRounding()
{
    StatementRow* row = list->GetCurrentRow();
    StatementTree& tree = GetTree();
    // An account row stands for the heading it belongs to, as the difference is tied to a heading
    // or a sum.
    if (row && row->IsAccountRow())
        row = tree.FindParentRow(*row);
    if (!row || row->kind == NodeKind::Root || row->kind == NodeKind::End)
        return;
    RoundingRows& lastYear = books.closing.roundingRowsPrev;
    const bool assets = IsBalanceSheet() && tree.IsUnderAssetHeading(*row);
    // A reference into the closing's settings: the assignment after the tests changes the stored
    // id for the right side. The id is left alone until the tests have passed, so each return
    // before that changes nothing.
    int& id = !IsBalanceSheet() ? lastYear.incomeStatement : assets ? lastYear.assets : lastYear.equityAndLiabilities;
    if (id != RoundingRows::none && PMessageBoxQuestion(u"Ska avrundningsdifferensen för föregående år flyttas?", u"&Ja;&Nej", 1, 2) != 1)
        return;
    if (!CheckLocked())
        return;
    const int index = tree.IndexOf(row);
    // The same demand as ListRoundingRowCandidates makes: an account row must come right below.
    // The bound covers a row that is last in the tree.
    if (index + 1 >= tree.GetCount() || !tree.GetAt(index + 1)->IsAccountRow()) {
        PMessageBoxWarning(u"Avrundningsdifferensen kan endast knytas till rader till vilka konton kopplats.");
        return;
    }
    if (!IsBalanceSheet() && IsAtOrBelowYearResult(GetStatements(), *row)) {
        PMessageBoxWarning(u"Avrundningsdifferensen kan inte knytas till årets resultat eller raderna under det: resultatet ska vara "
                           u"detsamma som i balansräkningen.");
        return;
    }
    id = row->id;
    // Must come before MarkChanged, which copies the tree: an undo reads the chosen rows from the
    // marks on the rows, so the new record needs them in place.
    GetStatements().ApplyRoundingRowIds();
    MarkChanged();
    RefreshAfterChange();
}

void CBrRrMallDlg::OnRemoveRoundingDifferences()
{
    if (!CheckLocked())
        return;
    // Gives pointers into the closing's settings, two for the balance sheet and one for the income
    // statement, so the steps below need not know which page they serve.
    const auto ids = [this](RoundingRows& rows) {
        return IsBalanceSheet() ? std::vector<int*>{&rows.assets, &rows.equityAndLiabilities} : std::vector<int*>{&rows.incomeStatement};
    };
    const auto anySet = [](const std::vector<int*>& set) {
        return std::ranges::any_of(set, [](int* id) { return *id != RoundingRows::none; });
    };
    const std::vector<int*> thisYear = ids(books.closing.roundingRows), lastYear = ids(books.closing.roundingRowsPrev);
    // Each year is asked about only if it has a row chosen, and the ids are cleared when both
    // answers are in. The second question says "även" only if the first was answered with yes.
    bool removeThisYear = false, removeLastYear = false;
    if (anySet(thisYear))
        removeThisYear = PMessageBoxQuestion(IsBalanceSheet() ? u"Ska balansräkningens avrundningsdifferens tas bort?"
                                                              : u"Ska resultaträkningens avrundningsdifferens tas bort?",
                                             u"&Ja;&Nej", 1, 2) == 1;
    if (anySet(lastYear))
        removeLastYear = PMessageBoxQuestion(removeThisYear ? u"Ska även avrundningsdifferens för föregående år tas bort?"
                                                            : u"Ska avrundningsdifferens för föregående år tas bort?",
                                             u"&Ja;&Nej", 1, 2) == 1;
    for (const auto& [remove, set] : {std::pair{removeThisYear, thisYear}, std::pair{removeLastYear, lastYear}})
        if (remove)
            for (int* id : set)
                *id = RoundingRows::none;
    // Without a yes nothing was cleared, and an undo record would take back nothing.
    if (!removeThisYear && !removeLastYear)
        return;
    GetStatements().ApplyRoundingRowIds();
    MarkChanged();
    RefreshAfterChange();
}

void CBrRrMallDlg::OnLinkAccountToRow()
{
    StatementRow* row = list->GetCurrentRow();
    if (!row || !row->IsAccountRow())
        return;
    const int base = books.accounts.GetBaseAccountOfRow(row->text, row->balanceCondition);
    // A row without a base account is passed on as -1; LinkAccountToRow refuses such a row.
    CKontoKopplaRadDlg dialog(GetTree(), base > 0 ? base : -1);
    if (dialog.DoModal() != IdOk || !CheckLocked())
        return;
    LinkAccountToRow(*row, dialog.chosenRowId);
}

// Moves an account by changing two interval texts, the new heading's and the old one's; the
// account rows are then rebuilt from them. Returns false, with nothing changed, when the link
// cannot be made.
bool CBrRrMallDlg::LinkAccountToRow(StatementRow& accountRow, int rowId)
{
    StatementTree& tree = GetTree();
    StatementRow* target = tree.FindRowById(rowId);
    StatementRow* old = tree.FindParentRow(accountRow);
    // Number, side and base account are read now, because the rebuild below may replace the
    // account row; do not use accountRow after it.
    const int number = accountRow.GetAccountNumber();
    const BalanceSide side = accountRow.balanceCondition;
    const int base = books.accounts.GetBaseAccountOfRow(accountRow.text, side);
    // A link to the heading the account already has must stop here: the account would be added to
    // the text and then removed from the same text, and so end up with no heading.
    if (!target || !target->IsHeading() || target == old || base <= 0)
        return false;
    target->intervals = AddAccountToIntervalText(target->intervals, base);
    if (old)
        old->intervals = RemoveAccountFromIntervalText(old->intervals, base);
    GetStatements().RebuildAccountRows();
    MarkChanged();
    RefreshAfterChange();
    // Both headings have changed, so both are announced; 0 stands for an account row that had no
    // heading before.
    for (const int id : {target->id, old ? old->id : 0})
        if (id)
            emit GetStatements().LinkedRowChanged(id);
    // Finds the account's row in its new place. A credit row is looked for as credit, while
    // another side is looked for as any, so that the number alone decides.
    if (StatementRow* moved = GetStatements().FindAccountRow(number, side == BalanceSide::Credit ? side : BalanceSide::Any))
        list->SelectNode(moved);
    return true;
}

// Combines one form with the language. A full report in English gives AnnualReport and English
// together, while an abbreviated closing gets the form that belongs to the page's statement.
// OnInitDialog reads the same flags to choose the preview button's text.
int CBrRrMallDlg::GetPreviewFlags(Language language) const
{
    const bool abbreviated = IsBalanceSheet() ? books.closing.balanceSheetType == BalanceSheetType::Abbreviated
                                              : books.closing.incomeStatementType == IncomeStatementType::Abbreviated;
    const int form = !abbreviated       ? StatementPrint::AnnualReport
                     : IsBalanceSheet() ? StatementPrint::GroupedBalanceSheet
                                        : StatementPrint::AbbreviatedIncomeStatement;
    return form | (language == Language::English ? StatementPrint::English : 0);
}

void CBrRrMallDlg::OnPreview(Language language)
{
    const int flags = GetPreviewFlags(language);
    ShowModalPreview([&](CPrintDocument& job) {
        // The header is added while the printer is still held here, before its ownership goes to
        // the job. Both get the same flags, so that header and rows agree on form and language.
        auto printer = std::make_unique<TemplatePreview>(GetTree());
        job.AddHeaderProvider(*printer, flags);
        job.AddOwnedPrintData(std::move(printer), flags);
    });
    RefreshAfterChange();
}
