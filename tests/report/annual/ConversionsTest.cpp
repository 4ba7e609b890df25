// Reports of older versions brought up to date, and the move to the next year.

#include "Util/Platform/Folders.h"
#include "report/annual/control/ReportConversions.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/Statements.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Reads a report from text and looks at its tables after a conversion. Table goes to the rubric's
// current alternative, and its item number counts texts and tables alike, so 0 fits here because
// the alternatives open with their table.
struct ReportConversions : testing::Test, TestReport {
    CRepTabell& Table(int rubric, int item = 0) const { return *Data().GetRubricAt(rubric)->GetCurrentAlt()->GetTable(item); }
    // Takes the stored year of the columns, including the text column that comes first, so the
    // lists below begin with an empty string and a column without a year shows as one.
    QStringList YearsOf(const CRepTabell& table) const
    {
        QStringList years;
        for (const CRepTabellKol& column : table.Columns())
            years << column.year;
        return years;
    }
    // Gives the text as entered, not the calculated value, so a formula that survives a move can
    // be told from its result.
    QStringList Column(const CRepTabell& table, int column) const
    {
        QStringList texts;
        for (int row = 0; row < table.GetRowCount(); ++row)
            texts << table.GetCellText(column, row);
        return texts;
    }
};

// The year is read from the heading placeholder whatever its case. A1 has no placeholders but
// takes the years of A, the rubric above it, as its table has three columns too. B opens a new top
// rubric and inherits nothing, and C1 has four columns against three, so it stays without years.
TEST_F(ReportConversions, YearTextsComeFromOldHeadingPlaceholders)
{
    const QString headed = R"(\TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "#AKTÅR#" \KOLUMN \BELOPP "#fgårbr#" \RAD "x")";
    const QString three = R"(\TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \KOLUMN \BELOPP "" \RAD "x")";
    const QString four = R"(\TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \KOLUMN \BELOPP "" \KOLUMN \BELOPP "" \RAD "x")";
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" )" + headed + R"( \RUB2 "A1" \ALT "a" )" + three + R"( \RUB1 "B" \ALT "b" )" + three +
                         R"( \RUB1 "C" \ALT "c" )" + headed + R"( \RUB2 "C1" \ALT "c" )" + four));
    CRepVisitorUpdateVersionAktAR2AR().VisitCtrl(ctrl);
    const auto yearsOf = [&](QStringView name) { return YearsOf(*Data().FindRubricByName(name)->GetCurrentAlt()->GetTable(0)); };
    // Document order is A, A1, B, C, C1, which puts the two sub-rubrics at 1 and 4; a name other
    // than A1 gives C1.
    const auto sub = [&](QStringView name) {
        return YearsOf(*Data().GetAllRubrics()[name == u"A1" ? 1 : 4]->GetCurrentAlt()->GetTable(0));
    };
    EXPECT_EQ(yearsOf(u"A"), (QStringList{"", "Aktuellt", "Föregående"}));
    EXPECT_EQ(sub(u"A1"), (QStringList{"", "Aktuellt", "Föregående"}));
    EXPECT_EQ(yearsOf(u"B"), (QStringList{"", "", ""}));
    EXPECT_EQ(sub(u"C1"), (QStringList{"", "", "", ""}));
    // The placeholder stays in the heading; the year is stored beside it, not in its place.
    EXPECT_EQ(Table(0).GetColumn(1)->heading.swedish, "#AKTÅR#");
}

// Here the headings are empty, so the alternative's name and the number of columns decide
// together. Ekonomisk översikt gets five years with six columns and none with three, Likvida medel
// gets two years with three columns, and Egen gets none.
TEST_F(ReportConversions, StandardTablesGetTheirYearsByTheNameOfTheirAlternative)
{
    const QString six =
        R"(\TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \KOLUMN \BELOPP "" \KOLUMN \BELOPP "" \KOLUMN \BELOPP "" \KOLUMN \BELOPP "" \RAD "x")";
    const QString three = R"(\TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \KOLUMN \BELOPP "" \RAD "x")";
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "Ekonomisk översikt" )" + six + R"( \RUB1 "B" \ALT "Ekonomisk översikt" )" + three +
                         R"( \RUB1 "C" \ALT "Likvida medel" )" + three + R"( \RUB1 "D" \ALT "Egen" )" + three));
    CRepVisitorUpdateVersionAktAR2ARSPECIAL().VisitCtrl(ctrl);
    EXPECT_EQ(YearsOf(Table(0)), (QStringList{"", "Aktuellt", "Föregående", "FFöregående", "FFFöregående", "FFFFöregående"}));
    EXPECT_EQ(YearsOf(Table(1)), (QStringList{"", "", ""}));
    EXPECT_EQ(YearsOf(Table(2)), (QStringList{"", "Aktuellt", "Föregående"}));
    EXPECT_EQ(YearsOf(Table(3)), (QStringList{"", "", ""}));
}

TEST_F(ReportConversions, RubricsGetIdsByTheirNamesAndOwnNotesTheNextFreeOnes)
{
    const QString table = WriteFile(u"ARKONVID.MAL", "#ID S1390 2 \"Inventarier\"\r\n#ANNAT S9 2 \"Noter\"\r\n#ID \"\" 1 \"Tom\"\r\n");
    ASSERT_TRUE(ReadData(R"(\RUB1 "Noter" \RUB2 " Inventarier " \NOTDEF "41" \RUB2 "Egen" \NOTDEF "" \RUB2 "Egen 2" \NOTDEF ""
                            \RUB2 "Sjunde" \NOTDEF "" \DOCID "E7" \RUB2 "Tom" \ALT "a")"));
    // The order matters: names in the table are matched first, with blanks around them ignored, so
    // Inventarier has S1390 before the second visitor numbers what is left. That one takes rubrics
    // with a note definition and no id, and goes on from the highest E number in the document: E7
    // further down makes Egen E8 and Egen 2 E9.
    CRepVisitorConvertDocId(table, books.closing).VisitDoc(Data());
    CRepVisitorConvertDocId2(ctrl).VisitDoc(Data());
    QStringList ids;
    for (const CReportRub* rubric : Data().GetAllRubrics())
        ids << rubric->docId;
    EXPECT_EQ(ids, (QStringList{"", "S1390", "E8", "E9", "E7", ""}));

    ASSERT_TRUE(ReadData(R"(\RUB1 "Innehållsförteckning" \ALT "a")"));
    CRepVisitorConvertDocId(FindTemplateFile(docIdConversionFileName), books.closing).VisitDoc(Data());
    EXPECT_EQ(Data().GetRubricAt(0)->docId, "S0040"); // shipped

    ScriptedUser user;
    // The constructor reads the table, so the message comes although no document is visited.
    const CRepVisitorConvertDocId missing(folder.Path(u"saknas.mal"), books.closing);
    EXPECT_TRUE(user.LastText().startsWith("Kan ej läsa '"));
}

// Amounts move to the column one year older and the oldest drop out: 100, 200, 300 become empty,
// 100, 200. A formula stays in its own column and hands over its value, unless the receiving
// column has a formula itself. In text cells, what follows // replaces the text before it, but the
// // of a web address does not count.
TEST_F(ReportConversions, TheNextYearMovesEveryColumnOneYearBack)
{
    // With 4 as the value, #Antal kvinnor#*10 leaves 40 in the previous year's column and #Antal
    // kvinnor#*2 leaves 8 in the one before. #Antal kvinnor#-4 gives 0, which arrives as an empty
    // cell.
    books.closing.SetCompanyFieldByName("Antal kvinnor", "4");
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \STATUS "1" \ALT "a" \TABELL
        \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \ARINFO "A" \KOLUMN \BELOPP "" \ARINFO "F" \KOLUMN \BELOPP "" \ARINFO "FF"
        \RAD "Typed" "100" "200" "300"
        \RAD "Formula" "#Antal kvinnor#*10" "" "5"
        \RAD "Both formulas" "#Antal kvinnor#" "#Antal kvinnor#*2" "9"
        \RAD "Comment // Next text" "1" "" ""
        \RAD "Se https://bolagsverket.se" "" "" ""
        \RAD "Se http://x.se // Nästa" "" "" ""
        \RUB1 "B" \ALT "b" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \ARINFO "A" \KOLUMN \BELOPP "" \ARINFO "F"
        \RAD "Was empty" "" "200" \RAD "Formula" "#Antal kvinnor#" "" \RAD "Zero" "#Antal kvinnor#-4" "3"
        \RUB1 "C" \ALT "c" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP "" \ARINFO "A" \RAD "x" "100" \RAD "y" "#Antal kvinnor#")"));
    Statements statements(books);
    ASSERT_TRUE(ShiftReportToNextYear(ctrl, statements));

    const CRepTabell& threeYears = Table(0);
    EXPECT_EQ(Column(threeYears, 0),
              (QStringList{"Typed", "Formula", "Both formulas", "Next text", "Se https://bolagsverket.se", "Nästa"}));
    EXPECT_EQ(Column(threeYears, 1), (QStringList{"", "#Antal kvinnor#*10", "#Antal kvinnor#", "", "", ""}));
    EXPECT_EQ(Column(threeYears, 2), (QStringList{"100", "40", "#Antal kvinnor#*2", "1", "", ""}));
    EXPECT_EQ(Column(threeYears, 3), (QStringList{"200", "", "8", "", "", ""}));
    // The status read as 1 does not follow into the new year.
    EXPECT_EQ(Data().GetRubricAt(0)->status.GetValue(), CStatus::None);

    // Last year's 200 must not stay as the previous year's amount.
    EXPECT_EQ(Column(Table(1), 2), (QStringList{"", "4", ""}));
    // With no older column to receive it the typed 100 is gone, while the formula stays to give
    // the new year's value.
    EXPECT_EQ(Column(Table(2), 1), (QStringList{"", "#Antal kvinnor#"}));
}

// Renaming takes both K2 and a previous year that starts before 2016: 2015-01-01 renames under K2
// but not under K3, and 2016-01-01 does not rename under K2 either.
TEST_F(ReportConversions, K2NoteHeadingsOfBefore2016AreRenamedOnce)
{
    const QString body = R"(\RUB1 "Upplysningar till balansräkning" "Upplysningar till balansräkning" \DOCID "S2010" \ALT "a")";
    const struct {
        RuleSet rules;
        const char16_t* previousStart;
        QString name;
    } cases[] = {{RuleSet::K2, u"2015-01-01", "Noter till balansräkning"},
                 {RuleSet::K3, u"2015-01-01", "Upplysningar till balansräkning"},
                 {RuleSet::K2, u"2016-01-01", "Upplysningar till balansräkning"}};
    for (const auto& [rules, previousStart, name] : cases) {
        books.closing.framework = rules;
        books.SetYear(0, u"2016-07-01", u"2017-06-30");
        books.SetYear(1, previousStart, u"2016-06-30");
        // Read afresh in each round, since the first case renames the rubric and the next would
        // otherwise start from the new name.
        ASSERT_TRUE(ReadData(body));
        CRepVisitorConvertYear2UpdateNames names(books.closing);
        names.VisitCtrl(ctrl);
        EXPECT_EQ(Data().GetRubricAt(0)->name, name);
        EXPECT_EQ(names.changed, name != "Upplysningar till balansräkning");
    }
    EXPECT_EQ(Data().GetRubricAt(0)->heading.swedish, "Upplysningar till balansräkning");

    books.closing.framework = RuleSet::K2;
    ASSERT_TRUE(ReadData(R"(\RUB1 "Noter" "Notes" \DOCID "S0720" \ALT "a")"));
    // The repair meets a heading that already reads Noter and Notes, and must leave both languages
    // alone.
    CRepVisitorConvertYear2UpdateNamesVERSION148 repair(books.closing);
    repair.VisitCtrl(ctrl);
    EXPECT_EQ(Data().GetRubricAt(0)->heading, (Bilingual{"Noter", "Notes"}));
}

} // namespace
