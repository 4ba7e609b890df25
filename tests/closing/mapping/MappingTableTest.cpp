#include "closing/mapping/MappingTable.h"
#include "Util/Platform/SafeFile.h"
#include "closing/mapping/AccountingXml.h"
#include "closing/mapping/MappingCommands.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

namespace {

using enum MappingColumn;

// Rows: 1630 D, 1630 K, 19101, 1930 (unused), 3001.
class MappingTableTest : public testing::Test {
protected:
    MappingTableTest()
    {
        books.AddAccount(1630, 100_kr).BASKONTOKR = 2850;
        books.AddAccount(19101, 0_kr, 5_kr);
        books.AddAccount(1930, 0_kr);
        books.AddAccount(3001, -100_kr).KONTONAMN = "Försäljning";
        table.LoadRows();
        QObject::connect(&books.notices, &BooksNotices::AccountsChanged, [this](const QList<int>& numbers) { changed += numbers; });
    }

    QStringList Column(MappingColumn column) const
    {
        QStringList texts;
        for (int row = 0; row < table.GetRowCount(); ++row)
            texts.append(table.GetCellText(row, column));
        return texts;
    }

    QList<int> AccountNumbers() const
    {
        QList<int> numbers;
        for (const CKonto& account : books.accounts.All())
            numbers.append(account.KONTONR);
        return numbers;
    }

    TestBooks books;
    CKopplingsTabell chart{books};
    MappingTable table{books, chart};
    QList<int> changed;
};

} // namespace

TEST_F(MappingTableTest, ShowsASplitAccountOnTwoRowsAndCanHideUnusedOnes)
{
    EXPECT_EQ(Column(Side), (QStringList{"D", "K", "", "", ""}));
    table.RebuildVisibleRows(ShownAccounts::Used);
    EXPECT_EQ(Column(Account), (QStringList{"1630 Konto 1630", "1630 Konto 1630", "19101 Konto 19101", "3001 Försäljning"}));
    EXPECT_EQ(table.GetRowOfRecord(table.FindRecord(3001)), 3);
    EXPECT_EQ(table.GetRowOfRecord(table.FindRecord(1930)), -1);
    table.RemoveAccount(1);
    EXPECT_EQ(Column(BaseAccount), (QStringList{"1910 Kassa", "3001 Försäljning inom Sverige, 25 % moms"}));
}

TEST_F(MappingTableTest, EditsOneSideAndPassesOverWhatIsNoBaseAccount)
{
    for (const char* text : {"", "1931", "2850"})
        EXPECT_FALSE(table.SetCellText(1, BaseAccount, text)) << text;
    EXPECT_TRUE(table.SetCellText(1, BaseAccount, "2510 Skatteskulder"));
    EXPECT_EQ(table.GetCellText(1, FieldCode1), "2.49");
    for (const auto& [text, code] : {std::pair("2.1", 7201), {"abc", 0}, {"7765", 7765}, {"4.9", 7765}}) {
        EXPECT_TRUE(table.SetCellText(0, FieldCode2, text));
        EXPECT_EQ(table.Rows()[1].debit.fieldCodes.second, code) << text;
    }

    const CKonto& account = *books.accounts.FindAccount(1630);
    EXPECT_EQ(account.BASKONTOKR, 2850);
    ASSERT_TRUE(table.ApplyToAccounts());
    EXPECT_EQ(std::tuple(account.BASKONTO, account.SRU2, account.BASKONTOKR, account.SRU1KREDIT), std::tuple(1630, 7765, 2510, 7368));
    EXPECT_EQ(changed, QList<int>{1630});
    EXPECT_EQ(books.closing.mappingTableDate, CPDate(2026, 3, 16));
}

TEST_F(MappingTableTest, DeletesEveryAccountWithoutARowAndCreatesNewOnes)
{
    table.RemoveAccount(table.FindRecord(19101));
    table.RemoveAccount(table.FindRecord(3001));
    EXPECT_EQ(table.InsertAccount({.number = 1920, .name = "Giro"}), 2);
    ASSERT_TRUE(table.ApplyToAccounts());
    EXPECT_EQ(AccountNumbers(), (QList<int>{1630, 1920, 1930}));
    EXPECT_EQ(books.accounts.GetAccountName(1920), "Giro");
}

TEST_F(MappingTableTest, ChangesNothingWhenANumberIsRepeatedOrImpossible)
{
    for (const int number : {1930, -1, 1234567}) {
        table.LoadRows();
        table.RemoveAccount(0);
        table.InsertAccount({.number = number});
        EXPECT_FALSE(table.ApplyToAccounts()) << number;
        EXPECT_EQ(AccountNumbers(), (QList<int>{1630, 19101, 1930, 3001}));
    }
}

TEST_F(MappingTableTest, StoresANameThatDiffersInCaseAloneUnlessNamesAreKept)
{
    CKontoplanKontoInfo row = table.Rows().last();
    row.name = "FÖRSÄLJNING";
    table.ReplaceAccount(4, row);
    ASSERT_TRUE(table.ApplyToAccounts(AccountNames::Keep));
    EXPECT_EQ(books.accounts.GetAccountName(3001), "Försäljning");
    ASSERT_TRUE(table.ApplyToAccounts());
    EXPECT_EQ(books.accounts.GetAccountName(3001), "FÖRSÄLJNING");
}

TEST_F(MappingTableTest, SplitsOnlyTheAccountsThatAFileGivesACreditBaseAccount)
{
    table.LoadMappingData("<Accounting><Accounts><Account><Id>1630</Id><Name>Skatt</Name><BaseId>1640</BaseId></Account>"
                          "<Account><Id>1930</Id><Name>Bank</Name><BaseId>1930</BaseId><BaseIdK>2480</BaseIdK></Account>"
                          "<Account><Id>5010</Id><BaseId>5010</BaseId></Account></Accounts></Accounting>");
    EXPECT_EQ(Column(Account), (QStringList{"1630 Skatt", "19101 Konto 19101", "1930 Bank", "1930 Bank", "3001 Försäljning"}));
    EXPECT_EQ(Column(FieldCode1), (QStringList{"2.21", "", "2.26", "2.40", ""}));
    ASSERT_TRUE(table.ApplyToAccounts());
    EXPECT_EQ(books.accounts.FindAccount(1630)->BASKONTOKR, 0);
    EXPECT_EQ(books.accounts.FindAccount(1930)->BASKONTOKR, 2480);
}

TEST_F(MappingTableTest, CutsANameTheClosingCannotStoreAndTellsSo)
{
    const QString name = "Skatt" + QString(70'000, u'x');
    table.LoadMappingData("<Accounting><Accounts><Account><Id>1630</Id><Name>" + name +
                          "</Name><BaseId>1640</BaseId></Account>"
                          "</Accounts></Accounting>");
    ASSERT_TRUE(table.ApplyToAccounts());
    EXPECT_EQ(books.accounts.GetAccountName(1630), name.first(65'535));
    EXPECT_TRUE(User().LastText().startsWith("En text var längre än de 65\u00A0535 tecken som ett vallkor kan spara och har kortats:\n\n"
                                             "Kontonamn: \"Skattxxx"));
}

TEST_F(MappingTableTest, SavesAFileThatLoadsAgain)
{
    table.RemoveAccount(2);
    table.RemoveAccount(2);
    table.ReplaceAccount(2, {.number = 3001, .name = "Kött & fisk", .credit = {3002, {}}, .kind = MappingRowKind::Debit});
    ASSERT_TRUE(table.SaveMappingTable());
    EXPECT_TRUE(books.mappingTableSaved);

    const QString path = books.settings.GetMappingTableFolder() + "Kopplingstabell_559999-0016_20250101-20251231.IKT";
    EXPECT_EQ(
        ReadTestFile(path),
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='EUBAS' savedBy='Kelvo Vallkor' "
        "savedOn='2026-03-16' companyName='Provbolaget AB' organizationalNumber='559999-0016'>\r\n"
        "<Account>\r\n<Id>1630</Id>\r\n<Name>Konto 1630</Name>\r\n<BaseId>1630</BaseId>\r\n<BaseIdK>2850</BaseIdK>\r\n</Account>\r\n"
        "<Account>\r\n<Id>3001</Id>\r\n<Name>K\xF6tt &amp; fisk</Name>\r\n</Account>\r\n</Accounts>\r\n</Accounting>\r\n");
    EXPECT_EQ(LoadIKT(path), table.BuildMappingXml());
    EXPECT_EQ(ReadMappingTableSaveInfo(path).value().savedOn, CPDate(2026, 3, 16));
}

TEST_F(MappingTableTest, NamesTheFileAfterItsOwner)
{
    table.SetOwner({"5599990016", "Nytt AB", CPDate(2025, 7, 1), CPDate(2026, 6, 30)});
    EXPECT_EQ(table.MakeMappingFileName(), "Kopplingstabell_559999-0016_20250701-20260630.IKT");
    books.company.startMode = StartMode::Bureau;
    EXPECT_EQ(table.MakeMappingFileName(), "Kopplingstabell_20250701-20260630.IKT");
}

TEST_F(MappingTableTest, WarnsWhenTheFileCannotBeSaved)
{
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    EXPECT_FALSE(table.SaveMappingTable());
    SetFileFaultHook({});
    EXPECT_TRUE(User().LastText().startsWith("Kopplingstabellen kunde inte sparas."));

    table.SetOwner({"/..\\x", "Nytt AB", CPDate(2025, 1, 1), CPDate(2025, 12, 31)});
    EXPECT_EQ(table.MakeMappingFileName(), "Kopplingstabell__.._x_20250101-20251231.IKT");
    EXPECT_FALSE(table.SaveMappingTable());
    EXPECT_TRUE(User().LastText().contains("snedstreck"));
    EXPECT_FALSE(books.mappingTableSaved);
}
