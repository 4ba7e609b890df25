/*
 * Checks how the report's table grid edits cells of special kinds: dates, note references and
 * choices. The fixture reads a small report from markup and puts a CAltGridData over its one
 * table, so what is typed goes in through the grid, and the tests look at both the grid's text and
 * the table's stored value. The grid counts row 0 as the headings and takes row before column,
 * while the table takes column before row, so grid cell (1, 2) is table cell (2, 0).
 */
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "report/ui/AltGridData.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// Grid row 0 holds the headings; row 1 a date, a note reference and a choice; row 2 plain text.
struct CellEditors : testing::Test, TestReport {
    CellEditors()
    {
        EXPECT_TRUE(ReadData(R"(\RUB1 "Noter" \ALT "a"
                               \RUB2 "Redovisningsprinciper" \NOTDEF "" \DOCID "S2010" \ALT "a" \BRÖDTEXT "Text" \TEXTSLUT
                               \RUB2 "Ställda säkerheter" \DOCID "OvrigaStalldaSakerheterEgnaSkulderAvsattningarTuple" \ALT "a" \TABELL
                               \KOLUMN \TEXT "Datum" \KOLUMN \TEXT "Not" \KOLUMN \TEXT "Slag"
                               \RAD "2026-12-31" \DATE "" \NOTREF "" \CHOICELIST
                               \RAD "Text" "" "")"));
        ctrl.RefreshNotes();
        grid.SetTable(&Rubric(), &Table(), &ctrl);
    }
    CReportRub& Rubric() const { return *Data().GetRubricAt(0)->GetRubricAt(1); }
    CRepTabell& Table() const { return *Rubric().GetCurrentAlt()->GetTable(0); }
    CAltGridData grid;
};

} // namespace

TEST_F(CellEditors, GiveEachKindOfCellItsControl)
{
    EXPECT_EQ(grid.GetCellControl(1, 0), CellControl::Date);
    EXPECT_EQ(grid.GetCellControl(1, 1), CellControl::ComboList);
    EXPECT_EQ(grid.GetCellControl(1, 2), CellControl::ComboList);
    EXPECT_EQ(grid.GetCellControl(2, 0), CellControl::Edit);
    EXPECT_EQ(grid.GetCellControl(0, 0), CellControl::Edit) << "the headings are typed";
}

TEST_F(CellEditors, RefuseAnInvalidDateWithAMessageAndKeepTheOldOne)
{
    // "2026-02-30" has the right form but names no day; "20270115" is a day in a shorter form,
    // stored with its dashes; an empty text clears the date.
    const struct {
        QStringView typed;
        bool stored;
        QStringView kept;
    } cases[] = {
        {u"2026-02-30", false, u"2026-12-31"}, {u"i går", false, u"2026-12-31"}, {u"20270115", true, u"2027-01-15"}, {u"", true, u""}};
    for (const auto& [typed, stored, kept] : cases) {
        // Each case starts from the same date, so that a refusal has an old value to keep.
        Table().SetCellText(0, 0, QStringLiteral("2026-12-31"), books.closing);
        User().Answer(1);
        EXPECT_EQ(grid.SetCellText(1, 0, typed.toString()), stored) << typed.toString().toStdString();
        EXPECT_EQ(grid.GetCellText(1, 0), kept) << typed.toString().toStdString();
        EXPECT_EQ(User().LastText(), stored ? QString() : QStringLiteral("Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD."));
        // Without this the message for "i går" would still be there when "20270115" expects none.
        User().boxes.clear();
    }
    EXPECT_EQ(Table().GetCell(0, 0)->kind, CellKind::Date) << "the cell keeps its kind";
}

TEST_F(CellEditors, ChooseANoteByItsTitleAndStoreItsId)
{
    const QStringList choices = grid.GetChoiceList(1, 1).split(u'\n');
    ASSERT_GE(choices.size(), 3);
    EXPECT_EQ(choices[0], QString()) << "no note";
    const QString title = choices[1];
    EXPECT_TRUE(title.startsWith(u"Not 1")) << title.toStdString();
    EXPECT_TRUE(grid.SetCellText(1, 1, title));
    // The table holds the document's id, and the grid turns it back into the title when it shows
    // the cell.
    EXPECT_EQ(Table().GetCellText(1, 0), "S2010");
    EXPECT_EQ(grid.GetCellText(1, 1), title);
    // Unlike an invalid date, an unknown title is accepted and clears the reference.
    EXPECT_TRUE(grid.SetCellText(1, 1, QStringLiteral("Ingen sådan not")));
    EXPECT_EQ(Table().GetCellText(1, 0), QString());
}

TEST_F(CellEditors, OfferTheChoicesOfTheDocumentAndColumn)
{
    EXPECT_TRUE(grid.GetChoiceList(1, 2).split(u'\n').contains(u"Fastighetsinteckningar"));
    // The id changes with no new SetTable, so the lists must follow the rubric's current docId.
    Rubric().docId = QStringLiteral("StalldaSakerheterEgnaSkulderAvsattningarTuple");
    EXPECT_EQ(grid.GetChoiceListOfDocument(0).split(u'\n').front(), "Avsättning för pensioner");
    EXPECT_EQ(grid.GetChoiceListOfDocument(1).split(u'\n').front(), "Företagsinteckningar");
    EXPECT_EQ(grid.GetChoiceListOfDocument(2), QString());
    Rubric().docId = QStringLiteral("S9999");
    EXPECT_EQ(grid.GetChoiceList(1, 2), QString()) << "another document has none";
}
