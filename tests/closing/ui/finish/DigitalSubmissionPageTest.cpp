// The submission page against the tests' stand-in service, on the example company's report on the digital templates.

#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Settings.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/checks/ClosingCheck.h"
#include "closing/store/BokfData.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/finish/DigitalPages.h"
#include "closing/ui/finish/FinishPage.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "exchange/web/DigitalSubmitter.h"
#include "exchange/web/PasswordStore.h"
#include "exchange/web/ServiceClient.h"
#include "exchange/web/SvcLinkHelper.h"
#include "exchange/web/WebDialogs.h"
#include "exchange/web/fixtures/StandInService.h"
#include "report/annual/control/RepDiffDoc.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/RepVisitor.h"
#include "report/annual/model/ReportDoc.h"
#include "support/ScriptedUser.h"

#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString user = QStringLiteral("anna@byran.example");

// Marks the row and its descendants at every depth, since a selected parent doesn't by itself
// select its children here.
void SelectAll(CRepDiffRub& row)
{
    row.selected = true;
    for (CRepDiffRub& child : row.children.All())
        SelectAll(child);
}

struct AcceptingDialogs : WebDialogs {
    // Puts itself in place for as long as it lives, and the destructor leaves no dialogs installed
    // rather than the previous ones. Two of these must therefore not overlap, and the object has
    // to outlive the clicks that may ask something.
    AcceptingDialogs() { InstallWebDialogs(this); }
    ~AcceptingDialogs() override { InstallWebDialogs(nullptr); }
    Q_DISABLE_COPY_MOVE(AcceptingDialogs)
    std::optional<Login> AskPassword(const QString&) override { return std::nullopt; }
    // Neither a login nor a company choice gets an answer here, so a filing has to manage with the
    // password and the company guid that DigitalFrame stores.
    int ChooseCompany(const QStringList&, const QString&) override { return -1; }
    bool AcceptAgreement(const QString& text) override
    {
        agreements.append(text);
        return true;
    }
    QStringList agreements;
};

// The example on the digital templates, with a web-service user and a submitter.
struct DigitalFrame : TestFrame {
    // The order matters: the templates are loaded before the report is opened and built from them,
    // the differences are selected before the sync, and the signature cells are filled last,
    // because they are looked up by element name in the finished data document.
    DigitalFrame()
    {
        ClosingSettings& closing = Data().books.closing;
        closing.SetDigitalClosing(true);
        closing.digitalSubmission = true;
        // A fatal gtest assertion can't be used in a constructor, so a failure here is recorded
        // and the setup goes on. When a test fails, look at the first failure reported.
        EXPECT_TRUE(Data().statements.LoadBrRrTemplates(TemplateSource::Standard));
        CReportCtrl& report = Data().GetReport();
        EXPECT_TRUE(report.Open());
        report.CreateDataFromTemplate();
        for (CRepDiffRub& row : report.Compare().Rows())
            SelectAll(row);
        report.SyncWithTemplate();
        // The signatures' place and date, as the user writes them into the report.
        WalkReport(*report.GetDataDoc(), {.table = [&closing](CReportRub&, CRepTabell& table) {
            for (CRepTabellRad& row : table.Rows())
                for (int index = 0; index < row.GetCellCount(); ++index) {
                    const QString& element = row.GetCell(index)->elementName;
                    if (element == u"UndertecknandeArsredovisningOrt")
                        row.SetCellText(index, QStringLiteral("Uppsala"), closing);
                    else if (element == u"UndertecknandeArsredovisningDatum")
                        row.SetCellText(index, QStringLiteral("2026-03-01"), closing);
                }
        }});
        // The cast makes this a plain QString assignment, whatever assignment the field's own type
        // offers. The submitter is the same person as the chair below, whose number is written
        // with a hyphen.
        static_cast<QString&>(closing.submitterIdNumber) = QStringLiteral("195003121232");
        CKHAppData& company = Data().books.company;
        static_cast<QString&>(company.StyrelseOrt) = QStringLiteral("Uppsala");
        CStyrelseKontakt chair;
        static_cast<QString&>(chair.firstName) = QStringLiteral("Eva");
        static_cast<QString&>(chair.lastName) = QStringLiteral("Ek");
        static_cast<QString&>(chair.email) = QStringLiteral("eva@example.se");
        chair.personalNumber.SetText(u"19500312-1232");
        // The meeting comes after the signing date written into the report, 2026-03-10 against
        // 2026-03-01.
        closing.agmDate = CPDate(2026, 3, 10);
        chair.role = BoardRole::Chairman;
        chair.signsAnnualReport = 1;
        chair.SetFlag(BoardTask::CertificateSigner);
        company.Board.Add(chair);
        Data().books.settings.SetInfolineEmail(user);
        Data().books.settings.SetMyPageCompanyGuid(QStringLiteral("g-1"));
        // Stored under the same address as the settings' e-mail above; with another key the
        // password would not belong to the configured user.
        PasswordStore::Keep(user, QStringLiteral("hemligt"));
        RegisterFinishPages(*this);
    }
    // The password, the directory address and the base address are kept outside the frame, so they
    // would reach the next test. The web services are set up again last, once the test's directory
    // address is gone from the settings.
    ~DigitalFrame() override
    {
        PasswordStore::Forget(user);
        DeleteSetting(SvcLinkHelper::directoryUrlKey);
        ForgetSubmissionBaseUrl();
        SvcLinkHelper::InitWebServices();
    }
    Q_DISABLE_COPY_MOVE(DigitalFrame)

    void Click(CDigitalInlDlg& page, int id)
    {
        // The cast gives null for a missing control or one that isn't a push button. Qt ignores
        // click() on a disabled button, so without the check a test could go on as if the page had
        // been asked to file. A failed assertion leaves only this method, not the test that called
        // it.
        auto* button = qobject_cast<QPushButton*>(page.GetDlgItem(id));
        ASSERT_TRUE(button && button->isEnabled()) << id;
        button->click();
    }
};

} // namespace

TEST(DigitalSubmissionPage, FilesTheExampleAcceptsTheAgreementAndShowsTheStatus)
{
    // Declared first and so destroyed last: the dialogs are taken out, then the service goes, and
    // then the frame resets the connection settings.
    DigitalFrame frame;
    StandInService service;
    // The agreement comes back as not accepted, which sends the page through AcceptAgreement and
    // the accept call before it asks for the status.
    service.On("diar/submissions",
               StandInService::Answer{
                   .result = {{"id", "inl-4711"}, {"userAgreementAccepted", false}, {"userAgreementText", "Avtal om digital inlämning"}}});
    service.On("diar/submissions/accept", StandInService::Answer{.result = {{"error", 0}}});
    service.On("diar/submissions/status", StandInService::Answer{.result = {{"statusMessage", "Väntar på underskrift"}}});
    ConnectTo(service);
    AcceptingDialogs dialogs;
    User().Answer(u"OK");

    auto& page = frame.Open<CDigitalInlDlg>(Page::Submission);
    frame.Click(page, CDigitalInlDlg::Submit);

    const CBaseBokfData& closing = frame.Data().books.closing;
    EXPECT_EQ(closing.submissionResult1, u"inl-4711") << User().Texts().join(u" | ").toStdString();
    EXPECT_EQ(dialogs.agreements, QStringList{"Avtal om digital inlämning"});
    // Only the length is checked, as the time comes from the clock; "2026-03-01 10:00" has 16
    // characters.
    EXPECT_EQ(closing.submissionResult2.size(), 16) << "YYYY-MM-DD HH:MM";
    EXPECT_TRUE(closing.IsModified());
    const QList<QJsonObject> filed = service.Calls("diar/submissions");
    // Fatal, because the next line reads the first call and an empty list has none.
    ASSERT_EQ(filed.size(), 1);
    // The document travels as JSON text inside a string field, so it is parsed a second time. Text
    // that isn't valid JSON gives a null document, for which isObject() is false.
    const QJsonDocument document = QJsonDocument::fromJson(filed[0].value(u"document").toString().toUtf8());
    EXPECT_TRUE(document.isObject()) << "the example's submission document went to the service";
    EXPECT_EQ(User().LastText(), "Filen har skapats och skickats för hantering.\r\n\r\nStatus:\r\nVäntar på underskrift");
    EXPECT_EQ(page.GetItemText(CDigitalInlDlg::Status), u"Väntar på underskrift");
}

TEST(DigitalSubmissionPage, AFailedFilingKeepsTheLastOne)
{
    DigitalFrame frame;
    CBaseBokfData& closing = frame.Data().books.closing;
    // Results of an earlier filing, with values that the failed attempt could not produce by
    // itself, so that any overwriting or clearing shows.
    closing.submissionResult1 = QStringLiteral("inl-1");
    closing.submissionResult2 = QStringLiteral("2026-03-01 10:00");
    closing.submissionResult3 = QStringLiteral("AE");
    StandInService service;
    // The service does answer, but the JSON breaks off before the value of "result", so the
    // failure lies in reading the reply and not in reaching the service.
    service.On("diar/submissions", StandInService::Answer{.rawBody = "{\"code\": 0, \"result\": "});
    ConnectTo(service);
    AcceptingDialogs dialogs;
    User().Answer(u"OK").Answer(u"OK");

    auto& page = frame.Open<CDigitalInlDlg>(Page::Submission);
    frame.Click(page, CDigitalInlDlg::Submit);
    EXPECT_EQ(closing.submissionResult1, u"inl-1");
    EXPECT_EQ(closing.submissionResult2, u"2026-03-01 10:00");
    EXPECT_EQ(closing.submissionResult3, u"AE");
    EXPECT_EQ(User().LastText(), u"Inlämningen till Bolagsverket misslyckades.");
}

TEST(DigitalSubmissionPage, RefusesAMissingOrWrongSubmitter)
{
    // The second number differs from the frame's valid one only in its check digit: the Luhn sum
    // of 5003121232 is 20, that of 5003121231 is 19. The third has a correct sum, 50, but 99 in
    // the place of the month, so it can't be a personal number and needs a message of its own.
    const struct {
        QString number;
        QString message;
    } cases[] = {{"", "Inlämnarens personnummer måste anges."},
                 {"195003121231", "Inlämnarens personnummer är inte giltigt."},
                 {"5599990016", "Inlämnarens personnummer ska vara ett personnummer."}};
    for (const auto& [number, message] : cases) {
        DigitalFrame frame;
        // Replaces the valid number that the frame's constructor has just set, before the page
        // opens.
        static_cast<QString&>(frame.Data().books.closing.submitterIdNumber) = number;
        auto& page = frame.Open<CDigitalInlDlg>(Page::Submission);
        // Read after the page has opened, so that requests sent earlier don't count and only those
        // caused by the click would make a difference.
        const int sent = ServiceRequestsSent();
        frame.Click(page, CDigitalInlDlg::Submit);
        EXPECT_TRUE(User().Texts().contains(message)) << number << ": " << User().Texts().join(u" | ").toStdString();
        EXPECT_EQ(ServiceRequestsSent(), sent);
    }
}

TEST(DigitalSubmissionPage, SummarisesTheSubmissionChecks)
{
    // A count of zero drops its part of the sentence, and two zeros give an empty text. Warnings
    // are named before errors although they are the second argument. "varning" becomes "varningar"
    // from two on, while "fel" is the same in singular and plural.
    const struct {
        int errors, warnings;
        QString text;
    } cases[] = {{0, 0, ""},
                 {0, 1, "Vallkorskontrollen innehåller 1 varning."},
                 {3, 0, "Vallkorskontrollen innehåller 3 fel som stoppar inlämningen."},
                 {2, 1, "Vallkorskontrollen innehåller 1 varning och 2 fel som stoppar inlämningen."},
                 {1, 4, "Vallkorskontrollen innehåller 4 varningar och 1 fel som stoppar inlämningen."}};
    for (const auto& [errors, warnings, text] : cases)
        EXPECT_EQ(FormatSubmissionCheckSummary(errors, warnings), text) << errors << " " << warnings;
}

// "Visa..." lists what the page counts, the findings of the digital submission alone, also after the check page has run the checks
// again as it opens, where it listed the whole closing check under a summary that counted one error. Its OK keeps the closing's done
// marks of the findings that it did not look for.
TEST(DigitalSubmissionPage, ShowsTheChecksThatStopTheFilingAlone)
{
    DigitalFrame frame;
    CBokfData& data = frame.Data();
    // Takes away the seat that the frame filled in, which gives the filing's checks the finding
    // looked for at the end of the test.
    static_cast<QString&>(data.books.company.StyrelseOrt) = QString();
    data.doneMarks = {
        {.checkId = 8, .doneDate = CPDate(2026, 3, 1), .doneBy = QStringLiteral("AE"), .detailText = QStringLiteral("Kassa")}};
    const CheckCounts counted = CountClosingCheckResults(data, {}, CheckScope::DigitalSubmissionOnly);
    // If both scopes found equally many warnings, the size of the list could not tell which of
    // them the page had shown.
    ASSERT_GT(CountClosingCheckResults(data).warnings, counted.warnings) << "the closing check finds more than the filing's checks";
    auto& page = frame.Open<CDigitalInlDlg>(Page::Submission);
    EXPECT_EQ(page.GetItemText(CDigitalInlDlg::CheckSummary), FormatSubmissionCheckSummary(counted.errors, counted.warnings));

    QStringList listed;
    {
        // The check page in the window that holds it.
        constexpr int container = 1403;
        // The window is modal, so the click doesn't return until it closes. The steps must be in
        // place beforehand and run while the click is still in progress.
        ModalScript script({{container, [&listed](CPDialog& window) {
                                 auto* checks = window.findChild<CCheckDeklDlg*>();
                                 ASSERT_TRUE(checks);
                                 // The list is compared with errors and warnings together, so the
                                 // warnings have to be among the rows.
                                 checks->SetShowWarnings(true);
                                 // A row may have no finding, in which case it gives null and
                                 // isn't counted.
                                 for (int row = 0; row < checks->GetRowCount(); ++row)
                                     if (const CCheck* finding = checks->GetRowFinding(row))
                                         listed << finding->detailText;
                                 // Ends the window by OK, the way out that writes the done marks,
                                 // and lets the click return.
                                 checks->EndWithOK();
                             }}});
        frame.Click(page, CDigitalInlDlg::ShowCheck);
        // Shows that the window did open, and just once; otherwise the steps above would not have
        // run and the list would be empty for another reason.
        EXPECT_EQ(script.shown, QList<int>{container});
    }
    EXPECT_EQ(listed.size(), counted.errors + counted.warnings) << listed.join(u" | ").toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Säte är inte angivet."))) << listed.join(u" | ").toStdString();
    ASSERT_EQ(data.doneMarks.size(), 1);
    EXPECT_EQ(data.doneMarks.front().detailText, u"Kassa");
}
