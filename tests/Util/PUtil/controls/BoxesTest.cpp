/*
 * Drives the message boxes, the progress box and the file and folder dialogs much as a user does,
 * and checks what they answer, show and leave on disk. A modal box holds up the call that opens
 * it, so its keys are queued on a zero timer before that call and run in the box's own event loop.
 * Questions that a dialog asks through the program's own boxes are answered by User(), whose
 * answers must be queued before the step that asks. The lists of files are filled in the
 * background, so tests of them wait for the rows they expect before they read the cells.
 */
#include "Util/PUtil/controls/AbortDlg.h"
#include "Util/PUtil/controls/PFileDialog.h"
#include "Util/PUtil/controls/PMessageBox.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/controls/UserInterface.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "support/ScriptedUser.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Presses keys in the next modal box.
void SoonPress(const QList<QKeyCombination>& keys)
{
    // Runs at the first turn of the event loop, which is the box's own if the box is opened right
    // after this call. The keys are captured by value, as the caller's list is gone by then.
    QTimer::singleShot(0, [keys] {
        ShowActive(*QApplication::activeModalWidget());
        for (const QKeyCombination key : keys)
            PressKey(key.key(), key.keyboardModifiers());
    });
}

} // namespace

TEST(MessageBox, AnswersTheNumberOfTheButton)
{
    SetUpUserInterface();
    SoonPress({Qt::Key_Escape, Qt::Key_Return});
    // Esc leaves the box open, so Return is still there to press the default button, number 2.
    EXPECT_EQ(PMessageBoxQuestion(u"Spara?", u"&Ja;&Nej", 2), 2) << "Esc does nothing without a cancel button";
    SoonPress({Qt::Key_Escape});
    // The fourth argument is the answer for Esc. It need not belong to a button: here there are
    // two buttons and the answer is 3.
    EXPECT_EQ(PMessageBoxQuestion(u"Spara?", u"&Ja;&Nej", 1, 3), 3);

    bool checked = false;
    // Shift+Tab goes back from the button to the check box, Space ticks it without closing the
    // box, and Return then gives the answer.
    SoonPress({Qt::ShiftModifier | Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return});
    EXPECT_EQ(PCheckMessageBoxAuto(checked, u"Klart."), 1);
    EXPECT_TRUE(checked);
}

TEST(MessageBox, PressesAButtonByItsMarkedLetter)
{
    SetUpUserInterface();
    // "Avbryt" has no marked letter, so A does nothing there and Esc has to close the box. Ö must
    // find "f&örsök" and not take it for the "f&ortsätt" after it. S is marked in both captions of
    // the last case: it only moves from the default first button to the second, and Return presses
    // that one.
    const struct {
        QStringView captions;
        QList<QKeyCombination> keys;
        int answer;
    } cases[] = {
        {u"&Ja;&Nej", {Qt::Key_N}, 2},
        {u"&Ja;&Nej", {Qt::ShiftModifier | Qt::Key_J}, 1},
        {u"&Ja;&Nej", {Qt::AltModifier | Qt::Key_N}, 2},
        {u"&Ja;&Nej;Avbryt", {Qt::Key_A, Qt::Key_Escape}, 3},
        {u"&Ja - avbryt;Nej - f&örsök igen;Nej - f&ortsätt med nästa", {Qt::Key_Odiaeresis}, 2},
        {u"&Spara;&Stäng", {Qt::Key_S, Qt::Key_Return}, 2},
    };
    for (const auto& [captions, keys, answer] : cases) {
        // Through the window, as a user types, so that Alt goes to the shortcuts first; they press the button a little
        // later. A box that took none of the keys is left by Esc. It lives until this returns.
        QTimer::singleShot(0, [keys] {
            QWidget* box = QApplication::activeModalWidget();
            ShowActive(*box);
            // An earlier key may already have closed the box, and the keys left over must not be
            // sent to a closed window.
            for (const QKeyCombination key : keys)
                if (box->isVisible())
                    QTest::keyClick(box->windowHandle(), key.key(), key.keyboardModifiers());
            // The wait runs the event loop, which lets a delayed press of the button take place.
            // Without the Esc after it, a box that ignored its keys would hold up the test for
            // good.
            if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 300))
                QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        });
        // Esc answers 3, so in the cases with two buttons a 3 means that no key was taken, and it
        // can't be mistaken for a press of button 1 or 2.
        EXPECT_EQ(PMessageBoxQuestion(u"Spara?", captions, 1, 3), answer) << captions.toString().toStdString();
    }

    bool checked = false;
    // The letter V ticks the check box directly, with no need to move there first as with
    // Shift+Tab above, and leaves the box open for Return.
    SoonPress({Qt::Key_V, Qt::Key_Return});
    EXPECT_EQ(PCheckMessageBoxAuto(checked, u"Klart."), 1);
    EXPECT_TRUE(checked);
}

TEST(MessageBox, MakesNoLinksAndKeepsAmpersands)
{
    CPMessageBox box({.text = "Kontot {b:{PL/bin/sh:A&B}} saknas", .captions = {"OK"}, .markup = true});
    box.Create();
    const auto* text = box.GetItem<CPText>(9002);
    // The inner mark holds a path to a program. It must give neither an action to run nor a link
    // to click, only its text, with the ampersand escaped once for rich text.
    EXPECT_TRUE(text->GetActions().isEmpty());
    EXPECT_FALSE(text->text().contains("href"));
    EXPECT_TRUE(text->text().contains("A&amp;B"));
}

// A number and its unit wrap as one word, as the program's texts are written with a plain blank between them.
TEST(MessageBox, KeepsANumberWithItsUnitOnOneLine)
{
    using namespace Qt::StringLiterals;
    // The blank becomes U+00A0 before %, §, kr, tkr and Mkr. It stays plain before whole words, as
    // in "5 kronor", "17 kap." and "1930 krediteras", and the "%s" after a word is not taken for a
    // unit. A hard blank already inside a number is kept: "1 200 kr" ends up with two.
    const struct {
        QString text, shown;
    } cases[] = {
        {"medger högst 3 % (97 % av anskaffningsvärdet, 17 kap. 4 § inkomstskattelagen).",
         u"medger högst 3\u00A0% (97\u00A0% av anskaffningsvärdet, 17 kap. 4\u00A0§ inkomstskattelagen)."_s},
        {"Differensen är 1\u00A0200 kr, eller 1,2 tkr och 0,0 Mkr.",
         u"Differensen är 1\u00A0200\u00A0kr, eller 1,2\u00A0tkr och 0,0\u00A0Mkr."_s},
        {"Konto 1930 krediteras med 5 kronor i 2 % av fallen, %s som 3 %.",
         u"Konto 1930 krediteras med 5 kronor i 2\u00A0% av fallen, %s som 3\u00A0%."_s},
    };
    for (const auto& [text, shown] : cases) {
        CPMessageBox box({.text = text, .captions = {"OK"}});
        box.Create();
        EXPECT_EQ(box.GetItem<QLabel>(9002)->text(), shown) << text.toStdString();
    }
    // With markup the text goes through another conversion, so the same rule is checked inside a
    // mark.
    CPMessageBox marked({.text = "{b:Högst 3 %}", .captions = {"OK"}, .markup = true});
    marked.Create();
    EXPECT_TRUE(marked.GetItem<CPText>(9002)->text().contains(u"3\u00A0%"_s)) << marked.GetItem<CPText>(9002)->text().toStdString();
}

TEST(ProgressBox, CancelsOnlyWhenConfirmedAndAllowed)
{
    CAbortDlg asking({.cancelQuestion = "Avbryta?"});
    asking.Open();
    // Answers are used in the order given: the first Esc meets "Nej" and Pump() still returns
    // true, the second meets "Ja" and Pump() returns false from then on.
    User().Answer(u"Nej").Answer(u"Ja");
    QTest::keyClick(&asking, Qt::Key_Escape);
    EXPECT_TRUE(asking.Pump());
    QTest::keyClick(&asking, Qt::Key_Escape);
    EXPECT_FALSE(asking.Pump());

    CAbortDlg finishing;
    finishing.Open();
    finishing.HideCancelButton();
    // Once the cancel button is hidden, closing the window must neither hide it nor stop the work.
    finishing.close();
    EXPECT_TRUE(finishing.Pump() && finishing.isVisible());
    const int height = finishing.height();
    // Twenty repeats don't fit the box as it was, so it has to grow for the new text.
    finishing.SetText(QString("Läser en lång text. ").repeated(20));
    EXPECT_GT(finishing.height(), height);
}

// Work that tells its file at every piece, as a packing does, is not slowed by drawing the same text again; a new text is drawn.
TEST(ProgressBox, DrawsItsTextOnlyWhenItChanges)
{
    // Counts the paint events of the widgets it watches. Returning false passes each event on, so
    // the widgets are drawn as usual.
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    CAbortDlg packing({.text = "Packar a.se"});
    packing.Open();
    // The children are watched, as they draw the text; a filter on the dialog alone would not see
    // their paint events. It goes on after Open(), so that only later drawing counts.
    for (QWidget* child : packing.findChildren<QWidget*>())
        child->installEventFilter(&paints);
    for (int piece = 0; piece < 50; ++piece)
        packing.SetText(QStringLiteral("Packar a.se"));
    // A paint for each call would give 50. The limit leaves room for a few that are not due to the
    // text.
    EXPECT_LT(paints.count, 5);
    const int before = paints.count;
    // No event loop is run between here and the check, so a changed text must be drawn within
    // SetText() itself.
    packing.SetText(QStringLiteral("Packar b.se"));
    EXPECT_GT(paints.count, before);
}

TEST(ProgressBox, OutlivesTheWindowThatItCovers)
{
    SetUpUserInterface();
    auto owner = std::make_unique<QWidget>();
    ShowActive(*owner);
    Progress progress(u"Stänger ...");
    // The window that was active when the progress began is deleted first. Both calls below must
    // then manage without it.
    owner.reset();
    progress.SetText(u"Klart");
    EXPECT_TRUE(progress.Continue());
}

// Work lets the window system's events through while it runs: the user's keys in the window under it must not reach a command there,
// which could start more work, or change what the work is doing, halfway.
TEST(ProgressBox, KeepsTheWindowUnderItFromCommandsWhileWorkGoesOn)
{
    SetUpUserInterface();
    QWidget owner;
    int commands = 0;
    auto* command = new QAction(&owner);
    command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    owner.addAction(command);
    QObject::connect(command, &QAction::triggered, [&commands] { ++commands; });
    ShowActive(owner);
    // Shows that the shortcut works before the progress begins. Without this, a count that stays
    // the same further down would prove nothing.
    QTest::keyClick(owner.windowHandle(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(commands, 1);

    Progress progress(u"Skriver ut ...");
    // Long enough for the progress to open its window at the next Continue(), so the key below
    // arrives while that window is up.
    QTest::qWait(600);
    EXPECT_TRUE(progress.Continue());
    QTest::keyClick(owner.windowHandle(), Qt::Key_P, Qt::ControlModifier);
    // Gives a late shortcut time to fire, and the Continue() after it lets waiting events through,
    // before the count is read.
    QTest::qWait(30);
    EXPECT_TRUE(progress.Continue());
    EXPECT_EQ(commands, 1);
    EXPECT_TRUE(owner.isVisible());
}

TEST(FileDialog, StartsWithAValidNameTheRightTypeAndAnExistingFolder)
{
    const QTemporaryDir root;
    const CPFileDialog dialog({.kind = FileRequest::Kind::Save,
                               .folder = root.filePath("ny/mapp"),
                               .fileName = "a:b?.pdf",
                               .filter = "Alla filer (*.*)|*.*|PDF-filer (*.pdf)|*.PDF||",
                               .defaultExtension = "pdf"});
    // The characters ":" and "?" each become "_", so "a:b?.pdf" is offered as "a_b_.pdf" in the
    // folder asked for.
    EXPECT_EQ(dialog.selectedFiles(), QStringList{root.filePath("ny/mapp/a_b_.pdf")});
    // The filter text is pairs of caption and mask split by "|". "*.*" turns into "*", since Qt
    // would otherwise leave out names without a dot.
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Alla filer (*)", "PDF-filer (*.PDF)"}));
    // The default extension picks the second filter though the first would be the usual choice,
    // and "pdf" matches "*.PDF" whatever the case.
    EXPECT_EQ(dialog.selectedNameFilter(), "PDF-filer (*.PDF)");
}

// Before a save replaces a file the program asks in its own box, which shows its title whole. Qt's box would take the dialog's title,
// such as that of the export to other programs, and the window manager cut it to fit the small box.
TEST(FileDialog, AsksInTheProgramsOwnBoxBeforeASaveReplacesAFile)
{
    const QTemporaryDir root;
    QFile existing(root.filePath("559999-0016_2025.xml"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // In the third case the extension is added before the dialog looks for the file, so
    // "559999-0016_2025" also leads to the question. The last name is new: nothing is asked, and
    // the queued answer is not needed.
    const struct {
        QString name;
        QStringView answer;
        QStringList asked;
        bool accepted;
    } cases[] = {
        {"559999-0016_2025.xml", u"Nej", {"559999-0016_2025.xml finns redan.\nVill du ersätta filen?"}, false},
        {"559999-0016_2025.xml", u"Ja", {"559999-0016_2025.xml finns redan.\nVill du ersätta filen?"}, true},
        {"559999-0016_2025", u"Ja", {"559999-0016_2025.xml finns redan.\nVill du ersätta filen?"}, true},
        {"ny.xml", u"Ja", {}, true},
    };
    for (const auto& [name, answer, asked, accepted] : cases) {
        CPFileDialog dialog({.kind = FileRequest::Kind::Save,
                             .title = "Export till Kelvo Darove/Kelvo Rorezu/Kelvo Didiro",
                             .folder = root.path(),
                             .fileName = name,
                             .filter = "Exportfil (*.xml)|*.xml|Alla filer (*.*)|*.*",
                             .defaultExtension = "xml"});
        QStringList qtBoxes;
        QTimer closer;
        // A box of Qt's own would hold up accept() in its event loop. The timer still fires there,
        // notes the title and closes the box, so the test fails with that title instead of
        // hanging.
        QObject::connect(&closer, &QTimer::timeout, [&qtBoxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                qtBoxes << box->windowTitle();
                box->reject();
            }
        });
        closer.start(10);
        // User() is shared by the cases, so the boxes of the case before must go or they would be
        // counted again in Texts().
        User().boxes.clear();
        User().Answer(answer);
        // accept() is protected in QFileDialog, but as a slot it can be called by its name.
        QMetaObject::invokeMethod(&dialog, "accept");
        EXPECT_EQ(User().Texts(), asked) << name.toStdString();
        EXPECT_EQ(qtBoxes, QStringList{}) << name.toStdString();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted) << name.toStdString();
    }
}

TEST(FolderDialog, UnderlinesTheKeyOfItsFolderListInsteadOfShowingTheAmpersand)
{
    CSelectFolderDialog dialog(u"");
    const auto* label = dialog.findChild<QLabel*>("lookInLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "&Leta i:");
    EXPECT_EQ(label->buddy(), dialog.findChild<QWidget*>("lookInCombo"));
    // The comparison above would also hold if there were neither a buddy nor a combo box. A QLabel
    // shows "&" as an underline only when it has a buddy.
    EXPECT_TRUE(label->buddy());
}

TEST(QtTexts, ShowShortcutsWithTheSwedishNameOfShift)
{
    // NativeText is the form that is translated for the user; PortableText would give "Shift" in
    // any language.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P).toString(QKeySequence::NativeText), "Ctrl+Skift+P");
}

// The menu that Qt gives a text of its own, as in the help: on a link, and in a text that can be edited.
TEST(QtTexts, TheMenuOfATextFieldIsSwedish)
{
    // Takes over the menu, which Qt leaves to the caller to delete. A shortcut follows the caption
    // after a tab, so "Caption\tCtrl+C" is cut to "Caption".
    const auto texts = [](QMenu* menu) {
        QStringList shown;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                shown.append(action->text().section(u'\t', 0, 0));
        delete menu;
        return shown;
    };
    QTextBrowser help;
    help.setHtml("<a href=\"#start\">Startsidan</a>");
    help.resize(300, 100);
    ShowActive(help);
    // The cursor stands at the start of the text, so ten pixels to its right is inside the link.
    // Elsewhere the menu would lack the entry for the link's address.
    const QPoint onLink = help.cursorRect(help.textCursor()).center() + QPoint(10, 0);
    EXPECT_EQ(texts(help.createStandardContextMenu(onLink)), QStringList({"&Kopiera", "Kopiera &länkens adress", "Markera allt"}));
    QTextEdit editable;
    editable.setPlainText("Anteckning");
    EXPECT_EQ(texts(editable.createStandardContextMenu()),
              QStringList({"&Ångra", "&Gör om", "Klipp &ut", "&Kopiera", "Klistra &in", "Ta bort", "Markera allt"}));
}

TEST(FolderDialog, AsksBeforeItCreatesAFolder)
{
    const QTemporaryDir root;
    // The constructor itself complains about a path that is not absolute, so the text can be read
    // straight afterwards.
    CSelectFolderDialog dialog(u"relativ");
    EXPECT_TRUE(User().LastText().startsWith("'relativ' är en ogiltig sökväg."));
    // One answer for each call of SetInitialFolder() below. After "Avbryt" the call returns false,
    // the dialog stays in the documents folder and nothing is created on disk; after "Skapa
    // katalogen" the same path is accepted.
    User().Answer(u"Avbryt").Answer(u"Skapa katalogen");
    EXPECT_FALSE(dialog.SetInitialFolder(root.filePath("ny")));
    EXPECT_TRUE(IsSamePath(dialog.directory().path(), GetSpecialFolderPath(SpecialFolder::Documents)));
    EXPECT_FALSE(FileExists(root.filePath("ny")));
    EXPECT_TRUE(dialog.SetInitialFolder(root.filePath("ny")));
    EXPECT_EQ(dialog.directory().path(), root.filePath("ny"));
}

// The list of files writes the time of the last change and the size as Swedish does, whatever the machine's language.
TEST(FileDialog, WritesTimesAndSizesAsSwedishDoes)
{
    const QTemporaryDir root;
    QFile file(root.filePath("Bjorkangen2025.se"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'x'));
    file.close();
    // Opened again only to set the time, which needs an open file. The written bytes are flushed
    // by the close before, so no later write can change the time.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 12, 31), QTime(14, 5)), QFileDevice::FileModificationTime));
    file.close();
    CPFileDialog dialog({.kind = FileRequest::Kind::Open, .folder = root.path()});
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_TRUE(view);
    QAbstractItemModel& shown = *view->model();
    QModelIndex found;
    // The model reads the folder on another thread, so the row may be missing at first. The search
    // is repeated until it turns up.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex folder = view->rootIndex();
        for (int row = 0; row < shown.rowCount(folder); ++row)
            if (shown.index(row, 0, folder).data().toString() == "Bjorkangen2025.se")
                found = shown.index(row, 0, folder);
        return found.isValid();
    }));
    EXPECT_EQ(found.siblingAtColumn(3).data().toString(), "2025-12-31 14:05");
    // The room that the view leaves the text of a cell, inside the margins that the style keeps on both sides.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QString time = found.siblingAtColumn(3).data().toString();
    // elidedText() gives the text back unchanged when it fits the width, so equality means that
    // nothing was cut.
    EXPECT_EQ(view->fontMetrics().elidedText(time, Qt::ElideRight, view->header()->sectionSize(3) - 2 * margin), time)
        << "the time is shown whole";
    // 1536 bytes divided by 1024 is 1.5, written with two decimals and a decimal comma.
    EXPECT_EQ(found.siblingAtColumn(1).data().toString(), "1,50 KiB");
}

// The sizes and kinds of the documents that a user links to an appendix are shown whole in the list of files, as the times are.
TEST(FileDialog, ShowsTheSizeAndKindOfEachFileWhole)
{
    const QTemporaryDir root;
    const struct {
        const char* name;
        qsizetype bytes;
    } files[] = {{"SKANNAD.PDF", 11'700}, {"Ägarförteckning 2025.docx", 4'300}, {"Anläggningsregister.xlsx", 1'015'000}};
    for (const auto& [name, bytes] : files) {
        QFile file(root.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    CPFileDialog dialog({.kind = FileRequest::Kind::Open, .folder = root.path()});
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_TRUE(view);
    const QAbstractItemModel& shown = *view->model();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QStringList cut;
    // Starts afresh at each try, so a failure lists only the texts cut at the last one. The row
    // count is needed too: a list still empty has nothing cut and would pass at once.
    const auto allWhole = [&] {
        cut.clear();
        for (int row = 0; row < shown.rowCount(view->rootIndex()); ++row)
            for (const int column : {1, 2}) {
                const QString text = shown.index(row, column, view->rootIndex()).data().toString();
                if (view->fontMetrics().elidedText(text, Qt::ElideRight, view->header()->sectionSize(column) - 2 * margin) != text)
                    cut << text;
            }
        return shown.rowCount(view->rootIndex()) == 3 && cut.isEmpty();
    };
    EXPECT_TRUE(QTest::qWaitFor(allWhole)) << "cut: " << cut.join(", ").toStdString();
}

// A mask for the name, as the import of a report document and of a statement template give, lists those files and leaves the name
// empty for the one chosen, rather than offering a file "_.usd" that nobody has.
TEST(FileDialog, TakesAMaskForTheFilesToListAndNotForAName)
{
    SetUpLook();
    const QTemporaryDir root;
    const struct {
        QString name;
        QString shown;
    } cases[] = {{"*.usd", ""}, {"*.mal", ""}, {"K3 Noter.usd", "K3 Noter.usd"}};
    // The third name has no wildcard and is kept as it is, even though the folder has no such
    // file.
    for (const auto& [name, shown] : cases) {
        CPFileDialog dialog({.kind = FileRequest::Kind::Open,
                             .folder = root.path(),
                             .fileName = name,
                             .filter = "Eget årsredovisningsdokument (*.USD)|*.USD|Alla filer (*.*)|*.*||"});
        const auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), shown) << name;
    }
}

// The list of files is in the Swedish alphabet's order on a machine set to another language too: Å, Ä and Ö after Z.
TEST(FileDialog, ListsNamesInSwedishOrderWhateverTheMachinesLanguage)
{
    // Takes a copy of the default locale as it is now, so it has to come before setDefault().
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetUpLook();
    const QTemporaryDir root;
    // English order treats Å and Ä as A and Ö as O, which would put "Åkeriet.se" before "Anna.se"
    // and "Ödmans.se" before "Olle.se".
    const QStringList sorted{"Anna.se", "Olle.se", "Zeta.se", "Åkeriet.se", "Ärla.se", "Ödmans.se"};
    for (const QString& name : sorted) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CPFileDialog dialog({.kind = FileRequest::Kind::Open, .folder = root.path()});
    const auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_TRUE(view);
    const auto shown = [view] {
        QStringList names;
        const QModelIndex folder = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(folder); ++row)
            names.append(view->model()->index(row, 0, folder).data().toString());
        return names;
    };
    // An EXPECT and not an ASSERT, so that a wrong order still lets the test go on and restore the
    // locale for the tests after it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == sorted; })) << shown().join(u", ").toStdString();
    QLocale::setDefault(before);
}

// "Ta bort" in the file list's menu asks in Swedish, caption and all, and "Nej" keeps the file.
TEST(FileDialog, AsksInSwedishBeforeItDeletesAFile)
{
    const QTemporaryDir root;
    QFile file(root.filePath("Bjorkangen2024.se"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CPFileDialog dialog({.kind = FileRequest::Kind::Open, .folder = root.path()});
    ShowActive(dialog);
    auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex folder = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(folder); ++row)
            if (const QModelIndex index = view->model()->index(row, 0, folder); index.data().toString() == "Bjorkangen2024.se") {
                // The delete action works on the selected rows, so the file is selected as soon as
                // it is listed.
                view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                return true;
            }
        return false;
    }));
    auto* remove = dialog.findChild<QAction*>("qt_delete_action");
    ASSERT_TRUE(remove);
    QString caption;
    QString question;
    // Queued before the trigger, which returns only when the box is closed. That is also why the
    // lambda can safely write to the local strings by reference.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ShowActive(*box);
        caption = box->windowTitle();
        if (const auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
            question = label->text();
        // Esc must count as "Nej", as the file is expected to be there afterwards.
        PressKey(Qt::Key_Escape);
    });
    // As the menu does for a file that the user may change.
    remove->setEnabled(true);
    remove->trigger();
    EXPECT_EQ(caption, "Ta bort");
    EXPECT_EQ(question, "Vill du ta bort 'Bjorkangen2024.se'?");
    EXPECT_TRUE(QFile::exists(file.fileName()));
}

TEST(ProgressBox, OpensOnlyForWorkThatGoesOnWithItsLastText)
{
    SetUpUserInterface();
    // Looks among all top-level windows, since Progress gives no access to the window it opens.
    const auto shownWindows = [] {
        QList<CAbortDlg*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<CAbortDlg*>(window); progress && progress->isVisible())
                shown.append(progress);
        return shown;
    };
    {
        // Work that ends at once must not flash a window. The inner scope ends this progress
        // before the next begins, so that exactly one window can be expected below.
        Progress quick(u"Läser ...");
        quick.HideCancelButton();
        EXPECT_TRUE(quick.Continue());
        EXPECT_TRUE(shownWindows().isEmpty());
    }
    Progress lasting(u"Läser ...");
    lasting.HideCancelButton();
    lasting.SetText(u"Sparar ...");
    // The text and the hidden button are set while there is no window yet. The window that
    // Continue() opens after the wait must have both: "Sparar" instead of the first text, and no
    // cancel button.
    QTest::qWait(600);
    EXPECT_TRUE(lasting.Continue());
    const QList<CAbortDlg*> shown = shownWindows();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->GetDlgItem(IdCancel)->isHidden());
    EXPECT_TRUE(shown[0]->GetItemText(1487).contains("Sparar"));
}
