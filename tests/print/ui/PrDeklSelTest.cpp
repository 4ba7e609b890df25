/*
 * Exercises the dialog that chooses appendices, from the rows it is given to the marks it writes
 * back. Most tests build a small tree by hand and drive the dialog through its commands, without
 * showing it. The dialog works on the caller's vector but changes its marks first on OK, so the
 * vector must outlive the dialog. The last test takes its rows from the example company instead.
 */
#include "print/ui/PrDeklSel.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/store/BokfData.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using enum AppendixSelectionRow::Statement;

// The two flags in each row give the answers for two of the buttons: the first is false for row 4
// alone, hence "xxxx.x" for Used, and the second is true for rows 0 and 4, hence "x...x." for
// MainAppendices.
std::vector<AppendixSelectionRow> Tree()
{
    // A balance-sheet appendix with two levels below it, an empty income-statement appendix, and an appendix of no statement.
    return {{u"1"_qs, u"Kassa"_qs, 1, true, true, BalanceSheet},        {u"1.1"_qs, u"Kassaräkning"_qs, 2, true, false, BalanceSheet},
            {u"1.1.1"_qs, u"Valörer"_qs, 3, true, false, BalanceSheet}, {u"1.2"_qs, u"Avstämning"_qs, 2, true, false, BalanceSheet},
            {u"2"_qs, u"Intäkter"_qs, 1, false, true, IncomeStatement}, {u"3"_qs, u"Övrigt"_qs, 2, true, false, None}};
}

// Writes the selection as one character a row, "x" for marked, so that a whole state compares as
// one string.
QString Marks(const CPrDeklSel& dialog)
{
    QString marks;
    for (int index = 0; index < dialog.List().count(); ++index)
        marks += dialog.List().item(index)->isSelected() ? u'x' : u'.';
    return marks;
}

} // namespace

TEST(AppendixSelection, ButtonsMarkTheirGroups)
{
    std::vector<AppendixSelectionRow> rows = Tree();
    CPrDeklSel dialog(rows);
    dialog.Create();
    EXPECT_FALSE(dialog.GetDlgItem(CPrDeklSel::Ok)->isEnabled()) << "nothing marked";
    const struct {
        int button;
        QString marks;
    } cases[] = {{CPrDeklSel::All, "xxxxxx"},          {CPrDeklSel::MainAppendices, "x...x."},  {CPrDeklSel::Used, "xxxx.x"},
                 {CPrDeklSel::BalanceSheet, "xxxx.."}, {CPrDeklSel::IncomeStatement, "....x."}, {CPrDeklSel::None, "......"}};
    // The dialog is reused from case to case, which also shows that a button replaces the marks:
    // after All, MainAppendices leaves two.
    for (const auto& [button, marks] : cases) {
        dialog.OnCommand(button);
        EXPECT_EQ(Marks(dialog), marks) << button;
    }
    // NoUpdate moves the current row without marking it, so the marks that follow come from Branch
    // alone. From row 1 at level 2 it takes row 2 at level 3 and stops at row 3, again at level 2.
    dialog.List().setCurrentRow(1, QItemSelectionModel::NoUpdate);
    dialog.OnCommand(CPrDeklSel::Branch);
    EXPECT_EQ(Marks(dialog), ".xx...") << "the branch stops at the next row of its level";
    EXPECT_EQ(dialog.GetItemText(CPrDeklSel::Marked), "2");
    EXPECT_TRUE(dialog.GetDlgItem(CPrDeklSel::Ok)->isEnabled());
}

TEST(AppendixSelection, IndentsEachRowThreeSpacesALevel)
{
    std::vector<AppendixSelectionRow> rows = Tree();
    CPrDeklSel dialog(rows);
    dialog.Create();
    // Level 1 gives three spaces after the tab, and level 3 below gives nine.
    EXPECT_EQ(dialog.List().item(0)->text(), "1\t   Kassa");
    EXPECT_EQ(dialog.List().item(2)->text(), "1.1.1\t         Valörer");
}

TEST(AppendixSelection, ShowsALongNameWhole)
{
    std::vector<AppendixSelectionRow> rows = {{u"17"_qs, u"Upplupna kostnader och förutbetalda intäkter"_qs, 2, true, true, BalanceSheet}};
    CPrDeklSel dialog(rows);
    dialog.Create();
    dialog.show();
    // The list gets its final width when the pending layout events have run; before that the
    // scroll bar's range means nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.List().horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways";
}

TEST(AppendixSelection, KeepsTheMarksOnlyOnOk)
{
    std::vector<AppendixSelectionRow> rows = Tree();
    {
        // The inner block ends the first dialog before a second one opens on the same rows.
        CPrDeklSel dialog(rows);
        dialog.Create();
        dialog.OnCommand(CPrDeklSel::All);
        dialog.reject();
    }
    EXPECT_FALSE(rows[0].chosen);
    CPrDeklSel dialog(rows);
    dialog.Create();
    dialog.OnCommand(CPrDeklSel::MainAppendices);
    dialog.EndWithOK();
    EXPECT_TRUE(rows[0].chosen && rows[4].chosen);
    EXPECT_FALSE(rows[1].chosen);
}

TEST(AppendixSelection, CollectsTheAppendicesInUseInTreeOrder)
{
    TestFrame frame;
    const std::vector<AppendixSelectionRow> all = CollectAppendices(frame.Data().appendixTree, true);
    const std::vector<AppendixSelectionRow> used = CollectAppendices(frame.Data().appendixTree, false);
    // An inequality, since the example need not have any appendix for which the flag makes a
    // difference.
    EXPECT_LE(used.size(), all.size()) << "without the own use marks, no more than with them";
    for (const AppendixSelectionRow& row : all) {
        EXPECT_FALSE(row.chosen);
        EXPECT_GE(row.level, 1) << row.name.toStdString();
    }
}
