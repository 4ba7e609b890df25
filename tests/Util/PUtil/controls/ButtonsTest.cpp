/*
 * Drives check boxes, radio groups, push buttons, the spin strip and text buttons with key presses
 * and clicks, and compares the bound number, the focus and the notices that reach the host dialog.
 * A dialog is shown before its first key, since PressKey names no target and works on what has the
 * focus. The dialog's events list gathers notices in order until a test clears it, and
 * allowsChanges set to false makes the host refuse.
 */
#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/values/DInt.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ui;

TEST(CheckBox, StoresAndCommitsAnAcceptedClickOnly)
{
    CDInt value;
    value = 0;
    CPCheckButton* box = nullptr;
    TestDialog dialog(Check(10, u"Val", value).Into(box));
    ShowActive(dialog);
    box->setTristate();
    // The box starts at the bound 0 and three presses take it through 1 and 2 back to 0. The list
    // is emptied before each press, so the comparison shows one change and one commit per press.
    for (const int expected : {1, 2, 0}) {
        dialog.events.clear();
        PressKey(Qt::Key_Space);
        EXPECT_EQ(value.GetInt(), expected);
        EXPECT_EQ(dialog.events, (QStringList{"changed 10", "committed 10"}));
    }

    dialog.events.clear();
    dialog.allowsChanges = false;
    box->click();
    EXPECT_FALSE(box->IsChecked());
    // Setting the value from code needs no leave from the host: the box follows it while changes
    // are still refused, and the list holds nothing but the denied click.
    value = 1;
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(dialog.events, QStringList{"denied 10"});
}

TEST(RadioGroup, IsOneTabStopWhoseArrowsSelect)
{
    CDInt value;
    // 7 belongs to member 21, so Tab has to enter the group there and not at its first member.
    value = 7;
    TestDialog dialog(Column{Check(10, u"Före"), Radios(value, {{20, u"A", 5}, {21, u"B", 7}, {22, u"C", 9}}), Check(30, u"Efter")});
    ShowActive(dialog);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.FocusedId(), 21);
    EXPECT_EQ(dialog.events, QStringList{});

    // With 22 disabled, Down from 21 finds nothing to select after it and wraps round to 20, whose
    // value is 5.
    dialog.EnableItem(22, false);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(value.GetInt(), 5);
    EXPECT_EQ(dialog.events, (QStringList{"changed 20", "committed 20"}));
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.FocusedId(), 30);

    dialog.allowsChanges = false;
    dialog.GetItem<CPRadio>(21)->click();
    EXPECT_EQ(dialog.GetItem<CPRadio>(21)->GetSelectedId(), 20);
}

TEST(RadioGroup, WithNothingChosenIsOneTabStopAtItsFirstMemberThatTakesTheFocus)
{
    CDInt value;
    value = CPRadio::NoValue;
    TestDialog dialog(Column{Check(10, u"Före"), Radios(value, {{20, u"A", 5}, {21, u"B", 7}, {22, u"C", 9}}), Check(30, u"Efter")});
    ShowActive(dialog);
    const struct {
        Qt::Key key;
        int focused;
    } walk[] = {{Qt::Key_Tab, 20}, {Qt::Key_Tab, 30}, {Qt::Key_Backtab, 20}, {Qt::Key_Backtab, 10}};
    // From 10 the focus goes to 20, 30, 20 and 10. Going backwards also enters the group at 20,
    // not at its last member, and passing through chooses nothing.
    for (const auto& [key, focused] : walk) {
        PressKey(key);
        EXPECT_EQ(dialog.FocusedId(), focused) << QKeySequence(key).toString();
    }
    EXPECT_EQ(value.GetInt(), CPRadio::NoValue);

    dialog.EnableItem(20, false);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.FocusedId(), 21);
    // Member 20 is enabled again before it is hidden, so that hiding alone is the reason why Tab
    // passes it over.
    dialog.EnableItem(20, true);
    dialog.ShowItem(20, false);
    PressKey(Qt::Key_Backtab);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.FocusedId(), 21);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(value.GetInt(), 9);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.FocusedId(), 30);
}

TEST(RadioGroup, AValueWithoutMemberClearsIt)
{
    CDInt value;
    // The members are given no values here, so they go by position: 21, the second, stands for 1.
    value = 1;
    TestDialog dialog(Radios(value, {{20, u"A"}, {21, u"B"}}));
    dialog.Create();
    CPRadio& group = *dialog.GetItem<CPRadio>(20);
    group.RequireSelection();
    EXPECT_TRUE(group.IsSelected(21));
    EXPECT_FALSE(group.Select(21));
    // Neither member stands for 4, so a group that requires a selection makes the dialog invalid,
    // and UpdateValue writes -1 over the 4.
    value = 4;
    EXPECT_FALSE(dialog.AreAllCtrlsValid());
    group.UpdateValue();
    EXPECT_EQ(value.GetInt(), -1);
}

TEST(PushButton, ReadsItsCaption)
{
    // A caption may begin with a picture code that ends at the first colon or at the line break;
    // what follows the break is the tip. The first case keeps its second colon as text, and
    // "Klockan 10:30" has no code, so its colon is plain text too.
    const struct {
        QString caption, text, tip;
        bool picture, flat;
    } cases[] = {{"b_lC_BTNCHANGE:&Ändra: allt\nÄndra konto", "&Ändra: allt", "Ändra konto", true, false},
                 {"s_CC_UPARROW|UPARROWDIS:", "", "", true, true},
                 {"b_CC_BTNDELETE\nTa bort", "", "Ta bort", true, false},
                 {"Klockan 10:30", "Klockan 10:30", "", false, false}};
    for (const auto& [caption, text, tip, picture, flat] : cases) {
        const CPButton button(caption);
        EXPECT_EQ(std::tuple(button.text(), button.toolTip(), !button.icon().isNull(), button.isFlat()),
                  std::tuple(text, tip, picture, flat));
    }
}

TEST(PushButton, IsTheDefaultWhileItHasTheFocus)
{
    TestDialog dialog(Column{Edit(10), Buttons{Ok(), Cancel()}});
    ShowActive(dialog);
    dialog.GotoCtrl(IdCancel);
    EXPECT_TRUE(dialog.GetButton(IdCancel)->isDefault());
    dialog.GotoCtrl(10);
    EXPECT_TRUE(dialog.GetButton(IdEndWithOk)->isDefault());
    EXPECT_FALSE(dialog.GetButton(IdCancel)->isDefault());
}

TEST(SpinStrip, StepsByClickAndByDrag)
{
    CDInt value;
    value = 10;
    TestDialog dialog(WithSpin(Edit(10, value)));
    ShowActive(dialog);
    auto* strip = dialog.findChild<CPMScroll*>();
    // The strip is split at its middle: 6 pixels below it is a step down, from 10 to 9.
    const QPoint middle(5, strip->height() / 2);
    QTest::mouseClick(strip, Qt::LeftButton, {}, middle + QPoint(0, 6));
    EXPECT_EQ(value.GetInt(), 9);
    // Dragging 10 pixels upwards takes 9 to 14, which is one step for every two pixels.
    QTest::mousePress(strip, Qt::LeftButton, {}, middle);
    QTest::mouseMove(strip, middle - QPoint(0, 10));
    QTest::mouseRelease(strip, Qt::LeftButton);
    EXPECT_EQ(value.GetInt(), 14);
}

// A text button whose command is "0" opens and closes its area, as Alt+Down and Alt+Up do, and brings the opened area into view; its
// fixed background is light yellow.
TEST(TextButton, FoldsItsAreaAndShowsItOpened)
{
    QScrollArea scroll;
    scroll.resize(300, 200);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* button = new CPTextButton({.kind = CTextAction::Kind::Command, .target = QStringLiteral("0"), .text = QStringLiteral("Mer")});
    column->addWidget(button);
    // The gap is three times the height of the view, so the area lies out of sight and the bar has
    // to move to show it.
    column->addSpacing(600);
    auto* area = new CPArea(CPArea::Kind::Framed);
    area->SetCaption(QStringLiteral("Mer"));
    area->Body().setMinimumHeight(100);
    column->addWidget(area);
    scroll.setWidget(page);
    scroll.setWidgetResizable(true);
    button->SetArea(area);
    area->SetExpanded(false);
    scroll.show();
    QCoreApplication::processEvents();

    button->click();
    EXPECT_TRUE(area->IsExpanded());
    EXPECT_GT(scroll.verticalScrollBar()->value(), 0) << "the opened area is brought into view";
    button->click();
    EXPECT_FALSE(area->IsExpanded());
    QTest::keyClick(button, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(area->IsExpanded());
    QTest::keyClick(button, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(area->IsExpanded());

    button->SetFixedBackground(true);
    const QImage shown = button->grab().toImage();
    // A pixel close to the corner lies clear of the caption and shows the background alone.
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 255, 224));
}
