/*
 * Opens the start page in a test frame and checks its status, its texts and where its links lead.
 * The page reads from the frame's books and from command handlers, so a test that changes either
 * after opening calls RefreshStartPage before it looks at the texts. A followed link shows its
 * effect in the frame's requested pages, in a registered command or in the last message to the
 * user.
 */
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
    // No handler answers Cmd::ClosingCheck yet, and the text stays empty rather than telling of
    // zero errors.
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::CheckText), "");

    // The handler fills the caller's struct and returns true; its 2 and 5 come back as "2 fel och
    // 5 varningar" once the page is refreshed.
    frame.commands.AddRequest<ClosingCheckCounts>(Cmd::ClosingCheck, [](ClosingCheckCounts& counts) {
        counts = {2, 5};
        return true;
    });
    CBaseBokfData& closing = frame.GetBooks().closing;
    // The flag and its stamp are separate fields, and the status line joins them: locked, then
    // who, then when.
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
    // The page is already open when the closing goes away, so it has to cope with data that
    // vanishes under it.
    frame.Data().ResetData();
    page.RefreshStartPage();
    EXPECT_EQ(page.GetItemText(CStartSidaDlg::CompanyText), "");
    // Counted after opening, so that only a page requested by the link itself would change the
    // number.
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
    // Set before the page opens, because opening already reads the status.
    frame.GetBooks().startData.startMode = StartMode::Bureau;
    // Each read of the status takes one answer: opening takes the first, the link the second. A
    // further read would call takeFirst on an empty list, which Qt does not allow. The tabs part
    // state, signature and date, shown as "Påbörjat KH (2026-03-16)".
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

// The link to the control balance sheet, and its words, are a limited company's: the companies act asks it of that company alone. A
// partnership whose closing already holds one keeps the link, in words that name no act.
TEST(StartPage, OffersTheControlBalanceSheetUnderTheCompaniesActOnlyWhereItApplies)
{
    // The type alone does not decide: "Ekonomisk förening" has the type LimitedCompany too, yet
    // gets no link.
    const struct {
        CompanyType type;
        QStringView form;
        bool begun;
        QString description; // empty where the link is not offered
    } cases[] = {
        {CompanyType::LimitedCompany, u"Aktiebolag", false, "Kontrollbalansräkning enligt aktiebolagslagen."},
        {CompanyType::LimitedCompany, u"Ekonomisk förening", false, ""},
        {CompanyType::Partnership, u"Handelsbolag", false, ""},
        {CompanyType::SoleTrader, u"", false, ""},
        {CompanyType::NonProfit, u"Ideell förening", false, ""},
        {CompanyType::NonProfit, u"Stiftelse", false, ""},
        {CompanyType::Partnership, u"Handelsbolag", true, "Den kontrollbalansräkning som är påbörjad i vallkoret."},
    };
    TestFrame frame;
    RegisterStartPages(frame);
    auto& page = frame.Open<CStartSidaDlg>(Page::Home);
    CBokfData& data = frame.Data();
    // Fetched once and used for all cases, so a refresh must show and hide these same widgets, not
    // replace them.
    const QWidget* link = page.GetDlgItem(CStartSidaDlg::ControlBalance);
    const QWidget* text = page.GetDlgItem(CStartSidaDlg::ControlBalanceText);
    ASSERT_TRUE(link && text);
    for (const auto& [type, form, begun, description] : cases) {
        data.books.company.KundTyp = type;
        data.books.company.FtgTyp = form;
        // The cases share one closing; without the reset an adjustment from an earlier case would
        // count as begun in the next.
        data.controlBalance.ResetControlBalanceData();
        if (begun)
            data.controlBalance.SetControlBalanceAdjustment(1001, CNum2(1000));
        page.RefreshStartPage();
        const QString what = form.toString() + (begun ? " begun" : "");
        EXPECT_EQ(link->isVisible(), !description.isEmpty()) << what;
        EXPECT_EQ(text->isVisible(), !description.isEmpty()) << what;
        // A hidden text may hold anything, so its words are compared only where the link is
        // offered.
        if (!description.isEmpty()) {
            EXPECT_EQ(page.GetItemText(CStartSidaDlg::ControlBalanceText), description) << what;
        }
    }
    // Without a closing the link stays, and tells that there is none.
    frame.Data().ResetData();
    page.RefreshStartPage();
    EXPECT_TRUE(link->isVisible());
}
