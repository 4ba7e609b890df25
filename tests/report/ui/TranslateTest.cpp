/*
 * Tests the way a report's texts get their English, from the field that turns effects into codes
 * to the dialog, the editor and the printed report. Some tests make CTranslateDlg directly on a
 * CTranslateItem, which receives the texts at EndWithOK. Others run the editor's Translate
 * command, which picks the text from where the focus is. For those, the handler given to WhenShown
 * has to be in place before the command runs, because the dialog is filled in and closed from
 * inside it. Expected message boxes are answered ahead through User().Answer, and their texts are
 * read afterwards.
 */
#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportRub.h"
#include "report/ui/ARDialogView.h"
#include "report/ui/ArDlg.h"
#include "report/ui/PRichEditCtrl.h"
#include "report/ui/PreviewCtrlMetaClick.h"
#include "report/ui/RichEditTxtConverter.h"
#include "report/ui/TranslateDlg.h"
#include "report/ui/fixtures/ModalDialogs.h"
#include "report/ui/fixtures/ReportFrame.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Types over what the field holds, as the user would.
void Retype(QWidget& field, const QString& text)
{
    // The keys go through the field's own handling, so its checks on typed characters apply here
    // as well. An empty text leaves the field empty.
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, text);
}

// Turns on the English report, without which the dialog does not open. Tests that need the refusal
// turn it off again.
struct EnglishFrame : ReportFrame {
    EnglishFrame() { GetBooks().closing.annualReportInEnglish = 1; }
};

} // namespace

TEST(RichEditTxtConverter, KeepsPlainTextAndEachEffect)
{
    // The converter works on this field through a pointer, so the field is declared first and
    // outlives it.
    CPRichEditCtrl field;
    CRichEditTxtConverter converter(&field);
    for (const QStringView text : {u"Bara vanlig text", u"@ffet@n, @kkursiv@n och @Uunderstruken@n", u"Två\r\nrader"}) {
        converter.SetReportText(text.toString());
        EXPECT_EQ(converter.GetReportText(), text) << text.toString().toStdString();
    }

    // The partly marked words differ in where the unmarked letters stand: "o" is first for bold,
    // "d" is last for italic, and both ends are unmarked for underline. A toggle that looked at a
    // single end of the selection would fail on one of them.
    const struct {
        CRichEditTxtConverter::Effect effect;
        QStringView expected, partly;
    } toggles[] = {{CRichEditTxtConverter::Effect::Bold, u"Ett @ford@n här", u"Ett o@frd@n här"},
                   {CRichEditTxtConverter::Effect::Italic, u"Ett @kord@n här", u"Ett @kor@nd här"},
                   {CRichEditTxtConverter::Effect::Underline, u"Ett @Uord@n här", u"Ett o@Ur@nd här"}};
    // Positions count the characters shown, not the codes. In "Ett ord här" the word takes
    // positions 4 to 6, and 7 is the end of the selection. The same numbers therefore hold for
    // "Ett o@frd@n här".
    const auto selectTheWord = [&field] {
        QTextCursor cursor = field.textCursor();
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        field.setTextCursor(cursor);
    };
    for (const auto& [effect, expected, partly] : toggles) {
        converter.SetReportText(QStringLiteral("Ett ord här"));
        selectTheWord();
        converter.ToggleSelectionEffect(effect);
        EXPECT_EQ(converter.GetReportText(), expected);
        // The word is not selected again, so this also requires that the first toggle leaves the
        // selection in place.
        converter.ToggleSelectionEffect(effect);
        EXPECT_EQ(converter.GetReportText(), u"Ett ord här") << "a second toggle takes the effect away";
        // A word of which only some letters have the effect gets it throughout, wherever those letters stand.
        converter.SetReportText(partly.toString());
        selectTheWord();
        converter.ToggleSelectionEffect(effect);
        EXPECT_EQ(converter.GetReportText(), expected) << partly.toString().toStdString();
    }
    EXPECT_EQ(CRichEditTxtConverter().GetReportText(), QString()) << "without a field";
}

TEST(TranslateDialog, OpensOnlyForAReportAlsoInEnglish)
{
    EnglishFrame frame;
    CTranslateItem item;
    EXPECT_FALSE(ShowTranslateDialog(nullptr, nullptr));
    frame.GetBooks().closing.annualReportInEnglish = 0;
    EXPECT_FALSE(ShowTranslateDialog(&item, nullptr));
    // Turned on again, so that the refusal below comes from the settings of the framework and the
    // digital closing and not from the missing English report.
    frame.GetBooks().closing.annualReportInEnglish = 1;
    frame.GetBooks().closing.framework = RuleSet::K3;
    frame.GetBooks().closing.digitalClosing = true;
    EXPECT_FALSE(ShowTranslateDialog(&item, nullptr)) << "a digital K3 report has no English";
}

TEST(TranslateDialog, SavesBothPlainTextsAndSaysWhetherAnythingChanged)
{
    EnglishFrame frame;
    CTranslateItem item;
    item.text = QStringLiteral("Kundfordringar");
    item.otherText = QStringLiteral("Receivables");
    {
        // The inner block ends this dialog before the next one is made on the same item.
        CTranslateDlg dialog(item);
        dialog.Create();
        EXPECT_FALSE(dialog.GetItem<CPArea>(CTranslateDlg::FormatArea)->IsExpanded()) << "plain texts have no effects";
        EXPECT_TRUE(dialog.GetItem<QWidget>(CTranslateDlg::SwedishRich)->isHidden());
        dialog.EndWithOK();
        EXPECT_FALSE(dialog.IsChanged()) << "both written back, but nothing changed";
    }
    CTranslateDlg dialog(item);
    dialog.Create();
    // Shown before the typing, since a hidden widget does not take the focus at once.
    dialog.show();
    Retype(*dialog.GetItem<QWidget>(CTranslateDlg::EnglishPlain), QStringLiteral("Trade receivables"));
    dialog.EndWithOK();
    EXPECT_TRUE(dialog.IsChanged());
    EXPECT_EQ(item.text, "Kundfordringar");
    EXPECT_EQ(item.otherText, "Trade receivables");
}

TEST(TranslateDialog, KeepsTheGivenSwedishTextOfADigitalReport)
{
    EnglishFrame frame;
    frame.GetBooks().closing.digitalSubmission = true;
    CTranslateItem item;
    // The marker is the stored text of a computed sum. The field shows it as empty, so writing the
    // field back at OK would wipe the marker out; the check after EndWithOK guards against that.
    item.text = QStringLiteral("#SUM#");
    CTranslateDlg dialog(item);
    dialog.Create();
    dialog.show();
    auto& swedish = *dialog.GetItem<CPMultiLineEdit>(CTranslateDlg::SwedishPlain);
    EXPECT_EQ(swedish.GetText(), QString()) << "a computed sum shows no marker";
    EXPECT_TRUE(swedish.IsReadOnly());
    EXPECT_FALSE(dialog.CanEditControl(CTranslateDlg::SwedishPlain));
    Retype(*dialog.GetItem<QWidget>(CTranslateDlg::EnglishPlain), QStringLiteral("Total"));
    dialog.EndWithOK();
    EXPECT_EQ(item.text, "#SUM#");
    EXPECT_EQ(item.otherText, "Total");
}

TEST(TranslateDialog, SplitsItsRoomInTwoEqualHalvesAtTheSmallestSize)
{
    EnglishFrame frame;
    CTranslateItem item;
    CTranslateDlg dialog(item);
    dialog.Create();
    dialog.resize(CTranslateDlg::minimumSize);
    dialog.show();
    EXPECT_GE(dialog.width(), CTranslateDlg::minimumSize.width());
    const QWidget& swedish = *dialog.GetItem<QWidget>(CTranslateDlg::SwedishPlain);
    const QWidget& english = *dialog.GetItem<QWidget>(CTranslateDlg::EnglishPlain);
    EXPECT_EQ(swedish.height(), english.height());
    EXPECT_GT(swedish.height(), 100);
    // QRect::bottom() is the last pixel row inside the field, y + height - 1. A field at y 10 with
    // height 100 has bottom 109, so an English field at y 134 just passes, with 24 free pixel rows
    // between them.
    EXPECT_GE(english.y() - swedish.geometry().bottom(), 25);
}

// The user translates a body text of the report in the dialog: its English side is stored, printed in the English report and kept
// through a save.
TEST(TranslateDialog, StoresABodyTextsEnglishAndTheEnglishReportPrintsIt)
{
    EnglishFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    editor.SetReviewMode(false);
    CReportRub* rubric = SelectFirst(editor, [&] { return editor.GetShownText(CArDlg::TextBefore) != nullptr; });
    ASSERT_TRUE(rubric);
    // Kept as a copy, because the rubric is looked up by this id after the closing has been
    // reopened, and not through the earlier pointer.
    const QString docId = rubric->docId;
    CPRichEditCtrl& text = *editor.GetTextEdit(CArDlg::TextBefore);
    text.setFocus();
    // The editor is told of the focus directly, so the test does not depend on the window being
    // active for the focus event to arrive.
    editor.OnCtrlSetFocus(CArDlg::TextBefore);
    const QString swedish = editor.GetShownText(CArDlg::TextBefore)->text.swedish;

    WhenShown<CTranslateDlg>([](CTranslateDlg& dialog) {
        EXPECT_TRUE(dialog.GetItem<CPArea>(CTranslateDlg::FormatArea)->IsExpanded());
        auto& english = *dialog.GetItem<CPRichEditCtrl>(CTranslateDlg::EnglishRich);
        // The blank at the end is typed before bold is turned on, so the code @f comes after it,
        // right before "no".
        Retype(english, QStringLiteral("The board proposes "));
        dialog.OnCtrlSetFocus(CTranslateDlg::EnglishRich);
        // Nothing is selected, so bold applies to what is typed next. The stored text closes it
        // with @n although bold is never turned off.
        dialog.OnBold();
        QTest::keyClicks(&english, QStringLiteral("no dividend"));
        dialog.EndWithOK();
    });
    ASSERT_TRUE(frame.RunCommand(CArDlg::Translate));
    const CRepText* stored = rubric->GetCurrentAlt()->GetText(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->text.english, "The board proposes @fno dividend@n");
    EXPECT_EQ(stored->text.swedish, swedish) << "the Swedish text stays";

    // A cast to a reference throws std::bad_cast if the host is another kind of view, so view
    // cannot be null below.
    auto& view = dynamic_cast<CARDialogView&>(*editor.GetHostView());
    // The language is chosen before the preview is turned on, so that the job read below is the
    // English one.
    view.SetLanguage(Language::English);
    editor.SetReviewMode(true);
    // The effect codes are not printed: the stored "@fno dividend@n" comes out as "no dividend".
    EXPECT_TRUE(Joined(PrintedLines(*editor.GetPreviewJob())).contains(u"The board proposes no dividend"));

    ASSERT_TRUE(frame.Data().SaveChanges());
    // The closing is read back from what was saved, so the English text found below cannot be one
    // left in memory.
    ASSERT_EQ(frame.example.Reopen().status, ReadStatus::Opened);
    CReportRub* saved = frame.Data().GetReport().GetDataDoc()->FindRubricByDocId(docId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetCurrentAlt()->GetText(0)->text.english, "The board proposes @fno dividend@n");
}

// A closing stores its texts in Windows-1252. A character outside it, typed into the English text or pasted with a text copied from
// elsewhere, is refused there and then, and the closing still saves: kept, it would stop every save of the closing.
TEST(TranslateDialog, RefusesACharacterThatTheClosingCannotStore)
{
    EnglishFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    editor.SetReviewMode(false);
    CReportRub* rubric = SelectFirst(editor, [&] { return editor.GetShownText(CArDlg::TextBefore) != nullptr; });
    ASSERT_TRUE(rubric);
    editor.GetTextEdit(CArDlg::TextBefore)->setFocus();
    editor.OnCtrlSetFocus(CArDlg::TextBefore);

    // Answers the single message box expected here, the one for the refused paste. A refused key
    // gives a beep and no box.
    User().Answer(1);
    WhenShown<CTranslateDlg>([](CTranslateDlg& dialog) {
        auto& english = *dialog.GetItem<CPRichEditCtrl>(CTranslateDlg::EnglishRich);
        Retype(english, {});
        // The keys below are sent with their text because QTest::keyClicks passes each character
        // through Latin-1, which has neither ≥ nor the dash –. Windows-1252 does have the dash, so
        // it is stored.
        const int beepsBefore = User().beeps;
        // Key by key, as a keyboard or the desktop's character map sends them.
        for (const QChar character : QStringLiteral("Equity ≥ 30 % – see § 3, åäö."))
            QTest::sendKeyEvent(QTest::Click, &english, Qt::Key_unknown, QString(character), Qt::NoModifier);
        // One beep for the whole sentence, so –, § and åäö went in without any.
        EXPECT_EQ(User().beeps - beepsBefore, 1) << "the typed ≥";
        // The sign here is U+2212, not the hyphen of the keyboard. One such character stops the
        // whole paste: " Debt" and "cash" stay out too, while the paste after it goes in.
        QApplication::clipboard()->setText(QStringLiteral(" Debt − cash"));
        english.paste();
        QApplication::clipboard()->setText(QStringLiteral(" Net debt"));
        english.paste();
        dialog.EndWithOK();
    });
    ASSERT_TRUE(frame.RunCommand(CArDlg::Translate));
    // The two blanks after "Equity" are those that stood on either side of the refused ≥.
    EXPECT_EQ(rubric->GetCurrentAlt()->GetText(0)->text.english, "Equity  30 % – see § 3, åäö. Net debt");
    EXPECT_EQ(User().Texts(),
              QStringList{"Texten innehåller tecknet '−' (U+2212), som inte kan sparas i ett vallkor, och har inte klistrats in."});
    EXPECT_TRUE(frame.Data().SaveChanges());
}

TEST(TranslateDialog, TakesTheHeadingsEnglishAndAsksForAPlaceWithoutOne)
{
    EnglishFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    editor.SetReviewMode(false);
    ASSERT_TRUE(editor.SelectRow(1));
    // With the focus in the tree there is no text to translate, so the command answers with a
    // message instead of the dialog.
    editor.Tree().setFocus();
    User().Answer(1);
    frame.RunCommand(CArDlg::Translate);
    EXPECT_TRUE(User().LastText().startsWith(u"Ställ markören i det textfält som du vill översätta."));

    editor.GetItem<QWidget>(CArDlg::Heading)->setFocus();
    WhenShown<CTranslateDlg>([](CTranslateDlg& dialog) {
        // A heading is edited in the plain field, unlike the body text above, which uses the rich
        // one.
        Retype(*dialog.GetItem<QWidget>(CTranslateDlg::EnglishPlain), QStringLiteral("Our heading"));
        dialog.EndWithOK();
    });
    ASSERT_TRUE(frame.RunCommand(CArDlg::Translate));
    EXPECT_EQ(editor.GetSelectedDocument()->heading.english, "Our heading");
}

// A text field that the keyboard has left for the tree or the table is no place to translate, nor to take superscript.
TEST(TranslateDialog, AsksForAPlaceWhenTheKeyboardHasLeftTheText)
{
    EnglishFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    // The view is made active because this test relies on real focus changes: unlike the tests
    // above, it never calls OnCtrlSetFocus itself.
    ShowActive(*frame.pages.GetView(PageView::Report));
    editor.SetReviewMode(false);
    ASSERT_TRUE(SelectFirst(editor, [&] { return editor.GetShownText(CArDlg::TextBefore) != nullptr; }));
    editor.GetTextEdit(CArDlg::TextBefore)->setFocus();
    ASSERT_EQ(editor.GetLastTextField(), CArDlg::TextBefore);
    EXPECT_TRUE(frame.GetCommandState(CArDlg::Superscript).enabled);

    editor.Tree().setFocus();
    // -1 stands for no text field. Were the earlier field remembered here, the command would
    // translate a text that the user has left.
    ASSERT_EQ(editor.GetLastTextField(), -1);
    EXPECT_FALSE(frame.GetCommandState(CArDlg::Superscript).enabled);
    User().Answer(1);
    frame.RunCommand(CArDlg::Translate);
    EXPECT_TRUE(User().LastText().startsWith(u"Ställ markören i det textfält som du vill översätta."));
}

// Only texts are translated: an amount needs the kind Text or Taltext first, and a digital report's sums never.
TEST(TranslateDialog, TranslatesATableCellOnlyWhenItHoldsText)
{
    EnglishFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    editor.SetReviewMode(false);
    // The test needs two columns and one row below the heading, as it uses the cells of columns 0
    // and 1 in the table's row 0.
    ASSERT_TRUE(SelectFirst(editor, [&] {
        const CRepTabell* table = editor.GetTableModel().GetCurrentTable();
        return table && table->GetRowCount() > 0 && table->GetColumnCount() > 1;
    }));
    // The model and the table count differently. The model takes row, column, with the heading as
    // row 0; the table takes column, row, and starts below the heading. The model's cell (1, 1) is
    // thus the table's (1, 0), and the model's (1, 0) is the table's (0, 0).
    CTranslateAltGridData& model = editor.GetTableModel();
    CRepTabell& table = *model.GetCurrentTable();
    table.SetCellText(1, 0, QStringLiteral("1000"), frame.GetBooks().closing);
    // The English has to be empty for the amount to be refused, since an amount that already has
    // an English text is accepted.
    table.SetCellEnglishText(1, 0, QString());
    table.GetCell(1, 0)->kind = CellKind::Amount;
    table.SetCellText(0, 0, QStringLiteral("#SUM#"), frame.GetBooks().closing);
    table.GetCell(0, 0)->kind = CellKind::Text;
    // The cells were changed in the table directly, past the model, so the grid is told to fetch
    // them anew.
    model.InvalidateGrid();

    ASSERT_TRUE(model.SetCurrentCell(1, 1));
    User().Answer(1);
    EXPECT_FALSE(model.IsTranslatable());
    EXPECT_TRUE(User().LastText().startsWith(u"Belopp som ska översättas måste ha typ Text eller Taltext."));
    table.SetCellEnglishText(1, 0, QStringLiteral("1,000"));
    EXPECT_TRUE(model.IsTranslatable()) << "one that has an English text already";

    ASSERT_TRUE(model.SetCurrentCell(1, 0));
    // The sum cell is of the kind Text, so it can be translated as long as the report is not
    // digital. The same cell is refused further down, once digitalSubmission is set.
    EXPECT_TRUE(model.IsTranslatable());
    ASSERT_TRUE(model.SetCurrentCell(0, 0));
    EXPECT_TRUE(model.IsTranslatable()) << "a heading";
    frame.GetBooks().closing.digitalSubmission = true;
    EXPECT_FALSE(model.IsTranslatable()) << "not in a digital report";
    ASSERT_TRUE(model.SetCurrentCell(1, 0));
    User().Answer(1);
    EXPECT_FALSE(model.IsTranslatable());
    EXPECT_EQ(User().LastText(), "Summor kan inte översättas. ");
    frame.GetBooks().closing.digitalSubmission = false;

    // Both texts go to the current cell, still the model's (1, 0), and so to the table's (0, 0),
    // where they replace the sum marker.
    model.SetText(QStringLiteral("Övrigt"));
    model.SetOtherText(QStringLiteral("Other"));
    EXPECT_EQ(table.GetCellEnglishText(0, 0), "Other");
    EXPECT_EQ(model.GetTextPair().text, "Övrigt");
}

TEST(TranslateDialog, TheEnglishPreviewWarnsOfTextsWithoutTheirEnglish)
{
    EnglishFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.Open<CArDlg>(Page::Report);
    CReportRub* rubric = SelectFirst(editor, [&] { return editor.GetShownText(CArDlg::TextBefore) != nullptr; });
    ASSERT_TRUE(rubric);
    // Makes sure that at least one text lacks its English, whatever the default report contains.
    editor.GetShownText(CArDlg::TextBefore)->text.english.clear();
    User().Answer(1);
    WarnUntranslatedTexts(frame.Data());
    EXPECT_EQ(User().LastText(),
              "Det finns texter i årsredovisningen som inte är översatta till engelska. För mer information se vallkorskontrollen.");

    // Without this the message from the first call would still be there and the check for no boxes
    // would fail.
    User().boxes.clear();
    frame.GetBooks().closing.annualReportInEnglish = 0;
    WarnUntranslatedTexts(frame.Data());
    EXPECT_TRUE(User().boxes.empty()) << "no English report, no warning";
}

// The editor's keys work wherever the focus is in it: Ctrl+F makes the heading bold, Ctrl+Enter breaks the line of a cell.
TEST(ReportEditorKeys, MakeBoldAndBreakALineInACell)
{
    ReportFrame frame;
    ASSERT_TRUE(frame.MakeDefaultReport());
    auto& editor = frame.OpenEditorOnANoteTable();
    CReportRub* rubric = editor.GetSelectedDocument();
    ASSERT_TRUE(rubric && rubric->isNote);
    auto* heading = editor.GetItem<QWidget>(CArDlg::Heading);
    heading->setFocus();
    QTest::keyClick(heading, Qt::Key_E, Qt::ControlModifier);
    // The style's italic is optional; one that is not set counts as false, so the check needs a
    // value that is set and true.
    EXPECT_TRUE(rubric->style.italic.value_or(false));

    auto& grid = *editor.GetItem<CPGrid>(CArDlg::Table);
    grid.setFocus();
    ASSERT_TRUE(grid.SetCurrentCell(1, 0));
    QTest::keyClick(&grid, Qt::Key_F2);
    // F2 opens the cell for editing in a line edit inside the grid, which takes the focus. The
    // cast gives null if the focus is elsewhere, and the test then stops.
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(cellEditor && grid.isAncestorOf(cellEditor));
    const QString before = cellEditor->text();
    // More than four characters, so that the break at position 4 has text on both sides.
    ASSERT_GT(before.size(), 4);
    cellEditor->setCursorPosition(4);
    QTest::keyClick(cellEditor, Qt::Key_Return, Qt::ControlModifier);
    // The break is stored as CR LF at the cursor: "Ingående" would become "Ingå\r\nende". The
    // grid's row 1, column 0 is the table's column 0, row 0.
    EXPECT_EQ(editor.GetTableModel().GetCurrentTable()->GetCellText(0, 0), before.left(4) + "\r\n" + before.mid(4));
}
