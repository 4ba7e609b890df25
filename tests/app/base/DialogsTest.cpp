/*
 * Plays the user against the tabbed and modal dialogs, the calculator, the system information
 * grid, the caption buttons and the bitmap menus, and checks what those widgets then show. The
 * dialog tests call ShowActive first, because PressKey and TypeText name no receiver and depend on
 * which window has the keyboard. Results are read back as item text, focus, visibility, grabbed
 * pixels or the beeps counted by User(). The colour test works without a window: it writes a
 * scheme to the settings file and reads it through CVallkorColor. The calculator memory is shared
 * between instances, so the test that needs it empties it first.
 */
#include "SamplePages.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Settings.h"
#include "app/base/CaptionGlyphButton.h"
#include "app/base/PBmpMenu.h"
#include "app/base/VallkorColor.h"
#include "app/base/dialogs/ModalContainerDlg.h"
#include "app/base/tools/CalculatorDlg.h"
#include "app/base/tools/SystemInfoDlg.h"

#include <QTabBar>
#include <gtest/gtest.h>

namespace {

constexpr int calculatorDisplay = 1401;
constexpr int systemInfoGrid = 1495;

} // namespace

TEST(TabPages, AreReachedByKeysAndByChecks)
{
    TabbedDialog dialog;
    ShowActive(dialog);
    PressKey(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(dialog.GetCurrentPage(), 1);
    // From page 1 the Right arrow is expected to reach page 0, so the tabs go round instead of
    // stopping at the end.
    QTest::keyClick(dialog.findChild<QTabBar*>(), Qt::Key_Right);
    EXPECT_EQ(dialog.GetCurrentPage(), 0);

    // The error points at a field on the second page while page 0 is shown, so ReportChecks has to
    // change page before Town can take the focus.
    dialog.AddError({.message = "Ort saknas.", .connector = &dialog.second.town});
    EXPECT_FALSE(dialog.ReportChecks(CheckErrors::Block));
    EXPECT_TRUE(dialog.second.GetDlgItem(PlainPage::Town)->hasFocus());

    // A page inside the tabs cannot close itself: its IdOk leaves it visible, and Escape then
    // closes the whole dialog.
    dialog.second.CloseWithResult(IdOk);
    EXPECT_TRUE(dialog.second.isVisible());
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Gallery, TabPages)
{
    TabbedDialog dialog;
    ShowInGallery(dialog, "tabs");
}

TEST(ModalContainer, EndsWithItsPage)
{
    PlainPage page;
    CModalContainerDlg container(page);
    // The timer is started before DoModal, which blocks until the page ends. It fires inside the
    // modal loop, and the page's result 7 becomes the return value.
    QTimer::singleShot(0, [&] { page.CloseWithResult(7); });
    EXPECT_EQ(container.DoModal(), 7);
    EXPECT_EQ(container.windowTitle(), "Grunduppgifter");

    ShowActive(container);
    // Return moves the keyboard on to Town and leaves the container open, so it is the Escape
    // after it that gives IdCancel.
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(page.GetDlgItem(PlainPage::Town)->hasFocus());
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(container.result(), IdCancel);
}

TEST(Calculator, WorksFromLeftToRight)
{
    const struct {
        // Operators run in the order typed: 2+3*4 is (2+3)*4 = 20, not 14. In 8+-3 the later
        // operator replaces the earlier, giving 5. In 00,,5x the second comma and the x beep,
        // while the extra zero is dropped silently. After = a digit starts a new number, so the
        // last row shows 9.
        QStringView keys;
        QString shown;
        int beeps;
    } cases[] = {{u"2+3*4=", "20", 0}, {u"1/3=", "0,33333333333333", 0}, {u"7/0=", "#", 1},
                 {u"8+-3=", "5", 0},   {u"200*25%=", "50", 0},           {u"00,,5x", "0,5", 2},
                 {u",5*4=9", "9", 0}};
    for (const auto& [keys, shown, beeps] : cases) {
        CCalculatorDlg calculator;
        ShowActive(calculator);
        // The count lives in User(), outside the calculator, and has to start from zero for each
        // row.
        User().beeps = 0;
        TypeText(keys);
        EXPECT_EQ(calculator.GetItemText(calculatorDisplay), shown);
        EXPECT_EQ(User().beeps, beeps) << shown;
    }
}

TEST(Calculator, KeepsItsMemoryAndDropsTheOperationBeforeIt)
{
    Calculator::ClearMemory();
    Calculator first;
    first.display = "2";
    first.Apply(Calculator::Operator::Add);
    first.Edit();
    first.display = "3";
    // Adding to the memory drops the pending 2+, so Equals leaves 3 instead of making 5. The
    // second calculator recalls the same 3 because the memory is common to both.
    first.AddToMemory();
    first.Apply(Calculator::Operator::Equals);
    Calculator second;
    second.RecallMemory();
    EXPECT_EQ(first.display, "3");
    EXPECT_EQ(second.display, "3");
}

TEST(Calculator, HandsOnlyANumberBackToItsField)
{
    CDNum2 amount;
    amount.SetText(u"12345,50");
    TestDialog dialog(ui::Edit(10, amount));
    // The first round makes 12345,50 * 2 = 24691 and hands it to the field. The second divides
    // that by zero, which is no number, so the field keeps 24691 and the dialog has seen one
    // change in all.
    for (const QStringView keys : {u"*2", u"/0"}) {
        ShowActive(dialog);
        CCalculatorDlg calculator(&dialog);
        ShowActive(calculator);
        TypeText(keys);
        PressKey(Qt::Key_Return);
        PressKey(Qt::Key_Return);
        EXPECT_FALSE(calculator.isVisible());
        EXPECT_EQ(amount, CNum2::FromText(u"24691"));
    }
    EXPECT_EQ(dialog.events.count("changed 10"), 1);
}

TEST(SystemInfo, ShowsMemoryAndFolders)
{
    const CSystemInfoGridData table({{"Minne", SystemInfo::FreeMemoryShare}, {"Logg", SystemInfo::LogFolder}});
    EXPECT_TRUE(table.GetCellText(0, 1).contains(QRegularExpression("^\\d{1,3}%$")));
    EXPECT_FALSE(table.IsFolderRow(0));
    EXPECT_TRUE(table.IsFolderRow(1) && QDir(table.GetCellText(1, 1)).exists());

    // The captions never hold the current cell, so the arrows walk the values from the start.
    CSystemInfoDlg dialog;
    ShowActive(dialog);
    auto* grid = dialog.GetItem<CPGrid>(systemInfoGrid);
    ASSERT_TRUE(grid);
    grid->setFocus();
    PressKey(Qt::Key_Down);
    EXPECT_EQ(grid->GetCurrentCell(), (GridCell{1, 1}));
}

TEST(ColorScheme, KeepsWhatAStoredSchemeLeavesOut)
{
    // The stored 192, 192, 192 does not come through as the dialog background, which stays 210,
    // 210, 210, whereas the stored red is used. ViewBkColor has two parts where a colour needs
    // three, so its default remains.
    WriteColorSetting(u"ColorScheme 3", u"DlgBkColor", {192, 192, 192});
    WriteColorSetting(u"ColorScheme 3", u"ViewTextColor", Qt::red);
    WriteIniString(u"ColorScheme 3", u"ViewBkColor", u"1,2", SettingsFilePath());
    CVallkorColor colors;
    colors.LoadColorScheme(3);
    EXPECT_EQ(colors.GetColor(ColorId::DialogBack), QColor(210, 210, 210));
    EXPECT_EQ(colors.GetColor(SchemeColor::ViewText), QColor(255, 0, 0));
    EXPECT_EQ(colors.GetColor(SchemeColor::ViewBack), QColor(248, 249, 250));
    EXPECT_EQ(colors.GetColor(ColorId{7}), QColor(255, 255, 224));
    // With system usage the scheme's own header colour gives way to the window colour of a plain
    // CPColor.
    colors.usage = ColorUsage::System;
    EXPECT_EQ(colors.GetColor(SchemeColor::HeaderBack), CPColor().GetColor(ColorId::Window));
}

TEST(CaptionButtons, AreACrossOrAPinThatShowsItsState)
{
    const CCaptionGlyphButton close;
    EXPECT_EQ(close.GetRect().size(), QSize(11, 11));
    EXPECT_FALSE(close.isCheckable());
    CCaptionGlyphButton pin(u"PIN_UP"_qs, u"PIN_DOWN"_qs);
    EXPECT_EQ(pin.GetRect().size(), QSize(14, 13));
    // The cache key identifies the icon's contents, so it is read before the click and must differ
    // once the pin is down.
    const qint64 up = pin.icon().cacheKey();
    pin.click();
    EXPECT_TRUE(pin.isChecked());
    EXPECT_NE(pin.icon().cacheKey(), up);
}

// The picture column of the flat look is grey, and a disabled item leaves it empty.
TEST(BitmapMenus, ADisabledItemShowsNoPicture)
{
    CPBmpMenu menu;
    UseMenuLook(menu, MenuLook::Flat);
    QAction* shown = menu.AddItem(u"&Räknare...\tF8|MENU_CALC", 40772, [](int) {});
    QAction* greyed = menu.AddItem(u"&Kalender...|MENU_CALC", 40773, [](int) {});
    greyed->setEnabled(false);
    menu.ensurePolished();
    const QImage image = menu.grab().toImage();
    const auto columnIsPlain = [&](QAction* item) {
        const QRect row = menu.actionGeometry(item);
        // Halving and doubling makes the width odd: a row of 22 or 23 pixels gives a column of 23.
        const int columnWidth = row.height() / 2 * 2 + 1;
        // The first and last pixel lines of the row are left out. The image can have more pixels
        // than the menu has units, so each position is scaled by the ratio of their sizes before
        // it is read.
        for (int y = row.top() + 1; y < row.bottom(); ++y)
            for (int x = row.left(); x < row.left() + columnWidth; ++x)
                if (image.pixel(x * image.width() / menu.width(), y * image.height() / menu.height()) != qRgb(0xB1, 0xB1, 0xB1))
                    return false;
        return true;
    };
    EXPECT_FALSE(columnIsPlain(shown));
    EXPECT_TRUE(columnIsPlain(greyed));
}

TEST(BitmapMenus, ASeparatorIsHalfAsHighAsAnItemInTheFlatLook)
{
    CPBmpMenu menu;
    UseMenuLook(menu, MenuLook::Flat);
    QAction* item = menu.AddItem(u"&Räknare...\tF8|MENU_CALC", 40772, [](int) {});
    QAction* separator = menu.addSeparator();
    menu.AddItem(u"&Om Kelvo Vallkor...", 57664, [](int) {});
    menu.ensurePolished();
    menu.adjustSize();
    // The halving is in whole pixels: an item 23 high asks for a separator of 11.
    EXPECT_EQ(menu.actionGeometry(separator).height(), menu.actionGeometry(item).height() / 2);
}

TEST(BitmapMenus, RunTheCommandOfAnItemAndShowItsPicture)
{
    CPBmpMenu menu;
    int ran = 0;
    // The part after the bar names the picture and is cut from the text, while the ampersand and
    // the tab before the key stay. An item without a bar gets no icon.
    QAction* item = menu.AddItem(u"&Räknare...\tF8|MENU_CALC", 40772, [&ran](int id) { ran = id; });
    QAction* plain = menu.AddItem(u"&Om Kelvo Vallkor...", 57664, [](int) {});
    EXPECT_EQ(item->text(), "&Räknare...\tF8");
    EXPECT_FALSE(item->icon().isNull());
    EXPECT_TRUE(plain->icon().isNull());
    item->trigger();
    EXPECT_EQ(ran, 40772);
}
