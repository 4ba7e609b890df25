#include "closing/store/fixtures/ExampleClosing.h"
#include "report/annual/control/ReportCtrl.h"

namespace {

CReportAlt& AddReadyRubric(RubricParent& parent, const QString& docId)
{
    CReportRub& rubric = parent.AddRubric(std::make_unique<CReportRub>(parent.GetContext(), "Not"));
    rubric.docId = docId;
    rubric.status.SetDone();
    return rubric.SetCurrentAlt(std::make_unique<CReportAlt>("Standard"));
}

} // namespace

TEST(AnnualReportOfClosing, LosesTheReadyMarksOfRubricsThatUseAChangedAccount)
{
    ExampleClosing data;
    Books& books = data.books;
    data.GetReport().CreateDataFromTemplate();
    ASSERT_TRUE(data.GetReport().GetDataDoc());
    CReportDoc& report = *data.GetReport().GetDataDoc();
    const struct {
        QString docId, text;
        CStatus::Value expected;
    } cases[] = {{"a", "Bank #K1900..1999# kr", CStatus::Changed}, {"b", "#B1930#", CStatus::Changed},
                 {"c", "#=K1510+1930#", CStatus::Changed},         {"d", "#K1510# K1930 #Företagsnamn#", CStatus::Done},
                 {"", "#K1930#", CStatus::Done}};
    for (const auto& [docId, text, expected] : cases)
        AddReadyRubric(report, docId).InsertNewText(0).SetText(text, Language::Swedish);

    books.accounts.PropagateAccountChange(1930);
    for (int index = 0; index < std::ssize(cases); ++index)
        EXPECT_EQ(report.GetRubricAt(index)->status.GetValue(), cases[index].expected) << index;
}

TEST(AnnualReportOfClosing, TakesTheChoicesOfTheTypeDialog)
{
    struct Windows : IClosingWindows {
        std::optional<ReportTypeChoice> ChooseReportType(ReportTypeDialog) override
        {
            return ReportTypeChoice{.kind = ReportKind::InterimReport, .largerCompany = true, .amountUnit = "tkr"};
        }
    } windows;
    ExampleClosing data;
    CBaseBokfData& closing = data.books.closing;
    EXPECT_FALSE(closing.RunAnnualReportTypeDialog());
    data.windows = &windows;
    EXPECT_TRUE(closing.RunAnnualReportTypeDialog());
    EXPECT_EQ(closing.reportKind, ReportKind::InterimReport);
    EXPECT_EQ(closing.GetUnitDivisor(), 1000);
    EXPECT_TRUE(closing.reportTypeChosen && closing.IsModified());
}
