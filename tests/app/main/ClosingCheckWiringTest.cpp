#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/checks/CheckCommands.h"
#include "closing/ui/program/ProgramCommands.h"
#include "closing/ui/program/StartPages.h"
#include "closing/ui/start/StartPage.h"

#include <gtest/gtest.h>

// The start pages as the program wires them: the closing check serves their summaries and counts.
TEST(ClosingCheckWiring, TheStartPagesShowWhatTheCheckFinds)
{
    TestFrame frame;
    RegisterProgramPages(frame);
    RegisterStartPages(frame);
    RegisterClosingChecks(frame);
    CKonto& account = *frame.GetBooks().accounts.FindAccount(6072);
    account.BASKONTO = 0;

    auto& start = frame.Open<CGrundStartSidaDlg>(Page::StartFront);
    start.RefreshData();
    EXPECT_EQ(start.GetItemText(CGrundStartSidaDlg::MappingLine1),
              "Konton med saldon som inte är kopplade till något baskonto 6072 " + account.KONTONAMN);

    auto& home = frame.Open<CStartSidaDlg>(Page::Home);
    EXPECT_TRUE(home.GetItemText(CStartSidaDlg::CheckText).startsWith(u"innehåller "));
    EXPECT_TRUE(home.GetDlgItem(CStartSidaDlg::Check)->isEnabled());
}
