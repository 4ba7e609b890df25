#include "app/main/ClosingWindows.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/store/BokfData.h"
#include "closing/ui/accounts/KontostellningDlg.h"
#include "closing/ui/analysis/TrackKontoDlg.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The windows that show the accounts of the open closing close with it, before its accounts go.
TEST(ClosingWindows, CloseTheWindowsOfTheAccountsWhenTheClosingIsClosed)
{
    TestFrame frame;
    CClosingWindows windows(frame.GetBooks(), *frame.MainWindow());
    frame.Data().windows = &windows;
    CKontostellningDlg::ShowResultWindow();
    CTrackKontoDlg::ShowAccountAnalysis(false);
    ASSERT_TRUE(CKontostellningDlg::IsOpen());
    ASSERT_TRUE(CTrackKontoDlg::OpenWindow());

    frame.Data().ResetData();
    QCoreApplication::processEvents();
    EXPECT_FALSE(CKontostellningDlg::IsOpen());
    EXPECT_FALSE(CTrackKontoDlg::OpenWindow());
    frame.Data().windows = nullptr;
}
