#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/CodePage.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "exchange/sie/ExpSIE.h"
#include "exchange/sie/ImportSIEKonto.h"
#include "exchange/sie/VoucherReader.h"
#include "exchange/sie/fixtures/ImportedExample.h"
#include "support/ScriptedUser.h"
#include "support/SourceFolder.h"
#include "support/TestFiles.h"

#include <random>

using namespace Qt::StringLiterals;

namespace {

class SieImport : public testing::Test, public MappedBooks {
protected:
    QString File(const QString& lines) { return folder.Write(u"a.se", EncodeText(lines, CodePage::Oem437)); }
    bool Read(const QString& lines) { return source.ReadSieFile(File(lines), nullptr, PreviousYearValues::Import); }
    const CKonto& Account(int number) { return accounts.FindOrAddAccount(number); }

    TempFolder folder;
    CImportSIEKonto source{*this, mapping};
};

TEST(SieExample, IsImportedAndMappedWithoutARemark)
{
    const ImportedExample books;
    EXPECT_EQ(User().Texts(), QStringList());
    EXPECT_EQ(books.accounts.GetBalance(1930), 1666783.36_kr);
    EXPECT_EQ(books.accounts.GetBookedResult(Year::Previous), 326004.05_kr);
    EXPECT_EQ(books.accounts.FindAccount(1930)->SRU1, 7281);
    EXPECT_TRUE(books.accounts.AccountExists(2741));
    EXPECT_EQ(books.importedVouchers.GetCount(), 200);
    EXPECT_TRUE(books.closing.HasImportedVouchers());
    const DebitCredit bank = books.importedVouchers.GetAccountDebitCredit(1930);
    EXPECT_EQ(bank.debit - bank.credit, 1666783.36_kr - 1325689.87_kr);

    const ExampleBooks plain;
    for (const CKonto& expected : plain.accounts.All()) {
        const CKonto& account = *books.accounts.FindAccount(expected.KONTONR);
        EXPECT_EQ(std::tie(account.BASKONTO, account.BOKSALDO, account.FGSALDO),
                  std::tie(expected.BASKONTO, expected.BOKSALDO, expected.FGSALDO));
    }
}

// A row's keyword is known in either case of its letters, and only whole.
TEST(SieRows, AreToldByTheirKeyword)
{
    const std::pair<std::string_view, std::optional<RowKind>> cases[] = {
        {"#TRANS 1930 {} 5", RowKind::Ordinary},
        {"#trans 1930 {} 5", RowKind::Ordinary},
        {"#Btrans 1930 {} 5", RowKind::Removed},
        {"#RTRANS 1930 {} 5", RowKind::Added},
        {"#TRANSX 1930 {} 5", std::nullopt},
        {"#TRAN 1930", std::nullopt},
        {"TRANS 1930 {} 5", std::nullopt},
        {"#VER A 1 20250101", std::nullopt},
        {"{", std::nullopt},
        {"#\xd4RANS 1930", std::nullopt},
        {"#", std::nullopt},
    };
    for (const auto& [text, kind] : cases) {
        SieLine line;
        line.Assign(text);
        EXPECT_EQ(RowKindOf(line), kind) << text;
    }
}

TEST_F(SieImport, OddAccountsAreNamedInOneWarning)
{
    // An account given another name is named with both lines, and the import goes on when asked to.
    User().AlwaysAnswer(u"Varning:", u"Fortsätt");
    ASSERT_TRUE(Import(File("#KONTO 19301 Bank\n#KONTO 163001 Skatt\n#KONTO 19301 Igen\n#KONTO 1234567 Sju\n#UB 0 1234567 1\n"
                            "#KONTO 12345678 Åtta\n#KONTO 19A0 Bokstav\n#UB 0 KASSA 5\n#UB 0 19301 10.05\n"
                            "#UB -1 2440 -3\n#IB 0 2440 -4\n#UB -1 19301 0\n")));
    ASSERT_EQ(User().boxes.size(), 3u);
    EXPECT_TRUE(User().Texts()[0].startsWith("Kan ej spara konto 1234567 p g a"));
    EXPECT_EQ(User().LastText(),
              "Varning:\n\nFöljande konton gick ej att importera: 1234567, 12345678, 19A0, KASSA\n\n"
              "Följande konton förekom flera gånger: 19301\n\nFöljande konton saknar benämning: 2440\n\n"
              "Följande konton hade olika UB fg. år och IB akt. år: 2440. Föregående år får UB fg. år, och vallkorskontrollen nämner "
              "kontona så länge deras ingående balans skiljer sig från filens IB akt. år\n\nFöljande rader i filen är utelämnade, ändrade "
              "eller bör kontrolleras:\nRad 3: #KONTO 19301 står redan på rad 1, med namnet \"Bank\". Det första namnet är inläst, och "
              "\"Igen\" här är inte inläst.\n\nKontoplanen och dess saldon bör kontrolleras!\n\nVill du fortsätta importen?");
    EXPECT_EQ(std::tie(Account(19301).KONTONAMN, Account(19301).BASKONTO, Account(19301).BOKSALDO), std::tuple("Bank", 1930, 10.05_kr));
    EXPECT_TRUE(Account(19301).FGSALDO.IsEmpty());
    EXPECT_NE(Account(163001).BASKONTOKR, 0);
    EXPECT_EQ(Account(2440).FGSALDO, -3);
}

// The accounts that the closing's forms book on (the accrued pension costs, the yield tax, the special payroll tax and so on) are
// added from the base chart in the chart's own width: a chart of six digits gets 168800 beside its 151000, mapped where 1688 would be,
// and a chart of five 25140; a chart of four digits with a longer sub-account, such as 65701 or 301101, keeps them four digits wide.
TEST_F(SieImport, AddsTheFormsAccountsInTheChartsWidth)
{
    const struct {
        const char* lines;
        int tax;     // the chart's account of 1688, added
        int payroll; // that of 2514, as the file has it or added
    } cases[] = {
        {"#KONTO 151000 Kunder\n#KONTO 193000 Bank\n#KONTO 251400 Löneskatt\n#UB 0 193000 100\n#UB 0 251400 -100\n", 168800, 251400},
        {"#KONTO 15100 Kunder\n#KONTO 19300 Bank\n#UB 0 19300 100\n#UB 0 15100 -100\n", 16880, 25140},
        {"#KONTO 1510 Kunder\n#KONTO 1930 Bank\n#KONTO 65701 Bankavgift\n#UB 0 1930 100\n#UB 0 1510 -100\n", 1688, 2514},
        {"#KONTO 1510 Kunder\n#KONTO 1930 Bank\n#KONTO 301101 Frakt\n#UB 0 1930 100\n#UB 0 1510 -100\n", 1688, 2514},
    };
    for (const auto& [lines, tax, payroll] : cases) {
        MappedBooks books;
        ASSERT_TRUE(books.Import(folder.Write(u"w.se", EncodeText(QString::fromUtf8(lines), CodePage::Oem437)))) << lines;
        EXPECT_EQ(books.accounts.ListAccountsOfBaseAccount(1688), QList({tax})) << lines;
        EXPECT_EQ(books.accounts.ListAccountsOfBaseAccount(2514), QList({payroll})) << lines;
        EXPECT_EQ(books.accounts.FindAccountInChartWidth(1688).GetValue(), tax) << lines;
        const QString name = books.accounts.GetAccountName(tax);
        EXPECT_FALSE(name.isEmpty() || name.startsWith(u"Konto")) << lines;
    }
}

// 8810 takes both the allocations to tax allocation reserves, in debit, and their reversals, in credit: a reversal goes to the return's
// field of reversals (3.21, 7420), as one on 8819 does, and an allocation to that of allocations (3.22, 7525).
TEST_F(SieImport, GivesAChangeOfTaxAllocationReservesTheFieldOfItsSign)
{
    ASSERT_TRUE(Import(File("#KPTYP EUBAS97\n#KONTO 8810 Förändring av periodiseringsfond\n#SRU 8810 7420\n#RES 0 8810 -40000\n"
                            "#KONTO 8819 Återföring från periodiseringsfond\n#RES 0 8819 -5000\n")));
    CKonto& change = accounts.FindOrAddAccount(8810);
    EXPECT_EQ(std::tie(change.BASKONTO, change.BASKONTOKR), std::tuple(8810, 8819));
    const FieldCodeTables tables(*this);
    const auto shown = [&](const CKonto& account) {
        return tables.GetFieldCodeDescription(accounts.GetFieldCode1(account, accounts.GetFieldCode1Moves()));
    };
    EXPECT_EQ(shown(change), "3.21");
    EXPECT_EQ(shown(Account(8819)), "3.21");
    change.BOKSALDO = 40'000;
    accounts.InvalidateResults();
    EXPECT_EQ(shown(change), "3.22");
}

// Where the tax return has a field for either sign of an account (a gain and a loss, the year's profit and its loss), the shipped
// chart gives the account both codes and its balance chooses between them: a loss goes to the field of losses, not with a minus to
// that of gains, on each company's form. The mapping shows the pair by both its fields, or by the one line that holds both.
TEST_F(SieImport, GivesAnAccountOfEitherSignTheFieldOfItsBalance)
{
    struct Case {
        CompanyType company;
        int account;
        const char* balance;
        int code;
        const char* label;
        const char* mapped;
    };
    const Case cases[] = {
        {CompanyType::Partnership, 8221, "1000", 7520, "3.13", "3.13"},
        {CompanyType::Partnership, 8221, "-1000", 7416, "3.13", "3.13"},
        {CompanyType::Partnership, 2019, "1000", 7313, "2.22", "2.22/2.21"},
        {CompanyType::Partnership, 2019, "-1000", 7312, "2.21", "2.22/2.21"},
        {CompanyType::Partnership, 4900, "1000", 7510, "3.2", "3.2"},
        {CompanyType::NonProfit, 8221, "1000", 8756, "6.12", "6.12"},
        {CompanyType::NonProfit, 8221, "-1000", 8656, "6.12", "6.12"},
        {CompanyType::SoleTrader, 8221, "1000", 7503, "R8", "R8/R4"},
        {CompanyType::SoleTrader, 8221, "-1000", 7403, "R4", "R8/R4"},
        {CompanyType::LimitedCompany, 8999, "1000", 7450, "3.26", "3.26/3.27"},
        {CompanyType::LimitedCompany, 8999, "-1000", 7550, "3.27", "3.26/3.27"},
    };
    for (const Case& test : cases) {
        MappedBooks books;
        books.company.KundTyp = test.company;
        ASSERT_TRUE(books.mapping.LoadBaseAccounts() && books.mapping.LoadKontoplan());
        const QString keyword = test.account < 3000 ? u"#UB"_s : u"#RES"_s;
        ASSERT_TRUE(books.Import(
            File(u"#KPTYP EUBAS97\n#KONTO %1 Konto\n%2 0 %1 %3\n"_s.arg(QString::number(test.account), keyword, test.balance))));
        const CKonto& account = *books.accounts.FindAccount(test.account);
        const FieldCodeTables tables(books);
        const int code = books.accounts.GetFieldCode1(account, books.accounts.GetFieldCode1Moves());
        EXPECT_EQ(code, test.code) << test.account << " " << test.balance;
        EXPECT_EQ(tables.GetFieldCodeDescription(code), test.label) << test.account << " " << test.balance;
        EXPECT_EQ(tables.GetFieldCodeDescription(account.SRU1), test.mapped) << test.account << " " << test.balance;
    }
}

// A line of the tax return with a field for each sign takes the net of its accounts: a loss on shares that the file, and for a
// limited company the shipped chart, gives only the gain's field (7416, 3.15) goes to the loss's field (7520) when the line's net is a
// loss, and a dividend on the same line goes with it; the exported #SRU says the same. Each case: the company, the line's accounts
// with their balances, and the field that each of them then has.
TEST_F(SieImport, GivesALineOfTwoSignsTheFieldOfItsNet)
{
    struct Case {
        CompanyType company;
        std::vector<std::pair<int, const char*>> balances;
        int code;
    };
    const Case cases[] = {
        {CompanyType::LimitedCompany, {{8221, "50000"}}, 7520},
        {CompanyType::LimitedCompany, {{8221, "-30000"}}, 7416},
        {CompanyType::LimitedCompany, {{8210, "-20000"}, {8221, "50000"}}, 7520},
        {CompanyType::LimitedCompany, {{8210, "-60000"}, {8221, "50000"}}, 7416},
        {CompanyType::Partnership, {{8210, "-3000"}, {8221, "1000"}}, 7416},
        {CompanyType::Partnership, {{8210, "-3000"}, {8221, "4000"}}, 7520},
    };
    for (const Case& test : cases) {
        MappedBooks books;
        books.company.KundTyp = test.company;
        ASSERT_TRUE(books.mapping.LoadBaseAccounts() && books.mapping.LoadKontoplan());
        QString lines = u"#KPTYP EUBAS97\n"_s;
        for (const auto& [account, balance] : test.balances)
            lines += u"#KONTO %1 Konto\n#SRU %1 7416\n#RES 0 %1 %2\n"_s.arg(QString::number(account), QString::fromLatin1(balance));
        ASSERT_TRUE(books.Import(File(lines)));
        const FieldCode1Moves moves = FieldCode1MovesOf(books);
        ASSERT_TRUE(CExpSIE(books).WriteFile(folder.Path(u"b.se"), SieExportKind::Balances));
        const QString exported = DecodeText(folder.Read(u"b.se"), CodePage::Oem437);
        for (const auto& [account, balance] : test.balances) {
            EXPECT_EQ(books.accounts.GetFieldCode1(*books.accounts.FindAccount(account), moves), test.code) << account << " " << balance;
            EXPECT_TRUE(exported.contains(u"#SRU %1 %2\r\n"_s.arg(account).arg(test.code))) << account << " " << balance;
        }
    }
}

TEST_F(SieImport, TakesALargeUnbalancedChartWithoutAPreviousYear)
{
    QString lines;
    for (int index = 0; index < 1300; ++index)
        lines += QString("#UB 0 %1 1.01\n").arg(1000 + index * 6);
    ASSERT_TRUE(Import(File(lines)));
    EXPECT_TRUE(User().LastText().contains(": 1000, 1006, 1012, 1018, 1024, 1030, 1036, 1042, 1048 ... m fl.\n"));
    CNum2 sum;
    for (const CKonto& account : accounts.All()) {
        sum += account.BOKSALDO;
        EXPECT_TRUE(account.FGSALDO.IsEmpty());
    }
    EXPECT_EQ(sum, 1313);
}

// A list cut after nine accounts ends in "m fl.", and the sentence that it ends takes no second full stop.
TEST_F(SieImport, AShortenedListOfAccountsEndsItsSentenceWithOneFullStop)
{
    QString differing, unexplained;
    for (int account = 1910; account < 1920; ++account) {
        differing += QString("#UB -1 %1 -3\n#IB 0 %1 -4\n").arg(account);
        unexplained += QString("#IB 0 %1 100\n#UB 0 %1 7\n").arg(account);
    }
    const QString voucher = "#VER A 1 20250105\n{\n#TRANS 1910 {} -40\n#TRANS 2440 {} 40\n}\n";
    const struct {
        QString lines;
        QString told;
    } cases[] = {{differing, "1916, 1917, 1918 ... m fl. Föregående år får UB fg. år"},
                 {"#SIETYP 4\n" + unexplained + voucher, "1916, 1917, 1918 ... m fl. Verifikationerna förklarar inte saldona"}};
    for (const auto& [lines, told] : cases) {
        User().boxes.clear();
        CImportSIEKonto import(*this, mapping);
        ASSERT_TRUE(import.ReadSieFile(File(lines), nullptr, PreviousYearValues::Import)) << lines;
        import.ProposeBaseAccounts(ProposeFor::All);
        ASSERT_TRUE(import.ApplyToChart()) << lines;
        import.TakeOverVouchers();
        const QString shown = User().Texts().join('\n');
        EXPECT_TRUE(shown.contains(told)) << shown;
        EXPECT_FALSE(shown.contains("fl..")) << shown;
    }
}

TEST_F(SieImport, PeriodFilesSumTheMonthsOfTheClosing)
{
    closing.ThisYear().periodEnd = CPDate(2025, 2, 28);
    ASSERT_TRUE(Import(File("#SIETYP 2\n#OMFATTN 20251231\n#KONTO 1930 Bank\n#IB 0 1930 100\n#UB 0 1930 999\n#IB -1 1930 40\n"
                            "#PSALDO 0 202501 1930 {} 10\n#PSALDO 0 202502 1930 äå 1\n#PSALDO 0 202503 1930 {} 500\n"
                            "#PSALDO 0 202501 1930 {1 \"x\"} 7\n#PSALDO -1 202406 1930 { } 2\n"
                            "#PBUDGET 0 202501 1930 {} 3\n#PBUDGET 0 202512 1930 {} 3\n")));
    EXPECT_EQ(std::tie(Account(1930).BOKSALDO, Account(1930).FGSALDO, Account(1930).BUDGET), std::tuple(111, 42, 3));
}

// Some programs write files of types 2 and 3 with the year's balances and no period balances: those are the year's, not the opening.
// So are they of each account that has no periods of its own where the file gives them for others, or for its objects alone.
TEST_F(SieImport, PeriodFilesWithoutPeriodsAreReadByTheirClosingBalances)
{
    const struct {
        QString lines;
        int bank;
        int sales;
    } cases[] = {
        {"#SIETYP 2\n#OMFATTN 20251231\n#IB 0 1930 100\n#UB 0 1930 150\n#RES 0 3010 -50\n#RES -1 3010 -40\n", 150, -50},
        {"#SIETYP 3\n#OMFATTN 20251231\n#IB 0 1930 100\n#UB 0 1930 150\n#RES 0 3010 -50\n#OUB 0 1930 {1 \"a\"} 9\n", 150, -50},
        {"#SIETYP 2\n#OMFATTN 20251231\n#IB 0 1930 100\n#UB 0 1930 150\n#RES 0 3010 -50\n#PSALDO 0 202501 3010 {1 \"a\"} -9\n", 150, -50},
        {"#SIETYP 3\n#OMFATTN 20251231\n#IB 0 1930 100\n#UB 0 1930 150\n#PSALDO 0 202501 3010 {} -7\n", 150, -7}};
    for (const auto& [lines, bank, sales] : cases) {
        ASSERT_TRUE(Import(File(lines))) << lines;
        EXPECT_EQ(std::tuple(accounts.GetBalance(1930), accounts.GetBalance(3010)), std::tuple(bank, sales)) << lines;
    }
}

// A period file is read by its opening balances and periods. Many programs write periods for the result accounts alone: an account
// without periods of its own takes the file's closing balance or result of the year. Where an account's periods do not make it, the
// closing shows another figure than the file: the warning names the account. A closing of fewer months than the file's year takes
// only its own months, of which the file says nothing for an account without periods, and names nothing.
TEST_F(SieImport, PeriodFilesNameTheAccountsWhoseClosingBalanceThePeriodsDoNotMake)
{
    const QString file = "#SIETYP 2\n#OMFATTN 20251231\n#RAR 0 20250101 20251231\n#IB 0 1930 100\n#IB 0 1510 150\n"
                         "#PSALDO 0 202501 1930 {} 10\n#PSALDO 0 202502 1930 {} 20\n#UB 0 1930 135\n#UB 0 1510 200\n"
                         "#PSALDO 0 202501 3010 {} -10\n#PSALDO 0 202502 3010 {} -20\n#RES 0 3010 -30\n#RES 0 5010 400\n";
    ASSERT_TRUE(Import(File(file)));
    const QString shown = User().Texts().join('\n');
    EXPECT_TRUE(shown.contains("periodsaldona; kontrollera kontona: 1930\n")) << shown;
    EXPECT_EQ(std::tuple(accounts.GetBalance(1930), accounts.GetBalance(1510), accounts.GetBalance(3010), accounts.GetBalance(5010)),
              std::tuple(130, 200, -30, 400));
    User().boxes.clear();
    closing.ThisYear().periodEnd = CPDate(2025, 1, 31);
    ASSERT_TRUE(Import(File(file)));
    EXPECT_FALSE(User().Texts().join('\n').contains("periodsaldona")) << User().Texts().join('\n');
    EXPECT_EQ(std::tuple(accounts.GetBalance(1930), accounts.GetBalance(1510), accounts.GetBalance(3010), accounts.GetBalance(5010)),
              std::tuple(110, 150, -10, 0));
}

// Last year's column is last year's closing. A period file gives it by last year's own records where it has them: its opening
// balances alone are the year before's closing, and its result accounts have none. By hand: the building stood at 60 000 when last
// year began and 80 000 when it ended; last year's opening and periods count only where last year's own record is missing.
TEST_F(SieImport, PeriodFilesTakeLastYearsOwnClosingBalances)
{
    const QString head = "#SIETYP 2\n#OMFATTN 20251231\n#RAR 0 20250101 20251231\n#RAR -1 20240101 20241231\n";
    const QString lastYear = "#IB -1 1110 60000\n#UB -1 1110 80000\n#IB 0 1110 80000\n#IB -1 1930 5000\n#UB -1 1930 -2000\n"
                             "#IB 0 1930 -2000\n#IB -1 2099 -65000\n#UB -1 2099 -78000\n#IB 0 2099 -78000\n"
                             "#RES -1 3010 -141205\n#RES -1 5010 141205\n";
    const struct {
        QString lines;
        std::tuple<int, int, int, int> previous; // 1110, 1930, 3010, 2440
    } cases[] = {
        {lastYear, {80000, -2000, -141205, 0}},
        {lastYear + "#PSALDO 0 202501 1110 {} 1000\n#PSALDO -1 202406 1930 {} 300\n", {80000, -2000, -141205, 0}},
        // Without last year's own record the account takes its opening and periods, or this year's opening.
        {lastYear + "#IB -1 2440 -100\n#PSALDO -1 202406 2440 {} -50\n", {80000, -2000, -141205, -150}},
        {lastYear + "#IB 0 2440 -120\n", {80000, -2000, -141205, -120}},
    };
    for (const auto& [lines, previous] : cases) {
        ASSERT_TRUE(Import(File(head + lines))) << lines;
        EXPECT_EQ(std::tuple(accounts.GetPreviousYearBalance(1110), accounts.GetPreviousYearBalance(1930),
                             accounts.GetPreviousYearBalance(3010), accounts.GetPreviousYearBalance(2440)),
                  previous)
            << lines;
        EXPECT_EQ(Account(1110).FGIBSALDO, 60000) << lines;
    }
}

// A file of vouchers alone, for import into another program, gives no closing balances: the opening ones and the rows make them.
TEST_F(SieImport, VoucherFilesWithoutClosingBalancesGetThemFromTheRows)
{
    const QString vouchers = "#VER A 1 20250105\n{\n#TRANS 1930 {} -40\n#TRANS 2440 {} 40\n}\n"
                             "#VER A 2 20250110\n{\n#TRANS 19301 {} 25\n#RTRANS 3010 {} -25\n#TRANS 3010 {} -25\n#BTRANS 3010 {} -99\n}\n"
                             "#VER A 3 20240110\n{\n#TRANS 1930 {} 1000\n#TRANS 3010 {} -1000\n}\n";
    const struct {
        QString head;
        std::tuple<int, int, int, int> balances; // 1930, 19301, 2440, 3010
        QString told;
    } cases[] = {// The rows on accounts that the file neither names nor gives a balance are named too: the closing has no place for what
                 // they moved.
                 {"#SIETYP 4\n#IB 0 1930 100\n#UB 0 1930 7\n",
                  {7, 0, 0, 0},
                  "inte inläst: verifikation A3 på rad 16, daterad 2024-01-10.\r\n\r\nPå 4 konton ger den ingående balansen och "
                  "verifikationerna inte det utgående saldot eller resultatet i filen: "
                  "1930, 2440, 3010, 19301. Verifikationerna förklarar inte saldona, och "
                  "vallkorskontrollen nämner kontona."},
                 {"#SIETYP 4\n#KONTO 1930 Bank\n#KONTO 19301 Bank\n#IB 0 1930 100\n#UB -1 2440 -100\n#RES -1 3010 -70\n",
                  {60, 25, -60, -25},
                  "De är räknade fram ur de ingående balanserna och verifikationerna."},
                 {"#SIETYP 4\n#RES -1 3010 -70\n", {-40, 25, 40, -25}, "Uppdatera saldona från en fil med årets saldon."}};
    for (const auto& [head, balances, told] : cases) {
        CImportSIEKonto import(*this, mapping);
        ASSERT_TRUE(import.ReadSieFile(File(head + vouchers), nullptr, PreviousYearValues::Import)) << head;
        import.ProposeBaseAccounts(ProposeFor::All);
        ASSERT_TRUE(import.ApplyToChart()) << head;
        import.TakeOverVouchers();
        EXPECT_EQ(std::tuple(accounts.GetBalance(1930), accounts.GetBalance(19301), accounts.GetBalance(2440), accounts.GetBalance(3010)),
                  balances)
            << head;
        EXPECT_TRUE(User().LastText().endsWith(told)) << User().LastText();
    }
}

// Some programs export the next year's first vouchers with the year: the import names the first that it leaves out, and counts them.
TEST_F(SieImport, NamesTheFirstOfTheVouchersOutsideTheYear)
{
    ASSERT_TRUE(Read("#SIETYP 4\n#RAR 0 20250101 20251231\n#VER A 1 20251230\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n"
                     "#VER B 7 20260102 \"Hyra januari\"\n{\n#TRANS 5010 {} 9\n#TRANS 1930 {} -9\n}\n"
                     "#VER \"\" \"\" 20260103\n{\n#TRANS 6570 {} 1\n#TRANS 1930 {} -1\n}\n"));
    source.ProposeBaseAccounts(ProposeFor::All);
    ASSERT_TRUE(source.ApplyToChart());
    source.TakeOverVouchers();
    EXPECT_TRUE(User().LastText().startsWith("Saldon och en verifikation är inlästa. 2 verifikationer i filen har datum utanför vallkorets "
                                             "period och är inte inlästa, den första verifikation B7 på rad 8, daterad 2026-01-02."))
        << User().LastText();
    EXPECT_EQ(importedVouchers.GetCount(), 1);
}

TEST_F(SieImport, AmountsWithADecimalCommaAreNamedAndLeftOut)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(
        Import(File("#UB 0 1930 1234,50\n#UB 0 1910 50.25\n#VER A 1 20250105\n{\n#TRANS 1930 {} 10,5\n#TRANS 3010 {} -10.50\n}\n")));
    EXPECT_TRUE(
        User().Texts().join('\n').contains("Rad 1: beloppet \"1234,50\" i #UB är inget belopp och är inte inläst.\n"
                                           "Rad 3: verifikation A1 balanserar inte: debet 0,00, kredit 10,50.\n"
                                           "Rad 5: en rad i verifikation A1 har beloppet \"10,5\", som inte är något belopp, och får "
                                           "inget belopp.\n"))
        << User().Texts().join('\n');
    EXPECT_EQ(std::tuple(accounts.GetBalance(1930), accounts.GetBalance(1910)), std::tuple(0, 50.25_kr));
}

// A bookkeeping's amounts of trillions are amounts, only larger than the closing holds: the remark says so, where it called them no
// amount; the largest one that it holds is read.
TEST_F(SieImport, AmountsBeyondTheLargestAreNamedAsTooLarge)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(Import(File("#UB 0 1930 6200000000000.00\n#UB 0 1910 -999999999999.99\n#VER A 1 20250105\n{\n"
                            "#TRANS 1930 {} 1000000000000\n#TRANS 3010 {} -1000000000000\n}\n")));
    const QString largest = u"999\u00A0999\u00A0999\u00A0999,99"_s;
    EXPECT_TRUE(User().Texts().join('\n').contains(
        "Rad 1: beloppet \"6200000000000.00\" i #UB har fler än tolv siffror före decimalpunkten, fler än programmet tar emot (högst " +
        largest +
        "), och är inte inläst.\n"
        "Rad 5: en rad i verifikation A1 har beloppet \"1000000000000\", med fler än tolv siffror före decimalpunkten, fler än "
        "programmet tar emot (högst " +
        largest + "), och får inget belopp.\n"))
        << User().Texts().join('\n');
    EXPECT_EQ(accounts.GetBalance(1910), -999'999'999'999.99_kr);
}

// The closing holds öre: an amount with more decimals is rounded, and said to be, unless they are zeros.
TEST_F(SieImport, NamesAmountsRoundedToOre)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(Import(File("#UB 0 1930 100.004\n#UB 0 1940 -100.005\n#UB 0 1950 100.5000\n#IB 0 1930 0.001\n"
                            "#VER A 1 20250105\n{\n#TRANS 1930 {} 10.125\n#TRANS 3010 {} -10.125\n#TRANS 1950 {} 1.10\n"
                            "#TRANS 3010 {} -1.1\n}\n")));
    EXPECT_TRUE(User().Texts().join('\n').contains(
        "Rad 1: beloppet \"100.004\" i #UB har fler än två decimaler och är avrundat till 100,00.\n"
        "Rad 2: beloppet \"-100.005\" i #UB har fler än två decimaler och är avrundat till -100,01.\n"
        "Rad 4: beloppet \"0.001\" i #IB har fler än två decimaler och är avrundat till 0,00.\n"
        "Rad 7: en rad i verifikation A1 har beloppet \"10.125\", med fler än två decimaler, och är avrundad till 10,13.\n"
        "Rad 8: en rad i verifikation A1 har beloppet \"-10.125\", med fler än två decimaler, och är avrundad till -10,13.\n\n"))
        << User().Texts().join('\n');
    EXPECT_EQ(std::tuple(accounts.GetBalance(1930), accounts.GetBalance(1940), accounts.GetBalance(1950)),
              std::tuple(100, -100.01_kr, 100.50_kr));
}

// An account that the file gives no "#IB -1" had none, but only when the file gives last year's opening balances at all.
TEST_F(SieImport, TakesLastYearsOpeningBalancesWhenTheFileHasThem)
{
    ASSERT_TRUE(Import(File("#UB -1 1220 120000\n#IB -1 1220 85000\n#UB 0 1220 150000\n#UB -1 1229 -30000\n"
                            "#IB -1 1229 -10000\n#UB -1 1930 500\n#UB 0 1930 700\n")));
    const std::pair<int, QStringView> openings[] = {{1220, u"85000,00"}, {1229, u"-10000,00"}, {1930, u"0,00"}};
    for (const auto& [number, opening] : openings)
        EXPECT_EQ(Account(number).FGIBSALDO.ToText(), opening) << number;
    EXPECT_EQ(Account(1220).FGSALDO, 120000);

    ASSERT_TRUE(Import(File("#UB -1 1220 120000\n#UB 0 1220 150000\n")));
    EXPECT_TRUE(Account(1220).FGIBSALDO.IsEmpty());
}

// Files for import into other books leave the series and the number to the receiver. A number that the series has already is taken
// as left out.
TEST_F(SieImport, GivesVouchersWithoutSeriesOrNumberTheNextFreeOnes)
{
    const QString lines = "#SIETYP 4\n#RAR 0 20250101 20251231\n"
                          "#VER \"K\" \"\" 20250502\n{\n#TRANS 1930 {} 10\n#TRANS 3010 {} -10\n}\n"
                          "#VER K 4 20250503\n{\n#TRANS 1930 {} 20\n#TRANS 3010 {} -20\n}\n"
                          "#VER \"\" \"\" 20250504\n{\n#TRANS 1930 {} 30\n#TRANS 3010 {} -30\n}\n"
                          "#VER \"\" 2 20250505\n{\n#TRANS 1930 {} 40\n#TRANS 3010 {} -40\n}\n"
                          "#VER \"\" 2 20250506\n{\n#TRANS 1930 {} 50\n#TRANS 3010 {} -50\n}\n"
                          "#VER K \"\" 20250507\n{\n#TRANS 1930 {} 60\n#TRANS 3010 {} -60\n}\n";
    ASSERT_TRUE(source.ReadSieFile(File(lines), nullptr, PreviousYearValues::Import));
    source.ProposeBaseAccounts(ProposeFor::All);
    ASSERT_TRUE(source.ApplyToChart());
    source.TakeOverVouchers();
    QStringList ids;
    for (const CTrans& voucher : importedVouchers.All())
        ids << voucher.FormatVoucherId() + u':' + QString::number(voucher.rows.front().voucherNumber) + u':' +
                   voucher.rows.front().GetDebit().ToText();
    ids.sort();
    EXPECT_EQ(ids, QStringList({"A1:1:30,00", "A2:2:40,00", "A3:3:50,00", "K4:4:20,00", "K5:5:10,00", "K6:6:60,00"}));
    EXPECT_EQ(accounts.GetBalance(1930), 210);
    const QStringList texts = User().Texts();
    EXPECT_EQ(texts.filter("saknade").size(), 1) << texts.join('\n');
    EXPECT_TRUE(texts.join('\n').contains("3 verifikationer i filen saknade serie och har fått serien A. 3 verifikationer saknade nummer "
                                          "och har fått nästa lediga nummer i sin serie. En verifikation hade ett nummer som serien redan "
                                          "hade och har fått nästa lediga nummer i sin serie."))
        << texts.join('\n');
}

// A voucher number that does not fit, or is no positive whole number, is named with its line and the voucher given the next free
// number, which never lies past the largest that a voucher holds.
TEST_F(SieImport, NamesAVoucherNumberThatIsNoPositiveWholeNumberAndNeverNumbersPastTheLargest)
{
    const auto voucher = [](QStringView number, int day) {
        return QStringLiteral("#VER A %1 202505%2\n{\n#TRANS 1930 {} 10\n#TRANS 3010 {} -10\n}\n").arg(number).arg(day, 2, 10, QChar(u'0'));
    };
    const QString lines = "#SIETYP 4\n#RAR 0 20250101 20251231\n" + voucher(u"2147483647", 1) + voucher(u"\"\"", 2) +
                          voucher(u"4294967297", 3) + voucher(u"1234567890123456789012345678901234567890", 4) + voucher(u"-5", 5) +
                          voucher(u"0", 6) + voucher(u"2.5", 7) + voucher(u"\" 7 \"", 8);
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(Import(File(lines)));
    QStringList ids;
    for (const CTrans& imported : importedVouchers.All())
        ids << imported.FormatVoucherId();
    ids.sort();
    // A number in quotes is read without the blanks around it.
    EXPECT_EQ(ids, QStringList({"A1", "A2", "A2147483647", "A3", "A4", "A5", "A6", "A7"}));
    const QString texts = User().Texts().join('\n');
    const struct {
        int line;
        const char* number;
    } named[] = {{13, "4294967297"}, {18, "1234567890123456789012345678901234567890"}, {23, "-5"}, {28, "0"}, {33, "2.5"}};
    for (const auto& [line, number] : named)
        EXPECT_TRUE(texts.contains(QStringLiteral("Rad %1: verifikation i serie A utan nummer har numret \"%2\", som inte är ett positivt "
                                                  "heltal upp till 2147483647, och har fått nästa lediga nummer i sin serie.")
                                       .arg(line)
                                       .arg(QString::fromLatin1(number))))
            << number << texts;
    EXPECT_EQ(texts.count(u"som inte är ett positivt heltal"_s), 5) << texts;
}

// A balance file has no vouchers, and a voucher without rows books nothing: both are named and left out, and the closing keeps the
// count, which its check holds against an empty ledger.
TEST_F(SieImport, LeavesOutVouchersOfABalanceFileAndEmptyOnes)
{
    const QString voucher = "#VER A 1 20250105\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n#VER A 2 20250106\n{\n}\n";
    const struct {
        QString head;
        int imported;
        int leftOut;
        QString remark;
    } cases[] = {{"#SIETYP 1\n#UB 0 1930 5\n", 0, 2,
                  "Rad 3: filen är av SIE-typ 1, som inte har några verifikationer. Filens "
                  "verifikation är inte inläst."},
                 {"#SIETYP 2\n#UB 0 1930 5\n", 0, 2,
                  "Rad 3: filen är av SIE-typ 2, som inte har några verifikationer. Filens "
                  "verifikation är inte inläst."},
                 {"#SIETYP 3\n#UB 0 1930 5\n", 0, 2,
                  "Rad 3: filen är av SIE-typ 3, som inte har några verifikationer. Filens "
                  "verifikation är inte inläst."},
                 {"#SIETYP 4\n#UB 0 1930 5\n", 1, 1, "Rad 8: verifikation A2 har inga rader och är inte inläst."}};
    for (const auto& [head, imported, leftOut, remark] : cases) {
        User().Answer(u"Fortsätt");
        ASSERT_TRUE(Import(File(head + voucher))) << head;
        EXPECT_TRUE(User().Texts().join('\n').contains(remark)) << User().Texts().join('\n');
        EXPECT_EQ(importedVouchers.GetCount(), imported) << head;
        EXPECT_EQ(closing.vouchersNotImported, leftOut) << head;
    }
    // Where every voucher lies outside the closing's months, the file is of another year, and none is the closing's.
    ASSERT_TRUE(Import(File("#SIETYP 4\n#UB 0 1930 5\n#VER A 9 20180502\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n")));
    EXPECT_EQ(std::tuple(importedVouchers.GetCount(), closing.vouchersNotImported), std::tuple(0, 1));
}

// Of two records of one balance the first is kept, as a program writes each balance once: the second is named with both lines, and
// the import goes on only when asked to. Nobody there to ask stops it.
TEST_F(SieImport, NamesARepeatedBalanceAndKeepsTheFirst)
{
    const struct {
        QString lines;
        int account;
        CNum2 kept;
        QString remark;
    } cases[] = {{"#RES 0 3011 -1000.00\n#RES 0 3011 -1.00\n", 3011, -1000,
                  "Rad 2: #RES för konto 3011 år 0 står redan på rad 1, med beloppet -1000.00. Det första beloppet är inläst, och -1.00 "
                  "här är inte inläst."},
                 {"#UB 0 1930 7\n#IB 0 1930 2\n#IB 0 1930 3\n", 1930, 7, "Rad 3: #IB för konto 1930 år 0 står redan på rad 2"},
                 {"#UB 0 1930 7\n#RES 0 1930 8\n", 1930, 7, "Rad 2: #RES för konto 1930 år 0 står redan på rad 1"},
                 // Spelled with leading zeros, it is the same account.
                 {"#IB 0 1930 1325689.87\n#IB 0 01930 5.00\n#UB 0 1930 7\n", 1930, 7,
                  "Rad 2: #IB för konto 01930 år 0 står redan på rad 1, med beloppet 1325689.87"},
                 {"#RES 0 3011 -5897571.76\n#RES 0 003011 -1.00\n", 3011, -5897571.76_kr,
                  "Rad 2: #RES för konto 003011 år 0 står redan på rad 1, med beloppet -5897571.76"},
                 {"#UB 0 1930 7\n#OUB 0 1930 {1 \"a\"} 2\n#OUB 0 1930 {1 \"a\"} 3\n#OUB 0 1930 {1 \"b\"} 3\n", 1930, 7,
                  "Rad 3: #OUB för konto 1930 år 0 och objekt {1 \"a\"} står redan på rad 2"}};
    for (const auto& [lines, account, kept, remark] : cases) {
        User().Answer(u"Fortsätt");
        ASSERT_TRUE(Import(File(lines))) << lines;
        EXPECT_EQ(User().LastText().count(u"står redan"_s), 1) << User().LastText();
        EXPECT_TRUE(User().LastText().contains(remark)) << User().LastText();
        EXPECT_EQ(accounts.GetBalance(account), kept) << lines;
    }
    CImportSIEKonto hidden(*this, mapping);
    EXPECT_FALSE(hidden.ReadSieFile(File(cases[0].lines), nullptr, PreviousYearValues::Import));
    EXPECT_TRUE(hidden.WasDeclined());
}

// A number shorter than four digits is its own base account, which no row of the statements takes: its balance would fall out of the
// report without a word.
TEST_F(SieImport, NamesAnAccountWithABalanceThatReachesNoStatementRow)
{
    ASSERT_TRUE(Import(File("#KONTO 119 Ack avskr\n#KONTO 500 Tom\n#KONTO 1910 Kassa\n#UB 0 119 -100000\n#UB 0 1910 100000\n")));
    EXPECT_TRUE(User().Texts().join('\n').contains("kopplade till ett baskonto i kopplingstabellen: 119 (-100\u00A0000,00)\n"))
        << User().Texts().join('\n');
    EXPECT_TRUE(accounts.LacksBaseAccount(Account(119)));
    EXPECT_FALSE(accounts.LacksBaseAccount(Account(500)));
    accounts.FindAccount(119)->BASKONTO = 1229;
    EXPECT_FALSE(accounts.LacksBaseAccount(Account(119)));
}

// The year's balance of a period file begins with its opening balance, whatever last year's closing one was; last year's column
// takes last year's own record, and the file's opening balance stays with the account for the closing check.
TEST_F(SieImport, TellsWhichOfTwoDifferingPreviousBalancesLastYearTakes)
{
    const struct {
        QString lines;
        CNum2 balance;
        CNum2 previous;
        QString told;
    } cases[] = {{"#SIETYP 2\n#OMFATTN 20251231\n#IB 0 1930 100\n#UB -1 1930 90\n#PSALDO 0 202512 1930 {} 5\n", 105, 90,
                  "Föregående år får UB fg. år, och vallkorskontrollen nämner kontona så länge deras ingående balans skiljer sig från "
                  "filens IB akt. år"},
                 {"#SIETYP 2\n#OMFATTN 20251231\n#UB -1 1930 90\n#IB 0 1930 100\n#IB -1 1930 80\n#PSALDO -1 202412 1930 {} 7\n"
                  "#PSALDO 0 202512 1930 {} 5\n",
                  105, 90, "Föregående år får UB fg. år"},
                 {"#UB -1 1930 90\n#IB 0 1930 100\n#UB 0 1930 150\n", 150, 90, "Föregående år får UB fg. år"}};
    for (const auto& [lines, balance, previous, told] : cases) {
        ASSERT_TRUE(Import(File(lines))) << lines;
        EXPECT_TRUE(User().LastText().contains("Följande konton hade olika UB fg. år och IB akt. år: 1930. " + told)) << User().LastText();
        EXPECT_EQ(std::tuple(Account(1930).BOKSALDO, Account(1930).FGSALDO, Account(1930).IBSALDO), std::tuple(balance, previous, 100))
            << lines;
    }
}

// A sole trader's bookkeeping moves last year's withdrawals to the capital account on the year's first day and writes no opening
// balance for the withdrawals' account: that opening of nothing differs from last year's closing as much as the capital's does.
TEST_F(SieImport, NamesAnAccountThatTheOpeningBalancesLeaveOut)
{
    ASSERT_TRUE(Import(File("#IB 0 1930 84000\n#IB 0 2010 -84000\n#UB -1 1930 84000\n#UB -1 2010 -80000\n"
                            "#UB -1 2013 180000\n#UB -1 2018 0\n#RES -1 3041 -184000\n")));
    EXPECT_TRUE(User().LastText().contains("Följande konton hade olika UB fg. år och IB akt. år: 2010, 2013. ")) << User().LastText();
    EXPECT_EQ(std::tuple(Account(2013).FGSALDO, Account(2013).IBSALDO.IsEmpty()), std::tuple(180000, true));
    // Without any opening balance in the file, last year's closing balances are the year's opening ones, and nothing differs.
    User().boxes.clear();
    ASSERT_TRUE(Import(File("#UB -1 1930 84000\n#UB -1 2010 -264000\n#UB -1 2013 180000\n")));
    EXPECT_FALSE(User().Texts().join('\n').contains("hade olika UB fg. år")) << User().Texts().join('\n');
}

// The year after: the withdrawals and last year's result are in the capital account's opening balance, and the file gives none for
// their own accounts, whose vouchers then explain a closing balance of nothing. A balance that nothing moved is still named.
TEST_F(SieImport, ExplainsTheBalanceOfAnAccountThatTheOpeningBalancesLeaveOut)
{
    const QString lastYear = "#SIETYP 4\n#IB 0 1930 100000\n#IB 0 2010 -100000\n#UB -1 1930 100000\n#UB -1 2010 -80000\n"
                             "#UB -1 2013 180000\n#UB -1 2019 -200000\n#RES 0 3041 -50000\n"
                             "#VER A 1 20250710\n{\n#TRANS 1930 {} 50000\n#TRANS 3041 {} -50000\n}\n";
    const struct {
        QString closing;
        QString told;
    } cases[] = {{"#UB 0 1930 150000\n#UB 0 2010 -100000\n#UB 0 2013 0\n", "Saldon och en verifikation är inlästa."},
                 {"#UB 0 1930 150000\n#UB 0 2010 -105000\n#UB 0 2013 5000\n",
                  "inte det utgående saldot eller resultatet i filen: 2010, 2013. Verifikationerna förklarar inte saldona, och "
                  "vallkorskontrollen nämner kontona."}};
    for (const auto& [closing, told] : cases) {
        CImportSIEKonto import(*this, mapping);
        ASSERT_TRUE(import.ReadSieFile(File(lastYear + closing), nullptr, PreviousYearValues::Import)) << closing;
        import.ProposeBaseAccounts(ProposeFor::All);
        ASSERT_TRUE(import.ApplyToChart()) << closing;
        import.TakeOverVouchers();
        EXPECT_TRUE(User().LastText().endsWith(told)) << User().LastText();
    }
}

TEST_F(SieImport, VouchersKeepTheirRowsAndTexts)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(Read("#VER a 1 20250105 \"Sa \\\"hej\\\" {till} }\" 20250106 ML\n{\n#TRANS 1930 {1 \"a}\"} -5.50 20250104 \"Rad\" 2.5 si\n"
                     "#RTRANS 3010 {} 5\n#TRANS 3010 {} 5\n#BTRANS 3020 {} 5\n#TRANS\n}\n"
                     "#VER A 2 20240105\n{\n#TRANS 1930 {} 1\n}\n#VER \"\" 3 20250105\n{\n#TRANS 1930 {} 1\n}\n#VER\n"
                     "#VER A 4 20250105\n{\n}\n#VER A 5 20250105\n#VER A 6 20250105\n{\n#TRANS 1930 {} 1"));
    EXPECT_TRUE(User().LastText().contains("Rad 1: verifikation A1 balanserar inte: debet 5,00, kredit 5,50.\n"
                                           "Rad 7: en rad i verifikation A1 har kontot \"\", som inte är något kontonummer.\n"
                                           "Rad 13: verifikation nr 3 utan serie balanserar inte: debet 1,00, kredit 0,00.\n"
                                           "Rad 17: verifikation utan serie och nummer saknar datum och är inte inläst.\n"
                                           "Rad 18: verifikation A4 har inga rader och är inte inläst.\n"
                                           "Rad 21: verifikation A5 har inga rader och är inte inläst.\n"
                                           "Rad 22: verifikation A6 balanserar inte: debet 1,00, kredit 0,00.\n"
                                           "Rad 24: filen slutar inne i verifikation A6 på rad 22, utan avslutande \"}\". Filen kan "
                                           "vara avkortad, och det som stod efter är då inte inläst.\n\n"))
        << User().LastText();
    transactions.AddTransaction("A");
    source.TakeOverVouchers();
    // The voucher outside the year is named where the user finds it in the file and in the other program's books.
    EXPECT_EQ(User().LastText(),
              "Saldon och 3 verifikationer är inlästa. En verifikation i filen har ett datum utanför vallkorets period "
              "och är inte inläst: verifikation A2 på rad 9, daterad 2024-01-05.\r\n\r\nEn verifikation i filen "
              "saknade serie och har fått serien A.\r\n\r\nPå 2 konton ger den ingående balansen och verifikationerna "
              "inte det utgående saldot eller resultatet i filen: 1930, 3010. Verifikationerna förklarar inte saldona, och "
              "vallkorskontrollen nämner kontona.");
    EXPECT_EQ(transactions.GetTransaction(0)->number, 7);

    const CTrans& first = *importedVouchers.GetTransaction(0);
    EXPECT_EQ(std::tie(first.series, first.text, first.signature), std::tuple("A", "Sa \"hej\" {till} }", "ML"));
    ASSERT_EQ(first.rows.size(), 4u);
    EXPECT_EQ(first.rows[0].GetCredit(), 5.50_kr);
    EXPECT_TRUE(first.rows[0].GetDetails() ==
                (RowDetails{.objectList = "1 \"a}\"", .date = {2025, 1, 4}, .text = "Rad", .quantity = 2.5_num, .signature = "si"}));
    EXPECT_EQ(std::tie(first.rows[1].kind, first.rows[2].kind), std::tuple(RowKind::Added, RowKind::Removed));
    EXPECT_EQ(importedVouchers.GetTransaction(1)->FormatVoucherId(), "A3");
    EXPECT_EQ(importedVouchers.GetTransaction(2)->rows.size(), 1u);
}

// An added row's copy for programs that know no added rows is passed over however it is written: another form of its amount, other
// objects, date or text. A row of its own after an added one, on another account, is read.
TEST_F(SieImport, PassesOverTheCopyOfAnAddedRowWrittenInAnotherForm)
{
    ASSERT_TRUE(
        Import(File("#KPTYP BAS2014\n#KONTO 1930 Bank\n#KONTO 2440 Leverantörsskulder\n#KONTO 5010 Lokalhyra\n"
                    "#VER A 1 20250305 \"Hyra\"\n{\n#TRANS 5010 {} 15000.00\n#BTRANS 2440 {} -15000.00\n"
                    "#RTRANS 1930 {} -15000.00 20250305 \"\" 0 \"BK\"\n#TRANS 1930 {} -15000.0\n}\n"
                    "#VER A 2 20250406 \"Hyra\"\n{\n#TRANS 5010 {} 15000.00\n#RTRANS 1930 {6 \"P1\"} -15000.00 20250406 \"Rättad\"\n"
                    "#TRANS 1930 {} -15000 20250405\n}\n"
                    "#VER A 3 20250507 \"Avgift\"\n{\n#RTRANS 1930 {} -100.00\n#TRANS 5010 {} 100.00\n}\n")));
    EXPECT_EQ(User().Texts(), QStringList());
    std::vector<size_t> rows;
    for (const CTrans& voucher : importedVouchers.All())
        rows.push_back(voucher.rows.size());
    EXPECT_EQ(rows, (std::vector<size_t>{3, 2, 2}));
    EXPECT_EQ(importedVouchers.GetAccountDebitCredit(1930).credit, 30100_kr);
    EXPECT_EQ(importedVouchers.GetAccountDebitCredit(5010).debit, 30100_kr);
}

// The format writes a row's objects in braces and its amount with a point for decimals. Rows from programs that leave out an empty
// object list, and amounts with a plus sign or an exponent, are read as they mean; an amount beyond what can be held is named so.
TEST_F(SieImport, ReadsARowWithoutItsObjectListAndAnAmountWithASignOrAnExponent)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(Import(File("#KPTYP BAS2014\n#KONTO 1930 Bank\n#KONTO 3001 Försäljning\n#UB 0 1930 +41500\n#RES 0 3001 -4.15e4\n"
                            "#VER A 1 20250115 \"Försäljning\"\n{\n#TRANS 1930 +40000 20250114 \"Kund\"\n#TRANS 3001 -4e4\n}\n"
                            "#VER A 2 20250116 \"Kontant\"\n{\n#TRANS 1930 {} 1.5E+03\n#TRANS 3001 {} -1500.00\n"
                            "#TRANS 3001 {} 99999999999999999999\n}\n")));
    EXPECT_EQ(User().LastText(),
              "Varning:\n\nFöljande rader i filen är utelämnade, ändrade eller bör kontrolleras:\nRad 15: en rad i verifikation A2 har "
              "beloppet \"99999999999999999999\", med fler än tolv siffror före decimalpunkten, fler än programmet tar emot (högst "
              "999\u00A0999\u00A0999\u00A0999,99), och får inget belopp.\n\nKontoplanen och dess saldon bör kontrolleras!\n\nVill "
              "du fortsätta importen?");
    EXPECT_EQ(std::pair(accounts.GetBalance(1930), accounts.GetBalance(3001)), std::pair(41500_kr, -41500_kr));
    const CTrans& sale = *importedVouchers.GetTransaction(0);
    ASSERT_EQ(sale.rows.size(), 2u);
    EXPECT_EQ(std::pair(sale.rows[0].GetDebit(), sale.rows[1].GetCredit()), std::pair(40000_kr, 40000_kr));
    EXPECT_TRUE(sale.rows[0].GetDetails() == (RowDetails{.date = {2025, 1, 14}, .text = "Kund"}));
    EXPECT_EQ(importedVouchers.GetAccountDebitCredit(1930).debit, 41500_kr);
}

// Rows whose details are written alike, a date in braces too, share one set of details; each change of one of them gives new ones.
TEST_F(SieImport, RowsShareTheDetailsThatTheyRepeat)
{
    ASSERT_TRUE(Read("#VER A 1 20250105\n{\n#TRANS 1930 {1 \"a\"} 1 20250104 \"Rad\"\n#TRANS 1930 {1 \"a\"} 2 20250104 \"Rad\"\n"
                     "#TRANS 1930 {1 \"a\"} 3 {20250104} \"Rad\"\n#TRANS 1930 {1 \"a\"} 4 20250104 \"Rad\" 2\n"
                     "#TRANS 1930 {1 \"b\"} 5 20250104 \"Rad\" 2\n#TRANS 1930 {1 \"b\"} -15 20250104 \"Rad\" 2\n}\n"));
    const CTrans& voucher = *source.GetVouchers().GetTransaction(0);
    ASSERT_EQ(voucher.rows.size(), 6u);
    const RowDetails first{.objectList = "1 \"a\"", .date = {2025, 1, 4}, .text = "Rad"};
    const RowDetails quantity{.objectList = "1 \"a\"", .date = {2025, 1, 4}, .text = "Rad", .quantity = 2_num};
    const RowDetails objects{.objectList = "1 \"b\"", .date = {2025, 1, 4}, .text = "Rad", .quantity = 2_num};
    const RowDetails expected[] = {first, first, first, quantity, objects, objects};
    const bool sharedWithTheOneBefore[] = {false, true, true, false, false, true};
    for (size_t row = 0; row < voucher.rows.size(); ++row) {
        EXPECT_TRUE(voucher.rows[row].GetDetails() == expected[row]) << row;
        if (row > 0) {
            EXPECT_EQ(voucher.rows[row].SharesDetailsWith(voucher.rows[row - 1]), sharedWithTheOneBefore[row]) << row;
        }
    }
}

// A voucher whose "}" is missing ends at the next record that never stands in a voucher, which is read; one that the end of the file
// cuts is named, since the file may have lost what came after.
TEST_F(SieImport, TellsOfAVoucherThatItsBraceDoesNotClose)
{
    const struct {
        QString lines;
        int vouchers;
        int bank;
        QString told; // empty: nothing
    } cases[] = {
        {"#VER A 1 20250105\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n#UB 0 1930 700\n#KONTO 1940 Spar\n#UB 0 1940 9\n", 1, 700,
         "Rad 5: verifikation A1 på rad 1 saknar avslutande \"}\" före #UB, som är inläst för sig.\n"},
        {"#UB 0 1930 700\n#VER A 1 20250105\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n#VER A 2 20250106\n{\n#TRANS 1930 {} 5\n"
         "#TRANS 3010 {} -5\n",
         2, 700,
         "Rad 10: filen slutar inne i verifikation A2 på rad 7, utan avslutande \"}\". Filen kan vara avkortad, och det som stod "
         "efter är då inte inläst.\n"},
        {"#UB 0 1930 700\n#VER B 7 20240105\n{\n#TRANS 1930 {} 5\n", 0, 700, "Rad 4: filen slutar inne i verifikation B7 på rad 2"},
        {"#UB 0 1930 700\n#VER A 1 20250105 \"Ränta på", 0, 700, "Rad 2: filen slutar inne i verifikation A1 på rad 2"},
        // A voucher whose keyword the disk changed: its rows stand in no voucher, and are named as not read.
        {"#UB 0 1930 700\n#VXR A 1 20250105\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n", 0, 700,
         "Rad 4: raden är en verifikationsrad som inte står i någon verifikation och är inte inläst.\n"
         "Rad 5: raden är en verifikationsrad som inte står i någon verifikation och är inte inläst.\n"},
        // Without braces at all, the next voucher or the end of the file ends one, as before.
        {"#KONTO 1930 Bank\n#VER A 1 20250105\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n#VER A 2 20250105\n#TRANS 1930 {} 1\n"
         "#TRANS 3010 {} -1\n#UB 0 1930 700\n#KONTO 3010 Försäljning\n",
         2, 700, ""},
    };
    for (const auto& [lines, vouchers, bank, told] : cases) {
        CImportSIEKonto import(*this, mapping);
        const int before = static_cast<int>(User().boxes.size());
        if (!told.isEmpty())
            User().Answer(u"Fortsätt");
        ASSERT_TRUE(import.ReadSieFile(File(lines), nullptr, PreviousYearValues::Import)) << lines;
        EXPECT_EQ(import.GetVouchers().GetCount(), vouchers) << lines;
        const CImpKonto* account = import.FindImportedAccount(1930);
        EXPECT_EQ(account ? CNum2(account->closingBalance) : CNum2(), bank) << lines;
        if (told.isEmpty())
            EXPECT_EQ(static_cast<int>(User().boxes.size()), before) << User().LastText();
        else
            EXPECT_TRUE(User().LastText().contains(told)) << User().LastText();
    }
}

// A file ends at its end mark; records after it are named as not read.
TEST_F(SieImport, NamesWhatStandsAfterTheEndMark)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(Read("#KONTO 1930 Bank\n#UB 0 1930 5\n\x1a#KONTO 1940 Spar\n#UB 0 1940 7\n"));
    EXPECT_TRUE(User().LastText().contains(
        "Rad 2: filen slutar här med ett filslutstecken (Ctrl+Z), men efter tecknet står mer, som inte är inläst.\n"))
        << User().LastText();
    EXPECT_FALSE(source.FindImportedAccount(1940));
}

// The ordinary copy that follows an added row is passed over only when it is one: a row that differs from it is a row of its own.
TEST_F(SieImport, TakesTheRowAfterAnAddedRowUnlessItIsItsCopy)
{
    ASSERT_TRUE(Read("#VER A 1 20250105\n{\n#RTRANS 1930 {1 \"a\"} 500\n#TRANS 3010 {} -500\n#RTRANS 1930 {} 20\n#TRANS 1930 {} 20\n"
                     "#TRANS 3010 {} -20\n}\n"));
    EXPECT_EQ(User().boxes.size(), 0u) << User().LastText();
    const CTrans& voucher = *source.GetVouchers().GetTransaction(0);
    ASSERT_EQ(voucher.rows.size(), 4u);
    const std::pair<int, RowKind> rows[] = {
        {1930, RowKind::Added}, {3010, RowKind::Ordinary}, {1930, RowKind::Added}, {3010, RowKind::Ordinary}};
    for (size_t index = 0; index < std::size(rows); ++index)
        EXPECT_EQ(std::pair(voucher.rows[index].account, voucher.rows[index].kind), rows[index]) << index;
}

// As an account given twice is named, so is an object given another name: its first one stays, whatever the case of its code.
TEST_F(SieImport, NamesAnObjectGivenTwoNames)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(Read("#DIM 1 Kostnadsställe\n#OBJEKT 1 100 Stockholm\n#OBJEKT 1 100 Stockholm\n#OBJEKT 1 100 Göteborg\n"
                     "#OBJEKT 2 100 Projekt\n#OBJEKT 1 Ä x\n#OBJEKT 1 ä y\n"));
    EXPECT_TRUE(User().LastText().contains(
        "Rad 4: objekt 100 i dimension 1 har redan namnet \"Stockholm\" på rad 2. Namnet \"Göteborg\" är inte inläst.\n"
        "Rad 7: objekt ä i dimension 1 har redan namnet \"x\" på rad 6. Namnet \"y\" är inte inläst.\n\n"))
        << User().LastText();
    EXPECT_EQ(source.GetVouchers().FormatSieObjekts(),
              "#OBJEKT 1 \"100\" \"Stockholm\"\r\n#OBJEKT 1 \"Ä\" \"x\"\r\n#OBJEKT 2 \"100\" \"Projekt\"");
}

// Two field codes of one account put its balance in the field of the last: where they differ, the return's field would change without
// a word, so both lines are named, as a second name of an account is. A repeat of the same code or name says nothing more.
TEST_F(SieImport, NamesAnAccountGivenTwoFieldCodesOrNames)
{
    User().AlwaysAnswer(u"Varning:", u"Fortsätt");
    ASSERT_TRUE(Import(File("#KPTYP EUBAS97\n#KONTO 1510 Kundfordringar\n#SRU 1510 7251\n#SRU 1510 7251\n#KONTO 1510 Kundfordringar\n"
                            "#SRU 1510 7263\n#KONTO 1510 \"Fordringar hos kunder\"\n#UB 0 1510 5000\n#UB 0 2440 -5000\n")));
    const QString text = User().LastText();
    EXPECT_TRUE(text.contains("Följande konton förekom flera gånger: 1510\n\n")) << text;
    EXPECT_TRUE(text.contains("Rad 6: #SRU för konto 1510 står redan på rad 4, med koden 7251. Koden 7263 här är inläst i stället.\n"
                              "Rad 7: #KONTO 1510 står redan på rad 2, med namnet \"Kundfordringar\". Det första namnet är inläst, och "
                              "\"Fordringar hos kunder\" här är inte inläst.\n\n"))
        << text;
    EXPECT_EQ(text.count(u"står redan"_s), 2) << text;
    EXPECT_EQ(Account(1510).KONTONAMN, "Kundfordringar");
    const FieldCodeTables tables(*this);
    EXPECT_EQ(tables.GetFieldCodeDescription(accounts.GetFieldCode1(Account(1510), accounts.GetFieldCode1Moves())), "2.19");
}

TEST_F(SieImport, HeaderGivesChartTypeAndIdentity)
{
    const struct {
        QString lines;
        ChartType chart;
        QString orgNumber;
        QString form = {};
    } cases[] = {{"#KPTYP bas2021\n#ORGNR 5599990016\n#FTYP AB", ChartType::EuBas, "559999-0016", "Aktiebolag"},
                 {"#KPTYP BAS96\n#ORGNR 198503121231", ChartType::Bas95, "850312-1231"},
                 {"#KPTYP BAS2024\n#ORGNR\n#FTYP BRF", ChartType::EuBas, "", "Ekonomisk förening"},
                 {"#KPTYP NE2025\n#ORGNR", ChartType::Ne2007, ""},
                 {"#KPTYP EUBAS2018\n#ORGNR 559999-0017", ChartType::Ne2007, ""},
                 {"#KPTYP NE2021\n#ORGNR 165599990016", ChartType::Ne2007, ""},
                 {"#KPTYP\n#ORGNR", ChartType::None, ""}};
    User().Answer(u"NE2019 (K1)");
    for (const auto& [lines, expected, orgNumber, form] : cases) {
        ChartType chart = ChartType::None;
        EXPECT_TRUE(source.ReadSieFile(File(lines), &chart, PreviousYearValues::Leave));
        EXPECT_EQ(chart, expected) << lines;
        EXPECT_EQ(source.GetOrgNumber().HasValue() ? source.GetOrgNumber().ToText() : "", orgNumber);
        EXPECT_EQ(source.GetCompanyForm(), form) << lines;
    }
}

// Each voucher number is found again whether it came in order or not, in its own series alone.
TEST(VoucherLines, FindTheFirstLineOfEachNumberOfASeries)
{
    const struct {
        QString series;
        int number;
        std::optional<int> earlier;
    } vouchers[] = {{"A", 1, {}}, {"B", 1, {}}, {"A", 5, {}}, {"A", 3, {}}, {"A", 5, 3}, {"A", 3, 4},
                    {"A", 1, 1},  {"B", 1, 2},  {"A", 2, {}}, {"A", 7, {}}, {"A", 2, 9}, {"B", 5, {}}};
    VoucherLines lines;
    int line = 0;
    for (const auto& [series, number, earlier] : vouchers) {
        ++line;
        EXPECT_EQ(lines.FirstLine(series, number, line), earlier) << "line " << line << ": " << series.toStdString() << number;
    }
}

TEST_F(SieImport, ListsWhatItLeavesOutOrFindsAmissByLine)
{
    const QString lines = QString("#SIETYP 4\n#KONTO 1930 Bank\n#UB 0 1930 12<NUL>.50\n"
                                  "#VER A 1 20250105\n{\n#TRANS 1930 {} 84691\n#TRANS 3010 {} -84600\n}\n"
                                  "#VER A 2 20250230 \"Ingen dag\"\n{\n#TRANS 1930 {} 10\n#TRANS 3010 {} -10\n}\n"
                                  "\n#VER A 3 20250106\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n"
                                  "#VER A 3 20250107\n{\n#TRANS 1930 {} 1<NUL> 20250231\n#TRANS 3010 {} -1\n}\n#KONTO 3010 Försäljning\n")
                              .replace("<NUL>", QChar(0));
    User().Answer(u"Avbryt");
    EXPECT_FALSE(Read(lines));
    EXPECT_TRUE(source.WasDeclined());
    EXPECT_TRUE(User().LastText().contains(
        "Följande rader i filen är utelämnade, ändrade eller bör kontrolleras:\n"
        "Rad 3: raden innehåller tecknet NUL, som ingen text kan ha: inom citattecken är det läst som ett blanksteg, annars som ?.\n"
        "Rad 3: beloppet \"12?.50\" i #UB är inget belopp och är inte inläst.\n"
        "Rad 4: verifikation A1 balanserar inte: debet 84\u00A0691,00, kredit 84\u00A0600,00.\n"
        "Rad 9: verifikation A2 har datumet 20250230, som inte finns, och är inte inläst.\n"
        "Rad 20: verifikation A3 finns redan på rad 15. Båda är inlästa.\n"
        "Rad 20: verifikation A3 balanserar inte: debet 0,00, kredit 1,00.\n"
        "Rad 22: raden innehåller tecknet NUL, som ingen text kan ha: inom citattecken är det läst som ett blanksteg, annars som ?.\n"
        "Rad 22: en rad i verifikation A3 har beloppet \"1?\", som inte är något belopp, och får inget belopp.\n"
        "Rad 22: en rad i verifikation A3 har datumet 20250231, som inte finns. Raden är inläst utan datum.\n\n"))
        << User().LastText();
    EXPECT_EQ(User().boxes.back().captions, QStringList({"&Fortsätt", "&Avbryt"}));

    CImportSIEKonto again(*this, mapping);
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(again.ReadSieFile(File(lines), nullptr, PreviousYearValues::Import));
    EXPECT_EQ(again.GetVouchers().GetCount(), 3);
}

TEST_F(SieImport, CutsWhatTheClosingCannotStore)
{
    const QString name(CPCacheFile::longestStoredText + 10, u'n');
    const QString objects = "1 \"" + QString(CPCacheFile::longestStoredText, u'o') + "\"";
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(Read("#KONTO 1930 \"" + name + "\"\n#VER A 1 20250105 \"" + name + "\"\n{\n#TRANS 1930 {" + objects +
                     "} 5\n#TRANS 3010 {1 \"x\"} -5\n}\n"));
    EXPECT_TRUE(User().LastText().contains("Rad 1: en text i #KONTO har 65545 tecken och är kortad till de 65535 som kan sparas.\n"
                                           "Rad 2: en text i #VER har 65545 tecken och är kortad till de 65535 som kan sparas.\n"
                                           "Rad 4: objektlistan i #TRANS har 65539 tecken, fler än de 65535 som kan sparas, och är inte "
                                           "inläst.\n"))
        << User().LastText();
    source.ProposeBaseAccounts(ProposeFor::All);
    ASSERT_TRUE(source.ApplyToChart());
    source.TakeOverVouchers();
    EXPECT_EQ(Account(1930).KONTONAMN.size(), CPCacheFile::longestStoredText);
    const CTrans& voucher = *importedVouchers.GetTransaction(0);
    EXPECT_EQ(voucher.text.size(), CPCacheFile::longestStoredText);
    EXPECT_EQ(std::tuple(voucher.rows[0].GetDetails().objectList, voucher.rows[1].GetDetails().objectList), std::tuple("", "1 \"x\""));
    CPWriteFile file;
    EXPECT_TRUE(file.Open(folder.Path(u"saved")) && accounts.Write(file) && importedVouchers.Write(file) && file.Close());
}

TEST_F(SieImport, RefusesAFiscalYearWithADateThatDoesNotExist)
{
    const std::pair<QString, QString> cases[] = {{"#RAR 0 20250101 20250230", "har ett datum som inte finns."},
                                                 {"#RAR 0 20250132 20251231", "har ett datum som inte finns."},
                                                 {"#RAR -1 20240101 20241331", "har ett datum som inte finns."},
                                                 {"#RAR 0 20251231 20250101", "slutar innan det börjar."},
                                                 {"#RAR -1 20241231 20240101", "slutar innan det börjar."}};
    for (const auto& [rar, told] : cases) {
        EXPECT_FALSE(Read("#FLAGGA 0\n" + rar + "\n#KONTO 1930 Bank\n"));
        EXPECT_FALSE(source.WasDeclined());
        EXPECT_TRUE(User().LastText().startsWith("Räkenskapsåret på rad 2 i SIE-filen, ")) << User().LastText();
        EXPECT_TRUE(User().LastText().contains(told)) << rar;
    }
    EXPECT_EQ(User().boxes.size(), std::size(cases));
}

TEST_F(SieImport, AsksAboutAFileInWindows1252UnderTheMarkOfPc8)
{
    const QByteArray bytes =
        EncodeText(u"#FORMAT PC8\n#KONTO 1930 Företagskonto\n#KONTO 2440 \"Leverantörsskulder åäö\"\n", CodePage::Windows1252);
    const std::pair<QStringView, QString> cases[] = {{u"Ja, Windows-1252", "Företagskonto"}, {u"Nej, PC8", "F÷retagskonto"}};
    for (const auto& [answer, name] : cases) {
        CImportSIEKonto import(*this, mapping);
        User().boxes.clear();
        User().Answer(answer);
        // Read as PC8, "åä" are "σΣ", which the closing cannot store: the line is named.
        const bool asPc8 = answer.startsWith(u"Nej");
        if (asPc8)
            User().Answer(u"Fortsätt");
        ASSERT_TRUE(import.ReadSieFile(folder.Write(u"ansi.se", bytes), nullptr, PreviousYearValues::Import));
        EXPECT_TRUE(User().Texts().value(0).startsWith("SIE-filer ska vara skrivna med teckentabellen PC8")) << User().LastText();
        EXPECT_EQ(User().Texts().join('\n').contains("Rad 3: tecknen σΣ kan inte sparas"), asPc8) << User().LastText();
        EXPECT_EQ(import.FindImportedAccount(1930)->name, name);
    }
    EXPECT_FALSE(source.ReadSieFile(folder.Write(u"ansi.se", bytes), nullptr, PreviousYearValues::Import));
    EXPECT_TRUE(source.WasDeclined());

    CImportSIEKonto oem(*this, mapping);
    const int before = static_cast<int>(User().boxes.size());
    ASSERT_TRUE(oem.ReadSieFile(File("#FORMAT PC8\n#KONTO 1930 Företagskonto\n#KONTO 2440 Leverantörsskulder\n"), nullptr,
                                PreviousYearValues::Import));
    EXPECT_EQ(static_cast<int>(User().boxes.size()), before);
    EXPECT_EQ(oem.FindImportedAccount(1930)->name, "Företagskonto");
}

TEST_F(SieImport, ReadsUtf8)
{
    ASSERT_TRUE(Import(folder.Write(u"utf8.se", "\uFEFF#KONTO 1930 \"Företagskonto – Åre €\"\n")));
    EXPECT_EQ(Account(1930).KONTONAMN, "Företagskonto – Åre €");
}

// Bytes without a record that the import reads are no SIE file that it can read, whatever they hold.
TEST_F(SieImport, RefusesAFileWithoutRecords)
{
    const QString utf16 = "#FLAGGA 0\r\n#RAR 0 20250101 20251231\r\n#KONTO 1930 Bank\r\n#UB 0 1930 5\r\n";
    const QByteArray cases[] = {{},
                                "#FLAGGA 0\r\n#PROGRAM Bok 1\r\n\x1a#UB 0 1930 5",
                                "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2),
                                QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10)};
    for (const QByteArray& bytes : cases) {
        User().boxes.clear();
        EXPECT_FALSE(source.ReadSieFile(folder.Write(u"a.se", bytes), nullptr, PreviousYearValues::Import));
        EXPECT_FALSE(source.WasDeclined());
        ASSERT_EQ(User().boxes.size(), 1u) << User().Texts().join('\n').toStdString();
        EXPECT_TRUE(User().LastText().startsWith("Filen innehåller inga SIE-poster som kan läsas in")) << User().LastText();
    }
}

// A file of many pieces, whose lines are read a piece at a time: its first piece, of 64 KiB, ends inside a
// voucher with a row whose amount is none, and the vouchers go on over the pieces after it, where a number of the first piece comes
// again. What is read and said is what the lines say, with their numbers, whichever piece they lie in.
class SieImportOfManyPieces : public SieImport {
protected:
    static constexpr qsizetype firstPiece = 1 << 16;
    static constexpr int vouchersAfter = 9000; // some 600 KiB

    static QByteArray Voucher(int number, int amount)
    {
        return QString("#VER A %1 20250105 \"Fakt %1\"\n{\n#TRANS 1930 {} %2.00\n#TRANS 3010 {} -%2.00\n}\n")
            .arg(number)
            .arg(amount)
            .toLatin1();
    }

    // The head's lines, then vouchers; `tail` after them. Notes the lines of the voucher across the edge and of its row without an
    // amount, the last line of the first piece.
    QByteArray Bytes(const QByteArray& head, const QByteArray& tail)
    {
        QByteArray bytes = head;
        int number = 0;
        while (bytes.size() < firstPiece - 300) {
            ++number;
            bytes += Voucher(number, number % 90 + 1);
        }
        edgeVoucher = ++number;
        edgeVoucherLine = int(bytes.count('\n')) + 1;
        bytes += QString("#VER A %1 20250105\n{\n#TRANS 1930 {} 10.00\n").arg(edgeVoucher).toLatin1();
        const QByteArray row = "#TRANS 3010 {} -4,00 20250105 \"";
        edgeText = QString(firstPiece - bytes.size() - row.size() - 2, u'x');
        bytes += row + edgeText.toLatin1() + "\"\n";
        noAmountLine = int(bytes.count('\n'));
        EXPECT_EQ(bytes.size(), firstPiece);
        bytes += "#TRANS 3010 {} -6.00\n}\n";
        for (int after = 0; after < vouchersAfter; ++after) {
            ++number;
            bytes += Voucher(number, number % 90 + 1);
        }
        lastNumber = number;
        repeatLine = int(bytes.count('\n')) + 1;
        return bytes + Voucher(1, 1) + tail;
    }

    // Every voucher's amount on 1930, as Bytes writes them.
    int BankDebit() const
    {
        int sum = 10;
        for (int number = 1; number <= lastNumber; ++number)
            sum += number == edgeVoucher ? 0 : number % 90 + 1;
        return sum + 1;
    }

    const QByteArray head = "#SIETYP 4\n#RAR 0 20250101 20251231\n#KONTO 1930 Bank\n#KONTO 3010 \"F\x94rs\x84ljning\"\n";
    int edgeVoucher = 0, edgeVoucherLine = 0, noAmountLine = 0, lastNumber = 0, repeatLine = 0;
    QString edgeText;
};

TEST_F(SieImportOfManyPieces, ReadsAVoucherAcrossAnEdgeAndNamesTheLinesOfEveryPiece)
{
    const QString path = folder.Write(u"a.se", Bytes(head, "#KONTO 2440 \"Leverant\x94rer\"\n#UB 0 2440 -5\n"));
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(source.ReadSieFile(path, nullptr, PreviousYearValues::Import));
    ASSERT_EQ(User().boxes.size(), 1u);
    EXPECT_TRUE(User().LastText().contains(Format(u"Följande rader i filen är utelämnade, ändrade eller bör kontrolleras:\n"
                                                  u"Rad %d: verifikation A%d balanserar inte: debet 10,00, kredit 6,00.\n"
                                                  u"Rad %d: en rad i verifikation A%d har beloppet \"-4,00\", som inte är något belopp, "
                                                  u"och får inget belopp.\n"
                                                  u"Rad %d: verifikation A1 finns redan på rad 5. Båda är inlästa.\n\n",
                                                  edgeVoucherLine, edgeVoucher, noAmountLine, edgeVoucher, repeatLine)))
        << User().LastText();
    const CTransHanterare& vouchers = source.GetVouchers();
    ASSERT_EQ(vouchers.GetCount(), lastNumber + 1);
    const CTrans& edge = *vouchers.GetTransaction(edgeVoucher - 1);
    ASSERT_EQ(edge.rows.size(), 3u);
    EXPECT_EQ(std::tuple(edge.number, edge.rows[0].GetAmount(), edge.rows[1].GetAmount().IsInvalid(), edge.rows[2].GetAmount()),
              std::tuple(edgeVoucher, 10, true, -6));
    EXPECT_EQ(edge.rows[1].GetDetails().text, edgeText);
    EXPECT_EQ(vouchers.GetAccountDebitCredit(1930).debit, BankDebit());
    EXPECT_EQ(std::tuple(source.FindImportedAccount(3010)->name, source.FindImportedAccount(2440)->name),
              std::tuple("Försäljning", "Leverantörer"));
    EXPECT_EQ(source.GetBalance(*source.FindImportedAccount(2440)), -5);
}

// The question of the encoding comes before a line is read, and its answer holds for every piece; a fiscal year refused or declined
// in the last piece stops the reading there, and a sound file is then read whole.
TEST_F(SieImportOfManyPieces, AsksItsQuestionsWhereTheSingleReadingDid)
{
    const QByteArray ansiHead = "#FORMAT PC8\n#SIETYP 4\n#RAR 0 20250101 20251231\n#KONTO 1930 Bank\n#KONTO 3010 \"F\xF6rs\xE4ljning\"\n";
    const QString ansi = folder.Write(u"ansi.se", Bytes(ansiHead, "#KONTO 2440 \"Leverant\xF6rer \xE5\xE4\"\n"));
    User().Answer(u"Avbryt");
    EXPECT_FALSE(source.ReadSieFile(ansi, nullptr, PreviousYearValues::Import));
    EXPECT_TRUE(source.WasDeclined());
    EXPECT_EQ(source.GetVouchers().GetCount(), 0);
    User().Answer(u"Ja, Windows-1252").Answer(u"Fortsätt");
    ASSERT_TRUE(source.ReadSieFile(ansi, nullptr, PreviousYearValues::Import));
    ASSERT_EQ(User().boxes.size(), 3u);
    EXPECT_TRUE(User().Texts()[1].startsWith("SIE-filer ska vara skrivna med teckentabellen PC8")) << User().Texts()[1];
    EXPECT_EQ(std::tuple(source.FindImportedAccount(3010)->name, source.FindImportedAccount(2440)->name),
              std::tuple("Försäljning", "Leverantörer åä"));
    EXPECT_EQ(source.GetVouchers().GetCount(), lastNumber + 1);

    const struct {
        QByteArray record;
        bool declined;
        QString told;
    } stops[] = {{"#RAR 0 20251231 20250101\n", false, "Räkenskapsåret på rad %d i SIE-filen, 20251231-20250101, slutar innan det börjar."},
                 {"#RAR 0 20240101 20241231\n", true, "Filens period är 20240101-20241231 för innevarande år."}};
    for (const auto& [record, declined, told] : stops) {
        User().boxes.clear();
        EXPECT_FALSE(source.ReadSieFile(folder.Write(u"b.se", Bytes(head, record + Voucher(lastNumber + 5, 1))), nullptr,
                                        PreviousYearValues::Import));
        EXPECT_EQ(source.WasDeclined(), declined);
        ASSERT_EQ(User().boxes.size(), 1u) << record.toStdString();
        EXPECT_TRUE(User().LastText().contains(told.contains(u"%d") ? Format(told, repeatLine + 5) : told)) << User().LastText();
    }
    CImportSIEKonto again(*this, mapping);
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(again.ReadSieFile(folder.Write(u"c.se", Bytes(head, {})), nullptr, PreviousYearValues::Import));
    EXPECT_EQ(again.GetVouchers().GetCount(), lastNumber + 1);
    EXPECT_EQ(again.GetVouchers().GetAccountDebitCredit(1930).debit, BankDebit());
}

TEST_F(SieImport, NamesTheLinesOfAFileOfUtf8ThatAreNot)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(
        source.ReadSieFile(folder.Write(u"mixed.se", "#KONTO 1930 \"F\xC3\xB6retagskonto \xC3\x85re\"\n#KONTO 5410 \"F\xF6rbrukning\"\n"),
                           nullptr, PreviousYearValues::Import));
    EXPECT_TRUE(User().LastText().contains("Rad 2: raden är inte skriven med UTF-8 som resten av filen och är läst som Windows-1252.\n"))
        << User().LastText();
    EXPECT_EQ(std::tuple(source.FindImportedAccount(1930)->name, source.FindImportedAccount(5410)->name),
              std::tuple("Företagskonto Åre", "Förbrukning"));
}

// Programs write SIE files under the mark of PC8 in UTF-8, whole or with a byte order mark, or add lines in UTF-8 to a file in PC8 or
// Windows-1252. A line whose bytes above ASCII are all UTF-8, which no Swedish letter of PC8 or Windows-1252 is, is read as UTF-8, and
// named where the rest of the file is not; a line that is no UTF-8 is read as the file is, and what it holds that the closing cannot
// store is named.
TEST_F(SieImport, ReadsEachLineInTheCodePageItIsWrittenIn)
{
    const QByteArray pc8 = "#KONTO 3010 \"F\x94rs\x84ljning \x86\x8F\"\n";
    const QByteArray utf8 = "#KONTO 2440 \"Leverant\xC3\xB6rer \xC3\xA5\xC3\x85\"\n";
    const QByteArray ansi = "#KONTO 3010 \"F\xF6rs\xE4ljning \xE5\xC5\"\n";
    const QString sound[] = {u"Försäljning åÅ"_s, u"Leverantörer åÅ"_s};
    const struct {
        QByteArray bytes;
        QStringView answer; // to the question of Windows-1252
        QString names[2];
        QString remark;
    } cases[] = {
        {"#FORMAT PC8\n" + pc8 + "#KONTO 2440 \"Leverant\x94rer \x86\x8F\"\n", {}, {sound[0], sound[1]}, {}},
        {"#FORMAT PC8\n#KONTO 3010 \"F\xC3\xB6rs\xC3\xA4ljning \xC3\xA5\xC3\x85\"\n" + utf8, {}, {sound[0], sound[1]}, {}},
        {"\xEF\xBB\xBF#FORMAT PC8\n#KONTO 3010 \"F\xC3\xB6rs\xC3\xA4ljning \xC3\xA5\xC3\x85\"\n" + utf8, {}, {sound[0], sound[1]}, {}},
        {"#FORMAT PC8\n" + pc8 + utf8,
         {},
         {sound[0], sound[1]},
         u"Rad 3: raden är skriven med UTF-8, inte med PC8 som resten av filen, och är läst som UTF-8.\n"_s},
        {"#FORMAT PC8\n" + ansi + utf8,
         u"Ja, Windows-1252",
         {sound[0], sound[1]},
         u"Rad 3: raden är skriven med UTF-8, inte med Windows-1252 som resten av filen, och är läst som UTF-8.\n"_s},
        // A UTF-8 letter beside one of PC8 is no UTF-8: the line is PC8, and the UTF-8 letter two box characters.
        {"#FORMAT PC8\n" + pc8 + "#KONTO 2440 \"Leverant\xC3\xB6rer \x86\"\n",
         {},
         {sound[0], u"Leverant??rer å"_s},
         u"Rad 3: tecknen ├╢ kan inte sparas i vallkoret och är lästa som närmaste liknande tecken, eller som ?.\n"_s},
    };
    for (const auto& [bytes, answer, names, remark] : cases) {
        CImportSIEKonto import(*this, mapping);
        User().boxes.clear();
        if (!answer.isEmpty())
            User().Answer(answer);
        if (!remark.isEmpty())
            User().Answer(u"Fortsätt");
        ASSERT_TRUE(import.ReadSieFile(folder.Write(u"a.se", bytes), nullptr, PreviousYearValues::Import)) << bytes.toStdString();
        EXPECT_EQ(std::tuple(import.FindImportedAccount(3010)->name, import.FindImportedAccount(2440)->name),
                  std::tuple(names[0], names[1]))
            << bytes.toStdString();
        const QStringList told = User().Texts();
        EXPECT_EQ(told.size(), qsizetype(!answer.isEmpty()) + qsizetype(!remark.isEmpty())) << told.join('\n');
        EXPECT_TRUE(remark.isEmpty() || told.last().contains(u"kontrolleras:\n"_s + remark + u"\n"_s)) << told.join('\n');
    }
}

// The file of a program that wrote a few account names in UTF-8 into a file of PC8 reads each name right, and names their lines.
TEST_F(SieImport, ReadsTheNamesInUtf8OfAFileOfPc8)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(source.ReadSieFile(SourceFolder() + u"/tools/walkthrough/foreign/Storåns_Bilverkstad_HB.se"_s, nullptr,
                                   PreviousYearValues::Import));
    EXPECT_EQ(std::tuple(source.FindImportedAccount(3051)->name, source.FindImportedAccount(7010)->name,
                         source.FindImportedAccount(8410)->name, source.FindImportedAccount(2019)->name),
              std::tuple(u"Försäljning reservdelar"_s, u"Löner till kollektivanställda"_s, u"Räntekostnader fastighetslån"_s,
                         u"Årets resultat, Storån Förvaltning AB"_s));
    const QString text = User().LastText();
    for (const int line : {91, 114, 132})
        EXPECT_TRUE(
            text.contains(Format(u"Rad %d: raden är skriven med UTF-8, inte med PC8 som resten av filen, och är läst som UTF-8.\n", line)))
            << text;
    EXPECT_FALSE(text.contains(u"kan inte sparas"_s)) << text;
}

// The closing stores Windows-1252: a character beyond it, in a whole file of UTF-8 or in one whose lines are mixed, is read as its
// look-alike, and the line is named.
TEST_F(SieImport, NamesTheLinesWhoseCharactersTheClosingCannotStore)
{
    const QByteArray lodz = "\"\xC5\x81\xC3\xB3"
                            "d\xC5\xBA \xE2\x9C\x93\""; // "Łódź ✓"
    const QByteArray utf8 = "#KONTO 1910 \"F\xC3\xB6retagskonto \xC3\x85re\"\n";
    for (const QByteArray& second : {utf8, utf8 + "#KONTO 5410 \"F\xF6rbrukning\"\n"}) {
        User().boxes.clear();
        User().Answer(u"Fortsätt");
        ASSERT_TRUE(source.ReadSieFile(folder.Write(u"a.se", "#KONTO 1930 " + lodz + "\n#KONTO 2440 \"Lev \xC5\x81\"\n" + second), nullptr,
                                       PreviousYearValues::Import));
        EXPECT_TRUE(User().LastText().contains("Rad 1: tecknen Łź✓ kan inte sparas i vallkoret och är lästa som närmaste liknande tecken, "
                                               "eller som ?.\n"))
            << User().LastText();
        EXPECT_TRUE(User().LastText().contains("Rad 2: tecknet Ł kan inte sparas i vallkoret och är läst som närmaste liknande tecken, "
                                               "eller som ?.\n"))
            << User().LastText();
        EXPECT_EQ(source.FindImportedAccount(1930)->name, "?ódz ?");
    }
}

// So in a file of code page 437, whose box and Greek characters Windows-1252 lacks, and in a line of it where a UTF-8 letter stands
// beside one of code page 437, which is no UTF-8 and is read as code page 437; a NUL in a text, which no text may hold, is read as a
// blank. Each line is named.
TEST_F(SieImport, NamesTheLinesOfAFileOfCodePage437ThatItChanges)
{
    User().Answer(u"Fortsätt");
    ASSERT_TRUE(source.ReadSieFile(folder.Write(u"a.se", QByteArray("#KONTO 1910 \"F\x94retagskonto \x86re\"\n"
                                                                    "#KONTO 1930 \"\xE0\xE1\xC9\xCD\xBB \xEC\"\n"
                                                                    "#KONTO 1220 \"Inv\0entarier\"\n"
                                                                    "#KONTO 5410 \"\xC3\xA5\x94\"\n",
                                                                    99)),
                                   nullptr, PreviousYearValues::Import));
    const QString text = User().LastText();
    EXPECT_TRUE(text.contains("Rad 2: tecknen α╔═╗∞ kan inte sparas i vallkoret och är lästa som närmaste liknande tecken, eller som ?.\n"))
        << text;
    EXPECT_TRUE(text.contains("Rad 3: raden innehåller tecknet NUL, som ingen text kan ha: inom citattecken är det läst som ett blanksteg, "
                              "annars som ?.\n"))
        << text;
    EXPECT_TRUE(text.contains("Rad 4: tecknet ├ kan inte sparas i vallkoret")) << text;
    EXPECT_FALSE(text.contains("Rad 1:")) << text;
    EXPECT_EQ(source.FindImportedAccount(1910)->name, "Företagskonto åre");
    EXPECT_EQ(source.FindImportedAccount(1220)->name, "Inv entarier");
}

TEST_F(SieImport, RefusedFileChangesNothing)
{
    AddAccount(1930, 5);
    const std::pair<QString, QString> cases[] = {{"#RAR 0 20240101 20241231", "Filens period är 20240101-20241231 för innevarande år."},
                                                 {"#RAR -1 20230101", "Filens period är 20230101- för föregående år."},
                                                 {"#SIETYP 4\n#VER be 1 20250101\n{\n#TRANS 1930 {} 0\n}", "ska bokföras (BE) förekommer"}};
    for (const auto& [lines, message] : cases) {
        EXPECT_FALSE(Import(File("#KPTYP BAS95\n#UB 0 1930 9\n" + lines)));
        EXPECT_TRUE(User().LastText().contains(message)) << User().LastText();
    }
    EXPECT_FALSE(Import(folder.Path(u"saknas.se")));
    EXPECT_TRUE(User().LastText().startsWith("Kan inte läsa '"));
    EXPECT_EQ(std::tuple(accounts.GetCount(), accounts.GetBalance(1930), importedVouchers.GetCount()), std::tuple(1, 5, 0));
    EXPECT_EQ(closing.chartVersion, ChartType::EuBas);
    EXPECT_FALSE(closing.IsModified());
}

TEST_F(SieImport, DamagedFilesLeaveBooksThatCanBeSaved)
{
    const QByteArray sound = ReadTestFile(ExampleSiePath());
    constexpr std::string_view noise = "{}\"\\ \n#-9\xE0";
    std::minstd_rand random;
    for (int round = 0; round < 10; ++round) {
        QByteArray damaged = sound;
        for (int change = 0; change < 2000; ++change)
            damaged[static_cast<int>(random()) % damaged.size()] = noise[random() % noise.size()];
        Import(folder.Write(u"a.se", damaged.replace("#RAR", "#X")));
        CPWriteFile file;
        EXPECT_TRUE(file.Open(folder.Path(u"saved")) && accounts.Write(file) && importedVouchers.Write(file));
    }
}

TEST_F(SieImport, StandardChartIsMappedWhole)
{
    source.ReadStandardChart();
    source.ProposeBaseAccounts(ProposeFor::All);
    ASSERT_TRUE(source.ApplyToChart());
    EXPECT_GT(accounts.GetCount(), 200);
    EXPECT_EQ(std::ranges::count(accounts.All(), 0, &CKonto::GetEffectiveBaseAccount), 0);
}

// Answers in turn, and stores what is confirmed.
class ScriptedAccountDialog : public IAccountDialog {
public:
    using Button = NewAccountAnswer::Button;

    ScriptedAccountDialog(Books& books, QList<Button> buttons) : books(books), buttons(std::move(buttons)) { books.accountDialog = this; }

    NewAccountAnswer Create(const NewAccountPresets& presets) override
    {
        if (buttons.first() == Button::Ok)
            books.accounts.FindOrAddAccount(presets.number.toInt()).BASKONTO = presets.baseAccount;
        return {buttons.takeFirst(), presets.number};
    }
    bool Change(int) override { return false; }

private:
    Books& books;
    QList<Button> buttons;
};

TEST_F(SieImport, CopiedChartLetsTheUserCheckNewAccounts)
{
    using enum NewAccountAnswer::Button;
    AddAccount(1910, 1, 2);
    AddAccount(2440, 3, 4);
    ASSERT_TRUE(Read("#KONTO 1910 Ny\n#UB 0 1910 10\n#KONTO 1931 A\n#UB 0 1931 20\n#KONTO 3010 B\n#KONTO 4010 C\n#KONTO 5010 D\n"));
    EXPECT_FALSE(source.ApplyToChart(ChartType::Bas95));

    const ScriptedAccountDialog dialog(*this, {Ok, Cancel, /* again */ Cancel, Ok, Cancel, ApproveAll});
    User().Answer(u"Kontrollera").Answer(u"Ja - avbryt");
    EXPECT_FALSE(source.ApplyToChart(ChartType::EuBas));
    EXPECT_EQ(User().LastText(), "Återställer kontoplanen.");
    EXPECT_EQ(std::tuple(accounts.GetCount(), accounts.GetBalance(1910)), std::tuple(2, 1));

    User().Answer(u"Kontrollera").Answer(u"Nej - försök igen").Answer(u"Nej - fortsätt med nästa");
    ASSERT_TRUE(source.ApplyToChart(ChartType::EuBas));
    EXPECT_TRUE(User().LastText().startsWith("Tänk på att"));
    EXPECT_TRUE(User().LastText().contains(mappingTableMenuRoad)) << User().LastText().toStdString();
    EXPECT_EQ(std::tie(Account(1910).KONTONAMN, Account(1910).BOKSALDO, Account(1910).FGSALDO), std::tuple("Konto 1910", 10, 2));
    EXPECT_EQ(std::tie(Account(1931).BASKONTO, Account(1931).BOKSALDO), std::tuple(1930, 20));
    EXPECT_EQ(std::tie(Account(2440).BOKSALDO, Account(2440).FGSALDO), std::tuple(0, 4));
    EXPECT_FALSE(accounts.AccountExists(3010));
    EXPECT_EQ(Account(5010).KONTONAMN, "D");
}

TEST_F(SieImport, UpdateHandsTheDifferencesToTheDialog)
{
    struct : IChangedAccountsDialog {
        bool Run(CImportSIEKonto&, const QList<ChangedAccount>& changes, PreviousYearValues) override
        {
            for (const auto& [number, differences] : changes)
                seen[number] = differences.toInt();
            return true;
        }
        std::map<int, int> seen;
    } dialog;
    EXPECT_TRUE(source.UpdateBalances(PreviousYearValues::Import, nullptr));
    EXPECT_EQ(User().LastText(), "Importen/uppdateringen av saldon medförde inte någon förändring.");

    AddAccount(1910, 1, 2);
    AddAccount(1930, 1, 2);
    AddAccount(2440, 3);
    ASSERT_TRUE(Read("#KONTO 1910 \"Konto 1910\"\n#UB 0 1910 1\n#UB -1 1910 2\n#KONTO 1930 Bank\n#UB 0 1930 1\n#KONTO 3010 Ny\n"));
    EXPECT_FALSE(source.UpdateBalances(PreviousYearValues::Import, nullptr));
    EXPECT_TRUE(source.UpdateBalances(PreviousYearValues::Import, &dialog));
    EXPECT_EQ(dialog.seen, (std::map<int, int>{{1930, 2 + 8}, {2440, 4}, {3010, 1}}));
}

TEST_F(SieImport, ReadsTheLinesOfTheDataComponent)
{
    const AccountLinesRead read =
        source.ReadAccountLines("1630\tSkatt\t1630\t7261\t0\t5.5\t\t\t\tD\r\n\t\t2850\t7369\r\n1930\tBank\t17\r\n1930\r\n");
    source.ReadBalanceLines("1630\t1\t2.25\n4010\t1\t2", Year::Previous);
    EXPECT_EQ(std::tie(read.count, read.hasUnknownBaseAccount), std::tuple(2, true));
    const CImpKonto& tax = *source.FindImportedAccount(1630);
    EXPECT_EQ(std::tie(tax.credit.baseAccount, tax.closingBalance, tax.previousClosingBalance), std::tuple(2850, 5.50_kr, 2.25_kr));
}

// What an import reads of a file with its vouchers read in such parts: the boxes, and each voucher with its rows, in the order stored.
QStringList ReadInParts(MappedBooks& books, const QString& path, const SieVoucherParts& parts)
{
    const SieVoucherParts kept = std::exchange(CImportSIEKonto::voucherParts, parts);
    CImportSIEKonto import(books, books.mapping);
    User().boxes.clear();
    import.ReadSieFile(path, nullptr, PreviousYearValues::Import);
    CImportSIEKonto::voucherParts = kept;
    QStringList read = User().Texts();
    read << u"%1 utanför perioden, den första %2"_s.arg(import.GetVouchersOutsidePeriods()).arg(import.GetFirstVoucherOutsidePeriods());
    for (const CTrans& voucher : import.GetVouchers().All()) {
        QString line = voucher.FormatVoucherId() + u' ' + voucher.date.ToString() + u' ' + voucher.text;
        for (const CTransRad& row : voucher.rows)
            line += u" | %1 %2 %3 %4 {%5} %6"_s.arg(row.voucherNumber)
                        .arg(row.account)
                        .arg(row.GetAmount().ToText(), row.GetDate().ToString(), row.GetDetailText(RowText::ObjectList), row.GetText());
        read << line;
    }
    return read;
}

constexpr SieVoucherParts inOrder{.smallest = 1 << 30};

} // namespace

// A text whose quote does not close takes the rest of its line, and a voucher row on an account that the file's chart lacks would open
// an account of its own: both are named by their lines before anything is taken.
TEST_F(SieImport, NamesAnOpenQuoteAndARowOutsideTheChart)
{
    User().Answer(u"Avbryt");
    EXPECT_FALSE(Read("#SIETYP 4\n#KONTO 1930 Bank\n#KONTO 2510 Skatt\n#VER A 4 20250112 \"Skatter och avgifter 20250112\n{\n"
                      "#TRANS 1930 {} -5\n#TRANS 99999 {} 5\n}\n"));
    EXPECT_TRUE(User().LastText().contains("Rad 4: en text i #VER saknar sitt avslutande citattecken, så att resten av raden är läst som "
                                           "en del av texten.\n"
                                           "Rad 7: verifikationsraden är på konto 99999, som inte finns i filens kontoplan.\n"))
        << User().LastText();
}

// The file's chart is known once the whole file is read: a row on an account that the file names only after the voucher is in it,
// and every row on an account outside it is named, the first and those after it alike.
TEST_F(SieImport, NamesEachRowOutsideTheChartOnceTheFileIsRead)
{
    User().Answer(u"Avbryt");
    EXPECT_FALSE(Read("#SIETYP 4\n#KONTO 1930 Bank\n#VER A 1 20250112\n{\n#TRANS 99999 {} 5\n#TRANS 3010 {} -5\n#TRANS 1930 {} 0\n"
                      "#TRANS 99998 {} 0\n#TRANS 99999 {} 0\n}\n#KONTO 3010 Försäljning\n"));
    const QString text = User().LastText();
    EXPECT_TRUE(text.contains("Rad 5: verifikationsraden är på konto 99999, som inte finns i filens kontoplan.\n"
                              "Rad 8: verifikationsraden är på konto 99998, som inte finns i filens kontoplan.\n"
                              "Rad 9: verifikationsraden är på konto 99999, som inte finns i filens kontoplan.\n"))
        << text;
    EXPECT_FALSE(text.contains("konto 3010")) << text;
}

// What the SIE format asks of a file and the import takes all the same is named once, with its line: dates not written ÅÅÅÅMMDD,
// an import file marked as read, a period file without its extent, period balances outside the year and an account without a number.
TEST_F(SieImport, NamesWhatTheFormatAsksOnceWithTheLine)
{
    const QString vouchers = "#VER A 1 180501\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n"
                             "#VER A 2 2025-05-02\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n"
                             "#VER A 3 20250503\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n"
                             "#VER A 4 250504\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n";
    const struct {
        const char16_t* name;
        QString lines;
        QString remark; // empty: none
    } cases[] = {
        {u"a.se", "#SIETYP 4\n#RAR 0 20250101 20251231\n" + vouchers,
         "Rad 3: datumet \"180501\" i #VER är inte skrivet ÅÅÅÅMMDD, som SIE-formatet anger, och är läst som 2018-05-01. 2 datum till "
         "i filen är skrivna på annat sätt."},
        {u"a.se", "#SIETYP 1\n#RAR 0 2025-01-01 20251231\n#UB 0 1930 5\n",
         "Rad 2: datumet \"2025-01-01\" i #RAR är inte skrivet ÅÅÅÅMMDD, som SIE-formatet anger, och är läst som 2025-01-01."},
        {u"a.si", "#FLAGGA 1\n#SIETYP 4\n#RAR 0 20250101 20251231\n#VER A 1 20250503\n{\n#TRANS 1930 {} 5\n#TRANS 3010 {} -5\n}\n",
         "Rad 1: filen har #FLAGGA 1, som enligt SIE-formatet betyder att den redan är inläst i det program som den skrevs för. "
         "Kontrollera att dess verifikationer inte redan finns i bokföringen."},
        {u"a.se", "#FLAGGA 1\n#SIETYP 1\n#RAR 0 20250101 20251231\n#UB 0 1930 5\n", {}},
        {u"a.se", "#SIETYP 3\n#RAR 0 20250101 20251231\n#UB 0 1930 5\n",
         "Rad 1: filen är av SIE-typ 3 men saknar #OMFATTN, det datum som saldona gäller till, som SIE-formatet kräver av typ 2 och 3."},
        {u"a.se",
         "#SIETYP 2\n#OMFATTN 20251231\n#RAR 0 20250101 20251231\n#IB 0 1930 5\n#PSALDO 0 202412 1930 {} 7\n"
         "#PSALDO 0 202501 1930 {} 1\n#PSALDO 0 202601 1930 {} 7\n#PSALDO 0 202602 1930 {} 7\n",
         "Rad 5: #PSALDO för period 202412 ligger utanför räkenskapsåret 2025-01-01 - 2025-12-31 och är inte inläst. Så är 2 rader "
         "#PSALDO till."},
        {u"a.se", "#SIETYP 1\n#RAR 0 20250101 20251231\n#KONTO \"\" \"Kassa\"\n#UB 0 1930 5\n",
         "Rad 3: #KONTO saknar kontonummer och är inte inläst."},
    };
    for (const auto& [name, lines, remark] : cases) {
        User().boxes.clear();
        if (!remark.isEmpty())
            User().Answer(u"Fortsätt");
        CImportSIEKonto import{*this, mapping};
        EXPECT_TRUE(import.ReadSieFile(folder.Write(name, EncodeText(lines, CodePage::Oem437)), nullptr, PreviousYearValues::Import))
            << lines.toStdString();
        const QString texts = User().Texts().join('\n');
        if (remark.isEmpty())
            EXPECT_FALSE(texts.contains("Rad ")) << texts;
        else
            EXPECT_EQ(texts.count(remark), 1) << texts;
    }
}

// A large file's vouchers are read in parts on several processors, each part from a voucher's start, and taken over in the file's
// order: read in parts of a few kilobytes, over the pieces in which the file is read, what is read is what the file read in order
// gives, with every remark at its line. The file has a voucher outside the year with a row after its end, a voucher that does not
// balance, a date written otherwise, a voucher number repeated, an account named between the vouchers after a row on it, a row
// outside a voucher, a voucher whose "}" a balance record cuts short, vouchers without a number and without a series, a run of rows
// with the same date that does not exist, a row outside the file's chart and an empty line.
TEST_F(SieImport, ReadsALargeFilesVouchersInPartsAsInOrder)
{
    QString text;
    int lines = 0;
    const auto add = [&](const QString& line) {
        text += line + u"\r\n"_s;
        return ++lines;
    };
    for (const char* head : {"#FLAGGA 0", "#SIETYP 4", "#RAR 0 20250101 20251231", "#KONTO 1930 Bank", "#KONTO 3010 Försäljning",
                             "#KONTO 6110 Kontorsmaterial", "#DIM 1 Kostnadsställe", "#OBJEKT 1 \"100\" \"Huvudkontor\""})
        add(QString::fromUtf8(head));
    constexpr int vouchers = 5000;
    std::map<int, int> voucherLines;
    int strayRowLine = 0;
    int cutShortLine = 0;
    for (int number = 1; number <= vouchers; ++number) {
        if (number == 2700)
            add(u"#KONTO\t9999  \"Nytt konto\""_s);
        const QString series = number % 2 != 0 ? u"A"_s : u"B"_s;
        const QString written = number == 2500 ? u"10"_s : number == 4200 || number == 4600 ? u"\"\""_s : QString::number(number);
        const QString date = number == 700    ? u"20240105"_s
                             : number == 1900 ? u"2025-03-01"_s
                                              : u"202503%1"_s.arg(number % 28 + 1, 2, 10, QChar(u'0'));
        voucherLines[number] = add(u"#VER %1 %2 %3 \"Faktura %4\""_s.arg(number == 4600 ? u"\"\""_s : series, written, date).arg(number));
        add(u"{"_s);
        const bool badDates = number >= 3500 && number < 4100;
        const QString rowDate = badDates ? u"20251340"_s : date;
        const QString rowText = badDates ? u"Samma"_s : u"Rad %1"_s.arg(number);
        const int account = number == 2600 ? 9999 : number == 4800 ? 8888 : 6110;
        add(u"#TRANS 1930 {1 \"100\"} -%1.50 %2 \"%3\""_s.arg(number).arg(rowDate, rowText));
        add(u"#TRANS %1 {%2} %3.50 %4 \"%5\""_s.arg(account)
                .arg(badDates ? u"1 \"100\""_s : QString())
                .arg(number == 1300 ? number + 1 : number)
                .arg(rowDate, rowText));
        if (number == 3400) {
            cutShortLine = add(u"#UB 0 1930 700"_s);
            continue;
        }
        add(u"}"_s);
        if (number == 700)
            add(u"#TRANS 1930 {} 5"_s);
        if (number == 3100)
            strayRowLine = add(u"#TRANS 1930 {} 7"_s);
        if (number == 2000)
            add({});
    }
    const QString path = File(text);
    User().Answer(u"Fortsätt");
    const QStringList read = ReadInParts(*this, path, inOrder);
    User().Answer(u"Fortsätt");
    const QStringList inParts = ReadInParts(*this, path, {.smallest = 2 << 10, .handedOver = 1, .threads = 16});
    ASSERT_EQ(inParts.size(), read.size());
    for (qsizetype at = 0; at < read.size(); ++at)
        ASSERT_EQ(inParts[at], read[at]) << at;
    const QString remarks = inParts.filter(u"Följande rader i filen"_s).join(u'\n');
    for (const QString& remark :
         {u"Rad %1: verifikation B10 finns redan på rad %2. Båda är inlästa."_s.arg(voucherLines[2500]).arg(voucherLines[10]),
          u"Rad %1: verifikation B1300 balanserar inte"_s.arg(voucherLines[1300]),
          u"Rad %1: datumet \"2025-03-01\" i #VER"_s.arg(voucherLines[1900]),
          u"Rad %1: raden är en verifikationsrad som inte står i någon verifikation"_s.arg(strayRowLine),
          u"Rad %1: verifikation B3400 på rad %2 saknar avslutande \"}\" före #UB"_s.arg(cutShortLine).arg(voucherLines[3400]),
          u"Rad %1: en rad i verifikation B3500 har datumet 20251340"_s.arg(voucherLines[3500] + 2),
          u"Rad %1: verifikationsraden är på konto 8888"_s.arg(voucherLines[4800] + 3)})
        EXPECT_EQ(remarks.count(remark), 1) << remark << '\n' << remarks;
    EXPECT_EQ(remarks.count(u"Rad "_s), 7) << remarks;
    EXPECT_EQ(inParts.filter(u"Faktura 4200 |"_s), QStringList{inParts.filter(u"B5001 "_s)});
    EXPECT_EQ(inParts.filter(u"Faktura 4600 |"_s), QStringList{inParts.filter(u"A5000 "_s)});
    EXPECT_EQ(inParts.filter(u"Faktura 700 "_s), QStringList());
    EXPECT_EQ(inParts.filter(u"utanför perioden"_s),
              QStringList{u"1 utanför perioden, den första verifikation B700 på rad %1, daterad 2024-01-05"_s.arg(voucherLines[700])});
}

// The same of the files of other programs that the walkthrough takes, and of the example company's, read in parts of under a
// kilobyte.
TEST_F(SieImport, ReadsEveryForeignFileInPartsAsInOrder)
{
    QStringList paths{ExampleSiePath()};
    for (const QFileInfo& file : QDir(SourceFolder() + u"/tools/walkthrough/foreign"_s).entryInfoList({u"*.se"_s, u"*.si"_s}, QDir::Files))
        paths << file.absoluteFilePath();
    for (const QString& path : paths) {
        EXPECT_EQ(ReadInParts(*this, path, {.smallest = 512, .handedOver = 1, .threads = 16}), ReadInParts(*this, path, inOrder))
            << path.toStdString();
    }
}
