/*
 * Pins down how a reference account plan, tab-separated text under a header row, becomes tables
 * from element names to comma-separated account lists, and how such lists shrink to ranges. The
 * plan tests feed short texts through Read and check both tables, the message and the success
 * flag. The interval tests give AccountIntervalLists a function that supplies a chart, since a
 * range depends on which accounts are neighbours there and not on the numbers alone.
 */
#include "digital/k3/AccountIntervals.h"
#include "digital/k3/RefAccountPlan.h"

#include "closing/mapping/Charts.h"
#include "closing/mapping/TableFile.h"

#include <gtest/gtest.h>

namespace {

// Field order for the records below: account first, then four element columns, then the note
// criteria. The tabs in each record must match it, so a name after four tabs is a cash flow
// element.
const QString header = u"Ref Account\tAnnualReportK3\tAnnualReportChangesInEquityK3\tAnnualReportAppropriationOfProfitK3\t"
                       u"Cash flow statementK3\tAnnualReportNoteCriteriaK3\n"_qs;

struct Plan {
    AccountTable elements;
    AccountTable notes;
    QString message;
    bool read = false;
};

Plan Read(const QString& text)
{
    Plan plan;
    plan.read = ReadReferenceAccountPlan(text, plan.elements, plan.notes, plan.message);
    return plan;
}

TEST(ReferenceAccountPlan, FindsItsColumnsInAnyOrderAndCase)
{
    // Positions count from zero and include unknown columns: Namn takes 0, so REF ACCOUNT is 2.
    const CRefAccountPlanColumns columns(u"Namn\tcash flow statementk3\tREF ACCOUNT\tAnnualReportNoteCriteriaK3\tannualreportk3\t"
                                         u"AnnualReportAppropriationOfProfitK3\tAnnualReportChangesInEquityK3"_qs);
    EXPECT_EQ(columns.GetRefAccount(), 2);
    EXPECT_EQ(columns.GetAnnualReport(), 4);
    EXPECT_EQ(columns.GetChangesInEquity(), 6);
    EXPECT_EQ(columns.GetAppropriationOfProfit(), 5);
    EXPECT_EQ(columns.GetCashFlow(), 1);
    EXPECT_EQ(columns.GetNoteCriteria(), 3);
    EXPECT_EQ(columns.MissingColumn(), u"");
}

TEST(ReferenceAccountPlan, GathersTheAccountsOfEachElementInTheOrderMet)
{
    // 1510 is filed under both Kundfordringar and KassaflodeKund, while NotKund goes to the notes
    // table. 151 is part of the text 1510 and is not added. The last record runs far beyond the
    // header's columns, yet its account still counts.
    const Plan plan = Read(u"Rubrik som inte läses\n"_qs + header +
                           u"1510\tKundfordringar\t\t\tKassaflodeKund\tNotKund  \r\n"
                           u" \t \r\n"
                           u"1511\tKundfordringar\tEK\t\t\t\n"
                           u"1510\tKundfordringar\t\t\t\t\n"
                           u"151\tKundfordringar\t\t\t\t\n"
                           u"1512\tKundfordringar\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tefter trettio\n"_qs);
    ASSERT_TRUE(plan.read) << plan.message;
    EXPECT_EQ(plan.elements.value(u"Kundfordringar"_qs), u"1510,1511,1512") << "a repeat and a substring add nothing";
    EXPECT_EQ(plan.elements.value(u"EK"_qs), u"1511");
    EXPECT_EQ(plan.elements.value(u"KassaflodeKund"_qs), u"1510");
    EXPECT_EQ(plan.notes, (AccountTable{{u"NotKund"_qs, u"1510"_qs}})) << "trailing blanks go, an empty field adds nothing";
}

TEST(ReferenceAccountPlan, AHeaderWithoutAColumnStopsAtTheFirstRecord)
{
    // An incomplete header is reported when the first record is met, so a header alone reads
    // successfully. Several columns are missing here, but the message names just the first.
    const Plan empty = Read(u"Rubrik\nRef Account\tAnnualReportK3\n"_qs);
    EXPECT_TRUE(empty.read) << "no record, nothing to stop";
    const Plan plan = Read(u"Rubrik\nRef Account\tAnnualReportK3\n1510\tKund\n"_qs);
    EXPECT_FALSE(plan.read);
    EXPECT_EQ(plan.message,
              u"Kolumnen \"AnnualReportChangesInEquityK3\" saknas i referenskontoplanens rubrikrad eller står efter kolumn 30.");
    EXPECT_TRUE(plan.elements.isEmpty());
}

TEST(ReferenceAccountPlan, BalancesAreLookedUpUnderTheirElement)
{
    const AccountTable elements{{u"LikvidaMedel"_qs, u"1910,1930"_qs}};
    // Starts as true so that the closing lookup has to write false; the opening lookup must then
    // set it back.
    bool opening = true;
    EXPECT_EQ(LookupAccounts(elements, u"LikvidaMedel_Utgaende"_qs, opening), u"1910,1930");
    EXPECT_FALSE(opening);
    EXPECT_EQ(LookupAccounts(elements, u"LikvidaMedel_ingaende"_qs, opening), u"1910,1930");
    EXPECT_TRUE(opening);
    EXPECT_EQ(LookupAccounts(elements, u"Annat"_qs, opening), u"");
}

// The interval lists.

AccountIntervalLists Chart(const QList<int>& accounts)
{
    // The list is captured by value because the function may be called after this parameter is
    // gone.
    return AccountIntervalLists([accounts] { return accounts; });
}

TEST(AccountIntervals, NeighboursInTheChartBecomeRanges)
{
    // 1940 stands between 1930 and 1960, so 1910,1920,1930,1960 gives 1910..1930,1960. The unknown
    // 1234 is dropped beside other accounts but kept when it is the whole list.
    AccountIntervalLists lists = Chart({1900, 1910, 1920, 1930, 1940, 1960});
    const struct {
        QString list;
        QString ranges;
    } cases[] = {
        {u"1910,1920,1930,1960"_qs, u"1910..1930,1960"_qs},
        {u"1910,1920"_qs, u"1910..1920"_qs},
        {u"1910,1930"_qs, u"1910,1930"_qs},
        {u"1234,1910,1920"_qs, u"1910..1920"_qs},
        {u"1910,1920,1234"_qs, u"1910..1920"_qs},
        {u"1910"_qs, u"1910"_qs},
        {u"1234"_qs, u"1234"_qs},
        {{}, {}},
    };
    for (const auto& [list, ranges] : cases)
        EXPECT_EQ(lists.CompressAccountList(list), ranges) << list;
}

// On the shipped base chart, whose 1510 to 1513 follow each other and 1514 and 1515 are missing: an entry of the reference account plan
// that is empty or no account leaves the others as they are.
TEST(AccountIntervals, AnEntryThatIsNoAccountLeavesTheOthersWhole)
{
    QString unreadable;
    const std::optional<Charts> charts = Charts::Read(ShippedChartFolder(), unreadable);
    ASSERT_TRUE(charts) << unreadable.toStdString();
    QList<int> baseAccounts;
    for (const auto& entry : charts->BaseChart())
        baseAccounts.append(entry.first);
    AccountIntervalLists lists = Chart(baseAccounts);
    // In the second case 1512 is not listed, which ends the first range at 1511, while 1513 and
    // 1516 join because the chart has nothing between them.
    const struct {
        QString list;
        QString ranges;
    } cases[] = {
        {u",1510,1511,1512"_qs, u"1510..1512"_qs},          {u"1510,1511,,1513,1516"_qs, u"1510..1511,1513..1516"_qs},
        {u"1510,Kundfordringar,1511"_qs, u"1510..1511"_qs}, {u"1510,19,1911,1930"_qs, u"1510,1911,1930"_qs},
        {u"1510,1514,1511"_qs, u"1510..1511"_qs},
    };
    for (const auto& [list, ranges] : cases)
        EXPECT_EQ(lists.CompressAccountList(list), ranges) << list;
}

TEST(AccountIntervals, TheFirstAccountOfTheChartStaysInTheList)
{
    // 1910 has no predecessor in this chart, yet it must still open the range.
    AccountIntervalLists lists = Chart({1910, 1920, 1930});
    EXPECT_EQ(lists.CompressAccountList(u"1910,1920,1930"_qs), u"1910..1930");
    EXPECT_EQ(lists.CompressAccountList(u"1910,1930"_qs), u"1910,1930");
}

TEST(AccountIntervals, PreviousBaseAccountLooksDownTo1000)
{
    AccountIntervalLists lists = Chart({999, 1000, 1500, 2000});
    EXPECT_EQ(lists.PreviousBaseAccount(2000), 1500);
    EXPECT_EQ(lists.PreviousBaseAccount(1500), 1000);
    EXPECT_EQ(lists.PreviousBaseAccount(1000), 999) << "the one below is always tried";
    EXPECT_EQ(lists.PreviousBaseAccount(1700), -1) << "not in the chart";
}

TEST(AccountIntervals, TheChartIsAskedForOnceAndListsAreKept)
{
    // Counts the calls across three requests and two different lists. The order within a list
    // matters: 1920,1910 stays as it is.
    int asked = 0;
    AccountIntervalLists lists([&asked] {
        ++asked;
        return QList<int>{1910, 1920};
    });
    EXPECT_EQ(lists.CompressAccountList(u"1910,1920"_qs), u"1910..1920");
    EXPECT_EQ(lists.CompressAccountList(u"1910,1920"_qs), u"1910..1920");
    EXPECT_EQ(lists.CompressAccountList(u"1920,1910"_qs), u"1920,1910") << "the first account of the chart starts no range";
    EXPECT_EQ(asked, 1);
}

} // namespace
