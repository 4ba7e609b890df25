#include "Util/PUtil/print/PrintDefaults.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "exchange/sie/fixtures/ImportedExample.h"
#include "print/reports/HuvudBok.h"
#include "print/reports/KontoPr.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "print/reports/fixtures/DocumentChoices.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/statements/Statements.h"
#include "report/statements/fixtures/TestStatements.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <ranges>

using testing::Contains;

using namespace Qt::StringLiterals;

namespace {

struct PlacedText {
    int left, right, middle;
    QString text;
};

// The texts of each page with where they end, line by line.
std::vector<std::vector<PlacedText>> PlacedLines(const std::vector<RecordedPage>& pages)
{
    std::vector<std::vector<PlacedText>> lines;
    for (const RecordedPage& page : pages) {
        std::map<int, std::vector<PlacedText>> byHeight;
        for (const PageShape& shape : page.shapes)
            if (const auto* text = std::get_if<TextShape>(&shape); text && !text->text.trimmed().isEmpty()) {
                const int middle = text->topLeft.y() + MeasureFont(*text->font).Height() / 2;
                byHeight[middle / 40].push_back(
                    {text->topLeft.x(), text->topLeft.x() + TextWidth(*text->font, text->text), middle, text->text});
            }
        for (auto& [height, texts] : byHeight) {
            std::ranges::sort(texts, {}, &PlacedText::left);
            lines.push_back(std::move(texts));
        }
    }
    return lines;
}

// The account summary in the report fonts that the settings offer, with and without the debit and credit columns.
void PrintSummaryInReportFonts(Books& books, const std::function<void(const std::vector<RecordedPage>&, bool debitCredit)>& check)
{
    const ReportFont fonts[] = {{u"Arial"_s, 10}, {u"Courier New"_s, 14}, {u"Times New Roman"_s, 18}};
    for (const ReportFont& font : fonts)
        for (const bool debitCredit : {true, false}) {
            SCOPED_TRACE(testing::Message() << font.face << " " << font.points << " " << debitCredit);
            SetReportFont(font);
            CKontoPr summary(books);
            summary.debitCreditColumns = debitCredit;
            check(PrintedPages(summary), debitCredit);
        }
    SetReportFont({});
}

qint64 Cents(QString text)
{
    text.remove(QChar::Nbsp).remove(u' ').replace(u',', u'.');
    return qRound64(text.toDouble() * 100);
}

const PlacedText* Find(const std::vector<PlacedText>& line, QStringView text)
{
    const auto found = std::ranges::find_if(line, [text](const PlacedText& placed) { return placed.text == text; });
    return found == line.end() ? nullptr : &*found;
}

const PlacedText* EndingAt(const std::vector<PlacedText>& line, int right)
{
    const auto found = std::ranges::find_if(line, [right](const PlacedText& placed) { return std::abs(placed.right - right) < 15; });
    return found == line.end() ? nullptr : &*found;
}

// Account number to closing balance, debit positive, as the ledger's "Utgående saldo" lines show them.
std::map<int, qint64> LedgerClosingBalances(CHuvudBok& ledger)
{
    std::map<int, qint64> balances;
    int debitEnd = 0, creditEnd = 0, account = 0;
    for (const auto& line : PlacedLines(PrintedPages(ledger))) {
        if (const PlacedText* debit = Find(line, u"Debet"); debit && Find(line, u"Kredit")) {
            debitEnd = debit->right;
            creditEnd = Find(line, u"Kredit")->right;
        } else if (line.size() == 2 && !line[0].text.isEmpty() && std::ranges::all_of(line[0].text, [](QChar c) { return c.isDigit(); })) {
            account = line[0].text.toInt();
        } else if (line[0].text == u"Ingående saldo" || line[0].text == u"Summa") {
            // An account without rows shows only its balance as the opening one.
            balances[account] = 0;
            if (line[0].text == u"Ingående saldo" && line.size() == 2) {
                if (const PlacedText* debit = EndingAt(line, debitEnd))
                    balances[account] = Cents(debit->text);
                else if (const PlacedText* credit = EndingAt(line, creditEnd))
                    balances[account] = -Cents(credit->text);
            }
        } else if (line[0].text == u"Utgående saldo" && line.size() == 2) {
            if (const PlacedText* amount = EndingAt(line, debitEnd))
                balances[account] = Cents(amount->text);
            else if (const PlacedText* credit = EndingAt(line, creditEnd))
                balances[account] = -Cents(credit->text);
        }
    }
    return balances;
}

// The same from the account summary's column "Utg saldo".
std::map<int, qint64> SummaryClosingBalances(CKontoPr& summary)
{
    std::map<int, qint64> balances;
    int closingEnd = 0;
    for (const auto& line : PlacedLines(PrintedPages(summary))) {
        if (const PlacedText* heading = Find(line, u"Utg saldo")) {
            closingEnd = heading->right;
        } else if (closingEnd != 0 && !line.empty() && line[0].left < 1500 && line[0].text.front().isDigit()) {
            const PlacedText* amount = EndingAt(line, closingEnd);
            balances[line[0].text.section(u' ', 0, 0).toInt()] = amount ? Cents(amount->text) : 0;
        }
    }
    return balances;
}

class ExampleWithTransactions : public ImportedExample {
public:
    ExampleWithTransactions()
    {
        // Bank charges of 250 kronor; a row that was removed afterwards counts nowhere.
        CTrans& charges = transactions.AddTransaction(u"A"_s);
        charges.text = u"Bankavgifter"_s;
        charges.rows.resize(3);
        charges.rows[0].account = 6570;
        charges.rows[0].SetAmount(CNum2(250));
        charges.rows[1].account = 1930;
        charges.rows[1].SetAmount(CNum2(-250));
        charges.rows[2].account = 1930;
        charges.rows[2].SetAmount(CNum2(-9000));
        charges.rows[2].kind = RowKind::Removed;
        transactions.BuildSortedIndex();
        accounts.InvalidateResults();
    }
};

} // namespace

TEST(Reports, LedgerAndAccountSummaryCloseOnTheSameBalances)
{
    ExampleWithTransactions books;
    CHuvudBok ledger(books);
    CKontoPr summary(books);
    summary.onlyUsedAccounts = false;
    summary.debitCreditColumns = false;
    const auto fromLedger = LedgerClosingBalances(ledger);
    auto fromSummary = SummaryClosingBalances(summary);
    ASSERT_GT(fromLedger.size(), 30u);
    for (const auto& [account, balance] : fromLedger)
        EXPECT_EQ(balance, fromSummary[account]) << account;
    for (const auto& [account, balance] : fromSummary) {
        EXPECT_TRUE(balance == 0 || fromLedger.contains(account)) << account;
    }
    // By hand: the bank charges of the closing transaction stand on top of the booked balance.
    EXPECT_EQ(fromLedger.at(6570), Cents(books.accounts.FindAccount(6570)->BOKSALDO.ToText()) + 25000);
}

// Hundreds of millions with öre, and a group's tens of billions, stand whole and apart in every amount column of the landscape page,
// the debit and credit ones too.
TEST(Reports, AccountSummaryKeepsTheLargestAmountsApart)
{
    const struct {
        QString balance, moved;
    } scales[] = {{u"-987654321,99"_s, u"888888888,88"_s}, {u"-44836624442,61"_s, u"36343579081,81"_s}};
    for (const auto& [balance, movedAmount] : scales) {
        ExampleWithTransactions books;
        const CNum2 large = CNum2::FromText(balance);
        CKonto& bank = *books.accounts.FindAccount(1930);
        bank.BOKSALDO = large;
        bank.FGSALDO = large;
        CTrans& moved = books.transactions.AddTransaction(u"B"_s);
        moved.rows.resize(2);
        moved.rows[0].account = 1930;
        moved.rows[0].SetAmount(CNum2::FromText(movedAmount));
        moved.rows[1].account = 1930;
        moved.rows[1].SetAmount(-CNum2::FromText(movedAmount));
        books.accounts.InvalidateResults();
        for (const bool debitCredit : {true, false}) {
            SCOPED_TRACE(testing::Message() << balance << " " << debitCredit);
            CKontoPr summary(books);
            summary.debitCreditColumns = debitCredit;
            const auto lines = PlacedLines(PrintedPages(summary));
            const auto bankLine = std::ranges::find_if(lines, [](const auto& line) { return line[0].text.startsWith(u"1930 "); });
            ASSERT_NE(bankLine, lines.end());
            // Opening, before the closing transactions, their debit and credit, closing and last year's: each as large.
            EXPECT_EQ(std::ranges::count_if(*bankLine | std::views::drop(1), [](const PlacedText& text) { return text.text.size() >= 14; }),
                      debitCredit ? 6 : 4);
            // A twelfth of a centimetre at least between two texts.
            for (size_t i = 1; i < bankLine->size(); ++i)
                EXPECT_GT((*bankLine)[i].left - (*bankLine)[i - 1].right, 45) << (*bankLine)[i - 1].text << " | " << (*bankLine)[i].text;
        }
    }
}

// The headings of the amount columns stand apart in the report font that the settings choose: in Courier New at 14 points "Ing saldo"
// ran into "Saldo f. vallk.tr.", which is wider than the amounts that the font was fitted to.
TEST(Reports, AccountSummaryKeepsItsHeadingsApartInTheReportFont)
{
    ExampleWithTransactions books;
    PrintSummaryInReportFonts(books, [](const std::vector<RecordedPage>& pages, bool debitCredit) {
        const auto lines = PlacedLines(pages);
        const auto headings = std::ranges::find_if(lines, [](const auto& line) { return Find(line, u"Konto") != nullptr; });
        ASSERT_NE(headings, lines.end());
        EXPECT_EQ(headings->size(), debitCredit ? 10u : 6u);
        for (size_t i = 1; i < headings->size(); ++i)
            EXPECT_GT((*headings)[i].left - (*headings)[i - 1].right, 45) << (*headings)[i - 1].text << " | " << (*headings)[i].text;
    });
}

// An account changed after it was marked ready prints "Ändrad" whole in the ready column and apart from last year's balance beside it,
// which it ran into in every report font, as "Klar" stays apart.
TEST(Reports, AccountSummaryKeepsTheReadyMarkApartFromLastYearsBalance)
{
    ExampleWithTransactions books;
    CKonto& bank = *books.accounts.FindAccount(1930);
    bank.FGSALDO = CNum2::FromText(u"-987654321,99"_s);
    bank.KLAR = ReadyState::Changed;
    CKonto& customers = *books.accounts.FindAccount(1510);
    customers.FGSALDO = CNum2::FromText(u"-987654321,99"_s);
    customers.KLAR = ReadyState::Ready;
    PrintSummaryInReportFonts(books, [](const std::vector<RecordedPage>& pages, bool) {
        for (const auto& [account, mark] : {std::pair(u"1930 "_s, u"Ändrad"_s), {u"1510 "_s, u"Klar"_s}}) {
            // The row's texts, on the page that has it: those whose middles lie within half a line of its label's.
            std::vector<PlacedText> row;
            for (const RecordedPage& page : pages) {
                std::vector<PlacedText> texts;
                for (const std::vector<PlacedText>& line : PlacedLines({page}))
                    texts.insert(texts.end(), line.begin(), line.end());
                const auto label = std::ranges::find_if(texts, [&](const PlacedText& text) { return text.text.startsWith(account); });
                if (label != texts.end())
                    std::ranges::copy_if(texts, std::back_inserter(row),
                                         [&](const PlacedText& text) { return std::abs(text.middle - label->middle) < 100; });
            }
            std::ranges::sort(row, {}, &PlacedText::left);
            ASSERT_GE(row.size(), 3u) << account;
            const PlacedText& shown = row.back();
            const PlacedText& balance = row[row.size() - 2];
            EXPECT_EQ(shown.text, mark);
            EXPECT_EQ(balance.text, u"-987\u00A0654\u00A0321,99"_s);
            EXPECT_GT(shown.left - balance.right, 30) << balance.text << " | " << shown.text;
        }
    });
}

// A group's tax account with tens of billions through the year: its sums stand apart, and every amount ends where the heading of
// its column does, where the debit sum ran into the credit sum.
TEST(Reports, LedgerKeepsAGroupsTensOfBillionsApart)
{
    ExampleWithTransactions books;
    CTrans& taxes = books.transactions.AddTransaction(u"F"_s);
    taxes.text = u"Skattedeklaration"_s;
    taxes.rows.resize(2);
    taxes.rows[0].account = 1930;
    taxes.rows[0].SetAmount(CNum2::FromText(u"36343579081,81"_s));
    taxes.rows[1].account = 1930;
    taxes.rows[1].SetAmount(CNum2::FromText(u"-36343579081,81"_s));
    books.transactions.BuildSortedIndex();
    books.accounts.InvalidateResults();
    CHuvudBok ledger(books);
    int debitEnd = 0, creditEnd = 0, sums = 0;
    bool bank = false, afterSum = false;
    for (const auto& line : PlacedLines(PrintedPages(ledger))) {
        if (const PlacedText* debit = Find(line, u"Debet"); debit && Find(line, u"Kredit")) {
            debitEnd = debit->right;
            creditEnd = Find(line, u"Kredit")->right;
            continue;
        }
        if (line.size() == 2 && std::ranges::all_of(line[0].text, [](QChar c) { return c.isDigit(); }))
            bank = line[0].text == u"1930";
        // The page heading's date follows its label.
        const bool heading = line[0].text.startsWith(u"Verifikationsdatum");
        for (size_t i = 1; i < line.size() && !heading; ++i)
            EXPECT_GT(line[i].left - line[i - 1].right, 45) << line[i - 1].text << " | " << line[i].text;
        for (const PlacedText& text : line) {
            if (text.left > 0 && !text.text.isEmpty() && text.text.back().isDigit() && text.text.contains(u',')) {
                EXPECT_TRUE(std::abs(text.right - debitEnd) < 15 || std::abs(text.right - creditEnd) < 15) << text.text;
            }
        }
        // The sums stand a little below "Summa".
        if (afterSum) {
            ASSERT_EQ(line.size(), 2u);
            EXPECT_GE(line[0].text.size(), 17) << line[0].text;
            EXPECT_GE(line[1].text.size(), 17) << line[1].text;
            ++sums;
        }
        afterSum = bank && line[0].text == u"Summa";
    }
    EXPECT_EQ(sums, 1);
}

namespace {

// The accounts whose heads the general ledger prints for the interval, in their order.
std::vector<int> LedgerAccountsShown(Books& books, int first, int last)
{
    CHuvudBok ledger(books);
    auto settings = std::make_unique<CHuvudBokPrintInfoStruct>();
    settings->firstAccount = first;
    settings->lastAccount = last;
    CPrintHandler job;
    job.AddHeaderProviderAlt(ledger, settings.get());
    job.AddPrintDataWithSettings(ledger, std::move(settings));
    job.Print();
    std::vector<int> shown;
    for (const QStringList& page : PrintedLines(job))
        for (const QString& line : page)
            if (const int number = line.section(u" | "_s, 0, 0).toInt(); number >= 1000 && line.count(u" | "_s) == 1)
                shown.push_back(number);
    return shown;
}

} // namespace

TEST(Reports, LedgerShowsTheAccountsOfItsInterval)
{
    ExampleWithTransactions books;
    FakePrintHost host;
    const auto accountsShown = [&books](int first, int last) {
        std::set<int> shown;
        for (const int number : LedgerAccountsShown(books, first, last))
            shown.insert(number / 1000);
        return shown;
    };
    EXPECT_EQ(accountsShown(3011, 0), (std::set<int>{3}));
    EXPECT_EQ(accountsShown(3000, 0), (std::set<int>{})) << "the example has no account 3000";
    EXPECT_EQ(accountsShown(3000, 2000), (std::set<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(accountsShown(0, 0), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A bookkeeping whose chart has five-digit accounts beside four-digit ones, as a builder's two bank accounts and its sales of
// household work: a five-digit bound shows that account, a four-digit one every account that begins with it.
TEST(Reports, LedgerShowsTheFiveDigitAccountsOfItsInterval)
{
    TestBooks books;
    for (const int number : {1910, 19301, 19302, 2440, 30111})
        books.AddAccount(number, CNum2(number == 30111 ? -1000 : 1000));
    books.accounts.InvalidateResults();
    FakePrintHost host;
    const auto accountsShown = [&books](int first, int last) { return LedgerAccountsShown(books, first, last); };
    EXPECT_EQ(accountsShown(19301, 0), (std::vector{19301}));
    EXPECT_EQ(accountsShown(1930, 0), (std::vector{19301, 19302}));
    EXPECT_EQ(accountsShown(19302, 3011), (std::vector{19302, 2440, 30111}));
    EXPECT_EQ(accountsShown(19301, 2440), (std::vector{19301, 19302, 2440}));
    EXPECT_EQ(accountsShown(2000, 0), (std::vector<int>{}));
    EXPECT_EQ(accountsShown(0, 0), (std::vector{1910, 19301, 19302, 2440, 30111}));
}

TEST(Reports, LedgerKeepsAnAccountsSumWithItsClosingBalance)
{
    // However many rows fill the first page, "Utgående saldo" never stands alone at the top of the next.
    for (int rows = 40; rows <= 70; ++rows) {
        TestBooks books;
        books.AddAccount(1930, CNum2(0));
        for (int number = 0; number < rows; ++number) {
            CTrans& transaction = books.transactions.AddTransaction(u"A"_s);
            transaction.rows.resize(1);
            transaction.rows[0].account = 1930;
            transaction.rows[0].SetAmount(CNum2(100));
        }
        books.accounts.InvalidateResults();
        CHuvudBok ledger(books);
        for (const QStringList& page : PrintedLines(ledger)) {
            const qsizetype heading = page.indexOf(page.filter(u"Vernr").value(0));
            ASSERT_GE(heading, 0);
            EXPECT_FALSE(page.value(heading + 1).startsWith(u"Utgående saldo")) << rows << " rows";
        }
    }
}

TEST(Reports, LedgerNeverOpensAPageWithAnAccountsSums)
{
    // Wherever on a page an account starts, its sums stand with its rows: an account of up to six rows moves whole to the next page,
    // and a longer one takes its last row along, so that no page opens with a "Summa" of an account that it does not show.
    const auto addRows = [](TestBooks& books, int account, int count) {
        for (int number = 0; number < count; ++number) {
            CTrans& transaction = books.transactions.AddTransaction(u"A"_s);
            transaction.rows.resize(1);
            transaction.rows[0].account = account;
            transaction.rows[0].SetAmount(CNum2(100));
        }
    };
    for (const int rows : {1, 3, 6, 7, 30}) {
        for (int filler = 35; filler <= 65; ++filler) {
            TestBooks books;
            books.AddAccount(1910, CNum2(0));
            books.AddAccount(1930, CNum2(0));
            addRows(books, 1910, filler);
            addRows(books, 1930, rows);
            books.accounts.InvalidateResults();
            CHuvudBok ledger(books);
            for (const QStringList& page : PrintedLines(ledger)) {
                const qsizetype heading = page.indexOf(page.filter(u"Vernr").value(0));
                ASSERT_GE(heading, 0);
                const QString first = page.value(heading + 1);
                EXPECT_FALSE(first.startsWith(u"Summa") || first.startsWith(u"Utgående saldo"))
                    << rows << " rows after " << filler << ": " << first.toStdString();
                const qsizetype start = page.indexOf(page.filter(QRegularExpression(u"^1930 "_s)).value(0));
                if (rows <= 6 && start >= 0) {
                    EXPECT_TRUE(
                        std::ranges::any_of(page.mid(start), [](const QString& line) { return line.startsWith(u"Utgående saldo"); }))
                        << rows << " rows after " << filler;
                }
            }
        }
    }
}

TEST(Reports, LedgerNamesTheAccountThatAPageCarriesOnWith)
{
    TestBooks books;
    books.AddAccount(1510, CNum2(0)).KONTONAMN = u"Kundfordringar"_s;
    books.AddAccount(1930, CNum2(0)).KONTONAMN = u"Företagskonto"_s;
    for (const int account : {1510, 1510, 1510, 1510, 1510, 1510, 1930}) {
        for (int number = 0; number < 30; ++number) {
            CTrans& transaction = books.transactions.AddTransaction(u"A"_s);
            transaction.rows.resize(1);
            transaction.rows[0].account = account;
            transaction.rows[0].SetAmount(CNum2(100));
        }
    }
    books.accounts.InvalidateResults();
    CHuvudBok ledger(books);
    const PageLines pages = PrintedLines(ledger);
    ASSERT_GE(pages.size(), 4u);
    // The first page opens with the account itself; each later one that its 180 rows or its sums run on to names it, and the page
    // after its sums names none.
    QStringList firstLines;
    for (const QStringList& page : pages)
        firstLines << page.value(page.indexOf(page.filter(u"Vernr").value(0)) + 1);
    EXPECT_THAT(firstLines[0].toStdString(), testing::StartsWith("1510 | Kundfordringar"));
    EXPECT_THAT(firstLines[0].toStdString(), testing::Not(testing::HasSubstr("forts.")));
    for (qsizetype page = 1; page < firstLines.size(); ++page) {
        if (!firstLines[page].startsWith(u"1930")) {
            EXPECT_EQ(firstLines[page], u"1510 | Kundfordringar, forts.") << page;
        }
    }
}

// An account's long name, as a file from another program may bring, stays within the page's right edge, ending in "..." in the
// account's head and before ", forts." on each page that it runs on to, where a short name stands whole.
TEST(Reports, LedgerShortensALongAccountNameToTheWidthOfThePage)
{
    const QString longName =
        u"Upplupna lagstadgade sociala och andra avgifter inklusive särskilda poster för verksamheten i Mälardalen, Bergslagen och Roslagen"_s;
    TestBooks books;
    books.AddAccount(1930, CNum2(0)).KONTONAMN = u"Företagskonto"_s;
    books.AddAccount(2940, CNum2(0)).KONTONAMN = longName;
    for (const int account : {1930, 2940}) {
        for (int number = 0; number < 80; ++number) {
            CTrans& transaction = books.transactions.AddTransaction(u"A"_s);
            transaction.rows.resize(1);
            transaction.rows[0].account = account;
            transaction.rows[0].SetAmount(CNum2(-100));
        }
    }
    books.accounts.InvalidateResults();
    CHuvudBok ledger(books);
    int creditEnd = 0;
    QStringList names;
    for (const auto& line : PlacedLines(PrintedPages(ledger))) {
        if (const PlacedText* credit = Find(line, u"Kredit"))
            creditEnd = credit->right;
        for (const PlacedText& text : line)
            EXPECT_LE(text.right, creditEnd == 0 ? a4Size.width() : creditEnd) << text.text;
        if (line.size() == 2 && (line[0].text == u"2940" || line[0].text == u"1930"))
            names << line[0].text + u" | "_s + line[1].text;
    }
    EXPECT_THAT(names, Contains(u"1930 | Företagskonto"_s));
    EXPECT_THAT(names, Contains(u"1930 | Företagskonto, forts."_s));
    const QStringList longOnes = names.filter(u"2940 | "_s);
    ASSERT_GE(longOnes.size(), 2);
    for (const QString& name : longOnes) {
        const QString shown = name.mid(7);
        const bool continues = &name != &longOnes.front();
        EXPECT_TRUE(shown.endsWith(continues ? u"..., forts." : u"...")) << shown.toStdString();
        EXPECT_TRUE(longName.startsWith(shown.chopped(continues ? 11 : 3))) << shown.toStdString();
    }
}

// A voucher text too long for its column is cut where it fits, and a blank at the cut goes before the "...": a subcontractor's
// invoice reads "Plåt & Vent "Gänget" AB,...", not "AB, ...", as if a word stood between the comma and the dots.
TEST(Reports, LedgerCutsALongVoucherTextWithoutABlankBeforeTheDots)
{
    MappedBooks books;
    books.SetYear(0, u"2025-01-01", u"2025-08-31"); // the file's shortened year
    ASSERT_TRUE(books.Import(SourceFolder() + u"/tools/walkthrough/foreign/Kvarntorps_Ventilation_AB.se"_s));
    CHuvudBok ledger(books);
    QStringList cut;
    for (const auto& line : PlacedLines(PrintedPages(ledger)))
        for (const PlacedText& text : line)
            if (text.text.endsWith(u"..."))
                cut << text.text;
    ASSERT_GT(cut.size(), 100);
    for (const QString& text : cut)
        EXPECT_FALSE(text.chopped(3).endsWith(u' ')) << text.toStdString();
}

// A bookkeeping's file of balances without vouchers: the accounts open as the file opens them, the result accounts at nothing, and
// each stands with the closing balance that no row explains.
TEST(Reports, LedgerOfBalancesWithoutVouchersOpensAsTheFileDoes)
{
    MappedBooks books;
    ASSERT_TRUE(books.Import(SourceFolder() + u"/tools/walkthrough/foreign/Åkerlunds_Snickeri_AB.se"_s));
    ASSERT_EQ(books.importedVouchers.GetCount(), 0);
    CHuvudBok ledger(books);
    const QStringList lines = PrintedLines(ledger).at(0);
    const auto after = [&lines](QStringView heading) {
        const qsizetype at = lines.indexOf(heading.toString());
        return at < 0 ? QStringList{} : lines.mid(at + 1, 2);
    };
    // #IB 50 000 and #UB 60 000; #IB -200 000 and #UB -320 000.
    EXPECT_EQ(after(u"1510 | Kundfordringar"), (QStringList{"Ingående saldo | 50 000,00", "Utgående saldo | 60 000,00"}));
    EXPECT_EQ(after(u"2091 | Balanserad vinst eller förlust"), (QStringList{"Ingående saldo | 200 000,00", "Utgående saldo | 320 000,00"}));
    // #RES -800 000: the year's sales, not an opening balance.
    EXPECT_EQ(after(u"3001 | Försäljning inom Sverige, 25 % moms"), (QStringList{"Ingående saldo", "Utgående saldo | 800 000,00"}));
    // An account that did not move keeps its one line.
    EXPECT_EQ(after(u"2081 | Aktiekapital").value(0), "Ingående saldo | 50 000,00");
    EXPECT_FALSE(after(u"2081 | Aktiekapital").value(1).startsWith(u"Utgående saldo"));
}

// The same file with a closing transaction: the accounts that it touches still open as the file opened them, and the transaction
// starts from the booked balance that no row explains, so that a cost account does not open at its year's costs.
TEST(Reports, LedgerOfBalancesWithoutVouchersStartsTheClosingTransactionsFromTheBookedBalance)
{
    MappedBooks books;
    ASSERT_TRUE(books.Import(SourceFolder() + u"/tools/walkthrough/foreign/Åkerlunds_Snickeri_AB.se"_s));
    CTrans& charges = books.transactions.AddTransaction(u"A"_s);
    charges.text = u"Bankavgifter"_s;
    charges.date = CPDate(2025, 12, 31);
    charges.rows.resize(2);
    charges.rows[0].account = 6991;
    charges.rows[0].SetAmount(CNum2(250));
    charges.rows[1].account = 1930;
    charges.rows[1].SetAmount(CNum2(-250));
    books.transactions.BuildSortedIndex();
    books.accounts.InvalidateResults();
    CHuvudBok ledger(books);
    QStringList lines;
    for (const QStringList& page : PrintedLines(ledger))
        lines << page;
    const auto account = [&lines](QStringView heading) {
        const qsizetype at = lines.indexOf(heading.toString());
        return at < 0 ? QStringList{} : lines.mid(at + 1, 5);
    };
    // #IB 400 000 and #UB 500 000.
    EXPECT_EQ(account(u"1930 | Företagskonto"),
              (QStringList{"Ingående saldo | 400 000,00", "Saldo före vallkorstrans. | 500 000,00",
                           "A1 | 2025-12-31 | Bankavgifter | 250,00", "Summa | 500 000,00 | 250,00", "Utgående saldo | 499 750,00"}));
    // #RES 150 000: the year's costs, not an opening balance.
    EXPECT_EQ(account(u"6991 | Övriga externa kostnader"),
              (QStringList{"Ingående saldo", "Saldo före vallkorstrans. | 150 000,00", "A1 | 2025-12-31 | Bankavgifter | 250,00",
                           "Summa | 150 250,00", "Utgående saldo | 150 250,00"}));
}

// Series that differ only in case, and V and W, are one series in the Swedish order, as the voucher list takes them: their vouchers of
// a day stand by number, the same in every run.
TEST(Reports, LedgerTakesSeriesOfOneSpellingInAnyCaseByNumber)
{
    TestBooks books;
    books.AddAccount(1930, CNum2(0));
    const struct {
        QStringView series;
        int number;
    } vouchers[] = {{u"A", 3}, {u"a", 2}, {u"A", 1}, {u"W", 5}, {u"V", 4}, {u"Ä", 1}};
    for (const auto& [series, number] : vouchers) {
        CTrans& transaction = books.transactions.AddTransaction(series.toString());
        transaction.number = number;
        transaction.date = CPDate(2025, 12, 31);
        transaction.rows.resize(1);
        transaction.rows[0].account = 1930;
        transaction.rows[0].SetAmount(CNum2(100));
    }
    books.accounts.InvalidateResults();
    CHuvudBok ledger(books);
    const PageLines pages = PrintedLines(ledger);
    ASSERT_EQ(pages.size(), 1u);
    QStringList shown;
    for (const QString& line : pages[0])
        if (line.contains(u" | 2025-12-31 | "))
            shown << line.section(u" | "_s, 0, 0);
    EXPECT_EQ(shown, (QStringList{"A1", "a2", "A3", "V4", "W5", "Ä1"}));
}

TEST(Reports, LedgerStrikesThroughARemovedRowAndLeavesItOutOfTheSums)
{
    TestBooks books;
    books.AddAccount(1930, CNum2(-1500));
    CTrans& transaction = books.transactions.AddTransaction(u"A"_s);
    transaction.rows.resize(2);
    transaction.rows[0].account = 1930;
    transaction.rows[0].SetAmount(CNum2(400));
    transaction.rows[1].account = 1930;
    transaction.rows[1].SetAmount(CNum2(700));
    transaction.rows[1].kind = RowKind::Removed;
    books.accounts.InvalidateResults();
    CHuvudBok ledger(books);
    const PageLines pages = PrintedLines(ledger);
    ASSERT_EQ(pages.size(), 1u);

    // The opening balance of -1 500 is credit; the removed 700 is printed but not summed.
    EXPECT_THAT(pages[0], Contains("Ingående saldo | 1 500,00"));
    EXPECT_TRUE(pages[0].join('\n').contains("700,00"));
    EXPECT_THAT(pages[0], Contains("Summa | 400,00 | 1 500,00"));
    EXPECT_THAT(pages[0], Contains("Utgående saldo | 1 100,00"));
    const std::vector<RecordedPage> recorded = PrintedPages(ledger);
    int rules = 0;
    for (const PageShape& shape : recorded[0].shapes)
        rules += std::holds_alternative<PolylineShape>(shape);
    EXPECT_EQ(rules, 4) << "above the account, through the removed row and above the two sums";
}

TEST(Reports, AccountSummaryGroupsTheChartAndEndsWithTheUnbookedResult)
{
    TestBooks books;
    books.AddAccount(1930, CNum2(1000));
    books.AddAccount(2440, CNum2(-400));
    books.AddAccount(3000, CNum2(-800));
    books.AddAccount(4000, CNum2(200));
    books.accounts.InvalidateResults();
    CKontoPr summary(books);
    const PageLines pages = PrintedLines(summary);
    ASSERT_EQ(pages.size(), 1u);
    QStringList body(pages[0].begin() + pages[0].indexOf(pages[0].filter("Konto | Ing saldo").value(0)) + 1, pages[0].end());
    EXPECT_EQ(body, (QStringList{"1930 Konto 1930 | 1 000,00 | 1 000,00", "2440 Konto 2440 | -400,00 | -400,00",
                                 "3000 Konto 3000 | -800,00 | -800,00", "4000 Konto 4000 | 200,00 | 200,00", "Obokat resultat 600,00 kr"}));
}

namespace {

// A print run over the example in a closing folder of its own, with the standard statements.
class ExampleRun : public testing::Test {
protected:
    ExampleRun()
    {
        books.closing.closingFolder = folder.Path(u"Bolag/2025/");
        books.company.KundTyp = CompanyType::LimitedCompany;
        LoadStandardStatements(statements);
    }

    // The merged PDF, which VALLKOR_PAGE_PICTURES also gets to be looked at.
    QString RunToPdf(const QString& name, CReportCtrl* report = nullptr)
    {
        QString target = folder.Path(name);
        User().Pick(target).Answer(u"OK");
        PrintRun run(list, books, &statements);
        run.annualReport = report;
        EXPECT_EQ(run.Run(PrintOutput::SavedPdf), RunOutcome::Done);
        if (const QString pictures = qEnvironmentVariable("VALLKOR_PAGE_PICTURES"); !pictures.isEmpty())
            QFile::copy(target, pictures + u'/' + name);
        return target;
    }

    // The top-level bookmarks, each with the page that it opens.
    static std::vector<std::pair<QString, int>> Bookmarks(const QString& pdf)
    {
        const QJsonDocument json = QJsonDocument::fromJson(ToolOutput("qpdf", {"--json", "--json-key=outlines", pdf}).toUtf8());
        std::vector<std::pair<QString, int>> bookmarks;
        for (const QJsonValue item : json["outlines"].toArray())
            bookmarks.emplace_back(item["title"].toString(), item["destpageposfrom1"].toInt());
        return bookmarks;
    }

    ExampleWithTransactions books;
    FakePrintHost host;
    TempFolder folder;
    Statements statements{books};
    CPrintList list;
};

} // namespace

TEST_F(ExampleRun, MakesOnePdfWithABookmarkForEachReport)
{
    list.generalLedger.Vald = list.accountSummary.Vald = true;
    list.accountSummary[CKontoPrintInfoData::DebitCreditColumns] = 1;
    list.accountSummary[CKontoPrintInfoData::OnlyUsed] = 1;
    const QString target = RunToPdf(u"Bjorkangen.pdf"_s);
    const QStringList pages = PdfPageTexts(target);
    ASSERT_GT(pages.size(), 10);
    const int summaryPage = int(pages.indexOf(pages.filter(QRegularExpression("^Kontosammanställning")).value(0)));
    EXPECT_TRUE(pages[summaryPage].startsWith("Kontosammanställning Björkängens Cykel AB Sida: 1 ")) << "each report counts its pages";
    EXPECT_TRUE(pages.back().endsWith("Obokat resultat -250,00 kr")) << "the closing transaction's bank charges";
    const auto bookmarks = Bookmarks(target);
    EXPECT_EQ(bookmarks, (std::vector<std::pair<QString, int>>{{"Huvudbok", 1}, {"Kontosammanställning", summaryPage + 1}}));
}

// The run hands its statements to the result analysis, which then prints the annual report's net sales, rounding difference included.
TEST_F(ExampleRun, PrintsTheResultAnalysisWithTheStatementsAmounts)
{
    list.reports.Vald = true;
    list.reports[CRapportPrintInfoData::ResultAnalysis] = 1;
    const QStringList pages = PdfPageTexts(RunToPdf(u"Resultatanalys.pdf"_s));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(u"Summa intäkter 7 285 557 8,2 % 6 734 662")) << pages[0].toStdString();
}

TEST_F(ExampleRun, PutsEverythingIntoOnePdfInTheRunsOrder)
{
    CReportCtrl report(books);
    ASSERT_TRUE(report.LoadTemplateWithNewData());
    ASSERT_TRUE(CreateDefaultReport(report));
    std::vector<DocumentChoice> documents = EveryDocumentChosen(report);
    ASSERT_FALSE(documents.empty());
    list.annualReport.documentSelection = &documents;
    for (const PrintKind kind :
         {PrintKind::AccountSummary, PrintKind::MappingTable, PrintKind::Reports, PrintKind::GeneralLedger, PrintKind::AnnualReport})
        list.Get(kind).Vald = true;
    ChooseEveryReportAndMapping(list);
    QStringList titles;
    for (const auto& [title, page] : Bookmarks(RunToPdf(u"Allt.pdf"_s, &report)))
        titles << title;
    EXPECT_EQ(titles,
              (QStringList{"Huvudbok", "Resultatanalys", "Balansrapport", "Resultatrapport", "Funktionsindelad resultatrapport",
                           "Balansräkningsmall", "Resultaträkningsmall", "Årsredovisning", "Kopplingstabell", "Kontosammanställning"}));
}

TEST_F(ExampleRun, PrintsEnglishReportsOnlyWhileTheClosingIsTranslated)
{
    list.reportsEnglish.Vald = true;
    list.reportsEnglish[CRapportPrintInfoData::BalanceReport] = 1;
    PrintRun run(list, books, &statements);
    EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::NothingToPrint);
    books.closing.annualReportInEnglish = 1;
    EXPECT_EQ(run.Run(PrintOutput::Printer), RunOutcome::Done);
    ASSERT_FALSE(host.documents.empty());
    EXPECT_TRUE(host.documents[0].sides.at(0).at(0).startsWith("Balance Sheet"));
}

// A voucher row whose amount the import could not read (it names the line) stands in the ledger without one; the account's page still
// closes on the account's balance, from an opening that the printed rows take to it.
TEST(Reports, LedgerClosesOnTheBalanceWhereARowHasNoAmount)
{
    TempFolder folder;
    MappedBooks books;
    books.company.KundTyp = CompanyType::LimitedCompany;
    User().AlwaysAnswer(u"Varning", u"Fortsätt");
    ASSERT_TRUE(books.Import(folder.Write(
        u"plustecken.se", "#FLAGGA 0\n#SIETYP 4\n#RAR 0 20250101 20251231\n#KONTO 1510 Kundfordringar\n#KONTO 1930 Bank\n"
                          "#KONTO 2081 Aktiekapital\n#KONTO 2611 \"Utgående moms\"\n#KONTO 3001 Försäljning\n"
                          "#IB 0 1510 95000\n#IB 0 1930 5000\n#IB 0 2081 -100000\n"
                          "#UB 0 1510 95000\n#UB 0 1930 6250\n#UB 0 2081 -100000\n#UB 0 2611 -250\n#RES 0 3001 -1000\n"
                          "#VER A 1 20250110 Faktura\n{\n#TRANS 1510 {} 1250,00\n#TRANS 3001 {} -1000\n#TRANS 2611 {} -250\n}\n"
                          "#VER A 2 20250120 Inbetalning\n{\n#TRANS 1930 {} 1250\n#TRANS 1510 {} -1250\n}\n")));
    ASSERT_EQ(books.importedVouchers.GetCount(), 2);
    EXPECT_TRUE(User().Texts().join(u'|').contains(u"\"1250,00\", som inte är något belopp")) << User().Texts().join(u'|').toStdString();
    CHuvudBok ledger(books);
    CKontoPr summary(books);
    const auto fromLedger = LedgerClosingBalances(ledger);
    EXPECT_EQ(fromLedger.at(1510), 9500000);
    EXPECT_EQ(fromLedger.at(1930), 625000);
    EXPECT_EQ(SummaryClosingBalances(summary).at(1510), 9500000);
}

// A series of ten thousand vouchers has ids such as "A10046": at a larger report font and between the program's wide margins the id
// stays clear of its date, the date of its text, and each heading stands over its column.
TEST(Reports, LedgerKeepsALongSeriesIdClearOfTheDate)
{
    TempFolder folder;
    MappedBooks books;
    QByteArray file = "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 20250101 20251231\r\n#KONTO 1910 Kassa\r\n#KONTO 3041 Försäljning\r\n";
    for (int number = 1; number <= 10'050; ++number)
        file += "#VER A " + QByteArray::number(number) +
                " 20251231 \"Kontantförsäljning\"\r\n{\r\n#TRANS 3041 {} -100.00\r\n#TRANS 1910 {} 100.00\r\n}\r\n";
    ASSERT_TRUE(books.Import(folder.Write(u"serie.se", file)));
    const ReportFont shippedFont = GetReportFont();
    const QScopedValueRollback margins(GetPrintDefaults().portraitMarginsMm, QMargins(43, 40, 20, 12));
    for (const int points : {shippedFont.points, 12, 14}) {
        SCOPED_TRACE(std::to_string(points) + " points");
        SetReportFont({shippedFont.face, points});
        CHuvudBok ledger(books);
        const std::vector<RecordedPage> pages = PrintedPages(ledger);
        SetReportFont(shippedFont);
        ASSERT_GT(pages.size(), 1u);
        std::optional<int> dateLeft, textLeft;
        int rows = 0;
        for (const std::vector<PlacedText>& line : PlacedLines({pages.front(), pages.back()})) {
            if (Find(line, u"Vernr")) {
                ASSERT_EQ(line.size(), 5u);
                for (size_t i = 1; i < line.size(); ++i)
                    EXPECT_LT(line[i - 1].right, line[i].left)
                        << line[i - 1].text.toStdString() << " runs into " << line[i].text.toStdString();
                dateLeft = Find(line, u"Datum")->left;
                textLeft = Find(line, u"Text/Transaktionsinfo")->left;
                continue;
            }
            if (line.size() != 4 || !line[0].text.startsWith(u"A1"))
                continue;
            ASSERT_TRUE(dateLeft && textLeft);
            EXPECT_EQ(line[1].text, u"2025-12-31");
            EXPECT_EQ(line[2].text, u"Kontantförsäljning");
            EXPECT_EQ(line[1].left, *dateLeft);
            EXPECT_EQ(line[2].left, *textLeft);
            for (size_t i = 1; i < line.size(); ++i)
                EXPECT_LT(line[i - 1].right, line[i].left) << line[i - 1].text.toStdString() << " runs into " << line[i].text.toStdString();
            ++rows;
        }
        EXPECT_GT(rows, 10);
    }
}

// The report by function places an account by the base account that the shipped mapping proposes for it, as the annual report does:
// sales on a five-digit account are net sales, and wages on one are costs left to distribute.
TEST(Reports, ByFunctionTakesFiveDigitAccountsByTheirBaseAccounts)
{
    TempFolder folder;
    MappedBooks books;
    books.company.KundTyp = CompanyType::LimitedCompany;
    ASSERT_TRUE(
        books.Import(folder.Write(u"femsiffrigt.se", "#FLAGGA 0\n#SIETYP 4\n#RAR 0 20250101 20251231\n#RAR -1 20240101 20241231\n"
                                                     "#KONTO 3011 Byggtjänster\n#KONTO 30111 ROT-arbeten\n#KONTO 4010 Material\n"
                                                     "#KONTO 70101 \"Löner ROT\"\n"
                                                     "#RES 0 3011 -3000\n#RES 0 30111 -1500\n#RES 0 4010 1000\n#RES 0 70101 800\n"
                                                     "#RES -1 3011 -2000\n#RES -1 30111 -1000\n#RES -1 4010 500\n#RES -1 70101 600\n")));
    ASSERT_EQ(books.accounts.GetBaseAccount(30111), 3000);
    Statements statements{books};
    FakePrintHost host;
    CPrintList list;
    list.reports.Vald = true;
    list.reports[CRapportPrintInfoData::ByFunction] = 1;
    PrintRun run(list, books, &statements);
    ASSERT_EQ(run.Run(PrintOutput::Printer), RunOutcome::Done);
    ASSERT_EQ(host.documents.size(), 1u);
    const QStringList& lines = host.documents[0].sides.at(0);
    for (const char* line : {"Nettoomsättning | 4 500 | 3 000", "Kostnad för sålda varor | -1 000 | -500",
                             "Kvar att fördela på funktioner | -800 | -600", "Årets resultat | 2 700 | 1 900"})
        EXPECT_THAT(lines, Contains(QString::fromUtf8(line)));
}
