/*
 * Drives the two voucher collections of a closing: its own transactions, which are numbered,
 * booked and exported, and the imported vouchers, which are sorted, summed and searched for
 * repeats. The fixture is itself a set of books, so both collections, the accounts and the closing
 * act on each other: imported numbers decide where the closing's own begin, and balances follow
 * the transactions. Other tests build stored sections by hand, read them and compare what is
 * written back. Positions refer to a collection's current order and may change when it is
 * renumbered or sorted.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "closing/model/fixtures/CompanyVouchers.h"
#include "closing/model/fixtures/LegacyFiles.h"
#include "closing/model/fixtures/Section.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

// The test framework makes a new object for each test, so books changed in one test do not reach
// the next.
class Transactions : public testing::Test, public TestBooks {
protected:
    // Without amounts the transaction gets one row of 0 on account 1930. Pass an empty list for a
    // transaction without rows, which counts as having nothing to book.
    CTrans& Book(const QString& series, std::initializer_list<std::pair<int, int>> amounts = {{1930, 0}})
    {
        CTrans& transaction = transactions.AddTransaction(series);
        for (const auto& [account, amount] : amounts) {
            transaction.rows.emplace_back().account = account;
            transaction.rows.back().SetAmount(amount);
        }
        return transaction;
    }

    CTrans& Import(const QString& series, int number, QStringView date = u"2025-06-01")
    {
        // Series, number and date are set directly, so an imported voucher keeps the number it is
        // given, even a repeated one.
        CTrans& voucher = importedVouchers.AddTransaction();
        voucher.series = series;
        voucher.number = number;
        voucher.date = CPDateEx(date);
        return voucher;
    }

    // Lists the vouchers in the order of their positions, so one comparison checks both numbering
    // and sorting.
    static QString Ids(const CTransHanterare& handler)
    {
        QStringList ids;
        for (int position = 0; position < handler.GetCount(); ++position)
            ids.append(handler.GetTransaction(position)->FormatVoucherId());
        return ids.join(u',');
    }

    bool Read(const Section& section, int version)
    {
        return section.ReadBy(version, [this](CPCacheFile& file) { return transactions.Read(file); });
    }
};

TEST_F(Transactions, AreNumberedAfterTheImportedVouchers)
{
    // This number starts the unbooked series BE, while series A goes on after the highest imported
    // voucher of its name in either letter case: a250 makes the first one A251.
    closing.unbookedStartNumber = 7;
    Import("a", 250);
    EXPECT_EQ(Book("BE").GetSignedNumber().GetValue(), -7);
    EXPECT_EQ(Book("A").date.ToString(), "2025-12-31");
    Import("A", 300);
    // Importing A300 does not disturb numbers already given, and the next transaction follows its
    // own series as A252. Renumbering is what moves both past the import, to A301 and A302.
    Book("A");
    EXPECT_EQ(Ids(transactions), "A251,A252,BE7");
    // An unbooked transaction has a negative signed number. BE7 was added first but stands after
    // series A, at position 2.
    EXPECT_EQ(transactions.FindPositionBySignedNumber(-7), 2);
    transactions.RenumberTransactions();
    EXPECT_EQ(Ids(transactions), "A301,A302,BE7");
}

TEST_F(Transactions, DeletingAsksClosesTheGapAndChangesTheBalance)
{
    AddAccount(1930, 1000).KLAR = ReadyState::Ready;
    Book("A", {{1930, -100}});
    Book("A", {{1930, 30}});
    Book("A").status = TransStatus::Exported;
    // The opening 1000 less 100 plus 30 gives 930; the third transaction adds a row of 0.
    EXPECT_EQ(accounts.GetBalance(1930), 930);

    // Position 3 is one past the last, so the call fails even though no question is to be asked.
    EXPECT_FALSE(transactions.DeleteTransaction(3, Confirmation::Skip));
    // No answer has been scripted for this question, and the transaction stays.
    EXPECT_FALSE(transactions.DeleteTransaction(2, Confirmation::Ask));
    EXPECT_TRUE(User().LastText().contains("är exporterad till bokföringen. Vill du radera vallkorstransaktion A3 "));
    User().Answer(u"OK");
    EXPECT_TRUE(transactions.DeleteTransaction(0, Confirmation::Ask));
    EXPECT_EQ(User().LastText(), "Ska vallkorstransaktion A1 (inkl konteringsrader) tas bort?");
    // The two that remain move up a number each, so that the series has no gap.
    EXPECT_EQ(Ids(transactions), "A1,A2");
    // The deleted row of -100 no longer counts: 1000 plus 30 is 1030. An account marked as ready
    // falls back to changed, since its balance is no longer the one that was approved.
    EXPECT_EQ(accounts.GetBalance(1930), 1030);
    EXPECT_EQ(accounts.FindAccount(1930)->KLAR, ReadyState::Changed);
}

TEST_F(Transactions, RowsShowRunningBalancesAndRemovedOnesAreNotSummed)
{
    AddAccount(1930, 1000);
    Book("A", {{1930, -100}, {5010, 100}});
    CTrans edited(transactions);
    // The copy stands for a transaction being edited. It belongs to no position in the collection,
    // so its rows are not summed a second time below.
    edited.CopyFrom(Book("A", {{1930, 20}, {1930, 5}, {9999, -1}}));
    Book("A", {{1930, 7}}).rows[0].kind = RowKind::Removed;
    edited.RecalculateBalances();
    // Balances run on from earlier transactions and rows: 1000 less 100 plus 20 is 920 before the
    // second row, and its 5 makes 925.
    EXPECT_EQ(edited.rows[1].GetBalanceBefore(), 920);
    EXPECT_EQ(edited.rows[1].GetBalanceAfter(), 925);
    // Account 9999 does not exist in the books, so its row has no balance to show, though its
    // amount still counts in the imbalance: 20 plus 5 less 1 is 24.
    EXPECT_TRUE(edited.rows[2].GetBalanceAfter().IsEmpty());
    EXPECT_EQ(edited.imbalance, 24);
    // The stored transaction has not been recalculated yet, and the comparison takes the
    // calculated figures into account.
    EXPECT_FALSE(edited.Equals(*transactions.GetTransaction(1)));
    transactions.RecalculateAll();
    EXPECT_TRUE(edited.Equals(*transactions.GetTransaction(1)));

    // The debit is 20 plus 5; the removed row of 7 is left out.
    EXPECT_EQ(transactions.GetAccountDebitCredit(1930).debit, 25);
    EXPECT_EQ(transactions.GetAccountDebitCredit(1930).credit, 100);
    EXPECT_TRUE(transactions.GetAccountDebitCredit(5010).credit.IsEmpty());
}

// The imported vouchers are summed once for all accounts; each sum must be what the closing transactions' own addition gives: empty
// without an amount, invalid from an invalid amount on, and a removed row naming its account without counting. An account far from
// the others, or one whose lowest bits another account has, is summed apart from it.
TEST_F(Transactions, ImportedVouchersAreSummedAsTheClosingTransactionsAre)
{
    struct Row {
        int account;
        CNum2 debit, credit;
        RowKind kind = RowKind::Ordinary;
    };
    // The rows cover an account with both sides, an invalid amount followed by a valid one, a zero
    // that is not empty, a removed row, and a sum that passes the largest number of millionths.
    const std::vector<Row> rows = {{1930, 100, CNum2::Empty()},
                                   {1930, CNum2::Empty(), 30},
                                   {1510, CNum2::Invalid(), 5},
                                   {1510, 7, 0},
                                   {2440, 0, CNum2::Empty()},
                                   {3010, 50, 50, RowKind::Removed},
                                   {3011, CNum2::FromMillionths(std::numeric_limits<qint64>::max() - 1), CNum2::Empty()},
                                   {3011, 1, CNum2::Empty()}};
    // With 0 the last account stays 3011. The sum 1930 + 16384 gives 18314, which has the same
    // lowest 14 bits as 1930 and must not be mixed up with it.
    for (const int farAccount : {0, 999999, 1930 + (1 << 14)}) {
        transactions.RemoveAll();
        importedVouchers.RemoveAll();
        CTrans& booked = Book("A", {});
        CTrans& imported = Import("A", 1);
        for (Row row : rows) {
            row.account = row.account == 3011 && farAccount ? farAccount : row.account;
            // Both collections get the same rows, so the one addition can be checked against the
            // other.
            for (CTrans* voucher : {&booked, &imported}) {
                CTransRad& added = voucher->rows.emplace_back();
                added.account = row.account;
                added.kind = row.kind;
                added.SetDebit(row.debit);
                added.SetCredit(row.credit);
            }
        }
        // Account 4000 occurs in no row and checks the answer for an account without vouchers.
        for (const int account : {1930, 1510, 2440, 3010, farAccount ? farAccount : 3011, 4000}) {
            const DebitCredit expected = transactions.GetAccountDebitCredit(account);
            const DebitCredit got = importedVouchers.GetAccountDebitCredit(account);
            for (const auto side : {&DebitCredit::debit, &DebitCredit::credit}) {
                // State and value are compared separately, so that an empty sum cannot pass for a
                // sum of 0.
                EXPECT_EQ((got.*side).GetState(), (expected.*side).GetState()) << account;
                EXPECT_EQ((got.*side).Millionths(), (expected.*side).Millionths()) << account;
            }
        }
    }
    // Two known results are checked directly as well, since the comparison above would also pass
    // if both additions went wrong in the same way.
    EXPECT_TRUE(importedVouchers.GetAccountDebitCredit(1510).debit.IsInvalid());
    EXPECT_EQ(importedVouchers.GetAccountDebitCredit(1930).debit, 100);
}

TEST_F(Transactions, OnlyThoseToBeBookedAreMarkedExported)
{
    Book("A", {});
    Book("BE");
    // A transaction without rows and one in the unbooked series give nothing to book. The next one
    // does, although its only row is 0.
    EXPECT_FALSE(transactions.HasTransactionsToBook());
    const CTrans& booked = Book("A");
    EXPECT_TRUE(transactions.HasTransactionsToBook());
    transactions.MarkAllExported();
    EXPECT_EQ(std::ranges::count(transactions.All(), TransStatus::Exported, &CTrans::status), 1);
    EXPECT_TRUE(booked.exportedDate == CPDate());
}

TEST_F(Transactions, ImportedVouchersSortByNumberOrDate)
{
    Import("Ö", 1, u"2025-01-05");
    Import("b", 10, u"2025-01-02");
    Import("B", 9, u"2025-03-01");
    Import("7", 3, u"2025-01-05");
    importedVouchers.BuildSortedIndex();
    // Series are ordered without regard to case and then by number, so B9 comes before b10. The
    // series 7 is shown with a blank before its number.
    EXPECT_EQ(Ids(importedVouchers), "7 3,B9,b10,Ö1");
    EXPECT_EQ(importedVouchers.FindPosition("B", 10), 2);
    importedVouchers.BuildSortedIndex(TransOrder::ByDate);
    // Two vouchers share the date 2025-01-05, and their series decides: 7 comes before Ö although
    // it was imported later.
    EXPECT_EQ(Ids(importedVouchers), "b10,7 3,Ö1,B9");
    // Series numbered in turn, as most bookkeepings write them, and one voucher out of its series' order.
    importedVouchers.RemoveAll();
    for (const auto& [series, number] : {std::pair("B", 1), {"A", 2}, {"B", 3}, {"A", 4}, {"C", 6}, {"C", 5}, {"A", 5}})
        Import(series, number);
    // The index is built anew after the vouchers have been replaced; the positions listed next
    // depend on it.
    importedVouchers.BuildSortedIndex();
    EXPECT_EQ(Ids(importedVouchers), "A2,A4,A5,B1,B3,C5,C6");
    EXPECT_EQ(SplitVoucherId("7 3"), (VoucherId{"7", 3}));
    EXPECT_EQ(SplitVoucherId("BE12"), (VoucherId{"BE", 12}));
}

// Each series and number that an earlier voucher has is named once, at its second voucher, wherever the numbers stand; series are
// told apart by their exact names, as the file gives them.
// A series that ends in a digit, or holds a blank, as a file may name one, is kept apart from the number: "K 11" would read as voucher
// 11 of series K.
TEST(VoucherIds, KeepTheNumberApartFromASeriesThatEndsInADigit)
{
    // A blank goes between the parts when the series ends in a digit or holds a blank. Without it,
    // V2 and 10 would give V210, which reads as voucher 210 of series V.
    const struct {
        QString series;
        int number;
        QString id;
    } cases[] = {{"A", 12, "A12"}, {"7", 3, "7 3"}, {"K 1", 1, "K 1 1"}, {"V2", 10, "V2 10"}, {"K A", 1, "K A 1"}, {"BE", 12, "BE12"}};
    for (const auto& [series, number, id] : cases) {
        EXPECT_EQ(FormatVoucherId(series, number), id);
        EXPECT_EQ(SplitVoucherId(id), (VoucherId{series, number})) << id;
    }
}

TEST_F(Transactions, RepeatedImportedVouchersAreNamedAtTheirSecondVoucher)
{
    // The left text lists the vouchers in order and the right one the repeats expected. In "A5 A3
    // A5 A3 A5" the second A5 comes before the second A3, so A5 is named first, and its third
    // voucher adds nothing. A1 and a1 differ in case and are no repeat.
    const std::pair<const char*, const char*> cases[] = {
        {"A1 A2 A3 B1 B2", ""},
        {"A1 A2 A1", "A1"},
        {"A5 A3 A3 A3", "A3"},
        {"A5 A3 A5 A3 A5", "A5 A3"},
        {"A1 B1 A2 B2 B1 A1", "B1 A1"},
        {"A1 a1 A-2 A-2 A2", "A-2"},
        {"A7 A8 A3 A1 A2 A3 A9 A1", "A3 A1"},
    };
    for (const auto& [given, named] : cases) {
        importedVouchers.RemoveAll();
        // The first character is the series and the rest the number, so "A-2" gives series A and
        // number -2.
        for (const QString& id : QString(given).split(u' '))
            Import(id.left(1), id.mid(1).toInt());
        QStringList repeated;
        for (const CTrans* voucher : importedVouchers.GetVoucherFaults().repeated)
            repeated << voucher->series + QString::number(voucher->number);
        EXPECT_EQ(repeated.join(u' '), named) << given;
        // The vouchers have no rows, so none of them can be out of balance.
        EXPECT_TRUE(importedVouchers.GetVoucherFaults().unbalanced.empty());
    }
}

TEST_F(Transactions, ObjectsAreSortedOnceEachAndGoWithTheClosing)
{
    // Codes that differ only in case count as one object, and the first spelling, p1, is kept. The
    // quotation mark in the last code checks that it is escaped when written.
    for (const char* code : {"p1", "P1", "W", "V", "a\"b"})
        importedVouchers.AddSieObjekt(6, code, "x");
    importedVouchers.AddSieDim(6, -1, "Projekt");
    EXPECT_EQ(importedVouchers.FormatSieObjekts().remove("#OBJEKT 6 ").remove(" \"x\""), "\"a\\\"b\"\r\n\"p1\"\r\n\"V\"\r\n\"W\"");
    Reset();
    // Clearing the books has to take both the dimensions and the objects along, or they would turn
    // up in the next closing.
    EXPECT_EQ(importedVouchers.FormatSieDims() + importedVouchers.FormatSieObjekts(), "");
}

TEST_F(Transactions, SectionSurvivesARoundTripAndIsRefusedWhenCut)
{
    // The section is put together by hand instead of being written by the program, so that a
    // mistake made alike in reading and writing cannot hide.
    Section section;
    section.Ints({1}).Texts({"A"}).Ints({4}).Texts({"2025-12-31", "ML", "2026-02-01", "", "Kommentar", "Text"}).Ints({2, 0, 0, 1});
    section.Ints({4, 1, 1930})
        .Texts({"re", "pr", "ma", "su", "", "12.50", "#"})
        .Ints({1})
        .Texts({"1 \"x\"", "2025-12-30", "Rad", "", "si"});
    section.Ints({1, 1, -1}).Texts({"Enhet"}).Ints({1, 1}).Texts({"x", "Butik"});
    // Cutting after every possible byte, from none to all but one, means that each field in turn
    // is the one that is broken off.
    for (qsizetype size = 0; size < section.bytes.size(); ++size)
        EXPECT_FALSE(Read({section.bytes.left(size)}, 197)) << size;
    // A huge count with hardly any data behind it must be refused like any other cut section.
    EXPECT_FALSE(Read(Section().Ints({INT_MAX, 0, 0}), 197));
    // A refused read leaves no half-read transactions behind.
    EXPECT_EQ(transactions.GetCount(), 0);

    ASSERT_TRUE(Read(section, 197));
    const CTrans& read = *transactions.GetTransaction(0);
    EXPECT_EQ(std::tie(read.comment, read.rows[0].GetDetailText(RowText::Employee)), std::tuple("Kommentar", "ma"));
    // The stored debit is empty and the credit 12.50, so the signed amount is negative.
    EXPECT_EQ(read.rows[0].GetAmount(), -12.50_kr);
    // Writing must give back the same bytes, which also covers the fields not looked at above.
    EXPECT_EQ(Section::WrittenBy([this](CPCacheFile& file) { return transactions.Write(file); })->bytes, section.bytes);
}

TEST_F(Transactions, RowsReadBackShareTheDetailsThatTheyRepeat)
{
    const RowDetails common{.objectList = "1 \"10\" 6 \"P1\"", .date = CPDateEx(u"2025-03-04"), .text = "Kvitto 17"};
    RowDetails other = common;
    other.objectList = "1 \"20\"";
    // The third voucher differs in its object list alone and parts the first two from the fourth,
    // so both unbroken and interrupted repeats occur.
    for (const RowDetails* details : std::initializer_list<const RowDetails*>{&common, &common, &other, &common}) {
        Book("A", {{1930, 100}, {3010, -100}});
        for (CTransRad& row : transactions.GetTransaction(transactions.GetCount() - 1)->rows)
            row.SetDetails(*details);
    }
    const std::optional<Section> written = Section::WrittenBy([this](CPCacheFile& file) { return transactions.Write(file); });
    ASSERT_TRUE(written);
    // The rows must come from the section alone, so the originals are removed before it is read.
    transactions.RemoveAll();
    ASSERT_TRUE(Read(*written, 197));

    ASSERT_EQ(transactions.GetCount(), 4);
    const auto row = [this](int voucher, int row) -> const CTransRad& { return transactions.GetTransaction(voucher)->rows.at(row); };
    EXPECT_EQ(row(0, 0).GetDetails(), common);
    EXPECT_EQ(row(2, 1).GetDetails(), other);
    // Within a voucher and across vouchers, until they differ.
    EXPECT_TRUE(row(0, 1).SharesDetailsWith(row(0, 0)));
    EXPECT_TRUE(row(1, 0).SharesDetailsWith(row(0, 0)));
    // The last row of the second voucher and the first of the third are neighbours, but their
    // object lists differ, so the details as a whole cannot be shared.
    EXPECT_FALSE(row(2, 0).SharesDetailsWith(row(1, 1)));
    EXPECT_TRUE(row(2, 1).SharesDetailsWith(row(2, 0)));
    // What the differing ones have in common is still held once, and so is the series.
    EXPECT_EQ(row(2, 0).GetText().constData(), row(1, 1).GetText().constData());
    // An object list is held once across the vouchers read, also where the details around it are not.
    EXPECT_FALSE(row(3, 0).SharesDetailsWith(row(0, 0)));
    // The addresses of the characters are compared, not the texts, since equal texts would not
    // show that they are held once.
    EXPECT_EQ(row(3, 0).GetDetailText(RowText::ObjectList).constData(), row(0, 0).GetDetailText(RowText::ObjectList).constData());
    EXPECT_EQ(transactions.GetTransaction(2)->series.constData(), transactions.GetTransaction(0)->series.constData());
    // Sharing is a matter of memory only: the bytes written afterwards are the same as before.
    EXPECT_EQ(Section::WrittenBy([this](CPCacheFile& file) { return transactions.Write(file); })->bytes, written->bytes);
}

TEST_F(Transactions, RowsKeepTheirDetailsAsGiven)
{
    // Each part alone, where the packing must find its place among the others, and every part at once.
    const RowDetails cases[] = {
        {.costCentre = "re"},      {.project = "pr"},
        {.employee = "ma"},        {.subAccount = "su"},
        {.objectList = "1 \"x\""}, {.date = CPDateEx(u"2025-02-28")},
        {.text = "Rad"},           {.quantity = CNum6::FromText(u"1.5", u'.')},
        {.quantity = CNum6(0)},    {.quantity = CNum6::Invalid()},
        {.signature = "si"},       {"re", "pr", "ma", "su", "1 \"x\"", CPDateEx(u"2025-02-28"), "Rad", CNum6(-2), "si"},
    };
    for (const RowDetails& given : cases) {
        CTransRad row;
        row.SetDetails(given);
        const RowDetails kept = row.GetDetails();
        for (const RowText text : {RowText::CostCentre, RowText::Project, RowText::Employee, RowText::SubAccount, RowText::ObjectList,
                                   RowText::Text, RowText::Signature}) {
            // Parts that were not given are checked too, so a value that ended up in another
            // part's place is noticed. Each text is fetched both from the whole and on its own, as
            // the two are separate calls.
            EXPECT_EQ(kept.Text(text), given.Text(text)) << int(text);
            EXPECT_EQ(row.GetDetailText(text), given.Text(text)) << int(text);
        }
        EXPECT_EQ(kept.date.ToStringFullYear(), given.date.ToStringFullYear());
        EXPECT_EQ(kept.date.IsEmpty(), given.date.IsEmpty());
        // Comparing state and millionths tells 0, empty and invalid apart, which a plain
        // comparison of quantities would not do.
        EXPECT_EQ(std::tuple(kept.quantity.GetState(), kept.quantity.Millionths()),
                  std::tuple(given.quantity.GetState(), given.quantity.Millionths()));
    }
    // A quantity of 0 equals an empty one, but a row read with the one does not take the details of a row with the other.
    Book("A", {{1930, 1}, {1930, 1}});
    // The two rows differ only in having no quantity and a quantity of 0.
    std::vector<CTransRad>& rows = transactions.GetTransaction(0)->rows;
    rows[0].SetDetails({.text = "Rad"});
    rows[1].SetDetails({.text = "Rad", .quantity = CNum6(0)});
    const std::optional<Section> written = Section::WrittenBy([this](CPCacheFile& file) { return transactions.Write(file); });
    ASSERT_TRUE(written);
    transactions.RemoveAll();
    ASSERT_TRUE(Read(*written, 197));
    const std::vector<CTransRad>& read = transactions.GetTransaction(0)->rows;
    EXPECT_FALSE(read[1].SharesDetailsWith(read[0]));
    // Had the second row taken over the first one's details, its 0 would have come back as empty.
    EXPECT_EQ(std::tuple(read[0].GetQuantity().IsEmpty(), read[1].GetQuantity().IsEmpty()), std::tuple(true, false));
}

TEST_F(Transactions, ALargeSetIsWrittenInPartsAsOneThreadWritesIt)
{
    for (const int account : {1510, 1930, 2440, 3010, 4010, 5010, 6110})
        AddAccount(account);
    // Some 35,000 rows: parts on the worker threads, the last of them short.
    AddCompanyVouchers(*this, 7'001);
    // Rows whose records are too large to be put together, which the file writes field by field: the first, one among the others
    // and the last.
    std::vector<CTrans*> vouchers;
    // Pointers are gathered so that vouchers can be picked by place.
    for (CTrans& voucher : importedVouchers.All())
        vouchers.push_back(&voucher);
    // The long texts put the oversized rows at the start, in the middle and at the end, where a
    // part could lose its order against what is written field by field.
    for (CTrans* voucher : {vouchers.front(), vouchers[3'210], vouchers.back()})
        voucher->rows[1].SetDetails({.text = QString(3'000, u'x')});
    const auto written = [this](int threads) {
        CTransHanterare::SetWriteThreads(threads);
        const std::optional<Section> section = Section::WrittenBy([this](CPCacheFile& file) { return importedVouchers.Write(file); });
        // The number of threads is set for the class and not for one collection, so it is put back
        // to 0 before anything else is written.
        CTransHanterare::SetWriteThreads(0);
        return section ? section->bytes : QByteArray();
    };
    // What one thread writes is the yardstick for the others.
    const QByteArray byOneThread = written(1);
    // This guards the test itself: a failed write gives an empty array, and two of those would
    // compare as equal.
    ASSERT_GT(byOneThread.size(), 3'000'000);
    for (const int threads : {2, 4})
        EXPECT_TRUE(written(threads) == byOneThread) << threads;
}

TEST(PackedDate, StoresWhatACPDateExWould)
{
    // Compares every way of reading the date. The year is asked of the CPDateEx only when it has a
    // date; without one the packed form must give 0.
    const auto same = [](const PackedDate& packed, const CPDateEx& date) {
        return packed.HasDate() == date.HasDate() && packed.IsEmpty() == date.IsEmpty() &&
               packed.ToStringFullYear() == date.ToStringFullYear() && packed.ToString() == date.ToString() &&
               packed.GetDayCount() == date.GetDayCount() && packed.Get().GetYear() == (date.HasDate() ? date.GetYear() : 0);
    };
    // Read as a closing file gives them: a date, none, one that does not exist, and one of the wide range outside four digits.
    for (const QStringView text : {u"2025-12-31", u"", u"20250230", u"x", u"1900-01-01"}) {
        PackedDate packed;
        CPDateEx date;
        // The result of the parsing must agree as well as the date, so text that is no date is
        // turned down or accepted alike by both.
        EXPECT_EQ(packed.ParseDateText(text), date.ParseDateText(text)) << text;
        EXPECT_TRUE(same(packed, date)) << text;
        EXPECT_TRUE(packed.IsSameDate(date)) << text;
    }
    CPDateEx early;
    // The year 500 is set with the wide range and must still come through the packing unchanged.
    early.SetDate(500, 3, 1, DateRange::Wide);
    EXPECT_TRUE(same(PackedDate(early), early));
    EXPECT_EQ(PackedDate(early).ToStringFullYear(), "500-03-01");

    // An assignment keeps the empty state only from a CPDateEx, as a CPDateEx's does.
    PackedDate packed(CPDate(2025, 6, 1));
    // The variable holds a date first, so the assignment has to clear it as well as take over the
    // empty state.
    packed = CPDateEx();
    EXPECT_TRUE(packed.IsEmpty());
    // Seen as its base class the value no longer carries the empty state, which leaves a date that
    // is neither set nor marked as empty.
    packed = static_cast<const CPDate&>(CPDateEx());
    EXPECT_FALSE(packed.HasDate() || packed.IsEmpty());
    packed.SetEmpty();
    EXPECT_TRUE(packed.IsEmpty());
    EXPECT_TRUE(packed.SetToday());
    EXPECT_EQ(packed.Get(), CPDate());
}

TEST_F(Transactions, OldSectionsHaveFewerFields)
{
    // Both sections end their row with "Rad", but it is expected back as the row's text for
    // version 80 and not for 120. Version 120 also has one text more, "ma", before the subaccount.
    for (const auto& [version, rowText] : {std::pair(80, "Rad"), std::pair(120, "")}) {
        Section section;
        section.Ints({1, 9}).Texts({"101231", "", "", "", "", ""}).Ints({1, 0, 0, 1, 9, 1, 1930}).Texts({"", ""});
        section.Texts(version == 120 ? QStringList{"ma"} : QStringList{}).Texts({"su", "5", "", "", "Rad"});
        transactions.RemoveAll();
        ASSERT_TRUE(Read(section, version));
        // The sections are read before their series is settled; this call then gives the voucher
        // its series, and BE9 is the result.
        transactions.CheckSeriesAfterReading(version);
        EXPECT_EQ(Ids(transactions), "BE9");
        EXPECT_EQ(transactions.GetTransaction(0)->rows[0].GetDebit(), 5);
        EXPECT_EQ(transactions.GetTransaction(0)->rows[0].GetDetails().text, rowText);
    }
}

TEST_F(Transactions, SeriesOfTheSameNameAreToldApart)
{
    Book("A");
    Book("BE");
    // Each case gives the two series names of the closing and the ids expected. Empty names fall
    // back to A and BE. X and x count as the same name, so the unbooked series becomes BE; if BE
    // is itself taken, it becomes BEJ.
    const char* const cases[][3] = {{"", "", "A1,BE1"}, {"X", "x", "X1,BE1"}, {"BE", "be", "BE1,BEJ1"}};
    for (const auto& [booked, unbooked, ids] : cases) {
        closing.voucherSeries = QString(booked);
        closing.unbookedSeries = QString(unbooked);
        // The transactions already booked follow the new names, so the same two can be used in
        // each round.
        transactions.CheckSeriesAfterReading(197);
        EXPECT_EQ(Ids(transactions), ids);
    }
    // A message is shown for each of the two clashes, and none for the empty names.
    EXPECT_EQ(User().boxes.size(), 2u);
}

TEST_F(Transactions, ComeFromTheTablesOfAnOldClosing)
{
    const TempFolder folder;
    closing.closingFolder = folder.Path();
    // Voucher 5 is marked as not to be booked and ends up in series BE. Voucher 8 has an export
    // date, which makes it exported, and its memo field points to the first text of the memo file.
    // The file names differ in case on purpose of no matter to the import.
    folder.Write(u"verif.dbf", DbfTable({{"VERNR", "DATUM", "EXPORTDAT", "MEMO", "BOKASEJ"},
                                         {"5", "19991231", "", "", "t"},
                                         {"8", "19991231", "20000201", "1", "F"}}));
    // The tab divides the memo into the transaction's text and its comment.
    folder.Write(u"VERIF.DBT", MemoFile({"Årets skatt\tSe bilaga"}));
    // Rows find their voucher by its old number, which is then replaced: 8 becomes A1. The row of
    // voucher 6 has no voucher to go to and is left out.
    folder.Write(u"VERRAD.DBF", DbfTable({{"VERNR", "KONTO", "KREDIT", "INFO"}, {"8", "2510", "12.50", "Höst"}, {"6", "1930", "1", ""}}));
    transactions.ImportLegacyVoucherFiles();

    EXPECT_EQ(Ids(transactions), "A1,BE1");
    const CTrans& tax = *transactions.GetTransaction(0);
    EXPECT_EQ(std::tie(tax.text, tax.comment, tax.status), std::tuple("Årets skatt", "Se bilaga", TransStatus::Exported));
    EXPECT_EQ(tax.rows.at(0).GetDetails().text, "Höst");
    EXPECT_EQ(transactions.GetAccountDebitCredit(2510).credit, 12.50_kr);
    // No row names voucher 5, so it comes over without rows.
    EXPECT_TRUE(transactions.GetTransaction(1)->rows.empty());
}

} // namespace
