/*
 * Runs the company register against a temporary data folder and compares what it returns, writes
 * and tells the user. On disk a company is a folder named after its number with a BOLAG.BIN in it,
 * and a closing is a subfolder holding bin/BlkData.bin. The two helpers write just those files, so
 * a test can leave one out and see the folder passed over. The month-end cases touch no files.
 */
#include "closing/ui/start/CompanyRegister.h"
#include "closing/model/CompanyFile.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

void AddCompany(const TempFolder& data, const QString& folder, QByteArrayView file)
{
    data.Write(folder + "/BOLAG.BIN", file);
}

// The closing is given as a path from the data folder, company first, as in "556000-0001/2021".
void AddClosing(const TempFolder& data, const QString& closing)
{
    data.Write(closing + "/bin/BlkData.bin", "QVD");
}

} // namespace

TEST(MonthEnds, GiveTheEndOfAnInterimPeriod)
{
    // The start month counts as a whole month: from 2020-05-01, 8 months end on 2020-12-31, and
    // from 2024-01-15, 2 months end on the leap day. A count past the year, 18 in a year of 12,
    // stops at the year's end, and 0 gives an empty text.
    const struct {
        CPDate start, end;
        int months;
        QString expected;
    } cases[] = {{{2021, 1, 1}, {2021, 12, 31}, 6, "2021-06-30"},  {{2021, 1, 1}, {2021, 12, 31}, 12, "2021-12-31"},
                 {{2021, 1, 1}, {2021, 12, 31}, 18, "2021-12-31"}, {{2021, 1, 1}, {2021, 12, 31}, 0, ""},
                 {{2020, 5, 1}, {2021, 4, 30}, 8, "2020-12-31"},   {{2024, 1, 15}, {2024, 12, 31}, 2, "2024-02-29"}};
    for (const auto& [start, end, months, expected] : cases)
        EXPECT_EQ(InterimPeriodEnd(start, end, months), expected) << start.ToString() << " " << months;
    EXPECT_EQ(MonthEndList({2021, 11, 15}, {2022, 1, 31}), QStringList({"2021-11-30", "2021-12-31", "2022-01-31"}));
    // With no start there is nothing to count from, so the end date comes back.
    EXPECT_EQ(InterimPeriodEnd(CPDate::Unset(), {2021, 12, 31}, 3), "2021-12-31");
}

TEST(CompanyRegister, CreatesACompanyOnceAndOnlyUnderItsOwnName)
{
    TempFolder data;
    ASSERT_TRUE(CreateCompanyFolder(data.Path(), "559999-0016", "Björk \"Bygg\" AB", CompanyType::Partnership));
    EXPECT_TRUE(data.Read(u"559999-0016/BOLAG.BIN").contains("#COMPANYTYPE 3"));
    EXPECT_EQ(CompanyClosingPath(data.Path(), "559999-0016", "2021"), data.Path(u"559999-0016/2021/"));

    EXPECT_FALSE(CreateCompanyFolder(data.Path(), "559999-0016", "Annat AB", CompanyType::SoleTrader));
    EXPECT_EQ(User().LastText(), "Det finns redan ett företag med organisationsnumret '559999-0016'");
    // The first name still stands, quotes included, so the refusal left the existing file
    // unwritten.
    EXPECT_EQ(ReadCompanyFile(data.Path(u"559999-0016"))->name, "Björk \"Bygg\" AB");

    // The number is a folder name, and must not lead out of the data folder or into another company.
    for (const QString bad : {"..", ".", "../x", "55/99", "a\\b", ""})
        EXPECT_FALSE(CreateCompanyFolder(data.Path(), bad, "X", CompanyType::LimitedCompany)) << bad;
    EXPECT_EQ(data.Files(), QStringList{"559999-0016/BOLAG.BIN"});

    // An empty folder of the number is no company, and the company is made in it; a folder that holds anything is kept as it is.
    QDir().mkpath(data.Path(u"556036-0793"));
    // No BOLAG.BIN here, yet one stray file is enough to have the folder refused.
    data.Write(u"556677-8899/notes.txt", "x");
    EXPECT_TRUE(CreateCompanyFolder(data.Path(), "556036-0793", "Restmapp AB", CompanyType::LimitedCompany));
    EXPECT_EQ(ReadCompanyFile(data.Path(u"556036-0793"))->name, "Restmapp AB");
    EXPECT_FALSE(CreateCompanyFolder(data.Path(), "556677-8899", "Annat AB", CompanyType::LimitedCompany));
    EXPECT_EQ(data.Files(), QStringList({"556036-0793/BOLAG.BIN", "556677-8899/notes.txt", "559999-0016/BOLAG.BIN"}));
}

TEST(CompanyRegister, ListsCompaniesAndTheWholeNamesOfTheirClosings)
{
    TempFolder data;
    AddCompany(data, "556000-0001", "#BOLAG \"  Alfa AB\"\r\n#COMPANYTYPE 1\r\n");
    // Without a #BOLAG line the company is still listed, its row showing the number alone.
    AddCompany(data, "556000-0002", "#COMPANYTYPE 4\r\n");
    data.Write(u"no-company/2021/bin/BlkData.bin", "QVD");
    for (const QString closing : {"2019", "2021", "2021.1", "2020"})
        AddClosing(data, "556000-0001/" + closing);
    // A bin folder without BlkData.bin is no closing, so 2018 must be missing from the list below.
    data.Write(u"556000-0001/2018/bin/KONTO.DBF", "x");

    const QList<CompanyEntry> companies = ListCompaniesInDataFolder(data.Path());
    ASSERT_EQ(companies.size(), 2);
    EXPECT_EQ(companies[0].name, "  Alfa AB");
    EXPECT_EQ(companies[0].RowText(), "Alfa AB\t556000-0001");
    EXPECT_EQ(companies[0].type, CompanyType::LimitedCompany);
    EXPECT_EQ(companies[1].RowText(), "556000-0002");
    // Names come in descending order and are not cut at the dot, which puts "2021.1" before
    // "2021".
    EXPECT_EQ(ListClosingNames(data.Path(u"556000-0001")), QStringList({"2021.1", "2021", "2020", "2019"}));
    EXPECT_TRUE(ListCompaniesInDataFolder(data.Path(u"missing/")).isEmpty());
}
