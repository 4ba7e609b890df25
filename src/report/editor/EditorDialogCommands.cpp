// The rows that this folder's dialogs add to the command table of each editor window, so that its menus and keys reach them.

#include "report/editor/EditorCommands.h"

#include "app/base/FrameHooks.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/style/ArTypography.h"
#include "report/editor/ARKopplaRefDlg.h"
#include "report/editor/ARSparaKontoDlg.h"
#include "report/editor/ArFieldDlg.h"
#include "report/editor/CellPictures.h"
#include "report/editor/DocumentFiles.h"
#include "report/editor/DocumentRules.h"
#include "report/editor/ModifyDocDlg.h"
#include "report/editor/NewDokumentDlg.h"
#include "report/editor/PropertyDialogs.h"
#include "report/ui/ArDlg.h"
#include "report/ui/PRichEditCtrl.h"

#include <QTextCursor>

namespace {

// The editor is not asked: every window works on the frame's one set of data.
CBokfData& DataOf(CArDlg&)
{
    return Frame().Data();
}

// Only reads the lock, unlike UnlockForEdit, which may ask the user. That makes it fit for
// enabling commands, where no question may appear.
bool IsEditable(CArDlg& editor)
{
    return editor.GetSelectedDocument() != nullptr && !Frame().GetBooks().closing.annualReportLocked.GetValue();
}

// The table cell under the grid's cursor, in the grid's own rows (the headings are row 0).
std::optional<GridCell> CurrentCell(CArDlg& editor)
{
    CAltGridData& model = editor.GetTableModel();
    if (editor.IsReviewMode() || !model.GetCurrentTable())
        return std::nullopt;
    const auto cell = model.GetCurrentCell();
    // Row 0 is refused here, since fields, formulas and pictures go into the body of the table.
    // CurrentCellOrHeading is the variant that takes headings.
    if (!cell || cell->row < 1 || cell->col < 0 || cell->col >= model.GetColCount())
        return std::nullopt;
    return cell;
}

// A null document means a new one, and newNote then tells a note from an ordinary document.
void RunDocumentDialog(CArDlg& editor, CReportRub* document, bool newNote)
{
    // Text still being typed is stored first, so that the dialog works on the current state of the
    // document.
    editor.StoreTexts();
    CBokfData& data = DataOf(editor);
    CModifyDocDlg dialog(data.GetReport(), data.statements, document, newNote, &editor);
    dialog.SetSelectedDocument(editor.GetSelectedDocument());
    if (dialog.DoModal() != IdOk)
        return;
    // Accepting the dialog changes nothing by itself; Apply does. The tree is refreshed before the
    // selection, because a new document has to be in it to be found.
    if (CReportRub* placed = dialog.Apply()) {
        editor.RefreshTree();
        editor.SelectDocumentById(placed->docId);
        editor.RefreshDocument();
    }
}

void NewDocument(CArDlg& editor)
{
    // Asked before the choice of kind, so a refusal ends the command at once.
    if (!Frame().GetBooks().closing.UnlockForEdit(LockScope::AnnualReport))
        return;
    // A digital submission holds the template's documents alone; on paper the digital templates take own ones too.
    if (Frame().GetBooks().closing.digitalSubmission) {
        editor.OpenStandardDocuments();
        return;
    }
    CARNewDokumentDlg dialog(&editor);
    if (dialog.DoModal() != IdOk)
        return;
    switch (dialog.choice.GetValue()) {
    case CARNewDokumentDlg::OwnNote: return RunDocumentDialog(editor, nullptr, true);
    case CARNewDokumentDlg::OwnDocument: return RunDocumentDialog(editor, nullptr, false);
    // Standard documents are the remaining choice, and any unexpected value ends here as well.
    default: editor.OpenStandardDocuments();
    }
}

void DeleteDocument(CArDlg& editor)
{
    CReportRub* document = editor.GetSelectedDocument();
    CReportDoc* doc = DataOf(editor).GetReport().GetDataDoc();
    // The order counts: unlocking is asked for only when there is a document, and the deletion is
    // confirmed only when the report could be unlocked.
    if (!document || !doc || !Frame().GetBooks().closing.UnlockForEdit(LockScope::AnnualReport) ||
        !ConfirmDocumentDeletion(DataOf(editor).GetReport(), *document))
        return;
    // After DeleteRubric the document pointer must not be used; what follows touches only the
    // report and the tree.
    if (RubricParent* parent = doc->FindParentOf(*document); parent && parent->DeleteRubric(*document)) {
        doc->SetModified();
        editor.RefreshTree();
    }
}

void FetchBasicData(CArDlg& editor, bool intoCell)
{
    // Exactly one target is looked up: the last used text field, or the current cell. If it is
    // missing, the dialog still opens, but the choice is written nowhere.
    CPRichEditCtrl* text = intoCell ? nullptr : editor.GetTextEdit(editor.GetLastTextField());
    const std::optional<GridCell> chosen = intoCell ? CurrentCell(editor) : std::nullopt;
    const GridCell cell = chosen.value_or(GridCell{});
    // A digital report's computed cells take no field.
    const bool lockedCell =
        chosen && Frame().GetBooks().closing.digitalClosing && editor.GetTableModel().IsCellReadOnly(cell.row, cell.col);
    // A locked report or a computed cell opens the dialog in its restricted form instead of
    // barring it.
    CArFieldDlg dialog(DataOf(editor).GetReport(), !IsEditable(editor) || lockedCell, !intoCell, &editor);
    // Whether the report may change is asked after the dialog, so a user who only looks up a field
    // is not troubled with it.
    if (dialog.DoModal() != CArFieldDlg::FieldChosen || dialog.chosenName.isEmpty() ||
        !editor.OnCtrlQueryChange(CArDlg::Fields, ChangeKind::Editing))
        return;
    // The field goes in between number signs: the name Abc becomes #Abc#.
    const QString field = u'#' + dialog.chosenName + u'#';
    if (text) {
        // The field goes in at the cursor and replaces a selection. It must be stored before the
        // refresh below, which shows the document's stored content.
        text->textCursor().insertText(field);
        editor.StoreTexts();
    } else if (chosen) {
        // Unlike in a text, the field replaces the whole content of the cell.
        editor.GetTableModel().SetCellText(cell.row, cell.col, field);
    }
    editor.RefreshDocument();
}

void TraceAccount(CArDlg& editor)
{
    const auto cell = CurrentCell(editor);
    if (!cell)
        return;
    CAltGridData& model = editor.GetTableModel();
    CBokfData& data = DataOf(editor);
    CARSparaKontoDlg dialog(data.GetReport(), data.statements, &editor);
    // The dialog starts from what the cell holds now, so an existing formula can be changed and
    // not just replaced.
    dialog.inputFormula = model.GetCellText(cell->row, cell->col);
    // An empty result leaves the cell alone, and the document is refreshed only when the grid took
    // the new formula.
    if (dialog.DoModal() == IdOk && !dialog.resultFormula.isEmpty() && model.SetCellText(cell->row, cell->col, dialog.resultFormula))
        editor.RefreshDocument();
}

void InsertPicture(CArDlg& editor)
{
    const auto cell = CurrentCell(editor);
    if (!cell)
        return;
    CAltGridData& model = editor.GetTableModel();
    // No reference means that nothing was chosen. Permission to change is asked only after a
    // choice, and a refusal leaves the cell as it was.
    if (const auto reference = ChooseCellPicture(Frame().GetBooks(), model.GetCellText(cell->row, cell->col));
        reference && editor.OnCtrlQueryChange(CArDlg::Fields, ChangeKind::Editing) && model.SetCellText(cell->row, cell->col, *reference))
        editor.RefreshDocument();
}

// The table row of the grid's current cell: the headings are CRepTabell::headingRow.
int TableRowOf(const GridCell& cell)
{
    // Grid row 0 becomes the heading row, and grid row 3 becomes table row 2.
    return cell.row == 0 ? CRepTabell::headingRow : cell.row - 1;
}

std::optional<GridCell> CurrentCellOrHeading(CArDlg& editor)
{
    CAltGridData& model = editor.GetTableModel();
    const CRepTabell* table = model.GetCurrentTable();
    const auto cell = editor.IsReviewMode() || !table ? std::nullopt : model.GetCurrentCell();
    // The limits are the table's own, not the grid's: with 4 table rows, grid row 4 is the last
    // one accepted, as table row 3.
    if (!cell || cell->col < 0 || cell->col >= table->GetColumnCount() || TableRowOf(*cell) >= table->GetRowCount())
        return std::nullopt;
    return cell;
}

// The style that a table row inherits from the typography.
CArTextStyle InheritedRowStyle(const CRepTabell& table, int row)
{
    CArTextStyle style;
    // The typography is taken from the settings at each call, so one that was just accepted and
    // saved in the program settings applies at once.
    CArTypography::FromSettings().GetTextStyle(style, GetTableRowTextKind(table, row, Frame().GetBooks().closing));
    return style;
}

// The dialogs get the table, text or rubric itself to work on. What remains is to mark the shown
// alternative and the document as modified, and to draw the document again. A cancelled dialog
// marks nothing.
void AfterProperties(CArDlg& editor, bool changed)
{
    if (!changed)
        return;
    if (CReportRub* rubric = editor.GetSelectedDocument()) {
        rubric->MarkCurrentAltModified();
        rubric->SetModified();
    }
    editor.RefreshDocument();
}

// The properties change the report as typing does: a locked report is unlocked first, and a ready document says so.
bool MayChangeProperties(CArDlg& editor, bool ofTable)
{
    return ofTable ? editor.OnCtrlQueryChange(CArDlg::Fields, ChangeKind::Editing)
                   : Frame().GetBooks().closing.UnlockForEdit(LockScope::AnnualReport);
}

void EditRowProperties(CArDlg& editor)
{
    const auto cell = CurrentCellOrHeading(editor);
    if (!cell || !MayChangeProperties(editor, true))
        return;
    CRepTabell& table = *editor.GetTableModel().GetCurrentTable();
    const int row = TableRowOf(*cell);
    const CArTextStyle inherited = InheritedRowStyle(table, row);
    // Two styles go to the dialog: what the row would look like without settings of its own, and
    // what it looks like with them.
    CArTextStyle current = inherited;
    current.ApplyRowProperties(table, row);
    CEgenskaperRadDlg dialog(table, row, inherited, current, &editor);
    AfterProperties(editor, dialog.DoModal() == IdOk);
}

void EditCellProperties(CArDlg& editor)
{
    const auto cell = CurrentCellOrHeading(editor);
    if (!cell || !MayChangeProperties(editor, true))
        return;
    CRepTabell& table = *editor.GetTableModel().GetCurrentTable();
    const int row = TableRowOf(*cell);
    // A cell inherits from its row, so the row's own settings belong to the base here: bold set on
    // the row is inherited by the cell, while the row dialog counts it as the row's own.
    CArTextStyle rowStyle = InheritedRowStyle(table, row);
    rowStyle.ApplyRowProperties(table, row);
    CArTextStyle current = rowStyle;
    current.ApplyCellProperties(table, row, cell->col);
    CEgenskaperCellDlg dialog(table, row, cell->col, rowStyle, current, &editor);
    AfterProperties(editor, dialog.DoModal() == IdOk);
}

void EditTextProperties(CArDlg& editor)
{
    // Stored before the text item is fetched, so the properties are set on the item as it stands
    // after storing.
    editor.StoreTexts();
    CRepText* text = editor.GetShownText(editor.GetLastTextField());
    CReportAlt* alt = editor.GetSelectedDocument() ? editor.GetSelectedDocument()->PeekCurrentAlt() : nullptr;
    // The question about unlocking comes last, so that it is not put when there is no text to
    // format.
    if (!text || !alt || !MayChangeProperties(editor, false))
        return;
    CArTextStyle inherited;
    CArTypography::FromSettings().GetTextStyle(inherited, TextKind::Body);
    CArTextStyle current = inherited;
    current.ApplyTextProperties(*text);
    CEgenskaperCellDlg dialog(*text, *alt, inherited, current, &editor);
    AfterProperties(editor, dialog.DoModal() == IdOk);
}

void EditHeadingProperties(CArDlg& editor)
{
    CReportRub* rubric = editor.GetSelectedDocument();
    if (!rubric || !MayChangeProperties(editor, false))
        return;
    editor.StoreTexts();
    // Level 0 or 1 takes the first heading style and level 2 the second; level 3 and all deeper
    // ones share the third.
    const TextKind kind = rubric->level <= 1 ? TextKind::Rubric1 : rubric->level == 2 ? TextKind::Rubric2 : TextKind::Rubric3;
    CArTextStyle inherited;
    CArTypography::FromSettings().GetTextStyle(inherited, kind);
    CArTextStyle current = inherited;
    current.ApplyRubricProperties(*rubric);
    CEgenskaperCellDlg dialog(*rubric, inherited, current, &editor);
    AfterProperties(editor, dialog.DoModal() == IdOk);
}

// The table of the selected document's shown alternative; null without one.
CRepTabell* ShownTable(CArDlg& editor)
{
    // Each step passes a missing document, alternative or table on as null, which makes this
    // usable as the test that enables the command.
    CReportRub* rubric = editor.GetSelectedDocument();
    CReportAlt* alt = rubric ? rubric->PeekCurrentAlt() : nullptr;
    const int index = rubric ? FindDocumentLayout(*rubric).table : -1;
    return alt && index >= 0 ? alt->GetTable(index) : nullptr;
}

void LinkGroupReferences(CArDlg& editor)
{
    CRepTabell* table = ShownTable(editor);
    if (!table)
        return;
    editor.StoreTexts();
    CBokfData& data = DataOf(editor);
    // The selected document can be dereferenced, because ShownTable gives a table only when one is
    // selected.
    if (ShowGroupReferenceDialog(data.GetReport(), data.statements, *editor.GetSelectedDocument(), *table, &editor))
        editor.RefreshDocument();
}

} // namespace

void AddEditorDialogCommands()
{
    // Run for each editor window. The handlers keep a reference to that window and lie in its own
    // command table, so they must not be moved to a table that outlives it.
    AddEditorCommands(u"document dialogs", [](CArDlg& editor) {
        // A locked report keeps its document commands: they ask to unlock it first, as typing does.
        const auto selected = [&editor] { return editor.GetSelectedDocument() != nullptr; };
        // Stricter than the document commands: in a locked report these cell commands are off, and
        // the user has to unlock it some other way first.
        const auto inCell = [&editor] { return IsEditable(editor) && CurrentCell(editor).has_value(); };
        const auto hasReport = [&editor] { return DataOf(editor).GetReport().GetDataDoc() != nullptr; };
        auto& commands = editor.commands;
        commands.Add(
            CArDlg::ModifyDocument,
            [&editor] {
                if (Frame().GetBooks().closing.UnlockForEdit(LockScope::AnnualReport))
                    RunDocumentDialog(editor, editor.GetSelectedDocument(), false);
            },
            selected);
        commands.Add(
            Cmd::New, [&editor] { NewDocument(editor); }, hasReport);
        // Two command ids share one handler, so both ways to delete go through the same questions.
        for (const int id : {int(CArDlg::DeleteDocument), int(CArDlg::DeleteDocumentFromMenu)})
            commands.Add(
                id, [&editor] { DeleteDocument(editor); }, selected);
        // The handler dereferences the selection without a test and relies on the condition beside
        // it. It asks for no unlocking, since export only reads the open report.
        commands.Add(
            CArDlg::ExportDocument, [&editor] { ExportReportDocument(DataOf(editor), *editor.GetSelectedDocument()); },
            [&editor] { return editor.GetSelectedDocument() != nullptr; });
        commands.Add(
            CArDlg::ImportDocument,
            [&editor] {
                if (CReportRub* placed = ImportReportDocument(DataOf(editor))) {
                    editor.RefreshTree();
                    // A copy of a template document keeps the original's id.
                    editor.SelectDocument(*placed);
                }
            },
            hasReport);
        // Stays available in a locked report, where the dialog opens in its restricted form. The
        // command for cells uses the stricter condition.
        commands.Add(
            CArDlg::FetchBasicData, [&editor] { FetchBasicData(editor, false); },
            [&editor] { return !editor.IsReviewMode() && editor.GetLastTextField() > 0; });
        commands.Add(
            CArDlg::FetchBasicDataInCell, [&editor] { FetchBasicData(editor, true); }, inCell);
        commands.Add(
            CArDlg::TraceAccount, [&editor] { TraceAccount(editor); }, inCell);
        commands.Add(
            CArDlg::InsertPicture, [&editor] { InsertPicture(editor); }, inCell);
        commands.Add(
            CArDlg::LinkReferences, [&editor] { LinkGroupReferences(editor); },
            [&editor] { return IsEditable(editor) && ShownTable(editor) != nullptr; });
        // The lock is left out of the condition on purpose of the flow: MayChangeProperties asks
        // about it when the command runs.
        const auto onCellOrHeading = [&editor] { return editor.GetSelectedDocument() && CurrentCellOrHeading(editor).has_value(); };
        commands.Add(
            CArDlg::RowPropertiesCommand, [&editor] { EditRowProperties(editor); }, onCellOrHeading);
        commands.Add(
            CArDlg::CellPropertiesCommand, [&editor] { EditCellProperties(editor); }, onCellOrHeading);
        // Needs a text item behind the last used field, not just a field, since the properties are
        // kept on that item.
        commands.Add(
            CArDlg::TextProperties, [&editor] { EditTextProperties(editor); },
            [&editor] { return !editor.IsReviewMode() && editor.GetShownText(editor.GetLastTextField()) != nullptr; });
        commands.Add(
            CArDlg::HeadingProperties, [&editor] { EditHeadingProperties(editor); },
            [&editor] { return !editor.IsReviewMode() && editor.GetSelectedDocument() != nullptr; });
    });
}
