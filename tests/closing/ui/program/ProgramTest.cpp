/*
 * Drives the program's front pages, Min sida, the settings dialog, the About box and the program
 * commands through their controls, and compares texts, stored settings and requested pages.
 * ProgramFrame supplies the registered pages and records what the settings apply to the window. A
 * dialog that blocks its caller is reached through WhenShown, which is called before the blocking
 * call. Settings and the scripted user's lists outlive a single dialog or frame, so tests clear
 * the ones they read before they act.
 */
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/controls/fixtures/GalleryCheck.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/Platform/Settings.h"
#include "app/base/BokBaseApp.h"
#include "app/base/fixtures/TestFrame.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/help/HelpViewer.h"
#include "closing/ui/program/AboutDlg.h"
#include "closing/ui/program/AppSetup.h"
#include "closing/ui/program/GrundStartSidaDlg.h"
#include "closing/ui/program/MyPage.h"
#include "closing/ui/program/ProgramCommands.h"
#include "closing/ui/program/VallkorStartSidaDlg.h"
#include "exchange/web/SvcLinkHelper.h"
#include "exchange/web/fixtures/StandInService.h"
#include "support/ScriptedUser.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A TestFrame with the program's pages registered. The overrides put a counter and a flag in place
// of effects on a real window, so a test can see that the settings were applied, and how many
// times for the autosave.
struct ProgramFrame : TestFrame {
    // The base class and both members are complete before this body runs, so the frame handed on
    // here is ready for use.
    ProgramFrame() { RegisterProgramPages(*this); }
    void ApplyAutoSaveSetting() override { ++autoSaveApplied; }
    bool IsStatusBarShown() const override { return statusBar; }
    void ShowStatusBar(bool show) override { statusBar = show; }

    int autoSaveApplied = 0;
    bool statusBar = true;
};

/// Acts on the dialog once its modal run has begun.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act)
{
    // A timer of zero fires when an event loop next runs, and for a blocking dialog that is its
    // own modal loop. WhenShown must therefore come before the call that opens the dialog. The
    // lambda copies act, because the function has returned by then.
    QTimer::singleShot(0, [act] {
        // Null when no modal widget is active or when it is of another type. ASSERT_TRUE then
        // leaves the lambda, and act is not called.
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(*dialog);
    });
}

QStringList Items(const CPCombo& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

} // namespace

TEST(FrontPage, SumsUpTheFirstTwoFindings)
{
    // Tabs are removed and nothing is put in their place, so "1510 Kundfordringar", a tab and
    // "Baskonto 1930" run together as "1510 KundfordringarBaskonto 1930". Blanks stay, also at the
    // end. A third finding is not shown itself but sets more.
    const struct {
        QStringList findings;
        FindingLines lines;
    } cases[] = {{{}, {"Inga varningar eller fel.", "", false}},
                 {{"\tKonton som är felkopplade ", "1510 Kundfordringar\tBaskonto 1930"},
                  {"Konton som är felkopplade ", "1510 KundfordringarBaskonto 1930", false}},
                 {{"\tA x", "b", "c"}, {"A x", "b", true}}};
    for (const auto& [findings, lines] : cases) {
        const FindingLines shown = SummarizeFindingLines(findings);
        EXPECT_EQ(shown.first, lines.first);
        EXPECT_EQ(shown.second, lines.second);
        EXPECT_EQ(shown.more, lines.more) << findings.join(u'|');
    }
}

TEST(FrontPage, NamesTheLatestKindOfExport)
{
    EventStamps stamps;
    EXPECT_EQ(TransactionExportStatus(stamps), "Ingen export av vallkorstransaktioner har gjorts.");
    // A stamp holds the signature first and the day second, while the sentence names them the
    // other way round.
    stamps.transactionsExportedToSie = {CDString(u"AB"), CDString(u"2026-03-01")};
    EXPECT_EQ(TransactionExportStatus(stamps), "Export av vallkorstransaktioner gjordes 2026-03-01 av AB till SIE-fil.");
    // The stamp of the SIE export is still set, so both kinds are there and the line has to name
    // the direct one, which is the later.
    stamps.transactionsExportedToBookkeeping = {CDString(u"CD"), CDString(u"2026-03-02")};
    EXPECT_EQ(TransactionExportStatus(stamps), "Export av vallkorstransaktioner gjordes 2026-03-02 av CD direkt till bokföring.");
}

TEST(FrontPage, ShowsTheChecksEachTimeItsViewComesBack)
{
    ProgramFrame frame;
    int asked = 0;
    // Answers for every subject but gives findings for Statements alone, so the mapping lines show
    // the text for no findings while the template lines show two.
    frame.commands.AddRequest<FindingSummary>(Cmd::SummarizeFindings, [&asked](FindingSummary& summary) {
        ++asked;
        if (summary.subject == FindingSummary::Subject::Statements)
            summary.findings = {"\tRubriker med felaktigt kontointervall", "3000-3999", "Tillgångar"};
        return true;
    });
    auto& page = frame.Open<CGrundStartSidaDlg>(Page::StartFront);
    EXPECT_EQ(page.GetItemText(CGrundStartSidaDlg::MappingLine1), "Inga varningar eller fel.");
    EXPECT_TRUE(page.GetItemText(CGrundStartSidaDlg::MappingLine2).isEmpty());
    EXPECT_FALSE(page.GetDlgItem(CGrundStartSidaDlg::MappingMore)->isVisible());
    EXPECT_EQ(page.GetItemText(CGrundStartSidaDlg::TemplateLine1), "Rubriker med felaktigt kontointervall");
    EXPECT_EQ(page.GetItemText(CGrundStartSidaDlg::TemplateLine2), "3000-3999");
    // The third finding, "Tillgångar", has no line of its own and shows up as this sign.
    EXPECT_TRUE(page.GetDlgItem(CGrundStartSidaDlg::TemplateMore)->isVisible());
    EXPECT_EQ(frame.GetActiveChildWindow()->windowTitle(), "Start - Förstasida");

    // Opening the page has already asked, so the increase is what counts: one activation asks
    // twice, once for the mapping and once for the templates.
    const int before = asked;
    page.OnPageActivated();
    EXPECT_EQ(asked, before + 2);
}

// "m fl" follows the second finding, at the end of its text, also when the text must be shortened to fit the page.
TEST(FrontPage, PutsMoreRightAfterTheSecondFinding)
{
    // Nine characters fit on the line, and 300 do not fit in the page width set below.
    for (const QString& second : {u"3000-3999"_s, QString(300, u'x')}) {
        ProgramFrame frame;
        frame.commands.AddRequest<FindingSummary>(Cmd::SummarizeFindings, [&second](FindingSummary& summary) {
            if (summary.subject == FindingSummary::Subject::Statements)
                summary.findings = {"\tRubriker med felaktigt kontointervall", second, "Tillgångar"};
            return true;
        });
        auto& page = frame.Open<CGrundStartSidaDlg>(Page::StartFront);
        page.resize(1260, 700);
        // Lets the layout settle after the resize, since the positions read below are not final
        // before it.
        QApplication::processEvents();
        const auto* line = dynamic_cast<CPStaticDots*>(page.GetDlgItem(CGrundStartSidaDlg::TemplateLine2));
        const QWidget* more = page.GetDlgItem(CGrundStartSidaDlg::TemplateMore);
        ASSERT_TRUE(line && more && more->isVisible());
        // The end of the text is measured, not the end of the control, which may be wider than its
        // text. Both positions are converted to the page's coordinates so that they can be
        // compared.
        const int textEnd =
            line->mapTo(&page, QPoint(line->contentsRect().left(), 0)).x() + line->fontMetrics().horizontalAdvance(line->text());
        const int moreStart = more->mapTo(&page, QPoint(0, 0)).x();
        EXPECT_GE(moreStart, textEnd) << second.size();
        // The gap must be narrower than the words "m fl" themselves, so a sign pushed to the far
        // edge of the page fails.
        EXPECT_LT(moreStart - textEnd, more->fontMetrics().horizontalAdvance(u"m fl"_s)) << "far from its finding";
        EXPECT_LE(moreStart + more->width(), page.width()) << "off the page";
        // text() gives the line as shortened, so the dots appear for the long finding and not for
        // the short one.
        EXPECT_EQ(line->text().endsWith(u" ..."_s), second.size() > 100);
    }
}

TEST(FrontPage, SaysSoWhenTheChecksAreMissing)
{
    ProgramFrame frame;
    auto& page = frame.Open<CGrundStartSidaDlg>(Page::StartFront);
    // No handler is registered for SummarizeFindings. An unanswered request must not read as a
    // check without findings.
    EXPECT_EQ(page.GetItemText(CGrundStartSidaDlg::MappingLine1), "Vallkorskontrollen ingår inte i den här versionen av programmet.");
}

TEST(FrontPage, OpensItsLinksOnlyWithAClosing)
{
    ProgramFrame frame;
    // The example has a closing open, so this link goes straight to its page; the second half of
    // the test shows the refusal.
    frame.Open<CVallkorStartSidaDlg>(Page::ClosingFront).FollowLink(CVallkorStartSidaDlg::Transactions);
    EXPECT_EQ(frame.requestedPages.last(), Page::Transactions);

    auto& page = frame.Open<CGrundStartSidaDlg>(Page::StartFront);
    frame.requestedPages.clear();
    // The closing is taken away after the page was opened, so the check has to be made when the
    // link is followed.
    frame.Data().books.closing.isOpen = false;
    // The answer is scripted before FollowLink, since the message box is answered while that call
    // runs.
    User().Answer(u"OK");
    page.FollowLink(CGrundStartSidaDlg::Accounts);
    EXPECT_EQ(User().LastText(), "Det finns inget vallkor inläst. Öppna eller skapa ett nytt vallkor under Arkivmenyn");
    EXPECT_TRUE(frame.requestedPages.isEmpty());
}

TEST(MyPage, AsksForTheCompanyIdUntilOneIsStored)
{
    ProgramFrame frame;
    frame.GetBooks().settings.SetInfolineEmail("anna@example.invalid");
    QStringList asked;
    QString answer;
    // The lookup is a replaceable function that the views share. The comma expression notes the
    // address first and then returns a copy of answer, which is held by reference and can be
    // changed between openings.
    CInfolineDialogView::CompanyGuidLookup() = [&](const QString& email) { return asked << email, answer; };
    auto& page = frame.Open<CInfoLineDlg>(Page::MyPage);
    EXPECT_EQ(asked, QStringList{"anna@example.invalid"});
    EXPECT_EQ(page.GetParameters().product, "VALK");
    // The lookup found nothing, so no id is stored and the next opening has to ask again.
    EXPECT_TRUE(page.GetParameters().companyGuid.isEmpty());
    EXPECT_EQ(ReadSettingString(u"LastInfoLineDate"), "2026-03-16");

    answer = "{42}";
    // Closing the view makes the next Open build the page anew, and the lookup belongs to that
    // step.
    frame.pages.ClosePageView(PageView::MyPage);
    EXPECT_EQ(frame.Open<CInfoLineDlg>(Page::MyPage).GetParameters().companyGuid, "{42}");
    frame.pages.ClosePageView(PageView::MyPage);
    frame.Open<CInfoLineDlg>(Page::MyPage);
    // Three openings give two questions: the first found nothing, the second stored "{42}", and
    // the third used the stored id.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(frame.GetBooks().settings.GetMyPageCompanyGuid(), "{42}");
    // The function set above refers to local variables of this test, so it must be taken away
    // before they go out of scope.
    CInfolineDialogView::CompanyGuidLookup() = {};
}

// At the start, the day that the page was shown is written once the welcome dialog is drawn, and at any other time at once.
TEST(MyPage, TheStartWritesTheDayShownOnceItsDialogIsDrawn)
{
    ProgramFrame frame;
    // The day may be left from an earlier test, and it would then look as if the page had written
    // it too early.
    DeleteSetting(u"LastInfoLineDate");
    frame.HoldUnseenWorkUntilStartDrawn();
    frame.Open<CInfoLineDlg>(Page::MyPage);
    EXPECT_EQ(ReadSettingString(u"LastInfoLineDate"), "");
    frame.StartDrawn();
    EXPECT_EQ(ReadSettingString(u"LastInfoLineDate"), "2026-03-16");

    // Deleted once more, so that the second opening has to write the day itself. StartDrawn has
    // ended the holding, and nothing delays it now.
    DeleteSetting(u"LastInfoLineDate");
    frame.pages.ClosePageView(PageView::MyPage);
    frame.Open<CInfoLineDlg>(Page::MyPage);
    EXPECT_EQ(ReadSettingString(u"LastInfoLineDate"), "2026-03-16");
}

TEST(ProgramSettings, OfferTheAutosaveIntervals)
{
    // 20 is not among the usual intervals, so it gets an item of its own at the end, at index 4.
    // 15 is a usual one at index 3. -3 fits no interval and falls back to "Stäng av" at index 0,
    // without an item being added.
    const struct {
        int minutes;
        QStringList items;
        int selected;
    } cases[] = {{20, {"Stäng av", "var 5:e minut", "var 10:e minut", "var 15:e minut", "var 20:e minut"}, 4},
                 {-3, {"Stäng av", "var 5:e minut", "var 10:e minut", "var 15:e minut"}, 0},
                 {15, {"Stäng av", "var 5:e minut", "var 10:e minut", "var 15:e minut"}, 3}};
    for (const auto& [minutes, items, selected] : cases) {
        CAppSetup dialog;
        // Set before Create, which builds the list from this value.
        dialog.autoSaveMinutes = minutes;
        dialog.Create();
        const auto& list = *dialog.GetItem<CPCombo>(CAppSetup::AutoSave);
        EXPECT_EQ(Items(list), items);
        EXPECT_EQ(list.currentIndex(), selected) << minutes;
    }
    CAppSetup dialog;
    dialog.Create();
    dialog.GetItem<CPCombo>(CAppSetup::AutoSave)->setCurrentIndex(-1);
    // With nothing selected in the list, the 0 set here must not survive: EndWithOK reads the list
    // and falls back to 10 minutes.
    dialog.autoSaveMinutes = 0;
    dialog.EndWithOK();
    EXPECT_EQ(dialog.autoSaveMinutes, 10);
}

TEST(ProgramSettings, LimitMarginsTo80)
{
    CAppSetup dialog;
    ShowActive(dialog);
    // The limit works upwards: 81 is cut to 80 and 80 stays. A negative margin such as -5 is kept
    // as typed.
    for (const auto& [typed, kept] : {std::pair(u"81", 80), std::pair(u"80", 80), std::pair(u"-5", -5)}) {
        dialog.GetDlgItem(CAppSetup::LeftMargin)->setFocus();
        // Selects the old value, so that what is typed replaces it and is not added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeText(typed);
        // Leaving the field is what takes in the value and applies the limit.
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(dialog.leftMargin.GetValue(), kept);
    }
    EXPECT_EQ(dialog.GetItemText(CAppSetup::LeftMargin), "-5");
}

// A margin typed with decimals stays as typed, and OK refuses it and keeps the dialog open: the comma that fell away at the keyboard
// made "12,5" a 125, and so the largest margin, 80.
TEST(ProgramSettings, RefuseAMarginTypedWithDecimals)
{
    for (const QStringView typed : {u"12,5", u"1.5"}) {
        // Emptied for each text, so that LastText below must come from this round's dialog.
        User().boxes.clear();
        CAppSetup dialog;
        ShowActive(dialog);
        dialog.GetDlgItem(CAppSetup::LeftMargin)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeText(typed);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(dialog.GetItemText(CAppSetup::LeftMargin), typed);
        QTest::mouseClick(dialog.GetDlgItem(IdEndWithOk), Qt::LeftButton);
        EXPECT_EQ(User().LastText(), "Felaktigt angivet heltal.") << typed;
        ASSERT_TRUE(dialog.isVisible()) << typed;
        EXPECT_EQ(dialog.GetItemText(CAppSetup::LeftMargin), typed);
        // No setFocus is needed: the refusal leaves the focus in the field, and the keys go to
        // whatever has it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        TypeText(u"12");
        QTest::mouseClick(dialog.GetDlgItem(IdEndWithOk), Qt::LeftButton);
        EXPECT_EQ(dialog.leftMargin.GetValue(), 12) << typed;
    }
}

// A margin that the next start would not keep, or an emptied field, is refused with the dialog left open and what was typed in place:
// below -50 the next start gave all four margins their defaults, and an empty field was a margin of 0. -50 is stored and read back.
TEST(ProgramSettings, RefuseAMarginThatTheNextStartWouldNotKeep)
{
    const struct {
        int id;
        QStringView typed;
    } cases[] = {{CAppSetup::LeftMargin, u"-70"}, {CAppSetup::BottomMargin, u"-51"}, {CAppSetup::TopMargin, u""}};
    for (const auto& [id, typed] : cases) {
        // Without stored margins LoadSettings gives the defaults, which the comparison at the end
        // starts from.
        DeleteSetting(u"Margins");
        User().boxes.clear();
        ProgramFrame frame;
        CBokBaseApp app(frame.settings);
        app.LoadSettings();
        // Arranged before RunProgramSettings, which blocks until the dialog closes. The lambda
        // first has a margin refused and then gives one that is accepted; without the second step
        // the run would not end.
        WhenShown<CAppSetup>([id, typed](CAppSetup& dialog) {
            ShowActive(dialog);
            const auto retype = [&](QStringView text) {
                dialog.GetDlgItem(id)->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                // Typing over a selection replaces it only when a character comes. Delete clears
                // the field also when nothing is typed afterwards.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
                TypeText(text);
            };
            retype(typed);
            QTest::mouseClick(dialog.GetDlgItem(IdEndWithOk), Qt::LeftButton);
            EXPECT_EQ(User().LastText(), "Ange marginalen i hela millimeter, från -50 till 80.") << typed;
            EXPECT_TRUE(dialog.isVisible()) << typed;
            // The focus must return to the field that was refused, so that the user can correct it
            // at once.
            EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(id)) << typed;
            EXPECT_EQ(dialog.GetItemText(id), typed);
            // -50 is the lowest margin allowed. It closes the dialog and must survive the reading
            // back below.
            retype(u"-50");
            QTest::mouseClick(dialog.GetDlgItem(IdEndWithOk), Qt::LeftButton);
        });
        ASSERT_TRUE(RunProgramSettings(frame, app)) << typed;
        // A second frame and application take the place of the next start. They know nothing of
        // the first pair except what was stored.
        ProgramFrame next;
        CBokBaseApp(next.settings).LoadSettings();
        // QMargins takes left, top, right and bottom in that order. Just the edited side changes:
        // for TopMargin the result is 43, -50, 20 and 12, which also shows that the other three
        // were not reset.
        QMargins expected{43, 40, 20, 12};
        if (id == CAppSetup::LeftMargin)
            expected.setLeft(-50);
        else if (id == CAppSetup::BottomMargin)
            expected.setBottom(-50);
        else
            expected.setTop(-50);
        EXPECT_EQ(next.settings.marginsMm, expected) << typed;
    }
    // The margins are stored outside the frame and would otherwise reach later tests that count on
    // the defaults.
    DeleteSetting(u"Margins");
}

// The access key of "Vid nollsaldo skriv ut:" leads to the choice made; it does not choose "0 (nolla)" by itself.
TEST(ProgramSettings, ReachTheZeroBalanceChoiceByItsKeyWithoutChangingIt)
{
    CAppSetup dialog;
    dialog.zeroBalancePrint = CAppSetup::ZeroAsDash;
    ShowActive(dialog);
    PressKey(Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(CAppSetup::ZeroAsDash));
    EXPECT_EQ(dialog.zeroBalancePrint.GetValue(), CAppSetup::ZeroAsDash);
    // An arrow key moves within a group of radio buttons and selects the one it reaches, so here,
    // unlike with the access key, the choice does change.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(dialog.zeroBalancePrint.GetValue(), CAppSetup::ZeroAsNought);
}

TEST(ProgramSettings, LockWhatTheBureauOrTheSubmissionDecides)
{
    for (const bool bureau : {false, true}) {
        CAppSetup dialog;
        // Two flags are turned together: in the bureau's round the address, its sign-up link and
        // both zero choices are locked, and in the other round all four are open.
        dialog.standalone = !bureau;
        dialog.zerosForced = bureau;
        dialog.Create();
        for (const int id : {CAppSetup::Email, CAppSetup::SignUp, CAppSetup::ZeroAsNought, CAppSetup::ZeroAsDash})
            EXPECT_EQ(dialog.GetDlgItem(id)->isEnabled(), !bureau) << id;
    }
}

// The sign-up link leads to the maker's site only where its address is set: on the built-in one the browser would find no page, and
// the user would look for a fault of the browser. The address typed stays, and the dialog stays open.
TEST(ProgramSettings, TheSignUpLinkSaysSoWhileTheSitesAddressIsNotSet)
{
    // An address that is set without a scheme gets https in front and the sign-up path behind it.
    // In the cases where the user is told that the address is missing, nothing is opened.
    const struct {
        QStringView setting;
        bool told;
        QString opened;
    } cases[] = {
        {u"", true, {}}, {u"https://www.kelvoqelt.invalid", true, {}}, {u"minsida.example", false, "https://minsida.example/User/Signup"}};
    for (const auto& [setting, told, opened] : cases) {
        // Written before the click, so that the link meets the setting of this round.
        WriteSettingString(u"KelvoQeltUrl", setting);
        User().boxes.clear();
        User().opened.clear();
        CAppSetup dialog;
        dialog.email = u"anna@byran.example";
        ShowActive(dialog);
        qobject_cast<QAbstractButton*>(dialog.GetDlgItem(CAppSetup::SignUp))->click();
        QApplication::processEvents();
        EXPECT_EQ(User().LastText().startsWith(u"Adressen till Kelvos webbplats är inte inställd (KelvoQeltUrl"), told) << setting;
        EXPECT_EQ(User().opened.isEmpty() ? QString() : User().opened.front().toString(), opened) << setting;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.GetItemText(CAppSetup::Email), u"anna@byran.example");
    }
}

TEST(ProgramSettings, AreStoredAndAppliedAfterOK)
{
    ProgramFrame frame;
    CBokBaseApp app(frame.settings);
    app.LoadSettings();
    UserSettings& user = frame.GetBooks().settings;
    // An id stored for the present address. The first run leaves the address alone and must keep
    // the id; the second changes the address and must drop it.
    user.SetMyPageCompanyGuid("{1}");
    WhenShown<CAppSetup>([](CAppSetup& dialog) {
        // The dialog starts from the settings that LoadSettings read, here the default left
        // margin.
        EXPECT_EQ(dialog.leftMargin.GetValue(), 43);
        dialog.autoSaveMinutes = 0;
        // OK takes the interval from the list, so setting autoSaveMinutes alone would be
        // overwritten by the item still selected.
        dialog.GetItem<CPCombo>(CAppSetup::AutoSave)->SelectByCode(0);
        dialog.zeroBalancePrint = CAppSetup::ZeroAsNought;
        dialog.statusBar = 0;
        dialog.EndWithOK();
    });
    EXPECT_TRUE(RunProgramSettings(frame, app));
    EXPECT_EQ(frame.opening.autoSaveMinutes, 0);
    // One OK applies the interval once, so that the running autosave follows without a restart.
    EXPECT_EQ(frame.autoSaveApplied, 1);
    EXPECT_FALSE(frame.statusBar);
    EXPECT_EQ(ReadSettingString(u"Nollsaldorepresentation"), "0");
    EXPECT_EQ(user.GetMyPageCompanyGuid(), "{1}");

    WhenShown<CAppSetup>([](CAppSetup& dialog) {
        dialog.email = u"ny@example.invalid";
        dialog.EndWithOK();
    });
    RunProgramSettings(frame, app);
    EXPECT_EQ(user.GetInfolineEmail(), "ny@example.invalid");
    // The id belonged to the old address. Without one, the next opening of Min sida looks it up
    // again.
    EXPECT_TRUE(user.GetMyPageCompanyGuid().isEmpty());
}

// The page that is open when the address changes in the settings names the new one at once, without the blanks typed around it.
TEST(MyPage, NamesTheAddressGivenInTheSettings)
{
    ProgramFrame frame;
    CBokBaseApp app(frame.settings);
    app.LoadSettings();
    frame.GetBooks().settings.SetInfolineEmail({});
    // The page stays open through the settings below, so this reference remains valid and shows
    // whether the open page was updated.
    auto& page = frame.Open<CInfoLineDlg>(Page::MyPage);
    EXPECT_TRUE(page.GetItemText(CInfoLineDlg::EmailState).startsWith(u"Du har inte angett någon e-postadress"));
    WhenShown<CAppSetup>([](CAppSetup& dialog) {
        // Written into the control and not into the dialog's field, so the blanks take the same
        // way as typed text and are trimmed on OK.
        dialog.SetItemText(CAppSetup::Email, u"  revisor@example.invalid ");
        dialog.EndWithOK();
    });
    ASSERT_TRUE(RunProgramSettings(frame, app));
    EXPECT_EQ(frame.GetBooks().settings.GetInfolineEmail(), "revisor@example.invalid");
    EXPECT_EQ(page.GetParameters().email, "revisor@example.invalid");
    EXPECT_TRUE(page.GetItemText(CInfoLineDlg::EmailState).contains(u"revisor@example.invalid"));
}

// An address with an "&" in it, as one before the at sign may have, is shown whole in the page's bold text.
TEST(MyPage, ShowsAnAddressWithAnAmpersandWhole)
{
    ProgramFrame frame;
    CBokBaseApp app(frame.settings);
    app.LoadSettings();
    frame.GetBooks().settings.SetInfolineEmail(u"lind&berg@example.invalid"_s);
    auto& page = frame.Open<CInfoLineDlg>(Page::MyPage);
    const auto* state = page.GetItem<QLabel>(CInfoLineDlg::EmailState);
    ASSERT_TRUE(state);
    // The label holds rich text, where "&" begins an entity. Reading it through QTextDocument
    // gives what the user sees, so the sign must survive the markup.
    QTextDocument shown;
    shown.setHtml(state->text());
    EXPECT_EQ(shown.toPlainText(), "Du loggar in på Min sida med lind&berg@example.invalid.");
}

TEST(ProgramCommands, StartTheSupportProgramOnlyFromTheProgramFolder)
{
    User().Answer(u"OK");
    // The program is looked for in its own folder, where the tests have none, so the call ends in
    // the message.
    StartSupportProgram();
    EXPECT_EQ(User().LastText(), "Hittar ej filen support32.exe.");
}

TEST(About, NamesTheProgramAndItsRelease)
{
    // The last word goes in parentheses under fss8, and what stands before it, with its two
    // blanks, follows "Version " under bfss8. A single word is the last one too: "2026" leaves
    // bfss8 with "Version " alone.
    EXPECT_EQ(AboutVersionText("2026.1  2026-01-15"), "{bfss8:Version 2026.1  }{fss8:(2026-01-15)}");
    EXPECT_EQ(AboutVersionText("2026"), "{bfss8:Version }{fss8:(2026)}");
    CAboutDlg dialog;
    dialog.Create();
    EXPECT_EQ(dialog.windowTitle(), "Om Kelvo Vallkor");
    EXPECT_TRUE(dialog.GetItemText(CAboutDlg::Version).endsWith("{fss8:(2026-01-15)}"));
}

// The box opens on "Stäng", and Enter closes it rather than opening the terms of use, which stand first in the row.
TEST(About, EnterClosesTheBox)
{
    CAboutDlg dialog;
    ShowActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(CAboutDlg::Close));
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    // Enter must act as the focused button and end with the result of OK; a click on the first
    // button in the row would have left the box open.
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(User().LastText(), "");
}

// The program ships no terms of use of its own: "Licensavtal" says that the document is missing, not that a PDF reader is.
TEST(About, NamesTheTermsOfUseThatAreMissing)
{
    CAboutDlg dialog;
    ShowActive(dialog);
    // Scripted ahead of the click, because the message box opens while the click is handled.
    User().Answer(u"OK");
    dialog.GetItem<QPushButton>(CAboutDlg::TermsOfUse)->click();
    EXPECT_TRUE(User().LastText().startsWith(
        u"Hittar inte användarvillkoren: filen Kelvo-Anvandningsvillkor.pdf finns inte i programmets katalog "_s))
        << User().LastText().toStdString();
}

TEST(PageViews, ShowTheHeaderRowsOfTheirPages)
{
    // A page with nothing on it but the request for the account summary's header row, so the
    // controls found below come from the view.
    struct SummaryPage : CBaseDialog2 {
        void Build() override { SetTemplate(138, u"Kontosammanställning"), SetLayout(ui::Spring()); }
        HeaderButtons GetHeaderButtons() const override { return HeaderRow::AccountSummary; }
    };
    ProgramFrame frame;
    frame.pages.AddPage<SummaryPage>(Page::AccountSummary, PageView::Closing);
    frame.Open(Page::AccountSummary);
    const CDialogView& view = *frame.pages.GetView(PageView::Closing);
    QList<int> shown;
    // Looks at four ids only and skips hidden controls, so a header control that exists but is not
    // shown makes the list too short.
    for (const QWidget* control : view.findChildren<QWidget*>())
        if (const int id = CtrlIdOf(*control); control->isVisible() && (id == 40800 || id == 40801 || id == SearchFieldId || id == 33033))
            shown << id;
    // findChildren follows the tree of widgets and not the ids, so the list is sorted before it is
    // compared. SearchFieldId is lower than 33033 and therefore comes first.
    std::ranges::sort(shown);
    EXPECT_EQ(shown, (QList<int>{SearchFieldId, 33033, 40800, 40801}));

    frame.Open(Page::ClosingFront);
    EXPECT_EQ(frame.GetActiveChildWindow()->windowTitle(), "Vallkor - Förstasida");
}

TEST(ProgramCommands, AreThereAndTheBureauProductOnlyInBureauMode)
{
    ProgramFrame frame;
    CBokBaseApp app(frame.settings);
    // Declared before the registration and alive to the end of the test, because the registered
    // commands go on using the help and the application.
    HelpSystem help;
    RegisterProgramCommands(frame, app, help);
    for (const int id :
         {int(Cmd::ProgramSettings), int(HelpCmd::About), int(Cmd::Calculator), int(Cmd::Handbook), int(HelpCmd::SupportProgram)})
        EXPECT_TRUE(frame.GetCommandState(id).enabled) << id;
    EXPECT_FALSE(frame.GetCommandState(HelpCmd::BureauProduct).enabled);
    // Changed after the commands were registered: the state is worked out when it is asked for, so
    // the same command is now enabled.
    frame.GetBooks().startData.startMode = StartMode::Bureau;
    EXPECT_TRUE(frame.GetCommandState(HelpCmd::BureauProduct).enabled);
    EXPECT_FALSE(frame.GetCommandState(HelpCmd::BureauProduct).checked);
    // The start file names the product's program as the bureau's machine has it.
    frame.GetBooks().startData.KlientExe = QStringLiteral("C:\\Kontorsnav\\Kontorsnav.exe");
    frame.RunCommand(HelpCmd::BureauProduct);
    // The program is not on this machine, so starting it fails and the message names the path from
    // the start data.
    EXPECT_EQ(User().LastText(), "Kan inte starta 'C:\\Kontorsnav\\Kontorsnav.exe'.");

    // Without a handbook beside the program, the help pages open at their contents.
    frame.RunCommand(Cmd::Handbook);
    EXPECT_TRUE(help.Viewer().isVisible());
}

TEST(MyPage, ShowsTheOfflinePageWithoutAServiceAndOffersThePortalWithOne)
{
    TestFrame frame;
    RegisterProgramPages(frame);
    // Sets up the service links without an address stored, so the page opened next finds no
    // connection.
    SvcLinkHelper::InitWebServices();
    {
        // The block ends this reference together with the page that it refers to, since the view
        // is closed inside it.
        auto& page = frame.Open<CInfoLineDlg>(Page::MyPage);
        EXPECT_FALSE(page.GetParameters().connected);
        EXPECT_FALSE(page.GetDlgItem(CInfoLineDlg::Portal)->isEnabled());
        EXPECT_TRUE(page.GetItemText(CInfoLineDlg::Explanation).startsWith(u"Programmet är inte anslutet"));
        frame.pages.ClosePageView(PageView::MyPage);
    }
    StandInService service;
    // The answer is in place before ConnectTo, so a question about the version during the
    // connecting already finds it.
    service.On("system/online-version", StandInService::Answer{.result = {{"version", "4.2"}}});
    ConnectTo(service);
    // The page is opened anew after the connection was made; the one shown above was closed while
    // still offline.
    auto& page = frame.Open<CInfoLineDlg>(Page::MyPage);
    EXPECT_TRUE(page.GetParameters().connected);
    EXPECT_TRUE(page.GetDlgItem(CInfoLineDlg::Portal)->isEnabled());
    qobject_cast<QPushButton*>(page.GetDlgItem(CInfoLineDlg::Portal))->click();
    // ASSERT stops the test here if nothing was opened, since the next line reads the first
    // element.
    ASSERT_EQ(User().opened.size(), 1);
    EXPECT_TRUE(User().opened[0].toString().contains(u"min-sida?prod=VALK")) << User().opened[0].toString().toStdString();
    DeleteSetting(SvcLinkHelper::directoryUrlKey);
    SvcLinkHelper::InitWebServices();
}
