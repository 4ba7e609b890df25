/*
 * Tests whole dialogs: keys that walk and end them, pages that share one window, error marks, the
 * remembered place, scrolling, folding areas, info texts, and the checks for layout faults and
 * clashing access keys. ShowActive shows a dialog and lets the test go on step by step, whereas
 * DoModal returns when the dialog ends, so what is to happen in it must be queued beforehand with
 * a timer. Results are read back from the dialog's focus, geometry and item texts, and from User()
 * for messages and help.
 */
#include "Util/PUtil/controls/InfoTextSupport.h"
#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PMessageBox.h"
#include "Util/PUtil/controls/PageWindow.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/Platform/Settings.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using namespace ui;
using testing::ElementsAre;

namespace {

// Unscoped, so that the names pass as plain int ids. They do not tell the kind of control: Text is
// an info text in one test and a button in another.
enum Control { First = 10, Second, Third, Fold, Inner, Text, Extra };

// Queues the keys on a zero timer and then enters DoModal, whose event loop fires it. The keys
// have to end the dialog, or the call does not return. Both arguments are captured by reference,
// which holds because they outlive the modal run.
int RunWithKeys(TestDialog& dialog, const std::function<void()>& keys)
{
    QTimer::singleShot(0, &dialog, [&] {
        ShowActive(dialog);
        keys();
    });
    return dialog.DoModal();
}

// Matches a fault by how its text begins, so a test does not depend on the details after it. The
// pointer is kept in the matcher, so pass a literal or a string that lives as long.
auto FaultOfKind(const char* kind)
{
    return testing::Truly([kind](const QString& fault) { return fault.startsWith(kind); });
}

} // namespace

TEST(Dialog, EnterWalksTheFieldsInReadingOrderAndThenClicks)
{
    TestDialog dialog(Column{Row{Group(u"A", Form{{u"&Ett", Edit(First)}}), Edit(Second)}, Edit(Extra).ReadOnly(), Panel(Fold, Edit(Third)),
                             Buttons{Ok(), Cancel()}});
    QList<int> visited;
    const int result = RunWithKeys(dialog, [&] {
        // The focus is noted before the key, as the fourth Return clicks the button and ends the
        // dialog. The read-only Extra is passed over, while Third is reached inside its panel. The
        // button's id is IdEndWithOk, but the run returns IdOk.
        for (int press = 0; press < 4; ++press) {
            visited << dialog.FocusedId();
            PressKey(Qt::Key_Return);
        }
    });
    EXPECT_THAT(visited, ElementsAre(First, Second, Third, IdEndWithOk));
    EXPECT_EQ(result, IdOk);
}

// A guide's pages run one after another in one window that stays up between them: each page with its own keys, focus, title and size,
// and the window's close button cancels the page that runs.
TEST(PageWindow, RunsPagesOneAfterAnotherInOneWindow)
{
    CPPageWindow window;
    TestDialog first(Column{Edit(First), Buttons{Ok(u"OK", IdOk), Cancel()}});
    TestDialog second(Column{Edit(Second), Edit(Third), Edit(Extra), Buttons{Ok(u"OK", IdOk), Cancel()}});
    first.SetPageWindow(&window);
    second.SetPageWindow(&window);
    // What has to be read while the page runs; once DoModal has returned, the modal page is
    // another one.
    struct Seen {
        QWidget* window = nullptr;
        QWidget* modalPage = nullptr;
        QString title;
        bool sized = false;
        int focused = NoCtrlId;
    };
    const auto run = [&](TestDialog& page, const std::function<void()>& act) {
        Seen seen;
        QTimer::singleShot(0, &page, [&] {
            ShowActive(page);
            seen = {page.window(), ActiveModalPage(), page.window()->windowTitle(), page.window()->size() == page.size(), page.FocusedId()};
            act();
        });
        const int result = page.DoModal();
        return std::pair(result, seen);
    };

    const auto [firstEnd, onFirst] = run(first, [] { PressKey(Qt::Key_Enter); });
    EXPECT_EQ(firstEnd, IdOk);
    EXPECT_EQ(onFirst.window, &window);
    EXPECT_EQ(onFirst.modalPage, &first);
    EXPECT_EQ(onFirst.title, "Prov");
    EXPECT_TRUE(onFirst.sized);
    EXPECT_EQ(onFirst.focused, First);
    EXPECT_TRUE(window.isVisible()) << "between the pages";
    // With no page running, the window itself counts as the modal page.
    EXPECT_EQ(ActiveModalPage(), &window);

    const auto [secondEnd, onSecond] = run(second, [&] {
        // The title is changed in the middle of the run and read after it, so the window has to
        // follow at once and keep it when the page ends.
        second.setWindowTitle("Steg 2");
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(secondEnd, IdCancel);
    EXPECT_EQ(onSecond.window, &window);
    EXPECT_TRUE(onSecond.sized);
    EXPECT_EQ(onSecond.focused, Second);
    EXPECT_EQ(window.windowTitle(), "Steg 2") << "the title follows the page";

    EXPECT_EQ(run(second, [&] { window.close(); }).first, IdCancel);
    EXPECT_TRUE(window.isVisible()) << "closing the window cancels the page, and the guide goes on";
    EXPECT_EQ(run(first, [] { PressKey(Qt::Key_Enter); }).first, IdOk);
    // Neither the end of a page nor close() took the window down; Leave does.
    window.Leave();
    EXPECT_FALSE(window.isVisible());
}

// The guide checks what a page gave after it has ended, and a box that refuses it opens over the window: the page stays in sight
// behind the box, with what the user typed, until the guide runs it again or the next page. Without a box, under a progress window
// too, the window shows nothing between the pages.
TEST(PageWindow, KeepsTheEndedPageInSightBehindABox)
{
    CPPageWindow window;
    TestDialog first(Column{Edit(First), Buttons{Ok(u"OK", IdOk), Cancel()}});
    TestDialog second(Column{Edit(Second), Buttons{Ok(u"OK", IdOk), Cancel()}});
    first.SetPageWindow(&window);
    second.SetPageWindow(&window);
    const auto run = [](TestDialog& page, const std::function<void()>& act) {
        QTimer::singleShot(0, &page, [&] {
            ShowActive(page);
            act();
        });
        return page.DoModal();
    };
    const auto typeAndGoOn = [] {
        TypeText(u"Bokslut 2026");
        PressKey(Qt::Key_Enter);
    };
    // Shows a box over the window and lets the pending events run. A box passed as a temporary is
    // destroyed when the calling statement ends, so the checks after it see the state once the box
    // is gone. The flags are passed again because setParent without them would turn the box into a
    // plain child widget.
    const auto over = [&window]<class Window>(Window&& box) {
        box.setParent(&window, box.windowFlags());
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QCoreApplication::processEvents();
    };
    const auto boxOver = [&] { over(CPMessageBox({.text = "Namnet som du angav är redan upptaget."})); };

    ASSERT_EQ(run(first, typeAndGoOn), IdOk);
    // A bare QDialog plays the progress window: modal over the same window, but no message box.
    over(QDialog());
    EXPECT_FALSE(first.isVisible()) << "no box, only the progress of work";
    // The Information icon sets this box apart from the one in boxOver, which names no icon and
    // brings the page back.
    over(CPMessageBox({.text = "Saldon och 20 verifikationer är inlästa.", .icon = BoxIcon::Information}));
    EXPECT_FALSE(first.isVisible()) << "a box that tells what was done";
    ASSERT_EQ(run(second, [] { PressKey(Qt::Key_Enter); }), IdOk);
    boxOver();
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(first.isVisible()) << "only the page that ended last";

    ASSERT_EQ(run(first,
                  [&] {
                      // The field still holds the text from the earlier run. Emptying it makes the
                      // comparison below show what was typed this time.
                      first.SetItemText(First, {});
                      typeAndGoOn();
                  }),
              IdOk);
    boxOver();
    EXPECT_TRUE(first.isVisible()) << "after the box too";
    // The page in sight fills the window as it did when it ran, although it takes no part as the
    // modal page.
    EXPECT_EQ(first.geometry(), window.rect());
    EXPECT_EQ(first.GetItemText(First), "Bokslut 2026");
    EXPECT_EQ(ActiveModalPage(), &window) << "the page does not run";

    EXPECT_EQ(run(second,
                  [&] {
                      EXPECT_FALSE(first.isVisible()) << "the next page takes its place";
                      PressKey(Qt::Key_Escape);
                  }),
              IdCancel);
    EXPECT_EQ(run(first,
                  [&] {
                      EXPECT_EQ(ActiveModalPage(), &first) << "the page runs again";
                      PressKey(Qt::Key_Escape);
                  }),
              IdCancel);
    window.Leave();
}

TEST(Dialog, EndsByKeysAndCanRunAgain)
{
    TestDialog dialog(Column{Edit(First), Buttons{Ok(u"OK", IdOk), Cancel()}});
    EXPECT_EQ(RunWithKeys(dialog, [] { PressKey(Qt::Key_Enter); }), IdOk);
    EXPECT_EQ(RunWithKeys(dialog, [] { PressKey(Qt::Key_Escape); }), IdCancel);
    EXPECT_EQ(RunWithKeys(dialog, [&] { dialog.close(); }), IdCancel);
    // With the focus on Cancel, Return presses that button and not the default OK. This is the
    // fourth run of one dialog object, so every ending before it must leave the dialog fit to
    // start again.
    const auto enterOnCancel = [&] {
        dialog.GotoCtrl(IdCancel);
        PressKey(Qt::Key_Return);
    };
    EXPECT_EQ(RunWithKeys(dialog, enterOnCancel), IdCancel);
}

TEST(Dialog, EnterTargetAndHelp)
{
    TestDialog dialog(Column{Edit(First), Edit(Second), Edit(Third)});
    ShowActive(dialog);
    // The target sends Return from First past Second to Third. Back in First and with a letter
    // typed, Return goes to the next field in order instead.
    dialog.GetEdit(First)->SetEnterTarget(Third);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.FocusedId(), Third);
    dialog.GotoCtrl(First);
    TypeText(u"a");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.FocusedId(), Second);
    PressKey(Qt::Key_F1);
    EXPECT_THAT(User().helpContexts, ElementsAre(0x203A3));
}

TEST(Dialog, WithNothingBeforeItsButtonsEnterGoesOnThroughTheDefaultOne)
{
    // The disabled button cannot take the focus and Cancel comes first in the row, yet Return has
    // to end with OK: the default button counts, not the order.
    TestDialog dialog(Column{Button(First, u"&Lista ...").Enabled(false), Buttons{Cancel(u"<< &Tillbaka"), Ok(u"&Nästa >>", IdOk)}});
    EXPECT_EQ(RunWithKeys(dialog, [] { PressKey(Qt::Key_Return); }), IdOk);
    // A button above the row is something to use, and keeps the focus.
    TestDialog choice(Column{Button(First, u"&Ny ..."), Buttons{Ok(u"&Hjälp", IdOk), Cancel()}});
    ShowActive(choice);
    EXPECT_EQ(choice.FocusedId(), First);
}

TEST(Dialog, HidingTakesTheLabelAlongDisablesAndMovesTheFocus)
{
    TestDialog dialog(Form{{u"&Ett", Edit(First)}, {u"&Två", Edit(Second)}});
    ShowActive(dialog);
    dialog.ShowItem(First, false);
    EXPECT_EQ(dialog.FocusedId(), Second);
    EXPECT_FALSE(dialog.GetDlgItem(First)->isEnabled());
    // The first label found is the one that belongs to First. isHidden asks about the label's own
    // state, so it does not depend on whether its parent is shown.
    EXPECT_TRUE(dialog.findChild<QLabel*>()->isHidden());
}

TEST(Dialog, LookupStopsAtANestedPage)
{
    // Page and dialog both have a control with the id First, so an id is unique within one page
    // and not across nested ones.
    auto* page = new TestDialog(Column{Edit(First), Edit(Second)});
    page->AddKindFlags(DialogKind::Embedded);
    TestDialog dialog(Column{Widget(Fold, page), Group(u"Egna", Edit(First))});
    ShowActive(dialog);
    // Second exists in the nested page alone, and the outer lookup must give null instead of
    // reaching into it.
    EXPECT_EQ(dialog.GetDlgItem(Second), nullptr);
    EXPECT_NE(dialog.GetDlgItem(First), page->GetDlgItem(First));
    page->GotoCtrl(Second);
    // The focus is inside the embedded page, and Escape there ends the dialog around it.
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), IdCancel);
}

TEST(Dialog, TwoErrorsAreListedMarkedAndTheFirstGetsTheFocus)
{
    TestDialog dialog(Column{Edit(First), Edit(Second), Edit(Third)});
    ShowActive(dialog);
    CErrorWarningHandler checks;
    // The handler needs its dialog before the errors come in, since it marks controls and moves
    // the focus there. Both fields are marked, although one gets the focus.
    checks.AttachDialog(&dialog);
    checks.AddErrorForControl(Second, u"Namn saknas.");
    checks.AddErrorForControl(Third, u"Ort saknas.");
    EXPECT_FALSE(checks.ReportChecks(CheckErrors::Block));
    EXPECT_EQ(User().LastText(), "1. Namn saknas.\n\n2. Ort saknas.");
    EXPECT_EQ(dialog.FocusedId(), Second);
    for (const int id : {Second, Third})
        EXPECT_EQ(dialog.GetDlgItem(id)->palette().color(QPalette::Base), QColor(255, 192, 192));
    checks.ClearChecksAndMarks();
    // First had no error, so its colour serves as the unmarked one whatever palette is in use.
    EXPECT_EQ(dialog.GetDlgItem(Third)->palette().color(QPalette::Base), dialog.GetDlgItem(First)->palette().color(QPalette::Base));
}

TEST(Dialog, ReopensWhereItWasButInsideTheScreen)
{
    // Opens a new dialog and returns the place it came up at, read before use gets to move it.
    // Ending the dialog stores its last place, so each call starts from what the one before left
    // behind.
    const auto reopen = [](const std::function<void(TestDialog&)>& use = {}) {
        TestDialog dialog(Edit(First));
        dialog.RememberPosition();
        ShowActive(dialog);
        const QRect place = dialog.geometry();
        if (use)
            use(dialog);
        dialog.EndDialog(IdCancel);
        return place;
    };
    const QSize naturalSize = reopen([](TestDialog& dialog) { dialog.setGeometry(100, 80, 640, 400); }).size();
    // Stored as left, top, right and bottom, where the far edges are position plus size: 100 + 640
    // = 740 and 80 + 400 = 480.
    EXPECT_EQ(ReadSettingString(u"DialogPos931"), "100,80,740,480");
    EXPECT_EQ(reopen(), QRect(100, 80, 640, 400));

    // From -50 to 450 is a width of 500. The place is moved in from the left edge and the size
    // stays, rather than being cut to 450.
    WriteSettingString(u"DialogPos931", u"-50,10,450,310");
    const QRect movedIn = reopen();
    EXPECT_GE(movedIn.left(), 0);
    EXPECT_EQ(movedIn.size(), QSize(500, 300));
    // Wholly to the right of the screen: 3000 becomes 1420, which puts the right edge at 1420 +
    // 500 = 1920.
    WriteSettingString(u"DialogPos931", u"3000,10,3500,310");
    EXPECT_EQ(reopen(), QRect(1420, 10, 500, 300));
    // Three numbers make no place, so the dialog falls back to the size it had before anything was
    // stored.
    WriteSettingString(u"DialogPos931", u"10,10,900");
    EXPECT_EQ(reopen().size(), naturalSize);
}

TEST(Dialog, TallerThanTheScreenScrollsToTheFocusAndKeepsItsButtonsInSight)
{
    QList<Item> fields;
    for (int id = 100; id < 180; ++id)
        fields << Edit(id);
    fields << Buttons{Ok(), Cancel()};
    TestDialog dialog{Column(fields)};
    ShowActive(dialog);
    EXPECT_LE(dialog.height(), dialog.GetWorkArea().height());
    // The vertical bar takes some of the width; the dialog must allow for it, or a horizontal bar
    // would appear as well.
    EXPECT_FALSE(dialog.findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(dialog.rect().contains(dialog.GetItemRect(IdEndWithOk)));
    dialog.GotoCtrl(179);
    EXPECT_TRUE(dialog.rect().contains(dialog.GetItemRect(179)));
    // Going back to the first field scrolls the other way. Cancel must stay in sight at both ends,
    // so the button row does not move with the fields.
    dialog.GotoCtrl(100);
    EXPECT_TRUE(dialog.rect().contains(dialog.GetItemRect(IdCancel)));
    EXPECT_TRUE(dialog.findChild<QScrollArea*>()->rect().contains(dialog.GetItemRect(100)));
}

// A page of two columns on a small screen: where the width holds both, they stand side by side as in a row; narrower, the second
// goes below the first and the page grows by its height, with nothing laid over anything; and back again when it widens.
TEST(WrappingRow, PutsTheSecondColumnBelowTheFirstWhereTheWidthDoesNotHoldBoth)
{
    TestDialog dialog{Column{
        WrappingRow{Group(u"Vänster", Column{Edit(First).Width(40), Edit(Second).Width(40)}), Group(u"Höger", Edit(Third).Width(30))},
        Label(u"Nedanför")}};
    ShowActive(dialog);
    // The controls sit in different groups, so their own positions cannot be compared; they are
    // mapped to the dialog first.
    const auto place = [&](int id) { return QRect(dialog.GetDlgItem(id)->mapTo(&dialog, QPoint(0, 0)), dialog.GetDlgItem(id)->size()); };
    const int sideBySide = dialog.width();
    const int height = dialog.minimumSizeHint().height();
    for (const bool narrow : {true, false}) {
        // One wide field plus 100 pixels for frames and margins is too little for both groups. The
        // other width leaves 40 pixels to spare over the natural one.
        dialog.resize(narrow ? place(First).width() + 100 : sideBySide + 40, dialog.height());
        // A new width can change the height that the page needs, and that asks for another layout,
        // hence two rounds.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (narrow) {
            EXPECT_GT(place(Third).top(), place(Second).bottom());
            EXPECT_EQ(place(Third).left() - place(First).left(), 0);
            EXPECT_GT(dialog.minimumSizeHint().height(), height);
        } else {
            EXPECT_GT(place(Third).left(), place(First).right());
            // The minimum height must come back exactly; a height left over from the narrow layout
            // would leave a gap.
            EXPECT_EQ(dialog.minimumSizeHint().height(), height);
        }
        EXPECT_THAT(FindLayoutFaults(dialog), testing::IsEmpty()) << "narrow " << narrow;
        EXPECT_LE(dialog.findChild<QScrollArea*>()->horizontalScrollBar()->maximum(), 0) << "narrow " << narrow;
    }
}

TEST(Area, FoldingResizesTheDialogAndKeepsTheStateOfItsControls)
{
    TestDialog dialog(Column{Area(Fold, u"Mer", Column{Edit(First), Edit(Second), Area(Inner, u"Ännu mer", Edit(Third))}), Edit(Extra)});
    ShowActive(dialog);
    const int openHeight = dialog.height();
    dialog.SetAreaOpen(Fold, AreaState::Toggle);
    // A drop of more than 50 pixels shows that the dialog gives up the room of the folded controls
    // and does not merely hide them.
    EXPECT_LT(dialog.height(), openHeight - 50);
    dialog.SetAreaOpen(Fold, AreaState::Toggle);
    EXPECT_EQ(dialog.height(), openHeight);

    dialog.SetAreaOpen(Inner, AreaState::Closed);
    dialog.SetAreaOpen(Fold, AreaState::Closed);
    // Second is hidden while its area is folded and nothing changes on the screen. Opening Fold
    // must still respect it: First returns, Second stays hidden by its own state and Third by the
    // closed Inner.
    dialog.ShowCtrl(Second, false);
    dialog.SetAreaOpen(Fold, AreaState::Open);
    EXPECT_TRUE(dialog.GetDlgItem(First)->isVisible());
    EXPECT_FALSE(dialog.GetDlgItem(Second)->isVisible());
    EXPECT_FALSE(dialog.GetDlgItem(Third)->isVisible());
    // Third lies in both areas, and the innermost one is the answer.
    EXPECT_EQ(dialog.FindAreaOf(Third), dialog.GetArea(Inner));
}

TEST(Area, FocusesItsFirstControlThatTabReaches)
{
    TestDialog dialog(Column{Edit(Extra), Area(Fold, u"Mer", Column{Label(u"Text"), Edit(First), Edit(Second)})});
    ShowActive(dialog);
    dialog.GetDlgItem(Extra)->setFocus();
    dialog.GetArea(Fold)->FocusFirstCtrl();
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(First));
    // The label before First takes no focus and was passed over; a disabled field is passed over
    // in the same way.
    dialog.EnableCtrl(First, false);
    dialog.GetArea(Fold)->FocusFirstCtrl();
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(Second));
}

// Led to a control that a folded group holds, the groups open, nested ones too, and the control takes the focus; one hidden for a
// reason of its own opens nothing and gets no focus.
TEST(Area, OpensWhereTheDialogLeadsToAControlInIt)
{
    TestDialog dialog(Column{Edit(Extra), Area(Fold, u"Mer", Column{Edit(First), Edit(Second), Area(Inner, u"Ännu mer", Edit(Third))})});
    ShowActive(dialog);
    dialog.SetAreaOpen(Inner, AreaState::Closed);
    dialog.SetAreaOpen(Fold, AreaState::Closed);
    dialog.LeadToCtrl(Third);
    EXPECT_TRUE(dialog.GetArea(Fold)->IsExpanded());
    EXPECT_TRUE(dialog.GetArea(Inner)->IsExpanded());
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(Third));

    // The focus is moved out before the area is folded, so the last check can tell that LeadToCtrl
    // left it alone.
    dialog.GotoCtrl(Extra);
    dialog.SetAreaOpen(Fold, AreaState::Closed);
    dialog.ShowCtrl(Second, false);
    dialog.LeadToCtrl(Second);
    EXPECT_FALSE(dialog.GetArea(Fold)->IsExpanded());
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(Extra));
}

TEST(Area, AlternativeStandsAboveWhileClosedAndBelowWhileOpen)
{
    // The empty panel above the area is where Second stands while the area is closed; its own
    // place is below.
    TestDialog dialog(Column{Panel(Extra, {}), Area(Fold, u"Mer", Edit(First)), Edit(Second)});
    ShowActive(dialog);
    const auto isAbove = [&] {
        // A moved control gets its new rectangle when the layout runs, so pending events come
        // before the comparison.
        QCoreApplication::processEvents();
        return dialog.GetItemRect(Second).top() < dialog.GetItemRect(Fold).top();
    };
    dialog.SetAreaAlternatives(Fold, Second, Extra, AreaState::Closed);
    EXPECT_TRUE(isAbove());
    dialog.SetAreaOpen(Fold, AreaState::Open);
    EXPECT_FALSE(isAbove());
}

TEST(InfoTexts, FillHideAndMakeRoom)
{
    struct Dialog : TestDialog {
        using TestDialog::TestDialog;
        // A name returned unchanged counts as unknown, and #annat# then stays in the text with its
        // marks.
        QString FilterInfoText(const QString& name) const override { return name == "år" ? "2025" : name; }
    } dialog(Column{Info(Text, u"A"), Info(Extra, u"B"), Info(Third, u"Saknas"), Edit(First)});
    ShowActive(dialog);
    // A section fills the info text of the same name. The <adjheight> line and the blank line
    // before [B] do not show in the text, [B] works with bare line feeds, and an info text without
    // a section shows its name in brackets.
    LayoutInfoTexts(dialog, u"[A]\r\nnr # 1 #år# #annat#\r\nrad 2\r\nrad 3\r\n<adjheight>\r\n\r\n[B]\n<hide>\n");
    EXPECT_EQ(dialog.GetItemText(Text), u"nr # 1 2025 #annat#\r\nrad 2\r\nrad 3");
    EXPECT_EQ(dialog.GetItemText(Third), "[Saknas]");

    ShowInfoTexts(dialog, false);
    EXPECT_FALSE(dialog.GetDlgItem(Text)->isVisible());
    ShowInfoTexts(dialog, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.GetDlgItem(Text)->isVisible());
    // Showing the texts again must not bring back the one that its own section hides.
    EXPECT_FALSE(dialog.GetDlgItem(Extra)->isVisible());
    // The three lines found room without scrolling, which is what <adjheight> in section A is
    // there for.
    EXPECT_FALSE(dialog.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
}

TEST(GalleryCheck, FindsEachKindOfFault)
{
    // One cause for each fault: a label too narrow for its text, an info text left unfilled, the
    // id Second used twice, and a marked label with no field after it. The overlap is made below.
    TestDialog dialog(Column{Label(u"En alldeles för lång text").Width(3), Info(Text, u"Saknas"), Edit(First), Edit(Second), Edit(Second),
                             Label(u"&Ensam")});
    ShowActive(dialog);
    // Moved by hand after the dialog is shown, since a layout pass would put the field back in its
    // place.
    dialog.GetDlgItem(Second)->move(dialog.GetDlgItem(First)->pos());
    EXPECT_THAT(FindLayoutFaults(dialog), testing::UnorderedElementsAre(FaultOfKind("clipped"), FaultOfKind("raw"), FaultOfKind("overlap"),
                                                                        FaultOfKind("repeated"), FaultOfKind("shows its '&'")));
}

// Beside a text, which takes no focus, the label of a table or a row still hides its '&', as a form's label does; a doubled one
// stays an ampersand.
TEST(GalleryCheck, ALabelBesideATextHidesItsAccessKeyMark)
{
    TestDialog dialog(Column{Table{{Label(u"Placering &inom:"), Label(u"Kassa och bank")}}, Row{Label(u"&Rad:"), Label(u"1")},
                             Row{Label(u"Lås && exportera"), Label(u"2")}});
    ShowActive(dialog);
    EXPECT_TRUE(FindLayoutFaults(dialog).isEmpty()) << FindLayoutFaults(dialog).join(u'\n').toStdString();
}

// A field's label and a button that take one letter clash; a doubled "&" marks none, and a hidden control takes no key.
TEST(GalleryCheck, FindsAccessKeysThatClash)
{
    TestDialog dialog(Column{Form{{u"&Sök:", Edit(First)}}, Button(Second, u"Spara && &stäng"), Button(Third, u"&Skriv ut").Hidden(),
                             Button(Extra, u"A && B"), Button(Text, u"&B")});
    ShowActive(dialog);
    const QStringList clashes = FindAccessKeyClashes(dialog);
    // Just S clashes, whatever its case: "&Skriv ut" is hidden, and the B in "A && B" has no mark,
    // so "&B" stands alone. The count is asserted because clashes[0] is read next.
    ASSERT_EQ(clashes.size(), 1) << clashes.join(u'\n').toStdString();
    EXPECT_TRUE(clashes[0].contains(u"Alt+S") && clashes[0].contains(u"&Sök:") && clashes[0].contains(u"Spara && &stäng"))
        << clashes[0].toStdString();
}

TEST(Dialog, WheelScrollsAFifthOfItsDeltaInPixels)
{
    QList<Item> fields;
    for (int id = 100; id < 180; ++id)
        fields << Edit(id);
    TestDialog dialog{Column(fields)};
    ShowActive(dialog);
    auto* area = dialog.findChild<QScrollArea*>();
    QScrollBar* bar = area->verticalScrollBar();
    // The turns below go down to 72, so the bar needs that much room, or its end would stop them
    // and spoil the sums.
    ASSERT_GT(bar->maximum(), 100);
    const auto turn = [&](int delta) {
        const QPointF at = area->viewport()->rect().center();
        QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &wheel);
        return bar->value();
    };
    const struct {
        // Each turn starts where the last one ended: 120 / 5 = 24, then 48 more makes 72. A delta
        // of 4 is less than a pixel and moves nothing, 60 goes back 12 and 120 goes back 24. The
        // last would go back 240 from 36 and stops at 0.
        int delta, value;
    } turns[] = {{-120, 24}, {-240, 72}, {-4, 72}, {60, 60}, {120, 36}, {1200, 0}};
    for (const auto& [delta, value] : turns)
        EXPECT_EQ(turn(delta), value) << delta;
}

TEST(Area, ItsCaptionFoldsByAltAndTheArrowsWalkOn)
{
    TestDialog dialog(Column{Edit(Extra), Area(Fold, u"Mer", Edit(First)), Edit(Second)});
    ShowActive(dialog);
    auto* caption = dialog.GetArea(Fold)->findChild<QAbstractButton*>();
    caption->setFocus();
    PressKey(Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(dialog.GetArea(Fold)->IsExpanded());
    // The caption keeps the focus when it folds its area; otherwise the Alt+Down that follows
    // would not reach it.
    EXPECT_EQ(QApplication::focusWidget(), caption);
    PressKey(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(dialog.GetArea(Fold)->IsExpanded());
    // Without Alt the arrow leaves the area as it is and moves to the control before it.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(dialog.FocusedId(), Extra);
}

TEST(Dialog, IsWideEnoughForItsTitleWithinTheScreen)
{
    struct Titled : TestDialog {
        Titled(QString title) : TestDialog(Edit(First)), title(std::move(title)) {}
        void Build() override
        {
            TestDialog::Build();
            setWindowTitle(title);
        }
        QString title;
    };
    Titled dialog(QStringLiteral("Nytt Vallkor - steg 2: Kontoplan enligt bokföringen, med en lång förklaring"));
    // 200 pixels are too few for the title, so the dialog has to widen itself when shown. The
    // title is measured in bold, which normally runs wider than the plain letters.
    dialog.resize(200, 150);
    ShowActive(dialog);
    QFont bold = dialog.font();
    bold.setBold(true);
    EXPECT_GT(dialog.width(), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()));
    dialog.EndDialog(IdCancel);

    // 400 wide letters need more than the screen has, and here the work area sets the limit, not
    // the title.
    Titled wide(QString(400, u'M'));
    wide.resize(200, 150);
    ShowActive(wide);
    EXPECT_LE(wide.width(), wide.GetWorkArea().width());
}
