// The rows that this folder's dialogs add to the command table of each editor window, so that its menus and keys reach them.

#include "report/editor/EditorCommands.h"

#include "app/base/FrameHooks.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/ARSparaKontoDlg.h"
#include "report/editor/ArFieldDlg.h"
#include "report/editor/CellPictures.h"
#include "report/editor/DocumentFiles.h"
#include "report/editor/DocumentRules.h"
#include "report/editor/ModifyDocDlg.h"
#include "report/editor/NewDokumentDlg.h"
#include "report/ui/ArDlg.h"
#include "report/ui/PRichEditCtrl.h"

#include <QTextCursor>

namespace {

CBokfData& DataOf(CArDlg&)
{
    return Frame().Data();
}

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
    if (!cell || cell->row < 1 || cell->col < 0 || cell->col >= model.GetColCount())
        return std::nullopt;
    return cell;
}

void RunDocumentDialog(CArDlg& editor, CReportRub* document, bool newNote)
{
    editor.StoreTexts();
    CBokfData& data = DataOf(editor);
    CModifyDocDlg dialog(data.GetReport(), data.statements, document, newNote, &editor);
    if (dialog.DoModal() != IdOk)
        return;
    if (CReportRub* placed = dialog.Apply()) {
        editor.RefreshTree();
        editor.SelectDocumentById(placed->docId);
        editor.RefreshDocument();
    }
}

void NewDocument(CArDlg& editor)
{
    if (Frame().GetBooks().closing.digitalClosing) {
        editor.OpenStandardDocuments();
        return;
    }
    CARNewDokumentDlg dialog(&editor);
    if (dialog.DoModal() != IdOk)
        return;
    switch (dialog.choice.GetValue()) {
    case CARNewDokumentDlg::OwnNote:
        return RunDocumentDialog(editor, nullptr, true);
    case CARNewDokumentDlg::OwnDocument:
        return RunDocumentDialog(editor, nullptr, false);
    default:
        editor.OpenStandardDocuments();
    }
}

void DeleteDocument(CArDlg& editor)
{
    CReportRub* document = editor.GetSelectedDocument();
    CReportDoc* doc = DataOf(editor).GetReport().GetDataDoc();
    if (!document || !doc || !ConfirmDocumentDeletion(DataOf(editor).GetReport(), *document))
        return;
    if (RubricParent* parent = doc->FindParentOf(*document); parent && parent->DeleteRubric(*document)) {
        doc->SetModified();
        editor.RefreshTree();
    }
}

void FetchBasicData(CArDlg& editor, bool intoCell)
{
    CPRichEditCtrl* text = intoCell ? nullptr : editor.GetTextEdit(editor.GetLastTextField());
    const auto cell = intoCell ? CurrentCell(editor) : std::nullopt;
    CArFieldDlg dialog(DataOf(editor).GetReport(), !IsEditable(editor), !intoCell, &editor);
    if (dialog.DoModal() != CArFieldDlg::FieldChosen || dialog.chosenName.isEmpty())
        return;
    const QString field = u'#' + dialog.chosenName + u'#';
    if (text) {
        text->textCursor().insertText(field);
        editor.StoreTexts();
    } else if (cell) {
        editor.GetTableModel().SetCellText(cell->row, cell->col, field);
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
    dialog.inputFormula = model.GetCellText(cell->row, cell->col);
    if (dialog.DoModal() == IdOk && !dialog.resultFormula.isEmpty() && model.SetCellText(cell->row, cell->col, dialog.resultFormula))
        editor.RefreshDocument();
}

void InsertPicture(CArDlg& editor)
{
    const auto cell = CurrentCell(editor);
    if (!cell)
        return;
    CAltGridData& model = editor.GetTableModel();
    if (const auto reference = ChooseCellPicture(Frame().GetBooks(), model.GetCellText(cell->row, cell->col));
        reference && model.SetCellText(cell->row, cell->col, *reference))
        editor.RefreshDocument();
}

} // namespace

void AddEditorDialogCommands()
{
    AddEditorCommands(u"document dialogs", [](CArDlg& editor) {
        const auto selected = [&editor] { return IsEditable(editor); };
        const auto inCell = [&editor] { return IsEditable(editor) && CurrentCell(editor).has_value(); };
        const auto hasReport = [&editor] { return DataOf(editor).GetReport().GetDataDoc() != nullptr; };
        auto& commands = editor.commands;
        commands.Add(
            CArDlg::ModifyDocument, [&editor] { RunDocumentDialog(editor, editor.GetSelectedDocument(), false); }, selected);
        commands.Add(
            Cmd::New, [&editor] { NewDocument(editor); }, hasReport);
        for (const int id : {int(CArDlg::DeleteDocument), int(CArDlg::DeleteDocumentFromMenu)})
            commands.Add(
                id, [&editor] { DeleteDocument(editor); }, selected);
        commands.Add(
            CArDlg::ExportDocument, [&editor] { ExportReportDocument(DataOf(editor), *editor.GetSelectedDocument()); },
            [&editor] { return editor.GetSelectedDocument() != nullptr; });
        commands.Add(
            CArDlg::ImportDocument,
            [&editor] {
                if (CReportRub* placed = ImportReportDocument(DataOf(editor))) {
                    editor.RefreshTree();
                    editor.SelectDocumentById(placed->docId);
                }
            },
            hasReport);
        commands.Add(
            CArDlg::FetchBasicData, [&editor] { FetchBasicData(editor, false); },
            [&editor] { return !editor.IsReviewMode() && editor.GetLastTextField() > 0; });
        commands.Add(
            CArDlg::FetchBasicDataInCell, [&editor] { FetchBasicData(editor, true); }, inCell);
        commands.Add(
            CArDlg::TraceAccount, [&editor] { TraceAccount(editor); }, inCell);
        commands.Add(
            CArDlg::InsertPicture, [&editor] { InsertPicture(editor); }, inCell);
    });
}
