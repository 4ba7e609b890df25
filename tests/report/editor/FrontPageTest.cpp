/*
 * Drives the report's front page, the editor page and the list of top-level documents through a
 * TestFrame. Following a link ends in an address handed to the desktop, a page requested from the
 * frame or a message, and the tests read these from User() and frame.requestedPages. The addresses
 * come from program settings that outlive a page, so the tests that write them delete them again.
 * Pages have to be registered with the frame before they are opened through it.
 */
#include "Util/Platform/Settings.h"
#include "app/base/fixtures/TestFrame.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/editor/ARSel.h"
#include "report/editor/ArsredoStartSidaDlg.h"
#include "report/editor/EditorCommands.h"
#include "report/ui/ARDialogView.h"
#include "report/ui/ArDlg.h"
#include "report/ui/ReportPages.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

TEST(ReportFrontPage, LeadsToTheEditorAndToTheAssociations)
{
    TestFrame frame;
    RegisterReportFrontPage(frame);
    WriteSettingString(u"ARLinkFAR", u"https://far.example/mallar");
    auto& page = frame.Open<CArsredoStartSidaDlg>(Page::ReportFront);
    constexpr int makerLogo = 2739;
    ASSERT_TRUE(page.GetDlgItem(makerLogo)) << "the maker's logo stands at the foot, as on the other front pages";
    page.FollowLink(CArsredoStartSidaDlg::FarTemplates);
    EXPECT_EQ(User().opened, QList{QUrl("https://far.example/mallar")});
    // The page reference is dead after this call, so the check that follows asks the frame and not
    // the page.
    page.FollowLink(CArsredoStartSidaDlg::Editor); // destroys the page
    EXPECT_EQ(frame.requestedPages.last(), Page::Report);
    DeleteSetting(u"ARLinkFAR");
}

// A link whose address is not set, or is no web address, or that the desktop cannot open, says so; none looks as if it worked.
TEST(ReportFrontPage, SaysWhyAnAssociationsPageCannotOpen)
{
    TestFrame frame;
    RegisterReportFrontPage(frame);
    auto& page = frame.Open<CArsredoStartSidaDlg>(Page::ReportFront);
    const struct {
        const char16_t* address; // null: the setting is not there
        bool desktopOpens;
        QString handed, message; // what went to the desktop, and what the user was told
    } cases[] = {
        {nullptr, true, {}, "Adressen till Srf konsulternas mallar är inte inställd (ARLinkSrf i programmets inställningar)."},
        {u"", true, {}, "Adressen till Srf konsulternas mallar är inte inställd (ARLinkSrf i programmets inställningar)."},
        {u"ftp://srf.example/mallar",
         true,
         {},
         "Adressen till Srf konsulternas mallar (ARLinkSrf i programmets inställningar) är ingen webbadress:\r\nftp://srf.example/mallar"},
        {u"srf.example/mallar", true, "https://srf.example/mallar", {}},
        {u"https://srf.example/mallar", false, "https://srf.example/mallar",
         "Sidan du sökte kunde inte öppnas.\r\nKontrollera att du har en webbläsare installerad och att den är vald som "
         "standardwebbläsare."},
    };
    // One page serves all the cases, so the address has to be read from the setting when the link
    // is followed. A page that kept the address from its opening would fail from the second case
    // on.
    for (const auto& [address, desktopOpens, handed, message] : cases) {
        if (address)
            WriteSettingString(u"ARLinkSrf", address);
        else
            DeleteSetting(u"ARLinkSrf");
        User().opened.clear();
        User().desktopOpens = desktopOpens;
        // The number of messages is taken first because the fourth case expects none. The last
        // text alone would still be the one from the ftp case.
        const int before = int(User().Texts().size());
        page.FollowLink(CArsredoStartSidaDlg::SrfTemplates);
        EXPECT_EQ(User().opened.isEmpty() ? QString() : User().opened.back().toString(), handed) << message;
        EXPECT_EQ(User().Texts().size() > before ? User().Texts().back() : QString(), message) << handed;
    }
    // The scripted desktop is put back to opening links, as the last case left it refusing them.
    User().desktopOpens = true;
    DeleteSetting(u"ARLinkSrf");
}

// The links of the front page and the group's pages in the tree are one setting each.
TEST(ReportFrontPage, OpensTheAddressesThatTheTreeOpens)
{
    TestFrame frame;
    RegisterReportFrontPage(frame);
    WriteSettingString(u"ARLinkFAR", u"https://far.example/egna-mallar");
    WriteSettingString(u"ARLinkSrf", u"https://srf.example/egna-mallar");
    auto& page = frame.Open<CArsredoStartSidaDlg>(Page::ReportFront);
    CARDialogView view;
    // Each pair joins a link of the front page with the tree entry that must lead to the same
    // address.
    for (const auto& [link, path] : {std::pair{CArsredoStartSidaDlg::FarTemplates, CARDialogView::FarLink},
                                     std::pair{CArsredoStartSidaDlg::SrfTemplates, CARDialogView::SrfLink}}) {
        page.FollowLink(link);
        ASSERT_FALSE(User().opened.isEmpty());
        const QUrl fromPage = User().opened.back();
        EXPECT_TRUE(view.OpenPath(PathOfPage(path)));
        EXPECT_EQ(User().opened.back(), fromPage);
        // Equal addresses could both be a built-in default. The path "/egna-mallar" shows that
        // they come from the settings written above.
        EXPECT_EQ(fromPage.path(), u"/egna-mallar");
    }
    DeleteSetting(u"ARLinkFAR");
    DeleteSetting(u"ARLinkSrf");
}

TEST(ReportFrontPage, WithoutAClosingOpensNothing)
{
    TestFrame frame;
    CArsredoStartSidaDlg page;
    page.Create();
    // The page already exists when the closing is marked as not open, so the state has to be
    // tested when a link is followed, not when the page is created.
    frame.GetBooks().closing.isOpen = false;
    for (const int link : {CArsredoStartSidaDlg::SrfTemplates, CArsredoStartSidaDlg::Actions}) {
        page.FollowLink(link);
        EXPECT_EQ(User().LastText(), "Det finns inget vallkor inläst. Öppna eller skapa ett nytt vallkor under Arkivmenyn");
    }
    // Neither way out may be used: no address goes to the desktop and no page is requested,
    // whichever of the two links was followed.
    EXPECT_TRUE(User().opened.isEmpty());
    EXPECT_TRUE(frame.requestedPages.isEmpty());
    frame.GetBooks().closing.isOpen = true;
}

TEST(ReportView, TheEditorWithoutAReportForgetsTheFormOfAnEarlierOne)
{
    TestFrame frame;
    RegisterReportPages(frame);
    ClosingSettings& closing = frame.GetBooks().closing;
    closing.electronicReportAlternatives = true;
    // The flag is set by hand while there is no data document, so opening the editor must clear it
    // itself; no report is there to supply a value.
    ASSERT_FALSE(frame.Data().GetReport().GetDataDoc());
    frame.Open<CArDlg>(Page::Report);
    EXPECT_FALSE(closing.electronicReportAlternatives);
}

// The editor has its own rule; of the other pages of the view, the front page never offers "Ändra uppgifter", the others do but
// under K2.
TEST(ReportView, OffersChangingBeyondTheFrontPageAndUnderK2OnlyInTheEditor)
{
    for (const RuleSet rules : {RuleSet::K2, RuleSet::K3}) {
        SCOPED_TRACE(int(rules));
        TestFrame frame(rules);
        RegisterReportFrontPage(frame);
        RegisterReportPages(frame);
        // Another page of the view, as the actions page is.
        frame.pages.AddPage<CArsredoStartSidaDlg>(Page::ReportActions, PageView::Report, QStringLiteral("Årsredovisning"), {});
        CReportCtrl& report = frame.Data().GetReport();
        // With a default report in place, a disabled command cannot be put down to a missing
        // report.
        ASSERT_TRUE(report.Open() && CreateDefaultReport(report));
        frame.Open<CArsredoStartSidaDlg>(Page::ReportFront);
        EXPECT_FALSE(frame.GetCommandState(Cmd::Change).enabled);
        ASSERT_TRUE(frame.NavigateToPage(Page::ReportActions));
        // The page class is the same as on the front page, so the different answer under K3 has to
        // come from the page id and the rules: disabled for K2, enabled for K3.
        EXPECT_EQ(frame.GetCommandState(Cmd::Change).enabled, rules == RuleSet::K3);
        CArDlg& editor = frame.Open<CArDlg>(Page::Report);
        // The frame's state is compared with the editor's own instead of a fixed value, which
        // keeps this test valid if the editor's rule changes.
        EXPECT_EQ(frame.GetCommandState(Cmd::Change).enabled, editor.commands.GetState(Cmd::Change).enabled);
    }
}

TEST(DocumentSelection, ListsTheTopLevelDocuments)
{
    TestFrame frame;
    CReportCtrl& report = frame.Data().GetReport();
    CARSel selection(report);
    // The selection can be made before the report is opened; with no documents to count it answers
    // 0.
    EXPECT_EQ(selection.CountDocuments(), 0);
    report.Open();
    report.CreateDataFromTemplate();
    CReportDoc& doc = *report.GetDataDoc();
    CReportRub& notes = doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QStringLiteral("Noter")));
    for (const char* name : {"Not 1", "Not 2", "Not 3"})
        notes.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QString(name)));
    doc.AddRubric(std::make_unique<CReportRub>(doc.GetContext(), QStringLiteral("Underskrifter")));
    // The second pass shows that building the list replaces the old entries. If they were kept,
    // the count would be 4. The three documents under "Noter" are not counted, as they are not on
    // the top level.
    for (int pass = 0; pass < 2; ++pass) {
        selection.BuildDocumentList();
        ASSERT_EQ(selection.GetCount(), 2);
        EXPECT_EQ(selection.Entries()[0].document, &notes);
        EXPECT_FALSE(selection.Entries()[1].selected);
    }
}
