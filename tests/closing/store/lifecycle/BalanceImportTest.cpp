/*
 * Runs the import of balances from SIE files, the SIE exports, the link to accounting programs and
 * the opening of a closing against example books and a scripted user. A typical import test writes
 * a changed copy of the example file, queues the user's answers in the order of the questions,
 * runs the update, and compares the texts shown, the rows offered and the balances in the books.
 * Answers and picked files must be queued before the call that uses them. Fault hooks, accounting
 * links and backups are set for a part of a test and taken away again before it ends.
 */
#include "closing/store/lifecycle/BalanceImport.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Settings.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/AccountingLink.h"
#include "closing/store/lifecycle/ChangedBalances.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "closing/store/lifecycle/SieExport.h"
#include "closing/store/lifecycle/SourceFiles.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

// Accepts what the update would change, as the dialog's "Godkänn alla" does.
class ApprovingDialog : public IChangedAccountsDialog {
public:
    explicit ApprovingDialog(Books& books) : books(books) {}

    // Copies the rows out before ApplyAll changes the books, so a test can compare what was
    // offered with what the books hold afterwards. The update takes the dialog's word for whether
    // the changes were applied.
    bool Run(CImportSIEKonto& source, const QList<ChangedAccount>& changes, PreviousYearValues previousYear) override
    {
        ChangedBalances model(books, source, changes, previousYear);
        for (int row = 0; row < model.GetRowCount(); ++row)
            rows.push_back(model.GetRow(row));
        return model.ApplyAll(true) == ChangedBalances::Outcome::Applied;
    }

    Books& books;
    // Grows with each run and is not emptied, so a test that counts rows uses a dialog for one
    // update.
    std::vector<ChangedBalances::Row> rows;
};

class BalanceImport : public testing::Test {
protected:
    ExampleClosing data;
    // Bound to the books inside data, so data must be declared before it.
    Books& books = data.books;
    TempFolder files;

    // The example file with lines replaced.
    QString ChangedExample(const std::vector<std::pair<QByteArray, QByteArray>>& replacements) const
    {
        QByteArray bytes = ReadTestFile(ExampleSiePath());
        // The replacements are made in turn, each on the result of those before it, and each
        // changes every occurrence of its text. Texts that end in a space or hold the whole amount
        // keep other lines from matching.
        for (const auto& [from, to] : replacements) {
            // A text that is not in the example would change nothing, and the test would then run
            // on the plain example file; the check names the missing text.
            EXPECT_TRUE(bytes.contains(from)) << from.toStdString();
            bytes.replace(from, to);
        }
        // The name is the same for each call, so a test is done with one changed file before it
        // makes the next.
        return files.Write(u"changed.se", bytes);
    }
};

TEST_F(BalanceImport, UpdatesTheBalancesThatChangedAndAddsNewAccounts)
{
    // The bank rises by 100.00, from 1 666 783.36 to 1 666 883.36, and the new account 1941 adds
    // 250.00. Nothing offsets the 350.00, so a second question follows the one about last year's
    // values.
    const QString changed = ChangedExample({{"#UB 0 1930 1666783.36", "#UB 0 1930 1666883.36"},
                                            {"#UB 0 1910 ", "#KONTO 1941 \"Sparkonto\"\r\n#UB 0 1941 250.00\r\n#UB 0 1910 "}});
    ApprovingDialog dialog(books);
    // The changed balances have no other side.
    User().Answer(u"Nej").Answer(u"Fortsätt");

    // The first path gives the balances and the second the vouchers; an empty second path means
    // that no vouchers file comes with them.
    ASSERT_TRUE(UpdateBalancesFromSie(data, {changed, {}}, SieOrigin::ChosenFile, &dialog));

    EXPECT_EQ(User().boxes.front().text, "Ska även föregående års värden importeras?");
    ASSERT_EQ(dialog.rows.size(), 2U);
    // Row 0 is 1930 and row 1 is 1941; the two names are listed here the other way round, and so
    // are the rows given to std::tie.
    const auto& [newAccount, bank] = std::tie(dialog.rows[1], dialog.rows[0]);
    // The cells are account, name, the closing's balance and the file's balance. Thousands are
    // parted by a no-break space, so an ordinary space in the expected text would not match.
    EXPECT_EQ(bank.cells, (std::array<QString, 4>{"1930", "Företagskonto", "1\u00A0666\u00A0783,36", "1\u00A0666\u00A0883,36"}));
    EXPECT_EQ(bank.changed, (std::array{false, false, true, false}));
    // An account that the closing lacks has no balance to show, so the cell says that it is new.
    // Its number and name are marked as changed too, unlike those of the bank.
    EXPECT_EQ(newAccount.cells[ChangedBalances::PreviousBalance], "Nytt Konto");
    EXPECT_EQ(newAccount.changed, (std::array{true, true, true, false}));
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666883.36_kr);
    EXPECT_EQ(books.accounts.GetBalance(1941), 250.00_kr);
    EXPECT_EQ(books.accounts.GetAccountName(1941), "Sparkonto");
    EXPECT_TRUE(books.closing.IsModified());
    // Without the vouchers file, the closing keeps no vouchers that might not fit the new balances.
    EXPECT_EQ(books.importedVouchers.GetCount(), 0);
}

// The client's program leaves out the #KONTO line of an account that it no longer uses, and still gives last year's balance.
TEST_F(BalanceImport, AnAccountThatTheFileGivesNoNameKeepsItsName)
{
    const QString changed = ChangedExample({{"#KONTO 6570 \"Bankkostnader\"\r\n", ""}, {"#RES 0 6570 3000.00", "#RES 0 6570 3100.00"}});
    ApprovingDialog dialog(books);
    User().Answer(u"Nej").Answer(u"OK");

    ASSERT_TRUE(UpdateBalancesFromSie(data, {changed, {}}, SieOrigin::ChosenFile, &dialog));

    EXPECT_TRUE(User().boxes[1].text.contains(u"Följande konton saknar benämning: 6570"));
    // The file differs in two places, but only the balance makes a row: a missing name is told in
    // a message and is not offered as a change to an empty name.
    ASSERT_EQ(dialog.rows.size(), 1U);
    EXPECT_EQ(dialog.rows[0].cells[1], "Bankkostnader");
    EXPECT_EQ(dialog.rows[0].changed, (std::array{false, false, true, false}));
    EXPECT_EQ(books.accounts.GetBalance(6570), 3100.00_kr);
    EXPECT_EQ(books.accounts.GetAccountName(6570), "Bankkostnader");
}

TEST_F(BalanceImport, RecordsWhereTheBalancesCameFrom)
{
    const QString changed = ChangedExample({{"#UB 0 1930 1666783.36", "#UB 0 1930 1666883.36"}});
    ApprovingDialog dialog(books);
    User().Answer(u"Nej").Answer(u"Fortsätt");
    // One file is given for both balances and vouchers, as when a single SIE 4 file holds the two.
    ASSERT_TRUE(UpdateFromSieFiles(data, {changed, changed}, &dialog));
    // The text has a part for each file with a tab between them. With the same file in both places
    // the first part is left empty, so the path stands once, after the tab.
    EXPECT_EQ(books.closing.sieSources, "\t" + changed);
    // The setting keeps the folder of the file, not its path.
    EXPECT_EQ(ReadSettingString(u"SiePath"), files.Path());
    // The vouchers of the file come in with its balances.
    EXPECT_EQ(books.importedVouchers.GetCount(), 200);

    // The bureau product stored a SIE file but no mapping table for the year.
    WriteTestFile(books.settings.GetSieFolder(SieFolder::FromSetting) + "klient.se", ReadTestFile(changed));
    // Emptied so that the count below holds just what the bureau update shows.
    User().boxes.clear();
    EXPECT_FALSE(UpdateFromBureau(data, &dialog));
    ASSERT_EQ(User().boxes.size(), 1U);
    EXPECT_TRUE(User().LastText().startsWith(u"Ingen data till räkenskapsår 2025-01-01 - 2025-12-31 hittades i"));
}

// Three files made from the example: one with another chart, which is refused outright, one with
// another year and one without a current year, which are put to the user. After a "Nej" the bank
// must still have the closing's balance.
TEST_F(BalanceImport, RefusesAFileOfAnotherChartOrYear)
{
    const QString otherChart = ChangedExample({{"#KPTYP EUBAS97", "#KPTYP BAS95"}});
    User().Answer(u"Ja");
    // No dialog is given here or in the other refusals of this test, as each import ends before
    // there are changed balances to show.
    EXPECT_FALSE(UpdateBalancesFromSie(data, {otherChart, {}}, SieOrigin::ChosenFile, nullptr));
    EXPECT_EQ(User().LastText(), "Importfilen har inte samma kontoplan som vallkoret.");

    const QString otherYear = ChangedExample({{"#RAR 0 20250101 20251231", "#RAR 0 20240101 20241231"}});
    // The reader asks about the dates, and then the import about the year.
    User().Answer(u"Ja").Answer(1).Answer(u"Nej");
    EXPECT_FALSE(UpdateBalancesFromSie(data, {otherYear, {}}, SieOrigin::ChosenFile, nullptr));
    EXPECT_EQ(User().LastText(), "Bokföringsåret stämmer inte med importfilens. Vill du trots detta importera?");
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);

    // A file that names no year is told as one, not as one of another year.
    const QString noYear = ChangedExample({{"#RAR 0 20250101 20251231", "#RAR -2 20230101 20231231"}});
    User().Answer(u"Nej");
    EXPECT_FALSE(UpdateBalancesFromSie(data, {noYear, {}}, SieOrigin::ChosenFile, nullptr));
    EXPECT_EQ(User().LastText(), "Importfilen anger inget räkenskapsår. Vill du trots detta importera?");
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
}

// A file of another company is named before its balances are taken, also where its number fails the check digit, as made-up and
// mistyped numbers do: such a number was read as none, and the other company's books came in without a word.
TEST_F(BalanceImport, NamesAnotherCompanysNumberBeforeTakingItsFile)
{
    // The first number passes the check digit and the second fails it: with every other digit
    // doubled and the digits of the products added, the sums are 40 and 39, and a valid number
    // gives a multiple of ten.
    for (const QByteArray number : {"556934-5183", "559512-3405"}) {
        const QString other = ChangedExample({{"#ORGNR 559999-0016", "#ORGNR " + number}});
        User().boxes.clear();
        // The first answer declines last year's values; the second cancels at the question that
        // names the other company.
        User().Answer(u"Nej").Answer(u"Avbryt");
        EXPECT_FALSE(UpdateBalancesFromSie(data, {other, {}}, SieOrigin::ChosenFile, nullptr)) << number.toStdString();
        EXPECT_TRUE(User().LastText().startsWith(QStringLiteral("SIE-filen du har valt gäller organisationsnummer ") +
                                                 QString::fromLatin1(number) + QStringLiteral(", inte vallkorets 559999-0016.")))
            << User().LastText().toStdString();
    }
}

// The example saved as UTF-16 read as a file without accounts: past the question about its year, the update offered to take every
// balance to 0 and the vouchers away.
TEST_F(BalanceImport, RefusesAFileInAnEncodingItCannotRead)
{
    // Latin-1 gives one character for each byte, so no byte of the example is lost or refused on
    // the way to UTF-16.
    const QString text = QString::fromLatin1(ReadTestFile(ExampleSiePath()));
    // The two bytes in front are the mark of little-endian UTF-16. The units follow in the
    // machine's own order, two bytes each, which agrees with the mark on a little-endian machine.
    const QString utf16 = files.Write(u"utf16.se", "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    ApprovingDialog dialog(books);
    User().Answer(u"Nej");
    EXPECT_FALSE(UpdateBalancesFromSie(data, {utf16, utf16}, SieOrigin::ChosenFile, &dialog));
    EXPECT_TRUE(User().LastText().startsWith("Filen innehåller inga SIE-poster")) << User().LastText();
    EXPECT_TRUE(dialog.rows.empty());
    // The vouchers are checked beside the balance because an update can take them away, as one
    // without a vouchers file does. Both must be as the example has them.
    EXPECT_EQ(std::tuple(books.accounts.GetBalance(1930), books.importedVouchers.GetCount()), std::tuple(1666783.36_kr, 200));
}

// An import file that names no year, whose vouchers lie in another year than the closing's: the question proposes the year that holds
// them, not today's.
TEST_F(BalanceImport, ProposesTheYearOfTheVouchersOfAFileWithoutOne)
{
    // The file has no #RAR line and no balances. Its vouchers of 2 May and 28 December 2018 are
    // all that can tell the year, and neither lies on the first or last day of the year proposed.
    const QString file = files.Write(u"kassa.si", "#SIETYP 4\r\n#KONTO 1910 Kassa\r\n#KONTO 3001 Försäljning\r\n"
                                                  "#VER \"K\" \"\" 20180502\r\n{\r\n#TRANS 1910 {} 100\r\n#TRANS 3001 {} -100\r\n}\r\n"
                                                  "#VER \"K\" \"\" 20181228\r\n{\r\n#TRANS 1910 {} 50\r\n#TRANS 3001 {} -50\r\n}\r\n");
    User().Answer(u"Nej");
    EXPECT_FALSE(UpdateBalancesFromSie(data, {file, {}}, SieOrigin::ChosenFile, nullptr));
    EXPECT_EQ(User().LastText(), "Importfilen anger inget räkenskapsår, och dess verifikationer ligger i räkenskapsåret 2018-01-01 - "
                                 "2018-12-31, inte i vallkorets. Välj Nej och ange räkenskapsåret 2018-01-01 - 2018-12-31 för vallkoret, "
                                 "eller Ja för att ändå importera utan verifikationerna utanför vallkorets period.");
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
}

// The start of the closing decides, not its whole period. For a file of 2025, a start on 1 January
// or 1 July fits, while the day before the year and the day after it do not. A closing without a
// start fits, and a file without a year does not.
TEST(SieFiscalYear, FitsWhenTheClosingStartsWithinTheFilesYear)
{
    const TestBooks books;
    const struct {
        CPDate closingStart;
        QString fileYear;
        bool fits;
    } cases[] = {{CPDate(2025, 1, 1), "20250101-20251231", true},    {CPDate(2025, 7, 1), "20250101-20251231", true},
                 {CPDate(2024, 12, 31), "20250101-20251231", false}, {CPDate(2026, 1, 1), "20250101-20251231", false},
                 {CPDate::Unset(), "20240101-20241231", true},       {CPDate(2025, 1, 1), "", false}};
    for (const auto& [start, text, fits] : cases) {
        User().boxes.clear();
        EXPECT_EQ(CheckSieFiscalYear(books, start, text, SieOrigin::AccountingProgram), fits) << text.toStdString();
        // A misfit is told in one box and a fit in none; the boxes are emptied for each case so
        // that the counts do not add up.
        EXPECT_EQ(User().boxes.size(), fits ? 0U : 1U);
    }
}

// With imp1.se and imp2.se in the folder, the next free name is imp3.se. The files are empty, so
// their names alone decide.
TEST(SieExchangeFiles, TakeTheFirstFreeNameAndDescribeTheirSource)
{
    TempFolder folder;
    folder.Write(u"imp1.se", "");
    folder.Write(u"imp2.se", "");
    EXPECT_EQ(NextImportFileName(folder.Path()), folder.Path(u"imp3.se"));

    // Paths that differ only in case count as the same file: the first part is left empty and the
    // second path is given as written. Different files give both paths with the tab between them.
    EXPECT_EQ((SieFiles{"/a/b.se", "/a/B.se"}.GetSourceText()), "\t/a/B.se");
    EXPECT_EQ((SieFiles{"/a/b.se", "/a/c.se"}.GetSourceText()), "/a/b.se\t/a/c.se");
    // A program that is fetched from gives the same words for balances and vouchers. Plain SIE
    // files give an empty text, as no program is the source then.
    EXPECT_EQ(GetAccountingImportSourceText(AccountingProgram::Pallas), "Imp. från Kelvo Pallas.\tImp. från Kelvo Pallas.");
    EXPECT_EQ(GetAccountingImportSourceText(AccountingProgram::SieFiles), "");

    RememberSieFolder(folder.Path(u"imp1.se"));
    EXPECT_EQ(ReadSettingString(u"SiePath"), folder.Path());
}

// Cancelled and Kept both leave the books as they are, but are told apart in the answer. After a
// "Ja" the accounts and the vouchers go together.
TEST_F(BalanceImport, ClearsTheChartOnlyWhenTheUserAgrees)
{
    User().Answer(u"Avbryt");
    EXPECT_EQ(ClearChartForImport(books, ChartQuestion::RemoveAndReimport), ChartAnswer::Cancelled);
    User().Answer(u"Nej");
    EXPECT_EQ(ClearChartForImport(books, ChartQuestion::RemoveAndReimport), ChartAnswer::Kept);
    EXPECT_EQ(books.importedVouchers.GetCount(), 200);

    User().Answer(u"Ja");
    EXPECT_EQ(ClearChartForImport(books, ChartQuestion::AnnounceRemoval), ChartAnswer::Cleared);
    EXPECT_EQ(books.accounts.GetCount(), 0);
    EXPECT_EQ(books.importedVouchers.GetCount(), 0);
    // The chart is already empty, so this call clears without asking: four calls in the test have
    // shown three boxes.
    EXPECT_EQ(ClearChartForImport(books, ChartQuestion::Remove), ChartAnswer::Cleared);
    EXPECT_EQ(User().boxes.size(), 3U);
}

// The example's balances and vouchers go to a disk that runs full, and then to a folder that cannot be written: each time the user
// learns why, and the file of the name from before stays as it was.
TEST_F(BalanceImport, AnSieExportThatTheDiskRefusesSaysWhyAndKeepsTheOldFile)
{
    const QString path = files.Write(u"export.se", "old");
    // True makes the step fail. The target is not looked at, so a write to any file fails until
    // the hook is taken away.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    User().Pick(path);
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::BalancesAndVouchers));
    // The hook is taken away before the next export, which must fail by itself at a folder that
    // was not created.
    SetFileFaultHook({});
    EXPECT_EQ(User().Texts(), QStringList{"Exporten avbruten.\n\nDet finns inte tillräckligt med utrymme på disken."});
    EXPECT_EQ(files.Read(u"export.se"), "old");

    User().boxes.clear();
    const QString missing = files.Path(u"saknas/export.se");
    User().Pick(missing);
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::Balances));
    // Here the file cannot even be created, and two boxes come: the first names the path, the
    // second gives the reason. The failed write above gave one box.
    EXPECT_EQ(User().Texts(),
              (QStringList{"Kan ej skapa '" + missing + "'.", "Exporten avbruten.\n\nDet går inte att hitta filen eller mappen."}));
}

// The first export fails and must leave the order unstamped and still to be sent; the second goes
// through, stamps it, and leaves nothing for a third.
TEST_F(BalanceImport, StampsTheOrdersExportOnlyWhenTheFileWasWritten)
{
    CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
    transaction.date = CPDate(2025, 12, 31);
    // 500.00 and -500.00 sum to 0, so the export does not stop at the question about a transaction
    // that does not balance.
    for (const auto& [account, amount] : {std::pair{6071, 500.00_kr}, std::pair{1930, -500.00_kr}}) {
        CTransRad& row = transaction.rows.emplace_back();
        row.account = account;
        row.SetAmount(amount);
    }
    books.transactions.RecalculateAll();
    const QString path = files.Path(u"orders.si");

    // Writing succeeds here and the renaming fails: even when the text has been written, the order
    // must not count as exported before the file has its own name.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Rename; });
    User().Pick(path);
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::BookkeepingOrders));
    SetFileFaultHook({});
    EXPECT_EQ(User().LastText(), "Exporten avbruten.\n\nDet finns inte tillräckligt med utrymme på disken.");
    EXPECT_TRUE(books.closing.eventStamps.transactionsExportedToSie.when.GetText().isEmpty());

    // The answers follow the export's course: the file, then whether the orders shall be marked as
    // exported, then the message that it is done.
    User().Pick(path).Answer(u"Ja").Answer(u"OK");
    EXPECT_TRUE(ExportSieFile(data, SieExportCommand::BookkeepingOrders));
    // The proposed name is made of the kind of export, the company's name and the last day of the
    // year. The user picks another name, and the file is written under that one.
    EXPECT_EQ(User().fileRequests.back().fileName, "BokOrder_Björkängens Cykel AB_2025-12-31.si");
    // The documents folder, as for the other exports and the printouts.
    EXPECT_EQ(AppendPathWithSlash(User().fileRequests.back().folder), books.settings.GetDocumentsFolder());
    // The stamp is the day of the export, compared with a fixed day, so the test needs the
    // program's clock to stand at it.
    EXPECT_EQ(books.closing.eventStamps.transactionsExportedToSie.when.GetText(), "2026-03-16");
    EXPECT_FALSE(books.transactions.HasTransactionsToBook());
    EXPECT_EQ(User().LastText(), "Export av Bokföringsorder är klar.\n\nFilen: " + path + "\n1 verifikation.");

    // The order is marked by now, so the export ends with a message and asks for no file.
    User().boxes.clear();
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::BookkeepingOrders));
    EXPECT_EQ(User().Texts(), QStringList{"Det finns inga transaktioner att exportera. Exporten avbryts."});
}

// A closing opened for reading sends its orders after the user agrees, and never offers to mark them; the SIE 4 file leaves a
// voucher marked "Bokföres ej" out unless the user asks for it.
TEST_F(BalanceImport, WriteProtectedOrdersAndVouchersNotToBeBooked)
{
    CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
    transaction.date = CPDate(2025, 12, 31);
    for (const auto& [account, amount] : {std::pair{6071, 500.00_kr}, std::pair{1930, -500.00_kr}}) {
        CTransRad& row = transaction.rows.emplace_back();
        row.account = account;
        row.SetAmount(amount);
    }
    books.transactions.RecalculateAll();
    // False here means that the closing is write-protected. It is set after the transaction is in
    // place, and set back before the second half of the test.
    books.company.LasSkriv = false;
    const QString orders = files.Path(u"orders.si");
    // The question about write protection comes before the file choice. No answer is queued for
    // marking the orders, since that question must not come.
    User().Answer(u"Ja").Pick(orders).Answer(u"OK");
    EXPECT_TRUE(ExportSieFile(data, SieExportCommand::BookkeepingOrders));
    EXPECT_EQ(User().Texts().first(),
              "Vallkoret är skrivskyddat. Bokföringsorder kommer inte att kunna markeras som exporterade. Ska export göras?");
    EXPECT_FALSE(User().Texts().contains("Ska bokföringsorder markeras som exporterade?"));
    // The order has been written to the file but could not be marked, so it still counts as one to
    // book.
    EXPECT_TRUE(books.transactions.HasTransactionsToBook());
    EXPECT_TRUE(files.Read(u"orders.si").contains("#TRANS 6071"));
    books.company.LasSkriv = true;

    transaction.status = TransStatus::NotToBeBooked;
    QStringList counts;
    for (const QStringView answer : {u"Nej", u"Ja"}) {
        User().boxes.clear();
        const QString path = files.Path(answer.toString() + ".se");
        User().Answer(answer).Pick(path).Answer(u"OK");
        EXPECT_TRUE(ExportSieFile(data, SieExportCommand::BalancesAndVouchers));
        EXPECT_EQ(User().Texts().first(), "Vill du att verifikationer med status 'Bokföres ej' ska ingå i SIE4-filen?");
        // The message ends with the number of vouchers on a line of its own; section with -1 takes
        // the part after the last line break.
        counts << User().LastText().section(u'\n', -1);
    }
    // The example has 200 vouchers. "Nej" leaves the marked transaction out, and "Ja" adds it as
    // number 201.
    EXPECT_EQ(counts, (QStringList{"200 verifikationer.", "201 verifikationer."}));
}

TEST_F(BalanceImport, ExportWaitsForTheEditedTransactionAndOffersTheClosingCheck)
{
    bool editing = true;
    int checksShown = 0;
    // Both functions hold references to the variables above, so setting editing to false later
    // changes what the same windows object answers.
    const SieExportWindows windows{.isClosingTransactionBeingEdited = [&editing] { return editing; },
                                   .showClosingCheck = [&checksShown] { ++checksShown; }};
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::Balances, windows));
    EXPECT_EQ(User().Texts(), QStringList{"Du måste avsluta ändringen i aktuell vallkorstransaktion innan export kan göras"});
    EXPECT_TRUE(User().fileRequests.empty());

    editing = false;
    CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
    transaction.date = CPDate(2025, 12, 31);
    // One row of 500.00 without a counter row gives a transaction that does not balance.
    transaction.rows.emplace_back().account = 6071;
    transaction.rows.back().SetAmount(500.00_kr);
    books.transactions.RecalculateAll();
    User().boxes.clear();
    // No answer is queued, and the export must then end without asking for a file.
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::Balances, windows));
    ASSERT_EQ(User().boxes.size(), 1U);
    const MessageRequest& question = User().boxes.back();
    EXPECT_EQ(question.text, "Det finns någon transaktion som inte balanserar. Fortsätt med exporten ändå?");
    // The default button and the cancel button are the same one, so neither Enter nor Escape goes
    // on with an unbalanced export.
    EXPECT_EQ(std::tuple(question.icon, question.defaultButton, question.cancelButton), std::tuple(BoxIcon::Warning, 2, 2));
    // The third way out ends the export as a cancel does, but also shows the closing check, once.
    User().Answer(u"Gå till vallkorskontrollen");
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::Balances, windows));
    EXPECT_EQ(checksShown, 1);
    EXPECT_TRUE(User().fileRequests.empty());
}

// A closing transaction saved with a difference, as "Fortsätt ändå" lets the user save it, is named before the orders go out also once
// the closing has been closed and opened again.
TEST_F(BalanceImport, AnUnbalancedTransactionIsNamedBeforeTheOrdersGoOutAfterTheClosingIsOpenedAgain)
{
    const int count = books.transactions.GetCount();
    CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
    transaction.date = CPDate(2025, 12, 31);
    // 700.00 against -500.00 leaves a difference of 200.00, which must survive being saved and
    // read back.
    for (const auto& [account, amount] : {std::pair{6071, 700.00_kr}, std::pair{1930, -500.00_kr}}) {
        CTransRad& row = transaction.rows.emplace_back();
        row.account = account;
        row.SetAmount(amount);
    }
    books.transactions.RecalculateAll();
    books.closing.SetModified();
    ASSERT_TRUE(data.SaveChanges());
    // The closing is read anew from its files, so the reference to the transaction is not used
    // after this; the count shows that it came back once.
    ASSERT_TRUE(data.Reopen().IsOpened());
    ASSERT_EQ(books.transactions.GetCount(), count + 1);

    User().boxes.clear();
    User().Answer(u"Avbryt");
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::BookkeepingOrders));
    EXPECT_EQ(User().Texts(), QStringList{"Det finns någon transaktion som inte balanserar. Fortsätt med exporten ändå?"});
    EXPECT_TRUE(User().fileRequests.empty());
}

// An accounting program that the user can choose and whose version reads the orders only from its own import.
class ManualImportLink : public IAccountingLink {
public:
    explicit ManualImportLink(Books& books) : books(books) {}
    bool IsInstalled(AccountingProgram program) const override { return program == AccountingProgram::Torvik; }
    // Does what a user's choice would do: sets the closing's program, here to the one that needs a
    // manual import, and reports that a choice was made.
    bool ChooseProgram(Offer) override
    {
        ++choices;
        books.closing.accountingProgram = AccountingProgram::Torvik;
        return true;
    }
    std::optional<SieFiles> ExportSieFiles(AccountingProgram, const CPDate&, const QString&) override { return std::nullopt; }
    bool NeedsManualImport(AccountingProgram program) const override { return program == AccountingProgram::Torvik; }
    // Counts the calls, as the test requires that a program that imports by hand is not handed the
    // orders through the link.
    bool ImportOrders(AccountingProgram, const QString&, int) override
    {
        ++handOvers;
        return true;
    }

    Books& books;
    int choices = 0;
    int handOvers = 0;
};

// A program that reads orders by itself gets them through a file: the user is told so, chooses
// where it goes, and the link has no part in the transfer. The orders are marked as exported all
// the same.
TEST_F(BalanceImport, OrdersToAProgramThatReadsThemItselfGoThroughTheSieFileAndThePagesAreRefreshed)
{
    CTrans& transaction = books.transactions.AddTransaction(books.closing.voucherSeries);
    transaction.date = CPDate(2025, 12, 31);
    for (const auto& [account, amount] : {std::pair{6071, 500.00_kr}, std::pair{1930, -500.00_kr}}) {
        CTransRad& row = transaction.rows.emplace_back();
        row.account = account;
        row.SetAmount(amount);
    }
    books.transactions.RecalculateAll();
    int refreshes = 0;
    const SieExportWindows windows{.refreshPages = [&refreshes] { ++refreshes; }};

    // A cancelled file choice changes nothing that a page shows.
    EXPECT_FALSE(ExportSieFile(data, SieExportCommand::Balances, windows));
    EXPECT_EQ(refreshes, 0);

    ManualImportLink link(books);
    // The link lives in the test's body and data outlives it, so the pointer is set to null again
    // after the export.
    data.accountingLink = &link;
    // Plain SIE files stand for no program, so the export must first let the user choose one,
    // which the link counts.
    books.closing.accountingProgram = AccountingProgram::SieFiles;
    const QString path = files.Path(u"orders.si");
    // In turn: the notice of what will happen, the file, the question about marking the orders,
    // and the message that the export is done.
    User().Answer(u"OK").Pick(path).Answer(u"Ja").Answer(u"OK");
    EXPECT_TRUE(ExportOrdersToAccountingProgram(data, windows));
    data.accountingLink = nullptr;
    EXPECT_EQ(link.choices, 1);
    EXPECT_EQ(link.handOvers, 0);
    ASSERT_FALSE(User().boxes.empty());
    EXPECT_EQ(User().boxes.front().text,
              "I nästa dialog anger du var sie-filen ska sparas.\r\n\r\nDärefter startar du Kelvo Torvik och läser in filen.");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(books.transactions.HasTransactionsToBook());
    EXPECT_EQ(User().LastText(), "Export av Bokföringsorder är klar.\n\nFilen: " + path + "\n1 verifikation.");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(BalanceImport, AsksBeforeTakingBalancesThatDoNotBalance)
{
    // The opening balance of the bank 187 195,27 kr higher, the closing balance 100 kr lower, without their other sides.
    const QString changed = ChangedExample({{"#IB 0 1930 1325689.87", "#IB 0 1930 1512885.14"},
                                            {"#UB -1 1930 1325689.87", "#UB -1 1930 1512885.14"},
                                            {"#UB 0 1930 1666783.36", "#UB 0 1930 1666683.36"}});
    ApprovingDialog dialog(books);
    // Last year's closing balance of the bank was changed along with this year's opening one. The
    // two still agree, so no warning about a difference comes between these two answers.
    User().Answer(u"Ja").Answer(u"Avbryt");
    EXPECT_FALSE(UpdateBalancesFromSie(data, {changed, {}}, SieOrigin::ChosenFile, &dialog));
    // Both sums can be read from the changed lines: 1 512 885.14 - 1 325 689.87 = 187 195.27, and
    // 1 666 683.36 - 1 666 783.36 = -100.00. The two are told apart in one box.
    EXPECT_EQ(User().LastText(), "Saldona i SIE-filen balanserar inte.\r\n\r\n"
                                 "De ingående balanserna balanserar inte: summan är 187\u00A0195,27 kr, inte 0.\r\n"
                                 "De utgående balanserna med årets resultat balanserar inte: summan är -100,00 kr, inte 0.\r\n\r\n"
                                 "Balansräkningen kommer inte att balansera förrän bokföringen är rättad och filen är inläst på nytt. "
                                 "Vill du ändå fortsätta importen?");
    // The & marks the key of a button; the scripted answers give the caption without it.
    EXPECT_EQ(User().boxes.back().captions, QStringList({"&Fortsätt", "&Avbryt"}));
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);

    // The same file once more, this time accepted: the cancel above left the books as they were,
    // so the import starts from the same balances.
    User().Answer(u"Ja").Answer(u"Fortsätt");
    EXPECT_TRUE(UpdateBalancesFromSie(data, {changed, {}}, SieOrigin::ChosenFile, &dialog));
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666683.36_kr);
}

// A file taken after the bookkeeping's year-end entry may hold the year's result in its closing balances with nothing on 8999: they
// balance by themselves, the import takes them without a question about it, and the closing takes the result as booked.
TEST_F(BalanceImport, TakesClosingBalancesThatHoldTheResultAsBalanced)
{
    // The removed line held the year's result, 464 618.53. The same sum must come out below as the
    // result in the balances, with 0.00 left to book.
    const QString changed = ChangedExample({{"#RES 0 8999 464618.53\r\n", ""}});
    ApprovingDialog dialog(books);
    User().Answer(u"Ja");
    ASSERT_TRUE(UpdateBalancesFromSie(data, {changed, {}}, SieOrigin::ChosenFile, &dialog));
    for (const MessageRequest& box : User().boxes)
        EXPECT_FALSE(box.text.contains(u"balanserar inte")) << box.text.toStdString();
    EXPECT_EQ(books.accounts.GetResultInBalances(), 464618.53_kr);
    EXPECT_EQ(books.accounts.GetUnbookedYearResult(), 0.00_kr);
}

// Last year's closing balances without last year's result, as a sole trader's bookkeeping writes them that books it to equity only as
// the new year opens, balance with last year's result accounts: no question about it. Off by more than the result, they are asked about.
TEST_F(BalanceImport, TakesLastYearsBalancesWithoutItsResultAsBalanced)
{
    // Equity loses the -326 004.05 of last year's result, and the line on 8999 goes with it. Last
    // year's closing balances then sum to 326 004.05, which its result accounts explain.
    const std::pair<QByteArray, QByteArray> withoutResult[] = {{"#UB -1 2099 -326004.05", "#UB -1 2099 0.00"},
                                                               {"#RES -1 8999 326004.05\r\n", ""}};
    ApprovingDialog dialog(books);
    // Which boxes come differs between the two passes, so these answers go by the text of the box
    // and are not used up as queued ones are.
    User().AlwaysAnswer(u"Varning:", u"OK").AlwaysAnswer(u"Saldona i SIE-filen", u"Fortsätt");
    for (const bool offByMore : {false, true}) {
        // The second pass also adds 100.00 to the bank of last year. 326 004.05 + 100.00 = 326
        // 104.05 is no longer the result alone, and the whole sum is named in the question.
        std::vector<std::pair<QByteArray, QByteArray>> replacements(std::begin(withoutResult), std::end(withoutResult));
        if (offByMore)
            replacements.emplace_back("#UB -1 1930 1325689.87", "#UB -1 1930 1325789.87");
        const QString changed = ChangedExample(replacements);
        User().boxes.clear();
        User().Answer(u"Ja");
        ASSERT_TRUE(UpdateBalancesFromSie(data, {changed, {}}, SieOrigin::ChosenFile, &dialog));
        QStringList unbalanced;
        // The boxes are searched by their text, since their number and order differ between the
        // passes.
        for (const MessageRequest& box : User().boxes) {
            if (box.text.contains(u"balanserar inte"))
                unbalanced << box.text;
        }
        if (offByMore) {
            ASSERT_EQ(unbalanced.size(), 1);
            EXPECT_TRUE(unbalanced.front().contains(u"De ingående balanserna balanserar inte: summan är 326\u00A0104,05 kr"))
                << unbalanced.front().toStdString();
        } else {
            EXPECT_TRUE(unbalanced.isEmpty()) << unbalanced.join(u'\n').toStdString();
        }
    }
}

// The SIE files are matched by the year in their #RAR line, whatever the case of their ending. The
// mapping table is matched by the period in its name: the file here is empty.
TEST_F(BalanceImport, FindsTheBureauFilesOfTheFiscalYear)
{
    const QString folder = books.settings.GetSieFolder(SieFolder::FromSetting);
    WriteTestFile(folder + "a.se", ReadTestFile(ExampleSiePath()));
    WriteTestFile(folder + "b.SE", ReadTestFile(ExampleSiePath()));
    WriteTestFile(folder + "c.se", "#FLAGGA 0\r\n#RAR 0 20240101 20241231\r\n");
    WriteTestFile(folder + "Kopplingstabell_20250101-20251231.ikt", "");

    const BureauSieFiles found = FindBureauSieFiles(books, CPDate(2025, 1, 1), CPDate(2025, 12, 31));
    // The later of two files of the year, as no mapping table had been found before it.
    EXPECT_EQ(found.sieFile, "b.SE");
    EXPECT_EQ(found.mappingFile, "Kopplingstabell_20250101-20251231.ikt");
    // a.se and b.SE are both of the year asked for; c.se is of the year before and does not count.
    EXPECT_TRUE(found.severalSieFiles);
    EXPECT_EQ(FindBureauSieFiles(books, CPDate(2025, 2, 1), CPDate(2026, 1, 31)).mappingFile, "");

    EXPECT_TRUE(SieFileMatchesOrgNo(ExampleSiePath(), "559999-0016"));
    // The same number written without the hyphen, or with the century, once warned of another company.
    const struct {
        QByteArrayView written;
        QString company;
        bool matches;
    } orgNumbers[] = {{"1655710918", "165571-0918", true},
                      {"165571-0918", "1655710918", true},
                      {"16165571-0918", "165571-0918", true},
                      {"559999-0016", "165571-0918", false},
                      {"", "165571-0918", false}};
    // A file whose #ORGNR line holds no number does not match either, as the last case shows.
    for (const auto& [written, company, matches] : orgNumbers) {
        WriteTestFile(folder + "org.se", "#FLAGGA 0\r\n#ORGNR " + written.toByteArray() + "\r\n");
        EXPECT_EQ(SieFileMatchesOrgNo(folder + "org.se", company), matches) << written.toByteArray().toStdString();
    }
    EXPECT_FALSE(SieFileStartsOn(folder + "c.se", CPDate(2025, 1, 1)));
    EXPECT_TRUE(SieFileStartsOn(folder + "c.se", CPDate(2024, 1, 1)));
    // None of the searches and comparisons above shows a box; telling the user is left to their
    // callers.
    EXPECT_EQ(User().boxes.size(), 0U);
}

// The data file is compared byte by byte around each call. The standalone mode leaves the
// example's file unchanged; the bureau mode writes zeros to bytes 10 to 13 and keeps its size and
// what follows them.
TEST_F(BalanceImport, ARestoredClosingGetsTheModeOfTheProgram)
{
    data.ResetData();
    const QByteArray before = ReadTestFile(data.BinPath(u"BlkData.bin"));
    ASSERT_TRUE(PrepareRestoredClosing(data, data.ClosingFolder(), StartMode::Standalone));
    EXPECT_EQ(ReadTestFile(data.BinPath(u"BlkData.bin")), before);

    ASSERT_TRUE(PrepareRestoredClosing(data, data.ClosingFolder(), StartMode::Bureau));
    const QByteArray after = ReadTestFile(data.BinPath(u"BlkData.bin"));
    EXPECT_EQ(after.size(), before.size());
    // The length is given because a QByteArray made from the literal alone would end at its first
    // zero and be empty.
    EXPECT_EQ(after.mid(10, 4), QByteArray("\0\0\0\0", 4));
    EXPECT_EQ(after.mid(14), before.mid(14));

    // Three bytes end before the place that would be changed, and the file is refused with a
    // message.
    WriteTestFile(data.BinPath(u"BlkData.bin"), "XYZ");
    EXPECT_FALSE(PrepareRestoredClosing(data, data.ClosingFolder(), StartMode::Standalone));
    EXPECT_EQ(User().LastText(), "Felaktig datafil.");
}

TEST_F(BalanceImport, RefusesToConvertAClosingThatCouldNotBeBackedUp)
{
    data.ResetData();
    QByteArray bytes = ReadTestFile(data.BinPath(u"BlkData.bin"));
    // With this value in byte 6 the opening takes the closing for one that must be converted; the
    // next test changes the file in the same way.
    bytes[6] = char(196);
    WriteTestFile(data.BinPath(u"BlkData.bin"), bytes);

    // A key is given, so a backup is wanted, but the test has set nothing that can take one. The
    // opening stops there.
    const ReadResult result =
        OpenClosing(data, data.ClosingFolder(), {.read = {.companyFolder = data.CompanyFolder()}, .backupKey = "Björkängen"});
    EXPECT_EQ(result.status, ReadStatus::Stopped);
    EXPECT_TRUE(User().LastText().startsWith(u"Det gick inte att ta en säkerhetskopia av vallkoret"));
    // Compared with the changed bytes, not the example's: the file must be just as it was before
    // the opening, without any conversion.
    EXPECT_EQ(ReadTestFile(data.BinPath(u"BlkData.bin")), bytes);
}

TEST_F(BalanceImport, BacksUpAClosingBeforeItIsConverted)
{
    struct Backup : IClosingBackup {
        bool BackUp(const QString& folder, const QString& key, const QString& name) override
        {
            // The folder ends with a slash, which is cut off so that the last part of the path,
            // "2025", comes out as its name.
            calls.append(GetFileNameOfPath(folder.chopped(1)) + "|" + key + "|" + name);
            return true;
        }
        QStringList calls;
    } backup;
    data.backup = &backup;
    const OpenOptions options{.read = {.companyFolder = data.CompanyFolder()}, .backupKey = "Björkängen"};

    // A key alone makes no backup: this closing needs no conversion, and the calls are still empty
    // further down.
    EXPECT_TRUE(OpenClosing(data, data.ClosingFolder(), options).IsOpened());
    data.ResetData();
    QByteArray bytes = ReadTestFile(data.BinPath(u"BlkData.bin"));
    bytes[6] = char(196);
    WriteTestFile(data.BinPath(u"BlkData.bin"), bytes);
    // Opened without the key, though it must be converted. The data file is not written back, so
    // the opening below finds the same closing to convert.
    OpenClosing(data, data.ClosingFolder(), {.read = options.read});
    EXPECT_TRUE(backup.calls.isEmpty()) << "no key, no backup";

    OpenClosing(data, data.ClosingFolder(), options);
    EXPECT_EQ(backup.calls, QStringList{"2025|Björkängen|SavedBeforeConvert"});
    // The backup is a local object and data outlives it.
    data.backup = nullptr;
}

} // namespace

// An accounting link that answers for the programs it is given and writes no files.
class RecordingLink : public IAccountingLink {
public:
    explicit RecordingLink(std::initializer_list<AccountingProgram> installed) : installed(installed) {}
    bool IsInstalled(AccountingProgram program) const override { return std::ranges::find(installed, program) != installed.end(); }
    bool ChooseProgram(Offer) override
    {
        ++choices;
        return true;
    }
    // Notes the program that was asked and answers with two names, for balances and vouchers; no
    // such files exist, so a test must not read them.
    std::optional<SieFiles> ExportSieFiles(AccountingProgram program, const CPDate&, const QString&) override
    {
        exported.push_back(program);
        return SieFiles{QStringLiteral("saldon.se"), QStringLiteral("verifikationer.se")};
    }
    bool NeedsManualImport(AccountingProgram) const override { return false; }
    bool ImportOrders(AccountingProgram, const QString&, int) override { return false; }

    std::vector<AccountingProgram> installed;
    std::vector<AccountingProgram> exported;
    int choices = 0;
};

// For a new closing the files come from the program that the bureau product names for the client, or in standalone mode from the
// one installed program without a question.
TEST_F(BalanceImport, ANewClosingFetchesItsFilesFromTheProgramThatTheBureauNames)
{
    const QString refused =
        QStringLiteral("Kan ej hämta redovisningsuppgifter från det bokföringsprogram som är valt för kunden i Kelvo Kontorsnav.");
    // In bureau mode the last part of the client's bookkeeping folder tells the program. One that
    // is not known gives no files and the message; in standalone mode the folder is empty and
    // plays no part.
    const struct {
        StartMode mode;
        QString bookkeepingFolder;
        std::optional<AccountingProgram> fetchedFrom;
        QString message;
    } cases[] = {
        {StartMode::Bureau, QStringLiteral("/byrå/klient/Torv"), AccountingProgram::Torvik, {}},
        {StartMode::Bureau, QStringLiteral("/byrå/klient/Pallas"), AccountingProgram::Pallas, {}},
        {StartMode::Bureau, QStringLiteral("/byrå/klient/Annat"), std::nullopt, refused},
        {StartMode::Standalone, {}, AccountingProgram::Torvik, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.bookkeepingFolder.toStdString());
        User().boxes.clear();
        books.startData.startMode = books.company.startMode = each.mode;
        books.company.BokforingDir = each.bookkeepingFolder;
        // Set for each case, so that a program taken in one pass does not decide the next.
        books.closing.accountingProgram = AccountingProgram::SieFiles;
        RecordingLink link{AccountingProgram::Torvik, AccountingProgram::Pallas};
        // With one program left there is nothing to choose between, which is why the number of
        // choices must stay 0 in this mode too.
        if (each.mode == StartMode::Standalone)
            link.installed = {AccountingProgram::Torvik};
        data.accountingLink = &link;
        // This name hides the fixture's folder inside the loop.
        const std::optional<SieFiles> files = FetchAccountingSieFiles(data, CPDate(2025, 1, 1), QStringLiteral("556677-8899"));
        data.accountingLink = nullptr;
        EXPECT_EQ(files.has_value(), each.fetchedFrom.has_value());
        EXPECT_EQ(link.exported, each.fetchedFrom ? std::vector{*each.fetchedFrom} : std::vector<AccountingProgram>{});
        EXPECT_EQ(link.choices, 0);
        EXPECT_EQ(User().boxes.empty() ? QString() : User().LastText(), each.message);
    }
}

// A file whose closing balances of last year differ from the closing's, and from the file's own opening balances: a "Nej" to last
// year's values keeps the closing's, and the warning about the two says so; a "Ja" takes the file's.
TEST_F(BalanceImport, LastYearStaysTheClosingsUnlessTheUserTakesTheFiles)
{
    // Each year's changes cancel out: 100.00 more on 1930 against 100.00 less on 1910 this year,
    // and against 100.00 less on 2099 last year. The balances still balance, and what remains is
    // that last year's closing balances of 1930 and 2099 differ from the untouched opening ones.
    const QString changed = ChangedExample({{"#UB 0 1930 1666783.36", "#UB 0 1930 1666883.36"},
                                            {"#UB 0 1910 5000.00", "#UB 0 1910 4900.00"},
                                            {"#UB -1 1930 1325689.87", "#UB -1 1930 1325789.87"},
                                            {"#UB -1 2099 -326004.05", "#UB -1 2099 -326104.05"}});
    const struct {
        const char* answer;
        CNum2 previous;
        const char* told;
    } cases[] = {{"Nej", 1325689.87_kr, "Föregående år behåller vallkorets UB fg. år"},
                 {"Ja", 1325789.87_kr, "Föregående år får UB fg. år"}};
    for (const auto& [answer, previous, told] : cases) {
        // A closing of its own for each answer, as the first update changes the books that the
        // second would be compared with.
        ExampleClosing closing;
        ApprovingDialog dialog(closing.books);
        User().boxes.clear();
        User().Answer(QString::fromUtf8(answer)).Answer(1);
        ASSERT_TRUE(UpdateBalancesFromSie(closing, {changed, {}}, SieOrigin::ChosenFile, &dialog)) << answer;
        // The second box is read only if there is one; otherwise the check below fails on an empty
        // text instead of reaching past the end.
        const QString warning = User().boxes.size() > 1 ? User().boxes[1].text : QString();
        EXPECT_TRUE(warning.contains("Följande konton hade olika UB fg. år och IB akt. år: 1930, 2099. " + QString::fromUtf8(told)))
            << answer << ": " << warning;
        const CKonto* bank = closing.books.accounts.FindAccount(1930);
        ASSERT_TRUE(bank);
        // The balance of this year comes from the file with either answer; just last year's
        // follows the answer.
        EXPECT_EQ(std::tuple(CNum2(bank->BOKSALDO), CNum2(bank->FGSALDO)), std::tuple(1666883.36_kr, previous)) << answer;
        // 2099 must go the same way as the bank: -326 004.05 when the closing's values are kept,
        // -326 104.05 when the file's are taken.
        EXPECT_EQ(closing.books.accounts.FindAccount(2099)->FGSALDO, previous == 1325689.87_kr ? -326004.05_kr : -326104.05_kr) << answer;
    }
}
