/*
 * Loads the shipped charts from tab-separated tables and proposes base accounts from them. The
 * base chart must be read first, since each row of the other charts is checked against it and
 * takes its account data from it. Propose looks for a rule for the account, then falls back on the
 * nearest account, in a way that differs between BAS95 and the newer charts. After Read the data
 * is only looked up, not changed.
 */
#include "closing/mapping/Charts.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Paths.h"
#include "closing/mapping/TableFile.h"

namespace {

constexpr QStringView bas95 = u"BAS95";
constexpr QStringView euBas = u"EUBAS";
constexpr QStringView ne2007 = u"NE2007";

// The account itself, or else the nearest main account (one that ends in 0) of its two-digit group, preferably a lower one.
// Sub-accounts are passed over since they are special cases: 6073 belongs with 6070, not with the non-deductible 6072.
int FindNearest(const Charts::Accounts& accounts, int number)
{
    constexpr int mainStep = 10;
    constexpr int groupSize = 100;

    if (accounts.contains(number))
        return number;
    const int group = number / groupSize * groupSize;
    // For 6073 this tries 6070, 6060 and so on down to 6000, and takes the first that exists.
    for (int main = number / mainStep * mainStep; main >= group; main -= mainStep) {
        if (accounts.contains(main))
            return main;
    }
    // Upwards the next account in the map is taken whatever its last digit, but only inside the
    // group: for 6073 it may be 6099 at most, not 6100.
    const auto higher = accounts.upper_bound(number);
    return higher != accounts.end() && higher->first < group + groupSize ? higher->first : noProposal;
}

// A name as a list of accounts gives it back: its writer leaves out the control characters that it has no reference for, and its
// reader trims the ASCII blanks.
QString ListedName(QString name)
{
    name.removeIf([](QChar character) { return character < u' ' && character != u'\t' && character != u'\n' && character != u'\r'; });
    return Trimmed(name);
}

} // namespace

std::optional<Charts> Charts::Read(const QString& folder, QString& unreadablePath)
{
    Charts result;
    // The path is set before each attempt, so that it names the culprit on an early return; it is
    // cleared once all the files have been read.
    unreadablePath = AppendPath(folder, u"BaseChart.tsv");
    if (!result.ReadBaseChart(unreadablePath))
        return std::nullopt;
    for (const QStringView type : {bas95, euBas, ne2007}) {
        unreadablePath = AppendPath(folder, QStringLiteral("%1.tsv").arg(type));
        if (!result.ReadChart(type.toString(), unreadablePath))
            return std::nullopt;
    }
    unreadablePath.clear();
    return result;
}

bool Charts::ReadBaseChart(const QString& path)
{
    // Ten columns: number and name in 0 and 1, the four codes of sru in 2 to 5 and those of sru2
    // in 6 to 9, each four in the order of the company types.
    enum Column { Number, Name, FirstCodes, SecondCodes = FirstCodes + 4, ColumnCount = SecondCodes + 4 };

    return ReadTableRows(path, ColumnCount, [this](std::span<const QStringView> row) {
        AccountEntry account{.id = row[Number].toInt(), .name = row[Name].toString()};
        // A number that does not parse comes out of toInt as 0 and is refused here. ReadChart
        // relies on 0 never being in the base chart.
        if (account.id <= 0 || account.name.isEmpty())
            return false;
        // A base account is its own base. The accounts that ReadChart copies from it thereby get
        // the right baseId without setting it.
        account.baseId = account.id;
        account.name = ListedName(account.name);
        for (int type = 0; type < std::ssize(account.sru); ++type) {
            account.sru[type] = row[FirstCodes + type].toInt();
            account.sru2[type] = row[SecondCodes + type].toInt();
        }
        // With duplicate numbers the first row stands, whereas a repeated named account in
        // ReadChart is replaced by the later row.
        baseChart.emplace(account.id, account);
        return true;
    });
}

bool Charts::ReadChart(const QString& type, const QString& path)
{
    enum Column { Numbers, Base, CreditBase, Name, ColumnCount };

    Chart& chart = charts[type];
    // EUBAS starts out as a copy of the base chart, and its named rows add to that copy or replace
    // accounts in it. The other charts hold nothing but their own named rows.
    if (type == euBas)
        chart.accounts = baseChart;
    return ReadTableRows(path, ColumnCount, [this, &chart](std::span<const QStringView> row) {
        const auto numbers = ParseAccountInterval(row[Numbers].toString());
        const auto base = baseChart.find(row[Base].toInt());
        const int creditBase = row[CreditBase].isEmpty() ? noProposal : row[CreditBase].toInt();
        // An unreadable base number is 0 and so not found. The credit base may be left out, but
        // one that is given must exist.
        if (!numbers || base == baseChart.end() || (creditBase != noProposal && !baseChart.contains(creditBase)))
            return false;
        chart.rules.append({*numbers, base->first, creditBase});
        if (!row[Name].isEmpty()) {
            // A named row adds one account, at the low end of its interval: a row for 1510 to 1519
            // adds 1510 alone, with the field codes of its base account, while its rule covers all
            // ten.
            AccountEntry& account = chart.accounts[numbers->low] = base->second;
            account.id = numbers->low;
            account.name = ListedName(row[Name].toString());
        }
        return true;
    });
}

const Charts::Rule* Charts::Chart::FindRule(int number) const
{
    // The first match wins, so the rows of the file decide: a narrow interval has an effect only
    // if it stands before a wider one that covers it.
    const auto rule = std::ranges::find_if(rules, [number](const Rule& candidate) { return candidate.accounts.Contains(number); });
    return rule != rules.end() ? &*rule : nullptr;
}

const Charts::Accounts& Charts::StandardChart(const QString& type) const
{
    // The result is a reference, so an unknown type needs an empty chart that outlives the call.
    static const Accounts none;
    const auto chart = charts.find(type);
    return chart != charts.end() ? chart->second.accounts : none;
}

AccountEntry Charts::Propose(const QString& type, int number) const
{
    AccountEntry proposal{.id = number, .baseId = noProposal, .baseIdK = noProposal};
    const auto found = charts.find(type);
    if (found == charts.end())
        return proposal;
    const Chart& chart = found->second;
    const int prefix = FourDigitAccountNumber(number);

    const Rule* rule = chart.FindRule(prefix);
    if (!rule && type == bas95) {
        // BAS95 looks for the neighbour among its own accounts and then uses the neighbour's rule.
        // The neighbour itself is not proposed as a base account.
        rule = chart.FindRule(FindNearest(chart.accounts, prefix));
    } else if (!rule) {
        // The newer charts are numbered like the base chart.
        proposal.baseId = FindNearest(baseChart, prefix);
        // The near base account is already a proposal for the debit side; a rule for that account,
        // if there is one, replaces it below. If 6073 has no rule and 6070 is the nearest, 6070
        // stays unless it has a rule of its own. Only when nothing is near are the rules of EUBAS
        // tried with the number itself.
        rule = chart.FindRule(proposal.baseId);
        if (!rule && proposal.baseId == noProposal)
            rule = charts.at(euBas.toString()).FindRule(prefix);
    }
    if (rule) {
        proposal.baseId = rule->base;
        proposal.baseIdK = rule->creditBase;
    }
    const auto account = chart.accounts.find(prefix);
    // The chart's own name for the four-digit account is preferred. Without a base account
    // GetBaseName finds nothing, and the name stays empty.
    proposal.name = account != chart.accounts.end() ? account->second.name : GetBaseName(proposal.baseId);
    return proposal;
}

QString Charts::GetBaseName(int base) const
{
    const auto account = baseChart.find(base);
    return account != baseChart.end() ? account->second.name : QString();
}
