/*
 * Drives edit fields through the input a user gives them (keys, input-method text, clipboard and
 * drops) and compares the shown text with the bound value and the dialog's log of events. Most
 * tests open a dialog with the field under test first, act on whatever widget has the focus, and
 * then leave the field or press OK, since formatting and refusal show up there. Message boxes are
 * read back from the scripted user. The last tests cover the field's context menu and the helpers
 * that search and tidy menus.
 */
#include "Util/PUtil/controls/MenuHelpers.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/controls/UserInterface.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/values/DDate.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/DString.h"
#include "support/ScriptedUser.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

using namespace ui;
using testing::Contains;
using testing::Not;

namespace {

// The dialog logs its events with these numbers, so "denied 10" and "changed 10" concern Field.
enum Control { Field = 10, Other = 11, Start = 12 };

// A field that has the focus, and one to move on to.
struct FieldDialog : TestDialog {
    // Field is placed before Other, so it has the focus once the dialog is shown and active. The
    // helpers below depend on that, because they act on the focused widget.
    explicit FieldDialog(const Item& field) : TestDialog(Column{field, Edit(Other)}) { ShowActive(*this); }
    QString Text() const { return GetItemText(Field); }
};

// Goes through the clipboard and Ctrl+V, so the field meets the same key as from a user. The text
// stays on the clipboard afterwards, which matters to a test that pastes again by another key.
void Paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    PressKey(Qt::Key_V, Qt::ControlModifier);
}

// Delivers text as an input method does, committed in one event without any key press, so a check
// made on keys alone would not see it.
void Compose(const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &event);
}

// Sends the enter event before the drop, in the order of a real drag, and offers only a copy, so
// no source text needs removing.
void Drop(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    // A scroll area takes its drags on the viewport, a child of the widget that has the focus, so
    // a multi-line field needs the event sent there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        target = area->viewport();
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
}

} // namespace

TEST(Edit, AmountRefusesLettersStoresEachKeyAndIsFormattedOnLeaving)
{
    CDNum2 amount;
    FieldDialog dialog(Edit(Field, amount));
    // The "x" is refused and logs only the denial; the "1" is taken and logs only the change.
    TypeText(u"x1");
    EXPECT_EQ(dialog.events, (QStringList{"denied 10", "changed 10"}));
    TypeText(u"234,5");
    // The bound value follows every key, so it is already 1234.5 while the edit still counts as
    // pending.
    EXPECT_EQ(amount, 1234.5_kr);
    EXPECT_TRUE(dialog.IsEditPending());

    // Return moves on to the next field, and leaving formats the text: "1234,5" gains a no-break
    // space between the thousands and a second decimal.
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.FocusedId(), Other);
    EXPECT_EQ(dialog.Text(), u"1\u00A0234,50");
    EXPECT_TRUE(dialog.GetItem<CPEdit>(Field)->QLineEdit::alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(dialog.events.last(), "committed 10");
    EXPECT_TRUE(dialog.IsModified());
    EXPECT_TRUE(dialog.AreAllCtrlsValid());

    // Coming back drops the grouping but keeps both decimals, and selects everything, so that the
    // next key replaces the amount.
    dialog.GotoCtrl(Field);
    EXPECT_EQ(dialog.GetItem<CPEdit>(Field)->selectedText(), "1234,50");
}

// Each row gives the text left after typing and then leaving the field, and whether it counts as
// valid. A refused character just disappears, as the inner minus in "12-3,+" does, while a comma
// in an integer stays and makes the field invalid. Points must group thousands in an amount, so
// "58.800" is valid and "100.25" is not; in a count even "1.500" is invalid. Ł is taken only with
// AnyUnicode, whereas Å and € need no option.
TEST(Edit, TypingFollowsTheType)
{
    const struct {
        EditFlags flags;
        QStringView typed, shown;
        bool valid;
    } cases[] = {{{TypeId::Date}, u"211231", u"2021-12-31", true},
                 {{TypeId::Int}, u"12-3,+", u"12-3,", false},
                 {{TypeId::Long}, u"2025,5", u"2025,5", false},
                 {{TypeId::Num0}, u"-412000,6,0", u"-412000,60", true},
                 {{.type = TypeId::Int, .options = EditOption::NoMinus | EditOption::PlusAllowed}, u"-+5", u"+5", true},
                 {{TypeId::Num1}, u"-,5", u"-,5", true},
                 {{TypeId::Num1}, u"1,2,3", u"1,2,3", false},
                 {{TypeId::Num2}, u"1.234.567,50", u"1.234.567,50", true},
                 {{TypeId::Num2}, u"100.25", u"100.25", false},
                 {{TypeId::Num0}, u"58.800", u"58.800", true},
                 {{TypeId::Int}, u"1.5", u"1.5", false},
                 {{TypeId::Long}, u"1.500", u"1.500", false},
                 {{TypeId::OrgNo}, u"559999-0016", u"559999-0016", true},
                 {{TypeId::OrgNo}, u"559999001", u"559999-001", false},
                 {{TypeId::OrgNo}, u"19650101123", u"19650101123", false},
                 {{TypeId::Bool}, u"1a", u"", true},
                 {{TypeId::Text}, u"Å€Ł", u"Å€", true},
                 {{.options = EditOption::AnyUnicode}, u"Ł", u"Ł", true}};
    for (const auto& [flags, typed, shown, valid] : cases) {
        FieldDialog dialog(Edit(Field, flags.type).With(flags.options));
        TypeText(typed);
        // The text is read after leaving, because that is when "211231" has become "2021-12-31".
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(dialog.Text(), shown);
        EXPECT_EQ(dialog.IsCtrlValid(Field), valid) << typed;
    }
}

// The hyphen comes by itself after the six digits of a ten-digit number, not after those that open a twelve-digit one. A hyphen typed
// after it is the same hyphen, and the "+" of a person of a hundred or more takes its place.
TEST(Edit, PutsTheHyphenOfANumberWhereItBelongs)
{
    // In "121212+1212" the hyphen has already come after the sixth digit when the plus is typed,
    // so the plus replaces it. In "19121212+-1212" the minus typed last replaces the plus, which
    // leaves one sign in the number.
    for (const auto& [typed, shown] : {std::pair{u"5599990016", u"559999-0016"}, std::pair{u"8503121231", u"850312-1231"},
                                       std::pair{u"19850312-1231", u"19850312-1231"}, std::pair{u"16559999-0016", u"16559999-0016"},
                                       std::pair{u"850312-1231", u"850312-1231"}, std::pair{u"121212+1212", u"121212+1212"},
                                       std::pair{u"19121212+1212", u"19121212+1212"}, std::pair{u"19121212+-1212", u"19121212-1212"}}) {
        FieldDialog dialog(Edit(Field, TypeId::OrgNo));
        TypeText(QString::fromUtf16(typed));
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(dialog.Text(), QString::fromUtf16(shown)) << QString::fromUtf16(typed).toStdString();
    }
}

// Each way of changing the text is tried three times on one dialog: while the dialog refuses
// changes, while the field is read-only, and with both lifted. The third try proves that the first
// two failed because of the refusal and not because the road does nothing.
TEST(Edit, EveryRoadInAsksFirst)
{
    const std::function<void()> roads[] = {[] { TypeText(u"a"); },
                                           [] { Compose("é"); },
                                           [] { Paste("b"); },
                                           [] { Drop("c"); },
                                           [] { PressKey(Qt::Key_Delete); },
                                           [] { PressKey(Qt::Key_Backspace); },
                                           [] { PressKey(Qt::Key_Delete, Qt::ControlModifier); },
                                           [] { PressKey(Qt::Key_Insert, Qt::ShiftModifier); },
                                           [] { PressKey(Qt::Key_X, Qt::ControlModifier); },
                                           [] { PressKey(Qt::Key_Z, Qt::ControlModifier); }};
    for (const bool multiLine : {false, true}) {
        for (const auto& road : roads) {
            SCOPED_TRACE(testing::Message() << "road " << &road - roads << ", multi-line " << multiLine);
            FieldDialog dialog(multiLine ? MultiLineEdit(Field) : Edit(Field));
            // Shift+Insert pastes whatever the clipboard holds, and earlier rounds leave other
            // text there, so each round starts from a known one.
            QGuiApplication::clipboard()->setText("d");
            TypeText(u"text");
            // With everything selected, Delete, Backspace and cut all have something to remove;
            // with the caret at the end, Delete would change nothing even when allowed.
            PressKey(Qt::Key_A, Qt::ControlModifier);
            // Typing the starting text logged changes of its own, which would spoil the exact
            // comparison below.
            dialog.events.clear();

            dialog.allowsChanges = false;
            road();
            // Permission is given back before the field turns read-only, so the second denial can
            // only come from the read-only state.
            dialog.allowsChanges = true;
            dialog.GetEdit(Field)->SetReadOnly(true);
            road();
            // Exactly one denial for each refused try and no "changed" between them: a road that
            // asked twice, or changed the text and put it back, would fail here.
            EXPECT_EQ(dialog.events, (QStringList{"denied 10", "denied 10"}));
            EXPECT_EQ(dialog.Text(), "text");

            dialog.GetEdit(Field)->SetReadOnly(false);
            road();
            EXPECT_NE(dialog.Text(), "text");
        }
    }
}

// The keys are those of an X11 desktop, which binds them to cutting the line (run with -platform xcb); where the platform binds
// other keys to it, those are tried as well.
TEST(Edit, KeysThatCutTheLineTakeNeitherTheTextNorTheClipboard)
{
    QList<QKeySequence> keys{Qt::ControlModifier | Qt::Key_K, Qt::ControlModifier | Qt::Key_U};
    // The bindings may repeat the two keys above, which only tests them twice, or be empty, which
    // leaves just those two.
    for (const auto cutting : {QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        keys << QKeySequence::keyBindings(cutting);
    for (const bool multiLine : {false, true}) {
        for (const QKeySequence& key : keys) {
            SCOPED_TRACE(testing::Message() << key.toString() << ", multi-line " << multiLine);
            FieldDialog dialog(multiLine ? MultiLineEdit(Field) : Edit(Field));
            TypeText(u"Kassa 1910");
            // The caret goes before the first letter, so a cut to the end of the line would take
            // the whole text and be noticed.
            PressKey(Qt::Key_Home);
            QGuiApplication::clipboard()->setText("kopierat");
            dialog.events.clear();
            PressKey(key[0].key(), key[0].keyboardModifiers());
            EXPECT_EQ(dialog.Text(), "Kassa 1910");
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "kopierat");
            // Not even a denial is logged, unlike for the keys that change text when they are
            // allowed to.
            EXPECT_EQ(dialog.events, QStringList{});
        }
    }
}

TEST(Edit, WithoutAHostRefusesChanges)
{
    // The field stands alone without a dialog, so there is nobody to ask for permission, and the
    // typed letter is refused.
    CPEdit edit;
    QTest::keyClicks(&edit, "a");
    EXPECT_EQ(edit.GetText(), "");
}

// A line break at the end of a pasted number is cut off, but one followed by more text makes the
// number field refuse the whole paste. In a text field a line break becomes two spaces and a tab
// four, and twelve characters are cut to the limit of ten. Text with a letter the field cannot
// take is refused as a whole: "Łódź" leaves nothing, rather than "ód".
TEST(Edit, PasteIsMadeToFitButNotFiltered)
{
    const struct {
        TypeId type;
        QStringView pasted, shown;
    } cases[] = {{TypeId::Num2, u"1\r\n", u"1"},
                 {TypeId::Num2, u"1\r\n2x", u""},
                 {TypeId::Text, u"1\r\n2\t3", u"1  2    3"},
                 {TypeId::Text, u"0123456789ab", u"0123456789"},
                 {TypeId::Text, u"Łódź", u""}};
    for (const auto& [type, pasted, shown] : cases) {
        FieldDialog dialog(Edit(Field, type).MaxLength(10));
        Paste(pasted.toString());
        EXPECT_EQ(dialog.Text(), shown);
    }
}

// A field without a limit of its own takes no more than the closing can store, so that a paste cannot make the next save fail.
TEST(Edit, APasteLongerThanAClosingStoresIsCutWithAWarning)
{
    CDString text;
    FieldDialog dialog(MultiLineEdit(Field, text));
    // The short paste raises no warning. Its line break is stored as two characters, so the text
    // now takes four of the 65 535.
    Paste("a\nb");
    EXPECT_EQ(User().boxes.size(), 0U);
    // Only 65 531 of the 70 000 characters fit after the four already there.
    Paste(QString(70'000, u'x'));
    EXPECT_EQ(QString(text), "a\r\nb" + QString(65'535 - 4, u'x'));
    EXPECT_EQ(User().LastText(),
              "Den inklistrade texten har kortats till 65\u00A0535 tecken, eftersom ett vallkor inte kan spara längre texter.");
    // At the limit a further paste adds nothing, not even one character.
    Paste("y");
    EXPECT_EQ(QString(text).size(), 65'535);
}

TEST(Edit, OkRefusesAnIntegerThatDoesNotReadRatherThanKeepingZero)
{
    CDInt months(40);
    CDNum2 amount;
    TestDialog dialog(Column{Edit(Field, months), Edit(Other, amount), Buttons{Ok(u"OK", IdOk), Cancel()}});
    ShowActive(dialog);
    Paste("1,32");
    dialog.GotoCtrl(Other);
    Paste("1,32");
    // The answer is prepared before the click, because the message box opens while the click is
    // being handled.
    User().Answer(1);
    QTest::mouseClick(dialog.GetDlgItem(IdOk), Qt::LeftButton);
    EXPECT_EQ(User().LastText(), "Felaktigt angivet heltal.");
    EXPECT_TRUE(dialog.isVisible());
    // The focus stood in Other when OK was pressed, so OK has to move it back to the field it
    // refuses.
    EXPECT_EQ(dialog.FocusedId(), Field);
    EXPECT_EQ(amount, 1.32_kr) << "a number field takes the decimal comma";

    // The refused text is still in the field, so it is selected first; otherwise the "2" would be
    // added to "1,32".
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText(u"2");
    QTest::mouseClick(dialog.GetDlgItem(IdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(months.GetValue(), 2);
    // The second OK raised no box of its own.
    EXPECT_EQ(User().boxes.size(), 1u);
}

// A point typed as the decimal comma would run the decimals on into the kronor: OK names the field and keeps the dialog open.
TEST(Edit, OkRefusesAnAmountWhosePointGroupsNoThousands)
{
    CDNum2 amount(500);
    TestDialog dialog(Column{Edit(Field, amount), Buttons{Ok(u"OK", IdOk), Cancel()}});
    ShowActive(dialog);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    // Dropping the point would give 10025 kronor. Only two digits follow it, so it cannot group
    // thousands and the text is refused.
    TypeText(u"100.25");
    QTest::mouseClick(dialog.GetDlgItem(IdOk), Qt::LeftButton);
    EXPECT_EQ(User().LastText(), InvalidNumberText());
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FocusedId(), Field);

    PressKey(Qt::Key_A, Qt::ControlModifier);
    // Here three digits follow the point, so it is read as grouping and the amount becomes 58800.
    TypeText(u"58.800");
    QTest::mouseClick(dialog.GetDlgItem(IdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(amount, CNum2(58800));
}

// A count typed with a point would lose it at the keyboard, "1.5" becoming 15, or be read up to it by a dialog that takes the field's
// digits: OK names the field, whether a value is bound to it or not, and the dialog stays open.
TEST(Edit, OkRefusesACountTypedWithAPoint)
{
    CDInt months(12);
    CPEdit* copies = nullptr;
    // Other has no bound value; its control is handed out through copies instead, so OK must check
    // the text of the field itself.
    TestDialog dialog(Column{Edit(Field, months), Edit(Other, TypeId::Int).Into(copies), Buttons{Ok(u"OK", IdOk), Cancel()}});
    ShowActive(dialog);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText(u"1.5");
    QTest::mouseClick(dialog.GetDlgItem(IdOk), Qt::LeftButton);
    EXPECT_EQ(User().LastText(), "Felaktigt angivet heltal.");
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FocusedId(), Field);

    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText(u"6");
    dialog.GotoCtrl(Other);
    TypeText(u"2.5");
    QTest::mouseClick(dialog.GetDlgItem(IdOk), Qt::LeftButton);
    // One box for each refused field: months first, then copies after months was put right.
    EXPECT_EQ(User().boxes.size(), 2u);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FocusedId(), Other);

    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText(u"2");
    QTest::mouseClick(dialog.GetDlgItem(IdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(months.GetValue(), 6);
    // The unbound field is read from its control after OK, which works because the dialog object
    // still exists.
    EXPECT_EQ(copies->GetInt(), 2);
}

// The name has ten letters against a limit of three. The "x" is refused, so Backspace removes the
// last letter of the name; had the "x" been taken, Backspace would only have removed that, and the
// name would be unchanged.
TEST(Edit, LimitDoesNotCutAStoredValue)
{
    CDString name;
    name = QString("Björkängen");
    FieldDialog dialog(Edit(Field, name).MaxLength(3));
    // End clears the selection, without which the next keys would act on the whole name.
    PressKey(Qt::Key_End);
    TypeText(u"x");
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(name, u"Björkänge");
}

TEST(Edit, MultiLineStoresCrLfAndKeepsNoBreakSpaces)
{
    CDString note;
    // Qt's own plain text of a document turns no-break spaces into ordinary ones, so this one
    // shows whether the field reads its text in another way.
    note = QString("1\u00A0000\r\nkr");
    FieldDialog dialog(MultiLineEdit(Field, note));
    // In a multi-line field Return breaks the line and the focus stays, unlike in a single-line
    // one. The lone line feed pasted next is stored as a pair too.
    PressKey(Qt::Key_Return);
    Paste("a\nb");
    EXPECT_EQ(note, u"1\u00A0000\r\nkr\r\na\r\nb");
    EXPECT_EQ(dialog.FocusedId(), Field);
}

// Stepping reads past the grouping space, drops the decimals and goes beyond 32 bits:
// 5000000000,75 less one is 4999999999. A step that cannot be made leaves the text alone, as with
// "4a", zero where no minus is allowed, and 9999999999, whose successor has eleven digits against
// a limit of ten. Dates pass over the leap day, and an unreadable date is replaced by a real one.
TEST(Edit, Steps)
{
    const struct {
        EditFlags flags;
        QStringView before;
        int step;
        QStringView after;
    } cases[] = {{{TypeId::Int}, u"1\u00A0000", 1, u"1001"},
                 {{TypeId::Num2}, u"5000000000,75", -1, u"4999999999"},
                 {{.type = TypeId::Int, .options = EditOption::NoMinus}, u"0", -1, u"0"},
                 {{TypeId::Text}, u"-4", 1, u"-3"},
                 {{TypeId::Text}, u"4a", 1, u"4a"},
                 {{TypeId::Text}, u"9999999999", 1, u"9999999999"},
                 {{TypeId::Date}, u"2020-02-28", 2, u"2020-03-01"},
                 {{TypeId::Date}, u"abc", 1, u"2026-03-16"}};
    for (const auto& [flags, before, step, after] : cases) {
        FieldDialog dialog(Edit(Field, flags.type).With(flags.options).MaxLength(10));
        dialog.SetItemText(Field, before);
        // The step counts as handled even where the text stays as it was.
        EXPECT_TRUE(dialog.OnCtrlStep(Field, step));
        EXPECT_EQ(dialog.Text(), after);
        // Setting the text from the program logs no change, so the count is that of the step
        // alone.
        EXPECT_EQ(dialog.events.count("changed 10"), before == after ? 0 : 1);
    }
}

TEST(Edit, CommitsBeforeACommandButNotForAPopup)
{
    CDDate date;
    QString textAtClick;
    CPEdit* edit = nullptr;
    // The pointer is filled while the dialog is built and read by the button's function later, so
    // it is captured by reference and declared before the dialog.
    FieldDialog dialog(Row{Edit(Field, date).Into(edit), Button(Start, u"Kör", [&] { textAtClick = edit->GetText(); })});
    TypeText(u"211231");

    QMenu popup(&dialog);
    popup.addAction("Val");
    popup.popup({});
    // Opening and closing a menu moves the focus for a moment, which must not count as leaving the
    // field.
    popup.close();
    EXPECT_THAT(dialog.events, Not(Contains("committed 10")));

    // A click made by the program does not move the focus, so the commit has to come from the
    // command itself, and before the button's function reads the text.
    dialog.GetItem<QPushButton>(Start)->click();
    EXPECT_EQ(textAtClick, "2021-12-31");
    EXPECT_THAT(dialog.events, Contains("committed 10"));
}

// A bound value and its dialog may go away in either order. Rebinding releases the first value at
// once, and destroying the second while it is bound clears the dialog's connector instead of
// leaving a dangling pointer.
TEST(Edit, NeitherSideOwnsTheOther)
{
    CDString first;
    auto second = std::make_unique<CDString>();
    {
        FieldDialog dialog(Edit(Field, first));
        EXPECT_TRUE(dialog.RebindCtrl(*second, Field));
        EXPECT_EQ(first.GetControl(), nullptr);
        second.reset();
        EXPECT_EQ(dialog.GetConnector(Field), nullptr);
        EXPECT_TRUE(dialog.BindEdit(first, Field, {}));
        EXPECT_EQ(dialog.GetCDString(Field), &first);
        // The field is bound to a string, so asking for an integer gives null rather than a value
        // of the wrong type.
        EXPECT_EQ(dialog.GetCDInt(Field), nullptr);
    }
    // The dialog is gone here while the value lives on, so the value must have been told to forget
    // its control.
    EXPECT_EQ(first.GetControl(), nullptr);
}

TEST(RButtonMenu, OffersWhatTheFieldAllowsAndRunsTheChoice)
{
    FieldDialog dialog(Edit(Field).ReadOnly());
    dialog.GotoCtrl(Field);
    dialog.SetItemText(Field, u"Kassa");
    CRButtonMenu menu(*dialog.GetDlgItem(Field), {});
    dialog.GetEdit(Field)->AddEditMenuItems(menu);
    EXPECT_TRUE(menu.RequestParentMenuItems());

    QStringList enabled;
    for (const QAction* item : menu.Menu().actions())
        if (item->isEnabled())
            enabled << item->text();
    // A read-only field offers its other entries greyed out, so copying is the single one enabled.
    EXPECT_EQ(enabled, QStringList{"Kopiera ...\tCtrl+C"});

    // Tracking returns only when the menu has closed, so the choice is queued beforehand and runs
    // while the menu is open. The entry at index 1 is the copying one.
    QTimer::singleShot(0, [&] {
        menu.Menu().setActiveAction(menu.Menu().actions().at(1));
        QTest::keyClick(&menu.Menu(), Qt::Key_Return);
    });
    menu.Track();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Kassa");
}

// As the menu key does on every desktop, Shift+F10 opens the menu of the field that has the focus.
TEST(RButtonMenu, OpensFromShiftF10)
{
    SetUpUserInterface();
    for (const Item& field : {Item(Edit(Field)), Item(EditCombo(Field))}) {
        FieldDialog dialog(field);
        dialog.SetItemText(Field, u"Kassa");
        QStringList offered;
        // Set before the key press, which may not return until the menu closes. If no menu opens,
        // the list stays empty and the check below fails instead of the test hanging.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* item : menu->actions())
                    offered << item->text();
                menu->close();
            }
        });
        PressKey(Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_THAT(offered, Contains("Kopiera ...\tCtrl+C"));
        EXPECT_EQ(dialog.Text(), "Kassa");
    }
}

TEST(MenuHelpers, FindAndTidy)
{
    // A single mark before a letter is removed, while a doubled one and one at the end are kept.
    EXPECT_EQ(WithoutAccessKeys(u"&Se && &hör&"), u"Se && hör&");

    QMenu menu;
    menu.addSeparator();
    QMenu* submenu = menu.addMenu("Arkiv");
    // The submenu starts as 1, line, 2, line, 3, line. Deleting 2 leaves two lines together and
    // one last; tidying leaves 1, line, 3, which puts 3 at position 2.
    for (const int id : {1, SeparatorMenuId, 2, SeparatorMenuId, 3, SeparatorMenuId})
        AppendMenuText(*submenu, id, u"Val");
    DeleteMenuItemById(menu, 2);
    RemoveRedundantSeparators(menu);
    EXPECT_EQ(submenu->actions().size(), 3);
    EXPECT_EQ(FindMenuItem(menu, 3).position, 2);
    // The popup is found by the id of its first entry. It is now the first action of the outer
    // menu because the leading separator was removed too.
    EXPECT_EQ(FindPopupByFirstItem(menu, 1).Item(), menu.actions().first());
    EXPECT_EQ(FindMenuItem(menu, 2).Item(), nullptr);
}
