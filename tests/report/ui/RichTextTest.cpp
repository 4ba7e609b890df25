#include "Util/PUtil/controls/CtrlHost.h"
#include "Util/PUtil/controls/TextKeys.h"
#include "report/ui/PRichEditCtrl.h"
#include "report/ui/ReportRichText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Takes what a test puts together as the clipboard's data.
class PastingEdit : public CPRichEditCtrl {
public:
    using CPRichEditCtrl::insertFromMimeData;
};

} // namespace

TEST(ReportRichText, KeepsTheStoredTextThroughTheEditor)
{
    const QStringView texts[] = {
        u"Vanlig text",
        u"Med @ffet@n och @kkursiv@n, @Uunderstruken@n och x@u2@n",
        u"@f@kBåda@n, sedan @fbara fet@n",
        u"Rad ett\r\nrad @ftvå\r\nfortsätter fet@n",
        u"En @@ och en tabb@v40hit",
        u"Lista:\r\n•@v04ett\r\n•@v04@ftvå@n\r\n@v04•@v08djupare\r\n1.@v04numrerad\r\n2.@v04andra\r\nslut",
        u"Okänd kod @F120 stor",
    };
    for (const QStringView text : texts) {
        QTextDocument document;
        ReportTextToDocument(text, document);
        EXPECT_EQ(DocumentToReportText(document), text) << text.toString().toStdString();
    }
}

TEST(ReportRichText, ShowsEffectsAndListsAsTheEditorDoes)
{
    QTextDocument document;
    ReportTextToDocument(u"@fFet@n text\r\n•@v04punkt\r\n@v04•@v08under", document);
    ASSERT_EQ(document.blockCount(), 3);
    EXPECT_EQ(document.begin().text(), "Fet text");
    QTextCursor bold(document.begin());
    bold.movePosition(QTextCursor::Right);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    const QTextBlock item = document.begin().next();
    ASSERT_TRUE(item.textList());
    EXPECT_EQ(item.text(), "punkt");
    EXPECT_EQ(item.textList()->format().indent(), 1);
    ASSERT_TRUE(item.next().textList());
    EXPECT_EQ(item.next().textList()->format().indent(), 2);
}

// The user makes the list from the keyboard: Ctrl+Shift+L starts and ends it, Tab and Shift+Tab at an item's start change its level.
TEST(RichEdit, MakesAListFromTheKeyboard)
{
    CPRichEditCtrl edit;
    edit.SetReportText(QStringLiteral("Händelser:"));
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("butik"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QTest::keyClicks(&edit, QStringLiteral("Umeå"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("webb"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("slut\tx"));
    EXPECT_EQ(edit.GetReportText(), "Händelser:\r\n•@v04butik\r\n@v04•@v08Umeå\r\n•@v04webb\r\nslut     x");
    // The field shows each item as far in as its list alone says.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().indent(), 0) << block.text().toStdString();
}

TEST(RichEdit, WritesBoldAndAListAsReportText)
{
    CPRichEditCtrl edit;
    edit.SetReportText(QStringLiteral("Första raden"));
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    edit.ToggleBold();
    edit.insertPlainText(QStringLiteral(" fet"));
    edit.ToggleBold();
    edit.textCursor().insertBlock();
    edit.ToggleList();
    edit.insertPlainText(QStringLiteral("punkt"));
    EXPECT_EQ(edit.GetReportText(), "Första raden@f fet@n\r\n•@v04punkt");
    EXPECT_TRUE(edit.IsTextModified());

    // A typed tab is five blanks, and only the characters of a paste are taken.
    edit.SetReportText({});
    edit.insertPlainText(QStringLiteral("a\tb @ c"));
    EXPECT_EQ(edit.GetReportText(), "a     b @@ c");
}

// Ctrl+Z takes back the last word typed, not the whole sentence, and Ctrl+Y (as well as the desktop's Ctrl+Shift+Z) puts it back,
// also where the window has a command of its own on Ctrl+Y.
TEST(ReportRichText, UndoesWordByWordAndRedoesWithCtrlY)
{
    QWidget window;
    auto* edit = new CPRichEditCtrl(&window);
    int windowCommand = 0;
    auto* createAccount = new QAction(&window);
    createAccount->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    window.addAction(createAccount);
    QObject::connect(createAccount, &QAction::triggered, [&] { ++windowCommand; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->SetReportText(QStringLiteral("Verksamheten."));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" Ny mening om bolaget. "));
    ASSERT_EQ(edit->toPlainText(), "Verksamheten. Ny mening om bolaget. ");
    for (const char* left : {"Verksamheten. Ny mening om ", "Verksamheten. Ny mening ", "Verksamheten. Ny ", "Verksamheten. "}) {
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->toPlainText(), left);
    }
    // Through the window, as the desktop delivers the key, so that the window's shortcuts see it first.
    QTest::keyClick(window.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), "Verksamheten. Ny ");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->toPlainText(), "Verksamheten. Ny mening ");
    EXPECT_EQ(windowCommand, 0) << "Ctrl+Y reached the window's command";
}

// The keys with which an X11 desktop cuts the line (run with -platform xcb) are the report editor's: Ctrl+U underlines, as its
// shortcut says, and Ctrl+K, where "Välj konto..." cannot run, takes nothing of the text, which it did without asking whether the
// report may change.
TEST(RichEdit, LeavesTheKeysThatCutTheLineToTheWindow)
{
    LeaveLineCuttingKeysToShortcuts();
    QWidget window;
    auto* edit = new CPRichEditCtrl(&window);
    int underlined = 0;
    auto* underline = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), &window);
    underline->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(underline, &QShortcut::activated, [&] { ++underlined; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->SetReportText(QStringLiteral("Bolaget äger fastigheter i Växjö."));
    QGuiApplication::clipboard()->setText("kopierat");
    QTest::keyClick(window.windowHandle(), Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(window.windowHandle(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(edit->GetReportText(), "Bolaget äger fastigheter i Växjö.");
    EXPECT_FALSE(edit->IsTextModified());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kopierat");
    EXPECT_EQ(underlined, 1);
}

// Shift+F10, as the menu key, opens the text's menu at the field's top left corner.
TEST(RichEdit, OpensItsMenuFromTheKeyboard)
{
    CPRichEditCtrl edit;
    edit.SetReportText(QStringLiteral("Text"));
    edit.show();
    QPoint shownAt;
    QStringList items;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shownAt = menu->pos();
            for (const QAction* item : menu->actions())
                if (!item->isSeparator())
                    items << item->text();
            menu->close();
        }
    });
    QTest::keyClick(&edit, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(items.contains("Kopiera ...\tCtrl+C")) << items.join(u'|').toStdString();
    EXPECT_EQ(shownAt, edit.mapToGlobal(QPoint(1, 1)));
}

// A tab to a position, from a stored text, shows as a blank that writes the code back. What the user types or pastes beside it, a
// selection after it replaced, is text of its own: it was written back as more copies of the code, and lost.
TEST(RichEdit, KeepsWhatIsTypedBesideACodeItDoesNotShow)
{
    const auto paste = [](PastingEdit& edit, const QString& text) {
        // As a word processor puts it on the clipboard: formatted, and as plain characters.
        QMimeData data;
        data.setHtml(QStringLiteral("<b>") + text + QStringLiteral("</b>"));
        data.setText(text);
        edit.insertFromMimeData(&data);
    };
    const struct {
        const char* stored;
        int from, to;
        bool pasted;
        const char* written;
    } cases[] = {
        {"Belopp@v10kr", 7, 7, false, "Belopp@v10Öre kr"},
        {"@v10kr", 0, 0, false, "Öre @v10kr"},
        {"Belopp@v10kr", 7, 9, false, "Belopp@v10Öre "},
        {"Belopp@v10kr", 7, 7, true, "Belopp@v10Öre kr"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.stored << ' ' << each.from << '-' << each.to << (each.pasted ? " pasted" : ""));
        PastingEdit edit;
        edit.SetReportText(QString::fromUtf8(each.stored));
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(each.from);
        cursor.setPosition(each.to, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        if (each.pasted)
            paste(edit, QStringLiteral("Öre "));
        else
            QTest::keyClicks(&edit, QStringLiteral("Öre "));
        EXPECT_EQ(edit.GetReportText(), QString::fromUtf8(each.written));
    }
}

namespace {

// Answers whether the report may change as a locked one does, when the user does not unlock it.
class LockedReport : public QWidget, public CtrlHost {
public:
    bool OnCtrlQueryChange(int /*id*/, ChangeKind /*kind*/) override
    {
        ++asked;
        return false;
    }
    void OnCtrlChangeDenied(int /*id*/) override { ++denied; }
    int asked = 0;
    int denied = 0;
};

void Compose(QWidget& edit, const QString& typed)
{
    QInputMethodEvent composing;
    composing.setCommitString(typed);
    QApplication::sendEvent(&edit, &composing);
}

} // namespace

// A letter composed with a dead key, as é in "idé", arrives from the input method rather than as a key. It asks before it changes
// the report, as a typed letter does, and one that a closing cannot store is refused where it is typed.
TEST(RichEdit, AsksBeforeAComposedLetterAndRefusesOneThatCannotBeStored)
{
    CPRichEditCtrl free;
    free.SetReportText(QStringLiteral("En id"));
    free.moveCursor(QTextCursor::End);
    Compose(free, QStringLiteral("é"));
    EXPECT_EQ(free.GetReportText(), "En idé");
    Compose(free, QStringLiteral("ő"));
    EXPECT_EQ(free.GetReportText(), "En idé");

    LockedReport report;
    auto* locked = new CPRichEditCtrl(&report);
    locked->SetReportText(QStringLiteral("En id"));
    locked->moveCursor(QTextCursor::End);
    Compose(*locked, QStringLiteral("é"));
    EXPECT_EQ(locked->GetReportText(), "En id");
    EXPECT_EQ(report.asked, 1);
    EXPECT_EQ(report.denied, 1);
}
