/*
 * Checks how a signing section's stored table is shown and edited through CAltGridData when the
 * closing is digital. The fixture reads a rubric from text, makes the closing digital, fills the
 * board and then hands the table to the grid. The tests read cells through the grid and look in
 * books.closing for what an edit has stored. The expected row numbers follow from the five members
 * and two auditors that the fixture adds, so a change to those people can move them.
 */
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "report/ui/AltGridData.h"
#include "report/ui/SigningSectionGrid.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// A digital report's signing section with five who sign and two auditors, as the editor's table shows it.
struct SigningSection : testing::Test, TestReport {
    SigningSection()
    {
        // EXPECT rather than ASSERT: an ASSERT macro holds a return statement that does not
        // compile in a constructor.
        EXPECT_TRUE(ReadData(R"(\RUB1 "Underskrifter" \DOCID "S1880"
                               \ALT "Underskrifter, årsredovisning vid avvikelse revisorspåteckning" \TABELL \KOLUMN \TEXT "" \KOLUMN \TEXT ""
                               \RAD "" "" \RAD "Umeå" "2027-03-01")"));
        books.closing.digitalClosing = true;
        books.closing.digitalSubmission = true;
        books.closing.hasAuditor = 1;
        const QStringList names = {u"Anna"_qs, u"Bo"_qs, u"Cai"_qs, u"Dan"_qs, u"Eva"_qs};
        for (const QString& name : names)
            AddPerson(name, BoardRole::Member);
        AddPerson(u"Rut"_qs, BoardRole::AuthorisedAuditor);
        AddPerson(u"Sam"_qs, BoardRole::ApprovedAuditor);
        grid.SetTable(&Rubric(), Rubric().GetCurrentAlt()->GetTable(0));
    }
    // Members and auditors go into the same board list and are told apart by the role alone.
    void AddPerson(const QString& name, BoardRole role)
    {
        CStyrelseKontakt& person = books.company.Board.Add({});
        person.firstName = name;
        person.lastName = u"Ek"_qs;
        person.role = role;
        person.signsAnnualReport = 1;
    }
    CReportRub& Rubric() const { return *Data().GetRubricAt(0); }
    CAltGridData grid;
};

} // namespace

TEST_F(SigningSection, ShowsTheBoardAndTheAuditorsAroundThePlaceAndDate)
{
    // The two auditors are marked as signing too, yet they are not counted among these signers.
    ASSERT_EQ(books.closing.signers.GetCount(), 5);
    const SigningSectionRows rows = SigningSectionRows::Of(books.closing);
    EXPECT_EQ(rows.auditorsNote, 16);
    EXPECT_EQ(rows.auditorsStart, 18);
    EXPECT_EQ(rows.last, 25);
    // rows.last is an index, so the number of rows is one more: 25 + 1.
    EXPECT_EQ(grid.GetRowCount(), 26);

    // The members stand two to a row, with three rows to each pair from row 6: number i, counted
    // from 0, is at row 6 + 3 * (i / 2), column i % 2. Eva is number 4 and comes to row 12, column
    // 0, which leaves column 1 of that row empty.
    const struct {
        int row, col;
        QString text;
    } cells[] = {{2, 0, "Umeå"},
                 {2, 1, "2027-03-01"},
                 {3, 0, "Ort"},
                 {3, 1, "Datum"},
                 {6, 0, "Anna Ek"},
                 {6, 1, "Bo Ek"},
                 {9, 0, "Cai Ek"},
                 {12, 0, "Eva Ek"},
                 {12, 1, ""},
                 {15, 0, ""},
                 {19, 0, "Rut Ek"},
                 {19, 1, "Sam Ek"},
                 {17, 0, "<Välj avvikelsetext genom att klicka här>"},
                 {17, 1, "Datum för revisionsberättelse"},
                 {25, 0, "Inställning för underskrift finns under Grunduppgifter årsredovisning."}};
    for (const auto& [row, col, text] : cells)
        EXPECT_EQ(grid.GetCellText(row, col), text) << row << " " << col;
    EXPECT_FALSE(grid.GetCellText(7, 0).isEmpty()) << "the title under the name";
    EXPECT_TRUE(grid.GetCellText(16, 0).startsWith(u"Vår revisionsberättelse")) << grid.GetCellText(16, 0).toStdString();
}

TEST_F(SigningSection, TakesTheDeviationAndTheAuditDateIntoTheClosing)
{
    EXPECT_FALSE(grid.IsCellReadOnly(17, 0));
    EXPECT_FALSE(grid.IsCellReadOnly(16, 1));
    EXPECT_TRUE(grid.IsCellReadOnly(6, 0)) << "the names come from the board";
    EXPECT_EQ(grid.GetCellControl(17, 0), CellControl::Combo);
    const QStringList sentences = grid.GetChoiceList(17, 0).split(u'\n');
    ASSERT_EQ(sentences.size(), 6);
    EXPECT_EQ(sentences[0], "Vi har i denna avstyrkt att resultaträkningen och balansräkningen fastställs.");

    // The chosen sentence must reach the closing as well as the cell, where it takes the place of
    // the prompt.
    EXPECT_TRUE(grid.SetCellText(17, 0, sentences[5]));
    EXPECT_EQ(books.closing.auditNoteDeviationText, sentences[5]);
    EXPECT_EQ(grid.GetCellText(17, 0), sentences[5]);
    EXPECT_TRUE(grid.SetCellText(16, 1, QStringLiteral("2027-03-15")));
    EXPECT_EQ(books.closing.auditReportDate.ToStringFullYear(), "2027-03-15");
    // A text that is no date, as a date typed short, is refused with a word and the date stays.
    for (const char* typed : {"inget datum", "15/3", "2027-02-29"}) {
        // Emptied in each round, so that Texts() holds the message of this attempt alone.
        // 2027-02-29 has the right form but is still refused, since 2027 is no leap year.
        User().boxes.clear();
        EXPECT_FALSE(grid.SetCellText(16, 1, QString::fromUtf8(typed))) << typed;
        EXPECT_EQ(User().Texts(), QStringList{QStringLiteral("Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.")}) << typed;
        EXPECT_EQ(books.closing.auditReportDate.ToStringFullYear(), "2027-03-15") << typed;
    }

    // Nothing but the name changes here, so the choice in the cell hangs on the alternative's name
    // and not on the table or the stored sentence.
    Rubric().GetCurrentAlt()->name = QStringLiteral("Underskrifter");
    EXPECT_NE(grid.GetCellControl(17, 0), CellControl::Combo) << "only the alternative for a deviating report has the choice";
}

TEST_F(SigningSection, SpeaksForOneAuditorInTheSingular)
{
    // The fixture's two auditors have to go first, as the sentences begin with "Vi" for them.
    books.company.Board.RemoveAll();
    AddPerson(u"Rut"_qs, BoardRole::AuthorisedAuditor);
    EXPECT_TRUE(GetDeviationSentences(books.closing).front().startsWith(u"Jag har i denna"));
}
