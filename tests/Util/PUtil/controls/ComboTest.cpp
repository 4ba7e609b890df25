/*
 * Checks how a combo keeps its list, its text field and a bound CDString in step, for the kinds
 * List, Editable and AutoComplete. Items are mostly added after the combo is made, so a value or
 * text may be there before the item that matches it. Selections made from code are told from the
 * user's by the host's events list.
 */
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/values/DString.h"

#include <QAbstractItemView>

#include <gtest/gtest.h>

using namespace ui;

TEST(Combo, BindsTheDataWhenItemsHaveSome)
{
    CDString value;
    value = "2";
    CPCombo* combo = nullptr;
    TestDialog dialog(DropDown(10, value).Into(combo));
    ShowActive(dialog);
    // Tabs part the items and a bar parts text from data. The empty piece between the two tabs
    // makes no item, which leaves three. The waiting "2" then picks "Två" without any event.
    combo->AddItemsWithDataFromText(u"Ett|1\tTvå|2\t\tInget");
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->GetText(), "Två");
    EXPECT_EQ(dialog.events, QStringList{});

    PressKey(Qt::Key_Up);
    EXPECT_EQ(value.GetText(), "1");
    EXPECT_EQ(dialog.events, (QStringList{"changed 10", "committed 10"}));
    EXPECT_EQ(combo->SelectByCode(7), CPCombo::NoItem);
}

TEST(Combo, DropsDownItsOwnListFittedToItsItems)
{
    for (const ComboKind kind : {ComboKind::List, ComboKind::Editable}) {
        auto* combo = new CPCombo(kind);
        // The combo is kept narrow, so the long item has to make the list wider than the combo
        // itself.
        TestDialog dialog(Widget(10, combo).Width(6));
        ShowActive(dialog);
        combo->AddItems({"Alfa", "Ett mycket långt namn på ett val"});
        combo->FitDroppedWidth();
        combo->showPopup();
        QAbstractItemView* list = static_cast<QComboBox*>(combo)->view();
        EXPECT_STREQ(list->metaObject()->className(), "QListView") << int(kind);
        EXPECT_TRUE(list->isVisible()) << int(kind);
        EXPECT_GT(list->minimumWidth(), combo->width()) << int(kind);
        combo->hidePopup();
    }
}

TEST(Combo, ARefusingHostStopsEveryRoadIn)
{
    for (const ComboKind kind : {ComboKind::List, ComboKind::Editable}) {
        auto* combo = new CPCombo(kind);
        TestDialog dialog(Widget(10, combo).Enabled(true));
        ShowActive(dialog);
        combo->AddItems({"Alfa", "Beta"});
        combo->SelectText("Alfa");
        dialog.allowsChanges = false;
        PressKey(Qt::Key_Down);
        TypeText(u"B");
        PressKey(Qt::Key_F4);
        const QPointF centre = combo->rect().center();
        // One notch downwards, which would go from "Alfa" to "Beta". Arrow, letter, F4 and wheel
        // are each refused once, hence four entries.
        QWheelEvent wheel(centre, combo->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        EXPECT_EQ(combo->GetText(), "Alfa");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(dialog.events, QStringList(4, "denied 10"));
        // The same wheel event now gets through, which shows that the refusal was what stopped it.
        dialog.allowsChanges = true;
        QApplication::sendEvent(combo, &wheel);
        EXPECT_EQ(combo->GetText(), "Beta");
    }
}

TEST(Combo, KeepsAnUnlistedTextOnlyInATextField)
{
    CPCombo list;
    CPCombo editable(ComboKind::Editable);
    for (CPCombo* combo : {&list, &editable}) {
        combo->AddItem("Lund");
        EXPECT_EQ(combo->currentIndex(), CPCombo::NoItem);
        combo->SelectText("ystad");
        // Clearing the items with Reselect::Yes leaves "ystad" in the text field, while the plain
        // list has nowhere to keep it.
        combo->ResetContent(Reselect::Yes);
    }
    EXPECT_EQ(list.GetText(), "");
    // The kept text finds "YSTAD" whatever the case, and the item takes over the spelling of the
    // field.
    editable.AddItems({"Lund", "YSTAD"});
    EXPECT_EQ(editable.currentIndex(), 1);
    EXPECT_EQ(editable.itemText(1), "ystad");
}

TEST(Combo, CompletesWhatIsTypedButNotWhatIsDeleted)
{
    CDString value;
    CPCombo* combo = nullptr;
    TestDialog dialog(Column{EditCombo(10, value, ComboKind::AutoComplete).Items({"Västerås", "Växjö"}).Into(combo), Edit(11)});
    ShowActive(dialog);
    TypeText(u"väs");
    EXPECT_EQ(value.GetText(), "västerås");
    EXPECT_EQ(combo->GetEdit()->selectedText(), "terås");
    // The first Backspace removes the selected "terås", the second the "s". Completing again here
    // would put back what was just deleted.
    PressKey(Qt::Key_Backspace);
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(value.GetText(), "vä");
    TypeText(u"x");
    EXPECT_EQ(combo->currentIndex(), 1);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.FocusedId(), 11);
    EXPECT_EQ(value.GetText(), "växjö");
    EXPECT_EQ(combo->GetText(), "växjö");
    EXPECT_EQ(dialog.events.last(), "committed 10");
}

TEST(Combo, IsInvalidWhenItsTextFieldIs)
{
    CPCombo combo(ComboKind::Editable);
    combo.GetEdit()->SetEditFlags({TypeId::OrgNo});
    // The flags sit on the inner text field, and the combo answers for it: a whole number passes,
    // its first four digits do not.
    combo.SelectText("559999-0016");
    EXPECT_TRUE(combo.IsContentValid());
    combo.SelectText("5599");
    EXPECT_FALSE(combo.IsContentValid());
}
