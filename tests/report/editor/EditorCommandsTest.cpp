// The editor window reaching this folder's dialogs through its command table, and what they change surviving a save and a load.

#include "report/editor/EditorCommands.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/grid/fixtures/GridTesting.h"
#include "Util/PUtil/lists/PComboDialog.h"
#include "Util/PUtil/lists/PComboDialogList.h"
#include "Util/PUtil/lists/PList.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ElementNames.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/ARKopplaRefDlg.h"
#include "report/editor/ARSparaKontoDlg.h"
#include "report/editor/ArFieldDlg.h"
#include "report/editor/ChangeTextDlg.h"
#include "report/editor/DocumentRules.h"
#include "report/editor/KopplaNot2BrRr.h"
#include "report/editor/ModifyDocDlg.h"
#include "report/editor/NewDokumentDlg.h"
#include "report/editor/PropertyDialogs.h"
#include "report/editor/fixtures/StatementRows.h"
#include "report/statements/Statements.h"
#include "report/ui/ArDefAltGrid.h"
#include "report/ui/ArDlg.h"
#include "report/ui/ArSDlg.h"
#include "report/ui/PRichEditCtrl.h"
#include "report/ui/ReportPages.h"
#include "report/ui/fixtures/ModalDialogs.h"
#include "report/ui/fixtures/ReportFrame.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

// An annual report made from the default template, with the editor's pages, dialog commands and
// digital rules registered before a test opens the editor or runs a command. The constructor can't
// use ASSERT, so a report that fails to open is recorded as a failure and the test goes on.
struct EditorFrame : TestFrame {
    EditorFrame()
    {
        RegisterReportPages(*this);
        AddEditorDialogCommands();
        AddDigitalEditRules();
        CReportCtrl& report = Data().GetReport();
        EXPECT_TRUE(report.Open() && CreateDefaultReport(report));
    }
    CArDlg& Editor()
    {
        auto& editor = Open<CArDlg>(Page::Report);
        editor.SetReviewMode(false);
        return editor;
    }
    // By value: the caller's document goes with the reload.
    CReportRub* FindAfterReload(QString docId)
    {
        // Saving must come before Reopen, since the document is then looked up in what was read
        // back. Pointers and references to rubrics and tables from before the call must not be
        // used after it; tests keep the id, the name or the cell texts instead.
        EXPECT_TRUE(Data().SaveChanges());
        EXPECT_EQ(example.Reopen().status, ReadStatus::Opened);
        return Data().GetReport().GetDataDoc()->FindRubricByDocId(docId);
    }
};

// The first document whose shown table has at least `columns` columns, the first of text and the second of amounts, and a row.
CReportRub* SelectTableDocument(CArDlg& editor, int columns)
{
    // The search selects row after row, so it changes the editor's selection. On success the found
    // document stays selected, which the commands run afterwards depend on. Row 0 is passed over.
    for (int row = 1; row < editor.GetRowCount(); ++row) {
        editor.SelectRow(row);
        const CRepTabell* table = editor.GetTableModel().GetCurrentTable();
        // The null check comes first because a document may show no table. The column count is
        // tested before column 1 is read, which keeps that index valid for callers that ask for 2
        // columns or more.
        if (table && table->GetColumnCount() >= columns && table->GetRowCount() > 0 && table->GetColumnKind(1) == CellKind::Amount)
            return editor.GetSelectedDocument();
    }
    return nullptr;
}

// The first amount cell of such a table made the grid's current cell (grid row 1 is the table's first row); null without one.
CReportRub* SelectFirstAmountCell(CArDlg& editor)
{
    CReportRub* document = SelectTableDocument(editor, 2);
    // The grid counts its rows from the heading, so grid cell (1, 1) is the table's column 1 in
    // row 0. Tests that use this function therefore read the result with GetCellText(1, 0).
    return document && editor.GetTableModel().SetCurrentCell(1, 1) ? document : nullptr;
}

// Finds the table through the layout, as its index depends on the texts that stand before it.
// Nothing is checked for null: the document must have a current alternative and a table in its
// layout.
CRepTabell& TableOf(CReportRub& document)
{
    return *document.GetCurrentAlt()->GetTable(FindDocumentLayout(document).table);
}

// Copies the texts of one row, so the list can be compared after the table has been changed or
// reloaded. The table takes the column before the row, the reverse of the order that the dialogs'
// grids use.
QStringList RowCells(const CRepTabell& table, int row)
{
    QStringList cells;
    for (int column = 0; column < table.GetColumnCount(); ++column)
        cells << table.GetCellText(column, row);
    return cells;
}

} // namespace

// The dialog is driven inside the command, and the result is checked twice: in the report in
// memory and in the one read back from the saved file.
TEST(EditorCommands, AColumnInsertedInTheMiddleKeepsTheAmountsUnderTheirHeadingsThroughASave)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    CReportRub* document = SelectTableDocument(editor, 2);
    ASSERT_TRUE(document);
    // The id is copied out here because the document itself is gone once the report has been
    // reloaded.
    const QString docId = document->docId;
    CRepTabell& table = TableOf(*document);
    const QString secondHeading = table.GetColumnHeading(1, Language::Swedish);
    QStringList expected = RowCells(table, 0);
    // A row that reads A, B must become A, empty, B: the new column takes index 1 and the old
    // column 1 moves to index 2 with its amount.
    expected.insert(1, QString());

    // The handler is registered before the command runs, as the dialog opens and closes within
    // RunCommand. In the dialog's grid a row stands for a column of the document's table, so
    // InsertColumn(1) adds grid row 1.
    WhenShown<CModifyDocDlg>([](CModifyDocDlg& dialog) {
        dialog.ColumnGrid().InsertColumn(1);
        ASSERT_TRUE(dialog.ColumnGrid().SetCellText(1, CArDefAltGrid::HeadingColumn, QStringLiteral("Ny")));
        // The new column takes 10 and the others share 80, divided after the insertion. With three
        // columns in all that is 10 + 40 + 40 = 90, which stays under the limit of 100 that would
        // keep the dialog from closing.
        ASSERT_TRUE(dialog.ColumnGrid().SetCellText(1, CArDefAltGrid::WidthColumn, QStringLiteral("10")));
        // The other widths are made to fit under 100 together.
        for (int row = 0; row < dialog.ColumnGrid().GetColumnCount(); ++row)
            if (row != 1)
                dialog.ColumnGrid().SetCellText(row, CArDefAltGrid::WidthColumn,
                                                QString::number(80 / (dialog.ColumnGrid().GetColumnCount() - 1)));
        dialog.EndWithOK();
    });
    // Through the view's "Ändra", as Ctrl+Ä does.
    ASSERT_TRUE(frame.GetCommandState(Cmd::Change).enabled);
    frame.RunCommand(Cmd::Change);

    // The table is looked up again after the command instead of going on with the reference taken
    // before it, so the check doesn't depend on the dialog having changed the same table object.
    CRepTabell& changed = TableOf(*document);
    EXPECT_EQ(changed.GetColumnHeading(1, Language::Swedish), "Ny");
    EXPECT_EQ(changed.GetColumnHeading(2, Language::Swedish), secondHeading);
    EXPECT_EQ(RowCells(changed, 0), expected);

    CReportRub* saved = frame.FindAfterReload(docId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(TableOf(*saved).GetColumnHeading(1, Language::Swedish), "Ny");
    EXPECT_EQ(RowCells(TableOf(*saved), 0), expected);
}

// In "Ändra dokument" Ctrl+Ins puts a column before the one that the cursor is on and Ctrl+Del takes it away, with the count of
// columns following; the grid's menu offers the two.
TEST(EditorCommands, TheColumnsOfTheDocumentDialogGoInAndOutByTheirKeysAndMenu)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    CReportRub* document = SelectTableDocument(editor, 3);
    ASSERT_TRUE(document);
    // The dialog is made directly and shown without a modal loop, so the test can look at its
    // fields between the key presses.
    CModifyDocDlg dialog(frame.Data().GetReport(), frame.Data().statements, document);
    dialog.Create();
    ShowActive(dialog);
    auto& grid = *dialog.GetItem<CPGrid>(CModifyDocDlg::Columns);
    const int columns = dialog.ColumnGrid().GetColumnCount();
    // The key goes to the widget that has the focus, which is the field in the clicked cell and
    // not necessarily the grid. The events are processed afterwards so that the count and the
    // cursor are up to date when they are checked.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        QApplication::processEvents();
    };
    ClickCell(grid, 1, CArDefAltGrid::HeadingColumn);
    const QString second = dialog.ColumnGrid().GetCellText(1, CArDefAltGrid::HeadingColumn);
    press(Qt::Key_Insert);
    EXPECT_EQ(dialog.ColumnGrid().GetColumnCount(), columns + 1);
    EXPECT_EQ(dialog.GetItemText(CModifyDocDlg::ColumnCount), QString::number(columns + 1));
    // The empty row has taken index 1, where the cursor was, and the heading that stood there is
    // now at index 2.
    EXPECT_EQ(dialog.ColumnGrid().GetCellText(1, CArDefAltGrid::HeadingColumn), "");
    EXPECT_EQ(dialog.ColumnGrid().GetCellText(2, CArDefAltGrid::HeadingColumn), second);

    ClickCell(grid, 1, CArDefAltGrid::HeadingColumn);
    press(Qt::Key_Delete);
    EXPECT_EQ(dialog.GetItemText(CModifyDocDlg::ColumnCount), QString::number(columns));
    EXPECT_EQ(dialog.ColumnGrid().GetCellText(1, CArDefAltGrid::HeadingColumn), second);
    EXPECT_EQ(grid.GetCurrentCell()->row, 0) << "the column above";

    CRButtonMenu menu(grid, {});
    dialog.ColumnGrid().BuildContextMenu(menu, 0, 0);
    QStringList items;
    // The list of actions includes separators too, so the comparison asks for exactly these two
    // entries in this order, with their key names after the tab.
    for (const QAction* item : menu.Menu().actions())
        items << item->text();
    EXPECT_EQ(items, (QStringList{"Skjut in rad ...\tCtrl+Ins", "Ta bort rad ...\tCtrl+Del"}));
    dialog.EndDialog(IdCancel);
}

// One dialog is refused for its widths, and a second one on the same document goes through without
// an edit. The second has to be a new dialog, since the first still holds the widths that were
// refused.
TEST(EditorCommands, RefusesColumnWidthsOverAHundredAndLeavesAnUnchangedTableAsItWas)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    CReportRub* document = SelectTableDocument(editor, 2);
    ASSERT_TRUE(document);
    CModifyDocDlg dialog(frame.Data().GetReport(), frame.Data().statements, document);
    dialog.Create();
    // A width of 60 in at least two columns gives 120 or more, so the sum is over the limit
    // whichever table was found. The expected message is built from the actual number of columns.
    for (int row = 0; row < dialog.ColumnGrid().GetColumnCount(); ++row)
        dialog.ColumnGrid().SetCellText(row, CArDefAltGrid::WidthColumn, QStringLiteral("60"));
    User().Answer(u"OK");
    dialog.EndWithOK();
    EXPECT_EQ(User().LastText(),
              QString("Summan av kolumnbredderna (%1) får inte vara större än 100.").arg(60 * dialog.ColumnGrid().GetColumnCount()));
    // Apply returns the document when it has taken the changes, as further down, and null while
    // the widths are over the limit.
    EXPECT_FALSE(dialog.Apply());

    const QStringList before = RowCells(TableOf(*document), 0);
    CModifyDocDlg unchanged(frame.Data().GetReport(), frame.Data().statements, document);
    unchanged.Create();
    // The count is held between 1 and maxColumns. A table of three columns goes 3, 1, maxColumns
    // and back to 3 here, and its cells must still be unchanged afterwards, so lowering the count
    // in the dialog may not lose what the columns hold.
    unchanged.SetColumnCount(0);
    EXPECT_EQ(unchanged.ColumnGrid().GetColumnCount(), 1);
    unchanged.SetColumnCount(12);
    EXPECT_EQ(unchanged.ColumnGrid().GetColumnCount(), CModifyDocDlg::maxColumns);
    unchanged.SetColumnCount(TableOf(*document).GetColumnCount());
    unchanged.EndWithOK();
    ASSERT_EQ(unchanged.Apply(), document);
    EXPECT_EQ(RowCells(TableOf(*document), 0), before);
}

// The list is filled through the grid's own calls, without opening a drop-down. A row holds the
// keyword, a tab and the text that it stands for in this report.
TEST(EditorCommands, TheHeadingDropDownOffersThePresetHeadingsThatTheReportKnowsOnOneLineEach)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    CReportRub* document = SelectTableDocument(editor, 2);
    ASSERT_TRUE(document);
    // Only a document field of the report makes this keyword known.
    frame.Data().GetReport().GetFieldManager().AddDocumentField(QStringLiteral("MAktÅrBR"), QStringLiteral("Moderbolaget"));
    CModifyDocDlg dialog(frame.Data().GetReport(), frame.Data().statements, document);
    dialog.Create();
    CPComboDialogList list;
    CArDefAltGrid& grid = dialog.ColumnGrid();
    // The typed text is empty and the whole list is asked for, so nothing is filtered away. The
    // cell is row 0 in the heading column, the heading of the table's first column.
    ASSERT_TRUE(grid.ComboTextEntered({0, CArDefAltGrid::HeadingColumn}, list, {}, ComboFill::WholeList));
    EXPECT_EQ(grid.ComboQueryText({0, CArDefAltGrid::HeadingColumn}), "Förinställda kolumnrubriker\tGranskningstext");
    QStringList keywords;
    for (int row = 0; row < list.GetCount(); ++row) {
        const QString text = list.GetRowText(row);
        // Takes the part before the first tab, so the keywords can be compared without the texts
        // that depend on the example's dates.
        keywords << text.section(u'\t', 0, 0);
        EXPECT_FALSE(text.contains(u'\r') || text.contains(u'\n')) << text.toStdString();
    }
    // In the fixed order; the balance-sheet headings of the parent company only when the report has that field.
    ASSERT_GE(keywords.size(), 8);
    EXPECT_EQ(keywords.mid(0, 7),
              QStringList({"#AktÅrBR#", "#FgÅrBR#", "#FFgÅrBR#", "#FFFgÅrBR#", "#FFFFgÅrBR#", "#MAktÅrBR#", "#AktÅrRR#"}));
    EXPECT_FALSE(keywords.contains("#MFgÅrBR#"));
    EXPECT_EQ(keywords.mid(keywords.size() - 2), QStringList({"#EnhetKr#", "#FgRäkÅr#"}));
    // The date is read from the closing and not written out, so the check keeps up with the
    // example's financial year.
    const QString balanceDate = frame.Data().books.closing.GetCompanyVariable(20)->value;
    EXPECT_EQ(list.GetRowText(0), "#AktÅrBR#\t" + balanceDate);
}

// Goes through three dialogs in one command: the choice of kind, the document's properties and,
// from within these, the link to a statement row. The link is then checked on the note itself and
// again after a reload.
TEST(EditorCommands, AnOwnNoteIsAddedAndLinkedToARowAndKeepsTheLinkThroughASave)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    editor.SelectRow(1);
    // Any row with accounts will do for the link. Its id must be above zero to be a row that was
    // found, and the text expected further down is taken from the same row.
    const int rowId = FirstAccountRowId(frame.Data().statements);
    ASSERT_GT(rowId, 0);

    WhenShown<CARNewDokumentDlg>([](CARNewDokumentDlg& dialog) {
        dialog.choice = CARNewDokumentDlg::OwnNote;
        dialog.EndWithOK();
    });
    // This handler waits for the second dialog of the command and is registered before the command
    // starts. The one for the link dialog is registered inside it, right before OnLinkNote opens
    // that dialog. rowId is captured by value, as the handlers run later.
    WhenShown<CModifyDocDlg>([rowId](CModifyDocDlg& dialog) {
        dialog.SetItemText(CModifyDocDlg::Name, u"Not Egna lån");
        WhenShown<CKopplaNot2BrRr>([rowId](CKopplaNot2BrRr& link) {
            QListWidget& list = link.RowList();
            // The list items carry the id of their statement row as user data, so the row is found
            // by its id and not by its text or place in the list.
            for (int index = 0; index < list.count(); ++index)
                if (list.item(index)->data(Qt::UserRole).toInt() == rowId)
                    list.item(index)->setCheckState(Qt::Checked);
            link.EndWithOK();
        });
        dialog.OnLinkNote();
        EXPECT_FALSE(dialog.GetItemText(CModifyDocDlg::LinkedRows).isEmpty());
        dialog.EndWithOK();
        // A dialog that refuses OK stays open, and RunCommand would then wait for it without end.
        // The message that it gave is recorded as the failure, and the dialog is cancelled so that
        // the test can finish.
        if (dialog.isVisible()) {
            ADD_FAILURE() << User().LastText().toStdString();
            dialog.EndDialog(IdCancel);
        }
    });
    frame.RunCommand(Cmd::New);

    CReportRub* note = editor.GetSelectedDocument();
    ASSERT_TRUE(note);
    EXPECT_EQ(BuildLinkedRowsText(*note, frame.Data().statements), frame.Data().statements.FindRowById(rowId)->text);
    EXPECT_EQ(note->name, "Not Egna lån");
    EXPECT_TRUE(note->isNote);
    EXPECT_TRUE(note->noteDef.HasReference(rowId));
    // An index of -1 means that the layout has no text before the table, which is how an own note
    // comes out when none was asked for in the dialog.
    EXPECT_EQ(FindDocumentLayout(*note).textBefore, -1);

    const QString name = note->name;
    const QString docIdBefore = note->docId;
    EXPECT_TRUE(frame.Data().SaveChanges());
    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);
    // The note is searched for by its name, so that its id can be compared with the one it had
    // before the save. The name was copied earlier because the note was released with the old
    // report.
    const auto all = frame.Data().GetReport().GetDataDoc()->GetAllRubrics();
    const auto found = std::ranges::find_if(all, [&](const CReportRub* rubric) { return rubric->name == name; });
    ASSERT_NE(found, all.end());
    const CReportRub* saved = *found;
    EXPECT_EQ(saved->docId, docIdBefore);
    EXPECT_EQ(saved->name, "Not Egna lån");
    EXPECT_TRUE(saved->isNote);
    EXPECT_TRUE(saved->noteDef.HasReference(rowId));
}

// A new own note with a text before a table of its own columns shows both to write in, and its wording in the list.
// A new own note of a K2 report goes to the notes of the balance sheet when the selection lies among them, else to those of the
// income statement.
TEST(EditorCommands, AnOwnNoteGoesToTheNotesThatTheSelectionLiesAmong)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    // S2010 is the container that holds the note S1410, so a selection on the container counts as
    // lying among its notes. S0050 lies outside and gives the notes of the income statement.
    const struct {
        QStringView selected, place;
    } cases[] = {
        {u"S1410", u"Noter till balansräkning"}, {u"S2010", u"Noter till balansräkning"}, {u"S0050", u"Noter till resultaträkning"}};
    for (const auto& [selected, place] : cases) {
        ASSERT_TRUE(editor.SelectDocumentById(selected));
        WhenShown<CARNewDokumentDlg>([](CARNewDokumentDlg& dialog) {
            dialog.choice = CARNewDokumentDlg::OwnNote;
            dialog.EndWithOK();
        });
        // Declared within the loop, so a dialog that doesn't open leaves it empty and can't pass
        // with the place from the case before. The dialog is cancelled, so no note is added to the
        // report between the cases.
        QString offered;
        WhenShown<CModifyDocDlg>([&offered](CModifyDocDlg& dialog) {
            offered = dialog.GetItem<QComboBox>(CModifyDocDlg::Place)->currentText();
            dialog.EndDialog(IdCancel);
        });
        frame.RunCommand(Cmd::New);
        EXPECT_EQ(offered, place) << selected;
    }
}

// "Ny" asks which kind of document, but in a report submitted digitally, which takes the template's documents alone.
TEST(EditorCommands, ANewDocumentOfADigitalSubmissionComesFromTheTemplate)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    editor.SelectRow(1);
    ClosingSettings& closing = frame.GetBooks().closing;
    // Whether the first dialog that the command opens asks which kind of document.
    const auto asksForTheKind = [&frame] {
        bool asked = false;
        // The condition accepts any dialog of the program, since which one opens first is the very
        // question. The handler cancels it at once, so no document is created and the command can
        // be run again.
        WhenModalShown([](QWidget* widget) { return dynamic_cast<CPDialog*>(widget) != nullptr; },
                       [&asked](QWidget& dialog) {
                           asked = dynamic_cast<CARNewDokumentDlg*>(&dialog) != nullptr;
                           dynamic_cast<CPDialog&>(dialog).EndDialog(IdCancel);
                       });
        frame.RunCommand(Cmd::New);
        return asked;
    };
    // digitalClosing alone must still bring up the question about the kind. It disappears when
    // digitalSubmission is raised as well, so the two settings are tried in this order.
    closing.digitalClosing = true;
    EXPECT_TRUE(asksForTheKind()) << "the digital templates on paper";
    closing.digitalSubmission = true;
    EXPECT_FALSE(asksForTheKind());
    closing.digitalClosing = closing.digitalSubmission = false;
}

// The text and the table are asked for in the dialog, and the test then looks for them in three
// places: the note's layout, the editor's fields and the saved file.
TEST(EditorCommands, AnOwnNoteWithATextAndATableShowsThemToEdit)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    editor.SelectRow(1);
    WhenShown<CARNewDokumentDlg>([](CARNewDokumentDlg& dialog) {
        dialog.choice = CARNewDokumentDlg::OwnNote;
        dialog.EndWithOK();
    });
    WhenShown<CModifyDocDlg>([](CModifyDocDlg& dialog) {
        dialog.SetItemText(CModifyDocDlg::Name, u"Checkräkningskredit");
        // A click runs the button's handling as a user's click would. An own note made without
        // these clicks has no text before its table, so this click turns that part on.
        dialog.GetItem<QAbstractButton>(CModifyDocDlg::TextBefore)->click();
        dialog.GetItem<QAbstractButton>(CModifyDocDlg::Table)->click();
        dialog.EndWithOK();
    });
    frame.RunCommand(Cmd::New);

    CReportRub* note = editor.GetSelectedDocument();
    ASSERT_TRUE(note);
    ASSERT_EQ(note->name, "Checkräkningskredit");
    const DocumentLayout layout = FindDocumentLayout(*note);
    EXPECT_GE(layout.textBefore, 0);
    // Both are indexes into the parts of the same alternative, so a larger index for the table
    // means that it comes after the text.
    EXPECT_GT(layout.table, layout.textBefore);
    // isHidden tells whether the widget itself has been hidden. isVisible would also be false when
    // the window around it isn't on the screen, and this test doesn't show it.
    EXPECT_FALSE(editor.GetTextEdit(CArDlg::TextBefore)->isHidden());
    EXPECT_FALSE(editor.GetItem<QWidget>(CArDlg::Table)->isHidden());
    EXPECT_GT(editor.AlternativeList().count(), 0);
    EXPECT_EQ(note->GetCurrentAlt()->kind, AltKind::K2) << "the example closing is a K2 one";

    // The id is handed over as a copy, since the note goes with the reload. layout is a copy as
    // well and can still be compared below.
    CReportRub* saved = frame.FindAfterReload(note->docId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(FindDocumentLayout(*saved).table, layout.table);
}

// The trace works on the grid's current cell, so that has to be set before the command counts as
// enabled.
TEST(EditorCommands, TracesACellToItsAccountsAndKeepsTheFormulaThroughASave)
{
    EditorFrame frame;
    CReportRub* document = SelectFirstAmountCell(frame.Editor());
    ASSERT_TRUE(document);
    const QString docId = document->docId;
    ASSERT_TRUE(frame.GetCommandState(CArDlg::TraceAccount).enabled);

    // The cell holds a field, which the trace replaces after a question.
    User().Answer(u"OK");
    WhenShown<CARSparaKontoDlg>([](CARSparaKontoDlg& dialog) {
        // The interval 1910 to 1979 is expected in the cell as the formula #B1910..1979#. The
        // fields are filled in before OnAddInterval, which takes the interval from them.
        dialog.SetItemText(CARSparaKontoDlg::From, u"1910");
        dialog.SetItemText(CARSparaKontoDlg::To, u"1979");
        dialog.OnAddInterval();
        dialog.EndWithOK();
    });
    frame.RunCommand(CArDlg::TraceAccount);
    EXPECT_EQ(TableOf(*document).GetCellText(1, 0), "#B1910..1979#");

    CReportRub* saved = frame.FindAfterReload(docId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(TableOf(*saved).GetCellText(1, 0), "#B1910..1979#");
}

// The dialog acts on the grid's current cell, (1, 1) with its heading row counted. The style is
// read from the table as column 1, row 0, which is the same cell.
TEST(EditorCommands, MakesACellBoldThroughItsPropertiesAndKeepsItThroughASave)
{
    EditorFrame frame;
    CReportRub* document = SelectFirstAmountCell(frame.Editor());
    ASSERT_TRUE(document);
    const QString docId = document->docId;
    ASSERT_TRUE(frame.GetCommandState(CArDlg::CellPropertiesCommand).enabled);

    WhenShown<CEgenskaperCellDlg>([](CEgenskaperCellDlg& dialog) {
        dialog.GetItem<CPCombo>(CEgenskaperCellDlg::Bold)->setCurrentText("Ja");
        dialog.EndWithOK();
    });
    frame.RunCommand(CArDlg::CellPropertiesCommand);
    EXPECT_EQ(TableOf(*document).GetCell(1, 0)->style.bold, true);

    CReportRub* saved = frame.FindAfterReload(docId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(TableOf(*saved).GetCell(1, 0)->style.bold, true);
}

// The grid's menu offers a picture for a cell, and the style of its text, except that a report submitted digitally takes no picture.
TEST(EditorCommands, TheGridsMenuOffersAPictureOnlyOnPaper)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ShowActive(*frame.pages.GetView(PageView::Report));
    ASSERT_TRUE(SelectFirstAmountCell(editor));
    ClickCell(*editor.GetItem<CPGrid>(CArDlg::Table), 1, 1);
    // Builds a new menu at every call, so the answer follows the settings at that moment. Entries
    // that are greyed out are left out, which means that a picture entry shown but disabled counts
    // as not offered.
    const auto enabled = [&editor] {
        CRButtonMenu menu(*editor.GetItem<CPGrid>(CArDlg::Table), {});
        editor.AddContextMenuItems(menu, {});
        QStringList texts;
        for (const QAction* item : menu.Menu().actions())
            if (item->isEnabled() && !item->isSeparator())
                texts << item->text();
        return texts;
    };
    EXPECT_TRUE(enabled().contains("Infoga bild ...")) << enabled().join(u'|').toStdString();
    EXPECT_TRUE(enabled().contains("Fet text\tCtrl+F"));
    frame.GetBooks().closing.digitalClosing = true;
    // The digital templates alone don't take the picture away; that happens when digitalSubmission
    // is set on the next line as well.
    EXPECT_TRUE(enabled().contains("Infoga bild ...")) << "the digital templates, submitted on paper";
    frame.GetBooks().closing.digitalSubmission = true;
    EXPECT_FALSE(enabled().contains("Infoga bild ..."));
    frame.GetBooks().closing.digitalClosing = frame.GetBooks().closing.digitalSubmission = false;
}

// A digital report keeps the rows of its fixed tables: a row is inserted or deleted only in a table of repeated rows or a free one.
TEST(EditorCommands, ADigitalReportKeepsTheRowsOfAFixedTable)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    CReportRub* document = SelectFirstAmountCell(editor);
    ASSERT_TRUE(document);
    // The rule concerns fixed tables, so the test stops if the first table with amounts is one of
    // repeated rows or a free one, where rows may be inserted and deleted.
    ASSERT_FALSE(editor.GetTableModel().IsTupleDocument() || editor.GetTableModel().IsFreeTable()) << document->docId.toStdString();
    const int rows = TableOf(*document).GetRowCount();
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.digitalClosing = closing.digitalSubmission = true;
    // The refusal is asked for at two levels: the commands are disabled, and the editor's own
    // functions return false when they are called directly. The row count then confirms that the
    // table wasn't touched.
    EXPECT_FALSE(frame.GetCommandState(Cmd::DeleteRow).enabled);
    EXPECT_FALSE(frame.GetCommandState(Cmd::InsertRow).enabled);
    EXPECT_FALSE(editor.DeleteTableRow());
    EXPECT_FALSE(editor.InsertTableRow());
    EXPECT_EQ(TableOf(*document).GetRowCount(), rows);
    closing.digitalSubmission = false;
    EXPECT_TRUE(frame.GetCommandState(Cmd::InsertRow).enabled) << "the digital templates on paper";
    EXPECT_TRUE(frame.GetCommandState(Cmd::DeleteRow).enabled) << "the digital templates on paper";
    closing.digitalClosing = false;
    EXPECT_TRUE(frame.GetCommandState(Cmd::InsertRow).enabled) << "on paper";
}

// A field goes into a cell as any change does: a document marked ready asks first, and a digital report's computed cell takes none.
TEST(EditorCommands, AFieldIntoACellAsksAsATypedChangeDoes)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    CReportRub* document = SelectFirstAmountCell(editor);
    ASSERT_TRUE(document);
    const QString before = TableOf(*document).GetCellText(1, 0);
    // The mark is what makes the first transfer ask its question. The OK further down takes the
    // mark away.
    document->status.SetDone();
    // Chooses the first field in the list and presses the transfer button. It is used for both
    // attempts, so the answer to the question is all that differs between them.
    const auto chooseFirst = [](CArFieldDlg& dialog) {
        dialog.GetItem<CPList>(CArFieldDlg::Fields)->SetCurSel(0);
        dialog.GetItem<QPushButton>(CArFieldDlg::Transfer)->click();
    };
    WhenShown<CArFieldDlg>(chooseFirst);
    // The question comes while the dialog's transfer is running, so the answer has to be queued
    // before the command. With Avbryt the cell must keep its text.
    User().Answer(u"Avbryt");
    frame.RunCommand(CArDlg::FetchBasicDataInCell);
    EXPECT_EQ(User().LastText(), "Dokumentet är klarmarkerat. Vill du ta bort klarmarkeringen och fortsätta ändra dokumentet?");
    EXPECT_EQ(TableOf(*document).GetCellText(1, 0), before);

    WhenShown<CArFieldDlg>(chooseFirst);
    User().Answer(u"OK");
    frame.RunCommand(CArDlg::FetchBasicDataInCell);
    // A field is written into the cell between # signs, so the first character is enough to tell
    // that one arrived, whichever field is first in the list.
    EXPECT_TRUE(TableOf(*document).GetCellText(1, 0).startsWith(u'#')) << TableOf(*document).GetCellText(1, 0).toStdString();
    EXPECT_NE(document->status.GetValue(), CStatus::Done);

    ClosingSettings& closing = frame.GetBooks().closing;
    closing.digitalClosing = closing.digitalSubmission = true;
    // Confirms first that the digital report treats this cell as read-only, as the disabled button
    // below would otherwise prove nothing. The cell is given in the grid's coordinates, with the
    // heading as row 0.
    ASSERT_TRUE(editor.GetTableModel().IsCellReadOnly(1, 1));
    // Starts as true so that the check below fails if the dialog never opens.
    bool mayTransfer = true;
    WhenShown<CArFieldDlg>([&mayTransfer](CArFieldDlg& dialog) {
        mayTransfer = dialog.GetItem<QWidget>(CArFieldDlg::Transfer)->isEnabled();
        dialog.EndDialog(IdCancel);
    });
    frame.RunCommand(CArDlg::FetchBasicDataInCell);
    EXPECT_FALSE(mayTransfer);
    closing.digitalClosing = closing.digitalSubmission = false;
}

// A locked report opens a cell's properties only after it is unlocked.
TEST(EditorCommands, ACellsPropertiesUnlockALockedReportFirst)
{
    EditorFrame frame;
    CReportRub* document = SelectFirstAmountCell(frame.Editor());
    ASSERT_TRUE(document);
    frame.GetBooks().closing.annualReportLocked = 1;
    bool shown = false;
    // Registered once for both attempts. The first is declined before the dialog opens, so the
    // handler is still waiting when the second attempt shows it.
    WhenShown<CEgenskaperCellDlg>([&shown](CEgenskaperCellDlg& dialog) {
        shown = true;
        dialog.GetItem<CPCombo>(CEgenskaperCellDlg::Bold)->setCurrentText("Ja");
        dialog.EndWithOK();
    });
    User().Answer(u"&Nej");
    frame.RunCommand(CArDlg::CellPropertiesCommand);
    EXPECT_FALSE(shown);
    EXPECT_EQ(User().LastText(), "Årsredovisningen är låst. Vill du låsa upp och börja ändra?");
    EXPECT_NE(TableOf(*document).GetCell(1, 0)->style.bold, true);

    User().Answer(u"&Ja");
    frame.RunCommand(CArDlg::CellPropertiesCommand);
    EXPECT_TRUE(shown);
    EXPECT_EQ(TableOf(*document).GetCell(1, 0)->style.bold, true);
    // Answering Ja writes the unlocking to the closing's setting; the report isn't just opened for
    // this one change.
    EXPECT_EQ(frame.GetBooks().closing.annualReportLocked.GetValue(), 0);
}

// References are chosen in the dialog's grid on row level, so one reference is kept for the whole
// row of the table. Only the part after the tab in the chosen text ends up in the report.
TEST(EditorCommands, LinksTableRowsToGroupReferencesAndAsksBeforeUsingOneTwice)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    CReportRub* document = editor.GetSelectedDocument();
    const QString docId = document->docId;
    ASSERT_TRUE(frame.GetCommandState(CArDlg::LinkReferences).enabled);

    WhenShown<CARKopplaRefDlg>([](CARKopplaRefDlg& dialog) {
        // The report's document is found in the group template by its name.
        const int selected = dialog.GetItem<CPCombo>(CARKopplaRefDlg::GroupDocument)->currentIndex();
        // currentIndex is -1 when nothing is selected, so this check has to come before the index
        // is used on the next line.
        ASSERT_GE(selected, 0);
        EXPECT_EQ(dialog.lists.documents[selected].DocID, "S1410");
        const QStringList choices = dialog.ChoiceRows();
        ASSERT_GE(choices.size(), 2);
        EXPECT_TRUE(choices[0].endsWith(u"\tS1410.1")) << choices[0];
        auto& data = static_cast<CARKopplaRefData&>(*dialog.GetItem<CPGrid>(CARKopplaRefDlg::Grid)->GetData());
        ASSERT_TRUE(data.rowLevel);
        // Column 2 takes a choice as the list gives it, a name, a tab and a reference. Column 1 of
        // the same row then shows the name, the part before the tab.
        EXPECT_TRUE(data.SetCellText(0, 2, choices[0]));
        EXPECT_EQ(data.GetCellText(0, 1), choices[0].section(u'\t', 0, 0));
        // The same reference for another row is refused when the user declines.
        User().Answer(u"Avbryt");
        EXPECT_FALSE(data.SetCellText(1, 2, choices[0]));
        EXPECT_EQ(User().LastText(), "Referensen finns redan vald för annan rad. Vill du fortsätta?");
        // The second choice isn't used by any other row, so this goes in without a question and
        // without a queued answer.
        EXPECT_TRUE(data.SetCellText(1, 2, choices[1]));
        dialog.EndWithOK();
    });
    frame.RunCommand(CArDlg::LinkReferences);
    EXPECT_EQ(TableOf(*document).GetRow(0)->linkReference, "S1410.1");
    EXPECT_EQ(TableOf(*document).GetRow(1)->linkReference, "S1410.2");

    CReportRub* saved = frame.FindAfterReload(docId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(TableOf(*saved).GetRow(0)->linkReference, "S1410.1");
    EXPECT_EQ(TableOf(*saved).GetRow(1)->linkReference, "S1410.2");
}

// The drop-down of a reference cell is as wide as its longest row name, so that names such as "Årets nedskrivningar och
// återföringar" are read whole where the screen has room.
TEST(EditorCommands, TheListOfGroupReferencesShowsItsRowNamesWhole)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    // Set inside the handler, since a failed ASSERT there leaves the handler alone and not the
    // test. The check at the end also notices a dialog or a list that never opened.
    bool opened = false;
    WhenShown<CARKopplaRefDlg>([&opened](CARKopplaRefDlg& dialog) {
        ShowActive(dialog);
        auto& grid = *dialog.GetItem<CPGrid>(CARKopplaRefDlg::Grid);
        ClickCell(grid, 0, 2);
        // A click on the cell puts its input field in focus. That field, and not the grid, is what
        // takes F4 to open the list.
        QWidget* field = QApplication::focusWidget();
        ASSERT_TRUE(field && grid.isAncestorOf(field)) << (field ? field->metaObject()->className() : "none");
        QTest::keyClick(field, Qt::Key_F4);
        auto* dropDown = qobject_cast<CPComboDialog*>(CPBaseComboDialog::OpenDropDown());
        ASSERT_TRUE(dropDown);
        opened = true;
        const CPComboDialogList& rows = dropDown->GetList();
        ASSERT_GT(rows.GetCount(), 0);
        bool longName = false;
        for (int row = 0; row < rows.GetCount(); ++row) {
            longName |= rows.GetCellText(row, 0) == u"Årets nedskrivningar och återföringar";
            // Compares the text as it is drawn with the text that the cell holds, so a name cut
            // short to fit the width would make them differ.
            EXPECT_EQ(rows.GetShownCellText(row, 0), rows.GetCellText(row, 0)) << row;
            EXPECT_EQ(rows.GetShownCellText(row, 1), rows.GetCellText(row, 1)) << row;
        }
        EXPECT_TRUE(longName);
        EXPECT_TRUE(dropDown->screen()->availableGeometry().contains(dropDown->geometry()));
        // The list is a window of its own and is closed before the dialog that it belongs to.
        dropDown->Close(DropDownEnd::Cancel);
        dialog.EndDialog(IdCancel);
    });
    frame.RunCommand(CArDlg::LinkReferences);
    EXPECT_TRUE(opened);
}

// A row of a table with both years counts its reference for each; declining the question for last year's amounts, where another
// table has it, leaves this year's count as it was, so that the next choice of the reference asks nothing it need not.
TEST(EditorCommands, ADeclinedGroupReferenceLeavesBothYearsCountsAsTheyWere)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    CReportRub* elsewhere = nullptr;
    for (CReportRub* rubric : frame.Data().GetReport().GetDataDoc()->GetAllRubrics()) {
        // A document may lack a current alternative, and its first table may be missing, so both
        // are looked at before the table is used.
        CRepTabell* table = rubric->GetCurrentAlt() ? rubric->GetCurrentAlt()->GetTable(0) : nullptr;
        if (!table || table->GetRowCount() == 0 || rubric->docId == u"S1410")
            continue;
        for (int column = 0; column < table->GetColumnCount() && !elsewhere; ++column)
            if (table->GetColumn(column)->year == columnYearTexts[1] && table->GetRow(0)->GetCell(column)) {
                // The reference is put on a cell of last year's column in another document. This
                // makes S1410.1 taken for last year and free for this year, which is the mixed
                // case that the test needs.
                table->GetRow(0)->GetCell(column)->linkRowReference = QStringLiteral("S1410.1");
                // With the row level off, the document's references are those of its cells, so the
                // one just set is counted.
                rubric->linkRowLevel = false;
                elsewhere = rubric;
            }
        if (elsewhere)
            break;
    }
    ASSERT_TRUE(elsewhere);
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    CReportRub& document = *editor.GetSelectedDocument();
    // The dialog works on this object, so the data is declared first and outlives it.
    CARKopplaRefData data(document, TableOf(document));
    CARKopplaRefDlg dialog(frame.Data().GetReport(), frame.Data().statements, data);
    dialog.Create();
    ASSERT_TRUE(data.rowLevel);
    ASSERT_GT(data.CountYearColumns(columnYearTexts[0]), 0);
    EXPECT_FALSE(dialog.currentYear.contains(u"S1410.1"_qs));
    EXPECT_EQ(dialog.previousYear.value(u"S1410.1"_qs), 1);

    // The row has columns for both years. This year's count is free, and the question comes for
    // last year's, which stands at 1. After Avbryt the counts must again be none and 1, with no
    // entry left behind for this year.
    User().Answer(u"Avbryt");
    EXPECT_FALSE(data.SetCellText(0, 2, u"S1410.1"_qs));
    EXPECT_EQ(User().LastText(), "Referensen finns redan vald för annan rad. Vill du fortsätta?");
    EXPECT_FALSE(dialog.currentYear.contains(u"S1410.1"_qs));
    EXPECT_EQ(dialog.previousYear.value(u"S1410.1"_qs), 1);

    User().Answer(u"OK");
    // Accepted this time, the choice adds one for each year: this year's count goes from none to 1
    // and last year's from 1 to 2.
    EXPECT_TRUE(data.SetCellText(0, 2, u"S1410.1"_qs));
    EXPECT_EQ(dialog.currentYear.value(u"S1410.1"_qs), 1);
    EXPECT_EQ(dialog.previousYear.value(u"S1410.1"_qs), 2);
}

// The group reference dialog, created, on the shown table of a document of the report, whose references are on cell level.
struct CellLevelReferences {
    // Both arguments of data call OnCellLevel, so the document is selected twice and the order of
    // the two calls doesn't matter. The level must be set before data is built from the document,
    // which is why it happens within the initializer.
    CellLevelReferences(EditorFrame& frame, QStringView docId)
        : data(OnCellLevel(frame, docId), TableOf(OnCellLevel(frame, docId))),
          dialog(frame.Data().GetReport(), frame.Data().statements, data)
    {
        dialog.Create();
    }
    // Static because it runs while the members are still being built and must not touch them.
    static CReportRub& OnCellLevel(EditorFrame& frame, QStringView docId)
    {
        EXPECT_TRUE(frame.Editor().SelectDocumentById(docId)) << docId.toString().toStdString();
        CReportRub& document = *frame.Editor().GetSelectedDocument();
        document.linkRowLevel = false;
        return document;
    }
    // Declared before dialog, which is built on it: members are made in this order and destroyed
    // in the reverse.
    CARKopplaRefData data;
    CARKopplaRefDlg dialog;
};

// On cell level the changes in equity give a pair of columns for each of their columns: they keep widths in which names and references
// can be read, and the grid scrolls sideways beside the names of the rows.
TEST(EditorCommands, TheGroupReferenceGridKeepsItsColumnsReadable)
{
    EditorFrame frame;
    CellLevelReferences references(frame, u"S0120");
    auto& [data, dialog] = references;
    dialog.show();
    // Lets the grid lay itself out after being shown, so that the widths and the scroll bar's
    // range are the final ones.
    QCoreApplication::processEvents();
    auto& grid = *dialog.GetItem<CPGrid>(CARKopplaRefDlg::Grid);
    ASSERT_GE(data.GetColCount(), 7);
    // Column 0 holds the names of the rows, and the pairs follow it: 1 and 2 are the first, 5 and
    // 6 the third. In a pair the name needs at least 120 and the reference 160. The check for
    // seven columns above makes index 6 valid.
    const struct {
        int column;
        int narrowest;
    } cases[] = {{0, 150}, {1, 120}, {2, 160}, {5, 120}, {6, 160}};
    for (const auto& [column, narrowest] : cases)
        EXPECT_GE(grid.columnWidth(column), narrowest) << column;
    // A range above zero means that the columns together are wider than the grid, so they weren't
    // squeezed to fit. The one frozen column keeps the row names in sight.
    EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(data.GetFrozenColumns(), 1);
}

// On cell level the heading row names each pair of columns by its year as the note prints it, 2025-12-31 and 2024-12-31, where it
// showed the fields #AktÅrBR# and #FgÅrBR# that the template writes there.
TEST(EditorCommands, TheGroupReferenceGridNamesItsYearsAsTheNotePrintsThem)
{
    EditorFrame frame;
    const CellLevelReferences references(frame, u"S1410");
    QStringList headings;
    // Starts after the column with the row names. Two years with a pair of columns for each give
    // four headings, so a date is expected twice in a row. On cell level the grid's row 0 is this
    // heading row.
    for (int col = 1; col < references.data.GetColCount(); ++col)
        headings << references.data.GetCellText(0, col);
    EXPECT_EQ(headings, QStringList({"2025-12-31", "2025-12-31", "2024-12-31", "2024-12-31"}));
}

// Opening a reference's list and leaving it changes nothing, so Avbryt closes at once; a chosen reference is asked about.
TEST(EditorCommands, TheGroupReferenceDialogAsksOnCancelOnlyAfterAChange)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    CReportRub& document = *editor.GetSelectedDocument();
    CARKopplaRefData data(document, TableOf(document));
    CARKopplaRefDlg dialog(frame.Data().GetReport(), frame.Data().statements, data);
    dialog.Create();
    dialog.show();
    auto& grid = *dialog.GetItem<CPGrid>(CARKopplaRefDlg::Grid);
    ASSERT_TRUE(data.rowLevel);
    QCoreApplication::processEvents();
    // The click is aimed at the middle of the reference cell in the first row. visualRect gives
    // the viewport's coordinates, so the event is sent to the viewport.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 2)).center());
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QCoreApplication::processEvents();
    // The focus is looked up again because F4 may have moved it to the open list. Escape then
    // leaves the list without a choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Counts the messages so far. The dialog must close without adding one, so the number is
    // compared after reject.
    const qsizetype asked = User().Texts().size();
    User().Answer(u"Avbryt");
    dialog.reject();
    EXPECT_EQ(User().Texts().size(), asked);

    ASSERT_FALSE(dialog.ChoiceRows().isEmpty());
    // Now a reference really is chosen, and the same reject must bring up the question about
    // saving.
    ASSERT_TRUE(data.SetCellText(0, 2, dialog.ChoiceRows()[0]));
    User().Answer(u"Avbryt");
    dialog.reject();
    EXPECT_EQ(User().LastText(), "Ska ändringar sparas?");
}

// A good file is followed by a bad one in the same dialog, so the test also shows that the bad
// file undoes the choice of the good one.
TEST(EditorCommands, TakesTheRowsOfAnExportedGroupFileAndFallsBackOnABadOne)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    CReportRub& document = *editor.GetSelectedDocument();
    CARKopplaRefData data(document, TableOf(document));
    CARKopplaRefDlg dialog(frame.Data().GetReport(), frame.Data().statements, data);
    dialog.Create();

    const QString good = TestHome() + QStringLiteral("/KONCERN1.xml");
    // The smallest file that the dialog takes here: one heading for the document S1410 and one
    // note row with the reference K7. The choices must then be that single row, its name and K7
    // with a tab between.
    WriteTestFile(good, R"(<Export><ArsRedovisningKopplingsRefNot Enhet="1"><RubrikRader>
        <R UnikID="1" RadNamn="Inventarier, verktyg och installationer" Pos="0" Level="1" DocID="S1410"/></RubrikRader>
        <NotRader><N UnikID="7" RadNamn="Inventarier IB" KopplingsRef="K7"/></NotRader></ArsRedovisningKopplingsRefNot></Export>)");
    ASSERT_TRUE(dialog.UseExportedFile(good));
    EXPECT_EQ(dialog.GetItem<CPCombo>(CARKopplaRefDlg::Source)->GetText(), "KONCERN1.xml");
    EXPECT_EQ(dialog.ChoiceRows(), QStringList{u"Inventarier IB\tK7"_qs});

    const QString bad = TestHome() + QStringLiteral("/KONCERN2.xml");
    WriteTestFile(bad, "<Export/>");
    EXPECT_FALSE(dialog.UseExportedFile(bad));
    EXPECT_EQ(User().LastText(), "Felaktig Kelvo Rorezu mallfil");
    // After the refusal the source is back on the built-in template at index 0, the remembered
    // path is empty and the choices are the template's S1410 references again, not the K7 of the
    // file before.
    EXPECT_EQ(dialog.GetItem<CPCombo>(CARKopplaRefDlg::Source)->currentIndex(), 0);
    EXPECT_TRUE(dialog.chosenFile.isEmpty());
    ASSERT_FALSE(dialog.ChoiceRows().isEmpty());
    EXPECT_TRUE(dialog.ChoiceRows()[0].endsWith(u"\tS1410.1"));
}

// The first dialog is closed with OK and destroyed before the second is made, so the second can
// know about the file only through what OK stored in the closing.
TEST(EditorCommands, RemembersTheChosenGroupFileWithTheClosingAndOpensOnIt)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    CReportRub& document = *editor.GetSelectedDocument();
    const QString good = TestHome() + QStringLiteral("/KONCERN1.xml");
    WriteTestFile(good, R"(<Export><ArsRedovisningKopplingsRefNot Enhet="1"><RubrikRader>
        <R UnikID="1" RadNamn="Inventarier, verktyg och installationer" Pos="0" Level="1" DocID="S1410"/></RubrikRader>
        <NotRader><N UnikID="7" RadNamn="Inventarier IB" KopplingsRef="K7"/></NotRader></ArsRedovisningKopplingsRefNot></Export>)");
    Books& books = frame.Data().books;
    {
        CARKopplaRefData data(document, TableOf(document));
        CARKopplaRefDlg dialog(frame.Data().GetReport(), frame.Data().statements, data);
        dialog.Create();
        EXPECT_EQ(dialog.GetItem<CPCombo>(CARKopplaRefDlg::Source)->currentIndex(), 0);
        // The second source without a remembered file asks for one, from the SIE folder.
        User().Pick(good);
        dialog.GetItem<CPCombo>(CARKopplaRefDlg::Source)->setCurrentIndex(1);
        // The dialog's handling of a changed source is called directly here, after the index has
        // been set in code. The file question is part of that handling, so the pick is queued
        // first.
        dialog.OnCtrlChanged(CARKopplaRefDlg::Source);
        // Exactly one question for a file is expected, and the check also makes the index 0 below
        // valid.
        ASSERT_EQ(User().fileRequests.size(), 1u);
        EXPECT_EQ(User().fileRequests[0].folder, books.settings.GetSieFolder(SieFolder::Default));
        EXPECT_EQ(User().fileRequests[0].fileName, "KONCERN*.xml");
        dialog.EndWithOK();
    }
    EXPECT_EQ(books.closing.linkRefText, good);
    EXPECT_TRUE(books.closing.linkRefFlag);

    CARKopplaRefData data(document, TableOf(document));
    CARKopplaRefDlg dialog(frame.Data().GetReport(), frame.Data().statements, data);
    dialog.Create();
    // The dialog opens on the second source with the file's choices already in place, and this
    // time no pick is queued for it.
    EXPECT_EQ(dialog.GetItem<CPCombo>(CARKopplaRefDlg::Source)->currentIndex(), 1);
    EXPECT_EQ(dialog.GetItem<CPCombo>(CARKopplaRefDlg::Source)->GetText(), "KONCERN1.xml");
    EXPECT_EQ(dialog.ChoiceRows(), QStringList{u"Inventarier IB\tK7"_qs});
    // Back on the built-in template, OK stores that it is no longer the file in use.
    dialog.GetItem<CPCombo>(CARKopplaRefDlg::Source)->setCurrentIndex(0);
    dialog.OnCtrlChanged(CARKopplaRefDlg::Source);
    dialog.EndWithOK();
    // The path is kept when the template is chosen again; the flag alone says that the file isn't
    // in use.
    EXPECT_EQ(books.closing.linkRefText, good);
    EXPECT_FALSE(books.closing.linkRefFlag);
}

// A copy of a note keeps the id of the note it copies; the editor shows the copy that came in, not the original.
TEST(EditorCommands, ShowsTheImportedCopyOfANote)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    CReportRub& note = *editor.GetSelectedDocument();
    const QString path = frame.example.dataFolder.Path(u"Not.usd");
    User().Answer(u"Fortsätt...").Pick(path);
    frame.RunCommand(CArDlg::ExportDocument);
    // The import below needs the exported file, so the test stops here if the export didn't go
    // through.
    ASSERT_EQ(User().LastText(), "Export av dokument klar.");

    User().Pick(path).Answer(u"Nej, skapa kopia");
    frame.RunCommand(CArDlg::ImportDocument);
    EXPECT_EQ(User().LastText(), "Import av dokument är klar.");
    const CReportRub* shown = editor.GetSelectedDocument();
    ASSERT_TRUE(shown);
    // The copy and the original share their id, so they are told apart by their addresses and not
    // by docId.
    EXPECT_NE(shown, &note);
    EXPECT_EQ(shown->name, note.name + " Kopia");
}

// An imported document offers the template's wordings of its document, as the one that it replaces did, and so does a copy of it.
TEST(EditorCommands, AnImportedDocumentOffersTheTemplatesAlternatives)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S0050"));
    // The offered texts are kept as strings, as the import with Ja replaces the document that they
    // came from.
    QStringList offered;
    for (int index = 0; index < editor.AlternativeList().count(); ++index)
        offered << editor.AlternativeList().itemText(index);
    ASSERT_GT(offered.size(), 1);
    const QString path = frame.example.dataFolder.Path(u"Förvaltningsberättelse.usd");
    User().Answer(u"Fortsätt...").Pick(path);
    frame.RunCommand(CArDlg::ExportDocument);
    ASSERT_EQ(User().LastText(), "Export av dokument klar.");

    // Ja replaces the document in the report, and the second answer then adds a copy beside it.
    // Both use the file exported at the start, and the editor's list must be the same after
    // either.
    for (const QStringView answer : {u"Ja", u"Nej, skapa kopia"}) {
        User().Pick(path).Answer(answer);
        frame.RunCommand(CArDlg::ImportDocument);
        EXPECT_EQ(User().LastText(), "Import av dokument är klar.");
        QStringList shown;
        for (int index = 0; index < editor.AlternativeList().count(); ++index)
            shown << editor.AlternativeList().itemText(index);
        EXPECT_EQ(shown, offered) << answer;
    }
}

// The same command is run twice, with a different answer. The count must be unchanged after Nej,
// while after Ja the id must be gone both for the lookup and in the full list.
TEST(EditorCommands, DeletesTheSelectedDocumentOnlyAfterAYes)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    const int documents = frame.Data().GetReport().GetDataDoc()->GetAllRubrics().size();
    User().Answer(u"&Nej");
    frame.RunCommand(CArDlg::DeleteDocument);
    EXPECT_EQ(frame.Data().GetReport().GetDataDoc()->GetAllRubrics().size(), documents);
    User().Answer(u"&Ja");
    frame.RunCommand(CArDlg::DeleteDocument);
    EXPECT_LT(frame.Data().GetReport().GetDataDoc()->GetAllRubrics().size(), documents);
    EXPECT_FALSE(frame.Data().GetReport().GetDataDoc()->FindRubricByDocId(u"S1410"));
    const auto all = frame.Data().GetReport().GetDataDoc()->GetAllRubrics();
    EXPECT_TRUE(std::ranges::none_of(all, [](const CReportRub* rubric) { return rubric->docId == u"S1410"; }));
}

// A locked report keeps "Ny", "Ändra" and "Radera" at hand: each asks to unlock it first, and without that opens nothing and
// changes nothing.
TEST(EditorCommands, TheDocumentCommandsOfALockedReportAskToUnlockItFirst)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    const auto documents = frame.Data().GetReport().GetDataDoc()->GetAllRubrics().size();
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.annualReportLocked = 1;
    QStringList opened;
    // Closes whatever dialog opens and notes its title. Being a running timer, it serves all the
    // commands below, and it also fires within a dialog's own event loop, so a dialog that opens
    // against expectation can't hang the test.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* dialog = dynamic_cast<CPDialog*>(QApplication::activeModalWidget())) {
            opened << dialog->windowTitle();
            dialog->EndDialog(IdCancel);
        }
    });
    closer.start(10);
    for (const int command : {int(Cmd::New), int(Cmd::Change), int(Cmd::Delete)}) {
        // The commands stay enabled in a locked report, since the question about unlocking comes
        // from running them.
        EXPECT_TRUE(frame.GetCommandState(command).enabled) << command;
        User().Answer(u"&Nej");
        frame.RunCommand(command);
        EXPECT_EQ(User().LastText(), "Årsredovisningen är låst. Vill du låsa upp och börja ändra?") << command;
        // Clears the messages, so that the next command can't pass on the text left by the one
        // before.
        User().boxes.clear();
    }
    EXPECT_EQ(opened, QStringList{});
    EXPECT_EQ(frame.Data().GetReport().GetDataDoc()->GetAllRubrics().size(), documents);

    User().Answer(u"&Ja");
    frame.RunCommand(Cmd::Change);
    // Once the report is unlocked the command goes on to its dialog, so the title is noted here
    // and nowhere earlier.
    EXPECT_EQ(opened, QStringList{"Ändra dokument"});
    EXPECT_EQ(closing.annualReportLocked.GetValue(), 0);
}

// The editor asks the digital report's rules before its own, and marks a document whose id does not belong to its heading.
TEST(EditorCommands, FollowsTheRulesOfADigitalReport)
{
    EditorFrame frame;
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.framework = RuleSet::K2;
    CArDlg& editor = frame.Editor();
    ASSERT_TRUE(editor.SelectDocumentById(u"S1410"));
    CReportRub& note = *editor.GetSelectedDocument();
    EXPECT_TRUE(editor.OnCtrlQueryChange(CArDlg::Heading, ChangeKind::Editing)) << "a report on paper";
    EXPECT_EQ(editor.GetItemText(CArDlg::DocumentId), u"S1410");

    closing.digitalClosing = true;
    EXPECT_TRUE(editor.OnCtrlQueryChange(CArDlg::Heading, ChangeKind::Editing)) << "the digital templates, submitted on paper";
    // The name no longer fits the id. As long as the report is submitted on paper the id is shown
    // plain, and with digitalSubmission set the same state gives ***S1410***.
    note.name = QStringLiteral("Eget namn på noten");
    editor.RefreshDocument();
    EXPECT_EQ(editor.GetItemText(CArDlg::DocumentId), u"S1410") << "the digital templates, submitted on paper";
    closing.digitalSubmission = true;
    EXPECT_FALSE(editor.OnCtrlQueryChange(CArDlg::Heading, ChangeKind::Editing)) << "K2 keeps the template's headings";
    editor.RefreshDocument();
    EXPECT_EQ(editor.GetItemText(CArDlg::DocumentId), u"***S1410***");
    EXPECT_FALSE(editor.GetItem<QWidget>(CArDlg::DocumentId)->isHidden()) << "shown whatever the setting";

    // K3 takes the heading through the row-text dialog, which names the document.
    closing.framework = RuleSet::K3;
    QString named;
    WhenShown<CChangeTextDlg>([&named](CChangeTextDlg& dialog) {
        named = dialog.windowTitle();
        dialog.SetItemText(CChangeTextDlg::OwnText, QStringLiteral("Egen rubrik"));
        dialog.EndDialog(IdCancel);
    });
    // The answer is false although K3 lets the heading be changed: the dialog takes over the
    // change, so the field itself must not start editing.
    EXPECT_FALSE(editor.OnCtrlQueryChange(CArDlg::Heading, ChangeKind::Editing));
    EXPECT_EQ(named, u"Ändra text på raden");
    EXPECT_NE(note.heading.swedish, u"Egen rubrik") << "cancelled";
    closing.digitalClosing = closing.digitalSubmission = false;
}

// The first digital K2 report marks none of its documents, also none that the template heads apart from its name, as the front page
// ("Årsredovisning" on "Försättsblad årsredovisning") and the parts of the disposition; a renamed document and one whose id belongs to
// another document are marked.
TEST(EditorCommands, MarksTheIdsOfAFreshDigitalReportOnlyWhereTheyAreWrong)
{
    // Built on TestFrame because EditorFrame makes its report at once. Here digital closing has to
    // be set before the first documents are created.
    TestFrame frame;
    RegisterReportPages(frame);
    AddDigitalEditRules();
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.SetDigitalClosing(true);
    // The map of the element names is the program's, which another test may have built from the paper templates under the same
    // rule set: a switch of the rule set builds it anew, as another closing would.
    closing.framework = RuleSet::K3;
    // Called for its effect on the map, so the result isn't used. The framework must be K3 during
    // the call and K2 afterwards, or the later lookups wouldn't cause a new map to be built.
    ElementNameMatchesHeading(frame.Data().GetReport(), QStringLiteral("S0010"), QStringLiteral("Årsredovisning"));
    closing.framework = RuleSet::K2;
    // Opening the report page before there are any documents brings up this dialog, and its
    // OnCreate makes them. The handler must therefore be registered before the page is opened.
    WhenShown<CArSDlg>([](CArSDlg& documents) { documents.OnCreate(); });
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ASSERT_TRUE(frame.Data().GetReport().GetDataDoc());
    QStringList marked;
    for (int row = 1; row < editor.GetRowCount(); ++row)
        if (editor.SelectRow(row) && editor.GetItemText(CArDlg::DocumentId).startsWith(u"***"))
            marked << editor.GetItemText(CArDlg::DocumentId);
    EXPECT_EQ(marked, QStringList());
    ASSERT_TRUE(editor.SelectDocumentById(u"S0010"));
    EXPECT_EQ(editor.GetItemText(CArDlg::DocumentId), u"S0010");

    CReportRub& front = *editor.GetSelectedDocument();
    // The cases set both the name and the id, so none of them depends on the one before, and the
    // last restores the document. front.name is copied when the table is built, before the loop
    // begins to change it.
    const struct {
        const char* fault;
        QString name, docId, label;
    } cases[] = {{"renamed", "Vårt försättsblad", "S0010", "***S0010***"},
                 {"the certificate's id", front.name, "S1890", "***S1890***"},
                 {"an id of no document", front.name, "S0013", "***S0013***"},
                 {"as made", front.name, "S0010", "S0010"}};
    for (const auto& [fault, name, docId, label] : cases) {
        front.name = name;
        front.docId = docId;
        editor.RefreshDocument();
        EXPECT_EQ(editor.GetItemText(CArDlg::DocumentId), label) << fault;
        // A label that equals the id carries no mark, and then the field is hidden. It is shown
        // when the asterisks are there.
        EXPECT_EQ(editor.GetItem<QWidget>(CArDlg::DocumentId)->isHidden(), label == docId) << fault;
    }
}

// Alt+Enter opens the properties of what has the keyboard: the text field's, the cell's or the heading's, and from the tree the
// document dialog.
TEST(EditorCommands, AltEnterOpensThePropertiesOfWhatHasTheKeyboard)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    ShowActive(*frame.pages.GetView(PageView::Report));
    // Returns the title of the dialog that the keys open, or an empty text if none does. The
    // window is activated anew at every call, because the dialog before it had the focus.
    const auto titleOnAltEnter = [&frame](QWidget& focus) {
        ShowActive(*frame.pages.GetView(PageView::Report));
        focus.setFocus();
        QString shown;
        WhenModalShown([](QWidget* widget) { return dynamic_cast<CPDialog*>(widget) != nullptr; },
                       [&shown](QWidget& dialog) {
                           shown = dialog.windowTitle();
                           dynamic_cast<CPDialog&>(dialog).EndDialog(IdCancel);
                       });
        QTest::keyClick(&focus, Qt::Key_Return, Qt::AltModifier);
        return shown;
    };
    // Alt+Enter on the text needs a document that shows a text before its table, so the first such
    // document is selected. For the cell and the heading another document is chosen below.
    ASSERT_TRUE(SelectFirst(editor, [&editor] { return editor.GetShownText(CArDlg::TextBefore) != nullptr; }));
    EXPECT_EQ(titleOnAltEnter(*editor.GetTextEdit(CArDlg::TextBefore)), u"Egenskaper text");

    ASSERT_TRUE(SelectFirstAmountCell(editor));
    auto& grid = *editor.GetItem<CPGrid>(CArDlg::Table);
    ClickCell(grid, 1, 1);
    EXPECT_EQ(titleOnAltEnter(grid), u"Egenskaper cell");
    EXPECT_EQ(titleOnAltEnter(*editor.GetItem<QWidget>(CArDlg::Heading)), u"Egenskaper rubrik");
    EXPECT_EQ(titleOnAltEnter(editor.Tree()), u"Ändra dokument");
}

// F1 in each dialog that the editor's menus open, on a table's amount cell and on its document's heading, shows the report's topic,
// which names the dialog's buttons and choices; so does the note's link that "Koppla not ..." opens from the document dialog.
TEST(EditorCommands, EachDialogsHelpIsTheReportsTopicAndNamesItsButtons)
{
    EditorFrame frame;
    CArDlg& editor = frame.Editor();
    editor.window()->show();
    ASSERT_TRUE(SelectFirstAmountCell(editor));
    // Keyed by the dialog's id and allowing repeats, as two of the dialogs share the id 811. The
    // entries come out sorted, so the expected list doesn't depend on the order in which the
    // dialogs were opened.
    std::multimap<int, HelpShown> seen;
    const auto ask = [&seen](QWidget& window) {
        auto& dialog = static_cast<CPDialog&>(window);
        seen.emplace(dialog.GetTemplateId(), AskForHelp(dialog));
        dialog.reject();
    };
    const auto anyDialog = [](QWidget* widget) { return qobject_cast<CPDialog*>(widget) != nullptr; };
    for (const int command :
         {int(Cmd::New), int(CArDlg::ModifyDocument), int(CArDlg::FetchBasicDataInCell), int(CArDlg::RowPropertiesCommand),
          int(CArDlg::CellPropertiesCommand), int(CArDlg::LinkReferences), int(CArDlg::HeadingProperties)}) {
        ASSERT_TRUE(frame.GetCommandState(command).enabled) << command;
        WhenModalShown(anyDialog, ask);
        frame.RunCommand(command);
    }
    // The document dialog is opened a second time to reach the link dialog. Only the link is asked
    // for help here, so the document dialog isn't counted twice.
    WhenShown<CModifyDocDlg>([&](CModifyDocDlg& dialog) {
        WhenModalShown(anyDialog, ask);
        dialog.OnLinkNote();
        dialog.reject();
    });
    frame.RunCommand(CArDlg::ModifyDocument);
    // The trace of the cell, as its command makes it.
    CARSparaKontoDlg trace(frame.Data().GetReport(), frame.Data().statements, &editor);
    trace.show();
    seen.emplace(trace.GetTemplateId(), AskForHelp(trace));
    trace.hide();
    QList<int> ids;
    for (const auto& [id, help] : seen)
        ids << id;
    // Nine dialogs in all: seven from the commands, the link from the document dialog and the
    // trace. A dialog that didn't open would leave its id out of the list.
    EXPECT_EQ(ids, QList<int>({219, 221, 297, 800, 804, 810, 811, 811, 821}));
    for (const auto& [id, help] : seen) {
        EXPECT_EQ(help.topic, QString("arsredovisning.md")) << id;
        EXPECT_EQ(help.unnamed, QStringList()) << id;
    }
}

// The list of a column's year lies in its cell, also once it has filled itself in, and leaves the column beside it readable.
TEST(EditorCommands, TheListsOfTheDocumentDialogStayInTheirCells)
{
    EditorFrame frame;
    CReportRub* document = SelectTableDocument(frame.Editor(), 3);
    ASSERT_TRUE(document);
    CModifyDocDlg dialog(frame.Data().GetReport(), frame.Data().statements, document);
    dialog.Create();
    ShowActive(dialog);
    auto& grid = *dialog.GetItem<CPGrid>(CModifyDocDlg::Columns);
    for (const int column : {CArDefAltGrid::YearColumn, CArDefAltGrid::KindColumn}) {
        ClickCell(grid, 1, column);
        // Gives the list time to fill itself in, since that could change its size after the click.
        // The geometry is checked after the wait.
        QTest::qWait(100);
        ASSERT_TRUE(qobject_cast<QComboBox*>(QApplication::focusWidget()));
        // The whole field must lie within the cell's rectangle, so a list that spreads over the
        // neighbouring column fails.
        EXPECT_TRUE(grid.CellRect({1, column}).contains(QApplication::focusWidget()->geometry())) << column;
    }
}
