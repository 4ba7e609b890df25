#include "closing/ui/company/FtgUppgARGridData.h"
#include "closing/ui/company/RepVisitorCheckField.h"
#include "report/annual/fixtures/TestReport.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

enum Column { Name, Value };

// A report whose done rubrics A and B1 use the field Bankgiro, and whose rubric C does not.
constexpr auto reportBody = uR"(\RUB1 "A" \DOCID "S1" \STATUS "1" \ALT "a" \BRÖDTEXT Bankgiro: #Bankgiro#\TEXTSLUT
\RUB1 "B" \STATUS "1" \ALT "b" \BRÖDTEXT #Bankgiro#\TEXTSLUT \RUB2 "B1" \DOCID "S2" \STATUS "1" \ALT "c" \BRÖDTEXT #bankgiro#\TEXTSLUT
\RUB1 "C" \DOCID "S3" \STATUS "1" \ALT "d" \BRÖDTEXT Inget fält\TEXTSLUT
)";

struct FieldReport : TestReport {
    FieldReport() { EXPECT_TRUE(ReadData(QString::fromUtf16(reportBody))); }

    QList<int> Statuses() const
    {
        QList<int> statuses;
        for (const QString name : {"A", "B", "B1", "C"})
            statuses << FindRubric(name)->status.GetValue();
        return statuses;
    }
    CReportRub* FindRubric(QStringView name) const
    {
        for (CReportRub* rubric : Data().GetAllRubrics())
            if (rubric->name == name)
                return rubric;
        return nullptr;
    }
};

constexpr int done = CStatus::Done, changed = CStatus::Changed;

} // namespace

TEST(FieldCheck, MarksTheDoneRubricsThatUseTheField)
{
    FieldReport report;
    MarkReportRubricsForField(report.ctrl, "BANKGIRO");
    // B has no section code, so only its sub-rubric is marked.
    EXPECT_EQ(report.Statuses(), (QList<int>{changed, done, changed, done}));

    FieldReport untouched;
    MarkReportRubricsForField(untouched.ctrl, "Plusgiro");
    EXPECT_EQ(untouched.Statuses(), (QList<int>{done, done, done, done}));
}

TEST(FurtherFields, RefuseTheNameOfACompanyDetailInAnyCase)
{
    FieldReport report;
    CFtgUppgARGridData grid(report.ctrl, report.books.company);
    const int before = grid.GetRowCount();
    grid.SetCellText(before - 1, Name, "adress");
    EXPECT_EQ(User().LastText(), "Detta fält 'adress' finns redan.");
    EXPECT_EQ(grid.GetRowCount(), before);

    grid.SetCellText(before - 1, Name, "Adress2");
    ASSERT_EQ(grid.GetRowCount(), before + 1);
    EXPECT_EQ(grid.GetCellText(before - 1, Name), "Adress2");
    EXPECT_TRUE(report.ctrl.GetFieldManager().IsDocumentField(u"Adress2"));
    EXPECT_TRUE(grid.IsCellReadOnly(before, Value));
    EXPECT_FALSE(grid.IsCellReadOnly(before - 1, Value));
}

// A report's "#Soliditet#" gives the key figure, so a field of that name would never print its value: the grid refuses the names
// of the key figures and of the equity rows, of either year, as it refuses those of the company details, for a new field and a new name.
TEST(FurtherFields, RefuseTheNameOfAKeyFigure)
{
    FieldReport report;
    CFtgUppgARGridData grid(report.ctrl, report.books.company);
    const int before = grid.GetRowCount();
    for (const QString name : {"Soliditet", "soliditet fg år", "Vinst per aktie", "Aktiekapital fg år", "Fri överkursfond"}) {
        grid.SetCellText(before - 1, Name, name);
        EXPECT_EQ(User().LastText(), QString("Detta fält '%1' finns redan.").arg(name));
        EXPECT_EQ(grid.GetRowCount(), before) << name;
        EXPECT_FALSE(report.ctrl.GetFieldManager().IsDocumentField(name)) << name;
    }
    grid.SetCellText(before - 1, Name, "Soliditet enligt styrelsen");
    ASSERT_EQ(grid.GetRowCount(), before + 1);
    grid.SetCellText(before - 1, Name, "Kassalikviditet");
    EXPECT_EQ(grid.GetCellText(before - 1, Name), "Soliditet enligt styrelsen");
}

TEST(FurtherFields, RenameKeepsTheValueAndMarksBothNames)
{
    FieldReport report;
    CFtgUppgARGridData grid(report.ctrl, report.books.company);
    grid.pageReady = true;
    const int row = grid.GetRowCount() - 1;
    grid.SetCellText(row, Name, "Plusgiro");
    EXPECT_EQ(report.Statuses(), (QList<int>{done, done, done, done}));
    grid.SetCellText(row, Value, "123-4");
    grid.SetCellText(row, Name, "Bankgiro");
    EXPECT_EQ(grid.GetCellText(row, Value), "123-4");
    EXPECT_EQ(report.ctrl.GetFieldManager().GetFieldValueByName("Bankgiro"), "123-4");
    EXPECT_FALSE(report.ctrl.GetFieldManager().IsDocumentField(u"Plusgiro"));
    EXPECT_EQ(report.Statuses(), (QList<int>{changed, done, changed, done}));

    grid.StoreFields();
    EXPECT_EQ(report.books.company.UserValues, (QList<CUserValue>{{"Bankgiro", "123-4"}}));

    // An empty name removes the field, without a check.
    grid.SetCellText(row, Name, "");
    EXPECT_EQ(grid.GetRowCount(), row + 1);
    EXPECT_FALSE(report.ctrl.GetFieldManager().IsDocumentField(u"Bankgiro"));
}

TEST(FurtherFields, BeforeThePageIsReadyNothingIsMarked)
{
    FieldReport report;
    CFtgUppgARGridData grid(report.ctrl, report.books.company);
    grid.SetCellText(grid.GetRowCount() - 1, Name, "Bankgiro");
    EXPECT_TRUE(report.ctrl.GetFieldManager().IsDocumentField(u"Bankgiro"));
    EXPECT_EQ(report.Statuses(), (QList<int>{done, done, done, done}));
}
