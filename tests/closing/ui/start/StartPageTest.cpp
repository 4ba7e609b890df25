#include "closing/ui/start/StartPage.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "app/base/fixtures/TestFrame.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

TEST(StartPage, ShowsTheStatusAndTheCountsOfTheClosingCheck)
{
    TestFrame frame;
    RegisterStartPages(frame);
    auto& page = frame.Open<CStartSidaDlg>(Page::Home);
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::StatusText), "Ej klar");
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::CheckText), "");

    frame.commands.AddRequest<ClosingCheckCounts>(Cmd::ClosingCheck, [](ClosingCheckCounts& counts) {
        counts = {2, 5};
        return true;
    });
    CBaseBokfData& closing = frame.GetBooks().closing;
    closing.closingLocked.SetValue(1);
    closing.eventStamps.closingLocked.who = QString("KH");
    closing.eventStamps.closingLocked.when = QString("2026-03-16 10:00");
    page.RefreshStartPage();
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::StatusText), "Vallkoret låst, KH 2026-03-16 10:00");
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::CheckText), "innehåller 2 fel och 5 varningar");

    page.OnStartPageLink(CStartSidaDlg::FinishSection);
    EXPECT_EQ(frame.requestedPages.last(), Page::FinishFront);
}

TEST(StartPage, WithoutAClosingOnlyTellsSo)
{
    TestFrame frame;
    RegisterStartPages(frame);
    auto& page = frame.Open<CStartSidaDlg>(Page::Home);
    frame.Data().ResetData();
    page.RefreshStartPage();
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::CompanyText), "");
    const qsizetype before = frame.requestedPages.size();
    page.OnStartPageLink(CStartSidaDlg::StartSection);
    EXPECT_EQ(User().LastText(), "Det finns inget vallkor inläst. Öppna eller skapa ett nytt vallkor under Arkivmenyn");
    EXPECT_EQ(frame.requestedPages.size(), before);
}

// For the bureau product the status is the client manager's; its link shows the monitoring activity there and reads the status again.
TEST(StartPage, UnderTheBureauProductTheStatusIsTheClientManagers)
{
    TestFrame frame;
    RegisterStartPages(frame);
    frame.GetBooks().startData.startMode = StartMode::Bureau;
    QStringList answers{"Påbörjat\tKH\t2026-03-16", "Klart\tKH\t2026-03-17"};
    frame.commands.AddRequest<QString>(Cmd::ClientClosingStatus, [&answers](QString& status) {
        status = answers.takeFirst();
        return true;
    });
    int monitoring = 0;
    frame.commands.Add(Cmd::ShowMonitoringActivity, [&monitoring] { ++monitoring; });
    auto& page = frame.Open<CStartSidaDlg>(Page::Home);
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::StatusText), "Påbörjat KH (2026-03-16)");

    const qsizetype pages = frame.requestedPages.size();
    page.OnStartPageLink(CStartSidaDlg::Status);
    EXPECT_EQ(monitoring, 1);
    EXPECT_EQ(frame.requestedPages.size(), pages);
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::StatusText), "Klart KH (2026-03-17)");
}
