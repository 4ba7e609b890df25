/*
 * Checks the grid that edits a table's column definitions, and how a report table shows numbers
 * and headings. CArDefAltGrid has one row for each column of the table, with its heading, kind,
 * year and width as cells. Edits are made there first, and ApplyColumnDefinitions then carries the
 * definitions and the number of shown columns to the table, moving the cells along. The last test
 * leaves the definitions and looks at the texts that CAltGridData gives for the cells.
 */
#include "Util/PUtil/values/DNum.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/ui/AltGridData.h"
#include "report/ui/ArDefAltGrid.h"
#include "report/ui/fixtures/ReportFrame.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

struct ColumnDefinitions : testing::Test, TestReport {
    ColumnDefinitions()
    {
        EXPECT_TRUE(ReadData(R"(\RUB1 "Not" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "2025" \KOLUMN \BELOPP "2024"
                               \RAD "Ingående" "100" "90" \RAD "Utgående" "120" "100")"));
    }
    CRepTabell& Table() const { return *Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0); }

    // Each row's cells, as "Ingående 100 90|Utgående 120 100", and the headings first.
    QString Cells() const
    {
        // An empty text still gets its separator: the empty first heading makes the line begin
        // with a blank, and an empty amount between two others shows as two blanks.
        QStringList rows;
        QStringList headings;
        for (int column = 0; column < Table().GetColumnCount(); ++column)
            headings << Table().GetColumnHeading(column, Language::Swedish);
        rows << headings.join(u' ');
        for (int row = 0; row < Table().GetRowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < Table().GetColumnCount(); ++column)
                cells << Table().GetCellText(column, row);
            rows << cells.join(u' ');
        }
        return rows.join(u'|');
    }
};

} // namespace

TEST_F(ColumnDefinitions, TakeTheCellsAlongWhenAColumnInTheMiddleGoesOrComes)
{
    CArDefAltGrid grid(Table(), books.closing);
    // The two amount columns take 17 each and the text column the rest: 100 - 17 - 17 = 66.
    EXPECT_EQ(grid.GetCellText(0, CArDefAltGrid::WidthColumn), "66");
    EXPECT_EQ(grid.GetCellText(1, CArDefAltGrid::WidthColumn), "17");

    // Removes the column of 2025. The amounts of 2024 must move from column 2 to column 1 with
    // their heading, not stay at their old index.
    ASSERT_TRUE(grid.DeleteColumn(1));
    ApplyColumnDefinitions(Table(), grid.GetDefinitions(), grid.GetColumnCount());
    EXPECT_EQ(Cells(), " 2024|Ingående 90|Utgående 100");

    // A new grid starts from the table as it now stands, with two columns.
    CArDefAltGrid again(Table(), books.closing);
    again.InsertColumn(1);
    ASSERT_TRUE(again.SetCellText(1, CArDefAltGrid::HeadingColumn, QStringLiteral("Ny")));
    ApplyColumnDefinitions(Table(), again.GetDefinitions(), again.GetColumnCount());
    // The inserted column is empty in both rows, and 90 and 100 have moved one step to the right.
    EXPECT_EQ(Cells(), " Ny 2024|Ingående  90|Utgående  100");
    // Nothing set a kind for the new column, so this is the one that an inserted column gets.
    EXPECT_EQ(Table().GetColumnKind(1), CellKind::Amount);
}

TEST_F(ColumnDefinitions, KeepHiddenColumnsForAHigherCountAndCheckWhatIsTyped)
{
    CArDefAltGrid grid(Table(), books.closing);
    // The year takes only words that it knows: a refused one returns false, while "föregående" is
    // stored and read back.
    EXPECT_FALSE(grid.SetCellText(1, CArDefAltGrid::YearColumn, QStringLiteral("I fjol")));
    EXPECT_TRUE(grid.SetCellText(1, CArDefAltGrid::YearColumn, QStringLiteral("föregående")));
    EXPECT_EQ(grid.GetCellText(1, CArDefAltGrid::YearColumn), "föregående");

    // A lower count only hides the definitions beyond it, so that raising it again brings back
    // their headings and kinds.
    grid.SetColumnCount(1);
    grid.SetColumnCount(3);
    EXPECT_EQ(grid.GetCellText(2, CArDefAltGrid::HeadingColumn), "2024");
    EXPECT_EQ(grid.GetCellText(2, CArDefAltGrid::KindColumn), "Belopp ingen decimal");

    // A text column that becomes a number loses its width, and gets the numbers' width.
    ASSERT_TRUE(grid.SetCellText(0, CArDefAltGrid::KindColumn, QStringLiteral("Tal")));
    EXPECT_EQ(grid.GetCellText(0, CArDefAltGrid::WidthColumn), "17");
    // A width typed with a point is refused and the column keeps its width, where it was read as 0, no width of its own.
    EXPECT_FALSE(grid.SetCellText(0, CArDefAltGrid::WidthColumn, QStringLiteral("1.5")));
    EXPECT_EQ(User().LastText(), InvalidNumberText());
    EXPECT_EQ(grid.GetCellText(0, CArDefAltGrid::WidthColumn), "17");

    // The last shown column cannot be deleted, even though two hidden definitions remain behind
    // it.
    CArDefAltGrid single(Table(), books.closing);
    single.SetColumnCount(1);
    EXPECT_FALSE(single.DeleteColumn(0));

    // Set after the grid was made, and yet the next edit is refused, so the setting must be looked
    // up at the time of the edit.
    books.closing.digitalSubmission = true;
    EXPECT_FALSE(grid.SetCellText(0, CArDefAltGrid::HeadingColumn, QStringLiteral("X")));
    EXPECT_EQ(User().LastText(), "Ändringar i denna dialog får inte göras när digital inlämning är vald. ");
}

// The shown columns share the whole width, also when fewer are shown than the definitions kept: the multi-year overview of the
// shipped report, with two of its five columns taken away, prints as wide as the page.
TEST(ColumnDefinitionsOfTheReport, ShareTheWholeWidthAmongTheShownColumns)
{
    ReportFrame frame(RuleSet::K3);
    ASSERT_TRUE(frame.MakeDefaultReport());
    CRepTabell* overview = nullptr;
    for (CReportRub* rubric : frame.Data().GetReport().GetDataDoc()->GetAllRubrics())
        if (rubric->name == u"Flerårsöversikt" && rubric->GetCurrentAlt())
            overview = rubric->GetCurrentAlt()->GetTable(0);
    ASSERT_TRUE(overview);
    ASSERT_EQ(overview->GetColumnCount(), 5);
    const auto widths = [](const CArDefAltGrid& grid) {
        QStringList shown;
        for (int row = 0; row < grid.GetColumnCount(); ++row)
            shown << grid.GetCellText(row, CArDefAltGrid::WidthColumn);
        return shown.join(u' ');
    };
    CArDefAltGrid grid(*overview, frame.GetBooks().closing);
    EXPECT_EQ(widths(grid), "40 15 15 15 15");
    // The two hidden columns give their 15 each to the text column: 40 + 30 = 70.
    grid.SetColumnCount(3);
    EXPECT_EQ(widths(grid), "70 15 15");
    // Deleting a shown column also lowers the count, here from 3 to 2, and its 15 goes to the text
    // column: 70 + 15 = 85.
    ASSERT_TRUE(grid.DeleteColumn(2));
    EXPECT_EQ(widths(grid), "85 15");
    // Column 1 was shown all along and keeps its 15, while the three that come back get 17 each,
    // which leaves 100 - 15 - 51 = 34 for the text.
    grid.SetColumnCount(5);
    EXPECT_EQ(widths(grid), "34 15 17 17 17") << "the columns that come back take the numbers' width, the text the rest";
    grid.SetColumnCount(3);
    ApplyColumnDefinitions(*overview, grid.GetDefinitions(), grid.GetColumnCount());
    int total = 0;
    // Adds up the widths in the table itself, now three columns, as the earlier checks read only
    // the grid.
    for (int column = 0; column < overview->GetColumnCount(); ++column)
        total += overview->GetColumnWidth(column);
    EXPECT_EQ(total, 100);
}

TEST(AltGrid, ShowsNumbersByTheirColumnsKind)
{
    TestReport report;
    ASSERT_TRUE(report.ReadData(R"(\RUB1 "Not" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \TAL "" \KOLUMN \TAL1 "" \KOLUMN \TAL2 ""
                                  \RAD "12,5" "12,500000" "1,25" "12,5" \RAD "x" "abc" "3" "" )"));
    CReportRub& rubric = *report.Data().GetRubricAt(0);
    CAltGridData grid;
    grid.SetTable(&rubric, rubric.GetCurrentAlt()->GetTable(0));
    ASSERT_EQ(grid.GetRowCount(), 4) << "headings, two rows and the row for a new one";
    const QStringList shown{grid.GetCellText(1, 0), grid.GetCellText(1, 1), grid.GetCellText(1, 2), grid.GetCellText(1, 3)};
    // The kind sets the fewest decimals, not the most: "12,500000" loses its trailing zeros,
    // "1,25" keeps both decimals in a \TAL1 column, and "12,5" is filled up to "12,50" in a \TAL2
    // column.
    EXPECT_EQ(shown, (QStringList{"12,5", "12,5", "1,25", "12,50"}));
    // A text that is no number is shown as it stands, and below an empty cell stays empty instead
    // of becoming a zero.
    EXPECT_EQ(grid.GetCellText(2, 1), "abc");
    EXPECT_EQ(grid.GetCellText(2, 2), "3,0");
    EXPECT_EQ(grid.GetCellText(2, 3), "");

    // A heading of the signing section's dates is broken after the dash in its middle; other documents keep theirs.
    ASSERT_TRUE(grid.SetCellText(0, 0, QStringLiteral("2025-01-01-2025-12-31")));
    EXPECT_EQ(grid.GetCellText(0, 0), "2025-01-01-2025-12-31");
    rubric.docId = QStringLiteral("S4003");
    ASSERT_TRUE(grid.SetCellText(0, 0, QStringLiteral("2025-01-01-2025-12-31")));
    // The heading has 21 characters with a dash as the eleventh, its exact middle; the break comes
    // after that dash, which stays on the first line, and the dashes within the dates break
    // nothing.
    EXPECT_EQ(grid.GetCellText(0, 0), "2025-01-01-\r\n2025-12-31");
}
