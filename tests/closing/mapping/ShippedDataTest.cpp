// What the rest of the program takes for granted about the data that comes with it.

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "closing/mapping/FieldCodeTables.h"
#include "closing/mapping/KopplingsTabell.h"
#include "closing/mapping/NewClosingMapping.h"
#include "closing/model/AccountNumbers.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/SourceFolder.h"

#include <set>

namespace {

QStringList ReadLines(const QString& path, SieEncoding encoding)
{
    CSieFile file(encoding);
    EXPECT_TRUE(file.OpenForRead(path)) << path;
    QStringList lines;
    for (QString line; file.ReadLine(line);)
        lines.append(line);
    return lines;
}

int Number(const QString& line, int field)
{
    return SieGetField(line, field).toInt();
}

qint64 Ore(const QString& line, int field)
{
    return qRound64(SieGetField(line, field).toDouble() * 100);
}

} // namespace

TEST(ShippedData, BaseChartHasStorableNamesAndKnownFieldCodes)
{
    using enum CompanyType;
    TestBooks books;
    for (const CompanyType type : {LimitedCompany, NonProfit, Partnership, SoleTrader}) {
        books.company.KundTyp = type;
        const CKopplingsTabell chart(books);
        const FieldCodeTables tables(books);
        const auto ownFields = tables.ListChoices(FieldCodeKind::First, {}, ListFilter::ShowAll).entries;
        for (const auto& [number, name, code1, code2] : chart.BaseAccounts()) {
            EXPECT_TRUE(name.size() <= 59 && CanEncodeText(name)) << name;
            const bool isUntaxedCompanysTax = type == Partnership && number >= 8910 && number < 8990;
            EXPECT_EQ(code1 == 0, isUntaxedCompanysTax) << number;
            EXPECT_NE(std::ranges::find(ownFields, code1, &FieldCode::code), ownFields.end()) << number;
            EXPECT_TRUE(tables.Find(code2)) << number;
        }
        for (const int needed :
             {1688, 1689, 2019, 2069, 2099, 2253, 2514, 2741, 2749, 2943, 2944, 2951, 2959, 2999, 7532, 7550, 7570, 7571, 7572, 8990, 8999})
            EXPECT_TRUE(chart.FindBaseAccount(needed)) << needed;
    }
}

TEST(ShippedData, EachStandardChartIsRecognisedAndMapsWhole)
{
    for (const ChartType type : {ChartType::Bas95, ChartType::EuBas, ChartType::Ne2007}) {
        TestBooks books;
        books.closing.chartVersion = type;
        CKopplingsTabell chart(books);
        ASSERT_FALSE(chart.KontoplanAccounts().isEmpty());
        for (const CKopplingsKontoInfo& account : chart.KontoplanAccounts()) {
            EXPECT_TRUE(account.name.size() <= 59 && CanEncodeText(account.name)) << account.name;
            books.accounts.FindOrAddAccount(account.number).KONTONAMN = account.name;
        }
        EXPECT_TRUE(CheckChartTypeAgainstAccounts(books));
        EXPECT_EQ(books.closing.chartVersion, type);
        EXPECT_TRUE(MapUnmappedAccounts(books, chart));
    }
}

TEST(ShippedData, RateFileDescribesEachConstantInOrder)
{
    int described = -1;
    for (const QString& line : ReadLines(ShippedTemplateFolder() + "procent.mal", SieEncoding::Ansi)) {
        const QString keyword = SieGetField(line, 0).mid(1);
        if (keyword == "Text")
            ++described;
        else
            EXPECT_EQ(keyword, CConstantHandler::GetConstantName(static_cast<Constant>(described)));
    }
    EXPECT_EQ(described + 1, constantCount);
}

TEST(ShippedData, EveryAccountHasAStandardAction)
{
    std::set<int> covered;
    for (const QString& line : ReadLines(ShippedTemplateFolder() + "BilAtgD.mal", SieEncoding::Ansi)) {
        if (line.startsWith("#KONTOI")) {
            const QList<int> numbers = ParseAccountIntervals(SieGetField(line, 1)).Numbers();
            covered.insert(numbers.begin(), numbers.end());
        }
    }
    EXPECT_EQ(std::distance(covered.lower_bound(1000), covered.lower_bound(9000)), 8000);
}

TEST(ShippedData, ExampleBalancesAndAgreesWithItsVouchers)
{
    TestBooks books;
    std::map<int, qint64> unexplained;
    std::map<QString, qint64> sums;
    QString voucher;
    for (const QString& line : ReadLines(SourceFolder() + "/examples/Bjorkangen2025.se", SieEncoding::Oem)) {
        const QString keyword = SieGetField(line, 0);
        if (keyword == "#KONTO") {
            books.accounts.FindOrAddAccount(Number(line, 1));
        } else if (keyword == "#VER") {
            voucher = line;
        } else if (keyword == "#TRANS") {
            sums[voucher] += Ore(line, 3);
            unexplained[Number(line, 1)] += Ore(line, 3);
        } else if (keyword == "#IB" || keyword == "#UB" || keyword == "#RES") {
            sums[keyword + SieGetField(line, 1)] += Ore(line, 3);
            if (Number(line, 1) == 0)
                unexplained[Number(line, 2)] += keyword == "#IB" ? Ore(line, 3) : -Ore(line, 3);
        }
    }
    EXPECT_EQ(sums.size(), 200U + 6U);
    EXPECT_THAT(sums, testing::Each(testing::Pair(testing::_, 0)));
    EXPECT_THAT(unexplained, testing::Each(testing::Pair(testing::_, 0)));
    CKopplingsTabell chart(books);
    EXPECT_TRUE(MapUnmappedAccounts(books, chart));
}

// The tax adjustments of a company and of a partnership take a sale of shares and a share of a partnership's result by its sign.
TEST(ShippedData, SalesOfSharesAndPartnershipResultsCarryBothSecondFieldCodes)
{
    using enum CompanyType;
    const struct {
        CompanyType type;
        int account;
        FieldCodePair codes;
    } cases[] = {{LimitedCompany, 8020, {7656, 7755}}, {LimitedCompany, 8123, {7656, 7755}}, {LimitedCompany, 8221, {7656, 7755}},
                 {LimitedCompany, 8030, {7660, 7758}}, {LimitedCompany, 8240, {7660, 7758}}, {Partnership, 8120, {7643, 7768}},
                 {Partnership, 8133, {7641, 7741}}};
    TestBooks books;
    for (const auto& [type, account, codes] : cases) {
        books.company.KundTyp = type;
        const CKopplingsTabell chart(books);
        const std::optional<CKopplingsKontoInfo> found = chart.FindBaseAccount(account);
        ASSERT_TRUE(found) << account;
        const std::optional<FieldCodePair> pair = SplitFieldCodePair(found->fieldCode2);
        ASSERT_TRUE(pair) << account;
        EXPECT_EQ(pair->debit, codes.debit) << account;
        EXPECT_EQ(pair->credit, codes.credit) << account;
    }
}
