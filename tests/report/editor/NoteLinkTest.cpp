/*
 * Covers the dialog that links a note to rows of the balance sheet and the income statement. The
 * tests tick rows in its list, leave it with or without OK, and read the result from the
 * document's isNote and noteDef. Rows are found by the statement row's id, stored in each list
 * item, since positions change with the selection of rows shown. Answers to the dialog's question
 * have to be queued before the step that asks it.
 */
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/KopplaNot2BrRr.h"
#include "report/editor/fixtures/StatementRows.h"
#include "report/statements/Statements.h"
#include "support/ScriptedUser.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// A frame whose report is opened, filled from the template and given one document. The order
// matters: the data document does not exist until it has been created from the template, and the
// rubric is made with that document's context.
struct NoteFrame : TestFrame {
    NoteFrame()
    {
        Report().Open();
        Report().CreateDataFromTemplate();
        CReportDoc& doc = *Report().GetDataDoc();
        doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QStringLiteral("Not 2 Maskiner och inventarier")));
    }
    CReportCtrl& Report() { return Data().GetReport(); }
    // The document is fetched anew on each call and not kept as a reference, so the call still
    // works after a test has deleted the data and read it back.
    CReportRub& Document() { return *Report().GetDataDoc()->GetRubricAt(0); }
};

// Finds the position of a statement row by the id kept under Qt::UserRole. The answer is -1 when
// the row is not listed, which is also how a test shows that a selection hides it.
int RowOfId(const QListWidget& list, int id)
{
    for (int index = 0; index < list.count(); ++index)
        if (list.item(index)->data(Qt::UserRole).toInt() == id)
            return index;
    return -1;
}

} // namespace

TEST(NoteLink, ANewNoteIsLinkedToTheTickedRowAndKeepsItAfterLoading)
{
    NoteFrame frame;
    ASSERT_TRUE(frame.Report().GetDataDoc());
    ASSERT_GT(frame.Report().GetDataDoc()->GetRubricCount(), 0);
    const int rowId = FirstAccountRowId(frame.Data().statements);
    ASSERT_GT(rowId, 0);
    // With true as the last argument the document ends as a numbered note without a click on the
    // box. The tests that pass false start from an existing note or click the box themselves.
    CKopplaNot2BrRr dialog(frame.Document(), frame.Data().statements, true);
    dialog.Create();
    QListWidget& list = dialog.RowList();
    ASSERT_TRUE(list.isEnabled());
    const int row = RowOfId(list, rowId);
    ASSERT_GE(row, 0);
    list.item(row)->setCheckState(Qt::Checked);
    dialog.EndWithOK();
    EXPECT_TRUE(frame.Document().isNote);
    EXPECT_EQ(frame.Document().noteDef.GetRowIds(), QList<int>{rowId});

    frame.Report().GetDataDoc()->SetModified();
    ASSERT_TRUE(frame.Report().WriteData(frame.GetBooks().closing.MakeBinFolderPath(reportDataFileName.toString())));
    // The data is dropped between writing and opening, so the note flag and the row id checked
    // below must come from the file.
    frame.Report().DeleteData();
    ASSERT_TRUE(frame.Report().Open());
    ASSERT_TRUE(frame.Report().GetDataDoc());
    EXPECT_TRUE(frame.Document().isNote);
    EXPECT_EQ(frame.Document().noteDef.GetRowIds(), QList<int>{rowId});
}

TEST(NoteLink, ANoteWithoutRowsAsksAndOkRemovesEveryLink)
{
    NoteFrame frame;
    ASSERT_TRUE(frame.Report().GetDataDoc());
    const int rowId = FirstAccountRowId(frame.Data().statements);
    frame.Document().isNote = true;
    frame.Document().noteDef.AddReference(rowId);
    {
        // The dialog is made after the link has been set on the document, because it takes its
        // ticks from there when it is created.
        CKopplaNot2BrRr dialog(frame.Document(), frame.Data().statements, false);
        dialog.Create();
        QListWidget& list = dialog.RowList();
        ASSERT_EQ(list.item(RowOfId(list, rowId))->checkState(), Qt::Checked);
        list.item(RowOfId(list, rowId))->setCheckState(Qt::Unchecked);
        User().Answer(u"Avbryt");
        dialog.EndWithOK();
        EXPECT_EQ(User().LastText(), "\"Numrerad not\" är ikryssad men ingen rad i listan är vald.\r\n\r\n Fortsätt ändå?");
        // After "Avbryt" the document still has its old link although the row is no longer ticked
        // in the list. The links may not be changed before the question is answered.
        EXPECT_EQ(frame.Document().noteDef.GetRowIds(), QList<int>{rowId});
        User().Answer(u"OK");
        // The same dialog is used again, so a cancelled OK must leave it in a state where OK can
        // be given once more.
        dialog.EndWithOK();
    }
    EXPECT_TRUE(frame.Document().noteDef.GetRowIds().isEmpty());
}

TEST(NoteLink, HeadingsOfTheIncomeStatementCannotBeTicked)
{
    NoteFrame frame;
    QListWidget list;
    AddStatementRows(list, frame.Data().statements.incomeStatement, true, false);
    AddStatementRows(list, frame.Data().statements.balanceSheet, true, true);
    int disabled = 0;
    for (int index = 0; index < list.count(); ++index)
        disabled += (list.item(index)->flags() & Qt::ItemIsUserCheckable) ? 0 : 1;
    // Some rows but not all must lack the tick box. The two limits catch both a list where
    // everything can be ticked and one where nothing can, without tying the test to a number of
    // rows.
    EXPECT_GT(disabled, 0);
    EXPECT_LT(disabled, list.count());
}

// Only the income statement's top heading is kept from a tick; its posts, headings of the tree too, are what notes explain.
TEST(NoteLink, ANoteIsLinkedToAPostOfTheIncomeStatement)
{
    NoteFrame frame;
    const Statements& statements = frame.Data().statements;
    CKopplaNot2BrRr dialog(frame.Document(), frame.Data().statements, true);
    dialog.Create();
    // All rows are shown, because the posts looked for below need not be in use in the example's
    // books.
    dialog.GetItem<QRadioButton>(CKopplaNot2BrRr::AllRows)->click();
    QListWidget& list = dialog.RowList();
    const struct {
        QStringView text;
        bool tickable;
    } cases[] = {{u"Resultaträkning", false},
                 {u"Rörelseintäkter, lagerförändringar m.m.", true},
                 {u"Nettoomsättning", true},
                 {u"Personalkostnader", true},
                 {u"Summa rörelsekostnader", true}};
    int netSales = -1;
    for (const auto& [text, tickable] : cases) {
        const QList<QListWidgetItem*> found = list.findItems(text.toString(), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text;
        const QListWidgetItem* item = found.back(); // the balance sheet comes first
        EXPECT_EQ(bool(item->flags() & Qt::ItemIsUserCheckable), tickable) << text;
        if (text == u"Nettoomsättning")
            netSales = item->data(Qt::UserRole).toInt();
    }
    const StatementRow* row = statements.incomeStatement.FindRowById(netSales);
    // The row must be a heading in the statement, or the test would not show that a heading can be
    // linked.
    ASSERT_TRUE(row && row->IsHeading());
    list.item(RowOfId(list, netSales))->setCheckState(Qt::Checked);
    dialog.EndWithOK();
    EXPECT_EQ(frame.Document().noteDef.GetRowIds(), QList<int>{netSales});
}

// A row ticked under one selection keeps its tick under the other, and OK links it even where the selection in use hides it.
TEST(NoteLink, TicksOutlastAChangeOfSelection)
{
    NoteFrame frame;
    CKopplaNot2BrRr dialog(frame.Document(), frame.Data().statements, true);
    dialog.Create();
    QListWidget& list = dialog.RowList();
    const auto ids = [&list] {
        QList<int> listed;
        for (int index = 0; index < list.count(); ++index)
            listed << list.item(index)->data(Qt::UserRole).toInt();
        return listed;
    };
    // The list as first shown holds the rows in use. It is kept so that a row which appears only
    // under the other selection can be told apart.
    const QList<int> used = ids();
    const int usedRow = FirstAccountRowId(frame.Data().statements);
    ASSERT_TRUE(used.contains(usedRow));
    list.item(RowOfId(list, usedRow))->setCheckState(Qt::Checked);

    dialog.GetItem<QRadioButton>(CKopplaNot2BrRr::AllRows)->click();
    EXPECT_EQ(list.item(RowOfId(list, usedRow))->checkState(), Qt::Checked);
    const QList<int> all = ids();
    // The row has to be absent from the first list and also possible to tick, as some headings are
    // not.
    const auto unused = std::ranges::find_if(
        all, [&](int id) { return !used.contains(id) && (list.item(RowOfId(list, id))->flags() & Qt::ItemIsUserCheckable); });
    ASSERT_NE(unused, all.end()) << "a row not in use";
    list.item(RowOfId(list, *unused))->setCheckState(Qt::Checked);

    dialog.GetItem<QRadioButton>(CKopplaNot2BrRr::UsedRows)->click();
    // The row is out of the list when OK is given, so its tick must be kept outside the list
    // items.
    EXPECT_EQ(RowOfId(list, *unused), -1);
    dialog.EndWithOK();
    // The links come out with the row in use first and the hidden one after it, and the comparison
    // depends on that order.
    EXPECT_EQ(frame.Document().noteDef.GetRowIds(), (QList<int>{usedRow, *unused}));
}

// A digital submission numbers only the documents whose title says "Not"; on paper, with the digital templates too, any may be.
TEST(NoteLink, ADigitalSubmissionNumbersOnlyADocumentNamedAsANote)
{
    NoteFrame frame;
    CReportDoc& doc = *frame.Report().GetDataDoc();
    CReportRub& other = doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QStringLiteral("Ställda säkerheter")));
    ClosingSettings& closing = frame.GetBooks().closing;
    // Each call opens a new dialog with the flags as they are at that moment, clicks the box and
    // tells whether the tick stayed. OK is never given, so the same document can be tried again
    // under other flags.
    const auto ticks = [&](CReportRub& document) {
        CKopplaNot2BrRr dialog(document, frame.Data().statements, false);
        dialog.Create();
        auto& numbered = *dialog.GetItem<QCheckBox>(CKopplaNot2BrRr::NumberedNote);
        numbered.click();
        return numbered.isChecked();
    };
    closing.digitalClosing = true;
    EXPECT_TRUE(ticks(other)) << "the digital templates on paper";
    closing.digitalSubmission = true;
    // The click itself goes through, but the tick does not stay, as the title "Ställda säkerheter"
    // does not name a note. The document "Not 2 Maskiner och inventarier" keeps its tick under the
    // same flags.
    EXPECT_FALSE(ticks(other));
    EXPECT_TRUE(ticks(frame.Document()));
    closing.digitalClosing = closing.digitalSubmission = false;
}

// The template's notes of the income statement stand at headings of the tree: linking such a note to one row more keeps the heading's
// link.
TEST(NoteLink, AHeadingThatCannotBeTickedKeepsItsLinkWhenARowIsAdded)
{
    NoteFrame frame;
    const Statements& statements = frame.Data().statements;
    // Gives the first linked id that is a heading of the income statement, or -1. A rubric that is
    // no note counts as having no links.
    const auto atHeading = [&](const CReportRub& rubric) {
        for (int id : rubric.isNote ? rubric.noteDef.GetRowIds() : QList<int>{})
            if (const StatementRow* row = statements.incomeStatement.FindRowById(id); row && row->IsHeading())
                return id;
        return -1;
    };
    QString docId;
    // The first suitable note is taken from the template itself, so the test does not rely on a
    // certain document id.
    for (const CReportRub* rubric : frame.Report().GetTemplateDoc()->GetAllRubrics())
        if (docId.isEmpty() && atHeading(*rubric) > 0)
            docId = rubric->docId;
    // The note is created through the document tree, as that brings the template's links with it.
    // A rubric made by hand would have none.
    CArSTree documents(frame.Report(), CArSTree::Ticks::Existing);
    ASSERT_TRUE(documents.SetChecked(documents.FindRowByDocId(docId), true)) << docId;
    ASSERT_TRUE(documents.CreateMarkedDocuments());
    CReportRub* note = nullptr;
    for (CReportRub* rubric : frame.Report().GetDataDoc()->GetAllRubrics())
        note = rubric->docId == docId ? rubric : note;
    ASSERT_TRUE(note);
    const int headingId = atHeading(*note);
    // The links are copied before the dialog opens, as OK writes new ones to the same note.
    const QList<int> links = note->noteDef.GetRowIds();
    const int rowId = FirstAccountRowId(statements);
    CKopplaNot2BrRr dialog(*note, frame.Data().statements, false);
    dialog.Create();
    QListWidget& list = dialog.RowList();
    const int heading = RowOfId(list, headingId);
    ASSERT_GE(heading, 0);
    EXPECT_EQ(list.item(heading)->checkState(), Qt::Checked);
    list.item(RowOfId(list, rowId))->setCheckState(Qt::Checked);
    dialog.EndWithOK();
    // The old links must come first and unchanged, with the new row last. If OK gathered just the
    // rows that can be ticked, the heading's link would be lost.
    EXPECT_EQ(note->noteDef.GetRowIds(), links + QList<int>{rowId});
}

// "Avbryt" to the question about a note without rows goes back to the dialog, and the dialog then left without OK leaves the document
// as it was: no note.
TEST(NoteLink, LeftAfterTheQuestionAboutANoteWithoutRowsTheDocumentStaysNoNote)
{
    // Each way of leaving gets a new frame, so a document changed by one of them cannot affect the
    // next.
    for (const LeaveWay way : leaveWays) {
        NoteFrame frame;
        ASSERT_FALSE(frame.Document().isNote);
        CKopplaNot2BrRr dialog(frame.Document(), frame.Data().statements, false);
        // The dialog is shown and not merely created, because the checks below tell by its
        // visibility whether it is still open.
        dialog.show();
        dialog.GetItem<QCheckBox>(CKopplaNot2BrRr::NumberedNote)->click();
        User().Answer(u"Avbryt");
        dialog.GetItem<QAbstractButton>(IdOk)->click();
        EXPECT_EQ(User().LastText(), "\"Numrerad not\" är ikryssad men ingen rad i listan är vald.\r\n\r\n Fortsätt ändå?");
        // The dialog must still be open after "Avbryt". Otherwise leaving it without OK would not
        // be tested at all.
        ASSERT_TRUE(dialog.isVisible());
        LeaveWithoutOk(dialog, way);
        EXPECT_FALSE(dialog.isVisible()) << NameOf(way);
        // The box was ticked and OK was tried once, so this fails if the note flag is set on the
        // document before the question has been answered.
        EXPECT_FALSE(frame.Document().isNote) << NameOf(way);
        EXPECT_TRUE(frame.Document().noteDef.GetRowIds().isEmpty()) << NameOf(way);
    }
}
