// The submission document on the clipboard, from the editor's command.

#include "report/editor/SubmissionDataFile.h"
#include "Util/PUtil/files/PClipboard.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "support/ScriptedUser.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SubmissionDataFile, CopiesTheDocumentAlsoWhenItsChecksFail)
{
    TestFrame frame;
    CBokfData& data = frame.Data();
    ClosingSettings& closing = data.books.closing;
    closing.SetDigitalClosing(true);
    closing.digitalSubmission = true;
    // The year before last, as a new closing gets it: the notes send last year's opening balances as its closing balances.
    closing.years[2].start = CPDate(u"2023-01-01"_s);
    closing.years[2].end = closing.years[2].periodEnd = CPDate(u"2023-12-31"_s);
    CPClipboard().SetText(u"något annat");

    // Without a report the clipboard gets the empty document.
    data.GetReport().DeleteData();
    CopySubmissionJsonToClipboard(data);
    EXPECT_EQ(CPClipboard().GetText(), QString());
    EXPECT_EQ(User().LastText(), u"Texten ligger i clipbordet."_s);

    ASSERT_TRUE(data.statements.LoadBrRrTemplates(TemplateSource::Standard));
    CReportCtrl& report = data.GetReport();
    ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
    CopySubmissionJsonToClipboard(data);
    const QJsonObject json = QJsonDocument::fromJson(CPClipboard().GetText().toUtf8()).object();
    EXPECT_EQ(json[u"Metadata"].toObject()[u"CompanyName"].toString(), u"Björkängens Cykel AB"_s);
    EXPECT_EQ(User().LastText(), u"Texten ligger i clipbordet."_s);

    // Amounts of a year that the basic data do not define are an error of the checks.
    closing.PreviousYear() = FiscalYear();
    CopySubmissionJsonToClipboard(data);
    EXPECT_FALSE(CPClipboard().GetText().isEmpty());
    EXPECT_EQ(User().LastText(), u"Se vallkorskontrollen för fel.\r\n\r\nTexten ligger i clipbordet."_s);
}
