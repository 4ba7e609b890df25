// The duplicate finders: element names repeated in a digital template, and pairs of element name and year repeated in a report
// and the closing's statements.

#include "Doublets.h"
#include "DigitalInputs.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "common/TemplateLine.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

TEST(TemplateDoublets, ListsEachRepeat)
{
    const DigitalInputs inputs;
    // The previous year's column is passed over, share capital never counts, and the board's statement is a repeat only in K2.
    EXPECT_EQ(ListK2DigitalTemplateDoublets(), "\tStyrelsensYttrandeVinstutdelning\tNettoomsattning");
    EXPECT_EQ(ListK3DigitalTemplateDoublets(), "\tNettoomsattning");
    EXPECT_TRUE(User().boxes.empty());

    // Feeds the visitor by hand, without a template, to show its counting.
    CVisitorDoubletsElementNamesK2 visitor(false);
    for (const char* name : {"Namn", "namn", "Namn", "Namn", ""})
        visitor.CheckName(QString::fromUtf8(name));
    // The first "Namn" and "namn" are new, the next two "Namn" are repeats and are listed once
    // each, and the empty name adds nothing.
    EXPECT_EQ(visitor.GetResult(), "\tNamn\tNamn") << "names of another case are other names";
    // True means that the name was there already: "namn" came in through CheckName, so both
    // methods work on the same names. "Ny" is new.
    EXPECT_TRUE(visitor.TestAndAdd(u"namn"_qs));
    EXPECT_FALSE(visitor.TestAndAdd(u"Ny"_qs));
    EXPECT_FALSE(visitor.TestAndAdd(u"Aktiekapital"_qs));
}

TEST(TemplateDoublets, AMissingTemplateGivesNothing)
{
    const TempFolder empty;
    // There is no DigitalInputs object here to clear the setting, so the test does it at its end.
    // Otherwise the tools would still point at a folder that is deleted with the test.
    SetDigitalInputFolder(empty.Path());
    EXPECT_EQ(ListK2DigitalTemplateDoublets(), "");
    EXPECT_EQ(User().Texts().size(), 1);
    SetDigitalInputFolder({});
}

TEST(AllDoublets, NumbersTheRepeatedPairsOfAReport)
{
    const DigitalInputs inputs;
    WriteTestFile(AppendPath(UserTemplateFolder(), u"ardokk2digital.mal"), ReadTestFile(inputs.Path(u"ardokk2digital.mal")));
    // The template has been copied to the user's template folder, from which the closing's report
    // is now made.
    SetDigitalInputFolder({});
    ExampleClosing closing;
    closing.books.closing.SetDigitalClosing(true);
    CReportCtrl& report = closing.GetReport();
    ASSERT_TRUE(report.LoadTemplateWithNewData());
    CArSTree documents(report, CArSTree::Ticks::Existing);
    for (const QStringView id : {u"Flerarsoversikt", u"NotNettoomsattningForkortadForm", u"InnehavAndelarKoncernforetagTuple",
                                 u"UndertecknandeForetradareRevisionspateckningAbstract", u"ResultatrakningKostnadsslagsindeladAbstract"})
        ASSERT_TRUE(documents.MarkChosen(documents.FindRowByDocId(id))) << id;
    ASSERT_TRUE(documents.CreateMarkedDocuments());

    // Besides answering the list, the call writes numbers into the report's own cells, so the
    // cells are read after it.
    const QStringList list = FindAllDoublets(closing).split(QStringLiteral("\r\n"));
    const CReportDoc& doc = *report.GetDataDoc();
    const CRepTabell& overview = *doc.FindRubricByDocId(u"Flerarsoversikt")->GetCurrentAlt()->GetTable(0);
    const CRepTabell& abbreviated = *doc.FindRubricByDocId(u"NotNettoomsattningForkortadForm")->GetCurrentAlt()->GetTable(0);
    // Net sales stand in the statement, the overview and the note: the last repeat of each year gives the number.
    EXPECT_EQ(overview.GetCellText(0, 0), "Nettoomsättning") << "the row texts stay";
    // The column is the first argument and the row the second. Column 1 is the current year, whose
    // number is positive, and column 2 the previous year, whose number is negative.
    EXPECT_EQ(abbreviated.GetCellText(1, 0), "3");
    EXPECT_EQ(abbreviated.GetCellText(2, 0), "-4");
    EXPECT_EQ(overview.GetCellText(1, 0), "3");
    EXPECT_EQ(overview.GetCellText(2, 0), "-4");
    EXPECT_EQ(overview.GetCellText(3, 0), "") << "the years further back are only in the overview";
    EXPECT_EQ(overview.GetCellText(1, 1), "") << "once a year is no repeat";
    const CRepText& place = *doc.FindRubricByDocId(u"UndertecknandeForetradareRevisionspateckningAbstract")->GetCurrentAlt()->GetText(0);
    // The place of signing occurs once and gets no number.
    EXPECT_EQ(place.text.swedish, "");

    // A heading and one line: the repeats of both years share the line of their element, here with
    // 3 and -4.
    ASSERT_EQ(list.size(), 2) << list.join(QChar(10)).toStdString();
    EXPECT_EQ(list[0], "BR\tNamn\tElementnamn\tId innevarande år\t id föregående år\tElementnamn\tNotkopplingar");
    EXPECT_TRUE(list[1].startsWith(u"FALSE\tNettoomsättning\tNettoomsattning\t3\t-4\tNotNettoomsattning\t")) << list[1].toStdString();
}
