// The arithmetic of the report's tables.

#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/Expression.h"
#include "report/annual/compute/RowIdName.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ReportExpression, MultipliesAndDividesBeforeAddingAndWorksFromTheLeft)
{
    const std::pair<QString, QString> cases[] = {
        {"1-2*3+4", "-1"}, {"8-2-3", "3"},      {"10*1/4", "2,5"}, {"8/2*2", "8"}, {"2*(3+4)", "14"}, {"-2*-3", "6"},
        {"7/0", "0"},      {"1 000+1", "1001"}, {"", ""},          {"abc", "abc"}, {"()", "0"},       {"-(1+2)", "-3"},
        {"(1+2)*3", "9"},  {"5)", "5)"},        {"(1)2", "1"},     {"--5", "5"},   {"1+x", "1+x"},    {"(2", "0"}};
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

// A formula refers to a row of its table by the row's caption, in last year's column or its own, and takes the amount as the cell shows
// it, also where the cell comes later: 500 and 1 400 kronor show as 1 and 1 thousand, their sum as 2, which this year opens with.
TEST_F(ReportTableSums, AFormulaTakesACellOfItsTableAsTheCellShowsIt)
{
    books.closing.amountUnit = AmountUnit::Tkr;
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \ARINFO "A" \KOLUMN \BELOPP "" \ARINFO "F"
        \RAD "Ingående" "#=FG[Utgående]#" "500" \RAD "Ökning" "#=[ingående]#" "1400" \RAD "Utgående" "#DELSUM#" "#DELSUM#"
        \RAD "Okänd" "#=FG[Saknas]#" "#=FG[Utgående]#")"));
    Statements statements(books);
    FormulaContext formulas(ctrl, statements);
    CRepTabell& table = *Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    table.Recalculate(formulas);
    QStringList values;
    for (int row = 0; row < table.GetRowCount(); ++row)
        values << table.GetCellValue(1, row) + u'/' + table.GetCellValue(2, row);
    // A row that the table lacks, as one the user took out, adds nothing; a year before the oldest column gives no amount.
    EXPECT_EQ(values.join(u'|'), "2/1|2/1|4/2|-/");
    // Outside the table the formula has no amount either.
    EXPECT_EQ(formulas.ExpandFields(u"#=FG[Utgående]#"_s), QString());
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

// A part sum reaches back to the previous sum of its column, or to an interest sub-heading; a sum on the row that opens a block has
// nothing above it in the block.
TEST_F(ReportTableSums, PartSumsStopAtTheLastSumAndAtInterestSubheadings)
{
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \TAL ""
        \RAD "a" "1" \RAD "b" "2" \RAD "Del" "#DELSUM#" \RAD "Direkt" "#DELSUM#" \RAD "c" "4"
        \RAD \DELRUBRIK \ELEMENTNAMN "OvrigaRanteintakterLiknandeResultatposterRanteintakterAbstract" "Ränta" ""
        \RAD "d" "8" \RAD "Ränta del" "#DELSUM#" \RAD "Summa" "#SUM#"
        \RAD \NYSUMMA "Ny" "#SUM#" \RAD "e" "16" \RAD "Summa ny" "#sum# ")"));
    Statements statements(books);
    FormulaContext formulas(ctrl, statements);
    CRepTabell& table = *Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    table.Recalculate(formulas);
    QStringList values;
    for (int row = 0; row < table.GetRowCount(); ++row)
        values << table.GetCellValue(1, row);
    EXPECT_EQ(values.join(u'|'), "1|2|3||4||8|8|15||16|16");
}

// While the digital submission is chosen, a number cell takes only what reads as a number.
TEST_F(ReportTableSums, TheDigitalSubmissionTakesOnlyNumbersIntoNumberCells)
{
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \TAL "" \KOLUMN \TALSUMMA ""
        \RAD "a" "1" "1")"));
    CRepTabell& table = *Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    books.closing.digitalSubmission = true;
    const std::tuple<int, QString, bool> cases[] = {{1, "många", false}, {1, "#Antal anst#", true}, {1, "2*(3+4)", true},
                                                    {1, "", true},       {2, "många", true},        {0, "ord", true}};
    for (const auto& [column, text, taken] : cases) {
        EXPECT_EQ(table.SetCellText(column, 0, text, books.closing), taken) << text.toStdString();
        EXPECT_EQ(table.GetCellText(column, 0) == text, taken) << text.toStdString();
    }
}

// A placeholder becomes its value, whole kronor rounded half away from zero in the shown text and two decimals in the exact one; what
// names nothing stays as written, and a comment is cut off where it is no web address.
TEST_F(ReportTableSums, PlaceholdersExpandToWholeAndExactAmounts)
{
    books.AddAccount(1910, CNum2::FromText(u"1234,50"));
    books.AddAccount(1930, CNum2::FromText(u"-2,50"));
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" \TABELL \KOLUMN \TEXT "" \RAD "a")"));
    Statements statements(books);
    FormulaContext formulas(ctrl, statements);
    const std::tuple<QString, QString, QString> cases[] = {
        {"#B1910#", "1235", "1234,50"},
        {"#B1910# och #B1930#", "1235 och -3", "1234,50 och -2,50"},
        {"Summa ##", "Summa #", "Summa #"},
        {"#B9999#", "", ""},
        {"#Okänt# och #", "#Okänt# och #", "#Okänt# och #"},
        {"#B1910# // kassa", "1235 ", "1234,50 "},
        {"https://x.se/#B1910# // kassa", "https://x.se/1235 ", "https://x.se/1234,50 "},
        {"#Balanseras i ny räkning#", "#Balanseras i ny räkning#", "#Balanseras i ny räkning#"},
    };
    for (const auto& [text, shown, exact] : cases) {
        Expansion expansion = formulas.EvaluateAmountFormula(text);
        EXPECT_EQ(expansion.shown.remove(QChar(0xA0)), shown) << text.toStdString();
        EXPECT_EQ(expansion.exact.remove(QChar(0xA0)), exact) << text.toStdString();
    }
}

TEST(RowIdNames, ASignatoryTitleIsNoRowIdName)
{
    EXPECT_FALSE(SplitRowIdName("Aukt. rev."));
    EXPECT_FALSE(SplitRowIdName("godk. rev"));
    EXPECT_FALSE(SplitRowIdName("KF123"));
    const std::optional<RowIdName> parts = SplitRowIdName("KF.12.3");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->options + u'|' + parts->rest, "KF|12.3");
    EXPECT_TRUE(IsPlainRowIdName("KF.1"));
    EXPECT_FALSE(IsPlainRowIdName("TK.1"));
    EXPECT_FALSE(IsPlainRowIdName("K2.1"));
    EXPECT_TRUE(RowIdHasOption("TKF.1", u'K'));
    EXPECT_EQ(MakeRowIdOptions({.optionT = true, .optionK = false, .year = Year::Current}), "TM");
    EXPECT_EQ(MakeRowIdOptions({.optionK = true, .year = Year::Previous}), "KF");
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
