#include "Util/Platform/CodePage.h"
#include "app/base/CommandIds.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/store/BokfData.h"
#include "closing/ui/company/ForetagsUppgAR.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/keyfigures/SaldoFromRadID.h"
#include "report/ui/ArDlg.h"
#include "report/ui/ReportPages.h"
#include "support/TestFiles.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

// A done rubric of the annual report that uses a key figure is marked changed when the figure changes, as the program wires it.
TEST(KeyFigureWiring, ADoneRubricThatUsesAChangedKeyFigureIsMarkedChanged)
{
    TestFrame frame;
    RegisterCompanyPages(frame);
    TempFolder folder;
    const QString path = folder.Write(u"report.bin", EncodeText(uR"(\FORMATVERSION "1" \DATAFIL "17" "2025"
\RUB1 "Flerårsöversikt" \DOCID "S1" \STATUS "1" \ALT "a" \BRÖDTEXT Soliditet #Soliditet#\TEXTSLUT
\RUB1 "Övrigt" \DOCID "S2" \STATUS "1" \ALT "b" \BRÖDTEXT Inga nyckeltal\TEXTSLUT
)"));
    CReportCtrl& report = frame.Data().GetReport();
    ASSERT_TRUE(report.ReadData(path));
    Statements& statements = frame.Data().statements;
    CSaldoFromRadID(statements).ComputeKeyFigures(ChangeMarking::Quiet);

    CKonto* cash = frame.GetBooks().accounts.FindAccount(1930);
    ASSERT_TRUE(cash);
    cash->BOKSALDO = 5'000'000;
    frame.GetBooks().accounts.InvalidateResults();
    CSaldoFromRadID(statements).ComputeKeyFigures();

    QList<int> statuses;
    for (const CReportRub* rubric : report.GetDataDoc()->GetAllRubrics())
        statuses << rubric->status.GetValue();
    EXPECT_EQ(statuses, (QList<int>{CStatus::Changed, CStatus::Done}));
}

// The report page previews the multi-year overview; last year's net sales have changed since it was marked done, so the figures that
// the preview computes mark it changed, and the page's list of documents says so at once.
TEST(KeyFigureWiring, TheReportPageListsTheOverviewChangedWhenItsPreviewFindsAChangedFigure)
{
    TestFrame frame;
    RegisterCompanyPages(frame);
    RegisterReportPages(frame);
    CompleteAnnualReport(frame.Data());
    CSaldoFromRadID(frame.Data().statements).ComputeKeyFigures(ChangeMarking::Quiet);
    auto& editor = frame.Open<CArDlg>(Page::Report);
    ASSERT_TRUE(editor.SelectDocumentById(u"S1997"));
    CReportRub* overview = editor.GetSelectedDocument();
    ASSERT_TRUE(frame.RunCommand(Cmd::MarkReady));
    ASSERT_EQ(overview->status.GetValue(), CStatus::Done);

    CKonto* sales = frame.GetBooks().accounts.FindAccount(3011);
    ASSERT_TRUE(sales && !sales->FGSALDO.IsZero());
    sales->FGSALDO = sales->FGSALDO - CNum2(1000); // more sales: the balance is a credit
    frame.GetBooks().accounts.InvalidateResults();
    editor.RefreshDocument();
    EXPECT_EQ(overview->status.GetValue(), CStatus::Changed);
    ASSERT_TRUE(editor.Tree().currentItem());
    EXPECT_EQ(editor.Tree().currentItem()->text(1), overview->status.GetText());
}
