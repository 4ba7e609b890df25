/*
 * Drives the account dialogs and commands as a user would and checks the outcome in the books, in
 * the window texts or in the messages to the scripted user. Every test builds its own TestFrame;
 * RegisterAccounts then connects the account windows and commands for the tests that need them. A
 * modal dialog holds up the call that opens it, so a ModalScript is set up before that call,
 * pairing the dialog's number with the step that fills or reads the dialog and ends it. The result
 * window is reached through static functions and is open at most once, so the tests that open it
 * also close it.
 */
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/base/CommandIds.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/store/lifecycle/ChangedBalances.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSelectDlg.h"
#include "closing/ui/accounts/KontoSkapaDlg.h"
#include "closing/ui/accounts/KontostellningDlg.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/start/StartGuideKnapp.h"
#include "closing/ui/transactions/TransDlg.h"
#include "support/ScriptedUser.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Select = CKontoSelectDlg;

TEST(AccountChooser, FindsByNumberOrNameAndHandsBackOnlyAFourDigitChoice)
{
    TestFrame frame;
    frame.GetBooks().accounts.FindOrAddAccount(193010).KONTONAMN = "Bank i euro";
    // Account 0 exists in the books but must not be offered. The row check below includes the
    // space after the number, so it matches account 0 and no longer number.
    frame.GetBooks().accounts.FindOrAddAccount(0).KONTONAMN = "Noll";
    Select dialog;
    ShowActive(dialog);
    CPList& list = *dialog.GetItem<CPList>(Select::Accounts);
    for (int row = 0; row < list.GetCount(); ++row)
        EXPECT_FALSE(list.GetRowText(row).startsWith(u"0 "));

    // Puts the text in the field and then gives the change notice by hand, since the dialog does
    // its lookup in OnCtrlChanged.
    const auto type = [&](int id, const QString& text) {
        dialog.SetItemText(id, text);
        dialog.OnCtrlChanged(id);
    };
    // A part of a number moves the selection to a row that starts with it, yet Transfer stays
    // disabled: 193 is not a whole account number. With 1930 the name is filled in and the button
    // opens up.
    type(Select::Number, "193");
    EXPECT_TRUE(list.GetCurSelText().startsWith(u"193"));
    EXPECT_FALSE(dialog.GetDlgItem(Select::Transfer)->isEnabled());
    type(Select::Number, "1930");
    EXPECT_EQ(dialog.GetItemText(Select::Name), frame.GetBooks().accounts.GetAccountName(1930));
    EXPECT_TRUE(dialog.GetDlgItem(Select::Transfer)->isEnabled());
    // Six digits still find their row, but the name field stays empty and Transfer is disabled,
    // unlike for 1930.
    type(Select::Number, "193010");
    EXPECT_EQ(list.GetCurSelText(), "193010 Bank i euro");
    EXPECT_EQ(dialog.GetItemText(Select::Name), "");
    EXPECT_FALSE(dialog.GetDlgItem(Select::Transfer)->isEnabled());
    // A double click takes the selected row whatever the state of Transfer: the dialog ends with
    // OK and hands back 193010.
    dialog.OnListDoubleClick();
    EXPECT_EQ(dialog.result(), IdOk);
    EXPECT_EQ(dialog.number, "193010");

    Select byName;
    ShowActive(byName);
    // The search by name disregards case and matches inside the name: EURO finds "Bank i euro" and
    // fills in its number.
    byName.SetItemText(Select::Name, u"EURO");
    byName.OnCtrlChanged(Select::Name);
    EXPECT_EQ(byName.GetItemText(Select::Number), "193010");
}

TEST(AccountChooser, CreatesTheTypedNumberAndRefusesWhileLocked)
{
    TestFrame frame;
    RegisterAccounts(frame);
    Select dialog;
    ShowActive(dialog);
    dialog.SetItemText(Select::Number, u"1935");
    dialog.OnCtrlChanged(Select::Number);
    // Must stand before OnCreateAccount, which does not return until dialog 160 has ended. The
    // first check in the step shows that the number typed in the chooser is carried over.
    ModalScript script({{160, [](CPDialog& account) {
                             EXPECT_EQ(account.GetItemText(CKontoSkapaDlg::Number), "1935");
                             account.SetItemText(CKontoSkapaDlg::Name, u"Valutakonto");
                             account.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(QStringLiteral("1930"));
                             // Marks the dialog as edited, as a user's typing would. An untouched
                             // dialog ended with OK may create nothing, see
                             // AnUntouchedCreateDialogIsNoNewAccount.
                             static_cast<CKontoSkapaDlg&>(account).changed = true;
                             account.EndWithOK();
                         }}});
    dialog.OnCreateAccount();
    EXPECT_TRUE(frame.GetBooks().accounts.AccountExists(1935));
    EXPECT_EQ(dialog.GetItemText(Select::Name), "Valutakonto");
    EXPECT_TRUE(dialog.GetDlgItem(Select::Transfer)->isEnabled());

    Select locked;
    // Set before the dialog is shown. The number typed below is an existing four-digit account, so
    // it is the lock alone that keeps the double click from closing the dialog.
    locked.readOnly = true;
    ShowActive(locked);
    locked.SetItemText(Select::Number, u"1930");
    locked.OnCtrlChanged(Select::Number);
    locked.OnListDoubleClick();
    EXPECT_TRUE(locked.isVisible());
}

// Typed and stored with OK while the number keeps the keyboard, the new account is no cause for a warning that it exists already.
TEST(AccountCommands, ACreatedAccountIsNotWarnedOfAsExisting)
{
    TestFrame frame;
    RegisterAccounts(frame);
    ModalScript script({{160, [](CPDialog& dialog) {
                             auto* number = dialog.GetItem<QWidget>(CKontoSkapaDlg::Number);
                             number->setFocus();
                             QTest::keyClicks(number, "1935");
                             QTest::keyClick(number, Qt::Key_Tab);
                             QTest::keyClicks(dialog.GetItem<QWidget>(CKontoSkapaDlg::Name), "Valutakonto");
                             // The keyboard goes back to the number on purpose. OK is then clicked
                             // with the number as the current field, so a check made when the
                             // field is left could find 1935 already stored and warn of the
                             // account just created.
                             number->setFocus();
                             dialog.GetItem<QPushButton>(IdEndWithOk)->click();
                         }}});
    EXPECT_TRUE(frame.RunCommand(Cmd::CreateAccount));
    ASSERT_TRUE(frame.GetBooks().accounts.AccountExists(1935));
    // No base account was typed, so 1930 is the dialog's own proposal for 1935.
    EXPECT_EQ(frame.GetBooks().accounts.FindAccount(1935)->BASKONTO, 1930) << "as proposed";
    // An empty list means that no message at all came up; if one did, the failure prints the texts
    // joined by bars.
    EXPECT_EQ(User().Texts(), QStringList()) << User().Texts().join('|').toStdString();
}

// A base account whose row takes many intervals shows them all, on more lines, under the field code: the dialog grows no wider, and its
// second field code stays in sight.
TEST(AccountCommands, ThePlacementOfABaseAccountOnARowOfManyIntervalsKeepsTheDialogsWidth)
{
    TestFrame frame;
    RegisterAccounts(frame);
    const StatementRow* row = frame.Data().statements.FindRowForAccount(2091);
    ASSERT_TRUE(row);
    const QString intervals = row->intervals;
    // More than three commas means at least five intervals. With fewer, the text could fit on one
    // line and the test would prove nothing about the width.
    ASSERT_GT(intervals.count(u','), 3) << intervals.toStdString();
    bool shown = false;
    ModalScript script({{160, [&](CPDialog& dialog) {
                             auto& account = static_cast<CKontoSkapaDlg&>(dialog);
                             ShowActive(dialog);
                             account.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(QStringLiteral("1930"));
                             account.OnCtrlCommitted(CKontoSkapaDlg::DebitBase);
                             // The group of the base accounts and field codes, as wide as its rows need.
                             const QLayout& group = *account.GetDlgItem(CKontoSkapaDlg::DebitCode2)->parentWidget()->layout();
                             // The width with base account 1930 is the reference. The base account
                             // is then changed to 2091, whose row has the many intervals, and the
                             // group's minimum width must come out the same.
                             const int width = group.minimumSize().width();
                             account.GetItem<CPCombo>(CKontoSkapaDlg::DebitBase)->setEditText(QStringLiteral("2091"));
                             account.OnCtrlCommitted(CKontoSkapaDlg::DebitBase);
                             // The label may hold zero-width spaces (U+200B), which let a long
                             // text break between intervals. They are removed before the
                             // comparison, as the row's own text is without them.
                             for (const QLabel* label : dialog.findChildren<QLabel*>())
                                 shown |= QString(label->text()).remove(QChar(0x200B)) == intervals;
                             QCoreApplication::processEvents(); // the layout takes the new text
                             EXPECT_EQ(group.minimumSize().width(), width);
                             dialog.reject();
                         }}});
    frame.GetBooks().accounts.RunNewAccountDialog();
    EXPECT_TRUE(shown) << intervals.toStdString();
}

TEST(AccountCommands, AnUntouchedCreateDialogIsNoNewAccount)
{
    TestFrame frame;
    RegisterAccounts(frame);
    const int before = frame.GetBooks().accounts.GetCount();
    ModalScript script({{160, [](CPDialog& dialog) { dialog.EndWithOK(); }}});
    // OK alone is not enough: with nothing entered the call answers false and the number of
    // accounts stays the same.
    EXPECT_FALSE(frame.GetBooks().accounts.RunNewAccountDialog());
    EXPECT_EQ(frame.GetBooks().accounts.GetCount(), before);
}

// The import proposes each new account of the file with its name and base account: OK as it stands creates it.
TEST(AccountCommands, AProposedAccountIsCreatedByOkAsItStands)
{
    TestFrame frame;
    RegisterAccounts(frame);
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    ASSERT_FALSE(accounts.AccountExists(6230));
    // The step does not set the changed flag, unlike the steps that edit the dialog. The proposed
    // number, name and base account must be enough for OK to create the account.
    ModalScript script({{160, [](CPDialog& dialog) { dialog.EndWithOK(); }}});
    const NewAccountAnswer answer =
        accounts.RunCreateAccountDialog({.number = "6230", .name = "Datakommunikation", .baseAccount = 6230, .offerApproveAll = true});
    EXPECT_TRUE(answer.IsConfirmed());
    ASSERT_TRUE(accounts.AccountExists(6230));
    EXPECT_EQ(accounts.FindAccount(6230)->KONTONAMN, "Datakommunikation");
    EXPECT_EQ(accounts.FindAccount(6230)->BASKONTO, 6230);
}

namespace {

// The bank and one sale: a profit of 1 000.
void KeepOnlyASaleOf1000(CKontoHanterare& accounts)
{
    // Income is stored as a negative balance, so -1000 on 3010 against 1000 on 1930 balances to
    // zero and gives a profit of 1 000. The sums are not invalidated here: a caller that reads
    // them calls InvalidateResults afterwards.
    accounts.RemoveAll();
    accounts.FindOrAddAccount(1930).BOKSALDO = CNum2(1000);
    accounts.FindOrAddAccount(3010).BOKSALDO = CNum2(-1000);
    accounts.FindOrAddAccount(3010).BASKONTO = 3010;
}

} // namespace

TEST(ResultWindow, BooksTheYearsResultAgainstTheEquityAccountOfTheCompanyType)
{
    TestFrame frame;
    RegisterAccounts(frame);
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    KeepOnlyASaleOf1000(accounts);
    // RemoveAll in the helper took these accounts away too. The proposal books on both, so they
    // are added again, with no balance.
    accounts.FindOrAddAccount(2099);
    accounts.FindOrAddAccount(8999);
    accounts.InvalidateResults();
    // The company type decides the equity account, here 2099 for a limited company, so it is set
    // before the window opens and the proposal is made.
    frame.GetBooks().company.KundTyp = CompanyType::LimitedCompany;
    ASSERT_TRUE(frame.RunCommand(Cmd::ShowResult));
    CKontostellningDlg& window = *CKontostellningDlg::OpenWindow();
    ASSERT_TRUE(window.GetDlgItem(CKontostellningDlg::BookResult)->isEnabled());

    // The proposal of the closing transactions: a profit of 1 000 debits the result account and credits the company's equity.
    std::vector<CTransRad> proposed;
    QString text;
    constexpr int proposalWindow = 1403;
    // The proposal sits in a child of window 1403. Its text and rows are copied out while the
    // window is up, and the reject then leaves the proposal unbooked and lets OnBookResult return.
    ModalScript script({{proposalWindow, [&](CPDialog& window) {
                             if (const CTransDlg* proposal = window.findChild<CTransDlg*>()) {
                                 text = proposal->WorkingCopy().text;
                                 proposed = proposal->WorkingCopy().rows;
                             }
                             window.reject();
                         }}});
    window.OnBookResult();
    EXPECT_EQ(text, "Årets resultat");
    // Guards the indexing below: with fewer than two rows the test stops here instead of reading
    // past the end.
    ASSERT_GE(proposed.size(), 2u);
    EXPECT_EQ(proposed[0].account, 8999);
    EXPECT_EQ(proposed[0].GetDebit(), CNum2(1000));
    EXPECT_EQ(proposed[1].account, 2099);
    EXPECT_EQ(proposed[1].GetCredit(), CNum2(1000));
    CKontostellningDlg::CloseWindow();
}

TEST(ResultWindow, FollowsEveryChangeOfBalancesAndIsOpenOnce)
{
    TestFrame frame;
    RegisterAccounts(frame);
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    KeepOnlyASaleOf1000(accounts);
    accounts.InvalidateResults();
    ASSERT_TRUE(frame.RunCommand(Cmd::ShowResult));
    CKontostellningDlg* window = CKontostellningDlg::OpenWindow();
    ASSERT_TRUE(window);
    // The thousands are set apart by a no-break space (U+00A0), so a plain space in the expected
    // text would not match.
    EXPECT_EQ(window->GetItemText(CKontostellningDlg::Unbooked), "1\u00A0000,00");
    // No account is mapped to the result accounts.
    EXPECT_EQ(window->GetItemText(CKontostellningDlg::Booked), "-");
    EXPECT_EQ(window->GetItemText(CKontostellningDlg::PreviousYear), "-");

    // A class-9 balance changes its own sum only.
    accounts.FindOrAddAccount(9010).BOKSALDO = CNum2(250);
    accounts.FindOrAddAccount(3010).BOKSALDO = CNum2(-1500);
    // One notice, for 3010, refreshes the whole window. Income of 1500 gives the unbooked result 1
    // 500, though 1930 still holds 1000, and the 250 on 9010 shows in the class 9 sum without a
    // notice of its own.
    accounts.PropagateAccountChange(3010);
    EXPECT_EQ(window->GetItemText(CKontostellningDlg::Unbooked), "1\u00A0500,00");
    EXPECT_EQ(window->GetItemText(CKontostellningDlg::Class9), "250,00");

    frame.RunCommand(Cmd::ShowResult);
    // The same pointer shows that the second command reused the open window.
    EXPECT_EQ(CKontostellningDlg::OpenWindow(), window);
    CKontostellningDlg::CloseWindow();
    EXPECT_FALSE(CKontostellningDlg::IsOpen());
}

TEST(ResultWindow, ClosesByItsButtonItsKeyEscapeAndTheFramesCloseButton)
{
    TestFrame frame;
    RegisterAccounts(frame);
    KeepOnlyASaleOf1000(frame.GetBooks().accounts);
    const struct {
        const char* road;
        std::function<void(CKontostellningDlg&)> close;
    } roads[] = {
        {"a click on Stäng", [](CKontostellningDlg& window) { QTest::mouseClick(window.GetDlgItem(IdCancel), Qt::LeftButton); }},
        {"Alt+S", [](CKontostellningDlg& window) { QTest::keyClick(window.focusWidget(), Qt::Key_S, Qt::AltModifier); }},
        {"Escape", [](CKontostellningDlg& window) { QTest::keyClick(window.focusWidget(), Qt::Key_Escape); }},
        {"the window's close button", [](CKontostellningDlg& window) { window.close(); }},
    };
    for (const auto& [road, close] : roads) {
        ASSERT_TRUE(frame.RunCommand(Cmd::ShowResult));
        CKontostellningDlg& window = *CKontostellningDlg::OpenWindow();
        ShowActive(window);
        // Two of the roads send their key to the widget with the keyboard, so without one the test
        // stops here rather than pass on a null pointer.
        ASSERT_TRUE(window.focusWidget()) << road;
        close(window);
        // A button's key clicks it a moment later, as it shows itself pressed.
        EXPECT_TRUE(QTest::qWaitFor([] { return !CKontostellningDlg::IsOpen(); }, 1000)) << road;
        // The check above does not stop the test when it fails. Closing here keeps a window left
        // open by one road from being met by the next; after a road that worked there is nothing
        // left to close.
        CKontostellningDlg::CloseWindow();
    }
}

TEST(ResultWindow, OpensOnSumsComputedAfresh)
{
    TestFrame frame;
    RegisterAccounts(frame);
    CKontoHanterare& accounts = frame.GetBooks().accounts;
    KeepOnlyASaleOf1000(accounts);
    accounts.InvalidateResults();
    // Reading the result makes the sums be computed at 1 000 before the balance is changed behind
    // their back. A window that reused those sums would show 1 000 and not 1 500.
    ASSERT_EQ(accounts.GetYearResult(), CNum2(1000));
    accounts.FindAccount(3010)->BOKSALDO = CNum2(-1500); // with no notice
    ASSERT_TRUE(frame.RunCommand(Cmd::ShowResult));
    EXPECT_EQ(CKontostellningDlg::OpenWindow()->GetItemText(CKontostellningDlg::Unbooked), "1\u00A0500,00");
    CKontostellningDlg::CloseWindow();
}

TEST(AccountCommands, PreviewTheStatementsWithTheirAccounts)
{
    TestFrame frame;
    RegisterAccounts(frame);
    // Made before the commands run, so that their previews end up here, in the order of the
    // commands: the balance sheet at index 0, the income statement at index 1.
    FakePrintHost host;
    ASSERT_TRUE(frame.RunCommand(Cmd::BalanceReport));
    ASSERT_TRUE(frame.RunCommand(Cmd::IncomeReport));
    ASSERT_EQ(host.previews.size(), 2u);
    const auto printed = [&](size_t index) {
        QStringList all;
        // The pages are joined because an account may stand on any of them.
        for (const QStringList& page : PrintedLines(*host.previews[index]))
            all += page;
        return all.join(u'\n');
    };
    EXPECT_TRUE(printed(0).contains(u"1930")) << printed(0).toStdString();
    EXPECT_TRUE(printed(1).contains(u"3011")) << printed(1).toStdString();
}

TEST(AccountCommands, SayWhyAStatementWithoutBalancesPrintsNothing)
{
    TestFrame frame;
    RegisterAccounts(frame);
    // As after a file that held accounts and nothing else.
    Books& books = frame.GetBooks();
    // Both this year's and last year's balance are cleared: an amount in either could give the
    // statement something to print.
    for (CKonto& account : books.accounts.All())
        account.BOKSALDO = account.FGSALDO = CNum2();
    books.accounts.InvalidateResults();
    FakePrintHost host;
    // Earlier messages are dropped, so that the last text can only come from the command below.
    User().boxes.clear();
    // The command counts as carried out although nothing is printed. What happened is read from
    // the empty list of previews and from the message.
    ASSERT_TRUE(frame.RunCommand(Cmd::BalanceReport));
    EXPECT_TRUE(host.previews.empty());
    EXPECT_EQ(User().LastText(),
              "Balansräkningen har inga belopp, så ingenting skrevs ut: inget av dess konton har något saldo i vallkoret.");
}

// An appendix that has been used and is there still (see the appendix wiring); one that is gone is dropped from the list.
TEST(AccountCommands, OfferTheRecentAppendixOnlyWhenThereIsOne)
{
    TestFrame frame;
    RegisterAccounts(frame);
    EXPECT_FALSE(frame.GetCommandState(Cmd::RecentAppendix).enabled);
    // The closing holds no such appendix, so the entry must neither enable the command nor remain
    // in the list.
    frame.Data().blocks.AddRecentAppendix({BlockKind::Blk000, 0});
    EXPECT_FALSE(frame.GetCommandState(Cmd::RecentAppendix).enabled);
    EXPECT_EQ(frame.Data().blocks.GetRecentAppendixCount(), 0);
}

TEST(GuideButtonPages, OpenTheChartStepAndTheMappingTableOfTheClosingBeingMade)
{
    TestFrame frame;
    constexpr int tableButton = 2659;
    {
        // The block ends this page before the accounts are registered; a new page is made
        // afterwards to show the button enabled.
        CStartGuideKnapp page(CStartGuideKnapp::chartTemplate);
        ShowActive(page);
        EXPECT_FALSE(page.GetDlgItem(tableButton)->isEnabled()) << "nobody serves the chart yet";
    }
    RegisterAccounts(frame);

    {
        CStartGuideKnapp chartPage(CStartGuideKnapp::chartTemplate);
        ShowActive(chartPage);
        bool usedOnly = false;
        // The check box is read while the step is open, as the click that opens it returns only
        // after the step has ended.
        ModalScript chartScript({{161, [&usedOnly](CPDialog& step) {
                                      usedOnly = step.GetItem<QAbstractButton>(CKontoDlg::UsedOnly)->isChecked();
                                      step.EndWithOK();
                                  }}});
        ASSERT_TRUE(chartPage.GetDlgItem(tableButton)->isEnabled());
        chartPage.GetItem<QAbstractButton>(tableButton)->click();
        EXPECT_EQ(chartScript.shown, QList<int>{161});
        EXPECT_TRUE(usedOnly);
    }

    CStartGuideKnapp mappingPage(CStartGuideKnapp::mappingTemplate);
    // The page is told of the closing and its period before it is shown. The same period, July
    // 2024 to June 2025, must come back at the end of the table's caption.
    mappingPage.tables = {{"559999-0016", "Alfa AB", CPDate(2024, 7, 1), CPDate(2025, 6, 30)}, "2025-06-30"};
    ShowActive(mappingPage);
    QString caption;
    ModalScript mappingScript({{134, [&caption](CPDialog& table) {
                                    caption = table.windowTitle();
                                    table.EndWithOK();
                                }}});
    ASSERT_TRUE(mappingPage.GetDlgItem(tableButton)->isEnabled());
    mappingPage.GetItem<QAbstractButton>(tableButton)->click();
    EXPECT_EQ(mappingScript.shown, QList<int>{134});
    EXPECT_TRUE(caption.endsWith(u"(2024-07-01-2025-06-30)")) << caption;
    // Once the table has been opened from the page and ended with OK, the mapping no longer stands
    // as unchecked.
    EXPECT_FALSE(mappingPage.mappingUnchecked);
}

// An update from the bookkeeping that brings a new account asks for it in the dialog that creates accounts, with the file's name
// preset. That name may be longer than an account's name can be, which the dialog refuses, so the user shortens it: the account keeps
// the name confirmed there, and the balance of the file.
TEST(ChangedBalancesUpdate, ANewAccountKeepsTheNameConfirmedInTheDialog)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    AccountDialogLink link;
    // Lets the books ask through this test's own link, as RegisterAccounts is not called here. The
    // rollback puts the former pointer back, and since it is declared after the link it does so
    // before the link is destroyed. The cast gives both arguments the same pointer type, which the
    // template needs.
    const QScopedValueRollback dialogLink(books.accountDialog, static_cast<IAccountDialog*>(&link));
    const QString imported = "Övriga externa kostnader, ej avdragsgilla, med en benämning längre än ett kontos";
    // Guards the premise: a name short enough to be accepted would leave nothing to shorten.
    ASSERT_GT(imported.size(), 59);
    CKopplingsTabell mapping(books);
    CImportSIEKonto import(books, mapping);
    NumberList refused;
    import.AddAccount({.number = 6993, .name = imported, .closingBalance = CNum2E(70000)}, refused);
    ChangedBalances rows(books, import, {{6993, AccountDifference::New}}, PreviousYearValues::Leave);
    QString preset;
    ModalScript script({{160, [&preset](CPDialog& account) {
                             // The preset is saved before the next line overwrites it, and is
                             // compared with the full imported name once the dialog has ended.
                             preset = account.GetItemText(CKontoSkapaDlg::Name);
                             account.SetItemText(CKontoSkapaDlg::Name, u"Ej avdragsgill representation"_s);
                             static_cast<CKontoSkapaDlg&>(account).changed = true;
                             account.EndWithOK();
                         }}});
    // Runs the dialog for the new account and then stores it. The name must come from the dialog
    // and the balance of 70000 from the import.
    EXPECT_EQ(rows.ApplyAll(false), ChangedBalances::Outcome::Applied);
    ASSERT_EQ(script.shown, QList<int>{160});
    EXPECT_EQ(preset, imported);
    ASSERT_TRUE(books.accounts.AccountExists(6993));
    EXPECT_EQ(books.accounts.GetAccountName(6993), u"Ej avdragsgill representation"_s);
    EXPECT_EQ(books.accounts.FindAccount(6993)->BOKSALDO, CNum2E(70000));
}
