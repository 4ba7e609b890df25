#include "app/base/dialogs/VallkorBaseDialog.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "report/ui/AltGridData.h"
#include "report/ui/TranslateAltGridData.h"

#include <gtest/gtest.h>

namespace {

// Grid row 0 holds the headings, rows 1-3 the table's rows, row 4 takes a new one.
struct CellLocks : testing::Test, TestReport {
    CellLocks()
    {
        EXPECT_TRUE(ReadData(R"(\RUB1 "Not" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "2025"
                               \RAD \ELEMENTNAMN "Maskiner" "Maskiner" "100" \RAD "Rubrik" "" \RAD "Summa" "#SUM#")"));
        Rubric().docId = QStringLiteral("S1410");
        grid.SetTable(&Rubric(), Table());
    }
    CReportRub& Rubric() const { return *Data().GetRubricAt(0); }
    CRepTabell* Table() const { return Rubric().GetCurrentAlt()->GetTable(0); }
    void Digital(bool templates, bool submission)
    {
        books.closing.digitalClosing = templates;
        books.closing.digitalSubmission = submission;
    }
    CAltGridData grid;
};

} // namespace

TEST_F(CellLocks, LeaveEveryCellFreeWithoutDigitalSubmission)
{
    for (const auto& [templates, submission] : {std::pair{false, false}, std::pair{true, false}})
        for (int row = 0; row <= 4; ++row)
            for (int col = 0; col < 2; ++col) {
                Digital(templates, submission);
                EXPECT_FALSE(grid.IsCellReadOnly(row, col)) << row << " " << col;
            }
}

TEST_F(CellLocks, LockHeadingsSumsAndCellsWithoutAnElementNameInADigitalReport)
{
    Digital(true, true);
    const struct {
        int row, col;
        bool locked;
    } cases[] = {
        {0, 1, true},  // the headings
        {1, 0, true},  // a row's text, under the row's element name
        {1, 1, false}, // its amount, under the row's element name
        {2, 1, true},  // no element name anywhere
        {3, 1, true},  // a sum
        {4, 1, true},  // the row that takes a new one
    };
    for (const auto& [row, col, locked] : cases)
        EXPECT_EQ(grid.IsCellReadOnly(row, col), locked) << row << " " << col;

    Table()->GetRow(0)->elementName = QStringLiteral("MaskinerAbstract");
    EXPECT_TRUE(grid.IsCellReadOnly(1, 1));
    Table()->GetCell(1, 1)->elementName = QStringLiteral("Rubrikbelopp");
    EXPECT_FALSE(grid.IsCellReadOnly(2, 1));

    // The signatures' tables and an alternative marked free stay free.
    Rubric().docId = QStringLiteral("S1910");
    EXPECT_FALSE(grid.IsCellReadOnly(3, 1));
    Rubric().docId = QStringLiteral("S1410");
    Rubric().GetCurrentAlt()->xbrlNoExport = true;
    EXPECT_FALSE(grid.IsCellReadOnly(3, 1));
}

TEST_F(CellLocks, ShowWhatMayBeTypedIntoInADigitalReport)
{
    const QColor editable{0xFF, 0xFF, 0xE0};
    Digital(true, true);
    EXPECT_EQ(grid.BuildCellStyle(1, 1).backColor, editable);
    for (const auto& [row, col] : {std::pair{2, 1}, {3, 1}, {4, 1}})
        EXPECT_NE(grid.BuildCellStyle(row, col).backColor, editable) << row << " " << col;
    EXPECT_EQ(grid.BuildCellStyle(0, 1).backColor, QColor(0xE3, 0xE3, 0xE3));
    // The fixed texts of a submitted report stay as black as they print.
    EXPECT_EQ(grid.BuildCellStyle(3, 1).textColor, grid.BuildCellStyle(1, 1).textColor);

    Digital(false, false);
    EXPECT_NE(grid.BuildCellStyle(1, 1).backColor, editable);
    EXPECT_EQ(grid.BuildCellStyle(0, 1).backColor, QColor(0xD2, 0xD2, 0xD2));
}

// A tuple table of a digital report keeps its sum last: it has no row for a new entry, and typing into the row above the sum
// puts an empty one between them.
TEST(TupleTable, KeepsAnEmptyRowAboveItsSum)
{
    TestReport report;
    ASSERT_TRUE(report.ReadData(
        R"(\RUB1 "Not" \DOCID "UpplysningEventualforpliktelserTuple" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "2025"
                                 \RAD "Borgen" "100" \RAD "" "" \RAD "Summa" "#SUM#")"));
    report.books.closing.digitalClosing = true;
    report.books.closing.digitalSubmission = true;
    CReportRub& rubric = *report.Data().GetRubricAt(0);
    CRepTabell& table = *rubric.GetCurrentAlt()->GetTable(0);
    CAltGridData grid;
    grid.SetTable(&rubric, &table);
    EXPECT_EQ(grid.GetRowCount(), 4) << "the headings and the three rows";
    EXPECT_TRUE(grid.IsCellReadOnly(0, 1)) << "the headings";
    EXPECT_TRUE(grid.IsCellReadOnly(3, 1)) << "the sum";

    EXPECT_TRUE(grid.SetCellText(2, 0, QStringLiteral("Pant")));
    ASSERT_EQ(table.GetRowCount(), 4);
    EXPECT_EQ(table.GetCellText(0, 1), "Pant");
    EXPECT_EQ(table.GetCellText(0, 2), "");
    EXPECT_EQ(table.GetCellText(0, 3), "Summa");
}

// In a digital K3 report the first column of an ordinary table follows the second: it names what the amounts beside it are.
TEST(TranslatableTable, LetsTheFirstColumnFollowTheSecondInADigitalK3Report)
{
    TestFrame frame(RuleSet::K3);
    CVallkorBaseDialog owner;
    TestReport report;
    ASSERT_TRUE(report.ReadData(R"(\RUB1 "Not" \DOCID "S1410" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "2025" \XBRLTAX "Belopp"
                                 \RAD "Maskiner" "100" \RAD "Rubrik" "" \CELLELEMENTNAMN "RubrikAbstract")"));
    report.books.closing.framework = RuleSet::K3;
    report.books.closing.digitalClosing = true;
    report.books.closing.digitalSubmission = true;
    CReportRub& rubric = *report.Data().GetRubricAt(0);
    CTranslateAltGridData grid(owner);
    grid.SetTable(&rubric, rubric.GetCurrentAlt()->GetTable(0));
    ASSERT_FALSE(grid.IsCellReadOnly(1, 1));
    ASSERT_TRUE(grid.IsCellReadOnly(2, 1));
    EXPECT_FALSE(grid.IsCellReadOnly(1, 0)) << "beside a free amount";
    EXPECT_TRUE(grid.IsCellReadOnly(2, 0)) << "beside a locked cell";
    rubric.docId = QStringLiteral("S1900");
    EXPECT_FALSE(grid.IsCellReadOnly(2, 0)) << "a free table keeps its own rule";
}
