/*
 * Tests the report model on small reports written inline in the report's text format. A test sets
 * the closing's rule set, company type or digital flag, has the fixture read a text into ctrl, and
 * works on the rubrics, alternatives and tables reached through Template() or Data(). Edits are
 * followed up to the controller's modified mark, and a moved rubric through a written file that is
 * read back. Note totals and element names are checked on their own, against the closing settings
 * passed to them.
 */
#include "Util/Platform/IniFile.h"
#include "closing/model/ClosingSettings.h"
#include "report/annual/control/ArRubMan.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/NoteTotals.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/style/ArTextStyle.h"

#include <gtest/gtest.h>

namespace {

struct ReportModel : testing::Test, TestReport {};

TEST_F(ReportModel, ChoosesTheDefaultAlternative)
{
    const QString body = R"(\RUB1 "A" \ALT "ingen" \ALT "tre" \K3ALT \ALT "två" \K2ALT \ALT "hb" \HBALT \ALT "fri" \DEFAULT "")";
    // The mark for the company type goes before the one for the rule set: a partnership gets hb
    // under K2 and K3 alike, although tre and två stand earlier in the text. Where no mark fits,
    // as for the sole trader, DEFAULT decides, and not the unmarked ingen that stands first.
    const std::tuple<RuleSet, CompanyType, QString> cases[] = {{RuleSet::K2, CompanyType::LimitedCompany, "två"},
                                                               {RuleSet::K2, CompanyType::Partnership, "hb"},
                                                               {RuleSet::K3, CompanyType::Partnership, "hb"},
                                                               {RuleSet::K3, CompanyType::LimitedCompany, "tre"},
                                                               {RuleSet::K2AnnualAccounts, CompanyType::SoleTrader, "fri"}};
    books.closing.reportTypeChosen = true;
    for (const auto& [rules, type, name] : cases) {
        books.closing.framework = rules;
        books.company.KundTyp = type;
        ASSERT_TRUE(LoadTemplate(body));
        EXPECT_EQ(CReportRub(*Template().GetRubricAt(0), SubRubrics::With).GetCurrentAlt()->name, name);
    }
}

TEST_F(ReportModel, KeepsAnEditedAlternativeWhenAnotherIsChosen)
{
    ASSERT_TRUE(LoadTemplate(R"(\RUB1 "A" \ALT "ett" \K2ALT \BRÖDTEXT x\TEXTSLUT \ALT "två" \K2ALT)"));
    ctrl.Compare().Rows().front().selected = true;
    ctrl.SyncWithTemplate();
    CReportRub& rubric = *Data().GetRubricAt(0);
    rubric.SelectAlternative(1);
    rubric.SelectAlternative(0);
    // Going to the other alternative and back without an edit leaves nothing to keep.
    EXPECT_FALSE(rubric.HasInactiveAlt());

    // Cleared first, so that the mark found afterwards can only come from the text edit, which has
    // to reach the controller from deep inside the rubric.
    Data().ClearFileModified();
    rubric.GetCurrentAlt()->GetText(0)->SetText("egen", Language::Swedish);
    EXPECT_TRUE(ctrl.IsDataModified());
    rubric.SelectAlternativeByName(u"två");
    // The edited wording was set aside when två was chosen and becomes current again here, while
    // alternative 0 still holds the template's x: the edit lives in a copy of its own.
    rubric.RestoreInactiveAlt();
    EXPECT_EQ(rubric.GetCurrentAlt()->GetText(0)->text.swedish, "egen");
    EXPECT_EQ(rubric.GetAlternative(0)->GetText(0)->text.swedish, "x");
}

TEST_F(ReportModel, ARubricFromAnotherControllerOutlivesIt)
{
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \STATUS "0")"));
    {
        TestReport other;
        ASSERT_TRUE(other.ReadData(R"(\RUB1 "B" \RUB2 "b" \ALT "a" \TABELL \KOLUMN \TEXT "" \RAD "x")"));
        Data().AddRubric(other.Data().DetachRubricAt(0));
    }
    Data().ClearFileModified();
    // The first controller is gone by now, and the last rubric is the nested b: the mark reaches
    // this controller only if the rubrics below the moved one were linked to it as well.
    Data().GetAllRubrics().back()->GetCurrentAlt()->GetTable(0)->GetRow(0)->SetCellEnglishText(0, "y");
    EXPECT_TRUE(ctrl.IsDataModified());
}

TEST_F(ReportModel, MovesRubrics)
{
    // Without a target a rubric moves one step. With one it stops beside the target on the side it
    // comes from: A sent down to D gives B C A D, D sent up to A gives A D B C. A target that is
    // the next rubric down is passed, as when A goes to B. At either end nothing moves, yet the
    // call succeeds.
    const struct {
        bool down;
        QString name, target, outline;
    } cases[] = {{true, "A", "", "B A C D"}, {true, "A", "B", "B A C D"},  {true, "A", "D", "B C A D"},
                 {true, "D", "", "A B C D"}, {false, "D", "A", "A D B C"}, {false, "A", "", "A B C D"}};
    for (const auto& [down, name, target, outline] : cases) {
        ASSERT_TRUE(ReadData(R"(\RUB1 "A" \RUB1 "B" \RUB1 "C" \RUB1 "D" \STATUS "0")"));
        EXPECT_TRUE(down ? Data().MoveRubricDown(name, target) : Data().MoveRubricUp(name, target));
        EXPECT_EQ(Outline(Data()), outline);
    }
}

TEST_F(ReportModel, AMovedRubricIsReadBackInItsNewPlace)
{
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \DOCID "E12" \RUB2 "b" \DOCID "e50" \RUB1 "B" \RUB2 "c" \STATUS "0")"));
    CReportRub& first = *Data().GetRubricAt(0);
    CReportRub& moved = *Data().GetRubricAt(1);
    CArRubMan manager(ctrl);
    manager.LoadFrom(moved);
    EXPECT_TRUE(manager.IsNameFree(" B "));
    EXPECT_FALSE(manager.IsNameFree("a"));
    // A rubric can go neither under itself nor under its own child, which would cut the branch off
    // from the report.
    EXPECT_FALSE(manager.CanBeParent(moved));
    EXPECT_FALSE(manager.CanBeParent(*moved.GetRubricAt(0)));
    ASSERT_TRUE(manager.CanBeParent(first));

    manager.chosenParent = &first;
    // The name is now tried among A's children, where it meets b: names that differ only in case
    // clash.
    EXPECT_FALSE(manager.IsNameFree("B"));
    manager.GetEditRubric().name = "Ny";
    manager.ApplyTo(moved);
    // Detaching hands over the same object, so the reference moved stays valid under its new
    // parent.
    first.AddRubric(Data().DetachRubricAt(1));
    // The new id follows A's E12; the e50 of the child b does not push it to E51.
    EXPECT_EQ(moved.docId, "E13");

    const QString path = WriteFile(u"moved.bin", WrittenText());
    // Deleted first, so that the outline below can only come from the file; first and moved must
    // not be used after this.
    ctrl.DeleteData();
    ASSERT_TRUE(ctrl.ReadData(path));
    EXPECT_EQ(Outline(Data()), "A(b Ny(c))");
}

TEST_F(ReportModel, ADigitalSigningDateMustBeADate)
{
    CRepTabellRad row(1);
    row.GetCell(0)->elementName = "UndertecknandeArsredovisningDatum";
    EXPECT_TRUE(row.SetCellText(0, "i mars", books.closing));
    books.closing.digitalClosing = true;
    // With the digital flag set, the same cell takes only a date. 20260305 is stored as 2026-03-05
    // in both languages, and the refused text after it leaves that value standing.
    EXPECT_TRUE(row.SetCellText(0, "20260305", books.closing));
    EXPECT_FALSE(row.SetCellText(0, "i mars", books.closing));
    EXPECT_EQ(row.GetCell(0)->text, (Bilingual{"2026-03-05", "2026-03-05"}));
}

TEST_F(ReportModel, SumsTheNotesOfADigitalK3Report)
{
    NoteTotals totals;
    totals.BeginNoteTotals(books.closing, "NotUppskjutenSkatt", 2);
    EXPECT_FALSE(totals.IsNoteTotalsActive());

    books.closing.framework = RuleSet::K3;
    books.closing.digitalClosing = true;
    totals.BeginNoteTotals(books.closing, "NotUppskjutenSkatt", 2);
    // The text goes in with a word of its own, so the result shows whether the call left it alone
    // or wrote over it.
    const auto collect = [&totals](QStringView row, QStringView value, Year year = Year::Current) {
        QString text = "typed";
        totals.CollectNoteTotalRow(row, value, year, text);
        return text;
    };
    EXPECT_EQ(collect(u"UppskjutenSkattSkillnaderSkattefodran", u"100"), "typed");
    collect(u"UppskjutenSkattSkillnaderSkattefodran", u"7", Year::Previous);
    collect(u"UppskjutenSkattSkillnaderSkatteskuld", u"50");
    // This year's rows make 100 + 50 = 150, which goes to the receivable's row. Last year's 7 is
    // summed apart, and the debt's row is emptied rather than left as typed.
    EXPECT_EQ(collect(u"UppskjutenSkattefordran", u""), "150");
    EXPECT_EQ(collect(u"UppskjutenSkattefordran", u"", Year::Previous), "7");
    EXPECT_EQ(collect(u"UppskjutenSkatteskuld", u""), "");
}

// The taxonomy says "Bokslutsdispositioner"; a report saved before the names were corrected holds "Vallkorsdispositioner".
TEST_F(ReportModel, SumsTheAppropriationsNoteUnderEitherName)
{
    books.closing.framework = RuleSet::K3;
    books.closing.digitalClosing = true;
    for (const QString& word : {QStringLiteral("Bokslutsdispositioner"), QStringLiteral("Vallkorsdispositioner")}) {
        NoteTotals totals;
        totals.BeginNoteTotals(books.closing, "Not" + word, 2);
        EXPECT_TRUE(totals.IsNoteTotalsActive()) << word.toStdString();
        QString text;
        totals.CollectNoteTotalRow(u"ForandringPeriodiseringsfond", u"300", Year::Current, text);
        text = "typed";
        // This row counts itself: its own 20 is added to the 300 collected before, and 320
        // replaces its text.
        totals.CollectNoteTotalRow(QString("Ovriga" + word), u"20", Year::Current, text);
        EXPECT_EQ(text, "320") << word.toStdString();
    }
}

TEST_F(ReportModel, KnowsTheContentsOfAnnualAccountsByTheirOldNameToo)
{
    ASSERT_TRUE(ReadData(R"(\RUB1 "Innehållsförteckning årsbokslut" \ALT "a"
        \RUB1 "Innehållsförteckning årsvallkor" \ALT "a"
        \RUB1 "Innehåll" \ALT "a")"));
    EXPECT_TRUE(Data().GetRubricAt(0)->IsContentsRubric());
    EXPECT_TRUE(Data().GetRubricAt(1)->IsContentsRubric());
    EXPECT_FALSE(Data().GetRubricAt(2)->IsContentsRubric());
}

TEST_F(ReportModel, ACellIsStyledByTypographyThenRowThenItself)
{
    // The empty font name falls back to a default. Save also writes values that the file lacked:
    // with 0 as the fallback of the reading below, 11 can only come from the file.
    const QString settings = folder.Write(u"test.ini", "[S]\r\nARFontBody=\r\nARItalicSumTabell=1\r\n");
    CArTypography typography;
    typography.Load(u"S", settings);
    EXPECT_EQ(typography.bodyFont, "Arial");
    ASSERT_TRUE(typography.Save(u"S", settings));
    EXPECT_EQ(ReadIniInt(u"S", u"ARSizeTabell", 0, settings), 11);

    // Properties before the first cell hold for the row, those after a cell for that cell: size 8
    // and bold for the row, not bold and right-aligned for the second cell.
    ASSERT_TRUE(ReadData(R"(\RUB1 "A" \ALT "a" \TABELL \KOLUMN \TEXT "" \KOLUMN \BELOPP ""
        \RAD \STORLEK "8" \FET "Ja" "#DELSUM#" "#sum#" \FET "Nej" \TTEXTPLACERING "höger")"));
    const CRepTabell& table = *Data().GetRubricAt(0)->GetCurrentAlt()->GetTable(0);
    CArTextStyle style;
    typography.GetTextStyle(style, GetTableRowTextKind(table, 0, books.closing));
    EXPECT_TRUE(style.ApplyRowProperties(table, 0));
    EXPECT_FALSE(style.ApplyCellProperties(table, 0, 0));
    EXPECT_EQ(style.GetAlignment(HorizontalAlign::Center), HorizontalAlign::Center);
    EXPECT_TRUE(style.ApplyCellProperties(table, 0, 1));

    // Size 8 is the row's instead of the typography's 11, the cell's Nej undoes the row's bold,
    // and the italics remain from the setting for sum rows. That is why typography, row and cell
    // are applied in this order.
    EXPECT_EQ(std::tuple(style.size, style.bold, style.italic), std::tuple(8, false, true));
    EXPECT_EQ(std::tuple(style.origins.size, style.origins.bold, style.origins.italic),
              std::tuple(StyleOrigin::Row, StyleOrigin::Own, StyleOrigin::Standard));
    EXPECT_EQ(style.GetAlignment(HorizontalAlign::Left), HorizontalAlign::Right);
}

} // namespace

namespace {

TEST(DigitalReport, NamesItsVersionsAndItsTuples)
{
    ClosingSettings closing;
    // Of the values tried, only K2 gets the K2 version; the two without a name here fall to K3.
    const std::pair<RuleSet, QString> versions[] = {
        {RuleSet::K2, "K2(2017-09-30)"}, {RuleSet::K3, "K3(2018-12-17)"}, {RuleSet(1), "K3(2018-12-17)"}, {RuleSet(0), "K3(2018-12-17)"}};
    for (const auto& [rules, version] : versions) {
        closing.framework = rules;
        EXPECT_EQ(GetDigitalTaxonomyVersion(closing), version);
    }
    EXPECT_EQ(GetDigitalTemplateVersion(), "1.0");

    // A name is a tuple when it ends in tuple, whatever the case, with something before it.
    // NotRattelseFel has no such ending and counts only under K3 in a report that is submitted.
    const struct {
        QStringView name;
        RuleSet rules;
        bool submitted, tuple;
    } cases[] = {{u"Tuple", RuleSet::K2, false, false},
                 {u"XTuple", RuleSet::K2, false, true},
                 {u"OvrigaTUPLE", RuleSet::K2, false, true},
                 {u"TupleOvriga", RuleSet::K2, false, false},
                 {u"NotRattelseFel", RuleSet::K3, true, true},
                 {u"notrattelsefel", RuleSet::K3, true, true},
                 {u"NotRattelseFel", RuleSet::K2, true, false},
                 {u"NotRattelseFel", RuleSet::K3, false, false},
                 {u"", RuleSet::K3, true, false}};
    for (const auto& [name, rules, submitted, tuple] : cases) {
        closing.framework = rules;
        closing.digitalSubmission = submitted;
        EXPECT_EQ(IsTupleElementName(name, closing), tuple) << name.toString();
    }
}

} // namespace
