/*
 * Drives the account analysis window, CTrackKontoDlg, and its printout, CPrintTrack, against the
 * books of a TestFrame. A test usually replaces the frame's vouchers with a few of its own, has an
 * account remembered with TrackAccount, opens the window and reads back its lists, fields or
 * header widths. The window is reached through static functions, so it is state that tests could
 * hand on to one another; AnalysisWindow closes it at the end of a test's scope. The print tests
 * build a CPrintTrack on the open dialog and read the recorded lines or shapes instead of paper.
 */
#include "Util/PUtil/controls/fixtures/TestDialog.h"
#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/analysis/PrintTrack.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include "support/Sanitizers.h"
#include "support/ScriptedUser.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Closes the window that a test has opened.
struct AnalysisWindow {
    // Runs also when an ASSERT leaves the test early. The tests declare the frame before this
    // object, so the window closes, and the events that this posts are handled, while the frame
    // and its books still exist.
    ~AnalysisWindow()
    {
        CTrackKontoDlg::CloseWindow();
        QCoreApplication::processEvents();
    }
    // The reference holds only until that window closes; a test that closes it and opens again
    // must take the new one.
    CTrackKontoDlg& Open()
    {
        CTrackKontoDlg::ShowAccountAnalysis(true);
        return *CTrackKontoDlg::OpenWindow();
    }
};

// Adds a voucher dated 2025-06-30 with one row for each pair of account and whole amount. Positive
// amounts show in the column before the one for negative amounts, and the latter show without
// their sign. Nothing here checks that the rows sum to zero, so callers pass balanced amounts. The
// returned reference lets a caller change the date, text or rows afterwards; callers do so before
// they add the next voucher.
CTrans& AddVoucher(CTransHanterare& handler, const QString& series, int number, std::initializer_list<std::pair<int, int>> amounts)
{
    CTrans& voucher = handler.AddTransaction();
    voucher.series = series;
    voucher.number = number;
    voucher.date = CPDate(2025, 6, 30);
    for (const auto& [account, amount] : amounts) {
        CTransRad& row = voucher.rows.emplace_back();
        row.voucherNumber = number;
        row.account = account;
        row.SetAmount(CNum2(amount));
    }
    return voucher;
}

// Reads the cells from the top in the order that the list has now, so one comparison checks both
// contents and sorting. GetCellText is the text itself, not what fits the column's width.
QStringList Column(const CPList& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.GetCount(); ++row)
        texts.append(list.GetCellText(row, column));
    return texts;
}

// Both ends are in the page's own units. The right end is measured from the text as drawn, so for
// a shortened text it includes the dots.
struct PlacedText {
    int left, right;
    QString text;
};

// The texts of the page with where they begin and end, line by line from the top, each line from the left.
std::vector<std::vector<PlacedText>> PlacedLines(const RecordedPage& page)
{
    // The map's ascending keys put the lines in order from the top, whatever order the shapes were
    // recorded in.
    std::map<int, std::vector<PlacedText>> byHeight;
    // Blank texts are left out, so that the neighbour of a text in its line is the next one that
    // can be seen.
    for (const PageShape& shape : page.shapes)
        if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty()) {
            // Texts of different font sizes on one line have different tops but nearly the same
            // middle, so the middle decides the line, in bands of 40 units. A top of 100 and a
            // font height of 30 give the middle 115 and band 2, which spans 80 to 119.
            const int middle = text->topLeft.y() + MeasureFont(*text->font).Height() / 2;
            byHeight[middle / 40].push_back({text->topLeft.x(), text->topLeft.x() + TextWidth(*text->font, text->text), text->text});
        }
    std::vector<std::vector<PlacedText>> lines;
    for (auto& [height, texts] : byHeight) {
        // Callers compare the right end of a text with the left end of the one after it, which
        // only works when the line is sorted from the left.
        std::ranges::sort(texts, {}, &PlacedText::left);
        lines.push_back(std::move(texts));
    }
    return lines;
}

} // namespace

TEST(AccountAnalysis, OpensOnTheAccountThatAFocusHandlerReported)
{
    TestFrame frame;
    // Needed for the frame to answer the command requested below; tests that call the window's
    // static functions directly do without it.
    RegisterAccountAnalysis(frame);
    AnalysisWindow window;
    int account = 1930;
    ASSERT_TRUE(frame.commands.Request(Cmd::TrackAccount, account)) << "as a grid's focus handler reports it";
    // The account is remembered before any window exists, and the window then opens on it.
    EXPECT_EQ(CTrackKontoDlg::RememberedAccount(), 1930);
    CTrackKontoDlg& dialog = window.Open();
    EXPECT_EQ(dialog.GetShownAccount(), 1930);
    // The figures come from the frame's own books, which this test leaves as they are. Thousands
    // are parted by no-break spaces, so an ordinary space in the expected text would not match.
    EXPECT_EQ(dialog.GetItemText(CTrackKontoDlg::Balance), "1\u00a0666\u00a0783,36");
    EXPECT_EQ(dialog.GetItemText(CTrackKontoDlg::PreviousBalance), "1\u00a0325\u00a0689,87");
    EXPECT_GT(dialog.TransactionList().GetCount(), 0);

    // A number that is refused leaves the shown account alone, and the return value is the account
    // that still stands.
    EXPECT_EQ(dialog.SelectAccount(999), 1930) << "no four-digit prefix";
    EXPECT_EQ(dialog.GetShownAccount(), 1930);
    // The number begins with 1930 but is not shortened to it: the shown account becomes 0 and the
    // list empties.
    dialog.SelectAccount(19301);
    EXPECT_EQ(dialog.GetShownAccount(), 0) << "a five-digit number is looked for, and this chart lacks it";
    EXPECT_EQ(dialog.TransactionList().GetCount(), 0);
}

TEST(AccountAnalysis, SortsVoucherIdsByNumberWithinSeriesAndEmptyAmountsAsZero)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // Both collections are emptied, so that the exact columns expected below hold only the four
    // vouchers added here.
    books.importedVouchers.RemoveAll();
    books.transactions.RemoveAll();
    // The vouchers are added in an order that differs from the expected one, and sorting the ids
    // as plain text would put A10 before A2.
    AddVoucher(books.importedVouchers, "A", 10, {{6570, 30}, {1930, -30}});
    // The negative amount on 6570 leaves this voucher's cell in column 3 empty, which should sort
    // as zero, ahead of 1,00.
    AddVoucher(books.importedVouchers, "A", 2, {{6570, -5}, {1930, 5}});
    AddVoucher(books.importedVouchers, "", 7, {{6570, 12}, {1930, -12}});
    AddVoucher(books.importedVouchers, "B", 1, {{6570, 1}, {1930, -1}});
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(6570, false);
    CTrackKontoDlg& dialog = window.Open();
    dialog.SortTransactions(0, Qt::AscendingOrder);
    // The series is compared first, with the empty one before A and B; within A, number 2 comes
    // before 10.
    EXPECT_EQ(Column(dialog.TransactionList(), 0), QStringList({"7", "A2", "A10", "B1"}));
    dialog.SortTransactions(3, Qt::AscendingOrder);
    EXPECT_EQ(Column(dialog.TransactionList(), 3), QStringList({"", "1,00", "12,00", "30,00"}));
}

// The order that a click on a caption chose holds for the next account too, as the window remembers it.
TEST(AccountAnalysis, KeepsTheOrderChosenByACaptionForTheNextAccount)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.importedVouchers.RemoveAll();
    books.transactions.RemoveAll();
    // Numbers 3, 1, 2 fall on days 1, 2, 3, so the order by date (A3, A1, A2) and the order by id
    // (A1, A2, A3) cannot be mistaken for each other.
    for (const auto& [number, day] : {std::pair{3, 1}, std::pair{1, 2}, std::pair{2, 3}})
        AddVoucher(books.importedVouchers, "A", number, {{6570, 10}, {1930, -10}}).date = CPDate(2025, 6, day);
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(6570, false);
    CTrackKontoDlg& dialog = window.Open();
    EXPECT_EQ(Column(dialog.TransactionList(), 0), QStringList({"A3", "A1", "A2"})) << "by date at first";
    QHeaderView& header = *dialog.TransactionList().horizontalHeader();
    // The click goes to the viewport, which is the widget that receives a header's mouse events,
    // at a point just inside the first caption.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(0) + 5, header.height() / 2));
    EXPECT_EQ(Column(dialog.TransactionList(), 0), QStringList({"A1", "A2", "A3"}));
    // Account 1930 is on all three vouchers, so the same ids are listed again; a fall back to the
    // order by date would show A3 first.
    dialog.SelectAccount(1930);
    EXPECT_EQ(Column(dialog.TransactionList(), 0), QStringList({"A1", "A2", "A3"}));
}

// The window opens where the user left it, also when closing the closing took it away.
TEST(AccountAnalysis, OpensWhereItWasWhenTheClosingWasClosed)
{
    TestFrame frame;
    AnalysisWindow window;
    window.Open().move(123, 77);
    CTrackKontoDlg::CloseWindow();
    EXPECT_EQ(window.Open().pos(), QPoint(123, 77));
}

TEST(AccountAnalysis, ClosesByItsButtonItsKeyEscapeAndTheFramesCloseButton)
{
    TestFrame frame;
    RegisterAccountAnalysis(frame);
    // Each road carries its name for the failure messages. The keys are sent to the widget that
    // has the focus, as a real key press would be, so the dialog must handle them from there.
    const struct {
        const char* road;
        std::function<void(CTrackKontoDlg&)> close;
    } roads[] = {
        {"a click on Stäng", [](CTrackKontoDlg& window) { QTest::mouseClick(window.GetDlgItem(CTrackKontoDlg::Close), Qt::LeftButton); }},
        {"Alt+S", [](CTrackKontoDlg& window) { QTest::keyClick(window.focusWidget(), Qt::Key_S, Qt::AltModifier); }},
        {"Escape", [](CTrackKontoDlg& window) { QTest::keyClick(window.focusWidget(), Qt::Key_Escape); }},
        {"the window's close button", [](CTrackKontoDlg& window) { window.close(); }},
    };
    for (const auto& [road, close] : roads) {
        ASSERT_TRUE(frame.RunCommand(Cmd::AccountAnalysis));
        // The pointer becomes null when the window is destroyed, so the wait below tells a deleted
        // window from one that is merely hidden.
        const QPointer<CTrackKontoDlg> window = CTrackKontoDlg::OpenWindow();
        ShowActive(*window);
        // Without a focus widget the key roads would send their key to a null pointer.
        ASSERT_TRUE(window->focusWidget()) << road;
        close(*window);
        // A button's key clicks it a moment later, as it shows itself pressed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 1000)) << road;
        EXPECT_FALSE(CTrackKontoDlg::OpenWindow()) << road;
        // Does nothing when the window is already gone. After a failed road it removes the window,
        // so that the next road starts with a new one.
        delete window;
    }
}

TEST(AccountAnalysis, ShowsTheVoucherCardAndWillNotOpenAnImportedVoucher)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.importedVouchers.RemoveAll();
    AddVoucher(books.importedVouchers, "A", 1, {{6570, 30}, {1930, -30}});
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(6570, false);
    CTrackKontoDlg& dialog = window.Open();
    ASSERT_EQ(dialog.TransactionList().GetCount(), 1);
    EXPECT_TRUE(dialog.IsImportedVoucherRow(0));
    // No row has been chosen yet: the caption and the card already show the voucher when the
    // window opens.
    EXPECT_EQ(dialog.GetItemText(CTrackKontoDlg::VoucherCaption), "Verifikation A1");
    EXPECT_EQ(Column(dialog.Card(), 0), QStringList({"6570 Bankkostnader", "1930 Företagskonto"}));
    dialog.OnCtrlCommitted(CTrackKontoDlg::Transactions);
    EXPECT_FALSE(dialog.GetDlgItem(CTrackKontoDlg::GoTo)->isEnabled());
    const QList<int> before = frame.requestedPages;
    // Called directly although the button is disabled, so the handler itself has to refuse; a
    // request for a page would lengthen the frame's list.
    dialog.OnTransactionOpen();
    EXPECT_EQ(frame.requestedPages, before);
}

// The rows' texts are mostly empty: the account's name takes the room that they leave, and a text keeps what it needs.
TEST(AccountAnalysis, ShowsTheVoucherCardsAccountNamesWhole)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.importedVouchers.RemoveAll();
    books.accounts.FindOrAddAccount(2641).KONTONAMN = "Debiterad ingående mervärdesskatt";
    CTrans& voucher = AddVoucher(books.importedVouchers, "A", 24, {{1220, 50000}, {2641, 12500}, {1930, -62500}});
    // The details are a copy, so the changed text has to be set back on the row. Only this row
    // gets one, and the other two leave their text empty.
    RowDetails details = voucher.rows[2].GetDetails();
    details.text = "Betald med kort 4471";
    voucher.rows[2].SetDetails(details);
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(1220, false);
    CTrackKontoDlg& dialog = window.Open();
    // value(1) gives an empty string if the card has too few rows, so the test fails here instead
    // of reading past the end.
    ASSERT_EQ(Column(dialog.Card(), 0).value(1), "2641 Debiterad ingående mervärdesskatt");
    const QHeaderView& header = *dialog.Card().horizontalHeader();
    const QFontMetrics metrics = dialog.Card().fontMetrics();
    // The bounds are the bare widths of the texts in the list's own font; the caption is measured
    // in the header's font instead.
    EXPECT_GE(header.sectionSize(0), metrics.horizontalAdvance("2641 Debiterad ingående mervärdesskatt"));
    EXPECT_GE(header.sectionSize(1), metrics.horizontalAdvance("Betald med kort 4471"));
    EXPECT_GE(header.sectionSize(1), header.fontMetrics().horizontalAdvance("Transaktionsinfo")) << "the caption stands whole";
}

// A year of a hundred thousand vouchers numbers them "E84001" and on; the ids, the dates and amounts of hundreds of millions stand
// whole at the window's first size, and the text gives the room. Widths that the user has set stay for the next account.
TEST(AccountAnalysis, ShowsVoucherIdsDatesAndLargeAmountsWholeAndKeepsTheUsersWidths)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.importedVouchers.RemoveAll();
    AddVoucher(books.importedVouchers, "E", 84001, {{1930, 345678901}, {3010, -345678901}}).text = "Försäljning enligt kassarapport";
    AddVoucher(books.importedVouchers, "E", 99999, {{1930, -123456789}, {6570, 123456789}});
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(1930, false);
    CTrackKontoDlg& dialog = window.Open();
    QCoreApplication::processEvents();
    const CPList& list = dialog.TransactionList();
    ASSERT_EQ(list.GetCount(), 2);
    // The second voucher's amount is negative, so its cell in this column is empty and the joined
    // text ends with the bar.
    ASSERT_EQ(Column(list, 3).join(u'|'), u"345\u00A0678\u00A0901,00|"_s);
    // The shown text differs from the cell's text when a column is too narrow. Column 2, the
    // voucher's text, is left out because it is the one that may be cut.
    for (const int column : {0, 1, 3, 4})
        for (int row = 0; row < list.GetCount(); ++row)
            EXPECT_EQ(list.GetShownCellText(row, column), list.GetCellText(row, column)) << "column " << column << ", row " << row;
    QHeaderView& header = *dialog.TransactionList().horizontalHeader();
    EXPECT_GE(header.sectionSize(2), header.fontMetrics().horizontalAdvance("Text")) << "the text's caption stands whole";

    // The extra 30 pixels make the width one that fitting to the contents would not give. It is
    // read back from the header, so the test compares with what the header really took.
    header.resizeSection(0, header.sectionSize(0) + 30);
    const int userWidth = header.sectionSize(0);
    CTrackKontoDlg::TrackAccount(6570, false);
    QCoreApplication::processEvents();
    // Only voucher 99999 has a row on 6570. The one row shows that the open window has changed
    // account, so the width below is that of the next account.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(header.sectionSize(0), userWidth);
}

TEST(AccountAnalysis, OpensAnAccountWithTwoHundredThousandRowsWithoutAWait)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.importedVouchers.RemoveAll();
    constexpr int count = 200000;
    // The amounts run from 1 to 97 and are never zero: number 96 gives 97, and number 97 gives 1
    // again.
    for (int number = 1; number <= count; ++number)
        AddVoucher(books.importedVouchers, "A", number, {{6570, number % 97 + 1}, {1930, -(number % 97 + 1)}});
    CTrackKontoDlg::TrackAccount(6570, false);
    AnalysisWindow window;
    // Started after the books are filled, so that only opening the window and handling its first
    // events are timed.
    QElapsedTimer timer;
    timer.start();
    CTrackKontoDlg& dialog = window.Open();
    QCoreApplication::processEvents();
    // restart returns the time so far and begins again from zero, which keeps the opening out of
    // the scrolling time.
    const qint64 opened = timer.restart();
    ASSERT_EQ(dialog.TransactionList().GetCount(), count);
    for (int step = 0; step < 50; ++step) {
        // The steps are 4000 rows apart, from row 0 to row 196000. repaint draws at once, where
        // update could merge several steps into one drawing.
        dialog.TransactionList().SetTopIndex(step * (count / 50));
        dialog.TransactionList().repaint();
    }
    const qint64 scrolled = timer.elapsed();
    std::cout << "opened in " << opened << " ms, 50 pages scrolled in " << scrolled << " ms\n";
    EXPECT_LT(opened, TimeLimitMs(1500));
    EXPECT_LT(scrolled, TimeLimitMs(1000));
}

TEST(AccountAnalysis, PrintsTheVouchersInTheShownOrderWithTheirRows)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.importedVouchers.RemoveAll();
    AddVoucher(books.importedVouchers, "A", 10, {{6570, 30}, {1930, -30}});
    CTrans& second = AddVoucher(books.importedVouchers, "A", 2, {{6570, 5}, {1930, -5}});
    // This row is the only one with 5,00 on account 1930, so finding that line on paper below
    // shows that a removed row is still printed.
    second.rows[1].kind = RowKind::Removed;
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(6570, false);
    CTrackKontoDlg& dialog = window.Open();
    dialog.SortTransactions(0, Qt::DescendingOrder);
    CPrintTrack printout(dialog, books.accounts, books.closing, 6570);
    const PageLines pages = PrintedLines(printout);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& lines = pages[0];
    // The space after the id keeps a longer number with the same beginning from matching.
    const auto first = std::ranges::find_if(lines, [](const QString& line) { return line.startsWith(u"A10 "); });
    const auto next = std::ranges::find_if(lines, [](const QString& line) { return line.startsWith(u"A2 "); });
    ASSERT_NE(first, lines.end());
    // Must hold before the comparison: a missing A2 would give the end of the list, which lies
    // after A10 and would pass as the right order.
    ASSERT_NE(next, lines.end());
    EXPECT_LT(first, next) << "descending by number";
    EXPECT_TRUE(lines.contains("Konto 6570 Bankkostnader"));
    EXPECT_TRUE(lines.contains("1930 Företagskonto | 5,00")) << lines.join(u'\n').toStdString();

    // Account 0 stands for no chosen account, and printing then asks for one.
    CTrackKontoDlg::TrackAccount(0, false);
    // The answer has to be ready beforehand, since the message comes up inside OnPrint.
    User().Answer(1);
    dialog.OnPrint();
    EXPECT_EQ(User().LastText(), "Välj konto i listan.");
}

// A row amount of the bookkeeping that does not read shows and prints as "#", not as an empty column that looks like no amount: on the
// voucher card and on paper.
TEST(AccountAnalysis, ShowsAndPrintsARowAmountThatDoesNotReadAsAHash)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.importedVouchers.RemoveAll();
    CTrans& voucher = AddVoucher(books.importedVouchers, "A", 1, {{6570, 30}, {1930, -30}});
    // Only the amount on 6570 is made unreadable; the row on 1930 keeps its 30,00 as a comparison.
    voucher.rows[0].SetAmount(CNum2::Invalid());
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(6570, false);
    CTrackKontoDlg& dialog = window.Open();
    ASSERT_EQ(dialog.TransactionList().GetCount(), 1);
    EXPECT_EQ(Column(dialog.Card(), 2), QStringList({"#", ""}));
    EXPECT_EQ(Column(dialog.Card(), 3), QStringList({"", "30,00"}));

    // The printout is made for the other account, so the unreadable amount is met on a row other
    // than the tracked account's.
    CTrackKontoDlg::TrackAccount(1930, false);
    CPrintTrack printout(dialog, books.accounts, books.closing, 1930);
    const PageLines pages = PrintedLines(printout);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains("6570 Bankkostnader | #")) << pages[0].join(u'\n').toStdString();
    EXPECT_TRUE(pages[0].contains("1930 Företagskonto | 30,00")) << pages[0].join(u'\n').toStdString();
}

// The printout's columns hold their texts at every length: a long voucher number, text, row text or account name is cut before the next
// column, and so is the row's text before an amount too wide for the room that the amounts have. The dates stand whole in one column.
TEST(AccountAnalysis, PrintsEachTextWithinItsColumnAtEveryLength)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.importedVouchers.RemoveAll();
    // The longest name that the base chart gives an account.
    books.accounts.FindOrAddAccount(1180).KONTONAMN = "Pågående nyanläggningar och förskott för byggnader och mark";
    const QString invoice = "Leverantörsfaktura 2025-4471 från Nordiska Kontorsmaterial och Datatillbehör AB, avser fjärde kvartalets "
                            "förbrukning av papper, toner och emballage";
    // The first voucher is short enough to print whole. The second is too long in id, text, row
    // text and account name, its number being the largest 32-bit int. The third has no text of its
    // own but a long row text in front of a wide amount.
    const struct {
        const char* series;
        int number;
        QString text, rowText;
        int amount;
        int other; // the row's other account
    } vouchers[] = {{"A", 10, "Bankavgift", {}, 30, 1930},
                    {"LEVFAKTURA", 2147483647, invoice, invoice, 5, 1180},
                    {"B", 77, {}, invoice, 987654321, 1930}};
    for (const auto& [series, number, text, rowText, amount, other] : vouchers) {
        CTrans& voucher = AddVoucher(books.importedVouchers, series, number, {{6570, amount}, {other, -amount}});
        voucher.text = text;
        // Both rows of a voucher get the same text, which the count of shortened texts below
        // relies on.
        for (CTransRad& row : voucher.rows) {
            RowDetails details = row.GetDetails();
            details.text = rowText;
            row.SetDetails(details);
        }
    }
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(6570, false);
    CTrackKontoDlg& dialog = window.Open();
    CPrintTrack printout(dialog, books.accounts, books.closing, 6570);
    const std::vector<RecordedPage> pages = PrintedPages(printout);
    ASSERT_EQ(pages.size(), 1u);
    SavePagePictures(pages, "account-analysis");
    int pageRight = 0; // where the rules between the vouchers end
    for (const PageShape& shape : pages[0].shapes) {
        if (const auto* rule = std::get_if<PolylineShape>(&shape))
            for (const QPoint& point : rule->points)
                pageRight = std::max(pageRight, point.x());
    }
    // Without any rule the limit would be 0, and each text would be reported as too far right.
    ASSERT_GT(pageRight, 0);

    std::set<int> dateLefts;
    QStringList texts;
    for (const std::vector<PlacedText>& line : PlacedLines(pages[0])) {
        for (auto text = line.begin(); text != line.end(); ++text) {
            // Amounts are printed with no-break spaces; ordinary ones let the expected texts below
            // be written plainly.
            texts << QString(text->text).replace(QChar::Nbsp, u' ');
            EXPECT_LE(text->right, pageRight) << text->text;
            if (const auto next = std::next(text); next != line.end()) {
                EXPECT_LT(text->right, next->left) << text->text << " runs into " << next->text;
            }
            // Only a complete date matches. The set holds equal left ends once, so a size of 1
            // means that the whole dates begin at the same place.
            if (text->text == u"2025-06-30")
                dateLefts.insert(text->left);
        }
    }
    EXPECT_EQ(dateLefts.size(), 1u) << "each voucher's date, whole, in one column";
    for (const char* whole : {"A10", "Bankavgift", "B77", "987 654 321,00", "6570 Bankkostnader"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(whole))) << whole << " among " << texts.join(u'\n');
    // Counts the texts that keep the given beginning and end in dots. Where exactly the cut falls
    // is left open, as it depends on the font and the column.
    const auto cut = [&](QStringView start) {
        return std::ranges::count_if(texts, [&](const QString& text) { return text.startsWith(start) && text.endsWith(u"..."); });
    };
    // One voucher text, two row texts of the second voucher and two of the third make 5.
    EXPECT_EQ(cut(u"Leverantörsfaktura 2025-4471"), 5) << "the one voucher's text and the texts of both vouchers' rows";
    EXPECT_EQ(cut(u"LEVFAKT"), 1);
    EXPECT_EQ(cut(u"1180 Pågående nyanläggningar"), 1);
}

// With the program's own margins, whose wide left edge leaves each column less room than the print layer's defaults, every voucher's
// date still prints whole, and its text begins after it.
TEST(AccountAnalysis, PrintsEachVouchersDateWholeWithTheProgramsMargins)
{
    // Left, top, right and bottom margins, in that order. The old value returns when the test
    // ends, also after a failed ASSERT, so other tests print with the margins they expect.
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    TestFrame frame;
    AnalysisWindow window;
    CTrackKontoDlg::TrackAccount(1930, false);
    CTrackKontoDlg& dialog = window.Open();
    // Taken from the list of the frame's own vouchers; the comparison at the end counts one
    // printed date for each of these rows.
    const int vouchers = dialog.TransactionList().GetCount();
    ASSERT_GT(vouchers, 0);
    CPrintTrack printout(dialog, frame.GetBooks().accounts, frame.GetBooks().closing, 1930);
    int dates = 0;
    for (const RecordedPage& page : PrintedPages(printout))
        for (const std::vector<PlacedText>& line : PlacedLines(page))
            for (auto text = line.begin(); text != line.end(); ++text) {
                // A shortened date such as "2025-0..." would not match the pattern below and would
                // only show as a count too low; here the failure names the text.
                EXPECT_FALSE(text->text.startsWith(u"20") && text->text.endsWith(u"...")) << text->text.toStdString();
                // The pattern is anchored at both ends, so a date inside a longer text is not
                // counted.
                if (!QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d$"_s).match(text->text).hasMatch())
                    continue;
                ++dates;
                if (const auto next = std::next(text); next != line.end()) {
                    EXPECT_LT(text->right, next->left) << text->text << " runs into " << next->text;
                }
            }
    EXPECT_EQ(dates, vouchers) << "a date for each voucher";
}
