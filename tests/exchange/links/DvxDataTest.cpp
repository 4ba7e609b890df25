/*
 * Checks the account table, the version name, the export and the balance reading of CDvxData
 * against a scripted data component. The fixture registers the component under its class id and
 * owns both the answers and the record of calls, which outlive the objects the factory makes. The
 * last test does without the fixture, so no component is registered there.
 */
#include "exchange/links/DvxData.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

// The data component as the tests script it: answers by slot, and a record of the calls.
class StandInComponent final : public IAutomationObject {
public:
    explicit StandInComponent(std::map<int, QVariant>& answers, QList<std::pair<int, QVariantList>>& calls) : answers(answers), calls(calls)
    {}
    long Invoke(int slot, QVariantList& arguments) override
    {
        calls.append({slot, arguments});
        // An answer goes into the last argument. A slot without a scripted answer leaves the
        // arguments alone and still succeeds.
        if (const auto found = answers.find(slot); found != answers.end() && !arguments.isEmpty())
            arguments.last() = found->second;
        return hresult::ok;
    }

private:
    std::map<int, QVariant>& answers;
    QList<std::pair<int, QVariantList>>& calls;
};

class DvxData : public testing::Test {
protected:
    DvxData()
    {
        RegisterAutomationObject(dvx::classId.toString(), [this] { return std::make_unique<StandInComponent>(answers, calls); });
    }
    ~DvxData() override { RegisterAutomationObject(dvx::classId.toString(), {}); }

    ExampleClosing data;
    std::map<int, QVariant> answers;
    QList<std::pair<int, QVariantList>> calls;
};

} // namespace

TEST_F(DvxData, TheAccountTableHasASecondRowForACreditBaseAccount)
{
    // A separate base account for credit balances is what gives 2890 its second row: the row
    // marked D is for debit, and the one marked K carries 2891.
    data.books.accounts.FindOrAddAccount(2890).BASKONTOKR = 2891;
    CKonto& unnamed = data.books.accounts.FindOrAddAccount(9999);
    unnamed.KONTONAMN.clear();
    CDvxData client(data);
    ASSERT_TRUE(client.IsUsable());
    // Rows are separated by carriage returns and columns by tabs, so section numbers below count
    // columns from zero.
    const QStringList rows = client.AccountTable().split(u'\r');
    const QStringList credit = rows.filter(QRegularExpression(u"^2890\t"_qs));
    ASSERT_EQ(credit.size(), 2);
    EXPECT_TRUE(credit[0].endsWith(u"\tD"));
    EXPECT_TRUE(credit[1].endsWith(u"\tK"));
    EXPECT_EQ(credit[1].section(u'\t', 2, 2), "2891");
    const QStringList ordinary = rows.filter(QRegularExpression(u"^1510\t"_qs));
    ASSERT_EQ(ordinary.size(), 1);
    EXPECT_TRUE(ordinary[0].endsWith(u"\t"));
    EXPECT_EQ(ordinary[0].section(u'\t', 6, 7), "150824.39\t178082.31") << "last year's and the booked balance, with a point";
    // An account without a name gets a single space, so its column is not empty.
    EXPECT_EQ(rows.filter(QRegularExpression(u"^9999\t"_qs)).value(0).section(u'\t', 1, 1), " ");
}

TEST_F(DvxData, TheVersionNameAndTheExport)
{
    CDvxData client(data);
    EXPECT_EQ(client.GetVersionName(), "20250101-20251231 Vallkor");
    // The lock adds a word to the version name, and the export below has to use that longer name
    // as well.
    data.books.closing.closingLocked = 1;
    EXPECT_EQ(client.GetVersionName(), "20250101-20251231 Vallkor Låst");
    ASSERT_TRUE(client.ExportAccounts());
    QList<int> called;
    for (const auto& call : calls)
        called << call.first;
    // The whole sequence is compared, so a call that is added, dropped or moved fails the test.
    EXPECT_EQ(called, (QList<int>{8, 9, 108, 15, 20, 19}));
    EXPECT_EQ(calls.last().second.value(0), "20250101-20251231 Vallkor Låst");
}

TEST_F(DvxData, ABackwardRangeReadsNothing)
{
    CDvxData client(data);
    ASSERT_TRUE(client.OpenVersion(QStringLiteral("20250101-20251231"), QStringLiteral("v1")));
    // Opening the version makes calls of its own. They are cleared so that only the reading of
    // balances is counted.
    calls.clear();
    // A range whose start lies above its end counts as empty, not as an error: the answer is true,
    // but the component is not called.
    EXPECT_TRUE(client.ReadBalanceRange(QStringLiteral("200000 - 100000"), 0));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(client.ReadBalanceRange(QStringLiteral("001930 - 001931"), 0));
    EXPECT_EQ(calls.size(), 2);
    // The leading zeros are removed, so "001930" is asked for as "1930". The range holds two
    // accounts and gives two calls.
    EXPECT_EQ(calls[0].second.value(0), "1930");
}

TEST(DvxDataWithout, TheComponentNothingIsUsable)
{
    ExampleClosing data;
    CDvxData client(data);
    EXPECT_FALSE(client.IsUsable());
    // Without the component the plain queries answer false or 0 and say nothing. Only the export,
    // below, tells the user.
    EXPECT_FALSE(client.OpenYear(QStringLiteral("20250101-20251231")));
    EXPECT_EQ(client.GetChartType(), 0);
    EXPECT_FALSE(client.ExportAccounts());
    EXPECT_EQ(User().Texts(), QStringList{"Fel. Överföringen misslyckades"});
}
