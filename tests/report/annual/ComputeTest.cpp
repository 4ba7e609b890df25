// The arithmetic of the report's tables.

#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportExpression, MultipliesAndDividesBeforeAddingAndWorksFromTheLeft)
{
    const std::pair<QString, QString> cases[] = {{"1-2*3+4", "-1"}, {"8-2-3", "3"}, {"10*1/4", "2,5"},   {"8/2*2", "8"}, {"2*(3+4)", "14"},
                                                 {"-2*-3", "6"},    {"7/0", "0"},   {"1 000+1", "1001"}, {"", ""},       {"abc", "abc"}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(EvaluateExpressionText(text).remove(QChar(0xA0)), value) << text;
}

struct ReportTableSums : testing::Test, TestReport {};

TEST_F(ReportTableSums, AmountSumColumnsAreShownAndSummedInTheReportUnit)
{
    books.closing.amountUnit = AmountUnit::Tkr;
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPPSUMMA "" \ARINFO "A"
        \RAD "x" "1400" \RAD "y" "1400" \CELLAVRUNDDIFF \RAD "Summa" "#SUM#")"));
    Statements statements(books);
    FormulaContext formulas(ctrl, statements);
    CRepTabell& table = *Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    table.Recalculate(formulas);
    EXPECT_EQ(table.GetCellValue(1, 0), "1");
    EXPECT_EQ(table.GetCellValue(1, 1), "2"); // takes the rounding difference
    EXPECT_EQ(table.GetCellValue(1, 2), "3");
}

// A key figure in per cent keeps the one decimal that it is given, also where it is 0.
TEST_F(ReportTableSums, NumberTextsStandAsTheyAreGiven)
{
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \ARINFO "A" \KOLUMN \BELOPP "" \ARINFO "F"
        \RAD "Soliditet" "43,0" \TALTEXT "59,5" \TALTEXT \RAD "Andel" "43,0" \TAL1 "59,5" \TAL1)"));
    Statements statements(books);
    FormulaContext formulas(ctrl, statements);
    CRepTabell& table = *Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    table.Recalculate(formulas);
    const QStringList values{table.GetCellValue(1, 0), table.GetCellValue(2, 0), table.GetCellValue(1, 1), table.GetCellValue(2, 1)};
    EXPECT_EQ(values.join(u'|'), "43,0|59,5|43|59,5");
}

} // namespace

namespace {

struct ReportFields : testing::Test, TestReport {};

TEST_F(ReportFields, AYearWithoutDatesHasNoText)
{
    books.SetYear(0, u"2025-01-01", u"2025-12-31");
    books.SetYear(1, u"2024-05-01", u"2024-12-31");
    books.SetYear(2, {}, {});
    Statements statements(books);
    EXPECT_EQ(ExpandTextWithOwnBuffers(ctrl, statements, "#Räkår#|#FgRäkår#|#FFgRäkår#"), "2025|2024|");
}

} // namespace
