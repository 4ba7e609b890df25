/*
 * Exercises the annual report that belongs to a closing: how it survives saving and reopening, how
 * its ready marks react to a changed account, and how it takes a report type and rolls to the next
 * year. The fixture builds an example closing, installs a one-rubric template and loads it, so
 * each test starts from a loaded report. Tests then change the report or the books, trigger one
 * operation and read the result back from the same closing.
 */
#include "closing/store/fixtures/ExampleClosing.h"
#include "report/annual/fixtures/TestReport.h"
#include "support/ScriptedUser.h"

namespace {

// Gives the parent a rubric already marked done and returns its current alternative, so that a
// caller can chain the text onto it. The parent takes ownership of the rubric, and docId decides
// below whether an account change can reach it.
CReportAlt& AddReadyRubric(RubricParent& parent, const QString& docId)
{
    CReportRub& rubric = parent.AddRubric(std::make_unique<CReportRub>(parent.GetContext(), "Not"));
    rubric.docId = docId;
    rubric.status.SetDone();
    return rubric.SetCurrentAlt(std::make_unique<CReportAlt>("Standard"));
}

class AnnualReportOfClosing : public testing::Test {
protected:
    AnnualReportOfClosing()
    {
        // The example closing is already built when this body runs; the template has to be
        // installed before the load on the next line.
        TestReport().InstallTemplate(R"(\RUB1 "Not")");
        data.GetReport().LoadTemplateWithNewData();
    }

    ExampleClosing data;
    // Refers into data, so it must stay declared after it: members are initialised in the order of
    // declaration.
    Books& books = data.books;
};

} // namespace

TEST_F(AnnualReportOfClosing, IsSavedAndOpenedWithItAndNotDigitalWithClassicNotes)
{
    CReportDoc& report = *data.GetReport().GetDataDoc();
    AddReadyRubric(report, "S2010").InsertNewText(0).SetText("Text", Language::Swedish);
    report.GetRubricAt(0)->name = "Noter till balansräkning";
    ASSERT_TRUE(data.SaveChanges());
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_TRUE(books.closing.HasAnnualReportData());
    EXPECT_FALSE(data.IsModified());

    // The flag is saved as true and still expected false after the reopening, while the report
    // data stays and the user is shown no message.
    books.closing.digitalSubmission = true;
    ASSERT_TRUE(data.Save());
    ASSERT_TRUE(data.Reopen().IsOpened());
    EXPECT_FALSE(books.closing.digitalSubmission);
    EXPECT_TRUE(books.closing.HasAnnualReportData());
    EXPECT_EQ(User().Texts(), QStringList());
}

TEST_F(AnnualReportOfClosing, LosesTheReadyMarksOfRubricsThatUseAChangedAccount)
{
    CReportDoc& report = *data.GetReport().GetDataDoc();
    // Account 1930 counts inside a range, as a single code and as a later term of a formula. In
    // "d" it stands between two codes as plain text, so the mark stays; the last rubric names it
    // in a code but has no docId, so its mark stays too.
    const struct {
        QString docId, text;
        CStatus::Value expected;
    } cases[] = {{"a", "Bank #K1900..1999# kr", CStatus::Changed},
                 {"b", "#B1930#", CStatus::Changed},
                 {"c", "#=K1510+1930#", CStatus::Changed},
                 {"d", "#K1510# K1930 #Företagsnamn#", CStatus::Done},
                 {"", "#K1930#", CStatus::Done}};
    for (const auto& [docId, text, expected] : cases)
        AddReadyRubric(report, docId).InsertNewText(0).SetText(text, Language::Swedish);

    books.accounts.PropagateAccountChange(1930);
    for (int index = 0; index < std::ssize(cases); ++index)
        EXPECT_EQ(report.GetRubricAt(index)->status.GetValue(), cases[index].expected) << index;
}

// A rubric that loses its mark is reviewed whole; one that is not done itself still has its sub-rubrics looked at.
TEST_F(AnnualReportOfClosing, MarksARubricOnceAndNotWhatLiesUnderIt)
{
    CReportDoc& report = *data.GetReport().GetDataDoc();
    AddReadyRubric(report, "a").InsertNewText(0).SetText("#B1930#", Language::Swedish);
    CReportRub& marked = *report.GetRubricAt(0);
    AddReadyRubric(marked, "a1").InsertNewText(0).SetText("#B1930#", Language::Swedish);
    // Without a docId this rubric keeps its mark although its text names 1930, so the change has
    // to be looked for in b1 below it.
    AddReadyRubric(report, "").InsertNewText(0).SetText("#B1930#", Language::Swedish);
    CReportRub& unmarked = *report.GetRubricAt(1);
    AddReadyRubric(unmarked, "b1").InsertNewText(0).SetText("#B1930#", Language::Swedish);

    books.accounts.PropagateAccountChange(1930);
    EXPECT_EQ(marked.status.GetValue(), CStatus::Changed);
    EXPECT_EQ(marked.GetRubricAt(0)->status.GetValue(), CStatus::Done);
    EXPECT_EQ(unmarked.status.GetValue(), CStatus::Done);
    EXPECT_EQ(unmarked.GetRubricAt(0)->status.GetValue(), CStatus::Changed);
}

TEST_F(AnnualReportOfClosing, TakesTheChoicesOfTheTypeDialog)
{
    struct Windows : IClosingWindows {
        std::optional<ReportTypeChoice> ChooseReportType(ReportTypeDialog) override
        {
            return ReportTypeChoice{.kind = ReportKind::InterimReport, .largerCompany = true, .amountUnit = "tkr"};
        }
    } windows;
    CBaseBokfData& closing = books.closing;
    // With no windows set there is nobody to ask, so the dialog reports that nothing was chosen.
    EXPECT_FALSE(closing.RunAnnualReportTypeDialog());
    data.windows = &windows;
    EXPECT_TRUE(closing.RunAnnualReportTypeDialog());
    EXPECT_EQ(closing.reportKind, ReportKind::InterimReport);
    // The unit "tkr" of the choice above becomes a divisor of 1000.
    EXPECT_EQ(closing.GetUnitDivisor(), 1000);
    EXPECT_TRUE(closing.reportTypeChosen && closing.IsModified());
}

TEST_F(AnnualReportOfClosing, TakesTheCompanyOfTheStartDataIntoTheNextYearUnderTheBureauProduct)
{
    CRepFieldTab& fields = data.GetReport().GetDataDoc()->fieldTable;
    const QString label = books.company.GetCompanyField(0)->label;
    books.startData.CopyFrom(books.company);
    // The start data is otherwise a copy of the company, so the new name is what lets a value
    // taken from it be told apart.
    books.startData.FtgNamn = books.startData.PrintedName = u"Björkängens Cykel och Sport AB";
    const QString bureauValue = books.startData.GetCompanyField(0)->value;
    fields.SetValue(label, "Förra året");

    ASSERT_TRUE(data.RollAnnualReportToNextYear());
    EXPECT_EQ(fields.GetValue(label), "Förra året") << "standalone, the closing keeps its own details";
    // Only the mode differs from the first roll, so the changed field comes from it.
    books.company.startMode = StartMode::Bureau;
    ASSERT_TRUE(data.RollAnnualReportToNextYear());
    EXPECT_EQ(data.GetReport().GetDataDoc()->fieldTable.GetValue(label), bureauValue);
    // Guards the check above, which would prove nothing if both values were equal from the start.
    EXPECT_NE(bureauValue, "Förra året");
}
