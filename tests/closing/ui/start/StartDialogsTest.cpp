/*
 * Runs the dialogs and guide pages by which a user signs in, picks or creates a company, and opens
 * a closing or bases a new one on it. A test lays out a temporary data folder, sets the dialog's
 * fields, shows it, then types, clicks or calls EndWithOK, and reads back result(), the fields and
 * the messages logged by User(). Fields that decide what is listed are set before ShowActive. The
 * log runs on through a test, so a check for new messages counts them before the step or clears
 * the log first.
 */
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PDrawText.h"
#include "Util/PUtil/controls/PTextButton.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/lists/PDialogCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/FileLock.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyFile.h"
#include "closing/ui/start/AppInfoHeader.h"
#include "closing/ui/start/OpenDlg.h"
#include "closing/ui/start/SelectCompanyTypeDlg.h"
#include "closing/ui/start/StartGuide0.h"
#include "closing/ui/start/StartGuideBolag.h"
#include "closing/ui/start/StartGuideKnapp.h"
#include "closing/ui/start/WelcomeDlg.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Ids from several dialogs gathered in one list; Closings is used with both CFOpenDlg and
// COpenDlg. An id says nothing about which dialog has it, so check that before using one in a new
// test.
enum Control {
    Signature = 2844,
    Company = 2654,
    OrgNumber = 1264,
    CompanyList = 2891,
    TypeList = 2502,
    ClosingList = 1965,
    Closings = 9714,
    ClosingsLabel = 2651
};

// The data file in "bin" is what gets a folder listed as a closing: a folder without it, such as
// "notes" in the COpenDlg test, is left out.
void AddClosing(const TempFolder& data, const QString& closing)
{
    data.Write(closing + "/bin/BlkData.bin", "QVD");
}

// An item that is missing counts as disabled, so a false result does not prove that the item
// exists.
bool IsEnabled(const CPDialog& dialog, int id)
{
    return dialog.GetDlgItem(id) && dialog.GetDlgItem(id)->isEnabled();
}

// The id must belong to a CPList in this dialog, as the result is dereferenced unchecked.
CPList& ListOf(const CPDialog& dialog, int id)
{
    return *dialog.GetItem<CPList>(id);
}

// The dialog on the data folder, with the user's signature and the closing that was opened last.
void ShowOnClosing(CFOpenDlg& dialog, const TempFolder& data, const LastOpened& last)
{
    dialog.dataFolder = data.Path();
    dialog.signature = QString("KH");
    dialog.last = last;
    ShowActive(dialog);
}

} // namespace

TEST(WelcomeDlg, EveryChoiceNeedsASignatureOfOneToTenCharacters)
{
    // Spaces at the ends do not count: three spaces are an empty signature, and "  AB " is stored
    // as "AB". Eleven letters are one more than the limit.
    const struct {
        QString typed;
        QString warning;
    } cases[] = {{"   ", "Signatur måste vara ifyllt."}, {"ABCDEFGHIJK", "Signatur får ha maximalt 10 tecken."}, {"  AB ", ""}};
    for (const auto& [typed, warning] : cases) {
        CDString signature;
        // The dialog writes the signature back into this variable, which the last check reads, so
        // it must outlive the dialog.
        CWelcomeDlg dialog(signature, true, {"559999-0016", "2021"});
        ShowActive(dialog);
        dialog.GetDlgItem(Signature)->setFocus();
        TypeText(typed);
        // Messages from earlier cases are still in the log. Only a larger count after the click
        // means a new warning; otherwise the text compared is empty, which is what the accepted
        // case expects.
        const size_t before = User().boxes.size();
        dialog.GetItem<QPushButton>(CWelcomeDlg::New)->click();
        EXPECT_EQ(User().boxes.size() > before ? User().LastText() : QString(), warning) << typed;
        EXPECT_EQ(dialog.isVisible(), !warning.isEmpty()) << typed;
        if (warning.isEmpty()) {
            EXPECT_EQ(dialog.result(), CWelcomeDlg::New);
            EXPECT_EQ(signature, "AB");
        }
    }
}

// "Hjälp" is the default button: Enter in the signature opens the help, and starts nothing.
TEST(WelcomeDlg, EnterInTheSignaturePressesTheDefaultButton)
{
    CDString signature;
    CWelcomeDlg dialog(signature, true, {"559999-0016", "2021"});
    ShowActive(dialog);
    dialog.GetDlgItem(Signature)->setFocus();
    TypeText(u"KH");
    QTest::keyClick(dialog.GetDlgItem(Signature), Qt::Key_Return);
    EXPECT_EQ(User().helpContexts.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(WelcomeDlg, OffersToRestoreOrReceiveOnlyWhenTheProgramCan)
{
    TestFrame frame;
    CDString signature;
    CWelcomeDlg without(signature, true, {});
    ShowActive(without);
    EXPECT_FALSE(without.GetDlgItem(CWelcomeDlg::Restore)->isEnabled());
    EXPECT_FALSE(without.GetDlgItem(CWelcomeDlg::Receive)->isEnabled());
    EXPECT_TRUE(without.GetDlgItem(CWelcomeDlg::New)->isEnabled());

    // A handler that does nothing is enough: the button depends on the command being registered.
    // Receive has no command in either half and stays disabled.
    frame.commands.Add(Cmd::RestoreBackup, [] {});
    CWelcomeDlg with(signature, true, {});
    ShowActive(with);
    EXPECT_TRUE(with.GetDlgItem(CWelcomeDlg::Restore)->isEnabled());
    EXPECT_FALSE(with.GetDlgItem(CWelcomeDlg::Receive)->isEnabled());
}

TEST(WelcomeDlg, WithoutALastClosingSaysSoAndInBureauModeHidesTheSignature)
{
    CDString signature;
    signature = QString("KH");
    // A last company without a closing name does not count as a last closing, and the link is then
    // absent rather than disabled.
    CWelcomeDlg standalone(signature, true, {"559999-0016", {}});
    ShowActive(standalone);
    EXPECT_FALSE(standalone.HasLastClosing());
    EXPECT_EQ(standalone.GetDlgItem(CWelcomeDlg::OpenLast), nullptr);
    EXPECT_NE(standalone.GetDlgItem(Signature), nullptr);

    // With a name of 120 letters the link is cut short and ends in "...", so that it does not
    // widen the dialog without limit.
    CWelcomeDlg longName(signature, true, {QString(120, u'A'), "2021"});
    ShowActive(longName);
    EXPECT_TRUE(longName.GetItemText(CWelcomeDlg::OpenLast).endsWith(u"...")) << longName.GetItemText(CWelcomeDlg::OpenLast).toStdString();
    EXPECT_LT(longName.width(), 1000);
    // The link to the closing saved last is drawn in bold 10 points, as the heading above it.
    const QFont linkFont = longName.GetDlgItem(CWelcomeDlg::OpenLast)->font();
    EXPECT_TRUE(linkFont.bold());
    EXPECT_EQ(linkFont.pointSize(), 10);

    // A "&" that the user typed in the closing's name is drawn as it stands, and gives the link no key.
    CWelcomeDlg ampersand(signature, true, {"559999-0016", "Bokslut&ÅR 2025"});
    ShowActive(ampersand);
    // The text is compared as it is drawn, since the stored text may write the "&" differently.
    // Left as a plain "&" before "Å", it would give the link the key Alt+Å, which the mnemonic
    // check below rules out.
    const auto* named = ampersand.GetItem<CPTextButton>(CWelcomeDlg::OpenLast);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(CPDrawText(named->text(), named->font()).GetPlainText(),
              "Öppna senast sparade vallkor: Företag 559999-0016, Vallkor Bokslut&ÅR 2025");
    EXPECT_TRUE(QKeySequence::mnemonic(named->text()).isEmpty()) << named->text().toStdString();

    CWelcomeDlg bureau(signature, false, {});
    ShowActive(bureau);
    EXPECT_EQ(bureau.GetDlgItem(Signature), nullptr);
    bureau.GetItem<QPushButton>(CWelcomeDlg::Open)->click();
    EXPECT_EQ(bureau.result(), CWelcomeDlg::Open);
}

// Where the company file cannot be written, the guide stays, as it could not make the closing there; the closing that is being opened
// opens with the type chosen, once the user has been told.
TEST(SelectCompanyTypeDlg, WritesTheCompanyFileOrWarns)
{
    TempFolder data;
    // The file names the company but has no #COMPANYTYPE line, so the type read back further down
    // can only come from the dialog.
    data.Write(u"559999-0016/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n");
    CSelectCompanyTypeDlg dialog(CSelectCompanyTypeDlg::Mode::Plain, data.Path(u"559999-0016/"), "Alfa AB");
    ShowActive(dialog);
    // The type is a number here and an enum value when read back: 4 gives SoleTrader, and 3 in the
    // last part gives Partnership.
    dialog.type = 4;
    dialog.EndWithOK();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(ReadCompanyFile(data.Path(u"559999-0016/"))->type, CompanyType::SoleTrader);

    // Nothing has made the folder "gone", so the company file cannot be written. Mode::Guide
    // decides that the page then stays open; the same folder with Mode::Plain closes with IdOk.
    CSelectCompanyTypeDlg missing(CSelectCompanyTypeDlg::Mode::Guide, data.Path(u"gone/sub/"), "Beta AB");
    ShowActive(missing);
    missing.EndWithOK();
    EXPECT_TRUE(missing.isVisible());
    EXPECT_TRUE(User().LastText().startsWith("Kan inte skapa datafil i")) << User().LastText();

    CSelectCompanyTypeDlg opening(CSelectCompanyTypeDlg::Mode::Plain, data.Path(u"gone/sub/"), "Beta AB");
    ShowActive(opening);
    opening.type = 3;
    User().boxes.clear();
    opening.EndWithOK();
    EXPECT_FALSE(opening.isVisible());
    EXPECT_EQ(opening.result(), IdOk);
    EXPECT_EQ(opening.GetCompanyType(), CompanyType::Partnership);
    EXPECT_EQ(User().Texts(),
              QStringList({"Kan inte skapa datafil i '" + data.Path(u"gone/sub/") +
                           "'. Företagsformen gäller tills vallkoret stängs, och frågas efter igen nästa gång det öppnas."}));
}

TEST(StartGuideBolag, OffersANewCompanyWhenThereIsNoneAndNeedsItsNumber)
{
    TempFolder data;
    CStartGuideBolag page;
    page.dataFolder = data.Path();
    ShowActive(page);
    EXPECT_TRUE(page.IsNewCompany());
    // With an empty data folder there is no existing company to choose, so that choice is off and
    // a new company is preselected.
    EXPECT_FALSE(IsEnabled(page, CStartGuideBolag::ChooseExisting));
    EXPECT_FALSE(IsEnabled(page, IdOk));
    page.GetDlgItem(OrgNumber)->setFocus();
    // Ten digits without the hyphen are enough to enable the button. The company's form is asked
    // for only when the page is accepted.
    TypeText(u"5599990016");
    EXPECT_TRUE(IsEnabled(page, IdOk));
    page.EndWithOK();
    EXPECT_EQ(User().LastText(), "Du måste välja företagsform.");
    EXPECT_TRUE(page.isVisible());
}

// A number that is wrong for the company's form is named, and the guide goes on with it as typed.
TEST(StartGuideBolag, NamesAWrongNumberAndKeepsIt)
{
    // The check digit is found by doubling every other digit from the first, adding the digits of
    // the results and filling up to a multiple of ten. For 557111-091 the sum is 26, so the last
    // digit should be 4 and not 8. For 559999-001 it is 44, which gives the 6 that stands there.
    // 800122-7522 has a correct check digit, but its third digit is below 2, as in a personal
    // number, where the third and fourth are the month.
    const struct {
        QStringView typed;
        int type;
        const char* named; // the start of the warning, or none
    } cases[] = {{u"557111-0918", 1, "Organisationsnumret 557111-0918 har fel kontrollsiffra"},
                 {u"800122-7522", 1, "800122-7522 är ett personnummer. Ett aktiebolag"},
                 {u"559999-0016", 1, nullptr}};
    for (const auto& [typed, type, named] : cases) {
        TempFolder data;
        CStartGuideBolag page;
        page.dataFolder = data.Path();
        ShowActive(page);
        page.GetDlgItem(OrgNumber)->setFocus();
        TypeText(typed);
        page.GetItem<CPCombo>(TypeList)->setFocus();
        // The list of forms starts with nothing chosen, so each press of Down moves one row and a
        // single press chooses the first form.
        for (int row = 0; row < type; ++row)
            PressKey(Qt::Key_Down);
        const qsizetype told = User().Texts().size();
        page.EndWithOK();
        EXPECT_EQ(page.result(), IdOk) << typed;
        EXPECT_EQ(page.companyFolder, typed);
        // A wrong number adds exactly one message and a right one none, counted from just before
        // the page was accepted.
        EXPECT_EQ(User().Texts().size(), told + (named ? 1 : 0)) << typed;
        if (named) {
            EXPECT_TRUE(User().LastText().startsWith(QString::fromUtf8(named))) << User().LastText().toStdString();
        }
    }
}

// A text too long to be kept even as typed is refused: the company was made without a number, where the message said that it was
// kept. The page stays with the text in its field.
TEST(StartGuideBolag, RefusesATextTooLongToKeepAsTyped)
{
    TempFolder data;
    CStartGuideBolag page;
    page.dataFolder = data.Path();
    ShowActive(page);
    page.GetDlgItem(OrgNumber)->setFocus();
    TypeText(u"556200-0009125");
    page.GetItem<CPCombo>(TypeList)->setFocus();
    // A form is chosen, so that a refusal can only be about the number.
    PressKey(Qt::Key_Down);
    page.EndWithOK();
    EXPECT_NE(page.result(), IdOk);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(User().LastText(),
              "556200-0009125 är inget giltigt organisations- eller personnummer. Ange det som tio siffror, till exempel 559999-0016.");
    EXPECT_EQ(page.GetItemText(OrgNumber), "556200-0009125");
}

TEST(StartGuideBolag, PreselectsTheLastCompanyWhateverItsCase)
{
    TempFolder data;
    // The folder ends in a small "a" and the last company in a capital "A". They are matched
    // without regard to case, but the folder name and path handed back are spelled as on disk.
    data.Write(u"556000-000a/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 2\r\n");
    data.Write(u"556000-0002/BOLAG.BIN", "#BOLAG \"Beta AB\"\r\n#COMPANYTYPE 1\r\n");
    CStartGuideBolag page;
    page.dataFolder = data.Path();
    page.lastCompany = "556000-000A";
    ShowActive(page);
    EXPECT_FALSE(page.IsNewCompany());
    EXPECT_EQ(ListOf(page, CompanyList).GetCurSelText(), "Alfa AB\t556000-000a");
    page.EndWithOK();
    EXPECT_EQ(page.result(), IdOk);
    EXPECT_EQ(page.companyFolder, "556000-000a");
    EXPECT_EQ(page.companyType, CompanyType::NonProfit);
    EXPECT_EQ(page.companyPath, data.Path(u"556000-000a/"));
}

TEST(StartGuide0, CarriesOverFromTheWholeFolderName)
{
    TempFolder data;
    // "2021.1" cut at its dot would be "2021", which also exists, so the folder chosen at the end
    // shows whether the whole name was used.
    for (const QString closing : {"2020", "2021", "2021.1"})
        AddClosing(data, closing);
    CStartGuide0 page;
    page.folder = data.Path();
    ShowActive(page);
    CPList& list = ListOf(page, ClosingList);
    EXPECT_FALSE(list.isEnabled());
    page.choice = CStartGuide0::FromEarlier;
    // No row is selected yet. With several closings the page asks for a choice instead of taking
    // one, unlike the case of a single closing tested further down.
    page.EndWithOK();
    EXPECT_EQ(User().LastText(), "Du måste välja ett vallkor ur listan eller skapa ett helt nytt.");
    ASSERT_EQ(list.GetRowText(0), "2021.1");
    list.SetCurSel(0);
    page.EndWithOK();
    // The field works both ways: it goes in as the company's folder and comes out as the folder of
    // the closing to build on.
    EXPECT_EQ(page.folder, data.Path(u"2021.1/"));
}

TEST(StartGuideKnapp, OpensTheMappingTableOnlyForAnUnmappedBalance)
{
    Books books;
    CKontoHanterare& accounts = books.accounts;
    CKonto& mapped = accounts.FindOrAddAccount(1910);
    mapped.BASKONTO = 1910;
    mapped.BOKSALDO = CNum2E(100);
    // This account has neither a balance nor a BASKONTO, and 1910 has both. Neither calls for the
    // table; 2440 does, with an opening figure in FGSALDO and no BASKONTO. The negative amount
    // shows that the sign does not matter.
    accounts.FindOrAddAccount(2099);
    EXPECT_FALSE(CStartGuideKnapp::HasUnmappedBalances(accounts));
    accounts.FindOrAddAccount(2440).FGSALDO = CNum2E(-5);
    EXPECT_TRUE(CStartGuideKnapp::HasUnmappedBalances(accounts));
}

TEST(CFOpenDlg, OpensTheChosenClosingByItsWholeName)
{
    TempFolder data;
    data.Write(u"556000-0001/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n");
    AddClosing(data, "556000-0001/2021");
    AddClosing(data, "556000-0001/2021.1");
    CFOpenDlg dialog;
    // The last opened company and closing are selected at once, which is why the dialog can be
    // accepted without a click.
    ShowOnClosing(dialog, data, {"556000-0001", "2021.1"});
    EXPECT_TRUE(IsEnabled(dialog, IdOk));
    dialog.EndWithOK();
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(dialog.closingFolder, data.Path(u"556000-0001/2021.1/"));
    EXPECT_EQ(dialog.companyFolderName, "556000-0001");
}

// A company name longer than the field is shown from its beginning, which tells the companies apart, not from its end.
TEST(CFOpenDlg, ShowsTheBeginningOfALongCompanyName)
{
    TempFolder data;
    const QString name = "Brattåsens Plastindustri och Formsprutning i Smålandsstenar Aktiebolag";
    // The file's text is written as Latin-1, so that "å" in the name is a single byte.
    data.Write(u"556000-0001/BOLAG.BIN", "#BOLAG \"" + name.toLatin1() + "\"\r\n");
    AddClosing(data, "556000-0001/2025-12-31");
    CFOpenDlg dialog;
    ShowOnClosing(dialog, data, {"556000-0001", "2025-12-31"});
    auto& company = *dialog.GetItem<CPDialogCombo>(Company);
    ASSERT_TRUE(company.GetText().startsWith(name)) << company.GetText();
    // Makes sure that the text really is wider than the field. If it all fitted, the checks on the
    // cursor would say nothing about which end is shown.
    ASSERT_GT(company.fontMetrics().horizontalAdvance(company.GetText()), company.width());
    EXPECT_FALSE(company.hasFocus());
    EXPECT_EQ(company.cursorPosition(), 0);
}

TEST(CFOpenDlg, WithoutTheLastCompanyStartsEmptyAndCannotOpen)
{
    TempFolder data;
    data.Write(u"556000-0001/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n");
    AddClosing(data, "556000-0001/2021");
    CFOpenDlg dialog;
    dialog.dataFolder = data.Path();
    // No such company folder exists, so nothing is selected. The signature is left unset as well,
    // which is what the button for a new closing complains about below.
    dialog.last = {"556000-9999", "2021"};
    ShowActive(dialog);
    EXPECT_EQ(dialog.GetSelectedCompanyFolder(), "");
    EXPECT_EQ(ListOf(dialog, Closings).GetCount(), 0);
    EXPECT_FALSE(IsEnabled(dialog, IdOk));
    dialog.GetItem<QPushButton>(CFOpenDlg::New)->click();
    EXPECT_EQ(User().LastText(), "Signatur måste vara ifyllt.");
    EXPECT_TRUE(dialog.isVisible());
}

TEST(CFOpenDlg, ABrowseWalksUpOutOfCompanyAndClosingFolders)
{
    TempFolder data;
    data.Write(u"register/556000-0001/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n");
    // Here the data file lies directly in the closing's folder and not in "bin", and the folder is
    // still recognised as a closing.
    data.Write(u"register/556000-0001/2021/BLKDATA.BIN", "x");
    const struct {
        QString chosen;
        QString dataFolder;
        LastOpened last;
    } cases[] = {{"register", "register/", {}},
                 {"register/556000-0001", "register/", {"556000-0001", {}}},
                 {"register/556000-0001/2021", "register/", {"556000-0001", "2021"}}};
    for (const auto& [chosen, dataFolder, last] : cases) {
        // Each level walked up is remembered: from register/556000-0001/2021 the closing "2021" is
        // noted first, then the company "556000-0001", and "register/" is left as the data folder.
        // A folder that is neither is kept as it is, with nothing noted.
        const CFOpenDlg::FoundFolder found = CFOpenDlg::FindDataFolder(data.Path(chosen));
        EXPECT_EQ(found.dataFolder, data.Path(dataFolder)) << chosen;
        EXPECT_EQ(found.last.company, last.company) << chosen;
        EXPECT_EQ(found.last.closing, last.closing) << chosen;
    }
}

TEST(CFOpenDlg, ABrowseToAClosingOfTheProgramOpensOnThatClosing)
{
    // The user points at a closing folder, or at the files inside it, as the program lays them out.
    TempFolder data;
    data.Write(u"register/556000-0001/BOLAG.BIN", "#BOLAG \"Alfa AB\"\r\n#COMPANYTYPE 1\r\n");
    AddClosing(data, "register/556000-0001/2024-12-31");
    AddClosing(data, "register/556000-0001/2025-12-31");
    constexpr int browseButton = 2741;
    // The older of two closings is picked, so that simply opening the newest would fail. The
    // second path is one level deeper, in the closing's own "bin", and must lead to the same
    // closing.
    for (const QString chosen : {"register/556000-0001/2024-12-31", "register/556000-0001/2024-12-31/bin"}) {
        CFOpenDlg dialog;
        dialog.dataFolder = data.Path(u"register/");
        dialog.signature = QString("KH");
        ShowActive(dialog);
        // The folder is queued before the click, as the click asks for it and returns only when
        // the choice has been dealt with.
        User().Pick(data.Path(chosen));
        dialog.GetItem<QPushButton>(browseButton)->click();
        EXPECT_EQ(dialog.GetItemText(AppInfo::DataFolderLine), "Datakatalog:" + data.Path(u"register/")) << chosen;
        EXPECT_EQ(dialog.GetSelectedCompanyFolder(), "556000-0001") << chosen;
        ASSERT_TRUE(IsEnabled(dialog, IdOk)) << chosen;
        dialog.EndWithOK();
        EXPECT_EQ(dialog.closingFolder, data.Path(u"register/556000-0001/2024-12-31/")) << chosen;
    }
}

TEST(COpenDlg, OpensOnlyASelectedClosing)
{
    TempFolder data;
    AddClosing(data, "2020");
    AddClosing(data, "2021");
    data.Write(u"notes/readme.txt", "x");
    COpenDlg dialog;
    dialog.closingPath = data.Path();
    dialog.companyName = "Alfa AB";
    ShowActive(dialog);
    CPList& list = ListOf(dialog, Closings);
    ASSERT_EQ(list.GetCount(), 2);
    // The newest closing comes first, so row 1, selected below, is "2020". Nothing is selected at
    // the start, which is why the dialog cannot be accepted yet.
    EXPECT_EQ(list.GetRowText(0), "2021");
    EXPECT_FALSE(IsEnabled(dialog, IdOk));
    list.SetCurSel(1);
    dialog.EndWithOK();
    EXPECT_EQ(dialog.closingPath, data.Path(u"2020/"));

    // With the program's information, its data folder is named too.
    COpenDlg informed;
    informed.closingPath = data.Path();
    informed.showProgramInfo = true;
    ShowActive(informed);
    EXPECT_TRUE(informed.GetItemText(AppInfo::ProgramName).startsWith("Kelvo Vallkor "));
    EXPECT_EQ(informed.GetItemText(AppInfo::DataFolderLine), "Datakatalog:" + data.Path());
    // The first dialog was shown without showProgramInfo and has no such line at all.
    EXPECT_EQ(dialog.GetDlgItem(AppInfo::DataFolderLine), nullptr);
}

// The list's label names a company with an "&" in its name as it stands, and its access key still leads to the list.
TEST(COpenDlg, NamesACompanyWithAnAmpersandAsItStands)
{
    TempFolder data;
    AddClosing(data, "2021");
    COpenDlg dialog;
    dialog.closingPath = data.Path();
    dialog.companyName = "Lind & Berg AB";
    ShowActive(dialog);
    EXPECT_EQ(dialog.GetItem<QLabel>(ClosingsLabel)->text(), "&Vallkor tillhörande Lind && Berg AB");
    QTest::keyClick(&dialog, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(ListOf(dialog, Closings).hasFocus());
}

TEST(GuideFocus, WhatIsTypedFirstLandsInTheFieldToFill)
{
    CDString signature;
    CWelcomeDlg welcome(signature, true, {});
    ShowActive(welcome);
    // No field is given the focus first: the keys go to whichever has it when the dialog opens,
    // and that is what is tested.
    TypeText(u"KH");
    welcome.GetItem<QPushButton>(CWelcomeDlg::New)->click();
    EXPECT_EQ(welcome.result(), CWelcomeDlg::New);
    EXPECT_EQ(signature, "KH");

    TempFolder data;
    CStartGuideBolag company;
    company.dataFolder = data.Path();
    ShowActive(company);
    // Must be disabled before the typing, or its being enabled afterwards would prove nothing.
    ASSERT_FALSE(IsEnabled(company, IdOk));
    TypeText(u"5599990016");
    EXPECT_TRUE(IsEnabled(company, IdOk)) << "the number went elsewhere";
}

TEST(GuideFocus, EnterGoesOnPastTheTableOfferedForALook)
{
    TestFrame frame;
    int opened = 0;
    // Counts the times the table is opened, and returns true each time, as the count is then above
    // zero.
    frame.commands.AddRequest<GuideTables>(Cmd::GuideChart, [&opened](GuideTables&) { return ++opened > 0; });
    CStartGuideKnapp page(CStartGuideKnapp::chartTemplate);
    ShowActive(page);
    // The button for the table must be enabled, so that Enter had something else to press and
    // still went on to the next step.
    ASSERT_TRUE(IsEnabled(page, 2659));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(page.result(), IdOk);
}

TEST(StartGuide0, TheOnlyEarlierClosingIsChosenAlready)
{
    TempFolder data;
    AddClosing(data, "2025");
    CStartGuide0 page;
    page.folder = data.Path();
    ShowActive(page);
    // A lone earlier closing is selected in advance, but the page does not build on it until the
    // user chooses to.
    EXPECT_FALSE(page.IsBasedOnEarlier());
    page.choice = CStartGuide0::FromEarlier;
    const size_t boxes = User().boxes.size();
    page.EndWithOK();
    EXPECT_EQ(User().boxes.size(), boxes) << User().LastText();
    EXPECT_EQ(page.result(), IdOk);
    EXPECT_EQ(page.folder, data.Path(u"2025/"));
}

TEST(StartGuide0, BuildsOnNoClosingThatAnotherProgramHoldsOpen)
{
    TempFolder data;
    for (const QString closing : {"2024", "2025"})
        AddClosing(data, closing);
    FileLock elsewhere;
    // The newest closing is locked through its VkLock.dat, as another program would hold it, while
    // 2024 stays free.
    ASSERT_EQ(elsewhere.TryLock(data.Path(u"2025/VkLock.dat")), FileLock::Result::Locked);
    CStartGuide0 page;
    page.folder = data.Path();
    ShowActive(page);
    page.choice = CStartGuide0::FromEarlier;
    CPList& list = ListOf(page, ClosingList);
    ASSERT_EQ(list.GetRowText(0), "2025");
    list.SetCurSel(0);
    page.EndWithOK();
    EXPECT_EQ(User().LastText(), "Vallkoret '2025' är öppet i ett annat program, och det som inte är sparat där kommer inte med i det nya "
                                 "vallkoret. Stäng vallkoret där och välj sedan Nästa igen.");
    EXPECT_NE(page.result(), IdOk);
    // A refusal leaves the company's folder in place, so the same page can be accepted again
    // without being set up anew.
    EXPECT_EQ(page.folder, data.Path());
    // Once the other program has let go, the same choice goes on.
    elsewhere.Unlock();
    page.EndWithOK();
    EXPECT_EQ(page.result(), IdOk);
    EXPECT_EQ(page.folder, data.Path(u"2025/"));
}
