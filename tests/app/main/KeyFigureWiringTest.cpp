#include "Util/Platform/CodePage.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/store/BokfData.h"
#include "closing/ui/company/ForetagsUppgAR.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/keyfigures/SaldoFromRadID.h"
#include "support/TestFiles.h"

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
