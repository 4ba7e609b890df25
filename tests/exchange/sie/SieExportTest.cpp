/*
 * Writes books to SIE files with CExpSIE and checks the outcome in two ways. The fixture tests
 * build small books by hand and compare the decoded text of the file, the voucher count and what
 * is left after a failed write. The others start from imported books, export them, and either
 * import the file again to compare the two sets of books or look at its balance lines.
 */
#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "exchange/sie/ExpSIE.h"
#include "exchange/sie/fixtures/ImportedExample.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

using namespace Qt::StringLiterals;

namespace {

class SieExport : public testing::Test, public TestBooks {
protected:
    // The file from the marker on, with "|" for each line end.
    QString Exported(SieExportKind kind, const QString& marker, UnbookedTransactions unbooked = UnbookedTransactions::Include)
    {
        EXPECT_TRUE(CExpSIE(*this).WriteFile(folder.Path(u"a.se"), kind, &count, unbooked));
        const QString text = DecodeText(folder.Read(u"a.se"), CodePage::Oem437).replace("\r\n", "|");
        // A marker that is not found gives -1, for which mid returns the whole text, so the failed
        // comparison shows the entire file.
        return text.mid(text.indexOf(marker));
    }

    static CTransRad Row(int account, const CNum2& amount, const RowDetails& details = {}, RowKind kind = RowKind::Ordinary)
    {
        CTransRad row;
        row.account = account;
        row.kind = kind;
        row.SetAmount(amount);
        row.SetDetails(details);
        return row;
    }

    TempFolder folder;
    // Starts at -1 so that an expected 0 proves that the export has set it.
    int count = -1;
};

TEST_F(SieExport, BalancesIncludeTheClosingTransactions)
{
    // The #GEN line carries the current date, so the clock is fixed to make it 20260302.
    Clock::Fix(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // Covers what could break a quoted field: the inner quotes are escaped, the line break becomes
    // one space, and the final backslash gets a space after it, as it would otherwise escape the
    // closing quote.
    company.FtgNamn = u"\"Åsa\"\r\nAB\\";
    company.KundNr = u"17";
    company.Adress = u"Gatan 1";
    closing.closingFolder = "/data/17/2025/";
    AddAccount(19300, 1000, 2.50_kr);
    AddAccount(3000, CNum2::Empty(), -7);
    CKonto& tax = AddAccount(1630);
    // The account has no balance of its own, so the closing row of -0.01 decides its sign: a
    // credit balance, which exports 7369 and not 7261.
    std::tie(tax.SRU1, tax.BASKONTOKR, tax.SRU1KREDIT) = std::tuple(7261, 2850, 7369);
    transactions.AddTransaction("A").rows = {Row(1630, -0.01_kr), Row(19300, 0.01_kr)};
    // The closing row of 0.01 lifts 19300 from 1000 to 1000.01, while last year's 2.50 serves both
    // as #UB -1 and as #IB 0. Account 3000 has no balance this year, so it gets #RES -1 but no
    // #RES 0 line.
    EXPECT_EQ(Exported(SieExportKind::Balances, "#"),
              R"(#FLAGGA 0|#FORMAT PC8|#SIETYP 1|#PROGRAM "Kelvo Vallkor" 2026.1|#GEN 20260302|#FNAMN "\"Åsa\" AB\ "|#FNR "17\2025"|)"
              R"(#ORGNR 559999-0016|#ADRESS "" "Gatan 1" "" ""|#RAR 0 20250101 20251231|#RAR -1 20240101 20241231|#KPTYP EUBAS97|)"
              R"(#KONTO 19300 "Konto 19300"|#SRU 19300 0|#KONTO 3000 "Konto 3000"|#SRU 3000 0|#KONTO 1630 "Konto 1630"|#SRU 1630 7369|)"
              R"(#UB 0 19300 1000.01|#UB -1 19300 2.50|#IB 0 19300 2.50|#RES -1 3000 -7.00|#UB 0 1630 -0.01|)");
    EXPECT_EQ(count, 0);
}

TEST_F(SieExport, BookkeepingGetsOnlyWhatIsToBeBooked)
{
    EXPECT_EQ(Exported(SieExportKind::TransactionsToBook, "#KPTYP"), "#KPTYP EUBAS97|||");

    transactions.AddTransaction("A").rows = {Row(1930, 1, {.project = "P9"})};
    // Has to run before the next transactions are added, so that this first one alone is marked
    // and stays out of the bookkeeping file.
    transactions.MarkAllExported();
    EXPECT_TRUE(HasExportedClosingTransactions(*this));
    transactions.AddTransaction("BE").rows = {Row(1930, 1)};
    CTrans& booked = transactions.AddTransaction("A");
    booked.text = "Rör 5\"";
    // An added row is written twice, as #RTRANS and as an equal #TRANS, a removed one as #BTRANS
    // alone. Without the removed row the voucher balances, 5 - 5 = 0. Details are told apart by
    // position, so a signature without text and quantity needs two empty fields before it.
    booked.rows = {Row(4010, 5, {.costCentre = "Syd"}, RowKind::Added),
                   Row(2440, -5, {.date = {2025, 12, 1}, .text = "Rad", .quantity = 1.5_num}, RowKind::Removed),
                   Row(2440, -5, {.date = {2025, 12, 1}, .signature = "ML"})};
    transactions.AddTransaction("A");
    EXPECT_EQ(Exported(SieExportKind::TransactionsToBook, "#DIM"),
              R"(#DIM 1 Resultatenhet|#OBJEKT 1 "Syd" "Syd"|#VER A 2 20251231 "Rör 5\""|{|#RTRANS 4010 { 1 "Syd" } 5.00    |)"
              R"(#TRANS 4010 { 1 "Syd" } 5.00    |#BTRANS 2440 {} -5.00 20251201 "Rad" 1.5 ""|)"
              R"(#TRANS 2440 {} -5.00 20251201 "" "" "ML"|}|)");
    // Of four transactions one is written: the first is already exported, the BE one is not for
    // booking, and the last has no rows. The voucher keeps its number, A 2, though A 1 is left
    // out.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Exported(SieExportKind::BalancesAndVouchers, "#DIM 6").startsWith("#DIM 6 Projekt|"));
    // With balances and vouchers the exported one and the BE one come along, which makes 3, and
    // the project P9 of the exported one brings in #DIM 6. The transaction without rows is still
    // left out.
    EXPECT_EQ(count, 3);
    Exported(SieExportKind::BalancesAndVouchers, "#", UnbookedTransactions::LeaveOut);
    // LeaveOut drops the voucher still to be booked, so 3 becomes 2.
    EXPECT_EQ(count, 2);
}

TEST_F(SieExport, FailureKeepsTheOldFile)
{
    EXPECT_FALSE(CExpSIE(*this).WriteFile(folder.Path(u"saknas/a.se"), SieExportKind::Balances));
    EXPECT_TRUE(User().LastText().startsWith("Kan ej skapa '"));
    // Makes the write step fail after the target already exists with the content "old", which must
    // then be untouched.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    EXPECT_FALSE(CExpSIE(*this).WriteFile(folder.Write(u"a.se", "old"), SieExportKind::Balances));
    // The hook is cleared before the file is read, and so that later tests can write again.
    SetFileFaultHook({});
    EXPECT_EQ(folder.Read(u"a.se"), "old");
}

TEST(SieRoundTrip, GivesTheSameBooksToTheOre)
{
    ImportedExample first;
    const TempFolder folder;
    for (const SieExportKind kind : {SieExportKind::Balances, SieExportKind::BalancesAndVouchers}) {
        MappedBooks second;
        ASSERT_TRUE(CExpSIE(first).WriteFile(folder.Path(u"a.se"), kind));
        ASSERT_TRUE(second.Import(folder.Path(u"a.se")));
        ASSERT_EQ(second.accounts.GetCount(), first.accounts.GetCount());
        for (const CKonto& a : first.accounts.All()) {
            const CKonto& b = *second.accounts.FindAccount(a.KONTONR);
            EXPECT_EQ(std::tie(a.KONTONAMN, a.BOKSALDO, a.FGSALDO), std::tie(b.KONTONAMN, b.BOKSALDO, b.FGSALDO));
        }
        // A file of kind Balances holds no vouchers, so the comparison ends with the accounts.
        if (kind == SieExportKind::Balances)
            continue;
        EXPECT_EQ(second.importedVouchers.GetSieDims(), first.importedVouchers.GetSieDims());
        EXPECT_EQ(second.importedVouchers.GetSieObjekts(), first.importedVouchers.GetSieObjekts());
        // Stops the test on a wrong count, since the loop below dereferences each position up to
        // 199 in both books.
        ASSERT_EQ(second.importedVouchers.GetCount(), 200);
        for (int position = 0; position < 200; ++position) {
            const CTrans &a = *first.importedVouchers.GetTransaction(position), &b = *second.importedVouchers.GetTransaction(position);
            // Rows are compared pairwise in order, and a different number of rows also counts as
            // unequal.
            EXPECT_TRUE(a.text == b.text && std::ranges::equal(a.rows, b.rows, &CTransRad::Equals)) << a.FormatVoucherId();
        }
    }
    // Neither the exports nor the imports may have shown the user a message.
    EXPECT_EQ(User().Texts(), QStringList());
}

// A bookkeeping file may give a row its text, quantity or signature without a date of its own, which is then the voucher's. The file
// cannot give them without a date, so the export dates such a row as its voucher and they go along; a row with nothing to say stays
// without one.
TEST(SieRoundTripOfRowDetails, KeepsWhatARowWithoutItsOwnDateSays)
{
    const TempFolder folder;
    MappedBooks first;
    // After the amount come date, text, quantity and signature by position, so each of the first
    // three rows fills a different one and leaves the date empty. The rows add up to zero: 400 +
    // 100 - 300 - 200.
    ASSERT_TRUE(first.Import(folder.Write(u"bok.se", "#KONTO 1930 Bank\n#KONTO 2440 Lev\n#KONTO 4010 Varor\n#KONTO 6570 Bankkostnader\n"
                                                     "#VER A 1 20250315 Inkop\n{\n#TRANS 4010 {} 400.00 \"\" \"\" \"\" \"AB\"\n"
                                                     "#TRANS 6570 {} 100.00 \"\" \"\" 2.5\n#TRANS 2440 {} -300.00 \"\" \"Lev 7\"\n"
                                                     "#TRANS 1930 {} -200.00\n}\n")));
    ASSERT_TRUE(CExpSIE(first).WriteFile(folder.Path(u"a.se"), SieExportKind::BalancesAndVouchers));
    MappedBooks second;
    ASSERT_TRUE(second.Import(folder.Path(u"a.se")));
    ASSERT_EQ(second.importedVouchers.GetCount(), 1);
    const std::vector<CTransRad>& rows = second.importedVouchers.GetTransaction(0)->rows;
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        QString text, quantity, signature;
        bool dated;
    } expected[] = {{"", "", "AB", true}, {"", "2.5", "", true}, {"Lev 7", "", "", true}, {"", "", "", false}};
    for (size_t row = 0; row < rows.size(); ++row) {
        const RowDetails details = rows[row].GetDetails();
        EXPECT_EQ(details.text, expected[row].text) << row;
        // An empty quantity is compared as an empty text, which keeps it apart from a quantity of
        // zero.
        EXPECT_EQ(details.quantity.IsEmpty() ? QString() : SieNumberText(details.quantity), expected[row].quantity) << row;
        EXPECT_EQ(details.signature, expected[row].signature) << row;
        EXPECT_EQ(details.date.HasDate(), expected[row].dated) << row;
        if (expected[row].dated) {
            EXPECT_EQ(CPDate(details.date), CPDate(2025, 3, 15)) << row;
        }
    }
}

// A sole trader's file whose last-year closing balances do not yet hold last year's result (210 000), which its opening balances have
// moved to the owner's equity and taken the withdrawals with it: the export opens the year as the file did, so that its opening
// balances add up to zero, and last year keeps its own closing balances.
TEST(SieExportOfOpeningBalances, OpensTheYearAsTheBookkeepingsFileDid)
{
    const TempFolder folder;
    MappedBooks books;
    // Last year's closing balances add up to 84000 - 54000 + 180000 = 210000, the result that #RES
    // -1 holds with the opposite sign. The opening balances add up to 84000 - 84000 = 0.
    const QString file = folder.Write(u"firma.se", "#KONTO 1930 Bank\n#KONTO 2010 Eget kapital\n#KONTO 2013 Uttag\n#KONTO 3041 Tjanster\n"
                                                   "#IB 0 1930 84000\n#IB 0 2010 -84000\n#UB 0 1930 159800\n#UB 0 2010 -84000\n"
                                                   "#UB 0 2013 250000\n#UB -1 1930 84000\n#UB -1 2010 -54000\n#UB -1 2013 180000\n"
                                                   "#RES 0 3041 -325800\n#RES -1 3041 -210000\n");
    ASSERT_TRUE(books.Import(file));
    ASSERT_TRUE(CExpSIE(books).WriteFile(folder.Path(u"a.se"), SieExportKind::Balances));
    const QStringList lines = DecodeText(folder.Read(u"a.se"), CodePage::Oem437).split(u"\r\n"_s);
    // Account 2013 has no #IB line in the file but is written with 0.00, not with its closing
    // 180000, which would upset the sum.
    EXPECT_EQ(lines.filter(u"#IB "_s), QStringList({u"#IB 0 1930 84000.00"_s, u"#IB 0 2010 -84000.00"_s, u"#IB 0 2013 0.00"_s}));
    EXPECT_EQ(lines.filter(u"#UB -1 "_s), QStringList({u"#UB -1 1930 84000.00"_s, u"#UB -1 2010 -54000.00"_s, u"#UB -1 2013 180000.00"_s}));

    // Without the file's opening balances the year opens with last year's closing balances.
    for (CKonto& account : books.accounts.All())
        account.IBSALDO.SetEmpty();
    // Now there is nothing else to open with, so last year's balances are used even though they
    // are 210000 off.
    ASSERT_TRUE(CExpSIE(books).WriteFile(folder.Path(u"a.se"), SieExportKind::Balances));
    EXPECT_EQ(DecodeText(folder.Read(u"a.se"), CodePage::Oem437).split(u"\r\n"_s).filter(u"#IB "_s),
              QStringList({u"#IB 0 1930 84000.00"_s, u"#IB 0 2010 -54000.00"_s, u"#IB 0 2013 180000.00"_s}));

    // Last year's closing balances that add up open the year, though the file's opening balances differ.
    MappedBooks balanced;
    // With -264000 last year's closing balances give 84000 - 264000 + 180000 = 0, so they win over
    // the file's own #IB of -84000 for 2010.
    ASSERT_TRUE(balanced.Import(folder.Write(u"firma2.se", folder.Read(u"firma.se").replace("#UB -1 2010 -54000", "#UB -1 2010 -264000"))));
    ASSERT_TRUE(CExpSIE(balanced).WriteFile(folder.Path(u"a.se"), SieExportKind::Balances));
    EXPECT_EQ(DecodeText(folder.Read(u"a.se"), CodePage::Oem437).split(u"\r\n"_s).filter(u"#IB "_s),
              QStringList({u"#IB 0 1930 84000.00"_s, u"#IB 0 2010 -264000.00"_s, u"#IB 0 2013 180000.00"_s}));
}

} // namespace
