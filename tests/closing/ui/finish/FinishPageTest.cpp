/*
 * Opens the front page of the closing's final stage and the submission page in a test frame, and
 * compares their texts, links and enabled controls with the state of the books.
 * RegisterFinishPages has to run on a frame before a page is opened in it. A change made to the
 * books after that reaches the texts when the page is refreshed. Where a text depends on the
 * company's form, the books are changed before the page is opened instead.
 */
#include "closing/ui/finish/FinishPage.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/finish/DigitalPages.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

TEST(FinishPage, CountsTheFindingsOfTheClosingCheckWhenOneIsThere)
{
    TestFrame frame;
    RegisterFinishPages(frame);
    auto& page = frame.Open<CAvslutaStartSidaDlg>(Page::FinishFront);
    // Nothing answers CountClosingCheck yet. The page tells that apart from an answer of zero
    // findings, which is worded differently further down.
    EXPECT_EQ(page.GetItemText(CAvslutaStartSidaDlg::CheckSummary), "Vallkorskontrollen ingår inte i den här versionen av programmet.");

    ClosingCheckCount served{.errors = 2, .warnings = 3};
    // The handler holds served by reference, so a later assignment to served changes the next
    // answer without a new registration.
    frame.commands.AddRequest<ClosingCheckCount>(Cmd::CountClosingCheck, [&](ClosingCheckCount& count) {
        count = served;
        return true;
    });
    page.RefreshData();
    EXPECT_EQ(page.GetItemText(CAvslutaStartSidaDlg::CheckSummary), "innehåller 2 fel och 3 varningar");
    served = {};
    // The command makes the page ask again by itself: served went from 2 and 3 to zeros, and the
    // line follows without a call to RefreshData.
    page.OnCommand(33132);
    EXPECT_EQ(page.GetItemText(CAvslutaStartSidaDlg::CheckSummary), "innehåller 0 fel och 0 varningar");

    // Without a closing there is nothing to check, which is what the line says.
    frame.GetBooks().closing.isOpen = false;
    // The handler is still registered and would answer 0 and 0, so the missing closing has to take
    // precedence over the counts.
    page.RefreshData();
    EXPECT_EQ(page.GetItemText(CAvslutaStartSidaDlg::CheckSummary), "Inget vallkor är inläst.");
}

TEST(FinishPage, LinksOpenTheirPages)
{
    TestFrame frame;
    RegisterFinishPages(frame);
    for (const auto& [link, pageId] :
         {std::pair{CAvslutaStartSidaDlg::LockAndExport, Page::LockAndExport}, std::pair{CAvslutaStartSidaDlg::Signing, Page::Signing},
          std::pair{CAvslutaStartSidaDlg::Submission, Page::Submission}}) {
        auto& page = frame.Open<CAvslutaStartSidaDlg>(Page::FinishFront);
        // Cleared after Open, so that the list compared below holds just what FollowLink asked
        // for.
        frame.requestedPages.clear();
        page.FollowLink(link);
        EXPECT_EQ(frame.requestedPages, QList<int>{pageId});
    }
}

TEST(FinishPage, SubmissionNeedsADigitalClosing)
{
    TestFrame frame;
    RegisterFinishPages(frame);
    // A closing that is not filed digitally cannot be filed from the submission page.
    auto& submission = frame.Open<CDigitalInlDlg>(Page::Submission);
    for (const int command : {CDigitalInlDlg::Submit, CDigitalInlDlg::Preview, CDigitalInlDlg::SubmitterNumber})
        EXPECT_FALSE(submission.GetDlgItem(command)->isEnabled()) << command;
}

TEST(FinishPage, TellsAFormWithoutDigitalFilingHowItsReportIsFiled)
{
    // Only an aktiebolag or an ekonomisk förening is offered digital filing under Grunduppgifter årsredovisning.
    const struct {
        CompanyType form;
        QString text;
    } cases[] = {{CompanyType::LimitedCompany, "Välj digital inlämning under Grunduppgifter årsredovisning"},
                 {CompanyType::NonProfit, "Digital inlämning via Kelvos tjänst finns bara för aktiebolag och ekonomiska föreningar."},
                 {CompanyType::Partnership, "finns bara för aktiebolag och ekonomiska föreningar"},
                 {CompanyType::SoleTrader, "finns bara för aktiebolag och ekonomiska föreningar"}};
    for (const auto& [form, text] : cases) {
        TestFrame frame;
        // Set before Open, because the text is read straight after it without a refresh.
        frame.Data().books.company.KundTyp = form;
        RegisterFinishPages(frame);
        auto& submission = frame.Open<CDigitalInlDlg>(Page::Submission);
        // The explanation has the id directly after NotDigitalArea, so the two ids must stay
        // adjacent.
        const QString shown = submission.GetItemText(CDigitalInlDlg::NotDigitalArea + 1);
        EXPECT_TRUE(shown.contains(text)) << static_cast<int>(form) << ": " << shown.toStdString();
    }
}
