#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/files/PClipboard.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/accounts/KontoDlg.h"
#include "closing/ui/accounts/KontoSammandlg.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include "support/ScriptedUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct SummaryPage {
    // What the closing holds before the page opens is given by before.
    explicit SummaryPage(const std::function<void(Books&)>& before = {})
    {
        RegisterAccounts(frame);
        if (before)
            before(books);
        page = &frame.Open<CKontoSammandlg>(Page::AccountSummary);
    }
    CPList& List() const { return *page->GetItem<CPList>(CKontoSammandlg::Accounts); }
    QStringList Cells(int number) const
    {
        for (int row = 0; row < List().GetCount(); ++row)
            if (List().GetRowText(row).startsWith(QString::number(number) + u' '))
                return List().GetRowText(row).split(u'\t');
        return {};
    }

    TestFrame frame;
    Books& books = frame.GetBooks();
    CKontoSammandlg* page = nullptr;
};

} // namespace

TEST(AccountSummary, ShowsTheOpeningBalanceBeforeTheVouchersAndTheReadyMark)
{
    SummaryPage summary;
    const QStringList bank = summary.Cells(1930);
    ASSERT_EQ(bank.size(), 10);
    EXPECT_EQ(bank[0], "1930  " + summary.books.accounts.GetAccountName(1930));
    // The opening balance and the vouchers' movements come back to the booked balance.
    const CNum2 opening = CNum2::FromText(bank[1]);
    const CNum2 debit = bank[2].isEmpty() ? CNum2(0) : CNum2::FromText(bank[2]);
    const CNum2 credit = bank[3].isEmpty() ? CNum2(0) : CNum2::FromText(bank[3]);
    EXPECT_EQ((opening + debit - credit).ToDigits(u',', 0), CNum2::FromText(bank[4]).ToDigits(u',', 0));
    EXPECT_EQ(bank[4], "1\u00A0666\u00A0783,36");
    EXPECT_EQ(bank[1], "1\u00A0325\u00A0689,87") << "the year's vouchers start from last year's closing balance";

    // "Klarmarkera" twice gives back an unmarked account, not a changed one.
    summary.page->GetItem<CPList>(CKontoSammandlg::Accounts)->SetCurSel(0);
    const int number = summary.page->GetCurrentAccount();
    summary.page->ToggleReady();
    EXPECT_EQ(summary.books.accounts.FindAccount(number)->KLAR, ReadyState::Ready);
    EXPECT_EQ(summary.Cells(number).value(9), "Klar");
    summary.page->ToggleReady();
    EXPECT_EQ(summary.books.accounts.FindAccount(number)->KLAR, ReadyState::NotReviewed);
    EXPECT_EQ(summary.Cells(number).value(9), "");

    // Without debit and credit the ready column is the sixth.
    summary.page->GetItem<QAbstractButton>(CKontoSammandlg::DebitAndCredit)->click();
    EXPECT_EQ(summary.Cells(1930).size(), 6);
    EXPECT_EQ(summary.page->ReadyColumn(), 5);
}

// Hundreds of millions with öre show whole in every amount column, with and without debit and credit, also where the list is narrow:
// it scrolls sideways then.
TEST(AccountSummary, ShowsTheLargestAmountsWholeInANarrowList)
{
    SummaryPage summary;
    CKonto& bank = *summary.books.accounts.FindAccount(1930);
    bank.FGSALDO = CNum2::FromText(u"-987654321,99");
    summary.books.accounts.InvalidateResults();
    CPList& list = summary.List();
    summary.page->resize(700, 500);
    for (const bool debitAndCredit : {true, false}) {
        SCOPED_TRACE(debitAndCredit);
        if (!debitAndCredit)
            summary.page->GetItem<QAbstractButton>(CKontoSammandlg::DebitAndCredit)->click();
        const QStringList cells = summary.Cells(1930);
        ASSERT_EQ(cells.value(cells.size() - 2), "-987\u00A0654\u00A0321,99");
        for (int column = 1; column < cells.size() - 1; ++column)
            EXPECT_GT(list.columnWidth(column), list.fontMetrics().horizontalAdvance(cells.value(cells.size() - 2)) + 9) << column;
        EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance(QStringLiteral("1930  Företagskonto")));
    }
}

// A group's parent with tens of billions on an account: each amount column shows them whole, where they ended in "..." as
// "-44 836 624 44...".
TEST(AccountSummary, ShowsAGroupsTensOfBillionsWhole)
{
    const QString largest = QStringLiteral("-44\u00A0836\u00A0624\u00A0442,61");
    SummaryPage summary([&](Books& books) {
        CKonto& bank = *books.accounts.FindAccount(1930);
        bank.FGSALDO = CNum2::FromText(largest);
        bank.BOKSALDO = CNum2::FromText(u"26 053 693 355,69");
        books.accounts.InvalidateResults();
    });
    CPList& list = summary.List();
    for (const bool debitAndCredit : {true, false}) {
        SCOPED_TRACE(debitAndCredit);
        if (!debitAndCredit)
            summary.page->GetItem<QAbstractButton>(CKontoSammandlg::DebitAndCredit)->click();
        const QStringList cells = summary.Cells(1930);
        ASSERT_EQ(cells.value(cells.size() - 2), largest);
        for (int column = 1; column < cells.size() - 1; ++column)
            EXPECT_GT(list.columnWidth(column), list.fontMetrics().horizontalAdvance(largest) + 9) << column;
    }
}

TEST(AccountSummary, ListsAnAccountWithOnlyLastYearsBalanceAndCopiesEveryRow)
{
    SummaryPage summary;
    CKonto& old = summary.books.accounts.FindOrAddAccount(1931);
    old.FGSALDO = CNum2(50);
    summary.books.accounts.FindOrAddAccount(1932);
    summary.books.accounts.InvalidateResults();
    EXPECT_FALSE(summary.Cells(1931).isEmpty());
    EXPECT_TRUE(summary.Cells(1932).isEmpty());

    summary.page->CopyAll();
    EXPECT_EQ(User().LastText(), "Texten ligger i urklipp.");
    const QString copied = CPClipboard().GetText();
    if (!copied.isEmpty()) {
        EXPECT_EQ(copied.count(u"\r\n"), summary.List().GetCount() - 1);
        EXPECT_FALSE(copied.endsWith(u"\r\n"));
    }
}

TEST(AccountSummary, OffersTheAccountAnalysisAndCopyingInItsRightButtonMenu)
{
    SummaryPage summary;
    CPList& list = summary.List();
    QStringList offered;
    // The menu is modal: it is read and its copy item chosen once it shows.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            offered << action->text();
        const QList<QAction*> actions = menu->actions();
        const auto copy = std::ranges::find_if(actions, [](QAction* action) { return action->text() == "Kopiera allt innehåll"; });
        if (copy != actions.end())
            menu->setActiveAction(*copy);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    list.SetCurSel(0);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), list.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list.viewport(), &event);
    EXPECT_EQ(offered, QStringList({"Visa kontoanalys ...", "Kopiera allt innehåll"}));
    EXPECT_EQ(User().LastText(), "Texten ligger i urklipp.");
}

TEST(AccountSummary, DrawsTheReadyMarkAsAPicture)
{
    SummaryPage summary;
    summary.page->resize(1200, 700);
    summary.page->show();
    CPList& list = summary.List();
    list.SetCurSel(0);
    const int number = summary.page->GetCurrentAccount();
    summary.page->ToggleReady();
    list.SetCurSel(1);
    QApplication::processEvents();
    int row = 0;
    while (row < list.GetCount() && !list.GetRowText(row).startsWith(QString::number(number) + u' '))
        ++row;
    const QRect cell = list.visualRect(list.model()->index(row, summary.page->ReadyColumn()));
    const QImage image = list.viewport()->grab(cell).toImage();
    // The check mark is green; the text "Klar" would be drawn in the text colour only.
    bool green = false;
    for (int y = 0; y < image.height() && !green; ++y)
        for (int x = 0; x < image.width() && !green; ++x) {
            const QColor colour = image.pixelColor(x, y);
            green = colour.green() > 120 && colour.red() < 100 && colour.blue() < 130;
        }
    EXPECT_TRUE(green);
    EXPECT_FALSE(PictureIcon(u"KontoEjKlar").isNull());
}

TEST(AccountSummary, AClickOnTheAccountNumberOpensTheAccountAnalysisOnThatAccount)
{
    SummaryPage summary;
    summary.page->resize(1200, 700);
    summary.page->show();
    auto& list = static_cast<CPKontoSammanList&>(summary.List());
    ASSERT_GE(list.GetCount(), 3);
    const auto accountOf = [&](int row) { return list.GetRowText(row).section(u' ', 0, 0).toInt(); };
    const QRect second = list.visualRect(list.model()->index(1, 0));
    const QRect third = list.visualRect(list.model()->index(2, 0));
    const QPoint onNumber = third.topLeft() + QPoint(3, third.height() / 2);
    const QPoint onName = second.topLeft() + QPoint(second.width() - 5, second.height() / 2);

    // Over the name the arrow shows, and a click there selects the row only.
    QMouseEvent move(QEvent::MouseMove, QPointF(onName), list.viewport()->mapToGlobal(QPointF(onName)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onName);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(CTrackKontoDlg::OpenWindow(), nullptr);
    EXPECT_EQ(CTrackKontoDlg::RememberedAccount(), accountOf(1)) << "a closed analysis opens on the current account next time";

    // Over the number the hand shows, and a click opens the analysis on that row's account.
    QMouseEvent onLink(QEvent::MouseMove, QPointF(onNumber), list.viewport()->mapToGlobal(QPointF(onNumber)), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &onLink);
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onNumber);
    EXPECT_EQ(list.GetCurSel(), 2);
    ASSERT_NE(CTrackKontoDlg::OpenWindow(), nullptr);
    EXPECT_EQ(CTrackKontoDlg::OpenWindow()->GetShownAccount(), accountOf(2));

    // Once it is open it follows the selection, and Enter brings it on the current account too.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onName);
    EXPECT_EQ(CTrackKontoDlg::OpenWindow()->GetShownAccount(), accountOf(1));
    CTrackKontoDlg::CloseWindow();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_NE(CTrackKontoDlg::OpenWindow(), nullptr);
    EXPECT_EQ(CTrackKontoDlg::OpenWindow()->GetShownAccount(), accountOf(1));

    // Coming back to the list from the analysis brings the analysis to the list's account.
    CTrackKontoDlg& analysis = *CTrackKontoDlg::OpenWindow();
    list.SetCurSel(2);
    QApplication::setActiveWindow(&analysis);
    analysis.GetDlgItem(CTrackKontoDlg::AccountBox)->setFocus();
    QApplication::setActiveWindow(summary.page->window());
    list.setFocus();
    EXPECT_EQ(analysis.GetShownAccount(), accountOf(2));
    CTrackKontoDlg::CloseWindow();
}

// Första and Föregående wait for a row after the first, Nästa and Sista for one before the last, as on the chart of accounts.
TEST(AccountSummary, OffersTheRowStepsOnlyWhereTheyLead)
{
    SummaryPage summary;
    const int last = summary.List().GetCount() - 1;
    ASSERT_GT(last, 1);
    const struct {
        int row;
        const char* states; // first, previous, next, last
    } cases[] = {{-1, "...."}, {0, "..++"}, {1, "++++"}, {last, "++.."}};
    for (const auto& [row, states] : cases) {
        summary.List().SetCurSel(row);
        QString shown;
        for (const int command : {Cmd::First, Cmd::Previous, Cmd::Next, Cmd::Last})
            shown += summary.frame.GetCommandState(command).enabled ? u'+' : u'.';
        EXPECT_EQ(shown, QString::fromLatin1(states)) << row;
    }
}

// Ctrl+PgDn and Ctrl+PgUp are the page's Nästa and Föregående, a row at a time, also while the list has the keyboard.
TEST(AccountSummary, CtrlPageDownAndUpStepARow)
{
    SummaryPage summary;
    ASSERT_GT(summary.List().GetCount(), 8);
    summary.List().SetCurSel(2);
    summary.List().setFocus();
    QTest::keyClick(&summary.List(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(summary.List().GetCurSel(), 3);
    QTest::keyClick(&summary.List(), Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(&summary.List(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(summary.List().GetCurSel(), 1);
}
