/*
 * Drives drop-down fields in shown dialogs with simulated keys, clicks and wheel turns, then reads
 * back the popup, the field's text and key, the bound date and the events that the dialog logged.
 * The fixture holds a field with a row list, a date field and a plain edit; the tests of popup
 * placement and of the calendar by itself need no dialog. An open popup is reached through its
 * field, and each opening gives a new one to ask for. The logged changed, committed and denied
 * events end in the control's id.
 */
#include "Util/PUtil/lists/PDateControl.h"
#include "Util/PUtil/lists/PDateControlData.h"
#include "Util/PUtil/lists/fixtures/ExampleLists.h"
#include "Util/PUtil/values/DDate.h"
#include "Util/Platform/Settings.h"

#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

namespace {

enum Control { Account = 10, Day = 11, Last = 12 };

class DropDownTest : public testing::Test {
protected:
    DropDownTest()
    {
        ShowActive(dialog);
        account->setFocus();
    }

    // Through the window, so that an open popup gets the key as it does from a keyboard.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(dialog.windowHandle(), key, modifiers); }
    void Type(QByteArrayView text)
    {
        for (const char character : text)
            QTest::keyClick(dialog.windowHandle(), character);
    }
    // Valid only while the drop-down is open, since the pointer from GetDropDown() is used
    // unchecked and is null after a close.
    CPComboDialogList& Rows() const { return static_cast<CPComboDialog*>(account->GetDropDown())->GetList(); }
    CPDateControl& Calendar() const { return *day->GetDateData()->GetControl(); }

    // These stand before dialog because members are initialised in order of declaration: Into()
    // fills the pointers while dialog is built, and a nullptr initialiser that ran later would
    // wipe them. The date is likewise destroyed after the dialog whose field is bound to it.
    CDDate date;
    CPDialogCombo* account = nullptr;
    CPDialogCombo* day = nullptr;
    AccountPickerDialog dialog{ui::Column{ui::DialogCombo(Account, {.hasNewButton = true}).Into(account),
                                          ui::DateCombo(Day, date, CPDate(2025, 12, 31)).Into(day), ui::Edit(Last)}};
};

TEST_F(DropDownTest, TypingFiltersAndTabTakesTheRow)
{
    Type("19");
    ASSERT_TRUE(account->GetDropDown());
    EXPECT_EQ(Rows().GetCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), account);
    EXPECT_EQ(account->GetText(), "19");
    Press(Qt::Key_Down);
    EXPECT_EQ(account->GetKey(), "b");
    Press(Qt::Key_Tab);
    EXPECT_FALSE(account->GetDropDown());
    EXPECT_EQ(account->GetText(), "1930");
    EXPECT_EQ(dialog.FocusedId(), Day);
}

TEST_F(DropDownTest, EscapeCancelsTheDropDownAndThenTheDialog)
{
    account->SetKey("old");
    Press(Qt::Key_Down);
    EXPECT_EQ(account->GetKey(), "old");
    Press(Qt::Key_Escape);
    EXPECT_EQ(account->GetKey(), "");
    // This is the whole log since the dialog was made, so the single pair also shows that SetKey()
    // from code and the opening reported nothing.
    EXPECT_EQ(dialog.events, QStringList({"changed 10", "committed 10"}));
    EXPECT_TRUE(dialog.isVisible());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DropDownTest, AClickTakesARowAndTheOrderIsRemembered)
{
    account->ShowDropDown();
    Rows().Header().SortBy({0, Qt::DescendingOrder});
    account->CloseDropDownIfOpen();
    QTest::mouseClick(account, Qt::LeftButton, {}, account->ButtonRect().center());
    // The press alone takes the row and closes the popup, so no release follows. Row 0 holds 2440
    // because the descending order set before the first close still applies when the button opens
    // the list again.
    QTest::mousePress(Rows().viewport(), Qt::LeftButton, {}, Rows().GetItemRect(0).center());
    EXPECT_FALSE(account->GetDropDown());
    EXPECT_EQ(account->GetText() + account->GetKey(), "2440c");
}

TEST(DropDown, TheWheelOverThePageScrollsTheOpenDropDown)
{
    class ManyAccounts : public AccountPickerDialog {
    public:
        using AccountPickerDialog::AccountPickerDialog;
        void FillComboList(int, CPComboDialogList& list, const QString& filter, ComboFill fill) override
        {
            QStringList lines, keys;
            for (int account = 1000; account < 1100; ++account) {
                lines << QString("%1\tKonto").arg(account);
                keys << QString::number(account);
            }
            list.FillListFromLines(filter, lines.join(u'\n'), keys.join(u'\n'), fill);
        }
    };
    CPDialogCombo* account = nullptr;
    ManyAccounts dialog{ui::Column{ui::DialogCombo(Account).Into(account), ui::Edit(Last)}};
    ShowActive(dialog);
    account->setFocus();
    account->ShowDropDown();
    ASSERT_TRUE(account->GetDropDown());
    QScrollBar* bar = static_cast<CPComboDialog*>(account->GetDropDown())->GetList().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Through the page's window, as the wheel reaches it, at a corner that the popup does not cover.
    const QPointF corner(1, 1);
    // If the popup covered this point, the wheel would be over the popup itself and the test would
    // prove nothing about the page.
    ASSERT_FALSE(account->GetDropDown()->geometry().contains(dialog.mapToGlobal(corner).toPoint()));
    QWheelEvent wheel(corner, dialog.mapToGlobal(corner), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(dialog.windowHandle(), &wheel);
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(account->GetDropDown());
}

TEST_F(DropDownTest, TheNewButtonClosesAndAsksTheOwner)
{
    account->ShowDropDown();
    account->GetDropDown()->findChild<QPushButton*>()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(account->GetDropDown());
    EXPECT_EQ(dialog.events.count("new"), 1);
}

TEST_F(DropDownTest, StaysClosedWhenTheSettingOrTheHostSaysSo)
{
    bool shared = true;
    // With the stored setting at 0 and the bound flag true, the typed 1 must not open the list.
    // Alt+Down then asks for it outright, and the host, which no longer allows changes, refuses.
    WriteSettingInt(u"ForceAutoDropDownSetting", 0);
    account->SetAutoDropDownSetting(&shared);
    Type("1");
    dialog.allowsChanges = false;
    Press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(account->GetDropDown());
    EXPECT_EQ(dialog.events.back(), "denied 10");
}

TEST_F(DropDownTest, TheOpenCalendarSwallowsTheCharactersThatItDoesNotUse)
{
    day->setFocus();
    Press(Qt::Key_Down);
    ASSERT_TRUE(day->GetDropDown());
    Type("7x");
    Press(Qt::Key_Backspace);
    EXPECT_TRUE(day->GetDropDown());
    EXPECT_EQ(day->GetText(), "");
    EXPECT_TRUE(date.IsEmpty());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(day->GetDropDown());
    EXPECT_TRUE(date.IsEmpty());
}

// A key that neither the calendar nor typing uses closes it as OK and reaches the field; a modifier on its own leaves it open.
TEST_F(DropDownTest, TheOpenCalendarClosesForAKeyThatItDoesNotUse)
{
    date = CPDate(2025, 12, 10);
    day->setFocus();
    // The cursor starts at 0 so that finding it at the end of the text shows that the End key
    // reached the field.
    day->setCursorPosition(0);
    Press(Qt::Key_Down);
    Press(Qt::Key_Shift);
    ASSERT_TRUE(day->GetDropDown());
    Press(Qt::Key_Right);
    Press(Qt::Key_End);
    EXPECT_FALSE(day->GetDropDown());
    EXPECT_EQ(date.ToString(), "2025-12-10");
    EXPECT_EQ(day->cursorPosition(), day->GetText().size());
}

TEST_F(DropDownTest, TheCalendarWritesThePickedDayIntoTheValue)
{
    day->setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    EXPECT_EQ(day->GetDateData()->GetFirstOfMonth(), CPDate(2026, 1, 1));
    dialog.events.clear();
    Press(Qt::Key_Escape);
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_EQ(dialog.events, QStringList());

    Press(Qt::Key_Down);
    // The calendar starts from the default, 31 December, again and not from the January it was
    // left in; Up goes one week back: 31 - 7 = 24.
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_FALSE(day->GetDropDown());
    EXPECT_EQ(date.ToString(), "2025-12-24");
    EXPECT_EQ(day->GetText(), "2025-12-24");
    EXPECT_EQ(dialog.events, QStringList({"changed 11", "committed 11"}));

    day->ShowDropDown();
    // Cell 0 is the first shown day, and as 1 December 2025 is a Monday, no day of November comes
    // before it.
    QTest::mousePress(&Calendar(), Qt::LeftButton, {}, Calendar().GetCellRect(0).center());
    EXPECT_EQ(date.ToString(), "2025-12-01");
    date.SetEmpty();
    EXPECT_EQ(day->GetText(), "");
}

TEST_F(DropDownTest, ATypedDateIsTakenAndAWrongOneIsNotValid)
{
    day->setFocus();
    Type("20250315");
    Press(Qt::Key_Tab);
    EXPECT_EQ(day->GetText(), "2025-03-15");
    EXPECT_TRUE(day->GetDateData()->IsSelected({2025, 3, 15}));

    day->setFocus();
    // 2025 has no 31 February, so the text stays as typed, without dashes. The value does not keep
    // the 15 March from before but ends up empty, also after the calendar is opened.
    Type("20250231");
    Press(Qt::Key_Tab);
    EXPECT_EQ(day->GetText(), "20250231");
    EXPECT_FALSE(day->IsConnectorValid());
    day->ShowDropDown();
    EXPECT_TRUE(date.IsEmpty());
}

// A field that the layout made plain becomes a date field when a date is bound to it; a control without a calendar refuses.
TEST(DropDown, BindingADateMakesTheFieldADateField)
{
    CDDate bound;
    CPDialogCombo* field = nullptr;
    AccountPickerDialog picker{ui::Column{ui::DialogCombo(Account).Into(field), ui::Edit(Last)}};
    ShowActive(picker);
    ASSERT_FALSE(field->GetDateData());

    ASSERT_TRUE(picker.BindDateCombo(bound, Account, CPDate(2025, 6, 30)));
    ASSERT_TRUE(field->GetDateData());
    EXPECT_EQ(field->GetDateData()->GetDefaultDate(), CPDate(2025, 6, 30));
    bound = CPDate(2025, 3, 15);
    EXPECT_EQ(field->GetText(), "2025-03-15");
    field->SetText(QStringLiteral("20250401"));
    field->Commit();
    EXPECT_EQ(bound.ToString(), "2025-04-01");

    CDDate other;
    EXPECT_FALSE(picker.BindDateCombo(other, Last, CPDate()));
    // No control in the layout has the id 99, and that counts as success, unlike a control that is
    // there but has no calendar.
    EXPECT_TRUE(picker.BindDateCombo(other, 99, CPDate()));
}

TEST(DropDown, IsPlacedWithinTheWorkArea)
{
    // The popup goes below the field when it fits: 380 + 20 + 200 = 600 just reaches the bottom.
    // One pixel lower it would need 601, so it goes above, at 381 - 200 = 181, with its left edge
    // moved in to 800 - 300 = 500. A popup wider than the area starts at the left edge, 0.
    const QRect work(0, 0, 800, 600);
    EXPECT_EQ(PlaceDropDown({300, 200}, {10, 380, 100, 20}, work), QPoint(10, 400));
    EXPECT_EQ(PlaceDropDown({300, 200}, {700, 381, 100, 20}, work), QPoint(500, 181));
    EXPECT_EQ(PlaceDropDown({900, 200}, {700, 0, 100, 20}, work), QPoint(0, 20));
}

TEST(Calendar, ShowsWholeWeeksWithTheirNumbers)
{
    // Weeks run from Monday to Sunday and are numbered as in ISO 8601, so 29 December 2025 begins
    // week 1 while 28 December 2015 begins week 53. The number of weeks varies: June 2025 starts
    // on a Sunday and needs six.
    const struct {
        CPDate month;
        const char* first;
        const char* last;
        QList<int> weeks;
    } cases[] = {{{2025, 12, 5}, "2025-12-01", "2026-01-04", {49, 50, 51, 52, 1}},
                 {{2016, 1, 5}, "2015-12-28", "2016-01-31", {53, 1, 2, 3, 4}},
                 {{2012, 12, 5}, "2012-11-26", "2013-01-06", {48, 49, 50, 51, 52, 1}}, // a leap year begun on a Sunday
                 {{2025, 6, 5}, "2025-05-26", "2025-07-06", {22, 23, 24, 25, 26, 27}}};
    CPDateControlData data;
    const CPDateControl& calendar = data.CreateControl();
    for (const auto& [month, first, last, weeks] : cases) {
        data.ShowDate(month);
        EXPECT_EQ(calendar.GetFirstShownDate().ToString(), first);
        EXPECT_EQ(calendar.GetLastShownDate().ToString(), last);
        EXPECT_EQ(calendar.GetWeekNumbers(), weeks);
    }
    // From the last day of November the cursor goes to the last day of December, the 31st and not
    // the 30th. The year 20000 is then refused and leaves the cursor alone.
    data.ShowDate({2025, 11, 30});
    data.NextMonth();
    data.SetYear(20000);
    EXPECT_EQ(calendar.GetCursorDate().ToString(), "2025-12-31");
}

// A held month button steps once when pressed; the pointer that slides off it and back while the button is held steps nothing more.
TEST(Calendar, AHeldMonthButtonStepsOnceForItsPress)
{
    CPDateControlData data;
    CPDateControl& calendar = data.CreateControl();
    data.ShowDate({2025, 12, 5});
    ShowActive(calendar);
    QToolButton* next = nullptr;
    for (QToolButton* button : calendar.findChildren<QToolButton*>())
        if (button->arrowType() == Qt::RightArrow)
            next = button;
    ASSERT_TRUE(next);
    const QPoint inside = next->rect().center();
    QTest::mousePress(next, Qt::LeftButton, {}, inside);
    // Three heights below the centre is outside the button. QAbstractButton emits pressed() again
    // when the held pointer comes back, so a step for each such signal would end in February.
    QTest::mouseMove(next, inside + QPoint(0, 3 * next->height()));
    QTest::mouseMove(next, inside);
    QTest::mouseRelease(next, Qt::LeftButton, {}, inside);
    EXPECT_EQ(data.GetFirstOfMonth().ToString(), "2026-01-01");
}

TEST(Calendar, SelectsRangesAndTogglesDays)
{
    CPDateControlData data;
    CPDateControl& calendar = data.CreateControl();
    calendar.SelectByUser({2026, 3, 12}, {});
    // Shift selects backwards from the 12th to the 10th, and Ctrl then takes out the 11th. The
    // days come back in ascending order, not as clicked.
    calendar.SelectByUser({2026, 3, 10}, Qt::ShiftModifier);
    calendar.SelectByUser({2026, 3, 11}, Qt::ControlModifier);
    EXPECT_EQ(data.GetSelection(), QList<CPDate>({{2026, 3, 10}, {2026, 3, 12}}));
}

} // namespace
