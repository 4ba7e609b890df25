/*
 * Runs the closing check page and the lock page against an example company whose result is booked
 * and whose report is complete, with a scripted user answering the message boxes and file dialogs.
 * Tests typically put a fault into the books or the finding list, open or refresh a page, act on
 * it as a user would, and then read back the rows, requested pages, stored state, printed lines or
 * exported files. The frame holds the state they share: books, settings, commands and the log of
 * where "Gå till" led. A fault made after a page was opened shows only once Refresh or
 * FillResultList has run. Answers must be queued before the click that asks for them.
 */
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/values/Format.h"
#include "app/base/fixtures/HelpShown.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/checks/fixtures/CompletedReport.h"
#include "closing/model/Books.h"
#include "closing/model/KHAppData.h"
#include "closing/store/BokfData.h"
#include "closing/store/lifecycle/SieExport.h"
#include "closing/ui/checks/CheckCommands.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/checks/CheckNavigator.h"
#include "closing/ui/checks/LockDlg.h"
#include "closing/ui/start/StartPage.h"
#include "exchange/sie/fixtures/SieReadBack.h"
#include "support/Sanitizers.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The example company with its result booked and its report completed, its check page open, the places that "Gå till" asks for noted.
struct CheckedExample : TestFrame {
    // The two requests open nothing. They only write down the number asked for, so a jump to
    // account 6072 leaves the string "koppling 6072" in places for the test to compare.
    CheckedExample()
    {
        CompleteAnnualReport(Data());
        RegisterClosingChecks(*this);
        commands.AddRequest<int>(Cmd::ShowAccountMapping, [this](int& account) {
            places << QString("koppling %1").arg(account);
            return true;
        });
        commands.AddRequest<int>(Cmd::SelectClosingTransaction, [this](int& number) {
            places << QString("transaktion %1").arg(number);
            return true;
        });
    }
    CCheckDeklDlg& OpenCheck() { return Open<CCheckDeklDlg>(Page::ClosingCheck); }

    QStringList places;
};

// "Fel: detail", one a row.
QStringList Rows(const CCheckDeklDlg& page)
{
    // The rows are read through GetRowFinding, so they follow what the list shows at the moment,
    // filter and sorting included. Whatever is not an error is written as "Varning: ", and the
    // text is the finding's detail, not its description.
    QStringList rows;
    for (int row = 0; row < page.GetRowCount(); ++row) {
        const CCheck& finding = *page.GetRowFinding(row);
        rows << (finding.severity == Severity::Error ? u"Fel: "_s : u"Varning: "_s) + finding.GetDetailText();
    }
    return rows;
}

} // namespace

TEST(ClosingCheckPage, ShowsExactlyTheFindingOfASingleFaultAndGoesToItsPlace)
{
    // An empty row means that the expected text is built in the loop from the account's own name
    // and balance. An empty place means that only the requested page is compared.
    const struct {
        const char* fault;
        std::function<void(Books&)> make;
        QString row;
        int page;
        QString place;
    } cases[] = {
        {"unmapped account", [](Books& books) { books.accounts.FindAccount(6072)->BASKONTO = 0; }, {}, Page::Accounts, u"koppling 6072"_s},
        {"unbooked result",
         [](Books& books) {
             // 8999 and 2099 are the two sides of the booked result, so both are cleared. The
             // balances are written directly, so the results derived from them are invalidated by
             // hand afterwards.
             books.accounts.FindAccount(8999)->BOKSALDO = CNum2();
             books.accounts.FindAccount(2099)->BOKSALDO = CNum2();
             books.accounts.InvalidateResults();
         },
         u"Varning: Obokat resultat: 464\u00a0618,53 kr"_s,
         Page::Transactions,
         {}},
        // Equity of 1 239 322,58 less a loss of 1 289 322,58 is below half the share capital of 100 000.
        {"equity below half the share capital",
         [](Books& books) {
             // Credit balances are negative here, so adding to 2091 lowers equity: 1 239 322,58 -
             // 1 289 322,58 = -50 000, against a limit of 50 000. The same amount is taken from
             // 2440, which leaves the sum of all balances unchanged.
             books.accounts.FindAccount(2091)->BOKSALDO = books.accounts.GetBookedBalance(2091) + 1289322.58_kr;
             books.accounts.FindAccount(2440)->BOKSALDO = books.accounts.GetBookedBalance(2440) - 1289322.58_kr;
             books.accounts.InvalidateResults();
         },
         u"Varning: Eget kapital: -50\u00a0000,00 kr\tAktiekapital: 100\u00a0000,00 kr"_s,
         Page::ControlBalance,
         {}},
    };
    for (const auto& [fault, make, row, page, place] : cases) {
        // A new frame for each case keeps the faults apart. The page is opened before the fault is
        // made, so that the findings the example has of its own can be told from the one under
        // test.
        CheckedExample frame;
        CCheckDeklDlg& checkPage = frame.OpenCheck();
        const QStringList before = Rows(checkPage);
        make(frame.GetBooks());
        checkPage.Refresh();
        QStringList added = Rows(checkPage);
        // removeOne takes away a single copy for each earlier row, so a text that stood there
        // twice before and three times now still counts as one added row.
        for (const QString& line : before)
            added.removeOne(line);
        // A balance changed without a voucher is also one that the vouchers do not explain, which the check's own tests cover.
        added.removeIf([](const QString& line) { return line.contains(u": ingående balans och verifikationer "_s); });
        // This has to stop the test here, since last() below needs a list that is not empty.
        ASSERT_FALSE(added.isEmpty()) << fault;
        // The fault only clears BASKONTO, so the name and balance read here are still those that
        // the finding quotes.
        const CKonto& unmapped = *frame.GetBooks().accounts.FindAccount(6072);
        const QString expectedRow = row.isEmpty() ? "Fel: 6072 " + unmapped.KONTONAMN + Format(u": %E kr", CNum2(unmapped.BOKSALDO)) : row;
        EXPECT_EQ(added.last(), expectedRow) << fault;
        // A fault may bring one further finding with it, but no more. The fault's own finding is
        // expected to come last.
        EXPECT_LE(added.size(), 2) << fault;

        // The last added row is the fault's own; "Gå till" leads to its page and the row there.
        const int last = int(Rows(checkPage).lastIndexOf(added.last()));
        // The row is looked up in the whole list, because an index into added is not a row of the
        // page.
        ASSERT_TRUE(checkPage.SelectRow(last)) << fault;
        EXPECT_TRUE(checkPage.GetDlgItem(CCheckDeklDlg::GoTo)->isEnabled());
        checkPage.OnGoTo();
        // Pending events are run before the requested pages are read, so that a page change that
        // is queued rather than made at once is also seen.
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.requestedPages.last(), page) << fault;
        if (!place.isEmpty()) {
            // The whole list is compared, so a second request for a place would fail the test as
            // well.
            EXPECT_EQ(frame.places, QStringList{place}) << fault;
        }
    }
}

// Under the bureau product an action list without a chosen action is named until one is chosen, and "Gå till" opens the list.
TEST(ClosingCheckPage, NamesAnEmptyActionListUnderTheBureauProductAndGoesToIt)
{
    // Both action list findings end with the same words, so this filter keeps the two and drops
    // whatever else the example gives rise to.
    const auto actionRows = [](const CCheckDeklDlg& page) {
        QStringList rows = Rows(page);
        rows.removeIf([](const QString& row) { return !row.contains(u"Reko/Rex har ej valts."_s); });
        return rows;
    };
    const QString general = u"Varning: Kontroller under generella åtgärder enligt Reko/Rex har ej valts."_s;
    const QString annualReport = u"Varning: Kontroller under åtgärder årsredovisning enligt Reko/Rex har ej valts."_s;

    CheckedExample frame;
    Books& books = frame.GetBooks();
    // Both lists are emptied before the page is opened, so the first expectation shows that the
    // product, not the content of the lists, keeps the findings away in standalone mode.
    books.generalActions.RemoveAllPosts();
    books.annualReportActions.RemoveAllPosts();
    CCheckDeklDlg& checkPage = frame.OpenCheck();
    EXPECT_EQ(actionRows(checkPage), QStringList()) << "standalone";

    // The mode is changed in the books behind the open page, so the page has to be refreshed
    // before the two findings can appear.
    books.startData.startMode = StartMode::Bureau;
    checkPage.Refresh();
    ASSERT_EQ(actionRows(checkPage), (QStringList{general, annualReport}));
    // The pages are cast to int so that both pairs have the same type, which the braced list
    // needs, and so that they can be compared with the requested pages.
    for (const auto& [row, page] : {std::pair(general, int(Page::GeneralActions)), std::pair(annualReport, int(Page::ReportActions))}) {
        ASSERT_TRUE(checkPage.SelectRow(int(Rows(checkPage).indexOf(row))));
        checkPage.OnGoTo();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.requestedPages.last(), page);
    }

    // The standard posts are read from the template only if emptying the list left none, since the
    // next step needs a post at index 0.
    if (books.generalActions.GetStandardCount() == 0)
        books.generalActions.ReadTemplate();
    // The choice is set first and AddChosenStandardPosts called after it, so that the call finds
    // the chosen post. One chosen action is enough to clear the finding for this list, while the
    // one for the annual report stays.
    books.generalActions.GetStandardPostAt(0)->choice = ActionChoice::Chosen;
    books.generalActions.AddChosenStandardPosts();
    checkPage.Refresh();
    EXPECT_EQ(actionRows(checkPage), QStringList{annualReport});
}

// At each visit the list has the keyboard, and Enter on a finding leads where "Gå till" does, marking nothing done.
TEST(ClosingCheckPage, GivesTheListTheKeyboardAndGoesToAFindingWithEnter)
{
    CheckedExample frame;
    CCheckDeklDlg& checkPage = frame.OpenCheck();
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    checkPage.Refresh();
    // The focus is first moved away to the filter. Otherwise the list might have it already, and
    // the test would not show that OnPageActivated moves it.
    checkPage.GetDlgItem(CCheckDeklDlg::Filter)->setFocus();
    checkPage.OnPageActivated();
    // The page's own focusWidget is asked rather than the application's, as it tells which child
    // holds the focus within the page even when its window is not active.
    EXPECT_EQ(checkPage.focusWidget(), &checkPage.GetList());

    const QStringList rows = Rows(checkPage);
    // If no row matches, find_if ends at the end and row becomes the number of rows, one past the
    // last. The assertion below then prints the rows there were.
    const int row = int(std::ranges::find_if(rows, [](const QString& text) { return text.startsWith(u"Fel: 6072"); }) - rows.begin());
    ASSERT_TRUE(checkPage.SelectRow(row)) << rows.join(u'|').toStdString();
    QTest::keyClick(&checkPage.GetList(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // value() gives a default on an empty list, where last() must not be called, so a key press
    // that leads nowhere fails the comparison instead of ending the run.
    EXPECT_EQ(frame.requestedPages.value(frame.requestedPages.size() - 1), Page::Accounts);
    EXPECT_EQ(frame.places, QStringList{u"koppling 6072"_s});
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    EXPECT_FALSE(checkPage.GetRowFinding(row)->done);
}

// With a warning marked done selected the button reads "Aktivera", and "Hjälp" opens the check's topic, which names it too.
TEST(ClosingCheckPage, HelpNamesTheButtonThatActivatesAWarningAgain)
{
    CheckedExample frame;
    CCheckDeklDlg& page = frame.OpenCheck();
    // -1 stands for not found and also ends the loop at the first hit, so warning is the topmost
    // warning in the list.
    int warning = -1;
    for (int row = 0; row < page.GetRowCount() && warning < 0; ++row)
        if (page.GetRowFinding(row)->severity == Severity::Warning)
            warning = row;
    ASSERT_GE(warning, 0);
    page.SelectRow(warning);
    page.OnMarkDone();
    // The row is selected again after the marking, since the button's text goes by the selected
    // finding as it stands then. The "&" in the expected text is the mnemonic and belongs to the
    // item's text.
    page.SelectRow(warning);
    ASSERT_EQ(page.GetItemText(CCheckDeklDlg::MarkDone), "Akti&vera");
    page.show();
    const HelpShown help = AskForHelp(page);
    EXPECT_EQ(help.topic, QString("vallkorskontroll.md"));
    EXPECT_EQ(help.unnamed, QStringList());
}

TEST(ClosingCheckPage, KeepsDoneMarksOverARefreshAndRefusesToMarkAnError)
{
    CheckedExample frame;
    // The fault is in the books before the page is opened, so no refresh is needed for the error
    // to be listed.
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    CCheckDeklDlg& page = frame.OpenCheck();
    ASSERT_GT(page.GetRowCount(), 0);
    int error = -1;
    for (int row = 0; row < page.GetRowCount() && error < 0; ++row)
        if (page.GetRowFinding(row)->severity == Severity::Error)
            error = row;
    ASSERT_GE(error, 0);
    page.SelectRow(error);
    // Boxes from earlier steps are cleared, so the comparison below covers just what OnMarkDone
    // says and would also catch the message being shown twice.
    User().boxes.clear();
    page.OnMarkDone();
    EXPECT_EQ(User().Texts(), QStringList{"Det går inte att klarmarkera fel."}) << "said once";
    EXPECT_FALSE(page.GetRowFinding(error)->done);

    // A grouped warning marked done stays done over a refresh, and is kept in the closing only once the page is saved.
    int warning = -1;
    for (int row = 0; row < page.GetRowCount() && warning < 0; ++row)
        if (page.GetRowFinding(row)->severity == Severity::Warning && page.GetRowFinding(row)->groupKey != noGroup)
            warning = row;
    ASSERT_GE(warning, 0);
    // The detail is noted so that the check after the refresh can tell that the same row still
    // holds the same finding, and not merely another one that is done.
    const QString marked = page.GetRowFinding(warning)->GetDetailText();
    page.SelectRow(warning);
    page.OnMarkDone();
    EXPECT_EQ(page.GetList().GetTypeText(warning), u"2.Varning:¤");
    page.Refresh();
    page.OnPageActivated();
    EXPECT_TRUE(page.GetRowFinding(warning)->done);
    EXPECT_EQ(page.GetRowFinding(warning)->GetDetailText(), marked);
    // The page's check leaves out the marked warning at once, while the count taken from the
    // closing still includes it. With five open warnings the page would count four and the closing
    // five until SaveChanges makes them equal.
    EXPECT_EQ(CountClosingCheckResults(frame.Data()).warnings, page.GetCheck().CountErrorsAndWarnings().warnings + 1);
    page.SaveChanges();
    EXPECT_EQ(CountClosingCheckResults(frame.Data()).warnings, page.GetCheck().CountErrorsAndWarnings().warnings);

    // Sorted by its text, each row still leads to its own finding.
    page.GetList().SortByColumn({3, Qt::DescendingOrder});
    // Column 3 shows a detail only up to its first tab. Of "Eget kapital: ...\tAktiekapital: ..."
    // just the part about equity is in the cell, so the finding's text is cut in the same way
    // before it is compared.
    for (int row = 0; row < page.GetRowCount(); ++row)
        EXPECT_EQ(page.GetRowFinding(row)->GetDetailText().section(u'\t', 0, 0), page.GetList().GetCellText(row, 3));

    // Unchecking "Fel" hides the errors at once.
    const int shown = page.GetRowCount();
    // The row count was taken first, so that turning the errors on again can be shown to bring
    // back as many rows as before.
    page.SetShowErrors(false);
    for (int row = 0; row < page.GetRowCount(); ++row)
        EXPECT_EQ(page.GetRowFinding(row)->severity, Severity::Warning);
    page.SetShowErrors(true);
    EXPECT_EQ(page.GetRowCount(), shown);
}

TEST(ClosingCheckPage, StoresItsFilterInTheClosing)
{
    CheckedExample frame;
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    CCheckDeklDlg& page = frame.OpenCheck();
    ASSERT_GT(page.GetRowCount(), 0);
    // No finding has been marked done in this new example, so the filter empties a list that was
    // just shown to have rows. The choice is kept in the closing as the number 2.
    page.SetFilter(CheckFilter::Done);
    EXPECT_EQ(page.GetRowCount(), 0);
    EXPECT_EQ(frame.GetBooks().closing.checkPageSelection, 2);
    EXPECT_TRUE(frame.Data().IsModified());
}

TEST(ClosingCheckPage, SumsTheCheckUpForTheStartPagesUnnoticed)
{
    CheckedExample frame;
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    FindingSummary summary{.subject = FindingSummary::Subject::Mapping};
    ASSERT_TRUE(frame.commands.Request(Cmd::SummarizeFindings, summary));
    EXPECT_EQ(summary.findings, SummarizeFindings(frame.Data(), FindingSubject::Mapping));
    EXPECT_TRUE(summary.findings.join(u'\n').contains(u"6072"));
    // The summary is assigned anew, so findings left from the first request cannot be taken for an
    // answer to the second.
    summary = {.subject = FindingSummary::Subject::Statements};
    ASSERT_TRUE(frame.commands.Request(Cmd::SummarizeFindings, summary));
    EXPECT_EQ(summary.findings, SummarizeFindings(frame.Data(), FindingSubject::Statements));

    // A million voucher rows; the start page counts on every refresh.
    std::vector<int> accounts;
    // The account numbers are collected first, so that the generated rows only use accounts that
    // exist in the books.
    for (const CKonto& account : frame.GetBooks().accounts.All())
        accounts.push_back(account.KONTONR);
    // 200 000 vouchers of five rows each make the million.
    for (int number = 1; number <= 200'000; ++number) {
        CTrans& voucher = frame.GetBooks().importedVouchers.AddTransaction();
        voucher.number = number;
        for (int row = 0; row < 5; ++row) {
            CTransRad& line = voucher.rows.emplace_back();
            // The factors 7 and 31 spread the rows over the accounts: voucher 1 takes positions 7,
            // 38, 69, 100 and 131, each wrapped around by the number of accounts.
            line.account = accounts[size_t(number * 7 + row * 31) % accounts.size()];
            // The first row carries minus four times the number and the other four the number
            // itself, so each voucher balances. Voucher 3 has -12, 3, 3, 3 and 3.
            line.SetAmount(CNum2(row == 0 ? -4 * number : number));
        }
    }
    RegisterStartPages(frame);
    auto& start = frame.Open<CStartSidaDlg>(Page::Home);
    // A separate check run on the same data gives the expected counts, so the start page's text is
    // compared with a full run and not with its own result.
    ClosingCheck check(frame.Data());
    check.RerunChecks();
    const CheckCounts counts = check.CountErrorsAndWarnings();
    EXPECT_GT(counts.errors, 0);
    EXPECT_EQ(start.GetItemText(CStartSidaDlg::CheckText), "innehåller " + counts.Text());
    // The time is the mean of ten refreshes in whole milliseconds, which evens out a single slow
    // one. The page was opened before the timer starts, so opening it is not counted.
    constexpr int refreshes = 10;
    QElapsedTimer timer;
    timer.start();
    for (int refresh = 0; refresh < refreshes; ++refresh)
        start.RefreshStartPage();
    const qint64 each = timer.elapsed() / refreshes;
    RecordProperty("refreshMilliseconds", int(each));
    std::printf("One refresh of the start page with a million voucher rows: %lld ms\n", static_cast<long long>(each));
    EXPECT_LT(each, TimeLimitMs(200)) << "one refresh of the start page took " << each << " ms";
}

TEST(ClosingCheckPage, ChangesNothingWhenItRuns)
{
    CheckedExample frame;
    // The data is saved first so that the modified flag starts out clear. Opening the page,
    // refreshing it and asking for the counts by command must each leave it clear.
    ASSERT_TRUE(frame.Data().SaveChanges());
    ASSERT_FALSE(frame.Data().IsModified());
    CCheckDeklDlg& page = frame.OpenCheck();
    page.Refresh();
    ClosingCheckCounts counts;
    frame.commands.Request(Cmd::ClosingCheck, counts);
    EXPECT_FALSE(frame.Data().IsModified());
}

TEST(LockPage, LocksAfterAskingAndDisablesTheMissingExports)
{
    CheckedExample frame;
    // The unmapped account makes sure that the check has something to report, which is what makes
    // the page ask before it locks.
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    frame.GetBooks().startData.Signatur = u"EE"_s;
    auto& page = frame.Open<CLockDlg>(Page::LockAndExport);
    // Sending is the backup topic's, which this frame lacks.
    EXPECT_FALSE(page.GetDlgItem(CLockDlg::Send)->isEnabled());
    for (const int id : {CLockDlg::TaxGroupAnalysis, CLockDlg::AuditBasis})
        EXPECT_TRUE(page.GetDlgItem(id)->isEnabled()) << id;

    // The answer is queued before the click, because the question comes up while the click is
    // being handled. Going to the check instead of locking must leave the closing open.
    User().Answer(u"Gå till vallkorskontrollen ...");
    page.GetItem<QAbstractButton>(CLockDlg::LockClosingBox)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(User().LastText().startsWith(u"Vallkorskontrollen innehåller "));
    EXPECT_TRUE(User().LastText().endsWith(u" varningar.\r\n\r\nVill du ändå låsa?"));
    EXPECT_FALSE(frame.GetBooks().closing.IsLocked(LockScope::Closing));
    EXPECT_EQ(frame.requestedPages.last(), Page::ClosingCheck);

    // The frame has been sent to the check page, so the lock page is opened again for the second
    // attempt.
    auto& again = frame.Open<CLockDlg>(Page::LockAndExport);
    User().Answer(u"Ja");
    // Only the box for the report is clicked, yet both scopes are expected to be locked: locking
    // the annual report locks the closing too.
    again.GetItem<QAbstractButton>(CLockDlg::LockReportBox)->click();
    EXPECT_TRUE(frame.GetBooks().closing.IsLocked(LockScope::Closing));
    EXPECT_TRUE(frame.GetBooks().closing.IsLocked(LockScope::AnnualReport));
    EXPECT_TRUE(again.GetItemText(CLockDlg::ClosingLockText).startsWith(u"Låst av: EE "));
}

// Neither a user without the right to write nor a closing opened only to be read can change the locks, which such a closing could not
// keep; the exports work all the same.
TEST(LockPage, LeavesTheLocksAsTheyAreWhereTheyCannotBeKept)
{
    // The two turns take away the right to write in different places: first the user's in the
    // start data, then that of the closing itself in the company's data.
    for (const bool readOnlyClosing : {false, true}) {
        CheckedExample frame;
        frame.GetBooks().startData.Signatur = u"EE"_s;
        // Without this setting the click is not held up by the question about the check's
        // findings, so it is only the missing right that keeps the lock away.
        frame.settings.checkBeforeLockExport = false;
        (readOnlyClosing ? frame.GetBooks().company.LasSkriv : frame.GetBooks().startData.LasSkriv) = false;
        auto& page = frame.Open<CLockDlg>(Page::LockAndExport);
        for (const int box : {CLockDlg::LockClosingBox, CLockDlg::LockReportBox}) {
            page.GetItem<QAbstractButton>(box)->click();
            // The click itself would tick the box, so an unticked box shows that the page set it
            // back.
            EXPECT_FALSE(page.GetItem<QAbstractButton>(box)->isChecked()) << readOnlyClosing << box;
        }
        EXPECT_FALSE(frame.GetBooks().closing.IsLocked(LockScope::Closing)) << readOnlyClosing;
        EXPECT_EQ(page.GetItemText(CLockDlg::ClosingLockText), u""_s) << readOnlyClosing;
        EXPECT_TRUE(page.GetDlgItem(CLockDlg::TaxGroupAnalysis)->isEnabled()) << readOnlyClosing;
    }
}

TEST(LockPage, WritesTheBookkeepingOrderToAnSieFileThatReadsBack)
{
    CheckedExample frame;
    Books& books = frame.GetBooks();
    books.startData.Signatur = u"EE"_s;
    books.company.Signatur = u"EE"_s;
    // The example's own transactions are removed, so that the order added below is the only
    // voucher the file can contain.
    books.transactions.RemoveAll();
    CTrans& order = books.transactions.AddTransaction(books.closing.voucherSeries);
    order.text = u"Kassadifferens"_s;
    // The two amounts cancel out, 250 against -250, so the order balances. Each row repeats the
    // order's number, and the totals are recalculated only when both rows are in place.
    for (const auto& [account, amount] : {std::pair{6570, 250.00_kr}, std::pair{1930, -250.00_kr}}) {
        CTransRad row;
        row.account = account;
        row.voucherNumber = order.number;
        row.SetAmount(amount);
        order.rows.push_back(row);
    }
    books.transactions.RecalculateAll();
    // As the main window serves the command.
    frame.commands.Add(Cmd::ExportOrderToSie, [] { ExportSieFile(Frame().Data(), SieExportCommand::BookkeepingOrders); });
    // The page is opened after the export command has been registered. The order button is
    // enabled, while Send, whose command has no handler in this frame, is not.
    auto& page = frame.Open<CLockDlg>(Page::LockAndExport);
    ASSERT_TRUE(page.GetDlgItem(CLockDlg::OrderToSie)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(CLockDlg::Send)->isEnabled()) << "nobody serves the sending";

    TempFolder folder;
    const QString path = folder.Path() + u"/order.si"_s;
    // The file name and the two answers are queued in the order in which the export asks for them.
    User().Pick(path).Answer(u"Ja").Answer(u"OK");
    page.GetItem<QAbstractButton>(CLockDlg::OrderToSie)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.requestedPages.last(), Page::LockAndExport);
    EXPECT_EQ(books.closing.eventStamps.transactionsExportedToSie.who, u"EE"_s) << User().Texts().join(u"\n").toStdString();
    // The page is opened once more so that its text is made from the new stamp. Only the beginning
    // is compared, which leaves what follows the signature open.
    EXPECT_TRUE(frame.Open<CLockDlg>(Page::LockAndExport).GetItemText(CLockDlg::OrderToSieText).startsWith(u"Exporterad av: EE "));

    // The file is read back and compared with text, amounts and accounts, so a file that was
    // merely written is not enough to pass.
    EXPECT_EQ(ReadBackVouchers(books, path), QStringList{u"Kassadifferens | 6570 250,00 | 1930 -250,00"_s});
}

TEST(LockPage, ExportsToTheOtherProgramsAndShowsTheStamp)
{
    CheckedExample frame;
    frame.GetBooks().startData.Signatur = u"EE"_s;
    auto& page = frame.Open<CLockDlg>(Page::LockAndExport);
    TempFolder folder;
    const QString path = folder.Path() + u"/export.xml"_s;
    User().Pick(path);
    page.GetItem<QAbstractButton>(CLockDlg::TaxGroupAnalysis)->click();
    QCoreApplication::processEvents();
    // Only the head of the file is compared: the XML declaration with its encoding and the root
    // element.
    EXPECT_TRUE(ReadTestFile(path).startsWith(R"(<?xml version="1.0" encoding="ISO-8859-1" ?><Export Program="Kelvo Vallkor")"))
        << User().Texts().join(u"\n").toStdString();
    EXPECT_TRUE(frame.Open<CLockDlg>(Page::LockAndExport).GetItemText(CLockDlg::TaxGroupAnalysisText).startsWith(u"Exporterad av: EE "));
}

TEST(ClosingCheckPage, AsksBeforeChangingALockedClosing)
{
    CheckedExample frame;
    CCheckDeklDlg& page = frame.OpenCheck();
    // The lock flag is set directly after the page has been opened, so the page must look at the
    // lock when the change is made and not only when it opens.
    frame.GetBooks().closing.closingLocked = 1;
    User().Answer(u"Nej");
    page.GetDlgItem(CCheckDeklDlg::Filter)->setFocus();
    // The key would move the filter to its next choice. The user is asked once, and after "Nej"
    // the stored selection is still 0.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(User().boxes.size(), 1U);
    EXPECT_EQ(frame.GetBooks().closing.checkPageSelection, 0);
    EXPECT_TRUE(frame.GetBooks().closing.IsLocked(LockScope::Closing));
}

TEST(ClosingCheckPage, PrintsEveryGroupAndFindingWhateverTheListShows)
{
    CheckedExample frame;
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    CCheckDeklDlg& page = frame.OpenCheck();
    // With errors hidden and only done findings shown, the list does not have the finding for
    // 6072. Its presence in the printout below shows that printing does not go by the list.
    page.SetShowErrors(false);
    page.SetFilter(CheckFilter::Done);
    SavePagePictures(PrintedPages(page), u"closing-check"_s);
    // The job that the preview shows, each of its pages under the closing's page header.
    const std::unique_ptr<CPrintHandler> job = page.MakePrintJob();
    ASSERT_TRUE(job->Print());
    const PageLines pages = PrintedLines(*job);
    ASSERT_FALSE(pages.empty());
    QStringList lines;
    for (const QStringList& pageLines : pages) {
        EXPECT_TRUE(pageLines.value(0).contains(u"Vallkorskontroll")) << pageLines.join(u'\n').toStdString();
        EXPECT_TRUE(pageLines.contains(u"Referens | Text"_s)) << pageLines.join(u'\n').toStdString();
        lines << pageLines;
    }
    const QString text = lines.join(u'\n');
    for (const QString& expected : {u"Referens | Text"_s, u"Kontoplan"_s, u"Årsredovisningen"_s, u"Vallkorstransaktion"_s, u"Typ: Fel"_s,
                                    u"Konton med saldon som inte är kopplade till något baskonto"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(text.contains(u"6072")) << text.toStdString();
    // A long finding wraps over several printed lines, so the line breaks are turned into spaces
    // before the sentence is looked for. This is done on a copy, as replace changes the string it
    // is called on.
    EXPECT_TRUE(QString(text)
                    .replace(u'\n', u' ')
                    .contains(u"Periodiseringsfonder vid årets ingång 460 000 kr, men ingen bilaga beräknar schablonintäkten."))
        << "a long finding is printed whole: " << text.toStdString();

    // The template editor's summary: one entry a finding, its text with its details, without tabs.
    const QString summary = page.BuildSummaryText();
    // The entries are divided by tabs. value(0) gives an empty string if no entry names the
    // account, so the expectation fails with a message instead of reading outside the list.
    const QString mapping = summary.split(u'\t').filter(u"6072").value(0);
    EXPECT_TRUE(mapping.startsWith(u"Konton med saldon som inte är kopplade till något baskonto\r\n6072 ")) << mapping.toStdString();
}

// A finding whose detail takes several lines near the foot of a page goes on the next page whole: the balance sheet's "Årets resultat
// föregående år ..." of a file without last year's results ran its last line past the bottom margin to the edge of the paper.
TEST(ClosingCheckPage, KeepsEachFindingAboveTheBottomMargin)
{
    const QString detail =
        u"Balansräkningen föregående år visar årets resultat 42 500,00 kr, men inget konto i resultaträkningen har något "
        u"saldo för föregående år: SIE-filen har inga resultatkonton för föregående år (#RES -1)."_s;
    // Positions on the page are in twips and grow downwards, so this is the lowest point that the
    // foot of a text line may reach.
    const int bottom = a4Size.height() - MmToTwips(GetPrintDefaults().portraitMarginsMm.bottom());
    CheckedExample frame;
    CCheckDeklDlg& page = frame.OpenCheck();
    // As many findings as it takes for one to begin on each of the last lines of the first page.
    for (int count = 8; count <= 20; ++count) {
        CCheckList& findings = page.GetCheck().GetFindings();
        findings.RemoveAll();
        findings.AddCheck(CHeaderCheck(u"Balans- och resultaträkningen\tBalans- och resultaträkningen"_s));
        // Each finding has its own check number and group, so none are joined under a shared
        // description and each takes up the same kind of block on the page.
        for (int i = 0; i < count; ++i)
            findings.AddCheck(CTransDlgCheck(Severity::Warning, 100 + i,
                                             {u"\tÅrets resultat föregående år i balansräkningen är inte resultaträkningens."_s, detail}, i,
                                             {}));
        page.FillResultList();
        const std::vector<RecordedPage> pages = PrintedPages(page);
        int whole = 0;
        for (const RecordedPage& printed : pages) {
            QStringList lines = TextLines(printed);
            // The lines are joined page by page. A detail split between two pages is whole on
            // neither, so it is not counted and the sum falls short of count.
            whole += int(lines.join(u' ').count(detail));
            for (const PageShape& shape : printed.shapes) {
                if (const auto* text = std::get_if<TextShape>(&shape)) {
                    // topLeft is the upper edge of the text, so the height of its font is added to
                    // get the lower edge that is held against the margin.
                    EXPECT_LE(text->topLeft.y() + MeasureFont(*text->font).Height(), bottom)
                        << count << " findings: " << text->text.toStdString();
                }
            }
        }
        EXPECT_EQ(whole, count) << count << " findings: each detail whole on one page";
    }
}

// A group prints as the list shows it: the group's description once over the rows of its check, each with its detail, and a finding
// of another check or severity in the group with its own type and description.
TEST(ClosingCheckPage, PrintsAGroupWithEachOfItsRows)
{
    CheckedExample frame;
    CCheckDeklDlg& page = frame.OpenCheck();
    CCheckList& findings = page.GetCheck().GetFindings();
    findings.RemoveAll();
    constexpr int group = 7;
    findings.AddCheck(CHeaderCheck(u"Skatt\tSkatt"_s));
    findings.AddCheck(
        CTransDlgCheck(Severity::Warning, 61, {u"\tPeriodiseringsfonden ska återföras"_s, u"Fond 2019: 10 000 kr"_s}, group, {}));
    findings.AddCheck(
        CTransDlgCheck(Severity::Warning, 61, {u"\tPeriodiseringsfonden ska återföras"_s, u"Fond 2020: 5 000 kr"_s}, group, {}));
    findings.AddCheck(CTransDlgCheck(Severity::Error, 62, {u"\tAvsättningen är för stor"_s, u"Högst 25 % av överskottet"_s}, group, {}));
    page.FillResultList();
    // Four entries were added, but the heading is not a row of the list, so three are left.
    ASSERT_EQ(page.GetList().GetCount(), 3);

    const std::unique_ptr<CPrintHandler> job = page.MakePrintJob();
    ASSERT_TRUE(job->Print());
    QStringList lines;
    for (const QStringList& pageLines : PrintedLines(*job))
        lines << pageLines;
    // The comparison starts at the group's heading, since the page header and the column titles
    // stand above it.
    const qsizetype start = lines.indexOf(u"Skatt"_s);
    ASSERT_GE(start, 0) << lines.join(u'\n').toStdString();
    // The two findings of check 61 share one type and description, with a line for each fund. The
    // error of check 62 begins with its own type line although it has the same group key.
    EXPECT_EQ(lines.mid(start),
              (QStringList{u"Skatt"_s, u"Typ: Varning"_s, u"Periodiseringsfonden ska återföras"_s, u"Fond 2019: 10 000 kr"_s,
                           u"Fond 2020: 5 000 kr"_s, u"Typ: Fel"_s, u"Avsättningen är för stor"_s, u"Högst 25 % av överskottet"_s}));
}

TEST(ClosingCheckPage, ChecksOnlyTheTemplateForTheTemplateEditorAndLeadsNowhere)
{
    CheckedExample frame;
    CCheckDeklDlg dialog;
    // The dialog is told to check only the template before it is shown, so that its first list of
    // findings is already the limited one.
    dialog.SetTemplateCheck(true, false);
    dialog.AddKindFlags(DialogKind::Hosted);
    dialog.show();
    QStringList headings;
    for (const CCheck& element : dialog.GetCheck().GetFindings().GetElements())
        if (element.IsHeader())
            headings << element.GetText();
    EXPECT_EQ(headings, QStringList{u"Balans- och resultaträkningen"_s});
    EXPECT_EQ(dialog.GetDlgItem(CCheckDeklDlg::GoTo), nullptr);
    // The number of requested pages is noted first. It must not have grown afterwards, even if
    // there was a row to select and OnGoTo was called.
    const qsizetype pages = frame.requestedPages.size();
    if (dialog.SelectRow(0))
        dialog.OnGoTo();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.requestedPages.size(), pages);
}

TEST(ClosingCheckPage, RemembersWhetherWarningsAreShown)
{
    CheckedExample frame;
    {
        CCheckDeklDlg& page = frame.OpenCheck();
        page.SetShowWarnings(false);
        page.SaveWarningSetting();
    }
    CCheckDeklDlg later;
    later.AddKindFlags(DialogKind::Hosted);
    later.show();
    for (int row = 0; row < later.GetRowCount(); ++row)
        EXPECT_EQ(later.GetRowFinding(row)->severity, Severity::Error);
    // The setting is put back, since it outlives the page that stored it, as the second dialog has
    // just shown.
    later.SetShowWarnings(true);
    later.SaveWarningSetting();
}

TEST(ClosingCheckPage, BeforeOutputEndsWithGoToAndLeadsThere)
{
    CheckedExample frame;
    frame.GetBooks().accounts.FindAccount(6072)->BASKONTO = 0;
    // The call below does not return until its dialog is closed. The timer is therefore started
    // first and fires inside the dialog's own event loop, where it finds the check within the
    // active modal window.
    QTimer::singleShot(0, [] {
        auto* page = qobject_cast<QWidget*>(QApplication::activeModalWidget());
        ASSERT_TRUE(page);
        CCheckDeklDlg* check = page->findChild<CCheckDeklDlg*>();
        ASSERT_TRUE(check);
        ASSERT_TRUE(check->SelectRow(0));
        check->OnGoTo();
    });
    // "Gå till" ends the dialog with its own button id, by which the caller can tell it from an
    // OK. The jump itself is looked at after the pending events have run.
    EXPECT_EQ(RunClosingCheckBeforeOutput(CheckScope::All), int(CCheckDeklDlg::GoTo));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.requestedPages.last(), Page::Accounts);
    EXPECT_EQ(frame.places, QStringList{u"koppling 6072"_s});
}

TEST(ClosingCheckPage, BeforeOutputTellsWhenNothingIsFound)
{
    CheckedExample frame;
    // With digital submission turned off, a check limited to that scope finds nothing. The user
    // gets a message instead of a list, and the result is the same as for OK.
    frame.GetBooks().closing.digitalSubmission = false;
    EXPECT_EQ(RunClosingCheckBeforeOutput(CheckScope::DigitalSubmissionOnly), IdOk);
    EXPECT_EQ(User().LastText(), u"Vallkorskontrollen har utförts utan att någon varning, påpekande etc har påträffats."_s);
}

TEST(ClosingCheckPage, GivesADetailOfTwoLinesARowOfTwo)
{
    CheckedExample frame;
    CCheckDeklDlg& page = frame.OpenCheck();
    page.GetCheck().GetFindings().AddCheck(
        CMDICheck(Severity::Error, 15, {u"\tTvå rader"_s, u"Första\r\nAndra"_s, noAdvice}, noGroup, 33110));
    page.FillResultList();
    // The added finding is expected as the last row, which the assertion confirms before its
    // height is measured. Row 0 serves as the height of a single line.
    const int last = page.GetRowCount() - 1;
    ASSERT_EQ(page.GetRowFinding(last)->GetDetailText(), u"Första\r\nAndra"_s);
    EXPECT_EQ(page.GetList().rowHeight(last), 2 * page.GetList().rowHeight(0));
}

// A finding without a detail keeps its description in its own column and leaves the "Text" column empty, also once the user has
// sorted the list: the description no longer runs over the column beside it.
TEST(ClosingCheckPage, KeepsADescriptionWithoutADetailInItsOwnColumn)
{
    CheckedExample frame;
    Books& books = frame.GetBooks();
    // Clearing the booked result gives a finding that has a detail, so that the list holds both
    // kinds when the one without is added below.
    books.accounts.FindAccount(8999)->BOKSALDO = CNum2();
    books.accounts.FindAccount(2099)->BOKSALDO = CNum2();
    books.accounts.InvalidateResults();
    CCheckDeklDlg& page = frame.OpenCheck();
    // A finding of the kind that has no detail, such as the abbreviated income statement of a larger company under K3.
    page.GetCheck().GetFindings().AddCheck(CGrundUppgifterCheck(
        59, {u"\tEnligt 3 kap 11 § i ÅRL får endast mindre företag använda förkortad resultaträkning."_s, {}, 59704}, noGroup));
    page.FillResultList();
    CCheckDeklList& list = page.GetList();
    // True only if each row has its texts in the right columns and both kinds were seen, so a list
    // with just one kind cannot pass.
    const auto eachInItsColumn = [&] {
        bool withDetail = false, withoutDetail = false;
        for (int row = 0; row < page.GetRowCount(); ++row) {
            const CCheck& finding = *page.GetRowFinding(row);
            const bool empty = finding.detailText.isEmpty();
            (empty ? withoutDetail : withDetail) = true;
            // A span of 1 means that the description does not reach into the next cell. The
            // finding's text begins with a tab, so its first field is empty and the description is
            // the second, which section picks with 1, 1.
            if (list.columnSpan(row, 2) != 1 || list.GetCellText(row, 2) != finding.text.section(u'\t', 1, 1) ||
                list.GetCellText(row, 3) != finding.detailText)
                return false;
        }
        return withDetail && withoutDetail;
    };
    EXPECT_TRUE(eachInItsColumn());
    // Sorting goes through the header. By the "Text" column in descending order, the rows without
    // a detail change place among the others, and the assertion confirms that the sorting took
    // hold before the columns are looked at again.
    list.Header().SortBy({3, Qt::DescendingOrder});
    ASSERT_EQ(list.GetSortColumn(), 3);
    EXPECT_TRUE(eachInItsColumn());
}
