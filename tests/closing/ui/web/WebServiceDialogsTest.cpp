/*
 * Drives three web service dialogs through simulated typing, key presses and clicks, then checks
 * what they show, return and allow. Each test builds its dialog on the stack, fills it and shows
 * it with ShowActive before any input is sent. Message boxes and opened addresses are observed
 * through User(), whose reply is set before the action that raises the question. The last test
 * shows the three dialogs in turn and checks the help topic that each one opens.
 */
#include "closing/ui/web/WebServiceDialogs.h"
#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/files/AppSupport.h"
#include "app/base/fixtures/HelpShown.h"
#include "exchange/web/SvcLinkHelper.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(LoginDialog, OffersOKOnlyWithAPasswordOfAtMostFiftyCharacters)
{
    CKelvoQeltLoginDlg dialog;
    dialog.SetUser(QStringLiteral("anna@byran.example"));
    ShowActive(dialog);
    EXPECT_EQ(dialog.GetItemText(CKelvoQeltLoginDlg::UserText), u"anna@byran.example");
    QWidget* ok = dialog.GetDlgItem(IdEndWithOk);
    // OK follows the password alone: the user name is already filled in here and the button is
    // still disabled.
    EXPECT_FALSE(ok->isEnabled());
    dialog.GetDlgItem(CKelvoQeltLoginDlg::PasswordEdit)->setFocus();
    TypeText(u"x");
    EXPECT_TRUE(ok->isEnabled());
    // This empties the field again, so the 51 characters typed below start from nothing and
    // exactly 50 of them are kept.
    PressKey(Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
    TypeText(QString(51, u'a'));
    EXPECT_EQ(dialog.GetPassword(), QString(50, u'a'));
    EXPECT_TRUE(dialog.GetKeep()) << "the password is kept for the run unless the user says otherwise";
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(CKelvoQeltLoginDlg::PasswordEdit))->echoMode(), QLineEdit::Password);
}

// Without the portal's address the password page cannot be opened: the user is told so, and the password typed stays.
TEST(LoginDialog, SaysSoWhereThePasswordPageHasNoAddress)
{
    SvcLinkHelper::SetUpWebServices();
    CKelvoQeltLoginDlg dialog;
    dialog.SetUser(QStringLiteral("anna@byran.example"));
    ShowActive(dialog);
    dialog.GetDlgItem(CKelvoQeltLoginDlg::PasswordEdit)->setFocus();
    TypeText(u"hemligt");
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(CKelvoQeltLoginDlg::ForgotPassword))->click();
    QApplication::processEvents();
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(User().opened.isEmpty()) << User().opened.front().toString().toStdString();
    EXPECT_TRUE(User().LastText().startsWith(u"Adressen till Kelvos webbplats är inte inställd")) << User().LastText().toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetPassword(), u"hemligt");
}

TEST(LoginDialog, OpensTheKeepChoiceAndTicksItAsTheApplicationSays)
{
    struct Application : CAppSupport {
        int GetSettingsFileNameId() const override { return 4; }
        int GetSettingsSectionId() const override { return 6; }
        int GetAppTitleId() const override { return 0; }
        bool ShowLoginOptionArea() const override { return true; }
        bool GetSavePasswordDefault() const override { return false; }
    };
    // The dialog is not handed this object, so it is created first; being declared earlier, it
    // also outlives the dialog.
    const Application application;
    CKelvoQeltLoginDlg dialog;
    ShowActive(dialog);
    EXPECT_TRUE(dialog.GetItem<CPArea>(CKelvoQeltLoginDlg::KeepArea)->IsExpanded());
    // GetSavePasswordDefault returns false here, which turns round the result of the first test,
    // where no application object is set up and GetKeep is true.
    EXPECT_FALSE(dialog.GetKeep());
}

TEST(CompanyDialog, AsksBeforeTheChoiceIsFinal)
{
    // Each entry is a name, a tab and a number. The list shows them the other way round, so "Beta
    // AB\t5560000001" becomes "5560000001 - Beta AB". It stays second although its number is the
    // lower one, so the rows are not sorted by number.
    SvcLinkSelectCompanyDlg dialog({QStringLiteral("Alfa AB\t5599990016"), QStringLiteral("Beta AB\t5560000001")});
    dialog.SetUser(QStringLiteral("anna@byran.example"));
    ShowActive(dialog);
    EXPECT_TRUE(dialog.GetItemText(SvcLinkSelectCompanyDlg::Heading).contains(u"anna@byran.example"));
    auto* list = dialog.GetItem<CPCombo>(SvcLinkSelectCompanyDlg::Companies);
    // ASSERT ends the test on a wrong count, so the row read next is known to exist.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), u"5560000001 - Beta AB");
    EXPECT_FALSE(dialog.GetDlgItem(IdEndWithOk)->isEnabled());
    list->setFocus();
    // Nothing is chosen at first, so the first Down goes to row 0 and the second to row 1, the
    // index that GetChosen returns below.
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    EXPECT_TRUE(dialog.GetDlgItem(IdEndWithOk)->isEnabled());

    // The reply has to be in place before the click, because the click itself raises the question.
    User().Answer(u"Nej");
    qobject_cast<QPushButton*>(dialog.GetDlgItem(IdEndWithOk))->click();
    EXPECT_TRUE(dialog.isVisible()) << "No leaves the dialog open";
    EXPECT_EQ(dialog.GetChosen(), 1) << "with the choice kept";
    EXPECT_TRUE(User().LastText().startsWith(u"Är du riktigt säker på att du har valt rätt företag"));
}

TEST(AgreementDialog, CannotBeChangedAndAsksBeforeItIsLeft)
{
    CDigitalAgreementTextDlg dialog(QStringLiteral("Villkor"));
    ShowActive(dialog);
    auto* text = dialog.GetDlgItem(CDigitalAgreementTextDlg::Text);
    text->setFocus();
    TypeText(u"ändrat");
    EXPECT_EQ(dialog.GetItemText(CDigitalAgreementTextDlg::Text), u"Villkor");
    // Escape asks each time it is pressed, so a reply is set before each press: "Nej" keeps the
    // dialog open and "Ja" closes it.
    User().Answer(u"Nej");
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    User().Answer(u"Ja");
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// F1 in the login, in the choice of the company for Min sida and in the agreement of the digital submission opens the topic of the
// page that they serve, which names their fields and buttons, and not the first page of the help.
TEST(WebServiceDialogs, HaveTheTopicsOfThePagesTheyServe)
{
    CKelvoQeltLoginDlg login;
    login.SetUser(QStringLiteral("anna@byran.example"));
    SvcLinkSelectCompanyDlg company({QStringLiteral("Alfa AB\t5599990016")});
    company.SetUser(QStringLiteral("anna@byran.example"));
    CDigitalAgreementTextDlg agreement(QStringLiteral("Villkor"));
    // Pointers to the common base let one loop run the same checks on three dialog types; the
    // dialogs are locals declared above, so they outlive the table.
    const std::pair<CPDialog*, const char*> cases[] = {
        {&login, "min-sida.md"}, {&company, "min-sida.md"}, {&agreement, "digital-inlamning.md"}};
    for (const auto& [dialog, topic] : cases) {
        ShowActive(*dialog);
        const HelpShown help = AskForHelp(*dialog);
        // The template id in the message tells which of the three dialogs failed, since they share
        // these lines.
        EXPECT_EQ(help.topic, QString(topic)) << dialog->GetTemplateId();
        EXPECT_EQ(help.unnamed, QStringList()) << dialog->GetTemplateId();
        // Hidden before the next round, so that the dialogs are shown one at a time.
        dialog->hide();
    }
}
