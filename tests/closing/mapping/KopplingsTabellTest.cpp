/*
 * Checks how CKopplingsTabell proposes base accounts, field codes and names for a company's
 * accounts, and how the functions of NewClosingMapping use it to map a new closing. The table
 * keeps two lists, the base accounts and the standard chart, which are loaded by the chart type
 * and company type in the books or parsed from XML. It reads the books it was built on anew, so a
 * test changes a field there and then loads again or builds a new table before it looks at the
 * result.
 */
#include "closing/mapping/KopplingsTabell.h"
#include "closing/mapping/MappingComponent.h"
#include "closing/mapping/NewClosingMapping.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

TEST(KopplingsTabell, ProposesBaseAccountsByChartType)
{
    using enum ChartType;
    // A result of -1 means that nothing is proposed. Most accounts have a debit base account only,
    // but 1630 also has 2850 for a credit balance. Longer numbers follow their leading digits, as
    // 193012 goes to 1930, and the chart type decides the rest: 1010 becomes 1910 under Bas95.
    const struct {
        ChartType type;
        int number;
        int debit;
        int credit = -1;
    } cases[] = {
        {EuBas, 1930, 1930}, {EuBas, 193012, 1930}, {EuBas, 1931, 1930},       {EuBas, 6073, 6070},        {EuBas, 3041, 3000},
        {EuBas, 2101, 2110}, {EuBas, 4110, 4000},   {EuBas, 1630, 1630, 2850}, {EuBas, 16311, 1630, 2850}, {EuBas, 8810, 8810, 8819},
        {EuBas, 9100, -1},   {EuBas, 100, -1},      {Bas95, 1010, 1910},       {Bas95, 1041, 1930},        {Bas95, 2999, 2099},
        {Bas95, 3210, 3000}, {Ne2007, 3100, 3004},  {Ne2007, 5410, 5410},      {Ne2007, 6610, 6990},       {None, 1930, -1},
    };
    TestBooks books;
    CKopplingsTabell chart(books, ChartLoading::DoNotLoad);
    for (const auto& [type, number, debit, credit] : cases) {
        books.closing.chartVersion = type;
        ASSERT_TRUE(chart.LoadKopplaKonto({number}));
        EXPECT_EQ(chart.GetProposedBaseAccount(number).baseAccount, debit) << number;
        EXPECT_EQ(chart.GetProposedCreditBaseAccount(number), credit) << number;
    }
    // An empty list of numbers is refused, and nothing from the loads in the loop stays behind.
    EXPECT_FALSE(chart.LoadKopplaKonto({}));
    EXPECT_TRUE(chart.KoppladeKonton().isEmpty());
}

TEST(KopplingsTabell, TakesFieldCodesOfTheCompanyType)
{
    using enum CompanyType;
    const struct {
        CompanyType type;
        int account;
        FieldCodes codes;
    } cases[] = {{LimitedCompany, 6072, {7513, 7653}},     {NonProfit, 1930, {8730, 0}},
                 {SoleTrader, 6072, {7501, 7653}},         {Partnership, 1685, {7234, 0}},
                 {LimitedCompany, 7532, {7514, 76537754}}, {None, 6072, {0, 0}}};
    TestBooks books;
    for (const auto& [type, account, codes] : cases) {
        books.company.KundTyp = type;
        // A new table for each case, so that its lists are read for the company type just set.
        EXPECT_EQ(CKopplingsTabell(books).GetBaseAccountFieldCodes(account), codes) << account;
    }

    // The last case left the type as None, so the codes below can only come from the SoleTrader in
    // the company file.
    const TempFolder folder;
    ASSERT_TRUE(WriteCompanyFile(folder.Path(), {"Firman", SoleTrader}));
    books.company.DataFolder = folder.Path();
    EXPECT_EQ(CKopplingsTabell(books).GetBaseAccountFieldCodes(1930), (FieldCodes{7280, 0}));
    // The file is still in the folder, but in this start mode its type is not used and no codes
    // are found.
    books.company.startMode = StartMode::Bureau;
    EXPECT_EQ(CKopplingsTabell(books).GetBaseAccountFieldCodes(1930), FieldCodes());
}

TEST(KopplingsTabell, ReadsListsInAnyLetterCase)
{
    // The tags vary in case on purpose. The first account's number ends in a letter that is
    // dropped, and the second has neither a base account, so it is listed under its own number,
    // nor a name, which leaves a trailing blank.
    const QString xml = "<Accounting><Accounts><Account><ID>1920x</ID><baseid>1910</baseid><name>Giro</name><sru corporation='7281'/>"
                        "</Account><Account><Id>7572</Id><SRU2 corporation='1'/></Account></Accounts></Accounting>";
    const TestBooks books;
    CKopplingsTabell chart(books, ChartLoading::DoNotLoad);
    chart.ParseBaseAccounts(xml);
    chart.ParseKontoplan(xml);
    EXPECT_EQ(chart.ListBaseAccountTexts(), (QStringList{"1910 Giro", "7572 "}));
    EXPECT_EQ(chart.GetBaseAccountFieldCodes(1910), (FieldCodes{7281, 0}));
    // The base account list turns a second code of 1 into 76537754, while the standard chart below
    // keeps the 1 as read.
    EXPECT_EQ(chart.GetBaseAccountAt(1).value().fieldCode2, 76537754);
    EXPECT_EQ(chart.GetKontoplanAccountAt(0).value().number, 1920);
    EXPECT_EQ(chart.GetKontoplanAccountAt(1).value().fieldCode2, 1);
    EXPECT_FALSE(chart.GetKontoplanAccountAt(2));

    // XML that breaks off does not leave the earlier list in place: 1910 is gone.
    chart.ParseBaseAccounts("<Accounting><Accounts><Account>");
    EXPECT_FALSE(chart.FindBaseAccount(1910));
}

TEST(KopplingsTabell, NamesAnAccountFromTheStandardChartOrItsBaseAccount)
{
    TestBooks books;
    EXPECT_EQ(CKopplingsTabell(books).GetAccountName(1910), "Kassa");
    EXPECT_EQ(CKopplingsTabell(books).GetAccountName(1931), "");
    // The same number means something else in another chart, so a name holds only for the chart
    // type it was looked up under.
    books.closing.chartVersion = ChartType::Bas95;
    EXPECT_EQ(CKopplingsTabell(books).GetAccountName(1910), "Byggnader");
    EXPECT_EQ(CKopplingsTabell(books).GetAccountName(1011), "Kassa");
}

TEST(KopplingsTabell, WarnsOnceWhenTheChartIsDamaged)
{
    const TempFolder folder;
    const QString path = folder.Write(u"BaseChart.tsv", "rubbish\n");
    const TestBooks books;
    MappingComponent component(folder.Path());
    CKopplingsTabell chart(books, ChartLoading::Load, component);
    // Comparing the whole list of messages is what proves that there was one warning and not one
    // for each list.
    EXPECT_EQ(User().Texts(), QStringList{"Programmets kontoplaner kunde inte läsas.\n(" + path + ")"});
    EXPECT_TRUE(chart.BaseAccounts().isEmpty());
    EXPECT_FALSE(chart.LoadKopplaKonto({1910}));
}

TEST(NewClosingMapping, TellsABas95ChartByItsCashAccount)
{
    using enum ChartType;
    // Account 10101 falls under 1010, the cash account of Bas95. A cash name settles on Bas95, a
    // bank name throws doubt on EuBas and resets it to None, and "Databank" does not count as a
    // bank. The function returns whether a type is known afterwards.
    const struct {
        ChartType before;
        QString name;
        ChartType after;
    } cases[] = {{None, "Kassa", Bas95}, {EuBas, "Bank 2", None}, {EuBas, "Databank", EuBas}, {None, "Patent", None}};
    for (const auto& [before, name, after] : cases) {
        TestBooks books;
        books.closing.chartVersion = before;
        books.AddAccount(10101).KONTONAMN = name;
        EXPECT_EQ(CheckChartTypeAgainstAccounts(books), after != None) << name;
        EXPECT_EQ(books.closing.chartVersion, after) << name;
    }
}

TEST(NewClosingMapping, MapsOnlyUnmappedAccountsAndReportsThoseLeft)
{
    TestBooks books;
    CKopplingsTabell chart(books);
    // This reference is read after more accounts are added, so the accounts must keep their
    // addresses as the collection grows.
    CKonto& sales = books.accounts.FindOrAddAccount(3011);
    sales.SRU2 = 6021;
    // Nothing is proposed for 9100, yet it does not make the mapping report accounts left over.
    books.accounts.FindOrAddAccount(9100);
    // AddAccount gives the account its own number as base account. The proposal would be 1930, so
    // a kept 1931 shows that a mapped account is left alone.
    const CKonto& chosen = books.AddAccount(1931);

    EXPECT_TRUE(MapUnmappedAccounts(books, chart));
    // The missing base account and first code are filled in, while the second code set beforehand
    // stays.
    EXPECT_EQ(std::tuple(sales.BASKONTO, sales.SRU1, sales.SRU2), std::tuple(3000, 7410, 6021));
    EXPECT_EQ(chosen.BASKONTO, 1931);

    books.accounts.FindOrAddAccount(8510);
    EXPECT_FALSE(MapUnmappedAccounts(books, chart));
}

TEST(KopplingsTabell, LoadsAListAgainForAnotherCompanyTypeOrChartOrAfterAnotherText)
{
    TestBooks books;
    books.company.KundTyp = CompanyType::LimitedCompany;
    books.closing.chartVersion = ChartType::EuBas;
    CKopplingsTabell chart(books);
    ASSERT_EQ(chart.GetBaseAccountFieldCodes(6072), (FieldCodes{7513, 7653}));
    ASSERT_EQ(chart.GetAccountName(1910), "Kassa");

    books.company.KundTyp = CompanyType::SoleTrader;
    EXPECT_TRUE(chart.LoadBaseAccounts());
    EXPECT_EQ(chart.GetBaseAccountFieldCodes(6072), (FieldCodes{7501, 7653}));

    books.closing.chartVersion = ChartType::Bas95;
    EXPECT_TRUE(chart.LoadKontoplan());
    EXPECT_EQ(chart.GetKontoplanAccountAt(0).value().number, 1010);

    // A list read from a mapping table's text is replaced by the next load, even for the same chart type.
    chart.ParseKontoplan("<Accounting><Accounts><Account><ID>1920</ID><name>Giro</name></Account></Accounts></Accounting>");
    chart.ParseBaseAccounts("<Accounting><Accounts></Accounts></Accounting>");
    // The books have not changed since the loads above, so a load that compared types alone would
    // leave 1920 first in the chart and 6072 without codes.
    EXPECT_TRUE(chart.LoadKontoplan());
    EXPECT_TRUE(chart.LoadBaseAccounts());
    EXPECT_EQ(chart.GetKontoplanAccountAt(0).value().number, 1010);
    EXPECT_EQ(chart.GetBaseAccountFieldCodes(6072), (FieldCodes{7501, 7653}));
}
